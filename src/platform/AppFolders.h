#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

// The folders a program works with. Program data (template sets, demo articles, background images,
// rule file, title patterns, licences) is only ever read. The user's data folder holds the user's
// own background images (appimages) and template sets that take the place of shipped ones; sites
// are built into output/template<V>.
struct AppFolders {
    QString programData;
    QString userData;
    QString output;

    // One writable folder holding everything, sites in folder/output: what --app-folder gives.
    static AppFolders single(const QString& folder);

    // The shipped background images, then the user's: one folder when both are the same.
    QStringList imageFolders() const;
    // The user's background images, userData/appimages.
    QString userImages() const;
    // A data folder by name ("template1", "template1_novideo"): the user's own when it stands in
    // the user's data folder, the shipped one otherwise.
    QString dataFolder(const QString& name) const;
};

// What the command line says about the folders; empty when not given.
struct FolderOptions {
    QString appFolder; // --app-folder
    QString output;    // --output
};

// The program data folder of a program in `executableFolder`: PREFIX/share/morvane for a program
// installed in PREFIX/bin, the executable's own folder otherwise (a build tree).
QString programDataFolder(const QString& executableFolder);

// The folders of a program in `executableFolder` whose user data folder is `userDataLocation`
// (QStandardPaths::AppDataLocation): --app-folder puts everything in one folder, --output chooses
// where sites go. Paths come back absolute.
AppFolders resolveAppFolders(const QString& executableFolder, const QString& userDataLocation,
                             const FolderOptions& options = {});

// Creates a folder the user writes into (the user data folder, its appimages) when it is missing.
// False, with the reason, when it cannot be made.
bool makeUserFolder(const QString& folder, QString* error = nullptr);

} // namespace morvane
