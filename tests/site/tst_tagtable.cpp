#include "site/TagTable.h"
#include "site/TemplateSet.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

class TagTableTest : public QObject {
    Q_OBJECT

private:
    static PageValues samplePage()
    {
        PageValues page;
        page.articleTitle = u"Own Title"_s;
        page.articleContent = u"Body"_s;
        for (int n = 0; n < 4; ++n) {
            page.summaries[n] = u"Summary %1."_s.arg(n + 1);
            page.titles[n] = u"Title %1"_s.arg(n + 1);
            page.links[n] = u"page-%1.html"_s.arg(n + 1);
        }
        page.articleDescription = u"Own summary."_s;
        page.canonical = u"<link rel=\"canonical\" href=\"https://example.com/own.html\">"_s;
        page.pageUrl = u"https://example.com/own.html"_s;
        page.shareTags = u"<meta property=\"og:url\" content=\"https://example.com/own.html\">"_s;
        return page;
    }

private Q_SLOTS:
    void everyTagGetsItsValue()
    {
        SiteSettings settings;
        settings.siteName = u"Name"_s;
        settings.siteHeadline = u"Headline"_s;
        settings.siteDescription = u"Description"_s;
        settings.footer = u"Footer"_s;
        settings.videoId = u"abc123"_s;
        const QMap<QString, QString> values =
            test::probeValues(fillTemplate(test::probeTemplate(), settings, samplePage(), PageKind::Index));
        const QMap<QString, QString> expected = {
            {u"SITENAME"_s, u"Name"_s},
            {u"SITEHEADLINE"_s, u"Headline"_s},
            {u"SITEDESCRIPTION"_s, u"Description"_s},
            {u"ADTITLE"_s, u"Learn How to YXZ."_s},
            {u"ADDESCRIPTION"_s, u"Learn How to XYZ with just some clicks."_s},
            {u"ADCTA"_s, u"Learn More"_s},
            {u"ADCTA_URL"_s, u"http://"_s},
            {u"ADTUBEID"_s, u"abc123"_s},
            {u"FOOTERTEXT"_s, u"Footer"_s},
            {u"ARTICLESUMMARY_1"_s, u"Summary 1."_s},
            {u"ARTICLESUMMARY_2"_s, u"Summary 2."_s},
            {u"ARTICLESUMMARY_3"_s, u"Summary 3."_s},
            {u"ARTICLESUMMARY_4"_s, u"Summary 4."_s},
            {u"ARTICLE_TITLE"_s, u"Own Title"_s},
            {u"ARTICLE_CONTENT"_s, u"Body"_s},
            {u"ARTICLETITLE_1"_s, u"Title 1"_s},
            {u"ARTICLETITLE_2"_s, u"Title 2"_s},
            {u"ARTICLETITLE_3"_s, u"Title 3"_s},
            {u"ARTICLETITLE_4"_s, u"Title 4"_s},
            {u"ARTICLELINK_1"_s, u"page-1.html"_s},
            {u"ARTICLELINK_2"_s, u"page-2.html"_s},
            {u"ARTICLELINK_3"_s, u"page-3.html"_s},
            {u"ARTICLELINK_4"_s, u"page-4.html"_s},
            {u"READMORE"_s, u"Read More"_s},
            {u"ARTICLES_HEADLINE"_s, u"Featured Articles"_s},
            {u"ARTICLE_DESCRIPTION"_s, u"Own summary."_s},
            {u"CANONICAL"_s, u"<link rel=\"canonical\" href=\"https://example.com/own.html\">"_s},
            {u"PAGE_URL"_s, u"https://example.com/own.html"_s},
            {u"SHARE_TAGS"_s, u"<meta property=\"og:url\" content=\"https://example.com/own.html\">"_s},
            {u"OC"_s, QString()}};
        QCOMPARE(values, expected);
    }

