/*
 * Finds the quoted stretches of a text, tells apostrophes, small heading words and title-case
 * lines apart, and writes phrases in heading case. Quotation marks are read through one table of
 * spellings, so a straight, curly or entity form of the same mark counts alike. The quote scan
 * moves through one open-quotation state, mark by mark, and resets it at every line end. The
 * heading test and the heading writer use the same small-word list, so they agree on which words
 * need no capital.
 */
#include "rewriter/TextShape.h"

#include "platform/StringOps.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

enum class Mark { None, DoubleEither, DoubleOpen, DoubleClose, SingleOpen, SingleClose };

struct MarkSpelling {
    QStringView text;
    Mark mark;
};

// Every spelling of a quotation mark, longest entity forms before the characters.
constexpr std::array<MarkSpelling, 19> kMarks = {{
    {u"&#34;", Mark::DoubleEither},  {u"&quot;", Mark::DoubleEither},  {u"&#8220;", Mark::DoubleOpen},
    {u"&ldquo;", Mark::DoubleOpen},  {u"&#x201c;", Mark::DoubleOpen},  {u"&#8221;", Mark::DoubleClose},
    {u"&rdquo;", Mark::DoubleClose}, {u"&#x201d;", Mark::DoubleClose}, {u"&#8216;", Mark::SingleOpen},
    {u"&lsquo;", Mark::SingleOpen},  {u"&#8217;", Mark::SingleClose},  {u"&rsquo;", Mark::SingleClose},
    {u"&#39;", Mark::SingleClose},   {u"\"", Mark::DoubleEither},      {u"\u201C", Mark::DoubleOpen},
    {u"\u201D", Mark::DoubleClose},  {u"\u2018", Mark::SingleOpen},    {u"\u2019", Mark::SingleClose},
    {u"'", Mark::SingleClose},
}};

// The quotation mark at `at` and its length; Mark::None when none stands there.
std::pair<Mark, qsizetype> markAt(QStringView text, qsizetype at)
{
    // Any spelling in the table begins with one of these units, so any other unit is rejected
    // without trying the table.
    const QChar c = text.at(at);
    if (c != u'&' && c != u'"' && c != u'\'' && (c.unicode() < 0x2018 || c.unicode() > 0x201D))
        return {Mark::None, 0};
    // The first spelling that matches, case ignored, gives the mark and its length: "&QUOT;" reads
    // as a straight double mark of 6 units.
    for (const MarkSpelling& spelling : kMarks) {
        if (text.sliced(at).startsWith(spelling.text, Qt::CaseInsensitive))
            return {spelling.mark, spelling.text.size()};
    }
    return {Mark::None, 0};
}

constexpr std::array<QStringView, 18> kSmallWords = {
    u"a",   u"an", u"and", u"as", u"at",  u"but", u"by", u"for", u"in",
    u"nor", u"of", u"on",  u"or", u"per", u"the", u"to", u"via", u"vs",
};

} // namespace

qsizetype apostropheAt(QStringView text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c == u'\'' || c == u'\u2019')
        return 1;
    if (c != u'&')
        return 0;
    for (const QStringView entity :
         {QStringView(u"&#39;"), QStringView(u"&#8217;"), QStringView(u"&rsquo;")}) {
        if (text.sliced(at).startsWith(entity, Qt::CaseInsensitive))
            return entity.size();
    }
    return 0;
}

bool isSmallHeadingWord(QStringView word)
{
    if (word.size() > 3) // no small word is longer
        return false;
    // Three units are enough because longer words were already refused. The view built from this
    // buffer is only compared, never returned.
    char16_t lower[3] = {};
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word.at(i).unicode() >= 0x80) // every small word is ASCII
            return false;
        lower[i] = lowerAscii(word.at(i)).unicode();
    }
    const QStringView folded(lower, word.size());
    return std::find(kSmallWords.begin(), kSmallWords.end(), folded) != kSmallWords.end();
}

