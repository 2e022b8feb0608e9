// One static IP route of an Ethernet port of a CPU unit: a row of ETH_ROUTE.
#pragma once

#include <QString>

namespace plantforge {

struct TEthRouteInfo
{
    // Ports 0, 1, 4 are ETH 1, ETH 2, ETH 0 of UC1; 2, 3, 5 the same of UC2.
    int ETH_PORT = 0;
    int TYPE = 1; // 1 host route ("HOST"), 2 network route ("NET")
    QString DST;  // dotted decimal; "0.0.0.0" is the default route
    QString GTW;  // may be empty
    QString MSK;  // empty until stored, then "0.0.0.0"

    bool operator==(const TEthRouteInfo &) const = default;
};

constexpr bool portOfUc1(int ethPort)
{
    return ethPort == 0 || ethPort == 1 || ethPort == 4;
}

} // namespace plantforge
