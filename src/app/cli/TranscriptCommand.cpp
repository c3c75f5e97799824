#include "app/cli/TranscriptCommand.h"

#include "app/cli/CliSupport.h"
#include "video/CaptionListing.h"
#include "video/CaptionSession.h"
#include "video/TimedTextClient.h"
#include "video/TimedTextFormat.h"
#include "video/TranscriptText.h"
#include "video/VideoTexts.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace morvane::cli {
namespace {

constexpr int kExitNoLanguages = 3;

// Runs one request of the client and waits for its answer.
template <typename Answer, typename Request> Answer await(Request request)
{
    QEventLoop loop;
    std::optional<Answer> answer;
    request([&](const Answer& given) {
        answer = given;
        loop.quit();
    });
    if (!answer)
        loop.exec();
    return *answer;
}

// The cleaned transcript of one track on stdout.
int printTrack(TimedTextClient& client, const QString& videoId, const QString& code)
{
    const TrackText track =
        await<TrackText>([&](auto done) { client.fetchTrack(videoId, code, std::move(done)); });
    if (track.page.failed()) {
        printErr(CaptionSession::failureText(track.page));
        return kExitFailure;
    }
    // A track without caption text is no transcript: nothing on stdout.
    if (!hasTranscriptText(track.lines)) {
        printErr(videotexts::kNotFound);
        return kExitNoLanguages;
    }
    return printResult({transcriptView(track.lines)});
}

} // namespace

int runTranscript(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Prints the captions of a video as article text, or with --list the video's languages."_s);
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
    parser.addOptions({baseUrl, timeout, list, lang});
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

    // No connection check: a computer without a network simply fails the request.
    TimedTextClient client(base, limits, [] { return true; });
    if (parser.isSet(lang) && !parser.isSet(list))
        return printTrack(client, check.id, parser.value(lang));

    const TrackList tracks =
        await<TrackList>([&](auto done) { client.listTracks(check.id, std::move(done)); });
    if (tracks.page.failed()) {
        printErr(CaptionSession::failureText(tracks.page));
        return kExitFailure;
    }
    const QStringList entries = languageEntries(check.id, tracks.tracks);
    if (entries.isEmpty()) {
        printErr(videotexts::kNoLanguages);
        return kExitNoLanguages;
    }
    if (!parser.isSet(list))
        return printTrack(client, check.id, languageCodeOf(entries.first()));
    return printResult(entries);
}

} // namespace morvane::cli
