/*
 * Runs the main window against a local timed-text server by pointing the harness's caption sources
 * at it, so the video window fetches track lists and tracks over HTTP without leaving the machine.
 * Each test opens the window and clicks a main-window button to raise the video window. It then
 * works that window's fields and checks the main window's labels, its build input and the article
 * folder on disk. The video window is looked up by object name under the main window, and a
 * QPointer held on it shows when a close has deleted it.
 */
#include "WindowHarness.h"
#include "support/TimedTextServer.h"
#include "video/TimedTextClient.h"
#include "videowindow/VideoWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;
using test::TimedTextServer;

// The main window and the video window together: a transcript saved for a slot lands in the
// folder Step 1 shows, fills that slot and counts in "Files Found:"; the bulk import is modal.
class VideoWiringTest : public QObject {
    Q_OBJECT

private:
    // Must run before h.open(), as every test here does, so that the window builds its caption
    // sources from this factory. The base URL is captured by value, so the factory never reaches
    // back into the server object. The CaptionSourceKind is ignored, so every kind gets a new
    // TimedTextClient on the same server with a 3000 ms request limit. Its third argument is a
    // callable that always returns true.
    static void connectToServer(test::WindowHarness& h, const TimedTextServer& server)
    {
        const QUrl base = server.base();
        h.captionSources = [base](CaptionSourceKind) {
            return std::make_unique<TimedTextClient>(base, RequestLimits{std::chrono::milliseconds(3000)},
                                                     [] { return true; });
        };
    }

    // findChild searches the whole child tree and returns null when no video window exists yet, or
    // once the last one has been deleted.
    static VideoWindow* videoWindow(const test::WindowHarness& h)
    {
        return h.window->findChild<VideoWindow*>(u"videoWindow"_s);
    }

private Q_SLOTS:
    void getFromVideo_savesIntoTheShownFolderAndFillsTheSlot()
    {
        TimedTextServer server;
        // For video id "abc" the server answers the track list with status 200 and a single
        // English track. The setTrack call below serves that track's two lines.
        server.setTrackList(u"abc"_s, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
        server.setTrack(u"en"_s, u"abc"_s,
                        {200, TimedTextServer::trackXml({u"Hello there."_s, u"I'm here."_s})});
        test::WindowHarness h;
        connectToServer(h, server);
        h.fixture.addArticle(u"existing.txt"_s, "x");
        h.open();
        h.chooseFolder(h.fixture.articles());
        // The one existing article sets the baseline, so the count of 2 later shows that the saved
        // transcript joined the listing.
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"1"_s);

        QTest::mouseClick(h.button(u"getFromVideoButton3"_s), Qt::LeftButton);
        QPointer<VideoWindow> video = videoWindow(h);
        // The single-video window is not modal, so the main window's other slot buttons can still
        // be clicked while it is open.
        QVERIFY(video && video->isVisible() && !video->isModal());
        QCOMPARE(video->activeSlot(), 3);
        // Asking again for another slot reuses the window and only changes the slot.
        QTest::mouseClick(h.button(u"getFromVideoButton4"_s), Qt::LeftButton);
        // The pointer comparison proves that the second click reused the same window rather than
        // opening a new one.
        QCOMPARE(videoWindow(h), video.data());
        QCOMPARE(video->activeSlot(), 4);

        auto* id = video->findChild<QLineEdit*>(u"videoIdField"_s);
        QTest::keyClicks(id, u"abc"_s);
        QTest::mouseClick(video->findChild<QAbstractButton*>(u"getLanguagesButton"_s), Qt::LeftButton);
        // The fetch is asynchronous, so QTRY keeps the event loop running until the transcript
        // arrives from the server.
        QTRY_VERIFY(!video->findChild<QPlainTextEdit*>(u"transcriptView"_s)->toPlainText().isEmpty());
        // The fake message service answers the next text prompt with "my video". The file then
        // appears as "my-video.txt", with the space turned into a hyphen.
        h.fake.messages.inputAnswers.push_back(u"my video"_s);
        QTest::mouseClick(video->findChild<QAbstractButton*>(u"saveButton"_s), Qt::LeftButton);

        QTRY_COMPARE(h.label(u"slotLabel4"_s)->text(), u"my-video.txt"_s);
        QCOMPARE(h.window->buildInput().slots.slot(4).path, h.fixture.articles() + u"/my-video.txt"_s);
        // Only the slot that was asked for last gets the transcript. Slot 3 stays empty even
        // though the window was first opened for it.
        QVERIFY(!h.window->buildInput().slots.slot(3).isFilled());
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"2"_s);
        QVERIFY(test::readFile(h.fixture.articles() + u"/my-video.txt"_s).contains("Hello there."));

        video->close();
        QTRY_VERIFY(!video); // gone with its close
    }

    void bulkVideos_openAModalBulkWindowInPlaceOfTheSingleOne()
    {
        TimedTextServer server;
        test::WindowHarness h;
        connectToServer(h, server);
        h.open();
        QTest::mouseClick(h.button(u"getFromVideoButton0"_s), Qt::LeftButton);
        QPointer<VideoWindow> single = videoWindow(h);
        QVERIFY(single);

        QTest::mouseClick(h.button(u"bulkVideoButton"_s), Qt::LeftButton);
        // Deletion of the single window is deferred, so this waits until the QPointer clears.
        QTRY_VERIFY(!single);
        VideoWindow* bulk = videoWindow(h);
        QVERIFY(bulk && bulk->mode() == VideoWindow::Mode::Bulk);
        QVERIFY(bulk->isModal());
        bulk->close();
    }

    void bulkRun_refreshesTheListAndFillsNoSlot()
    {
        TimedTextServer server;
        server.setTrackList(u"abc"_s, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
        server.setTrack(u"en"_s, u"abc"_s, {200, TimedTextServer::trackXml({u"Hello there."_s})});
        test::WindowHarness h;
        connectToServer(h, server);
        h.open();
        h.chooseFolder(h.fixture.articles());
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"0"_s);

        QTest::mouseClick(h.button(u"bulkVideoButton"_s), Qt::LeftButton);
        QPointer<VideoWindow> bulk = videoWindow(h);
        QVERIFY(bulk);
        bulk->findChild<QPlainTextEdit*>(u"videoList"_s)->setPlainText(u"abc"_s);
        bulk->findChild<QPlainTextEdit*>(u"titleList"_s)->setPlainText(u"bulk one"_s);
        // The spy is attached before the click so that a quick finish cannot emit the signal
        // unseen.
        QSignalSpy finished(bulk.data(), &VideoWindow::bulkRunFinished);
        QTest::mouseClick(bulk->findChild<QAbstractButton*>(u"okButton"_s), Qt::LeftButton);

        QTRY_COMPARE(finished.size(), 1);
        // The window stays with its lists after a run.
        QVERIFY(bulk && bulk->isVisible());
        QCOMPARE(bulk->findChild<QPlainTextEdit*>(u"titleList"_s)->toPlainText(), u"bulk one"_s);
        // The count goes from 0 to 1, and the title "bulk one" becomes the file name
        // "bulk-one.txt".
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"1"_s);
        QVERIFY(QFile::exists(h.fixture.articles() + u"/bulk-one.txt"_s));
        // A first empty slot of 0 means slot 0 is still unfilled: a bulk run only writes files and
        // fills no slot.
        QCOMPARE(h.window->buildInput().slots.firstEmpty(), 0);
        bulk->close();
        QTRY_VERIFY(!bulk);
    }
};

QTEST_MAIN(VideoWiringTest)
#include "tst_videowiring.moc"
