#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

// Text files as the program reads and writes them. Reading drops a UTF-8 BOM, honours a UTF-16 BOM
// and otherwise takes the bytes as UTF-8 when they are valid UTF-8 and as Windows-1252 when they
// are not (article packs written on Windows are commonly Windows-1252). Writing is UTF-8 without
// BOM, through a temporary file renamed over the target, so a failure never leaves half a file.

QString decodeText(const QByteArray& bytes);

// Splits a text at every line end (CR LF, LF alone, CR alone). A line end at the very end of the
// text does not start another line, so "a\n" is one line and an empty text is no line at all.
QStringList splitLines(const QString& text);

// Only regular files are read (a link is followed to one), and none larger than this: a folder, a
// device such as /dev/zero or a pipe is never read as an article, a rule file or a template.
inline constexpr qint64 kTextFileSizeLimit = qint64(64) * 1024 * 1024;

// The whole file in `text`; false, with the reason in `error` when given (the system's text, without
// the path), when it cannot be read.
bool loadText(const QString& path, QString& text, QString* error = nullptr);

// One item per line of the file, in file order.
bool loadLines(const QString& path, QStringList& lines, QString* error = nullptr);

enum class SaveMode {
    // Through a temporary file renamed over the target, synced to disk.
    ReplaceSafely,
    // Straight into the file: for files of a staging folder that replaces its target only as a whole.
    Direct,
};

// Writes the bytes; false, with the path and the system's reason in `error` when given, when they
// cannot be written whole.
bool saveBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr,
               SaveMode mode = SaveMode::ReplaceSafely);

// Writes the text as UTF-8; false, with the path and the system's reason ("No space left on device") in
// `error` when given, when it cannot be written whole.
bool saveText(const QString& path, const QString& text, QString* error = nullptr,
              SaveMode mode = SaveMode::ReplaceSafely);

// True when the folder holds an entry of that name of any kind: a file, a folder, or a symbolic
// link, dangling or not. Such a name is taken.
bool entryExists(const QString& path);

// Creates the file new and writes the text: fails, touching nothing, when any entry of that name
// exists, a dangling link included (the file is opened exclusively, so no link is ever followed).
// A file that cannot be written whole is removed again.
bool createTextFile(const QString& path, const QString& text, QString* error = nullptr);

// Puts a file with the text in the place of the entry `path`: written to a temporary file in the
// same folder and renamed over the entry, so a link at `path` is replaced, never followed.
bool replaceTextFile(const QString& path, const QString& text, QString* error = nullptr);

} // namespace morvane
