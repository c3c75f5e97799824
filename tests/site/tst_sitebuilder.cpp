/*
 * Tests SiteBuilder end to end against a temporary AppFixture: each test writes articles, builds a
 * BuildInput whose five featured slots hold kFeatured in order, runs a build and then checks both
 * the BuildReport and the files on disk. Pages are inspected through test::probeValues, which
 * reads back the values the fixture's templates print, and whole folders are compared byte for
 * byte with snapshot. The checks cover what a finished build writes, refusals that must touch
 * nothing, failures that must keep the previous site, staging folders and the per-variation lock,
 * and output that must not change with the worker count or between runs with the same seed. One
 * test drives StagedSite directly to check a failed swap.
 */
#include "rewriter/CheckedRewriter.h"
#include "rewriter/LanguageModel.h"
#include "site/SiteBuilder.h"
#include "site/StagedSite.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// The slot articles in slot order: workspace puts name n into slot n, so the list needs at least
// FeaturedSlots::kCount names. Slot 0 is the main article, whose page the tests expect as
// index.html; the others give f1.html to f4.html.
const QStringList kFeatured = {u"main.txt"_s, u"f1.txt"_s, u"f2.txt"_s, u"f3.txt"_s, u"f4.txt"_s};

// Every file below a folder with its content, to tell whether a refused build touched anything.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // Keyed by the path relative to the folder, so two snapshots compare equal only when the same
    // files exist with the same bytes.
    QMap<QString, QByteArray> files;
    for (const QString& file : test::filesBelow(folder))
        files.insert(file, test::readFile(QDir(folder).filePath(file)));
    return files;
}

QString text(const QString& path)
{
    // Pages are read as UTF-8 so they can go to probeValues or be searched for substrings.
    return QString::fromUtf8(test::readFile(path));
}

} // namespace

// Each private slot is one QTest case; a slot with a matching _data slot runs once per data row,
// and every case builds in its own fresh fixture.
class SiteBuilderTest : public QObject {
    Q_OBJECT

private:
    // A fixture folder with the five featured articles and `others` further articles.
    static void addArticles(test::AppFixture& fixture, const QStringList& others = {})
    {
        // Adding a name that already exists overwrites that article, which later tests use to give
        // an article other content.
        for (const QString& name : kFeatured + others) {
            // chopped(4) drops ".txt", so "other one.txt" gives the base "other one".
            const QString base = name.chopped(4);
            // For f1 the text is "f1 line\r\n\r\nf1 summary. More about f1 is important.\r\n":
            // CRLF line ends, a first line, a summary sentence and the phrase "is important", so
            // the build's line-break, summary, description and bolding rules each leave a mark a
            // test can check.
            fixture.addArticle(name, (base + u" line\r\n\r\n"_s + base + u" summary. More about "_s + base +
                                      u" is important.\r\n"_s)
                                         .toUtf8());
        }
    }

    // Settings start from the defaults in the app folder, and the article list comes from the
    // fixture's article folder.
    static BuildInput workspace(const test::AppFixture& fixture)
    {
        BuildInput workspace{FeaturedSlots(), SiteSettings::defaults(fixture.app()),
                             ArticleFolder(fixture.articles())};
        // Slot n is filled with kFeatured.at(n) from the article folder, so slot 0 holds main.txt
        // and slot 4 holds f4.txt.
        for (int n = 0; n < FeaturedSlots::kCount; ++n)
            workspace.slots.fillSlot(n, kFeatured.at(n), fixture.articles());
        // A fixed site name lets the tests expect SITENAME to be "Site" in every page.
        workspace.settings.siteName = u"Site"_s;
        return workspace;
    }

    static BuildReport build(const test::AppFixture& fixture, const BuildInput& workspace,
                             const SiteBuilder::Observer& observer = {})
    {
        // AppFolders::single uses the app folder for everything, so the site goes to
        // <app>/output/template<variation>. The third value is the seed: keeping it at 1 is what
        // lets sameSeed_sameSite expect identical bytes from two builds.
        return SiteBuilder().build({AppFolders::single(fixture.app()), workspace, 1}, observer);
    }

private Q_SLOTS:
    // Installed: the program data is only read, the site goes into the output folder, and a
    // template set in the user's data folder takes the place of the shipped one.
    void build_withSplitFolders_readsProgramDataWritesOutputOnly()
    {
        // The program folder, the user's data folder and the output folder are three separate
        // places here, unlike the other tests.
        test::AppFixture fixture;
        addArticles(fixture);
        QTemporaryDir user;
        const AppFolders folders{fixture.app(), user.path(), QDir(user.path()).filePath(u"sites"_s)};
        // Taken before building so that both builds can be checked against it for any write into
        // the program folder.
        const QMap<QString, QByteArray> shipped = snapshot(fixture.app());

        BuildReport report = SiteBuilder().build({folders, workspace(fixture), 1});
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        // The site folder is "template" plus the variation inside the output folder, here
        // sites/template1 in the user's folder.
        QCOMPARE(report.siteFolder, QDir(user.path()).filePath(u"sites/template1"_s));
        QVERIFY(QFile::exists(QDir(report.siteFolder).filePath(u"index.html"_s)));
        // The program folder must still hold the same files with the same bytes once the site is
        // written.
        QCOMPARE(snapshot(fixture.app()), shipped);

        // With no video id the no-video set is used, so a set named template1_novideo in the
        // user's folder takes the place of the shipped one.
        const QString own = QDir(user.path()).filePath(u"template1_novideo"_s);
        // #SITENAME# is a placeholder, so the page written from this template reads "<p>my own
        // Site</p>".
        test::writeFile(QDir(own).filePath(u"index.html"_s), "<p>my own #SITENAME#</p>");
        test::writeFile(QDir(own).filePath(u"article.html"_s), "<p>my article</p>");
        // Only index.html and article.html are given in the user's set; the build still succeeds
        // with them.
        report = SiteBuilder().build({folders, workspace(fixture), 1});
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        QCOMPARE(test::readFile(QDir(report.siteFolder).filePath(u"index.html"_s)),
                 QByteArray("<p>my own Site</p>"));
        QCOMPARE(snapshot(fixture.app()), shipped);
    }

