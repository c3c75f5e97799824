// What the program ships in its application folder: the promises other parts and users rely on.
#include "model/DemoData.h"
#include "platform/TextFile.h"
#include "site/ArticleNaming.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

const QDir kData(QStringLiteral(MORVANE_SOURCE_DIR "/data"));

qsizetype wordCount(const QString& text)
{
    return text.simplified().split(u' ', Qt::SkipEmptyParts).size();
}

QString load(const QString& relative)
{
    QString text;
    loadText(kData.filePath(relative), text);
    return text;
}

} // namespace

class ShippedDataTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void demoArticles_fillTheSlotsInOrderAndReadWell()
    {
        BuildInput workspace;
        loadDemoData(kData.path(), workspace);
        const QStringList featured = {u"can kids get depressed.txt"_s, u"dangers of depression.txt"_s,
                                      u"depression explained.txt"_s, u"depression fighting foods.txt"_s,
                                      u"signs and symptoms.txt"_s};
        for (int n = 0; n < FeaturedSlots::kCount; ++n)
            QCOMPARE(workspace.slots.slot(n).name, featured.at(n));
        const QStringList articles = workspace.articles.files();
        QVERIFY(articles.size() >= 20);
        QCOMPARE(QDir(workspace.articles.folder()).entryList(QDir::Files).size(), articles.size());

        for (const QString& name : articles) {
            QVERIFY2(!isDemoSupportFile(name), qPrintable(name));
            const QString text = load(u"apparticles/"_s + name);
            const qsizetype words = wordCount(text);
            QVERIFY2(words >= 400 && words <= 900, qPrintable(name + u": "_s + QString::number(words)));
            const QStringList lines = splitLines(text);
            QVERIFY2(!lines.first().contains(u'.'), qPrintable(name));
            QVERIFY2(lines.size() > 2 && lines.at(1).isEmpty(), qPrintable(name));
            // The summary is the title line and a whole first sentence.
            const QString summary = articleSummary(text);
            const qsizetype sentenceWords = wordCount(summary.sliced(lines.first().size()));
            QVERIFY2(sentenceWords >= 10 && sentenceWords <= 45, qPrintable(name));
            QVERIFY2(text.contains(u"doctor"_s) || text.contains(u"counsellor"_s) ||
                         text.contains(u"helpline"_s),
                     qPrintable(name));
        }
    }

    void backgrounds_fitTheHeadline()
    {
        const QStringList images = QDir(kData.filePath(u"appimages"_s)).entryList({u"*.jpg"_s}, QDir::Files);
        QVERIFY(images.size() >= 6);
        QVERIFY(images.contains(u"Image288.jpg"_s));
        for (const QString& image : images) {
            const QString path = kData.filePath(u"appimages/"_s + image);
            QVERIFY2(QFileInfo(path).size() < 300 * 1024, qPrintable(image));
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            QCOMPARE(reader.size(), QSize(1600, 500));
        }
    }

    void titlePatterns_makeFileNameSafeTitles()
    {
        const QStringList patterns = splitLines(load(u"combine.lst"_s));
        QVERIFY(patterns.size() >= 150);
        int twice = 0;
        int none = 0;
        static const QRegularExpression unsafe(u"[./\\\\:*?\"<>|]"_s);
        for (const QString& pattern : patterns) {
            QVERIFY2(!pattern.trimmed().isEmpty() && pattern == pattern.trimmed(), qPrintable(pattern));
            QVERIFY2(!pattern.contains(unsafe), qPrintable(pattern));
            const qsizetype count = pattern.count(u"#KEYWORD#"_s);
            QVERIFY2(count <= 2, qPrintable(pattern));
            twice += count == 2;
            none += count == 0;
        }
        QVERIFY(twice >= 10);
        QVERIFY(none >= 3 && none <= 6);
        QCOMPARE(QSet<QString>(patterns.begin(), patterns.end()).size(), patterns.size());
    }

    void ruleFiles_holdOnlyWellFormedGroups_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = kData.entryList({u"rwdb*.cfg"_s}, QDir::Files);
        QVERIFY(files.contains(u"rwdb.cfg"_s));
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file;
    }
    void ruleFiles_holdOnlyWellFormedGroups()
    {
        QFETCH(QString, file);
        QStringList lines;
        QVERIFY(loadLines(kData.filePath(file), lines));
        QVERIFY(!lines.isEmpty() && lines.first().startsWith(u'#'));
        // A term is matched in the lower-cased article after a space, so a capital, a blank at either
        // end or a character that the rewrite inserts ("%", braces, bars) would keep it from ever
        // matching. A straight apostrophe may stand inside a word ("don't"): plain text holds it,
        // though a page's apostrophes are entities by the time it is rewritten.
        static const QRegularExpression term(u"^[a-z]+(?:'[a-z]+)?(?:[ -][a-z]+(?:'[a-z]+)?)*$"_s);
        qsizetype groups = 0;
        for (const QString& line : std::as_const(lines)) {
            if (line.isEmpty() || line.startsWith(u'#')) {
                QVERIFY2(!line.contains(u'{'), qPrintable(line));
                continue;
            }
            QVERIFY2(line.startsWith(u'{') && line.endsWith(u'}'), qPrintable(u"no rule: "_s + line));
            const QStringList terms = line.sliced(1, line.size() - 2).split(u'|');
            QVERIFY2(terms.size() >= 2, qPrintable(line));
            QVERIFY2(QSet<QString>(terms.begin(), terms.end()).size() == terms.size(),
                     qPrintable(u"term repeated: "_s + line));
            for (const QString& t : terms) {
                QVERIFY2(!t.isEmpty(), qPrintable(u"empty alternative: "_s + line));
                QVERIFY2(t == t.toLower(), qPrintable(u"capital letter: "_s + line));
                QVERIFY2(term.match(t).hasMatch(), qPrintable(u"bad term \""_s + t + u"\" in "_s + line));
            }
            ++groups;
        }
        QVERIFY2(groups >= 1000, qPrintable(QString::number(groups)));
        // The groups are derived in part from WordNet, whose licence travels with them.
        QVERIFY(lines.join(u'\n').contains(u"WordNet 3.0 Copyright 2006 by Princeton University"_s));
        QVERIFY(load(u"licenses/rwdb-LICENSE.txt"_s).contains(u"WordNet"_s));
    }

    void applicationFolder_holdsNoArticle()
    {
        // The window starts on the application folder: a newcomer sees an empty list, not a
        // licence or other text of ours as an article.
        QCOMPARE(kData.entryList({u"*.txt"_s, u"*.TXT"_s}, QDir::Files), QStringList());
    }

    // Words that carry what a sentence claims: a group that trades one of them for another, or for
    // none, changes the claim wherever the group stands ("can" is no "may", "a few" no "several",
    // "because" no "given that", "simply" no "merely"). Every term of a group carries the same ones.
    // A pattern's label names what it finds; an empty label stands for the word found itself.
    void ruleGroups_keepModalsAmountsConnectivesAndIntensifiers_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QString>("mixedGroup"); // what the check must catch
        QTest::newRow("modal") << QStringList{u"can"_s,   u"may"_s,    u"might"_s, u"could"_s,
                                              u"would"_s, u"should"_s, u"must"_s,  u"able"_s}
                               << QStringList{u"\\bcan(not)?\\b"_s,
                                              u"\\bmay\\b"_s,
                                              u"\\bmight\\b"_s,
                                              u"\\bcould\\b"_s,
                                              u"\\bwould\\b"_s,
                                              u"\\bshould\\b"_s,
                                              u"\\bmust\\b"_s,
                                              u"\\b(un)?able to\\b|\\b(have|has|had) the ability to\\b|"
                                              u"\\bin a position to\\b"_s}
                               << u"you can|you have the ability to|you may"_s;
        QTest::newRow("amount")
            << QStringList{u"few"_s,         u"several"_s, u"many"_s, u"some"_s,
                           u"a number of"_s, u"couple"_s,  QString(), u"two"_s}
            << QStringList{u"\\bfew\\b"_s,
                           u"\\bseveral\\b"_s,
                           u"\\bmany\\b"_s,
                           u"\\bsome\\b"_s,
                           u"\\ba number of\\b"_s,
                           u"\\bcouple\\b"_s,
                           u"\\b(two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|"
                           u"twenty|thirty|forty|fifty|sixty|seventy|eighty|ninety|hundred|"
                           u"thousand|dozen)\\b"_s,
                           u"\\btwice\\b"_s}
            << u"a few days|several days|a day or two|a couple of days"_s;
        // "because of" is a preposition; "as" and "while" join clauses only where they lead the term.
        QTest::newRow("connective") << QStringList{u"because"_s,  u"since"_s, u"as"_s,      u"given that"_s,
                                                   u"although"_s, u"while"_s, u"whereas"_s, u"but"_s}
                                    << QStringList{u"\\bbecause\\b(?! of)"_s,
                                                   u"\\bsince\\b"_s,
                                                   u"^as$|^as (i|you|we|they|he|she)\\b"_s,
                                                   u"\\bgiven that\\b"_s,
                                                   u"\\balthough\\b|(?<!as )\\bthough\\b"_s,
                                                   u"^while\\b|\\bwhilst\\b"_s,
                                                   u"\\bwhereas\\b"_s,
                                                   u"\\bbut\\b"_s}
                                    << u"because|given that|since"_s;
        // "two to three" is a measured range; a count of things is "two or three".
        QTest::newRow("range")
            << QStringList{u"range"_s}
            << QStringList{u"\\b(one|two|three|four|five|six|seven|eight|nine|ten) to "
                           u"(two|three|four|five|six|seven|eight|nine|ten|eleven|twelve)\\b"_s}
            << u"two or three|two to three"_s;
        QTest::newRow("future") << QStringList{u"will"_s} << QStringList{u"\\bwill\\b|'ll\\b|\\bwon't\\b"_s}
                                << u"what you need to|what you will need to|what you'll need to"_s;
        QTest::newRow("intensifier") << QStringList{QString()}
                                     << QStringList{u"\\b(simply|merely|just|only|really|very)\\b"_s}
                                     << u"simply|merely|purely"_s;
    }
    void ruleGroups_keepModalsAmountsConnectivesAndIntensifiers()
    {
        QFETCH(QStringList, labels);
        QFETCH(QStringList, patterns);
        QFETCH(QString, mixedGroup);
        QCOMPARE(labels.size(), patterns.size());
        QList<QRegularExpression> expressions;
        for (const QString& pattern : std::as_const(patterns)) {
            expressions.append(QRegularExpression(pattern));
            QVERIFY2(expressions.last().isValid(), qPrintable(pattern));
        }
        const auto carried = [&](const QString& term) {
            QStringList found;
            for (qsizetype n = 0; n < expressions.size(); ++n) {
                for (const QRegularExpressionMatch& match : expressions.at(n).globalMatch(term))
                    found.append(labels.at(n).isEmpty() ? match.captured(0) : labels.at(n));
            }
            found.removeDuplicates();
            found.sort();
            return found;
        };
        const auto mixes = [&](const QStringList& terms) {
            const QStringList first = carried(terms.first());
            return std::any_of(terms.begin(), terms.end(),
                               [&](const QString& t) { return carried(t) != first; });
        };
        QVERIFY(mixes(mixedGroup.split(u'|')));

        QStringList lines;
        QVERIFY(loadLines(kData.filePath(u"rwdb.cfg"_s), lines));
        qsizetype groups = 0;
        for (const QString& line : std::as_const(lines)) {
            if (!line.startsWith(u'{'))
                continue;
            QVERIFY2(!mixes(line.sliced(1, line.size() - 2).split(u'|')), qPrintable(line));
            ++groups;
        }
        QVERIFY(groups >= 1000);
    }

    // A contraction says the same as its long form only where it can stand: "you are", "you will"
    // and "I am" do not contract at the end of a clause ("who you are." is no "who you're."), so a
    // term never ends in one. "'d" stands for two verbs ("had", "would"), and so does "'s" after a
    // pronoun where a participle or an adverb can follow ("it's been" is "it has been"): a term
    // holds "'s" only before a word that "has" cannot take there.
    void ruleGroups_contractOnlyWhereTheLongFormCan()
    {
        static const QRegularExpression wrong(
            u"'(re|ll|ve|m|s)$|'d\\b|'s (not|never|always|also|just|already|ever|often|been|got|had|"
            u"done|gone|\\w+ed|\\w+en|\\w+ly)\\b"_s);
        QVERIFY(wrong.isValid());
        const QStringList knownBad = {u"you're"_s,         u"you'll"_s,        u"i'm"_s,
                                      u"they've"_s,        u"it's"_s,          u"it's not"_s,
                                      u"it's been"_s,      u"that's always"_s, u"he'd like"_s,
                                      u"there's barely"_s, u"it's finished"_s};
        for (const QString& t : knownBad)
            QVERIFY2(wrong.match(t).hasMatch(), qPrintable(t));
        for (const QString& t :
             {u"don't"_s, u"you're not"_s, u"you'll need"_s, u"can't"_s, u"it's a"_s, u"there's no"_s})
            QVERIFY2(!wrong.match(t).hasMatch(), qPrintable(t));

        QStringList lines;
        QVERIFY(loadLines(kData.filePath(u"rwdb.cfg"_s), lines));
        for (const QString& line : std::as_const(lines)) {
            if (!line.startsWith(u'{'))
                continue;
            for (const QString& t : line.sliced(1, line.size() - 2).split(u'|'))
                QVERIFY2(!wrong.match(t).hasMatch(), qPrintable(line));
        }
    }

    void templates_useEveryTagWhereItBelongs_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString& set :
             {u"template1"_s, u"template1_novideo"_s, u"template2"_s, u"template2_novideo"_s})
            for (const QString& page : {u"index.html"_s, u"article.html"_s})
                QTest::addRow("%s/%s", qPrintable(set), qPrintable(page)) << set + u'/' + page;
    }
    void templates_useEveryTagWhereItBelongs()
    {
        QFETCH(QString, file);
        const QString html = load(file);
        QVERIFY(!html.isEmpty());
        const bool article = file.endsWith(u"article.html"_s);
        QStringList tags = {
            u"#SITENAME#"_s,  u"#ADTITLE#"_s,          u"#ADDESCRIPTION#"_s, u"#ADCTA#"_s,
            u"#ADCTA_URL#"_s, u"#FOOTERTEXT#"_s,       u"#ARTICLE_TITLE#"_s, u"#ARTICLE_CONTENT#"_s,
            u"#READMORE#"_s,  u"#ARTICLES_HEADLINE#"_s};
        // The headline banner is the main page's; article pages open with the article.
        QCOMPARE(html.contains(u"#SITEHEADLINE#"_s), !article);
        QCOMPARE(html.contains(u"#SITEDESCRIPTION#"_s), !article);
        for (int n = 1; n <= 4; ++n) {
            for (const QString& kind :
                 {u"#ARTICLESUMMARY_%1#"_s, u"#ARTICLETITLE_%1#"_s, u"#ARTICLELINK_%1#"_s})
                tags += kind.arg(n);
        }
        for (const QString& tag : tags)
            QVERIFY2(html.contains(tag), qPrintable(tag));
        QCOMPARE(html.contains(u"#ADTUBEID#"_s), !file.contains(u"_novideo"_s));
        QCOMPARE(html.contains(u"#OC#"_s), file.endsWith(u"index.html"_s));
        QVERIFY(html.contains(u"<html lang="_s) && html.contains(u"<meta charset=\"utf-8\">"_s) &&
                html.contains(u"name=\"viewport\""_s));

        // The head that search engines and link previews read, and the favicon of the set.
        for (const QString& tag :
             {u"#CANONICAL#"_s, u"#SHARE_TAGS#"_s, u"<meta name=\"description\""_s,
              u"property=\"og:title\""_s, u"name=\"twitter:card\""_s, u"href=\"assets/images/favicon.svg\""_s,
              u"href=\"assets/images/favicon-32.png\""_s})
            QVERIFY2(html.contains(tag), qPrintable(tag));
        QCOMPARE(html.contains(u"#ARTICLE_DESCRIPTION#"_s), article);
        // One h1: the article's title on article pages, the site's headline on the main page.
        static const QRegularExpression h1(u"<h1[^>]*>([^<]*)</h1>"_s);
        QStringList headings;
        for (const QRegularExpressionMatch& match : h1.globalMatch(html))
            headings.append(match.captured(1));
        QCOMPARE(headings, QStringList(article ? u"#ARTICLE_TITLE#"_s : u"#SITEHEADLINE#"_s));
        QCOMPARE(html.count(u"<h1"_s), 1);
    }

    void templateSets_bringTheirFaviconAndStyles_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("stylesheet");
        QTest::newRow("template1") << u"template1"_s << u"style.css"_s;
        QTest::newRow("template2") << u"template2"_s << u"blog.css"_s;
    }
    void templateSets_bringTheirFaviconAndStyles()
    {
        QFETCH(QString, set);
        QFETCH(QString, stylesheet);
        QImageReader png(kData.filePath(set + u"/assets/images/favicon-32.png"_s));
        QCOMPARE(png.format(), QByteArray("png"));
        QCOMPARE(png.size(), QSize(32, 32));
        const QString svg = load(set + u"/assets/images/favicon.svg"_s);
        QVERIFY2(svg.startsWith(u"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">"_s),
                 qPrintable(svg));
        // Words stay whole and the first line of an article is set like the rest.
        const QString css = load(set + u"/assets/css/"_s + stylesheet);
        QVERIFY(!css.isEmpty());
        for (const QString& rule : {u"::first-line"_s, u"overflow-wrap"_s, u"word-break"_s, u"hyphens"_s})
            QVERIFY2(!css.contains(rule), qPrintable(rule));
    }
};

QTEST_GUILESS_MAIN(ShippedDataTest)
#include "tst_shippeddata.moc"
