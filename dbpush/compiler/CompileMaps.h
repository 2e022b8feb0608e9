// The maps every compile rebuilds first: the running point number of each point with its
// per-centre addressing, the point of each automation index, and the plant's datasets.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace dbpush {

class PlantProblems;

struct IecAddrEntry
{
    std::array<std::int32_t, 8> iecAddr{};
    std::array<std::int32_t, 8> commAddr{};
    std::int32_t automIndx = 0;
    std::int32_t pointNumber = 0;

    // Every byte of the addresses takes the low byte of v; index and number take v.
    void Fill(std::int32_t v);
};

struct DatasetEntry
{
    std::int32_t type = 0;
    std::int32_t indx = 0;
    std::uint8_t priority = 0; // PRIORITY + 1, low byte
    std::int32_t datasetTime = 0;
    std::int32_t id = 0;

    void Fill(std::int32_t v);
};

struct IecAddrRow
{
    int centro = 0, iecAddr = 0, commAddr = 0, automIndx = 0, idPt = 0;
    int treat = 0, datasetId = 0;
    bool invert = false;
    long long rowid = 0;
};

// An IEC_ADDR_LIST row as the look-ups by automation index take it.
struct AutomIndexRow
{
    std::int32_t automIndx = 0, idPt = 0, centro = 0;
};

// What the point records take from one IEC_ADDR_LIST row of a point.
struct CentreRow
{
    std::int32_t centro = 0, treat = 0, datasetId = 0, automIndx = 0;
    bool invert = false;
};

struct DatasetRow
{
    int id = 0, type = 0, indx = 0, priority = 0, datasetTime = 0;
};

// What the automation logic block hands the single-command compiler of the same compile: the
// card, position mask and pulse length of each logical load command (by its INDICESC), and the
// card point of each card that holds a load's open command (card -> running point number).
struct LogicalLoadMaps
{
    std::map<std::int32_t, std::int32_t> commandCard;
    std::map<std::int32_t, std::uint32_t> commandMask;
    std::map<std::int32_t, std::uint16_t> commandPulse;
    std::map<std::int32_t, std::int32_t> cardPoint;
};

struct CompileMaps
{
    std::map<std::int32_t, IecAddrEntry> IecAddrMap;
    std::map<std::int32_t, std::int32_t> AutomIndexMap;
    std::map<std::int32_t, DatasetEntry> DatasetMap;
    // Every IEC_ADDR_LIST row of each ID_PT, in the order read (CENTRO, then row order), so
    // that the point compilers never go back to the table for a point.
    std::map<std::int32_t, std::vector<CentreRow>> CentreRows;
    // Every IEC_ADDR_LIST row in the table's row order (the first row that carries an
    // automation index gives its point), from the same read as the maps above.
    std::vector<AutomIndexRow> RowsInTableOrder;
    // Entries of IecAddrMap + 1.
    std::int32_t iecAddrCount = 1;
    // Time-tagged command validity per centre, kept across compiles as each CONF_PROC row
    // overwrites its own centre.
    std::array<std::uint16_t, 8> CommandValidityMap{};
    // Filled by the automation logic block, read by the single commands; empty without loads.
    LogicalLoadMaps logicalLoads;

    // Rows in ID_PT, CENTRO order. A CENTRO outside 0-7 is reported and the row skipped for the
    // addresses; CentreRows keeps it, as the readers of its rows skip such centres themselves.
    // unlisted: ids of points that live without rows (the Marlux points, whose editors write
    // none); those the rows do not name are numbered among them in ID_PT order, as a point of
    // no centre and automation index 0, so that the image names each such point.
    void LoadIecAddrMap(const std::vector<IecAddrRow> &rows, PlantProblems &problems,
                        std::vector<std::int32_t> unlisted = {});
    void LoadDatasetMap(const std::vector<DatasetRow> &rows);

    // Highest running point number, 0 when there are no points.
    std::uint32_t highestPointNumber() const;
    // Running number of a point id, 0 for an id the map does not hold (adds nothing).
    std::int32_t pointNumberOf(std::int32_t idPt) const;
    // The low 16 bits of that number, as the point records carry it; the type code is not used.
    std::uint16_t PointIndexOfId(std::uint8_t typeCode, std::int32_t idPt) const;
    // The rows of a point id; none for an id without rows.
    const std::vector<CentreRow> &centreRowsOf(std::int32_t idPt) const;
};

} // namespace dbpush