    void build_writesEveryPageWithItsRelatedArticles()
    {
        test::AppFixture fixture;
        // A name with a space and one with an underscore: both are turned into hyphens in the page
        // name, giving other-one.html and zz-last.html.
        addArticles(fixture, {u"other one.txt"_s, u"zz_last.txt"_s});
        // Each progress call is recorded as (pages done, total pages).
        QList<std::pair<int, int>> progress;
        const BuildReport report = build(fixture, workspace(fixture),
                                         {[&](int done, int total) {
                                              progress.append({done, total});
                                          },
                                          {}});

        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        QCOMPARE(report.messageTitle, u"Done"_s);
        QCOMPARE(report.message, u"Done! Process complete. Click the 'Open Output Folder' to see the site"_s);
        QCOMPARE(report.siteFolder, fixture.path(u"output/template1"_s));
        // Seven pages: the five slot articles and the two further ones.
        QCOMPARE(report.pagesWritten, 7);
        // The folder's articles that are in no slot, which get pages of their own.
        QCOMPARE(report.notFeatured, (QStringList{u"other one.txt"_s, u"zz_last.txt"_s}));
        // At most every 50 ms, and always once all pages are done.
        QVERIFY(!progress.isEmpty() && progress.size() <= 7);
        // Progress never goes backwards, though calls may be skipped between checks.
        for (qsizetype n = 1; n < progress.size(); ++n)
            QVERIFY(progress.at(n - 1).first <= progress.at(n).first);
        // The total stays at the final page count from the first call on.
        QVERIFY(std::all_of(progress.cbegin(), progress.cend(), [](const auto& p) { return p.second == 7; }));
        // The last call reports every page as done, here (7, 7).
        QCOMPARE(progress.last(), (std::pair{7, 7}));

        const QString site = report.siteFolder;
        // The assets come from the template set and the background is written as
        // assets/images/bg.jpg; with no site address there is no sitemap.xml or robots.txt.
        QCOMPARE(test::filesBelow(site),
                 (QStringList{u"assets/css/style.css"_s, u"assets/images/bg.jpg"_s, u"f1.html"_s,
                              u"f2.html"_s, u"f3.html"_s, u"f4.html"_s, u"index.html"_s, u"other-one.html"_s,
                              u"zz-last.html"_s}));
        // bg.jpg is the chosen background file's bytes.
        QCOMPARE(test::readFile(site + u"/assets/images/bg.jpg"_s), test::readFile(fixture.background()));
        // No staging folder is left in the output folder once the build is done.
        QCOMPARE(test::filesBelow(fixture.path(u"output"_s)).filter(u"build"_s), QStringList());

        // page -> own article, then the related articles in order
        const QList<std::pair<QString, QStringList>> passes = {
            {u"index.html"_s, {u"main"_s, u"f1"_s, u"f2"_s, u"f3"_s, u"f4"_s}},
            {u"f1.html"_s, {u"f1"_s, u"f2"_s, u"f3"_s, u"f4"_s, u"main"_s}},
            {u"f2.html"_s, {u"f2"_s, u"f3"_s, u"f4"_s, u"f1"_s, u"main"_s}},
            {u"f3.html"_s, {u"f3"_s, u"f4"_s, u"main"_s, u"f1"_s, u"f2"_s}},
            {u"f4.html"_s, {u"f4"_s, u"main"_s, u"f1"_s, u"f2"_s, u"f3"_s}},
            {u"other-one.html"_s, {u"other one"_s, u"main"_s, u"f1"_s, u"f2"_s, u"f3"_s}},
            {u"zz-last.html"_s, {u"zz_last"_s, u"main"_s, u"f1"_s, u"f2"_s, u"f3"_s}},
        };
        // Titles come from the file name: underscores become spaces and each word starts with a
        // capital, so "zz_last" gives "Zz Last". For a slot page the related articles are the
        // following slots wrapping round, e.g. f3 gives f4, main, f1, f2; a further article's page
        // shows main and f1 to f3.
        const QMap<QString, QString> titles = {{u"main"_s, u"Main"_s},      {u"f1"_s, u"F1"_s},
                                               {u"f2"_s, u"F2"_s},          {u"f3"_s, u"F3"_s},
                                               {u"f4"_s, u"F4"_s},          {u"other one"_s, u"Other One"_s},
                                               {u"zz_last"_s, u"Zz Last"_s}};
        // Page names are relative to the site folder.
        for (const auto& [page, articles] : passes) {
            // The fixture's templates print each placeholder value so probeValues can map names to
            // what the build put in.
            const QMap<QString, QString> values = test::probeValues(text(QDir(site).filePath(page)));
            // Only the main article's page leaves out the more-articles list and has an empty OC
            // value.
            const bool index = page == u"index.html";
            QCOMPARE(values.value(u"VIDEO"_s), u"no"_s);
            QCOMPARE(values.value(u"SITENAME"_s), u"Site"_s);
            QCOMPARE(values.value(u"ARTICLE_TITLE"_s), titles.value(articles.first()));
            const QString content = values.value(u"ARTICLE_CONTENT"_s);
            const QString base = articles.first();
            // Each CRLF becomes "<br><br>\n" and "is important" is wrapped in <b>, so "f1
            // line\r\n\r\n" becomes "f1 line<br><br>\n<br><br>\n".
            QVERIFY2(content.startsWith(base + u" line<br><br>\n<br><br>\n"_s + base +
                                        u" summary. More about "_s + base +
                                        u" <b>is important</b>.<br><br>\n"_s),
                     qPrintable(content));
            // Further articles are listed in the content under a "More Articles" heading on every
            // page but the main one.
            QCOMPARE(content.contains(u"<h3>More Articles</h3>"_s), !index);
            // Outside the main page the value OC stays as the literal text "#OC#".
            QCOMPARE(values.value(u"OC"_s), index ? QString() : u"#OC#"_s);
            // With no site address the page URL is just the page's file name.
            QCOMPARE(values.value(u"PAGE_URL"_s), page);
            // The description for f1 is "f1 line f1 summary.": the text up to the end of the first
            // sentence, with the line breaks turned into a single space.
            QCOMPARE(values.value(u"ARTICLE_DESCRIPTION"_s), base + u" line "_s + base + u" summary."_s);
            // Canonical link and share tags are only written when a site address is set.
            QVERIFY(values.value(u"CANONICAL"_s).isEmpty() && values.value(u"SHARE_TAGS"_s).isEmpty());
            // Related articles fill places 1 to 4, taken from passes after the page's own article.
            for (int n = 1; n <= 4; ++n) {
                const QString related = articles.at(n);
                const QString number = QString::number(n);
                QCOMPARE(values.value(u"ARTICLETITLE_"_s + number), titles.value(related));
                // The main article's page is index.html, so a link to it never ends in
                // "main.html".
                QCOMPARE(values.value(u"ARTICLELINK_"_s + number),
                         related == u"main" ? u"index.html"_s : related + u".html"_s);
                // The summary keeps its CRLF line breaks, unlike the description.
                QCOMPARE(values.value(u"ARTICLESUMMARY_"_s + number),
                         related + u" line\r\n\r\n"_s + related + u" summary."_s);
            }
        }
        // The link pool is this build's further articles.
        const QString featuredPage = text(site + u"/f2.html"_s);
        // Pool links use the article's first line as text, e.g. "other one line" for other
        // one.txt.
        QVERIFY(featuredPage.contains(u"<a href=\"other-one.html\">other one line</a><br>"_s));
        // No pool link on a featured page goes to an f page, so slot articles stay out of the
        // pool.
        QVERIFY(!featuredPage.contains(u"<a href=\"f"_s));
    }

