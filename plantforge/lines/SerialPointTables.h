// The tables that map the points of remote devices on serial lines to their plant rows, one row
// each, keyed by the catalogue's point kind.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace plantforge {

struct SerialPointTable
{
    const char *table; // holds SLAVE_ADDR and ID_LINEA of each mapped point
    std::uint8_t kind; // the catalogue's code of the points it maps
    bool hubRemaps;    // the hub's close pass moves or drops its rows with their device
    // Removing a remote of a serial master line removes the points it maps (by their ID_PT;
    // the mapping rows stay).
    bool removedWithRemote;
    // The TIPO_PT the serial editors give its points' IEC_ADDR_LIST rows under protocol
    // version 1 where it is not the kind's own (the commands share codes); 0: the kind's.
    int centreType = 0;
};

std::span<const SerialPointTable> SerialPointTables();

// The plant table of a mapping table's points, as the catalogue spells it.
std::string PointTableOf(const SerialPointTable &t);

} // namespace plantforge
