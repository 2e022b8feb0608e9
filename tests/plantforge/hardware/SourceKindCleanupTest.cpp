// Every point kind from every source but the local cards, stored with the TIPOPUNTO its editor
// writes (the catalogue's) and the row its editor keeps beside it: the clean-up, run as the hub
// runs it when it closes and as the rack editor runs it after a card is deleted, keeps them all.
#include "HardwareFixture.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/OrphanCleanup.h"
#include "plantforge/hardware/RackCards.h"
#include "platform/db/Transaction.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hardwaretest {
namespace {

using plant::Source;

// Card 500 and its serial line 11 stay; card 600 (subrack 1, slot 2) is the one deleted. IED 71
// is the IEC 61850 device.
constexpr const char *kPlant =
    "INSERT INTO EQUIPAGGIAMENTO (ID_SCHEDA, INDICESUBTELAIO, POSTOCARTA, IDTIPOSCHEDA) VALUES "
    "(500, 1, 0, 18), (600, 1, 2, 27);"
    "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (11, 1);"
    "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK) VALUES (11, 500);"
    "INSERT INTO ParametriScheda_GruppoElkanC (ID_SCHEDA) VALUES (500);"
    "INSERT INTO FRONTEND_61850 (ID) VALUES (71);";

// How a detail table names its point: the column, and whether it holds the point's ID or its
// index. The IEC 103 object rows also need their line and object type.
struct DetailRef
{
    const char *table;
    const char *column;
    bool byIndex;
    const char *extraColumns; // ", COLUMN, ..." or ""
    const char *extraValues;
};

constexpr DetailRef kDetailRefs[] = {
    {"TI_1_103", "ID_PT", false, ", ID_LINEA, TYPE_IDENT", ", 11, 1"},
    {"GC_1_103", "ID_PT", false, ", ID_LINEA, TYPE_IDENT", ", 11, 20"},
    {"BO_103", "ID_PT_1", true, ", ID_LINEA", ", 11"},
    {"ME_I_103", "ID_PT_1", true, ", ID_LINEA", ", 11"},
    {"ME_II_103", "ID_PT_1", true, ", ID_LINEA", ", 11"},
    {"EPE_103", "ID_PT", true, ", ID_LINEA", ", 11"},
    {"ME_NC_103", "ID_PT", true, ", ID_LINEA", ", 11"},
    {"TABELLA_ALLIND_BRIX", "ID_PT", false, ", ID_LINEA", ", 11"},
};

DetailRef refOf(std::string_view table)
{
    for (const DetailRef &r : kDetailRefs)
        if (table == r.table)
            return r;
    // The serial, Marlux, LAN, automation and IEC 61850 tables: ID_PT holds the point's ID; a
    // serial or Marlux device row names its line.
    const bool serial = table.substr(0, 5) == "BRIX_" || table.substr(0, 7) == "MARLUX_";
    return {nullptr, "ID_PT", false, serial ? ", ID_LINEA" : "", serial ? ", 11" : ""};
}

// EXP_FCDA.TIPO_PT of an IEC 61850 point of the kind.
int fcdaKindOf(std::uint8_t code)
{
    switch (code) {
    case plant::code::SinglePoint: return 1;
    case plant::code::DoublePoint: return 2;
    case plant::code::MeasuredValue: return 3;
    case plant::code::IntegratedTotal: return 5;
    case plant::code::SingleCommand: return 6;
    case plant::code::DoubleCommand: return 7;
    case plant::code::SetPointCommand: return 9;
    default: return 0;
    }
}

const char *sourceName(Source s)
{
    switch (s) {
    case Source::Local: return "Local";
    case Source::Card: return "Card";
    case Source::Calculated: return "Calculated";
    case Source::Serial: return "Serial";
    case Source::Automation: return "Automation";
    case Source::Iec61850: return "Iec61850";
    case Source::AddressAlarm: return "AddressAlarm";
    case Source::Marlux: return "Marlux";
    case Source::Iec103: return "Iec103";
    case Source::Lan: return "Lan";
    }
    return "?";
}

struct Made
{
    std::string name;
    std::string survivors; // counts the point row, its address row and its kept rows
    long long expected;
};

class SourceKindCleanupTest : public HardwareFixture
{
protected:
    // One point per kind and source, numbered from 1000 (ID and index alike).
    std::vector<Made> makeEveryPoint()
    {
        db().executeScript(kPlant);
        std::vector<Made> made;
        int n = 1000;
        for (const plant::PointKind &k : plant::kPointKinds) {
            // Protection events and floating values have no ID column: their index is the key.
            const bool hasId = k.code != plant::code::ProtectionEvent &&
                               k.code != plant::code::MeasuredFloat;
            for (const plant::SourceCode &s : k.sources) {
                if (s.source == Source::Local)
                    continue; // the card clean-up cases cover the local points
                ++n;
                const std::string id = std::to_string(n);
                const std::string table = k.table, key = k.keyColumn;
                db().execute("INSERT INTO " + table + " (" + (hasId ? "ID, " : "") + key +
                                 ", TIPOPUNTO) VALUES (" + (hasId ? id + ", " : "") + id + ", ?)",
                             {s.tipoPunto});
                db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (?, 0)", {n});
                std::string survivors = "SELECT (SELECT COUNT(*) FROM " + table + " WHERE " +
                                        key + " = " + id + " AND TIPOPUNTO = " +
                                        std::to_string(s.tipoPunto) +
                                        ") + (SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = " +
                                        id + ")";
                long long expected = 2;
                const auto keep = [&](const std::string &t, const std::string &where) {
                    survivors += " + (SELECT COUNT(*) FROM " + t + " WHERE " + where + ")";
                    ++expected;
                };
                for (const char *detail : s.detailTables) {
                    const DetailRef r = refOf(detail);
                    db().execute(std::string("INSERT INTO ") + detail + " (" + r.column +
                                 r.extraColumns + ") VALUES (" + id + r.extraValues + ")");
                    keep(detail, std::string(r.column) + " = " + id);
                }
                // The sources whose editors keep their point by a row of another table.
                if (s.source == Source::Card && k.code == plant::code::SinglePoint) {
                    db().execute("INSERT INTO DIGITALEDIAGNOSTICA (ID_SCHEDA, INDICESPI, "
                                 "TIPOGUASTO) VALUES (500, ?, 0)",
                                 {n});
                    keep("DIGITALEDIAGNOSTICA", "INDICESPI = " + id);
                } else if (s.source == Source::Card && k.code == plant::code::SingleCommand) {
                    db().execute("UPDATE ParametriScheda_GruppoElkanC SET ID_TC_SW = ?", {n});
                } else if (s.source == Source::Calculated) {
                    db().execute("INSERT INTO DigitaleCalcolato (IndiceSPI) VALUES (?)", {n});
                    keep("DigitaleCalcolato", "IndiceSPI = " + id);
                } else if (s.source == Source::Iec61850) {
                    db().execute("INSERT INTO EXP_FCDA (IED_ID, ID_TS, TIPO_PT, CONTRIB) VALUES "
                                 "(71, ?, ?, 0)",
                                 {n, fcdaKindOf(k.code)});
                    keep("EXP_FCDA", "ID_TS = " + id);
                }
                made.push_back({table + " from " + sourceName(s.source) + " (TIPOPUNTO " +
                                    std::to_string(s.tipoPunto) + ")",
                                survivors, expected});
            }
        }
        return made;
    }

