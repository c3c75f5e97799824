#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace morvane {

QString decodeText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252.decode(bytes);
    return QString::fromLatin1(bytes);
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}

bool loadText(const QString& path, QString& text, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Checked before opening: opening a pipe would wait for a writer.
    const QFileInfo info(path);
    if (info.exists() && info.isDir())
        return fail(u"it is a folder, not a file"_s);
    if (info.exists() && !info.isFile())
        return fail(u"it is not a regular file"_s);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QString tooLarge = u"it is larger than %1 MB"_s.arg(kTextFileSizeLimit / (qint64(1024) * 1024));
    if (file.size() > kTextFileSizeLimit)
        return fail(tooLarge);
    // Never more than the limit, even from a file that grows while it is read. The first read asks
    // for the size the file has (a buffer of the limit's size would be mapped and unmapped for
    // every file), and only a file that grew is read on.
    const qint64 size = file.size();
    QByteArray bytes = file.read(size + 1);
    while (bytes.size() > size && bytes.size() <= kTextFileSizeLimit &&
           file.error() == QFileDevice::NoError) {
        const QByteArray more =
            file.read(std::min<qint64>(qint64(64) * 1024, kTextFileSizeLimit + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > kTextFileSizeLimit)
        return fail(tooLarge);
    text = decodeText(bytes);
    return true;
}

bool loadLines(const QString& path, QStringList& lines, QString* error)
{
    QString text;
    if (!loadText(path, text, error))
        return false;
    lines = splitLines(text);
    return true;
}

namespace {

// Writes all of `bytes`: a short write is tried again, so a full disk ends in the system's reason
// rather than a short file.
bool writeAll(QFileDevice& file, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace

bool saveText(const QString& path, const QString& text, QString* error, SaveMode mode)
{
    return saveBytes(path, text.toUtf8(), error, mode);
}

bool saveBytes(const QString& path, const QByteArray& bytes, QString* error, SaveMode mode)
{
    auto fail = [&](const QFileDevice& file) {
        if (error)
            *error = QDir::toNativeSeparators(path) + u": "_s + file.errorString();
        return false;
    };
    if (mode == SaveMode::Direct) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
            !writeAll(file, bytes))
            return fail(file);
        return true;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, bytes))
        return fail(file); // the temporary file goes with `file`; the target is untouched
    if (!file.commit())
        return fail(file);
    return true;
}

bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool createTextFile(const QString& path, const QString& text, QString* error)
{
    const QByteArray bytes = text.toUtf8();
    QFile file(path);
    // NewOnly: created exclusively by this call, and a link of that name, dangling or not, makes the
    // open fail instead of being followed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = QDir::toNativeSeparators(path) + u": "_s + file.errorString();
        return false;
    }
    if (!writeAll(file, bytes) || !file.flush()) {
        if (error)
            *error = QDir::toNativeSeparators(path) + u": "_s + file.errorString();
        file.remove();
        return false;
    }
    file.close();
    return true;
}

bool replaceTextFile(const QString& path, const QString& text, QString* error)
{
    const QFileInfo target(path);
    QTemporaryFile file(target.absoluteDir().filePath(u".morvane-XXXXXX.tmp"_s));
    auto fail = [&](const QString& reason) {
        if (error)
            *error = QDir::toNativeSeparators(path) + u": "_s + reason;
        return false;
    };
    if (!file.open() || !writeAll(file, text.toUtf8()) || !file.flush())
        return fail(file.errorString());
    // The temporary file is private to the user; the article it becomes is read like any other file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    file.close();
    std::error_code code;
    // A rename replaces the directory entry itself: a link there is replaced, not followed.
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(target.absoluteFilePath().toStdU16String()), code);
    if (code)
        return fail(QString::fromStdString(code.message()));
    file.setAutoRemove(false);
    return true;
}

} // namespace morvane
