#include "site/SiteBuilder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

const QStringList kFeatured = {u"main.txt"_s, u"f1.txt"_s, u"f2.txt"_s, u"f3.txt"_s, u"f4.txt"_s};

// Every file below a folder with its content, to tell whether a refused build touched anything.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& file : test::filesBelow(folder))
        files.insert(file, test::readFile(QDir(folder).filePath(file)));
    return files;
}

QString text(const QString& path)
{
    return QString::fromUtf8(test::readFile(path));
}

} // namespace

class SiteBuilderTest : public QObject {
    Q_OBJECT

private:
    // A fixture folder with the five featured articles and `others` further articles.
    static void addArticles(test::AppFixture& fixture, const QStringList& others = {})
    {
        for (const QString& name : kFeatured + others) {
            const QString base = name.chopped(4);
            fixture.addArticle(name, (base + u" line\r\n\r\n"_s + base + u" summary. More about "_s + base +
                                      u" is important.\r\n"_s)
                                         .toUtf8());
        }
    }

    static Workspace workspace(const test::AppFixture& fixture)
    {
        Workspace workspace{FeaturedSlots(), SiteSettings::defaults(fixture.app()),
                            ArticleFolder(fixture.articles())};
        for (int n = 0; n < FeaturedSlots::kCount; ++n)
            workspace.slots.FillSlot(n, kFeatured.at(n), fixture.articles());
        workspace.settings.siteName = u"Site"_s;
        return workspace;
    }

    static BuildReport build(const test::AppFixture& fixture, const Workspace& workspace,
                             const SiteBuilder::Observer& observer = {})
    {
        return SiteBuilder().build({fixture.app(), workspace, 1}, observer);
    }

private Q_SLOTS:
    void build_writesEveryPageWithItsRelatedArticles()
    {
        test::AppFixture fixture;
        addArticles(fixture, {u"other one.txt"_s, u"zz_last.txt"_s});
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
        QCOMPARE(report.pagesWritten, 7);
        QCOMPARE(report.notFeatured, (QStringList{u"other one.txt"_s, u"zz_last.txt"_s}));
        QCOMPARE(progress.size(), 7);
        QCOMPARE(progress.last(), (std::pair{7, 7}));

        const QString site = report.siteFolder;
        QCOMPARE(test::filesBelow(site),
                 (QStringList{u"assets/css/style.css"_s, u"assets/images/bg.jpg"_s, u"f1.html"_s,
                              u"f2.html"_s, u"f3.html"_s, u"f4.html"_s, u"index.html"_s, u"other-one.html"_s,
                              u"zz-last.html"_s}));
        QCOMPARE(test::readFile(site + u"/assets/images/bg.jpg"_s), test::readFile(fixture.background()));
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
        const QMap<QString, QString> titles = {{u"main"_s, u"Main"_s},      {u"f1"_s, u"F1"_s},
                                               {u"f2"_s, u"F2"_s},          {u"f3"_s, u"F3"_s},
                                               {u"f4"_s, u"F4"_s},          {u"other one"_s, u"Other One"_s},
                                               {u"zz_last"_s, u"Zz Last"_s}};
        for (const auto& [page, articles] : passes) {
            const QMap<QString, QString> values = test::probeValues(text(QDir(site).filePath(page)));
            const bool index = page == u"index.html";
            QCOMPARE(values.value(u"VIDEO"_s), u"no"_s);
            QCOMPARE(values.value(u"SITENAME"_s), u"Site"_s);
            QCOMPARE(values.value(u"ARTICLE_TITLE"_s), titles.value(articles.first()));
            const QString content = values.value(u"ARTICLE_CONTENT"_s);
            const QString base = articles.first();
            QVERIFY2(content.startsWith(base + u" line<br><br>\n<br><br>\n"_s + base +
                                        u" summary. More about "_s + base +
                                        u" <b>is important</b>.<br><br>\n"_s),
                     qPrintable(content));
            QCOMPARE(content.contains(u"<h3>More Articles</h3>"_s), !index);
            QCOMPARE(values.value(u"OC"_s), index ? QString() : u"#OC#"_s);
            QCOMPARE(values.value(u"PAGE_URL"_s), page);
            QCOMPARE(values.value(u"ARTICLE_DESCRIPTION"_s), base + u" line "_s + base + u" summary."_s);
            QVERIFY(values.value(u"CANONICAL"_s).isEmpty() && values.value(u"SHARE_TAGS"_s).isEmpty());
            for (int n = 1; n <= 4; ++n) {
                const QString related = articles.at(n);
                const QString number = QString::number(n);
                QCOMPARE(values.value(u"ARTICLETITLE_"_s + number), titles.value(related));
                QCOMPARE(values.value(u"ARTICLELINK_"_s + number),
                         related == u"main" ? u"index.html"_s : related + u".html"_s);
                QCOMPARE(values.value(u"ARTICLESUMMARY_"_s + number),
                         related + u" line\r\n\r\n"_s + related + u" summary."_s);
            }
        }
        // The link pool is this build's further articles.
        const QString featuredPage = text(site + u"/f2.html"_s);
        QVERIFY(featuredPage.contains(u"<a href=\"other-one.html\">other one line</a><br>"_s));
        QVERIFY(!featuredPage.contains(u"<a href=\"f"_s));
    }

