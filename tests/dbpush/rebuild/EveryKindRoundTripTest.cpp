// The every-kind plant compiled by the download's build, its image rebuilt into a fresh plant
// as Convert XML rebuilds one, and the rebuilt plant compiled again: the second image is the
// first, field by field, but for the fields named in kExceptions with the reason each differs.
#include "BuiltImage.h"
#include "EveryKindPlant.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/PlantRebuild.h"
#include "image/OriginLayout.h"
#include "plant/CardKinds.h"
#include "plant/PointKinds.h"
#include "platform/db/Connection.h"

#include "dbpush/compiler/PlantFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_plant::PlantFixture;
using Block = dbpush::GeneralBlock;
using Bytes = std::vector<std::uint8_t>;

// A field that may differ between the two images, and why: a difference whose text holds
// `field` (and, when given, ends with `then`) is excepted.
struct FieldException
{
    const char *field;
    const char *then;
    const char *reason;
};

const FieldException kExceptions[] = {
    {"general block: configuration stamp", nullptr,
     "the hour and date of each compile; the rebuild keeps none of it"},
    {"general block: identification texts", nullptr, "Data_Creaz is the date of the compile"},
    // The fixture gives the first point of each table (record 0) a description of 45 characters.
    {"record 0: description", ", then 00",
     "the image holds 36 bytes of a description and the plant 35 characters: the rebuild keeps "
     "the first 35, the 36th comes back as the end of the text"},
};

// The lines' ids, renumbered by the rebuild from 1: a byte that differs as one line's id in
// the first plant and its id in the rebuilt plant is excepted. Lines are paired by their type
// and their rank within it (the rebuild restores them in card order, as the fixture made them).
using LineIds = std::map<unsigned, unsigned>;

LineIds lineIdsOf(const std::string &first, const std::string &rebuilt)
{
    const auto byType = [](const std::string &path) {
        std::map<int, std::vector<unsigned>> ids;
        auto db = platform::db::Connection::open(path);
        auto st = db.prepare("SELECT TYPE, ID FROM PROTOCOLS ORDER BY TYPE, ID");
        while (st.step())
            ids[int(st.column(0).toInt())].push_back(unsigned(st.column(1).toInt()));
        return ids;
    };
    LineIds out;
    const auto a = byType(first), b = byType(rebuilt);
    for (const auto &[type, ids] : a)
        for (std::size_t i = 0; b.count(type) && i < ids.size() && i < b.at(type).size(); ++i)
            out[ids[i] & 0xFF] = b.at(type)[i] & 0xFF;
    return out;
}

bool renumberedLine(const std::string &difference, const LineIds &lines)
{
    unsigned x = 0, y = 0;
    const std::size_t at = difference.rfind(": ");
    if (at == std::string::npos || std::sscanf(difference.c_str() + at, ": %X, then %X", &x, &y) != 2)
        return false;
    const auto l = lines.find(x);
    return difference.rfind("point table", 0) == 0 && l != lines.end() && l->second == y;
}

// The general block's fields by the layout's named offsets, in offset order.
struct Region
{
    std::size_t at;
    const char *name;
};
const Region kGeneralRegions[] = {
    {0, "RTU kind"},
    {Block::kMatricolaApp, "identification texts"},
    {Block::kImageFileName, "image file name"},
    {Block::kProductCode, "product code"},
    {Block::kStars, "version texts"},
    {Block::kCellAreaSize, "framing: cell area size"},
    {Block::kPointTableCount, "framing: table counts"},
    {Block::kScadaLocale, "SCADA kinds"},
    {Block::kZones, "zone entries"},
    {Block::kIpAddresses, "CPU port addresses"},
    {Block::kCentreRecords, "centre records"},
    {Block::kDistributed, "distributed RTU, cells, printer, LAN"},
    {Block::kMainsFrequency, "mains frequency, time sync, time zone"},
    {Block::kCommonAddress, "centres' common addresses"},
    {Block::kComunicationsWords, "local SCADA and automation ports"},
    {Block::kSerialLines, "serial line records"},
    {Block::kCyclicMeasurands, "cyclic measurands"},
    {Block::kFlagWord, "flag word"},
    {Block::kPortRecords, "port records"},
    {Block::kUsers, "user records"},
    {Block::kSyncLose, "synchronisation loss interval"},
    {Block::kAssigned, "address-assigned flags"},
    {Block::kDeselect, "deselect time-out"},
    {Block::kIecAddrRows, "framing: IEC address rows"},
    {Block::kStructAddr, "structured-address formats"},
    {Block::kAckE5, "ACK E5 flags"},
    {Block::kReportDelay, "buffered report delays"},
    {Block::kDatasetBytes, "framing: dataset bytes"},
    {Block::kCommandValidity, "command validity"},
    {Block::kFileTransfer, "file-transfer records"},
    {5999, "configuration stamp"},
    {6006, "framing: routing entries"},
    {6008, "routing origin records"},
    {6096, "framing: front-end entries"},
    {6098, "cause-length flags"},
    {6106, "procedure sync/reset flags"},
    {6114, "SNTP"},
    {6123, "fault-recorder indexes"},
    {6133, "framing: oscillography descriptions"},
    {6137, "remote addresses per centre"},
    {6361, "diagnostic groups"},
    {6457, "Ethernet records"},
    {7345, "PTPv2"},
    {7363, "confirmation time-outs"},
};