    void build_withVideoIdUsesVideoTemplates()
    {
        test::AppFixture fixture;
        addArticles(fixture);
        BuildInput ws = workspace(fixture);
        // Any non-empty video id switches to the video templates.
        ws.settings.videoId = u"abc"_s;
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        const QMap<QString, QString> values = test::probeValues(text(report.siteFolder + u"/index.html"_s));
        // The video templates print VIDEO as "yes" and put the id into ADTUBEID.
        QCOMPARE(values.value(u"VIDEO"_s), u"yes"_s);
        QCOMPARE(values.value(u"ADTUBEID"_s), u"abc"_s);
    }

    void refusal_changesNothingOnDisk_data()
    {
        // variation replaces the default one; emptySlot -1 clears no slot; background "-" clears
        // the file, another non-empty value names it, and empty keeps the default; removedFile is
        // deleted from the fixture before the build. title and message are the expected dialog
        // title and a part of its text.
        QTest::addColumn<QString>("variation");
        QTest::addColumn<int>("emptySlot");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("removedFile");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString needMore = u"You need to select more articles for your site."_s;
        QTest::newRow("main slot empty")
            << u"1"_s << 0 << QString() << QString() << u"Missing Info"_s << needMore;
        QTest::newRow("last slot empty")
            << u"1"_s << 4 << QString() << QString() << u"Missing Info"_s << needMore;
        QTest::newRow("no background")
            << u"1"_s << -1 << u"-"_s << QString() << u"Error"_s << u"Please select a background."_s;
        QTest::newRow("background gone")
            << u"1"_s << -1 << u"gone.jpg"_s << QString() << u"Error"_s << u"gone.jpg"_s;
        // Empty, ".", ".." and path-like variations, a newline and a colon are all refused as a
        // template variation.
        for (const QString& bad :
             {QString(), u"."_s, u".."_s, u"../.."_s, u"1/../../x"_s, u"1\n"_s, u"a:b"_s})
            QTest::addRow("variation \"%s\"", qPrintable(bad))
                << bad << -1 << QString() << QString() << u"Error"_s << u"template variation"_s;
        // Variation 7 has no template7 set in the fixture.
        QTest::newRow("missing template set")
            << u"7"_s << -1 << QString() << QString() << u"Error"_s << u"template7"_s;
        // The no-video set without its article template.
        QTest::newRow("missing template file")
            << u"1"_s << -1 << QString() << u"template1_novideo/article.html"_s << u"Error"_s
            << u"article.html"_s;
    }
    void refusal_changesNothingOnDisk()
    {
        QFETCH(QString, variation);
        QFETCH(int, emptySlot);
        QFETCH(QString, background);
        QFETCH(QString, removedFile);
        QFETCH(QString, title);
        QFETCH(QString, message);
        test::AppFixture fixture;
        addArticles(fixture);
        // Hand-written files in two variations' site folders must survive a refused build.
        test::writeFile(fixture.path(u"output/template1/by-hand.html"_s), "kept");
        test::writeFile(fixture.path(u"output/template2/old.html"_s), "kept");
        if (!removedFile.isEmpty())
            QVERIFY(QFile::remove(fixture.path(removedFile)));
        BuildInput ws = workspace(fixture);
        ws.settings.variation = variation;
        // A slot left empty means fewer than five slot articles, which is refused.
        if (emptySlot >= 0)
            ws.slots.clearSlot(emptySlot);
        if (background == u"-")
            ws.settings.backgroundFile.clear();
        else if (!background.isEmpty())
            ws.settings.backgroundFile = background;

        // The output folder is inside the app folder here, so this snapshot covers the sites as
        // well as the templates.
        const QMap<QString, QByteArray> before = snapshot(fixture.app());
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Refused);
        QCOMPARE(report.messageTitle, title);
        QVERIFY2(report.message.contains(message), qPrintable(report.message));
        QCOMPARE(snapshot(fixture.app()), before);
        // Only the two site folders remain: no lock file, staging folder or new site folder is
        // left behind.
        QCOMPARE(
            QDir(fixture.path(u"output"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{u"template1"_s, u"template2"_s}));
    }

