#include "dbpush/boards/Iec103Blob.h"

#include "dbpush/boards/BoardBlock.h"
#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/IecLineSection.h"
#include "dbpush/boards/OscDescriptions.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/Iec103BlobLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cstdio>
#include <string>

namespace dbpush {
namespace {

using platform::ByteReader;
using platform::ByteWriter;
using platform::db::Recordset;
using platform::db::Value;

using Fields = image::Iec103BlobFields;
using Relay = image::IecRemoteRecordFields;
using Point = image::Iec103PointRecordFields;

std::uint8_t relayFlags(const Recordset &rs)
{
    std::uint8_t f = 0;
    if (rs.hasField("EOI")) {
        const int e = BoardSql::Int(rs, "EOI");
        f |= e == 1 ? 0x01 : e == 2 ? 0x02 : 0;
    }
    if (BoardSql::Int(rs, "SELECT_RESP") == 1)
        f |= 0x04;
    const int ex = BoardSql::Int(rs, "EXECUTE_RESP");
    if (ex >= 1 && ex <= 3)
        f |= static_cast<std::uint8_t>(ex << 3);
    if (BoardSql::Int(rs, "TIME_SYNC_RESP") == 1)
        f |= 0x20;
    if (BoardSql::Bool(rs, "CONF_CLOCK_SYNC"))
        f |= 0x80;
    return f;
}

// The relay block from the relay's row.
void relayBlock(BoardBuild &b, Relay &r, int line, int link)
{
    r.partLength = image::IecRemoteRecordLayout::kPart;
    r.address = static_cast<std::uint32_t>(link);
    Recordset rs(b.db, "SELECT * FROM FRONTEND_103_MST WHERE LINE_ID = ? AND LINK_ADDR = ?",
                 {line, link});
    if (rs.eof())
        return;
    r.commAddr = static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR"));
    if (BoardSql::Bool(rs, "COMTRADE_TRANSF_ACTIVE")) {
        image::OscDescription d;
        d.kind = 1;
        d.lineId = line;
        d.deviceAddress = link;
        d.name = BoardSql::Text(rs, "COMTRADE_DESCR");
        d.analog = {"IL1", "IL2", "IL3", "IN", "VL1E", "VL2E", "VL3E", "VEN"};
        r.description = static_cast<std::uint32_t>(b.osc.add(std::move(d)));
        r.described = 1;
        r.cycle = static_cast<std::uint8_t>(BoardSql::Int(rs, "TMO_FTRANSF"));
    }
    r.index = static_cast<std::uint8_t>(BoardSql::Int(rs, "RTU_INDX"));
    r.flags = relayFlags(rs);
}

std::vector<Relay> readRelays(BoardBuild &b)
{
    std::vector<Relay> records;
    Recordset relays(b.db, "SELECT LINE_ID AS ID_LINEA, LINK_ADDR AS SLAVE_ADDR, ID FROM "
                           "FRONTEND_103_MST");
    Recordset alarms(b.db, "SELECT * FROM [Qry_ALL_IND_BRIX]");
    int number = 1;
    for (; !relays.eof(); relays.moveNext()) {
        const int line = BoardSql::Int(relays, "ID_LINEA");
        if (!b.ownsLine(line))
            continue;
        const int link = BoardSql::Int(relays, "SLAVE_ADDR");
        b.frontendNumbers[{line, link}] = number;
        Relay r;
        r.line = static_cast<std::uint16_t>(b.lineNumber(line));
        r.number = static_cast<std::uint16_t>(number);
        for (alarms.moveFirst(); !alarms.eof(); alarms.moveNext())
            if (BoardSql::Int(alarms, "ID_LINEA") == line &&
                BoardSql::Int(alarms, "SLAVE_ADDR") == link) {
                r.alarmPoint = b.point(BoardSql::Int(alarms, "IndiceSPI"));
                r.alarmWtt = BoardSql::Bool(alarms, "WTT") ? 1 : 0;
                break;
            }
        relayBlock(b, r, line, link);
        records.push_back(std::move(r));
        ++number;
    }
    return records;
}

// The plant side of each point section; its records' form follows its code
// (Iec103BlobLayout::SlotsOf).
struct Section
{
    std::uint8_t code;
    const char *sql;
    // Single: the index column; multi: the slot columns' common prefix.
    const char *column;
    bool gi;
    // COMTRADE channels: the point table and index column whose description names them.
    const char *descrTable;
    const char *descrIndex;
    // Restore.
    const char *table;
    const char *lookup;
    const char *idColumn; // the column of the point row that ID_PT receives
    int typeIdent;
};

constexpr Section kSections[] = {
    {30, "SELECT * FROM Qry_TTAG_MESS_103 WHERE WTT = true", "INDICESPI", true,
     "SINGLEPOINTINFORMATION", "INDICESPI", "TI_1_103",
     "SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND WTT = TRUE", "ID", 1},
    {32, "SELECT * FROM ME_I_103", "ID_PT_", true, nullptr, nullptr, "ME_I_103",
     "SELECT * FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ?", "INDICEMNV", 3},
    {33, "SELECT * FROM Qry_COMP_ME_II_103", "IndiceMNV", true, nullptr, nullptr, "ME_II_103",
     "SELECT * FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ?", "INDICEMNV", 9},
    {35, "SELECT * FROM Qry_COMP_IDENT_MESS_103", "IndiceBITS", true, nullptr, nullptr, "BO_103",
     "SELECT * FROM BITSTRING32BIT WHERE INDICEBITS = ?", "INDICEBITS", 5},
    {31, "SELECT * FROM Qry_TTAG_MESS_WREL_103 ", "IndiceEPE", true, "EVENTOFPROTECTIONEQUIP",
     "INDICEEPE", "EPE_103", "SELECT * FROM EVENTOFPROTECTIONEQUIP WHERE INDICEEPE = ?",
     "INDICEEPE", 2},
    {34, "SELECT * FROM Qry_COMP_ME_NC_103 ", "IndiceMFV", true, nullptr, nullptr, "ME_NC_103",
     "SELECT * FROM MeasuredFloatingValue WHERE INDICEMFV = ?", "INDICEMFV", 4},
    {36, "SELECT * FROM DOUBLECOMMAND, GC_1_103 WHERE ID_PT = DOUBLECOMMAND.ID", "INDICEDC", false,
     nullptr, nullptr, "GC_1_103", "SELECT * FROM DOUBLECOMMAND WHERE INDICEDC = ?", "ID", 1},
};

// Every code the layout knows has its plant side here, in the layout's order, and no other.
constexpr bool coversTheLayout()
{
    const auto &forms = image::Iec103BlobLayout::kSectionForms;
    if (std::size(kSections) != std::size(forms))
        return false;
    for (std::size_t i = 0; i < std::size(kSections); ++i)
        if (kSections[i].code != forms[i].code)
            return false;
    return true;
}
static_assert(coversTheLayout());

// Slots of a measurands-I object by its ASDU variant: first slot (from 1) and count.
std::pair<int, int> asduSlots(int asdu)
{
    switch (asdu) {
    case 0:
        return {1, 1};
    case 1:
        return {1, 2};
    case 2:
        return {1, 4};
    case 3:
        return {5, 2};
    default:
        return {1, 0};
    }
}

std::uint8_t comtradeChannel(BoardBuild &b, const Section &s, const Recordset &rs, int line)
{
    image::OscDescription *d = b.osc.find(line, BoardSql::Int(rs, "SLAVE_ADDR"));
    if (!d || !BoardSql::Bool(rs, "COMTRADE"))
        return 0;
    const auto descr = BoardSql::First(b.db,
                                       std::string("SELECT Descrizione FROM ") + s.descrTable +
                                           " WHERE " + s.descrIndex + " = ?",
                                       "Descrizione", {rs.field(s.column)});
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%05d_%05d_", BoardSql::Int(rs, "FUN_TYPE"),
                  BoardSql::Int(rs, "INFO_NUMBER"));
    d->digital.push_back({prefix + (descr && !descr->isNull() ? descr->toText() : std::string()),
                          BoardSql::Bool(rs, "REST_STATE")});
    return static_cast<std::uint8_t>(d->digital.size() & 0xFF);
}

std::size_t slotsOf(std::uint8_t code)
{
    return image::Iec103BlobLayout::SlotsOf(code).value_or(0);
}

Fields::PointSection readSection(BoardBuild &b, const Section &s)
{
    Fields::PointSection section;
    section.code = s.code;
    std::vector<Point> &records = section.records;
    const int slots = static_cast<int>(slotsOf(s.code));
    Recordset rs(b.db, s.sql);
    for (; !rs.eof(); rs.moveNext()) {
        const int line = BoardSql::Int(rs, "ID_LINEA");
        if (!b.ownsLine(line))
            continue;
        Point &r = records.emplace_back();
        r.line = static_cast<std::uint16_t>(b.lineNumber(line));
        r.relay =
            static_cast<std::uint16_t>(b.frontendNumber(line, BoardSql::Int(rs, "SLAVE_ADDR")));
        r.commAddr = static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR"));
        r.funType = static_cast<std::uint16_t>(BoardSql::Int(rs, "FUN_TYPE"));
        r.info = static_cast<std::uint16_t>(BoardSql::Int(rs, "INFO_NUMBER"));
        r.gi = s.gi && BoardSql::Bool(rs, "GI") ? 1 : 0;
        if (slots == 0) {
            r.point = b.point(BoardSql::Int(rs, s.column));
            r.channel = s.descrTable ? comtradeChannel(b, s, rs, line) : 0;
            continue;
        }
        auto [first, filled] = s.code == 32 ? asduSlots(BoardSql::Int(rs, "ASDU_TYPE"))
                                            : std::pair<int, int>{1, slots};
        for (int slot = 1; slot <= slots; ++slot) {
            std::uint16_t number = 0;
            if (slot >= first && slot < first + filled) {
                const int index = BoardSql::Int(rs, s.column + std::to_string(slot));
                number = b.point(index);
                if (s.code == 32 &&
                    !BoardSql::First(b.db,
                                     "SELECT IndiceMNV FROM MEASUREDNORMALIZEDVALUE WHERE "
                                     "IndiceMNV = ?",
                                     "IndiceMNV", {index})) {
                    b.problems.report("ME_I_103",
                                      "line " + std::to_string(line) + ", information " +
                                          std::to_string(BoardSql::Int(rs, "INFO_NUMBER")),
                                      "ID_PT_" + std::to_string(slot) + " = " +
                                          std::to_string(index) + " names no measured value");
                    number = 0;
                }
            }
            r.slots.push_back(number);
        }
    }
    return section;
}

// Restore ---------------------------------------------------------------------------------

const Section *sectionOf(std::uint8_t code)
{
    for (const Section &s : kSections)
        if (s.code == code)
            return &s;
    return nullptr;
}

void restoreRelays(BoardRestoreContext &ctx, const std::vector<Relay> &relays)
{
    const bool hasEoi = ctx.db.hasColumn("FRONTEND_103_MST", "EOI");
    for (const Relay &r : relays) {
        const int line = r.line;
        const int frontend = r.number;
        const int alarm = static_cast<int>(r.alarmPoint & 0xFFFF);
        const bool alarmWtt = r.alarmWtt != 0;
        const bool described = r.described != 0;
        const long long link = r.address;
        const int comm = r.commAddr;
        const std::uint32_t description = r.description;
        const int ftransf = r.cycle;
        const int rtu = r.index;
        const std::uint8_t f = r.flags;
        const int lineId = ctx.lineId(line);
        ctx.slaveAddresses[{line, frontend}] = static_cast<int>(link);
        if (alarm != 0) {
            const long long id = ctx.singlePoints.idOf(alarm, alarmWtt);
            if (id)
                platform::db::insertRow(
                    ctx.db, "TABELLA_ALLIND_BRIX",
                    {{"ID_LINEA", lineId}, {"SLAVE_ADDR", link}, {"ID_PT", id}});
            else
                ctx.notRestored("address-alarm point " + std::to_string(alarm) + " of relay " +
                                std::to_string(frontend) + " does not exist");
        }
        BoardSql::Columns cols = {{"LINE_ID", lineId},
                                  {"RTU_INDX", rtu},
                                  {"COMM_ADDR", comm},
                                  {"LINK_ADDR", link},
                                  {"SELECT_RESP", (f & 0x04) ? 1 : 0},
                                  {"EXECUTE_RESP", (f >> 3) & 0x03},
                                  {"TIME_SYNC_RESP", (f & 0x20) ? 1 : 0},
                                  {"CONF_CLOCK_SYNC", (f & 0x80) != 0},
                                  {"TMO_FTRANSF", ftransf},
                                  {"TIME_STAMP_CP56", true}};
        if (hasEoi)
            cols.push_back({"EOI", (f & 0x01) ? 1 : (f & 0x02) ? 2 : 0});
        const auto name = ctx.osc.names.find(description);
        if (described && name != ctx.osc.names.end()) {
            cols.push_back({"COMTRADE_TRANSF_ACTIVE", true});
            cols.push_back({"COMTRADE_DESCR", name->second});
            ctx.frontendOscIndex[{line, frontend}] = description;
        } else {
            cols.push_back({"COMTRADE_TRANSF_ACTIVE", false});
        }
        platform::db::insertRow(ctx.db, "FRONTEND_103_MST", cols);
    }
}

// Copies the point row's treatment into the 103 row, for the columns the table has.
void treatment(BoardRestoreContext &ctx, const char *table, const LookedUpRow &point, bool measure,
               BoardSql::Columns &cols)
{
    struct Pair
    {
        const char *to, *from, *fromMeasure;
    };
    const Pair pairs[] = {{"CENTROA", "CENTROA", "STATOCENTROA"},
                          {"CENTROB", "CENTROB", "STATOCENTROB"},
                          {"CENTROC", "CENTROC", "STATOCENTROC"},
                          {"EVENTOCENTROA", "EVENTOCENTROA", "SPONTA"},
                          {"EVENTOCENTROB", "EVENTOCENTROB", "SPONTB"},
                          {"EVENTOCENTROC", "EVENTOCENTROC", "SPONTC"},
                          {"TRATTSTAMPALOCALE", "TrattStampaLocale", "StatoStampaLocale"},
                          {"TRATTLOGLOCALE", "TrattLogLocale", "StatoLogLocale"},
                          {"DATASET_ID_A", "DATASET_ID_A", "DATASET_ID_A"},
                          {"DATASET_ID_B", "DATASET_ID_B", "DATASET_ID_B"},
                          {"DATASET_ID_C", "DATASET_ID_C", "DATASET_ID_C"}};
    for (const Pair &p : pairs) {
        const char *from = measure ? p.fromMeasure : p.from;
        if (!ctx.db.hasColumn(table, p.to) || !point.hasField(from))
            continue;
        const Value v = point.field(from);
        cols.push_back({p.to, std::string(p.to).rfind("DATASET", 0) == 0 ? v : Value(v.toBool())});
    }
}

void restoreSection(BoardRestoreContext &ctx, const Section &s, const std::vector<Point> &records)
{
    const int slots = static_cast<int>(slotsOf(s.code));
    for (const Point &r : records) {
        const int line = r.line;
        const int frontend = r.relay;
        const int comm = r.commAddr;
        const int funType = r.funType;
        const int info = r.info;
        BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(line)},
                                  {"SLAVE_ADDR", ctx.slaveAddress(line, frontend)},
                                  {"COMM_ADDR", comm},
                                  {"FUN_TYPE", funType},
                                  {"INFO_NUMBER", info},
                                  {"TYPE_IDENT", s.typeIdent}};
        if (slots == 0) {
            const int number = r.point;
            const std::uint8_t gi = r.gi;
            const std::uint8_t channel = r.channel;
            const std::optional<LookedUpRow> point = ctx.lookups.rowOf(s.lookup, number);
            if (!point) {
                ctx.notRestored("point " + std::to_string(number) + " of " + s.table +
                                " does not exist; its row is left out");
                continue;
            }
            cols.push_back({"ID_PT", point->field(s.idColumn)});
            if (s.gi)
                cols.push_back({"GI", (gi & 1) != 0});
            if (s.descrTable) {
                cols.push_back({"COMTRADE", channel != 0});
                if (channel != 0) {
                    const auto osc = ctx.frontendOscIndex.find({line, frontend});
                    bool rest = false;
                    if (osc != ctx.frontendOscIndex.end() && channel <= 128) {
                        const auto states = ctx.osc.restStates.find(osc->second);
                        rest = states != ctx.osc.restStates.end() && states->second[channel - 1];
                    }
                    cols.push_back({"REST_STATE", rest});
                }
            }
            if (s.code == 31 || s.code == 34)
                treatment(ctx, s.table, *point, false, cols);
        } else {
            const std::uint8_t gi = r.gi;
            const std::vector<int> numbers(r.slots.begin(), r.slots.end());
            cols.push_back({"GI", (gi & 1) != 0});
            int first = 1, filled = slots;
            if (s.code == 32) {
                // The variant follows the information number when every slot of it holds a
                // point (a slot naming none would make the plant unbuildable); otherwise, as
                // for every other number, the slots that hold points choose it.
                const auto holdsPoints = [&numbers](int variant) {
                    const auto [from, count] = asduSlots(variant);
                    for (int slot = from; slot < from + count; ++slot)
                        if (numbers[static_cast<std::size_t>(slot - 1)] == 0)
                            return false;
                    return true;
                };
                int asdu = info >= 144 && info <= 147 && holdsPoints(info - 144) ? info - 144
                           : numbers[4] || numbers[5]                            ? 3
                           : numbers[2] || numbers[3]                            ? 2
                           : numbers[1]                                          ? 1
                                                                                 : 0;
                cols.push_back({"ASDU_TYPE", asdu});
                std::tie(first, filled) = asduSlots(asdu);
            }
            std::optional<LookedUpRow> last;
            for (int slot = first; slot < first + filled; ++slot) {
                const int number = numbers[static_cast<std::size_t>(slot - 1)];
                const std::string column = "ID_PT_" + std::to_string(slot);
                if (number == 0) {
                    cols.push_back({column, 0});
                    continue;
                }
                std::optional<LookedUpRow> point = ctx.lookups.rowOf(s.lookup, number);
                if (!point) {
                    ctx.notRestored("point " + std::to_string(number) + " of " + s.table +
                                    " does not exist; its slot is left 0");
                    cols.push_back({column, 0});
                    continue;
                }
                cols.push_back({column, point->field(s.idColumn)});
                if (slot == first + filled - 1)
                    last = std::move(point);
            }
            if (last)
                treatment(ctx, s.table, *last, s.code != 35, cols);
        }
        platform::db::insertRow(ctx.db, s.table, cols);
    }
}

} // namespace

