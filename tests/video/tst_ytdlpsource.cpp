/*
 * Checks the yt-dlp caption source against a shell script written into a temporary folder under
 * the name yt-dlp, and against a TimedTextServer that serves the caption addresses named in the
 * script's JSON. initTestCase writes the JSON, the version file and the server pages once for all
 * tests. init deletes the runs and args files the script leaves behind, so each test sees only its
 * own runs. Every request goes through await, which turns the source's callback into a return
 * value by running the event loop. The tests cover listing, ID checks, failure texts, format
 * choice, cancelling, PATH lookup and version age.
 */
#include "support/FakeYtDlp.h"
#include "support/TimedTextServer.h"
#include "video/VideoTexts.h"
#include "video/YtDlpCaptionSource.h"
#include "video/YtDlpFormat.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;
using namespace morvane;
using test::TimedTextServer;

namespace {

// The answer of one request; a failed page saying so when none came within 20 s.
template <typename Answer, typename Request> Answer await(Request request)
{
    // Empty until the callback runs; the optional tells a missing answer apart from a
    // default-built one.
    std::optional<Answer> answer;
    // The callback may run later from the event loop, so it writes through a reference to this
    // frame; qWaitFor below keeps the frame alive until the answer arrives or the wait ends.
    request([&](const Answer& given) { answer = given; });
    // qWaitFor processes events between checks, so the source's process and network replies move
    // forward while the test waits, for at most 20000 ms.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 20000)) {
        // Giving back a default Answer with an error set lets the caller's QCOMPAREs fail with a
        // readable text instead of reading an empty optional.
        answer = Answer{};
        answer->page.error = u"the test got no answer"_s;
    }
    return *answer;
}

} // namespace

// The yt-dlp source against a stand-in script and a caption server on 127.0.0.1.
class YtDlpSourceTest : public QObject {
    Q_OBJECT

private:
    // Holds the script, its per-video JSON, its version file and the runs and args files the
    // script writes; it lives as long as the test object.
    QTemporaryDir m_dir;
    // Made in initTestCase before the JSON is built, because the JSON embeds addresses taken from
    // this server's base.
    std::unique_ptr<TimedTextServer> m_server;

    // The same path writeFakeYtDlp must give back, as initTestCase checks.
    QString program() const { return m_dir.filePath(u"yt-dlp"_s); }

    // QVERIFY only returns from this helper, so a file that fails to open marks the test failed
    // while the caller goes on.
    void write(const QString& name, const QByteArray& content)
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Builds an absolute caption address on the local server, so the source's HTTP fetches reach
    // pages set with setPage.
    QString url(const QString& path) const { return m_server->base().toString() + path; }

    // Gives one entry per line of the runs file, which the tests read as one line per start of the
    // script. An empty list means the script never ran, because init deletes the file.
    QStringList runs() const
    {
        QFile file(m_dir.filePath(u"runs"_s));
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                   : QStringList();
    }

    // Wraps listTracks in await so a test can read the TrackList directly.
    TrackList listOf(YtDlpCaptionSource& source, const QString& videoId)
    {
        return await<TrackList>([&](auto done) { source.listTracks(videoId, done); });
    }

    // Wraps fetchTrack in await; the code is a manual code such as "en" or an automatic one with
    // the "a." prefix.
    TrackText trackOf(YtDlpCaptionSource& source, const QString& videoId, const QString& code)
    {
        return await<TrackText>([&](auto done) { source.fetchTrack(videoId, code, done); });
    }

