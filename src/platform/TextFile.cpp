#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    const auto tooLarge = [] {
        return u"it is larger than %1 MB"_s.arg(kTextFileSizeLimit / (qint64(1024) * 1024));
    };
#ifdef Q_OS_UNIX
    // Read with the system's calls: a build reads a thousand articles, and Qt's file classes ask the
    // file system about each one three more times. Checked before opening: opening a pipe would
    // wait for a writer, and a device may act on being opened; a pipe put in the file's place in
    // between is opened without waiting.
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return fail(u"it is a folder, not a file"_s);
        if (!S_ISREG(info.st_mode))
            return fail(u"it is not a regular file"_s);
    }
    const int file = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0)
        return fail(qt_error_string(errno));
    const auto closed = qScopeGuard([file] { ::close(file); });
    if (info.st_size > kTextFileSizeLimit)
        return fail(tooLarge());
    // Never more than the limit, even from a file that grows while it is read: the first read asks
    // for one byte more than the file's size, and only a file that grew is read on.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        const ssize_t count = ::read(file, bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return fail(qt_error_string(errno));
        if (count == 0)
            break;
        filled += count;
        if (filled > kTextFileSizeLimit)
            return fail(tooLarge());
        if (filled == bytes.size())
            bytes.resize(std::min<qsizetype>(bytes.size() + qsizetype(64) * 1024, kTextFileSizeLimit + 1));
    }
    bytes.truncate(filled);
#else
    // Checked before opening: opening a pipe would wait for a writer.
    const QFileInfo info(path);
    if (info.exists() && info.isDir())
        return fail(u"it is a folder, not a file"_s);
    if (info.exists() && !info.isFile())
        return fail(u"it is not a regular file"_s);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > kTextFileSizeLimit)
        return fail(tooLarge());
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
        return fail(tooLarge());
#endif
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
#ifdef Q_OS_UNIX
        // With the system's calls, as articles are read: a build writes a page per article.
        const auto failed = [&] {
            if (error)
                *error = QDir::toNativeSeparators(path) + u": "_s + qt_error_string(errno);
            return false;
        };
        const int out =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (out < 0)
            return failed();
        const auto closed = qScopeGuard([out] { ::close(out); });
        for (qsizetype written = 0; written < bytes.size();) {
            const ssize_t count =
                ::write(out, bytes.constData() + written, std::size_t(bytes.size() - written));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return failed();
            written += count;
        }
        return true;
#else
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
            !writeAll(file, bytes))
            return fail(file);
        return true;
#endif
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
