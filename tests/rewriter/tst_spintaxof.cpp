/*
 * Checks spintaxOf, which turns an article and lines of spin rules into spintax, against fixed
 * expected strings and against referenceSpintaxOf, a second implementation of the same steps.
 * Every comparison seeds the RandomEngine of each side with the same value, so their random
 * choices line up and any difference comes from the rewrite itself. CaseGenerator builds random
 * articles and rule files for thousands of seeded cases. A data-driven table pins down behaviour
 * at the edges, such as capitals, punctuation, phrases and existing braces.
 */
#include "platform/StringOps.h"
#include "rewriter/Spinner.h"
#include "rewriter/SpintaxOf.h"
#include "support/ReferenceSpintaxOf.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;
using morvane::test::referenceSpintaxOf;

namespace {

// Seeds with 1, so the output is fixed. The expected strings of workedExample and edgeCases hold
// only for this seed, and edgeCases seeds the reference with 1 as well.
QString rewrite(const QString& source, const QStringList& lines)
{
    RandomEngine random(1);
    return spintaxOf(source, RuleDatabase(lines), random);
}

// Random articles and rule files over a small vocabulary, full of the places where the rewrite
// can go wrong: capitals, repeated and overlapping terms, phrases, punctuation, line breaks,
// existing braces and space marks, and characters that lower-case or compare unusually.
class CaseGenerator {
public:
    // Every other case draws from a tiny vocabulary of letters that lower-case or compare
    // unusually, so that they meet each other and the rules often.
    explicit CaseGenerator(std::uint64_t seed) : m_random(seed), m_tiny(seed % 2 == 0) {}

    // Builds 5 + below(120) tokens. below(5) < 3 picks a vocabulary word for three of its five
    // values, and otherwise picks a piece: punctuation, line breaks, the %% and % space marks,
    // loose and nested braces, a bar or an apostrophe entity.
    QString text()
    {
        static const QStringList pieces = {
            u" "_s, u" "_s,           u" "_s,          u" "_s,     u", "_s, u". "_s, u": "_s,
            u","_s, u"."_s,           u":"_s,          u"! "_s,    u"? "_s, u";"_s,  u"("_s,
            u")"_s, u"\n"_s,          u"<br><br>\n"_s, u"%%"_s,    u"%"_s,  u"{"_s,  u"}"_s,
            u"|"_s, u"{big|small}"_s, u"{a|{b|c}}"_s,  u"&#39;"_s, u"  "_s};
        QString text;
        const int length = 5 + int(m_random.below(120));
        for (int i = 0; i < length; ++i) {
            if (m_random.below(5) < 3)
                text += word();
            else
                text += pieces.at(qsizetype(m_random.below(std::uint64_t(pieces.size()))));
        }
        return text;
    }

    // Draws below(25) lines. About one in eight comes from noRules, shapes that are not
    // well-formed rules (an empty line, a comment, a space outside the braces, no braces, empty
    // braces or empty alternatives), and both sides must treat these alike. The rest are
    // brace-wrapped rules.
    QStringList rules()
    {
        static const QStringList noRules = {QString(),         u"# comment"_s, u" {big|large}"_s,
                                            u"{big|large} "_s, u"big|large"_s, u"{}"_s,
                                            u"{|}"_s};
        QStringList lines;
        const int count = int(m_random.below(25));
        for (int i = 0; i < count; ++i) {
            if (m_random.below(8) == 0) {
                lines += noRules.at(qsizetype(m_random.below(std::uint64_t(noRules.size()))));
                continue;
            }
            QStringList terms;
            // Now and then a rule of more than 16 terms, whose groups are made when needed.
            const int size =
                m_random.below(10) == 0 ? 17 + int(m_random.below(24)) : 1 + int(m_random.below(4));
            // One term in four is a multi-word phrase.
            for (int t = 0; t < size; ++t)
                terms += m_random.below(4) == 0 ? phrase() : term();
            lines += u"{"_s + terms.join(u'|') + u"}"_s;
        }
        return lines;
    }

private:
    // One draw in twelve returns a special term: percent marks, capitals, a dotted i, Greek and
    // micro letters, or a term holding punctuation or a leading or trailing space.
    QString term()
    {
        static const QStringList special = {u"%%"_s,   u"%"_s,    u"a%"_s, u"Big"_s, u"HOUSE"_s,
                                            u"i̇s"_s,   u"σ"_s,    u"µ"_s,  u"e.g"_s, u"a, b"_s,
                                            u" big"_s, u"big "_s, u"x:y"_s};
        if (m_random.below(12) == 0)
            return special.at(qsizetype(m_random.below(std::uint64_t(special.size()))));
        return vocabulary().at(qsizetype(m_random.below(std::uint64_t(vocabulary().size()))));
    }
    // Two or three terms: terms that run on past their second word are looked up on their own road.
    QString phrase()
    {
        const QString two = term() + u" "_s + term();
        return m_random.below(3) == 0 ? two + u" "_s + term() : two;
    }

