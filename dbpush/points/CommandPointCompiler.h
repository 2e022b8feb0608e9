// The frame every command kind shares: read the kind's rows from each of its sources in order
// (the first source and row of a point number win), keep the rows of one variant (time tag, or
// the IEC type of the set points), write the table with the ending points filled in, and on
// the way back check a table, register its points and restore its records.
#pragma once

#include "dbpush/points/PointTable.h"
#include "dbpush/tables/PointRowIds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class AutomationKeys;
struct CommandCompileContext;
class PointIndexRegistry;
class RestoreCards;
class PlantRow;
struct RestoreLog;

struct CommandEntry
{
    bool wtt = false;
    std::uint8_t origin = 0;
    std::uint32_t pointNumber = 0;
    // Key of the command in its own table (IndiceSC, IndiceDC, ...).
    std::int32_t pointId = 0;
    // The variant the row belongs to: its time tag, or the IEC_Type of a set point.
    std::int32_t variant = 0;
    std::vector<std::uint8_t> record;
    // Offset of each ending block's point field and the running number to write there.
    std::vector<std::pair<std::size_t, std::uint32_t>> endingPoints;
};

struct CommandSource
{
    std::string sql;
    std::string idColumn;
    // Fills the record of an entry whose ids, time tag and variant are set.
    std::function<void(const PlantRow &row, CommandEntry &entry)> encode;
    std::string wttColumn = "WTT";
    // When set, only the rows it accepts are the source's.
    std::function<bool(const PlantRow &row)> takes;
};

struct PointKind;

struct CommandKind
{
    // Codes, sizes, table and key column of the kind's row in the point-kind table.
    static CommandKind FromRow(std::uint8_t typeCode, std::string variantColumn = {});

    // Table code and record size of variant 0 and of the other variant.
    std::uint8_t typeCode = 0, typeCodeOther = 0;
    std::uint16_t recordSize = 0, recordSizeOther = 0;
    std::string table, keyColumn;
    // The variant is the IEC_Type column (set points) instead of the time tag.
    std::string variantColumn;
};

// What a restore of commands needs of the rest of the rebuild.
struct CommandRestoreLinks
{
    // Gets the automation key of each restored sequence-activation command.
    AutomationKeys *automation = nullptr;
    // Point number of the single point of zones 1-32 as read back; 0 for none.
    std::array<std::uint32_t, 32> zoneSinglePoints{};
    // The first cell record read back; empty: a card's settings are taken from its type.
    std::span<const std::uint8_t> cellRecord;
};

class CommandPointCompiler
{
public:
    explicit CommandPointCompiler(platform::db::Connection &db)
        : m_db(db), m_singlePoints(db, "SINGLEPOINTINFORMATION", "INDICESPI")
    {}
    virtual ~CommandPointCompiler() = default;
    CommandPointCompiler(const CommandPointCompiler &) = delete;
    CommandPointCompiler &operator=(const CommandPointCompiler &) = delete;

    // Fills the set with the commands of one variant. A command without an IEC_ADDR_LIST row is
    // left out with a compile message. Database errors propagate.
    bool Compile(CommandCompileContext &ctx, int cell, int variant);
    std::size_t GetRecordCount() const { return m_set.size(); }
    // The table in ascending point number, ending points filled in; its points registered.
    PointTable WriteTable(PointIndexRegistry &registry) const;

    // Takes a table read back: false (with a message) when its code, record size or data do
    // not fit this kind. Registers the point numbers.
    bool ReadTable(const PointTable &table, PointIndexRegistry &registry, RestoreLog &log);
    // Writes the records taken by ReadTable; false when a record or link was skipped.
    bool RestoreToDb(const CommandRestoreLinks &links, RestoreLog &log);

    const CommandKind &kind() const { return m_kind; }
    const std::map<std::uint32_t, CommandEntry> &records() const { return m_set; }

    // The kind's sources in reading order; public so that tests can check each one's SQL.
    virtual std::vector<CommandSource> Sources(CommandCompileContext &ctx) = 0;

    // The plant's cards the restore looks its points up in, shared by the tables of one
    // restore; read from the plant at the first look-up when none is given.
    void setRestoreCards(std::shared_ptr<const RestoreCards> cards) { m_cards = std::move(cards); }

protected:
    const RestoreCards &cards();

    // Every row of every source, before the variant is looked at.
    virtual void SeeRow(CommandCompileContext &, const CommandEntry &, bool /*firstSeen*/) {}
    // Entries that come from no source row (added after the sources).
    virtual void AddOwnRecords(CommandCompileContext &, std::map<std::uint32_t, CommandEntry> &) {}
    virtual bool RestoreRecord(std::span<const std::uint8_t> record, int variant,
                               const CommandRestoreLinks &links, RestoreLog &log) = 0;

    // TREAT of centres 0-7 from the first treatment word and the print/log flags of the row.
    void RestoreTreatment(std::uint32_t pointNumber, std::uint32_t w0);

    platform::db::Connection &m_db;
    CommandKind m_kind;
    int m_variant = 0;
    // The single points the commands' feedback links name, restored before the commands.
    PointRowIds m_singlePoints;

private:
    std::shared_ptr<const RestoreCards> m_cards;
    std::map<std::uint32_t, CommandEntry> m_set;
    std::vector<std::vector<std::uint8_t>> m_readBack;
};

// The zone of a read-back zone field: the 1-based zone whose single point it is, 0 for none.
int FindZoneSlot(const CommandRestoreLinks &links, std::uint32_t zoneField);

} // namespace dbpush