std::vector<std::uint8_t> Iec103Blob::Build(BoardBuild &b, bool doubleCard)
{
    Fields f;
    f.doubleCard = doubleCard;
    f.block = BoardBlock::Fields(b, doubleCard, CardFamily::Elkan);
    f.lines = IecLineSection::Lines103(b, doubleCard);
    if (doubleCard)
        f.block.switchTimeout = static_cast<std::uint16_t>(b.switchTimeout);
    f.relays = readRelays(b);
    for (const Section &s : kSections)
        f.sections.push_back(readSection(b, s));
    return image::Iec103BlobLayout::Write(f);
}

void Iec103Blob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                         std::size_t baseOffset, int cardId, bool doubleCard)
{
    const Fields f = image::Iec103BlobLayout::Read(body, baseOffset, doubleCard);
    BoardBlock::Restore(ctx, f.block, cardId, CardFamily::Elkan, doubleCard);
    IecLineSection::RestoreLines(ctx, f.lines, cardId, true);
    restoreRelays(ctx, f.relays);
    for (const Fields::PointSection &section : f.sections) {
        const Section *s = sectionOf(section.code);
        if (s)
            restoreSection(ctx, *s, section.records);
        else
            ctx.messages.push_back("IEC 103 point section code " + std::to_string(section.code) +
                                   " has no plant table; its records were left out");
    }
}

} // namespace dbpush
