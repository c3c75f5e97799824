/*
 * Drives VideoWindow's Single and Bulk modes through its named child widgets under the offscreen
 * platform. The window gets recorded message, clipboard and launcher services, a local
 * TimedTextServer and a yt-dlp script found on PATH. Each test builds a Fixture, which writes a
 * title-pattern file, makes an articles folder and hands the window a factory that records each
 * caption source kind it makes. init puts the script's folder on PATH, writes today's date as its
 * version, clears its runs file and remembers the timed-text source. Tests that want yt-dlp, no
 * yt-dlp or an old version change these before building the Fixture. Settings go to Qt's test-mode
 * locations.
 */
#include "platform/UserSettings.h"
#include "support/FakeServices.h"
#include "support/FakeYtDlp.h"
#include "support/TestSupport.h"
#include "support/TimedTextServer.h"
#include "video/BulkImport.h"
#include "video/TimedTextClient.h"
#include "video/VideoTexts.h"
#include "video/YtDlpCaptionSource.h"
#include "videowindow/CaptionSourceChoice.h"
#include "videowindow/VideoWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;
using test::TimedTextServer;

namespace {

// English comes first, so after a listing the language list selects English.
const QByteArray kTwoTracks =
    TimedTextServer::trackListXml({{u"en"_s, u"English"_s}, {u"pt-BR"_s, u"Português (Brasil)"_s}});

// A video window on a timed-text server, with recorded services, an application folder holding
// title patterns and an article folder. Its yt-dlp is the one on PATH (the tests put a stand-in
// there), its sources are recorded as they are made.
struct Fixture {
    // Instant keeps the services' own timing; Manual swaps in manualTiming, so a test can hold the
    // pause between bulk videos and release it by hand.
    enum class Pauses { Instant, Manual };

    explicit Fixture(VideoWindow::Mode mode, Pauses pauses = Pauses::Instant)
    {
        // Done before the window is made, since the window takes services.services() in its
        // constructor.
        if (pauses == Pauses::Manual)
            services.useTiming(manualTiming);
        // Two patterns holding #KEYWORD#; the title generator test expects "sleep" to turn into
        // one of them with the keyword capitalised.
        test::writeFile(QDir(app.path()).filePath(u"combine.lst"_s),
                        "Guide to #KEYWORD#\n#KEYWORD# Basics\n");
        // The folder sits inside the temporary application folder and is handed to the window
        // through a callback that gives it back on each call.
        articles = QDir(app.path()).filePath(u"articles"_s);
        QDir().mkpath(articles);
        window = std::make_unique<VideoWindow>(
            services.services(), mode, app.path(), [this] { return articles; },
            [this](CaptionSourceKind kind) -> std::unique_ptr<CaptionSource> {
                // Recording the kind before making the source lets tests check how many sources
                // the window made and in what order.
                made.append(kind);
                // findProgram is called each time a source is made, so the PATH set by init or by
                // the test decides which yt-dlp is used.
                if (kind == CaptionSourceKind::YtDlp)
                    return std::make_unique<YtDlpCaptionSource>(YtDlpCaptionSource::findProgram(),
                                                                YtDlpLimits{}, [] { return true; });
                // Requests time out after 1500 ms; tests that wait 1800 ms for a stray answer
                // outlast this limit.
                return std::make_unique<TimedTextClient>(
                    server.base(), RequestLimits{std::chrono::milliseconds(1500)}, [] { return true; });
            },
            RandomEngine(1));
        // Shown so that isVisible on a child reflects the window's own choice; children of a
        // hidden window always report not visible.
        window->show();
    }

    // Gives null after a warning naming the object, so a widget that was renamed or not built
    // shows up in the test log before the null pointer is used.
    template <typename T> T* find(const QString& name) const
    {
        T* child = window->findChild<T*>(name);
        if (!child)
            qWarning("No widget %s", qPrintable(name));
        return child;
    }
    // Clicks with the left mouse button, so a disabled button ignores the click as it would for a
    // user.
    void click(const QString& name) const { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    // The transcript box's text, with plain "\n" line ends, unlike the "\r\n" of the clipboard and
    // saved files.
    QString view() const { return find<QPlainTextEdit>(u"transcriptView"_s)->toPlainText(); }

    TimedTextServer server;
    // Declared before services, so it is destroyed after them.
    test::ManualTiming manualTiming;
    test::FakeServices services;
    QTemporaryDir app;
    QString articles;
    QList<CaptionSourceKind> made;
    // Declared last so it is destroyed first, while the server, services and folders it was built
    // on still exist.
    std::unique_ptr<VideoWindow> window;
};

// Where yt-dlp is looked for: the stand-in's folder and the system's, or no folder that holds one.
void setPath(const QString& path)
{
    // Replaces PATH as a whole, so the yt-dlp the window finds depends only on the folders given
    // here.
    qputenv("PATH", path.toLocal8Bit());
}

} // namespace

// The video window's two faces, driven through its controls under the offscreen platform.
class VideoWindowTest : public QObject {
    Q_OBJECT

private:
    // Lives for the whole test case; init rewrites its version and runs files for each test.
    QTemporaryDir m_ytDlpFolder; // the stand-in yt-dlp and its answers
    // Stays empty, so a PATH of only this folder holds no yt-dlp.
    QTemporaryDir m_emptyFolder; // a PATH without yt-dlp