std::vector<std::pair<qsizetype, qsizetype>> quotedRanges(QStringView text)
{
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    // Only one quotation is open at a time; a mark of the other kind inside it is passed over.
    enum class Open { None, Double, Single } open = Open::None;
    qsizetype from = 0;
    const auto close = [&](qsizetype to) {
        ranges.emplace_back(from, to);
        open = Open::None;
    };
    // Only line ends and the characters a mark begins with matter: the rest is passed over.
    UnitFinder marks(text, {u'\n', u'\r', u'"', u'\'', u'&', u'\u2018', u'\u2019', u'\u201C', u'\u201D'});
    // The finder jumps to the next unit that can start a line end or a mark; the loop ends once it
    // returns a position at or past the end.
    for (qsizetype at = marks.next(0); at < text.size(); at = marks.next(at)) {
        const QChar c = text.at(at);
        if (c == u'\n' || c == u'\r') {
            if (open != Open::None)
                close(at);
            ++at;
            continue;
        }
        // An '&' that starts no quotation mark, such as the one in "&amp;", is stepped over by one
        // unit.
        const auto [mark, length] = markAt(text, at);
        if (mark == Mark::None) {
            ++at;
            continue;
        }
        const qsizetype after = at + length;
        switch (mark) {
        // In `say "hi" now` the mark at 4 opens with from = 5 and the mark at 7 closes, giving the
        // range [5, 7).
        case Mark::DoubleEither:
            if (open == Open::Double)
                close(at);
            else if (open == Open::None)
                open = Open::Double, from = after;
            break;
        case Mark::DoubleOpen:
            if (open == Open::None)
                open = Open::Double, from = after;
            break;
        case Mark::DoubleClose:
            if (open == Open::Double)
                close(at);
            break;
        case Mark::SingleOpen:
            if (open == Open::None)
                open = Open::Single, from = after;
            break;
        case Mark::SingleClose:
            // An apostrophe inside a word ("can't") closes nothing.
            if (open == Open::Single && !(after < text.size() && text.at(after).isLetter()))
                close(at);
            break;
        case Mark::None:
            break;
        }
        // Skipping the whole mark keeps the units of an entity from being read again as marks.
        at = after;
    }
    if (open != Open::None)
        ranges.emplace_back(from, text.size());
    return ranges;
}

bool isTitleCaseLine(QStringView line)
{
    int words = 0;
    int capitalised = 0;
    qsizetype at = 0;
    const qsizetype size = line.size();
    while (at < size) {
        const QChar c = line.at(at);
        // A tag with no '>' runs to the end of the line, which ends the scan.
        if (c == u'<') { // a tag is no word
            while (at < size && line.at(at) != u'>')
                ++at;
            ++at;
            continue;
        }
        if (c == u'&') { // nor an entity
            // An entity here is '&', at most nine letters, digits or '#', then ';'. Without the
            // ';' the '&' is no letter and is skipped alone.
            qsizetype end = at + 1;
            while (end < size && end - at < 10 && (line.at(end).isLetterOrNumber() || line.at(end) == u'#'))
                ++end;
            if (end < size && line.at(end) == u';') {
                at = end + 1;
                continue;
            }
        }
        if (!c.isLetter()) {
            ++at;
            continue;
        }
        qsizetype end = at;
        // A word runs on through letters, digits, apostrophes and hyphens, so "don't" and
        // "well-known" each count once.
        while (end < size &&
               (line.at(end).isLetterOrNumber() || line.at(end) == u'\'' || line.at(end) == u'-'))
            ++end;
        const QStringView word = line.sliced(at, end - at);
        if (!isSmallHeadingWord(word)) {
            ++words;
            if (c.isUpper() || c.isTitleCase())
                ++capitalised;
            // Three capitalised words are needed for each other one: once the words left, every one
            // of them capitalised, could not make that up, the line is no heading.
            const qsizetype wordsLeft = (size - end + 1) / 2;
            // For "Hello world", after "world" the count is 1 capitalised of 2, with no words
            // left: 1 + 0 < 3, so false comes back early.
            if (capitalised + wordsLeft < 3 * qsizetype(words - capitalised))
                return false;
        }
        at = end;
    }
    // For "How to Win Friends", "to" is small; 3 of 3 words are capitalised and 12 ≥ 9, so it is a
    // heading.
    return words >= 2 && capitalised * 4 >= words * 3;
}

QString toHeadingCase(const QString& phrase)
{
    QString result = phrase;
    qsizetype wordStart = 0;
    // Running up to the size itself lets the last word end as if a space followed it.
    for (qsizetype at = 0; at <= result.size(); ++at) {
        if (at < result.size() && result.at(at) != u' ')
            continue;
        const QStringView word = QStringView(result).sliced(wordStart, at - wordStart);
        if (!word.isEmpty() && !isSmallHeadingWord(word)) {
            for (qsizetype i = wordStart; i < at; ++i) {
                // Only the first unit of a word and a unit right after a hyphen change:
                // "well-known" gives "Well-Known". Letters elsewhere are not touched.
                if (i == wordStart || result.at(i - 1) == u'-')
                    result[i] = result.at(i).toTitleCase();
            }
        }
        // Words are split at single spaces only; two spaces give an empty word, which is skipped.
        wordStart = at + 1;
    }
    return result;
}

} // namespace morvane
