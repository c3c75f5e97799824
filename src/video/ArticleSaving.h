#pragma once

#include "platform/Messages.h"

#include <QString>
#include <optional>

namespace morvane {

// A title with every space replaced by "-": the article's name without ".txt".
QString articleName(const QString& title);
// True when the title can name an article file: see isPlainNameSegment.
bool isUsableTitle(const QString& title);
// The article file name of a usable title: its articleName and ".txt".
QString articleFileName(const QString& title);

// `fileName` when `folder` holds no file of that name, else the first free name of "name-2.txt",
// "name-3.txt", ...
QString freeArticleName(const QString& folder, const QString& fileName);

struct SavedArticle {
    QString fileName;
    QString folder;
};

// An article's text with every line end (CR LF, LF, CR) written as CR LF, as saved articles have it.
QString withArticleLineEnds(const QString& text);

// The single-video save of the text-only view's `text` (any line ends) into the article folder: it asks for
// the title, refuses a title that is no plain file name, asks before replacing an article and writes the file
// whole or not at all. Every refusal and failure is told through `messages`; nothing is returned then.
std::optional<SavedArticle> saveTranscriptAsArticle(const QString& videoId, const QString& text,
                                                    const QString& folder, Messages& messages);

} // namespace morvane