    QString ytDlpFile(const QString& name) const { return m_ytDlpFolder.filePath(name); }
    // Puts the script's folder first and keeps the system folders after it, so other programs
    // still resolve.
    QString pathWithYtDlp() const { return m_ytDlpFolder.path() + u":/usr/bin:/bin"_s; }
    // Writes the settings key the window reads when it is built, so it must be called before the
    // Fixture.
    static void rememberSource(const QString& name)
    {
        UserSettings().setValue(CaptionSourceChoice::kSettingsKey, name);
    }
    static QComboBox* sourceList(const Fixture& f) { return f.find<QComboBox>(u"captionSourceList"_s); }
    static QLabel* sourceNote(const Fixture& f) { return f.find<QLabel>(u"captionSourceNote"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        // Registered so QSignalSpy can record signals whose arguments include a BulkReport.
        qRegisterMetaType<morvane::BulkReport>();
        // The window keeps its place and its caption source in settings: the tests' own, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        // writeFakeYtDlp gives back an empty path when it could not write the script.
        QVERIFY(!test::writeFakeYtDlp(m_ytDlpFolder.path()).isEmpty());
        // A video with two manual tracks; their addresses are never fetched here.
        test::writeFile(
            ytDlpFile(u"vid.json"_s),
            "{\"subtitles\": {"
            "\"en\": [{\"ext\": \"srv1\", \"url\": \"http://127.0.0.1:9/en\", \"name\": \"English\"}], "
            "\"de\": [{\"ext\": \"srv1\", \"url\": \"http://127.0.0.1:9/de\", \"name\": \"Deutsch\"}]}}");
    }

    // Each test starts with the stand-in yt-dlp on PATH, of today's version, and the timed-text
    // service remembered.
    void init()
    {
        // Tests that change PATH, the version or the remembered source get these back here before
        // the next test.
        setPath(pathWithYtDlp());
        // A version dated today is never outdated, so no update note appears unless a test writes
        // an older version.
        test::writeFile(ytDlpFile(u"version"_s), QDate::currentDate().toString(u"yyyy.MM.dd"_s).toUtf8());
        // Removed so a test can check from the file's absence that yt-dlp never ran.
        QFile::remove(ytDlpFile(u"runs"_s));
        rememberSource(u"timedtext"_s);
    }

    // The Single face shows the transcript, hides the support panel and the wait label, and offers
    // the instructions link.
    void singleFace_hasTheInstructionsAndNoBulkPanel()
    {
        Fixture f(VideoWindow::Mode::Single);
        QCOMPARE(f.window->objectName(), u"videoWindow"_s);
        QCOMPARE(f.window->windowTitle(), u"Get Content From Video"_s);
        QCOMPARE(f.find<QLabel>(u"appNameLabel"_s)->text(), u"Get Content From Video"_s);
        // findChild rather than find, so an absent widget does not print a warning.
        QVERIFY(!f.window->findChild<QWidget*>(u"bulkPanel"_s));
        QVERIFY(!f.window->isModal());
        QVERIFY(f.find<QWidget>(u"transcriptView"_s)->isVisible());
        QVERIFY(!f.find<QWidget>(u"supportPanel"_s)->isVisible());
        QVERIFY(!f.find<QWidget>(u"pleaseWaitLabel"_s)->isVisible());
        // No language is listed before any listing has run.
        QCOMPARE(f.find<QComboBox>(u"languageList"_s)->count(), 0);

        // The instructions link opens one message box titled Quick Info with the fixed text.
        f.click(u"instructionsLink"_s);
        QCOMPARE(f.services.messages.shown.size(), 1);
        QCOMPARE(f.services.messages.shown.first().title, u"Quick Info"_s);
        QCOMPARE(f.services.messages.shown.first().text, videotexts::kQuickInfo);
    }

    void keyboard_tabLeavesTheTextBoxesAndEnterPressesButtons_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("single") << int(VideoWindow::Mode::Single);
        QTest::newRow("bulk") << int(VideoWindow::Mode::Bulk);
    }
    void keyboard_tabLeavesTheTextBoxesAndEnterPressesButtons()
    {
        QFETCH(int, mode);
        Fixture f{VideoWindow::Mode(mode)};
        // Under the offscreen platform the window must be active before setFocus gives any widget
        // focus.
        QApplication::setActiveWindow(f.window.get());
        const QList<QPlainTextEdit*> boxes = f.window->findChildren<QPlainTextEdit*>();
        QVERIFY(!boxes.isEmpty());
        for (QPlainTextEdit* box : boxes) {
            // Hidden boxes cannot take focus, so they are skipped.
            if (!box->isVisible())
                continue;
            const QString before = box->toPlainText();
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            // Tab must move focus on instead of inserting a tab character; the unchanged text
            // below proves no character went in.
            QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY2(!box->hasFocus(), qPrintable(box->objectName()));
            QCOMPARE(box->toPlainText(), before);
        }
        // Resizable, and no larger than the screen.
        QVERIFY(f.window->minimumSize().width() < f.window->maximumSize().width());
        // The window may be larger than the screen only when its own minimum size forces it.
        const QRect available = f.window->screen()->availableGeometry();
        QVERIFY(f.window->width() <= std::max(available.width(), f.window->minimumWidth()));
        QVERIFY(f.window->height() <= std::max(available.height(), f.window->minimumHeight()));
        // Return on the focused instructions button must open the same message as a click.
        if (VideoWindow::Mode(mode) == VideoWindow::Mode::Single) {
            auto* instructions = f.find<QPushButton>(u"instructionsLink"_s);
            instructions->setFocus();
            QTRY_VERIFY(instructions->hasFocus());
            QTest::keyClick(instructions, Qt::Key_Return);
            QTRY_COMPARE(f.services.messages.shown.size(), 1);
        }
    }

    // The Bulk face keeps the bulk panel, leaves out the instructions link and the ID field, and
    // blocks other windows while open.
    void bulkFace_isModalWithTheBulkPanelAndNoInstructions()
    {
        Fixture f(VideoWindow::Mode::Bulk);
        QVERIFY(f.find<QWidget>(u"bulkPanel"_s)->isVisible());
        QVERIFY(!f.window->findChild<QWidget*>(u"instructionsLink"_s));
        QVERIFY(!f.window->findChild<QWidget*>(u"videoIdField"_s));
        QVERIFY(f.window->isModal());
        // The title generator and the Stop button stay hidden until they are used.
        QVERIFY(!f.find<QWidget>(u"titleGenerator"_s)->isVisible());
        QVERIFY(!f.find<QWidget>(u"stopButton"_s)->isVisible());
    }

    void everyControl_hasAnAccessibleName_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("single") << int(VideoWindow::Mode::Single);
        QTest::newRow("bulk") << int(VideoWindow::Mode::Bulk);
    }
    void everyControl_hasAnAccessibleName()
    {
        QFETCH(int, mode);
        Fixture f{VideoWindow::Mode(mode)};
        int named = 0;
        for (QWidget* widget : f.window->findChildren<QWidget*>()) {
            // Controls the user reaches; the parts Qt builds inside them have no names of ours.
            if (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty() ||
                widget->objectName().startsWith(u"qt_"_s))
                continue;
            // The object name is printed on failure, so the unnamed control can be found.
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            ++named;
        }
        // Requiring at least 8 named controls keeps the loop from passing by skipping every
        // widget.
        QVERIFY(named >= 8);
    }