    // The 10 s run limit and 5 s request timeout both stay under await's 20 s, so the source
    // reports its own failure before the test stops waiting.
    static YtDlpLimits shortLimits()
    {
        YtDlpLimits limits;
        limits.runTime = std::chrono::milliseconds(10000);
        limits.requests.timeout = std::chrono::milliseconds(5000);
        return limits;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<TimedTextServer>();
        // writeFakeYtDlp gives back the path it wrote; comparing it with program() ties every
        // later test to that file.
        QCOMPARE(test::writeFakeYtDlp(m_dir.path()), program());
        // Manual tracks in an order that is not alphabetical; automatic ones of which a srv1 address
        // is no http address, one has no usable format at all, one is Russian, and the spoken
        // language's track ("-orig") stands behind translations.
        const QString json =
            QString::fromUtf8(
                R"({"id": "vid", "title": "A talk", "formats": [{"url": "%1"}],
  "subtitles": {
    "pt-BR": [{"ext": "vtt", "url": "%1", "name": "Português do Brasil"},
              {"ext": "json3", "url": "%2", "name": "Português do Brasil"}],
    "en": [{"ext": "json3", "url": "%3", "name": "English"},
           {"ext": "srv1", "url": "%4", "name": "English"}],
    "xx": [{"ext": "vtt", "url": "%1", "name": "Only WebVTT"}],
    "live_chat": [{"ext": "json", "url": "%1"}]
  },
  "automatic_captions": {
    "ab": [{"ext": "json3", "url": "%5", "name": "Abkhazian"}],
    "en": [{"ext": "srv1", "url": "%6", "name": "English"},
           {"ext": "json3", "url": "%5", "name": "English"}],
    "ru": [{"ext": "srv1", "url": "%4", "name": "Russian"}],
    "de": [{"ext": "srv1", "url": "%7", "name": "German"}],
    "en-orig": [{"ext": "json3", "url": "%5", "name": "%8"}]
  }})")
                .arg(url(u"/captions/pt.vtt"_s), url(u"/captions/pt.json3"_s), url(u"/captions/en.json3"_s),
                     url(u"/captions/en.srv1"_s), url(u"/captions/en-auto.json3?kind=asr&fmt=json3"_s),
                     u"file:///etc/passwd"_s, u"ftp://example.invalid/de"_s, u"English (Original)"_s);
        // Named after the video ID, so the script can answer a listing of "vid" with this JSON.
        write(u"vid.json"_s, json.toUtf8());
        // Read by the version tests; the trailing line end must not stop the date being parsed.
        write(u"version"_s, "2023.03.04\n");

