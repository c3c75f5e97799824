/*
 * Runs yt-dlp as a child process to list a video's caption tracks, and fetches a chosen track over
 * HTTP through the caption downloader. Each listing gets one QProcess and one Run entry in m_runs,
 * which collects its output, the tail of its error output and any failure the source set itself;
 * onFinished turns that into the caller's answer. A successful listing is stored in m_listedVideo
 * and m_listedTracks, so fetching one of its tracks needs no second run. Answers known at once are
 * posted through later, which drops them after cancel has raised m_cancelRound. cancel also kills
 * and disconnects every pending run and download.
 */
#include "video/YtDlpCaptionSource.h"

#include "platform/TextFile.h"
#include "video/CaptionFileFormat.h"
#include "video/ConnectionCheck.h"
#include "video/VideoLogging.h"
#include "video/VideoTexts.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <optional>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// How much of yt-dlp's error output is kept: its last lines say what went wrong.
constexpr qsizetype kKeptErrorOutput = qsizetype(64) * 1024;

// The last line of the error output that holds more than white space.
QString lastLine(const QByteArray& errors)
{
    const QStringList lines = splitLines(decodeText(errors));
    // Walks from the end, so the first non-blank line found is the last one: "ERROR: gone\n\n"
    // gives "ERROR: gone".
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!line->trimmed().isEmpty())
            return line->trimmed();
    }
    // With only blank lines there is still something to put into the failure text.
    return u"(no error output)"_s;
}

QString megabytes(qint64 bytes)
{
    // Bytes as a decimal count of mebibytes: the default 20 * 1024 * 1024 gives "20".
    return QString::number(double(bytes) / (1024 * 1024));
}

} // namespace

// A null check falls back to isConnectedToInternet, so isOnline always has a function to call; the
// downloader applies the per-track limits.
YtDlpCaptionSource::YtDlpCaptionSource(const QString& program, YtDlpLimits limits,
                                       std::function<bool()> connected, QObject* parent)
    : CaptionSource(parent), m_program(program), m_limits(limits),
      m_connected(connected ? std::move(connected) : std::function<bool()>(isConnectedToInternet)),
      m_downloader(limits.requests)
{
}

YtDlpCaptionSource::~YtDlpCaptionSource()
{
    // Kills and disconnects all child processes, so none of their signals reaches a half-destroyed
    // source.
    cancel();
}

QString YtDlpCaptionSource::findProgram()
{
    return QStandardPaths::findExecutable(videotexts::kYtDlpProgram);
}

bool YtDlpCaptionSource::isOnline() const
{
    return m_connected();
}

void YtDlpCaptionSource::later(std::function<void()> work)
{
    // The round is captured when the work is queued; cancel raises m_cancelRound, so work queued
    // before a cancel never runs. With this as context, the work is also dropped if the source is
    // destroyed first.
    QTimer::singleShot(0, this, [this, work = std::move(work), round = m_cancelRound] {
        if (round == m_cancelRound)
            work();
    });
}

void YtDlpCaptionSource::listTracks(const QString& videoId, std::function<void(const TrackList&)> done)
{
    // The full YtDlpTrack list is only needed by fetchTrack; a listing's caller gets the plain
    // tracks.
    run(videoId, [done = std::move(done)](const TrackList& list, const QList<YtDlpTrack>&) { done(list); });
}

void YtDlpCaptionSource::fetchTrack(const QString& videoId, const QString& languageCode,
                                    std::function<void(const TrackText&)> done)
{
    // The first track with an equal code wins; automatic codes carry the "a." prefix, so "en" and
    // "a.en" never match each other. The pointer points into the list passed in.
    auto find = [languageCode](const QList<YtDlpTrack>& tracks) -> const YtDlpTrack* {
        for (const YtDlpTrack& track : tracks) {
            if (track.track.code == languageCode)
                return &track;
        }
        return nullptr;
    };
    // Without the empty check, an empty ID would match the empty m_listedVideo held before any
    // listing.
    if (videoId == m_listedVideo && !m_listedVideo.isEmpty()) {
        const YtDlpTrack* listed = find(m_listedTracks);
        // The track is copied into an optional because a new listing could replace m_listedTracks,
        // and so free what the pointer points to, before the queued work runs.
        later([this, track = listed ? std::optional<YtDlpTrack>(*listed) : std::nullopt, languageCode,
               done = std::move(done)]() mutable {
            fetchListed(track ? &*track : nullptr, languageCode, std::move(done));
        });
        return;
    }
    // Not the stored listing: a listing runs first, and its failure becomes the track's failure,
    // with no lines.
    run(videoId, [this, find, languageCode, done = std::move(done)](const TrackList& list,
                                                                    const QList<YtDlpTrack>& tracks) mutable {
        if (list.page.failed())
            return done({list.page, {}});
        // The tracks of this run, which the wrapper in run has already stored as the listing.
        fetchListed(find(tracks), languageCode, std::move(done));
    });
}