    void listFetchCopyAndSave_throughTheControls()
    {
        Fixture f(VideoWindow::Mode::Single);
        // The track list for abc has English and Portuguese; only pt-BR has a track set.
        f.server.setTrackList(u"abc"_s, {200, kTwoTracks});
        f.server.setTrack(u"pt-BR"_s, u"abc"_s,
                          {200, TimedTextServer::trackXml({u"Olá a todos."_s, u"Até logo."_s})});
        // The slot number comes back as the third argument of articleSaved.
        f.window->setActiveSlot(3);
        QSignalSpy saved(f.window.get(), &VideoWindow::articleSaved);

        // A full watch address is typed; the window reduces it to the ID, as the check after the
        // listing shows.
        QTest::keyClicks(f.find<QLineEdit>(u"videoIdField"_s), u"https://www.youtube.com/watch?v=abc"_s);
        f.click(u"getLanguagesButton"_s);
        auto* languages = f.find<QComboBox>(u"languageList"_s);
        QTRY_COMPARE(languages->count(), 2);
        QCOMPARE(f.find<QLineEdit>(u"videoIdField"_s)->text(), u"abc"_s);
        // Each language entry reads "Video ID: <id>. Language: <name> - <code>".
        QCOMPARE(languages->currentText(), u"Video ID: abc. Language: English - en"_s);
        // Success is a note in the window, not a box.
        QVERIFY(f.services.messages.shown.isEmpty());
        QCOMPARE(f.find<QLabel>(u"statusLine"_s)->text(), videotexts::kSelectLanguage);
        // Save stays off until a transcript has been fetched.
        QVERIFY(!f.find<QPushButton>(u"saveButton"_s)->isEnabled());

        // Index 1 is pt-BR, the second track listed.
        languages->setCurrentIndex(1);
        f.click(u"getTranscriptionButton"_s);
        QTRY_COMPARE(f.view(), u"Olá a todos. \n\nAté logo."_s);
        QVERIFY(f.find<QPushButton>(u"getTranscriptionButton"_s)->isEnabled());
        QVERIFY(f.find<QPushButton>(u"saveButton"_s)->isEnabled());

        f.click(u"copyButton"_s);
        // The clipboard gets "\r\n" line ends in place of the view's "\n".
        QCOMPARE(f.services.clipboard.text, u"Olá a todos. \r\n\r\nAté logo."_s);

        // Answers the name prompt that Save opens; "my first video" becomes "my-first-video.txt",
        // with spaces turned into hyphens.
        f.services.messages.inputAnswers.push_back(u"my first video"_s);
        f.click(u"saveButton"_s);
        QCOMPARE(saved.size(), 1);
        // The arguments are the file name, the articles folder and the slot set above.
        QCOMPARE(saved.first(), QList<QVariant>({u"my-first-video.txt"_s, f.articles, 3}));
        QCOMPARE(test::readFile(QDir(f.articles).filePath(u"my-first-video.txt"_s)),
                 u"Olá a todos. \r\n\r\nAté logo."_s.toUtf8());
        QVERIFY(f.services.messages.shown.isEmpty());
        // A successful save shows in the status line, not in a message box, and the window stays
        // open.
        QCOMPARE(f.find<QLabel>(u"statusLine"_s)->text(), u"Saved as my-first-video.txt."_s);
        QVERIFY(f.window->isVisible());

        // The text is of Portuguese: another language shown, and Save is off.
        languages->setCurrentIndex(0);
        // The fetched text is Portuguese, so Save turns off while English is selected and on again
        // once pt-BR is back.
        QVERIFY(!f.find<QPushButton>(u"saveButton"_s)->isEnabled());
        languages->setCurrentIndex(1);
        QVERIFY(f.find<QPushButton>(u"saveButton"_s)->isEnabled());
    }