    // Of the ten values of below(10), 0 upper-cases the whole word, 1 capitalises its first
    // character, 2 swaps in a letter from unusual, and the other seven return the word unchanged.
    QString word()
    {
        QString word = vocabulary().at(qsizetype(m_random.below(std::uint64_t(vocabulary().size()))));
        switch (m_random.below(10)) {
        case 0:
            return word.toUpper();
        case 1:
            word[0] = word[0].toUpper();
            return word;
        case 2: {
            static const QStringList unusual = {u"İs"_s, u"ς"_s, u"Σ"_s, u"µ"_s,
                                                u"ß"_s,  u"ſ"_s, u"K"_s, u"é"_s};
            return unusual.at(qsizetype(m_random.below(std::uint64_t(unusual.size()))));
        }
        default:
            return word;
        }
    }

    // Even seeds use the tiny list, whose sigmas, mu, micro and title-case digraph then meet each
    // other often; odd seeds use the ordinary words.
    const QStringList& vocabulary() const
    {
        static const QStringList tiny = {u"σ"_s, u"ς"_s, u"Σ"_s, u"µ"_s, u"μ"_s, u"a"_s, u"big"_s, u"ǅ"_s};
        if (m_tiny)
            return tiny;
        static const QStringList words = {
            u"a"_s,    u"an"_s,    u"the"_s,  u"big"_s,   u"large"_s, u"huge"_s, u"house"_s, u"home"_s,
            u"old"_s,  u"thing"_s, u"make"_s, u"makes"_s, u"is"_s,    u"it"_s,   u"in"_s,    u"addition"_s,
            u"very"_s, u"good"_s,  u"fine"_s, u"b"_s,     u"é"_s,     u"is"_s};
        return words;
    }

    // Drives every choice, so one seed fixes the whole case.
    RandomEngine m_random;
    bool m_tiny;
};

} // namespace

class SpintaxOfTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every "big", including the one before a comma, is replaced; here the braces hold only the
    // rule's other terms.
    void workedExample()
    {
        QCOMPARE(rewrite(u"I think a big house is a big, old thing."_s, {u"{big|large|huge}"_s}),
                 u"I think a {large|huge} house is a {large|huge}, old thing."_s);
    }

    // Each row gives an article, its rule lines and the spintax expected with seed 1. The first
    // rows expect a term to stay unchanged as the first word, after a line break or tag, after ! ?
    // ; or an opening bracket, and at the end.
    void edgeCases_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("spintax");
        const QStringList bigLarge = {u"{big|large}"_s};
        QTest::newRow("first word") << u"big house"_s << bigLarge << u"big house"_s;
        QTest::newRow("after a line break") << u"x\nbig house"_s << bigLarge << u"x\nbig house"_s;
        QTest::newRow("after a tag") << u"x<b>big house"_s << bigLarge << u"x<b>big house"_s;
        QTest::newRow("other punctuation and end")
            << u"a big! a big? a big; (a big) a big"_s << bigLarge << u"a big! a big? a big; (a big) a big"_s;
        // A match at a sentence start or written in capitals gets alternatives with a capital
        // first letter, so both "Big" and "BIG" give {Large|Vast}.
        QTest::newRow("capital kept")
            << u"A cat. Big house, a BIG: one."_s << QStringList{u"{big|large|vast}"_s}
            << u"A cat. {Large|Vast} house, a {Large|Vast}: one."_s;
        QTest::newRow("capital of a phrase")
            << u"Yes. In addition, no"_s << QStringList{u"{in addition|also}"_s} << u"Yes. {Also}, no"_s;
        // Rule terms are compared as written: "Big" never matches the text's "big", yet it is
        // still offered when "large" matches.
        QTest::newRow("capital in the rule never matches")
            << u"a big and a large one"_s << QStringList{u"{Big|large}"_s} << u"a big and a {Big} one"_s;
        // Only "big" is replaced, and the "house" right after it is left. In the next row a comma
        // between them lets both be replaced.
        QTest::newRow("space taken by the first term")
            << u"a big house is"_s << QStringList{u"{big|large}"_s, u"{house|home}"_s}
            << u"a {large} house is"_s;
        QTest::newRow("comma keeps both")
            << u"a big, house is"_s << QStringList{u"{big|large}"_s, u"{house|home}"_s}
            << u"a {large}, {home} is"_s;
        // "house", which comes before "big" within the line, is replaced, and the "big" just
        // before it is then left.
        QTest::newRow("earlier term of a line first")
            << u"a big house is"_s << QStringList{u"{house|home|big|large}"_s}
            << u"a big {home|big|large} is"_s;
        QTest::newRow("beginning of a word")
            << u"it makes sense"_s << QStringList{u"{make|create}"_s} << u"it makes sense"_s;
        QTest::newRow("single term") << u"a big house"_s << QStringList{u"{big}"_s} << u"a {big} house"_s;
        QTest::newRow("space marks of the article") << u"a%%b"_s << QStringList() << u"a b"_s;
        QTest::newRow("earlier line wins")
            << u"a big house"_s << QStringList{u"{big|large}"_s, u"{big|huge}"_s} << u"a {large} house"_s;
        QTest::newRow("phrase") << u"and in addition, more"_s << QStringList{u"{in addition|also}"_s}
                                << u"and {also}, more"_s;
        // The four-word term is found whole in the first sentence, and the two-word term of the
        // later line is found in the second.
        QTest::newRow("terms running on past their second word")
            << u"see a big old house and a big old cat"_s
            << QStringList{u"{a big old house|a vast old house}"_s, u"{big old|large old}"_s}
            << u"see {a vast old house} and a {large old} cat"_s;
        QTest::newRow("running on past a comma")
            << u"and in fact, the end"_s << QStringList{u"{in fact, the|indeed, the}"_s}
            << u"and {indeed, the} end"_s;
        // The entity in the article is not read as an apostrophe, so the rule does not match.
        QTest::newRow("apostrophe entity")
            << u"we don&#39;t know"_s << QStringList{u"{don't|do not}"_s} << u"we don&#39;t know"_s;
        // With no rules, the article's own braces are still spun down to one option.
        QTest::newRow("no rules spins once") << u"a {big|big} one"_s << QStringList() << u"a big one"_s;
        // The empty alternative is dropped rather than offered as a way to delete the word.
        QTest::newRow("empty alternative deletes nothing")
            << u"a good one."_s << QStringList{u"{good||fine}"_s} << u"a {fine} one."_s;
    }
    // Runs both sides with seed 1 against the same row, so the table also checks the reference.
    void edgeCases()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rules);
        QFETCH(QString, spintax);
        QCOMPARE(rewrite(text, rules), spintax);
        RandomEngine random(1);
        QCOMPARE(referenceSpintaxOf(text, rules, random), spintax);
    }

    // One character that lower-cases or compares unusually, or rules with capitals, anywhere in an
    // ordinary article: the rewrite still equals the steps.
    void equalsReference_withUnusualCharactersAndCapitalRules_data()
    {
        QTest::addColumn<QString>("unusual");
        QTest::addColumn<QStringList>("extraRules");
        QTest::newRow("micro sign") << u" µ "_s << QStringList{u"{µ|micro}"_s};
        QTest::newRow("greek mu beside micro") << u" μ, µ "_s << QStringList{u"{μ|mu}"_s};
        QTest::newRow("final sigma") << u" ς "_s << QStringList{u"{σ|sigma}"_s};
        QTest::newRow("dotted capital i") << u" İs big "_s << QStringList{u"{i̇s|it is}"_s};
        QTest::newRow("kelvin sign") << u" K "_s << QStringList{u"{k|kay}"_s};
        QTest::newRow("long s") << u" ſmall "_s << QStringList{u"{small|little}"_s};
        QTest::newRow("capital rules") << QString() << QStringList{u"{Big|Large}"_s, u"{HOUSE|home}"_s};
        QStringList many;
        for (int i = 0; i < 40; ++i)
            many.append(u"w"_s + QString::number(i));
        QTest::newRow("rule of many terms")
            << QString() << QStringList{u"{"_s + many.join(u'|') + u"|big|old}"_s};
        QTest::newRow("capital rules and micro")
            << u"µ"_s << QStringList{u"{Big|Large}"_s, u"{House|home}"_s};
    }
    // The unusual piece goes in once, after the 21st of 40 sentences (i == 20). The extra rules
    // come before the four base lines, and both engines get seed 3.
    void equalsReference_withUnusualCharactersAndCapitalRules()
    {
        QFETCH(QString, unusual);
        QFETCH(QStringList, extraRules);
        const QString sentence = u"A big house is a big, old thing: the house is big. "_s;
        QString text;
        for (int i = 0; i < 40; ++i)
            text += sentence + (i == 20 ? unusual : QString());
        const QStringList lines = extraRules + QStringList{u"{big|large|huge}"_s, u"{house|home}"_s,
                                                           u"{old|aged}"_s, u"{thing|object}"_s};
        RandomEngine referenceRandom(3);
        RandomEngine random(3);
        const QString expected = referenceSpintaxOf(text, lines, referenceRandom);
        QCOMPARE(spintaxOf(text, RuleDatabase(lines), random), expected);
        // Guards against a vacuous pass: at least one replacement must happen.
        QVERIFY(expected.contains(u'{'));
    }

    void equalsReference_onRandomCases()
    {
        // Case i uses generator seed i + 1 and engine seed i. rules() runs before text() because
        // both draw from the same generator, so swapping the two calls changes every case.
        constexpr int kCases = 4000;
        for (int i = 0; i < kCases; ++i) {
            CaseGenerator generate(std::uint64_t(i) + 1);
            const QStringList lines = generate.rules();
            const QString text = generate.text();
            RandomEngine referenceRandom{std::uint64_t(i)};
            RandomEngine random{std::uint64_t(i)};
            const QString expected = referenceSpintaxOf(text, lines, referenceRandom);
            const QString actual = spintaxOf(text, RuleDatabase(lines), random);
            // Prints the whole case before failing, so it can be rerun from its index.
            if (actual != expected) {
                qWarning().noquote() << "case" << i << "\ntext:" << text << "\nrules:" << lines.join(u'\n')
                                     << "\nexpected:" << expected << "\nactual:  " << actual;
                QFAIL("the fast rewrite differs from the reference");
            }
        }
    }
};

QTEST_GUILESS_MAIN(SpintaxOfTest)
#include "tst_spintaxof.moc"
