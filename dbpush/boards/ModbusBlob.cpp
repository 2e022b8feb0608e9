#include "dbpush/boards/ModbusBlob.h"

#include "dbpush/imagefile/BoardBlob.h"
#include "dbpush/boards/BoardBlock.h"
#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSources.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/Ipv4Text.h"
#include "dbpush/boards/ModbusLineRecord.h"
#include "dbpush/boards/ModbusPointSections.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <string>

namespace dbpush {
namespace {

using platform::ByteReader;
using platform::ByteWriter;
using platform::db::Recordset;

constexpr int kSingle = 1, kDouble = 2, kMeasure = 4, kFloat = 6, kSetPoint = 101,
              kBitOutput = 102;

// The register columns of one serial-point table, read once per card.
struct RegisterRow
{
    int line, slave, function;
    std::uint32_t address, address2;
    // -1 NULL, 0 false, 1 true.
    int tmsf;
};

struct CardRegisters
{
    std::vector<RegisterRow> sp, dp, me, commandsBo, commandsSe;
};

std::vector<RegisterRow> readRegisters(BoardBuild &b, const char *sql, bool second, bool tmsf)
{
    std::vector<RegisterRow> rows;
    Recordset rs(b.db, sql);
    for (; !rs.eof(); rs.moveNext()) {
        const int line = BoardSql::Int(rs, "ID_LINEA");
        if (!b.ownsLine(line))
            continue;
        RegisterRow r{line,
                      BoardSql::Int(rs, "SLAVE_ADDR"),
                      rs.hasField("READ_FUNC") ? BoardSql::Int(rs, "READ_FUNC") : 0,
                      static_cast<std::uint32_t>(BoardSql::Int(rs, "POINT_ADDR")),
                      second ? static_cast<std::uint32_t>(BoardSql::Int(rs, "POINT_ADDR_2")) : 0,
                      -1};
        if (tmsf) {
            const auto v = rs.field("TMSF");
            r.tmsf = v.isNull() ? -1 : (v.toInt() != 0 ? 1 : 0);
        }
        rows.push_back(r);
    }
    return rows;
}

CardRegisters readCardRegisters(BoardBuild &b)
{
    CardRegisters c;
    c.sp = readRegisters(b, "SELECT ID_LINEA, SLAVE_ADDR, READ_FUNC, POINT_ADDR FROM BRIX_M_SP",
                         false, false);
    c.dp = readRegisters(
        b, "SELECT ID_LINEA, SLAVE_ADDR, READ_FUNC, POINT_ADDR, POINT_ADDR_2 FROM BRIX_M_DP",
        true, false);
    c.me = readRegisters(
        b, "SELECT ID_LINEA, SLAVE_ADDR, READ_FUNC, POINT_ADDR, TMSF FROM BRIX_M_ME", false,
        true);
    c.commandsBo = readRegisters(
        b, "SELECT ID_LINEA, SLAVE_ADDR, POINT_ADDR FROM BRIX_C_BO WHERE POINT_ADDR > 0", false,
        false);
    c.commandsSe = readRegisters(
        b, "SELECT ID_LINEA, SLAVE_ADDR, POINT_ADDR FROM BRIX_C_SE WHERE POINT_ADDR > 0", false,
        false);
    return c;
}

using Registers = std::map<std::uint32_t, int>;

// Adds the registers of the slave's rows; a register added again takes the later kind.
// function < 0: every function code (commands). tmsf: -1 every row, else only rows with it.
void collect(const std::vector<RegisterRow> &rows, int line, int slave, int function, int kind,
             Registers &regs, int tmsf = -1, bool second = false)
{
    for (const RegisterRow &r : rows) {
        if (r.line != line || r.slave != slave || (function >= 0 && r.function != function))
            continue;
        if (tmsf >= 0 && r.tmsf != tmsf)
            continue;
        regs[r.address] = kind;
        if (second)
            regs[r.address2] = kind;
        if (kind == kFloat)
            regs[r.address + 1] = kind;
    }
}

struct Alarm
{
    std::uint16_t point = 0;
    bool wtt = false;
};

// (line, slave key) -> the first address-alarm point bound to the slave.
std::map<std::pair<int, int>, Alarm> readAlarms(BoardBuild &b, const char *sql)
{
    std::map<std::pair<int, int>, Alarm> alarms;
    Recordset rs(b.db, sql);
    for (; !rs.eof(); rs.moveNext()) {
        const std::pair<int, int> key{BoardSql::Int(rs, "ID_LINEA"),
                                      BoardSql::Int(rs, "SLAVE_ADDR")};
        if (alarms.count(key))
            continue;
        alarms[key] = Alarm{b.point(BoardSql::Int(rs, "IndiceSPI")), BoardSql::Bool(rs, "WTT")};
    }
    return alarms;
}

std::uint16_t writeLines(BoardBuild &b, ByteWriter &out, bool ethernet, bool doubleCard)
{
    int n = 1;
    for (const CDAO_ConfLineElkanBRIX &line : BoardSources::ElkanLines(b)) {
        if (line.m_TYPE != 11 && line.m_TYPE != 12)
            continue;
        b.lineNumbers[line.m_ID] = n;
        b.lineTypes[line.m_ID] = line.m_TYPE;
        const int kind = ethernet && line.m_TYPE == 12 ? 9 : 8;
        b.switchTimeout = ModbusLineRecord::WriteSerial(
            b, out, n, kind, line,
            ethernet ? ModbusLineRecord::Serial::Ethernet : ModbusLineRecord::Serial::Full);
        ++n;
    }
    if (ethernet) {
        Recordset tcp(b.db,
                      "SELECT PROTOCOLS.ID, PROTOCOLS.TYPE, PARMS_BIND_Frenn_ETH.ID_SK, "
                      "Equipaggiamento.IndiceSubtelaio, Equipaggiamento.PostoCarta FROM PROTOCOLS "
                      "INNER JOIN (Equipaggiamento INNER JOIN PARMS_BIND_Frenn_ETH ON "
                      "Equipaggiamento.Id_scheda = PARMS_BIND_Frenn_ETH.ID_SK) ON PROTOCOLS.ID = "
                      "PARMS_BIND_Frenn_ETH.ID_PROT GROUP BY PROTOCOLS.ID, PROTOCOLS.TYPE, "
                      "PARMS_BIND_Frenn_ETH.ID_SK, Equipaggiamento.IndiceSubtelaio, "
                      "Equipaggiamento.PostoCarta ORDER BY PROTOCOLS.ID");
        for (; !tcp.eof(); tcp.moveNext()) {
            if (BoardSql::Int(tcp, "IndiceSubtelaio") != b.card.subrack ||
                BoardSql::Int(tcp, "PostoCarta") != b.card.slot || BoardSql::Int(tcp, "TYPE") != 21)
                continue;
            const int id = BoardSql::Int(tcp, "ID");
            b.lineNumbers[id] = n;
            b.lineTypes[id] = 21;
            b.switchTimeout = ModbusLineRecord::WriteTcp(b, out, n, id, doubleCard);
            ++n;
        }
    }
    return static_cast<std::uint16_t>(n - 1);
}

// The slave records, filling the card's poll entries; returns the slave count.
std::uint16_t writeSlaves(BoardBuild &b, ByteWriter &out, bool ethernet,
                          std::vector<ModbusBlob::PollEntry> &entries)
{
    const CardRegisters regs = readCardRegisters(b);
    auto alarms = readAlarms(b, "SELECT * FROM [Qry_ALL_IND_BRIX]");
    if (ethernet)
        for (const auto &[key, alarm] : readAlarms(b, "SELECT * FROM QRY_ALL_IND_Frenn"))
            alarms[key] = alarm;

    int s = 1;
    Recordset slaves(b.db, "SELECT * FROM SLAVES_MODBUS ORDER BY ID");
    for (; !slaves.eof(); slaves.moveNext()) {
        const int line = BoardSql::Int(slaves, "ID_PROT");
        if (!b.ownsLine(line))
            continue;
        const int type = b.lineTypes[line];
        const int address = BoardSql::Int(slaves, "SLV_ADDR");
        const int key = ethernet && type == 21 ? BoardSql::Int(slaves, "NUM_SLV") : address;
        b.frontendNumbers[{line, key}] = s;

        const std::size_t first = entries.size();
        Registers r;
        const bool master = type == 11 || (ethernet && type == 21);
        if (master) {
            for (int f = 1; f <= 4; ++f) {
                r.clear();
                collect(regs.sp, line, key, f, kSingle, r);
                collect(regs.dp, line, key, f, kDouble, r, -1, true);
                if (f == 3 || f == 4) {
                    if (ethernet) {
                        collect(regs.me, line, key, f, kMeasure, r);
                    } else {
                        collect(regs.me, line, key, f, kMeasure, r, 0);
                        collect(regs.me, line, key, f, kFloat, r, 1);
                    }
                }
                ModbusBlob::BuildPollEntries(r, f, entries);
            }
        } else if (type == 12) {
            r.clear();
            collect(regs.sp, line, key, 5, kSingle, r);
            ModbusBlob::BuildPollEntries(r, 5, entries);
            r.clear();
            collect(regs.me, line, key, 6, kMeasure, r);
            ModbusBlob::BuildPollEntries(r, 6, entries);
            r.clear();
            collect(regs.commandsBo, line, key, -1, kBitOutput, r);
            ModbusBlob::BuildPollEntries(r, BoardSql::Int(slaves, "FUN_READ_DIG"), entries);
            r.clear();
            collect(regs.commandsSe, line, key, -1, kSetPoint, r);
            ModbusBlob::BuildPollEntries(r, BoardSql::Int(slaves, "FUN_READ_ANA"), entries);
        }
        const std::size_t count = entries.size() - first;
        if (count > 0xFF)
            b.problems.report("SLAVES_MODBUS", "ID = " + std::to_string(BoardSql::Int(slaves, "ID")),
                              "the slave needs " + std::to_string(count) +
                                  " poll entries, its record counts at most 255");

        const auto alarm = alarms.find({line, key});
        const Alarm a = alarm == alarms.end() ? Alarm{} : alarm->second;
        out.u16be(ethernet ? 22 : 18);
        out.u16be(static_cast<std::uint16_t>(b.lineNumber(line)));
        out.u16be(static_cast<std::uint16_t>(s));
        if (ethernet)
            out.u32be(Ipv4Text::Parse(BoardSql::Text(slaves, "REM_IP_ADDR")));
        out.u32be(a.point);
        out.u8(a.wtt ? 1 : 0);
        out.u8(0);
        out.u8(static_cast<std::uint8_t>(address));
        out.u8(static_cast<std::uint8_t>(count));
        if (ethernet)
            out.u8(static_cast<std::uint8_t>(BoardSql::Int(slaves, "READ_EXC_REG")));
        else
            out.u8(static_cast<std::uint8_t>((BoardSql::Int(slaves, "READ_EXC_REG") != 0 ? 1 : 0) |
                                             (BoardSql::Bool(slaves, "DISABLE_EXC_REPLY") ? 2 : 0)));
        out.u8(0);
        out.u16be(static_cast<std::uint16_t>(first));
        ++s;
    }
    return static_cast<std::uint16_t>(s - 1);
}

void writePollTable(ByteWriter &out, const std::vector<ModbusBlob::PollEntry> &entries)
{
    for (const ModbusBlob::PollEntry &e : entries) {
        out.u8(static_cast<std::uint8_t>(e.kind));
        out.u8(static_cast<std::uint8_t>(e.function));
        out.u16be(static_cast<std::uint16_t>(e.first));
        out.u16be(static_cast<std::uint16_t>(e.last));
        out.u16be(static_cast<std::uint16_t>(e.last - e.first + 1));
        out.zeros(4);
    }
}

void restoreLines(BoardRestoreContext &ctx, ByteReader &in, int cardId, std::uint16_t count,
                  bool ethernet, bool doubleCard)
{
    in.checkCount(count, 8, "line records");
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t at = in.offset();
        const std::uint16_t length = in.u16be("line record length");
        if (length < 8)
            throw platform::FormatError(at, "line record length",
                                        "is " + std::to_string(length) + ", below 8");
        const int number = in.u16be("line number");
        const int kind = in.u16be("line kind");
        ByteReader rec = in.sub(length - 6, "line record");
        const bool known = ethernet ? (kind >= 8 && kind <= 10) : kind == 8;
        if (!known)
            continue; // another card program's line: stepped over by its length
        rec.u16be("parameter block length");
        ByteReader params = rec.sub(ModbusLineRecord::kParams, "line parameter block");
        if (!ethernet) {
            ctx.lineKinds[number] = 11;
            ModbusLineRecord::RestoreSerial(ctx, params, cardId, number, 0,
                                            ModbusLineRecord::Serial::Full);
        } else if (kind == 10) {
            ctx.lineKinds[number] = 21;
            ModbusLineRecord::RestoreTcp(ctx, params, cardId, number, doubleCard);
        } else {
            ctx.lineKinds[number] = kind == 8 ? 11 : 12;
            ModbusLineRecord::RestoreSerial(ctx, params, cardId, number, ctx.lineKinds[number],
                                            ModbusLineRecord::Serial::Ethernet);
        }
    }
}

void restoreSlaves(BoardRestoreContext &ctx, ByteReader &in, std::uint16_t count,
                   std::uint16_t pollBytes, bool ethernet)
{
    const std::size_t minimum = ethernet ? 22 : 18;
    in.checkCount(count, minimum, "slave records");
    std::vector<ByteReader> records;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t at = in.offset();
        const std::uint16_t length = in.u16be("slave record length");
        if (length < minimum)
            throw platform::FormatError(at, "slave record length",
                                        "is " + std::to_string(length) + ", below " +
                                            std::to_string(minimum));
        records.push_back(in.sub(length - 2, "slave record"));
    }
    const std::size_t pollAt = in.offset();
    const std::vector<std::uint8_t> poll = in.bytes(pollBytes, "poll table");

