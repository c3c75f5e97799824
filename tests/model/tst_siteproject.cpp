/*
 * Tests saving and loading a site project file. A helper builds a project folder on disk with its
 * articles and an image outside it, and fills every field. The tests save that project, load it
 * back and compare it field by field. Others read the written JSON to check that paths inside the
 * project's folder are stored relative and other paths absolute, that a moved folder still finds
 * its articles and output, and that keys the loader does not know survive a save. Damaged, foreign
 * or newer files must be refused with a message naming the file, leaving the target project
 * untouched.
 */
#include "model/SiteProject.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// A project folder with its articles, an image and a project that uses them, next to an image
// outside the folder.
struct ProjectFolder {
    // Owns the temporary tree; every other path is built from it, so all of it is deleted when the
    // ProjectFolder goes out of scope.
    QTemporaryDir root;
    // The folder name holds a space, so paths with spaces go through save and load.
    QString folder() const { return root.filePath(u"site one"_s); }
    QString file() const { return QDir(folder()).filePath(u"garden.morvane"_s); }
    // Sits beside the project folder, not inside it, so the background path is one the save must
    // keep absolute.
    QString outside() const { return root.filePath(u"elsewhere/bg.jpg"_s); }

    SiteProject project() const
    {
        SiteProject project;
        project.input.articles = ArticleFolder(QDir(folder()).filePath(u"articles"_s));
        // Fills each slot with a file the constructor wrote, then empties slot 3, so an empty slot
        // is part of the round trip; saveAndLoad expects it written as an empty string.
        for (int n = 0; n < FeaturedSlots::kCount; ++n)
            project.input.slots.fillSlot(n, u"a%1.txt"_s.arg(n), project.input.articles.folder());
        project.input.slots.clearSlot(3);
        SiteSettings& settings = project.input.settings;
        // Quotes, a dash and accented letters check that text is escaped and keeps its characters
        // through the JSON file.
        settings.siteName = u"Garden \"Tips\" – ünïcode"_s;
        settings.siteHeadline = u"Grow"_s;
        settings.siteDescription = u"All about growing"_s;
        settings.footer = u"(c) me"_s;
        settings.relatedArticles = u"Picks"_s;
        settings.readMore = u"More..."_s;
        settings.moreArticles = u"Other"_s;
        settings.adTitle = u"Seeds"_s;
        settings.adDescription = u"Buy seeds"_s;
        settings.buttonText = u"Go"_s;
        settings.buttonUrl = u"https://example.com/seeds"_s;
        settings.videoId = u"abc123"_s;
        settings.siteUrl = u"https://garden.example/"_s;
        settings.backgroundFolder = QFileInfo(outside()).path();
        settings.backgroundFile = u"bg.jpg"_s;
        settings.variation = u"2"_s;
        settings.rewriteArticles = true;
        // The largest value an unsigned 64-bit integer holds, so any narrowing or sign change of
        // the seed on the way through the file shows in compareProjects.
        project.seed = 18446744073709551615ULL;
        // The destination holds a user name; saveAndLoad checks that the file never contains the
        // word password.
        project.publishDestination = u"sftp://me@host.example/www"_s;
        return project;
    }

    // Writes the article files and the outside image once at construction, so project() can be
    // called any number of times and always refers to files that exist.
    ProjectFolder()
    {
        for (int n = 0; n < FeaturedSlots::kCount; ++n)
            test::writeFile(QDir(folder()).filePath(u"articles/a%1.txt"_s.arg(n)), "Title\n\nText.\n");
        test::writeFile(outside(), "image");
    }
};

// The article count is checked against the slot count because the constructor writes exactly one
// article per slot.
void compareProjects(const SiteProject& read, const SiteProject& written)
{
    QCOMPARE(read.input.articles.folder(), written.input.articles.folder());
    QCOMPARE(read.input.articles.files().size(), FeaturedSlots::kCount);
    for (int n = 0; n < FeaturedSlots::kCount; ++n) {
        QCOMPARE(read.input.slots.slot(n).path, written.input.slots.slot(n).path);
        QCOMPARE(read.input.slots.slot(n).name, written.input.slots.slot(n).name);
    }
    const SiteSettings& a = read.input.settings;
    const SiteSettings& b = written.input.settings;
    // A pointer to each QString member lets one QCOMPARE cover all these text fields; a text field
    // left out of this list is not compared.
    for (QString SiteSettings::*field :
         {&SiteSettings::siteName, &SiteSettings::siteHeadline, &SiteSettings::siteDescription,
          &SiteSettings::footer, &SiteSettings::relatedArticles, &SiteSettings::readMore,
          &SiteSettings::moreArticles, &SiteSettings::adTitle, &SiteSettings::adDescription,
          &SiteSettings::buttonText, &SiteSettings::buttonUrl, &SiteSettings::videoId, &SiteSettings::siteUrl,
          &SiteSettings::variation})
        QCOMPARE(a.*field, b.*field);
    // The background folder and file are compared through backgroundPath, so only the joined path
    // must survive, not how it is split in two.
    QCOMPARE(a.backgroundPath(), b.backgroundPath());
    QCOMPARE(a.rewriteArticles, b.rewriteArticles);
    QCOMPARE(read.seed, written.seed);
    QCOMPARE(read.publishDestination, written.publishDestination);
}