    // Another video ID: the old languages and transcript go, and nothing can be saved under the
    // new ID until its own text is fetched.
    void changingTheVideoId_clearsTheViews()
    {
        Fixture f(VideoWindow::Mode::Single);
        // With only one listed track, the listing alone fills the view, as the wait after the
        // click shows.
        f.server.setTrackList(u"abc"_s, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
        f.server.setTrack(u"en"_s, u"abc"_s, {200, TimedTextServer::trackXml({u"Old text."_s})});
        // The other video lists two tracks and has no track text set.
        f.server.setTrackList(u"other"_s, {200, kTwoTracks});
        auto* id = f.find<QLineEdit>(u"videoIdField"_s);
        QTest::keyClicks(id, u"abc"_s);
        f.click(u"getLanguagesButton"_s);
        QTRY_COMPARE(f.view(), u"Old text."_s);
        QVERIFY(f.find<QPushButton>(u"saveButton"_s)->isEnabled());

        // Any edit of the ID, even one backspace, empties the view and the language list and turns
        // Save off.
        QTest::keyClick(id, Qt::Key_Backspace);
        QCOMPARE(f.view(), QString());
        QCOMPARE(f.find<QComboBox>(u"languageList"_s)->count(), 0);
        QVERIFY(!f.find<QPushButton>(u"saveButton"_s)->isEnabled());

        // Cleared and retyped, so abc is listed and filled again from an empty field.
        id->clear();
        QTest::keyClicks(id, u"abc"_s);
        f.click(u"getLanguagesButton"_s);
        QTRY_COMPARE(f.view(), u"Old text."_s);
        // Listing another video clears the view even when the ID was set without typing.
        id->setText(u"other"_s);
        f.click(u"getLanguagesButton"_s);
        QTRY_COMPARE(f.find<QComboBox>(u"languageList"_s)->count(), 2);
        QCOMPARE(f.view(), QString());
        QVERIFY(!f.find<QPushButton>(u"saveButton"_s)->isEnabled());
        // An answer is queued for the name prompt; no file may appear even so.
        f.services.messages.inputAnswers.push_back(u"stale"_s);
        f.click(u"saveButton"_s);
        QVERIFY(test::filesBelow(f.articles).isEmpty());
    }

    // A track without caption text shows the not-found text, which cannot be saved.
    void aTrackWithoutText_cannotBeSaved()
    {
        Fixture f(VideoWindow::Mode::Single);
        f.server.setTrackList(u"abc"_s, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
        // A track with no lines gives kNotFound in the view, and that text can never be saved.
        f.server.setTrack(u"en"_s, u"abc"_s, {200, TimedTextServer::trackXml({})});
        QTest::keyClicks(f.find<QLineEdit>(u"videoIdField"_s), u"abc"_s);
        f.click(u"getLanguagesButton"_s);
        QTRY_COMPARE(f.view(), videotexts::kNotFound);
        // Waits for the listing buttons to come back, so the Save check runs after the request has
        // ended.
        QTRY_VERIFY(f.find<QPushButton>(u"getLanguagesButton"_s)->isEnabled());
        QVERIFY(!f.find<QPushButton>(u"saveButton"_s)->isEnabled());
        f.services.messages.inputAnswers.push_back(u"error text"_s);
        f.click(u"saveButton"_s);
        QVERIFY(test::filesBelow(f.articles).isEmpty());
    }

    // Cancel abandons the request under way at once.
    void cancel_abandonsTheRequestAtOnce()
    {
        Fixture f(VideoWindow::Mode::Single);
        // Set up so the slow video's listing stays under way until the test acts.
        f.server.setTrackList(u"slow"_s, {200, {}, true});
        auto* cancel = f.find<QPushButton>(u"cancelRequestButton"_s);
        // Cancel is only enabled while a request is under way.
        QVERIFY(!cancel->isEnabled());
        QTest::keyClicks(f.find<QLineEdit>(u"videoIdField"_s), u"slow"_s);
        f.click(u"getLanguagesButton"_s);
        QVERIFY(cancel->isEnabled());
        // Waits until the request has reached the server, so cancel drops a live request.
        QTRY_COMPARE(f.server.requests().size(), 1);
        f.click(u"cancelRequestButton"_s);
        // The request buttons come back at once, without waiting for any reply.
        QVERIFY(f.find<QPushButton>(u"getLanguagesButton"_s)->isEnabled());
        QVERIFY(!cancel->isEnabled());
        QCOMPARE(f.find<QLabel>(u"statusLine"_s)->text(), videotexts::kRequestCancelled);
        // 1800 ms is longer than the client's 1500 ms limit, so a timeout error would have been
        // shown by now; none may be.
        QTest::qWait(1800);
        QVERIFY(f.services.messages.shown.isEmpty());
    }

    void aRequestUnderWay_disablesTheRequestButtonsAndClosingDropsIt()
    {
        Fixture f(VideoWindow::Mode::Single);
        f.server.setTrackList(u"slow"_s, {200, {}, true});
        QTest::keyClicks(f.find<QLineEdit>(u"videoIdField"_s), u"slow"_s);
        f.click(u"getLanguagesButton"_s);
        // Both request buttons are off and the wait label shows while the listing runs.
        QVERIFY(!f.find<QPushButton>(u"getLanguagesButton"_s)->isEnabled());
        QVERIFY(!f.find<QPushButton>(u"getTranscriptionButton"_s)->isEnabled());
        QVERIFY(f.find<QLabel>(u"pleaseWaitLabel"_s)->isVisible());
        QTRY_COMPARE(f.server.requests().size(), 1);
        // Closing the window with a request under way must drop it quietly.
        f.window->close();
        QTest::qWait(1800);
        QVERIFY(f.services.messages.shown.isEmpty());
        // Still one request: closing started nothing new.
        QCOMPARE(f.server.requests().size(), 1);
    }

    void supportMode_showsTheLogAndOpensATicket()
    {
        Fixture f(VideoWindow::Mode::Single);
        // The server holds a track list and an English track for the video ID that the support run
        // uses.
        f.server.setTrackList(u"ce9f7nvAjR4"_s, {200, kTwoTracks});
        f.server.setTrack(u"en"_s, u"ce9f7nvAjR4"_s, {200, TimedTextServer::trackXml({u"Test."_s})});
        // Typing "debug" runs a support listing; afterwards the ID field holds the ID the server
        // was set up for.
        QTest::keyClicks(f.find<QLineEdit>(u"videoIdField"_s), u"debug"_s);
        f.click(u"getLanguagesButton"_s);
        QTRY_COMPARE(f.services.messages.texts(), QStringList{videotexts::kSupportDone});
        QCOMPARE(f.find<QLineEdit>(u"videoIdField"_s)->text(), u"ce9f7nvAjR4"_s);
        // Support mode swaps the transcript view for the support panel and its log.
        QVERIFY(f.find<QWidget>(u"supportPanel"_s)->isVisible());
        QVERIFY(!f.find<QWidget>(u"transcriptView"_s)->isVisible());
        QVERIFY(f.find<QPlainTextEdit>(u"supportLog"_s)->toPlainText().contains(u"Part 3 End"_s));
        QVERIFY(f.find<QPushButton>(u"copySupportLogButton"_s)->isEnabled());
        QVERIFY(f.find<QPushButton>(u"openTicketButton"_s)->isEnabled());

        f.click(u"copySupportLogButton"_s);
        // The copied log begins with the Part 1 header, two "\r\n" line pairs and the start of the
        // XML, and ends with the Part 3 end line.
        QVERIFY(f.services.clipboard.text.startsWith(
            u"---- Debug Info, Part 1 Start (Getting Subtitles - HTML)\r\n\r\n\r\n<?xml"_s));
        QVERIFY(
            f.services.clipboard.text.endsWith(u"---- Debug Info, Part 3 End (Getting Specific Subtitle)"_s));
        // Copying adds no message box; only the status line says the log was copied.
        QCOMPARE(f.services.messages.texts(), QStringList{videotexts::kSupportDone});
        QCOMPARE(f.find<QLabel>(u"statusLine"_s)->text(), videotexts::kSupportLogCopied);

        f.click(u"openTicketButton"_s);
        // The ticket button opens one address through the launcher.
        QCOMPARE(f.services.launcher.addresses, QStringList{u"https://morvane.app/support"_s});
    }

    void bulkRun_savesShowsProgressAndKeepsTheWindow()
    {
        Fixture f(VideoWindow::Mode::Bulk);
        for (const QString& id : {u"one"_s, u"three"_s}) {
            // one and three each list and serve an English track.
            f.server.setTrackList(id, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
            f.server.setTrack(u"en"_s, id, {200, TimedTextServer::trackXml({id + u"."_s})});
        }
        // two lists no tracks, so the run fails for it and goes on.
        f.server.setTrackList(u"two"_s, {200, TimedTextServer::trackListXml({})});
        QSignalSpy saved(f.window.get(), &VideoWindow::articleSaved);
        QSignalSpy finished(f.window.get(), &VideoWindow::bulkRunFinished);
        QStringList labels;
        int widthWhileRunning = 0;
        bool bandCaptionFits = true;
        // Each progress step records the status text and the bar's text, the widest minimum size
        // hint and whether the wait caption stays under 20 characters.
        connect(f.find<QProgressBar>(u"bulkProgress"_s), &QProgressBar::valueChanged, f.window.get(),
                [&](int value) {
                    // The value 0 is set when the bar is reset, before any video starts, so only
                    // real steps are recorded.
                    if (value > 0)
                        labels.append(f.find<QLabel>(u"bulkStatus"_s)->text() + u" | "_s +
                                      f.find<QProgressBar>(u"bulkProgress"_s)->text());
                    widthWhileRunning = std::max(widthWhileRunning, f.window->minimumSizeHint().width());
                    bandCaptionFits =
                        bandCaptionFits && f.find<QLabel>(u"pleaseWaitLabel"_s)->text().size() < 20;
                });
        f.window->showNormal();
        // The minimum width before the run, which the run must not exceed.
        const int widthAtRest = f.window->minimumSizeHint().width();

        f.find<QPlainTextEdit>(u"videoList"_s)->setPlainText(u"one\ntwo\nthree"_s);
        f.find<QPlainTextEdit>(u"titleList"_s)->setPlainText(u"first one\nsecond one\nthird one"_s);
        f.click(u"okButton"_s);
        // The inputs and OK and Cancel are off during the run, and Stop is visible.
        QVERIFY(!f.find<QPushButton>(u"okButton"_s)->isEnabled());
        QVERIFY(!f.find<QPushButton>(u"cancelButton"_s)->isEnabled());
        QVERIFY(!f.find<QWidget>(u"videoList"_s)->isEnabled());
        QVERIFY(f.find<QWidget>(u"stopButton"_s)->isVisible());
        QTRY_COMPARE(finished.size(), 1);

        // One label per video, counting 1 to 3 of 3, in both the status line and the bar text.
        QCOMPARE(
            labels,
            QStringList({
                u"Please wait, the software is doing everything for you (video #1 of 3) ... | video #1 of 3"_s,
                u"Please wait, the software is doing everything for you (video #2 of 3) ... | video #2 of 3"_s,
                u"Please wait, the software is doing everything for you (video #3 of 3) ... | video #3 of 3"_s,
            }));
        QCOMPARE(saved.size(), 2);
        // Bulk saves carry slot -1, and the file names come from the titles in list order.
        QCOMPARE(saved.at(0), QList<QVariant>({u"first-one.txt"_s, f.articles, -1}));
        QCOMPARE(saved.at(1), QList<QVariant>({u"third-one.txt"_s, f.articles, -1}));
        // The second title is unused because video two failed, and video three keeps the third
        // title.
        QCOMPARE(test::filesBelow(f.articles), QStringList({u"first-one.txt"_s, u"third-one.txt"_s}));
        QCOMPARE(f.services.messages.shown.size(), 1);
        // Not every video gave an article: the closing message says so and names the failure.
        QCOMPARE(f.services.messages.shown.first().title, u"Finished"_s);
        QVERIFY(f.services.messages.shown.first().text.startsWith(videotexts::kBulkDoneWithFailures));
        // The closing text counts 2 saved out of 3 and names the failure by its position and ID.
        QVERIFY(f.services.messages.shown.first().text.contains(u"Articles saved: 2 of 3 videos."_s));
        QVERIFY(f.services.messages.shown.first().text.contains(u"- #2 two: no caption track listed"_s));
        // The wait caption goes back to its short form after the run.
        QCOMPARE(f.find<QLabel>(u"pleaseWaitLabel"_s)->text(), u"Please wait..."_s);
        // The window stays with its inputs; it did not widen while running.
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.find<QPlainTextEdit>(u"videoList"_s)->toPlainText(), u"one\ntwo\nthree"_s);
        QCOMPARE(f.find<QPlainTextEdit>(u"titleList"_s)->toPlainText(),
                 u"first one\nsecond one\nthird one"_s);
        // The minimum width while running must not exceed the one before.
        QVERIFY2(widthWhileRunning <= widthAtRest,
                 qPrintable(QString::number(widthWhileRunning) + u" > "_s + QString::number(widthAtRest)));
        QVERIFY(bandCaptionFits);
    }

    void stop_endsTheRunAtOnceAndKeepsTheWindow()
    {
        Fixture f(VideoWindow::Mode::Bulk);
        // The slow video's listing stays under way, so Stop meets a request in flight.
        f.server.setTrackList(u"slow"_s, {200, {}, true});
        QSignalSpy finished(f.window.get(), &VideoWindow::bulkRunFinished);
        f.find<QPlainTextEdit>(u"videoList"_s)->setPlainText(u"slow\nnext"_s);
        f.find<QPlainTextEdit>(u"titleList"_s)->setPlainText(u"a\nb"_s);
        f.click(u"okButton"_s);
        QTRY_COMPARE(f.server.requests().size(), 1);
        // Stop ends the run at once: the finished signal is counted right after the click, with no
        // wait.
        f.click(u"stopButton"_s);
        QCOMPARE(finished.size(), 1);
        // Only the slow video's listing reached the server; the second video was never asked for.
        QCOMPARE(f.server.requests(), QStringList{u"/timedtext?type=list&v=slow"_s});
        QCOMPARE(f.services.messages.shown.last().title, u"Stopped"_s);
        QVERIFY(f.services.messages.shown.last().text.startsWith(u"Stopped at video #1 of 2"_s));
        // The status line invites a new run, and OK and the title list are back as they were.
        QCOMPARE(f.find<QLabel>(u"bulkStatus"_s)->text(), videotexts::kBulkContinue);
        QVERIFY(f.window->isVisible());
        QVERIFY(f.find<QPushButton>(u"okButton"_s)->isEnabled());
        QCOMPARE(f.find<QPlainTextEdit>(u"titleList"_s)->toPlainText(), u"a\nb"_s);
    }

    void stop_duringThePauseBetweenVideos_endsTheRunThere()
    {
        // Manual pauses let the test stop the run between the first and second video.
        Fixture f(VideoWindow::Mode::Bulk, Fixture::Pauses::Manual);
        for (const QString& id : {u"one"_s, u"two"_s}) {
            f.server.setTrackList(id, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
            f.server.setTrack(u"en"_s, id, {200, TimedTextServer::trackXml({id + u"."_s})});
        }
        QSignalSpy finished(f.window.get(), &VideoWindow::bulkRunFinished);
        f.find<QPlainTextEdit>(u"videoList"_s)->setPlainText(u"one\ntwo"_s);
        f.find<QPlainTextEdit>(u"titleList"_s)->setPlainText(u"a\nb"_s);
        f.click(u"okButton"_s);
        // The first video is saved and the pause before the second one has begun.
        QTRY_COMPARE(f.manualTiming.pending(), 1);
        QCOMPARE(test::filesBelow(f.articles), QStringList{u"a.txt"_s});

        f.click(u"stopButton"_s);
        QCOMPARE(finished.size(), 1);
        QVERIFY(f.find<QLabel>(u"pleaseWaitLabel"_s)->isHidden());
        // The message says the run stopped after video 1, not at it, since no video was under way.
        QVERIFY(f.services.messages.shown.last().text.startsWith(u"Stopped after video #1 of 2."_s));
        // The pause ending later starts nothing.
        f.manualTiming.releaseNext();
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(test::filesBelow(f.articles), QStringList{u"a.txt"_s});
        // Two requests: the first video's listing and its track.
        QCOMPARE(f.server.requests().size(), 2);
        QVERIFY(f.find<QLabel>(u"pleaseWaitLabel"_s)->isHidden());
    }

    void closingDuringARun_endsItQuietly()
    {
        Fixture f(VideoWindow::Mode::Bulk);
        f.server.setTrackList(u"slow"_s, {200, {}, true});
        QSignalSpy finished(f.window.get(), &VideoWindow::bulkRunFinished);
        f.find<QPlainTextEdit>(u"videoList"_s)->setPlainText(u"slow\nnext"_s);
        f.find<QPlainTextEdit>(u"titleList"_s)->setPlainText(u"a\nb"_s);
        f.click(u"okButton"_s);
        QTRY_COMPARE(f.server.requests().size(), 1);
        // close must accept, even during a run.
        QVERIFY(f.window->close());
        QTest::qWait(1800);
        // A run ended by closing sends no finished signal, shows no message and saves nothing.
        QVERIFY(finished.isEmpty());
        QVERIFY(f.services.messages.shown.isEmpty());
        QCOMPARE(f.server.requests().size(), 1);
        QVERIFY(test::filesBelow(f.articles).isEmpty());
    }

    // The source chosen is remembered for the next window, and the next listing asks it.
    void captionSource_isRememberedAndAskedNext()
    {
        {
            Fixture f(VideoWindow::Mode::Single);
            QComboBox* sources = sourceList(f);
            // The timed-text entry is selected by init's setting, and the window made a timed-text
            // source once.
            QCOMPARE(sources->currentText(), videotexts::kTimedTextSource);
            QCOMPARE(sources->accessibleName(), u"Caption source"_s);
            QVERIFY(!sourceNote(f)->isVisible());
            QCOMPARE(f.made, QList<CaptionSourceKind>{CaptionSourceKind::TimedText});

            sources->setFocus();
            // Down moves to the yt-dlp entry, which saves "yt-dlp" in settings and makes a new
            // source of that kind.
            QTest::keyClick(sources, Qt::Key_Down);
            QCOMPARE(sources->currentText(), videotexts::kYtDlpSource);
            QCOMPARE(UserSettings().value(CaptionSourceChoice::kSettingsKey).toString(), u"yt-dlp"_s);
            QCOMPARE(f.made,
                     QList<CaptionSourceKind>({CaptionSourceKind::TimedText, CaptionSourceKind::YtDlp}));

            QTest::keyClicks(f.find<QLineEdit>(u"videoIdField"_s), u"vid"_s);
            f.click(u"getLanguagesButton"_s);
            // The listing comes from the script's JSON for vid, en then de, so item 1 is the
            // German track.
            QTRY_COMPARE(f.find<QComboBox>(u"languageList"_s)->count(), 2);
            QCOMPARE(f.find<QComboBox>(u"languageList"_s)->itemText(1),
                     u"Video ID: vid. Language: Deutsch - de"_s);
            // The timed-text server was never asked.
            QVERIFY(f.server.requests().isEmpty());
        }
        for (const auto mode : {VideoWindow::Mode::Single, VideoWindow::Mode::Bulk}) {
            // Windows built after this read the saved choice and make only a yt-dlp source, in
            // both modes.
            Fixture again(mode);
            QCOMPARE(sourceList(again)->currentText(), videotexts::kYtDlpSource);
            QCOMPARE(again.made, QList<CaptionSourceKind>{CaptionSourceKind::YtDlp});
        }
    }

    // Without yt-dlp on PATH its entry cannot be chosen and one line says where to get it.
    void ytDlpMissing_saysWhereToGetIt_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("single") << int(VideoWindow::Mode::Single);
        QTest::newRow("bulk") << int(VideoWindow::Mode::Bulk);
    }
    void ytDlpMissing_saysWhereToGetIt()
    {
        QFETCH(int, mode);
        // A PATH of only the empty folder, so findProgram finds nothing.
        setPath(m_emptyFolder.path());
        // yt-dlp is remembered, but the window must fall back to the timed-text source.
        rememberSource(u"yt-dlp"_s);
        Fixture f{VideoWindow::Mode(mode)};
        QComboBox* sources = sourceList(f);
        QCOMPARE(sources->currentText(), videotexts::kTimedTextSource);
        QCOMPARE(f.made, QList<CaptionSourceKind>{CaptionSourceKind::TimedText});
        const int ytDlp = sources->findText(videotexts::kYtDlpSource);
        // The yt-dlp item stays in the list but is disabled, with a tooltip saying it was not
        // found.
        QVERIFY(!qobject_cast<QStandardItemModel*>(sources->model())->item(ytDlp)->isEnabled());
        QCOMPARE(sources->itemData(ytDlp, Qt::ToolTipRole).toString(), videotexts::kYtDlpNotFoundItem);
        // The note line under the list says where to get yt-dlp.
        QVERIFY(sourceNote(f)->isVisible());
        QCOMPARE(sourceNote(f)->text(), videotexts::kYtDlpNotFound);
        QVERIFY(videotexts::kYtDlpNotFound.contains(u"\"pipx install yt-dlp\""_s));

        sources->setFocus();
        // Down skips the disabled item, so the selection stays and no new source is made.
        QTest::keyClick(sources, Qt::Key_Down);
        QCOMPARE(sources->currentText(), videotexts::kTimedTextSource);
        QCOMPARE(f.made.size(), 1);
    }

    // A failed request with an old yt-dlp says once that an update may be needed; with a current
    // one it says nothing.
    void failureWithAnOldYtDlp_saysAnUpdateMayHelp_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("said");
        QTest::newRow("old") << u"2023.03.04"_s << true;
        QTest::newRow("current") << QDate::currentDate().addDays(-5).toString(u"yyyy.MM.dd"_s) << false;
    }
    void failureWithAnOldYtDlp_saysAnUpdateMayHelp()
    {
        QFETCH(QString, version);
        QFETCH(bool, said);
        // The version file is rewritten for this row before the window reads it.
        test::writeFile(ytDlpFile(u"version"_s), version.toUtf8() + "\n");
        rememberSource(u"yt-dlp"_s);
        Fixture f(VideoWindow::Mode::Single);
        QVERIFY(!sourceNote(f)->isVisible());

        auto* id = f.find<QLineEdit>(u"videoIdField"_s);
        // Two failed listings in a row; each shows one Error box with the script's exit message.
        for (int run = 0; run < 2; ++run) {
            id->setText(u"fail"_s);
            f.click(u"getLanguagesButton"_s);
            QTRY_COMPARE(f.services.messages.shown.size(), run + 1);
            QCOMPARE(f.services.messages.shown.last().title, u"Error"_s);
            QCOMPARE(f.services.messages.shown.last().text,
                     u"yt-dlp ended with exit code 1: ERROR: [youtube] fail: Video unavailable"_s);
        }
        // The note takes the version text and the 90-day limit.
        const QString note = QString(videotexts::kYtDlpMayBeOutdated).arg(version).arg(90);
        if (said)
            QTRY_COMPARE(sourceNote(f)->text(), note);
        else
            QTest::qWait(300); // the version has been read meanwhile
        // The note shows only for the old version; the current one is dated five days back.
        QCOMPARE(sourceNote(f)->isVisible(), said);
        // The note is one line's worth of the window, never a box.
        QCOMPARE(f.services.messages.shown.size(), 2);
    }

    // yt-dlp is handed only IDs of letters, digits, "-" and "_": anything else is refused first.
    void invalidId_withYtDlp_isRefusedBeforeItRuns_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("sign") << u"abc$def"_s;
        QTest::newRow("option") << u"--exec=id"_s;
        QTest::newRow("address with a bad ID") << u"https://www.youtube.com/watch?v=a;b"_s;
        QTest::newRow("letter with accent") << u"abcé"_s;
    }
    void invalidId_withYtDlp_isRefusedBeforeItRuns()
    {
        QFETCH(QString, typed);
        // Remembered before the Fixture, so the window makes a yt-dlp source as it starts.
        rememberSource(u"yt-dlp"_s);
        Fixture f(VideoWindow::Mode::Single);
        QCOMPARE(f.made, QList<CaptionSourceKind>{CaptionSourceKind::YtDlp});
        f.find<QLineEdit>(u"videoIdField"_s)->setText(typed);
        f.click(u"getLanguagesButton"_s);
        // Sets the language entry by hand, so Get Transcription has an entry to use without a
        // listing.
        f.find<QComboBox>(u"languageList"_s)->setEditText(u"Video ID: x. Language: English - en"_s);
        f.click(u"getTranscriptionButton"_s);
        // Both buttons refuse the ID with an Invalid Video ID box.
        QCOMPARE(f.services.messages.shown.size(), 2);
        for (const auto& message : f.services.messages.shown) {
            QCOMPARE(message.title, u"Invalid Video ID"_s);
            QCOMPARE(message.text, videotexts::kInvalidVideoId);
        }
        // 100 ms gives a started run time to write its runs file; the file must not appear.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(ytDlpFile(u"runs"_s)));
    }

