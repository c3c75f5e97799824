#pragma once

#include <QString>

namespace morvane {

// Deletes a folder with every file and subfolder in it, read-only ones included, and says whether
// the folder is gone. A trailing separator is allowed; a folder that does not exist gives false.
// Symbolic links inside are removed as links; what they point to is never touched. The removal
// never crosses into another file system mounted inside the folder: such a folder is left, with
// everything in it, and reported. It never changes the mode of a file (a hard link may reach
// outside the folder); it gives write permission only to folders of the tree it removes. What
// cannot be removed is left and the removal goes on with the rest; `error` then names the first
// thing left.
bool removeFolderTree(const QString& path, QString* error = nullptr);

// Copies the folder `source` with all its contents into `destination` (created when missing),
// under the source folder's own name, replacing files of the same names already there. Regular
// files and folders are copied (links are followed); the copy is always readable and writable by
// the user, whatever the modes of the source.
bool copyFolder(const QString& source, const QString& destination, QString* error = nullptr);

// Puts the folder `replacement` in the place of `target`, in one step where the system can (Linux):
// afterwards `target` holds what `replacement` held and `replacement` what `target` held. Where the
// system cannot swap two folders in one step, `target` is first moved to `previous` and then
// `replacement` renamed to `target`; should the second step fail, the first is undone. Without an
// existing `target`, `replacement` is simply renamed. False, with the reason, when nothing changed.
bool swapFolders(const QString& replacement, const QString& target, const QString& previous,
                 QString* error = nullptr);

} // namespace morvane