    void build_withVideoIdUsesVideoTemplates()
    {
        test::AppFixture fixture;
        addArticles(fixture);
        Workspace ws = workspace(fixture);
        ws.settings.videoId = u"abc"_s;
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        const QMap<QString, QString> values = test::probeValues(text(report.siteFolder + u"/index.html"_s));
        QCOMPARE(values.value(u"VIDEO"_s), u"yes"_s);
        QCOMPARE(values.value(u"ADTUBEID"_s), u"abc"_s);
    }

    void refusal_changesNothingOnDisk_data()
    {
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
        for (const QString& bad :
             {QString(), u"."_s, u".."_s, u"../.."_s, u"1/../../x"_s, u"1\n"_s, u"a:b"_s})
            QTest::addRow("variation \"%s\"", qPrintable(bad))
                << bad << -1 << QString() << QString() << u"Error"_s << u"template variation"_s;
        QTest::newRow("missing template set")
            << u"7"_s << -1 << QString() << QString() << u"Error"_s << u"template7"_s;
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
        test::writeFile(fixture.path(u"output/template1/by-hand.html"_s), "kept");
        test::writeFile(fixture.path(u"output/template2/old.html"_s), "kept");
        if (!removedFile.isEmpty())
            QVERIFY(QFile::remove(fixture.path(removedFile)));
        Workspace ws = workspace(fixture);
        ws.settings.variation = variation;
        if (emptySlot >= 0)
            ws.slots.ClearSlot(emptySlot);
        if (background == u"-")
            ws.settings.backgroundFile.clear();
        else if (!background.isEmpty())
            ws.settings.backgroundFile = background;

        const QMap<QString, QByteArray> before = snapshot(fixture.app());
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Refused);
        QCOMPARE(report.messageTitle, title);
        QVERIFY2(report.message.contains(message), qPrintable(report.message));
        QCOMPARE(snapshot(fixture.app()), before);
        QCOMPARE(
            QDir(fixture.path(u"output"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{u"template1"_s, u"template2"_s}));
    }

    void rebuild_replacesOnlyItsVariation()
    {
        test::AppFixture fixture;
        fixture.addTemplateSet(u"2"_s);
        addArticles(fixture, {u"extra.txt"_s});
        Workspace ws = workspace(fixture);
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        const QString site1 = fixture.path(u"output/template1"_s);
        test::writeFile(site1 + u"/by-hand.html"_s, "added by hand");
        test::writeFile(site1 + u"/assets/extra/added.css"_s, "added by hand");
        QFile::setPermissions(site1 + u"/f1.html"_s, QFileDevice::ReadOwner);
        const QMap<QString, QByteArray> firstSite = snapshot(site1);

        ws.settings.variation = u"2"_s;
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        QCOMPARE(snapshot(site1), firstSite);
        QVERIFY(QFile::exists(fixture.path(u"output/template2/extra.html"_s)));

        QFile::remove(fixture.articles() + u"/extra.txt"_s);
        ws.articles.refresh();
        ws.settings.variation = u"1"_s;
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        const QStringList files = test::filesBelow(site1);
        QVERIFY(!files.contains(u"by-hand.html"_s));
        QVERIFY(!files.contains(u"assets/extra/added.css"_s));
        QVERIFY(!files.contains(u"extra.html"_s));
        QVERIFY(files.contains(u"f1.html"_s));
        QVERIFY(QFile::exists(fixture.path(u"output/template2/extra.html"_s)));
    }

