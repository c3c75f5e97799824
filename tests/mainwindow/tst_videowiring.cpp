#include "WindowHarness.h"
#include "support/TimedTextServer.h"
#include "video/TimedTextClient.h"
#include "videowindow/VideoWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;
using test::TimedTextServer;

// The main window and the video window together: a transcript saved for a slot lands in the
// folder Step 1 shows, fills that slot and counts in "Files Found:"; the bulk import is modal.
class VideoWiringTest : public QObject {
    Q_OBJECT

private:
    static void connectToServer(test::WindowHarness& h, const TimedTextServer& server)
    {
        const QUrl base = server.base();
        h.captionSources = [base] {
            return std::make_unique<TimedTextClient>(base, RequestLimits{std::chrono::milliseconds(3000)},
                                                     [] { return true; });
        };
    }

    static VideoWindow* videoWindow(const test::WindowHarness& h)
    {
        return h.window->findChild<VideoWindow*>(u"frmMain"_s);
    }

private Q_SLOTS:
    void getFromVideo_savesIntoTheShownFolderAndFillsTheSlot()
    {
        TimedTextServer server;
        server.setTrackList(u"abc"_s, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
        server.setTrack(u"en"_s, u"abc"_s,
                        {200, TimedTextServer::trackXml({u"Hello there."_s, u"I'm here."_s})});
        test::WindowHarness h;
        connectToServer(h, server);
        h.fixture.addArticle(u"existing.txt"_s, "x");
        h.open();
        h.chooseFolder(h.fixture.articles());
        QCOMPARE(h.label(u"lblFilesFound"_s)->text(), u"1"_s);

        QTest::mouseClick(h.button(u"cmdGetFromVideo3"_s), Qt::LeftButton);
        QPointer<VideoWindow> video = videoWindow(h);
        QVERIFY(video && video->isVisible() && !video->isModal());
        QCOMPARE(video->activeSlot(), 3);
        // Asking again for another slot reuses the window and only changes the slot.
        QTest::mouseClick(h.button(u"cmdGetFromVideo2"_s), Qt::LeftButton);
        QCOMPARE(videoWindow(h), video.data());
        QCOMPARE(video->activeSlot(), 2);

        auto* id = video->findChild<QLineEdit*>(u"txtVideoID"_s);
        QTest::keyClicks(id, u"abc"_s);
        QTest::mouseClick(video->findChild<QAbstractButton*>(u"cmdGetList"_s), Qt::LeftButton);
        QTRY_VERIFY(!video->findChild<QPlainTextEdit*>(u"txtContent1"_s)->toPlainText().isEmpty());
        h.fake.messages.inputAnswers.push_back(u"my video"_s);
        QTest::mouseClick(video->findChild<QAbstractButton*>(u"cmdSave"_s), Qt::LeftButton);

        QTRY_COMPARE(h.label(u"lblSelected2"_s)->text(), u"my-video.txt"_s);
        QCOMPARE(h.window->workspace().slots.slot(2).path, h.fixture.articles() + u"/my-video.txt"_s);
        QCOMPARE(h.label(u"lblFilesFound"_s)->text(), u"2"_s);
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
        QTest::mouseClick(h.button(u"cmdGetFromVideo0"_s), Qt::LeftButton);
        QPointer<VideoWindow> single = videoWindow(h);
        QVERIFY(single);

        QTest::mouseClick(h.button(u"cmdAddVideoUrlsInBulk"_s), Qt::LeftButton);
        QTRY_VERIFY(!single);
        VideoWindow* bulk = videoWindow(h);
        QVERIFY(bulk && bulk->mode() == VideoWindow::Mode::Bulk);
        QVERIFY(bulk->isModal());
        bulk->close();
    }
};

QTEST_MAIN(VideoWiringTest)
#include "tst_videowiring.moc"
