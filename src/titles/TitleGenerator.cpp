/*
 * Makes article titles from keyword and pattern lists. generate checks the keyword text and the
 * pattern file, then generateTitles draws random pattern and keyword pairs and hands each pair to
 * buildTitle. buildTitle checks the projected length, cleans and cases the keyword, and
 * substitutes it for every placeholder. It then filters, collapses and trims the whole title. Any
 * problem comes back as a Batch that carries titletexts messages instead of titles.
 */
#include "titles/TitleGenerator.h"

#include "platform/StringOps.h"
#include "platform/TextFile.h"
#include "titles/TitleTexts.h"

#include <QDir>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// A text for a message: at most 60 characters of it.
QString shortened(const QString& text)
{
    // A 61-character text becomes its first 57 characters plus "...", exactly 60.
    return text.size() <= 60 ? text : text.first(57) + u"..."_s;
}

QStringList nonBlank(const QStringList& lines)
{
    QStringList kept = lines;
    // Only all-whitespace lines go; kept lines keep their own leading and trailing spaces.
    kept.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return kept;
}

// Short words a title in title case keeps in lower case.
bool isMinorWord(QStringView word)
{
    static const QStringList minor{u"a"_s,   u"an"_s,  u"and"_s,  u"as"_s,   u"at"_s,   u"but"_s, u"by"_s,
                                   u"for"_s, u"in"_s,  u"of"_s,   u"on"_s,   u"or"_s,   u"the"_s, u"to"_s,
                                   u"vs"_s,  u"via"_s, u"with"_s, u"from"_s, u"into"_s, u"nor"_s};
    return minor.contains(word.toString().toLower());
}

// A pattern is in title case when every word of it (the placeholder aside) that starts with a
// letter and is no minor word starts with a capital, and there is such a word.
bool isTitleCase(const QString& pattern)
{
    int capitalised = 0;
    // The placeholder becomes a space, so it splits words and never counts as one. Words split
    // only on plain spaces, and a word starting with a digit or a sign, like "10", is skipped.
    for (const QString& word : replaceAll(pattern, titletexts::kKeywordPlaceholder, u" "_s, Qt::CaseSensitive)
                                   .split(u' ', Qt::SkipEmptyParts)) {
        if (!word.front().isLetter() || isMinorWord(word))
            continue;
        if (!word.front().isUpper())
            return false;
        ++capitalised;
    }
    // A pattern like "#KEYWORD# 10 of" has no counting word, so it is not title case.
    return capitalised > 0;
}

QString capitalised(const QString& word)
{
    if (word.isEmpty() || !word.front().isLower())
        return word;
    return word.front().toUpper() + word.sliced(1);
}

bool isNameCharacter(QChar c)
{
    // Tab, newline and other control characters are refused here too, so buildTitle drops them
    // instead of turning them into spaces.
    return c.unicode() >= 0x20 && c.unicode() != 0x7F && !QStringView(u"\\/:*?\"<>|").contains(c);
}

} // namespace

QString TitleGenerator::patternFile(const QString& applicationFolder)
{
    return QDir(applicationFolder).filePath(titletexts::kPatternFileName);
}

QStringList TitleGenerator::keywordsOf(const QString& text)
{
    return nonBlank(splitLines(text));
}

bool TitleGenerator::isPlainText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f') || u == 0x7F)
            return false;
    }
    return true;
}

QString TitleGenerator::makeTitle(const QString& pattern, const QString& keyword)
{
    return buildTitle(pattern, keyword).value_or(QString());
}

