#pragma once

#include <QString>

namespace morvane {

// Hands a folder or a web address to the operating system: the file manager or the default
// browser. Windows get an implementation through their constructor; tests record the calls.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual void openFolderWindow(const QString& folder) = 0;
    virtual void openAddress(const QString& address) = 0;
};

} // namespace morvane
