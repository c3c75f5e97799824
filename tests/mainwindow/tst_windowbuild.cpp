/*
 * Drives whole site builds through the main window: articles are written into a fixture folder,
 * the window is pointed at them, the slots are filled and Build is clicked. The build is run by a
 * BuildController that the tests find as a child of the window, and its pageBuilt signal, whose
 * second argument is the page total, is tapped to learn the thread and the progress. The end of a
 * build, or a refusal, is detected by the fake message service recording a shown message. The
 * tests then check the pages on disk and the buttons and labels. They also cover the remembered
 * output folder, the rewriting rules, closing mid-build and the demo loader's paced filling of the
 * slots.
 */
#include "WindowHarness.h"
#include "site/BuildController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>
#include <atomic>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// The exact success text. A finished build shows it followed by a newline and the site's folder in
// native separators.
const QString kDone = u"Done! Process complete. Click the 'Open Output Folder' to see the site"_s;

// Lists only the .html files directly in the folder, sorted by name so list comparisons do not
// depend on directory order. A missing folder gives an empty list.
QStringList pagesOf(const QString& site)
{
    return QDir(site).entryList({u"*.html"_s}, QDir::Files, QDir::Name);
}

// Seven articles in the fixture's article folder, the first five in the slots.
void prepareSite(test::WindowHarness& h)
{
    // Each article has two paragraphs separated by a CRLF blank line. alpha.txt gets no page of
    // that name, while index.html is added, which makes 7 pages.
    for (const QString& name : {u"alpha.txt"_s, u"bravo.txt"_s, u"charlie.txt"_s, u"delta.txt"_s,
                                u"echo.txt"_s, u"foxtrot.txt"_s, u"golf.txt"_s})
        h.fixture.addArticle(name, "A first paragraph about big things.\r\n\r\nA second paragraph.");
    h.open();
    h.chooseFolder(h.fixture.articles());
    h.fillSlots();
}

void waitForMessage(test::WindowHarness& h)
{
    // The build runs on another thread, so this polls for up to 20 s until any message, success or
    // refusal, has been recorded.
    QTRY_VERIFY_WITH_TIMEOUT(!h.fake.messages.shown.isEmpty(), 20000);
}

} // namespace

class WindowBuildTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void build_runsOnAWorkerThreadAndWritesTheSite()
    {
        test::WindowHarness h;
        prepareSite(h);
        auto* builds = h.window->findChild<BuildController*>();
        QVERIFY(builds);
        // Atomic because the direct-connected lambda writes it from the emitting thread while the
        // test thread reads it after the build.
        std::atomic<QThread*> buildThread = nullptr;
        connect(
            builds, &BuildController::pageBuilt, this,
            [&](int, int) { buildThread = QThread::currentThread(); }, Qt::DirectConnection);
        QList<int> totals;
        // With an automatic connection to `this`, which lives on the test thread, the append is
        // queued onto the test thread, so the list needs no lock.
        connect(builds, &BuildController::pageBuilt, this, [&](int, int total) { totals.append(total); });

        QAbstractButton* build = h.button(u"buildButton"_s);
        QTest::mouseClick(build, Qt::LeftButton);
        // Both buttons are disabled synchronously inside the click, before the worker has finished
        // anything.
        QVERIFY(!build->isEnabled());
        QVERIFY(!h.button(u"loadDemoButton"_s)->isEnabled());
        waitForMessage(h);

        const QString site = h.fixture.path(u"output/template1"_s);
        QCOMPARE(h.fake.messages.shown.size(), 1);
        QCOMPARE(h.fake.messages.shown.first().title, u"Done"_s);
        // The site's folder follows the message on a line of its own.
        QCOMPARE(h.fake.messages.shown.first().text, kDone + u'\n' + QDir::toNativeSeparators(site));
        QVERIFY(buildThread.load() != nullptr);
        QVERIFY(buildThread.load() != QThread::currentThread());
        // At most one report per page, but fewer are allowed because progress reports may be
        // thinned.
        QVERIFY(!totals.isEmpty() && totals.size() <= 7);
        // The total is the 7 articles in the folder, not only the 5 placed in slots.
        QCOMPARE(totals.last(), 7);
        QCOMPARE(pagesOf(site),
                 (QStringList{u"bravo.html"_s, u"charlie.html"_s, u"delta.html"_s, u"echo.html"_s,
                              u"foxtrot.html"_s, u"golf.html"_s, u"index.html"_s}));
        QVERIFY(QFile::exists(site + u"/assets/images/bg.jpg"_s));

        QVERIFY(build->isEnabled() && h.button(u"loadDemoButton"_s)->isEnabled());
        QVERIFY(h.label(u"pleaseWaitLabel"_s)->isHidden());
        QVERIFY(h.find<QProgressBar>(u"buildProgress"_s)->isHidden());
        QAbstractButton* preview = h.button(u"previewSiteButton"_s);
        QVERIFY(preview->isEnabled());
        QTest::mouseClick(preview, Qt::LeftButton);
        QCOMPARE(h.fake.launcher.addresses.size(), 1);
        // Preview hands the launcher a file URL that points at the site's index.html.
        QCOMPARE(QUrl(h.fake.launcher.addresses.first()).toLocalFile(), site + u"/index.html"_s);
    }

    void build_showsItsPageProgress()
    {
        test::WindowHarness h;
        // Two-digit, zero-padded numbers ("article 00.txt" to "article 39.txt") keep the name
        // order the same as the number order.
        for (int n = 0; n < 40; ++n)
            h.fixture.addArticle(u"article %1.txt"_s.arg(n, 2, 10, QChar(u'0')), "Words about big things.");
        h.open();
        h.chooseFolder(h.fixture.articles());
        h.fillSlots();
        // What the bar shows each time a page is done (the window handles the page before this).
        auto* progress = h.find<QProgressBar>(u"buildProgress"_s);
        QStringList shown;
        connect(h.window->findChild<BuildController*>(), &BuildController::pageBuilt, this,
                [&] { shown.append(progress->isVisible() ? progress->text() : u"hidden"_s); });
        QTest::mouseClick(h.button(u"buildButton"_s), Qt::LeftButton);
        waitForMessage(h);
        // At most every 50 ms, and always once all pages are done.
        QVERIFY(!shown.isEmpty() && shown.size() <= 40);
        // Static, so the pattern is compiled once across calls.
        static const QRegularExpression format(u"^page (\\d+) of 40$"_s);
        int previous = 0;
        for (const QString& text : shown) {
            const QRegularExpressionMatch match = format.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            // The page numbers must never go backwards, e.g. "page 12" followed by "page 9" fails.
            QVERIFY(match.captured(1).toInt() >= previous);
            previous = match.captured(1).toInt();
        }
        QCOMPARE(shown.last(), u"page 40 of 40"_s);
        QVERIFY(progress->isHidden());
        // 40 html files are written, however few progress texts were shown.
        QCOMPARE(pagesOf(h.fixture.path(u"output/template1"_s)).size(), 40);
    }

    // Each row gives the refusal to provoke, the expected message title and a substring that the
    // message text must contain.
    void refusals_changeNothingOnDisk_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty slot") << u"slot"_s << u"Missing Info"_s
                                    << u"You need to select more articles for your site."_s;
        QTest::newRow("no background") << u"background"_s << u"Error"_s << u"Please select a background."_s;
        QTest::newRow("template set gone") << u"variation"_s << u"Error"_s << u"template2\" is missing"_s;
        QTest::newRow("unreadable rules") << u"rules"_s << u"Error"_s << u"rule file cannot be read"_s;
    }
    void refusals_changeNothingOnDisk()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, title);
        QFETCH(QString, message);
        test::WindowHarness h;
        // A previous site sits in the default output folder, so a refused build that cleared or
        // overwrote it would change the snapshot.
        test::writeFile(h.fixture.path(u"output/template1/mine.html"_s), "the previous site");
        if (refusal == u"rules")
            QDir().mkpath(h.fixture.path(u"rwdb.cfg"_s)); // a folder where the rule file should be
        if (refusal == u"variation")
            h.fixture.addTemplateSet(u"2"_s);
        prepareSite(h);
        if (refusal == u"variation") // offered at start, removed since
            QVERIFY(QDir(h.fixture.path(u"template2"_s)).removeRecursively());
        // The snapshot is taken after setup and before the refusal is provoked. Everything written
        // up to here is the baseline.
        const QStringList before = test::filesBelow(h.fixture.app());
        if (refusal == u"slot")
            QTest::mouseClick(h.button(u"slotButton3"_s), Qt::LeftButton);
        else if (refusal == u"background")
            h.list(u"backgroundList"_s)->clearSelection();
        else if (refusal == u"variation")
            h.find<QComboBox>(u"variationList"_s)->setCurrentText(u"2"_s);
        else
            h.find<QCheckBox>(u"rewriteArticlesBox"_s)->setChecked(true);

        QTest::mouseClick(h.button(u"buildButton"_s), Qt::LeftButton);
        if (refusal == u"slot") // answered at once: no button changed, nothing started
            QCOMPARE(h.fake.messages.shown.size(), 1);
        waitForMessage(h);
        QCOMPARE(h.fake.messages.shown.size(), 1);
        QCOMPARE(h.fake.messages.shown.first().title, title);
        QVERIFY2(h.fake.messages.shown.first().text.contains(message),
                 qPrintable(h.fake.messages.shown.first().text));
        // The same list of files below the app folder, before and after, shows that the refusal
        // wrote, moved and deleted nothing.
        QCOMPARE(test::filesBelow(h.fixture.app()), before);
        QVERIFY(h.button(u"buildButton"_s)->isEnabled() && h.button(u"loadDemoButton"_s)->isEnabled());
        QVERIFY(h.label(u"pleaseWaitLabel"_s)->isHidden());
    }

    void outputFolder_chosenInStep3_isUsedAndRemembered()
    {
        test::WindowHarness h;
        prepareSite(h);
        QTemporaryDir chosen;
        // The fake folder chooser returns this path the next time it is opened.
        h.fake.messages.folderAnswers.push_back(chosen.path());
        // Tabs are numbered from zero, so stepTab2 is Step 3.
        QTest::mouseClick(h.button(u"stepTab2"_s), Qt::LeftButton);
        QTest::mouseClick(h.button(u"changeOutputFolderButton"_s), Qt::LeftButton);
        QCOMPARE(h.find<QLineEdit>(u"outputFolderField"_s)->text(), QDir::toNativeSeparators(chosen.path()));

        QTest::mouseClick(h.button(u"buildButton"_s), Qt::LeftButton);
        waitForMessage(h);
        QVERIFY(h.fake.messages.shown.first().text.startsWith(kDone + u'\n'));
        const QString site = QDir(chosen.path()).filePath(u"template1"_s);
        QCOMPARE(pagesOf(site).size(), 7);
        // The default output folder was never created, because the build went to the chosen folder
        // only.
        QVERIFY(!QFileInfo::exists(h.fixture.path(u"output"_s)));
        // "Preview Site" and "Open Output Folder" follow the site.
        QTest::mouseClick(h.button(u"previewSiteButton"_s), Qt::LeftButton);
        QCOMPARE(h.fake.launcher.addresses,
                 QStringList{
                     QUrl::fromLocalFile(QDir(site).filePath(u"index.html"_s)).toString(QUrl::FullyEncoded)});
        QTest::mouseClick(h.button(u"openOutputFolderButton"_s), Qt::LeftButton);
        // The folder is handed to the launcher in native separators with a trailing separator.
        QCOMPARE(h.fake.launcher.folders, QStringList{QDir::toNativeSeparators(site + u'/')});

        // The next window over the same settings starts with the chosen folder.
        h.window.reset();
        // The new window reads the same h.settings, which is where the chosen folder comes back
        // from.
        h.open();
        QCOMPARE(h.find<QLineEdit>(u"outputFolderField"_s)->text(), QDir::toNativeSeparators(chosen.path()));
        QVERIFY(h.button(u"previewSiteButton"_s)->isEnabled());
        // A cancelled chooser changes nothing.
        QTest::mouseClick(h.button(u"stepTab2"_s), Qt::LeftButton);
        // No folder answer is queued any more, so the chooser comes back cancelled.
        QTest::mouseClick(h.button(u"changeOutputFolderButton"_s), Qt::LeftButton);
        // The stored setting keeps the plain path from the chooser, not the native-separator form
        // shown in the field.
        QCOMPARE(h.settings.value(MainWindow::kOutputFolderKey).toString(), chosen.path());
    }

    void rewritingBuild_waitsForTheRules()
    {
        test::WindowHarness h;
        // The rule file holds one rule, and the test expects "big" to come out as "large" in the
        // built page.
        test::writeFile(h.fixture.path(u"rwdb.cfg"_s), "{big|large}\n");
        for (const QString& name : {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s, u"e.txt"_s})
            h.fixture.addArticle(name, "They live in a big house near the sea.");
        // The window is built and the build asked for before the rule file has been read.
        h.window = std::make_unique<MainWindow>(h.fake.services(), AppFolders::single(h.fixture.app()));
        auto* window = h.window.get();
        window->findChild<QCheckBox*>(u"rewriteArticlesBox"_s)->setChecked(true);
        h.chooseFolder(h.fixture.articles());
        h.fillSlots();
        QTest::mouseClick(h.button(u"buildButton"_s), Qt::LeftButton);
        // The build is accepted and under way, not refused, even though the rules may still be
        // loading.
        QVERIFY(!h.button(u"buildButton"_s)->isEnabled());
        waitForMessage(h);
        QVERIFY(h.fake.messages.shown.first().text.startsWith(kDone + u'\n'));
        const QString index =
            QString::fromUtf8(test::readFile(h.fixture.path(u"output/template1/index.html"_s)));
        // "a large house" in index.html shows that the rules were applied to the articles once
        // they had loaded.
        QVERIFY2(index.contains(u"a large house"_s), qPrintable(index));
    }

    void close_duringABuildWaitsForItsEnd()
    {
        test::WindowHarness h;
        prepareSite(h);
        // The queued answer discards the unsaved project when the close asks about it.
        h.fake.messages.saveAnswers.push_back(Messages::SaveChoice::Discard);
        QTest::mouseClick(h.button(u"buildButton"_s), Qt::LeftButton);
        h.window->close();
        // The close is put off while the build runs, so the window stays visible until the build
        // ends and then closes on its own.
        QVERIFY(h.window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!h.window->isVisible(), 20000);
        // The site is whole, and no message is left over a closed window; the unsaved project
        // was asked about once, when the window closed.
        QCOMPARE(pagesOf(h.fixture.path(u"output/template1"_s)).size(), 7);
        // The success message is suppressed when the window closes at the end of a build.
        QVERIFY(h.fake.messages.shown.isEmpty());
        QCOMPARE(h.fake.messages.asked.size(), 1);
    }

    void demo_fillsTheSlotsOneByOne()
    {
        test::WindowHarness h;
        const QStringList featured = {u"can kids get depressed.txt"_s, u"dangers of depression.txt"_s,
                                      u"depression explained.txt"_s, u"depression fighting foods.txt"_s,
                                      u"signs and symptoms.txt"_s};
        // The five featured names plus two extra files go into apparticles, the demo's own folder,
        // making 7 files.
        for (const QString& name : featured + QStringList{u"readme.txt"_s, u"another article.txt"_s})
            h.fixture.addArticle(name, "x", u"apparticles"_s);
        test::writeJpeg(h.fixture.path(u"appimages/Image288.jpg"_s));
        test::writeJpeg(h.fixture.path(u"appimages/Image300.jpg"_s));
        h.open();
        h.find<QLineEdit>(u"buttonAddressField"_s)->setText(u"https://example.org"_s);
        // Pauses recorded while the window opened are cleared, so only the demo's pauses are
        // counted.
        h.fake.timing.pauses.clear();

        QTest::mouseClick(h.button(u"loadDemoButton"_s), Qt::LeftButton);
        QVERIFY(!h.button(u"loadDemoButton"_s)->isEnabled() && !h.button(u"buildButton"_s)->isEnabled());
        // The texts and the folder come at once, the slots one per pause.
        QCOMPARE(h.find<QLineEdit>(u"siteNameField"_s)->text(), u"Depression Fighters"_s);
        // The slots are filled after pauses through the event loop, so slot 0 is still empty right
        // after the click.
        QCOMPARE(h.label(u"slotLabel0"_s)->text(), u"Not Selected"_s);
        QTRY_COMPARE(h.label(u"slotLabel0"_s)->text(), featured.first());
        QTRY_COMPARE(h.fake.messages.texts(), QStringList{u"Done! You can now create your site."_s});
        QCOMPARE(h.fake.messages.shown.first().title, u"Done"_s);
        // Six pauses of 300 ms are recorded, one more than the five slots filled.
        QCOMPARE(h.fake.timing.pauses, QList<std::chrono::milliseconds>(6, std::chrono::milliseconds(300)));

        for (int n = 0; n < 5; ++n) {
            QLabel* caption = h.label(u"slotLabel"_s + QString::number(n));
            QCOMPARE(caption->text(), featured.at(n));
            // Filled slot captions are drawn in blue.
            QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::blue));
        }
        const BuildInput workspace = h.window->buildInput();
        QCOMPARE(workspace.articles.folder(), h.fixture.path(u"apparticles"_s));
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"7"_s);
        // Image288.jpg is chosen even though Image300.jpg is also present.
        QCOMPARE(workspace.settings.backgroundFile, u"Image288.jpg"_s);
        QVERIFY(!h.label(u"backgroundPreview"_s)->pixmap().isNull());
        QCOMPARE(workspace.settings.siteHeadline, u"Depression Fighters - Get Rid of Depression"_s);
        QCOMPARE(workspace.settings.videoId, u"fWFuQR_Wt4M"_s);
        QCOMPARE(workspace.settings.footer, u"Depression Fighters - All Rights Reserved"_s);
        // The button address the user typed before the demo is kept.
        QCOMPARE(workspace.settings.buttonUrl, u"https://example.org"_s);
        QVERIFY(h.button(u"loadDemoButton"_s)->isEnabled() && h.button(u"buildButton"_s)->isEnabled());
        QVERIFY(h.label(u"pleaseWaitLabel"_s)->isHidden());
    }

    void demo_withoutItsFolderStillEnds()
    {
        test::WindowHarness h;
        h.open();
        h.chooseFolder(h.fixture.articles());
        QTest::mouseClick(h.button(u"loadDemoButton"_s), Qt::LeftButton);
        // Without an apparticles folder the demo still finishes with its usual message.
        QTRY_COMPARE(h.fake.messages.texts(), QStringList{u"Done! You can now create your site."_s});
        // The article folder stays at the one the user chose, and no slot is filled.
        QCOMPARE(h.window->buildInput().articles.folder(), h.fixture.articles());
        QCOMPARE(h.window->buildInput().slots.firstEmpty(), 0);
        QVERIFY(h.button(u"loadDemoButton"_s)->isEnabled());
    }
};

QTEST_MAIN(WindowBuildTest)
#include "tst_windowbuild.moc"