void YtDlpCaptionSource::fetchListed(const YtDlpTrack* track, const QString& code,
                                     std::function<void(const TrackText&)> done)
{
    if (!track) {
        // Like a track the endpoint has no text for: the not-found text follows.
        const QString text = QString(videotexts::kTrackNotListed).arg(code);
        return done({{text, text, {}}, {}});
    }
    // The srv1 address is preferred over json3.
    const QUrl url = ytDlpTrackUrl(*track);
    // No download is made; the failure names the code.
    if (url.isEmpty())
        return done({{{}, {}, QString(videotexts::kYtDlpNoTrackFormat).arg(code)}, {}});
    m_downloader.fetch<TrackText>(
        url,
        [automatic = track->automatic](const CaptionPage& page) {
            // The flag is captured by value because the track need not outlive the download; a
            // failed page is passed on with no lines.
            return page.failed() ? TrackText{page, {}} : captionTrack(page, automatic);
        },
        std::move(done));
}

void YtDlpCaptionSource::run(const QString& videoId,
                             std::function<void(const TrackList&, const QList<YtDlpTrack>&)> done)
{
    // Only plain IDs reach the argument list; a rejected one is answered later, so the callback
    // never runs before this call returns.
    if (!isPlainVideoId(videoId)) {
        later([done = std::move(done)] { done({{{}, {}, videotexts::kInvalidVideoId}, {}}, {}); });
        return;
    }
    auto* process = new QProcess(this);
    process->setProgram(m_program);
    process->setArguments(ytDlpListArguments(videoId));
    // yt-dlp never waits for input.
    process->setStandardInputFile(QProcess::nullDevice());
    // Standard output holds the JSON; the error output is kept apart for the failure text.
    process->setProcessChannelMode(QProcess::SeparateChannels);
    // The Run starts with empty output, errors and failure; its callback stores a successful
    // listing before it calls the caller.
    m_runs.append(
        {process,
         {},
         {},
         {},
         [this, videoId, done = std::move(done)](const TrackList& list, const QList<YtDlpTrack>& tracks) {
             // A failed listing leaves the stored one as it was.
             if (!list.page.failed()) {
                 m_listedVideo = videoId;
                 m_listedTracks = tracks;
             }
             done(list, tracks);
         }});

    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        Run* run = runOf(process);
        if (!run || !run->failure.isEmpty()) {
            // The data is still read so the pipe does not fill up.
            process->readAllStandardOutput(); // a run that is ending keeps nothing more
            return;
        }
        run->output += process->readAllStandardOutput();
        // Checked on each chunk; past maxOutput, stop kills the process and onFinished reports the
        // failure set there.
        if (run->output.size() > m_limits.maxOutput)
            stop(process, QString(videotexts::kYtDlpOutputTooLarge).arg(megabytes(m_limits.maxOutput)));
    });
    connect(process, &QProcess::readyReadStandardError, this, [this, process] {
        Run* run = runOf(process);
        if (!run)
            return;
        run->errors += process->readAllStandardError();
        // Only the tail is kept: 70 KiB of errors shrink to their last 64 KiB, the part lastLine
        // reads.
        if (run->errors.size() > kKeptErrorOutput)
            run->errors = run->errors.last(kKeptErrorOutput);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Other errors, such as a crash or a read failure, are followed by `finished`, which
        // onFinished handles.
        if (error != QProcess::FailedToStart)
            return;
        Run* run = runOf(process);
        if (!run)
            return;
        run->failure = QString(videotexts::kYtDlpNotStarted).arg(process->errorString());
        // No `finished` follows; the answer comes later all the same, never from within the request.
        QMetaObject::invokeMethod(
            this,
            [this, process = QPointer<QProcess>(process)] {
                // The QPointer covers a process that cancel deleted meanwhile; onFinished also
                // ignores a run cancel has removed.
                if (process)
                    onFinished(process);
            },
            Qt::QueuedConnection);
    });
    connect(process, &QProcess::finished, this, [this, process] { onFinished(process); });
    // Parented to the process, the timer dies with it and never fires for a run that has ended.
    auto* deadline = new QTimer(process);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, process] {
        // The time in seconds: 60000 ms gives "60".
        stop(process, QString(videotexts::kYtDlpNoAnswer).arg(double(m_limits.runTime.count()) / 1000.0));
    });
    deadline->start(m_limits.runTime);
    // Started after all connections, so no signal is missed.
    process->start();
}

