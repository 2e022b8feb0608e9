#include "dbpush/boards/PexoltBlob.h"

#include "dbpush/imagefile/BoardBlob.h"
#include "dbpush/boards/BoardBlock.h"
#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSources.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/ModbusLineRecord.h"
#include "dbpush/boards/OscDescriptions.h"
#include "dbpush/boards/SectionParts.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <array>
#include <string>

namespace dbpush {
namespace {

using platform::ByteReader;
using platform::ByteWriter;
using platform::db::Recordset;

constexpr std::uint16_t kSlaveRecord = 270;
constexpr std::uint16_t kDevicePart = 56;

struct QrnsAddress
{
    int type;
    std::uint32_t address;
    constexpr auto operator<=>(const QrnsAddress &) const = default;
};

struct QrnsRange
{
    int type;
    std::uint32_t lowest, highest;
};

// The registers that a QRNS device of each type has.
constexpr QrnsRange kQrnsRanges[] = {
    {147, 139, 139}, {132, 41, 48}, {132, 50, 50},  {132, 57, 57},  {132, 59, 59},
    {132, 61, 64},   {132, 71, 78}, {132, 91, 139}, {148, 1, 48},   {147, 41, 90},
};

constexpr std::size_t kQrnsAddressCount = 171;

// The address table, expanded from the ranges and sorted while the program is built.
constexpr std::array<QrnsAddress, kQrnsAddressCount> kQrnsAddressTable = [] {
    std::array<QrnsAddress, kQrnsAddressCount> t{};
    std::size_t n = 0;
    for (const QrnsRange &r : kQrnsRanges)
        for (std::uint32_t a = r.lowest; a <= r.highest; ++a)
            t[n++] = {r.type, a};
    std::sort(t.begin(), t.end());
    return t;
}();

static_assert(std::is_sorted(kQrnsAddressTable.begin(), kQrnsAddressTable.end()));
static_assert(std::adjacent_find(kQrnsAddressTable.begin(), kQrnsAddressTable.end()) ==
              kQrnsAddressTable.end());
static_assert(kQrnsAddressTable.back().type == 148 && kQrnsAddressTable.back().address == 48);

struct Range
{
    std::uint32_t lowest, highest;
};

constexpr Range kPexoltSingle[] = {{112000, 112007}, {120000, 120002}};
constexpr Range kPexoltMeasure[] = {{12, 12},     {150, 150},   {503, 503},   {1006, 1006},
                                    {1090, 1090}, {1110, 1114}, {2014, 2014}, {2460, 2460},
                                    {2510, 2511}};
constexpr Range kPexoltTotal[] = {{500, 502}, {1006, 1006}, {2000, 2000}, {3410, 3418}};

std::span<const Range> pexoltRanges(int typeCode)
{
    switch (typeCode) {
    case 1:
    case 7:
        return kPexoltSingle;
    case 3:
    case 9:
        return kPexoltMeasure;
    case 6:
    case 12:
        return kPexoltTotal;
    default:
        return {}; // bitstrings: the Pexolt devices have none
    }
}

void checkAddress(BoardBuild &b, int deviceType, int typeCode, std::uint32_t address,
                  std::uint32_t bit)
{
    if (PexoltBlob::IsQrnsDeviceType(deviceType)) {
        if (!PexoltBlob::QrnsHasRegister(deviceType, address))
            b.problems.message("Invalid qrns address\r\n");
        return;
    }
    if (address == 0)
        return;
    if (typeCode == 1 || typeCode == 7)
        address = address * 16 + bit;
    for (const Range &r : pexoltRanges(typeCode))
        if (r.lowest <= address && address <= r.highest)
            return;
    b.problems.message("Invalid pexolt address\n\r");
}

enum class Rec { Point, Measure };

struct Section
{
    std::uint8_t code;
    int typeCode;
    const char *sql;
    Rec rec;
    const char *index;
    // Restore: the point row by its number, the serial-point table, the BYTE column.
    const char *lookup;
    const char *table;
    bool withByte;
};

const Section kSections[] = {
    {0, 1, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = false", Rec::Point, "INDICESPI",
     "SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND WTT = FALSE", "BRIX_M_SP",
     true},
    {1, 7, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = true", Rec::Point, "INDICESPI",
     "SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND WTT = TRUE", "BRIX_M_SP", true},
    {2, 3, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = false AND TREND = false", Rec::Measure,
     "INDICEMNV", "SELECT * FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ? AND WTT = FALSE",
     "BRIX_M_ME", false},
    {3, 9, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = true AND TREND = false", Rec::Measure,
     "INDICEMNV", "SELECT * FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ? AND WTT = TRUE",
     "BRIX_M_ME", false},
    {7, 6, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = false", Rec::Point, "INDICEIT",
     "SELECT * FROM INTEGRATEDTOTALS WHERE INDICEIT = ? AND WTT = FALSE", "BRIX_M_IT", false},
    {8, 12, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = true", Rec::Point, "INDICEIT",
     "SELECT * FROM INTEGRATEDTOTALS WHERE INDICEIT = ? AND WTT = TRUE", "BRIX_M_IT", false},
    {15, 5, "SELECT * FROM QUERY_BRIX_M_BO WHERE WTT = false", Rec::Point, "INDICEBITS",
     "SELECT * FROM BITSTRING32BIT WHERE INDICEBITS = ? AND WTT = FALSE", "BRIX_M_BO", false},
    {16, 11, "SELECT * FROM QUERY_BRIX_M_BO WHERE WTT = true", Rec::Point, "INDICEBITS",
     "SELECT * FROM BITSTRING32BIT WHERE INDICEBITS = ? AND WTT = TRUE", "BRIX_M_BO", false},
};

using DeviceTypes = std::map<std::pair<int, int>, int>;

std::uint16_t writeLines(BoardBuild &b, ByteWriter &out)
{
    int n = 1;
    for (const CDAO_ConfLineElkanBRIX &line : BoardSources::ElkanLines(b)) {
        if (line.m_TYPE != 19 && line.m_TYPE != 20)
            continue;
        b.lineNumbers[line.m_ID] = n;
        b.lineTypes[line.m_ID] = line.m_TYPE;
        ModbusLineRecord::WriteSerial(b, out, n, line.m_TYPE == 19 ? 10 : 11, line,
                                      ModbusLineRecord::Serial::Pexolt);
        ++n;
    }
    return static_cast<std::uint16_t>(n - 1);
}

OscDescription describe(const Recordset &s)
{
    OscDescription d;
    d.kind = 2;
    d.lineId = BoardSql::Int(s, "ID_PROT");
    d.deviceAddress = BoardSql::Int(s, "SLV_ADDR");
    d.name = BoardSql::Text(s, "DESCR_OSC");
    for (int i = 1; i <= 7; ++i)
        d.digital.push_back({BoardSql::Text(s, "OSC_DESCR_DIG" + std::to_string(i)),
                             BoardSql::Bool(s, "OSC_REST_DIG" + std::to_string(i))});
    const char *suffix[4] = {"A", "B", "PR", "SR"};
    for (int i = 0; i < 4; ++i) {
        d.currentFactors[i] = static_cast<float>(
            BoardSql::Real(s, std::string("OSC_CURR_FACT_") + suffix[i]));
        d.voltageFactors[i] = static_cast<float>(
            BoardSql::Real(s, std::string("OSC_VOLT_FACT_") + suffix[i]));
    }
    return d;
}

void writeDevicePart(BoardBuild &b, ByteWriter &out, int line, int address, bool qrns,
                     DeviceTypes &types)
{
    const std::size_t base = out.pos();
    Recordset s(b.db, "SELECT * FROM [SLAVES_MODBUS] WHERE ID_PROT = ? AND SLV_ADDR = ? ORDER BY ID",
                {line, address});
    if (s.eof()) {
        out.zeros(kDevicePart);
        return;
    }
    out.u8(static_cast<std::uint8_t>(address));
    const int type = BoardSql::Int(s, "QRNS_TYPE") & 0xFF;
    out.u8(qrns ? static_cast<std::uint8_t>(type) : 0);
    if (qrns)
        types[{line, address}] = type;
    out.zeros(48);
    out.u8(static_cast<std::uint8_t>(BoardSql::Int(s, "FUN_READ_DIG")));
    out.u8(static_cast<std::uint8_t>(BoardSql::Int(s, "FUN_READ_ANA")));
    out.u8(static_cast<std::uint8_t>(BoardSql::Int(s, "READ_EXC_REG")));
    if (!qrns && BoardSql::Bool(s, "OSC")) {
        out.u8(1);
        out.u16be(static_cast<std::uint16_t>(b.osc.add(describe(s))));
    }
    out.zeros(base + kDevicePart - out.pos());
}

std::uint16_t writeSlaves(BoardBuild &b, ByteWriter &out, DeviceTypes &types)
{
    std::map<std::pair<int, int>, std::pair<std::uint16_t, bool>> alarms;
    Recordset a(b.db, "SELECT * FROM [Qry_ALL_IND_BRIX]");
    for (; !a.eof(); a.moveNext()) {
        const std::pair<int, int> key{BoardSql::Int(a, "ID_LINEA"), BoardSql::Int(a, "SLAVE_ADDR")};
        if (!alarms.count(key))
            alarms[key] = {b.point(BoardSql::Int(a, "IndiceSPI")), BoardSql::Bool(a, "WTT")};
    }
    int m = 1;
    Recordset slaves(b.db, "SELECT * FROM [QUERY_SLAVE_BRIX] ORDER BY ID_LINEA, SLAVE_ADDR");
    for (; !slaves.eof(); slaves.moveNext()) {
        const int line = BoardSql::Int(slaves, "ID_LINEA");
        if (!b.ownsLine(line))
            continue;
        const int address = BoardSql::Int(slaves, "SLAVE_ADDR");
        b.frontendNumbers[{line, address}] = m;
        const auto alarm = alarms.find({line, address});
        out.u16be(kSlaveRecord);
        out.u16be(static_cast<std::uint16_t>(b.lineNumber(line)));
        out.u16be(static_cast<std::uint16_t>(m));
        out.u32be(alarm == alarms.end() ? 0 : alarm->second.first);
        out.u8(alarm != alarms.end() && alarm->second.second ? 1 : 0);
        out.u8(0);
        out.u16be(kDevicePart);
        writeDevicePart(b, out, line, address, b.lineTypes[line] == 20, types);
        out.zeros(kSlaveRecord - 14 - kDevicePart);
        ++m;
    }
    return static_cast<std::uint16_t>(m - 1);
}

void writeSections(BoardBuild &b, ByteWriter &out, const DeviceTypes &types)
{
    for (const Section &s : kSections) {
        ByteWriter records;
        const std::uint16_t count =
            WriteOwnedRows(b, s.sql, s.table, [&](platform::db::Recordset &rs, int line) {
                const int slave = BoardSql::Int(rs, "SLAVE_ADDR");
                const std::uint32_t address = static_cast<std::uint32_t>(BoardSql::Int(rs, "POINT_ADDR"));
                const int bit = s.withByte ? BoardSql::Int(rs, "BYTE") : 0;
                records.u16be(static_cast<std::uint16_t>(b.lineNumber(line)));
                records.u16be(static_cast<std::uint16_t>(b.frontendNumber(line, slave)));
                records.u16be(static_cast<std::uint16_t>(bit));
                records.u16be(static_cast<std::uint16_t>(address));
                records.u16be(b.point(BoardSql::Int(rs, s.index)));
                if (s.rec == Rec::Measure) {
                    const bool fromZero = BoardSql::Int(rs, "LOW_FS") == 0;
                    records.u16be(static_cast<std::uint16_t>(BoardSql::Int(rs, "DATA_RED")));
                    records.u16be(fromZero ? 0xFFFF : 0x7FFF);
                    records.u16be(fromZero ? 0x8000 : 0x0000);
                } else {
                    records.zeros(2);
                }
                const auto type = types.find({line, slave});
                checkAddress(b, type == types.end() ? 0 : type->second, s.typeCode, address,
                             static_cast<std::uint32_t>(bit));
            });
        out.u8(s.code);
        out.u16be(count);
        out.u32be(static_cast<std::uint32_t>(records.pos()));
        out.bytes(records.data());
    }
}

void restoreLines(BoardRestoreContext &ctx, ByteReader &in, int cardId, std::uint16_t count)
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
        if (kind != 10 && kind != 11)
            continue;
        const int type = kind == 10 ? 19 : 20;
        ctx.lineKinds[number] = type;
        rec.u16be("parameter block length");
        ByteReader params = rec.sub(ModbusLineRecord::kParams, "line parameter block");
        ModbusLineRecord::RestoreSerial(ctx, params, cardId, number, type,
                                        ModbusLineRecord::Serial::Pexolt);
    }
}

