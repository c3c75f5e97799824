#pragma once

#include <QString>

// Parts of the folder operations that the platform library and its tests alone use.
namespace morvane::internal {

// The way swapFolders takes where the system cannot swap two folders in one step: the existing
// `target` is moved to `previous`, then `replacement` is renamed to `target`; should that second
// rename fail, the first is undone. Linux always swaps in one step, so the tests call this
// directly to run the two renames. False, with the reason, when nothing changed.
bool swapFoldersInTwoSteps(const QString& replacement, const QString& target, const QString& previous,
                           QString* error = nullptr);

} // namespace morvane::internal
