#include "publish/FreePort.h"

#include <QHostAddress>
#include <QTcpServer>

namespace morvane::test {

int freeLoopbackPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace morvane::test