void restoreSlaves(BoardRestoreContext &ctx, ByteReader &in, std::uint16_t count)
{
    in.checkCount(count, kSlaveRecord, "slave records");
    std::map<int, int> numbers;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t at = in.offset();
        const std::uint16_t length = in.u16be("slave record length");
        if (length < 14 + kDevicePart)
            throw platform::FormatError(at, "slave record length",
                                        "is " + std::to_string(length) + ", below 70");
        ByteReader rec = in.sub(length - 2, "slave record");
        const int line = rec.u16be("slave line");
        const int slave = rec.u16be("slave number");
        const std::uint16_t alarm = static_cast<std::uint16_t>(rec.u32be("alarm point") & 0xFFFF);
        const bool alarmWtt = rec.u8("alarm WTT") != 0;
        rec.u8("spare");
        rec.u16be("device part length");
        ByteReader part = rec.sub(kDevicePart, "device part");
        const int address = part.u8("SLV_ADDR");
        const int qrnsType = part.u8("QRNS_TYPE");
        part.skip(48, "device part spare");
        const int funDig = part.u8("FUN_READ_DIG");
        const int funAna = part.u8("FUN_READ_ANA");
        const int readExc = part.u8("READ_EXC_REG");
        const bool osc = part.u8("oscillography") != 0;
        const std::uint16_t oscIndex = part.u16be("description index");

        const int lineId = ctx.lineId(line);
        BoardSql::Columns cols = {{"ID_PROT", lineId},         {"NUM_SLV", numbers[lineId]++},
                                  {"SLV_ADDR", address},       {"QRNS_TYPE", qrnsType},
                                  {"FUN_READ_DIG", funDig},    {"FUN_READ_ANA", funAna},
                                  {"READ_EXC_REG", readExc},   {"OSC", osc}};
        ctx.slaveAddresses[{line, slave}] = address;
        if (osc) {
            const auto d = ctx.osc.records.find(oscIndex);
            const OscDescription none;
            const OscDescription &desc = d == ctx.osc.records.end() ? none : d->second;
            if (d == ctx.osc.records.end())
                ctx.messages.push_back("oscillography description " + std::to_string(oscIndex) +
                                       " of slave " + std::to_string(slave) +
                                       " is not in the image; its columns are left empty");
            cols.push_back({"DESCR_OSC", desc.name});
            const char *suffix[4] = {"A", "B", "PR", "SR"};
            for (int k = 0; k < 4; ++k) {
                cols.push_back({std::string("OSC_CURR_FACT_") + suffix[k], desc.currentFactors[k]});
                cols.push_back({std::string("OSC_VOLT_FACT_") + suffix[k], desc.voltageFactors[k]});
            }
            for (std::size_t k = 0; k < 7; ++k) {
                const bool has = k < desc.digital.size();
                cols.push_back({"OSC_DESCR_DIG" + std::to_string(k + 1),
                                has ? desc.digital[k].name : std::string()});
                cols.push_back({"OSC_REST_DIG" + std::to_string(k + 1),
                                has && desc.digital[k].rest});
            }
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
                         {{"ID_LINEA", lineId}, {"SLAVE_ADDR", address}, {"ID_PT", id}});
    }
}