    void expectAllKept(const std::vector<Made> &made)
    {
        for (const Made &m : made) {
            SCOPED_TRACE(m.name);
            EXPECT_EQ(count(m.survivors), m.expected);
        }
    }
};

TEST_F(SourceKindCleanupTest, TheHubCloseCleanupKeepsThePointOfEveryKindAndSource)
{
    const std::vector<Made> made = makeEveryPoint();
    ASSERT_GT(made.size(), 40u);
    platform::db::Transaction t(db());
    plantforge::CleanupOrphanRows(db());
    t.commit();
    expectAllKept(made);
}

TEST_F(SourceKindCleanupTest, DeletingAnotherCardKeepsThePointOfEveryKindAndSource)
{
    const std::vector<Made> made = makeEveryPoint();
    plantforge::RackCards rack(db(), 1, plantforge::RackKind::Subrack);
    ASSERT_TRUE(rack.deleteCard(2));
    expectAllKept(made);
}

// Card 600 with a serial device line and a Marlux line: deleting it through the rack takes the
// line, and with it each device row of a serial or Marlux point on that line, the point and its
// address row; every point of the card that stays is kept.
TEST_F(SourceKindCleanupTest, DeletingACardTakesThePointsOfItsLinesWithIt)
{
    const std::vector<Made> kept = makeEveryPoint();
    db().executeScript("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (12, 3), (13, 13);"
                       "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK) VALUES (12, 600), (13, 600);");
    std::vector<Made> gone;
    int n = 2000;
    for (const plant::PointKind &k : plant::kPointKinds)
        for (const plant::SourceCode &s : k.sources) {
            if (s.source != Source::Serial && s.source != Source::Marlux)
                continue;
            for (const char *detail : s.detailTables) {
                if (refOf(detail).table)
                    continue; // the IEC 103 objects, whose own statements take them
                const std::string id = std::to_string(++n), table = k.table;
                const int line = s.source == Source::Marlux ? 13 : 12;
                db().execute("INSERT INTO " + table + " (ID, " + k.keyColumn +
                                 ", TIPOPUNTO) VALUES (?, ?, ?)",
                             {n, n, s.tipoPunto});
                db().execute(std::string("INSERT INTO ") + detail +
                                 " (ID_PT, ID_LINEA) VALUES (?, ?)",
                             {n, line});
                db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO) VALUES (?, 0)", {n});
                gone.push_back({std::string(detail) + " of " + table,
                                "SELECT (SELECT COUNT(*) FROM " + table + " WHERE ID = " + id +
                                    ") + (SELECT COUNT(*) FROM " + detail + " WHERE ID_PT = " +
                                    id + ") + (SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = " +
                                    id + ")",
                                0});
            }
        }
    ASSERT_GT(gone.size(), 15u);
    plantforge::RackCards rack(db(), 1, plantforge::RackKind::Subrack);
    ASSERT_TRUE(rack.deleteCard(2));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROTOCOLS WHERE ID IN (12, 13)"), 0);
    expectAllKept(gone);
    expectAllKept(kept);
}