std::optional<QString> TitleGenerator::buildTitle(const QString& pattern, const QString& keyword)
{
    const QString& placeholder = titletexts::kKeywordPlaceholder;
    // The length is known before anything is put together: a huge keyword times many
    // placeholders is refused, never built.
    const qsizetype places = pattern.count(placeholder);
    // Example: a 30-character pattern with two 9-character placeholders and a 400-character
    // keyword projects 30 + 2 × 391 = 812, which is over 4 × 200, so it is refused. A keyword
    // shorter than the placeholder makes the difference negative and shrinks the estimate.
    if (pattern.size() + places * (keyword.size() - placeholder.size()) > kMaxTitleLength * 4)
        return std::nullopt;
    const bool titleCase = isTitleCase(pattern);
    QString safeKeyword;
    for (const QChar c : keyword) {
        if (isNameCharacter(c))
            safeKeyword += c;
    }
    // Splitting with SkipEmptyParts drops the keyword's leading, trailing and repeated spaces.
    QStringList words = safeKeyword.split(u' ', Qt::SkipEmptyParts);
    QString inTitle;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The first word is capitalised even when it is minor: "the best soil" under a title-case
        // pattern becomes "The Best Soil".
        if (titleCase && (i == 0 || !isMinorWord(words.at(i))))
            words[i] = capitalised(words.at(i));
    }
    inTitle = words.join(u' ');
    QString raw;
    qsizetype from = 0;
    for (qsizetype at = pattern.indexOf(placeholder); at >= 0; at = pattern.indexOf(placeholder, from)) {
        raw += QStringView(pattern).sliced(from, at - from);
        // A keyword that starts the title starts with a capital.
        raw += QStringView(raw).trimmed().isEmpty() ? capitalised(inTitle) : inTitle;
        from = at + placeholder.size();
    }
    raw += QStringView(pattern).sliced(from);
    QString title;
    title.reserve(raw.size());
    for (const QChar c : raw) {
        if (!isNameCharacter(c))
            continue;
        // Whitespace at the start or after other whitespace is skipped. Any remaining whitespace
        // becomes one plain space, so a no-break space turns into U+0020.
        if (c.isSpace() && (title.isEmpty() || title.back().isSpace()))
            continue;
        title += c.isSpace() ? QChar(u' ') : c;
    }
    title = title.trimmed();
    while (title.endsWith(u'.'))
        title.chop(1); // "Name." and "..." make no plain file name on every system
    // Filtering only shortens the title, yet the estimate above allows four times the limit, so a
    // title can pass that check and still be refused here.
    if (title.size() > kMaxTitleLength)
        return std::nullopt;
    return title;
}

QStringList TitleGenerator::generateTitles(const QStringList& keywords, const QStringList& patterns,
                                           RandomEngine& random, int count,
                                           std::pair<QString, QString>* tooLong)
{
    QStringList titles;
    if (keywords.isEmpty() || patterns.isEmpty())
        return titles;
    count = std::min(count, kMaxTitles);
    for (int n = 0; n < count; ++n) {
        const QString& pattern = patterns.at(qsizetype(random.below(std::uint64_t(patterns.size()))));
        const QString& keyword = keywords.at(qsizetype(random.below(std::uint64_t(keywords.size()))));
        const std::optional<QString> title = buildTitle(pattern, keyword);
        if (!title) {
            if (tooLong)
                *tooLong = {pattern, keyword};
            // Titles made before the refusal are returned as well; generate drops them when it
            // reports the pair.
            break;
        }
        // A title left empty once the characters a name cannot hold are gone is simply none.
        if (!title->isEmpty())
            titles.append(*title);
    }
    return titles;
}

TitleGenerator::Batch TitleGenerator::generate(const QString& keywordText, const QString& patternFile,
                                               RandomEngine& random)
{
    const QStringList keywords = keywordsOf(keywordText);
    if (keywords.isEmpty())
        return {{}, Batch::Problem::NoKeywords, titletexts::kTitleMissingInfo, titletexts::kEnterKeywords};
    QStringList lines;
    QString error;
    if (!loadLines(patternFile, lines, &error))
        return {{},
                Batch::Problem::NoPatterns,
                titletexts::kTitleError,
                QString(titletexts::kPatternsUnreadable).arg(QDir::toNativeSeparators(patternFile), error)};
    // Joining with newlines checks every line in one pass; the joining newline itself is allowed.
    if (!isPlainText(lines.join(u'\n')))
        return {{},
                Batch::Problem::NoPatterns,
                titletexts::kTitleError,
                QString(titletexts::kBinaryFile).arg(QDir::toNativeSeparators(patternFile))};
    const QStringList patterns = nonBlank(lines);
    if (patterns.isEmpty())
        return {{},
                Batch::Problem::NoPatterns,
                titletexts::kTitleError,
                QString(titletexts::kNoPatterns).arg(QDir::toNativeSeparators(patternFile))};
    std::pair<QString, QString> tooLong;
    QStringList titles = generateTitles(keywords, patterns, random, kTitlesPerPress, &tooLong);
    // Pattern lines are non-blank, so a recorded pair always has a non-empty pattern, and an
    // untouched pair means nothing was refused.
    if (!tooLong.first.isEmpty() || !tooLong.second.isEmpty())
        return {
            {},
            Batch::Problem::TooLong,
            titletexts::kTitleError,
            QString(titletexts::kTitleTooLong)
                .arg(shortened(tooLong.first), shortened(tooLong.second), QString::number(kMaxTitleLength))};
    // Fewer than 20 titles can come back, because titles that filter down to nothing are dropped.
    return {std::move(titles), Batch::Problem::None, {}, {}};
}

} // namespace morvane