void restoreSection(BoardRestoreContext &ctx, ByteReader &in, const Section &s)
{
    const std::uint16_t count = in.u16be("point section count");
    in.u32be("point section length");
    const std::size_t stride = s.rec == Rec::Measure ? 16 : 12;
    in.checkCount(count, stride, "point section records");
    for (std::uint16_t i = 0; i < count; ++i) {
        ByteReader rec = in.sub(stride, "point record");
        const int line = rec.u16be("point line");
        const int slave = rec.u16be("point slave");
        const int bit = rec.u16be("BYTE");
        const int address = rec.u16be("POINT_ADDR");
        const int number = rec.u16be("point number");
        const std::optional<LookedUpRow> point = ctx.lookups.rowOf(s.lookup, number);
        if (!point) {
            ctx.messages.push_back("point " + std::to_string(number) + " of section " +
                                   std::to_string(s.code) + " does not exist; its " + s.table +
                                   " row is left out");
            continue;
        }
        BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(line)},
                                  {"ID_PT", point->field("ID")},
                                  {"SLAVE_ADDR", ctx.slaveAddress(line, slave)},
                                  {"COMM_ADDR", 0},
                                  {"POINT_ADDR", address}};
        if (s.withByte)
            cols.push_back({"BYTE", bit});
        if (s.rec == Rec::Measure) {
            cols.push_back({"DATA_RED", rec.u16be("DATA_RED")});
            rec.u16be("raw upper limit");
            const bool symmetric = rec.u16be("raw lower limit") == 0;
            cols.push_back({"LOW_FS", symmetric ? -32000 : 0});
            cols.push_back({"HI_FS", symmetric ? 32000 : 64000});
            const std::pair<const char *, const char *> copies[] = {
                {"CENTROA", "STATOCENTROA"},     {"CENTROB", "STATOCENTROB"},
                {"CENTROC", "STATOCENTROC"},     {"EVENTOCENTROA", "SPONTA"},
                {"EVENTOCENTROB", "SPONTB"},     {"EVENTOCENTROC", "SPONTC"},
                {"TRATTSTAMPALOCALE", "STATOSTAMPALOCALE"}, {"TRATTLOGLOCALE", "STATOLOGLOCALE"}};
            for (const auto &[to, from] : copies)
                cols.push_back({to, point->integer(from) != 0});
        }
        platform::db::insertRow(ctx.db, s.table, cols);
    }
}

