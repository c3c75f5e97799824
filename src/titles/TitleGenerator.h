#pragma once

#include "platform/RandomEngine.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace morvane {

// Article titles for the bulk import: the user's keywords crossed at random with stored title
// patterns, in which "#KEYWORD#" (exact case) stands for the keyword.
class TitleGenerator final {
public:
    static constexpr int kTitlesPerPress = 20;
    // Bounds of what is made: titles per call, characters per title.
    static constexpr int kMaxTitles = 10000;
    static constexpr qsizetype kMaxTitleLength = 200;

    // What a press gave: the titles, or why there are none.
    struct Batch {
        enum class Problem { None, NoKeywords, NoPatterns, TooLong };
        QStringList titles;
        Problem problem = Problem::None;
        QString messageTitle; // the message telling the problem
        QString message;
    };

    // The pattern file of an application folder: "combine.lst".
    static QString patternFile(const QString& applicationFolder);

    // One keyword per line of the keyword box, as typed; blank lines are none.
    static QStringList keywordsOf(const QString& text);

    // True when a text read from a file is text: no NUL and no control character other than tab,
    // line ends and form feed.
    static bool isPlainText(const QString& text);

    // The pattern with every "#KEYWORD#" replaced by the keyword in the pattern's case: each word
    // capitalised where the pattern is in title case, the first letter capitalised at the title's
    // start, else as typed. Characters that cannot be in a file name (\ / : * ? " < > | and
    // control characters) are left out and runs of spaces made one, so every title can name an
    // article. Empty when the title would be longer than kMaxTitleLength characters (checked
    // before it is made).
    static QString makeTitle(const QString& pattern, const QString& keyword);

    // `count` titles (at most kMaxTitles), each of a pattern and a keyword drawn independently (the
    // same title can come out twice), made by makeTitle. Both lists must hold an item. A title
    // that would be too long ends the list; `tooLong`, when given, then names its pattern and keyword.
    static QStringList generateTitles(const QStringList& keywords, const QStringList& patterns,
                                      RandomEngine& random, int count = kTitlesPerPress,
                                      std::pair<QString, QString>* tooLong = nullptr);

    // One press of "Generate Titles": the keywords of the box, the patterns of `patternFile`
    // (blank lines are none), 20 titles; a binary pattern file or a title that would be too long
    // gives a problem with its message instead.
    static Batch generate(const QString& keywordText, const QString& patternFile, RandomEngine& random);

private:
    // makeTitle's title; nothing when it would be too long.
    static std::optional<QString> buildTitle(const QString& pattern, const QString& keyword);
};

} // namespace morvane
