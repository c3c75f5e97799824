/*
 * Checks the site's naming helpers against fixed expected strings, mostly through data rows. From
 * an article's file path they derive a title and a page file name, and from a page file name a
 * link address. The file also covers HTML escaping, capitalising words and the summary cut from an
 * article's text.
 */
#include "site/ArticleNaming.h"

#include <QUrl>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

class ArticleNamingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The title capitalises words after turning _ and - into spaces. The page name keeps case and
    // turns spaces and underscores into -. Both use only the file name cut at its first period, so
    // a period in a folder name is ignored.
    void titleAndPageFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("page");
        QTest::newRow("spaces") << u"/a/dangers of depression.txt"_s << u"Dangers Of Depression"_s
                                << u"dangers-of-depression.html"_s;
        QTest::newRow("dash and underscore")
            << u"/a/my_first-article.txt"_s << u"My First Article"_s << u"my-first-article.html"_s;
        // Cut at the first period: "10.5 tips" keeps only "10".
        QTest::newRow("cut at first period") << u"/a/10.5 tips.txt"_s << u"10"_s << u"10.html"_s;
        QTest::newRow("page name keeps case")
            << u"/a/e-Book Guide.txt"_s << u"E Book Guide"_s << u"e-Book-Guide.html"_s;
        // Runs of spaces are not merged: two spaces give two dashes.
        QTest::newRow("double space") << u"/a/two  spaces.txt"_s << u"Two  Spaces"_s << u"two--spaces.html"_s;
        QTest::newRow("no separator") << u"can kids get depressed.txt"_s << u"Can Kids Get Depressed"_s
                                      << u"can-kids-get-depressed.html"_s;
        // An empty name gives an empty title and a bare ".html".
        QTest::newRow("only extension") << u"/a/.txt"_s << QString() << u".html"_s;
        QTest::newRow("no extension") << u"/a/plain name"_s << u"Plain Name"_s << u"plain-name.html"_s;
        QTest::newRow("period in folder name")
            << u"/my.site/articles/sleep well.txt"_s << u"Sleep Well"_s << u"sleep-well.html"_s;
        // Neither name escapes anything; ampersands and quotes pass straight through to the title
        // and the page name.
        QTest::newRow("nothing escaped")
            << u"/a/salt & \"pepper\".txt"_s << u"Salt & \"pepper\""_s << u"salt-&-\"pepper\".html"_s;
        QTest::newRow("unicode kept")
            << u"/a/ça va über straße.txt"_s << u"Ça Va Über Straße"_s << u"ça-va-über-straße.html"_s;
    }
    void titleAndPageFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QString, page);
        QCOMPARE(articleTitle(path), title);
        QCOMPARE(pageFileName(path), page);
    }

    // Space and underscore give the same page name, so two such files map to one page.
    void sameNameDifferentSeparators_samePage()
    {
        QCOMPARE(pageFileName(u"/a/my article.txt"_s), pageFileName(u"/a/my_article.txt"_s));
    }

    // Characters that would end or change a link (#, ?, &, quotes, brackets, %, backslash,
    // controls, space and colon) are percent-encoded. Letters of other scripts stay as they are.
    void pageAddress_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("address");
        QTest::newRow("ordinary") << u"dangers-of-depression.html"_s << u"dangers-of-depression.html"_s;
        QTest::newRow("fragment") << u"a#b.html"_s << u"a%23b.html"_s;
        QTest::newRow("query") << u"q?x.html"_s << u"q%3Fx.html"_s;
        QTest::newRow("ampersand") << u"amp&amp.html"_s << u"amp%26amp.html"_s;
        QTest::newRow("quotes and brackets") << u"a\"b'<c>.html"_s << u"a%22b%27%3Cc%3E.html"_s;
        QTest::newRow("percent and backslash") << u"100%\\x.html"_s << u"100%25%5Cx.html"_s;
        QTest::newRow("controls and space") << u"a\tb\u007Fc d.html"_s << u"a%09b%7Fc%20d.html"_s;
        // A colon would make the name a scheme: a script, another site or a mail address.
        QTest::newRow("script scheme") << u"javascript:alert(1).html"_s << u"javascript%3Aalert(1).html"_s;
        QTest::newRow("web scheme") << u"https:evil.example.html"_s << u"https%3Aevil.example.html"_s;
        QTest::newRow("mail scheme") << u"mailto:x@evil.example.html"_s << u"mailto%3Ax@evil.example.html"_s;
        QTest::newRow("other scripts kept")
            << u"ça-straße-москва-日本.html"_s << u"ça-straße-москва-日本.html"_s;
    }
    // Beyond the expected string, decoding must give the page name back. The address must also
    // stay relative, so that when resolved against a page of the site it keeps the site's scheme
    // and host.
    void pageAddress()
    {
        QFETCH(QString, page);
        QFETCH(QString, address);
        QCOMPARE(morvane::pageAddress(page), address);
        // the address leads back to the file name
        QCOMPARE(QUrl::fromPercentEncoding(address.toUtf8()), page);
        // and, read as a link on a page of the site, stays on the site
        const QUrl site(u"https://example.com/site/index.html"_s);
        const QUrl link = site.resolved(QUrl(morvane::pageAddress(page)));
        QVERIFY2(QUrl(morvane::pageAddress(page)).isRelative(), qPrintable(morvane::pageAddress(page)));
        QCOMPARE(link.scheme(), u"https"_s);
        QCOMPARE(link.host(), u"example.com"_s);
    }

    // &, the double quote, < and > are escaped; the apostrophe is left.
    void escapeHtml()
    {
        QCOMPARE(morvane::escapeHtml(u"Salt & \"Pepper\" <b>'s"_s),
                 u"Salt &amp; &quot;Pepper&quot; &lt;b&gt;'s"_s);
        QCOMPARE(morvane::escapeHtml(u"Plain Title"_s), u"Plain Title"_s);
    }

    // Only the space starts a new word; tab, dash and newline do not. Each word's first letter is
    // title-cased and the rest lower-cased, including a title-case digraph and a letter outside
    // the basic plane.
    void properCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("mixed case") << u"dangers OF depression"_s << u"Dangers Of Depression"_s;
        QTest::newRow("apostrophe") << u"it's"_s << u"It's"_s;
        QTest::newRow("only space separates") << u"a\tb-c\nd"_s << u"A\tb-c\nd"_s;
        QTest::newRow("leading space") << u" x"_s << u" X"_s;
        QTest::newRow("accents") << u"ÉTÉ à paris"_s << u"Été À Paris"_s;
        QTest::newRow("greek and cyrillic") << u"ΑΘΗΝΑ москва"_s << u"Αθηνα Москва"_s;
        QTest::newRow("title-case digraph") << u"ǆungla"_s << u"ǅungla"_s;
        QTest::newRow("outside the basic plane") << u"𐐨𐐨 x"_s << u"𐐀𐐨 X"_s;
        QTest::newRow("symbols kept") << u"🙂 ok"_s << u"🙂 Ok"_s;
    }
    void properCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(morvane::properCase(text), result);
    }

    // The summary runs up to and including the first period, across line breaks. With no period it
    // is empty, and an abbreviation's period ends it.
    void summary_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("summary");
        QTest::newRow("first sentence") << u"One. Two."_s << u"One."_s;
        QTest::newRow("no period") << u"Nothing here!"_s << QString();
        QTest::newRow("several lines")
            << u"Title\r\n\r\nFirst line\r\nends here. More."_s << u"Title\r\n\r\nFirst line\r\nends here."_s;
        QTest::newRow("abbreviation") << u"Dr. Smith says hi."_s << u"Dr."_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void summary()
    {
        QFETCH(QString, text);
        QFETCH(QString, summary);
        QCOMPARE(articleSummary(text), summary);
    }
};

QTEST_GUILESS_MAIN(ArticleNamingTest)
#include "tst_articlenaming.moc"
