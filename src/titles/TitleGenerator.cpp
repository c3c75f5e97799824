#include "titles/TitleGenerator.h"

#include "platform/StringOps.h"
#include "platform/TextFile.h"
#include "titles/TitleTexts.h"

#include <QDir>

namespace morvane {
namespace {

QStringList nonBlank(const QStringList& lines)
{
    QStringList kept = lines;
    kept.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return kept;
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

QStringList TitleGenerator::generateTitles(const QStringList& keywords, const QStringList& patterns,
                                           RandomEngine& random, int count)
{
    QStringList titles;
    if (keywords.isEmpty() || patterns.isEmpty())
        return titles;
    for (int n = 0; n < count; ++n) {
        const QString& pattern = patterns.at(qsizetype(random.below(std::uint64_t(patterns.size()))));
        const QString& keyword = keywords.at(qsizetype(random.below(std::uint64_t(keywords.size()))));
        titles.append(replaceAll(pattern, titletexts::kKeywordPlaceholder, keyword, Qt::CaseSensitive));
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
    const QStringList patterns = nonBlank(lines);
    if (patterns.isEmpty())
        return {{},
                Batch::Problem::NoPatterns,
                titletexts::kTitleError,
                QString(titletexts::kNoPatterns).arg(QDir::toNativeSeparators(patternFile))};
    return {generateTitles(keywords, patterns, random), Batch::Problem::None, {}, {}};
}

} // namespace morvane
