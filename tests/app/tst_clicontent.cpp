/*
 * Runs the command-line program's transcript and titles commands through runCli and checks each
 * run's exit code, standard output and error text. Transcript tests start a TimedTextServer,
 * register a status and body per video id or language, and point --base-url at it so they can also
 * assert the exact request paths it recorded. Titles tests write keyword and pattern files into a
 * QTemporaryDir. Each test builds its own server or directory, so no state carries over between
 * tests.
 */
#include "support/CliRun.h"
#include "support/TestSupport.h"
#include "support/TimedTextServer.h"
#include "video/VideoTexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;
using test::Run;
using test::runCli;
using test::TimedTextServer;

namespace {

// Three tracks with ru first; the expected list output and the en fetch below show that ru is not
// offered by the command.
const QByteArray kTracks = TimedTextServer::trackListXml(
    {{u"ru"_s, u"Русский"_s}, {u"en"_s, u"English"_s}, {u"pt-BR"_s, u"Português (Brasil)"_s}});

// Puts --base-url ahead of the caller's arguments so every transcript run talks to the local
// server instead of the real host.
QStringList transcript(const TimedTextServer& server, const QStringList& arguments)
{
    return QStringList{u"transcript"_s, u"--base-url"_s, server.base().toString()} + arguments;
}

} // namespace

