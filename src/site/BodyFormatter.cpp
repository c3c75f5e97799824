#include "site/BodyFormatter.h"

#include "platform/StringOps.h"
#include "site/ArticleNaming.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// True when a letter or digit ends the text before `at` (a code point, surrogate pairs included).
bool letterOrDigitBefore(QStringView text, qsizetype at)
{
    if (at <= 0)
        return false;
    char32_t code = text.at(at - 1).unicode();
    if (text.at(at - 1).isLowSurrogate() && at >= 2 && text.at(at - 2).isHighSurrogate())
        code = QChar::surrogateToUcs4(text.at(at - 2), text.at(at - 1));
    return QChar::isLetterOrNumber(code);
}

// True when a letter or digit begins the text at `at`.
bool letterOrDigitAt(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return false;
    char32_t code = text.at(at).unicode();
    if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        code = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
    return QChar::isLetterOrNumber(code);
}

struct Phrase {
    QStringView find;
    QStringView replacement;
};

// The phrases, in the order they take their turns.
constexpr std::array<Phrase, 15> kPhrases = {{
    {u"is very important", u"<b>is very important</b>"},
    {u"is important", u"<b>is important</b>"},
    {u"never", u"<b>never</b>"},
    {u"extremely", u"<u>extremely</u>"},
    {u"highly", u"<u>highly</u>"},
    {u"to consider", u"<b>to consider</b>"},
    {u"you need the ability", u"<b>you need the ability</b>"},
    {u"you must", u"<b>you must</b>"},
    {u"Step one:", u"<b>Step one:</b>"},
    {u"Step two:", u"<b>Step two:</b>"},
    {u"Step three:", u"<b>Step three:</b>"},
    {u"freedom", u"<u>freedom</u>"},
    {u"nothing to do", u"<u>nothing to do</u>"},
    {u"not necessary", u"<u>not necessary</u>"},
    {u"i love", u"<u>i love</u>"},
}};

// The pairs of ASCII characters.
constexpr std::size_t kPairs = std::size_t(128) * 128;

// The phrases of each first character.
const std::array<std::vector<int>, 128>& phrasesByFirst()
{
    static const std::array<std::vector<int>, 128> lists = [] {
        std::array<std::vector<int>, 128> byFirst;
        for (std::size_t n = 0; n < kPhrases.size(); ++n)
            byFirst[kPhrases[n].find.front().unicode()].push_back(int(n));
        return byFirst;
    }();
    return lists;
}

// The phrase (below `turns`) that is emphasised at `at` when each phrase in its turn is replaced
// wherever it stands as whole words, with no letter or digit directly before or after it; -1 for
// none. Two such phrases never overlap (none ends with the words another begins with, nor holds
// another), and what a replacement adds ("<b>", "</u>") is never part of a phrase, so one pass
// finds them all, with one exception followed here: a phrase ending in ":" with letters straight
// after stands as whole words once an earlier phrase there has been replaced, "</b>" then follows it.
int replacedAt(QStringView text, qsizetype at, int turns)
{
    const char16_t c = text.at(at).unicode();
    if (c >= 128)
        return -1;
    for (const int n : phrasesByFirst()[c]) {
        if (n >= turns)
            break;
        const QStringView phrase = kPhrases[std::size_t(n)].find;
        const qsizetype end = at + phrase.size();
        if (end > text.size() || text.at(at + 1) != phrase.at(1) || text.sliced(at, phrase.size()) != phrase)
            continue;
        if (letterOrDigitBefore(text, at))
            return -1;
        return !letterOrDigitAt(text, end) || replacedAt(text, end, n) >= 0 ? n : -1;
    }
    return -1;
}

} // namespace

