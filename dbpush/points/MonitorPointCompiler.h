// The frame every monitor-point kind shares: read the kind's rows from each of its sources in
// order (the first source and row of a point number win), keep one time-tag value, write the
// table, and on the way back check a table, register its points and restore its records.
#pragma once

#include "dbpush/compiler/PointKind.h"
#include "dbpush/points/PointRecordSet.h"
#include "dbpush/points/PointTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

struct MonitorCompileContext;
class PointIndexRegistry;
class PlantRow;
class RestoreCards;
struct RestoreLog;

// A source of points: the SQL to read (a bracketed saved query or a SELECT) and what turns
// one of its rows into a keyed record.
struct PointSource
{
    std::string sql;
    // Column holding the point's key in its own table (IndiceSPI, IEC_ADDR, ...).
    std::string idColumn;
    // Whether the point numbers go to the kind's ending-point candidate sets.
    bool sets = false;
    // Fills the record and origin of an entry whose point id, number and time tag are set.
    std::function<void(const PlantRow &row, KeyedPointRecord &entry)> encode;
    // Column of the time tag; none for the kinds without a time-tagged table.
    std::string wttColumn = "WTT";
    // When set, only the rows it accepts are the source's.
    std::function<bool(const PlantRow &row)> takes;
};

class MonitorPointCompiler
{
public:
    // The compiler of the kind whose row in the point-kind table has the plain code; the
    // kind's record files give the record sizes (recordSizeWtt 0: the same as the plain one),
    // which must be the row's (else platform::Error).
    MonitorPointCompiler(platform::db::Connection &db, std::uint8_t typeCode,
                         std::uint16_t recordSize, std::uint16_t recordSizeWtt = 0);
    virtual ~MonitorPointCompiler() = default;
    MonitorPointCompiler(const MonitorPointCompiler &) = delete;
    MonitorPointCompiler &operator=(const MonitorPointCompiler &) = delete;

    // Fills the record set with the points of one time-tag value. A point without an
    // IEC_ADDR_LIST row is left out with a compile message. Database errors propagate.
    bool Compile(MonitorCompileContext &ctx, int cell, bool wtt);
    std::size_t GetRecordCount() const { return m_set.size(); }
    // The table of the set in ascending point number; its points are registered.
    PointTable WriteTable(PointIndexRegistry &registry) const;

    // Takes a table read back from an image: false (with a message) when its type code, record
    // size or data do not fit this kind. Registers the point numbers.
    bool ReadTable(const PointTable &table, PointIndexRegistry &registry, RestoreLog &log);
    // Writes the records taken by ReadTable into a plant database; false when any record or
    // link was skipped. Database errors propagate.
    bool RestoreToDb(bool wtt, RestoreLog &log);

    const PointKind &kind() const { return m_kind; }
    const PointRecordSet &records() const { return m_set; }

    // The kind's sources in reading order; public so that tests can check each one's SQL.
    virtual std::vector<PointSource> Sources(MonitorCompileContext &ctx) = 0;

    // The plant's cards the restore looks its points up in, shared by the tables of one
    // restore; read from the plant at the first look-up when none is given.
    void setRestoreCards(std::shared_ptr<const RestoreCards> cards) { m_cards = std::move(cards); }

protected:
    const RestoreCards &cards();

    // The kind's ending-point candidate set of a time-tag value; none by default.
    virtual std::set<std::uint32_t> *EndingSet(MonitorCompileContext &, bool) { return nullptr; }
    // Restores one record; false when it was skipped (the reason is in the log).
    virtual bool RestoreRecord(std::span<const std::uint8_t> record, bool wtt, RestoreLog &log) = 0;

    platform::db::Connection &m_db;
    const PointKind &m_kind;

private:
    std::shared_ptr<const RestoreCards> m_cards;
    PointRecordSet m_set;
    std::uint8_t m_wtt = 0;
    std::vector<std::vector<std::uint8_t>> m_readBack;
};

} // namespace dbpush
