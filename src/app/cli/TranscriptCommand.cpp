/*
 * Runs the transcript command. It prints a video's captions as article text, lists the video's
 * languages with --list, or prints the text of a local caption file with --file. For a video it
 * checks the options and the ID, picks yt-dlp or the timed-text client as the CaptionSource, and
 * waits on each asynchronous request with a local event loop. Without --lang it lists the tracks
 * first and fetches the first entry's language. Exit codes are 0 on success, 1 for failures and
 * usage errors, 2 for refused input, and 3 when there are no languages or no caption text.
 */
#include "app/cli/TranscriptCommand.h"

#include "app/cli/CliSupport.h"
#include "video/CaptionFileFormat.h"
#include "video/CaptionListing.h"
#include "video/CaptionSession.h"
#include "video/DefaultCaptionSource.h"
#include "video/TimedTextClient.h"
#include "video/TimedTextFormat.h"
#include "video/TranscriptText.h"
#include "video/VideoTexts.h"
#include "video/YtDlpCaptionSource.h"
#include "video/YtDlpFormat.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <cmath>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace morvane::cli {
namespace {

// Exit code for a video without language entries or a track without caption text, beside
// CliSupport's 0, 1 and 2.
constexpr int kExitNoLanguages = 3;

// Runs one request of the client and waits for its answer.
template <typename Answer, typename Request> Answer await(Request request)
{
    QEventLoop loop;
    std::optional<Answer> answer;
    // The request gets a callback that stores the answer and quits the loop.
    request([&](const Answer& given) {
        answer = given;
        loop.quit();
    });
    // A request may call back before it returns; the answer is then already here and exec is
    // skipped, since a quit before exec would not end a later loop.
    if (!answer)
        loop.exec();
    return *answer;
}

// A failed request on stderr. yt-dlp's failures also say what went wrong, and that an update may be
// needed when the yt-dlp in use is old.
int requestFailed(const CaptionPage& page, const QString& ytDlp)
{
    printErr(CaptionSession::failureText(page));
    // Without yt-dlp, only the failure text is printed.
    if (ytDlp.isEmpty())
        return kExitFailure;
    const std::optional<QDate> version = readYtDlpVersion(ytDlp);
    // The update hint appears only when the version can be read and isYtDlpOutdated judges it old
    // against today's date; the version is shown as yyyy.MM.dd.
    if (version && isYtDlpOutdated(*version, QDate::currentDate()))
        printErr(QString(videotexts::kYtDlpMayBeOutdated)
                     .arg(version->toString(u"yyyy.MM.dd"_s))
                     .arg(kYtDlpOutdatedDays));
    return kExitFailure;
}

// The cleaned transcript of a track on stdout. A track without caption text is no transcript:
// the not-found text goes to stderr and nothing to stdout.
int printTranscript(const TrackText& track)
{
    // A track that hasTranscriptText rejects gives exit 3, with nothing on standard output.
    if (!hasTranscriptText(track)) {
        printErr(videotexts::kNotFound);
        return kExitNoLanguages;
    }
    return printResult({transcriptView(track)});
}

// The cleaned transcript of one track on stdout. `ytDlp` is the yt-dlp in use, if any.
int printTrack(CaptionSource& source, const QString& videoId, const QString& code, const QString& ytDlp)
{
    const TrackText track =
        await<TrackText>([&](auto done) { source.fetchTrack(videoId, code, std::move(done)); });
    // A failed fetch is reported through requestFailed and gives exit 1.
    if (track.page.failed())
        return requestFailed(track.page, ytDlp);
    return printTranscript(track);
}

} // namespace

