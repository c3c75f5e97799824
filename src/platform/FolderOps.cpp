#include "platform/FolderOps.h"

#include "platform/FolderOpsInternal.h"
#include "platform/PlatformLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/fs.h> // FICLONE
#include <sys/ioctl.h>
#endif

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace morvane {
namespace {

QString withoutTrailingSeparator(QString path)
{
    if (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

fs::path toPath(const QString& path)
{
    return fs::path(path.toStdU16String());
}

QString describe(const fs::path& path, const std::error_code& code)
{
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string())) + u": "_s +
           QString::fromLocal8Bit(code.message());
}

bool fail(QString* error, const fs::path& path, const std::error_code& code)
{
    if (error)
        *error = describe(path, code);
    return false;
}

// Where a folder lives: its file system, and whether another file system (or a bind mount) is
// mounted on it.
struct Mount {
    unsigned long long device = 0;
    bool mountRoot = false;
};

#ifdef Q_OS_UNIX
bool mountOf(const fs::path& folder, Mount& mount)
{
#if defined(Q_OS_LINUX) && defined(STATX_ATTR_MOUNT_ROOT)
    struct statx extended {};
    if (::statx(AT_FDCWD, folder.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &extended) == 0) {
        mount.device =
            (static_cast<unsigned long long>(extended.stx_dev_major) << 32) | extended.stx_dev_minor;
        mount.mountRoot = (extended.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
                          (extended.stx_attributes & STATX_ATTR_MOUNT_ROOT);
        return true;
    }
#endif
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return false;
    mount.device = static_cast<unsigned long long>(info.st_dev);
    return true;
}
#else
bool mountOf(const fs::path&, Mount&)
{
    return true; // no mount points inside folders to look out for
}
#endif

class FolderRemoval final {
public:
    bool run(const fs::path& top)
    {
        std::error_code code;
        const fs::file_status status = fs::symlink_status(top, code);
        if (code || !fs::is_directory(status))
            return note(top, code ? code : std::make_error_code(std::errc::not_a_directory));
        Mount mount;
        if (!mountOf(top, mount))
            return note(top, std::error_code(errno, std::generic_category()));
        m_device = mount.device;
        remove(top, true);
        return m_ok;
    }

    const QString& firstError() const { return m_firstError; }

private:
    bool note(const fs::path& path, const std::error_code& code) { return noteText(describe(path, code)); }
    bool noteText(const QString& text)
    {
        if (m_ok)
            m_firstError = text;
        m_ok = false;
        qCWarning(lcPlatform).noquote() << "left in place:" << text;
        return false;
    }

    void remove(const fs::path& folder, bool top)
    {
        Mount mount;
        if (!top && (!mountOf(folder, mount) || mount.device != m_device || mount.mountRoot)) {
            noteText(QDir::toNativeSeparators(QString::fromStdU16String(folder.u16string())) +
                     u": another file system is mounted here; it is left as it is"_s);
            return;
        }
        std::error_code code;
        // Entries of a folder without write (or list) permission cannot go; the folder is part of
        // the tree being removed, so it may be opened up. Files keep their modes.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, code);

        std::vector<fs::path> folders;
        if (!removeFiles(folder, folders))
            return;
        for (const fs::path& sub : folders)
            remove(sub, false);
        if (!fs::remove(folder, code) || code)
            note(folder, code ? code : std::make_error_code(std::errc::directory_not_empty));
    }

#ifdef Q_OS_UNIX
    // Removes the folder's files and links, each by its name in the open folder (a site's folder
    // holds a thousand pages: no path is walked again and no entry is looked up again), and lists
    // its folders. False, with the reason noted, when the folder cannot be listed.
    bool removeFiles(const fs::path& folder, std::vector<fs::path>& folders)
    {
        const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        DIR* listing = handle < 0 ? nullptr : ::fdopendir(handle);
        if (!listing) {
            note(folder, std::error_code(errno, std::generic_category()));
            if (handle >= 0)
                ::close(handle);
            return false;
        }
        const auto closed = qScopeGuard([listing] { ::closedir(listing); });
        std::vector<std::string> files;
        errno = 0;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            bool isFolder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_UNKNOWN) { // a file system that does not say: asked, links not followed
                struct stat info {};
                isFolder = ::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                           S_ISDIR(info.st_mode);
            }
            if (isFolder)
                folders.push_back(folder / name);
            else
                files.emplace_back(name);
            errno = 0;
        }
        if (errno != 0) {
            note(folder, std::error_code(errno, std::generic_category()));
            return false;
        }
        // A folder of many files is emptied by two threads: much of a removal's work (freeing the
        // file's blocks and cached pages) is done outside the folder's lock.
        constexpr std::size_t kFilesForTwoThreads = 256;
        std::vector<int> failures(files.size(), 0);
        const auto removeEvery = [&](std::size_t first, std::size_t step) {
            for (std::size_t n = first; n < files.size(); n += step) {
                if (::unlinkat(::dirfd(listing), files[n].c_str(), 0) != 0 && errno != ENOENT)
                    failures[n] = errno;
            }
        };
        std::thread helper;
        if (files.size() >= kFilesForTwoThreads && std::thread::hardware_concurrency() > 1) {
            try {
                helper = std::thread(removeEvery, 1, 2);
            } catch (const std::system_error&) {
                // no thread to spare: one does it all
            }
        }
        removeEvery(0, helper.joinable() ? 2 : 1);
        if (helper.joinable())
            helper.join();
        for (std::size_t n = 0; n < files.size(); ++n) {
            if (failures[n] != 0)
                note(folder / files[n], std::error_code(failures[n], std::generic_category()));
        }
        return true;
    }
#else
    // Removes the folder's files and links and lists its folders. False, with the reason noted,
    // when the folder cannot be listed.
    bool removeFiles(const fs::path& folder, std::vector<fs::path>& folders)
    {
        std::vector<fs::path> files;
        std::error_code code;
        for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
            // The entry's kind as the folder listing gave it; a link is removed, never followed.
            std::error_code kind;
            if (!it->is_symlink(kind) && it->is_directory(kind))
                folders.push_back(it->path());
            else
                files.push_back(it->path());
        }
        if (code)
            return note(folder, code);
        for (const fs::path& file : files) {
            if (!fs::remove(file, code) && code)
                note(file, code);
        }
        return true;
    }
#endif

    unsigned long long m_device = 0;
    bool m_ok = true;
    QString m_firstError;
};