    void rebuild_replacesOnlyItsVariation()
    {
        test::AppFixture fixture;
        // A second variation, so two sites can live side by side in the output folder.
        fixture.addTemplateSet(u"2"_s);
        addArticles(fixture, {u"extra.txt"_s});
        BuildInput ws = workspace(fixture);
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        const QString site1 = fixture.path(u"output/template1"_s);
        // Files added by hand and a read-only page in the first site, to see which later builds
        // touch them.
        test::writeFile(site1 + u"/by-hand.html"_s, "added by hand");
        test::writeFile(site1 + u"/assets/extra/added.css"_s, "added by hand");
        QFile::setPermissions(site1 + u"/f1.html"_s, QFileDevice::ReadOwner);
        const QMap<QString, QByteArray> firstSite = snapshot(site1);

        ws.settings.variation = u"2"_s;
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        // Building variation 2 leaves variation 1's site byte for byte as it was, hand-added files
        // included.
        QCOMPARE(snapshot(site1), firstSite);
        QVERIFY(QFile::exists(fixture.path(u"output/template2/extra.html"_s)));

        QFile::remove(fixture.articles() + u"/extra.txt"_s);
        // The article list is re-read, so the removed extra.txt is no longer an article.
        ws.articles.refresh();
        ws.settings.variation = u"1"_s;
        // A rebuild of variation 1 replaces its whole site folder rather than adding to it.
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        const QStringList files = test::filesBelow(site1);
        // The hand-added files and the page of the removed article are gone.
        QVERIFY(!files.contains(u"by-hand.html"_s));
        QVERIFY(!files.contains(u"assets/extra/added.css"_s));
        QVERIFY(!files.contains(u"extra.html"_s));
        // f1.html is written again even though it was read-only.
        QVERIFY(files.contains(u"f1.html"_s));
        // Variation 2 keeps the page of the removed article, as it was not rebuilt.
        QVERIFY(QFile::exists(fixture.path(u"output/template2/extra.html"_s)));
    }

    void collisions_areReported()
    {
        test::AppFixture fixture;
        // index.txt gives index.html like the main article, and "my article" and "my_article" both
        // give my-article.html.
        addArticles(fixture, {u"index.txt"_s, u"my article.txt"_s, u"my_article.txt"_s});
        BuildInput ws = workspace(fixture);
        ws.slots.fillSlot(2, u"f1.txt"_s, fixture.articles()); // the same article twice is no collision
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        // Only the two name clashes count, not f1 sitting in two slots.
        QCOMPARE(report.replaced.size(), 2);
        // f2 left its slot, so it is built as a further article, and the two clashes share pages:
        // index, f1, f3, f4, f2 and my-article.
        QCOMPARE(report.pagesWritten, 6); // index, f1 to f4 (f2 as a further article), my-article
        // The page of the further article index.txt takes the place of the main article's page.
        QCOMPARE(report.replaced.at(0).fileName, u"index.html"_s);
        QCOMPARE(report.replaced.at(0).article, fixture.articles() + u"/index.txt"_s);
        QCOMPARE(report.replaced.at(0).replacedArticle, fixture.articles() + u"/main.txt"_s);
        // Of the two further articles, my_article.txt wins; it sorts after "my article.txt", since
        // a space sorts before an underscore.
        QCOMPARE(report.replaced.at(1).fileName, u"my-article.html"_s);
        QCOMPARE(report.replaced.at(1).article, fixture.articles() + u"/my_article.txt"_s);
        // The clashes are added to the usual done message, one line each.
        QVERIFY(report.message.startsWith(
            u"Done! Process complete. Click the 'Open Output Folder' to see the site\n\n"
            u"2 pages replaced other pages of the same file name:\n"
            u"- index.html: the page of \"index.txt\" replaced the page of \"main.txt\"\n"
            u"- my-article.html: the page of \"my_article.txt\" replaced the page of \"my article.txt\""_s));
        const QMap<QString, QString> index = test::probeValues(text(report.siteFolder + u"/index.html"_s));
        // index.html now shows the title made from index.txt, not that of main.txt.
        QCOMPARE(index.value(u"ARTICLE_TITLE"_s), u"Index"_s);
    }

