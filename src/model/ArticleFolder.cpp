#include "model/ArticleFolder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// What an entry of a folder is, links followed.
enum class EntryKind { Folder, RegularFile, Missing, Other };

// Adds an entry whose name ends in the extension to the listing.
void addEntry(FolderListing& listing, const QString& name, bool exactName, EntryKind kind)
{
    if (kind == EntryKind::Folder)
        return;
    if (!exactName)
        listing.unusable.append({name, u"the name is not valid in the file system's encoding"_s});
    else if (kind == EntryKind::RegularFile)
        listing.files.append(name);
    else if (kind == EntryKind::Missing)
        listing.unusable.append({name, u"it is a link to nothing"_s});
    else
        listing.unusable.append({name, u"it is not a regular file"_s});
}

#ifdef Q_OS_UNIX
// Lists the folder with the system's calls: a folder of a thousand articles is read in a fraction
// of the time a path object per entry takes. A name that is not valid in the file system's encoding
// cannot be opened by the name a program holds, so it is told apart. False, with the reason, when
// the folder cannot be listed.
bool listEntries(const QString& folder, const QString& extension, FolderListing& listing, QString& reason)
{
    DIR* entries = ::opendir(QFile::encodeName(folder).constData());
    if (!entries) {
        reason = qt_error_string(errno);
        return false;
    }
    const auto closed = qScopeGuard([entries] { ::closedir(entries); });
    errno = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray bytes(entry->d_name);
        if (bytes == "." || bytes == "..") {
            errno = 0;
            continue;
        }
        const QString name = QFile::decodeName(bytes);
        if (name.endsWith(extension, Qt::CaseInsensitive)) {
            // The kind the listing gave; only a link (or an entry of a file system that does not
            // say) is looked up, and followed.
            EntryKind kind = EntryKind::Other;
            if (entry->d_type == DT_DIR) {
                kind = EntryKind::Folder;
            } else if (entry->d_type == DT_REG) {
                kind = EntryKind::RegularFile;
            } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat info {};
                if (::fstatat(::dirfd(entries), entry->d_name, &info, 0) != 0)
                    kind = EntryKind::Missing;
                else if (S_ISDIR(info.st_mode))
                    kind = EntryKind::Folder;
                else if (S_ISREG(info.st_mode))
                    kind = EntryKind::RegularFile;
            }
            addEntry(listing, name, QFile::encodeName(name) == bytes, kind);
        }
        errno = 0;
    }
    if (errno != 0) {
        reason = qt_error_string(errno);
        return false;
    }
    return true;
}
#else
bool listEntries(const QString& folder, const QString& extension, FolderListing& listing, QString& reason)
{
    std::error_code code;
    for (fs::directory_iterator it(fs::path(folder.toStdU16String()), code), end; !code && it != end;
         it.increment(code)) {
        const QString name = QString::fromStdWString(it->path().filename().wstring());
        if (!name.endsWith(extension, Qt::CaseInsensitive))
            continue;
        // The kind the listing gave; only a link is looked up, and followed.
        std::error_code kind;
        addEntry(listing, name, true,
                 it->is_directory(kind)      ? EntryKind::Folder
                 : it->is_regular_file(kind) ? EntryKind::RegularFile
                 : !it->exists(kind)         ? EntryKind::Missing
                                             : EntryKind::Other);
    }
    if (code)
        reason = QString::fromLocal8Bit(code.message());
    return !code;
}
#endif

} // namespace

FolderListing listFiles(const QString& folder, const QString& extension)
{
    FolderListing listing;
    if (folder.isEmpty())
        return listing;
    QString reason;
    if (!listEntries(folder, extension, listing, reason)) {
        listing.files.clear();
        listing.unusable.clear();
        listing.error = QDir::toNativeSeparators(folder) + u": "_s + reason;
        return listing;
    }
    // By name with case ignored, and by the exact name where only case tells two apart; each name
    // is folded once rather than at every comparison.
    std::vector<std::pair<QString, QString>> byName;
    byName.reserve(std::size_t(listing.files.size()));
    for (QString& name : listing.files)
        byName.emplace_back(name.toCaseFolded(), std::move(name));
    std::sort(byName.begin(), byName.end());
    for (std::size_t n = 0; n < byName.size(); ++n)
        listing.files[qsizetype(n)] = std::move(byName[n].second);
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