std::string generalField(std::size_t at)
{
    const char *name = "?";
    std::size_t start = 0;
    for (const Region &r : kGeneralRegions)
        if (r.at <= at && r.at >= start)
            name = r.name, start = r.at;
    return std::string("general block: ") + name + " (byte " + std::to_string(at) + ")";
}

// A field of a point record by its name: the head's, the origin-specific bytes' by the origin
// layout, else its offset in the record.
std::string recordField(std::uint8_t code, std::span<const std::uint8_t> record, std::size_t at)
{
    const plant::PointKind *kind = plant::FindPointKind(code);
    const bool command = kind && kind->direction == plant::Direction::Command;
    const std::size_t description = command ? 5 : 6, origin = command ? 41 : 42;
    if (at < 4)
        return "point number";
    if (at >= description && at < description + 36)
        return at == description + 35 ? "description (its 36th byte)" : "description";
    if (at == origin)
        return "origin code";
    if (!command && at == 4)
        return "group";
    if (at < origin)
        return "cell";
    if (kind && origin < record.size()) {
        const image::OriginFieldSet &set =
            image::ReadSetOf(kind->code, static_cast<image::PointOrigin>(record[origin]));
        for (const image::OriginField &f : set.fields)
            if (at >= origin + 1 + f.offset && at < origin + 1 + f.offset + image::FieldWidth(f.type))
                return std::string("origin field ") + f.name;
    }
    return "record byte " + std::to_string(at);
}

std::string hexByte(unsigned v)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02X", v);
    return b;
}

// The differences of two byte areas: the first differing byte of each field that differs
// (every field: an excepted field hides no other), or only the first of the area.
std::vector<std::string> byteDifferences(const std::string &where, std::span<const std::uint8_t> a,
                                         std::span<const std::uint8_t> b,
                                         const std::function<std::string(std::size_t)> &name,
                                         bool everyField)
{
    if (a.size() != b.size())
        return {where + ": " + std::to_string(a.size()) + " bytes, then " + std::to_string(b.size())};
    std::vector<std::string> out;
    std::string last;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            const std::string field = name(i);
            if (field == last)
                continue;
            last = field;
            out.push_back(where + ": " + field + ": " + hexByte(a[i]) + ", then " + hexByte(b[i]));
            if (!everyField)
                break;
        }
    return out;
}

// A measured value's alarm thresholds and hysteresis are bytes of the percent of the range,
// which the rebuild keeps in tenths of a percent, truncated; the compile truncates again, so a
// threshold may come back one step off.
bool thresholdStep(const std::string &difference)
{
    unsigned x = 0, y = 0;
    const std::size_t at = difference.rfind(": ");
    if (difference.find("Allarme") == std::string::npos &&
        difference.find("Isteresi") == std::string::npos)
        return false;
    if (at == std::string::npos || std::sscanf(difference.c_str() + at, ": %X, then %X", &x, &y) != 2)
        return false;
    return x == ((y + 1) & 0xFF) || y == ((x + 1) & 0xFF);
}

bool excepted(const std::string &difference, const LineIds &lines)
{
    if (thresholdStep(difference))
        return true;
    for (const FieldException &e : kExceptions)
        if (difference.find(e.field) != std::string::npos &&
            (!e.then || difference.ends_with(e.then)))
            return true;
    return renumberedLine(difference, lines);
}

