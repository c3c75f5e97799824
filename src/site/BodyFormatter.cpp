#include "site/BodyFormatter.h"

#include "platform/StringOps.h"
#include "site/ArticleNaming.h"

#include <QStringMatcher>
#include <algorithm>
#include <array>
#include <cstdint>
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

// Every occurrence of `find` (exact case) that stands as whole words, with no letter or digit
// directly before or after it, replaced: "never" is emphasised, "Whenever" and "nevertheless" are
// left alone.
QString replaceWholeWords(const QString& text, const QStringMatcher& matcher, const QString& replacement)
{
    const qsizetype length = matcher.pattern().size();
    QString result;
    qsizetype copied = 0;
    for (qsizetype at = matcher.indexIn(text); at >= 0; at = matcher.indexIn(text, at + 1)) {
        if (letterOrDigitBefore(text, at) || letterOrDigitAt(text, at + length))
            continue;
        result.append(QStringView(text).sliced(copied, at - copied));
        result.append(replacement);
        copied = at + length;
        at = copied - 1;
    }
    if (copied == 0)
        return text;
    result.append(QStringView(text).sliced(copied));
    return result;
}

} // namespace

QString lineEndsToBreaks(const QString& text)
{
    const QStringView view(text);
    const qsizetype size = view.size();
    QString result;
    result.reserve(size + size / 8);
    qsizetype copied = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = view.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        result.append(view.sliced(copied, i - copied));
        result.append(u"<br><br>\n");
        if (c == u'\r' && i + 1 < size && view.at(i + 1) == u'\n')
            ++i;
        copied = i + 1;
    }
    result.append(view.sliced(copied));
    return result;
}

QString emphasisePhrases(const QString& text)
{
    struct Phrase {
        QStringMatcher find;
        QString replacement;
    };
    static const std::array<Phrase, 15> table = {{
        {QStringMatcher(u"is very important"_s), u"<b>is very important</b>"_s},
        {QStringMatcher(u"is important"_s), u"<b>is important</b>"_s},
        {QStringMatcher(u"never"_s), u"<b>never</b>"_s},
        {QStringMatcher(u"extremely"_s), u"<u>extremely</u>"_s},
        {QStringMatcher(u"highly"_s), u"<u>highly</u>"_s},
        {QStringMatcher(u"to consider"_s), u"<b>to consider</b>"_s},
        {QStringMatcher(u"you need the ability"_s), u"<b>you need the ability</b>"_s},
        {QStringMatcher(u"you must"_s), u"<b>you must</b>"_s},
        {QStringMatcher(u"Step one:"_s), u"<b>Step one:</b>"_s},
        {QStringMatcher(u"Step two:"_s), u"<b>Step two:</b>"_s},
        {QStringMatcher(u"Step three:"_s), u"<b>Step three:</b>"_s},
        {QStringMatcher(u"freedom"_s), u"<u>freedom</u>"_s},
        {QStringMatcher(u"nothing to do"_s), u"<u>nothing to do</u>"_s},
        {QStringMatcher(u"not necessary"_s), u"<u>not necessary</u>"_s},
        {QStringMatcher(u"i love"_s), u"<u>i love</u>"_s},
    }};
    // Most texts hold few of the phrases: one scan finds which, and only those take a pass. A
    // phrase the text does not hold never turns up later either: what the passes add ("<b>", "</u>")
    // holds no character a phrase can be made of but "b" and "u", each between two that it cannot.
    // The scan looks at the phrases of a character only where their first two characters stand.
    static const std::array<std::vector<std::size_t>, 128> byFirst = [] {
        std::array<std::vector<std::size_t>, 128> lists;
        for (std::size_t n = 0; n < table.size(); ++n)
            lists[table[n].find.pattern().front().unicode()].push_back(n);
        return lists;
    }();
    static const std::array<QString, 15> phrases = [] {
        std::array<QString, 15> texts;
        for (std::size_t n = 0; n < table.size(); ++n)
            texts[n] = table[n].find.pattern();
        return texts;
    }();
    const auto* begin = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    std::uint32_t found = 0;
    for (qsizetype at = 0; at + 1 < size; ++at) {
        const char16_t c = begin[at];
        if (c >= 128 || byFirst[c].empty())
            continue;
        for (const std::size_t n : byFirst[c]) {
            const QString& phrase = phrases[n];
            const auto* letters = reinterpret_cast<const char16_t*>(phrase.constData());
            if (letters[1] == begin[at + 1] && phrase.size() <= size - at &&
                std::equal(letters + 2, letters + phrase.size(), begin + at + 2))
                found |= 1U << n;
        }
    }
    QString result = text;
    for (std::size_t n = 0; n < table.size(); ++n) {
        if (found >> n & 1U)
            result = replaceWholeWords(result, table[n].find, table[n].replacement);
    }
    return result;
}

QString quotesToEntities(const QString& text)
{
    // One pass: no entity holds any of the characters it stands for.
    const QStringView view(text);
    QString result;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        const char16_t c = view.at(i).unicode();
        const bool apostrophe = c == u'\'' || c == u'\u2019';
        if (!apostrophe && c != u'"' && c != u'\u201C' && c != u'\u201D')
            continue;
        if (copied == 0)
            result.reserve(view.size() + 64);
        result.append(view.sliced(copied, i - copied));
        result.append(apostrophe ? u"&#39;" : u"&#34;");
        copied = i + 1;
    }
    if (copied == 0)
        return text;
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
