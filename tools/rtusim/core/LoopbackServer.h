// The simulators only ever listen on loopback, so a test or demo can never answer for a real RTU.
#pragma once

#include <QString>

class QHostAddress;
class QTcpServer;

namespace rtusim {

// Listens on address:port if the address is a loopback one; otherwise, or when the listen fails,
// returns false with the reason in *error (when given).
bool listenOnLoopback(QTcpServer &server, const QHostAddress &address, quint16 port,
                      QString *error);

} // namespace rtusim
