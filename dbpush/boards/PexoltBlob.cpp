#include "dbpush/boards/PexoltBlob.h"

#include "image/PexoltBlobLayout.h"
#include "dbpush/boards/BoardBlock.h"
#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSources.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/ModbusLineRecord.h"
#include "dbpush/boards/OscDescriptions.h"
#include "dbpush/boards/SectionParts.h"
#include "dbpush/compiler/PlantProblems.h"
#include "plant/PexoltAddresses.h"
#include "plant/PexoltSlaveDefaults.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dbpush {
namespace {

using platform::db::Recordset;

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

using Range = plant::AddressRun;

constexpr std::span<const Range> kPexoltSingle = plant::kPexoltSinglePointBits;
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

using Fields = image::PexoltBlobFields;

void readLines(BoardBuild &b, Fields &f)
{
    for (const CDAO_ConfLineElkanBRIX &line : BoardSources::ElkanLines(b)) {
        if (line.m_TYPE != 19 && line.m_TYPE != 20)
            continue;
        Fields::Line &l = f.lines.emplace_back();
        l.number = static_cast<std::uint16_t>(f.lines.size());
        l.kind = line.m_TYPE == 19 ? image::PexoltBlobLayout::kPexoltKind
                                   : image::PexoltBlobLayout::kQrnsKind;
        b.lineNumbers[line.m_ID] = l.number;
        b.lineTypes[line.m_ID] = line.m_TYPE;
        int switchTimeout = 0;
        l.params = ModbusLineRecord::SerialFields(b, line, ModbusLineRecord::Serial::Pexolt,
                                                  switchTimeout);
    }
}

image::OscDescription describe(const Recordset &s)
{
    image::OscDescription d;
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

void readDevicePart(BoardBuild &b, Fields::Slave &d, int line, int address, bool qrns,
                    DeviceTypes &types)
{
    Recordset s(b.db, "SELECT * FROM [SLAVES_MODBUS] WHERE ID_PROT = ? AND SLV_ADDR = ? ORDER BY ID",
                {line, address});
    if (s.eof())
        return;
    d.address = static_cast<std::uint8_t>(address);
    const int type = BoardSql::Int(s, "QRNS_TYPE") & 0xFF;
    d.qrnsType = qrns ? static_cast<std::uint8_t>(type) : 0;
    if (qrns)
        types[{line, address}] = type;
    d.funReadDig = static_cast<std::uint8_t>(BoardSql::Int(s, "FUN_READ_DIG"));
    d.funReadAna = static_cast<std::uint8_t>(BoardSql::Int(s, "FUN_READ_ANA"));
    d.readExcReg = static_cast<std::uint8_t>(BoardSql::Int(s, "READ_EXC_REG"));
    if (!qrns && BoardSql::Bool(s, "OSC")) {
        d.osc = 1;
        d.oscIndex = static_cast<std::uint16_t>(b.osc.add(describe(s)));
    }
}

// The card's slaves, (line id, address) each: every slave row of a compiled line, a slave
// without points included, in the order of the lines and then of the slots the line form gave
// them (the rebuild numbers a line's slaves in record order, so they come back in their slots);
// then each slave the points name without a row of its own (its device part stays zero).
std::vector<std::pair<int, int>> cardSlaves(BoardBuild &b)
{
    struct Slave
    {
        int lineNumber;
        long long slot;
        std::pair<int, int> key;
    };
    constexpr long long kNoSlot = std::numeric_limits<long long>::max();
    std::vector<Slave> slaves;
    std::set<std::pair<int, int>> seen;
    Recordset rows(b.db, "SELECT * FROM [SLAVES_MODBUS] ORDER BY ID");
    for (; !rows.eof(); rows.moveNext()) {
        const std::pair<int, int> key{BoardSql::Int(rows, "ID_PROT"),
                                      BoardSql::Int(rows, "SLV_ADDR")};
        if (b.ownsLine(key.first) && seen.insert(key).second)
            slaves.push_back({b.lineNumber(key.first), BoardSql::Int(rows, "NUM_SLV"), key});
    }
    Recordset named(b.db, "SELECT * FROM [QUERY_SLAVE_BRIX] ORDER BY ID_LINEA, SLAVE_ADDR");
    for (; !named.eof(); named.moveNext()) {
        const std::pair<int, int> key{BoardSql::Int(named, "ID_LINEA"),
                                      BoardSql::Int(named, "SLAVE_ADDR")};
        if (b.ownsLine(key.first) && seen.insert(key).second)
            slaves.push_back({b.lineNumber(key.first), kNoSlot, key});
    }
    std::stable_sort(slaves.begin(), slaves.end(), [](const Slave &x, const Slave &y) {
        return std::pair(x.lineNumber, x.slot) < std::pair(y.lineNumber, y.slot);
    });
    std::vector<std::pair<int, int>> out;
    for (const Slave &s : slaves)
        out.push_back(s.key);
    return out;
}

void readSlaves(BoardBuild &b, Fields &f, DeviceTypes &types)
{
    std::map<std::pair<int, int>, std::pair<std::uint16_t, bool>> alarms;
    Recordset a(b.db, "SELECT * FROM [Qry_ALL_IND_BRIX]");
    for (; !a.eof(); a.moveNext()) {
        const std::pair<int, int> key{BoardSql::Int(a, "ID_LINEA"), BoardSql::Int(a, "SLAVE_ADDR")};
        if (!alarms.count(key))
            alarms[key] = {b.point(BoardSql::Int(a, "IndiceSPI")), BoardSql::Bool(a, "WTT")};
    }
    for (const auto &[line, address] : cardSlaves(b)) {
        Fields::Slave &s = f.slaves.emplace_back();
        s.line = static_cast<std::uint16_t>(b.lineNumber(line));
        s.number = static_cast<std::uint16_t>(f.slaves.size());
        b.frontendNumbers[{line, address}] = s.number;
        const auto alarm = alarms.find({line, address});
        s.alarmPoint = alarm == alarms.end() ? 0 : alarm->second.first;
        s.alarmWtt = alarm != alarms.end() && alarm->second.second ? 1 : 0;
        readDevicePart(b, s, line, address, b.lineTypes[line] == 20, types);
    }
}

// The line points the blob has no section for: the RTU could not take them, so each is named.
void reportUncarriedPoints(BoardBuild &b)
{
    const std::pair<const char *, const char *> kUncarried[] = {
        {"BRIX_M_DP", "double point"},   {"BRIX_M_ST", "step position"},
        {"BRIX_C_SC", "single command"}, {"BRIX_C_DC", "double command"},
        {"BRIX_C_RC", "regulating step command"}, {"BRIX_C_SE", "set point"},
        {"BRIX_C_BO", "bitstring command"}};
    for (const auto &[table, kind] : kUncarried) {
        Recordset rs(b.db, std::string("SELECT * FROM [") + table + "] ORDER BY ID_PT");
        for (; !rs.eof(); rs.moveNext()) {
            const int line = BoardSql::Int(rs, "ID_LINEA");
            if (!b.ownsLine(line))
                continue;
            b.problems.report(table,
                              "point " + std::to_string(BoardSql::Int(rs, "ID_PT")) + " of line " +
                                  std::to_string(line),
                              std::string("a Pexolt or QRNS line takes no ") + kind +
                                  "; the point cannot reach the RTU");
        }
    }
}

void readSections(BoardBuild &b, Fields &f, const DeviceTypes &types)
{
    for (const Section &s : kSections) {
        Fields::Section &section = f.sections.emplace_back();
        section.code = s.code;
        WriteOwnedRows(b, s.sql, s.table, [&](platform::db::Recordset &rs, int line) {
            const int slave = BoardSql::Int(rs, "SLAVE_ADDR");
            const std::uint32_t address = static_cast<std::uint32_t>(BoardSql::Int(rs, "POINT_ADDR"));
            const int bit = s.withByte ? BoardSql::Int(rs, "BYTE") : 0;
            Fields::Point &p = section.points.emplace_back();
            p.line = static_cast<std::uint16_t>(b.lineNumber(line));
            p.slave = static_cast<std::uint16_t>(b.frontendNumber(line, slave));
            p.byte = static_cast<std::uint16_t>(bit);
            p.address = static_cast<std::uint16_t>(address);
            p.point = b.point(BoardSql::Int(rs, s.index));
            if (s.rec == Rec::Measure) {
                const bool fromZero = BoardSql::Int(rs, "LOW_FS") == 0;
                p.dataRed = static_cast<std::uint16_t>(BoardSql::Int(rs, "DATA_RED"));
                p.rawUpper = fromZero ? 0xFFFF : 0x7FFF;
                p.rawLower = fromZero ? 0x8000 : 0x0000;
            }
            const auto type = types.find({line, slave});
            checkAddress(b, type == types.end() ? 0 : type->second, s.typeCode, address,
                         static_cast<std::uint32_t>(bit));
        });
    }
}

void restoreLines(BoardRestoreContext &ctx, const Fields &f, int cardId)
{
    for (const Fields::Line &l : f.lines) {
        const int type = l.kind == image::PexoltBlobLayout::kPexoltKind ? 19 : 20;
        ctx.lineKinds[l.number] = type;
        ModbusLineRecord::RestoreSerial(ctx, l.params, cardId, l.number, type,
                                        ModbusLineRecord::Serial::Pexolt);
    }
}

void restoreSlaves(BoardRestoreContext &ctx, const Fields &f)
{
    std::map<int, int> numbers;
    for (const Fields::Slave &s : f.slaves) {
        const int line = s.line;
        const int slave = s.number;
        const auto alarm = static_cast<std::uint16_t>(s.alarmPoint & 0xFFFF);
        const bool alarmWtt = s.alarmWtt != 0;
        const int address = s.address;
        const bool osc = s.osc != 0;
        const std::uint16_t oscIndex = s.oscIndex;

        const int lineId = ctx.lineId(line);
        BoardSql::Columns cols = {{"ID_PROT", lineId},         {"NUM_SLV", numbers[lineId]++},
                                  {"SLV_ADDR", address},       {"QRNS_TYPE", s.qrnsType},
                                  {"FUN_READ_DIG", s.funReadDig}, {"FUN_READ_ANA", s.funReadAna},
                                  {"READ_EXC_REG", s.readExcReg}, {"OSC", osc}};
        ctx.slaveAddresses[{line, slave}] = address;
        if (osc) {
            const auto d = ctx.osc.records.find(oscIndex);
            const image::OscDescription none;
            const image::OscDescription &desc = d == ctx.osc.records.end() ? none : d->second;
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
        } else {
            // Without oscillography the image holds none of its settings: the slave gets what
            // the line form proposes, as a slave saved there without it holds (a QRNS slave
            // too: the form writes them for every slave).
            const char *suffix[4] = {"A", "B", "PR", "SR"};
            for (int k = 0; k < 4; ++k) {
                cols.push_back({std::string("OSC_CURR_FACT_") + suffix[k],
                                plant::kPexoltConversionFactor});
                cols.push_back({std::string("OSC_VOLT_FACT_") + suffix[k],
                                plant::kPexoltConversionFactor});
            }
            for (std::size_t k = 0; k < 7; ++k) {
                cols.push_back({"OSC_DESCR_DIG" + std::to_string(k + 1),
                                std::string(plant::kPexoltDigitalChannelNames[k])});
                cols.push_back({"OSC_REST_DIG" + std::to_string(k + 1), false});
            }
        }
        platform::db::insertRow(ctx.db, "SLAVES_MODBUS", cols);
        if (alarm == 0)
            continue;
        const long long id = ctx.singlePoints.idOf(alarm, alarmWtt);
        if (!id) {
            ctx.notRestored("address-alarm point " + std::to_string(alarm) + " of slave " +
                            std::to_string(slave) +
                            " does not exist; the alarm was not "
                            "linked");
            continue;
        }
        platform::db::insertRow(ctx.db, "TABELLA_ALLIND_BRIX",
                         {{"ID_LINEA", lineId}, {"SLAVE_ADDR", address}, {"ID_PT", id}});
    }
}

void restoreSection(BoardRestoreContext &ctx, const Fields::Section &section, const Section &s)
{
    for (const Fields::Point &p : section.points) {
        const int line = p.line;
        const int slave = p.slave;
        const int bit = p.byte;
        const int address = p.address;
        const int number = p.point;
        const std::optional<LookedUpRow> point = ctx.lookups.rowOf(s.lookup, number);
        if (!point) {
            ctx.notRestored("point " + std::to_string(number) + " of section " +
                            std::to_string(s.code) + " does not exist; its " + s.table +
                            " row is left out");
            continue;
        }
        BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(line)},
                                  {"ID_PT", point->field("ID")},
                                  {"SLAVE_ADDR", ctx.slaveAddress(line, slave)},
                                  {"COMM_ADDR", 0},
                                  {"POINT_ADDR", address}};
        if (s.withByte) {
            cols.push_back({"BYTE", bit});
            // The card reads no read function and no negation: the point gets what its editor
            // writes on these lines, the negation it proposes included.
            cols.push_back({"READ_FUNC", 0});
            cols.push_back({"NEGATO", true});
        }
        if (s.rec == Rec::Measure) {
            cols.push_back({"DATA_RED", p.dataRed});
            const bool symmetric = p.rawLower == 0;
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

void restoreSections(BoardRestoreContext &ctx, const Fields &f)
{
    for (const Fields::Section &section : f.sections) {
        const Section *s = nullptr;
        for (const Section &x : kSections)
            if (x.code == section.code)
                s = &x;
        if (!s) {
            ctx.messages.push_back("MPXL/QRNS point section code " + std::to_string(section.code) +
                                   " is not known; its byte was skipped");
            continue;
        }
        restoreSection(ctx, section, *s);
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
    Fields f;
    f.qrnsTag = qrnsTag;
    f.block = GenericBoardBlock::Fields(b, false);
    // A card without a line yet still gets its blob: the image then names the card's type.
    readLines(b, f);
    reportUncarriedPoints(b);
    DeviceTypes types;
    readSlaves(b, f, types);
    readSections(b, f, types);
    return image::PexoltBlobLayout::Write(f);
}

void PexoltBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                         std::size_t baseOffset, int cardId)
{
    const Fields f = image::PexoltBlobLayout::Read(body, baseOffset);
    GenericBoardBlock::Restore(ctx, f.block, cardId, false, true);
    restoreLines(ctx, f, cardId);
    restoreSlaves(ctx, f);
    restoreSections(ctx, f);
}

} // namespace dbpush
