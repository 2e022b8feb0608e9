// Card blocks of a fixture plant's cards, read through the card parameter tables.
#include "CompiledPlant.h"
#include "dbpush/boards/CardKinds.h"
#include "ImageBytes.h"

#include <gtest/gtest.h>

using namespace testing_plant;
using testing_image::hexAt;

namespace {

TEST(CellRecordPlant, CardBlocksFromTheParameterTables)
{
    PlantFixture plant;
    plant.execAll({
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
        "PostoCarta) VALUES (11, 1, 0, 6, 0)",
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
        "PostoCarta) VALUES (12, 1, 0, 15, 1)",
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
        "PostoCarta) VALUES (13, 1, 0, 9, 2)",
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
        "PostoCarta) VALUES (14, 1, 1, 13, 0)",
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
        "PostoCarta) VALUES (15, 1, 1, 28, 13)",
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
        "PostoCarta) VALUES (16, 1, 2, 18, 3)",
        "INSERT INTO ParametriScheda_GruppoRostig (Id_scheda, Espansione_16OAI_presente, "
        "EnableFilter50Hz, NumIngresso1, TipoStato1, StatoRiposo_impulso1, DurataMinimaImpulso1, "
        "NumIngresso2, TipoStato2, StatoRiposo_stato2, DurataMinimaImpulso2) "
        "VALUES (11, 1, True, 7, 1, 1, 250, 8, 0, 1, 100)",
        "INSERT INTO ParametriScheda_GruppoVelmar (Id_scheda, AbilitaImpCarico, ImpedenzaCarico) "
        "VALUES (12, True, 600)",
        "INSERT INTO ParametriScheda_GruppoWistan (Id_scheda, TipoPilotaggioSez1, "
        "TipoPilotaggioSez2, TipoPilotaggioSez3, TipoPilotaggioSez4, TipoPilotaggioSez5, "
        "TipoPilotaggioSez6, TipoPilotaggioSez7, TipoPilotaggioSez8, AbilitaImpCaricoSez3, "
        "ImpedenzaCaricoSez3) VALUES (13, 0, 1, 2, 0, 0, 0, 0, 0, True, 470)",
        "INSERT INTO ParametriScheda_GruppoMODEM (Id_scheda, Canalizzazione) VALUES (14, 3)",
        "INSERT INTO PARAMETRISCHEDA_GRUPPOTumbek (ID_SCHEDA, CONTACTCHECK, NUMINGRESSO, "
        "DURATAMINIMAIMPULSO, TIPOSTATO, STATORIPOSO_STATO, STATORIPOSO_IMPULSO, EnableFilter50Hz) "
        "VALUES (15, True, 4, 200, 1, 0, 1, False)",
    });
    dbpush::SectionFactories sections;
    sections.cardKinds = dbpush::CardKinds();
    sections.boards = [] { return std::make_unique<testing_plant::IgnoringBoards>(); };
    auto db = compilePlant(plant, sections);
    ASSERT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    ASSERT_EQ(db->cellRecords().size(), 1u);
    const auto &r = db->cellRecords()[0];
    // The template's CPU card at main-rack slot 7 takes no position; the rest in table order.
    EXPECT_EQ(hexAt(r, 10, 14), "06 00 08 01 09 02 0D 07 17 14 05 18 00 00");
    struct Block
    {
        const char *card;
        std::size_t entry;
        const char *bytes; // the first 14 bytes of the card's block
    };
    const Block blocks[] = {
        {"Rostig", 0, "80 07 E0 05 08 60 00 00 00 00 00 00 00 00"},
        {"Velmar 15", 1, "A0 02 58 00 00 00 00 00 00 00 00 00 00 00"},
        {"Wistan", 2, "40 20 90 40 40 40 40 40 00 00 00 00 01 D6"},
        {"Modem", 3, "00 03 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"Tumbek 28", 4, "40 04 E0 C8 00 00 00 80 00 00 00 00 00 00"},
        {"board without blob", 5, "FF 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const Block &b : blocks)
        EXPECT_EQ(hexAt(r, 178 + 24 * b.entry, 14), b.bytes) << b.card;
}

TEST(CellRecordPlant, CardWithoutItsParameterRowFailsTheCompile)
{
    PlantFixture plant;
    plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
               "idTipoScheda, PostoCarta) VALUES (21, 1, 0, 8, 3)");
    dbpush::CRtuConfDb db(plant.dir() / "bin");
    db.SetDatabasePath(plant.path());
    ASSERT_TRUE(db.OpenDatabase());
    ASSERT_EQ(db.LoadPlant(), 1);
    EXPECT_FALSE(db.Compile());
    const std::string m = messagesOf(db);
    EXPECT_NE(m.find("Card Velmar not configured."), std::string::npos) << m;
    EXPECT_NE(m.find("Id_scheda = 21"), std::string::npos) << m;
}

} // namespace
