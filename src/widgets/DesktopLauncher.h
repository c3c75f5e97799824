#pragma once

#include "platform/Launcher.h"

namespace morvane {

// Opens folders in the system's file manager and addresses in the default browser through the
// desktop services: the path or address travels as one URL, never through a command line.
class DesktopLauncher final : public Launcher {
public:
    bool openFolderWindow(const QString& folder) override;
    bool openAddress(const QString& address) override;
};

} // namespace morvane
