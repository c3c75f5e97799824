#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

// Every occurrence of `find`, non-overlapping, left to right, replaced by `replacement`. An empty
// `find` leaves the text as it is.
QString replaceAll(const QString& text, const QString& find, const QString& replacement,
                   Qt::CaseSensitivity cs);

// The pieces of `text` between delimiters, in text order; with a filter, only the pieces that
// contain it. Empty pieces are left out.
QStringList splitToList(const QString& text, const QString& delimiter, const QString& filter = {});

// True when `path` is an existing folder.
bool isFolder(const QString& path);

// True when `name` can stand as one file or folder name on every platform: not empty, not "." or
// "..", and free of path separators, control characters and the characters Windows forbids.
bool isPlainNameSegment(const QString& name);

} // namespace morvane
