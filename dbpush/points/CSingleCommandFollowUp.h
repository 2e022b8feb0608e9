// The follow-ups of the sequence-activation commands: automation table 1.
#pragma once

#include "dbpush/points/FollowUpRecord.h"
#include "dbpush/points/PointTable.h"

#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class AutomationKeys;
struct CompileMaps;
struct RestoreLog;

class CSingleCommandFollowUp
{
public:
    static constexpr std::uint8_t kCode = 1;

    explicit CSingleCommandFollowUp(platform::db::Connection &db) : m_db(db) {}

    // One record per follow-up row of the cell (every cell with a flag other than 0), in row
    // order, with the automation key its command took in this compile. The command and the
    // feedback point are named by their running numbers in `maps`, as every point record names
    // its point: the rebuilt plant finds them by those. False for cell -1.
    bool Compile(const AutomationKeys &keys, const CompileMaps &maps, int cell, int flag);
    std::size_t GetRecordCount() const { return m_records.size(); }
    PointTable WriteTable() const;

    // False (with a message) for a table of another code or size, or cut.
    bool ReadTable(const PointTable &table, RestoreLog &log);
    // Adds the TelecomandoAttivazioneSeq rows; the commands and their keys are restored first.
    // A command or feedback point that is not found gives id 0 with a warning.
    bool RestoreToDb(const AutomationKeys &keys, RestoreLog &log);

    const std::vector<FollowUpRecord> &records() const { return m_records; }

private:
    platform::db::Connection &m_db;
    std::vector<FollowUpRecord> m_records;
};

} // namespace dbpush
