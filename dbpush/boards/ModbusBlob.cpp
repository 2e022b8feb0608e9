#include "dbpush/boards/ModbusBlob.h"

#include "image/BoardBlob.h"
#include "dbpush/boards/BoardBlock.h"
#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSources.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/Ipv4Text.h"
#include "dbpush/boards/ModbusLineRecord.h"
#include "dbpush/boards/ModbusPointSections.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/ModbusBlobLayout.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dbpush {
namespace {

using platform::db::Recordset;
using Fields = image::ModbusBlobFields;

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

void fillLines(BoardBuild &b, Fields &f)
{
    const bool ethernet = f.ethernet;
    int n = 1;
    for (const CDAO_ConfLineElkanBRIX &line : BoardSources::ElkanLines(b)) {
        if (line.m_TYPE != 11 && line.m_TYPE != 12)
            continue;
        b.lineNumbers[line.m_ID] = n;
        b.lineTypes[line.m_ID] = line.m_TYPE;
        Fields::Line l;
        l.number = static_cast<std::uint16_t>(n);
        l.kind = static_cast<std::uint16_t>(ethernet && line.m_TYPE == 12 ? 9 : 8);
        int switchTimeout = 0;
        l.serial = ModbusLineRecord::SerialFields(
            b, line, ethernet ? ModbusLineRecord::Serial::Ethernet : ModbusLineRecord::Serial::Full,
            switchTimeout);
        b.switchTimeout = switchTimeout;
        f.lines.push_back(l);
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
            Fields::Line l;
            l.number = static_cast<std::uint16_t>(n);
            l.kind = image::ModbusLineRecordLayout::kTcpKind;
            int switchTimeout = 0;
            l.tcp = ModbusLineRecord::TcpFields(b, id, f.doubleCard, switchTimeout);
            b.switchTimeout = switchTimeout;
            f.lines.push_back(l);
            ++n;
        }
    }
}

// The slave records, filling the card's poll entries.
void fillSlaves(BoardBuild &b, Fields &f, std::vector<ModbusBlob::PollEntry> &entries)
{
    const bool ethernet = f.ethernet;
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
        Fields::Slave &slave = f.slaves.emplace_back();
        slave.line = static_cast<std::uint16_t>(b.lineNumber(line));
        slave.number = static_cast<std::uint16_t>(s);
        if (ethernet)
            slave.remoteIp = Ipv4Text::Parse(BoardSql::Text(slaves, "REM_IP_ADDR"));
        slave.alarmPoint = a.point;
        slave.alarmWtt = a.wtt ? 1 : 0;
        slave.address = static_cast<std::uint8_t>(address);
        slave.entryCount = static_cast<std::uint8_t>(count);
        if (ethernet)
            slave.flags = static_cast<std::uint8_t>(BoardSql::Int(slaves, "READ_EXC_REG"));
        else
            slave.flags =
                static_cast<std::uint8_t>((BoardSql::Int(slaves, "READ_EXC_REG") != 0 ? 1 : 0) |
                                          (BoardSql::Bool(slaves, "DISABLE_EXC_REPLY") ? 2 : 0));
        slave.firstEntry = static_cast<std::uint16_t>(first);
        ++s;
    }
}

std::vector<Fields::PollEntry> pollTableOf(const std::vector<ModbusBlob::PollEntry> &entries)
{
    std::vector<Fields::PollEntry> table;
    for (const ModbusBlob::PollEntry &e : entries)
        table.push_back({static_cast<std::uint8_t>(e.kind), static_cast<std::uint8_t>(e.function),
                         static_cast<std::uint16_t>(e.first), static_cast<std::uint16_t>(e.last),
                         static_cast<std::uint16_t>(e.last - e.first + 1)});
    return table;
}

// Each point record of the blob's sections whose point's own record the image holds: its line
// number, its slave number, and that record.
template <class Visit>
void forEachOwnRecord(const BoardRestoreContext &ctx, const Fields &f, const Visit &visit)
{
    const auto each = [&](const auto &records) {
        for (const auto &r : records) {
            const auto own = ctx.linePointRecords.find(r.point);
            if (own != ctx.linePointRecords.end())
                visit(int(r.line), int(r.slave), own->second);
        }
    };
    for (const Fields::PointSection &s : f.sections) {
        each(s.points);
        each(s.doubles);
        each(s.measures);
        each(s.floats);
    }
}