// Every difference between the two images, named; the first one is the one to read.
std::vector<std::string> differences(const dbpush::ImageReadBack &a, const dbpush::ImageReadBack &b)
{
    std::vector<std::string> out;
    const auto add = [&out](const std::vector<std::string> &d) {
        out.insert(out.end(), d.begin(), d.end());
    };
    const auto bytesAt = [](const std::string &what) {
        return [what](std::size_t i) { return what + " byte " + std::to_string(i); };
    };
    // The general block field by field, so that one excepted field hides no other.
    const auto ga = a.general.bytes(), gb = b.general.bytes();
    for (std::size_t i = 0; i < std::min(ga.size(), gb.size()); ++i)
        if (ga[i] != gb[i]) {
            const std::string field = generalField(i);
            if (out.empty() || out.back().rfind(field.substr(0, field.find(" (byte")), 0) != 0)
                out.push_back(field + ": " + hexByte(ga[i]) + ", then " + hexByte(gb[i]));
        }
    if (a.cells.size() != b.cells.size())
        out.push_back("cell records: " + std::to_string(a.cells.size()) + ", then " +
                      std::to_string(b.cells.size()));
    for (std::size_t c = 0; c < std::min(a.cells.size(), b.cells.size()); ++c)
        add(byteDifferences("cell record " + std::to_string(c + 1), a.cells[c], b.cells[c],
                            bytesAt("cell"), true));
    const auto tables = [&](const char *what, const std::vector<dbpush::ImageTableEntry> &ta,
                            const std::vector<dbpush::ImageTableEntry> &tb) {
        if (ta.size() != tb.size())
            out.push_back(std::string(what) + ": " + std::to_string(ta.size()) + " tables, then " +
                          std::to_string(tb.size()));
        for (std::size_t t = 0; t < std::min(ta.size(), tb.size()); ++t) {
            const dbpush::ImageTableEntry &x = ta[t], &y = tb[t];
            const std::string table = std::string(what) + " table " + std::to_string(x.typeCode);
            if (x.typeCode != y.typeCode || x.count != y.count || x.recordSize != y.recordSize) {
                out.push_back(table + ": code/count/size " + std::to_string(x.typeCode) + "/" +
                              std::to_string(x.count) + "/" + std::to_string(x.recordSize) +
                              ", then " + std::to_string(y.typeCode) + "/" +
                              std::to_string(y.count) + "/" + std::to_string(y.recordSize));
                continue;
            }
            for (std::size_t r = 0; r < x.count; ++r) {
                const auto ra = x.recordAt(r), rb = y.recordAt(r);
                add(byteDifferences(table + " record " + std::to_string(r), ra, rb,
                                    [&](std::size_t i) { return recordField(x.typeCode, ra, i); },
                                    true));
            }
        }
    };
    tables("point", a.pointTables, b.pointTables);
    tables("automation", a.automationTables, b.automationTables);
    add(byteDifferences("board blobs", a.boardBlobs, b.boardBlobs, bytesAt("blob area"), false));
    add(byteDifferences("logic block", a.logicBlock, b.logicBlock, bytesAt("logic"), false));
    add(byteDifferences("IEC 61850", a.iec61850, b.iec61850, bytesAt("61850"), true));
    add(byteDifferences(
        "IEC address table", a.addressTable, b.addressTable,
        [](std::size_t i) {
            return "column " + std::to_string(i / (dbpush::ImageReadBack::kAddressRowSize)) +
                   " byte " + std::to_string(i);
        },
        false));
    add(byteDifferences("datasets", a.datasets, b.datasets, bytesAt("dataset"), false));
    add(byteDifferences("equation program", a.equationProgram, b.equationProgram,
                        bytesAt("program"), false));
    add(byteDifferences("front ends", a.frontEnds, b.frontEnds, bytesAt("front end"), false));
    return out;
}

dbpush::ImageReadBack readBack(const Bytes &file)
{
    dbpush::PointIndexRegistry registry;
    dbpush::ImageReadResult r = dbpush::ReadImageBytes(file, dbpush::PointKinds(), registry);
    EXPECT_TRUE(r) << r.failure.detail;
    return r ? std::move(*r.image) : dbpush::ImageReadBack{};
}

