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

// `fileName` when `folder` holds no entry of that name (a dangling link is one), else the first free name of
// "name-2.txt", "name-3.txt", ...
QString freeArticleName(const QString& folder, const QString& fileName);

// The characters of a title that cannot be in a file name, each once and separated by spaces, and
// "a control character" when it holds one; empty when it holds none.
QString unusableTitleCharacters(const QString& title);

struct SavedArticle {
    QString fileName;
    QString folder;
};

// An article's text with every line end (CR LF, LF, CR) written as CR LF, as saved articles have it.
QString withArticleLineEnds(const QString& text);

// The single-video save of the text-only view's `text` (any line ends) into the article folder: it asks for
// the title, asks again (with the typed title in the field) while it is no plain file name, creates the file
// exclusively, asks before replacing any entry of that name and then replaces it through a temporary file,
// and writes the file whole or not at all. Every refusal and failure is told through `messages`; nothing is
// returned then.
std::optional<SavedArticle> saveTranscriptAsArticle(const QString& videoId, const QString& text,
                                                    const QString& folder, Messages& messages);

} // namespace morvane