    // A caption file opened from disk fills the view as a fetched track would, and saves as one.
    void openCaptionFile_fillsTheViewAndSaves()
    {
        Fixture f(VideoWindow::Mode::Single);
        QTemporaryDir files;
        const QString vtt = QDir(files.path()).filePath(u"talk.vtt"_s);
        // The WebVTT file has a STYLE block, a NOTE block, a cue identifier, cue settings, class
        // and italic tags, an inner timestamp and HTML entities. Only the two cue texts, with tags
        // removed and entities decoded, may reach the view.
        test::writeFile(vtt, "WEBVTT\n\n"
                             "STYLE\n::cue { color: yellow }\n\n"
                             "NOTE a comment that is\nno caption\n\n"
                             "intro\n00:00:01.000 --> 00:00:03.000 align:start position:10%\n"
                             "<c.colorE5E5E5>Hello</c> <00:00:01.500><i>there.</i>\n\n"
                             "00:00:03.000 --> 00:00:05.000 line:0\nI&#39;m here &amp; well.\n");
        QSignalSpy saved(f.window.get(), &VideoWindow::articleSaved);
        // The slot set here comes back as the third argument of articleSaved.
        f.window->setActiveSlot(2);
        auto* id = f.find<QLineEdit>(u"videoIdField"_s);
        id->setText(u"abc"_s);

        // Cancelling the chooser changes nothing.
        f.click(u"openCaptionFileButton"_s);
        // No file answer is queued, so the chooser is cancelled; the ID and view stay unchanged.
        QCOMPARE(f.services.messages.asked.size(), 1);
        QCOMPARE(f.services.messages.asked.first().title, u"Open Caption File"_s);
        // The chooser offers the caption extensions first, then all files.
        QCOMPARE(f.services.messages.fileFilters,
                 QStringList{u"Caption files (*.vtt *.srt *.xml *.srv1 *.json3);;All files (*)"_s});
        QCOMPARE(id->text(), u"abc"_s);
        QCOMPARE(f.view(), QString());

        f.services.messages.fileAnswers.push_back(vtt);
        f.click(u"openCaptionFileButton"_s);
        // The same join as fetched tracks: a space and a blank line between cues.
        QCOMPARE(f.view(), u"Hello there. \n\nI'm here & well."_s);
        QVERIFY(f.services.messages.shown.isEmpty());
        QCOMPARE(f.find<QLabel>(u"statusLine"_s)->text(), u"Opened talk.vtt."_s);
        // The ID field is cleared because the opened text belongs to no video.
        QCOMPARE(id->text(), QString());
        QVERIFY(f.find<QPushButton>(u"saveButton"_s)->isEnabled());
        // The chooser starts where the last file was.
        f.click(u"openCaptionFileButton"_s);
        // The second chooser starts in the folder of the file opened last.
        QCOMPARE(f.services.messages.asked.last().text, files.path());

        f.services.messages.inputAnswers.push_back(u"my talk"_s);
        f.click(u"saveButton"_s);
        QCOMPARE(saved.size(), 1);
        // Saved like a fetched track, with the slot set above and "\r\n" line ends.
        QCOMPARE(saved.first(), QList<QVariant>({u"my-talk.txt"_s, f.articles, 2}));
        QCOMPARE(test::readFile(QDir(f.articles).filePath(u"my-talk.txt"_s)),
                 "Hello there. \r\n\r\nI'm here & well.");

        // A file that is no caption file, or cannot be read, is said so; the view keeps its text.
        const QString notes = QDir(files.path()).filePath(u"notes.txt"_s);
        test::writeFile(notes, "just some words\n");
        const QString missing = QDir(files.path()).filePath(u"gone.srt"_s);
        // Two answers, taken in order by the next two clicks: a text file and a path that does not
        // exist.
        f.services.messages.fileAnswers = {notes, missing};
        f.click(u"openCaptionFileButton"_s);
        f.click(u"openCaptionFileButton"_s);
        QCOMPARE(f.services.messages.shown.size(), 2);
        QCOMPARE(f.services.messages.shown.at(0).title, u"Error"_s);
        QCOMPARE(f.services.messages.shown.at(0).text, QString(videotexts::kNoCaptionFile).arg(notes));
        QCOMPARE(f.services.messages.shown.at(1).title, u"Error"_s);
        // The read error names the file and then gives the reason.
        QVERIFY2(f.services.messages.shown.at(1).text.startsWith(u"The caption file \""_s + missing +
                                                                 u"\" cannot be read: "_s),
                 qPrintable(f.services.messages.shown.at(1).text));
        // A failed open leaves the earlier text and Save as they were.
        QCOMPARE(f.view(), u"Hello there. \n\nI'm here & well."_s);
        QVERIFY(f.find<QPushButton>(u"saveButton"_s)->isEnabled());

        // Typing an ID puts the file's text aside: it belongs to no video.
        QTest::keyClicks(id, u"x"_s);
        // Typing into the ID field drops the opened text and turns Save off.
        QCOMPARE(f.view(), QString());
        QVERIFY(!f.find<QPushButton>(u"saveButton"_s)->isEnabled());
    }

