// The equipment, communication, cell and card parameter tables: finders, counters and the
// stores that rebuild them from an image.
#include "ImageBlock.h"
#include "TestDatabase.h"

#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoRostig.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoVelmar.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoWistan.h"
#include "dbpush/tables/CEquipaggiamento.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <vector>

using dbpush::test::ImageBlock;
using dbpush::test::TestDatabase;
using platform::ui::MessageBoxHook;

namespace {

using Card = std::tuple<int, int, int, int>; // cell, subrack, slot, card type

std::vector<Card> cards(TestDatabase &db)
{
    std::vector<Card> list;
    auto q = db.conn().prepare("SELECT IndiceCella, IndiceSubtelaio, PostoCarta, idTipoScheda "
                               "FROM Equipaggiamento ORDER BY Id_scheda");
    while (q.step())
        list.emplace_back(q.column(0).toInt(), q.column(1).toInt(), q.column(2).toInt(),
                          q.column(3).isNull() ? -1 : q.column(3).toInt());
    return list;
}

// Equipment finder and counters.

TEST(EquipmentFinder, FindsTheCardAtAPosition)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    db.conn().executeScript(
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
        "idTipoScheda) VALUES (11, 1, 0, 3, 6), (12, 1, 1, 3, 8), (13, 2, 1, 3, 9);");
    struct Case
    {
        int cell, subrack, slot;
        int expected;
    };
    const Case cases[] = {{1, 0, 3, 11}, {1, 1, 3, 12}, {2, 1, 3, 13}, {2, 0, 3, 0}, {1, 1, 4, 0}};
    dbpush::CEquipaggiamento rs(db.conn());
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << "/" << c.subrack << "/" << c.slot);
        EXPECT_EQ(rs.FindCardId(c.cell, c.subrack, c.slot), c.expected);
        EXPECT_FALSE(rs.IsOpen());
    }
}

TEST(EquipmentCounters, CountOnlyInputOutputCards)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    db.conn().executeScript("INSERT INTO Equipaggiamento (IndiceCella, PostoCarta, idTipoScheda) "
                            "VALUES (1, 0, 1), (1, 1, 6), (1, 2, 8), (1, 3, 9), (1, 4, 13), "
                            "(1, 5, 15), (1, 6, 22), (2, 1, 6);");
    dbpush::CEquipaggiamento rs(db.conn());
    ASSERT_TRUE(rs.OpenByKey(1, 0));
    EXPECT_EQ(rs.CountIoCards(), 4);
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.CountRows(), 7);
}

// Cards of a cell from its image record: 84 entries of (card code, position) and 84
// descriptors of 24 bytes.
struct CellCardsCase
{
    const char *name;
    int cell;
    std::vector<std::tuple<int, int, int, std::uint8_t>> entries; // index, code, position, flags
    std::vector<Card> expected;
};

void PrintTo(const CellCardsCase &c, std::ostream *os)
{
    *os << c.name;
}

class CellCards : public testing::TestWithParam<CellCardsCase>
{};

