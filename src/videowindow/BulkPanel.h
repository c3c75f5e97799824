#pragma once

#include "platform/RandomEngine.h"
#include "platform/Services.h"

#include <QWidget>

class QLabel;
class QLayout;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace morvane {

class BulkImport;
struct BulkReport;
class CaptionSourceChoice;
class TitleGeneratorFrame;

// The bulk face of the video window: the video list, the title list with its title generator,
// and the run's buttons and progress.
class BulkPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkPanel)

public:
    // `choice` is the window's caption source choice, which the panel places above its lists.
    BulkPanel(BulkImport& bulk, Services services, const QString& patternFile, RandomEngine random,
              CaptionSourceChoice* choice, QWidget* parent = nullptr);

Q_SIGNALS:
    void cancelRequested();

private:
    QLayout* createSourceRow(CaptionSourceChoice* choice);
    QLayout* createLists();
    QLayout* createRunRow();
    void onAddCaptionFiles();
    void onOk();
    void onStop();
    void onStarted(int videos);
    void onVideoStarted(int number, int videos);
    void onFinished(const BulkReport& report);
    void onTitlesGenerated(const QStringList& titles);
    void setRunning(bool running);

    BulkImport& m_bulk;
    Messages& m_messages;
    QString m_captionFolder; // where the file chooser starts: the folder of the files added last
    QPlainTextEdit* m_videos = nullptr;
    QPushButton* m_addFiles = nullptr;
    QPlainTextEdit* m_titles = nullptr;
    QPushButton* m_openGenerator = nullptr;
    TitleGeneratorFrame* m_generator = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_stop = nullptr;
};

} // namespace morvane