// The content commands: a video's transcript (over HTTP to a server on 127.0.0.1) and titles.
class CliContentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void transcript_listPrintsTheLanguageEntries()
    {
        TimedTextServer server;
        server.setTrackList(u"abc"_s, {200, kTracks});
        const Run run = runCli(transcript(server, {u"--list"_s, u"https://www.youtube.com/watch?v=abc"_s}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, u"Video ID: abc. Language: English - en\n"
                          u"Video ID: abc. Language: Português (Brasil) - pt-BR\n"_s);
        QVERIFY(run.err.isEmpty());
        // Listing makes exactly one request, the track list, and fetches no track.
        QCOMPARE(server.requests(), QStringList{u"/timedtext?type=list&v=abc"_s});
    }

    void transcript_fetchesTheFirstListedTrack()
    {
        TimedTextServer server;
        server.setTrackList(u"abc"_s, {200, kTracks});
        // Only en is registered, so a request for any other language would get no track; the &#39;
        // entity checks that the output decodes it to an apostrophe.
        server.setTrack(u"en"_s, u"abc"_s,
                        {200, TimedTextServer::trackXml({u"Hello there."_s, u"I&#39;m here."_s})});
        const Run run = runCli(transcript(server, {u"abc"_s}));
        QCOMPARE(run.exitCode, 0);
        // The leading and trailing spaces and the CRLF pairs are part of the command's output
        // format, so comparing it byte for byte is intended.
        QCOMPARE(run.out, u" Hello there. \r\n\r\nI'm here.\n"_s);
        // last() because the list request comes first.
        QCOMPARE(server.requests().last(), u"/timedtext?lang=en&v=abc"_s);
    }

    void transcript_langFetchesWithoutListing()
    {
        TimedTextServer server;
        // An empty track body is printed as kNotFound on standard output with exit code 0, not
        // reported as an error.
        server.setTrack(u"pt-BR"_s, u"abc"_s, {200, TimedTextServer::trackXml({})});
        const Run run = runCli(transcript(server, {u"--lang"_s, u"pt-BR"_s, u"abc"_s}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, videotexts::kNotFound + u'\n');
        // With --lang the list request is skipped, so this is the only request.
        QCOMPARE(server.requests(), QStringList{u"/timedtext?lang=pt-BR&v=abc"_s});
    }

    // Exit code 2 is for a missing or rejected video id, 3 for no offered language, and 1 for
    // network and option errors; each row leaves standard output empty.
    void transcript_exitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        QTest::newRow("empty id") << QStringList{QString()} << 2 << videotexts::kEnterVideoId + u'\n';
        QTest::newRow("no id") << QStringList() << 2 << videotexts::kEnterVideoId + u'\n';
        // A watch URL with an extra &t=3 parameter is refused instead of being trimmed to abc.
        QTest::newRow("rejected id") << QStringList{u"https://www.youtube.com/watch?v=abc&t=3"_s} << 2
                                     << videotexts::kInvalidVideoId + u'\n';
        QTest::newRow("no language") << QStringList{u"none"_s} << 3 << videotexts::kNoLanguages + u'\n';
        QTest::newRow("http error") << QStringList{u"broken"_s} << 1 << videotexts::kCannotConnect + u'\n';
        // xx has no track registered on the server, so the failed fetch reports kCannotConnect.
        QTest::newRow("failed track") << QStringList{u"--lang"_s, u"xx"_s, u"abc"_s} << 1
                                      << videotexts::kCannotConnect + u'\n';
        QTest::newRow("never answers") << QStringList{u"--timeout"_s, u"0.5"_s, u"silent"_s} << 1
                                       << videotexts::kCannotConnect + u'\n';
        // 0 is outside the allowed range of above 0 and at most 3600 seconds.
        QTest::newRow("bad timeout") << QStringList{u"--timeout"_s, u"0"_s, u"abc"_s} << 1
                                     << u"--timeout needs a number of seconds above 0 and at most 3600.\n"_s;
    }
    void transcript_exitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        TimedTextServer server;
        // These three ids are the ones the none, broken and never answers rows ask for.
        server.setTrackList(u"none"_s, {200, TimedTextServer::trackListXml({{u"ru"_s, u"Русский"_s}})});
        server.setTrackList(u"broken"_s, {502, "<html>bad gateway</html>"});
        // The never answers row asks for this id with a half-second timeout, so the command must
        // give up on its own.
        server.setTrackList(u"silent"_s, {200, {}, true});
        QElapsedTimer clock;
        clock.start();
        const Run run = runCli(transcript(server, arguments));
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.err, err);
        QVERIFY(run.out.isEmpty());
        // Bounds the whole run so a timeout that is not applied fails the test instead of hanging
        // it.
        QVERIFY(clock.elapsed() < 15000);
    }

    void transcript_refusedPortAndBadBase_fail()
    {
        // A base URL on the port the test expects a refused connection on.
        const QString refused = u"http://127.0.0.1:"_s + QString::number(TimedTextServer::refusedPort());
        const Run run = runCli({u"transcript"_s, u"--base-url"_s, refused, u"abc"_s});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, videotexts::kCannotConnect + u'\n');
        // A file: scheme is refused as an option error before any request is made.
        const Run bad = runCli({u"transcript"_s, u"--base-url"_s, u"file:///etc"_s, u"abc"_s});
        QCOMPARE(bad.exitCode, 1);
        QCOMPARE(bad.err, u"--base-url needs an http or https address.\n"_s);
    }

    void titles_printsTwentyTitles_reproduciblyBySeed()
    {
        QTemporaryDir dir;
        const QString keywords = QDir(dir.path()).filePath(u"keywords.txt"_s);
        const QString patterns = QDir(dir.path()).filePath(u"patterns.lst"_s);
        // CRLF line endings: the expected titles contain plain sleep and yoga, so the line endings
        // must be stripped.
        test::writeFile(keywords, "sleep\r\nyoga\r\n");
        test::writeFile(patterns, "Guide to #KEYWORD#\n#KEYWORD# Basics\n");
        const QStringList arguments{u"titles"_s, u"--keywords"_s, keywords, u"--patterns"_s, patterns, u"--seed"_s,
                                    u"9"_s};
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 0);
        const QStringList titles = run.out.split(u'\n', Qt::SkipEmptyParts);
        // Twenty titles, each one of the 2 keywords × 2 patterns = 4 combinations.
        QCOMPARE(titles.size(), 20);
        for (const QString& title : titles)
            QVERIFY2(QStringList({u"Guide to sleep"_s, u"Guide to yoga"_s, u"sleep Basics"_s, u"yoga Basics"_s})
                         .contains(title),
                     qPrintable(title));
        // Seed 9 must give byte-identical output on a second run.
        QCOMPARE(runCli(arguments).out, run.out);

        // The application folder's patterns by default.
        const Run shipped = runCli({u"titles"_s, u"--keywords"_s, keywords});
        QCOMPARE(shipped.exitCode, 0);
        QCOMPARE(shipped.out.count(u'\n'), 20);
        // Every placeholder in the default patterns is replaced.
        QVERIFY(!shipped.out.contains(u"#KEYWORD#"_s));
    }

    void titles_exitCodes_data()
    {
        QTest::addColumn<QByteArray>("keywords");
        QTest::addColumn<bool>("patternsExist");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        // A file of only blank CRLF lines counts as no keywords and gives exit 2.
        QTest::newRow("no keyword") << QByteArray("\r\n\r\n") << true << 2
                                    << u"Please enter a couple of keywords.\n"_s;
        QTest::newRow("missing patterns") << QByteArray("sleep") << false << 1 << u"cannot be read"_s;
    }
    void titles_exitCodes()
    {
        QFETCH(QByteArray, keywords);
        QFETCH(bool, patternsExist);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const QString keywordFile = QDir(dir.path()).filePath(u"keywords.txt"_s);
        const QString patternFile = QDir(dir.path()).filePath(u"patterns.lst"_s);
        test::writeFile(keywordFile, keywords);
        if (patternsExist)
            test::writeFile(patternFile, "#KEYWORD#\n");
        const Run run = runCli({u"titles"_s, u"--keywords"_s, keywordFile, u"--patterns"_s, patternFile});
        QCOMPARE(run.exitCode, exitCode);
        // contains() because the read error text may include the file path.
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());

        // Runs for every data row: a missing keywords file is exit 1, and the message names the
        // file.
        const Run noFile = runCli({u"titles"_s, u"--keywords"_s, QDir(dir.path()).filePath(u"none.txt"_s)});
        QCOMPARE(noFile.exitCode, 1);
        QVERIFY(noFile.err.contains(u"none.txt"_s));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(CliContentTest)
#include "tst_clicontent.moc"
