#include "model/ArticleFolder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// The name of an entry, and whether it is exactly the name on disk: a name that is not valid in the
// file system's encoding cannot be opened by the name a program holds.
QString nameOf(const fs::path& path, bool& exact)
{
#ifdef Q_OS_WIN
    exact = true;
    return QString::fromStdWString(path.filename().wstring());
#else
    const QByteArray bytes = QByteArray::fromStdString(path.filename().native());
    QString name = QFile::decodeName(bytes);
    exact = QFile::encodeName(name) == bytes;
    return name;
#endif
}

} // namespace

FolderListing listFiles(const QString& folder, const QString& extension)
{
    FolderListing listing;
    if (folder.isEmpty())
        return listing;
    std::error_code code;
    const fs::path top(folder.toStdU16String());
    for (fs::directory_iterator it(top, code), end; !code && it != end; it.increment(code)) {
        bool exact = true;
        const QString name = nameOf(it->path(), exact);
        if (!name.endsWith(extension, Qt::CaseInsensitive))
            continue;
        // The kind the listing gave; only a link is looked up, and followed.
        std::error_code kind;
        if (it->is_directory(kind))
            continue;
        if (!exact)
            listing.unusable.append({name, u"the name is not valid in the file system's encoding"_s});
        else if (it->is_regular_file(kind))
            listing.files.append(name);
        else if (!it->exists(kind))
            listing.unusable.append({name, u"it is a link to nothing"_s});
        else
            listing.unusable.append({name, u"it is not a regular file"_s});
    }
    if (code) {
        listing.files.clear();
        listing.unusable.clear();
        listing.error = QDir::toNativeSeparators(folder) + u": "_s + QString::fromLocal8Bit(code.message());
        return listing;
    }
    std::sort(listing.files.begin(), listing.files.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return listing;
}

ArticleFolder::ArticleFolder(const QString& folder) : m_folder(folder)
{
    refresh();
}

QString ArticleFolder::pathOf(const QString& fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

bool ArticleFolder::refresh()
{
    FolderListing listing = listFiles(m_folder, u".txt"_s);
    m_files = std::move(listing.files);
    m_unusable = std::move(listing.unusable);
    m_error = std::move(listing.error);
    return m_error.isEmpty();
}

} // namespace morvane