    std::map<int, int> numbers; // PROTOCOLS.ID -> next NUM_SLV
    for (ByteReader &rec : records) {
        const int line = rec.u16be("slave line");
        const int slave = rec.u16be("slave number");
        std::string remote;
        if (ethernet)
            remote = Ipv4Text::Format(rec.u32be("REM_IP_ADDR"));
        const std::uint16_t alarm = static_cast<std::uint16_t>(rec.u32be("alarm point") & 0xFFFF);
        const bool alarmWtt = rec.u8("alarm WTT") != 0;
        rec.u8("spare");
        const int address = rec.u8("SLV_ADDR");
        const int entryCount = rec.u8("poll entry count");
        const int flags = rec.u8("exception flags");
        rec.u8("spare");
        const int firstEntry = rec.u16be("first poll entry");

        const int lineId = ctx.lineId(line);
        const int numSlv = numbers[lineId]++;
        const bool tcp = ethernet && ctx.lineKinds.count(line) && ctx.lineKinds.at(line) == 21;
        const int key = tcp ? numSlv : address;
        ctx.slaveAddresses[{line, slave}] = key;

        // The command function codes come back from the slave's poll entries.
        int funDig = 2, funAna = 4;
        ByteReader entries(poll, pollAt);
        entries.skip(static_cast<std::size_t>(firstEntry) * 12, "poll entries before the slave's");
        for (int e = 0; e < entryCount; ++e) {
            ByteReader entry = entries.sub(12, "poll entry");
            const int kind = entry.u8("poll entry kind");
            const int function = entry.u8("poll entry function");
            if (kind == kBitOutput)
                funDig = function;
            else if (kind == kSetPoint)
                funAna = function;
        }

        BoardSql::Columns cols = {{"ID_PROT", lineId},       {"NUM_SLV", numSlv},
                                  {"SLV_ADDR", address},     {"FUN_READ_DIG", funDig},
                                  {"FUN_READ_ANA", funAna}};
        if (ethernet) {
            cols.push_back({"READ_EXC_REG", flags});
            cols.push_back({"REM_IP_ADDR", remote});
        } else {
            cols.push_back({"READ_EXC_REG", flags & ~2});
            cols.push_back({"DISABLE_EXC_REPLY", (flags & 2) != 0});
        }
        platform::db::insertRow(ctx.db, "SLAVES_MODBUS", cols);

        if (alarm == 0)
            continue;
        const long long id = ctx.singlePoints.idOf(alarm, alarmWtt);
        if (!id) {
            ctx.messages.push_back("address-alarm point " + std::to_string(alarm) + " of slave " +
                                   std::to_string(slave) + " does not exist; the alarm was not "
                                   "linked");
            continue;
        }
        platform::db::insertRow(ctx.db, "TABELLA_ALLIND_BRIX",
                         {{"ID_LINEA", lineId}, {"SLAVE_ADDR", key}, {"ID_PT", id}});
    }
}

} // namespace