// Rows the rebuilt plant holds as the first one did, named by place rather than by id: the
// lines of each type, the cards, their addresses, service commands and parameter rows.
const char *const kSameRows[] = {
    "SELECT TYPE, COUNT(*) FROM PROTOCOLS GROUP BY TYPE ORDER BY TYPE",
    "SELECT IndiceCella, IndiceSubtelaio, PostoCarta, idTipoScheda FROM Equipaggiamento ORDER BY "
    "1, 2, 3",
    "SELECT E.IndiceSubtelaio, E.PostoCarta, F.IP_addr, F.NET_MASK, F.DEF_GTW FROM "
    "ParametriScheda_GruppoFrennETH F JOIN Equipaggiamento E ON E.Id_scheda = F.ID_SCHEDA ORDER "
    "BY 1, 2",
    "SELECT E.IndiceSubtelaio, E.PostoCarta, (SELECT Descrizione FROM SINGLECOMMAND WHERE ID = "
    "C.ID_TC_SCAN), (SELECT Descrizione FROM SINGLECOMMAND WHERE ID = C.ID_TC_SW) FROM "
    "ParametriScheda_GruppoElkanC C JOIN Equipaggiamento E ON E.Id_scheda = C.ID_SCHEDA WHERE "
    "COALESCE(C.ID_TC_SCAN, 0) <> 0 OR COALESCE(C.ID_TC_SW, 0) <> 0 ORDER BY 1, 2",
    "SELECT E.IndiceSubtelaio, E.PostoCarta, T.CONTACTCHECK <> 0, T.NUMINGRESSO, "
    "T.DURATAMINIMAIMPULSO, T.TIPOSTATO, T.STATORIPOSO_IMPULSO, T.EnableFilter50Hz <> 0 FROM "
    "ParametriScheda_GruppoTumbek T JOIN Equipaggiamento E ON E.Id_scheda = T.ID_SCHEDA ORDER BY "
    "1, 2",
    // The IEC 104 slave line on GPRS: its centre, port, addresses, login and modem strings.
    "SELECT B.CENTR_BIND, G.PORT, G.COMM_ADDR, G.REM_IP_ADDR_1, G.STNDBY_IP_ADDR, "
    "G.STANDBY_PROT, G.LOGIN, G.PWD, G.CPU_SLAVE_OPEN, G.BAUD, G.PARITY, G.STOP, G.DATA, "
    "G.MODEM_INIT_STR, G.MODEM_CONN_STR, G.MODEM_HNG_UP_STR, G.ASYN_MASK_MAP, G.LCP_MASK, "
    "G.IPCP_MASK, G.T0, G.T1, G.T2, G.T3, G.K, G.W FROM PARMS_104_GPRS G JOIN PARMS_BIND_CENT B "
    "ON B.ID_PROT = G.ID_PROT ORDER BY 1",
    // The IED, its alarm point by automation index, its report block.
    "SELECT ID, IED_NAME, REM_IP_ADDR, PSEL, SSEL, TSEL, AUT_TS_ALARM FROM FRONTEND_61850",
    "SELECT IED_ID, TIPO_CB, LD_NAME, LN_NAME, RCB_NAME, RCB_ID, DATASET, ENABLED_INDEX, "
    "INTEGRITY_PERIOD, TRIGGER_OPTIONS FROM RCB_LIST",
    // The image keeps a member's path with dollars for its dots, as the compile reads it.
    "SELECT COUNT(*), MIN(VAR_NAME), MAX(REPLACE(EXP_FCDA, '.', '$')), MIN(DATASET) FROM "
    "EXP_FCDA",
};

// The serial point tables and the address alarms, counted by the type of their line and the
// remote: the points on each line come back on a line of its type.
const char *const kSerialTables[] = {
    "BRIX_M_SP", "BRIX_M_DP", "BRIX_M_ME", "BRIX_M_BO", "BRIX_M_IT", "BRIX_M_ST", "BRIX_C_SC",
    "BRIX_C_DC", "BRIX_C_SE", "BRIX_C_BO", "BRIX_C_RC", "TABELLA_ALLIND_BRIX",
};

std::vector<std::string> rowsOf(const std::string &path, const char *sql)
{
    auto db = platform::db::Connection::open(path);
    auto st = db.prepare(sql);
    std::vector<std::string> out;
    while (st.step()) {
        std::string line;
        for (int c = 0; c < st.columnCount(); ++c)
            line += (c ? "|" : "") + (st.column(c).isNull() ? "NULL" : st.column(c).toText());
        out.push_back(line);
    }
    return out;
}

