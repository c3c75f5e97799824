/*
 * Tests the rule database at three levels. parseRule reads the terms from one line of the rules
 * file, ruleWithoutTerm builds the group offered in place of a matched term, and loadRules reads
 * rwdb.cfg from a directory. RuleDatabaseLoader does the same load and hands back the result and
 * an error string through its rulesLoaded signal. Loaded databases keep every line in order, rules
 * or not, and index their terms as written for lookup.
 */
#include "rewriter/RuleDatabase.h"
#include "rewriter/RuleDatabaseLoader.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

class RuleDatabaseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parseRule_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("terms");
        QTest::newRow("rule") << u"{big|large|huge}"_s << QStringList{u"big"_s, u"large"_s, u"huge"_s};
        QTest::newRow("phrases") << u"{in addition|also}"_s << QStringList{u"in addition"_s, u"also"_s};
        // A line counts as a rule only when it starts with "{" and ends with "}". A blank on
        // either side makes it no rule.
        QTest::newRow("blank after the brace") << u"{big|large} "_s << QStringList();
        QTest::newRow("blank before the brace") << u" {big|large}"_s << QStringList();
        QTest::newRow("heading") << u"# adjectives"_s << QStringList();
        QTest::newRow("empty line") << QString() << QStringList();
        // Inner braces are removed and their text joined to the term, so "a{b}" gives "ab".
        QTest::newRow("nested braces are dropped") << u"{a{b}|c}"_s << QStringList{u"ab"_s, u"c"_s};
        QTest::newRow("empty pieces are no terms") << u"{a||b|}"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("no terms at all") << u"{}"_s << QStringList();
    }
    void parseRule()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, terms);
        QCOMPARE(morvane::parseRule(line), terms);
    }

    // A term is removed by case-insensitive whole-term match, and empty alternatives are never
    // kept. When nothing else would be left, the group keeps the term itself, as in "{big}" and
    // "{good|}".
    void ruleWithoutTerm_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("rule");
        QTest::newRow("first") << u"{big|large|huge}"_s << u"big"_s << u"{large|huge}"_s;
        QTest::newRow("middle") << u"{big|large|huge}"_s << u"large"_s << u"{big|huge}"_s;
        QTest::newRow("last") << u"{big|large|huge}"_s << u"huge"_s << u"{big|large}"_s;
        QTest::newRow("single term stays") << u"{big}"_s << u"big"_s << u"{big}"_s;
        QTest::newRow("case ignored") << u"{Big|small}"_s << u"big"_s << u"{small}"_s;
        QTest::newRow("twice, apart") << u"{a|b|a|c|a}"_s << u"a"_s << u"{b|c}"_s;
        QTest::newRow("twice, adjacent") << u"{b|a|a|c}"_s << u"a"_s << u"{b|a|c}"_s;
        QTest::newRow("part of another term") << u"{an|a|and}"_s << u"a"_s << u"{an|and}"_s;
        QTest::newRow("empty alternative never offered") << u"{good||fine}"_s << u"good"_s << u"{fine}"_s;
        QTest::newRow("empty alternatives at the ends") << u"{|good|fine||}"_s << u"fine"_s << u"{good}"_s;
        QTest::newRow("one term and an empty one") << u"{good|}"_s << u"good"_s << u"{good}"_s;
    }
    void ruleWithoutTerm()
    {
        QFETCH(QString, line);
        QFETCH(QString, term);
        QFETCH(QString, rule);
        QCOMPARE(morvane::ruleWithoutTerm(line, term), rule);
    }

    void loadRules_keepsEveryLineInFileOrder()
    {
        QTemporaryDir app;
        // CRLF endings, a heading, an empty line and a line with a trailing blank check that each
        // still counts as a line.
        test::writeFile(app.filePath(u"rwdb.cfg"_s),
                        "# words\r\n{big|large}\r\n\r\n{Quick|fast} \r\n{in addition|also}\r\n");
        const RuleDatabase rules = RuleDatabase::loadRules(app.path());
        // All five lines are kept, including the heading and the empty line, so rule indices
        // follow file lines.
        QCOMPARE(rules.lineCount(), 5);
        QCOMPARE(rules.rules()[0].line, u"# words"_s);
        QVERIFY(rules.rules()[0].terms.empty());
        QCOMPARE(rules.rules()[1].terms, (QStringList{u"big"_s, u"large"_s}));
        // The pair appears to give a rule and a term index. Rule 1 without "large" leaves "{big}",
        // and with true, rule 4 without "also" gives "In" capitalised and its space written as
        // "%%".
        QCOMPARE(rules.markedGroup({1, 1}, false), u"{big}"_s);
        QVERIFY(rules.rules()[3].terms.empty());
        QCOMPARE(rules.markedGroup({4, 1}, true), u"{In%%addition}"_s);
        // The lookup finds whole terms only: "in addition" maps to rule 4, but "in" alone does
        // not. "Quick" is absent because its line with the trailing blank is no rule.
        QCOMPARE(rules.asWritten().find(u"in addition").size(), 1u);
        QCOMPARE(rules.asWritten().find(u"in addition").front().rule, 4);
        QVERIFY(rules.asWritten().find(u"in").empty());
        QVERIFY(rules.asWritten().find(u"Quick").empty());
    }

    void loadRules_missingFileIsEmptyWithReasonAndCountsAreNotLimited()
    {
        QTemporaryDir app;
        QString error;
        // A missing file yields an empty database plus an error naming rwdb.cfg rather than a
        // failure.
        QCOMPARE(RuleDatabase::loadRules(app.path(), &error).lineCount(), 0);
        QVERIFY2(error.contains(u"rwdb.cfg"_s), qPrintable(error));
        QByteArray many;
        // 40000 rules check that neither the line count nor the lookup stops at some limit.
        for (int i = 0; i < 40000; ++i)
            many += "{w" + QByteArray::number(i) + "|v" + QByteArray::number(i) + "}\n";
        test::writeFile(app.filePath(u"rwdb.cfg"_s), many);
        const RuleDatabase rules = RuleDatabase::loadRules(app.path());
        QCOMPARE(rules.lineCount(), 40000);
        QCOMPARE(rules.asWritten().find(u"v39999").front().rule, 39999);
    }

    void loader_reportsRulesWithoutBlocking()
    {
        QTemporaryDir app;
        test::writeFile(app.filePath(u"rwdb.cfg"_s), "{big|large}\n{small|little}\n");
        RuleDatabaseLoader loader;
        QSignalSpy loaded(&loader, &RuleDatabaseLoader::rulesLoaded);
        loader.load(app.path());
        // QTRY_COMPARE processes events while it waits, which lets a result arriving through the
        // event loop be delivered.
        QTRY_COMPARE(loaded.count(), 1);
        // The first signal argument carries the database, and the second an error string that is
        // empty on success.
        const auto rules = loaded.first().first().value<std::shared_ptr<const RuleDatabase>>();
        QVERIFY(rules);
        QCOMPARE(rules->lineCount(), 2);
        QCOMPARE(loaded.first().at(1).toString(), QString());
    }
};

QTEST_GUILESS_MAIN(RuleDatabaseTest)
#include "tst_ruledatabase.moc"