// A point that a LAN_M_* row names is a LAN peer's, whatever kind it holds: plants rebuilt by
// earlier versions hold their LAN single points with kind 3, and a kind 0 or the serial
// source's kind is kept as well, by the hub's close and by the deletion of another card.
TEST_F(SourceKindCleanupTest, APointALanRowNamesIsKeptWhateverItsKind)
{
    db().executeScript(kPlant);
    std::vector<Made> made;
    int n = 3000;
    for (const plant::PointKind &k : plant::kPointKinds)
        for (const plant::SourceCode &s : k.sources) {
            if (s.source != Source::Lan)
                continue;
            for (const int kind : {0, 3, k.tipoPuntoOf(Source::Serial)}) {
                if (kind < 0)
                    continue;
                const std::string id = std::to_string(++n), table = k.table;
                db().execute("INSERT INTO " + table + " (ID, " + k.keyColumn +
                                 ", TIPOPUNTO) VALUES (?, ?, ?)",
                             {n, n, kind});
                for (const char *lan : s.detailTables)
                    db().execute(std::string("INSERT INTO ") + lan +
                                     " (ID_PT, IP_ADDR, POINT_ADDR) VALUES (?, '10.1.1.9', ?)",
                                 {n, n});
                made.push_back({table + " of kind " + std::to_string(kind),
                                "SELECT (SELECT COUNT(*) FROM " + table + " WHERE ID = " + id +
                                    ") + (SELECT COUNT(*) FROM " + s.detailTables[0] +
                                    " WHERE ID_PT = " + id + ")",
                                2});
            }
        }
    ASSERT_GE(made.size(), 15u);
    {
        platform::db::Transaction t(db());
        plantforge::CleanupOrphanRows(db());
        t.commit();
    }
    expectAllKept(made);
    plantforge::RackCards rack(db(), 1, plantforge::RackKind::Subrack);
    ASSERT_TRUE(rack.deleteCard(2));
    expectAllKept(made);
}

} // namespace
} // namespace hardwaretest