#ifdef Q_OS_LINUX
// Copies the bytes of the regular file `from` into `to`, created or emptied, inside the kernel: as a
// reflink where the file system shares blocks between files, else with copy_file_range, else (across
// file systems, or where the call is missing) by reading and writing.
bool copyFileContents(const fs::path& from, const fs::path& to, std::error_code& code)
{
    const auto failed = [&code] {
        code = std::error_code(errno, std::generic_category());
        return false;
    };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failed();
    struct stat info {};
    if (::fstat(in, &info) != 0) {
        failed();
        ::close(in);
        return false;
    }
    const int out =
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, (info.st_mode & 0777) | 0600);
    if (out < 0) {
        failed();
        ::close(in);
        return false;
    }
    bool ok = ::ioctl(out, FICLONE, in) == 0;
    bool kernelCopy = true;
    while (!ok) {
        if (kernelCopy) {
            const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
            if (copied > 0)
                continue;
            if (copied == 0) {
                ok = true;
                break;
            }
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL ||
                errno == EPERM) {
                kernelCopy = false; // on from where the offsets stand
                continue;
            }
            failed();
            break;
        }
        char buffer[65536];
        const ssize_t read = ::read(in, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            ok = read == 0;
            if (!ok)
                failed();
            break;
        }
        ssize_t written = 0;
        while (written < read) {
            const ssize_t count = ::write(out, buffer + written, std::size_t(read - written));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            written += count;
        }
        if (written < read) {
            failed();
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0 && ok)
        return failed();
    return ok;
}
#else
bool copyFileContents(const fs::path& from, const fs::path& to, std::error_code& code)
{
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, code);
}
#endif

// Copies the tree `from` to `to`, regular files and folders only, every copy writable by the user.
bool copyTree(const fs::path& from, const fs::path& to, QString* error)
{
    std::error_code code;
    fs::create_directories(to, code);
    if (code)
        return fail(error, to, code);
    fs::permissions(to, fs::perms::owner_all, fs::perm_options::add, code);
    if (code)
        return fail(error, to, code);
    for (fs::directory_iterator it(from, code), end; !code && it != end; it.increment(code)) {
        std::error_code kind;
        const fs::file_status status = it->status(kind); // links are followed
        const fs::path target = to / it->path().filename();
        if (fs::is_directory(status)) {
            if (!copyTree(it->path(), target, error))
                return false;
        } else if (fs::is_regular_file(status)) {
            if (!copyFileContents(it->path(), target, code))
                return fail(error, target, code);
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                            code);
            if (code)
                return fail(error, target, code);
        } else {
            qCWarning(lcPlatform).noquote()
                << "not copied, not a regular file:" << describe(it->path(), kind);
        }
    }
    if (code)
        return fail(error, from, code);
    return true;
}

} // namespace

bool removeFolderTree(const QString& path, QString* error)
{
    FolderRemoval removal;
    if (removal.run(toPath(withoutTrailingSeparator(path))))
        return true;
    if (error)
        *error = removal.firstError();
    return false;
}

bool copyFolder(const QString& source, const QString& destination, QString* error)
{
    const fs::path from = toPath(withoutTrailingSeparator(source));
    std::error_code code;
    if (!fs::is_directory(from, code))
        return fail(error, from, code ? code : std::make_error_code(std::errc::not_a_directory));
    return copyTree(from, toPath(destination) / from.filename(), error);
}

bool swapFolders(const QString& replacement, const QString& target, const QString& previous, QString* error)
{
    const fs::path from = toPath(replacement);
    const fs::path to = toPath(target);
    std::error_code code;
    if (!fs::exists(fs::symlink_status(to, code))) {
        fs::rename(from, to, code);
        return code ? fail(error, to, code) : true;
    }
#if defined(Q_OS_LINUX) && defined(RENAME_EXCHANGE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) // a file system without the exchange takes two steps
        return fail(error, to, std::error_code(errno, std::generic_category()));
#endif
    return internal::swapFoldersInTwoSteps(replacement, target, previous, error);
}

namespace internal {

bool swapFoldersInTwoSteps(const QString& replacement, const QString& target, const QString& previous,
                           QString* error)
{
    const fs::path from = toPath(replacement);
    const fs::path to = toPath(target);
    const fs::path aside = toPath(previous);
    std::error_code code;
    fs::rename(to, aside, code);
    if (code)
        return fail(error, to, code);
    fs::rename(from, to, code);
    if (code) {
        std::error_code undo;
        fs::rename(aside, to, undo);
        if (undo)
            qCWarning(lcPlatform).noquote() << "the previous folder stays at" << describe(aside, undo);
        return fail(error, to, code);
    }
    return true;
}

} // namespace internal
} // namespace morvane
