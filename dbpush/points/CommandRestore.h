// Restore steps the command kinds share: the command row's own columns, the ending columns of
// an ending block, the card of a local command and the card settings of the cell record.
#pragma once

#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/CommandPointCompiler.h"
#include "dbpush/points/MonitorRestore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace dbpush {

class RestoreCards;

// Key, description, centre flags and print/log flags of the first treatment word.
ColumnValues CommandRowColumns(const std::string &keyColumn, const CommandRecordHead &head);

// The four ending columns an ending block stands for; automIndexOf gives the automation index
// of the ending point.
EndingColumns EndingColumnsOf(const EndingBlock &block,
                              const std::function<std::int32_t(std::uint32_t)> &automIndexOf);
void AddEndingColumns(ColumnValues &columns, const EndingColumns &e, const char *suffix);

// A pulse of the records in tenths, back in seconds.
double PulseSeconds(std::uint16_t tenths);

// The card-settings byte of the card the cell record read back places at a card position;
// nullopt when no entry names the position (or no record was read back).
std::optional<std::uint8_t> CardSettings(const CommandRestoreLinks &links, int position);

// AUTOM_INDX of each point number of the plant being restored, read once.
class AutomIndexOfPoint
{
public:
    explicit AutomIndexOfPoint(platform::db::Connection &db) : m_db(db) {}
    std::int32_t operator()(std::uint32_t pointNumber);

private:
    platform::db::Connection &m_db;
    std::map<std::int64_t, std::int32_t> m_map;
    bool m_loaded = false;
};

// Card id of a local command's card position, or 0 with the record skipped in the log.
// Books a restored output on its card position, as the position editors do: the occupation
// rows of the card and position name the output's row (its ID); for row 0 nothing is booked.
void BookCardPosition(platform::db::Connection &db, const char *column, long long row, int card,
                      int position);

// The card of a local command's card position: 0 when the record's cell has none there, and
// the command then stays on a card of no type (CardOfPoint).
int CommandCard(const RestoreCards &cards, const CommandRecordHead &head, int position,
                RestoreLog &log, const std::string &what);

} // namespace dbpush
