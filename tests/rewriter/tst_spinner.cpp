/*
 * Tests spin, which writes one variant of a spintax string by choosing one alternative from each
 * brace group, nested groups included, using values drawn from a RandomEngine. The tests check the
 * exact set of variants reachable, including for malformed braces, how evenly alternatives are
 * picked, and very deep nesting.
 */
#include "rewriter/Spinner.h"

#include <QtTest>
#include <map>
#include <set>

using namespace Qt::StringLiterals;
using namespace morvane;

class SpinnerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spin_givesExactlyTheseVariants_data()
    {
        QTest::addColumn<QString>("spintax");
        QTest::addColumn<QStringList>("variants");
        QTest::newRow("group") << u"{a|b|c}"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("nested") << u"{a|{b|c}|d}"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        // An empty alternative contributes nothing, so "A{B||C}D" can come out as "AD".
        QTest::newRow("empty alternative") << u"A{B||C}D"_s << QStringList{u"ABD"_s, u"AD"_s, u"ACD"_s};
        QTest::newRow("empty group") << u"x{}y"_s << QStringList{u"xy"_s};
        QTest::newRow("one alternative") << u"{a}"_s << QStringList{u"a"_s};
        QTest::newRow("two groups") << u"{a|b} and {c|d}."_s
                                    << QStringList{u"a and c."_s, u"a and d."_s, u"b and c."_s,
                                                   u"b and d."_s};
        // Braces that do not pair up are copied as text, while any well-formed group inside them
        // is still spun.
        QTest::newRow("unclosed brace stays") << u"x{a|b"_s << QStringList{u"x{a|b"_s};
        QTest::newRow("stray closing brace stays") << u"a}b|c"_s << QStringList{u"a}b|c"_s};
        QTest::newRow("unclosed around a group") << u"{a|{b|c}"_s << QStringList{u"{a|b"_s, u"{a|c"_s};
        QTest::newRow("extra closing brace") << u"{a}}"_s << QStringList{u"a}"_s};
        QTest::newRow("plain text") << u"No groups here, only text."_s
                                    << QStringList{u"No groups here, only text."_s};
        QTest::newRow("empty") << QString() << QStringList{QString()};
    }
    void spin_givesExactlyTheseVariants()
    {
        QFETCH(QString, spintax);
        QFETCH(QStringList, variants);
        RandomEngine random(9);
        std::set<QString> seen;
        // 400 spins with seed 9 reach every listed variant. Comparing sets also rules out any
        // variant not listed.
        for (int i = 0; i < 400; ++i)
            seen.insert(spin(spintax, random));
        QCOMPARE(seen, std::set<QString>(variants.begin(), variants.end()));
    }

    void spin_choosesAlternativesEvenly()
    {
        RandomEngine random(21);
        std::map<QString, int> counts;
        constexpr int kSpins = 8000;
        for (int i = 0; i < kSpins; ++i)
            ++counts[spin(u"{a|b|c|d}"_s, random)];
        for (const auto& [variant, count] : counts)
            QVERIFY2(count > kSpins / 4 - 250 && count < kSpins / 4 + 250, qPrintable(variant));

        std::map<QString, int> nested;
        for (int i = 0; i < kSpins; ++i)
            ++nested[spin(u"{a|{b|c}}"_s, random)];
        // The choice is even at each level, so the nested group takes half as one outer
        // alternative and "b" gets about a quarter.
        QVERIFY(nested[u"a"_s] > kSpins / 2 - 300 && nested[u"a"_s] < kSpins / 2 + 300);
        QVERIFY(nested[u"b"_s] > kSpins / 4 - 250 && nested[u"b"_s] < kSpins / 4 + 250);
    }

    void spin_handlesDeepNesting()
    {
        // 100000 nested groups around one letter must still give back just "x".
        const QString deep = QString(100000, u'{') + u"x"_s + QString(100000, u'}');
        RandomEngine random(1);
        QCOMPARE(spin(deep, random), u"x"_s);
    }
};

QTEST_GUILESS_MAIN(SpinnerTest)
#include "tst_spinner.moc"