// The card's lines in the order of the ids their points' own records hold, the lines without
// points after them by line number: the compile numbers the serial lines before the TCP ones,
// and the new ids, which the next image's point records hold, must keep the plant's order.
std::vector<const Fields::Line *> inIdOrder(const BoardRestoreContext &ctx, const Fields &f)
{
    std::map<int, int> firstId; // line number -> lowest ID_LINEA its points' records hold
    forEachOwnRecord(ctx, f, [&](int line, int, const BoardRestoreContext::LinePointRecord &own) {
        if (own.lineId == 0)
            return;
        const auto [it, added] = firstId.emplace(line, own.lineId);
        if (!added)
            it->second = std::min(it->second, own.lineId);
    });
    std::vector<const Fields::Line *> order;
    for (const Fields::Line &l : f.lines)
        order.push_back(&l);
    std::stable_sort(order.begin(), order.end(), [&](const Fields::Line *a, const Fields::Line *b) {
        const auto ia = firstId.find(a->number), ib = firstId.find(b->number);
        if (ia == firstId.end() || ib == firstId.end())
            return ia != firstId.end() && ib == firstId.end();
        return ia->second < ib->second;
    });
    return order;
}

void restoreLines(BoardRestoreContext &ctx, const Fields &f, int cardId)
{
    for (const Fields::Line *line : inIdOrder(ctx, f)) {
        const Fields::Line &l = *line;
        if (!f.ethernet) {
            ctx.lineKinds[l.number] = 11;
            ModbusLineRecord::RestoreSerial(ctx, l.serial, cardId, l.number, 0,
                                            ModbusLineRecord::Serial::Full);
        } else if (l.kind == image::ModbusLineRecordLayout::kTcpKind) {
            ctx.lineKinds[l.number] = 21;
            ModbusLineRecord::RestoreTcp(ctx, l.tcp, cardId, l.number, f.doubleCard);
        } else {
            ctx.lineKinds[l.number] = l.kind == 8 ? 11 : 12;
            ModbusLineRecord::RestoreSerial(ctx, l.serial, cardId, l.number,
                                            ctx.lineKinds[l.number],
                                            ModbusLineRecord::Serial::Ethernet);
        }
    }
}

// (line number, slave number) -> the slave's number on its Modbus TCP line, which the own
// records of the slave's points hold as their SLAVE_ADDR.
std::map<std::pair<int, int>, int> tcpSlaveNumbers(const BoardRestoreContext &ctx,
                                                   const Fields &f)
{
    std::map<std::pair<int, int>, int> out;
    forEachOwnRecord(ctx, f,
                     [&](int line, int slave, const BoardRestoreContext::LinePointRecord &own) {
                         const auto kind = ctx.lineKinds.find(line);
                         if (kind != ctx.lineKinds.end() && kind->second == 21)
                             out.emplace(std::make_pair(line, slave), own.slaveAddress);
                     });
    return out;
}

// NUM_SLV of each slave record, in record order. A Modbus TCP slave keeps the number its
// points name; any other slave (a serial one, whose number the image does not hold, or a TCP
// one without points) takes the lowest number its line has left, as the form's next slot.
std::vector<int> slaveNumbers(const BoardRestoreContext &ctx, const Fields &f)
{
    const auto known = tcpSlaveNumbers(ctx, f);
    std::map<int, std::set<int>> taken; // line number -> NUM_SLV given
    for (const Fields::Slave &rec : f.slaves) {
        const auto k = known.find({rec.line, rec.number});
        if (k != known.end())
            taken[rec.line].insert(k->second);
    }
    std::vector<int> out;
    for (const Fields::Slave &rec : f.slaves) {
        const auto k = known.find({rec.line, rec.number});
        if (k != known.end()) {
            out.push_back(k->second);
            continue;
        }
        std::set<int> &used = taken[rec.line];
        int n = 0;
        while (used.count(n))
            ++n;
        used.insert(n);
        out.push_back(n);
    }
    return out;
}

