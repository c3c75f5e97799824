/*
 * Runs a bulk import one line at a time. start() checks both lists and calls runVideo, which skips
 * lines saved by an earlier run; it then either asks m_session for the video's tracks or schedules
 * importCaptionFile for a caption-file path. The session's finished signal reaches onOutcome, and
 * both paths save or miss the line and hand it to endTurn, which schedules the next runVideo or
 * calls finish. m_current marks the one line whose result is awaited. m_turn is bumped by every
 * new turn, by finish and by abort, so a callback scheduled for an older turn does nothing;
 * m_savedBefore outlives a run.
 */
#include "video/BulkImport.h"

#include "platform/TextFile.h"
#include "video/ArticleSaving.h"
#include "video/CaptionFileFormat.h"
#include "video/TranscriptText.h"
#include "video/VideoTexts.h"

#include <QDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

QStringList nonEmptyLines(const QString& text)
{
    QStringList lines = splitLines(text);
    // Only lines with no characters at all are dropped; a line holding only spaces is kept and
    // counted.
    lines.removeIf([](const QString& line) { return line.isEmpty(); });
    return lines;
}

QString reasonOf(const CaptionOutcome& outcome)
{
    switch (outcome.kind) {
    case CaptionOutcome::Kind::EmptyId:
        return videotexts::kReasonEmptyId;
    case CaptionOutcome::Kind::NotConnected:
        return videotexts::kReasonNotConnected;
    case CaptionOutcome::Kind::RejectedId:
        return videotexts::kReasonInvalidId;
    case CaptionOutcome::Kind::RequestFailed:
        return QString(videotexts::kReasonRequestFailed).arg(outcome.error);
    case CaptionOutcome::Kind::NoText:
        return videotexts::kReasonNoText;
    case CaptionOutcome::Kind::NoTracks:
    // Fetched never reaches here, since onOutcome saves it first; Listed and Fetched share the
    // no-tracks reason with NoTracks.
    case CaptionOutcome::Kind::Listed:
    case CaptionOutcome::Kind::Fetched:
        break;
    }
    return videotexts::kReasonNoTracks;
}

// A line of the lists, as the skip list of earlier runs knows it.
QString lineKey(const QString& video, const QString& title)
{
    // Both parts are trimmed, so a line that differs only in surrounding spaces still finds its
    // earlier article; a line break cannot occur inside a split line, so it keeps the two parts
    // apart.
    return video.trimmed() + u'\n' + title.trimmed();
}

} // namespace

QString BulkReport::title() const
{
    // A stop outranks failures: a stopped run is never called done or finished.
    if (stopped())
        return videotexts::kTitleBulkStopped;
    return complete() ? videotexts::kTitleBulkDone : videotexts::kTitleBulkFinished;
}

QString BulkReport::message() const
{
    // After an interrupted stop, processed holds the index of the abandoned video, so processed +
    // 1 is its 1-based number: stopped during the third of five shows 3 and 5.
    QString text = interrupted  ? QString(videotexts::kBulkStoppedDuring).arg(processed + 1).arg(videos)
                   : stopped()  ? QString(videotexts::kBulkStopped).arg(processed).arg(videos)
                   : complete() ? QString(videotexts::kBulkDone)
                                : QString(videotexts::kBulkDoneWithFailures);
    text += u"\n\n"_s + QString(videotexts::kBulkSavedCount).arg(saved.size()).arg(videos);
    if (!skipped.isEmpty()) {
        text += u"\n\n"_s + videotexts::kBulkSkippedHeading;
        for (const Skipped& video : skipped)
            text += u'\n' + QString(videotexts::kBulkSkipped)
                                .arg(QString::number(video.number), video.video, video.fileName);
    }
    QStringList renamed;
    for (const Saved& article : saved) {
        // A saved file whose name differs from its title's own name got a free name from
        // freeArticleName.
        if (article.fileName != article.wanted)
            renamed.append(QString(videotexts::kBulkRenamed).arg(article.fileName, article.wanted));
    }
    if (!renamed.isEmpty())
        text += u"\n\n"_s + videotexts::kBulkRenamedHeading + u'\n' + renamed.join(u'\n');
    if (!missed.isEmpty()) {
        text += u"\n\n"_s + videotexts::kBulkNoneHeading;
        for (const Missed& video : missed)
            text +=
                u'\n' +
                QString(videotexts::kBulkNone).arg(QString::number(video.number), video.video, video.reason);
    }
    if (stopped())
        text += u"\n\n"_s + videotexts::kBulkContinue;
    return text;
}

