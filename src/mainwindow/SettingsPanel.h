#pragma once

#include "model/SiteSettings.h"

#include <QGroupBox>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;

namespace morvane {

// Step 2: the site's texts, the ad spot, the background image with its preview and the template
// variation. settings() reads them as the build takes them.
class SettingsPanel final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsPanel)

public:
    // Starts with the defaults of `settings`, the template variations offered and the images of
    // `imageFolders`: the shipped ones first, then the user's, the last folder, which "Open Folder"
    // asks the window to open (made when it is missing).
    SettingsPanel(const SiteSettings& settings, const QStringList& variations,
                  const QStringList& imageFolders, QWidget* parent = nullptr);

    // The fields as they stand; rewriting is not on this panel and stays off.
    SiteSettings settings() const;
    // Puts the texts of `settings` into their fields (not the background or the variation).
    void setTexts(const SiteSettings& settings);
    // Selects an image of the background list (the first of that name) and previews it; an image
    // that is not listed selects nothing.
    void selectBackground(const QString& fileName);
    // Reads the image folders again, keeping the selected image when it is still there.
    void refreshImages();
    void setVariation(const QString& variation);

Q_SIGNALS:
    void variationChanged(const QString& variation);
    // A field, the image or the variation changed.
    void contentChanged();
    // "Open Folder" of the background images: the window opens it, or says where it is.
    void openFolderRequested(const QString& folder);

private:
    struct TextField {
        QLineEdit* edit;
        QString SiteSettings::*field;
    };

    QWidget* buildGeneralBox(const QStringList& variations);
    QWidget* buildAdBox();
    QWidget* buildBackgroundColumn();
    static void setUpForm(QFormLayout* form);
    void addField(QFormLayout* form, const QString& label, const char* name, QString SiteSettings::*field);
    void onImageSelected();
    void onOpenImageFolder();
    // The folder of the selected image; empty when none is selected.
    QString selectedImageFolder() const;

    QStringList m_imageFolders;
    std::vector<TextField> m_fields;
    QListWidget* m_images = nullptr;
    QLabel* m_preview = nullptr;
    QComboBox* m_variation = nullptr;
};

} // namespace morvane