int runTranscript(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Prints the captions of a video or a caption file as article text, or with --list the video's "
        u"languages."_s);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption baseUrl{u"base-url"_s,
                                     u"Scheme and host of the timed-text endpoint (default: "_s +
                                         videotexts::kDefaultTimedTextBase + u")."_s,
                                     u"URL"_s};
    const QCommandLineOption timeout{u"timeout"_s, u"Time limit of each request in seconds (default: 20)."_s,
                                     u"SECONDS"_s};
    const QCommandLineOption list{u"list"_s, u"Print the language entries of the video, one per line."_s};
    const QCommandLineOption lang{u"lang"_s, u"Fetch the track of this language code without listing."_s,
                                  u"CODE"_s};
    const QCommandLineOption sourceOption{
        u"source"_s,
        u"Where captions come from: timedtext or yt-dlp (default: yt-dlp when it is found on PATH and "
        u"--base-url is not given, else timedtext)."_s,
        u"SOURCE"_s};
    const QCommandLineOption file{
        u"file"_s,
        u"Print the captions of this caption file (WebVTT, SRT or track XML) instead of a video's."_s,
        u"PATH"_s};
    parser.addOptions({baseUrl, timeout, list, lang, sourceOption, file});
    parser.addPositionalArgument(u"ID"_s, u"The video ID or its watch address."_s);
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        printOut(parser.helpText());
        return kExitOk;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return usageError(u"Give one video ID."_s);
    if (parser.isSet(file)) {
        // --file stands alone; combining it with an ID, --list or --lang is refused with exit 2.
        if (!positional.isEmpty() || parser.isSet(list) || parser.isSet(lang)) {
            printErr(u"--file takes no video ID, --list or --lang."_s);
            return kExitRefused;
        }
        const TrackText track = readCaptionFile(parser.value(file));
        // A file that cannot be read or understood prints the page's error and gives exit 1.
        if (track.page.failed()) {
            printErr(track.page.error);
            return kExitFailure;
        }
        return printTranscript(track);
    }
    std::optional<CaptionSourceKind> chosen;
    if (parser.isSet(sourceOption)) {
        // An unknown name gives no kind and so a usage error.
        chosen = captionSourceKindOf(parser.value(sourceOption));
        if (!chosen)
            return usageError(u"--source takes timedtext or yt-dlp."_s);
    }

    // StrictMode rejects malformed addresses; the base is checked even when yt-dlp is chosen
    // later.
    const QUrl base(parser.isSet(baseUrl) ? parser.value(baseUrl) : videotexts::kDefaultTimedTextBase,
                    QUrl::StrictMode);
    if (!isUsableBase(base))
        return usageError(u"--base-url needs an http or https address."_s);
    RequestLimits limits;
    if (parser.isSet(timeout)) {
        bool ok = false;
        const double seconds = parser.value(timeout).toDouble(&ok);
        if (!ok || !std::isfinite(seconds) || seconds < 1 || seconds > 3600)
            return usageError(u"--timeout needs a number of seconds from 1 to 3600."_s);
        limits.timeout = std::chrono::milliseconds(std::llround(seconds * 1000));
    }

    // With no ID, positional.value(0) is empty, which gives the Empty verdict and exit 2.
    const VideoIdCheck check = normaliseVideoId(positional.value(0));
    switch (check.verdict) {
    case VideoIdCheck::Verdict::Empty:
        printErr(videotexts::kEnterVideoId);
        return kExitRefused;
    case VideoIdCheck::Verdict::Rejected:
        printErr(videotexts::kInvalidVideoId);
        return kExitRefused;
    case VideoIdCheck::Verdict::Ok:
        break;
    }

    // yt-dlp by default when it is there, unless the timed-text endpoint is named.
    const QString ytDlp = YtDlpCaptionSource::findProgram();
    // An explicit --source wins; otherwise yt-dlp is used when it was found on PATH and --base-url
    // is not set, else the timed-text endpoint.
    const CaptionSourceKind kind = chosen ? *chosen
                                   : !ytDlp.isEmpty() && !parser.isSet(baseUrl)
                                       ? CaptionSourceKind::YtDlp
                                       : CaptionSourceKind::TimedText;
    // No connection check: a computer without a network simply fails the request.
    std::unique_ptr<CaptionSource> source;
    if (kind == CaptionSourceKind::YtDlp) {
        // --source yt-dlp without the program on PATH is a usage error.
        if (ytDlp.isEmpty())
            return usageError(u"yt-dlp was not found on PATH."_s);
        // The yt-dlp source also needs a plain video ID; other IDs that the normaliser accepted
        // are refused with exit 2.
        if (!isPlainVideoId(check.id)) {
            printErr(videotexts::kInvalidVideoId);
            return kExitRefused;
        }
        YtDlpLimits ytDlpLimits;
        ytDlpLimits.requests = limits;
        source = std::make_unique<YtDlpCaptionSource>(ytDlp, ytDlpLimits, [] { return true; });
    } else {
        source = std::make_unique<TimedTextClient>(base, limits, [] { return true; });
    }
    // Only a yt-dlp source passes its path on, so requestFailed shows the update hint only for
    // yt-dlp failures.
    const QString used = kind == CaptionSourceKind::YtDlp ? ytDlp : QString();
    // --lang fetches that track directly; when --list is also set, the listing wins and --lang is
    // not used.
    if (parser.isSet(lang) && !parser.isSet(list))
        return printTrack(*source, check.id, parser.value(lang), used);

    const TrackList tracks =
        await<TrackList>([&](auto done) { source->listTracks(check.id, std::move(done)); });
    if (tracks.page.failed())
        return requestFailed(tracks.page, used);
    // An empty list of entries gives exit 3 with the no-languages text.
    const QStringList entries = languageEntries(check.id, tracks.tracks);
    if (entries.isEmpty()) {
        printErr(videotexts::kNoLanguages);
        return kExitNoLanguages;
    }
    // Without --list, the first entry's language code is fetched, as if it had been given with
    // --lang.
    if (!parser.isSet(list))
        return printTrack(*source, check.id, languageCodeOf(entries.first()), used);
    return printResult(entries);
}

} // namespace morvane::cli
