/*
 * Holds the title generator's two fixed names and every message and label it shows. The %1, %2 and
 * %3 markers are filled by QString::arg where the texts are used, lowest number first.
 */
#pragma once

#include <QString>

// Every text the title generator shows the user, in one place.
namespace morvane::titletexts {

// TitleGenerator::patternFile joins this name to the application folder.
inline const QString kPatternFileName = QStringLiteral("combine.lst");
// Matched with exact case. Its nine characters enter buildTitle's length estimate, and isTitleCase
// replaces it with a space.
inline const QString kKeywordPlaceholder = QStringLiteral("#KEYWORD#");

inline const QString kTitleMissingInfo = QStringLiteral("Missing Info");
inline const QString kTitleError = QStringLiteral("Error");
inline const QString kTitleDone = QStringLiteral("Done");

inline const QString kEnterKeywords = QStringLiteral("Please enter a couple of keywords.");
// %1 takes the file path with native separators, %2 the reader's error text.
inline const QString kPatternsUnreadable =
    QStringLiteral("The title patterns cannot be read from \"%1\": %2");
inline const QString kNoPatterns = QStringLiteral("The title pattern file \"%1\" holds no patterns.");
inline const QString kBinaryFile = QStringLiteral(
    "\"%1\" is no text file (it holds binary data). Keywords and title patterns are read from plain text "
    "files, one per line.");
// %1 and %2 take the pattern and the keyword, each cut to 60 characters; %3 takes the length
// limit.
inline const QString kTitleTooLong = QStringLiteral(
    "A title of the pattern \"%1\" with the keyword \"%2\" would be longer than %3 characters. Please use a "
    "shorter keyword or pattern.");
inline const QString kTooManyTitles = QStringLiteral("At most %1 titles are made at a time.");
inline const QString kGenerated = QStringLiteral(
    "Done! The software randomly generated 20 titles. Feel free to generate more if you need so.");

inline const QString kOpenGenerator = QStringLiteral("Generate Titles ");
inline const QString kFrameCaption = QStringLiteral("Title Generator ");
inline const QString kKeywordsLabel = QStringLiteral("Paste Keywords (One Per Line)");
inline const QString kKeywordsAdvice = QStringLiteral(
    "Please enter at least 5 keywords (the more you enter, the better), related to your niche.");
inline const QString kGenerate = QStringLiteral("Generate Titles");
inline const QString kClose = QStringLiteral("Close");

} // namespace morvane::titletexts