    // Every page shows all five slot articles: one that cannot be read, or a featured page name the
    // file system cannot take, fails the whole build and leaves the previous site as it was.
    void slotArticleProblems_failTheBuildAndKeepThePreviousSite_data()
    {
        // slot -1 puts the problem article into every slot.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("main article gone") << 0 << u"gone"_s << u"No such file or directory"_s;
        QTest::newRow("featured article gone") << 4 << u"gone"_s << u"No such file or directory"_s;
        // A folder named like an article cannot be read as one.
        QTest::newRow("featured article is a folder") << 2 << u"folder"_s << u"folder"_s;
        // The page name of the long article is too long for the file system, so this row needs a
        // 255-byte name limit.
        QTest::newRow("featured page name too long") << 3 << u"long"_s << u"too long"_s;
        QTest::newRow("every slot article gone") << -1 << u"gone"_s << u"No such file or directory"_s;
    }
    void slotArticleProblems_failTheBuildAndKeepThePreviousSite()
    {
        QFETCH(int, slot);
        QFETCH(QString, problem);
        QFETCH(QString, message);
        test::AppFixture fixture;
        addArticles(fixture, {u"other.txt"_s});
        BuildInput ws = workspace(fixture);
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        // The whole output folder, to show that the failed build left the first site as it was.
        const QMap<QString, QByteArray> previous = snapshot(fixture.path(u"output"_s));

        QString broken;
        for (int n = 0; n < FeaturedSlots::kCount; ++n) {
            if (slot >= 0 && n != slot)
                continue;
            // 251 letters plus ".txt" make a 255-character article name; with ".html" the page
            // name needs 256.
            const QString name = problem == u"long"_s ? QString(251, u'x') + u".txt"_s : u"problem.txt"_s;
            broken = fixture.path(u"elsewhere/"_s + name);
            // "gone" creates nothing, so the slot names a file that does not exist.
            if (problem == u"folder"_s)
                QDir().mkpath(broken);
            else if (problem == u"long"_s)
                fixture.addArticle(name, "Long. Name.", u"elsewhere"_s);
            // The slot points into another folder than the article folder.
            ws.slots.fillSlot(n, name, fixture.path(u"elsewhere"_s));
        }
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Failed);
        // The message names the path of the article that failed, followed by the reason.
        QVERIFY2(report.message.startsWith(u"The site could not be built: "_s + broken + u": "_s),
                 qPrintable(report.message));
        QVERIFY2(report.message.contains(message), qPrintable(report.message));
        QCOMPARE(snapshot(fixture.path(u"output"_s)), previous);
    }

    // Nothing of the folder is left out without a word: files that cannot be articles, an article
    // whose page file name is too long, and an article that shares a slot article's file name are
    // reported, linked from no page, and the rest of the site is built.
    void folderArticlesLeftOut_areReportedAndNotLinked()
    {
        test::AppFixture fixture;
        // Its page name, 251 letters plus ".html", is too long, while the article name still fits.
        const QString longName = QString(251, u'y') + u".txt"_s;
        // Main.txt differs from the slot's main.txt only in letter case, so this needs a
        // case-sensitive file system; f4.txt is written again into the article folder.
        addArticles(fixture, {u"other.txt"_s, u"f4.txt"_s, u"Main.txt"_s, longName});
        // A second f4.txt in another folder, which slot 4 gets.
        fixture.addArticle(u"f4.txt"_s, "Elsewhere line\n\nElsewhere. Text.", u"elsewhere"_s);
        // A link to a path that does not exist, listed among the articles.
        QVERIFY(QFile::link(fixture.path(u"nowhere"_s), fixture.articles() + u"/gone.txt"_s));
        BuildInput ws = workspace(fixture);
        ws.slots.fillSlot(4, u"f4.txt"_s, fixture.path(u"elsewhere"_s)); // not the folder's f4.txt
        // The listing is refreshed after the slot change and again after adding vanished.txt, so
        // vanished.txt is listed but gone by build time.
        ws.articles.refresh();
        fixture.addArticle(u"vanished.txt"_s, "x");
        ws.articles.refresh();
        QVERIFY(QFile::remove(fixture.articles() + u"/vanished.txt"_s)); // gone after the listing

        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        QMap<QString, QString> skipped;
        for (const SkippedPage& page : report.skipped)
            skipped.insert(QFileInfo(page.article).fileName(), page.reason);
        // QMap sorts by file name, so the expected keys are in name order.
        QCOMPARE(skipped.keys(), (QStringList{u"f4.txt"_s, u"gone.txt"_s, u"vanished.txt"_s, longName}));
        QCOMPARE(skipped.value(u"gone.txt"_s), u"it is a link to nothing"_s);
        QCOMPARE(skipped.value(u"vanished.txt"_s), u"No such file or directory"_s);
        QCOMPARE(skipped.value(longName), u"left out: its page file name is too long for the file system"_s);
        // The folder's f4.txt has the page name of the slot 4 article, so it is left out and the
        // reason names the slot article's path.
        QCOMPARE(skipped.value(u"f4.txt"_s), u"left out: featured article #4 has the same file name ("_s +
                                                 fixture.path(u"elsewhere/f4.txt"_s) + u')');
        // A name that differs from a slot's only in letter case is another article with its own page.
        // (vanished.txt was listed: its page is tried, and skipped with the reason.)
        QCOMPARE(report.notFeatured, (QStringList{u"Main.txt"_s, u"other.txt"_s, u"vanished.txt"_s}));
        QVERIFY(QFile::exists(report.siteFolder + u"/Main.html"_s));
        QVERIFY2(report.message.contains(u"\n- vanished.txt: No such file or directory"_s),
                 qPrintable(report.message));
        // The long name's letters appear in no page, so the left-out article is not linked
        // anywhere.
        for (const QString& page : test::filesBelow(report.siteFolder).filter(u".html"_s))
            QVERIFY2(!text(report.siteFolder + u'/' + page).contains(u"yyyyyyyyyy"_s), qPrintable(page));
    }

    void unlistableFolder_failsTheBuild()
    {
        test::AppFixture fixture;
        addArticles(fixture);
        BuildInput ws = workspace(fixture);
        // Listing a file as a folder fails, which ends the build as Failed.
        ws.articles = ArticleFolder(fixture.articles() + u"/main.txt"_s); // a file, not a folder
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Failed);
        QVERIFY2(report.message.contains(u"main.txt: Not a directory"_s), qPrintable(report.message));
        // The failure leaves no site folder behind.
        QVERIFY(!QFileInfo::exists(report.siteFolder));
    }

    // What an interrupted build left is tidied up under the variation's lock: a previous site left
    // aside with no site in place is put back, other staging folders go, other variations' stay.
    void interruptedBuilds_areRecoveredAndSwept()
    {
        test::AppFixture fixture;
        addArticles(fixture);
        const QString output = fixture.path(u"output"_s);
        // Staging folders are named ".template<variation>.build-" plus a suffix; this one holds
        // only a previous site, with no template1 in place.
        test::writeFile(output + u"/.template1.build-AAAAAA/previous/index.html"_s, "stranded site");
        // A half-written staging folder of the same variation, which must go.
        test::writeFile(output + u"/.template1.build-BBBBBB/template1/index.html"_s, "half a build");
        // Its name starts like template1's but belongs to variation 10, so it must stay.
        test::writeFile(output + u"/.template10.build-CCCCCC/template10/index.html"_s, "other variation");

        QCOMPARE(build(fixture, workspace(fixture)).outcome, BuildReport::Outcome::Built);
        // Only the other variation's staging folder and the new site remain.
        QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{u".template10.build-CCCCCC"_s, u"template1"_s}));
        // The probe marker shows template1 is this build's site, not the stranded one put back.
        QVERIFY(text(output + u"/template1/index.html"_s).contains(u"[SITENAME]Site"_s));
    }

    void strandedPreviousSite_isNeverDeletedWhenItCannotBePutBack()
    {
        test::AppFixture fixture;
        addArticles(fixture);
        const QString output = fixture.path(u"output"_s);
        test::writeFile(output + u"/.template1.build-AAAAAA/previous/index.html"_s, "stranded site");
        // A link to nowhere where the site folder would go: there is no site, yet a folder cannot be
        // renamed over the link.
        QVERIFY(QFile::link(fixture.path(u"nowhere"_s), output + u"/template1"_s));

        // The build still ends as Built even though the previous site could not be put back.
        QCOMPARE(build(fixture, workspace(fixture)).outcome, BuildReport::Outcome::Built);
        // The stranded site stays where it was, bytes unchanged.
        QCOMPARE(test::readFile(output + u"/.template1.build-AAAAAA/previous/index.html"_s),
                 QByteArray("stranded site"));
    }

    // Builds of one variation run one after the other: a build waits while another holds the lock,
    // and leaves the running build's staging folder alone while it waits.
    void aBuildWaitsForTheVariationsLock()
    {
        test::AppFixture fixture;
        addArticles(fixture);
        // The output folder has to exist before a lock file can be made in it.
        QDir().mkpath(fixture.path(u"output"_s));
        // Taking the variation's lock file by hand, as a running build would, makes the build
        // below wait.
        QLockFile lock(fixture.path(u"output/.template1.lock"_s));
        QVERIFY(lock.lock());
        // The staging folder of the build that holds the lock; a sweep while waiting would remove
        // it.
        const QString running = fixture.path(u"output/.template1.build-RUNNER/template1/index.html"_s);
        test::writeFile(running, "running build");
        // Atomic because the build thread writes it while this thread reads it.
        std::atomic<bool> finished = false;
        BuildReport report;
        const BuildInput ws = workspace(fixture);
        // The build runs on another thread so this thread can keep the lock and look at the disk
        // while it waits.
        std::unique_ptr<QThread> thread(QThread::create([&] {
            report = build(fixture, ws);
            finished = true;
        }));
        // A failed check leaves early: the waiting build then still gets the lock and ends.
        auto release = qScopeGuard([&] {
            lock.unlock();
            thread->wait();
        });
        thread->start();
        // 300 ms leaves the build time to reach the lock; it must still be blocked.
        QTest::qWait(300);
        QVERIFY(!finished);
        // No site folder is made while the build waits.
        QVERIFY(!QFileInfo::exists(fixture.path(u"output/template1"_s)));
        QCOMPARE(test::readFile(running), QByteArray("running build"));
        lock.unlock();
        // Ten seconds bounds the wait, so a build that never ends fails the test rather than
        // hanging it.
        QVERIFY(thread->wait(10000));
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
    }

    void readOnlyTemplateSet_givesAWritableSite()
    {
        test::AppFixture fixture;
        addArticles(fixture);
        const QString set = fixture.path(u"template1"_s);
        // Every file of the template set becomes read-only.
        for (const QString& file : test::filesBelow(set))
            QFile::setPermissions(set + u'/' + file, QFileDevice::ReadOwner);
        const auto folderMode = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        // Folders lose their write bit, so nothing can be added to the set during the build.
        for (const QString& folder : {u"/assets/css"_s, u"/assets/images"_s, u"/assets"_s, QString()})
            QFile::setPermissions(set + folder, folderMode);
        // Owner write is given back to the folders when the test ends, so the fixture can be
        // removed.
        auto restore = qScopeGuard([&] {
            for (const QString& folder : {QString(), u"/assets"_s, u"/assets/css"_s, u"/assets/images"_s})
                QFile::setPermissions(set + folder, folderMode | QFileDevice::WriteOwner);
        });

        const BuildReport report = build(fixture, workspace(fixture));
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        // The copied files and folders end up writable, though the set was not.
        QVERIFY(QFile::permissions(report.siteFolder + u"/assets/css/style.css"_s) & QFileDevice::WriteOwner);
        QVERIFY(QFile::permissions(report.siteFolder + u"/assets"_s) & QFileDevice::WriteOwner);
    }

    void failedBuild_leavesPreviousSite()
    {
        test::AppFixture fixture;
        addArticles(fixture, {u"other.txt"_s});
        const BuildInput ws = workspace(fixture);
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        const QMap<QString, QByteArray> previous = snapshot(fixture.path(u"output"_s));
        // A folder of the template set in the way of a page makes writing that page fail.
        QDir().mkpath(fixture.path(u"template1/other.html"_s));

        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Failed);
        QCOMPARE(report.messageTitle, u"Error"_s);
        QVERIFY2(report.message.startsWith(u"The site could not be built: "_s), qPrintable(report.message));
        // The failed build left the output folder as the first build made it.
        QCOMPARE(snapshot(fixture.path(u"output"_s)), previous);
    }

    // A staged site that cannot be put in place leaves the live site as it was.
    void failedSwap_leavesThePreviousSite()
    {
        QTemporaryDir dir;
        const QString output = dir.filePath(u"output"_s);
        test::writeFile(output + u"/template1/index.html"_s, "previous site");
        const QString set = dir.filePath(u"templates/template1"_s);
        test::writeFile(set + u"/assets/style.css"_s, "css");
        // StagedSite is used directly here: create copies the template set into a staging folder,
        // and publish swaps it in as template1.
        StagedSite site(output, u"1"_s);
        QString error;
        QVERIFY2(site.create(set, &error), qPrintable(error));
        // The staged site is gone by the time it is to be swapped in.
        QVERIFY(QDir(site.folder()).removeRecursively());

        QVERIFY(!site.publish(&error));
        QVERIFY(!error.isEmpty());
        // The live site still holds only its one file, with its old bytes.
        QCOMPARE(test::filesBelow(output + u"/template1"_s), QStringList{u"index.html"_s});
        QCOMPARE(test::readFile(output + u"/template1/index.html"_s), QByteArray("previous site"));
    }

    void siteUrl_givesAbsoluteAddressesAndASitemap()
    {
        test::AppFixture fixture;
        addArticles(fixture, {u"my article.txt"_s, u"my_article.txt"_s});
        // Quotes, an ampersand and angle brackets in both the name and the text, to check escaping
        // in the URL and the description.
        fixture.addArticle(u"Q&A.txt"_s, "Say \"hi\" &\r\n<wave>. Then more.");
        BuildInput ws = workspace(fixture);
        ws.settings.siteUrl = u"https://example.com/site"_s;
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);

        const QMap<QString, QString> index = test::probeValues(text(report.siteFolder + u"/index.html"_s));
        // The main page's address is the site address with a trailing slash, not index.html.
        QCOMPARE(index.value(u"PAGE_URL"_s), u"https://example.com/site/"_s);
        QCOMPARE(index.value(u"CANONICAL"_s),
                 u"<link rel=\"canonical\" href=\"https://example.com/site/\">"_s);
        QCOMPARE(
            index.value(u"SHARE_TAGS"_s),
            u"<meta property=\"og:url\" content=\"https://example.com/site/\">\n"
            u"<meta property=\"og:image\" content=\"https://example.com/site/assets/images/bg.jpg\">\n"
            u"<meta name=\"twitter:image\" content=\"https://example.com/site/assets/images/bg.jpg\">"_s);
        const QMap<QString, QString> qa = test::probeValues(text(report.siteFolder + u"/Q&A.html"_s));
        // The "&" in the page name is percent-encoded in the address.
        QCOMPARE(qa.value(u"PAGE_URL"_s), u"https://example.com/site/Q%26A.html"_s);
        // The description is HTML-escaped: quotes, "&", "<" and ">".
        QCOMPARE(qa.value(u"ARTICLE_DESCRIPTION"_s), u"Say &quot;hi&quot; &amp; &lt;wave&gt;."_s);

        // Every page once, the one replaced by a page of the same name included.
        const QString sitemap = text(report.siteFolder + u"/sitemap.xml"_s);
        QStringList locations;
        // Captures the text of each <loc> element in the order it appears.
        static const QRegularExpression loc(u"<loc>([^<]*)</loc>"_s);
        for (const QRegularExpressionMatch& match : loc.globalMatch(sitemap))
            locations.append(match.captured(1));
        // Main page first, then f1 to f4, then the further pages; my-article.html appears once
        // even though two articles gave it.
        QCOMPARE(
            locations,
            (QStringList{u"https://example.com/site/"_s, u"https://example.com/site/f1.html"_s,
                         u"https://example.com/site/f2.html"_s, u"https://example.com/site/f3.html"_s,
                         u"https://example.com/site/f4.html"_s, u"https://example.com/site/my-article.html"_s,
                         u"https://example.com/site/Q%26A.html"_s}));
        // robots.txt points at the sitemap under the site address.
        QVERIFY(text(report.siteFolder + u"/robots.txt"_s)
                    .contains(u"Sitemap: https://example.com/site/sitemap.xml\n"_s));
    }

    void badSiteUrl_isRefusedBeforeAnythingIsTouched()
    {
        test::AppFixture fixture;
        addArticles(fixture);
        BuildInput ws = workspace(fixture);
        // A first build, so a site exists that the refusal must leave alone.
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        const QMap<QString, QByteArray> before = snapshot(fixture.app());
        // A site address with no scheme is refused.
        ws.settings.siteUrl = u"example.com"_s;
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Refused);
        QCOMPARE(report.messageTitle, u"Error"_s);
        QVERIFY2(report.message.startsWith(u"The site address \"example.com\" cannot be used"_s),
                 qPrintable(report.message));
        QCOMPARE(snapshot(fixture.app()), before);

        ws.settings.siteUrl = u"  "_s; // a blank field is no address
        // A blank address builds a site with no sitemap.
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        QVERIFY(!QFile::exists(fixture.path(u"output/template1/sitemap.xml"_s)));
    }

    // A seed gives the same site, byte for byte, whatever the number of workers that render it,
    // rewritten or not: pages that replace others, links that wrap round the pool, empty articles.
    void workerCount_changesNoByte_data()
    {
        QTest::addColumn<bool>("rewrite");
        QTest::newRow("plain") << false;
        QTest::newRow("rewritten") << true;
    }
    void workerCount_changesNoByte()
    {
        QFETCH(bool, rewrite);
        test::AppFixture fixture;
        QStringList others = {u"a_b.txt"_s, u"a b.txt"_s, u"empty.txt"_s};
        // "article 00" to "article 39": zero padding keeps name order and number order the same.
        for (int n = 0; n < 40; ++n)
            others.append(u"article %1.txt"_s.arg(n, 2, 10, QChar(u'0')));
        addArticles(fixture, others);
        // Writes empty.txt again with no content, so the build must handle an empty article.
        fixture.addArticle(u"empty.txt"_s, {});
        // Quotes, an apostrophe and "very important" give the rewriter text to change.
        fixture.addArticle(u"quoted.txt"_s,
                           "He said \"it is very important\" and it's never easy.\nA second line.");
        BuildInput ws = workspace(fixture);
        ws.settings.rewriteArticles = rewrite;
        // Rules and the language model come from MORVANE_APP_DIR, the program's real data, not the
        // fixture.
        const auto rules =
            std::make_shared<const RuleDatabase>(RuleDatabase::loadRules(QStringLiteral(MORVANE_APP_DIR)));
        const CheckedRewriter rewriter(
            rules, LanguageModel::loadForRewriting(LanguageModel::locate(QStringLiteral(MORVANE_APP_DIR))));

        // One snapshot per worker count, taken after each build replaced the site.
        QMap<QString, QByteArray> sites[2];
        const int threads[2] = {1, 4};
        for (int n = 0; n < 2; ++n) {
            // The same seed 42 for both builds, so only the worker count differs.
            BuildRequest request{AppFolders::single(fixture.app()), ws, 42};
            request.workerThreads = threads[n];
            const BuildReport report = SiteBuilder(&rewriter).build(request);
            QCOMPARE(report.outcome, BuildReport::Outcome::Built);
            // Five slot pages, forty numbered ones and three from a_b, a b, empty and quoted, as
            // a_b and "a b" share a-b.html.
            QCOMPARE(report.pagesWritten, 5 + 40 + 3);
            QCOMPARE(report.replaced.size(), 1); // "a_b" and "a b" give one page
            sites[n] = snapshot(fixture.path(u"output/template1"_s));
        }
        QCOMPARE(sites[0].keys(), sites[1].keys());
        // Files are compared one at a time so a mismatch names the file.
        for (const QString& file : sites[0].keys())
            QVERIFY2(sites[0].value(file) == sites[1].value(file), qPrintable(file));
        const QString page = QString::fromUtf8(sites[0].value(u"article-07.html"_s));
        // The heading is the settings' moreArticles text, followed directly by a pool link.
        QVERIFY(page.contains(u"<h3>"_s + ws.settings.moreArticles + u"</h3><a href="_s));
    }

    void sameSeed_sameSite()
    {
        test::AppFixture fixture;
        // Five further articles, so the pages have a pool of links to place.
        addArticles(fixture, {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s, u"e.txt"_s});
        const BuildInput ws = workspace(fixture);
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        const QMap<QString, QByteArray> first = snapshot(fixture.path(u"output"_s));
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        // A second build with the same input and seed 1 writes the same output folder byte for
        // byte.
        QCOMPARE(snapshot(fixture.path(u"output"_s)), first);
    }
};

// QTEST_GUILESS_MAIN runs every test case without a GUI application; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(SiteBuilderTest)
#include "tst_sitebuilder.moc"
