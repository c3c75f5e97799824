#include "support/TestSupport.h"
#include "titles/TitleGenerator.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

// The title generator: keywords crossed with title patterns.
class TitleGeneratorTest : public QObject {
    Q_OBJECT

private:
    static QString patternFile(const QTemporaryDir& dir, const QByteArray& content)
    {
        const QString path = QDir(dir.path()).filePath(u"combine.lst"_s);
        test::writeFile(path, content);
        return path;
    }

private Q_SLOTS:
    void generateTitles_replacesEveryPlaceholderInExactCase()
    {
        RandomEngine random(7);
        QCOMPARE(TitleGenerator::generateTitles({u"Sleep"_s}, {u"#KEYWORD# and #KEYWORD#"_s}, random, 3),
                 QStringList(3, u"Sleep and Sleep"_s));
        QCOMPARE(TitleGenerator::generateTitles({u"Sleep"_s}, {u"No placeholder"_s}, random, 2),
                 QStringList(2, u"No placeholder"_s));
        QCOMPARE(TitleGenerator::generateTitles({u"Sleep"_s}, {u"About #keyword#"_s}, random, 1),
                 QStringList{u"About #keyword#"_s});
    }

    void generateTitles_drawsEveryPatternAndKeyword()
    {
        const QStringList keywords{u"a"_s, u"b"_s, u"c"_s};
        const QStringList patterns{u"1 #KEYWORD#"_s, u"2 #KEYWORD#"_s};
        RandomEngine random(11);
        const QStringList titles = TitleGenerator::generateTitles(keywords, patterns, random, 400);
        QCOMPARE(titles.size(), 400);
        for (const QString& pattern : patterns) {
            for (const QString& keyword : keywords) {
                const QString title = QString(pattern).replace(u"#KEYWORD#"_s, keyword);
                QVERIFY2(titles.count(title) > 20, qPrintable(title));
            }
        }
    }

    void generate_givesTwentyTitlesOfTheFile_reproduciblyBySeed()
    {
        QTemporaryDir dir;
        const QString patterns = patternFile(dir, "Guide to #KEYWORD#\r\n\r\n   \r\n#KEYWORD# Basics\r\n");
        RandomEngine first(3);
        const TitleGenerator::Batch batch = TitleGenerator::generate(u"sleep\n\nyoga  \n"_s, patterns, first);
        QCOMPARE(batch.problem, TitleGenerator::Batch::Problem::None);
        QCOMPARE(batch.titles.size(), 20);
        const QStringList possible{u"Guide to sleep"_s, u"Guide to yoga  "_s, u"sleep Basics"_s,
                                   u"yoga   Basics"_s};
        for (const QString& title : batch.titles)
            QVERIFY2(possible.contains(title), qPrintable(title));
        RandomEngine second(3);
        QCOMPARE(TitleGenerator::generate(u"sleep\n\nyoga  \n"_s, patterns, second).titles, batch.titles);
    }

    void generate_tellsWhatIsMissing_data()
    {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QByteArray>("patterns");
        QTest::addColumn<bool>("patternFileExists");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const int noKeywords = int(TitleGenerator::Batch::Problem::NoKeywords);
        const int noPatterns = int(TitleGenerator::Batch::Problem::NoPatterns);
        QTest::newRow("empty box") << QString() << QByteArray("#KEYWORD#") << true << noKeywords
                                   << u"Missing Info"_s << u"Please enter a couple of keywords."_s;
        QTest::newRow("line breaks only") << u"\r\n\n  \n"_s << QByteArray("#KEYWORD#") << true << noKeywords
                                          << u"Missing Info"_s << u"Please enter a couple of keywords."_s;
        QTest::newRow("empty pattern file") << u"sleep"_s << QByteArray("\r\n \r\n") << true << noPatterns
                                            << u"Error"_s << u"holds no patterns"_s;
        QTest::newRow("missing pattern file")
            << u"sleep"_s << QByteArray() << false << noPatterns << u"Error"_s << u"cannot be read"_s;
    }
    void generate_tellsWhatIsMissing()
    {
        QFETCH(QString, keywords);
        QFETCH(QByteArray, patterns);
        QFETCH(bool, patternFileExists);
        QFETCH(int, problem);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path =
            patternFileExists ? patternFile(dir, patterns) : QDir(dir.path()).filePath(u"combine.lst"_s);
        RandomEngine random(1);
        const TitleGenerator::Batch batch = TitleGenerator::generate(keywords, path, random);
        QCOMPARE(int(batch.problem), problem);
        QVERIFY(batch.titles.isEmpty());
        QCOMPARE(batch.messageTitle, title);
        QVERIFY2(batch.message.contains(text), qPrintable(batch.message));
    }

    void shippedPatterns_giveTitles()
    {
        RandomEngine random(5);
        const TitleGenerator::Batch batch = TitleGenerator::generate(
            u"depression"_s, TitleGenerator::patternFile(QStringLiteral(MORVANE_SOURCE_DIR "/data")), random);
        QCOMPARE(batch.titles.size(), 20);
        for (const QString& title : batch.titles)
            QVERIFY2(!title.isEmpty() && !title.contains(u"#KEYWORD#"_s), qPrintable(title));
    }
};

QTEST_GUILESS_MAIN(TitleGeneratorTest)
#include "tst_titlegenerator.moc"
