/*
 * Drives a real MainWindow through WindowHarness, one fresh harness per test, so no files,
 * settings or window outlive a test. Each test places files in the fixture's folders, opens the
 * window, acts the way a user does (clicks, typed text, keys, accessibility actions), then checks
 * widgets found by object name, the build input the window reports, and what the fake services
 * recorded. Dialog answers come from queues on the fake messages (saveAnswers, confirmAnswers,
 * folderAnswers, actionAnswers). The dialogs the window raised are kept in shown, warned and
 * offered, and the folders and addresses it asked to open are kept on the fake launcher.
 */
#include "WindowHarness.h"
#include "mainwindow/MainWindowTexts.h"
#include "platform/Timing.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>
#include <QtTest>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// The name a screen reader announces. On Linux an editable combo box's name would be its text, and
// its label would reach the reader through the label relation instead.
QString accessibleName(QWidget* widget)
{
    // A widget with no accessibility interface gets an empty name, which the every-control test
    // then reports as unnamed.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return {};
    // For an editable combo box the name comes from the first widget linked by a Label relation.
    // With no such relation the loop does not run, and the combo box's own Name is used after all.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable()) {
        // Each pair is the related interface and its relation flags. Only the first pair is read,
        // because the body returns at once.
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
            return label->text(QAccessible::Name);
    }
    // Every other widget is named by its own Name text, which for buttons is compared to their
    // caption elsewhere.
    return accessible->text(QAccessible::Name);
}

