// The calculated single points of the automation section (automation table 0): each
// calculated point's operator and up to 16 contributors.
#pragma once

#include "dbpush/points/CalculatedPointRecord.h"
#include "dbpush/points/PointTable.h"

#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class AutomationKeys;
struct MonitorCompileContext;
struct RestoreLog;

class CSinglePointCalcStd
{
public:
    static constexpr std::uint8_t kTableCode = 0;
    static constexpr std::uint16_t kRecordSize =
        static_cast<std::uint16_t>(CalculatedPointRecord::kSize);

    explicit CSinglePointCalcStd(platform::db::Connection &db) : m_db(db) {}

    // Builds one record per numbered calculated point of the plant for the cell, with the
    // automation key the single-point compile gave it; false for cell -1.
    bool Compile(MonitorCompileContext &ctx, int cell);
    std::size_t GetRecordCount() const { return m_table.count; }
    const PointTable &WriteTable() const { return m_table; }

    // False (with a message) when the table is not an 89-byte table of code 0 or is short.
    bool ReadTable(const PointTable &table, RestoreLog &log);
    // Writes operators and contributors. The calculated point is found through the automation
    // table when it holds the record's key, else by IndiceSPI and time tag; a point or
    // contributor that is not found is skipped with a warning and makes the result false.
    bool RestoreToDb(RestoreLog &log, const AutomationKeys *automation = nullptr);

    static int OperatorCode(int operatoreBool);
    static int OperatoreBoolOf(int code);

private:
    platform::db::Connection &m_db;
    PointTable m_table;
    std::vector<CalculatedPointRecord> m_readBack;
};

} // namespace dbpush
