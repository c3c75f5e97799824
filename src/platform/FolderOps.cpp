#include "platform/FolderOps.h"

#include <filesystem>
#include <system_error>
#include <vector>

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
    return QString::fromStdU16String(path.u16string()) + u": "_s + QString::fromLocal8Bit(code.message());
}

bool fail(QString* error, const fs::path& path, const std::error_code& code)
{
    if (error)
        *error = describe(path, code);
    return false;
}

bool killFolder(const fs::path& folder, QString* error)
{
    std::error_code code;
    const fs::file_status status = fs::symlink_status(folder, code);
    if (code || !fs::is_directory(status))
        return fail(error, folder, code ? code : std::make_error_code(std::errc::not_a_directory));

    // A folder without write permission keeps its entries; give it back to the owner first.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, code);

    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        if (it->is_directory(code) && !it->is_symlink(code))
            folders.push_back(it->path());
        else
            files.push_back(it->path());
    }
    if (code)
        return fail(error, folder, code);

    for (const fs::path& file : files) {
        if (!fs::is_symlink(fs::symlink_status(file, code)))
            fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, code);
        if (!fs::remove(file, code) && code)
            return fail(error, file, code);
    }
    for (const fs::path& sub : folders) {
        if (!killFolder(sub, error))
            return false;
    }
    if (!fs::remove(folder, code) || code)
        return fail(error, folder, code ? code : std::make_error_code(std::errc::no_such_file_or_directory));
    return true;
}

} // namespace

bool KillFolder(const QString& path, QString* error)
{
    return killFolder(toPath(withoutTrailingSeparator(path)), error);
}

bool CopyFolder(const QString& source, const QString& destination, QString* error)
{
    const fs::path from = toPath(withoutTrailingSeparator(source));
    std::error_code code;
    if (!fs::is_directory(from, code))
        return fail(error, from, code ? code : std::make_error_code(std::errc::not_a_directory));
    const fs::path to = toPath(destination) / from.filename();
    fs::create_directories(to, code);
    if (code)
        return fail(error, to, code);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, code);
    if (code)
        return fail(error, to, code);
    return true;
}

} // namespace morvane
