#pragma once

#include <QString>

namespace morvane {

// Deletes a folder with every file and subfolder in it, read-only ones included, and says whether
// the folder is gone. Symbolic links inside are removed as links; what they point to is never
// touched. A trailing separator is allowed. A folder that does not exist gives false. The first
// failure ends the whole operation; what was deleted before it stays deleted.
bool KillFolder(const QString& path, QString* error = nullptr);

// Copies the folder `source` with all its contents into `destination` (created when missing),
// under the source folder's own name, replacing files of the same names already there.
bool CopyFolder(const QString& source, const QString& destination, QString* error = nullptr);

} // namespace morvane