TEST_P(CellCards, AddsOneRowPerOccupiedEntry)
{
    const CellCardsCase &c = GetParam();
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    ImageBlock table(168), descriptors(84 * 24);
    for (const auto &[index, code, position, flags] : c.entries) {
        table.u8(2 * index, static_cast<std::uint8_t>(code));
        table.u8(2 * index + 1, static_cast<std::uint8_t>(position));
        descriptors.u8(24 * index, flags);
    }
    dbpush::CEquipaggiamento rs(db.conn());
    ASSERT_TRUE(dbpush::StoreCellCards(rs, c.cell, table.bytes, descriptors.bytes));
    EXPECT_EQ(cards(db), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CellCards,
    testing::Values(
        CellCardsCase{"CellOneEmpty", 1, {}, {}},
        CellCardsCase{"CellTwoGetsItsCpuCard", 2, {}, {{2, 0, 7, 1}}},
        // Position 20 is subrack 1, slot 13; 218 is subrack 0, slot 7.
        CellCardsCase{"TwoSlotCard", 1, {{5, 18, 20, 0}}, {{1, 1, 13, 18}, {1, 1, 14, 22}}},
        CellCardsCase{"CodeTwentyFourTakesTwoSlots", 1, {{0, 24, 3, 0}},
                      {{1, 0, 3, 24}, {1, 0, 4, 22}}},
        CellCardsCase{"RenumberedCodes", 1,
                      {{0, 21, 1, 0}, {1, 22, 2, 0}, {2, 23, 218, 0}, {3, 26, 219, 0},
                       {4, 6, 21, 0}},
                      {{1, 0, 1, 26}, {1, 0, 2, 27}, {1, 0, 7, 28}, {1, 0, 8, 41}, {1, 2, 0, 6}}},
        CellCardsCase{"PoleKindsOfCodeEight", 3,
                      {{0, 8, 1, 0x40}, {1, 8, 2, 0x20}, {2, 8, 3, 0x10}, {3, 8, 4, 0x00}},
                      {{3, 0, 1, 8}, {3, 0, 2, 15}, {3, 0, 3, 16}, {3, 0, 4, -1}, {3, 0, 7, 1}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Communications.

TEST(CommunicationsStore, ZeroBlockLeavesAddressesEmptyAndFlagsAsNew)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    db.conn().execute("INSERT INTO Comunications (Telecontrollo) VALUES (1)");
    db.conn().execute("INSERT INTO Comunications (Telecontrollo) VALUES (2)");
    dbpush::CComunications rs(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(rs, ImageBlock(7395).bytes));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Comunications"), 1);
    auto row = db.conn().prepare("SELECT Telecontrollo, Stampante, ConfVisualEth, LocalScada, "
                                 "IP_ADDR_PORT_A1, MASK_PORT_C2B, GTW_PORT_B2, "
                                 "IP_PORT_A1_ASSIGNED, IP_PORT_B2_ASSIGNED FROM Comunications");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.column(0).toInt(), 6001);
    EXPECT_EQ(row.column(1).toInt(), 6002);
    EXPECT_EQ(row.column(2).toInt(), 6003);
    EXPECT_EQ(row.column(3).toInt(), 0);
    EXPECT_EQ(row.column(4).toText(), "");
    EXPECT_EQ(row.column(5).toText(), "");
    EXPECT_EQ(row.column(6).toText(), "");
    EXPECT_EQ(row.column(7).toInt(), 0); // the template's default
    EXPECT_EQ(row.column(8).toInt(), 0);
}

TEST(CommunicationsStore, WritesPortsSettingsFlagsAndAddresses)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    ImageBlock b(7395);
    b.u16be(4431, 60004).u16be(4433, 6005);
    b.u16be(4547, 9600).u16be(4549, 8).u16be(4551, 2).u16be(4553, 1);
    b.u16be(4561, 0xFFFF).u16be(4563, 7).u16be(4565, 1).u16be(4567, 2);
    b.u8(4572, 2);
    b.u8(5459, 1).u8(5466, 0x80); // any non-zero flag byte
    b.ip(485, 10, 1, 2, 3).ip(4644, 255, 255, 255, 0).ip(4648, 10, 1, 2, 254);
    b.ip(529, 172, 16, 0, 9).ip(5392, 255, 255, 0, 0);
    dbpush::CComunications rs(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(rs, b.bytes));
    struct Expect
    {
        const char *column;
        const char *value;
    };
    const Expect expected[] = {
        {"LocalScada", "60004"},       {"Automazione", "6005"},
        {"Velocit\u00e0GPS", "9600"},  {"BitDatiGPS", "8"},
        {"Parit\u00e0GPS", "2"},       {"BitStopGPS", "1"},
        {"Velocit\u00e0Stp", "-1"},    {"BitDatiStp", "7"},
        {"Parit\u00e0Stp", "1"},       {"BitStopStp", "2"},
        {"ControlloFlussoStp", "2"},   {"IP_PORT_A1_ASSIGNED", "-1"},
        {"IP_PORT_B1_ASSIGNED", "0"},  {"IP_PORT_B2_ASSIGNED", "-1"},
        {"IP_ADDR_PORT_A1", "10.1.2.3"}, {"MASK_PORT_A1", "255.255.255.0"},
        {"GTW_PORT_A1", "10.1.2.254"}, {"IP_ADDR_PORT_C2B", "172.16.0.9"},
        {"MASK_PORT_C2B", "255.255.0.0"}, {"IP_ADDR_PORT_B1", ""},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.column);
        EXPECT_EQ(db.conn().scalar(std::string("SELECT [") + e.column + "] FROM Comunications")
                      .toText(),
                  e.value);
    }
    EXPECT_TRUE(db.conn().scalar("SELECT [Velocit\u00e0PC] FROM Comunications").isNull());
}

TEST(CommunicationsOpen, EmptyTableGivesFalseWithoutMessage)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    MessageBoxHook hook;
    dbpush::CComunications rs(db.conn());
    EXPECT_FALSE(rs.OpenByKey(-1, 0));
    EXPECT_TRUE(hook.boxes().empty());
}

// Cell hardware.

ImageBlock cellRecord(std::uint8_t flags, std::uint8_t supply, std::uint16_t timeout)
{
    ImageBlock r(2194);
    r.ip(0, 192, 168, 0, 10).u8(4, flags).u8(5, supply).u16be(6, timeout);
    return r;
}

