// The every-kind plant, made as the editors make it, compiled by the download's build, its image
// rebuilt into a fresh plant as Convert XML rebuilds one, and the rebuilt plant compiled and
// rebuilt again: three images, the second equal to the first and the third to the second field
// by field, but for the fields named in kExceptions with the reason each differs. The rebuilt
// plants keep the rows the editors read by place, each point its source kind, and lose no point
// when the communications hub closes.
#include "BuiltImage.h"
#include "EveryKindPlant.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/PlantRebuild.h"
#include "image/BoardBlob.h"
#include "image/OriginLayout.h"
#include "plant/CardKinds.h"
#include "plant/PointKinds.h"
#include "plantforge/lines/HubClosePass.h"
#include "platform/bytes/ByteReader.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include "dbpush/compiler/PlantFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_plant::PlantFixture;
using Block = dbpush::GeneralBlock;
using Bytes = std::vector<std::uint8_t>;

// A field that may differ between two images, and why: a difference that names `field` (and,
// when given, ends with `then`) is excepted. Each names one field, never a region around it.
struct FieldException
{
    const char *field;
    const char *then;
    const char *reason;
};

const FieldException kExceptions[] = {
    // Two compiles a minute apart differ there.
    {"general block: configuration stamp (", nullptr,
     "the hour and date of each compile; the rebuild keeps none of it"},
    // The fixture gives the first point of each kind a description of 45 characters.
    {": description (its 36th byte): ", ", then 00",
     "the image holds 36 bytes of a description and the plant 35 characters: the rebuild keeps "
     "the first 35, the 36th comes back as the end of the text"},
};

// The lines' ids, renumbered by the rebuild from 1: an ID_LINEA of a point record that holds
// one line's id in the first plant and its id in the rebuilt plant is excepted ("the rebuild
// numbers the lines it restores anew"). Lines are paired by their type and their rank within
// it (the rebuild restores them in card order, as the fixture made them).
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
    static const std::string kField = ": origin field ID_LINEA: ";
    const std::size_t at = difference.find(kField);
    unsigned x = 0, y = 0;
    if (difference.rfind("point table", 0) != 0 || at == std::string::npos ||
        std::sscanf(difference.c_str() + at + kField.size(), "%X, then %X", &x, &y) != 2)
        return false;
    const auto l = lines.find(x);
    return l != lines.end() && l->second == y;
}

