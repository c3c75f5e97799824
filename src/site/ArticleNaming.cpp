/*
 * Derives the names an article takes in a site from its file path and text, and encodes them for
 * links and HTML. The title and the page file name both start from the same base name, so they
 * only differ in how separators and case are rewritten. Link addresses and HTML escaping work one
 * character at a time.
 */
#include "site/ArticleNaming.h"

#include "platform/StringOps.h"

#include <QDir>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace morvane {

QString articleBaseName(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so the later of the two separators wins,
    // and with neither, slicing from 0 keeps the whole path.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(QDir::separator()));
    const QString name = path.sliced(slash + 1);
    // A name starting with a period, such as ".txt", gives an empty base name.
    const qsizetype period = name.indexOf(u'.');
    return period < 0 ? name : name.first(period);
}

QString articleTitle(const QString& path)
{
    // "depression-fighting_foods" becomes "depression fighting foods" before casing.
    QString title = replaceAll(articleBaseName(path), u"-"_s, u" "_s, Qt::CaseSensitive);
    title = replaceAll(title, u"_"_s, u" "_s, Qt::CaseSensitive);
    return properCase(title);
}

QString pageFileName(const QString& path)
{
    // Underscores and spaces both become hyphens; "my_first page" gives "my-first-page.html".
    QString name = replaceAll(articleBaseName(path), u"_"_s, u"-"_s, Qt::CaseSensitive);
    name = replaceAll(name, u" "_s, u"-"_s, Qt::CaseSensitive);
    return name + u".html"_s;
}

QString pageAddress(const QString& pageFileName)
{
    QString address;
    address.reserve(pageFileName.size());
    for (const QChar c : pageFileName) {
        const char16_t code = c.unicode();
        const bool encode = code < 0x20 || code == 0x7F || code == u' ' || code == u'%' || code == u'#' ||
                            code == u'?' || code == u'&' || code == u'"' || code == u'\'' || code == u'<' ||
                            code == u'>' || code == u'\\' || code == u':';
        if (!encode) {
            address.append(c);
            continue;
        }
        address.append(u'%');
        // The code is written as upper-case hex padded to two digits: a space gives "%20", a tab
        // gives "%09".
        address.append(QString::number(code, 16).toUpper().rightJustified(2, u'0'));
    }
    return address;
}

QString escapeHtml(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // Each character is escaped once, so an existing "&amp;" becomes "&amp;amp;". The
        // apostrophe is left as it is.
        switch (c.unicode()) {
        case u'&':
            escaped.append(u"&amp;"_s);
            break;
        case u'<':
            escaped.append(u"&lt;"_s);
            break;
        case u'>':
            escaped.append(u"&gt;"_s);
            break;
        case u'"':
            escaped.append(u"&quot;"_s);
            break;
        default:
            escaped.append(c);
        }
    }
    return escaped;
}

QString articleSummary(const QString& articleText)
{
    const qsizetype period = articleText.indexOf(u'.');
    return period < 0 ? QString() : articleText.first(period + 1);
}

QString properCase(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        // A surrogate pair is cased as one code point, so a letter outside the basic plane is not
        // split. A lone surrogate is cased as itself.
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair)
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        const char32_t cased = wordStart ? QChar::toTitleCase(code) : QChar::toLower(code);
        if (QChar::requiresSurrogates(cased)) {
            result.append(QChar(QChar::highSurrogate(cased)));
            result.append(QChar(QChar::lowSurrogate(cased)));
        } else {
            result.append(QChar(cased));
        }
        // The test uses the character as read, not as cased; only U+0020 starts a new word, so a
        // tab or hyphen does not.
        wordStart = code == U' ';
        if (pair)
            ++i;
    }
    return result;
}

} // namespace morvane
