/*
 * Runs the bulk import from start to end and checks what it writes and reports. Each test builds a
 * Fixture that connects a local timed-text server, a client, a bulk-mode caption session and the
 * BulkImport, which saves into a temporary folder. Tests give the server track lists and tracks
 * per video id, then call run, which starts the import and waits for the BulkReport carried by the
 * finished signal. The checks cover the files written, the articleSaved and videoStarted signals,
 * the pauses recorded by the fake timing service, any message boxes, and the report's summary
 * text. Fixture members must keep their order, because each one is built from those declared
 * before it.
 */
#include "support/FakeServices.h"
#include "support/TestSupport.h"
#include "support/TimedTextServer.h"
#include "video/BulkImport.h"
#include "video/TimedTextClient.h"
#include "video/VideoTexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;
using test::TimedTextServer;

namespace {

// Track list answer with a single English track, given to every video that addVideo registers.
const QByteArray kOneTrack = TimedTextServer::trackListXml({{u"en"_s, u"English"_s}});

// A bulk run on a timed-text server, saving into a temporary article folder.
struct Fixture {
    // Members are built in declaration order, so server, services and folder exist before client,
    // session and bulk, which take them. The connectivity callback always returns true, so no test
    // here runs offline. The folder callback reads folder.path() through this when it is called,
    // so the import saves into this fixture's temporary folder.
    Fixture()
        : client(server.base(), {std::chrono::milliseconds(2000), 5 * 1024 * 1024}, [] { return true; }),
          session(client, services.messages, CaptionSession::Mode::Bulk),
          bulk(session, services.messages, services.timing, [this] { return folder.path(); })
    {
    }

    // A video with one English track of the given lines.
    void addVideo(const QString& id, const QStringList& lines)
    {
        // The list names only en, so the track is registered under en for the same id; a video
        // without this pair gets no track from the server.
        server.setTrackList(id, {200, kOneTrack});
        server.setTrack(u"en"_s, id, {200, TimedTextServer::trackXml(lines)});
    }

    // Runs the bulk import to its end; the report, or nothing when it did not start or end.
    std::optional<BulkReport> run(const QString& videos, const QString& titles)
    {
        // The spy exists before start, so a finished signal emitted inside start is still caught.
        // That is why the wait below happens only when nothing has arrived yet.
        QSignalSpy finished(&bulk, &BulkImport::finished);
        // A refused start, such as a missing or invalid list, returns false and gives nullopt; the
        // refusal tests rely on this.
        if (!bulk.start(videos, titles))
            return std::nullopt;
        // Waits up to 20 s for the run to end; a run that never ends also gives nullopt, so
        // QVERIFY(report) fails instead of hanging.
        if (finished.isEmpty() && !finished.wait(20000))
            return std::nullopt;
        // Takes the first argument of the first finished emission. value<BulkReport> only works
        // because initTestCase registers the metatype.
        return finished.first().first().value<BulkReport>();
    }

    QString article(const QString& fileName) const
    {
        // Reads a saved article from the temporary folder as UTF-8 text.
        return QString::fromUtf8(test::readFile(QDir(folder.path()).filePath(fileName)));
    }

    // Declaration order is construction order. client needs server.base(), session needs client
    // and services.messages, and bulk needs session, services and folder, so reordering these
    // fields breaks the fixture.
    TimedTextServer server;
    test::FakeServices services;
    QTemporaryDir folder;
    TimedTextClient client;
    CaptionSession session;
    BulkImport bulk;
};

} // namespace