// Slot labels show empty or filled through the WindowText role of their palette: red while empty,
// blue once filled, as the slot tests compare.
QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// Each private slot is one test run by QTEST_MAIN. A slot with the same name plus _data supplies
// rows, and the test runs once for each row.
class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Checks the whole first screen: title, visible panel, checked tab, variations, images,
    // article count, slots, buttons and window size.
    void startUp_showsStepOneWithTheDefaults()
    {
        test::WindowHarness h;
        // With Aurora.jpg added beside the image the fixture ships, Aurora.jpg is the selected
        // image once the window opens, and it has a preview.
        test::writeJpeg(h.fixture.path(u"appimages/Aurora.jpg"_s));
        // The article folder at start is the application folder, so this one .txt file is the
        // single article found (filesFoundLabel "1").
        test::writeFile(h.fixture.path(u"first article.txt"_s), "Hello");
        // The variations are the template sets found, in natural order.
        h.fixture.addTemplateSet(u"10"_s);
        // The list must read 1, 2, 10. A numeric-aware order puts 2 before 10, where plain string
        // order would give 1, 10, 2.
        h.fixture.addTemplateSet(u"2"_s);
        MainWindow& window = h.open();

        // A new project's name comes first; "[*]" marks unsaved changes.
        QCOMPARE(window.windowTitle(), u"Untitled[*] - Morvane PRO 1.0.19 "_s);
        // The title carries "[*]", but an unmodified window does not render it, so a fresh project
        // must not count as changed.
        QVERIFY(!window.isWindowModified());
        QCOMPARE(h.label(u"appNameLabel"_s)->text(), u"Morvane PRO"_s);
        QVERIFY(h.find(u"articlePanel"_s)->isVisible());
        QVERIFY(!h.find(u"settingsPanel"_s)->isVisible() && !h.find(u"buildPanel"_s)->isVisible());
        QVERIFY(h.button(u"stepTab0"_s)->isChecked());
        QVERIFY(!h.button(u"stepTab1"_s)->isChecked() && !h.button(u"stepTab2"_s)->isChecked());
        // Only the presence of the rewrite frame is checked, not its state.
        QVERIFY(h.find(u"rewriteFrame"_s) != nullptr);

        // The combo box starts on "1", the first of the variations offered.
        auto* variation = h.find<QComboBox>(u"variationList"_s);
        QCOMPARE(variation->currentText(), u"1"_s);
        QStringList offered;
        for (int n = 0; n < variation->count(); ++n)
            offered.append(variation->itemText(n));
        QCOMPARE(offered, (QStringList{u"1"_s, u"2"_s, u"10"_s}));
        // Only these can be chosen: nothing can be typed in.
        QVERIFY(!variation->isEditable());
        QListWidget* images = h.list(u"backgroundList"_s);
        QCOMPARE(images->selectedItems().size(), 1);
        QCOMPARE(images->selectedItems().first()->text(), u"Aurora.jpg"_s);
        QVERIFY(!h.label(u"backgroundPreview"_s)->pixmap().isNull());

        // The article folder at start is the application folder.
        QCOMPARE(window.buildInput().articles.folder(), QDir(h.fixture.app()).absolutePath());
        // One entry in the list, matching the one .txt file written above.
        QCOMPARE(h.list(u"articleList"_s)->count(), 1);
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"1"_s);
        // All five slots (0 to 4) start empty: "Not Selected" in red, and each slot's video button
        // can be used.
        for (int n = 0; n < 5; ++n) {
            QCOMPARE(h.label(u"slotLabel"_s + QString::number(n))->text(), u"Not Selected"_s);
            QCOMPARE(textColour(h.label(u"slotLabel"_s + QString::number(n))), QColor(Qt::red));
            QVERIFY(h.button(u"getFromVideoButton"_s + QString::number(n))->isEnabled());
        }
        // Slot 0 is worded as the main article, the others as numbered featured articles.
        QCOMPARE(h.button(u"slotButton0"_s)->text(), u"Use Selected Article as the Main Article"_s);
        QCOMPARE(h.button(u"slotButton3"_s)->text(), u"Use Selected Article as Featured Article #3"_s);
        // Preview Site stays disabled while the output folder holds no built site.
        QVERIFY(!h.button(u"previewSiteButton"_s)->isEnabled());
        // Load Demo and Build are usable from the start, even with no slots filled.
        QVERIFY(h.button(u"loadDemoButton"_s)->isEnabled() && h.button(u"buildButton"_s)->isEnabled());

        // Resizable, down to a size that fits a 1024 x 600 screen and a 1366 x 768 one at 150%,
        // and opened no larger than the screen.
        QVERIFY(window.minimumSize().width() < window.maximumSize().width());
        // Worked bound: 1366 / 1.5 − 10 ≈ 900.7, so the minimum width must be at most 900. For
        // height, 768 / 1.5 − 40 = 472.
        QVERIFY(window.minimumSize().width() <= 1366 / 1.5 - 10);
        QVERIFY(window.minimumSize().height() <= 768 / 1.5 - 40);
        const QRect available = window.screen()->availableGeometry();
        // If the screen is smaller than the window's minimum, the window cannot shrink below that
        // minimum, so the larger of the two is the limit.
        QVERIFY(window.width() <= std::max(available.width(), window.minimumWidth()));
        QVERIFY(window.height() <= std::max(available.height(), window.minimumHeight()));
    }

    // Placement saved on close is read back by a new window on the same application folder.
    void placement_isRememberedBetweenRuns()
    {
        test::WindowHarness h;
        MainWindow& window = h.open();
        // Making the height 21 pixels above the minimum lets the check below tell a remembered
        // height from one that only fell back to the minimum.
        window.setGeometry(QRect(QPoint(40, 30), window.minimumSize() + QSize(0, 21)));
        const QRect placed = window.geometry();
        // If closing asks whether to save the project, the queued Discard answers it, so the close
        // goes through.
        h.fake.messages.saveAnswers.push_back(Messages::SaveChoice::Discard);
        window.close();
        // A second window, built after the first has closed, must take over the saved height.
        MainWindow again(h.fake.services(), AppFolders::single(h.fixture.app()));
        QCOMPARE(again.height(), placed.height());
        QVERIFY(again.height() != again.minimumHeight());
    }

    // Six text fields start empty and seven hold preset texts. Each row names a field and its
    // expected text.
    void startUp_settingsFieldsHoldTheDefaults_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // The row name doubles as the object name of each empty field.
        for (const char* empty : {"siteNameField", "siteHeadlineField", "siteDescriptionField", "footerField",
                                  "siteVideoIdField", "siteAddressField"})
            QTest::newRow(empty) << QString::fromLatin1(empty) << QString();
        QTest::newRow("featured") << u"featuredTextField"_s << u"Featured Articles"_s;
        QTest::newRow("read more") << u"readMoreField"_s << u"Read More"_s;
        QTest::newRow("more articles") << u"moreArticlesField"_s << u"More Articles"_s;
        QTest::newRow("ad title") << u"adTitleField"_s << u"Learn How to YXZ."_s;
        QTest::newRow("ad description")
            << u"adDescriptionField"_s << u"Learn How to XYZ with just some clicks."_s;
        QTest::newRow("button text") << u"buttonTextField"_s << u"Learn More"_s;
        QTest::newRow("button url") << u"buttonAddressField"_s << u"http://"_s;
    }
    // Looks each field up by object name. QVERIFY stops the row before a missing field could be
    // dereferenced.
    void startUp_settingsFieldsHoldTheDefaults()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        test::WindowHarness h;
        h.open();
        auto* edit = h.find<QLineEdit>(field);
        QVERIFY(edit);
        QCOMPARE(edit->text(), value);
    }

    // With the fixture's only background image deleted, nothing is listed, no preview is shown and
    // the build input names no background.
    void startUp_emptyImageFolderSelectsNothing()
    {
        test::WindowHarness h;
        QFile::remove(h.fixture.background());
        h.open();
        QCOMPARE(h.list(u"backgroundList"_s)->count(), 0);
        QVERIFY(h.label(u"backgroundPreview"_s)->pixmap().isNull());
        QVERIFY(h.window->buildInput().settings.backgroundFile.isEmpty());
    }

    // Checks the rule-file load: a 500 ms pause before the "loading" label appears, and the load
    // finishing later with the label hidden again.
    void startUp_rulesLoadOffTheWindowThread()
    {
        test::WindowHarness h;
        // A rule file in the application folder gives the load something to read.
        test::writeFile(h.fixture.path(u"rwdb.cfg"_s), "{big|large}\n");
        // Pauses that end when the test says so.
        struct HeldTiming final : Timing {
            QList<std::pair<std::chrono::milliseconds, std::function<void()>>> held;
            void after(std::chrono::milliseconds delay, QObject*, std::function<void()> then) override
            {
                held.append({delay, std::move(then)});
            }
        } timing;
        // The window takes the fake services one by one here so that the held timing replaces the
        // harness's own.
        MainWindow window({h.fake.messages, h.fake.launcher, h.fake.clipboard, timing},
                          AppFolders::single(h.fixture.app()));
        window.show();
        auto* wait = window.findChild<QLabel*>(u"pleaseWaitLabel"_s);
        // Right after show() nothing has run yet: the label is still hidden and exactly one 500 ms
        // pause has been asked for.
        QVERIFY(wait->isHidden());
        QCOMPARE(timing.held.size(), 1);
        QCOMPARE(timing.held.first().first, std::chrono::milliseconds(500));

        // Ending the pause by hand shows the loading text at once. The label is still visible
        // after the callback returns, so the load did not finish inside that call. QTRY_COMPARE
        // spins the event loop until the window reports the finish and hides the label.
        timing.held.first().second();
        QCOMPARE(wait->text(), u"Please Wait (Loading Data)..."_s);
        QVERIFY(wait->isVisible());
        QTRY_COMPARE(wait->text(), u"Please Wait ..."_s);
        QVERIFY(wait->isHidden());
    }

    // Text typed on Step 2 survives moving to Step 3 and back, and reaches the build input.
    void steps_switchAndKeepTypedText()
    {
        test::WindowHarness h;
        h.open();
        auto* name = h.find<QLineEdit>(u"siteNameField"_s);
        QTest::mouseClick(h.button(u"stepTab1"_s), Qt::LeftButton);
        QVERIFY(h.find(u"settingsPanel"_s)->isVisible());
        // keyClicks types key by key the way a user does, so the field's edit signals fire as they
        // would in use.
        QTest::keyClicks(name, u"My Site"_s);
        QTest::mouseClick(h.button(u"stepTab2"_s), Qt::LeftButton);
        QVERIFY(h.find(u"buildPanel"_s)->isVisible() && !h.find(u"settingsPanel"_s)->isVisible());
        QVERIFY(h.button(u"stepTab2"_s)->isChecked() && !h.button(u"stepTab1"_s)->isChecked());
        // Clicking the selected step changes nothing.
        QTest::mouseClick(h.button(u"stepTab2"_s), Qt::LeftButton);
        QVERIFY(h.find(u"buildPanel"_s)->isVisible() && h.button(u"stepTab2"_s)->isChecked());
        QTest::mouseClick(h.button(u"stepTab1"_s), Qt::LeftButton);
        QCOMPARE(name->text(), u"My Site"_s);
        QCOMPARE(h.window->buildInput().settings.siteName, u"My Site"_s);
    }

    // Tab from the Instructions link walks the three step tabs in order, and both Space and Return
    // open the focused tab's panel.
    void steps_keyboardReachesAndSwitchesTheTabs()
    {
        test::WindowHarness h;
        h.open();
        // Focus moves only inside the active window, so the window is made active before keys are
        // sent.
        QApplication::setActiveWindow(h.window.get());
        // From the "Instructions" link, Tab moves to the step tabs in order.
        h.button(u"instructionsLink"_s)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), h.find(u"stepTab0"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), h.find(u"stepTab1"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(h.find(u"settingsPanel"_s)->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), h.find(u"stepTab2"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(h.find(u"buildPanel"_s)->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab after the last step tab goes on to the Load Demo button.
        QCOMPARE(QApplication::focusWidget(), h.find(u"loadDemoButton"_s));
    }

    // Each slot button fills its slot from the selected article, or empties an already filled
    // slot.
    void slotButtons_fillAndEmptySlots()
    {
        test::WindowHarness h;
        h.fixture.addArticle(u"a.txt"_s, "A");
        h.fixture.addArticle(u"b.txt"_s, "B");
        h.open();
        h.chooseFolder(h.fixture.articles());

        // Nothing selected: the button refuses.
        QTest::mouseClick(h.button(u"slotButton0"_s), Qt::LeftButton);
        QCOMPARE(h.fake.messages.shown.size(), 1);
        QCOMPARE(h.fake.messages.shown.first().title, u"Error"_s);
        QCOMPARE(h.fake.messages.shown.first().text, u"Please select an article."_s);
        QCOMPARE(h.label(u"slotLabel0"_s)->text(), u"Not Selected"_s);

        h.clickArticle(u"b.txt"_s);
        QTest::mouseClick(h.button(u"slotButton0"_s), Qt::LeftButton);
        QCOMPARE(h.label(u"slotLabel0"_s)->text(), u"b.txt"_s);
        QCOMPARE(textColour(h.label(u"slotLabel0"_s)), QColor(Qt::blue));
        QCOMPARE(h.button(u"slotButton0"_s)->text(), u"Remove Article (Main Article)"_s);
        // The same file goes into a second slot.
        QTest::mouseClick(h.button(u"slotButton4"_s), Qt::LeftButton);
        QCOMPARE(h.label(u"slotLabel4"_s)->text(), u"b.txt"_s);
        QCOMPARE(h.button(u"slotButton4"_s)->text(), u"Remove Article ( #4)"_s);
        // The slot keeps the full path of the file inside the chosen article folder, not only its
        // name.
        QCOMPARE(h.window->buildInput().slots.slot(4).path, QDir(h.fixture.articles()).filePath(u"b.txt"_s));
        // A filled slot empties, whatever is selected.
        QTest::mouseClick(h.button(u"slotButton4"_s), Qt::LeftButton);
        QCOMPARE(h.label(u"slotLabel4"_s)->text(), u"Not Selected"_s);
        QCOMPARE(textColour(h.label(u"slotLabel4"_s)), QColor(Qt::red));
        QCOMPARE(h.button(u"slotButton4"_s)->text(), u"Use Current Article as Article #4"_s);
        QCOMPARE(h.fake.messages.shown.size(), 1);
    }

    // Six double-clicks fill slots 0 to 4 in list order. The sixth finds no empty slot and changes
    // none.
    void doubleClick_fillsTheFirstEmptySlot()
    {
        test::WindowHarness h;
        const QStringList names = {u"1.txt"_s, u"2.txt"_s, u"3.txt"_s, u"4.txt"_s, u"5.txt"_s, u"6.txt"_s};
        for (const QString& name : names)
            h.fixture.addArticle(name, "x");
        h.open();
        h.chooseFolder(h.fixture.articles());
        for (const QString& name : names)
            h.doubleClickArticle(name);
        // The sixth double-click finds no empty slot.
        for (int n = 0; n < 5; ++n)
            QCOMPARE(h.label(u"slotLabel"_s + QString::number(n))->text(), names.at(n));
        // Emptying slot 2 makes it the first empty slot, so the next double-click lands there and
        // nowhere else.
        QTest::mouseClick(h.button(u"slotButton2"_s), Qt::LeftButton);
        h.doubleClickArticle(u"6.txt"_s);
        QCOMPARE(h.label(u"slotLabel2"_s)->text(), u"6.txt"_s);
        // Enter on the selected file does what a double-click does.
        QTest::mouseClick(h.button(u"slotButton3"_s), Qt::LeftButton);
        h.clickArticle(u"1.txt"_s);
        QTest::keyClick(h.list(u"articleList"_s), Qt::Key_Return);
        QCOMPARE(h.label(u"slotLabel3"_s)->text(), u"1.txt"_s);
        // None of these steps raised a dialog, including the double-click that found no empty
        // slot.
        QVERIFY(h.fake.messages.shown.isEmpty());
    }

    // Changing the article folder recounts its .txt files, leaves the filled slots alone, and
    // refuses a folder that does not exist.
    void folderChange_countsFilesAndKeepsSlots()
    {
        test::WindowHarness h;
        h.fixture.addArticle(u"a.txt"_s, "A");
        h.fixture.addArticle(u"b.txt"_s, "B");
        // notes.md is not a .txt file, so only a.txt and b.txt are counted (2).
        h.fixture.addArticle(u"notes.md"_s, "not an article");
        // c.txt goes in the fixture's "other" folder, which is counted on its own below (1).
        h.fixture.addArticle(u"c.txt"_s, "C", u"other"_s);
        QDir().mkpath(h.fixture.path(u"empty"_s));
        h.open();
        h.chooseFolder(h.fixture.articles());
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"2"_s);
        h.doubleClickArticle(u"a.txt"_s);

        h.chooseFolder(h.fixture.path(u"other"_s));
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"1"_s);
        // a.txt stays in the main slot even though the folder now shown no longer holds it.
        QCOMPARE(h.label(u"slotLabel0"_s)->text(), u"a.txt"_s);
        h.chooseFolder(h.fixture.path(u"empty"_s));
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"0"_s);

        // A folder that does not exist is refused and the folder stays.
        h.chooseFolder(h.fixture.path(u"missing"_s));
        QCOMPARE(h.fake.messages.shown.size(), 1);
        QCOMPARE(h.fake.messages.shown.first().title, u"Error"_s);
        QCOMPARE(h.window->buildInput().articles.folder(), h.fixture.path(u"empty"_s));

        // "Browse..." takes the folder the chooser returns; "Open Folder" opens the current one.
        h.fake.messages.folderAnswers.push_back(h.fixture.articles());
        QTest::mouseClick(h.button(u"browseFolderButton"_s), Qt::LeftButton);
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"2"_s);
        QTest::mouseClick(h.button(u"openArticleFolderLink"_s), Qt::LeftButton);
        // The launcher receives the path with native separators.
        QCOMPARE(h.fake.launcher.folders, QStringList{QDir::toNativeSeparators(h.fixture.articles())});
    }

    // Refresh lists an image added after the window opened, and Open Folder opens the shipped
    // image folder.
    void images_refreshAndOpenFolder()
    {
        test::WindowHarness h;
        h.open();
        QTest::mouseClick(h.button(u"stepTab1"_s), Qt::LeftButton);
        QCOMPARE(h.list(u"backgroundList"_s)->count(), 1);
        test::writeJpeg(h.fixture.path(u"appimages/Added.jpg"_s));
        QTest::mouseClick(h.button(u"refreshImagesLink"_s), Qt::LeftButton);
        QCOMPARE(h.list(u"backgroundList"_s)->count(), 2);
        // The selection stays on the image it was on.
        QCOMPARE(h.window->buildInput().settings.backgroundFile, u"Image1.jpg"_s);
        QTest::mouseClick(h.button(u"openImageFolderLink"_s), Qt::LeftButton);
        QCOMPARE(h.fake.launcher.folders,
                 QStringList{QDir::toNativeSeparators(QDir(h.fixture.app()).filePath(u"appimages"_s))});
    }

    // Installed: the user's own images follow the shipped ones, and "Open Folder" opens (and makes)
    // the user's folder.
    void images_theUsersFollowTheShippedOnes()
    {
        test::WindowHarness h;
        QTemporaryDir user;
        const QString own = QDir(user.path()).filePath(u"appimages"_s);
        test::writeJpeg(QDir(own).filePath(u"Aaa.jpg"_s));
        // The window is built by hand instead of through open(), so that it gets a user folder
        // separate from the application folder, plus an output folder inside it.
        h.window = std::make_unique<MainWindow>(
            h.fake.services(),
            AppFolders{h.fixture.app(), user.path(), QDir(user.path()).filePath(u"output"_s)});
        h.window->show();
        QListWidget* images = h.list(u"backgroundList"_s);
        // The user's Aaa.jpg comes after Image1.jpg even though its name sorts first. The order
        // follows the folder each image comes from, not the file names.
        QCOMPARE(images->count(), 2);
        QCOMPARE(images->item(0)->text(), u"Image1.jpg"_s);
        QCOMPARE(images->item(1)->text(), u"Aaa.jpg"_s);
        QCOMPARE(h.window->buildInput().settings.backgroundPath(), h.fixture.background());
        // Choosing the second row moves the background path into the user's image folder.
        images->setCurrentRow(1);
        QCOMPARE(h.window->buildInput().settings.backgroundPath(), QDir(own).filePath(u"Aaa.jpg"_s));

        // With the user's image folder deleted, Open Folder still opens that path and creates the
        // folder again, as the last check shows.
        QVERIFY(QDir(own).removeRecursively());
        QTest::mouseClick(h.button(u"openImageFolderLink"_s), Qt::LeftButton);
        QCOMPARE(h.fake.launcher.folders, QStringList{QDir::toNativeSeparators(own)});
        QVERIFY(QFileInfo(own).isDir());
    }

    // The window's icon is the SVG of the program data (read through Qt's SVG image plugin).
    void windowIcon_comesFromTheProgramData()
    {
        test::WindowHarness h;
        // The SVG must be in the application folder before the window is built, since the icon is
        // checked right after open().
        QVERIFY(QFile::copy(QStringLiteral(MORVANE_SOURCE_DIR "/data/morvane.svg"),
                            h.fixture.path(u"morvane.svg"_s)));
        h.open();
        QVERIFY(!h.window->windowIcon().pixmap(QSize(32, 32)).isNull());
    }

    // Every focusable control of the main window must have an accessible name, and a button with a
    // caption must be named by that caption.
    void accessibleNames_everyControlIsNamed()
    {
        test::WindowHarness h;
        h.open();
        QStringList unnamed;
        QStringList wrong;
        const QList<QWidget*> widgets = h.window->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            // The combo box's own line edit and popup speak for the combo box.
            if (widget->focusPolicy() == Qt::NoFocus || widget->window() != h.window.get() ||
                widget->parentWidget()->inherits("QComboBox"))
                continue;
            const QString name = accessibleName(widget);
            // A missing name is recorded as "objectName ClassName"; a wrong one as "objectName:
            // name". All failures are reported together.
            if (name.isEmpty())
                unnamed.append(widget->objectName() + u' ' +
                               QString::fromLatin1(widget->metaObject()->className()));
            else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                     button && !button->text().isEmpty() && name != button->text())
                wrong.append(button->objectName() + u": "_s + name);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", "_s)));
    }

    // Each row pairs a control with the name a screen reader must announce, usually the text of
    // the label beside it.
    void accessibleNames_fieldsAndListsTakeTheirLabels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder") << u"articleFolderField"_s << u"Select a Folder with Articles:"_s;
        QTest::newRow("articles") << u"articleList"_s << u"Articles:"_s;
        QTest::newRow("site name") << u"siteNameField"_s << u"Site Name:"_s;
        QTest::newRow("footer") << u"footerField"_s << u"Site Footer Text:"_s;
        QTest::newRow("featured text") << u"featuredTextField"_s << u"\"Featured Articles\" Text:"_s;
        QTest::newRow("site url") << u"siteAddressField"_s << u"Site Address (optional):"_s;
        QTest::newRow("button url") << u"buttonAddressField"_s << u"Link Button to:"_s;
        QTest::newRow("video id") << u"siteVideoIdField"_s << u"YouTube Video id:"_s;
        QTest::newRow("images") << u"backgroundList"_s << u"Select Background Image (Headline Section)"_s;
        QTest::newRow("variation") << u"variationList"_s << u"Website Template Variation"_s;
        // Slot labels are announced with their role and their content, e.g. "Main article: Not
        // Selected".
        QTest::newRow("main slot") << u"slotLabel0"_s << u"Main article: Not Selected"_s;
        QTest::newRow("featured slot") << u"slotLabel3"_s << u"Featured article 3: Not Selected"_s;
        QTest::newRow("step tab") << u"stepTab1"_s << u"Step 2: Customize a Couple of Things"_s;
        QTest::newRow("rewrite") << u"rewriteArticlesBox"_s << u"Rewrite Articles "_s;
    }
    // Runs once per row. QVERIFY stops the row before a missing control could be passed on.
    void accessibleNames_fieldsAndListsTakeTheirLabels()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        test::WindowHarness h;
        h.open();
        QWidget* widget = h.find(control);
        QVERIFY(widget);
        QCOMPARE(accessibleName(widget), name);
    }

    // The help dialog is modal, so clicking Instructions blocks until the dialog closes. The
    // checks are therefore queued with singleShot(0), which runs inside the dialog's own event
    // loop and closes the dialog at the end.
    void helpWindow_isModalWithItsTextsAndLink()
    {
        test::WindowHarness h;
        h.open();
        // Opened twice, to show the dialog can be opened again after closing.
        for (int time = 0; time < 2; ++time) {
            // A failed check inside the lambda returns from the lambda early, leaving checked
            // false, and the check after the click then fails the test.
            bool checked = false;
            QTimer::singleShot(0, h.window.get(), [&] {
                auto* help = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(help);
                QCOMPARE(help->objectName(), u"helpWindow"_s);
                QCOMPARE(help->windowTitle(), u"Quick Instructions"_s);
                QStringList texts;
                for (const QLabel* label : help->findChildren<QLabel*>())
                    texts.append(label->text());
                QVERIFY(texts.contains(u"Quick Instructions and Frequently Asked Questions"_s));
                QVERIFY(texts.contains(
                    u"Important: Please notice that we don't give support for customizations."_s));
                // Where a changed template set goes to take the place of the shipped one.
                const QString app = QDir::toNativeSeparators(h.fixture.app());
                // The override text is filled in with the application folder twice and the image
                // folder, all in native separators.
                QVERIFY(texts.contains(mainwindowtexts::kHelpTemplateOverride.arg(
                    app, app, QDir::toNativeSeparators(h.fixture.path(u"appimages"_s)))));
                // Exactly 14 labels, so no text is missing and none is added.
                QCOMPARE(texts.size(), 14);
                for (const QLabel* label : help->findChildren<QLabel*>()) {
                    // Every label starting with "Tip:" is drawn navy on yellow.
                    if (label->text().startsWith(u"Tip:"_s)) {
                        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
                        QCOMPARE(label->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));
                    }
                }
                QTest::mouseClick(help->findChild<QAbstractButton*>(u"metaTagsArticleLink"_s),
                                  Qt::LeftButton);
                QTest::mouseClick(help->findChild<QAbstractButton*>(u"closeButton"_s), Qt::LeftButton);
                checked = true;
            });
            QTest::mouseClick(h.button(u"instructionsLink"_s), Qt::LeftButton);
            QVERIFY(checked);
            QVERIFY(!QApplication::activeModalWidget());
        }
        // One click of the link per opening gives two addresses, the first being the meta-keywords
        // article on https.
        QCOMPARE(h.fake.launcher.addresses.size(), 2);
        QCOMPARE(h.fake.launcher.addresses.first(), mainwindowtexts::kMetaKeywordsArticle);
        QVERIFY(h.fake.launcher.addresses.first().startsWith(u"https://"_s));
    }

    // Open Output Folder only says there is no site while output/template1 is missing. Once the
    // folder exists it warns first and then opens it.
    void openOutputFolder_saysNoSiteOrWarnsThenOpens()
    {
        test::WindowHarness h;
        h.open();
        QAbstractButton* open = h.button(u"openOutputFolderButton"_s);
        // No site yet: that alone is said.
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(h.fake.messages.shown.size(), 1);
        QCOMPARE(h.fake.messages.shown.at(0).title, u"Info"_s);
        QVERIFY(h.fake.messages.shown.at(0).text.startsWith(u"There is no site"_s));
        QVERIFY(h.fake.launcher.folders.isEmpty());

        // Creating the template1 output folder is enough for a site to count as present.
        QDir().mkpath(h.fixture.path(u"output/template1"_s));
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(h.fake.messages.shown.size(), 2);
        QCOMPARE(h.fake.messages.shown.at(1).title, u"Important"_s);
        QCOMPARE(
            h.fake.messages.shown.at(1).text,
            u"Instructions: Copy all the files to your website. Please make a backup of these files as they "
            u"will be deleted the next time you make a site."_s);
        // The opened path ends with a separator.
        QCOMPARE(h.fake.launcher.folders,
                 QStringList{QDir::toNativeSeparators(h.fixture.path(u"output/template1"_s) + u'/')});
        // The launcher worked, so no failure dialog with a copy action was offered.
        QVERIFY(h.fake.messages.offered.isEmpty());
    }

    // Without a file manager or browser each opening says where the folder or page is, and
    // "Copy Path" puts that path on the clipboard.
    void opening_failsWithThePathToCopy_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("says");
        QTest::newRow("Open Folder") << u"openArticleFolderLink"_s << u"articles"_s << u"no file manager"_s;
        QTest::newRow("Open Folder of the images")
            << u"openImageFolderLink"_s << u"appimages"_s << u"no file manager"_s;
        QTest::newRow("Open Output Folder")
            << u"openOutputFolderButton"_s << u"output/template1/"_s << u"no file manager"_s;
        QTest::newRow("Preview Site")
            << u"previewSiteButton"_s << u"output/template1/index.html"_s << u"no web browser"_s;
    }
    // With the launcher failing, each button twice raises an Error dialog that gives the path and
    // offers Copy Path.
    void opening_failsWithThePathToCopy()
    {
        QFETCH(QString, button);
        QFETCH(QString, path);
        QFETCH(QString, says);
        test::WindowHarness h;
        // A built index.html lets Open Output Folder and Preview Site go as far as the launcher
        // instead of stopping at "no site".
        test::writeFile(h.fixture.path(u"output/template1/index.html"_s), "<html></html>");
        h.open();
        h.chooseFolder(h.fixture.articles());
        h.fake.launcher.fails = true;
        // The first failure dialog is answered without copying (false), the second with Copy Path
        // (true).
        h.fake.messages.actionAnswers = {false, true};
        const QString native = QDir::toNativeSeparators(h.fixture.path(path));
        for (int time = 0; time < 2; ++time) {
            // Clicks the step tabs in turn until the button is on a visible panel, since each
            // button lives on one step.
            for (int step = 0; step < 3; ++step) { // the step that shows the button
                if (h.button(button)->isVisible())
                    break;
                QTest::mouseClick(h.button(u"stepTab"_s + QString::number(step)), Qt::LeftButton);
            }
            QTest::mouseClick(h.button(button), Qt::LeftButton);
            QCOMPARE(h.fake.messages.offered.size(), time + 1);
            const QString text = h.fake.messages.offered.last().text;
            // The path must stand on its own line, right before the "[Copy Path]" action.
            QVERIFY2(text.contains(says) && text.contains(u'\n' + native + u"\n[Copy Path]"_s),
                     qPrintable(text));
            QCOMPARE(h.fake.messages.offered.last().title, u"Error"_s);
        }
        // OK the first time copies nothing, "Copy Path" the second time copies the path whole.
        QCOMPARE(h.fake.clipboard.sets, 1);
        QCOMPARE(h.fake.clipboard.text, native);
    }

    // Each row breaks one thing; its expected warnings appear in the check dialog. "all well"
    // expects no dialog at all.
    void build_checksBeforeBuilding_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("same article twice")
            << u"slots"_s
            << QStringList{u"\"a.txt\" is in two slots: Main article and Featured article 2."_s};
        QTest::newRow("no site name")
            << u"name"_s << QStringList{u"The site name is empty: every page would have an empty title."_s};
        QTest::newRow("dead ad button") << u"button"_s
                                        << QStringList{u"The ad button links to no address (\"http://\"): it "
                                                       u"would be a dead button on every page."_s};
        QTest::newRow("site address")
            << u"address"_s
            << QStringList{
                   u"The site address \"example.com\" is not of the form http://host/ or https://host/: "
                   u"the build will refuse it."_s};
        QTest::newRow("all well") << u"none"_s << QStringList();
    }
    // Checks the warnings raised before a build, and that Go Back and Build Anyway each do what
    // they say.
    void build_checksBeforeBuilding()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, warnings);
        test::WindowHarness h;
        for (const QString& name : {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s, u"e.txt"_s})
            h.fixture.addArticle(name, "Some text.");
        h.open();
        h.chooseFolder(h.fixture.articles());
        // fillSlots puts a.txt to e.txt into slots 0 to 4 in order.
        h.fillSlots();
        // Everything in order, but for the change of the row.
        h.find<QLineEdit>(u"siteNameField"_s)->setText(change == u"name" ? QString() : u"My Site"_s);
        h.find<QLineEdit>(u"buttonAddressField"_s)
            ->setText(change == u"button" ? u"http://"_s : u"https://example.org/offer"_s);
        h.find<QLineEdit>(u"siteAddressField"_s)
            ->setText(change == u"address" ? u"example.com"_s : QString());
        // Empties slot 2 (Featured article 2, holding c.txt) and fills it with a.txt, which
        // already fills the main slot.
        if (change == u"slots") {
            QTest::mouseClick(h.button(u"slotButton2"_s), Qt::LeftButton);
            h.clickArticle(u"a.txt"_s);
            QTest::mouseClick(h.button(u"slotButton2"_s), Qt::LeftButton);
        }
        const QString site = h.fixture.path(u"output/template1/index.html"_s);

        // "Go Back" builds nothing.
        h.fake.messages.confirmAnswers = {false};
        QTest::mouseClick(h.button(u"buildButton"_s), Qt::LeftButton);
        if (warnings.isEmpty()) {
            QVERIFY(h.fake.messages.warned.isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(!h.fake.messages.shown.isEmpty(), 20000);
            QVERIFY(QFile::exists(site));
            return;
        }
        QCOMPARE(h.fake.messages.warned.size(), 1);
        const QString dialog = h.fake.messages.warned.first().text;
        QCOMPARE(h.fake.messages.warned.first().title, u"Check Your Site"_s);
        // Worked example for the "name" row: "Before building, please look at this:\n\n- The site
        // name is empty: …\n[Build Anyway] [Go Back]".
        QCOMPARE(dialog, u"Before building, please look at this:\n\n- "_s + warnings.join(u"\n- "_s) +
                             u"\n[Build Anyway] [Go Back]"_s);
        // After Go Back the Build button is usable again, and nothing was built or reported.
        QTest::qWait(50);
        QVERIFY(h.button(u"buildButton"_s)->isEnabled());
        QVERIFY(!QFile::exists(site) && h.fake.messages.shown.isEmpty());

        // "Build Anyway" builds (or meets the build's own refusal of the address).
        h.fake.messages.confirmAnswers = {true};
        QTest::mouseClick(h.button(u"buildButton"_s), Qt::LeftButton);
        QCOMPARE(h.fake.messages.warned.size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!h.fake.messages.shown.isEmpty(), 20000);
        QCOMPARE(QFile::exists(site), change != u"address");
    }

    // Two ways the output folder cannot be written: no write permission, or a plain file where the
    // folder should be.
    void build_saysWhenTheOutputFolderCannotBeWritten_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("a file in its place") << false;
    }
    void build_saysWhenTheOutputFolderCannotBeWritten()
    {
        QFETCH(bool, readOnly);
        // The superuser writes past permission bits, so the read-only row could not fail and is
        // skipped.
        if (readOnly && ::geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        test::WindowHarness h;
        h.fixture.addArticle(u"a.txt"_s, "x");
        const QString output = h.fixture.path(u"output"_s);
        if (readOnly) {
            QDir().mkpath(output);
            // The owner may read and enter the folder but not write in it.
            QFile::setPermissions(output, QFile::ReadOwner | QFile::ExeOwner);
        } else {
            test::writeFile(output, "not a folder");
        }
        h.open();
        QTest::mouseClick(h.button(u"buildButton"_s), Qt::LeftButton);
        // Write permission is restored before the checks, so that a failing check, which returns
        // early, cannot leave the temporary folder impossible to delete.
        if (readOnly)
            QFile::setPermissions(output, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(h.fake.messages.shown.size(), 1);
        // The message must say the folder cannot be written and end with its native path.
        QVERIFY2(h.fake.messages.shown.first().text.contains(u"cannot be written"_s) &&
                     h.fake.messages.shown.first().text.endsWith(QDir::toNativeSeparators(output)),
                 qPrintable(h.fake.messages.shown.first().text));
    }

    // When the chosen article folder is deleted, the window shows that it is gone, keeps it as the
    // chosen folder, and leaves that state on a new choice.
    void articleFolder_thatDisappearsStaysShownAsGone()
    {
        test::WindowHarness h;
        h.fixture.addArticle(u"a.txt"_s, "A");
        h.fixture.addArticle(u"b.txt"_s, "B", u"other"_s);
        h.open();
        auto* tree = h.find<QTreeView>(u"folderTree"_s);
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        auto* path = h.find<QLineEdit>(u"articleFolderField"_s);
        // Typed or browsed, the tree comes to show the folder the list shows.
        h.chooseFolder(h.fixture.path(u"other"_s));
        // QTRY is needed because the tree's file system model fills in asynchronously.
        QTRY_COMPARE(model->filePath(tree->currentIndex()), h.fixture.path(u"other"_s));
        h.fake.messages.folderAnswers.push_back(h.fixture.articles());
        QTest::mouseClick(h.button(u"browseFolderButton"_s), Qt::LeftButton);
        QTRY_COMPARE(model->filePath(tree->currentIndex()), h.fixture.articles());
        // The path field shows the end of the path, and the whole path as its tooltip.
        QCOMPARE(path->toolTip(), QDir::toNativeSeparators(h.fixture.articles()));
        QCOMPARE(path->cursorPosition(), int(path->text().size()));
        QVERIFY(h.label(u"folderGoneLabel"_s)->isHidden());
        QCOMPARE(h.list(u"articleList"_s)->count(), 1);

        QVERIFY(QDir(h.fixture.articles()).removeRecursively());
        // The window notices the deletion on its own, so the label is polled for.
        QTRY_VERIFY(h.label(u"folderGoneLabel"_s)->isVisible());
        QCOMPARE(h.label(u"folderGoneLabel"_s)->text(),
                 u"This folder no longer exists. Choose another folder with articles."_s);
        QCOMPARE(h.list(u"articleList"_s)->count(), 0);
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"0"_s);
        // Only after the model drops the row can it be checked that the path field and the build
        // input still name the gone folder, while the tree no longer has a current item.
        QTest::qWait(200); // the model drops the row a moment later
        QCOMPARE(path->text(), QDir::toNativeSeparators(h.fixture.articles()));
        QCOMPARE(h.window->buildInput().articles.folder(), h.fixture.articles());
        QVERIFY(!tree->currentIndex().isValid());

        // Another folder ends the state, and so does the same folder once it is back.
        h.chooseFolder(h.fixture.path(u"other"_s));
        QVERIFY(h.label(u"folderGoneLabel"_s)->isHidden());
        QCOMPARE(h.list(u"articleList"_s)->count(), 1);
        // Checks the same folder again: recreated and chosen, deleted again (the label appears),
        // then recreated and chosen once more (the label hides, with one article listed).
        h.fixture.addArticle(u"back.txt"_s, "x");
        h.chooseFolder(h.fixture.articles());
        QVERIFY(QDir(h.fixture.articles()).removeRecursively());
        QTRY_VERIFY(h.label(u"folderGoneLabel"_s)->isVisible());
        h.fixture.addArticle(u"back.txt"_s, "x");
        h.chooseFolder(h.fixture.articles());
        QVERIFY(h.label(u"folderGoneLabel"_s)->isHidden());
        QCOMPARE(h.list(u"articleList"_s)->count(), 1);
    }

    // The step tabs are announced as page tabs of one three-tab list, with the selected state
    // following the tab that is shown.
    void accessibility_stepTabsArePageTabs()
    {
        test::WindowHarness h;
        h.open();
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(h.find(u"stepTab1"_s));
        QVERIFY(tab);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), u"Step 2: Customize a Couple of Things"_s);
        QCOMPARE(tab->childCount(), 0);
        QVERIFY(tab->state().selectable && !tab->state().selected);
        QCOMPARE(tab->parent()->role(), QAccessible::PageTabList);
        QCOMPARE(tab->parent()->childCount(), 3);
        QVERIFY(QAccessible::queryAccessibleInterface(h.find(u"stepTab0"_s))->state().selected);

        QAccessibleActionInterface* actions = tab->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The press action, as a screen reader would use it, opens Step 2 and moves the selected
        // state from tab 0 to tab 1.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(h.find(u"settingsPanel"_s)->isVisible());
        QVERIFY(tab->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(h.find(u"stepTab0"_s))->state().selected);
    }

    // A filled slot's label is announced with its slot and the file name, while an empty one still
    // says Not Selected.
    void accessibility_slotLabelsNameTheirSlot()
    {
        test::WindowHarness h;
        h.fixture.addArticle(u"signs and symptoms.txt"_s, "x");
        h.open();
        h.chooseFolder(h.fixture.articles());
        h.clickArticle(u"signs and symptoms.txt"_s);
        QTest::mouseClick(h.button(u"slotButton2"_s), Qt::LeftButton);
        QCOMPARE(accessibleName(h.find(u"slotLabel2"_s)), u"Featured article 2: signs and symptoms.txt"_s);
        QCOMPARE(accessibleName(h.find(u"slotLabel0"_s)), u"Main article: Not Selected"_s);
    }

    // List rows report the focused state only while the list itself has focus, and the selection
    // survives focus leaving the list.
    void accessibility_listFocusFollowsTheFocus()
    {
        test::WindowHarness h;
        h.fixture.addArticle(u"a.txt"_s, "x");
        h.fixture.addArticle(u"b.txt"_s, "x");
        h.open();
        QApplication::setActiveWindow(h.window.get());
        h.chooseFolder(h.fixture.articles());
        QListWidget* files = h.list(u"articleList"_s);
        files->setFocus();
        h.clickArticle(u"b.txt"_s);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(files);
        // Counts the rows whose accessible state is focused; it must be 1 while the list has focus
        // and 0 otherwise.
        auto focusedRows = [&] {
            int focused = 0;
            for (int n = 0; n < list->childCount(); ++n)
                focused += list->child(n)->state().focused ? 1 : 0;
            return focused;
        };
        QTRY_VERIFY(files->hasFocus());
        QCOMPARE(focusedRows(), 1);
        h.button(u"slotButton0"_s)->setFocus();
        QTRY_VERIFY(!files->hasFocus());
        QCOMPARE(focusedRows(), 0);
        // The selection stays for the slot buttons.
        QTest::mouseClick(h.button(u"slotButton0"_s), Qt::LeftButton);
        QCOMPARE(h.label(u"slotLabel0"_s)->text(), u"b.txt"_s);
        files->setFocus();
        QTRY_COMPARE(focusedRows(), 1);
    }

    // On Step 3, Tab from the rewrite box goes Build, Open Output Folder, Preview Site, in the
    // order the panel reads.
    void keyboard_stepThreeFollowsTheEye()
    {
        test::WindowHarness h;
        // A built index.html enables Preview Site, so it can take focus in the tab order.
        test::writeFile(h.fixture.path(u"output/template1/index.html"_s), "<html></html>");
        h.open();
        QApplication::setActiveWindow(h.window.get());
        QTest::mouseClick(h.button(u"stepTab2"_s), Qt::LeftButton);
        QWidget* rewrite = h.find(u"rewriteArticlesBox"_s);
        rewrite->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), rewrite);
        QStringList order;
        for (int n = 0; n < 3; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(order, (QStringList{u"buildButton"_s, u"openOutputFolderButton"_s, u"previewSiteButton"_s}));
    }

    // Return and keypad Enter both press the focused button. Return in a line edit presses
    // nothing, and Return on Close closes the window.
    void keyboard_enterPressesTheFocusedButton()
    {
        test::WindowHarness h;
        h.open();
        QApplication::setActiveWindow(h.window.get());
        QAbstractButton* open = h.button(u"openOutputFolderButton"_s);
        QTest::mouseClick(h.button(u"stepTab2"_s), Qt::LeftButton);
        open->setFocus();
        QTRY_VERIFY(open->hasFocus());
        QTest::keyClick(open, Qt::Key_Return);
        // With no site built, each press of Open Output Folder raises the Info "no site" message,
        // one per key.
        QTRY_COMPARE(h.fake.messages.shown.size(), 1);
        QTest::keyClick(open, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(h.fake.messages.shown.size(), 2);
        QCOMPARE(h.fake.messages.shown.last().title, u"Info"_s);
        // In a line edit Enter stays the line edit's.
        QTest::mouseClick(h.button(u"stepTab1"_s), Qt::LeftButton);
        auto* name = h.find<QLineEdit>(u"siteNameField"_s);
        name->setFocus();
        // The short wait gives any button a line-edit Return might press time to act; the message
        // count must stay at 2.
        QTest::keyClick(name, Qt::Key_Return);
        QTest::qWait(100);
        QCOMPARE(h.fake.messages.shown.size(), 2);
        QAbstractButton* close = h.button(u"closeButton"_s);
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Return);
        QTRY_VERIFY(!h.window->isVisible());
    }

    // Clicking Close hides the window.
    void close_closesTheWindow()
    {
        test::WindowHarness h;
        h.open();
        QTest::mouseClick(h.button(u"closeButton"_s), Qt::LeftButton);
        QVERIFY(!h.window->isVisible());
    }
};

// QTEST_MAIN makes the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
