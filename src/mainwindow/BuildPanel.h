#pragma once

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace morvane {

// Step 3: the "Rewrite Articles " option, the output folder with its "Change..." button and the
// buttons that build the site, open its folder and preview it in the browser.
class BuildPanel final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BuildPanel)

public:
    explicit BuildPanel(QWidget* parent = nullptr);

    bool rewriteArticles() const;
    void setRewriteArticles(bool rewrite);
    QPushButton* buildButton() const { return m_build; }
    void setPreviewAvailable(bool available);
    // Shows the folder the sites go into.
    void setOutputFolder(const QString& folder);

Q_SIGNALS:
    void buildRequested();
    void openOutputRequested();
    void previewRequested();
    void publishRequested();
    void contentChanged();
    void outputFolderChangeRequested();

private:
    QCheckBox* m_rewrite;
    QLineEdit* m_outputFolder;
    QPushButton* m_build;
    QPushButton* m_preview;
};

} // namespace morvane
