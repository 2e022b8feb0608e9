// What one board builder works with: the compile's database and maps, and the card's own
// numbering, which starts empty for every card so that nothing carries over between cards.
#pragma once

#include "dbpush/compiler/CompileMaps.h"

#include <cstdint>
#include <map>
#include <utility>

namespace platform::db {
class Connection;
}

namespace dbpush {

class OscDescriptions;
class PlantProblems;

struct BoardCard
{
    int idScheda = 0;
    int subrack = 0;
    int slot = 0;
    int kind = 0;
};

struct BoardBuild
{
    platform::db::Connection &db;
    const CompileMaps &maps;
    PlantProblems &problems;
    OscDescriptions &osc;
    BoardCard card;

    // PROTOCOLS.ID -> line number on the card (from 1) and PROTOCOLS.TYPE.
    std::map<int, int> lineNumbers;
    std::map<int, int> lineTypes;
    // (line id, slave or link address) -> front-end number on the card (from 1).
    std::map<std::pair<int, int>, int> frontendNumbers;
    // (line id, remote key) -> position of the remote's record in the front-end section.
    std::map<std::pair<int, int>, int> frontendIndexes;
    // Switch-over time-out of a double card, set by its own lines only.
    int switchTimeout = 0;

    // Running point number of a point index, 0 when the point tables do not hold it.
    std::uint16_t point(int index) const { return maps.PointIndexOfId(0, index); }
    int lineNumber(int lineId) const
    {
        const auto it = lineNumbers.find(lineId);
        return it == lineNumbers.end() ? 0 : it->second;
    }
    bool ownsLine(int lineId) const { return lineNumbers.count(lineId) != 0; }
    int frontendNumber(int lineId, int address) const
    {
        const auto it = frontendNumbers.find({lineId, address});
        return it == frontendNumbers.end() ? 0 : it->second;
    }
};

} // namespace dbpush
