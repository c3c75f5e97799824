#include "widgets/DesktopLauncher.h"

#include <QDesktopServices>
#include <QUrl>

namespace morvane {

void DesktopLauncher::openFolderWindow(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void DesktopLauncher::openAddress(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace morvane
