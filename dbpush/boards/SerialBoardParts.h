// What the header-less serial boards share: the BRIX card ("BRIX"), the Marlux card ("ATSD")
// and the Modbus P/B cards ("MODB", "MODP").
//
// Line section: BE16 count, then 134-byte records:
//    0   2   line number (1, 2 ... on the card)
//    2   2   line kind
//    4   2   128, the body length
//    6 128   body by kind
// A line bound to a port and its backup port (two PARMS_BIND_Elkan rows, or BACKUP set) is one
// record at its first port.
//
// Slave section: BE16 count, then 268-byte records:
//    0   2   line number
//    2   2   slave number (1, 2 ... over the card)
//    4   4   BE32 point number of the slave's address-alarm single point, 0 when none
//    8   1   1 when that point has a time tag
//   10   2   body length B (BRIX 124, Marlux 56, Modbus P/B 50, else 0)
//   12 256   body, zero after B bytes
//
// Diagnostic-point block (Marlux, Modbus P/B), 20 bytes:
//    0   2   20
//    2   4 x (1 present, [1 zero only for the first], 2 point number, 1 time tag): the entries
//            at 2/4/6, 7/8/10, 11/12/14, 15/16/18 are TIPOGUASTO 1000 this card, 1000 next
//            slot, 1001 this card, 1001 next slot
//
// Point part: 1 byte 0, 1 byte section count, then sections of: 1 byte code, BE16 record count,
// BE32 record bytes, the records.
#pragma once

#include "platform/db/RowInsert.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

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
    static constexpr std::size_t kLineRecord = 134;
    static constexpr std::size_t kLineBody = 128;
    static constexpr std::size_t kSlaveRecord = 268;
    static constexpr std::size_t kDiagBlock = 20;

    // Line kind of a TYPE on this card, 0 when the card takes no such line.
    using LineKind = std::function<int(int type)>;
    using LineBody = std::function<void(platform::ByteWriter &body, const SerialLine &line)>;
    // The card's lines, numbered 1, 2 ... in b; nullopt when the plant has no serial line rows.
    static std::optional<std::vector<SerialLine>> ReadLines(BoardBuild &b, const LineKind &kind);
    // The card's lines; false when the plant has no serial line rows at all.
    static bool WriteLines(BoardBuild &b, platform::ByteWriter &out, const LineKind &kind,
                           const LineBody &body);

    // Writes the body for (line id, TYPE, slave address) and returns its length (at most 256).
    using SlaveBody = std::function<std::uint16_t(platform::ByteWriter &body, int lineId,
                                                  int type, int slaveAddress)>;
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
    static void WriteSlaves(BoardBuild &b, platform::ByteWriter &out, const std::string &slaveSql,
                            const SlaveBody &body);

    static void WriteDiagBlock(BoardBuild &b, platform::ByteWriter &out);
    // The four entries of the diagnostic-point block, in block order.
    struct DiagPoint
    {
        bool present = false;
        std::uint16_t point = 0;
        bool wtt = false;
    };
    static std::array<DiagPoint, 4> ReadDiagPoints(BoardBuild &b);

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

    // One point section: code, count, byte length, records.
    static void WriteSection(platform::ByteWriter &out, std::uint8_t code,
                             const platform::ByteWriter &records, std::uint16_t count);

    // --- restore ---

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
    static void RestoreDiagBlock(BoardRestoreContext &ctx, platform::ByteReader &in,
                                 long long cardId);
    static void RestoreDiagPoints(BoardRestoreContext &ctx, const std::array<DiagPoint, 4> &points,
                                  long long cardId);
    // ID of the point row that lookup (one ? for the number) finds; a message when none.
    static std::optional<long long> PointId(BoardRestoreContext &ctx, const char *lookup,
                                            int number, const char *table);
    // Reads a section head and checks that count records of stride bytes follow.
    static std::uint16_t SectionHead(platform::ByteReader &in, std::size_t stride);
    static void RestoreMeasureTreatment(BoardRestoreContext &ctx, int number,
                                        std::vector<std::pair<std::string, platform::db::Value>> &cols);
};

} // namespace dbpush
