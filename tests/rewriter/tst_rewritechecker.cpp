/*
 * Tests the checked rewrite: spintax places found from a rule database go through RewriteChecker,
 * which leaves quoted words alone, gives heading alternatives title case, judges each alternative
 * against the article's register and, when a language model is loaded, drops alternatives that do
 * not fit. Most cases build the checker without a model through checkedSpintax. Model cases share
 * one model, loaded once by systemModel, and skip when it does not load. Every RandomEngine is
 * seeded, so the places and spins repeat from run to run. The rewrite test feeds twin engines the
 * same seed to show that writing directly draws the same values as spinning the spintax.
 */
#include "rewriter/ArticleRegister.h"
#include "rewriter/CheckedRewriter.h"
#include "rewriter/RewriteChecker.h"
#include "rewriter/Spinner.h"
#include "rewriter/SpintaxOf.h"
#include "rewriter/TextShape.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

// Lets Qt Test carry the Clash enum in data columns and QFETCH it back.
Q_DECLARE_METATYPE(morvane::ArticleRegister::Clash)

namespace {

// The checked spintax without a language model: quotations and headings only.
QString checkedSpintax(const QString& text, const QStringList& lines)
{
    // Rules come straight from the given lines, with no rules file involved.
    const RuleDatabase rules(lines);
    // A fixed seed makes spintaxPlacesOf choose the same places on every run, so the expected
    // strings can be written out literally.
    RandomEngine random(1);
    // A null model leaves out the language-model judgement, so only the checks that need no model
    // shape the output.
    return RewriteChecker(rules, nullptr).spintax(spintaxPlacesOf(text, rules, random));
}

std::shared_ptr<const LanguageModel> systemModel()
{
    // A function-local static loads the model on the first call only. A failed load is cached as
    // well, so later callers see no model without trying again and skip.
    static const auto model = LanguageModel::load(LanguageModel::systemPath());
    return model;
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows that the slot of the same
// name runs once each.
class RewriteCheckerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quotations_keepTheirWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spintax");
        // Throughout these rows, "big" inside the quotation stays as written and outside it
        // becomes a group holding only "large". The source term is never offered back.
        QTest::newRow("straight") << u"a big one, \"a big one\" and a big one"_s
                                  << u"a {large} one, \"a big one\" and a {large} one"_s;
        QTest::newRow("curly") << u"a big one, \u201Ca big one\u201D and a big one"_s
                               << u"a {large} one, \u201Ca big one\u201D and a {large} one"_s;
        // The numeric entity for a straight quotation mark opens and closes a quotation just as
        // the plain mark does.
        QTest::newRow("entity of a build") << u"a big one, &#34;a big one&#34; and a big one"_s
                                           << u"a {large} one, &#34;a big one&#34; and a {large} one"_s;
        QTest::newRow("named entities")
            << u"a big one, &ldquo;a big one&rdquo; and &quot;a big one&quot;"_s
            << u"a {large} one, &ldquo;a big one&rdquo; and &quot;a big one&quot;"_s;
        QTest::newRow("numeric curly entities")
            << u"&#8220;so big one&#8221; a big one"_s << u"&#8220;so big one&#8221; a {large} one"_s;
        // The apostrophe inside "can’t" does not close the single-quoted span, since the "big"
        // before the closing mark is still kept.
        QTest::newRow("single curly, apostrophe inside")
            << u"\u2018it can\u2019t be big one\u2019 and a big one"_s
            << u"\u2018it can\u2019t be big one\u2019 and a {large} one"_s;
        // "&#39;" between letters is an apostrophe rather than an opening quotation mark, so both
        // occurrences of "big" are rewritten.
        QTest::newRow("apostrophes open nothing")
            << u"the dog&#39;s big one, a big one"_s << u"the dog&#39;s {large} one, a {large} one"_s;
        // An unclosed quotation protects words only up to the line break. The next paragraph is
        // rewritten.
        QTest::newRow("unbalanced: to the end of the paragraph")
            << u"He said \"a big one, a big one\na big one"_s
            << u"He said \"a big one, a big one\na {large} one"_s;
        // The second paragraph opens again with a quotation mark and closes it after "big one.",
        // so only the last "big" is rewritten. Its capital "A" stays outside the group.
        QTest::newRow("quotation over paragraphs opens each")
            << u"\"a big one,\n\"a big one.\" A big one"_s << u"\"a big one,\n\"a big one.\" A {large} one"_s;
    }
    void quotations_keepTheirWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, spintax);
        // Every row uses the single rule {big|large}.
        QCOMPARE(checkedSpintax(text, {u"{big|large}"_s}), spintax);
    }

    void headings_keepTheirCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("spintax");
        const QStringList everyone = {u"{everyone|everybody|every person}"_s};
        // The first line counts as a heading, so each alternative is capitalised word by word. The
        // same words in the sentence below stay lower case.
        QTest::newRow("heading")
            << u"Keeping Everyone Safe\nKeeping everyone safe."_s << everyone
            << u"Keeping {Everybody|Every Person} Safe\nKeeping {everybody|every person} safe."_s;
        // Small words inside a title-cased alternative ("in", "a", "to") stay lower case, as they
        // do in the heading itself.
        QTest::newRow("small words stay lower")
            << u"Work Out What You Can Afford"_s
            << QStringList{u"{you can|you are in a position to|you are able to}"_s}
            << u"Work Out What {You Are in a Position to|You Are Able to} Afford"_s;
        // A tag around the first word does not stop the line from counting as a heading.
        QTest::newRow("heading with small words and a tag")
            << u"<b>How</b> to Choose a Big Bike for a Town"_s << QStringList{u"{big|large}"_s}
            << u"<b>How</b> to Choose a {Large} Bike for a Town"_s;
        // In a sentence, only the first word of the alternative takes the capital: "Every person",
        // not "Every Person".
        QTest::newRow("sentence keeps a capital on its first word only")
            << u"It is fine. Everyone knows it, as everyone does."_s << everyone
            << u"It is fine. {Everybody|Every person} knows it, as {everybody|every person} does."_s;
        // Each hyphen-joined part is capitalised, giving "Ready-To-Eat". The heading's own "Ready
        // Made" is not offered back.
        QTest::newRow("hyphenated alternative")
            << u"Ten Ready Made Meals"_s << QStringList{u"{ready made|ready-to-eat}"_s}
            << u"Ten {Ready-To-Eat} Meals"_s;
    }
    void headings_keepTheirCase()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rules);
        QFETCH(QString, spintax);
        QCOMPARE(checkedSpintax(text, rules), spintax);
    }

    // The rows bracket the heading test. Mostly capitalised lines count, while a period-ended
    // sentence, a half-capitalised line and a single word do not. Entities and tags are not
    // counted as words.
    void titleCaseLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("heading");
        QTest::newRow("every word") << u"Keeping Everyone Safe"_s << true;
        QTest::newRow("small words lower") << u"How to Choose a Bike for the Town"_s << true;
        QTest::newRow("sentence") << u"Cycling keeps you fit and happy."_s << false;
        QTest::newRow("one word") << u"Introduction"_s << false;
        QTest::newRow("three of four capitalised") << u"Why Walking Helps people Most"_s << true;
        QTest::newRow("half capitalised") << u"Why Walking helps people"_s << false;
        QTest::newRow("entities and tags are no words") << u"&#34;Big&#34; <b>Ideas</b> for you"_s << false;
    }
    void titleCaseLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, heading);
        QCOMPARE(isTitleCaseLine(line), heading);
    }

    void register_dropsWhatTheArticleWouldNotWrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("alternative");
        QTest::addColumn<ArticleRegister::Clash>("clash");
        using Clash = ArticleRegister::Clash;
        const QString important = u"{it is important to|it's important to|it is vital to}"_s;
        // The appended sentence holds the place being judged, and the text in front of it sets the
        // register. For example, "Sleep matters." has no contraction, so "It's" clashes.
        const QString rest = u" It is important to rest."_s;
        QTest::newRow("contraction, formal text")
            << u"Sleep matters."_s + rest << important << u"It's important to"_s << Clash::Contraction;
        QTest::newRow("long form, formal text")
            << u"Sleep matters."_s + rest << important << u"It is vital to"_s << Clash::None;
        // One contraction anywhere in the text makes contractions fit. The rows that follow show
        // that curly apostrophes and the entities &#39;, &#8217; and &rsquo; count the same way.
        QTest::newRow("contraction, text with contractions")
            << u"Don't worry."_s + rest << important << u"It's important to"_s << Clash::None;
        QTest::newRow("curly apostrophe")
            << u"Don\u2019t worry."_s + rest << important << u"It's important to"_s << Clash::None;
        QTest::newRow("entity &#39;")
            << u"You&#39;ll see."_s + rest << important << u"It's important to"_s << Clash::None;
        QTest::newRow("entity &#8217;")
            << u"We&#8217;re here."_s + rest << important << u"It's important to"_s << Clash::None;
        QTest::newRow("entity &rsquo;")
            << u"I&rsquo;m tired."_s + rest << important << u"It's important to"_s << Clash::None;
        // "'s" after a pronoun counts as a contraction.
        QTest::newRow("'s after a pronoun")
            << u"That's late."_s + rest << important << u"It's important to"_s << Clash::None;
        // "'s" after a noun and "s'" after a plural are possessives, so this text stays formal and
        // "It's" still clashes.
        QTest::newRow("possessive is no contraction")
            << u"The doctor's advice, everyone's drinks and the parents' worry."_s + rest << important
            << u"It's important to"_s << Clash::Contraction;
        // A contraction inside a quotation does not set the article's register.
        QTest::newRow("contraction only in a quotation")
            << u"He said \"don't worry\" and left."_s + rest << important << u"It's important to"_s
            << Clash::Contraction;

        const QString children = u"{children|kids}"_s;
        // An informal word clashes only with a formal text. One contraction ("shouldn't") makes
        // "kids" acceptable.
        QTest::newRow("informal word, formal text")
            << u"Parents should help children sleep."_s << children << u"kids"_s << Clash::Informal;
        QTest::newRow("informal word, chatty text")
            << u"Parents shouldn't help children sleep."_s << children << u"kids"_s << Clash::None;
        const QString contact = u"{contact your|reach out to your|get in touch with your}"_s;
        QTest::newRow("informal phrase, formal text") << u"When in doubt, contact your doctor."_s << contact
                                                      << u"reach out to your"_s << Clash::Informal;
        // Among the alternatives, only the informal phrase clashes. A plain phrase in the same
        // formal text is kept.
        QTest::newRow("plain phrase, formal text") << u"When in doubt, contact your doctor."_s << contact
                                                   << u"get in touch with your"_s << Clash::None;
        // "pretty" is informal where its rule pairs it with "rather", but not where the rule
        // offers it beside "lovely", so the rule's other terms decide.
        QTest::newRow("pretty for rather")
            << u"The soup is rather good."_s << u"{rather|pretty}"_s << u"pretty"_s << Clash::Informal;
        QTest::newRow("pretty as an adjective")
            << u"A lovely garden."_s << u"{lovely|pretty}"_s << u"pretty"_s << Clash::None;

        // The spelling rows expect a clash when the alternative is spelled one way and the article
        // writes the same word the other way. An inflected form ("e-mailed") decides too. No clash
        // arises when the article writes neither spelling or writes both.
        const QString message = u"{message|e-mail|email|note}"_s;
        QTest::newRow("hyphenated where the article writes it closed")
            << u"Read the emails, then answer each message."_s << message << u"e-mail"_s << Clash::Spelling;
        QTest::newRow("closed where the article writes it hyphenated")
            << u"Read the e-mails, then answer each message."_s << message << u"email"_s << Clash::Spelling;
        QTest::newRow("the article's own spelling")
            << u"Read the e-mails, then answer each message."_s << message << u"e-mail"_s << Clash::None;
        QTest::newRow("inflected form decides")
            << u"She e-mailed twice; answer each message."_s << message << u"email"_s << Clash::Spelling;
        QTest::newRow("a word the article does not write")
            << u"Answer each message."_s << message << u"e-mail"_s << Clash::None;
        const QString look = u"{look for|search for}"_s;
        // Echo means the alternative repeats a word the article uses close by. Matching ignores
        // case and folds letters, as "SEARCH" and the long-s row show. It matches whole words only
        // ("research" does not count) and stops beyond some distance, as the last row shows.
        QTest::newRow("a word the article uses nearby")
            << u"You look for a key. The search lasts an hour."_s << look << u"search for"_s << Clash::Echo;
        QTest::newRow("a word the article uses nearby, in capitals")
            << u"You look for a key. The SEARCH lasts an hour."_s << look << u"search for"_s << Clash::Echo;
        QTest::newRow("a word the article uses nearby, with a letter that folds into another")
            << u"You look for a key. The \u017Fearch lasts an hour."_s << look << u"search for"_s
            << Clash::Echo;
        QTest::newRow("the word inside a longer one nearby")
            << u"You look for a key. The research lasts an hour."_s << look << u"search for"_s << Clash::None;
        QTest::newRow("the same word further away")
            << u"You look for a key. It is small and old, and it could be in any drawer or coat of the "
               u"house, "
               "under the bed or behind the shelves in the kitchen, so the afternoon goes by slowly while "
               "the "
               "rain keeps falling on the windows. The search lasts an hour."_s
            << look << u"search for"_s << Clash::None;
        QTest::newRow("both spellings in the article")
            << u"Read the e-mails and emails, then answer each message."_s << message << u"email"_s
            << Clash::None;
    }
    void register_dropsWhatTheArticleWouldNotWrite()
    {
        QFETCH(QString, text);
        QFETCH(QString, rule);
        QFETCH(QString, alternative);
        QFETCH(ArticleRegister::Clash, clash);
        const RuleDatabase rules({rule});
        RandomEngine random(1);
        // check returns one entry per place. Each row's text holds one match of its rule, hence
        // the expected size of 1.
        const auto checked = RewriteChecker(rules, nullptr).check(spintaxPlacesOf(text, rules, random));
        QCOMPARE(checked.size(), std::size_t(1));
        const auto& alternatives = checked.front().alternatives;
        // The entry is found by its exact text, so a place that starts a sentence has to be looked
        // up with its capital, as in "It's important to".
        const auto found = std::find_if(alternatives.begin(), alternatives.end(),
                                        [&](const auto& entry) { return entry.text == alternative; });
        QVERIFY(found != alternatives.end());
        QCOMPARE(found->clash, clash);
        QCOMPARE(found->kept, clash == ArticleRegister::Clash::None);
    }

    // A place whose alternatives the article's register drops keeps its text; the others are offered.
    void register_placeLeftWithNone_keepsItsText()
    {
        const QStringList rules = {u"{children|kids}"_s,
                                   u"{it is important to|it's important to|it is vital to}"_s};
        // The formal text drops both "it's" (Contraction) and "kids" (Informal). The children
        // place, left with nothing, keeps its text with no braces.
        QCOMPARE(checkedSpintax(u"Now it is important to let children sleep."_s, rules),
                 u"Now {it is vital to} let children sleep."_s);
        // The "isn't it?" makes the text chatty, so the contraction and "kids" are offered. The
        // source terms are still left out of each group.
        QCOMPARE(checkedSpintax(u"Now it is important to let children sleep, isn't it?"_s, rules),
                 u"Now {it's important to|it is vital to} let {kids} sleep, isn't it?"_s);
    }

    // Without a model, the checked rewrite of a text without quotations and headings, whose
    // alternatives all suit its register and repeat no word near them, is the literal one.
    void withoutModel_flatTextIsTheLiteralRewrite()
    {
        // The nested-brace rule checks that a group holding braces passes through the checked path
        // unchanged.
        const QStringList lines = {u"{big|large|huge}"_s, u"{in addition|also}"_s, u"{house|home}"_s,
                                   u"{a few|several}"_s, u"{group|{nested|braces}}"_s};
        // The long middle paragraph keeps the two rewritten lines far enough apart that no
        // alternative counts as an echo of a word on the other line.
        const QString text =
            u"I think a big house is a big, old thing. In addition, a few group things: a Big house.\n"
            "The rest of this paragraph is only here to keep the two lines of the example well apart from "
            "each other, so that no word of one line can be read as the repetition of a word that stands on "
            "the other one.\n"
            "Then a huge one, in addition."_s;
        const RuleDatabase rules(lines);
        RandomEngine literalRandom(4);
        // Both engines share one seed, so the literal and the checked paths draw the same
        // sequence, and equal output shows that the checker changed nothing.
        RandomEngine checkedRandom(4);
        const QString literal = spintaxOf(text, rules, literalRandom);
        // This confirms the capital "Big" led to a capitalised multi-alternative group, so the
        // comparison below covers case handling as well.
        QVERIFY(literal.contains(u"{Large|Huge}"_s));
        // An empty model pointer means no language model. With no quotations, headings or register
        // clashes, the checked spintax must match spintaxOf character for character.
        QCOMPARE(CheckedRewriter(std::make_shared<const RuleDatabase>(lines),
                                 std::shared_ptr<const LanguageModel>())
                     .spintax(text, checkedRandom),
                 literal);
    }

    void missingModelFile_isNoModel()
    {
        QString error;
        // A path that does not exist loads no model, and the error message names that path.
        QVERIFY(!LanguageModel::load(u"/nonexistent/en-us.lm.bin"_s, &error));
        QVERIFY2(error.contains(u"/nonexistent/en-us.lm.bin"_s), qPrintable(error));
        QTemporaryDir dir;
        // Bytes that are not in the model format must also load no model. The temporary directory
        // is removed when the test ends.
        QFile junk(dir.filePath(u"junk.lm.bin"_s));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a model");
        junk.close();
        QVERIFY(!LanguageModel::load(junk.fileName(), &error));
    }

    void model_dropsWhatDoesNotFitAndKeepsWhatDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("alternative");
        QTest::addColumn<bool>("kept");
        QTest::newRow("broken idiom")
            << u"It matters from start to finish."_s << u"{start|begin}"_s << u"begin"_s << false;
        // At the start of a sentence the alternatives are capitalised, so the row looks up "Ample"
        // and "Lots of".
        QTest::newRow("broken pairing") << u"It is fine. Plenty of adults do it."_s
                                        << u"{plenty of|ample|lots of}"_s << u"Ample"_s << false;
        QTest::newRow("fitting pairing") << u"It is fine. Plenty of adults do it."_s
                                         << u"{plenty of|ample|lots of}"_s << u"Lots of"_s << true;
        QTest::newRow("fitting word")
            << u"They live in a big house near the sea."_s << u"{big|large}"_s << u"large"_s << true;
    }
    void model_dropsWhatDoesNotFitAndKeepsWhatDoes()
    {
        // Without a loaded model these rows cannot be judged, so the test skips rather than fails.
        if (!systemModel())
            QSKIP("no language model: install the Debian package pocketsphinx-en-us");
        QFETCH(QString, text);
        QFETCH(QString, rule);
        QFETCH(QString, alternative);
        QFETCH(bool, kept);
        const RuleDatabase rules({rule});
        RandomEngine random(1);
        const auto checked = RewriteChecker(rules, systemModel()).check(spintaxPlacesOf(text, rules, random));
        QCOMPARE(checked.size(), std::size_t(1));
        const auto& alternatives = checked.front().alternatives;
        const auto found = std::find_if(alternatives.begin(), alternatives.end(),
                                        [&](const auto& entry) { return entry.text == alternative; });
        QVERIFY(found != alternatives.end());
        // judged requires that the model actually scored this alternative, so kept reflects the
        // model's verdict.
        QVERIFY(found->judged);
        QCOMPARE(found->kept, kept);
    }

    // A rewrite is the checked spintax spun, drawing from the random stream as spinning draws:
    // written at once where neither the text nor a kept alternative holds a brace or a "%",
    // through the spintax otherwise (braces of the text, "%%", a group of nested braces).
    void rewrite_isTheCheckedSpintaxSpun()
    {
        // The "50%" term and the nested group make some kept alternatives carry marks that force
        // the spintax path.
        const RuleDatabase rules({u"{big|large|huge}"_s, u"{house|home}"_s, u"{50%|half}"_s,
                                  u"{group|{nested|braces}}"_s, u"{a few|several}"_s});
        const RewriteChecker checker(rules, nullptr);
        // The plain tokens carry no brace, bar or "%", while the marks do. Mixing them produces
        // texts for both paths.
        const QStringList plain = {u"big"_s, u"house"_s, u"Big"_s, u"half"_s, u"group"_s, u"a few"_s,
                                   u"the"_s, u","_s,     u"."_s,   u"\n"_s,   u"\""_s,    u"Big House Now"_s};
        const QStringList marks = {u"{"_s, u"}"_s, u"|"_s, u"%"_s, u"%%"_s, u"50%"_s};
        RandomEngine random(3);
        // Odd rounds draw from the marks with a chance of one in six per word. Even rounds use
        // plain tokens only.
        for (int round = 0; round < 400; ++round) {
            // Half the texts without marks, so that both ways are taken.
            const bool withMarks = round % 2 == 1;
            QString text;
            for (int w = 0; w < 40; ++w) {
                const QStringList& from = withMarks && random.below(6) == 0 ? marks : plain;
                // The value from below is used directly as an index into the list, so it must stay
                // under the list's size.
                text += from.at(qsizetype(random.below(std::uint64_t(from.size())))) + u' ';
            }
            RandomEngine direct{std::uint64_t(round)};
            // Each round seeds both engines alike. The text itself comes from the outer engine, so
            // the two paths start from identical state.
            RandomEngine spun{std::uint64_t(round)};
            // rewrite uses the same engine for finding places and for choosing alternatives, just
            // as spun is used for both steps on the next line.
            const QString rewritten = checker.rewrite(spintaxPlacesOf(text, rules, direct), direct);
            QCOMPARE(rewritten, spin(checker.spintax(spintaxPlacesOf(text, rules, spun)), spun));
            // Equal next draws show that both paths used the same number of values from their
            // streams.
            QCOMPARE(direct.below(1000000), spun.below(1000000)); // the streams stay in step
        }
    }

    // A place whose every alternative is dropped keeps its text; the spun result is reproducible.
    void model_allDropped_keepsTheOriginal()
    {
        if (!systemModel())
            QSKIP("no language model: install the Debian package pocketsphinx-en-us");
        const CheckedRewriter rewriter(std::make_shared<const RuleDatabase>(QStringList{u"{start|begin}"_s}),
                                       systemModel());
        // Both places put "start" in "start to finish", where the model drops "begin", so no group
        // is left and the spintax equals the text.
        const QString text = u"It matters from start to finish, and a start to finish plan helps."_s;
        RandomEngine random(2);
        QCOMPARE(rewriter.spintax(text, random), text);
        RandomEngine first(9);
        RandomEngine second(9);
        // Engines with the same seed must give the same rewrite.
        QCOMPARE(rewriter.rewrite(text, first), rewriter.rewrite(text, second));
    }
};

// Builds main with a non-GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(RewriteCheckerTest)
#include "tst_rewritechecker.moc"
