#pragma once

#include "platform/Messages.h"
#include "platform/Timing.h"
#include "video/CaptionSession.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

namespace morvane {

// What a bulk run did, video by video.
struct BulkReport {
    struct Saved {
        QString fileName; // the file written
        QString wanted;   // the title's own file name; another when that one was taken
    };
    struct Missed {
        int number = 0; // 1-based
        QString video;  // the line as written
        QString reason;
    };

    int videos = 0;    // videos in the run
    int processed = 0; // videos whose turn ended
    QList<Saved> saved;
    QList<Missed> missed;

    bool stopped() const { return processed < videos; }
    // The final message: how many articles were saved, which got a free name, which videos gave none.
    QString message() const;
};

// The bulk import: for every video line the first listed track becomes an article under the
// title of the same line, trimmed and with spaces as "-"; a line that names a caption file (its
// absolute path) is imported from the file instead. An existing article is never replaced:
// the new one takes a free name ("title-2.txt"). Runs without blocking, one video after the other
// with a pause of about a second between them, and can be stopped after the current video.
class BulkImport final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkImport)

public:
    static constexpr std::chrono::milliseconds kPause{1000};

    // `session` must be in bulk mode and serve this run alone.
    BulkImport(CaptionSession& session, Messages& messages, Timing& timing,
               std::function<QString()> articleFolder, QObject* parent = nullptr);

    bool isRunning() const { return m_running; }

    // Checks both boxes (one video or title per line, empty lines left out) and starts the run;
    // false, after a message, when it cannot start.
    bool start(const QString& videosText, const QString& titlesText);
    // Ends the run once the current video is done.
    void stop();
    // Ends the run at once and quietly: the request under way is abandoned and nothing follows.
    void abort();

Q_SIGNALS:
    void started(int videos);
    void videoStarted(int number, int videos);
    void articleSaved(const QString& fileName, const QString& folder);
    void finished(const morvane::BulkReport& report);

private:
    void runVideo(int index);
    void importCaptionFile(int index);
    void onOutcome(const CaptionOutcome& outcome);
    void endTurn(int index, bool pause);
    void save(int index, const QString& text);
    void miss(int index, const QString& reason);
    void finish();

    CaptionSession& m_session;
    Messages& m_messages;
    Timing& m_timing;
    std::function<QString()> m_articleFolder;

    QStringList m_videos;
    QStringList m_titles;
    BulkReport m_report;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_pausing = false;
    int m_current = -1;
    int m_turn = 0; // pauses of an earlier turn or run are ignored
};

} // namespace morvane
