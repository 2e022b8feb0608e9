#include "dbpush/compiler/PointTreatment.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <cstdio>

namespace dbpush {
namespace {

using platform::db::Statement;

int intOf(const Statement &s, const char *column)
{
    return static_cast<int>(s.column(column).toInt());
}

TreatmentBlock toBlock(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2)
{
    platform::ByteWriter w;
    w.u32be(w0).u32be(w1).u32be(w2);
    TreatmentBlock block{};
    std::copy(w.data().begin(), w.data().end(), block.begin());
    return block;
}

const char *monitorPointSql(int typeCode)
{
    switch (typeCode) {
    case 1:
        return "SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?";
    case 2:
        return "SELECT * FROM DOUBLEPOINTINFORMATION WHERE INDICEDPI = ?";
    case 3:
        return "SELECT * FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ?";
    case 4:
        return "SELECT * FROM STEPPOSITIONINFORMATION WHERE INDICESTPI = ?";
    case 5:
        return "SELECT * FROM BITSTRING32BIT WHERE INDICEBITS = ?";
    case 6:
        return "SELECT * FROM INTEGRATEDTOTALS WHERE INDICEIT = ?";
    case 27:
        return "SELECT * FROM EventofProtectionEquip WHERE IndiceEPE = ?";
    case 29:
        return "SELECT * FROM MEASUREDFLOATINGVALUE WHERE INDICEMFV = ?";
    default:
        throw platform::Error("no treatment of monitor points with type code " +
                              std::to_string(typeCode));
    }
}

const char *commandSql(int typeCode)
{
    switch (typeCode) {
    case 13:
        return "SELECT * FROM SINGLECOMMAND WHERE IndiceSC = ?";
    case 14:
        return "SELECT * FROM DOUBLECOMMAND WHERE IndiceDC = ?";
    case 15:
        return "SELECT * FROM REGULATINGSTEPCOMMAND WHERE INDICERSC = ?";
    case 16:
        return "SELECT * FROM SETPOINTCOMMAND WHERE IndiceSPC = ?";
    case 17:
        return "SELECT * FROM BITSTRING32BIT_OUTPUT WHERE IndiceBITOUT = ?";
    default:
        throw platform::Error("no treatment of commands with type code " +
                              std::to_string(typeCode));
    }
}

Statement rowsOf(platform::db::Connection &db, const char *sql, int id)
{
    Statement s = db.prepare(sql);
    s.bind(1, id);
    return s;
}

} // namespace

CentreMasks CentreMasksOf(int centro)
{
    static constexpr CentreMasks kMasks[8] = {
        {0x08, 0x20, 0x80},      {0x04, 0x10, 0x40},         {0x01, 0x02, 0x20},
        {0x100, 0x200, 0x100},   {0x400, 0x800, 0x200},      {0x1000, 0x2000, 0x400},
        {0x4000, 0x8000, 0x800}, {0x10000, 0x20000, 0x1000},
    };
    return centro >= 0 && centro <= 7 ? kMasks[centro] : CentreMasks{};
}

TreatmentBlock ReadCentreTreatment(platform::db::Connection &db, int id, int typeCode)
{
    std::uint32_t w0 = 0, w1 = 0, w2 = 0;
    Statement point = rowsOf(db, monitorPointSql(typeCode), id);
    const bool measure = typeCode == 3;
    if (point.step()) {
        if (measure) {
            auto state = [](int v, std::uint32_t bit, std::uint32_t &a, std::uint32_t &b) {
                if (v == 1 || v == 3)
                    a |= bit;
                if (v == 2 || v == 3)
                    b |= bit;
            };
            state(intOf(point, "StatoLogLocale"), 0x40, w0, w1);
            state(intOf(point, "StatoStampaLocale"), 0x80, w0, w1);
            const int measureId = intOf(point, "ID");
            for (const char *sql : {"SELECT * FROM AUTOM_M_ME WHERE ID_PT = ?",
                                    "SELECT * FROM IEC61850_M_ME WHERE ID_PT = ?"}) {
                Statement extra = rowsOf(db, sql, measureId);
                if (extra.step()) {
                    if (extra.column("TrattStampaLocale").toBool()) {
                        w0 |= 0x80;
                        w1 |= 0x80;
                    }
                    if (extra.column("TrattLogLocale").toBool()) {
                        w0 |= 0x40;
                        w1 |= 0x40;
                    }
                }
            }
        } else {
            if (point.column("TrattStampaLocale").toBool())
                w0 |= 0x80;
            if (point.column("TrattLogLocale").toBool())
                w0 |= 0x40;
        }
    }
    Statement rows = rowsOf(db, "SELECT * FROM IEC_ADDR_LIST WHERE ID_PT = ?", id);
    while (rows.step()) {
        const CentreMasks m = CentreMasksOf(intOf(rows, "CENTRO"));
        const int treat = intOf(rows, "TREAT");
        if (treat < 1 || treat > 7)
            continue;
        if (treat == 1) {
            w0 |= m.e;
            w1 |= m.e;
        } else if (measure) {
            // Spontaneous towards the centre: 2 in the first word, 3 in the second, 4 in both.
            const int kind = (treat - 2) % 3; // 0: as 2, 1: as 3, 2: as 4
            w0 |= m.e | (kind != 1 ? m.s : 0);
            w1 |= m.e | (kind != 0 ? m.s : 0);
        } else {
            w0 |= m.e | m.s;
            w1 |= m.e | m.s;
        }
        if (treat >= 5)
            w2 |= m.g;
    }
    return toBlock(w0, w1, w2);
}

TreatmentBlock ReadSinglePointTreatment(platform::db::Connection &db, int indiceSpi)
{
    std::uint32_t w0 = 0, w1 = 0;
    int pointId = 0;
    bool log = false, print = false;
    {
        Statement point =
            rowsOf(db, "SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?", indiceSpi);
        if (point.step()) {
            pointId = intOf(point, "ID");
            log = point.column("TrattLogLocale").toBool();
            print = point.column("TrattStampaLocale").toBool();
        }
    }
    int centreOpen = 0, eventOpen = 0;
    bool logOpen = false, printOpen = false;
    {
        Statement rce = rowsOf(db, "SELECT * FROM TS_RCE WHERE INDICESPI = ?", pointId);
        if (rce.step()) {
            centreOpen = intOf(rce, "CENTROOPEN");
            eventOpen = intOf(rce, "EVENTOOPEN");
            logOpen = rce.column("TrattLogLocaleOpen").toBool();
            printOpen = rce.column("TrattStampaLocaleOpen").toBool();
        }
    }
    Statement rows = rowsOf(db, "SELECT * FROM IEC_ADDR_LIST WHERE ID_PT = ?", indiceSpi);
    while (rows.step()) {
        const int centro = intOf(rows, "CENTRO");
        const CentreMasks m = CentreMasksOf(centro);
        const int treat = intOf(rows, "TREAT");
        if (treat == 1)
            w0 |= m.e;
        else if (treat >= 2 && treat <= 7)
            w0 |= m.e | m.s;
        if (centro < 0 || centro > 7)
            continue;
        const int b = 1 << centro;
        if (centreOpen & b) {
            w1 |= m.e;
            if (eventOpen & b)
                w1 |= m.e | m.s;
        }
    }
    if (logOpen)
        w1 |= 0x40;
    if (printOpen)
        w1 |= 0x80;
    if (log)
        w0 |= 0x40;
    if (print)
        w0 |= 0x80;
    return toBlock(w0, w1, 0);
}

TreatmentBlock ReadCommandTreatment(platform::db::Connection &db, int id, int typeCode)
{
    std::uint32_t w0 = 0;
    Statement point = rowsOf(db, commandSql(typeCode), id);
    if (point.step()) {
        if (point.column("TrattStampaLocale").toBool())
            w0 |= 0x80;
        if (point.column("TrattLogLocale").toBool())
            w0 |= 0x40;
    }
    Statement rows = rowsOf(db, "SELECT * FROM IEC_ADDR_LIST WHERE ID_PT = ?", id);
    while (rows.step())
        if (intOf(rows, "TREAT") > 0)
            w0 |= CentreMasksOf(intOf(rows, "CENTRO")).e;
    return toBlock(w0, 0, 0);
}

void ReadDatasetAddresses(platform::db::Connection &db, const CompileMaps &maps, int id,
                          DatasetAddresses &out, PlantProblems &problems)
{
    Statement rows = rowsOf(db, "SELECT * FROM IEC_ADDR_LIST WHERE ID_PT = ?", id);
    while (rows.step()) {
        const int dataset = intOf(rows, "DATASET_ID");
        const int centro = intOf(rows, "CENTRO");
        if (dataset == 0 || centro < 0 || centro > 7)
            continue;
        const auto it = maps.DatasetMap.find(dataset);
        if (it == maps.DatasetMap.end() || it->second.id == 0) {
            // The dataset's kind is unknown when it is not defined, so the kind text is empty.
            problems.message("There is a used  Dataset which is not defined.\r\n");
            continue;
        }
        const auto c = static_cast<std::size_t>(centro);
        out.priority[c] = it->second.priority;
        out.id[c] = static_cast<std::uint16_t>(it->second.id & 0xFFFF);
        out.time[c] = static_cast<std::uint16_t>(it->second.datasetTime & 0xFFFF);
    }
}

std::array<std::uint8_t, 8> ReadInvertBits(platform::db::Connection &db, int id)
{
    std::array<std::uint8_t, 8> bits{};
    Statement rows = rowsOf(db, "SELECT * FROM IEC_ADDR_LIST WHERE ID_PT = ?", id);
    while (rows.step()) {
        const int centro = intOf(rows, "CENTRO");
        if (centro >= 0 && centro <= 7 && rows.column("INVERT").toBool())
            bits[static_cast<std::size_t>(centro)] |= 0x01;
    }
    return bits;
}

std::uint32_t ReadUnbufferedMask(platform::db::Connection &db, const CompileMaps &maps, int id)
{
    std::uint32_t mask = 0;
    Statement rows = rowsOf(db, "SELECT * FROM IEC_ADDR_LIST WHERE ID_PT = ?", id);
    while (rows.step()) {
        const int dataset = intOf(rows, "DATASET_ID");
        const int centro = intOf(rows, "CENTRO");
        if (dataset == 0 || centro < 0 || centro > 7)
            continue;
        const auto it = maps.DatasetMap.find(dataset);
        if (it != maps.DatasetMap.end() && it->second.type == 3)
            mask |= 1u << centro;
    }
    return mask;
}

std::array<std::uint32_t, 3> PackTreatmentFlags(int spontaneous, bool print, bool log, bool eventA,
                                                bool eventB, bool eventC, bool centreA,
                                                bool centreB, bool centreC)
{
    std::uint32_t w0 = 0, w1 = 0;
    if (print)
        w0 |= 0x80;
    if (log)
        w0 |= 0x40;
    if (centreA)
        w0 |= 0x08;
    if (centreB)
        w0 |= 0x04;
    if (centreC)
        w0 |= 0x01;
    if ((spontaneous & 0xFFFF) != 0) {
        if (centreA && eventA)
            w0 |= 0x20;
        if (centreB && eventB)
            w0 |= 0x10;
        if (centreC && eventC)
            w0 |= 0x02;
        w1 = w0;
    }
    return {w0, w1, 0};
}

void SetModalitaBits(int value, std::uint8_t &flags)
{
    if (value == 1)
        flags |= 0x01;
    else if (value == 0)
        flags |= 0x02;
}

int ModalitaFromBits(std::uint8_t flags)
{
    if (flags & 0x01)
        return 1;
    if (flags & 0x02)
        return 0;
    return 2;
}

void PadString(std::string &text, std::size_t width, char fill)
{
    if (text.size() < width)
        text.append(width - text.size(), fill);
}

} // namespace dbpush