// The bulk import over HTTP to a server on 127.0.0.1.
class BulkImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lets QSignalSpy store BulkReport arguments and lets run convert them back from QVariant.
    void initTestCase() { qRegisterMetaType<morvane::BulkReport>(); }

    void threeVideos_oneWithoutTracks_savesTwoAndSkipsTheMiddleTitle()
    {
        Fixture f;
        f.addVideo(u"first"_s, {u"One."_s});
        // silent lists no tracks, so it gives no article but still counts as a video: it gets a
        // videoStarted signal and a pause after it.
        f.server.setTrackList(u"silent"_s, {200, TimedTextServer::trackListXml({})});
        f.addVideo(u"third"_s, {u"Three."_s, u"Done."_s});
        QSignalSpy saved(&f.bulk, &BulkImport::articleSaved);
        QSignalSpy progress(&f.bulk, &BulkImport::videoStarted);

        // Videos are given once as a full watch address and twice as bare ids. There are four
        // titles for three videos, and the spare one is ignored. The title "  first title  "
        // becomes first-title.txt, so outer spaces are trimmed and inner spaces become hyphens.
        const std::optional<BulkReport> report =
            f.run(u"https://www.youtube.com/watch?v=first\nsilent\nthird\n"_s,
                  u"  first title  \nsecond title\nthird title\nspare title\n"_s);
        QVERIFY(report);
        QCOMPARE(test::filesBelow(f.folder.path()),
                 QStringList({u"first-title.txt"_s, u"third-title.txt"_s}));
        QCOMPARE(f.article(u"first-title.txt"_s), u"One."_s);
        // Two caption lines are joined by " \r\n\r\n" in the article.
        QCOMPARE(f.article(u"third-title.txt"_s), u"Three. \r\n\r\nDone."_s);
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved.first().at(0).toString(), u"first-title.txt"_s);
        // articleSaved carries the file name first and the folder second.
        QCOMPARE(saved.first().at(1).toString(), f.folder.path());
        QCOMPARE(progress.size(), 3);
        // videoStarted carries (index, total) with a 1-based index, so the third of three videos
        // gives (3, 3).
        QCOMPARE(progress.last(), QList<QVariant>({3, 3}));
        // A pause of about a second between videos, none after the last.
        QCOMPARE(f.services.timing.pauses,
                 QList<std::chrono::milliseconds>({BulkImport::kPause, BulkImport::kPause}));
        // A bulk run shows no message box, even though one video gave no article.
        QVERIFY(f.services.messages.shown.isEmpty());

        QVERIFY(!report->stopped());
        // Not every video gave an article: the message does not say all is done.
        QCOMPARE(report->message(), u"Finished, but not every video gave an article.\n\n"
                                    u"Articles saved: 2 of 3 videos.\n\n"
                                    u"Videos that gave no article:\n"
                                    u"- #2 silent: no caption track listed"_s);
    }

    void anExistingArticle_isKeptAndTheNewOneTakesAFreeName()
    {
        Fixture f;
        f.addVideo(u"a"_s, {u"New."_s});
        f.addVideo(u"b"_s, {u"Newer."_s});
        // A file already takes the name the first title maps to.
        test::writeFile(QDir(f.folder.path()).filePath(u"same.txt"_s), "old");
        // Both videos have the title "same". The first finds same.txt taken and gets same-2.txt;
        // the second finds that taken too and gets same-3.txt, so numbering starts at 2 and counts
        // up past taken names.
        const std::optional<BulkReport> report = f.run(u"a\nb"_s, u"same\nsame"_s);
        QVERIFY(report);
        QCOMPARE(f.article(u"same.txt"_s), u"old"_s);
        QCOMPARE(f.article(u"same-2.txt"_s), u"New."_s);
        QCOMPARE(f.article(u"same-3.txt"_s), u"Newer."_s);
        // Every video gave an article.
        QCOMPARE(report->message(), u"Done! The content has been saved as .txt articles. \n\n"
                                    u"Articles saved: 2 of 2 videos.\n\n"
                                    u"Saved under a free name, as an article of that name existed:\n"
                                    u"- same-2.txt instead of same.txt\n"
                                    u"- same-3.txt instead of same.txt"_s);
    }

    // A track without text, a failed request and an invalid line: none gives an article, the run
    // goes on without a message box, and the summary names each failure.
    void failuresAreListed_withoutAMessageDuringTheRun()
    {
        Fixture f;
        f.addVideo(u"empty"_s, {});
        // A 500 answer to the list request; its reason below wraps the client's error text in
        // parentheses.
        f.server.setTrackList(u"down"_s, {500, {}});
        const std::optional<BulkReport> report =
            f.run(u"empty\ndown\nhttps://example.com/watch?v=x\ndebug"_s, u"one\ntwo\nthree\nfour"_s);
        QVERIFY(report);
        QVERIFY(test::filesBelow(f.folder.path()).isEmpty());
        QVERIFY(f.services.messages.shown.isEmpty());
        QVERIFY(!f.session.isSupportMode());
        // All four lines are listed as missed, in input order; the reason for debug is not
        // checked.
        QCOMPARE(report->missed.size(), 4);
        QCOMPARE(report->missed.at(0).reason, videotexts::kReasonNoText);
        QCOMPARE(report->missed.at(1).reason,
                 u"the request failed (The caption service answered with an error (HTTP 500).)"_s);
        QCOMPARE(report->missed.at(2).reason, u"invalid video ID"_s);
        QVERIFY(report->saved.isEmpty());
        QCOMPARE(report->title(), u"Finished"_s);
        const QString message = report->message();
        // When nothing is saved, the summary starts with the with-failures text followed by "0 of
        // 4".
        QVERIFY2(
            message.startsWith(videotexts::kBulkDoneWithFailures + u"\n\nArticles saved: 0 of 4 videos."_s),
            qPrintable(message));
        QVERIFY(!message.contains(u"The content has been saved"_s));
        // Each missed entry reads "- #N id: reason", with N the 1-based position of the video in
        // the list.
        QVERIFY(message.contains(u"- #2 down: the request failed"_s));
    }

    // A link of a title's name is a taken name: the article takes a free one, nothing is written
    // through the link.
    void aDanglingLink_isATakenName()
    {
        Fixture f;
        f.addVideo(u"a"_s, {u"Text."_s});
        // The link target lives outside the article folder, so any write through the link would
        // show up there.
        QTemporaryDir outside;
        const QString planted = QDir(outside.path()).filePath(u"planted.desktop"_s);
        // The link's target does not exist. Its name is the one "My Title" maps to, so only the
        // link itself takes that name.
        QVERIFY(QFile::link(planted, QDir(f.folder.path()).filePath(u"My-Title.txt"_s)));
        const std::optional<BulkReport> report = f.run(u"a"_s, u"My Title"_s);
        QVERIFY(report);
        // The target was never created, so nothing was written through the link, and the article
        // took the next free name instead.
        QVERIFY(!QFileInfo::exists(planted));
        QCOMPARE(report->saved.size(), 1);
        QCOMPARE(report->saved.first().fileName, u"My-Title-2.txt"_s);
        QCOMPARE(f.article(u"My-Title-2.txt"_s), u"Text."_s);
    }

    // Each row is a list that start must refuse with exactly one message. The "too few titles" row
    // expects the title "Missing Info", with a capital I, unlike the other two rows.
    void start_refusesIncompleteLists_data()
    {
        QTest::addColumn<QString>("videos");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no videos") << QString() << u"t"_s << u"Missing info"_s
                                   << u"Please enter some video URL's (one per line)"_s;
        QTest::newRow("only empty lines")
            << u"\n\n"_s << u"t"_s << u"Missing info"_s << u"Please enter some video URL's (one per line)"_s;
        QTest::newRow("no titles") << u"a"_s << QString() << u"Missing info"_s
                                   << u"Please enter a title for each video  (one per line)"_s;
        QTest::newRow("too few titles") << u"a\nb\nc"_s << u"x\ny"_s << u"Missing Info"_s
                                        << u"Please enter more titles. There are 2 titles for 3 videos. "
                                           u"Comment: It doesn't matter if you add "
                                           u"more titles than videos."_s;
        // A title made only of spaces is refused. The text gets the 1-based title line number and
        // the title as typed.
        QTest::newRow("title of spaces") << u"a\nb"_s << u"x\n   "_s << u"Invalid Title"_s
                                         << videotexts::kBulkNotPlainTitle.arg(u"2"_s, u"   "_s);
        // A title holding path separators and ".." is refused before any request or write.
        QTest::newRow("title with a path") << u"a"_s << u"../../etc/x"_s << u"Invalid Title"_s
                                           << videotexts::kBulkNotPlainTitle.arg(u"1"_s, u"../../etc/x"_s);
    }
    void start_refusesIncompleteLists()
    {
        QFETCH(QString, videos);
        QFETCH(QString, titles);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        // run gives nullopt because start returned false.
        QVERIFY(!f.run(videos, titles));
        QCOMPARE(f.services.messages.shown.size(), 1);
        QCOMPARE(f.services.messages.shown.first().title, title);
        QCOMPARE(f.services.messages.shown.first().text, text);
        // A refused start sends no request and leaves the import not running.
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(!f.bulk.isRunning());
    }

    // Stop abandons the request under way at once; a run after it goes on with the videos not
    // yet done and does not fetch those saved before.
    void stop_endsAtOnce_andTheNextRunGoesOn()
    {
        Fixture f;
        f.addVideo(u"a"_s, {u"A."_s});
        // b's list request is held open, so the run is still waiting on it when stop is called.
        f.server.setTrackList(u"b"_s, {200, {}, true});
        f.addVideo(u"c"_s, {u"C."_s});
        QSignalSpy finished(&f.bulk, &BulkImport::finished);
        QVERIFY(f.bulk.start(u"a\nb\nc"_s, u"ta\ntb\ntc"_s));
        // Three requests mean a's list and track are done and b's list is under way.
        QTRY_COMPARE(f.server.requests().size(), 3); // a's list and track, b's list
        QElapsedTimer clock;
        clock.start();
        // stop emits finished at once, before it returns, and within 500 ms; it does not wait for
        // b's request.
        f.bulk.stop();
        QCOMPARE(finished.size(), 1);
        QVERIFY(clock.elapsed() < 500);
        const BulkReport stopped = finished.first().first().value<BulkReport>();
        QVERIFY(stopped.stopped());
        // processed counts only the videos finished before the stop, here a alone.
        QCOMPARE(stopped.processed, 1);
        QCOMPARE(test::filesBelow(f.folder.path()), QStringList{u"ta.txt"_s});
        QVERIFY2(
            stopped.message().startsWith(
                u"Stopped at video #2 of 3, whose request was abandoned.\n\nArticles saved: 1 of 3 videos."_s),
            qPrintable(stopped.message()));
        // The stop summary also carries the text telling the user they can run again to continue.
        QVERIFY(stopped.message().contains(videotexts::kBulkContinue));

        // b now answers. The second run, with the same lists, skips a because ta.txt exists, so a
        // is not fetched again, and it saves b and c.
        f.addVideo(u"b"_s, {u"B."_s});
        const std::optional<BulkReport> again = f.run(u"a\nb\nc"_s, u"ta\ntb\ntc"_s);
        QVERIFY(again);
        QCOMPARE(test::filesBelow(f.folder.path()), QStringList({u"ta.txt"_s, u"tb.txt"_s, u"tc.txt"_s}));
        QCOMPARE(again->skipped.size(), 1);
        QCOMPARE(again->saved.size(), 2);
        // complete() holds once all three videos have articles, counting the skipped one, and the
        // title becomes "Done!".
        QVERIFY(again->complete());
        QCOMPARE(again->title(), u"Done!"_s);
    }

    void abort_dropsTheVideoUnderWayAndSavesNothing()
    {
        Fixture f;
        // The only video's list request is held open, so the run is in flight when abort is
        // called.
        f.server.setTrackList(u"slow"_s, {200, {}, true});
        QSignalSpy finished(&f.bulk, &BulkImport::finished);
        QVERIFY(f.bulk.start(u"slow\nnext"_s, u"one\ntwo"_s));
        QTRY_COMPARE(f.server.requests().size(), 1);
        // Unlike stop, abort emits no finished signal and leaves both the import and the session
        // idle.
        f.bulk.abort();
        QVERIFY(!f.bulk.isRunning());
        QVERIFY(!f.session.isBusy());
        // After a 100 ms wait there is still no finished signal and no request for "next", so
        // abort also drops the videos still waiting.
        QTest::qWait(100);
        QVERIFY(finished.isEmpty());
        QCOMPARE(f.server.requests().size(), 1);
        QVERIFY(test::filesBelow(f.folder.path()).isEmpty());
    }

    void captionFileLines_areImportedBesideVideos()
    {
        Fixture f;
        f.addVideo(u"first"_s, {u"One."_s});
        QTemporaryDir files;
        const QString vtt = files.filePath(u"talk.vtt"_s);
        // The second cue repeats the first cue's line, so the roll-up handling gives only two
        // lines.
        test::writeFile(vtt,
                        "WEBVTT\n\n00:00.000 --> 00:01.000\nFrom a file.\n\n00:01.000 --> 00:02.000\nFrom a "
                        "file.\nIt rolls up.\n");
        const QString notes = files.filePath(u"notes.srt"_s);
        test::writeFile(notes, "Just notes.\n");

        const std::optional<BulkReport> report =
            f.run(u"first\n  "_s + vtt + u"  \n"_s + notes + u"\nsecond"_s, u"one\ntwo\nthree\nfour"_s);
        QVERIFY(report);
        QCOMPARE(test::filesBelow(f.folder.path()), QStringList({u"one.txt"_s, u"two.txt"_s}));
        QCOMPARE(f.article(u"one.txt"_s), u"One."_s);
        QCOMPARE(f.article(u"two.txt"_s), u"From a file. \r\n\r\nIt rolls up."_s);
        // Only videos ask the server, and only they are followed by a pause.
        QCOMPARE(f.server.requests(),
                 QStringList({u"/timedtext?type=list&v=first"_s, u"/timedtext?lang=en&v=first"_s,
                              u"/timedtext?type=list&v=second"_s}));
        QCOMPARE(f.services.timing.pauses, QList<std::chrono::milliseconds>({BulkImport::kPause}));
        QCOMPARE(report->missed.size(), 2);
        // The notes file is not a caption format. Its miss reason is the no-caption-file text for
        // its path, wrapped in the caption-file reason.
        QCOMPARE(report->missed.at(0).reason,
                 QString(videotexts::kReasonCaptionFile).arg(QString(videotexts::kNoCaptionFile).arg(notes)));
        // second has no track list on the server, so it gives no article.
        QCOMPARE(report->missed.at(1).video, u"second"_s);
    }
};

QTEST_GUILESS_MAIN(BulkImportTest)
#include "tst_bulkimport.moc"
