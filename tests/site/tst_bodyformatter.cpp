/*
 * Tests how an article body is turned into page HTML: phrase emphasis, quote entities, line-break
 * conversion, and the "More Articles" link block fed by a LinkPool. Test articles are written into
 * a temporary directory and read into an ArticleTable by a two-worker pool. A BodyFormatter is
 * then built over the pool and the table's entries. Links::page puts a page together: the
 * formatted body, then the link block for the attempts taken from the pool. Each page's take moves
 * the pool's shared cursor, so successive pages continue the round-robin where the last one
 * stopped.
 */
#include "site/BodyFormatter.h"
#include "site/WorkerPool.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// Wraps the body so a test sees what reached the rewriter and where its result went, and
// contracts "do not" as a rule with an apostrophe would.
class MarkingRewriter final : public ArticleRewriter {
public:
    // Const like the interface, so it records its input in the mutable seen. The "don't" it writes
    // carries a straight apostrophe, which the formatter turns into an entity afterwards.
    QString rewrite(const QString& body, RandomEngine&) const override
    {
        seen = body;
        return u"[rewritten]"_s + QString(body).replace(u"do not"_s, u"don't"_s) + u"[/rewritten]"_s;
    }
    mutable QString seen;
};

// The page names of a body's "More Articles" links, in order, with their texts.
QList<std::pair<QString, QString>> linksOf(const QString& body)
{
    // Matches only the exact form <a href="...">text</a><br>; a link text containing < would not
    // be found. Compiled once as a static.
    static const QRegularExpression link(u"<a href=\"([^\"]*)\">([^<]*)</a><br>"_s);
    QList<std::pair<QString, QString>> found;
    for (const QRegularExpressionMatch& match : link.globalMatch(body))
        found.append({match.captured(1), match.captured(2)});
    return found;
}

// The pool's articles read into a table, and a formatter over them.
struct Links {
    LinkPool pool;
    ArticleTable articles;
    BodyFormatter formatter;

    // Members are built in declaration order (pool, then articles, then formatter), and the
    // formatter takes both of the others, so that order must stay. The rewriter defaults to none.
    Links(const QStringList& paths, const QString& heading, const ArticleRewriter* rewriter = nullptr)
        : pool(paths), articles(read(paths)), formatter({heading, rewriter}, pool, articles.entries())
    {
    }
    // Reads every path with two workers. Missing and empty files are passed in too; the link tests
    // check that they end up unlinked.
    static ArticleTable read(const QStringList& paths)
    {
        ArticleTable table;
        WorkerPool workers(2);
        table.read(paths, workers);
        return table;
    }
    // A page's body and its link block, as the build puts them together.
    QString page(const QString& body, const QString& own, RandomEngine& random)
    {
        // The formatted body is followed by the link block for the attempts the pool hands this
        // page. own is the page's own article, which the block leaves out.
        return formatter.formatArticleBody(body, random) +
               formatter.linkBlock(pool.takeAttempts(random), own);
    }
};

} // namespace

class BodyFormatterTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Writes the file into the temporary directory, which lives as long as the test object, and
    // returns its path.
    QString article(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        test::writeFile(path, text);
        return path;
    }

