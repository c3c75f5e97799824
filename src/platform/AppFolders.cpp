/*
 * Works out the folders a program uses and chooses between the user's and the shipped data.
 * resolveAppFolders starts from --app-folder, which puts everything in one folder, or from
 * programDataFolder and the user data location. It then lets --output decide where sites go, and
 * each path it sets is absolute and cleaned.
 */
#include "platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

QString absolute(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

AppFolders AppFolders::single(const QString& folder)
{
    const QString root = absolute(folder);
    return {root, root, QDir(root).filePath(u"output"_s)};
}

QStringList AppFolders::imageFolders() const
{
    const QString shipped = QDir(programData).filePath(u"appimages"_s);
    const QString own = userImages();
    // When both are one folder, as with single, its images are listed once, not twice.
    return shipped == own ? QStringList{shipped} : QStringList{shipped, own};
}

QString AppFolders::userImages() const
{
    return QDir(userData).filePath(u"appimages"_s);
}

QString AppFolders::dataFolder(const QString& name) const
{
    QString own = QDir(userData).filePath(name);
    // With an empty userData the user's folder is never looked for.
    if (!userData.isEmpty() && QFileInfo(own).isDir())
        return own;
    return QDir(programData).filePath(name);
}

QString programDataFolder(const QString& executableFolder)
{
    const QDir executable(absolute(executableFolder));
    // Only a folder named bin is checked for a sibling: /usr/bin gives /usr/share/morvane when
    // that folder exists.
    if (executable.dirName() == u"bin") {
        QString installed = QDir::cleanPath(executable.filePath(u"../share/morvane"_s));
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return executable.path();
}

AppFolders resolveAppFolders(const QString& executableFolder, const QString& userDataLocation,
                             const FolderOptions& options)
{
    AppFolders folders;
    if (!options.appFolder.isEmpty()) {
        folders = AppFolders::single(options.appFolder);
    } else {
        folders.programData = programDataFolder(executableFolder);
        folders.userData = absolute(userDataLocation);
        folders.output = QDir(folders.userData).filePath(u"output"_s);
    }
    // --output takes the place of either default output folder.
    if (!options.output.isEmpty())
        folders.output = absolute(options.output);
    return folders;
}

bool makeUserFolder(const QString& folder, QString* error)
{
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    if (error)
        *error = QDir::toNativeSeparators(folder) + u": the folder cannot be created"_s;
    return false;
}

} // namespace morvane