TEST(EveryKindRoundTrip, TheRebuiltPlantCompilesToTheSameImage)
{
    PlantFixture plant("everykind");
    rebuild_test::EveryKindLayout layout;
    {
        auto db = platform::db::Connection::open(plant.path());
        layout = rebuild_test::EveryKindPlant(db).fill();
    }
    std::ostringstream leftOut;
    for (const auto &[what, why] : layout.leftOut)
        leftOut << "  " << what << ": " << why << "\n";
    std::printf("Every-kind plant: %zu points, %zu card kinds, %zu line types; left out:\n%s",
                layout.points.size(), layout.cards.size(), layout.lineTypes.size(),
                leftOut.str().c_str());

    // Every kind of the catalogue has points in the plant, plain and time-tagged where it has
    // both, normalized and scaled where it has both.
    for (const plant::PointKind &kind : plant::kPointKinds) {
        std::set<std::pair<bool, bool>> variants;
        for (const rebuild_test::PlacedPoint &p : layout.points)
            if (p.code == kind.code)
                variants.insert({p.timeTagged, p.scaled});
        const bool tagged = kind.second == plant::SecondTable::TimeTagged;
        const bool scaledToo = kind.second == plant::SecondTable::Variant ||
                               kind.code == plant::code::MeasuredValue;
        EXPECT_EQ(variants.size(), std::size_t(1 + tagged) * std::size_t(1 + scaledToo))
            << kind.table;
    }
    std::string messages;
    const Bytes first = rebuild_test::buildImage(plant, messages);
    ASSERT_FALSE(first.empty()) << messages;

    // The rebuild, as Convert XML runs it, into a fresh plant of its own.
    // Of the same name: the image carries the plant file's name.
    PlantFixture rebuilt("everykind");
    const std::string image = (rebuilt.dir() / "first.bin").string();
    std::ofstream(image, std::ios::binary)
        .write(reinterpret_cast<const char *>(first.data()), std::streamsize(first.size()));
    {
        auto db = platform::db::Connection::open(rebuilt.path());
        std::string log;
        std::vector<std::string> notRestored;
        ASSERT_EQ(dbpush::RebuildPlantFromImage(
                      db, image, {}, [&log](const std::string &l) { log += l + "\n"; }, &notRestored),
                  0)
            << log;
        // What the rebuild leaves out of a sound plant, one line each: nothing.
        EXPECT_TRUE(notRestored.empty()) << ::testing::PrintToString(notRestored);
    }
    for (const char *sql : kSameRows)
        EXPECT_EQ(rowsOf(rebuilt.path(), sql), rowsOf(plant.path(), sql)) << sql;
    for (const char *table : kSerialTables) {
        const std::string sql = std::string("SELECT P.TYPE, D.SLAVE_ADDR, COUNT(*) FROM [") +
                                table +
                                "] D JOIN PROTOCOLS P ON P.ID = D.ID_LINEA GROUP BY 1, 2 ORDER BY "
                                "1, 2";
        const std::vector<std::string> placed = rowsOf(plant.path(), sql.c_str());
        EXPECT_EQ(rowsOf(rebuilt.path(), sql.c_str()), placed) << table;
        // The Frenn card's IEC 104 master line carries each of them on its remote.
        EXPECT_NE(std::find_if(placed.begin(), placed.end(),
                               [](const std::string &r) { return r.starts_with("15|1|"); }),
                  placed.end())
            << table;
    }
    // Every card keeps a row of its kind's parameter table, as the card forms expect.
    std::set<std::string> parameterTables;
    for (const plant::CardKind &k : plant::kCardKinds)
        if (k.parameterTable)
            parameterTables.insert(k.parameterTable);
    for (const std::string &table : parameterTables) {
        const std::string sql = "SELECT E.IndiceSubtelaio, E.PostoCarta FROM [" + table +
                                "] T JOIN Equipaggiamento E ON E.Id_scheda = T.ID_SCHEDA ORDER BY "
                                "1, 2";
        EXPECT_EQ(rowsOf(rebuilt.path(), sql.c_str()), rowsOf(plant.path(), sql.c_str())) << table;
    }
    const Bytes second = rebuild_test::buildImage(rebuilt, messages);
    ASSERT_FALSE(second.empty()) << messages;

    const dbpush::ImageReadBack a = readBack(first), b = readBack(second);
    std::vector<std::string> unexcepted;
    const LineIds lines = lineIdsOf(plant.path(), rebuilt.path());
    for (const std::string &d : differences(a, b))
        if (!excepted(d, lines))
            unexcepted.push_back(d);
    std::string all;
    for (const std::string &d : unexcepted)
        all += "  " + d + "\n";
    EXPECT_TRUE(unexcepted.empty()) << unexcepted.size() << " differences:\n" << all;
}

} // namespace
