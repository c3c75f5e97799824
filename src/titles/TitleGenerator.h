#pragma once

#include "platform/RandomEngine.h"

#include <QString>
#include <QStringList>

namespace morvane {

// Article titles for the bulk import: the user's keywords crossed at random with stored title
// patterns, in which "#KEYWORD#" (exact case) stands for the keyword.
class TitleGenerator final {
public:
    static constexpr int kTitlesPerPress = 20;

    // What a press gave: the titles, or why there are none.
    struct Batch {
        enum class Problem { None, NoKeywords, NoPatterns };
        QStringList titles;
        Problem problem = Problem::None;
        QString messageTitle; // the message telling the problem
        QString message;
    };

    // The pattern file of an application folder: "combine.lst".
    static QString patternFile(const QString& applicationFolder);

    // One keyword per line of the keyword box, as typed; blank lines are none.
    static QStringList keywordsOf(const QString& text);

    // `count` titles, each of a pattern and a keyword drawn independently (the same title can come
    // out twice), every "#KEYWORD#" of the pattern replaced by the keyword. Both lists must hold an
    // item.
    static QStringList generateTitles(const QStringList& keywords, const QStringList& patterns,
                                      RandomEngine& random, int count = kTitlesPerPress);

    // One press of "Generate Titles": the keywords of the box, the patterns of `patternFile`
    // (blank lines are none), 20 titles.
    static Batch generate(const QString& keywordText, const QString& patternFile, RandomEngine& random);
};

} // namespace morvane
