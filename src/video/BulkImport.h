#pragma once

#include "platform/Messages.h"
#include "platform/Timing.h"
#include "video/CaptionSession.h"

#include <QHash>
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

    struct Skipped {
        int number = 0;   // 1-based
        QString video;    // the line as written
        QString fileName; // the article an earlier run saved for it
    };

    int videos = 0;           // videos in the run
    int processed = 0;        // videos whose turn ended
    bool interrupted = false; // stopped while a video's request was under way
    QList<Saved> saved;
    QList<Missed> missed;
    QList<Skipped> skipped;

    bool stopped() const { return processed < videos; }
    // Every video of the run gave an article (now or in an earlier run).
    bool complete() const { return !stopped() && missed.isEmpty(); }
    // The final message's title: done, finished with failures, or stopped.
    QString title() const;
    // The final message: how many articles were saved, which got a free name, which videos gave
    // none and why, which were saved before; after a stop, how to go on.
    QString message() const;
};

// The bulk import: for every video line the first listed track becomes an article under the
// title of the same line, trimmed and with spaces as "-"; a line that names a caption file (its
// absolute path) is imported from the file instead. An existing article is never replaced:
// the new one takes a free name ("title-2.txt"). Runs without blocking, one video after the other
// with a pause of about a second between them, and can be stopped at once. A line (video and
// title) whose article an earlier run of the same import saved is not fetched again, so a run
// after a stop goes on with the videos not yet done. Nothing modal appears during a run.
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
    // Ends the run at once: the request under way is abandoned and its video counts as not done.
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
    int m_turn = 0;                        // pauses of an earlier turn or run are ignored
    QHash<QString, QString> m_savedBefore; // line key -> the article saved for it by a run
};

} // namespace morvane