YtDlpCaptionSource::Run* YtDlpCaptionSource::runOf(QProcess* process)
{
    for (Run& run : m_runs) {
        if (run.process == process)
            return &run;
    }
    return nullptr;
}

void YtDlpCaptionSource::stop(QProcess* process, const QString& failure)
{
    Run* run = runOf(process);
    // The first failure wins: a timeout after an oversized output neither replaces its text nor
    // kills a second time.
    if (!run || !run->failure.isEmpty())
        return;
    run->failure = failure;
    // Killing leads to `finished`, and onFinished reports the failure stored here.
    process->kill();
}

void YtDlpCaptionSource::onFinished(QProcess* process)
{
    Run* found = runOf(process);
    if (!found)
        return;
    // Moved out before removeIf, which would leave `found` dangling; the callback at the end may
    // start a new run and so change m_runs.
    Run run = std::move(*found);
    m_runs.removeIf([process](const Run& each) { return each.process == process; });
    process->disconnect(this);
    // deleteLater because this may run inside a signal of the process; it is still read below.
    process->deleteLater();

    // The output of a run the source ended is not wanted.
    if (run.failure.isEmpty())
        run.output += process->readAllStandardOutput();
    run.errors += process->readAllStandardError();
    const QString output = decodeText(run.output);
    CaptionPage page{output, output, run.failure};
    QList<YtDlpTrack> tracks;
    if (!page.failed()) {
        // Checked in this order; the size check covers the last read above pushing the output past
        // the limit.
        if (process->exitStatus() != QProcess::NormalExit)
            page.error = videotexts::kYtDlpCrashed;
        else if (process->exitCode() != 0)
            page.error = QString(videotexts::kYtDlpFailed).arg(process->exitCode()).arg(lastLine(run.errors));
        else if (run.output.size() > m_limits.maxOutput)
            page.error = QString(videotexts::kYtDlpOutputTooLarge).arg(megabytes(m_limits.maxOutput));
        else
            parseYtDlpTracks(run.output, tracks, &page.error);
    }
    if (page.failed()) {
        qCInfo(lcVideo) << "yt-dlp" << process->arguments() << "failed:" << page.error;
        // The support log shows what yt-dlp said on its error output.
        page.text = decodeText(run.errors);
        page.markup = page.text;
        // On failure the page shows the error output instead of the JSON, and tracks parsed before
        // the failure are dropped.
        tracks.clear();
    }
    QList<CaptionTrack> listed;
    for (const YtDlpTrack& track : tracks)
        listed.append(track.track);
    run.done({page, listed}, tracks);
}

void YtDlpCaptionSource::cancel()
{
    // Queued work from later is dropped from here on.
    ++m_cancelRound;
    m_downloader.cancel();
    // m_runs is emptied first, so nothing that happens during the kills finds a Run; the callbacks
    // of cancelled runs are never called.
    const QList<Run> runs = std::exchange(m_runs, {});
    for (const Run& run : runs) {
        run.process->disconnect(this);
        run.process->kill();
        // Waits at most one second for each run.
        run.process->waitForFinished(1000);
        run.process->deleteLater();
    }
}

} // namespace morvane
