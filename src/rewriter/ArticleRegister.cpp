#include "rewriter/ArticleRegister.h"

#include "platform/StringOps.h"
#include "rewriter/RuleDatabase.h"
#include "rewriter/TextShape.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Words and phrases that are plainly informal, whatever their sentence.
constexpr auto kInformal = std::to_array<QStringView>({
    u"kid",         u"kids",      u"folks",       u"stuff",       u"guys",         u"okay",     u"ok",
    u"awesome",     u"gonna",     u"wanna",       u"kinda",       u"a bunch of",   u"loads of", u"tons of",
    u"pretty much", u"reach out", u"reaches out", u"reached out", u"reaching out",
});

// "pretty" is informal where it stands for one of these ("pretty good" for "rather good"), not as
// an adjective ("a pretty garden").
constexpr auto kDegreeWords =
    std::to_array<QStringView>({u"rather", u"quite", u"fairly", u"somewhat", u"reasonably"});

// The words before "'s" and "'d" that make a contraction ("it's", "let's", "they'd"); after other
// words "'s" is a possessive ("everyone's drinks").
constexpr auto kContractingS =
    std::to_array<QStringView>({u"it", u"that", u"there", u"here", u"what", u"who", u"where", u"when", u"why",
                                u"how", u"he", u"she", u"let", u"everything", u"nothing", u"something"});
constexpr auto kContractingD = std::to_array<QStringView>(
    {u"i", u"you", u"he", u"she", u"it", u"we", u"they", u"there", u"who", u"what", u"that"});

// Endings a word may carry over the form it shares with its other spelling ("e-mails", "emailed").
constexpr auto kEndings = std::to_array<QStringView>({u"s", u"es", u"ed", u"d", u"ing", u"ers", u"er"});
// A form is never shorter than this, so short words do not meet by chance.
constexpr qsizetype kShortestForm = 3;

// How far around a place a word of an alternative echoes the article's own, in characters: about
// a sentence each way. Shorter words (the, and, for) and the function words below repeat in any
// text without being heard as a repetition.
constexpr qsizetype kEchoReach = 200;
constexpr qsizetype kShortestEcho = 4;
constexpr auto kFunctionWords = std::to_array<QStringView>({
    u"about",   u"above",   u"across", u"after", u"again", u"along",    u"also",   u"among", u"around",
    u"because", u"been",    u"before", u"being", u"below", u"both",     u"could",  u"does",  u"doing",
    u"done",    u"each",    u"even",   u"every", u"from",  u"have",     u"having", u"into",  u"itself",
    u"just",    u"might",   u"more",   u"most",  u"much",  u"onto",     u"only",   u"other", u"over",
    u"should",  u"some",    u"still",  u"such",  u"than",  u"that",     u"their",  u"them",  u"then",
    u"there",   u"these",   u"they",   u"this",  u"those", u"through",  u"under",  u"until", u"upon",
    u"very",    u"were",    u"what",   u"when",  u"where", u"which",    u"while",  u"will",  u"with",
    u"within",  u"without", u"would",  u"your",  u"yours", u"yourself",
});

// How far the ";" of an entity is looked for from its "&".
constexpr qsizetype kLongestEntity = 11;

template <typename Array> bool holds(const Array& words, QStringView word)
{
    for (const QStringView entry : words) {
        if (entry == word)
            return true;
    }
    return false;
}

bool isHyphen(QChar c)
{
    return c == u'-' || c == u'\u2010';
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// Calls `onWord(word, start)` for every word of the text in order: letters and digits, joined by
// apostrophes and hyphens that stand between them. The word is in lower case, every apostrophe
// written "'" and every hyphen "-". Entities other than apostrophes are no words.
template <typename OnWord> void forEachWord(QStringView text, OnWord&& onWord)
{
    QString word;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size;) {
        const QChar c = text.at(at);
        if (isWordCharacter(c)) {
            if (word.isEmpty())
                start = at;
            word.append(c.unicode() < 0x80 ? lowerAscii(c) : c.toLower());
            ++at;
            continue;
        }
        if (!word.isEmpty()) {
            const qsizetype apostrophe = apostropheAt(text, at);
            const qsizetype joinLength = apostrophe > 0 ? apostrophe : isHyphen(c) ? 1 : 0;
            if (joinLength > 0 && at + joinLength < size && isWordCharacter(text.at(at + joinLength))) {
                word.append(apostrophe > 0 ? u'\'' : u'-');
                at += joinLength;
                continue;
            }
            onWord(std::as_const(word), start);
            word.resize(0); // keeps its buffer for the next word
        }
        if (c == u'&') { // an entity stands for one character; its end is looked for nearby only
            const qsizetype close =
                text.sliced(at, std::min<qsizetype>(kLongestEntity, size - at)).indexOf(u';');
            at += close < 0 ? 1 : close + 1;
            continue;
        }
        ++at;
    }
    if (!word.isEmpty())
        onWord(std::as_const(word), start);
}

