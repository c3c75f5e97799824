/*
 * Opens a folder or a web address through the desktop services and reports whether that succeeded.
 */
#include "widgets/DesktopLauncher.h"

#include <QDesktopServices>
#include <QUrl>

namespace morvane {

bool DesktopLauncher::openFolderWindow(const QString& folder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool DesktopLauncher::openAddress(const QString& address)
{
    // StrictMode rejects a malformed address instead of correcting it into some other address.
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace morvane
