#include "WindowHarness.h"
#include "mainwindow/MainWindowTexts.h"
#include "platform/Timing.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// The name a screen reader announces. On Linux an editable combo box's name is its text, and its
// label reaches the reader through the label relation instead.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return {};
    if (qobject_cast<QComboBox*>(widget)) {
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
            return label->text(QAccessible::Name);
    }
    return accessible->text(QAccessible::Name);
}

QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUp_showsStepOneWithTheDefaults()
    {
        test::WindowHarness h;
        test::writeJpeg(h.fixture.path(u"appimages/Aurora.jpg"_s));
        test::writeFile(h.fixture.path(u"first article.txt"_s), "Hello");
        // The variations are the template sets found, in natural order.
        h.fixture.addTemplateSet(u"10"_s);
        h.fixture.addTemplateSet(u"2"_s);
        MainWindow& window = h.open();

        // A new project's name comes first; "[*]" marks unsaved changes.
        QCOMPARE(window.windowTitle(), u"Untitled[*] - Morvane PRO 1.0.19 "_s);
        QVERIFY(!window.isWindowModified());
        QCOMPARE(h.label(u"appNameLabel"_s)->text(), u"Morvane PRO"_s);
        QVERIFY(h.find(u"articlePanel"_s)->isVisible());
        QVERIFY(!h.find(u"settingsPanel"_s)->isVisible() && !h.find(u"buildPanel"_s)->isVisible());
        QVERIFY(h.button(u"stepTab0"_s)->isChecked());
        QVERIFY(!h.button(u"stepTab1"_s)->isChecked() && !h.button(u"stepTab2"_s)->isChecked());
        QVERIFY(h.find(u"rewriteFrame"_s) != nullptr);

        auto* variation = h.find<QComboBox>(u"variationList"_s);
        QCOMPARE(variation->currentText(), u"1"_s);
        QStringList offered;
        for (int n = 0; n < variation->count(); ++n)
            offered.append(variation->itemText(n));
        QCOMPARE(offered, (QStringList{u"1"_s, u"2"_s, u"10"_s}));
        QVERIFY(variation->isEditable());
        QListWidget* images = h.list(u"backgroundList"_s);
        QCOMPARE(images->selectedItems().size(), 1);
        QCOMPARE(images->selectedItems().first()->text(), u"Aurora.jpg"_s);
        QVERIFY(!h.label(u"backgroundPreview"_s)->pixmap().isNull());

        // The article folder at start is the application folder.
        QCOMPARE(window.buildInput().articles.folder(), QDir(h.fixture.app()).absolutePath());
        QCOMPARE(h.list(u"articleList"_s)->count(), 1);
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"1"_s);
        for (int n = 0; n < 5; ++n) {
            QCOMPARE(h.label(u"slotLabel"_s + QString::number(n))->text(), u"Not Selected"_s);
            QCOMPARE(textColour(h.label(u"slotLabel"_s + QString::number(n))), QColor(Qt::red));
            QVERIFY(h.button(u"getFromVideoButton"_s + QString::number(n))->isEnabled());
        }
        QCOMPARE(h.button(u"slotButton0"_s)->text(), u"Use Selected Article as the Main Article"_s);
        QCOMPARE(h.button(u"slotButton3"_s)->text(), u"Use Selected Article as Featured Article #3"_s);
        QVERIFY(!h.button(u"previewSiteButton"_s)->isEnabled());
        QVERIFY(h.button(u"loadDemoButton"_s)->isEnabled() && h.button(u"buildButton"_s)->isEnabled());

        // Fixed size, no maximize button, and it fits a 1366 x 768 screen.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.frameGeometry().width() <= 1366 && window.frameGeometry().height() <= 740);
    }

    void startUp_settingsFieldsHoldTheDefaults_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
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

    void startUp_emptyImageFolderSelectsNothing()
    {
        test::WindowHarness h;
        QFile::remove(h.fixture.background());
        h.open();
        QCOMPARE(h.list(u"backgroundList"_s)->count(), 0);
        QVERIFY(h.label(u"backgroundPreview"_s)->pixmap().isNull());
        QVERIFY(h.window->buildInput().settings.backgroundFile.isEmpty());
    }

    void startUp_rulesLoadOffTheWindowThread()
    {
        test::WindowHarness h;
        test::writeFile(h.fixture.path(u"rwdb.cfg"_s), "{big|large}\n");
        // Pauses that end when the test says so.
        struct HeldTiming final : Timing {
            QList<std::pair<std::chrono::milliseconds, std::function<void()>>> held;
            void after(std::chrono::milliseconds delay, QObject*, std::function<void()> then) override
            {
                held.append({delay, std::move(then)});
            }
        } timing;
        MainWindow window({h.fake.messages, h.fake.launcher, h.fake.clipboard, timing},
                          AppFolders::single(h.fixture.app()));
        window.show();
        auto* wait = window.findChild<QLabel*>(u"pleaseWaitLabel"_s);
        QVERIFY(wait->isHidden());
        QCOMPARE(timing.held.size(), 1);
        QCOMPARE(timing.held.first().first, std::chrono::milliseconds(500));

        timing.held.first().second();
        QCOMPARE(wait->text(), u"Please Wait (Loading Data)..."_s);
        QVERIFY(wait->isVisible());
        QTRY_COMPARE(wait->text(), u"Please Wait ..."_s);
        QVERIFY(wait->isHidden());
    }

    void steps_switchAndKeepTypedText()
    {
        test::WindowHarness h;
        h.open();
        auto* name = h.find<QLineEdit>(u"siteNameField"_s);
        QTest::mouseClick(h.button(u"stepTab1"_s), Qt::LeftButton);
        QVERIFY(h.find(u"settingsPanel"_s)->isVisible());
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

    void steps_keyboardReachesAndSwitchesTheTabs()
    {
        test::WindowHarness h;
        h.open();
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
        QCOMPARE(QApplication::focusWidget(), h.find(u"loadDemoButton"_s));
    }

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
        QCOMPARE(h.window->buildInput().slots.slot(4).path, QDir(h.fixture.articles()).filePath(u"b.txt"_s));
        // A filled slot empties, whatever is selected.
        QTest::mouseClick(h.button(u"slotButton4"_s), Qt::LeftButton);
        QCOMPARE(h.label(u"slotLabel4"_s)->text(), u"Not Selected"_s);
        QCOMPARE(textColour(h.label(u"slotLabel4"_s)), QColor(Qt::red));
        QCOMPARE(h.button(u"slotButton4"_s)->text(), u"Use Current Article as Article #4"_s);
        QCOMPARE(h.fake.messages.shown.size(), 1);
    }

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
        QTest::mouseClick(h.button(u"slotButton2"_s), Qt::LeftButton);
        h.doubleClickArticle(u"6.txt"_s);
        QCOMPARE(h.label(u"slotLabel2"_s)->text(), u"6.txt"_s);
        // Enter on the selected file does what a double-click does.
        QTest::mouseClick(h.button(u"slotButton3"_s), Qt::LeftButton);
        h.clickArticle(u"1.txt"_s);
        QTest::keyClick(h.list(u"articleList"_s), Qt::Key_Return);
        QCOMPARE(h.label(u"slotLabel3"_s)->text(), u"1.txt"_s);
        QVERIFY(h.fake.messages.shown.isEmpty());
    }

    void folderChange_countsFilesAndKeepsSlots()
    {
        test::WindowHarness h;
        h.fixture.addArticle(u"a.txt"_s, "A");
        h.fixture.addArticle(u"b.txt"_s, "B");
        h.fixture.addArticle(u"notes.md"_s, "not an article");
        h.fixture.addArticle(u"c.txt"_s, "C", u"other"_s);
        QDir().mkpath(h.fixture.path(u"empty"_s));
        h.open();
        h.chooseFolder(h.fixture.articles());
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"2"_s);
        h.doubleClickArticle(u"a.txt"_s);

        h.chooseFolder(h.fixture.path(u"other"_s));
        QCOMPARE(h.label(u"filesFoundLabel"_s)->text(), u"1"_s);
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
        QCOMPARE(h.fake.launcher.folders, QStringList{QDir::toNativeSeparators(h.fixture.articles())});
    }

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
        h.window = std::make_unique<MainWindow>(
            h.fake.services(),
            AppFolders{h.fixture.app(), user.path(), QDir(user.path()).filePath(u"output"_s)});
        h.window->show();
        QListWidget* images = h.list(u"backgroundList"_s);
        QCOMPARE(images->count(), 2);
        QCOMPARE(images->item(0)->text(), u"Image1.jpg"_s);
        QCOMPARE(images->item(1)->text(), u"Aaa.jpg"_s);
        QCOMPARE(h.window->buildInput().settings.backgroundPath(), h.fixture.background());
        images->setCurrentRow(1);
        QCOMPARE(h.window->buildInput().settings.backgroundPath(), QDir(own).filePath(u"Aaa.jpg"_s));

        QVERIFY(QDir(own).removeRecursively());
        QTest::mouseClick(h.button(u"openImageFolderLink"_s), Qt::LeftButton);
        QCOMPARE(h.fake.launcher.folders, QStringList{QDir::toNativeSeparators(own)});
        QVERIFY(QFileInfo(own).isDir());
    }

    // The window's icon is the SVG of the program data (read through Qt's SVG image plugin).
    void windowIcon_comesFromTheProgramData()
    {
        test::WindowHarness h;
        QVERIFY(QFile::copy(QStringLiteral(MORVANE_SOURCE_DIR "/data/morvane.svg"),
                            h.fixture.path(u"morvane.svg"_s)));
        h.open();
        QVERIFY(!h.window->windowIcon().pixmap(QSize(32, 32)).isNull());
    }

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
        QTest::newRow("variation") << u"variationList"_s << u"Website Template Variation:"_s;
        QTest::newRow("step tab") << u"stepTab1"_s << u"Step 2: Customize a Couple of Things"_s;
        QTest::newRow("rewrite") << u"rewriteArticlesBox"_s << u"Rewrite Articles "_s;
    }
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

    void helpWindow_isModalWithItsTextsAndLink()
    {
        test::WindowHarness h;
        h.open();
        for (int time = 0; time < 2; ++time) {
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
                QVERIFY(texts.contains(mainwindowtexts::kHelpTemplateOverride.arg(
                    app, app, QDir::toNativeSeparators(h.fixture.path(u"appimages"_s)))));
                QCOMPARE(texts.size(), 14);
                for (const QLabel* label : help->findChildren<QLabel*>()) {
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
        QCOMPARE(h.fake.launcher.addresses.size(), 2);
        QCOMPARE(h.fake.launcher.addresses.first(), mainwindowtexts::kMetaKeywordsArticle);
        QVERIFY(h.fake.launcher.addresses.first().startsWith(u"https://"_s));
    }

    void openOutputFolder_warnsThenOpensTheSiteFolder()
    {
        test::WindowHarness h;
        h.open();
        QAbstractButton* open = h.button(u"openOutputFolderButton"_s);
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(h.fake.messages.shown.size(), 2);
        QCOMPARE(h.fake.messages.shown.at(0).title, u"Important"_s);
        QCOMPARE(
            h.fake.messages.shown.at(0).text,
            u"Instructions: Copy all the files to your website. Please make a backup of these files as they "
            u"will be deleted the next time you make a site."_s);
        QCOMPARE(h.fake.messages.shown.at(1).title, u"Info"_s);
        QVERIFY(h.fake.launcher.folders.isEmpty());

        QDir().mkpath(h.fixture.path(u"output/template1"_s));
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(h.fake.launcher.folders,
                 QStringList{QDir::toNativeSeparators(h.fixture.path(u"output/template1"_s) + u'/')});

        // A variation that is no plain folder name opens nothing outside the output folder.
        auto* variation = h.find<QComboBox>(u"variationList"_s);
        variation->setCurrentText(u"1/../.."_s);
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(h.fake.messages.shown.last().title, u"Error"_s);
        QCOMPARE(h.fake.launcher.folders.size(), 1);
    }

    void close_closesTheWindow()
    {
        test::WindowHarness h;
        h.open();
        QTest::mouseClick(h.button(u"closeButton"_s), Qt::LeftButton);
        QVERIFY(!h.window->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