QString lineEndsToBreaks(const QString& text)
{
    const QStringView view(text);
    const qsizetype size = view.size();
    QString result;
    result.reserve(size + size / 8);
    UnitFinder lineEnds(view, {u'\r', u'\n'});
    qsizetype copied = 0;
    for (qsizetype at = lineEnds.next(0); at < size; at = lineEnds.next(copied)) {
        result.append(view.sliced(copied, at - copied));
        result.append(u"<br><br>\n");
        copied = at + 1;
        if (view.at(at) == u'\r' && copied < size && view.at(copied) == u'\n')
            ++copied;
    }
    result.append(view.sliced(copied));
    return result;
}

QString emphasisePhrases(const QString& text)
{
    const QStringView view(text);
    const qsizetype size = text.size();
    QString result;
    qsizetype copied = 0;
    // Most texts hold few of the phrases: a table of the pairs of characters they begin with passes
    // over all other places at one look each.
    static const std::bitset<kPairs> starts = [] {
        std::bitset<kPairs> pairs;
        for (const Phrase& phrase : kPhrases)
            pairs.set(std::size_t(phrase.find.at(0).unicode()) * 128 + phrase.find.at(1).unicode());
        return pairs;
    }();
    const auto* letters = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype at = 0; at + 1 < size; ++at) {
        const char16_t first = letters[at];
        const char16_t second = letters[at + 1];
        if ((first | second) >= 128 || !starts[std::size_t(first) * 128 + second])
            continue;
        const int n = replacedAt(view, at, int(kPhrases.size()));
        if (n < 0)
            continue;
        if (copied == 0)
            result.reserve(size + size / 16 + 16);
        result.append(view.sliced(copied, at - copied));
        result.append(kPhrases[std::size_t(n)].replacement);
        copied = at + kPhrases[std::size_t(n)].find.size();
        at = copied - 1;
    }
    if (copied == 0)
        return text;
    result.append(view.sliced(copied));
    return result;
}

QString quotesToEntities(const QString& text)
{
    // One pass: no entity holds any of the characters it stands for.
    const QStringView view(text);
    UnitFinder quotes(view, {u'\'', u'\u2019', u'"', u'\u201C', u'\u201D'});
    qsizetype at = quotes.next(0);
    if (at == view.size())
        return text;
    QString result;
    result.reserve(view.size() + 64);
    qsizetype copied = 0;
    for (; at < view.size(); at = quotes.next(copied)) {
        const char16_t c = view.at(at).unicode();
        result.append(view.sliced(copied, at - copied));
        result.append(c == u'\'' || c == u'\u2019' ? u"&#39;" : u"&#34;");
        copied = at + 1;
    }
    result.append(view.sliced(copied));
    return result;
}

BodyFormatter::BodyFormatter(Settings settings, const LinkPool& pool,
                             std::span<const ArticleEntry> poolArticles)
    : m_settings(std::move(settings)), m_pool(pool), m_poolArticles(poolArticles)
{
}

QString BodyFormatter::formatArticleBody(const QString& body, RandomEngine& random) const
{
    // The rewriter reads the article's own apostrophes and quotation marks (its rules hold
    // contractions), and what it writes gets the same entities as the rest of the text.
    QString text = emphasisePhrases(body);
    if (m_settings.rewriter)
        text = m_settings.rewriter->rewrite(text, random);
    return quotesToEntities(text);
}

QString BodyFormatter::linkBlock(const LinkAttempts& attempts, const QString& ownArticlePath) const
{
    if (m_pool.isEmpty())
        return {};
    QString block = u"<h3>"_s + m_settings.moreArticlesHeading + u"</h3>"_s;
    for (int attempt = 0; attempt < attempts.count; ++attempt) {
        const ArticleEntry& linked = m_poolArticles[std::size_t(m_pool.position(attempts, attempt))];
        if (linked.path == ownArticlePath || !linked.readable || linked.empty)
            continue; // an unreadable or empty file has no first line to show
        block += u"<a href=\""_s + linked.address + u"\">"_s + linked.firstLine + u"</a><br>"_s;
    }
    return block;
}

} // namespace morvane
