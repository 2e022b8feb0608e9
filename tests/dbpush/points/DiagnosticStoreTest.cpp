// The store of the cards' diagnostic single points: the row it appends and the fault column of
// the card's parameter table it marks, for every card type / fault type pair that has one, and
// the pairs and positions that have none.
#include "PointsPlant.h"

#include "dbpush/points/CDaoStore_DigitaliDiagnostica.h"
#include "dbpush/points/SinglePointRecord.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

namespace points_test {
namespace {

struct DiagnosticCase
{
    int cardType;
    int position; // 218 and 219: the CPU slots 7 and 8 of the main rack
    int faultType;
    int stored;          // TipoGuasto of the appended row
    const char *table;   // the card's parameter table (ParametriScheda_Gruppo...)
    const char *column;  // the fault column marked; null: the row stays as it was
};

// clang-format off
const DiagnosticCase kCases[] = {
    {1, 218, 5, 5,  "Ilvar", "StatoMS_CPU_A"},
    {1, 5,   5, 5,  "Ilvar", "StatoMS_CPU_B"},
    {1, 219, 5, 11, "Ilvar", nullptr},
    {1, 218, 6, 6,  "Ilvar", "Anomalia_CPU_A"},
    {1, 5,   6, 6,  "Ilvar", "Anomalia_CPU_B"},
    {1, 219, 6, 12, "Ilvar", nullptr},
    {1, 218, 7, 7,  "Ilvar", "Anomalia_US"},
    {1, 5,   7, 7,  "Ilvar", nullptr},
    {1, 219, 7, 13, "Ilvar", nullptr},
    {1, 218, 8, 8,  "Ilvar", "Anomalia_GPS"},
    {1, 5,   8, 8,  "Ilvar", nullptr},
    {1, 218, 9, 9,  "Ilvar", "StatoStampanteLoc"},
    {1, 219, 9, 9,  "Ilvar", "StatoStampanteLoc"},
    {1, 219, 12, 14, "Ilvar", nullptr},
    {1, 219, 13, 15, "Ilvar", nullptr},
    {1, 218, 0, 0,  "Ilvar", nullptr},
    {3,  3, 0, 0, "Haspel", "GuastoGenerico"},
    {3,  3, 4, 4, "Haspel", nullptr},
    {4,  3, 0, 0, "Firket", "GuastoGenerico"},
    {5,  3, 0, 0, "ElkanC", "GuastoGenerico"},
    {6,  3, 0, 0, "Rostig", "GuastoGenerico"},
    {6,  3, 4, 4, "Rostig", "GuastoCircConversione"},
    {6,  3, 2, 2, "Rostig", nullptr},
    {7,  3, 0, 0, "Pirsal", "GuastoGenerico"},
    {7,  3, 4, 4, "Pirsal", "GuastoCircConversione"},
    {8,  3, 0, 0, "Velmar", "GuastoGenerico"},
    {8,  3, 2, 2, "Velmar", "Guasto1n"},
    {8,  3, 3, 3, "Velmar", "GuastoImpCarico"},
    {15, 3, 0, 0, "Velmar", "GuastoGenerico"},
    {15, 3, 2, 2, "Velmar", "Guasto1n"},
    {15, 3, 3, 3, "Velmar", "GuastoImpCarico"},
    {16, 3, 0, 0, "Velmar", "GuastoGenerico"},
    {16, 3, 2, 2, "Velmar", "Guasto1n"},
    {16, 20, 3, 3, "Velmar", "GuastoImpCarico"}, // subrack 1, slot 13
    {16, 3, 4, 4, "Velmar", nullptr},
    {10, 3, 0, 0, "Dunsel", "GuastoGenerico"},
    {11, 3, 0, 0, "Sallem", "GuastoGenerico"},
    {11, 3, 4, 4, "Sallem", "GuastoCircConversione"},
    {12, 3, 0, 0, "Quiben", "GuastoGenerico"},
    {12, 3, 4, 4, "Quiben", "GuastoCircConversione"},
    {14, 3, 0, 0, "Goltan", "GuastoGenerico"},
    {22, 3, 0, 0, "FrennETH", "GuastoGenerico"},
    {9,  3, 0, 0, "Wistan", nullptr}, // a card type without fault columns
};
// clang-format on

std::string rowOf(platform::db::Connection &db, const std::string &table)
{
    platform::db::Statement q = db.prepare("SELECT * FROM [" + table + "]");
    std::string out;
    while (q.step())
        for (int c = 0; c < q.columnCount(); ++c)
            out += q.columnName(c) + "=" + q.column(c).toText() + ";";
    return out;
}

std::vector<std::string> rowsOf(platform::db::Connection &db, const std::string &sql)
{
    platform::db::Statement q = db.prepare(sql);
    std::vector<std::string> out;
    while (q.step()) {
        std::string line;
        for (int c = 0; c < q.columnCount(); ++c)
            line += (c ? "|" : "") + q.column(c).toText();
        out.push_back(line);
    }
    return out;
}

// A diagnostic single point of cell 1 at the card position, fault type in byte 45, treatment
// flags 0x88 (centre A, local print), dataset of centre B 4.
std::vector<std::uint8_t> diagnosticRecord(int position, int faultType)
{
    dbpush::SinglePointRecord rec;
    rec.head.pointNumber = 77;
    rec.head.group = 3;
    rec.head.description = "Guasto scheda";
    rec.head.origin = 25;
    platform::ByteWriter f;
    f.u16be(static_cast<std::uint16_t>(position)).u8(static_cast<std::uint8_t>(faultType));
    rec.head.specific = dbpush::SpecificBytes(f);
    rec.head.treatment[3] = 0x88;
    rec.datasetId[1] = 4;
    return rec.bytes();
}

TEST(DiagnosticStore, MarksTheFaultColumnOfTheCardTypeAndFaultType)
{
    for (const DiagnosticCase &c : kCases) {
        SCOPED_TRACE(std::to_string(c.cardType) + " at " + std::to_string(c.position) +
                     ", fault " + std::to_string(c.faultType));
        PointsPlant plant;
        const int subrack = c.position >= 7 && c.position < 218 ? (c.position - 7) / 14 + 1 : 0;
        const int slot = c.position == 218 ? 7
                         : c.position == 219 ? 8
                         : subrack ? c.position + 7 - 14 * subrack
                                   : c.position;
        plant.exec("DELETE FROM Equipaggiamento"); // the template's CPU card
        plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                   "PostoCarta, idTipoScheda) VALUES (40, 1, ?, ?, ?)",
                   {subrack, slot, c.cardType});
        const std::string table = std::string("ParametriScheda_Gruppo") + c.table;
        plant.exec("INSERT INTO [" + table + "] (Id_scheda) VALUES (40)");
        const std::string before = rowOf(*plant.db, table);

        dbpush::CDaoStore_DigitaliDiagnostica store(*plant.db);
        EXPECT_TRUE(store.StoreRecord(diagnosticRecord(c.position, c.faultType), 1));

        EXPECT_EQ(rowOf(*plant.db, "QueryDigitaleDiagnostica"),
                  "CentroA=-1;CentroB=0;CentroC=0;Descrizione=Guasto scheda;EventoCentroA=0;"
                  "EventoCentroB=0;EventoCentroC=0;Gruppo=3;Id_Scheda=40;IndiceDigDiag=1;"
                  "IndiceSPI=77;IndiceSPI_DD=" +
                      plant.db->scalar("SELECT ID FROM SINGLEPOINTINFORMATION").toText() +
                      ";TipoGuasto=" + std::to_string(c.stored) +
                      ";TipoPunto=1;TrattLogLocale=0;TrattStampaLocale=-1;WTT=-1;SpontA=0;"
                      "SpontB=0;SpontC=0;DataSet_Id_A=0;DataSet_Id_B=4;DataSet_Id_C=0;ID=" +
                      plant.db->scalar("SELECT ID FROM SINGLEPOINTINFORMATION").toText() + ";");
        if (!c.column) {
            EXPECT_EQ(rowOf(*plant.db, table), before);
            continue;
        }
        const bool cpu = c.cardType == 1;
        EXPECT_EQ(rowsOf(*plant.db,
                         "SELECT [" + std::string(c.column) +
                             "], CentroA, CentroB, EventoCentroA, EventoCentroB, "
                             "TrattStampaLocale, TrattLogLocale" +
                             (cpu ? ", CentroC, EventoCentroC" : "") + " FROM [" + table + "]"),
                  std::vector<std::string>{cpu ? "-1|-1|0|0|0|-1|0|0|0" : "-1|-1|0|0|0|-1|0"});
    }
}

TEST(DiagnosticStore, ACardThatIsNotThereTouchesNoParameterTable)
{
    PointsPlant plant;
    plant.exec("INSERT INTO ParametriScheda_GruppoRostig (Id_scheda) VALUES (0)");
    const std::string before = rowOf(*plant.db, "ParametriScheda_GruppoRostig");
    dbpush::CDaoStore_DigitaliDiagnostica store(*plant.db);
    EXPECT_TRUE(store.StoreRecord(diagnosticRecord(3, 4), 0));
    EXPECT_EQ(plant.db->scalar("SELECT Id_Scheda FROM QueryDigitaleDiagnostica").toInt(), 0);
    EXPECT_EQ(rowOf(*plant.db, "ParametriScheda_GruppoRostig"), before);
}

TEST(DiagnosticStore, WithoutItsSavedQueryNothingIsWritten)
{
    PointsPlant plant;
    plant.exec("DROP VIEW QueryDigitaleDiagnostica");
    platform::ui::MessageBoxHook hook;
    dbpush::CDaoStore_DigitaliDiagnostica store(*plant.db);
    EXPECT_FALSE(store.StoreRecord(diagnosticRecord(218, 5), 0));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_NE(hook.boxes()[0].text.indexOf(QStringLiteral("QueryDigitaleDiagnostica")), -1);
    EXPECT_EQ(plant.db->scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION").toInt(), 0);
}

} // namespace
} // namespace points_test
