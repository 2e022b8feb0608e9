// Settings of the build that linkwatch's link uses.
#pragma once

#include <QString>

namespace linkwatch {

struct LinkwatchConfig
{
    // The RTU's address on the dial-up link, and the address offered before any was typed.
    QString slipPeer = QStringLiteral(LINKWATCH_SLIP_PEER);
    QString defaultAddress = QStringLiteral(LINKWATCH_DEFAULT_IPADDR);
    quint16 port = 6670;
    int watchdogMs = 60000;
};

} // namespace linkwatch