BulkImport::BulkImport(CaptionSession& session, Messages& messages, Timing& timing,
                       std::function<QString()> articleFolder, QObject* parent)
    : QObject(parent), m_session(session), m_messages(messages), m_timing(timing),
      m_articleFolder(std::move(articleFolder))
{
    // Every outcome of the session arrives here; onOutcome drops those that come while this run
    // awaits no request.
    connect(&m_session, &CaptionSession::finished, this, &BulkImport::onOutcome);
}

bool BulkImport::start(const QString& videosText, const QString& titlesText)
{
    if (m_running)
        return false;
    const QStringList videos = nonEmptyLines(videosText);
    const QStringList titles = nonEmptyLines(titlesText);
    if (videos.isEmpty()) {
        m_messages.information(videotexts::kTitleMissingInfoLower, videotexts::kEnterVideoUrls);
        return false;
    }
    if (titles.isEmpty()) {
        m_messages.information(videotexts::kTitleMissingInfoLower, videotexts::kEnterTitles);
        return false;
    }
    // More titles than videos is allowed; the extra titles are cut off below and never checked.
    if (titles.size() < videos.size()) {
        m_messages.information(videotexts::kTitleMissingInfo,
                               QString(videotexts::kMoreTitles).arg(titles.size()).arg(videos.size()));
        return false;
    }
    // Titles are checked before anything is fetched, so a bad title keeps the run from starting;
    // the message numbers the line from 1.
    for (int i = 0; i < videos.size(); ++i) {
        if (!isUsableTitle(titles.at(i).trimmed())) {
            m_messages.information(
                videotexts::kTitleInvalidTitle,
                QString(videotexts::kBulkNotPlainTitle).arg(QString::number(i + 1), titles.at(i)));
            return false;
        }
    }
    // The folder is read again in save for every line; here it is only required to exist at the
    // start.
    if (m_articleFolder().isEmpty()) {
        m_messages.information(videotexts::kTitleMissingInfo, videotexts::kNoArticleFolder);
        return false;
    }

    m_videos = videos;
    m_titles = titles.mid(0, videos.size());
    // m_savedBefore is not cleared, so this run skips lines saved by earlier runs.
    m_report = BulkReport{};
    m_report.videos = int(videos.size());
    m_running = true;
    m_stopRequested = false;
    Q_EMIT started(m_report.videos);
    // runVideo may end the run at once, for example when every line was saved before; finished is
    // then emitted before start returns true.
    runVideo(0);
    return true;
}

void BulkImport::stop()
{
    if (!m_running)
        return;
    // With no request under way, as during a pause, processed already counts the last ended turn;
    // finish bumps m_turn so the scheduled next video never starts.
    m_stopRequested = true;
    // The request under way is abandoned at once; its video counts as not done.
    if (m_current >= 0) {
        m_report.processed = m_current;
        m_report.interrupted = true;
        m_current = -1;
        m_session.cancel();
    }
    finish();
}

void BulkImport::abort()
{
    if (!m_running)
        return;
    // Unlike stop, no finished signal is emitted and the report is left as it was; bumping m_turn
    // drops a pending pause or caption-file import.
    m_running = false;
    m_pausing = false;
    m_current = -1;
    ++m_turn;
    m_session.cancel();
}

void BulkImport::runVideo(int index)
{
    m_pausing = false;
    // Lines whose article an earlier run of this window saved are not fetched again.
    while (index < m_report.videos) {
        const auto saved = m_savedBefore.constFind(lineKey(m_videos.at(index), m_titles.at(index)));
        if (saved == m_savedBefore.constEnd())
            break;
        m_report.skipped.append({index + 1, m_videos.at(index), *saved});
        // processed follows the skipped lines, so a stop right after them reports them as done.
        m_report.processed = ++index;
    }
    // Every remaining line was skipped: the run ends without a request.
    if (index == m_report.videos)
        return finish();
    m_current = index;
    Q_EMIT videoStarted(index + 1, m_report.videos);
    // A slot of videoStarted may call stop or abort; then m_running is false or m_current was
    // reset, and nothing is asked.
    if (!m_running || m_current != index)
        return; // stopped meanwhile
    if (isCaptionFilePath(m_videos.at(index).trimmed())) {
        // Imported a moment later, as a fetch would end, so that a long list of files does not nest.
        QTimer::singleShot(0, this, [this, index, turn = m_turn] {
            if (m_running && turn == m_turn && m_current == index)
                importCaptionFile(index);
        });
        return;
    }
    m_session.listCaptionTracks(m_videos.at(index));
}