void restoreSections(BoardRestoreContext &ctx, ByteReader &in, std::uint16_t count)
{
    in.checkCount(count, 1, "point sections");
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint8_t code = in.u8("point section code");
        const Section *s = nullptr;
        for (const Section &x : kSections)
            if (x.code == code)
                s = &x;
        if (!s) {
            ctx.messages.push_back("MPXL/QRNS point section code " + std::to_string(code) +
                                   " is not known; its byte was skipped");
            continue;
        }
        restoreSection(ctx, in, *s);
    }
}

} // namespace

bool PexoltBlob::IsQrnsDeviceType(int deviceType)
{
    return deviceType == 132 || deviceType == 147 || deviceType == 148;
}

bool PexoltBlob::QrnsHasRegister(int deviceType, std::uint32_t address)
{
    return std::binary_search(kQrnsAddressTable.begin(), kQrnsAddressTable.end(),
                              QrnsAddress{deviceType, address});
}

std::optional<std::vector<std::uint8_t>> PexoltBlob::Build(BoardBuild &b, bool qrnsTag)
{
    ByteWriter out;
    BoardBlob::WriteHeader(out);
    out.fixedText(qrnsTag ? "QRNS" : "MPXL", 4);
    const std::size_t block = out.pos();
    GenericBoardBlock::Write(b, out, false, true);
    const std::uint16_t lines = writeLines(b, out);
    if (lines == 0)
        return std::nullopt;
    out.patchU16be(block + GenericBoardBlock::kLineCount, lines);
    DeviceTypes types;
    out.patchU16be(block + GenericBoardBlock::kSlaveCount, writeSlaves(b, out, types));
    out.patchU16be(block + GenericBoardBlock::kSectionCount, std::size(kSections));
    writeSections(b, out, types);
    return out.take();
}

void PexoltBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                         std::size_t baseOffset, int cardId)
{
    ByteReader in(body, baseOffset);
    const GenericBoardBlock::Counts c = GenericBoardBlock::Restore(ctx, in, cardId, false, true);
    restoreLines(ctx, in, cardId, c.lines);
    restoreSlaves(ctx, in, c.slaves);
    restoreSections(ctx, in, c.sections);
}

} // namespace dbpush