struct CellCase
{
    const char *name;
    std::uint8_t flags;
    std::uint8_t supply;
    long long cpu, timeout, supplyRedundant, supplyKind, gps, us, protVers, extraCpuCards;
};

void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.name;
}

class CellStore : public testing::TestWithParam<CellCase>
{};

TEST_P(CellStore, WritesTheCellsRow)
{
    const CellCase &c = GetParam();
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    db.conn().execute("INSERT INTO Parametri_Generali (ProtVers) VALUES (0)");
    dbpush::CConfigHWCella rs(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(rs, cellRecord(c.flags, c.supply, 1500).bytes, 1, 16));
    auto row = db.conn().prepare("SELECT IndiceCella, IndirizzoIPCella, NumSubtelai, "
                                 "CPU_ridondata, TimeoutScambioCPU, Alimentazione_ridondata, "
                                 "TipoRidndanzaAlim, SincronismoGPS, US_Presente "
                                 "FROM ConfigHW_Cella");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.column(0).toInt(), 1);
    EXPECT_EQ(row.column(1).toText(), "192.168.0.10");
    EXPECT_EQ(row.column(2).toInt(), 16);
    EXPECT_EQ(row.column(3).toInt(), c.cpu);
    EXPECT_EQ(row.column(4).isNull() ? -99 : row.column(4).toInt(), c.timeout);
    EXPECT_EQ(row.column(5).toInt(), c.supplyRedundant);
    EXPECT_EQ(row.column(6).toInt(), c.supplyKind);
    EXPECT_EQ(row.column(7).toInt(), c.gps);
    EXPECT_EQ(row.column(8).toInt(), c.us);
    EXPECT_FALSE(row.step());
    EXPECT_EQ(db.count("SELECT ProtVers FROM Parametri_Generali"), c.protVers);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Equipaggiamento WHERE IndiceCella = 1 AND "
                       "IndiceSubtelaio = 0 AND idTipoScheda = 1 AND PostoCarta = 8"),
              c.extraCpuCards);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CellStore,
    testing::Values(
        // name, flags, byte 5: cpu, timeout (-99 unset), supply, kind, gps, us, protvers, cards
        CellCase{"Plain", 0x00, 0x00, 0, -99, 0, 0, -1, 0, 1, 0},
        CellCase{"NotGpsSynchronised", 0x80, 0x00, 0, -99, 0, 0, 0, 0, 1, 0},
        CellCase{"CpuRedundancy", 0x20, 0x00, -1, 1500, 0, 0, -1, 0, 1, 1},
        CellCase{"SupplyOneOfTwo", 0x10, 0x01, 0, -99, -1, 1, -1, 0, 1, 0},
        CellCase{"SupplyTwoOfTwo", 0x10, 0x02, 0, -99, -1, 2, -1, 0, 1, 0},
        CellCase{"UsAndProtocolTwo", 0x0C, 0x00, 0, -99, 0, 0, -1, -1, 2, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CellStoreRepeated, EditsTheSameRowAndLastProtocolVersionWins)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    db.conn().execute("INSERT INTO Parametri_Generali (ProtVers) VALUES (0)");
    dbpush::CConfigHWCella rs(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(rs, cellRecord(0x24, 0, 100).bytes, 1, 16));
    ASSERT_TRUE(dbpush::StoreFromImage(rs, cellRecord(0x20, 0, 200).bytes, 2, 16));
    ASSERT_TRUE(dbpush::StoreFromImage(rs, cellRecord(0x20, 0, 300).bytes, 1, 8));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM ConfigHW_Cella"), 2);
    EXPECT_EQ(db.count("SELECT TimeoutScambioCPU FROM ConfigHW_Cella WHERE IndiceCella = 1"), 300);
    EXPECT_EQ(db.count("SELECT NumSubtelai FROM ConfigHW_Cella WHERE IndiceCella = 1"), 8);
    EXPECT_EQ(db.count("SELECT ProtVers FROM Parametri_Generali"), 1);
    // One second CPU card per store call with CPU redundancy.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Equipaggiamento WHERE PostoCarta = 8"), 3);
}

// Card parameter blocks.

TEST(VelmarStore, TakesImpedanceOnlyWhenMeasured)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    ImageBlock on(24), off(24);
    on.u8(0, 0xC0).u16be(1, 4700);
    off.u8(0, 0x40).u16be(1, 4700);
    dbpush::CDAOParametriScheda_GruppoVelmar rs(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(rs, 5, on.bytes));
    ASSERT_TRUE(dbpush::StoreFromImage(rs, 6, off.bytes));
    EXPECT_EQ(db.count("SELECT AbilitaImpCarico FROM ParametriScheda_GruppoVelmar "
                       "WHERE Id_scheda = 5"),
              -1);
    EXPECT_EQ(db.count("SELECT ImpedenzaCarico FROM ParametriScheda_GruppoVelmar "
                       "WHERE Id_scheda = 5"),
              4700);
    EXPECT_TRUE(db.conn()
                    .scalar("SELECT ImpedenzaCarico FROM ParametriScheda_GruppoVelmar "
                            "WHERE Id_scheda = 6")
                    .isNull());
}

