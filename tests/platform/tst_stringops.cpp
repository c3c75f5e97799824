#include "platform/StringOps.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

class StringOpsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replace_everyOccurrenceLeftToRight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<Qt::CaseSensitivity>("cs");
        QTest::addColumn<QString>("result");
        QTest::newRow("every occurrence")
            << u"a-b-c"_s << u"-"_s << u" "_s << Qt::CaseSensitive << u"a b c"_s;
        QTest::newRow("exact case skips other case")
            << u"Never never"_s << u"never"_s << u"X"_s << Qt::CaseSensitive << u"Never X"_s;
        QTest::newRow("ignore case") << u"Big BIG big"_s << u"big"_s << u"x"_s << Qt::CaseInsensitive
                                     << u"x x x"_s;
        QTest::newRow("non-overlapping")
            << u"aaaa a"_s << u"aa"_s << u"b"_s << Qt::CaseSensitive << u"bb a"_s;
        QTest::newRow("replacement holding find is not rescanned")
            << u"ab"_s << u"a"_s << u"aa"_s << Qt::CaseSensitive << u"aab"_s;
        QTest::newRow("tags, non-overlapping")
            << u"###A#B##"_s << u"##"_s << u"-"_s << Qt::CaseSensitive << u"-#A#B-"_s;
        QTest::newRow("tag at both ends")
            << u"#T#x#T#"_s << u"#T#"_s << u"[t]"_s << Qt::CaseSensitive << u"[t]x[t]"_s;
        QTest::newRow("tag cut at the end")
            << u"a #SITE"_s << u"#SITENAME#"_s << u"x"_s << Qt::CaseSensitive << u"a #SITE"_s;
        QTest::newRow("ignore case, from a mark") << u"{Big|big|BIG|bigger}"_s << u"|big|"_s << u"|"_s
                                                  << Qt::CaseInsensitive << u"{Big|BIG|bigger}"_s;
        QTest::newRow("ignore case, from a mark, letters that fold alike")
            << u"|\u212A|x|k|\u017F|"_s << u"|k|"_s << u"+"_s << Qt::CaseInsensitive << u"+x+\u017F|"_s;
        QTest::newRow("missing find") << u"text"_s << u"zz"_s << u"y"_s << Qt::CaseSensitive << u"text"_s;
        QTest::newRow("empty find") << u"text"_s << QString() << u"y"_s << Qt::CaseSensitive << u"text"_s;
    }
    void replace_everyOccurrenceLeftToRight()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(Qt::CaseSensitivity, cs);
        QFETCH(QString, result);
        QCOMPARE(replaceAll(text, find, replacement, cs), result);
    }

    void splitToList_keepsOrderAndFilters()
    {
        QCOMPARE(splitToList(u"a|b||c"_s, u"|"_s), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        QCOMPARE(splitToList(u"x\r\ny\r\n"_s, u"\r\n"_s), (QStringList{u"x"_s, u"y"_s}));
        QCOMPARE(splitToList(u"en>lang_code=de>lang_code=fr"_s, u">"_s, u"lang_code"_s),
                 (QStringList{u"lang_code=de"_s, u"lang_code=fr"_s}));
        QCOMPARE(splitToList(QString(), u"|"_s), QStringList());
    }

    // The next place of any of the characters, from every place of random texts of every length
    // around the steps the finder reads in (8 and 64 characters), as a plain scan finds it.
    void unitFinder_findsWhatAScanFinds()
    {
        const QString alphabet = u"ab \n\r'\u2019\u201C\u00E9-"_s;
        const std::initializer_list<char16_t> units = {u'\n', u'\r', u'\'', u'\u2019', u'\u201C', u'-'};
        std::uint64_t state = 12345;
        const auto draw = [&state](std::uint64_t n) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return (state >> 33) % n;
        };
        for (qsizetype size = 0; size < 200; ++size) {
            QString text;
            const auto density = draw(4); // from texts full of the characters to texts with none
            for (qsizetype i = 0; i < size; ++i)
                text +=
                    draw(4) < density ? alphabet.at(qsizetype(3 + draw(7))) : alphabet.at(qsizetype(draw(3)));
            const UnitFinder finder(text, units);
            for (qsizetype from = 0; from <= size + 1; ++from) {
                qsizetype expected = from;
                while (expected < size &&
                       std::find(units.begin(), units.end(), text.at(expected).unicode()) == units.end())
                    ++expected;
                QCOMPARE(finder.next(from), std::min(expected, size));
            }
        }
    }

    void isPlainNameSegment_refusesPathsAndForbiddenCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("digit") << u"1"_s << true;
        QTest::newRow("words and spaces") << u"my blue theme"_s << true;
        QTest::newRow("unicode") << u"thème"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot") << u"."_s << false;
        QTest::newRow("dot dot") << u".."_s << false;
        QTest::newRow("parent path") << u"../../home"_s << false;
        QTest::newRow("slash") << u"1/x"_s << false;
        QTest::newRow("backslash") << u"1\\x"_s << false;
        QTest::newRow("line feed") << u"1\n"_s << false;
        QTest::newRow("nul") << QString(QChar(0)) << false;
        QTest::newRow("windows forbidden") << u"a:b"_s << false;
        QTest::newRow("wildcard") << u"*"_s << false;
    }
    void isPlainNameSegment_refusesPathsAndForbiddenCharacters()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainNameSegment(name), plain);
    }
};

QTEST_GUILESS_MAIN(StringOpsTest)
#include "tst_stringops.moc"
