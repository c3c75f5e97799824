/*
 * Reports connectivity from Qt's network information, loading a reachability backend once; without
 * a backend or instance it answers connected.
 */
#include "video/ConnectionCheck.h"

#include <QNetworkInformation>

namespace morvane {

bool isConnectedToInternet()
{
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = QNetworkInformation::instance();
    if (!loaded || !information)
        return true;
    return information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace morvane