// True when a word (as forEachWord gives it) is a contraction.
bool isContraction(QStringView word)
{
    const qsizetype apostrophe = word.lastIndexOf(u'\'');
    if (apostrophe <= 0)
        return false;
    const QStringView before = word.first(apostrophe);
    const QStringView after = word.sliced(apostrophe + 1);
    if (after == u"t")
        return before.endsWith(u'n');
    if (after == u"re" || after == u"ll" || after == u"ve" || after == u"m")
        return true;
    if (after == u"s")
        return holds(kContractingS, before);
    if (after == u"d")
        return holds(kContractingD, before);
    return false;
}

// The forms of a word its other spelling is looked up by: the word with hyphens left out, and that
// less one of the endings.
QStringList formsOf(QStringView word)
{
    QString closed = word.toString();
    closed.remove(u'-');
    QStringList forms{closed};
    for (const QStringView ending : kEndings) {
        if (closed.size() - ending.size() >= kShortestForm && closed.endsWith(ending))
            forms.append(closed.chopped(ending.size()));
    }
    return forms;
}

// True when `spaced` (words with a space before, between and after them) holds `phrase` (words
// separated by single spaces) as consecutive words.
bool holdsPhrase(QStringView spaced, QStringView phrase)
{
    for (qsizetype at = spaced.indexOf(phrase); at >= 0; at = spaced.indexOf(phrase, at + 1)) {
        const qsizetype end = at + phrase.size();
        if (spaced.at(at - 1) == u' ' && end < spaced.size() && spaced.at(end) == u' ')
            return true;
    }
    return false;
}

// True when [from, to) of `text` holds `word` as a whole word (its ends count as word ends), found
// in `searched` (the text, or a spelling of it with every unit in its place).
bool holdsWholeWord(QStringView text, QStringView searched, QStringView word, Qt::CaseSensitivity cs)
{
    for (qsizetype at = searched.indexOf(word, 0, cs); at >= 0; at = searched.indexOf(word, at + 1, cs)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || !text.at(at - 1).isLetterOrNumber()) &&
            (end == text.size() || !text.at(end).isLetterOrNumber()))
            return true;
    }
    return false;
}

// True when `text` holds `word` as a whole word, case ignored.
bool holdsWholeWord(QStringView text, QStringView word)
{
    return word.size() <= text.size() && holdsWholeWord(text, text, word, Qt::CaseInsensitive);
}

QStringList wordsOf(QStringView text)
{
    QStringList words;
    forEachWord(text, [&](const QString& word, qsizetype) { words.append(word); });
    return words;
}

} // namespace

ArticleRegister::ArticleRegister(QStringView text, QStringView folded,
                                 const std::vector<std::pair<qsizetype, qsizetype>>& quoted)
    : m_text(text), m_folded(folded)
{
    auto nextQuote = quoted.begin();
    const auto onWord = [&](const QString& word, qsizetype start) {
        if (!m_contractions && isContraction(word)) {
            while (nextQuote != quoted.end() && nextQuote->second <= start)
                ++nextQuote;
            // Quoted words are someone else's: they do not set the article's register.
            m_contractions = nextQuote == quoted.end() || nextQuote->first > start;
        }
        if (word.contains(u'-')) {
            QString plain = word;
            plain.remove(u'\'');
            for (const QString& form : formsOf(plain))
                m_hyphenatedForms.insert(form);
        }
    };
    // Only a word with an apostrophe or a hyphen can be a contraction or a hyphenated spelling: the
    // stretches between spaces that hold such a mark are read word by word, the rest is skipped.
    // No word reaches across a space, so the words read are those of the whole text.
    const qsizetype size = text.size();
    UnitFinder marks(text, {u'\'', u'\u2019', u'&', u'-', u'\u2010'});
    for (qsizetype at = marks.next(0); at < size; at = marks.next(at + 1)) {
        qsizetype from = at;
        while (from > 0 && !text.at(from - 1).isSpace())
            --from;
        qsizetype to = at;
        while (to < size && !text.at(to).isSpace())
            ++to;
        forEachWord(text.sliced(from, to - from),
                    [&](const QString& word, qsizetype start) { onWord(word, from + start); });
        at = to;
    }
}

const WordSet& ArticleRegister::closedWords() const
{
    // Only an alternative near a hyphenated spelling asks: most articles never need the set.
    if (!m_closedWords) {
        m_closedWords.emplace();
        forEachWord(m_text, [&](const QString& word, qsizetype) {
            if (!word.contains(u'-')) {
                QString plain = word;
                plain.remove(u'\'');
                m_closedWords->insert(plain);
            }
        });
    }
    return *m_closedWords;
}

bool ArticleRegister::writesClosed(const QStringList& forms) const
{
    const WordSet& closedWords = this->closedWords();
    for (const QString& form : forms) {
        if (closedWords.contains(form))
            return true;
        if (form.size() < kShortestForm)
            continue;
        for (const QStringView ending : kEndings) {
            if (closedWords.contains(form + ending.toString()))
                return true;
        }
    }
    return false;
}

