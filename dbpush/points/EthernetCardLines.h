// The four-line serial card's saved queries reach the card through outer joins, so they also
// list the points of lines bound to the Ethernet card, with no port and no card. Those rows are
// left to the Ethernet card's own sources, which name that card: each point is read once, with
// the position of the card that carries its line.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class PlantRow;

// Whether `sql` is one of the serial card's saved queries that list the Ethernet card's lines.
bool ListsEthernetCardLines(const std::string &sql);

// The filter of those queries: a row is theirs unless its line is bound to the Ethernet card
// and to no port of the serial card. None when the plant has no such line.
std::function<bool(const PlantRow &row)> SerialCardRows(platform::db::Connection &db);

// The sources with that filter set on each of the serial card's queries.
template <class Source>
std::vector<Source> LeaveEthernetCardLines(platform::db::Connection &db,
                                           std::vector<Source> sources)
{
    if (const auto takes = SerialCardRows(db))
        for (Source &source : sources)
            if (ListsEthernetCardLines(source.sql))
                source.takes = takes;
    return sources;
}

} // namespace dbpush
