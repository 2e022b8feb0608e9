// The point look-ups of the automation logic block over one compile's plant. Each table is
// read once, when the pass starts or, for the point tables, on the first look-up into one; the
// records then ask these maps, never the database.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

struct CompileMaps;

enum class LogicPointTable { SinglePoint, DoublePoint, Measure, SingleCommand, BitstringOutput };

class LogicBlockPoints
{
public:
    LogicBlockPoints(platform::db::Connection &db, const CompileMaps &maps);

    struct Point
    {
        bool wtt = false;
        std::int32_t id = 0;   // the row's ID
        std::int32_t idPt = 0; // its point key (INDICESPI, INDICESC ...)
    };
    // The first IEC_ADDR_LIST row with the automation index joined with the table on its
    // point key; with automationOnly only rows of TIPOPUNTO 10.
    std::optional<Point> byAutomIndex(LogicPointTable table, std::int32_t automIndex,
                                      bool automationOnly = false) const;
    // 1 with time tag, 0 without, -1 when no single point has the automation index.
    int automSpWtt(std::int32_t automIndex) const;

    // Running point numbers: of an automation index (0 when none), of a point id (0 when none).
    std::int32_t numberOfIndex(std::int32_t automIndex) const;
    std::int32_t numberOfId(std::int32_t idPt) const;
    bool hasIndex(std::int32_t automIndex) const;

    // A single command on a relay card: its position, card (POSTOCARTA), pulse length
    // (SHORTPULSE x 10) and time-tag flag.
    struct CardCommand
    {
        int position = 0, card = 0, pulse = 0;
        bool wtt = false;
    };
    std::optional<CardCommand> cardCommand(std::int32_t automIndex) const;

    // The automation single points and single commands (TIPOPUNTO 10, centre-0 address).
    struct AutomationPoint
    {
        std::int32_t number = 0;
        std::uint8_t type = 0;
    };
    const std::map<std::int32_t, AutomationPoint> &automationSinglePoints() const
    {
        return m_autoSp;
    }
    const std::map<std::int32_t, AutomationPoint> &automationSingleCommands() const
    {
        return m_autoSc;
    }
    // The running number of the single point that EXP_FCDA exports for the IED and whose
    // centre-0 address row carries the automation index; 0 when none.
    std::int32_t exportedSinglePoint(std::int32_t automIndex, std::int32_t iedId) const;

private:
    struct Row
    {
        bool wtt = false;
        std::int32_t id = 0;
        bool automation = false; // TIPOPUNTO 10
    };
    using Rows = std::unordered_map<std::int32_t, Row>;
    const Rows &rowsOf(LogicPointTable table) const;

    platform::db::Connection &m_db;
    const CompileMaps &m_maps;
    // ID_PT of the IEC_ADDR_LIST rows of each automation index, in table order.
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> m_idsOfIndex;
    // A plant without logics reads none of them.
    mutable std::optional<Rows> m_rows[5];
    std::unordered_map<std::int32_t, CardCommand> m_cardCommands;
    std::map<std::int32_t, AutomationPoint> m_autoSp, m_autoSc;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> m_exported;
};

} // namespace dbpush
