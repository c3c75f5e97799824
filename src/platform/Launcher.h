#pragma once

#include <QString>

namespace morvane {

// Hands a folder or a web address to the operating system: the file manager or the default
// browser. Windows get an implementation through their constructor; tests record the calls.
// Both return false when nothing could be opened (no file manager or browser, or it failed to
// start), so the window can tell the user where the folder or page is instead.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool openFolderWindow(const QString& folder) = 0;
    virtual bool openAddress(const QString& address) = 0;
};

} // namespace morvane