void BulkImport::importCaptionFile(int index)
{
    // Cleared first, so a stop from a slot of articleSaved during the save below does not count
    // this line as interrupted or cancel the session.
    m_current = -1;
    const TrackText track = readCaptionFile(m_videos.at(index).trimmed());
    if (track.page.failed())
        miss(index, QString(videotexts::kReasonCaptionFile).arg(track.page.error));
    else if (!hasTranscriptText(track))
        miss(index, videotexts::kReasonNoText);
    else
        save(index, transcriptView(track));
    // false: the next line follows without the pause.
    endTurn(index, false);
}

void BulkImport::onOutcome(const CaptionOutcome& outcome)
{
    // An outcome that arrives after stop, abort or cancel, or while no line awaits one, is
    // ignored.
    if (!m_running || m_current < 0)
        return;
    // m_current is cleared before save for the same reason as in importCaptionFile.
    const int index = std::exchange(m_current, -1);
    if (outcome.kind == CaptionOutcome::Kind::Fetched)
        save(index, outcome.transcript);
    else
        miss(index, reasonOf(outcome));
    endTurn(index, true);
}

void BulkImport::endTurn(int index, bool pause)
{
    m_report.processed = index + 1;

    // A stop requested while the turn was ending finishes the run here instead of scheduling the
    // next line.
    if (m_report.processed == m_report.videos || m_stopRequested)
        return finish();
    // A pause after a video, so the endpoint is not asked in a rush; none after a caption file.
    m_pausing = true;
    // The captured turn lets finish, abort or a newer turn make this scheduled step do nothing.
    const int turn = ++m_turn;
    auto next = [this, turn, next = index + 1] {
        if (m_running && turn == m_turn)
            runVideo(next);
    };
    // Either way the next line starts from the event loop, so runVideo is never called from within
    // endTurn.
    if (pause)
        m_timing.after(kPause, this, next);
    else
        QTimer::singleShot(0, this, next);
}

void BulkImport::save(int index, const QString& text)
{
    const QString title = m_titles.at(index).trimmed();
    // The folder is read per line, so a change of the article folder, or its removal, between
    // lines takes effect for the next save.
    const QString folder = m_articleFolder();
    if (!isUsableTitle(title))
        return miss(index, videotexts::kReasonNotPlainTitle);
    if (folder.isEmpty())
        return miss(index, videotexts::kReasonNoArticleFolder);
    const QString wanted = articleFileName(title);
    // Created exclusively: an entry of that name, a link too, is never written through.
    QString fileName = freeArticleName(folder, wanted);
    QString error;
    int tries = 0;
    // createTextFile refuses an existing entry; when the free name was taken after freeArticleName
    // looked, a new free name is found and tried.
    while (!createTextFile(QDir(folder).filePath(fileName), text, &error)) {
        // Any failure other than a taken name misses the line at once; tries passes 10 on the
        // eleventh failed attempt, so at most 11 names are tried.
        if (!entryExists(QDir(folder).filePath(fileName)) || ++tries > 10)
            return miss(index, QString(videotexts::kReasonSaveFailed).arg(error));
        fileName = freeArticleName(folder, wanted);
    }
    m_report.saved.append({fileName, wanted});
    // lineKey trims both parts, so this key matches the lookup runVideo makes on a later run.
    m_savedBefore.insert(lineKey(m_videos.at(index), m_titles.at(index)), fileName);
    Q_EMIT articleSaved(fileName, folder);
}

void BulkImport::miss(int index, const QString& reason)
{
    m_report.missed.append({index + 1, m_videos.at(index), reason});
}

void BulkImport::finish()
{
    m_running = false;
    m_pausing = false;
    // Bumped so that a pause or zero-delay step still queued never starts a video after the report
    // is sent.
    ++m_turn;
    Q_EMIT finished(m_report);
}

} // namespace morvane