void restoreSlaves(BoardRestoreContext &ctx, const Fields &f)
{
    const bool ethernet = f.ethernet;
    const std::vector<int> numbers = slaveNumbers(ctx, f);
    for (std::size_t i = 0; i < f.slaves.size(); ++i) {
        const Fields::Slave &rec = f.slaves[i];
        const int line = rec.line;
        const int slave = rec.number;
        const std::uint16_t alarm = static_cast<std::uint16_t>(rec.alarmPoint & 0xFFFF);
        const int address = rec.address;
        const int flags = rec.flags;

        const int lineId = ctx.lineId(line);
        const int numSlv = numbers[i];
        const bool tcp = ethernet && ctx.lineKinds.count(line) && ctx.lineKinds.at(line) == 21;
        const int key = tcp ? numSlv : address;
        ctx.slaveAddresses[{line, slave}] = key;

        // The command function codes come back from the slave's poll entries (the read checked
        // that the slave's entries are in the table).
        int funDig = 2, funAna = 4;
        for (int e = rec.firstEntry; e < rec.firstEntry + rec.entryCount; ++e) {
            const Fields::PollEntry &entry = f.poll[static_cast<std::size_t>(e)];
            if (entry.kind == kBitOutput)
                funDig = entry.function;
            else if (entry.kind == kSetPoint)
                funAna = entry.function;
        }

        BoardSql::Columns cols = {{"ID_PROT", lineId},       {"NUM_SLV", numSlv},
                                  {"SLV_ADDR", address},     {"FUN_READ_DIG", funDig},
                                  {"FUN_READ_ANA", funAna}};
        if (ethernet) {
            cols.push_back({"READ_EXC_REG", flags});
            // Only a Modbus TCP slave has an address: the hub knows a slave with one by its
            // number, so a serial slave given 0.0.0.0 would lose its points at the next close.
            if (tcp)
                cols.push_back({"REM_IP_ADDR", Ipv4Text::Format(rec.remoteIp)});
        } else {
            cols.push_back({"READ_EXC_REG", flags & ~2});
            cols.push_back({"DISABLE_EXC_REPLY", (flags & 2) != 0});
            // The line form asks a master slave on the double card for a backup address, which
            // no record holds; it proposes the slave's own, and so does the rebuild.
            if (f.doubleCard)
                cols.push_back({"SLV_ADDR_BCK", address});
        }
        platform::db::insertRow(ctx.db, "SLAVES_MODBUS", cols);

        if (alarm == 0)
            continue;
        const long long id = ctx.singlePoints.idOf(alarm, rec.alarmWtt != 0);
        if (!id) {
            ctx.notRestored("address-alarm point " + std::to_string(alarm) + " of slave " +
                            std::to_string(slave) + " does not exist; the alarm was not linked");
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
    Fields f;
    f.ethernet = ethernet;
    f.doubleCard = doubleCard;
    f.block = GenericBoardBlock::Fields(b, doubleCard);
    // A card without a line yet still gets its blob: the image then names the card's type.
    fillLines(b, f);
    if (doubleCard)
        f.block.switchTimeout = static_cast<std::uint16_t>(b.switchTimeout);
    std::vector<PollEntry> entries;
    fillSlaves(b, f, entries);
    if (entries.size() * 12 > 0xFFFF)
        b.problems.report("SLAVES_MODBUS", "all slaves of " + std::string(ethernet ? "the Ethernet" : "the serial") + " card",
                          "the poll table takes " + std::to_string(entries.size() * 12) +
                              " bytes, its size word counts at most 65535");
    f.poll = pollTableOf(entries);
    ModbusPointSections::Build(b, ethernet, f.sections);
    return image::ModbusBlobLayout::Write(f);
}

void ModbusBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                         std::size_t baseOffset, int cardId, bool ethernet, bool doubleCard)
{
    const Fields f = image::ModbusBlobLayout::Read(body, baseOffset, ethernet, doubleCard);
    GenericBoardBlock::Restore(ctx, f.block, cardId, doubleCard, false);
    restoreLines(ctx, f, cardId);
    restoreSlaves(ctx, f);
    ModbusPointSections::Restore(ctx, f.sections, ethernet);
}

} // namespace dbpush