bool ArticleRegister::writesHyphenated(const QStringList& forms) const
{
    for (const QString& form : forms) {
        if (m_hyphenatedForms.contains(form))
            return true;
    }
    return false;
}

bool ArticleRegister::mayClash(QStringView alternative, bool informal) const
{
    // Words of lower-case ASCII letters and digits between single spaces; anything else (a
    // capital, an apostrophe, a hyphen) takes the full look.
    qsizetype wordStart = 0;
    for (qsizetype at = 0; at <= alternative.size(); ++at) {
        if (at < alternative.size() && alternative.at(at) != u' ') {
            const char16_t c = alternative.at(at).unicode();
            if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
                return true;
            continue;
        }
        const QStringView word = alternative.sliced(wordStart, at - wordStart);
        if (word.isEmpty())
            return true;
        // A form of a word the article hyphenates; the set is looked up without copying the word.
        if (!m_hyphenatedForms.isEmpty()) {
            if (m_hyphenatedForms.contains(word))
                return true;
            for (const QStringView ending : kEndings) {
                const QStringView form = word.chopped(std::min(ending.size(), word.size()));
                if (form.size() >= kShortestForm && word.endsWith(ending) && m_hyphenatedForms.contains(form))
                    return true;
            }
        }
        wordStart = at + 1;
    }
    return !m_contractions && informal;
}

bool ArticleRegister::mayBeInformal(QStringView alternative)
{
    return alternative.contains(u"pretty") ||
           std::any_of(kInformal.begin(), kInformal.end(),
                       [&](QStringView phrase) { return alternative.contains(phrase); });
}

bool ArticleRegister::echoes(QStringView alternative, QStringView original, qsizetype from,
                             qsizetype to) const
{
    const qsizetype beforeStart = std::max<qsizetype>(0, from - kEchoReach);
    const qsizetype afterEnd = std::min(m_text.size(), to + kEchoReach);
    // Found in [start, end) of the text, its ends counting as word ends. The folded text is searched
    // exactly for the folded word, much faster than a search that ignores case.
    const auto within = [this](qsizetype start, qsizetype end, QStringView word) {
        const QStringView text = m_text.sliced(start, end - start);
        if (m_folded.isEmpty())
            return holdsWholeWord(text, text, word, Qt::CaseInsensitive);
        const QStringView folded = m_folded.sliced(start, end - start);
        const bool lowerAscii = std::all_of(word.begin(), word.end(), [](QChar c) {
            return c.unicode() < 0x80 && !(c >= u'A' && c <= u'Z');
        });
        return holdsWholeWord(text, folded, lowerAscii ? word : QStringView(foldCase(word)),
                              Qt::CaseSensitive);
    };
    qsizetype wordStart = 0;
    for (qsizetype at = 0; at <= alternative.size(); ++at) {
        if (at < alternative.size() && alternative.at(at) != u' ')
            continue;
        const QStringView word = alternative.sliced(wordStart, at - wordStart);
        wordStart = at + 1;
        if (word.size() >= kShortestEcho && !holds(kFunctionWords, word) && !holdsWholeWord(original, word) &&
            (within(beforeStart, from, word) || within(to, afterEnd, word)))
            return true;
    }
    return false;
}

ArticleRegister::Clash ArticleRegister::clash(QStringView alternative, bool informal, QStringView original,
                                              qsizetype from, qsizetype to) const
{
    if (echoes(alternative, original, from, to))
        return Clash::Echo;
    if (!mayClash(alternative, informal))
        return Clash::None;
    const QStringList words = wordsOf(alternative);
    if (!m_contractions) {
        for (const QString& word : words) {
            if (isContraction(word))
                return Clash::Contraction;
        }
        const QString spaced = u' ' + words.join(u' ') + u' ';
        for (const QStringView phrase : kInformal) {
            if (holdsPhrase(spaced, phrase))
                return Clash::Informal;
        }
        if (words.contains(u"pretty"_s)) {
            const QStringList originalWords = wordsOf(original);
            for (const QStringView degree : kDegreeWords) {
                if (originalWords.contains(degree))
                    return Clash::Informal;
            }
        }
    }
    for (const QString& word : words) {
        const bool hyphenated = word.contains(u'-');
        if (!hyphenated && m_hyphenatedForms.isEmpty())
            continue;
        QString plain = word;
        plain.remove(u'\'');
        const QStringList forms = formsOf(plain);
        // Only a word the article spells the other way alone is out; a word it never writes, or
        // writes both ways, may go either way.
        if (hyphenated ? !writesHyphenated(forms) && writesClosed(forms)
                       : writesHyphenated(forms) && !writesClosed(forms))
            return Clash::Spelling;
    }
    return Clash::None;
}

} // namespace morvane
