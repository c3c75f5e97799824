/*
 * Hands local folders and web addresses to the desktop's default handlers through
 * QDesktopServices, ignoring whether opening succeeds.
 */
#include "workspace/DesktopLauncher.h"

#include <QDesktopServices>
#include <QUrl>

namespace morvane {

void DesktopLauncher::OpenFolderWindow(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void DesktopLauncher::OpenAddress(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace morvane
