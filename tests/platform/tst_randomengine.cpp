#include "platform/RandomEngine.h"

#include <QtTest>
#include <set>

using namespace Qt::StringLiterals;
using namespace morvane;

class RandomEngineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void randomNumber_coversZeroToLimit()
    {
        RandomEngine random(7);
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int value = random.randomNumber(3);
            QVERIFY(value >= 0 && value <= 3);
            seen.insert(value);
        }
        QCOMPARE(seen, (std::set<int>{0, 1, 2, 3}));
    }

    void sameSeed_sameDraws()
    {
        RandomEngine a(42);
        RandomEngine b(42);
        RandomEngine c(43);
        QList<std::uint64_t> drawsA, drawsB, drawsC;
        for (int i = 0; i < 20; ++i) {
            drawsA.append(a.below(1000));
            drawsB.append(b.below(1000));
            drawsC.append(c.below(1000));
        }
        QCOMPARE(drawsA, drawsB);
        QVERIFY(drawsA != drawsC);
    }

    void shuffle_keepsItemsAndReachesEveryOrder()
    {
        RandomEngine random(1);
        const QStringList items{u"a"_s, u"b"_s, u"c"_s};
        std::set<QStringList> orders;
        for (int i = 0; i < 200; ++i) {
            QStringList list = items;
            random.shuffle(list);
            QStringList sorted = list;
            sorted.sort();
            QCOMPARE(sorted, items);
            orders.insert(list);
        }
        QCOMPARE(orders.size(), std::size_t(6));
    }
};

QTEST_GUILESS_MAIN(RandomEngineTest)
#include "tst_randomengine.moc"