    void substitutionOrder_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("siteName");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("page");
        QTest::newRow("later tag inside a value is replaced")
            << u"#SITENAME#"_s << u"by #FOOTERTEXT#"_s << u"F"_s << QString() << int(PageKind::Article)
            << u"by F"_s;
        QTest::newRow("earlier tag inside a value stays")
            << u"#FOOTERTEXT#"_s << u"N"_s << u"(c) #SITENAME#"_s << QString() << int(PageKind::Article)
            << u"(c) #SITENAME#"_s;
        QTest::newRow("body holding read more")
            << u"#ARTICLE_CONTENT#"_s << QString() << QString() << u"see #READMORE#"_s
            << int(PageKind::Article) << u"see Read More"_s;
        QTest::newRow("a tag three times") << u"#SITENAME#-#SITENAME#-#SITENAME#"_s << u"x"_s << QString()
                                           << QString() << int(PageKind::Article) << u"x-x-x"_s;
        QTest::newRow("lower case and unknown tags stay")
            << u"#sitename# #SITE_NAME# #SITENAME#"_s << u"x"_s << QString() << QString()
            << int(PageKind::Index) << u"#sitename# #SITE_NAME# x"_s;
        QTest::newRow("OC removed on the main page")
            << u"a#OC#b#OC#"_s << QString() << QString() << QString() << int(PageKind::Index) << u"ab"_s;
        QTest::newRow("OC stays on article pages")
            << u"a#OC#b"_s << QString() << QString() << QString() << int(PageKind::Article) << u"a#OC#b"_s;
        QTest::newRow("OC inside a value removed on the main page")
            << u"#SITENAME#"_s << u"x#OC#y"_s << QString() << QString() << int(PageKind::Index) << u"xy"_s;
    }
    void substitutionOrder()
    {
        QFETCH(QString, templateText);
        QFETCH(QString, siteName);
        QFETCH(QString, footer);
        QFETCH(QString, content);
        QFETCH(int, kind);
        QFETCH(QString, page);
        SiteSettings settings;
        settings.siteName = siteName;
        settings.footer = footer;
        PageValues values;
        values.articleContent = content;
        QCOMPARE(fillTemplate(templateText, settings, values, PageKind(kind)), page);
    }

    void addressTags_runAfterTheHeadlineAndBeforeOC()
    {
        SiteSettings settings;
        settings.relatedArticles = u"see #PAGE_URL##OC#"_s;
        PageValues page;
        page.pageUrl = u"a.html"_s;
        page.canonical = u"#ARTICLES_HEADLINE#"_s;
        const QString text = u"#ARTICLES_HEADLINE#|#CANONICAL#"_s;
        QCOMPARE(fillTemplate(text, settings, page, PageKind::Index), u"see a.html|#ARTICLES_HEADLINE#"_s);
        QCOMPARE(fillTemplate(text, settings, page, PageKind::Article),
                 u"see a.html#OC#|#ARTICLES_HEADLINE#"_s);
    }

    // A template cut once gives every page exactly as the table fills it, as UTF-8: also where a
    // value joins the text around it into a tag, makes one itself, or completes a surrogate pair.
    void pageTemplate_fillsAsTheTable_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("page");
        QTest::newRow("plain") << u"<h1>#ARTICLE_TITLE#</h1>#ARTICLE_CONTENT#|#PAGE_URL#"_s << u"Own Title"_s
                               << u"Body \u00E9 \U0001F600."_s << int(PageKind::Article)
                               << u"<h1>Own Title</h1>Body \u00E9 \U0001F600.|a.html"_s;
        QTest::newRow("an empty value joins a tag")
            << u"#PAGE_#CANONICAL#URL#"_s << u"T t"_s << u"b"_s << int(PageKind::Article) << u"a.html"_s;
        QTest::newRow("a value of tag letters makes a tag")
            << u"#PAGE_#ARTICLE_TITLE##"_s << u"URL"_s << u"b"_s << int(PageKind::Article) << u"a.html"_s;
        QTest::newRow("a later tag in a value")
            << u"#ARTICLE_CONTENT#"_s << u"T t"_s << u"x #PAGE_URL# #ARTICLE_TITLE#"_s
            << int(PageKind::Article) << u"x a.html #ARTICLE_TITLE#"_s;
        QTest::newRow("a surrogate pair across a value")
            << u"\xD83D#ARTICLE_TITLE#"_s << u"\xDE00z"_s << u"b"_s << int(PageKind::Article)
            << u"\U0001F600z"_s;
        QTest::newRow("marker characters in the template")
            << u"\uE004#ARTICLE_TITLE#\uE005"_s << u"T t"_s << u"b"_s << int(PageKind::Article)
            << u"\uE004T t\uE005"_s;
        QTest::newRow("OC of a value on the main page")
            << u"#OC#[#ARTICLE_CONTENT#]"_s << u"T t"_s << u"a#OC#b"_s << int(PageKind::Index) << u"[ab]"_s;
    }
    void pageTemplate_fillsAsTheTable()
    {
        QFETCH(QString, templateText);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(int, kind);
        QFETCH(QString, page);
        SiteSettings settings;
        PageValues values = samplePage();
        values.articleTitle = title;
        values.articleContent = content;
        values.canonical.clear();
        values.pageUrl = u"a.html"_s;
        const PageTemplate cut(templateText, PageKind(kind));
        for (int round = 0; round < 2; ++round) // the second page meets the cut the first one made
            QCOMPARE(cut.fill(settings, values), page.toUtf8());
        QCOMPARE(cut.fill(settings, values),
                 fillPageTags(templateText, settings, values, PageKind(kind)).toUtf8());
    }

    void templateFolder_followsVideoId_data()
    {
        QTest::addColumn<QString>("variation");
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("folder");
        QTest::newRow("no video") << u"1"_s << QString() << u"/app/template1_novideo"_s;
        QTest::newRow("a single space is a video id") << u"1"_s << u" "_s << u"/app/template1"_s;
        QTest::newRow("variation 2 with video") << u"2"_s << u"abc"_s << u"/app/template2"_s;
    }
    void templateFolder_followsVideoId()
    {
        QFETCH(QString, variation);
        QFETCH(QString, videoId);
        QFETCH(QString, folder);
        QCOMPARE(templateFolderOf(AppFolders::single(u"/app"_s), variation, videoId), folder);
    }

    void templateSets_theUsersOwnComeFirst()
    {
        QTemporaryDir root;
        const QDir dir(root.path());
        const AppFolders folders{dir.filePath(u"shipped"_s), dir.filePath(u"user"_s), dir.filePath(u"out"_s)};
        for (const QString& set : {u"template1"_s, u"template2"_s, u"template2_novideo"_s}) {
            test::writeFile(dir.filePath(u"shipped/"_s + set + u"/index.html"_s), "shipped index");
            test::writeFile(dir.filePath(u"shipped/"_s + set + u"/article.html"_s), "shipped article");
        }
        test::writeFile(dir.filePath(u"user/template2/index.html"_s), "my index");
        test::writeFile(dir.filePath(u"user/template2/article.html"_s), "my article");
        QVERIFY(dir.mkpath(u"user/template10"_s));
        QVERIFY(dir.mkpath(u"user/output/template3"_s)); // built sites are no template sets

        QCOMPARE(templateVariations(folders), (QStringList{u"1"_s, u"2"_s, u"10"_s}));
        QCOMPARE(templateSetFolder(folders, u"2"_s), dir.filePath(u"user/template2"_s));
        QCOMPARE(templateSetFolder(folders, u"1"_s), dir.filePath(u"shipped/template1"_s));
        Templates templates;
        QVERIFY(loadTemplates(folders, u"2"_s, u"id"_s, templates));
        QCOMPARE(templates.index, u"my index"_s);
        QVERIFY(loadTemplates(folders, u"2"_s, QString(), templates));
        QCOMPARE(templates.index, u"shipped index"_s);
    }

    void loadTemplates_readsBothFilesOrNamesTheMissingOne()
    {
        test::AppFixture fixture;
        test::writeFile(fixture.path(u"template2/index.html"_s), "index 2");
        test::writeFile(fixture.path(u"template2/article.html"_s), "article 2");
        Templates templates;
        QVERIFY(loadTemplates(AppFolders::single(fixture.app()), u"2"_s, u"id"_s, templates));
        QCOMPARE(templates.index, u"index 2"_s);
        QCOMPARE(templates.article, u"article 2"_s);

        QString error;
        QVERIFY(!loadTemplates(AppFolders::single(fixture.app()), u"2"_s, QString(), templates, &error));
        QVERIFY2(error.contains(u"template2_novideo"_s) && error.contains(u"index.html"_s),
                 qPrintable(error));
        QCOMPARE(templates.index, u"index 2"_s);
    }
};

QTEST_GUILESS_MAIN(TagTableTest)
#include "tst_tagtable.moc"
