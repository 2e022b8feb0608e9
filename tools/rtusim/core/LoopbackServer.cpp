#include "tools/rtusim/core/LoopbackServer.h"

#include <QHostAddress>
#include <QTcpServer>

namespace rtusim {

bool listenOnLoopback(QTcpServer &server, const QHostAddress &address, quint16 port,
                      QString *error)
{
    if (!address.isLoopback()) {
        if (error)
            *error = QStringLiteral("%1 is not a loopback address").arg(address.toString());
        return false;
    }
    if (!server.listen(address, port)) {
        if (error)
            *error = server.errorString();
        return false;
    }
    return true;
}

} // namespace rtusim
