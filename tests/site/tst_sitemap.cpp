#include "site/Sitemap.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

class SitemapTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normaliseSiteUrl_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised"); // empty: refused
        QTest::newRow("root") << u"https://example.com/"_s << u"https://example.com/"_s;
        QTest::newRow("slash added") << u"https://example.com"_s << u"https://example.com/"_s;
        QTest::newRow("sub-folder") << u"http://example.com/health"_s << u"http://example.com/health/"_s;
        QTest::newRow("port and case")
            << u" HTTPS://Example.COM:8443/a/ "_s << u"https://example.com:8443/a/"_s;
        QTest::newRow("international host")
            << u"https://bücher.example/"_s << u"https://xn--bcher-kva.example/"_s;
        QTest::newRow("no scheme") << u"example.com"_s << QString();
        QTest::newRow("the button's default") << u"http://"_s << QString();
        QTest::newRow("other scheme") << u"ftp://example.com/"_s << QString();
        QTest::newRow("script") << u"javascript:alert(1)"_s << QString();
        QTest::newRow("query") << u"https://example.com/?p=1"_s << QString();
        QTest::newRow("fragment") << u"https://example.com/#top"_s << QString();
        QTest::newRow("user and password") << u"https://me:secret@example.com/"_s << QString();
        QTest::newRow("space") << u"https://example.com/my site/"_s << QString();
        QTest::newRow("quote") << u"https://example.com/\"><b>"_s << QString();
    }
    void normaliseSiteUrl()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QCOMPARE(morvane::normaliseSiteUrl(typed).value_or(QString()), normalised);
    }

    void pageUrl_isAbsoluteAndEncoded_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("url");
        QTest::newRow("index is the site") << u"index.html"_s << u"https://example.com/blog/"_s;
        QTest::newRow("plain") << u"signs-and-symptoms.html"_s
                               << u"https://example.com/blog/signs-and-symptoms.html"_s;
        QTest::newRow("reserved characters")
            << u"Q&A-#1?.html"_s << u"https://example.com/blog/Q%26A-%231%3F.html"_s;
        QTest::newRow("letters of other scripts")
            << u"café.html"_s << u"https://example.com/blog/caf%C3%A9.html"_s;
    }
    void pageUrl_isAbsoluteAndEncoded()
    {
        QFETCH(QString, page);
        QFETCH(QString, url);
        QCOMPARE(pageUrl(u"https://example.com/blog/"_s, page), url);
    }

    void writeSitemap_listsEveryPage()
    {
        QTemporaryDir site;
        const QStringList pages = {u"index.html"_s, u"a & b.html"_s, u"signs-and-symptoms.html"_s,
                                   u"ünï.html"_s};
        QString error;
        QVERIFY(writeSitemap(site.path(), u"https://example.com"_s, pages, QDate(2026, 3, 7), &error));

        QXmlStreamReader xml(test::readFile(site.filePath(u"sitemap.xml"_s)));
        QStringList locations;
        int urls = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"urlset") {
                QCOMPARE(xml.namespaceUri(), u"http://www.sitemaps.org/schemas/sitemap/0.9");
                continue;
            }
            QCOMPARE(xml.name(), u"url");
            QCOMPARE(xml.namespaceUri(), u"http://www.sitemaps.org/schemas/sitemap/0.9");
            ++urls;
            QString loc;
            QString lastmod;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"loc")
                    loc = xml.readElementText();
                else if (xml.name() == u"lastmod")
                    lastmod = xml.readElementText();
                else
                    QFAIL(qPrintable(u"unexpected element "_s + xml.name().toString()));
            }
            const QUrl url(loc, QUrl::StrictMode);
            QVERIFY2(url.isValid() && !url.isRelative() && url.host() == u"example.com", qPrintable(loc));
            QVERIFY2(!loc.contains(u' ') && loc.toLatin1() == loc.toUtf8(),
                     qPrintable(loc)); // percent-encoded
            QCOMPARE(lastmod, u"2026-03-07"_s);
            locations.append(loc);
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(urls, pages.size());
        QCOMPARE(locations, (QStringList{u"https://example.com/"_s, u"https://example.com/a%20%26%20b.html"_s,
                                         u"https://example.com/signs-and-symptoms.html"_s,
                                         u"https://example.com/%C3%BCn%C3%AF.html"_s}));
        QCOMPARE(test::readFile(site.filePath(u"robots.txt"_s)),
                 QByteArray("User-agent: *\nAllow: /\n\nSitemap: https://example.com/sitemap.xml\n"));
    }

    // A site address may hold characters that XML escapes: the sitemap stays well-formed and gives
    // the addresses back as they are.
    void writeSitemap_escapesTheSiteAddress()
    {
        QTemporaryDir site;
        QString error;
        QVERIFY(writeSitemap(site.path(), u"https://example.com/q&a/it's/"_s,
                             {u"index.html"_s, u"tips.html"_s}, QDate(2026, 3, 7), &error));

        QXmlStreamReader xml(test::readFile(site.filePath(u"sitemap.xml"_s)));
        QStringList locations;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"loc")
                locations.append(xml.readElementText());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(locations, (QStringList{u"https://example.com/q&a/it's/"_s,
                                         u"https://example.com/q&a/it's/tips.html"_s}));
    }

    void writeSitemap_withoutSiteUrlWritesNothing()
    {
        QTemporaryDir site;
        QString error;
        QVERIFY(writeSitemap(site.path(), QString(), {u"index.html"_s}, QDate(2026, 3, 7), &error));
        QCOMPARE(test::filesBelow(site.path()), QStringList());
    }

    void writeSitemap_reportsAFileThatCannotBeWritten()
    {
        QTemporaryDir site;
        QVERIFY(QDir(site.path()).mkdir(u"robots.txt"_s));
        QString error;
        QVERIFY(!writeSitemap(site.path(), u"https://example.com/"_s, {u"index.html"_s}, QDate(2026, 3, 7),
                              &error));
        QVERIFY2(error.contains(u"robots.txt"_s), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(SitemapTest)
#include "tst_sitemap.moc"