void ModbusBlob::BuildPollEntries(const Registers &registers, int function,
                                  std::vector<PollEntry> &entries)
{
    const std::uint32_t limit = function == 1 || function == 2 || function == 5   ? 512
                                : function == 3 || function == 4 || function == 6 ? 32
                                                                                  : 0;
    int kind = 0;
    std::uint32_t start = 0, previous = 0;
    bool seen = false;
    for (const auto &[r, k] : registers) {
        seen = true;
        if (k != kind || r - start >= limit) {
            if (kind != 0)
                entries.push_back({start, previous, function, kind});
            start = r;
        }
        kind = k;
        previous = r;
    }
    if (seen)
        entries.push_back({start, previous, function, kind});
}

std::optional<std::vector<std::uint8_t>> ModbusBlob::Build(BoardBuild &b, bool ethernet,
                                                           bool doubleCard)
{
    ByteWriter out;
    BoardBlob::WriteHeader(out);
    out.fixedText(ethernet ? (doubleCard ? "METD" : "METH") : (doubleCard ? "MDBD" : "MDBS"), 4);
    const std::size_t block = out.pos();
    GenericBoardBlock::Write(b, out, doubleCard, false);
    const std::uint16_t lines = writeLines(b, out, ethernet, doubleCard);
    if (lines == 0)
        return std::nullopt;
    out.patchU16be(block + GenericBoardBlock::kLineCount, lines);
    if (doubleCard)
        out.patchU16be(block + GenericBoardBlock::kSwitchTimeout,
                       static_cast<std::uint16_t>(b.switchTimeout));
    std::vector<PollEntry> entries;
    out.patchU16be(block + GenericBoardBlock::kSlaveCount, writeSlaves(b, out, ethernet, entries));
    if (entries.size() * 12 > 0xFFFF)
        b.problems.report("SLAVES_MODBUS", "all slaves of " + std::string(ethernet ? "the Ethernet" : "the serial") + " card",
                          "the poll table takes " + std::to_string(entries.size() * 12) +
                              " bytes, its size word counts at most 65535");
    out.patchU16be(block + GenericBoardBlock::kPollBytes,
                   static_cast<std::uint16_t>(entries.size() * 12));
    writePollTable(out, entries);
    out.patchU16be(block + GenericBoardBlock::kSectionCount,
                   ethernet ? ModbusPointSections::kEthernetSections
                            : ModbusPointSections::kSerialSections);
    ModbusPointSections::Write(b, out, ethernet);
    return out.take();
}

void ModbusBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                         std::size_t baseOffset, int cardId, bool ethernet, bool doubleCard)
{
    ByteReader in(body, baseOffset);
    const GenericBoardBlock::Counts c =
        GenericBoardBlock::Restore(ctx, in, cardId, doubleCard, false);
    restoreLines(ctx, in, cardId, c.lines, ethernet, doubleCard);
    restoreSlaves(ctx, in, c.slaves, c.pollBytes, ethernet);
    ModbusPointSections::Restore(ctx, in, c.sections, ethernet);
}

} // namespace dbpush
