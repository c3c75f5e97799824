#include "site/BodyFormatter.h"

#include "platform/StringOps.h"
#include "site/ArticleNaming.h"
#include "site/SiteTexts.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

QString applyTable(QString text, const auto& table)
{
    for (const auto& [find, replacement] : table)
        text = replaceAll(text, find, replacement, Qt::CaseSensitive);
    return text;
}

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
QString replaceWholeWords(const QString& text, const QString& find, const QString& replacement)
{
    QString result;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find, at + 1)) {
        if (letterOrDigitBefore(text, at) || letterOrDigitAt(text, at + find.size()))
            continue;
        result.append(QStringView(text).sliced(copied, at - copied));
        result.append(replacement);
        copied = at + find.size();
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
    QString result;
    result.reserve(text.size() + text.size() / 8);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            result.append(c);
            continue;
        }
        result.append(u"<br><br>\n"_s);
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
    }
    return result;
}

QString emphasisePhrases(const QString& text)
{
    static const std::array<std::pair<QString, QString>, 15> table = {{
        {u"is very important"_s, u"<b>is very important</b>"_s},
        {u"is important"_s, u"<b>is important</b>"_s},
        {u"never"_s, u"<b>never</b>"_s},
        {u"extremely"_s, u"<u>extremely</u>"_s},
        {u"highly"_s, u"<u>highly</u>"_s},
        {u"to consider"_s, u"<b>to consider</b>"_s},
        {u"you need the ability"_s, u"<b>you need the ability</b>"_s},
        {u"you must"_s, u"<b>you must</b>"_s},
        {u"Step one:"_s, u"<b>Step one:</b>"_s},
        {u"Step two:"_s, u"<b>Step two:</b>"_s},
        {u"Step three:"_s, u"<b>Step three:</b>"_s},
        {u"freedom"_s, u"<u>freedom</u>"_s},
        {u"nothing to do"_s, u"<u>nothing to do</u>"_s},
        {u"not necessary"_s, u"<u>not necessary</u>"_s},
        {u"i love"_s, u"<u>i love</u>"_s},
    }};
    QString result = text;
    for (const auto& [find, replacement] : table)
        result = replaceWholeWords(result, find, replacement);
    return result;
}

QString quotesToEntities(const QString& text)
{
    static const std::array<std::pair<QString, QString>, 5> table = {{
        {u"'"_s, u"&#39;"_s},
        {u"\""_s, u"&#34;"_s},
        {u"\u201C"_s, u"&#34;"_s},
        {u"\u201D"_s, u"&#34;"_s},
        {u"\u2019"_s, u"&#39;"_s},
    }};
    return applyTable(text, table);
}

BodyFormatter::BodyFormatter(Settings settings, LinkPool& pool, ArticleTexts& texts, RandomEngine& random)
    : m_settings(std::move(settings)), m_pool(pool), m_texts(texts), m_random(random)
{
}

QString BodyFormatter::formatArticleBody(const QString& body, bool addLinks, const QString& ownArticlePath)
{
    QString text = quotesToEntities(emphasisePhrases(body));
    if (m_settings.rewriter) {
        if (m_settings.captionChanged)
            m_settings.captionChanged(sitetexts::kRewritingCaption);
        text = m_settings.rewriter->rewrite(text, m_random);
    }
    if (!addLinks || m_pool.isEmpty())
        return text;
    return text + linkBlock(ownArticlePath);
}

QString BodyFormatter::linkBlock(const QString& ownArticlePath)
{
    QString block = u"<h3>"_s + m_settings.moreArticlesHeading + u"</h3>"_s;
    const int attempts = m_random.randomNumber(3) + 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const QString& item = m_pool.next();
        if (item == ownArticlePath)
            continue;
        const QString* linked = m_texts.text(item);
        if (!linked || linked->isEmpty())
            continue; // an unreadable or empty file has no first line to show
        qsizetype lineEnd = 0;
        while (lineEnd < linked->size() && linked->at(lineEnd) != u'\r' && linked->at(lineEnd) != u'\n')
            ++lineEnd;
        block += u"<a href=\""_s + pageAddress(pageFileName(item)) + u"\">"_s + linked->first(lineEnd) +
                 u"</a><br>"_s;
    }
    return block;
}

} // namespace morvane