    void collisions_areReported()
    {
        test::AppFixture fixture;
        addArticles(fixture, {u"index.txt"_s, u"my article.txt"_s, u"my_article.txt"_s});
        Workspace ws = workspace(fixture);
        ws.slots.FillSlot(2, u"f1.txt"_s, fixture.articles()); // the same article twice is no collision
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        QCOMPARE(report.replaced.size(), 2);
        QCOMPARE(report.pagesWritten, 6); // index, f1 to f4 (f2 as a further article), my-article
        QCOMPARE(report.replaced.at(0).fileName, u"index.html"_s);
        QCOMPARE(report.replaced.at(0).article, fixture.articles() + u"/index.txt"_s);
        QCOMPARE(report.replaced.at(0).replacedArticle, fixture.articles() + u"/main.txt"_s);
        QCOMPARE(report.replaced.at(1).fileName, u"my-article.html"_s);
        QCOMPARE(report.replaced.at(1).article, fixture.articles() + u"/my_article.txt"_s);
        QVERIFY(report.message.startsWith(
            u"Done! Process complete. Click the 'Open Output Folder' to see the site\n\n"
            u"2 pages replaced other pages of the same file name:\n"
            u"- index.html: the page of \"index.txt\" replaced the page of \"main.txt\"\n"
            u"- my-article.html: the page of \"my_article.txt\" replaced the page of \"my article.txt\""_s));
        const QMap<QString, QString> index = test::probeValues(text(report.siteFolder + u"/index.html"_s));
        QCOMPARE(index.value(u"ARTICLE_TITLE"_s), u"Index"_s);
    }

    void unreadableArticle_skipsItsPagesOnly()
    {
        test::AppFixture fixture;
        addArticles(fixture, {u"other.txt"_s});
        fixture.addArticle(u"elsewhere.txt"_s, "Gone soon.", u"elsewhere"_s);
        Workspace ws = workspace(fixture);
        ws.slots.FillSlot(4, u"elsewhere.txt"_s, fixture.path(u"elsewhere"_s));
        QVERIFY(QFile::remove(fixture.path(u"elsewhere/elsewhere.txt"_s)));

        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        // Every featured page shows slot 4 or is its page; the further pages show slots 0 to 3.
        QCOMPARE(report.skipped.size(), 5);
        QCOMPARE(report.pagesWritten, 2);
        QVERIFY(report.skipped.first().reason.contains(u"elsewhere.txt"_s));
        QCOMPARE(test::filesBelow(report.siteFolder).filter(u".html"_s),
                 (QStringList{u"f4.html"_s, u"other.html"_s}));
        QVERIFY2(report.message.contains(u"\n\n5 pages could not be written:\n- main.txt: "_s),
                 qPrintable(report.message));
    }

