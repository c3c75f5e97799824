/*
 * Tests TitleGenerator on several fronts: placeholder substitution with case taken from the
 * pattern, and removal of characters a file name cannot hold. It also covers the 200-character and
 * kMaxTitles bounds, refusal of binary or empty pattern files, seeded reproducibility, and the
 * messages for missing keywords or patterns. Pattern files are written as combine.lst into a
 * temporary folder by patternFile().
 */
#include "platform/StringOps.h"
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
    // The file name is fixed, so each test uses its own QTemporaryDir.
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
        // Only the exact #KEYWORD# is replaced: a pattern without it is repeated unchanged, and
        // the lower-case #keyword# is left as is.
        QCOMPARE(TitleGenerator::generateTitles({u"Sleep"_s}, {u"No placeholder"_s}, random, 2),
                 QStringList(2, u"No placeholder"_s));
        QCOMPARE(TitleGenerator::generateTitles({u"Sleep"_s}, {u"About #keyword#"_s}, random, 1),
                 QStringList{u"About #keyword#"_s});
    }

    // The keyword takes the pattern's case; every title can name an article file.
    void makeTitle_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("title");
        // Where the pattern's words start upper-case, the keyword's words are capitalised, though
        // in stays lower-case in the next row. In a sentence-case pattern the keyword keeps its
        // case except at the title's start.
        QTest::newRow("title case") << u"#KEYWORD# Explained in Plain Words"_s << u"pruning"_s
                                    << u"Pruning Explained in Plain Words"_s;
        QTest::newRow("title case, words of the keyword")
            << u"The Truth About #KEYWORD#"_s << u"fruit trees in winter"_s
            << u"The Truth About Fruit Trees in Winter"_s;
        QTest::newRow("sentence case keeps the keyword")
            << u"Why you need #KEYWORD# now"_s << u"pruning"_s << u"Why you need pruning now"_s;
        QTest::newRow("start of a sentence-case title")
            << u"#KEYWORD# for beginners"_s << u"yoga"_s << u"Yoga for beginners"_s;
        QTest::newRow("capitals of the keyword stay")
            << u"what #KEYWORD# means"_s << u"SEO"_s << u"what SEO means"_s;
        // Slashes, quotes, angle brackets, bars, stars, colons and question marks are dropped,
        // joining their neighbours: a/b becomes Ab and Guide: becomes Guide.
        QTest::newRow("characters a file name cannot hold go")
            << u"Guide: #KEYWORD#?"_s << u"a/b \"c\" <d>|e*"_s << u"Guide Ab C De"_s;
        QTest::newRow("trailing dots go") << u"#KEYWORD#..."_s << u"wait"_s << u"Wait"_s;
    }
    void makeTitle()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, keyword);
        QFETCH(QString, title);
        const QString made = TitleGenerator::makeTitle(pattern, keyword);
        QCOMPARE(made, title);
        // With spaces turned into dashes, as article file names are made, every title must pass as
        // one plain name segment.
        QVERIFY(isPlainNameSegment(QString(made).replace(u' ', u'-')));
    }

    // A huge keyword times many placeholders is refused before anything is built.
    void generate_boundsTheTitles()
    {
        QTemporaryDir dir;
        // A keyword of 1 MiB times 20000 placeholders would build about 21 billion characters, so
        // the batch must be refused before any substitution.
        const QString huge = patternFile(dir, QByteArray("#KEYWORD#").repeated(20000));
        RandomEngine random(1);
        const TitleGenerator::Batch batch =
            TitleGenerator::generate(QString(1024 * 1024, u'k'), huge, random);
        QCOMPARE(batch.problem, TitleGenerator::Batch::Problem::TooLong);
        QVERIFY(batch.titles.isEmpty());
        QVERIFY2(batch.message.contains(u"longer than 200 characters"_s), qPrintable(batch.message));
        // The message must stay under 500 characters even though the keyword is 1 MiB long.
        QVERIFY(batch.message.size() < 500);

        // 200 characters is the most a title may hold: 201 gives an empty title, while 200 passes
        // whole.
        QCOMPARE(TitleGenerator::makeTitle(u"#KEYWORD#"_s, QString(201, u'k')), QString());
        QCOMPARE(TitleGenerator::makeTitle(u"#KEYWORD#"_s, QString(200, u'k')).size(), 200);
        RandomEngine many(2);
        // 50000 requested titles are cut down to kMaxTitles.
        QCOMPARE(TitleGenerator::generateTitles({u"a"_s}, {u"#KEYWORD#"_s}, many, 50000).size(),
                 TitleGenerator::kMaxTitles);
    }

    void generate_refusesABinaryPatternFile()
    {
        QTemporaryDir dir;
        // The length 14 is given explicitly because the bytes hold a NUL that would end a plain C
        // string early.
        const QString binary = patternFile(dir, QByteArray("#KEYWORD#\x00\x01\x02\xff\xfe", 14));
        RandomEngine random(1);
        const TitleGenerator::Batch batch = TitleGenerator::generate(u"sleep"_s, binary, random);
        QCOMPARE(batch.problem, TitleGenerator::Batch::Problem::NoPatterns);
        QVERIFY2(batch.message.contains(u"is no text file"_s), qPrintable(batch.message));
        // Tab, CR and LF count as text, but \x01 does not.
        QVERIFY(TitleGenerator::isPlainText(u"a\tb\r\nc"_s));
        QVERIFY(!TitleGenerator::isPlainText(u"a\x01b"_s));
    }

    void generateTitles_drawsEveryPatternAndKeyword()
    {
        const QStringList keywords{u"a"_s, u"b"_s, u"c"_s};
        const QStringList patterns{u"1 #KEYWORD#"_s, u"2 #KEYWORD#"_s};
        RandomEngine random(11);
        // 400 draws over 6 pattern and keyword pairs average about 67 each. Requiring more than 20
        // of every pair shows that both lists are drawn from throughout.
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
        // CRLF line ends, blank lines and a line of spaces leave two patterns. The keyword box
        // gives sleep and yoga after trimming, so only four titles are possible.
        const QString patterns = patternFile(dir, "Guide to #KEYWORD#\r\n\r\n   \r\n#KEYWORD# Basics\r\n");
        RandomEngine first(3);
        const TitleGenerator::Batch batch = TitleGenerator::generate(u"sleep\n\nyoga  \n"_s, patterns, first);
        QCOMPARE(batch.problem, TitleGenerator::Batch::Problem::None);
        QCOMPARE(batch.titles.size(), 20);
        const QStringList possible{u"Guide to Sleep"_s, u"Guide to Yoga"_s, u"Sleep Basics"_s,
                                   u"Yoga Basics"_s};
        for (const QString& title : batch.titles)
            QVERIFY2(possible.contains(title), qPrintable(title));
        // A second engine with the same seed must give the same 20 titles in the same order.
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
        // Problem values are carried as int, the type of the problem column.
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
        // In the missing case the path is built but no file is written there.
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