// The general block's fields by the layout's named offsets.
struct Region
{
    std::size_t at;
    const char *name;
};
const Region kGeneralRegions[] = {
    {0, "RTU kind"},
    {Block::kMatricolaApp, "identification texts"},
    {Block::kDataCreaz, "identification texts: Data_Creaz"},
    {Block::kAutore, "identification texts"},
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
    {Block::kStamp, "configuration stamp"},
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
// layout, else its offset in the record. The commands and the protection events and floating
// measures (27, 29) have no group byte: their description starts at 5 and their origin code
// is at 41.
std::string recordField(std::uint8_t code, std::span<const std::uint8_t> record, std::size_t at)
{
    const plant::PointKind *kind = plant::FindPointKind(code);
    const bool noGroup = (kind && kind->direction == plant::Direction::Command) ||
                         (kind && (kind->code == plant::code::ProtectionEvent ||
                                   kind->code == plant::code::MeasuredFloat));
    const std::size_t description = noGroup ? 5 : 6, origin = noGroup ? 41 : 42;
    if (at < 4)
        return "point number";
    if (at >= description && at < description + 36)
        return at == description + 35 ? "description (its 36th byte)" : "description";
    if (at == origin)
        return "origin code";
    if (!noGroup && at == 4)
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

// The board blobs by their tag and their rank among the blobs of that tag; each pair's first
// differing byte, and the blobs only one image has.
std::vector<std::string> blobDifferences(std::span<const std::uint8_t> a,
                                         std::span<const std::uint8_t> b)
{
    const auto blobs = [](std::span<const std::uint8_t> area) {
        std::map<std::string, std::span<const std::uint8_t>> out;
        std::map<std::string, int> rank;
        for (const image::BoardBlobFrame &f : image::BoardBlob::ReadFrames(area).frames) {
            const std::size_t at = image::BoardBlob::StartsWithHeader(f.data)
                                       ? image::BoardBlob::kHeaderSize
                                       : 0;
            const std::string tag = f.data.size() >= at + 4
                                        ? std::string(f.data.begin() + at, f.data.begin() + at + 4)
                                        : "?";
            out[tag + " " + std::to_string(++rank[tag])] = f.data;
        }
        return out;
    };
    const auto x = blobs(a), y = blobs(b);
    std::vector<std::string> out;
    for (const auto &[name, data] : x) {
        const auto other = y.find(name);
        if (other == y.end()) {
            out.push_back("board blob " + name + ": gone");
            continue;
        }
        const auto d = byteDifferences("board blob " + name, data, other->second,
                                       [](std::size_t i) { return "byte " + std::to_string(i); },
                                       false);
        out.insert(out.end(), d.begin(), d.end());
    }
    for (const auto &[name, data] : y)
        if (!x.count(name))
            out.push_back("board blob " + name + ": added");
    return out;
}

bool excepted(const std::string &difference, const LineIds &lines)
{
    for (const FieldException &e : kExceptions)
        if (difference.find(e.field) != std::string::npos &&
            (!e.then || difference.ends_with(e.then)))
            return true;
    return renumberedLine(difference, lines);
}

// The sections of the section list that differences() compares field by field; every other
// section is compared byte by byte.
const std::set<std::string> kSectionsByField = {
    "point tables",      "automation tables", "board blobs",     "automation logic block",
    "IEC 61850 section", "IEC address table", "dataset table",   "equation program",
    "front-end table"};

struct ImageSectionBytes
{
    std::string name;
    std::span<const std::uint8_t> bytes;
};

// Every section of the section list in image order, with its bytes in the file, and what
// follows the last one (the CRC trailer).
std::vector<ImageSectionBytes> sectionsOf(const Bytes &file, const dbpush::ImageReadBack &image)
{
    dbpush::PointIndexRegistry registry;
    dbpush::SectionFactories read;
    read.pointTables = [] {
        return std::make_unique<dbpush::CASDUU>(dbpush::PointKinds(),
                                                dbpush::PointTableCompilers{});
    };
    platform::ByteReader in(file);
    in.skip(Block::kSize + image.cells.size() * dbpush::CellRecord::kSize, "head and cells");
    std::vector<ImageSectionBytes> out;
    std::size_t end = in.offset();
    for (const dbpush::ReadImageSection &s :
         dbpush::CRtuConfDb::ReadImageSections(image.general, in, registry, read)) {
        out.push_back({s.name, std::span(file).subspan(s.begin, s.end - s.begin)});
        end = s.end;
    }
    out.push_back({"after the sections", std::span(file).subspan(end)});
    return out;
}

// Every difference between the two images, named; the first one is the one to read.
std::vector<std::string> differences(const Bytes &fileA, const dbpush::ImageReadBack &a,
                                     const Bytes &fileB, const dbpush::ImageReadBack &b)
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
    std::string lastField;
    for (std::size_t i = 0; i < std::min(ga.size(), gb.size()); ++i)
        if (ga[i] != gb[i]) {
            const std::string field = generalField(i);
            const std::string region = field.substr(0, field.find(" (byte"));
            if (region != lastField)
                out.push_back(field + ": " + hexByte(ga[i]) + ", then " + hexByte(gb[i]));
            lastField = region;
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
    add(blobDifferences(a.boardBlobs, b.boardBlobs));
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
    // Every other section byte by byte, so that no section goes uncompared; the CRC trailer
    // differs with any byte and is left out.
    const std::vector<ImageSectionBytes> sa = sectionsOf(fileA, a), sb = sectionsOf(fileB, b);
    if (sa.size() != sb.size())
        out.push_back("sections: " + std::to_string(sa.size()) + ", then " +
                      std::to_string(sb.size()));
    for (std::size_t i = 0; i < std::min(sa.size(), sb.size()); ++i) {
        if (kSectionsByField.count(sa[i].name))
            continue;
        if (sa[i].name == "after the sections" && sa[i].bytes.size() == 2 &&
            sb[i].bytes.size() == 2)
            continue;
        add(byteDifferences(sa[i].name, sa[i].bytes, sb[i].bytes, bytesAt(sa[i].name), true));
    }
    return out;
}

dbpush::ImageReadBack readBack(const Bytes &file)
{
    dbpush::PointIndexRegistry registry;
    dbpush::ImageReadResult r = dbpush::ReadImageBytes(file, dbpush::PointKinds(), registry);
    EXPECT_TRUE(r) << r.failure.detail;
    return r ? std::move(*r.image) : dbpush::ImageReadBack{};
}

// The differences of two images that no exception names, one a line.
std::string unexceptedDifferences(const Bytes &first, const Bytes &second, const LineIds &lines)
{
    const dbpush::ImageReadBack a = readBack(first), b = readBack(second);
    std::string all;
    std::size_t count = 0, exceptedCount = 0;
    for (const std::string &d : differences(first, a, second, b)) {
        if (excepted(d, lines))
            ++exceptedCount;
        else
            all += "  " + d + "\n", ++count;
    }
    std::printf("%zu differences excepted\n", exceptedCount);
    return count ? std::to_string(count) + " differences:\n" + all : std::string();
}

// Rows the rebuilt plant holds as the first one did, named by place rather than by id: the
// lines of each type, the cards, their addresses, service commands and parameter rows.
const char *const kSameRows[] = {
    "SELECT TYPE, COUNT(*) FROM PROTOCOLS GROUP BY TYPE ORDER BY TYPE",
    "SELECT IndiceCella, IndiceSubtelaio, PostoCarta, idTipoScheda FROM Equipaggiamento ORDER BY "
    "1, 2, 3",
    // The Ethernet cards' address, mask and gateway, but where no Ethernet line is bound to the
    // card or to the first half of its double card: the image holds them only in the parameter
    // block of such a line, so a card without one comes back without
    // them (its row, checked below, comes back).
    "SELECT E.IndiceSubtelaio, E.PostoCarta, CASE WHEN EXISTS (SELECT 1 FROM "
    "PARMS_BIND_Frenn_ETH B JOIN Equipaggiamento P ON P.Id_scheda = B.ID_SK WHERE "
    "P.IndiceSubtelaio = E.IndiceSubtelaio AND (P.PostoCarta = E.PostoCarta OR (P.PostoCarta = "
    "E.PostoCarta - 1 AND P.idTipoScheda IN (29, 45)))) THEN COALESCE(F.IP_addr, 'NULL') || '|' || "
    "COALESCE(F.NET_MASK, 'NULL') || '|' || COALESCE(F.DEF_GTW, 'NULL') ELSE 'no line' END FROM "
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
    "SELECT B.CENTR_BIND, G.PORT, G.COMM_ADDR, G.ORIG_ADD_USED, G.REM_IP_ADDR_1, "
    "G.STNDBY_IP_ADDR, G.STANDBY_PROT, G.LOGIN, G.PWD, G.CPU_SLAVE_OPEN, G.BAUD, G.PARITY, "
    "G.STOP, G.DATA, G.MODEM_INIT_STR, G.MODEM_CONN_STR, G.MODEM_HNG_UP_STR, G.ASYN_MASK_MAP, "
    "G.LCP_MASK, G.IPCP_MASK, G.T0, G.T1, G.T2, G.T3, G.K, G.W FROM PARMS_104_GPRS G JOIN "
    "PARMS_BIND_CENT B ON B.ID_PROT = G.ID_PROT ORDER BY 1",
    // The leased IEC 101 slave line: its centre, port and the fields its record holds.
    "SELECT B.CENTR_BIND, S.PORT, S.LINE_TYPE, S.COM_ADDR_LEN, S.CAUSE_LEN, S.ACK_E5_USE, "
    "S.COM_ADDR_ASDU FROM PARMS_101 S JOIN PARMS_BIND_CENT B ON B.ID_PROT = S.ID_PROT ORDER BY 1",
    // The IED, its alarm point by automation index, its report block.
    "SELECT ID, IED_NAME, REM_IP_ADDR, PSEL, SSEL, TSEL, AUT_TS_ALARM FROM FRONTEND_61850",
    "SELECT IED_ID, TIPO_CB, LD_NAME, LN_NAME, RCB_NAME, RCB_ID, DATASET, ENABLED_INDEX, "
    "INTEGRITY_PERIOD, TRIGGER_OPTIONS FROM RCB_LIST",
    // The image keeps a member's path with dollars for its dots, as the compile reads it.
    "SELECT COUNT(*), MIN(VAR_NAME), MAX(REPLACE(EXP_FCDA, '.', '$')), MIN(DATASET) FROM "
    "EXP_FCDA",
    // The IEC 103 measurands objects: their variant, address and the slots they fill.
    "SELECT 1, TYPE_IDENT, FUN_TYPE, INFO_NUMBER, ASDU_TYPE, ID_PT_1 > 0, ID_PT_2 > 0, "
    "ID_PT_3 > 0, ID_PT_4 > 0, ID_PT_5 > 0, ID_PT_6 > 0 FROM ME_I_103 UNION ALL SELECT 2, "
    "TYPE_IDENT, FUN_TYPE, INFO_NUMBER, 0, ID_PT_1 > 0, ID_PT_2 > 0, ID_PT_3 > 0, ID_PT_4 > 0, "
    "ID_PT_5 > 0, ID_PT_6 > 0 FROM ME_II_103 ORDER BY 1, 4",
    // The local measured values' units and digits, which the record holds whole: the analog
    // unit fills its six bytes.
    "SELECT DescrUnitTecno, CifreDaStamparePrima, CifreDaStampareDopo, COUNT(*) FROM "
    "MEASUREDNORMALIZEDVALUE WHERE TIPOPUNTO = 0 GROUP BY 1, 2, 3 ORDER BY 1",
};

// The serial point tables and the address alarms, counted by the type of their line, its rank
// among the lines of its type, and the remote: the points on each line come back on that line.
const char *const kSerialTables[] = {
    "BRIX_M_SP", "BRIX_M_DP", "BRIX_M_ME", "BRIX_M_BO", "BRIX_M_IT", "BRIX_M_ST", "BRIX_C_SC",
    "BRIX_C_DC", "BRIX_C_SE", "BRIX_C_BO", "BRIX_C_RC", "TABELLA_ALLIND_BRIX",
};

// A line named by its type and its rank among the lines of its type.
const char *const kLineByPlace =
    "P.TYPE, (SELECT COUNT(*) FROM PROTOCOLS Q WHERE Q.TYPE = P.TYPE AND Q.ID < P.ID)";

std::vector<std::string> rowsOf(const std::string &path, const std::string &sql)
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

std::vector<std::string> columnsOf(const std::string &path, const std::string &table)
{
    std::vector<std::string> out;
    for (const std::string &row :
         rowsOf(path, "SELECT name FROM pragma_table_info('" + table + "')"))
        out.push_back(row);
    return out;
}

// Every Modbus slave by its line's place and number, with every column the line forms save.
std::string slavesSql(const std::string &path)
{
    std::string sql = std::string("SELECT ") + kLineByPlace + ", S.NUM_SLV";
    for (const std::string &c : columnsOf(path, "SLAVES_MODBUS"))
        if (c != "ID" && c != "ID_PROT" && c != "NUM_SLV")
            sql += ", S.[" + c + "]";
    return sql + " FROM SLAVES_MODBUS S JOIN PROTOCOLS P ON P.ID = S.ID_PROT ORDER BY 1, 2, 3";
}

// A column of SLAVES_MODBUS that the image does not carry for the slaves of some line types,
// and what the rebuild writes there instead.
struct SlaveColumnException
{
    const char *column; // a prefix: OSC_ names every oscillography column
    std::set<int> lineTypes;
    const char *reason;
};

const std::set<int> kNotQrns = {10, 11, 12, 13, 18, 21};
// The MPXL and QRNS slave restore writes what the line form proposes for a slave without
// oscillography; the other slave restores write none of it.
const std::set<int> kNotPexolt = {10, 11, 12, 13, 18, 21};

const SlaveColumnException kSlaveExceptions[] = {
    {"QRNS_TYPE", kNotQrns,
     "only the device part of the MPXL and QRNS blobs holds the device type; the other slave "
     "restores write none, where the line form saves 0"},
    {"FUN_READ_DIG", {10, 18},
     "the Modbus P/B slave body and the IEC 1107 meter record hold no read function; the "
     "form saves its hidden lists' 2 and 4, and shows them for none"},
    {"FUN_READ_ANA", {10, 18}, "as FUN_READ_DIG"},
    {"READ_EXC_REG", {10, 18},
     "the Modbus P/B slave body and the IEC 1107 meter record hold no exception register; "
     "the form saves its hidden list's 0"},
    {"DESCR_OSC", kNotPexolt,
     "only the MPXL and QRNS slave restore writes the oscillography columns, the texts and "
     "factors the form proposes for a slave without it; the form saves them for every slave"},
    {"OSC_", kNotPexolt, "as DESCR_OSC"},
    {"SLV_ADDR_BCK", {10, 11},
     "no Modbus P/B or Modbus slave record holds the backup address the line form asks for on "
     "the double cards; the rebuild writes the slave's own address, which the form proposes"},
    {"SLV_ADDR_BCK", {13},
     "the Marlux slave body carries the backup address (its byte 1) and the restore gives it "
     "back; this plant's Marlux slave has none (NULL), which the compile writes as 0, so it "
     "comes back 0. The Marlux line form fills an empty backup address with the slave's own"},
};

// The columns that differ between the Modbus slaves of the two plants, paired by their line's
// type and rank and their number, but for those kSlaveExceptions names.
std::string slaveDifferences(const std::string &first, const std::string &rebuilt)
{
    const auto keyed = [](const std::string &path) {
        std::map<std::string, std::vector<std::pair<std::string, std::string>>> out;
        auto db = platform::db::Connection::open(path);
        auto st = db.prepare(slavesSql(path));
        while (st.step()) {
            std::string key;
            std::vector<std::pair<std::string, std::string>> values;
            for (int c = 0; c < st.columnCount(); ++c) {
                const std::string v = st.column(c).isNull() ? "NULL" : st.column(c).toText();
                if (c < 3)
                    key += (c ? "|" : "") + v;
                else
                    values.push_back({st.columnName(c), v});
            }
            out[key] = values;
        }
        return out;
    };
    const auto excepted = [](int lineType, const std::string &column) {
        for (const SlaveColumnException &e : kSlaveExceptions)
            if (column.rfind(e.column, 0) == 0 && e.lineTypes.count(lineType))
                return true;
        return false;
    };
    const auto a = keyed(first), b = keyed(rebuilt);
    std::string out;
    for (const auto &[key, values] : a) {
        const auto other = b.find(key);
        if (other == b.end()) {
            out += "  " + key + ": missing\n";
            continue;
        }
        const int lineType = std::stoi(key);
        for (std::size_t c = 0; c < values.size() && c < other->second.size(); ++c)
            if (values[c].second != other->second[c].second && !excepted(lineType, values[c].first))
                out += "  " + key + ": " + values[c].first + " " + values[c].second + ", then " +
                       other->second[c].second + "\n";
    }
    for (const auto &[key, values] : b)
        if (!a.count(key))
            out += "  " + key + ": added\n";
    return out;
}

// What a close of the hub may not take from a plant: every point of every kind with its source
// kind, every detail row of every source, every centre row by point and centre.
std::map<std::string, std::vector<std::string>> pointsOf(const std::string &path)
{
    std::map<std::string, std::vector<std::string>> out;
    std::set<std::string> details;
    for (const plant::PointKind &k : plant::kPointKinds) {
        out[k.table] = rowsOf(path, std::string("SELECT ") + k.keyColumn + ", TIPOPUNTO FROM [" +
                                        k.table + "] ORDER BY 1");
        for (const plant::SourceCode &s : k.sources)
            for (const char *d : s.detailTables)
                details.insert(d);
    }
    for (const char *d : {"DIGITALEDIAGNOSTICA", "OCCUPAZIONEPOSIZIONEPUNTI", "DigitaleCalcolato"})
        details.insert(d);
    for (const std::string &d : details)
        out[d] = rowsOf(path, "SELECT * FROM [" + d + "] ORDER BY 1, 2, 3");
    // The pass writes the centres' common addresses into the centre rows; it keeps the rows.
    out["IEC_ADDR_LIST"] =
        rowsOf(path, "SELECT ID_PT, CENTRO, IEC_ADDR FROM IEC_ADDR_LIST ORDER BY 1, 2, 3");
    return out;
}

// What the rows of `before` lost in `after`, table by table.
std::string lostRows(const std::map<std::string, std::vector<std::string>> &before,
                     const std::map<std::string, std::vector<std::string>> &after)
{
    std::string out;
    for (const auto &[table, rows] : before) {
        std::multiset<std::string> left(after.at(table).begin(), after.at(table).end());
        std::size_t lost = 0;
        std::string first;
        for (const std::string &r : rows) {
            const auto at = left.find(r);
            if (at != left.end()) {
                left.erase(at);
                continue;
            }
            if (lost++ == 0)
                first = r;
        }
        if (lost)
            out += "  " + table + ": " + std::to_string(lost) + " of " +
                   std::to_string(rows.size()) + " rows gone, the first " + first + "\n";
    }
    return out;
}

class EveryKindRoundTrip : public ::testing::Test
{
protected:
    static constexpr int kRounds = 3;

    // The plant, its three images and the two rebuilt plants, made once for the suite.
    static void SetUpTestSuite()
    {
        s_plant = std::make_unique<PlantFixture>("everykind");
        {
            auto db = platform::db::Connection::open(s_plant->path());
            s_layout = rebuild_test::EveryKindPlant(db).fill();
        }
        const PlantFixture *compiled = s_plant.get();
        for (int round = 0; round < kRounds; ++round) {
            std::string messages;
            s_images[round] = rebuild_test::buildImage(*compiled, messages);
            if (s_images[round].empty()) {
                s_stopped = "the compile of round " + std::to_string(round + 1) +
                            " failed:\n" + messages;
                return;
            }
            if (round + 1 == kRounds)
                break;
            // The rebuild, as Convert XML runs it, into a fresh plant of its own; of the same
            // name, as the image carries the plant file's name.
            s_rebuilt[round] = std::make_unique<PlantFixture>("everykind");
            const std::string image =
                (s_rebuilt[round]->dir() / ("round" + std::to_string(round + 1) + ".bin")).string();
            std::ofstream(image, std::ios::binary)
                .write(reinterpret_cast<const char *>(s_images[round].data()),
                       std::streamsize(s_images[round].size()));
            auto db = platform::db::Connection::open(s_rebuilt[round]->path());
            std::string log;
            const int result = dbpush::RebuildPlantFromImage(
                db, image, {}, [&log](const std::string &l) { log += l + "\n"; },
                &s_notRestored[round]);
            if (result != 0) {
                s_stopped = "the rebuild of image " + std::to_string(round + 1) + " ended with " +
                            std::to_string(result) + ":\n" + log +
                            ::testing::PrintToString(s_notRestored[round]);
                return;
            }
            compiled = s_rebuilt[round].get();
        }
    }
    static void TearDownTestSuite()
    {
        s_rebuilt[0].reset(), s_rebuilt[1].reset();
        s_plant.reset();
    }

    static inline std::unique_ptr<PlantFixture> s_plant;
    static inline std::unique_ptr<PlantFixture> s_rebuilt[kRounds - 1];
    static inline Bytes s_images[kRounds];
    static inline std::vector<std::string> s_notRestored[kRounds - 1];
    static inline rebuild_test::EveryKindLayout s_layout;
    static inline std::string s_stopped; // why the rounds stopped short
};

TEST_F(EveryKindRoundTrip, ThePlantHoldsEveryKindOnEveryLineItsEditorsOffer)
{
    std::ostringstream leftOut;
    for (const auto &[what, why] : s_layout.leftOut)
        leftOut << "  " << what << ": " << why << "\n";
    std::printf("Every-kind plant: %zu points, %zu card kinds, %zu line types; left out:\n%s",
                s_layout.points.size(), s_layout.cards.size(), s_layout.lineTypes.size(),
                leftOut.str().c_str());

    // Every kind of the catalogue has points in the plant, plain and time-tagged where it has
    // both, normalized and scaled where it has both.
    for (const plant::PointKind &kind : plant::kPointKinds) {
        std::set<std::pair<bool, bool>> variants;
        for (const rebuild_test::PlacedPoint &p : s_layout.points)
            if (p.code == kind.code)
                variants.insert({p.timeTagged, p.scaled});
        const bool tagged = kind.second == plant::SecondTable::TimeTagged;
        const bool scaledToo = kind.second == plant::SecondTable::Variant ||
                               kind.code == plant::code::MeasuredValue;
        EXPECT_EQ(variants.size(), std::size_t(1 + tagged) * std::size_t(1 + scaledToo))
            << kind.table;
    }
    // A line of every type the editors make, with serial points on every line whose point
    // editors offer any; three lines of the Modbus master type (on the serial, the double and
    // the Ethernet Modbus cards), two of the Modbus TCP and IEC 104 master types.
    for (const plant::LineType &t : plant::kLineTypes)
        EXPECT_EQ(s_layout.lineTypes.count(t.type), t.type == 7 ? 0u : 1u) << t.type;
    std::set<int> serialTypes;
    for (const auto &[type, table] : s_layout.serialLines)
        serialTypes.insert(type);
    EXPECT_EQ(serialTypes, (std::set<int>{3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 18, 19, 20, 21}));
    std::string serialLines = "SELECT P.TYPE, COUNT(*) FROM PROTOCOLS P WHERE P.ID IN (";
    for (const char *t : kSerialTables)
        serialLines += std::string(t == kSerialTables[0] ? "" : " UNION ") +
                       "SELECT ID_LINEA FROM " + t;
    serialLines += ") AND P.TYPE IN (11, 15, 21) GROUP BY 1 ORDER BY 1";
    EXPECT_EQ(rowsOf(s_plant->path(), serialLines),
              (std::vector<std::string>{"11|3", "15|2", "21|2"}));
    // The IEC 103 measurands of every ASDU in every slot it uses, 145 to 147 included.
    EXPECT_EQ(rowsOf(s_plant->path(), "SELECT INFO_NUMBER FROM ME_I_103 UNION ALL SELECT "
                                      "INFO_NUMBER FROM ME_II_103 ORDER BY 1"),
              (std::vector<std::string>{"144", "145", "146", "147", "148"}));
    // A card of each communication kind with no line on it.
    EXPECT_EQ(rowsOf(s_plant->path(),
                     "SELECT COUNT(DISTINCT idTipoScheda) FROM Equipaggiamento E WHERE "
                     "idTipoScheda IN (5, 18, 19, "
                     "20, 21, 23, 24, 25, 27, 29, 31, 33, 34, 35, 37, 40, 44, 45) AND NOT EXISTS "
                     "(SELECT 1 FROM PARMS_BIND_Elkan B WHERE B.ID_SK = E.Id_scheda) AND NOT "
                     "EXISTS (SELECT 1 FROM PARMS_BIND_Frenn_ETH B WHERE B.ID_SK = E.Id_scheda)"),
              std::vector<std::string>{"18"});
}

TEST_F(EveryKindRoundTrip, EachRoundCompilesToTheImageOfTheRoundBefore)
{
    ASSERT_TRUE(s_stopped.empty()) << s_stopped;
    const std::string first = unexceptedDifferences(
        s_images[0], s_images[1], lineIdsOf(s_plant->path(), s_rebuilt[0]->path()));
    EXPECT_TRUE(first.empty()) << "image 1 -> image 2: " << first;
    const std::string second = unexceptedDifferences(
        s_images[1], s_images[2], lineIdsOf(s_rebuilt[0]->path(), s_rebuilt[1]->path()));
    EXPECT_TRUE(second.empty()) << "image 2 -> image 3: " << second;
}

// The comparison misses no section: a byte changed in any section that no field comparison
// reads (its last byte, in a copy of the second image) is a difference that no exception names.
TEST_F(EveryKindRoundTrip, AChangedByteInASectionComparedByItsBytesIsADifference)
{
    ASSERT_TRUE(s_stopped.empty()) << s_stopped;
    const Bytes &image = s_images[1];
    const LineIds same = lineIdsOf(s_rebuilt[0]->path(), s_rebuilt[0]->path());
    std::set<std::string> changedSections;
    for (const ImageSectionBytes &section : sectionsOf(image, readBack(image))) {
        if (section.name == "after the sections" || section.bytes.empty() ||
            kSectionsByField.count(section.name))
            continue;
        SCOPED_TRACE(section.name);
        Bytes changed = image;
        changed[std::size_t(section.bytes.data() - image.data()) + section.bytes.size() - 1] ^= 1;
        EXPECT_FALSE(unexceptedDifferences(image, changed, same).empty());
        changedSections.insert(section.name);
    }
    // The plant fills both sections the field comparisons leave to the bytes.
    EXPECT_TRUE(changedSections.count("routing table"));
    EXPECT_TRUE(changedSections.count("oscillography descriptions"));
}

TEST_F(EveryKindRoundTrip, TheRebuiltPlantsKeepTheRowsByPlace)
{
    ASSERT_TRUE(s_stopped.empty()) << s_stopped;
    const std::string &plant = s_plant->path();
    for (int round = 0; round < kRounds - 1; ++round) {
        SCOPED_TRACE("rebuilt plant " + std::to_string(round + 1));
        const std::string &rebuilt = s_rebuilt[round]->path();
        // What the rebuild leaves out of a sound plant, one line each: nothing.
        EXPECT_TRUE(s_notRestored[round].empty()) << ::testing::PrintToString(s_notRestored[round]);
        for (const char *sql : kSameRows)
            EXPECT_EQ(rowsOf(rebuilt, sql), rowsOf(plant, sql)) << sql;
        for (const char *table : kSerialTables) {
            const std::string sql = std::string("SELECT ") + kLineByPlace +
                                    ", D.SLAVE_ADDR, COUNT(*) FROM [" + table +
                                    "] D JOIN PROTOCOLS P ON P.ID = D.ID_LINEA GROUP BY 1, 2, 3 "
                                    "ORDER BY 1, 2, 3";
            EXPECT_EQ(rowsOf(rebuilt, sql), rowsOf(plant, sql)) << table;
        }
        // The Modbus slaves of every line, each column as the line forms saved it.
        const std::string slaves = slaveDifferences(plant, rebuilt);
        EXPECT_TRUE(slaves.empty()) << "SLAVES_MODBUS, line type | rank | slave:\n" << slaves;
        // Every card keeps a row of its kind's parameter table, as the card forms expect.
        std::set<std::string> parameterTables;
        for (const plant::CardKind &k : plant::kCardKinds)
            if (k.parameterTable)
                parameterTables.insert(k.parameterTable);
        for (const std::string &table : parameterTables) {
            const std::string sql = "SELECT E.IndiceSubtelaio, E.PostoCarta FROM [" + table +
                                    "] T JOIN Equipaggiamento E ON E.Id_scheda = T.ID_SCHEDA "
                                    "ORDER BY 1, 2";
            EXPECT_EQ(rowsOf(rebuilt, sql), rowsOf(plant, sql)) << table;
        }
    }
}

// The source kind TIPOPUNTO is how the compile, the search and the clean-up know a point: each
// rebuilt point has the one its editor writes.
TEST_F(EveryKindRoundTrip, EveryRebuiltPointHasTheSourceKindItsEditorWrites)
{
    ASSERT_TRUE(s_stopped.empty()) << s_stopped;
    for (int round = 0; round < kRounds - 1; ++round) {
        auto db = platform::db::Connection::open(s_rebuilt[round]->path());
        // Each wrong kind once, with the count of its points and the first of them.
        std::map<std::string, std::pair<int, int>> wrong;
        for (const rebuild_test::PlacedPoint &p : s_layout.points) {
            const plant::PointKind &kind = *plant::FindPointKind(std::uint8_t(p.code));
            // The rebuild numbers the points anew: each is known by its description.
            auto st = db.prepare(std::string("SELECT TIPOPUNTO FROM [") + kind.table +
                                 "] WHERE substr(Descrizione, 1, 35) = substr(?, 1, 35)");
            st.bind(1, p.description);
            const std::string got = !st.step()             ? "no point"
                                    : st.column(0).isNull() ? "none"
                                                            : st.column(0).toText();
            if (got == std::to_string(p.tipoPunto))
                continue;
            const std::string key = std::string(kind.table) + " " +
                                    (p.detail.empty() ? "without detail" : p.detail) +
                                    ": written " + std::to_string(p.tipoPunto) + ", rebuilt " + got;
            auto &[count, first] = wrong[key];
            if (count++ == 0)
                first = p.index;
        }
        std::string all;
        for (const auto &[what, seen] : wrong)
            all += "  " + what + " (" + std::to_string(seen.first) + " points, the first " +
                   std::to_string(seen.second) + ")\n";
        EXPECT_TRUE(wrong.empty()) << "rebuilt plant " << round + 1 << ":\n" << all;
    }
}

// The hub's close pass, as the hub runs it when it closes over a plant it opened: on the plant
// the editors made and on the last rebuilt one, each copied first, no point goes.
TEST_F(EveryKindRoundTrip, TheHubsClosePassKeepsEveryPoint)
{
    const PlantFixture *plants[] = {s_plant.get(), s_rebuilt[kRounds - 2].get()};
    for (const PlantFixture *plant : plants) {
        // The editors' plant is closed over whether or not the rounds ran.
        ASSERT_TRUE(plant) << s_stopped;
        const std::string copy = (plant->dir() / "closed.mdb").string();
        std::filesystem::copy_file(plant->path(), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        const auto before = pointsOf(copy);
        {
            auto db = platform::db::Connection::open(copy);
            const plantforge::RemoteSnapshot opening = plantforge::SnapshotRemotes(db);
            const std::set<long long> keptBack;
            plantforge::HubClosePass pass(db, opening, keptBack);
            EXPECT_EQ(pass.Run(), plantforge::HubClosePass::Outcome::Done);
        }
        const std::string lost = lostRows(before, pointsOf(copy));
        EXPECT_TRUE(lost.empty())
            << (plant == s_plant.get() ? "the editors' plant" : "the rebuilt plant") << ":\n"
            << lost;
    }
}

} // namespace
