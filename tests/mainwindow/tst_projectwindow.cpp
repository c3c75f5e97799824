/*
 * Drives the project window through a test harness to check saving, opening, resetting to a new
 * project, the prompt for unsaved changes, reopening at start-up, refusing a damaged file, and
 * building and publishing into the project's own folder. Each test builds a fresh WindowHarness
 * and fills it with setUpSite. It queues answers on the fake message service before the action
 * that reads them. It then sends shortcuts through press so the menu actions fire. Results are
 * read from named child widgets, from the window's modified flag and title, and from
 * SiteProject::load on the written file.
 */
#include "WindowHarness.h"
#include "mainwindow/PublishDialog.h"
#include "model/SiteProject.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// Six names for five slots: the tests check only slots 0 to 4, and the start-up test deletes the
// third one (index 2) to produce a missing article.
const QStringList kArticles = {u"alpha.txt"_s, u"bravo.txt"_s, u"charlie.txt"_s,
                               u"delta.txt"_s, u"echo.txt"_s,  u"foxtrot.txt"_s};

// The fixture's articles in the five slots, a site name and rewriting on.
void setUpSite(test::WindowHarness& h)
{
    // Every article gets the same two-paragraph body, so only the file names tell them apart.
    for (const QString& name : kArticles)
        h.fixture.addArticle(name, "A first paragraph about big things.\n\nA second paragraph.");
    h.open();
    // After a reopen the article folder field must show this path again, as the first test checks.
    h.chooseFolder(h.fixture.articles());
    h.fillSlots();
    auto* siteName = h.find<QLineEdit>(u"siteNameField"_s);
    // Clearing first makes keyClicks replace any default text instead of appending to it.
    siteName->clear();
    QTest::keyClicks(siteName, u"Garden Tips"_s);
    h.find<QCheckBox>(u"rewriteArticlesBox"_s)->setChecked(true);
}

// The menu's shortcuts work in the active window.
void press(test::WindowHarness& h, const QKeySequence& keys)
{
    h.window->activateWindow();
    // A failing QVERIFY here returns only from this helper, but the failure is still recorded
    // against the running test.
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QTest::keySequence(h.window.get(), keys);
}

QString slotCaption(test::WindowHarness& h, int n)
{
    // Labels are numbered from zero, so n = 2 reads slotLabel2, the caption of the third slot.
    return h.label(u"slotLabel%1"_s.arg(n))->text();
}

} // namespace

class ProjectWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveAs_thenNewAndOpen_restoresTheSetUp()
    {
        test::WindowHarness h;
        setUpSite(h);
        QVERIFY(h.window->isWindowModified());
        // An untitled project starts out modified once setUpSite has changed it, so the title
        // carries the [*] mark.
        QVERIFY(h.window->windowTitle().startsWith(u"Untitled[*] - "_s));

        const QString file = h.fixture.path(u"garden"_s); // the extension is added
        h.fake.messages.fileAnswers.push_back(file);
        press(h, QKeySequence(u"Ctrl+Shift+S"_s));
        QVERIFY(QFileInfo::exists(file + u".morvane"_s));
        QVERIFY(!h.window->isWindowModified());
        QVERIFY(h.window->windowTitle().startsWith(u"garden[*] - "_s));

        // A new project is the start-up state; nothing was changed, so nothing is asked.
        press(h, QKeySequence(u"Ctrl+N"_s));
        // Only the save-as chooser has been asked since the start, which shows that New raised no
        // save prompt.
        QCOMPARE(h.fake.messages.asked.size(), 1); // the save chooser only
        QCOMPARE(h.find<QLineEdit>(u"siteNameField"_s)->text(), QString());
        QVERIFY(!h.find<QCheckBox>(u"rewriteArticlesBox"_s)->isChecked());
        // New resets the article folder to the fixture's app folder, the start-up default, rather
        // than leaving the last folder in place.
        QCOMPARE(h.find<QLineEdit>(u"articleFolderField"_s)->text(),
                 QDir::toNativeSeparators(h.fixture.app()));

        h.fake.messages.fileAnswers.push_back(file + u".morvane"_s);
        press(h, QKeySequence(u"Ctrl+O"_s));
        QCOMPARE(h.find<QLineEdit>(u"siteNameField"_s)->text(), u"Garden Tips"_s);
        QVERIFY(h.find<QCheckBox>(u"rewriteArticlesBox"_s)->isChecked());
        QCOMPARE(h.find<QLineEdit>(u"articleFolderField"_s)->text(),
                 QDir::toNativeSeparators(h.fixture.articles()));
        const BuildInput input = h.window->buildInput();
        // The reopened project rebuilds the same input: slot n holds kArticles[n] for n from 0 to
        // 4.
        for (int n = 0; n < 5; ++n)
            QCOMPARE(input.slots.slot(n).name, kArticles.at(n));
        QVERIFY(!h.window->isWindowModified());

        // A change marks the title; undoing it by hand clears the mark again.
        auto* siteName = h.find<QLineEdit>(u"siteNameField"_s);
        // End moves the cursor so the "!" is appended. The Backspace below then restores exactly
        // "Garden Tips", the saved text.
        QTest::keyClick(siteName, Qt::Key_End);
        QTest::keyClicks(siteName, u"!"_s);
        QVERIFY(h.window->isWindowModified());
        QTest::keyClick(siteName, Qt::Key_Backspace);
        QVERIFY(!h.window->isWindowModified());
    }

    void unsavedChanges_askBeforeTheyAreLost()
    {
        test::WindowHarness h;
        setUpSite(h);
        // Cancel: the window stays with its changes.
        h.fake.messages.saveAnswers.push_back(Messages::SaveChoice::Cancel);
        // The queued Cancel answer is used up by this close, which is refused.
        h.window->close();
        QVERIFY(h.window->isVisible());
        QCOMPARE(h.fake.messages.asked.last().text,
                 u"Do you want to save the changes to the project \"Untitled\"?"_s);
        QCOMPARE(h.find<QLineEdit>(u"siteNameField"_s)->text(), u"Garden Tips"_s);

        // Discard on New: the defaults come back.
        h.fake.messages.saveAnswers.push_back(Messages::SaveChoice::Discard);
        press(h, QKeySequence(u"Ctrl+N"_s));
        QCOMPARE(h.find<QLineEdit>(u"siteNameField"_s)->text(), QString());

        // Save on close: an untitled project asks for its file, then the window closes.
        QTest::keyClicks(h.find<QLineEdit>(u"siteNameField"_s), u"Other"_s);
        // An untitled save takes two answers in turn: Save for the prompt, then the file name for
        // the chooser.
        h.fake.messages.saveAnswers.push_back(Messages::SaveChoice::Save);
        h.fake.messages.fileAnswers.push_back(h.fixture.path(u"other.morvane"_s));
        h.window->close();
        QVERIFY(!h.window->isVisible());
        SiteProject saved;
        // Loading from disk confirms that the name typed after the discard is what was written.
        QVERIFY(SiteProject::load(h.fixture.path(u"other.morvane"_s), saved));
        QCOMPARE(saved.input.settings.siteName, u"Other"_s);
    }

    void start_opensTheLastProject_andShowsAMissingArticle()
    {
        test::WindowHarness h;
        setUpSite(h);
        h.fake.messages.fileAnswers.push_back(h.fixture.path(u"garden.morvane"_s));
        press(h, QKeySequence(u"Ctrl+S"_s)); // untitled: Save asks for a file
        QVERIFY(QFileInfo::exists(h.fixture.path(u"garden.morvane"_s)));
        // Destroying the window lets the next h.open behave like a fresh application start.
        h.window.reset();
        QVERIFY(QFile::remove(QDir(h.fixture.articles()).filePath(kArticles.at(2))));

        h.open();
        QVERIFY(h.window->windowTitle().startsWith(u"garden[*] - "_s));
        QCOMPARE(h.find<QLineEdit>(u"siteNameField"_s)->text(), u"Garden Tips"_s);
        // A deleted article keeps its slot: the caption gains " (missing)" and the build input
        // still names the file.
        QCOMPARE(slotCaption(h, 2), u"charlie.txt (missing)"_s);
        QCOMPARE(h.window->buildInput().slots.slot(2).name, u"charlie.txt"_s);
        QVERIFY(!h.window->isWindowModified());

        // Switched off, the next start is a new project.
        h.window->findChild<QAction*>(u"openLastOnStartAction"_s)->trigger();
        // After the option is turned off, reopening starts untitled instead of loading
        // garden.morvane.
        h.window.reset();
        h.open();
        QVERIFY(h.window->windowTitle().startsWith(u"Untitled[*] - "_s));
    }

    void damagedProject_isRefusedAndNothingChanges()
    {
        test::WindowHarness h;
        setUpSite(h);
        // Truncated JSON, so the project file cannot be parsed.
        test::writeFile(h.fixture.path(u"bad.morvane"_s), "{\"format\": ");
        h.fake.messages.fileAnswers.push_back(h.fixture.path(u"bad.morvane"_s));
        press(h, QKeySequence(u"Ctrl+O"_s));
        // Exactly one message is shown. The site name and the modified flag below prove the
        // current project was left untouched.
        QCOMPARE(h.fake.messages.shown.size(), 1);
        QVERIFY2(h.fake.messages.shown.first().text.contains(u"is damaged"_s),
                 qPrintable(h.fake.messages.shown.first().text));
        QCOMPARE(h.find<QLineEdit>(u"siteNameField"_s)->text(), u"Garden Tips"_s);
        QVERIFY(h.window->isWindowModified());
    }

    void build_goesIntoTheProjectsOutputFolder()
    {
        test::WindowHarness h;
        setUpSite(h);
        h.find<QCheckBox>(u"rewriteArticlesBox"_s)->setChecked(false);
        h.fake.messages.fileAnswers.push_back(h.fixture.path(u"sites/garden.morvane"_s));
        // The chooser's answer lies in the sites folder, so that folder must exist before saving.
        QVERIFY(QDir().mkpath(h.fixture.path(u"sites"_s)));
        press(h, QKeySequence(u"Ctrl+Shift+S"_s));
        auto* newProject = h.window->findChild<QAction*>(u"newProjectAction"_s);
        QTest::mouseClick(h.button(u"buildButton"_s), Qt::LeftButton);
        // Another project cannot replace the one being built.
        QVERIFY(!newProject->isEnabled());
        // The build reports its end by showing a message, so the test waits up to 20 s for one.
        QTRY_VERIFY_WITH_TIMEOUT(!h.fake.messages.shown.isEmpty(), 20000);
        QVERIFY(newProject->isEnabled());
        QVERIFY(QFileInfo::exists(h.fixture.path(u"sites/garden-site/template1/index.html"_s)));
        // The site lands in garden-site next to the project file, and no default output folder is
        // created.
        QVERIFY(!QFileInfo::exists(h.fixture.path(u"output"_s)));
        QVERIFY(h.button(u"previewSiteButton"_s)->isEnabled());

        // "Publish Site" publishes that site; the address a publish starts with is saved in the
        // project.
        const QString www = QUrl::fromLocalFile(h.fixture.path(u"www"_s)).toString();
        QString shownDestination = u"not shown"_s;
        // The click at 198 blocks while the modal dialog runs its own loop. This zero-delay timer
        // therefore fires inside that loop and drives the dialog, then rejects it so the click
        // returns.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<PublishDialog*>(QApplication::activeModalWidget());
            // With no modal dialog, shownDestination stays "not shown" and the comparison at 199
            // fails.
            if (!dialog)
                return;
            auto* field = dialog->findChild<QLineEdit*>(u"destinationField"_s);
            shownDestination = field->text();
            field->setText(www);
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"publishButton"_s), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isRunning(), 20000);
            dialog->reject();
        });
        QTest::mouseClick(h.button(u"publishSiteButton"_s), Qt::LeftButton);
        // The project had no publish address yet, so the dialog opened with an empty destination
        // field.
        QCOMPARE(shownDestination, QString());
        QVERIFY(QFileInfo::exists(h.fixture.path(u"www/index.html"_s)));
        // Publishing stored the new address in the project, which marks the window modified until
        // Ctrl+S.
        QVERIFY(h.window->isWindowModified());
        press(h, QKeySequence(u"Ctrl+S"_s));
        SiteProject saved;
        QVERIFY(SiteProject::load(h.fixture.path(u"sites/garden.morvane"_s), saved));
        QCOMPARE(saved.publishDestination, www);
    }
};

QTEST_MAIN(ProjectWindowTest)
#include "tst_projectwindow.moc"