TEST(WistanStore, WritesEachSection)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    ImageBlock b(24);
    // Section 1: measured, one pole; 2: bits 6 and 5 give one pole; 3: one and a half;
    // 4: two poles; 5: nothing set; 8: measured only.
    b.u8(0, 0xC0).u8(1, 0x60).u8(2, 0x20).u8(3, 0x10).u8(7, 0x80);
    b.u16be(8, 400).u16be(22, 40000);
    dbpush::CDAOParametriScheda_GruppoWistan rs(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(rs, 9, b.bytes));
    struct Expect
    {
        const char *column;
        std::optional<long long> value;
    };
    const Expect expected[] = {
        {"AbilitaImpCaricoSez1", -1}, {"ImpedenzaCaricoSez1", 400}, {"TipoPilotaggioSez1", 0},
        {"TipoPilotaggioSez2", 0},    {"TipoPilotaggioSez3", 1},    {"TipoPilotaggioSez4", 2},
        {"TipoPilotaggioSez5", std::nullopt}, {"AbilitaImpCaricoSez8", -1},
        {"ImpedenzaCaricoSez8", 40000},       {"ImpedenzaCaricoSez2", std::nullopt},
        {"TipoPilotaggioSez8", std::nullopt},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.column);
        const platform::db::Value v = db.conn().scalar(
            std::string("SELECT ") + e.column + " FROM ParametriScheda_GruppoWistan");
        if (e.value)
            EXPECT_EQ(v.toInt(), *e.value);
        else
            EXPECT_TRUE(v.isNull());
    }
    // The compiler's accessors read the same row back.
    ASSERT_TRUE(rs.OpenByKey(9, 0));
    EXPECT_TRUE(rs.GetAbilitaImpCarico(0));
    EXPECT_FALSE(rs.GetAbilitaImpCarico(1));
    EXPECT_EQ(rs.GetImpedenzaCarico(7), 40000);
    EXPECT_EQ(rs.GetTipoPilotaggio(3), 2);
    EXPECT_EQ(rs.GetTipoPilotaggio(8), 0);
    EXPECT_EQ(rs.GetImpedenzaCarico(-1), 0);
}

TEST(RostigStore, WritesBothCriteria)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    ImageBlock b(24);
    b.u8(0, 0xC0);                          // expansion present, 50 Hz filter off
    b.u8(1, 3).u8(2, 0xC0).u8(3, 255);       // criterion 1: pulse, rest 1, 255 x 50 ms
    b.u8(4, 7).u8(5, 0x40).u8(6, 9);         // criterion 2: state, rest 1
    dbpush::CDAOParametriScheda_GruppoRostig rs(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(rs, 4, b.bytes));
    struct Expect
    {
        const char *column;
        std::optional<long long> value;
    };
    const Expect expected[] = {
        {"Id_scheda", 4},           {"Espansione_16OAI_presente", 1}, {"EnableFilter50Hz", 0},
        {"NumIngresso1", 3},        {"TipoStato1", 1},                {"StatoRiposo_impulso1", 1},
        {"DurataMinimaImpulso1", 12750}, {"StatoRiposo_stato1", std::nullopt},
        {"NumIngresso2", 7},        {"TipoStato2", std::nullopt},     {"StatoRiposo_stato2", 1},
        {"DurataMinimaImpulso2", std::nullopt}, {"StatoRiposo_impulso2", std::nullopt},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.column);
        const platform::db::Value v = db.conn().scalar(
            std::string("SELECT ") + e.column + " FROM ParametriScheda_GruppoRostig");
        if (e.value)
            EXPECT_EQ(v.toInt(), *e.value);
        else
            EXPECT_TRUE(v.isNull());
    }
}

TEST(RostigStore, FilterOnWhenBitSixClear)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    ImageBlock b(24);
    dbpush::CDAOParametriScheda_GruppoRostig rs(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(rs, 4, b.bytes));
    EXPECT_EQ(db.count("SELECT EnableFilter50Hz FROM ParametriScheda_GruppoRostig"), -1);
    EXPECT_TRUE(db.conn()
                    .scalar("SELECT Espansione_16OAI_presente FROM ParametriScheda_GruppoRostig")
                    .isNull());
}

} // namespace
