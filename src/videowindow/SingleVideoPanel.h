#pragma once

#include "platform/Services.h"
#include "video/ArticleSaving.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QLayout;
class QStackedWidget;
class QTabBar;

namespace morvane {

class CaptionSession;
class CaptionSourceChoice;
struct CaptionOutcome;
class SupportPanel;

// The single-video face of the video window: the video ID, its language list, the text-only view
// of the fetched transcript and, in support mode, the support panel in the view's place. Save
// is enabled only for a transcript fetched for the ID and the language shown.
class SingleVideoPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleVideoPanel)

public:
    // `choice` is the window's caption source choice, which the panel places above its request rows.
    SingleVideoPanel(CaptionSession& session, Services services, std::function<QString()> articleFolder,
                     CaptionSourceChoice* choice, QWidget* parent = nullptr);

Q_SIGNALS:
    void articleSaved(const morvane::SavedArticle& article);

private:
    QLayout* createRequestRows(CaptionSourceChoice* choice);
    QLayout* createViewRow();
    QWidget* createContent();
    void onGetList();
    void onGetTranscription();
    void onOpenCaptionFile();
    void onCopy();
    void onSave();
    void onCopySupportLog();
    void onOpenTicket();
    void onLanguagesListed(const QStringList& entries);
    void onBusyChanged(bool busy);
    void onFinished(const CaptionOutcome& outcome);
    void onVideoIdEdited();
    void clearTranscript();
    bool isSavable() const;
    void updateSave();
    void onSupportModeStarted();

    CaptionSession& m_session;
    Services m_services;
    std::function<QString()> m_articleFolder;

    QLineEdit* m_videoId = nullptr;
    QPushButton* m_getList = nullptr;
    QComboBox* m_languages = nullptr;
    QPushButton* m_getTranscription = nullptr;
    QPushButton* m_cancelRequest = nullptr;
    QLabel* m_status = nullptr;
    QString m_fetchedId;     // the video whose transcript the view shows; empty when it shows none
    QString m_fetchedCode;   // that transcript's language code
    QString m_openedFile;    // the caption file whose transcript the view shows instead; else empty
    QString m_captionFolder; // where the file chooser starts: the folder of the last file opened
    QTabBar* m_viewTabs = nullptr;
    QPushButton* m_openFile = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_save = nullptr;
    QStackedWidget* m_content = nullptr;
    QPlainTextEdit* m_view = nullptr;
    SupportPanel* m_support = nullptr;
};

} // namespace morvane
