#include "dbpush/boards/SerialBoardParts.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cstdio>

namespace dbpush {
namespace {

using platform::db::Recordset;

// SLAVES_MODBUS columns of each range, its blob kind and its place in SlaveRangeTable, in blob
// order. The Modbus P/B body has no double-command item.
struct RangeColumn
{
    const char *low, *high;
    std::uint16_t kind;
    SlaveRange slot;
};

const RangeColumn kRanges[] = {
    {"RANGE_MSP_LW", "RANGE_MSP_HI", 1, SlaveRange::MSP},
    {"RANGE_MDP_LW", "RANGE_MDP_HI", 2, SlaveRange::MDP},
    {"RANGE_MBO_LW", "RANGE_MBO_HI", 3, SlaveRange::MBO},
    {"RANGE_MME_LW", "RANGE_MME_HI", 4, SlaveRange::MME},
    {"RANGE_MIT_LW", "RANGE_MIT_HI", 5, SlaveRange::MIT},
    {"RANGE_CSC_LW", "RANGE_CSC_HI", 100, SlaveRange::CSC},
    {"RANGE_CDC_LW", "RANGE_CDC_HI", 103, SlaveRange::CDC},
    {"RANGE_CBO_LW", "RANGE_CBO_HI", 102, SlaveRange::CBO},
    {"RANGE_CSE_LW", "RANGE_CSE_HI", 101, SlaveRange::CSE},
};

struct CheckKind
{
    int typeCode;
    const char *text;
    SlaveRange range;
};

const CheckKind kChecks[] = {
    {1, "Single TS", SlaveRange::MSP},
    {2, "Double TS", SlaveRange::MDP},
    {3, "Telemeasurements", SlaveRange::MME},
    {5, "Multiple telesignal", SlaveRange::MBO},
    {6, "Integrated totals", SlaveRange::MIT},
    {7, "Single TS with time-tag", SlaveRange::MSP},
    {8, "Double TS with time-tag", SlaveRange::MDP},
    {9, "Telemeasurements with time-tag", SlaveRange::MME},
    {11, "Multiple telesignal with time-tag", SlaveRange::MBO},
    {12, "Integrated totals with time-tag", SlaveRange::MIT},
    {13, "Single command", SlaveRange::CSC},
    {14, "Double command", SlaveRange::CDC},
    {16, "Set Point", SlaveRange::CSE},
    {17, "Output signal", SlaveRange::CBO},
};

std::string format(const char *pattern, const std::string &text, int a, int b = 0, int c = 0)
{
    char line[256];
    std::snprintf(line, sizeof line, pattern, text.c_str(), a, b, c);
    return line;
}

image::MarluxBlobFields::DiagEntry diagPoint(BoardBuild &b, int fault, int slot)
{
    Recordset rs(b.db,
                 "SELECT A.INDICESPI AS INDX, A.WTT AS WTT FROM SINGLEPOINTINFORMATION AS A, "
                 "DIGITALEDIAGNOSTICA AS B, EQUIPAGGIAMENTO AS C WHERE B.TIPOGUASTO = ? AND "
                 "B.ID_SCHEDA = C.ID_SCHEDA AND C.INDICESUBTELAIO = ? AND C.POSTOCARTA = ? AND "
                 "B.INDICESPI = A.ID",
                 {fault, b.card.subrack, slot});
    if (rs.eof())
        return {};
    return {1, b.point(BoardSql::Int(rs, "INDX")),
            static_cast<std::uint8_t>(BoardSql::Bool(rs, "WTT") ? 1 : 0)};
}

} // namespace

std::optional<std::vector<SerialLine>> SerialBoardParts::ReadLines(BoardBuild &b,
                                                                   const LineKind &kind)
{
    Recordset rs(b.db, "SELECT * FROM COMP_LINES_ElkanBRIX");
    if (rs.eof())
        return std::nullopt;
    std::vector<SerialLine> lines;
    for (; !rs.eof(); rs.moveNext()) {
        if (BoardSql::Int(rs, "IndiceSubtelaio") != b.card.subrack ||
            BoardSql::Int(rs, "PostoCarta") != b.card.slot)
            continue;
        const int type = BoardSql::Int(rs, "TYPE");
        if (kind(type) == 0)
            continue;
        const int id = BoardSql::Int(rs, "ID");
        bool known = false;
        for (SerialLine &l : lines)
            if (l.id == id) {
                // The backup port's own binding row.
                known = true;
                if (l.backup == 0)
                    l.backup = 1;
            }
        if (known)
            continue;
        SerialLine l;
        l.id = id;
        l.type = type;
        l.port = BoardSql::Int(rs, "LINE_Elkan");
        l.backup = BoardSql::Int(rs, "BACKUP");
        l.baud = BoardSql::Int(rs, "BAUD");
        l.parity = BoardSql::Int(rs, "PARITY");
        l.stop = BoardSql::Int(rs, "STOP");
        l.serType = BoardSql::Int(rs, "SER_TYPE");
        lines.push_back(l);
    }
    int number = 1;
    for (const SerialLine &l : lines) {
        b.lineNumbers[l.id] = number++;
        b.lineTypes[l.id] = l.type;
    }
    return lines;
}

std::vector<SerialBoardParts::Slave> SerialBoardParts::ReadSlaves(BoardBuild &b,
                                                                 const std::string &slaveSql)
{
    // Address-alarm points by (line id, slave address): the first row of each pair.
    std::map<std::pair<int, int>, std::pair<int, bool>> alarms;
    {
        Recordset rs(b.db, "SELECT * FROM Qry_ALL_IND_BRIX");
        for (; !rs.eof(); rs.moveNext())
            alarms.emplace(std::make_pair(BoardSql::Int(rs, "ID_LINEA"),
                                          BoardSql::Int(rs, "SLAVE_ADDR")),
                           std::make_pair(BoardSql::Int(rs, "IndiceSPI"),
                                          BoardSql::Bool(rs, "WTT")));
    }
    std::vector<Slave> slaves;
    Recordset rs(b.db, slaveSql);
    for (; !rs.eof(); rs.moveNext()) {
        Slave s;
        s.lineId = BoardSql::Int(rs, "ID_LINEA");
        s.address = BoardSql::Int(rs, "SLAVE_ADDR");
        if (!b.ownsLine(s.lineId) || b.frontendNumbers.count({s.lineId, s.address}))
            continue;
        s.type = b.lineTypes[s.lineId];
        s.line = static_cast<std::uint16_t>(b.lineNumber(s.lineId));
        s.number = static_cast<std::uint16_t>(slaves.size() + 1);
        b.frontendNumbers[{s.lineId, s.address}] = s.number;
        const auto alarm = alarms.find({s.lineId, s.address});
        s.alarmPoint = alarm == alarms.end() ? 0 : b.point(alarm->second.first);
        s.alarmWtt = alarm != alarms.end() && alarm->second.second;
        slaves.push_back(s);
    }
    return slaves;
}

image::MarluxBlobLayout::Diag SerialBoardParts::ReadDiagPoints(BoardBuild &b)
{
    return {diagPoint(b, 1000, b.card.slot), diagPoint(b, 1000, b.card.slot + 1),
            diagPoint(b, 1001, b.card.slot), diagPoint(b, 1001, b.card.slot + 1)};
}

std::optional<std::vector<SerialBoardParts::Item>>
SerialBoardParts::ReadSlaveRanges(SerialBuild &s, int lineId, int slaveAddress,
                                  bool withDoubleCommands)
{
    Recordset rs(s.b.db, "SELECT * FROM [SLAVES_MODBUS] WHERE ID_PROT = ? AND SLV_ADDR = ?",
                 {lineId, slaveAddress});
    if (rs.eof())
        return std::nullopt;
    std::vector<Item> items;
    SlaveRangeTable table{};
    for (const RangeColumn &r : kRanges) {
        if (!withDoubleCommands && r.slot == SlaveRange::CDC)
            continue;
        if (rs.field(r.low).isNull())
            continue;
        const auto low = static_cast<std::uint16_t>(BoardSql::Int(rs, r.low));
        const auto high = static_cast<std::uint16_t>(BoardSql::Int(rs, r.high));
        table[static_cast<std::size_t>(r.slot)] = {low, high};
        items.push_back({r.kind, low, high});
    }
    s.ranges[{lineId, slaveAddress}] = table;
    return items;
}

void SerialBoardParts::CheckAddress(SerialBuild &s, int lineId, int slaveAddress, int typeCode,
                                    std::uint32_t address, int iecIndex)
{
    if (address == 0)
        return;
    const CheckKind *kind = nullptr;
    for (const CheckKind &k : kChecks)
        if (k.typeCode == typeCode)
            kind = &k;
    const std::string text = kind ? kind->text : "";
    const auto it = s.ranges.find({lineId, slaveAddress});
    if (it == s.ranges.end()) {
        s.b.problems.message(
            format("Bad slave address for %s from serial. IEC index %d.\r\n", text, iecIndex));
        return;
    }
    std::pair<std::uint16_t, std::uint16_t> range{0, 0};
    if (kind)
        range = it->second[static_cast<std::size_t>(kind->range)];
    if (address < range.first || address > range.second)
        s.b.problems.message(format("Bad modbus address for %s from serial. IEC Index "
                                    "%d.\r\nModbus address must be %d to %d.\r\n",
                                    text, iecIndex, range.first, range.second));
}

long long SerialBoardParts::NewLine(BoardRestoreContext &ctx, int lineNumber, int type)
{
    const long long id = platform::db::insertRow(ctx.db, "PROTOCOLS", {{"TYPE", type}});
    ctx.lineIds[lineNumber] = static_cast<int>(id);
    ctx.lineKinds[lineNumber] = type;
    return id;
}

void SerialBoardParts::Bind(BoardRestoreContext &ctx, long long lineId, long long cardId,
                            int first, int last, int baud, int parity, int stop, int data,
                            int serType)
{
    if (last < first)
        last = first;
    for (int port = first; port <= last; ++port) {
        BoardSql::Columns cols = {{"ID_PROT", lineId}, {"ID_SK", cardId}, {"LINE_Elkan", port},
                                  {"BAUD", baud},      {"PARITY", parity}, {"STOP", stop},
                                  {"DATA", data},      {"SER_TYPE", serType}};
        // The first row keeps the count of further ports, as the line form writes it.
        if (port == first && last > first)
            cols.push_back({"BACKUP", last - first});
        platform::db::insertRow(ctx.db, "PARMS_BIND_Elkan", cols);
    }
}

std::optional<std::pair<const char *, const char *>>
SerialBoardParts::RangeColumns(std::uint16_t kind)
{
    for (const RangeColumn &r : kRanges)
        if (r.kind == kind)
            return std::make_pair(r.low, r.high);
    return std::nullopt;
}

void SerialBoardParts::PutRangeColumns(platform::db::ColumnValues &row, std::uint16_t kind,
                                       std::uint16_t low, std::uint16_t high)
{
    const auto c = RangeColumns(kind);
    if (!c)
        return;
    std::erase_if(row, [&](const auto &col) {
        return col.first == c->first || col.first == c->second;
    });
    row.push_back({c->first, std::to_string(low)});
    row.push_back({c->second, std::to_string(high)});
}

void SerialBoardParts::RestoreAlarm(BoardRestoreContext &ctx, int lineNumber, int slaveAddress,
                                    std::uint32_t point, bool wtt)
{
    const int number = static_cast<int>(point & 0xFFFF);
    if (number == 0)
        return;
    const auto id = PointId(ctx,
                            wtt ? "SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND "
                                  "WTT = TRUE"
                                : "SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND "
                                  "WTT = FALSE",
                            number, "TABELLA_ALLIND_BRIX");
    if (!id)
        return;
    platform::db::insertRow(ctx.db, "TABELLA_ALLIND_BRIX",
                     {{"ID_LINEA", ctx.lineId(lineNumber)},
                      {"SLAVE_ADDR", slaveAddress},
                      {"ID_PT", *id}});
}

void SerialBoardParts::RestoreDiagPoints(BoardRestoreContext &ctx,
                                         const image::MarluxBlobLayout::Diag &e, long long cardId)
{
    const auto partner = BoardSql::First(
        ctx.db,
        "SELECT B.Id_scheda AS ID FROM Equipaggiamento AS A, Equipaggiamento AS B WHERE "
        "A.Id_scheda = ? AND B.IndiceCella = A.IndiceCella AND B.IndiceSubtelaio = "
        "A.IndiceSubtelaio AND B.PostoCarta = A.PostoCarta + 1",
        "ID", {cardId});
    const int faults[4] = {1000, 1000, 1001, 1001};
    const long long cards[4] = {cardId, partner ? partner->toInt() : 0, cardId,
                                partner ? partner->toInt() : 0};
    for (int i = 0; i < 4; ++i) {
        if (!e[i].present)
            continue;
        if (cards[i] == 0) {
            ctx.notRestored("diagnostic point " + std::to_string(e[i].point) +
                            " belongs to the card after card " + std::to_string(cardId) +
                            ", which the plant lacks; the point was not linked");
            continue;
        }
        // The time-tag byte tells the plain point from the time-tagged one of the same number.
        const auto id = PointId(ctx,
                                e[i].wtt ? "SELECT ID FROM SINGLEPOINTINFORMATION WHERE "
                                           "INDICESPI = ? AND WTT = TRUE"
                                         : "SELECT ID FROM SINGLEPOINTINFORMATION WHERE "
                                           "INDICESPI = ? AND WTT = FALSE",
                                e[i].point, "DIGITALEDIAGNOSTICA");
        if (id)
            platform::db::insertRow(ctx.db, "DIGITALEDIAGNOSTICA",
                             {{"INDICESPI", *id}, {"ID_SCHEDA", cards[i]}, {"TIPOGUASTO", faults[i]}});
    }
}

std::optional<long long> SerialBoardParts::PointId(BoardRestoreContext &ctx, const char *lookup,
                                                   int number, const char *table)
{
    const auto id = ctx.lookups.idOf(lookup, number);
    if (!id)
        ctx.notRestored("point " + std::to_string(number) + " named by a " + table +
                        " record does not exist; the row is left out");
    return id;
}

void SerialBoardParts::RestoreMeasureTreatment(
    BoardRestoreContext &ctx, int number,
    std::vector<std::pair<std::string, platform::db::Value>> &cols)
{
    const auto t = ctx.measuredValueTreatments.find(number);
    const std::uint8_t bits = t == ctx.measuredValueTreatments.end() ? 0 : t->second;
    const std::pair<const char *, std::uint8_t> kTreatment[] = {
        {"CENTROA", 0x08},           {"CENTROB", 0x04},       {"CENTROC", 0x01},
        {"EVENTOCENTROA", 0x20},     {"EVENTOCENTROB", 0x10}, {"EVENTOCENTROC", 0x02},
        {"TrattStampaLocale", 0x80}, {"TrattLogLocale", 0x40}};
    for (const auto &[column, bit] : kTreatment)
        cols.push_back({column, (bits & bit) != 0});
}

} // namespace dbpush