private Q_SLOTS:
    void emphasis_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("result");
        QTest::newRow("longer phrase first")
            << u"It is very important."_s << u"It <b>is very important</b>."_s;
        QTest::newRow("short phrase") << u"This is important"_s << u"This <b>is important</b>"_s;
        QTest::newRow("whole words only")
            << u"Never nevertheless, whenever never2 never, (never) 'never'"_s
            << u"Never nevertheless, whenever never2 <b>never</b>, (<b>never</b>) '<b>never</b>'"_s;
        QTest::newRow("letters of other scripts count")
            << u"éextremely extremelyé 𝐀highly highly"_s << u"éextremely extremelyé 𝐀highly <u>highly</u>"_s;
        QTest::newRow("at both ends") << u"never"_s << u"<b>never</b>"_s;
        QTest::newRow("part of a longer phrase")
            << u"you need to consider"_s << u"you need <b>to consider</b>"_s;
        QTest::newRow("underlined") << u"extremely highly free freedom"_s
                                    << u"<u>extremely</u> <u>highly</u> free <u>freedom</u>"_s;
        QTest::newRow("steps") << u"Step one: a Step two: b Step three: c step one:"_s
                               << u"<b>Step one:</b> a <b>Step two:</b> b <b>Step three:</b> c step one:"_s;
        // An earlier phrase replaced right after a step puts "</b>" after its colon.
        QTest::newRow("step followed by a phrase")
            << u"Step one:highly Step one:Step two: Step two:Step one:never Step one:free"_s
            << u"<b>Step one:</b><u>highly</u> Step one:<b>Step two:</b> "
               u"<b>Step two:</b><b>Step one:</b><b>never</b> Step one:free"_s;
        QTest::newRow("remaining rows")
            << u"you need the ability, you must, nothing to do, not necessary, i love, I love"_s
            << u"<b>you need the ability</b>, <b>you must</b>, <u>nothing to do</u>, <u>not necessary</u>, "
               u"<u>i love</u>, I love"_s;
    }
    void emphasis()
    {
        QFETCH(QString, body);
        QFETCH(QString, result);
        QCOMPARE(emphasisePhrases(body), result);
    }

    // The one pass over a text gives what replacing each phrase in its turn, wherever it stands
    // as whole words, gives: random texts of phrases, their pieces, separators of several scripts
    // and long runs, so phrases stand at every place of the passes' blocks.
    void emphasis_equalsPhraseByPhraseReplacement()
    {
        // The reference replaces each phrase in this order wherever it stands between non-letters
        // and non-digits. Unicode properties make é and letters outside the basic plane count as
        // letters. The longer "is very important" precedes "is important", which would otherwise
        // take its words.
        const QList<std::pair<QString, QString>> phrases = {
            {u"is very important"_s, u"<b>is very important</b>"_s},
            {u"is important"_s, u"<b>is important</b>"_s},
            {u"never"_s, u"<b>never</b>"_s},
            {u"extremely"_s, u"<u>extremely</u>"_s},
            {u"highly"_s, u"<u>highly</u>"_s},
            {u"to consider"_s, u"<b>to consider</b>"_s},
            {u"you need the ability"_s, u"<b>you need the ability</b>"_s},
            {u"you must"_s, u"<b>you must</b>"_s},
            {u"Step one:"_s, u"<b>Step one:</b>"_s},
            {u"Step two:"_s, u"<b>Step two:</b>"_s},
            {u"Step three:"_s, u"<b>Step three:</b>"_s},
            {u"freedom"_s, u"<u>freedom</u>"_s},
            {u"nothing to do"_s, u"<u>nothing to do</u>"_s},
            {u"not necessary"_s, u"<u>not necessary</u>"_s},
            {u"i love"_s, u"<u>i love</u>"_s},
        };
        // Mixes whole phrases, their fragments ("nev" + "er" joins into "never"), separators of
        // several scripts, a letter outside the basic plane and a 16-letter run. Joined at random,
        // these form and break phrases.
        const QStringList pieces = {u"never"_s,
                                    u"highly"_s,
                                    u"is important"_s,
                                    u"is very important"_s,
                                    u"Step one:"_s,
                                    u"Step two:"_s,
                                    u"i love"_s,
                                    u"you must"_s,
                                    u"freedom"_s,
                                    u"not necessary"_s,
                                    u"nev"_s,
                                    u"er"_s,
                                    u"is"_s,
                                    u"to"_s,
                                    u"consider"_s,
                                    u"i"_s,
                                    u"love"_s,
                                    u"Step"_s,
                                    u"one:"_s,
                                    u" "_s,
                                    u" "_s,
                                    u" "_s,
                                    u", "_s,
                                    u"("_s,
                                    u")"_s,
                                    u"\u2014"_s,
                                    u"\u201C"_s,
                                    u"\u201D"_s,
                                    u"\u00E9"_s,
                                    u"2"_s,
                                    u"\r\n"_s,
                                    u"<br><br>\n"_s,
                                    u":"_s,
                                    u"x"_s,
                                    u"\U0001D400"_s,
                                    u"abcdefghijklmnop"_s};
        QList<QRegularExpression> wholeWords;
        for (const auto& [phrase, replacement] : phrases)
            wholeWords.append(QRegularExpression(
                u"(?<![\\p{L}\\p{N}])"_s + QRegularExpression::escape(phrase) + u"(?![\\p{L}\\p{N}])"_s,
                QRegularExpression::UseUnicodePropertiesOption));
        QRandomGenerator random(23);
        // Builds 3000 texts of 1 to 40 pieces from the fixed seed 23, so a failure repeats.
        for (int round = 0; round < 3000; ++round) {
            QString text;
            const int count = 1 + int(random.bounded(40));
            for (int n = 0; n < count; ++n)
                text += pieces.at(qsizetype(random.bounded(quint32(pieces.size()))));
            QString expected = text;
            for (qsizetype n = 0; n < phrases.size(); ++n)
                expected.replace(wholeWords.at(n), phrases.at(n).second);
            QCOMPARE(emphasisePhrases(text), expected);
        }
    }

    // Straight quotes, curly double quotes and the right single quote become &#39; or &#34;, while
    // the left single quote stays. Quotes inside markup are converted too.
    void entities_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("result");
        QTest::newRow("straight") << u"it's \"x\""_s << u"it&#39;s &#34;x&#34;"_s;
        QTest::newRow("curly") << u"\u201Cx\u201D it\u2019s \u2018y"_s << u"&#34;x&#34; it&#39;s \u2018y"_s;
        QTest::newRow("own html") << u"<a href=\"x.html\">x</a>"_s << u"<a href=&#34;x.html&#34;>x</a>"_s;
        QTest::newRow("side by side and far apart")
            << u"'\"\u201D\u2019"_s + QString(200, u'x') + u"\u201C'"_s
            << u"&#39;&#34;&#34;&#39;"_s + QString(200, u'x') + u"&#34;&#39;"_s;
        QTest::newRow("none") << u"no marks at all"_s << u"no marks at all"_s;
    }
    void entities()
    {
        QFETCH(QString, body);
        QFETCH(QString, result);
        QCOMPARE(quotesToEntities(body), result);
    }

    // Each CRLF, lone LF and lone CR becomes one "<br><br>\n". So "\r\r\n" is a CR then a CRLF,
    // giving two breaks, and "\n\r" also gives two.
    void lineEnds_becomeBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("crlf") << u"a\r\n\r\nb"_s << u"a<br><br>\n<br><br>\nb"_s;
        QTest::newRow("lf") << u"a\n\nb\n"_s << u"a<br><br>\n<br><br>\nb<br><br>\n"_s;
        QTest::newRow("cr") << u"a\rb"_s << u"a<br><br>\nb"_s;
        QTest::newRow("mixed") << u"\ra\r\r\nb\n\rc"_s
                               << u"<br><br>\na<br><br>\n<br><br>\nb<br><br>\n<br><br>\nc"_s;
    }
    void lineEnds_becomeBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(lineEndsToBreaks(text), result);
    }

    // Uses three readable articles, with the own page outside the pool. Each page takes 3 to 6
    // links, and all four counts show up over 40 pages. Joined across pages, the links cycle
    // first, second, third with no gap, so each page resumes where the last stopped. A link's text
    // is its file's first line.
    void linkBlock_walksPoolRoundRobinAcrossPages()
    {
        Links links({article(u"first one.txt"_s, "First Title\nbody"),
                     article(u"second.txt"_s, "Second\r\nx"), article(u"third.txt"_s, "Third")},
                    u"More Articles"_s);
        RandomEngine random(3);
        const QList<std::pair<QString, QString>> cycle = {{u"first-one.html"_s, u"First Title"_s},
                                                          {u"second.html"_s, u"Second"_s},
                                                          {u"third.html"_s, u"Third"_s}};

        QList<std::pair<QString, QString>> all;
        std::set<qsizetype> counts;
        for (int page = 0; page < 40; ++page) {
            const QString body = links.page(u"Body."_s, m_dir.filePath(u"own.txt"_s), random);
            if (page == 0)
                QVERIFY(body.startsWith(
                    u"Body.<h3>More Articles</h3><a href=\"first-one.html\">First Title</a>"_s));
            const auto pageLinks = linksOf(body);
            QVERIFY(pageLinks.size() >= 3 && pageLinks.size() <= 6);
            counts.insert(pageLinks.size());
            all += pageLinks;
        }
        QCOMPARE(counts, (std::set<qsizetype>{3, 4, 5, 6}));
        for (qsizetype i = 0; i < all.size(); ++i)
            QCOMPARE(all.at(i), cycle.at(i % 3));
    }

    // Taking a page's attempts at once moves the cursor as taking them one by one does.
    void linkPool_takeMatchesNext()
    {
        // take(count) must hand out, through position(attempts, step), the same indices that
        // next() gives one by one, and must leave the cursor at the same place. Counts above the
        // five paths make it wrap.
        const QStringList paths = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
        LinkPool stepped(paths);
        LinkPool taken(paths);
        for (int count : {3, 6, 4, 5, 5, 3}) {
            const LinkAttempts attempts = taken.take(count);
            QCOMPARE(attempts.count, count);
            for (int step = 0; step < count; ++step)
                QCOMPARE(paths.at(taken.position(attempts, step)), stepped.next());
            QCOMPARE(taken.cursor(), stepped.cursor());
        }
    }

    // The own article, the empty file and the missing file are never linked. A file whose first
    // line is blank is linked with empty text.
    void linkBlock_skipsOwnArticleEmptyAndUnreadableFiles()
    {
        const QString own = article(u"own.txt"_s, "Own");
        Links links({own, article(u"empty.txt"_s, ""), m_dir.filePath(u"gone.txt"_s),
                     article(u"blank first.txt"_s, "\nSecond line"), article(u"other.txt"_s, "Other")},
                    u"More Articles"_s);
        RandomEngine random(11);
        for (int page = 0; page < 20; ++page) {
            const QString body = links.page(QString(), own, random);
            QVERIFY(body.startsWith(u"<h3>More Articles</h3>"_s));
            for (const auto& [href, text] : linksOf(body)) {
                QVERIFY2(href == u"blank-first.html" || href == u"other.html", qPrintable(href));
                QCOMPARE(text, href == u"other.html" ? u"Other"_s : QString());
            }
        }
    }

    // With no articles the block is empty, heading included. With only the own article, the
    // heading is still written even though no link follows.
    void linkBlock_onlyWithAPool()
    {
        const QString own = article(u"own.txt"_s, "Own");
        RandomEngine random(1);
        Links empty({}, u"More Articles"_s);
        QCOMPARE(empty.formatter.linkBlock({0, 4}, own), QString());

        Links onlyOwn({own}, u"Read On"_s);
        QCOMPARE(onlyOwn.page(u"Body"_s, own, random), u"Body<h3>Read On</h3>"_s);
    }

    // The rewriter reads the article's own apostrophes and quotation marks, so rules with an
    // apostrophe ("don't") match, and what it writes gets the same entities as the article's text.
    void rewriting_runsBeforeEntitiesAndLinks()
    {
        // rewriter.seen shows that emphasis runs first and that quotes reach the rewriter
        // unconverted. The entities then also cover the "don't" the rewriter wrote, while the link
        // text in the block keeps its raw quotes.
        const MarkingRewriter rewriter;
        Links links({article(u"linked.txt"_s, "It's \"Linked\"")}, u"More"_s, &rewriter);
        RandomEngine random(5);
        const QString body = links.page(u"It’s never \"x\", do not"_s, QString(), random);
        QCOMPARE(rewriter.seen, u"It’s <b>never</b> \"x\", do not"_s);
        QVERIFY(body.startsWith(
            u"[rewritten]It&#39;s <b>never</b> &#34;x&#34;, don&#39;t[/rewritten]<h3>More</h3>"_s));
        QVERIFY(body.contains(u"<a href=\"linked.html\">It's \"Linked\"</a><br>"_s));
    }
};

QTEST_GUILESS_MAIN(BodyFormatterTest)
#include "tst_bodyformatter.moc"