    // Caption files added to the bulk list come one a line and are imported by the run.
    void addCaptionFiles_appendsALinePerFileForTheRun()
    {
        Fixture f(VideoWindow::Mode::Bulk);
        QTemporaryDir files;
        const QString vtt = QDir(files.path()).filePath(u"one.vtt"_s);
        const QString srt = QDir(files.path()).filePath(u"two.srt"_s);
        test::writeFile(vtt, "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nFirst file.\n");
        test::writeFile(srt, "1\n00:00:01,000 --> 00:00:02,000\nSecond file.\n");
        auto* videos = f.find<QPlainTextEdit>(u"videoList"_s);
        QTest::keyClicks(videos, u"https://youtu.be/abc"_s);

        // No file list answer is queued, so the chooser is cancelled and the list stays.
        f.click(u"addCaptionFilesButton"_s); // cancelled
        QCOMPARE(f.services.messages.asked.last().title, u"Add Caption Files"_s);
        QCOMPARE(videos->toPlainText(), u"https://youtu.be/abc"_s);
        f.services.messages.fileListAnswers.push_back({vtt, srt});
        f.click(u"addCaptionFilesButton"_s);
        // Each chosen file becomes its own line after what was typed.
        QCOMPARE(videos->toPlainText(), u"https://youtu.be/abc\n"_s + vtt + u'\n' + srt);
        // Behind a line end already typed, no empty line comes between.
        videos->setPlainText(u"abc\n"_s);
        f.services.messages.fileListAnswers.push_back({srt});
        f.click(u"addCaptionFilesButton"_s);
        // The text already ends in a line end, so the file goes straight after it with no empty
        // line.
        QCOMPARE(videos->toPlainText(), u"abc\n"_s + srt);
        // The chooser starts in the folder of the files added last.
        QCOMPARE(f.services.messages.asked.last().text, files.path());

        videos->setPlainText(QString());
        f.services.messages.fileListAnswers.push_back({vtt, srt});
        f.click(u"addCaptionFilesButton"_s);
        // In an empty list the first file goes on the first line, with no line end before it.
        QCOMPARE(videos->toPlainText(), vtt + u'\n' + srt);
        f.find<QPlainTextEdit>(u"titleList"_s)->setPlainText(u"first\nsecond"_s);
        QSignalSpy finished(f.window.get(), &VideoWindow::bulkRunFinished);
        f.click(u"okButton"_s);
        // While the run lasts, neither its list nor its source can change.
        QVERIFY(!f.find<QPushButton>(u"addCaptionFilesButton"_s)->isEnabled());
        QVERIFY(!sourceList(f)->isEnabled());
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(f.find<QPushButton>(u"addCaptionFilesButton"_s)->isEnabled());
        QVERIFY(sourceList(f)->isEnabled());
        // Each file's cue text is saved under the title in the same position, with no trailing
        // line end.
        QCOMPARE(test::readFile(QDir(f.articles).filePath(u"first.txt"_s)), "First file.");
        QCOMPARE(test::readFile(QDir(f.articles).filePath(u"second.txt"_s)), "Second file.");
        // Files are read from disk, so the server gets no requests.
        QVERIFY(f.server.requests().isEmpty());
    }