        // The English manual srv1 page; its &#39; entity comes back unchanged in the expected
        // lines of the fetch test.
        m_server->setPage(u"/captions/en.srv1"_s,
                          {200, TimedTextServer::trackXml({u"Hello there."_s, u"I&#39;m here."_s})});
        // Says "Wrong format" so that an English fetch which picked json3 over the srv1 listed
        // after it would show up in the lines.
        m_server->setPage(u"/captions/en.json3"_s,
                          {200, R"({"events": [{"segs": [{"utf8": "Wrong format"}]}]})"});
        // The first event has no segs and gives no text, and the two segs of the second join into
        // one line. The aAppend event holds only a line end, so the expected lines are "Olá
        // mundo." and "Tudo bem?".
        m_server->setPage(u"/captions/pt.json3"_s,
                          {200, R"({"events": [{"tStartMs": 0, "id": 1}, {"segs": [{"utf8": "Olá"},
                                   {"utf8": " mundo."}]}, {"aAppend": 1, "segs": [{"utf8": "\n"}]},
                                   {"segs": [{"utf8": "Tudo bem?"}]}]})"});
        // Automatic captions roll up: each event shows the line before it again.
        m_server->setPage(u"/captions/en-auto.json3"_s,
                          {200, R"({"events": [{"segs": [{"utf8": "so today we"}]},
                                   {"segs": [{"utf8": "so today we\nare testing"}]},
                                   {"segs": [{"utf8": "are testing\nthe source"}]}]})"});
    }

    void init()
    {
        // Removing both files makes the run count and the recorded arguments belong to the test
        // that follows.
        QFile::remove(m_dir.filePath(u"runs"_s));
        QFile::remove(m_dir.filePath(u"args"_s));
    }

    void listing_manualThenAutomatic_inTheOrderOfTheJson()
    {
        // The third argument is a callback answering true; every source in this file is built the
        // same way.
        YtDlpCaptionSource source(program(), shortLimits(), [] { return true; });
        const TrackList list = listOf(source, u"vid"_s);
        QVERIFY2(!list.page.failed(), qPrintable(list.page.error));
        QStringList listed;
        for (const CaptionTrack& track : list.tracks)
            listed.append(track.code + u" | "_s + track.name);
        // Manual tracks come first in JSON order; "xx" (WebVTT only) and live_chat are left out.
        // Automatic tracks get an "a." prefix and " (auto)" after the name, with en-orig ahead of
        // ab and en. a.ru and a.de are absent. The de entry offers only an ftp address, and the ru
        // entry offers an http srv1 address. a.en stays because its json3 remains after its srv1
        // file address is refused.
        QCOMPARE(listed, (QStringList{u"pt-BR | Português do Brasil"_s, u"en | English"_s,
                                      u"a.en-orig | English (Original) (auto)"_s,
                                      u"a.ab | Abkhazian (auto)"_s, u"a.en | English (auto)"_s}));
        // The page text keeps the raw JSON of the listing.
        QVERIFY(list.page.text.contains(u"\"automatic_captions\""_s));

        QFile args(m_dir.filePath(u"args"_s));
        QVERIFY(args.open(QIODevice::ReadOnly));
        // The script writes one argument per line. The "--" before the address ends the options,
        // so nothing after it can be read as one. The ID is placed inside a watch address.
        QCOMPARE(QString::fromUtf8(args.readAll()),
                 u"-J\n--skip-download\n--no-warnings\n--\nhttps://www.youtube.com/watch?v=vid\n"_s);
    }

    // Each row must be refused. The "option" row joins the first two characters of "--exec=rm"
    // with "exec=x", which gives "--exec=x".
    void invalidId_isRefusedWithoutRunning_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::newRow("empty") << QString();
        QTest::newRow("space") << u"a b"_s;
        QTest::newRow("option") << u"--exec=rm"_s.mid(0, 2) + u"exec=x"_s;
        QTest::newRow("path") << u"../vid"_s;
        QTest::newRow("parameters") << u"vid&t=3"_s;
        QTest::newRow("not ascii") << u"vïd"_s;
    }
    void invalidId_isRefusedWithoutRunning()
    {
        QFETCH(QString, videoId);
        YtDlpCaptionSource source(program(), shortLimits(), [] { return true; });
        const TrackList list = listOf(source, videoId);
        // Listing and fetching both give kInvalidVideoId, with no tracks.
        QCOMPARE(list.page.error, videotexts::kInvalidVideoId);
        QVERIFY(list.tracks.isEmpty());
        const TrackText track = trackOf(source, videoId, u"en"_s);
        QCOMPARE(track.page.error, videotexts::kInvalidVideoId);
        // No runs file means the script was never started for any row.
        QVERIFY(runs().isEmpty());
    }

    // "fail" exits with status 1 and a stderr line. "garbage" is not JSON, and "array" is JSON but
    // no object. "big" passes maxOutput: 4096 bytes / 1048576 = 0.00390625 MB. "hang" outlasts the
    // 500 ms runTime, reported as 0.5 seconds.
    void failedRuns_sayWhatHappened_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("error");
        QTest::newRow("exit status")
            << u"fail"_s << u"yt-dlp ended with exit code 1: ERROR: [youtube] fail: Video unavailable"_s;
        QTest::newRow("no json") << u"garbage"_s << u"yt-dlp gave no JSON object (illegal value)"_s;
        QTest::newRow("no object") << u"array"_s << u"yt-dlp gave no JSON object (not an object)"_s;
        QTest::newRow("too much output")
            << u"big"_s << u"the output of yt-dlp is larger than 0.00390625 MB"_s;
        QTest::newRow("no end") << u"hang"_s << u"yt-dlp gave no answer within 0.5 seconds"_s;
    }
    void failedRuns_sayWhatHappened()
    {
        QFETCH(QString, videoId);
        QFETCH(QString, error);
        YtDlpLimits limits = shortLimits();
        // 500 ms is short enough for the hang row to end well inside await's wait.
        limits.runTime = std::chrono::milliseconds(500);
        // 4096 bytes gives the fractional MB figure in the "big" row's message.
        limits.maxOutput = 4096;
        YtDlpCaptionSource source(program(), limits, [] { return true; });
        QElapsedTimer clock;
        clock.start();
        const TrackList list = listOf(source, videoId);
        QCOMPARE(list.page.error, error);
        QVERIFY(list.tracks.isEmpty());
        // Under 10 s shows the hang was cut off by runTime, not by the script ending.
        QVERIFY(clock.elapsed() < 10000);
        // The support log gets yt-dlp's error output.
        if (videoId == u"fail")
            QVERIFY(list.page.text.contains(u"Downloading webpage"_s));
        // A fetch of a video whose listing fails fails the same way.
        if (videoId == u"fail")
            QCOMPARE(trackOf(source, videoId, u"en"_s).page.error, error);
    }

    // A path that does not exist must fail to start instead of hanging or crashing.
    void missingProgram_failsToStart()
    {
        YtDlpCaptionSource source(m_dir.filePath(u"no-such-yt-dlp"_s), shortLimits(), [] { return true; });
        bool answered = false;
        // The callback sets a flag, so the next check can tell whether it ran during the call
        // itself.
        source.listTracks(u"vid"_s, [&](const TrackList&) { answered = true; });
        // Even an immediate start failure must reach the callback through the event loop, so
        // callers never see re-entrant answers.
        QVERIFY(!answered); // never from within the request
        // A second listing on the same source waits for its queued answer.
        const TrackList list = listOf(source, u"vid"_s);
        QVERIFY2(list.page.error.startsWith(u"yt-dlp could not be started: "_s), qPrintable(list.page.error));
    }

    void fetch_takesSrv1_elseJson3_andKeepsAutomaticApart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("request");
        // English lists json3 before srv1, yet srv1 is fetched. Each line is preceded by "#-#" in
        // track.lines.
        QTest::newRow("manual srv1 before json3")
            << u"en"_s << u"#-#Hello there.#-#I&#39;m here."_s << u"/captions/en.srv1"_s;
        // pt-BR has only vtt and json3, so json3 is taken.
        QTest::newRow("manual json3")
            << u"pt-BR"_s << u"#-#Olá mundo.#-#Tudo bem?"_s << u"/captions/pt.json3"_s;
        // Each rolled-up event repeats the line before, yet every line appears only once; the
        // query string of the address is kept in the request.
        QTest::newRow("automatic json3, each rolled-up line once")
            << u"a.en"_s << u"#-#so today we#-#are testing#-#the source"_s
            << u"/captions/en-auto.json3?kind=asr&fmt=json3"_s;
    }
    void fetch_takesSrv1_elseJson3_andKeepsAutomaticApart()
    {
        QFETCH(QString, code);
        QFETCH(QString, lines);
        QFETCH(QString, request);
        YtDlpCaptionSource source(program(), shortLimits(), [] { return true; });
        // Listing first lets the check below show that the fetch reuses it.
        QVERIFY(!listOf(source, u"vid"_s).page.failed());
        // Takes a snapshot of the request count so only the fetch's own requests are compared.
        const qsizetype asked = m_server->requests().size();
        const TrackText track = trackOf(source, u"vid"_s, code);
        QVERIFY2(!track.page.failed(), qPrintable(track.page.error));
        QCOMPARE(track.lines, lines);
        // Exactly one request, to the chosen format's address.
        QCOMPARE(m_server->requests().sliced(asked), QStringList{request});
        // One run in all: the fetch reused the listing kept by this source object.
        QCOMPARE(runs().size(), 1); // the listing is not run again
    }

    // A fetch on a new source must start the listing itself, and run the script once.
    void fetch_withoutListing_listsFirst()
    {
        YtDlpCaptionSource source(program(), shortLimits(), [] { return true; });
        const TrackText track = trackOf(source, u"vid"_s, u"pt-BR"_s);
        QVERIFY2(!track.page.failed(), qPrintable(track.page.error));
        QCOMPARE(track.lines, u"#-#Olá mundo.#-#Tudo bem?"_s);
        QCOMPARE(runs().size(), 1);
    }

    // fr is not listed, xx has only WebVTT, ru exists only as an automatic track, and a.ru and
    // a.de are left out of the listing. None of these is a failure: each gives empty lines and a
    // note naming the code.
    void fetch_unlistedCode_givesNoLines()
    {
        YtDlpCaptionSource source(program(), shortLimits(), [] { return true; });
        // All codes go through one source, so the listing can be reused between them.
        for (const QString& code : {u"fr"_s, u"xx"_s, u"ru"_s, u"a.ru"_s, u"a.de"_s}) {
            const TrackText track = trackOf(source, u"vid"_s, code);
            QVERIFY2(!track.page.failed(), qPrintable(code));
            QVERIFY(track.lines.isEmpty());
            QCOMPARE(track.page.text, QString(videotexts::kTrackNotListed).arg(code));
        }
    }

    void fetch_failedRequest_fails()
    {
        // The server is shared by all tests, so this 404 page is put back right after the fetch,
        // before any QCOMPARE can end the test early.
        m_server->setPage(u"/captions/en.srv1"_s, {404, "<html>gone</html>"});
        YtDlpCaptionSource source(program(), shortLimits(), [] { return true; });
        const TrackText track = trackOf(source, u"vid"_s, u"en"_s);
        m_server->setPage(u"/captions/en.srv1"_s,
                          {200, TimedTextServer::trackXml({u"Hello there."_s, u"I&#39;m here."_s})});
        // The error text takes the status number and the reply's text, "Failed".
        QCOMPARE(track.page.error, QString(videotexts::kHttpStatus).arg(404).arg(u"Failed"_s));
        QVERIFY(track.lines.isEmpty());
    }

    // Cancelling must end the hanging run and drop its callback.
    void cancel_dropsTheAnswer_andEndsTheRun()
    {
        YtDlpCaptionSource source(program(), shortLimits(), [] { return true; });
        bool answered = false;
        source.listTracks(u"hang"_s, [&](const TrackList&) { answered = true; });
        // Waits until the script has started, so cancel meets a live process.
        QTRY_COMPARE(runs().size(), 1);
        QElapsedTimer clock;
        clock.start();
        source.cancel();
        // cancel must come back within 5 s even though the script never ends by itself.
        QVERIFY(clock.elapsed() < 5000);
        // 200 ms lets any queued callback run; the flag must stay false.
        QTest::qWait(200);
        QVERIFY(!answered);
    }

    // findProgram must search PATH for a file named yt-dlp.
    void findProgram_looksOnPath()
    {
        const QByteArray path = qgetenv("PATH");
        // The test folder goes first, with ':' as the separator between entries.
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + path);
        const QString found = YtDlpCaptionSource::findProgram();
        // A PATH of one folder that does not exist, so nothing can be found.
        qputenv("PATH", QFile::encodeName(m_dir.path() + u"/none"_s));
        const QString none = YtDlpCaptionSource::findProgram();
        // PATH is put back before the checks, so a failing check cannot leave it changed for later
        // tests.
        qputenv("PATH", path);
        QCOMPARE(found, program());
        QVERIFY(none.isEmpty());
    }

    // The age limit is 90 days: 90 days old is current and 91 is outdated. A fix number or nightly
    // time after the three date parts is ignored. A day that does not exist in its month, or text
    // not in dotted form, gives no date, and no date never counts as outdated.
    void version_datesAndAge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("outdated");
        QTest::newRow("Debian 12's") << u"2023.03.04\n"_s << QDate(2023, 3, 4) << QDate(2026, 12, 13) << true;
        QTest::newRow("90 days") << u"2026.09.14"_s << QDate(2026, 9, 14) << QDate(2026, 12, 13) << false;
        QTest::newRow("91 days") << u"2026.09.13"_s << QDate(2026, 9, 13) << QDate(2026, 12, 13) << true;
        QTest::newRow("a fix release")
            << u"2026.11.30.1"_s << QDate(2026, 11, 30) << QDate(2026, 12, 13) << false;
        QTest::newRow("nightly") << u"2026.12.01.232954"_s << QDate(2026, 12, 1) << QDate(2026, 12, 13)
                                 << false;
        QTest::newRow("no date") << u"2023.02.30"_s << QDate() << QDate(2026, 12, 13) << false;
        QTest::newRow("no version") << u"yt-dlp 2023"_s << QDate() << QDate(2026, 12, 13) << false;
    }
    void version_datesAndAge()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QDate, today);
        QFETCH(bool, outdated);
        // Parses only the text; isYtDlpOutdated then compares the date with the given day.
        const std::optional<QDate> read = ytDlpVersionDate(text);
        QCOMPARE(read.value_or(QDate()), date);
        QCOMPARE(isYtDlpOutdated(read.value_or(QDate()), today), outdated);
    }

    // readYtDlpVersion runs the program and parses what it prints; a missing program gives no
    // value.
    void readVersion_runsTheProgram()
    {
        QCOMPARE(readYtDlpVersion(program()).value_or(QDate()), QDate(2023, 3, 4));
        QVERIFY(!readYtDlpVersion(m_dir.filePath(u"no-such-yt-dlp"_s)).has_value());
    }

    // Read without waiting: each run answers once, a program that is missing or never ends with
    // nothing.
    void readVersionLater_answersOnce()
    {
        // A script that sleeps 30 s stands for a program that never answers.
        const QString hangs = m_dir.filePath(u"hangs"_s);
        QFile script(hangs);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec sleep 30\n");
        script.close();
        // Only the owner's execute bit is needed to start it.
        QVERIFY(QFile::setPermissions(hangs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        // Each read is given this object as its parent; it lives until the test ends.
        QObject parent;
        QList<std::optional<QDate>> found, missing, hanging;
        readYtDlpVersionLater(program(), &parent, [&](std::optional<QDate> v) { found.append(v); });
        readYtDlpVersionLater(m_dir.filePath(u"no-such-yt-dlp"_s), &parent,
                              [&](std::optional<QDate> v) { missing.append(v); });
        // The 300 ms limit ends the sleeping script's read long before its 30 s are over.
        readYtDlpVersionLater(
            hangs, &parent, [&](std::optional<QDate> v) { hanging.append(v); },
            std::chrono::milliseconds(300));
        // Waits for one answer from each of the three reads, for at most 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(found.size() + missing.size() + hanging.size(), 3, 10000);
        // 400 ms is longer than the 300 ms limit, so a second answer after a timeout would show up
        // here.
        QTest::qWait(400); // no second answer comes
        QCOMPARE(found, QList<std::optional<QDate>>{QDate(2023, 3, 4)});
        QCOMPARE(missing, QList<std::optional<QDate>>{std::nullopt});
        QCOMPARE(hanging, QList<std::optional<QDate>>{std::nullopt});
    }
};

// A QCoreApplication is enough, since these tests make no widgets.
QTEST_GUILESS_MAIN(YtDlpSourceTest)
#include "tst_ytdlpsource.moc"
