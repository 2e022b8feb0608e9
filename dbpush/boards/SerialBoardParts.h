// What the header-less serial boards share: the BRIX card ("BRIX"), the Marlux card ("ATSD")
// and the Modbus P/B cards ("MODB", "MODP"): the plant's lines, slaves, diagnostic points and
// slave ranges of a card, and the rows they restore. The blobs' bytes are their layouts'
// (BrixBlobLayout, MarluxBlobLayout, ModbusDcsBlobLayout).
//
// A line bound to a port and its backup port (two PARMS_BIND_Elkan rows, or BACKUP set) is one
// record at its first port. Slaves are numbered 1, 2 ... over the card.
#pragma once

#include "image/MarluxBlobLayout.h"

#include "platform/db/RowInsert.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::db {
class Value;
}

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

// One line of the card, as COMP_LINES_ElkanBRIX gives it.
struct SerialLine
{
    int id = 0;
    int type = 0;
    int port = 0;
    int backup = 0; // BACKUP of the first port's row, or 1 when a second port is bound
    int baud = 0;
    int parity = 0;
    int stop = 0;
    int serType = 0;
};

// A Modbus slave's configured address ranges, in the order MSP, MDP, MME, MBO, MIT, CSC, CDC,
// CSE, CBO; a range without its low column is (0, 0).
enum class SlaveRange { MSP, MDP, MME, MBO, MIT, CSC, CDC, CSE, CBO, None };
using SlaveRangeTable = std::array<std::pair<std::uint16_t, std::uint16_t>, 9>;

// A board build of the serial family: the card's numbering and the slaves' range tables.
struct SerialBuild
{
    BoardBuild &b;
    std::map<std::pair<int, int>, SlaveRangeTable> ranges; // (line id, slave address)
};

class SerialBoardParts
{
public:
    // Line kind of a TYPE on this card, 0 when the card takes no such line.
    using LineKind = std::function<int(int type)>;
    // The card's lines, numbered 1, 2 ... in b; nullopt when the plant has no serial line rows.
    static std::optional<std::vector<SerialLine>> ReadLines(BoardBuild &b, const LineKind &kind);

    // A slave of the card's lines, numbered 1, 2 ... in b, with its address-alarm point.
    struct Slave
    {
        int lineId = 0, type = 0, address = 0;
        std::uint16_t line = 0, number = 0;
        std::uint32_t alarmPoint = 0;
        bool alarmWtt = false;
    };
    // slaveSql yields ID_LINEA, SLAVE_ADDR of every remote slave of the plant.
    static std::vector<Slave> ReadSlaves(BoardBuild &b, const std::string &slaveSql);
    // Appends a blob's slave record with the head fields of s; the body is the caller's.
    template <class Record> static Record &AddSlave(std::vector<Record> &records, const Slave &s)
    {
        Record &r = records.emplace_back();
        r.line = s.line;
        r.number = s.number;
        r.alarmPoint = s.alarmPoint;
        r.alarmWtt = s.alarmWtt ? 1 : 0;
        return r;
    }

    // The four entries of the diagnostic-point block, in block order.
    static image::MarluxBlobLayout::Diag ReadDiagPoints(BoardBuild &b);

    // The Modbus range items of a slave's SLAVES_MODBUS row: (kind, low, high) in blob order,
    // and its table; empty when the slave has no row.
    struct Item
    {
        std::uint16_t kind, low, high;
    };
    static std::optional<std::vector<Item>> ReadSlaveRanges(SerialBuild &s, int lineId,
                                                            int slaveAddress, bool withDoubleCommands);

    // Checks a point's register address against its slave's range; typeCode picks the range.
    static void CheckAddress(SerialBuild &s, int lineId, int slaveAddress, int typeCode,
                             std::uint32_t address, int iecIndex);

    // --- restore ---

    // The compile numbers a card's lines by port and its slaves in the order of their lines'
    // ids: the lines with slaves take their new ids in the slaves' order, so that the slaves
    // keep their numbers; the other lines follow by line number.
    template <class Line, class Slave>
    static std::vector<const Line *> InSlaveOrder(const std::vector<Line> &lines,
                                                  const std::vector<Slave> &slaves)
    {
        std::vector<const Line *> order;
        const auto take = [&](std::uint16_t number) {
            for (const Line &l : lines)
                if (l.number == number && std::find(order.begin(), order.end(), &l) == order.end())
                    order.push_back(&l);
        };
        for (const Slave &s : slaves)
            take(s.line);
        for (const Line &l : lines)
            take(l.number);
        return order;
    }
    // A new PROTOCOLS row of TYPE for the line number; returns its ID.
    static long long NewLine(BoardRestoreContext &ctx, int lineNumber, int type);
    // Binding rows for ports first..last (one row when last < first).
    static void Bind(BoardRestoreContext &ctx, long long lineId, long long cardId, int first,
                     int last, int baud, int parity, int stop, int data, int serType);
    // The SLAVES_MODBUS (low, high) columns of a range kind; nullopt for another kind.
    static std::optional<std::pair<const char *, const char *>> RangeColumns(std::uint16_t kind);
    // Puts a range's (low, high) columns into a slave row; a later range of one kind overrides
    // an earlier one. A kind without columns puts nothing.
    static void PutRangeColumns(platform::db::ColumnValues &row, std::uint16_t kind,
                                std::uint16_t low, std::uint16_t high);
    // Address-alarm row of a slave record, when the record names a point.
    static void RestoreAlarm(BoardRestoreContext &ctx, int lineNumber, int slaveAddress,
                             std::uint32_t point, bool wtt);
    static void RestoreDiagPoints(BoardRestoreContext &ctx,
                                  const image::MarluxBlobLayout::Diag &points, long long cardId);
    // ID of the point row that lookup (one ? for the number) finds; a message when none.
    static std::optional<long long> PointId(BoardRestoreContext &ctx, const char *lookup,
                                            int number, const char *table);
    static void RestoreMeasureTreatment(BoardRestoreContext &ctx, int number,
                                        std::vector<std::pair<std::string, platform::db::Value>> &cols);
};

} // namespace dbpush
