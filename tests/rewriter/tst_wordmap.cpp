#include "rewriter/WordMap.h"

#include <QtTest>
#include <map>

using namespace Qt::StringLiterals;
using namespace morvane;

class WordMapTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every word added stays findable with its value through many growths (the words it was given
    // are gone by then), words that share a prefix or differ in one character stay apart, and
    // words never added are not found.
    void wordsStayFindableThroughGrowth()
    {
        QStringList words = {u""_s, u"a"_s, u"ab"_s, u"abcd"_s, u"abce"_s, u"abcdefgh"_s, u"abcdefgi"_s};
        for (int n = 0; n < 5000; ++n)
            words.append(u"word"_s + QString::number(n));
        WordMap<int> map;
        std::map<QString, int> expected;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString& word = words.at(i);
            map[QString(word)] = int(i); // the map keeps its own copy of the word
            expected[word] = int(i);
        }
        for (const auto& [word, value] : expected) {
            const int* found = map.find(QStringView(word));
            QVERIFY2(found, qPrintable(word));
            QCOMPARE(*found, value);
        }
        for (const QString& missing : {u"abc"_s, u"word5000"_s, u"Word1"_s, u"abcdefg"_s})
            QVERIFY2(!map.find(QStringView(missing)), qPrintable(missing));
        QCOMPARE(map.size(), expected.size());
        QVERIFY(!WordMap<int>().find(QStringView(u"a")));
    }

    // Keys of every shape stay apart through growth: the same node with another separator or
    // segment, and neighbouring numbers in every field.
    void stepMapKeepsKeysApart()
    {
        StepMap map;
        QCOMPARE(map.find(7), StepMap::kMissing);
        std::map<std::uint64_t, std::int32_t> expected;
        for (std::uint64_t node = 0; node < 300; ++node) {
            for (std::uint64_t field : {0ULL, 1ULL, 2ULL, 3ULL}) {
                const std::uint64_t key = node << 33 | field << 31 | (node * 7919 % 1000);
                const auto id = std::int32_t(expected.size());
                QCOMPARE(map.insert(key, id), id);
                QCOMPARE(map.insert(key, id + 1000000), id); // a key is added once
                expected[key] = id;
            }
        }
        for (const auto& [key, id] : expected) {
            QCOMPARE(map.find(key), id);
            QVERIFY(expected.count(key + 1) || map.find(key + 1) == StepMap::kMissing);
        }
    }

    // The set holds copies: what it was given may change or go.
    void setHoldsCopies()
    {
        WordSet set;
        QVERIFY(set.isEmpty());
        {
            QString word = u"e-mail"_s;
            set.insert(word);
            set.insert(word);
            word[0] = u'x';
        }
        for (int n = 0; n < 100; ++n) // short and long words, through growth
            set.insert(QString(n % 40 + 1, QChar(u'a' + n % 26)));
        QVERIFY(set.contains(u"e-mail"));
        QVERIFY(!set.contains(u"x-mail"));
        QVERIFY(set.contains(QString(12, u'l')));
        QVERIFY(!set.isEmpty());
    }
};

QTEST_GUILESS_MAIN(WordMapTest)
#include "tst_wordmap.moc"