    void titleGenerator_appendsTwentyTitlesPerPress()
    {
        Fixture f(VideoWindow::Mode::Bulk);
        auto* titles = f.find<QPlainTextEdit>(u"titleList"_s);
        QTest::keyClicks(titles, u"my own title"_s);
        // Opens the generator panel; the typed title stays in the title list.
        f.click(u"titleGeneratorButton"_s);
        QVERIFY(f.find<QWidget>(u"titleGenerator"_s)->isVisible());

        f.click(u"generateTitlesButton"_s);
        // With no keywords, Generate shows a message asking for some and adds nothing.
        QCOMPARE(f.services.messages.texts(), QStringList{u"Please enter a couple of keywords."_s});
        QCOMPARE(titles->toPlainText(), u"my own title"_s);

        f.find<QPlainTextEdit>(u"keywordList"_s)->setPlainText(u"sleep"_s);
        f.click(u"generateTitlesButton"_s);
        f.click(u"generateTitlesButton"_s);
        const QStringList lines = titles->toPlainText().split(u'\n');
        // Two presses add 20 titles each under the typed line, so 1 + 40 = 41 lines.
        QCOMPARE(lines.size(), 41);
        QCOMPARE(lines.first(), u"my own title"_s);
        for (const QString& line : lines.mid(1))
            QVERIFY2(line == u"Guide to Sleep"_s || line == u"Sleep Basics"_s, qPrintable(line));
        // The titles a run takes, the first ones, are in view.
        QCOMPARE(titles->verticalScrollBar()->value(), 0);
        // The list scrolls, yet it stays at the top, where the titles a run uses first are.
        QVERIFY(titles->verticalScrollBar()->maximum() > 0);
        QCOMPARE(f.services.messages.shown.size(), 1);
        QCOMPARE(
            f.find<QLabel>(u"generatorStatus"_s)->text(),
            u"Done! The software randomly generated 20 titles. Feel free to generate more if you need so."_s);

        // Closing the generator hides it and keeps the keywords for the next time.
        f.click(u"closeGeneratorButton"_s);
        QVERIFY(!f.find<QWidget>(u"titleGenerator"_s)->isVisible());
        QCOMPARE(f.find<QPlainTextEdit>(u"keywordList"_s)->toPlainText(), u"sleep"_s);
    }
};

// QTEST_MAIN makes a QApplication, which the widgets need.
QTEST_MAIN(VideoWindowTest)
#include "tst_videowindow.moc"