    void failedBuild_leavesPreviousSite()
    {
        test::AppFixture fixture;
        addArticles(fixture, {u"other.txt"_s});
        const Workspace ws = workspace(fixture);
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        const QMap<QString, QByteArray> previous = snapshot(fixture.path(u"output"_s));
        // A folder of the template set in the way of a page makes writing that page fail.
        QDir().mkpath(fixture.path(u"template1/other.html"_s));

        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Failed);
        QCOMPARE(report.messageTitle, u"Error"_s);
        QVERIFY2(report.message.startsWith(u"The site could not be built: "_s), qPrintable(report.message));
        QCOMPARE(snapshot(fixture.path(u"output"_s)), previous);
    }

    void siteUrl_givesAbsoluteAddressesAndASitemap()
    {
        test::AppFixture fixture;
        addArticles(fixture, {u"my article.txt"_s, u"my_article.txt"_s});
        fixture.addArticle(u"Q&A.txt"_s, "Say \"hi\" &\r\n<wave>. Then more.");
        Workspace ws = workspace(fixture);
        ws.settings.siteUrl = u"https://example.com/site"_s;
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);

        const QMap<QString, QString> index = test::probeValues(text(report.siteFolder + u"/index.html"_s));
        QCOMPARE(index.value(u"PAGE_URL"_s), u"https://example.com/site/"_s);
        QCOMPARE(index.value(u"CANONICAL"_s),
                 u"<link rel=\"canonical\" href=\"https://example.com/site/\">"_s);
        QCOMPARE(
            index.value(u"SHARE_TAGS"_s),
            u"<meta property=\"og:url\" content=\"https://example.com/site/\">\n"
            u"<meta property=\"og:image\" content=\"https://example.com/site/assets/images/bg.jpg\">\n"
            u"<meta name=\"twitter:image\" content=\"https://example.com/site/assets/images/bg.jpg\">"_s);
        const QMap<QString, QString> qa = test::probeValues(text(report.siteFolder + u"/Q&A.html"_s));
        QCOMPARE(qa.value(u"PAGE_URL"_s), u"https://example.com/site/Q%26A.html"_s);
        QCOMPARE(qa.value(u"ARTICLE_DESCRIPTION"_s), u"Say &quot;hi&quot; &amp; &lt;wave&gt;."_s);

        // Every page once, the one replaced by a page of the same name included.
        const QString sitemap = text(report.siteFolder + u"/sitemap.xml"_s);
        QStringList locations;
        static const QRegularExpression loc(u"<loc>([^<]*)</loc>"_s);
        for (const QRegularExpressionMatch& match : loc.globalMatch(sitemap))
            locations.append(match.captured(1));
        QCOMPARE(
            locations,
            (QStringList{u"https://example.com/site/"_s, u"https://example.com/site/f1.html"_s,
                         u"https://example.com/site/f2.html"_s, u"https://example.com/site/f3.html"_s,
                         u"https://example.com/site/f4.html"_s, u"https://example.com/site/my-article.html"_s,
                         u"https://example.com/site/Q%26A.html"_s}));
        QVERIFY(text(report.siteFolder + u"/robots.txt"_s)
                    .contains(u"Sitemap: https://example.com/site/sitemap.xml\n"_s));
    }

    void badSiteUrl_isRefusedBeforeAnythingIsTouched()
    {
        test::AppFixture fixture;
        addArticles(fixture);
        Workspace ws = workspace(fixture);
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        const QMap<QString, QByteArray> before = snapshot(fixture.app());
        ws.settings.siteUrl = u"example.com"_s;
        const BuildReport report = build(fixture, ws);
        QCOMPARE(report.outcome, BuildReport::Outcome::Refused);
        QCOMPARE(report.messageTitle, u"Error"_s);
        QVERIFY2(report.message.startsWith(u"The site address \"example.com\" cannot be used"_s),
                 qPrintable(report.message));
        QCOMPARE(snapshot(fixture.app()), before);

        ws.settings.siteUrl = u"  "_s; // a blank field is no address
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        QVERIFY(!QFile::exists(fixture.path(u"output/template1/sitemap.xml"_s)));
    }

    void sameSeed_sameSite()
    {
        test::AppFixture fixture;
        addArticles(fixture, {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s, u"e.txt"_s});
        const Workspace ws = workspace(fixture);
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        const QMap<QString, QByteArray> first = snapshot(fixture.path(u"output"_s));
        QCOMPARE(build(fixture, ws).outcome, BuildReport::Outcome::Built);
        QCOMPARE(snapshot(fixture.path(u"output"_s)), first);
    }
};

QTEST_GUILESS_MAIN(SiteBuilderTest)
#include "tst_sitebuilder.moc"