// An unreadable or non-object file gives an empty QJsonObject, so a later value() check fails its
// comparison instead of crashing.
QJsonObject readJson(const QString& file)
{
    return QJsonDocument::fromJson(test::readFile(file)).object();
}

} // namespace

class SiteProjectTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveAndLoad_keepsEveryField()
    {
        ProjectFolder folder;
        const SiteProject written = folder.project();
        QString error;
        QVERIFY2(written.save(folder.file(), &error), qPrintable(error));
        SiteProject read;
        QVERIFY2(SiteProject::load(folder.file(), read, &error), qPrintable(error));
        compareProjects(read, written);
        // With no output folder set, the default comes from the file name: garden.morvane gives
        // garden-site beside the file.
        QCOMPARE(read.outputFolderFor(folder.file()), QDir(folder.folder()).filePath(u"garden-site"_s));

        // Paths inside the project's folder are relative, others absolute.
        const QJsonObject json = readJson(folder.file());
        // Load refuses 2.0 as newer (see refusals), so the written format must stay below that.
        QCOMPARE(json.value(u"format"_s).toString(), u"1.0"_s);
        QCOMPARE(json.value(u"articleFolder"_s).toString(), u"articles"_s);
        QCOMPARE(json.value(u"slots"_s).toArray().at(0).toString(), u"articles/a0.txt"_s);
        // Slot 3 was cleared in project(), so it is written as an empty string and keeps its place
        // in the array.
        QCOMPARE(json.value(u"slots"_s).toArray().at(3).toString(), QString());
        QCOMPARE(json.value(u"outputFolder"_s).toString(), u"garden-site"_s);
        // The background lies outside the project folder, so it is stored as the full absolute
        // path.
        QCOMPARE(json.value(u"background"_s).toString(), folder.outside());
        // The raw bytes are searched, so the check covers every key and value in the file, not
        // only the known fields.
        QVERIFY(!test::readFile(folder.file()).contains("password"));
    }

    void movedFolder_findsItsArticlesAndOutput()
    {
        ProjectFolder folder;
        SiteProject written = folder.project();
        // An output folder two levels inside the project folder is stored relative, so it must
        // follow the move.
        written.outputFolder = QDir(folder.folder()).filePath(u"out/sites"_s);
        QVERIFY(written.save(folder.file()));
        const QString moved = folder.root.filePath(u"moved/here"_s);
        QVERIFY(QDir().mkpath(QFileInfo(moved).path()));
        // Renames the whole project folder with its articles; only paths stored relative to the
        // file can point to the new place.
        QVERIFY(QDir().rename(folder.folder(), moved));

        SiteProject read;
        QString error;
        QVERIFY2(SiteProject::load(QDir(moved).filePath(u"garden.morvane"_s), read, &error),
                 qPrintable(error));
        QCOMPARE(read.input.articles.folder(), QDir(moved).filePath(u"articles"_s));
        QCOMPARE(read.input.articles.files().size(), FeaturedSlots::kCount);
        // Slot 4 is filled; its path is rebuilt from the relative entry and the folder's new
        // location.
        QCOMPARE(read.input.slots.slot(4).path, QDir(moved).filePath(u"articles/a4.txt"_s));
        QCOMPARE(read.outputFolder, QDir(moved).filePath(u"out/sites"_s));
        // The background was stored absolute, so it must not be rebased onto the moved folder.
        QCOMPARE(read.input.settings.backgroundPath(), folder.outside()); // outside: stays where it was
    }

    // Saving a loaded project under another name must not keep the old default output:
    // copy.morvane gets copy-site.
    void defaultOutput_followsTheFileName()
    {
        ProjectFolder folder;
        QVERIFY(folder.project().save(folder.file()));
        SiteProject read;
        QVERIFY(SiteProject::load(folder.file(), read));
        const QString copy = QDir(folder.folder()).filePath(u"copy.morvane"_s);
        QVERIFY(read.save(copy));
        QCOMPARE(readJson(copy).value(u"outputFolder"_s).toString(), u"copy-site"_s);
        // projectName gives the file's name without its extension.
        QCOMPARE(projectName(copy), u"copy"_s);
    }

    // A slot whose file was deleted after saving must load as filled, keep its name and point at
    // the missing file, instead of being emptied or failing the load.
    void missingArticle_staysInItsSlot()
    {
        ProjectFolder folder;
        QVERIFY(folder.project().save(folder.file()));
        QVERIFY(QFile::remove(QDir(folder.folder()).filePath(u"articles/a2.txt"_s)));
        SiteProject read;
        QVERIFY(SiteProject::load(folder.file(), read));
        QVERIFY(read.input.slots.slot(2).isFilled());
        QCOMPARE(read.input.slots.slot(2).name, u"a2.txt"_s);
        QVERIFY(!QFileInfo::exists(read.input.slots.slot(2).path));
    }

    // Edits the saved JSON by hand to add a top-level key, a key nested in site and a higher minor
    // format, then checks that a load and save keep the unknown keys while a known field still
    // takes its new value.
    void unknownFields_areKeptWhenSaving()
    {
        ProjectFolder folder;
        QVERIFY(folder.project().save(folder.file()));
        QJsonObject json = readJson(folder.file());
        // Loads although above 1.0, while refusals expects 2.0 to be refused.
        json[u"format"_s] = u"1.7"_s;
        json[u"deployHooks"_s] = QJsonArray{u"notify"_s};
        QJsonObject site = json.value(u"site"_s).toObject();
        site[u"language"_s] = u"de"_s;
        json[u"site"_s] = site;
        test::writeFile(folder.file(), QJsonDocument(json).toJson());

        SiteProject read;
        QString error;
        QVERIFY2(SiteProject::load(folder.file(), read, &error), qPrintable(error));
        read.input.settings.siteName = u"Renamed"_s;
        QVERIFY(read.save(folder.file()));
        const QJsonObject saved = readJson(folder.file());
        QCOMPARE(saved.value(u"deployHooks"_s).toArray().at(0).toString(), u"notify"_s);
        QCOMPARE(saved.value(u"site"_s).toObject().value(u"language"_s).toString(), u"de"_s);
        QCOMPARE(saved.value(u"site"_s).toObject().value(u"siteName"_s).toString(), u"Renamed"_s);
    }

    // Each row pairs a file's content with a part of the error message load must give for it.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // JSON cut off in the middle of a value.
        QTest::newRow("damaged JSON")
            << QByteArray(R"({"format": "1.0", "variation": )") << u"is damaged: "_s;
        QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n") << u"is damaged: "_s;
        QTest::newRow("newer format")
            << QByteArray(R"({"format": "2.0"})") << u"was saved in format 2.0 by a newer version"_s;
        // A JSON object without a format key is refused as a foreign file, not read as an empty
        // project.
        QTest::newRow("no format") << QByteArray(R"({"variation": "1"})") << u"is not a Morvane project."_s;
        QTest::newRow("JSON list") << QByteArray(R"([1, 2])") << u"is not a Morvane project."_s;
        QTest::newRow("other format") << QByteArray(R"({"format": "png"})") << u"is not a Morvane project."_s;
        // A text where true or false is expected is refused, not read as true.
        QTest::newRow("wrong type") << QByteArray(R"({"format": "1.0", "rewriteArticles": "yes"})")
                                    << u"the field \"rewriteArticles\" is not true or false"_s;
        // The field must hold exactly five entries; four are refused.
        QTest::newRow("four slots") << QByteArray(R"({"format": "1.0", "slots": ["", "", "", ""]})")
                                    << u"the field \"slots\" does not hold five slots"_s;
        // A field nested inside site is named by a dotted path in the error.
        QTest::newRow("nested text") << QByteArray(R"({"format": "1.0", "site": {"siteName": 4}})")
                                     << u"the field \"site.siteName\" is not a text"_s;
        // A seed given as text with a minus sign is refused as not a whole number.
        QTest::newRow("seed") << QByteArray(R"({"format": "1.0", "seed": "-1"})")
                              << u"the field \"seed\" is not a whole number"_s;
    }

    // A failed load must name the file, leave the passed project as it was and never rewrite the
    // bad file.
    void refusals()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"bad.morvane"_s);
        test::writeFile(file, content);
        SiteProject project;
        // A marker: if load wrote into the project before finding the error, this value would
        // change.
        project.input.settings.siteName = u"untouched"_s;
        QString error;
        QVERIFY(!SiteProject::load(file, project, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY2(error.contains(file), qPrintable(error));
        QCOMPARE(project.input.settings.siteName, u"untouched"_s);
        QCOMPARE(test::readFile(file), content);
    }

    void missingFileAndUnwritableFolder_sayWhy()
    {
        QTemporaryDir dir;
        SiteProject project;
        QString error;
        QVERIFY(!SiteProject::load(dir.filePath(u"none.morvane"_s), project, &error));
        QVERIFY2(error.contains(u"there is no such file"_s), qPrintable(error));
        // The folder does not exist, so save must fail and say why instead of reporting success.
        QVERIFY(!project.save(dir.filePath(u"no/such/folder/x.morvane"_s), &error));
        QVERIFY2(error.startsWith(u"The project \""_s) && error.contains(u"cannot be saved"_s),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(SiteProjectTest)
#include "tst_siteproject.moc"
