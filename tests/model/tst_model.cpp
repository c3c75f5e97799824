/*
 * Checks the model layer without widgets: the featured slots, the default site settings, the
 * listing of background images and articles, and the demo loader that fills a BuildInput. Each
 * test lays out files in a fixture or temporary folder, calls the model and compares the names,
 * paths and reasons it returns. The POSIX calls creat, mkfifo and geteuid create a file name that
 * is not valid UTF-8 and a named pipe, and let the test skip the permission check when running as
 * root.
 */
#include "model/BuildInput.h"
#include "model/DemoData.h"
#include "platform/AppFolders.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace morvane;

class ModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // firstEmpty gives the lowest unfilled index, or -1 when all slots are filled. A slot's path
    // is the folder joined to the name with "/".
    void slots_fillAndClear_keepNameAndPath()
    {
        FeaturedSlots slots;
        QCOMPARE(slots.firstEmpty(), 0);
        slots.fillSlot(0, u"main.txt"_s, u"/articles"_s);
        slots.fillSlot(2, u"my article.txt"_s, u"/articles"_s);
        QCOMPARE(slots.slot(2).name, u"my article.txt"_s);
        QCOMPARE(slots.slot(2).path, u"/articles/my article.txt"_s);
        QVERIFY(slots.slot(2).isFilled());
        // Slots 0 and 2 are filled, so 1 is the lowest empty slot.
        QCOMPARE(slots.firstEmpty(), 1);
        slots.clearSlot(0);
        QVERIFY(!slots.slot(0).isFilled());
        QVERIFY(slots.slot(0).name.isEmpty());
        // Clearing slot 0 empties both its name and its fill state, making it the lowest empty
        // slot again.
        QCOMPARE(slots.firstEmpty(), 0);
        for (int n : {0, 1, 3, 4})
            slots.fillSlot(n, u"a.txt"_s, u"/articles"_s);
        // With 0, 1, 3 and 4 filled here and 2 filled earlier, all five are taken.
        QCOMPARE(slots.firstEmpty(), -1);
    }

    void settings_defaultsSelectFirstImage()
    {
        test::AppFixture fixture;
        test::writeFile(fixture.path(u"appimages/Aurora.JPG"_s), "x");
        test::writeFile(fixture.path(u"appimages/notes.png"_s), "x");
        const SiteSettings settings = SiteSettings::defaults(fixture.app());
        QCOMPARE(settings.variation, u"1"_s);
        QCOMPARE(settings.relatedArticles, u"Featured Articles"_s);
        QCOMPARE(settings.readMore, u"Read More"_s);
        QCOMPARE(settings.moreArticles, u"More Articles"_s);
        QCOMPARE(settings.adTitle, u"Learn How to YXZ."_s);
        QCOMPARE(settings.adDescription, u"Learn How to XYZ with just some clicks."_s);
        QCOMPARE(settings.buttonText, u"Learn More"_s);
        QCOMPARE(settings.buttonUrl, u"http://"_s);
        QVERIFY(settings.siteName.isEmpty() && settings.videoId.isEmpty() && !settings.rewriteArticles);
        // Aurora.JPG is picked over notes.png, and the upper-case extension is accepted.
        QCOMPARE(settings.backgroundFile, u"Aurora.JPG"_s);
        QCOMPARE(settings.backgroundPath(), fixture.path(u"appimages/Aurora.JPG"_s));

        QTemporaryDir empty;
        // A folder with no images gives an empty background path rather than a guessed file.
        QVERIFY(SiteSettings::defaults(empty.path()).backgroundPath().isEmpty());
    }

    void backgroundImages_shippedFirstThenTheUsers()
    {
        QTemporaryDir root;
        const QDir dir(root.path());
        for (const QString& file :
             {u"shipped/appimages/b.jpg"_s, u"shipped/appimages/a.jpg"_s, u"shipped/appimages/notes.txt"_s,
              u"user/appimages/0.jpg"_s, u"user/appimages/a.jpg"_s})
            test::writeFile(dir.filePath(file), "x");
        // The three folders are passed in this order: shipped, user and output.
        const AppFolders folders{dir.filePath(u"shipped"_s), dir.filePath(u"user"_s), dir.filePath(u"out"_s)};
        QStringList listed;
        for (const BackgroundImage& image : backgroundImages(folders.imageFolders()))
            listed.append(dir.relativeFilePath(QDir(image.folder).filePath(image.file)));
        // The shipped images come first, sorted by name, then the user's. notes.txt is left out,
        // and a.jpg appears twice because each folder keeps its own copy.
        QCOMPARE(listed, (QStringList{u"shipped/appimages/a.jpg"_s, u"shipped/appimages/b.jpg"_s,
                                      u"user/appimages/0.jpg"_s, u"user/appimages/a.jpg"_s}));
        // Before the user has a folder of their own, the shipped images alone.
        QVERIFY(QDir(root.path()).rename(u"user"_s, u"later"_s));
        // With the user folder renamed away, only the two shipped images remain.
        QCOMPARE(backgroundImages(folders.imageFolders()).size(), 2);
    }

    void articleFolder_listsTxtFilesByName()
    {
        test::AppFixture fixture;
        for (const QString& name : {u"b.txt"_s, u"A.txt"_s, u"c.TXT"_s, u"notes.md"_s, u"a.txt.bak"_s})
            fixture.addArticle(name, "x");
        QDir().mkpath(fixture.articles() + u"/folder.txt"_s);
        ArticleFolder folder(fixture.articles());
        // Only regular .txt files are listed, with the extension matched regardless of case and
        // sorted without regard to case. The .md file, the .bak file and the folder named
        // folder.txt are skipped.
        QCOMPARE(folder.files(), (QStringList{u"A.txt"_s, u"b.txt"_s, u"c.TXT"_s}));
        fixture.addArticle(u"aa.txt"_s, "x");
        fixture.addArticle(u"B.txt"_s, "x"); // only case tells it from b.txt
        // Links are followed: one to an article is an article, one to a folder is a folder.
        QVERIFY(QFile::link(fixture.articles() + u"/b.txt"_s, fixture.articles() + u"/d.txt"_s));
        QVERIFY(QFile::link(fixture.articles() + u"/folder.txt"_s, fixture.articles() + u"/e.txt"_s));
        folder.refresh();
        // B.txt sorts just before b.txt. The link d.txt counts as an article, and e.txt, a link to
        // a folder, is left out.
        QCOMPARE(folder.files(),
                 (QStringList{u"A.txt"_s, u"aa.txt"_s, u"B.txt"_s, u"b.txt"_s, u"c.TXT"_s, u"d.txt"_s}));
        // A link to a folder is not reported as unusable. It is simply a folder.
        QVERIFY(folder.unusable().isEmpty());
    }

    // Nothing of a folder vanishes without a word: what has the extension but cannot be read as an
    // article is named with its reason, and a folder that cannot be listed says so.
    void articleFolder_reportsWhatItCannotUse()
    {
        test::AppFixture fixture;
        const QByteArray folder = QFile::encodeName(fixture.articles());
        fixture.addArticle(u"good.txt"_s, "x");
        const int bad = ::creat(folder + "/bad\xFF.txt", 0600); // a name that is not valid UTF-8
        QVERIFY(bad >= 0);
        ::close(bad);
        // A named pipe has the .txt extension but is not a regular file.
        QVERIFY(::mkfifo(folder + "/pipe.txt", 0600) == 0);
        // A link whose target does not exist.
        QVERIFY(QFile::link(fixture.articles() + u"/nowhere"_s, fixture.articles() + u"/gone.txt"_s));
        const ArticleFolder articles(fixture.articles());
        QCOMPARE(articles.files(), QStringList{u"good.txt"_s});
        // The folder itself could be listed, so its error stays empty even though some entries are
        // unusable.
        QVERIFY(articles.error().isEmpty());
        QStringList reasons;
        for (const UnusableFile& file : articles.unusable())
            reasons.append(file.name.left(3) + u": "_s + file.reason);
        reasons.sort();
        QCOMPARE(reasons,
                 (QStringList{u"bad: the name is not valid in the file system's encoding"_s,
                              u"gon: it is a link to nothing"_s, u"pip: it is not a regular file"_s}));

        // Opening a file as if it were a folder gives an error and no files.
        const ArticleFolder file(fixture.articles() + u"/good.txt"_s);
        QVERIFY(!file.error().isEmpty());
        QVERIFY(file.files().isEmpty());
        if (::geteuid() != 0) { // root lists any folder
            // With execute permission alone the owner cannot list the folder.
            QVERIFY(QFile::setPermissions(fixture.articles(), QFileDevice::ExeOwner));
            ArticleFolder locked(fixture.articles());
            // The permissions are restored before the check, so a failing check still leaves the
            // fixture removable.
            QFile::setPermissions(fixture.articles(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QVERIFY2(locked.error().contains(u"Permission denied"_s), qPrintable(locked.error()));
        }
    }

    void demoData_fillsSlotsInListOrder()
    {
        test::AppFixture fixture;
        const QStringList names = {u"can kids get depressed.txt"_s, u"dangers of depression.txt"_s,
                                   u"depression explained.txt"_s, u"depression fighting foods.txt"_s,
                                   u"signs and symptoms.txt"_s};
        // A copy of a featured name that differs only in case, plus two other files, are present
        // but must not be chosen.
        for (const QString& name :
             names + QStringList{u"readme.txt"_s, u"Dangers Of Depression.txt"_s, u"aaa.txt"_s})
            fixture.addArticle(name, "x", u"apparticles"_s);
        test::writeFile(fixture.path(u"appimages/Image288.jpg"_s), "x");
        test::writeFile(fixture.path(u"appimages/Image999.jpg"_s), "x");

        // The articles start at the app folder, so the check below shows that loadDemoData moved
        // them to apparticles.
        BuildInput workspace{FeaturedSlots(), SiteSettings::defaults(fixture.app()),
                             ArticleFolder(fixture.app())};
        workspace.settings.buttonUrl = u"https://example.org"_s;
        // The variation set before loading must survive the demo.
        workspace.settings.variation = u"2"_s;
        loadDemoData(fixture.app(), workspace);
        for (int n = 0; n < FeaturedSlots::kCount; ++n)
            QCOMPARE(workspace.slots.slot(n).name, names.at(n));
        QCOMPARE(workspace.articles.folder(), fixture.path(u"apparticles"_s));
        QCOMPARE(workspace.settings.backgroundFile, u"Image288.jpg"_s);
        QCOMPARE(workspace.settings.siteName, u"Depression Fighters"_s);
        QCOMPARE(workspace.settings.siteHeadline, u"Depression Fighters - Get Rid of Depression"_s);
        QCOMPARE(workspace.settings.videoId, u"fWFuQR_Wt4M"_s);
        QCOMPARE(workspace.settings.footer, u"Depression Fighters - All Rights Reserved"_s);
        QCOMPARE(workspace.settings.buttonUrl, u"https://example.org"_s);
        QCOMPARE(workspace.settings.variation, u"2"_s);

        // A button that leads nowhere gets the page's own anchor, so the sample button works.
        for (const QString& dead : {u"http://"_s, u""_s, u" HTTPS:// "_s}) {
            SiteSettings settings = SiteSettings::defaults(fixture.app());
            settings.buttonUrl = dead;
            applyDemoTexts(settings);
            QCOMPARE(settings.buttonUrl, u"#"_s);
        }
    }

    void demoData_partialFolderKeepsLaterSlots()
    {
        test::AppFixture fixture;
        for (const QString& name :
             {u"can kids get depressed.txt"_s, u"depression explained.txt"_s, u"signs and symptoms.txt"_s})
            fixture.addArticle(name, "x", u"apparticles"_s);
        BuildInput workspace;
        // A slot the user filled before loading keeps its article.
        workspace.slots.fillSlot(3, u"mine.txt"_s, u"/elsewhere"_s);
        loadDemoData(fixture.app(), workspace);
        // Only three of the five names exist, and "signs and symptoms.txt" lands in slot 2 rather
        // than at its list position 4.
        QCOMPARE(workspace.slots.slot(0).name, u"can kids get depressed.txt"_s);
        QCOMPARE(workspace.slots.slot(2).name, u"signs and symptoms.txt"_s);
        QCOMPARE(workspace.slots.slot(3).path, u"/elsewhere/mine.txt"_s);
        QVERIFY(!workspace.slots.slot(4).isFilled());
        // Without Image288.jpg the last image of the list is selected.
        QCOMPARE(workspace.settings.backgroundFile, u"Image1.jpg"_s);

        BuildInput untouched;
        untouched.articles = ArticleFolder(fixture.articles());
        QTemporaryDir noDemo;
        // An empty temporary folder as the app folder has no demo files, so the articles and slots
        // stay as they were.
        loadDemoData(noDemo.path(), untouched);
        QCOMPARE(untouched.articles.folder(), fixture.articles());
        QCOMPARE(untouched.slots.firstEmpty(), 0);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, since the model needs no widgets.
QTEST_GUILESS_MAIN(ModelTest)
#include "tst_model.moc"
