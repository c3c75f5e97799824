#pragma once

#include <QString>

namespace morvane {

// How an article file is named in the site. The title and the page file name come from the file's
// name alone, cut at its first period ("10.5 tips.txt" is the article "10"); the summary from its
// text. Every page and link of a site names articles through these, so one article always gets
// the same title and page everywhere.

// The file's name up to its first period: everything after the last separator, or the whole path.
QString articleBaseName(const QString& path);

// "depression fighting foods.txt" gives "Depression Fighting Foods".
QString articleTitle(const QString& path);

// "can kids get depressed.txt" gives "can-kids-get-depressed.html"; case is kept.
QString pageFileName(const QString& path);

// A page file name as it stands in a link: every character that would end or change the path
// segment or the attribute ("%", "#", "?", "&", quotes, "<", ">", "\\", space and control
// characters) percent-encoded, and ":" too, so that no name reads as a scheme ("javascript:",
// "https:", "mailto:") and every address stays relative to the site. Every other character,
// letters of any script included, stays as it is, so ordinary names keep readable addresses.
QString pageAddress(const QString& pageFileName);

// "&", "<", ">" and the double quote as HTML entities: for text that comes from a file name.
QString escapeHtml(const QString& text);

// The article's text up to and including its first period; empty when it has none.
QString articleSummary(const QString& articleText);

// Every character at the start of the text or right after a space in title case, every other in
// lower case. Only the space separates words.
QString properCase(const QString& text);

} // namespace morvane
