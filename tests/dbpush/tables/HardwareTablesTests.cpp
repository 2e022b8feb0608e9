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
#include "platform/core/Error.h"
#include "platform/db/ColumnInfo.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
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
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << "/" << c.subrack << "/" << c.slot);
        EXPECT_EQ(dbpush::CEquipaggiamento::FindCardId(db.conn(), c.cell, c.subrack, c.slot),
                  c.expected);
    }
}

TEST(EquipmentCounters, CountOnlyInputOutputCards)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    db.conn().executeScript("INSERT INTO Equipaggiamento (IndiceCella, PostoCarta, idTipoScheda) "
                            "VALUES (1, 0, 1), (1, 1, 6), (1, 2, 8), (1, 3, 9), (1, 4, 13), "
                            "(1, 5, 15), (1, 6, 22), (2, 1, 6);");
    std::vector<dbpush::CEquipaggiamento> cards;
    ASSERT_TRUE(dbpush::CEquipaggiamento::OpenByKey(db.conn(), 1, cards));
    EXPECT_EQ(dbpush::CEquipaggiamento::CountIoCards(cards), 4);
    EXPECT_EQ(dbpush::CEquipaggiamento::CountRows(cards), 7);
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
    ASSERT_TRUE(dbpush::StoreCellCards(db.conn(), c.cell, table.bytes, descriptors.bytes));
    EXPECT_EQ(cards(db), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CellCards,
    testing::Values(
        CellCardsCase{"CellOneEmpty", 1, {}, {}},
        CellCardsCase{"CellTwoGetsItsCpuCard", 2, {}, {{2, 0, 7, 1}}},
        // Position 20 is subrack 1, slot 13.
        CellCardsCase{"TwoSlotCard", 1, {{5, 18, 20, 0}}, {{1, 1, 13, 18}, {1, 1, 14, 22}}},
        CellCardsCase{"CodeTwentyFourTakesTwoSlots", 1, {{0, 24, 3, 0}},
                      {{1, 0, 3, 24}, {1, 0, 4, 22}}},
        CellCardsCase{"RenumberedCodes", 1,
                      {{0, 21, 1, 0}, {1, 22, 2, 0}, {2, 23, 3, 0}, {3, 26, 4, 0},
                       {4, 6, 21, 0}},
                      {{1, 0, 1, 26}, {1, 0, 2, 27}, {1, 0, 3, 28}, {1, 0, 4, 41}, {1, 2, 0, 6}}},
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
    dbpush::CConfigHWCella rs;
    ASSERT_TRUE(
        dbpush::StoreFromImage(db.conn(), rs, cellRecord(c.flags, c.supply, 1500).bytes, 1, 16));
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
    dbpush::CConfigHWCella rs;
    ASSERT_TRUE(dbpush::StoreFromImage(db.conn(), rs, cellRecord(0x24, 0, 100).bytes, 1, 16));
    ASSERT_TRUE(dbpush::StoreFromImage(db.conn(), rs, cellRecord(0x20, 0, 200).bytes, 2, 16));
    ASSERT_TRUE(dbpush::StoreFromImage(db.conn(), rs, cellRecord(0x20, 0, 300).bytes, 1, 8));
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
    dbpush::CDAOParametriScheda_GruppoVelmar rs;
    ASSERT_TRUE(dbpush::StoreFromImage(db.conn(), rs, 5, on.bytes));
    ASSERT_TRUE(dbpush::StoreFromImage(db.conn(), rs, 6, off.bytes));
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
    dbpush::CDAOParametriScheda_GruppoWistan rs;
    ASSERT_TRUE(dbpush::StoreFromImage(db.conn(), rs, 9, b.bytes));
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
    dbpush::CDAOParametriScheda_GruppoWistan back;
    ASSERT_TRUE(back.OpenByKey(db.conn(), 9));
    EXPECT_TRUE(back.GetAbilitaImpCarico(0));
    EXPECT_FALSE(back.GetAbilitaImpCarico(1));
    EXPECT_EQ(back.GetImpedenzaCarico(7), 40000);
    EXPECT_EQ(back.GetTipoPilotaggio(3), 2);
    EXPECT_EQ(back.GetTipoPilotaggio(8), 0);
    EXPECT_EQ(back.GetImpedenzaCarico(-1), 0);
}

TEST(RostigStore, WritesBothCriteria)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "Equipaggiamento", "Comunications", "ConfigHW_Cella"});
    ImageBlock b(24);
    b.u8(0, 0xC0);                          // expansion present, 50 Hz filter off
    b.u8(1, 3).u8(2, 0xC0).u8(3, 255);       // criterion 1: pulse, rest 1, 255 x 50 ms
    b.u8(4, 7).u8(5, 0x40).u8(6, 9);         // criterion 2: state, rest 1
    dbpush::CDAOParametriScheda_GruppoRostig rs;
    ASSERT_TRUE(dbpush::StoreFromImage(db.conn(), rs, 4, b.bytes));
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
    dbpush::CDAOParametriScheda_GruppoRostig rs;
    ASSERT_TRUE(dbpush::StoreFromImage(db.conn(), rs, 4, b.bytes));
    EXPECT_EQ(db.count("SELECT EnableFilter50Hz FROM ParametriScheda_GruppoRostig"), -1);
    EXPECT_TRUE(db.conn()
                    .scalar("SELECT Espansione_16OAI_presente FROM ParametriScheda_GruppoRostig")
                    .isNull());
}

// Reads by column name: every member of each class comes from its own column of the template's
// table, and the class reads all its columns.

using Columns = std::vector<std::pair<std::string, platform::db::Value>>;

struct ReadCase
{
    const char *name;
    const char *table;
    const char *keyColumn;
    std::size_t columnCount;
    // Reads the row of that key through the class and gives its members by column.
    std::function<std::optional<Columns>(platform::db::Connection &, int)> read;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

using V = platform::db::Value;

std::optional<Columns> readCell(platform::db::Connection &db, int key)
{
    dbpush::CConfigHWCella t;
    if (!t.OpenByKey(db, key))
        return std::nullopt;
    return Columns{{"IndiceCella", V(t.m_IndiceCella)},
                   {"IndirizzoIPCella", V(t.m_IndirizzoIPCella)},
                   {"NumSubtelai", V(t.m_NumSubtelai)},
                   {"CPU_ridondata", V(t.m_CPU_ridondata)},
                   {"TimeoutScambioCPU", V(t.m_TimeoutScambioCPU)},
                   {"Alimentazione_ridondata", V(t.m_Alimentazione_ridondata)},
                   {"TipoRidndanzaAlim", V(t.m_TipoRidndanzaAlim)},
                   {"SincronismoGPS", V(t.m_SincronismoGPS)},
                   {"US_Presente", V(t.m_US_Presente)}};
}

std::optional<Columns> readEquipment(platform::db::Connection &db, int key)
{
    std::vector<dbpush::CEquipaggiamento> cards;
    if (!dbpush::CEquipaggiamento::OpenByKey(db, key, cards) || cards.size() != 1)
        return std::nullopt;
    const dbpush::CEquipaggiamento &t = cards.front();
    return Columns{{"Id_scheda", V(t.m_Id_scheda)},
                   {"IndiceCella", V(t.m_IndiceCella)},
                   {"IndiceSubtelaio", V(t.m_IndiceSubtelaio)},
                   {"idTipoScheda", V(t.m_idTipoScheda)},
                   {"PostoCarta", V(t.m_PostoCarta)}};
}

std::optional<Columns> readVelmar(platform::db::Connection &db, int key)
{
    dbpush::CDAOParametriScheda_GruppoVelmar t;
    if (!t.OpenByKey(db, key))
        return std::nullopt;
    return Columns{{"Guasto1n", V(t.m_Guasto1n)},
                   {"GuastoGenerico", V(t.m_GuastoGenerico)},
                   {"GuastoImpCarico", V(t.m_GuastoImpCarico)},
                   {"Id_scheda", V(t.m_Id_scheda)},
                   {"TrattLogLocale", V(t.m_TrattLogLocale)},
                   {"TrattStampaLocale", V(t.m_TrattStampaLocale)},
                   {"AbilitaImpCarico", V(t.m_AbilitaImpCarico)},
                   {"ImpedenzaCarico", V(t.m_ImpedenzaCarico)},
                   {"CentroA", V(t.m_CentroA)},
                   {"CentroB", V(t.m_CentroB)},
                   {"EventoCentroA", V(t.m_EventoCentroA)},
                   {"EventoCentroB", V(t.m_EventoCentroB)}};
}

std::optional<Columns> readWistan(platform::db::Connection &db, int key)
{
    dbpush::CDAOParametriScheda_GruppoWistan t;
    if (!t.OpenByKey(db, key))
        return std::nullopt;
    Columns c{{"CentroA", V(t.m_CentroA)},
              {"CentroB", V(t.m_CentroB)},
              {"EventoCentroA", V(t.m_EventoCentroA)},
              {"EventoCentroB", V(t.m_EventoCentroB)},
              {"Guasto1n", V(t.m_Guasto1n)},
              {"GuastoGenerico", V(t.m_GuastoGenerico)},
              {"GuastoImpCarico", V(t.m_GuastoImpCarico)},
              {"Id_scheda", V(t.m_Id_scheda)},
              {"TrattLogLocale", V(t.m_TrattLogLocale)},
              {"TrattStampaLocale", V(t.m_TrattStampaLocale)}};
    const bool enabled[] = {t.m_AbilitaImpCaricoSez1, t.m_AbilitaImpCaricoSez2,
                            t.m_AbilitaImpCaricoSez3, t.m_AbilitaImpCaricoSez4,
                            t.m_AbilitaImpCaricoSez5, t.m_AbilitaImpCaricoSez6,
                            t.m_AbilitaImpCaricoSez7, t.m_AbilitaImpCaricoSez8};
    const std::int32_t impedance[] = {t.m_ImpedenzaCaricoSez1, t.m_ImpedenzaCaricoSez2,
                                      t.m_ImpedenzaCaricoSez3, t.m_ImpedenzaCaricoSez4,
                                      t.m_ImpedenzaCaricoSez5, t.m_ImpedenzaCaricoSez6,
                                      t.m_ImpedenzaCaricoSez7, t.m_ImpedenzaCaricoSez8};
    const std::int32_t loadType[] = {t.m_TipoPilotaggioSez1, t.m_TipoPilotaggioSez2,
                                     t.m_TipoPilotaggioSez3, t.m_TipoPilotaggioSez4,
                                     t.m_TipoPilotaggioSez5, t.m_TipoPilotaggioSez6,
                                     t.m_TipoPilotaggioSez7, t.m_TipoPilotaggioSez8};
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        c.emplace_back("AbilitaImpCaricoSez" + n, V(enabled[i]));
        c.emplace_back("ImpedenzaCaricoSez" + n, V(impedance[i]));
        c.emplace_back("TipoPilotaggioSez" + n, V(loadType[i]));
        // The accessors of the compile give the same section.
        EXPECT_EQ(t.GetAbilitaImpCarico(i), enabled[i]);
        EXPECT_EQ(t.GetImpedenzaCarico(i), static_cast<std::uint16_t>(impedance[i]));
        EXPECT_EQ(t.GetTipoPilotaggio(i), loadType[i]);
    }
    return c;
}

std::optional<Columns> readRostig(platform::db::Connection &db, int key)
{
    dbpush::CDAOParametriScheda_GruppoRostig t;
    if (!t.OpenByKey(db, key))
        return std::nullopt;
    return Columns{{"Espansione_16OAI_presente", V(t.m_Espansione_16OAI_presente)},
                   {"NumIngresso1", V(t.m_NumIngresso1)},
                   {"TipoStato1", V(t.m_TipoStato1)},
                   {"StatoRiposo_stato1", V(t.m_StatoRiposo_stato1)},
                   {"DurataMinimaImpulso1", V(t.m_DurataMinimaImpulso1)},
                   {"NumIngresso2", V(t.m_NumIngresso2)},
                   {"TipoStato2", V(t.m_TipoStato2)},
                   {"StatoRiposo_stato2", V(t.m_StatoRiposo_stato2)},
                   {"DurataMinimaImpulso2", V(t.m_DurataMinimaImpulso2)},
                   {"GuastoGenerico", V(t.m_GuastoGenerico)},
                   {"TrattStampaLocale", V(t.m_TrattStampaLocale)},
                   {"TrattLogLocale", V(t.m_TrattLogLocale)},
                   {"Id_scheda", V(t.m_Id_scheda)},
                   {"StatoRiposo_impulso1", V(t.m_StatoRiposo_impulso1)},
                   {"StatoRiposo_impulso2", V(t.m_StatoRiposo_impulso2)},
                   {"CentroA", V(t.m_CentroA)},
                   {"CentroB", V(t.m_CentroB)},
                   {"EventoCentroA", V(t.m_EventoCentroA)},
                   {"EventoCentroB", V(t.m_EventoCentroB)},
                   {"GuastoCircConversione", V(t.m_GuastoCircConversione)},
                   {"CentroC", V(t.m_CentroC)},
                   {"EnableFilter50Hz", V(t.m_EnableFilter50Hz)},
                   {"EventoCentroC", V(t.m_EventoCentroC)}};
}

class ReadByName : public testing::TestWithParam<ReadCase>
{};

TEST_P(ReadByName, EveryMemberComesFromItsColumnOfTheTemplate)
{
    const ReadCase &c = GetParam();
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({c.table});
    // Column i of the template's table: -1/0 alternating for Yes/No, 1000 + i else, text "t<i>".
    std::map<std::string, V> stored;
    std::string columns, marks;
    std::vector<V> values;
    int i = 0;
    for (const platform::db::ColumnInfo &column : db.conn().columns(c.table)) {
        V v;
        if (column.type.rfind("TEXT", 0) == 0)
            v = V("t" + std::to_string(i));
        else if (column.type == "YESNO")
            v = V(i % 2 == 0 ? -1 : 0);
        else
            v = V(1000 + i);
        std::string lower = column.name;
        for (char &ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        stored[lower] = v;
        columns += (i ? ", [" : "[") + column.name + "]";
        marks += i ? ", ?" : "?";
        values.push_back(v);
        ++i;
    }
    db.conn().execute(std::string("INSERT INTO [") + c.table + "] (" + columns + ") VALUES (" +
                          marks + ")",
                      values);
    std::string key = c.keyColumn;
    for (char &ch : key)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));

    MessageBoxHook hook;
    const std::optional<Columns> read =
        c.read(db.conn(), static_cast<int>(stored.at(key).toInt()));
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_EQ(read->size(), c.columnCount);
    for (const auto &[column, value] : *read) {
        SCOPED_TRACE(column);
        std::string lower = column;
        for (char &ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        ASSERT_EQ(stored.count(lower), 1u);
        EXPECT_EQ(value, stored.at(lower));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Template, ReadByName,
    testing::Values(ReadCase{"CConfigHWCella", "ConfigHW_Cella", "IndiceCella", 9, readCell},
                    ReadCase{"CEquipaggiamento", "Equipaggiamento", "IndiceCella", 5,
                             readEquipment},
                    ReadCase{"CDAOParametriScheda_GruppoVelmar", "ParametriScheda_GruppoVelmar",
                             "Id_scheda", 12, readVelmar},
                    ReadCase{"CDAOParametriScheda_GruppoWistan", "ParametriScheda_GruppoWistan",
                             "Id_scheda", 34, readWistan},
                    ReadCase{"CDAOParametriScheda_GruppoRostig", "ParametriScheda_GruppoRostig",
                             "Id_scheda", 23, readRostig}),
    [](const auto &info) { return std::string(info.param.name); });

// Keys: a missing row is false without a message; a card parameter table refuses card -1
// before it looks at the database.

TEST(KeyedReads, EquipmentOfOneCellOrOfAll)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Equipaggiamento"});
    // Ids out of cell order: the cards come in table order.
    db.conn().executeScript("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, idTipoScheda) "
                            "VALUES (3, 2, 9), (5, 1, 1), (8, 1, 6);");
    struct Case
    {
        int key;
        bool expected;
        std::vector<std::pair<int, int>> cards; // cell, card type
    };
    const Case cases[] = {{-1, true, {{2, 9}, {1, 1}, {1, 6}}},
                          {1, true, {{1, 1}, {1, 6}}},
                          {2, true, {{2, 9}}},
                          {3, false, {}}};
    MessageBoxHook hook;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<dbpush::CEquipaggiamento> cards(2);
        EXPECT_EQ(dbpush::CEquipaggiamento::OpenByKey(db.conn(), c.key, cards), c.expected);
        std::vector<std::pair<int, int>> read;
        for (const dbpush::CEquipaggiamento &card : cards)
            read.emplace_back(card.m_IndiceCella, card.m_idTipoScheda);
        EXPECT_EQ(read, c.cards);
    }
    EXPECT_TRUE(hook.boxes().empty());
}

TEST(KeyedReads, CellRowOfOneCellOrTheFirst)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"ConfigHW_Cella"});
    db.conn().executeScript("INSERT INTO ConfigHW_Cella (IndiceCella, NumSubtelai) "
                            "VALUES (2, 20), (1, 10), (1, 11);");
    MessageBoxHook hook;
    const std::pair<int, int> cases[] = {{-1, 20}, {1, 10}, {2, 20}};
    for (const auto &[key, racks] : cases) {
        SCOPED_TRACE(key);
        dbpush::CConfigHWCella cell;
        ASSERT_TRUE(cell.OpenByKey(db.conn(), key));
        EXPECT_EQ(cell.m_NumSubtelai, racks);
    }
    dbpush::CConfigHWCella none;
    EXPECT_FALSE(none.OpenByKey(db.conn(), 3));
    EXPECT_TRUE(hook.boxes().empty());
}

TEST(KeyedReads, CardTablesRefuseCardMinusOneAndFindTheirRow)
{
    // No tables at all: any read would show the database's warning.
    TestDatabase empty = TestDatabase::fixture();
    TestDatabase db = TestDatabase::fromTemplate();
    MessageBoxHook hook;
    for (const char *table : {"ParametriScheda_GruppoVelmar", "ParametriScheda_GruppoWistan",
                              "ParametriScheda_GruppoRostig"})
        db.conn().execute(std::string("INSERT INTO [") + table + "] (Id_scheda) VALUES (7)");
    dbpush::CDAOParametriScheda_GruppoVelmar velmar;
    dbpush::CDAOParametriScheda_GruppoWistan wistan;
    dbpush::CDAOParametriScheda_GruppoRostig rostig;
    EXPECT_FALSE(velmar.OpenByKey(empty.conn(), -1));
    EXPECT_FALSE(wistan.OpenByKey(empty.conn(), -1));
    EXPECT_FALSE(rostig.OpenByKey(empty.conn(), -1));
    EXPECT_TRUE(velmar.OpenByKey(db.conn(), 7));
    EXPECT_TRUE(wistan.OpenByKey(db.conn(), 7));
    EXPECT_TRUE(rostig.OpenByKey(db.conn(), 7));
    EXPECT_FALSE(velmar.OpenByKey(db.conn(), 8));
    EXPECT_FALSE(wistan.OpenByKey(db.conn(), 8));
    EXPECT_FALSE(rostig.OpenByKey(db.conn(), 8));
    EXPECT_TRUE(hook.boxes().empty());
}

// A number stored as a fraction in a Long column reads to the nearest integer, halves to even.
TEST(KeyedReads, FractionInALongColumnIsRounded)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"ConfigHW_Cella", "Equipaggiamento"});
    db.conn().execute("INSERT INTO ConfigHW_Cella (IndiceCella, NumSubtelai, TimeoutScambioCPU) "
                      "VALUES (1, 15.5, 99.9)");
    db.conn().execute("INSERT INTO Equipaggiamento (IndiceCella, PostoCarta) VALUES (1, 2.5)");
    dbpush::CConfigHWCella cell;
    ASSERT_TRUE(cell.OpenByKey(db.conn(), 1));
    EXPECT_EQ(cell.m_NumSubtelai, 16);
    EXPECT_EQ(cell.m_TimeoutScambioCPU, 100);
    std::vector<dbpush::CEquipaggiamento> cards;
    ASSERT_TRUE(dbpush::CEquipaggiamento::OpenByKey(db.conn(), 1, cards));
    EXPECT_EQ(cards.front().m_PostoCarta, 2);
}

// A column the read names but the table lacks is the database's warning, and false.
TEST(KeyedReads, MissingColumnIsTheDatabasesWarning)
{
    TestDatabase db = TestDatabase::fixture(
        "CREATE TABLE Equipaggiamento (Id_scheda INTEGER PRIMARY KEY, IndiceCella INTEGER);"
        "CREATE TABLE ConfigHW_Cella (IndiceCella INTEGER, NumSubtelai INTEGER);"
        "INSERT INTO Equipaggiamento (IndiceCella) VALUES (1);"
        "INSERT INTO ConfigHW_Cella (IndiceCella) VALUES (1);");
    MessageBoxHook hook;
    std::vector<dbpush::CEquipaggiamento> cards;
    EXPECT_FALSE(dbpush::CEquipaggiamento::OpenByKey(db.conn(), -1, cards));
    EXPECT_EQ(dbpush::CEquipaggiamento::FindCardId(db.conn(), 1, 0, 0), 0);
    dbpush::CConfigHWCella cell;
    EXPECT_FALSE(cell.OpenByKey(db.conn(), 1));
    ASSERT_EQ(hook.boxes().size(), 3u);
    for (const auto &box : hook.boxes()) {
        EXPECT_EQ(box.icon, platform::ui::Icon::Warning);
        EXPECT_TRUE(box.text.contains("IndiceSubtelaio") || box.text.contains("IndirizzoIPCella"))
            << box.text.toStdString();
    }
}

// The stores: what a refused or failed write leaves behind.

TEST(StoreFailures, CellCardsAreAllOrNothing)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Equipaggiamento"});
    db.conn().execute("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella) VALUES (5, 1)");
    // The second half of the two-slot card is refused by the plant.
    db.conn().execute("CREATE TRIGGER NoSlot14 BEFORE INSERT ON Equipaggiamento "
                      "WHEN NEW.PostoCarta = 14 BEGIN SELECT RAISE(ABORT, 'slot refused'); END");
    ImageBlock table(168), descriptors(84 * 24);
    table.u8(0, 6).u8(1, 3).u8(2, 18).u8(3, 20); // a Rostig card, then a two-slot card
    MessageBoxHook hook;
    EXPECT_FALSE(dbpush::StoreCellCards(db.conn(), 1, table.bytes, descriptors.bytes));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Warning);
    EXPECT_TRUE(hook.boxes()[0].text.contains("slot refused"));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Equipaggiamento"), 1);

    // Without the refusal the new rows are numbered after the highest card.
    db.conn().execute("DROP TRIGGER NoSlot14");
    ASSERT_TRUE(dbpush::StoreCellCards(db.conn(), 1, table.bytes, descriptors.bytes));
    EXPECT_EQ(cards(db), (std::vector<Card>{{1, 0, 0, -1}, {1, 0, 3, 6}, {1, 1, 13, 18},
                                            {1, 1, 14, 22}}));
    EXPECT_EQ(db.count("SELECT MIN(Id_scheda) FROM Equipaggiamento WHERE PostoCarta = 3"), 6);
}

TEST(StoreFailures, AFailedProtocolVersionLeavesTheCellUnwritten)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"ConfigHW_Cella", "Equipaggiamento"});
    db.conn().execute("DROP TABLE Parametri_Generali");
    dbpush::CConfigHWCella cell;
    EXPECT_THROW(dbpush::StoreFromImage(db.conn(), cell, cellRecord(0x20, 0, 10).bytes, 1, 16),
                 platform::DbError);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM ConfigHW_Cella"), 0);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Equipaggiamento"), 0);
}

// An edited cell row keeps what the image does not carry: the time-out of a cell without CPU
// redundancy, and any other row of the same cell.
TEST(StoreFailures, EditingACellKeepsWhatTheImageDoesNotCarry)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Parametri_Generali", "ConfigHW_Cella", "Equipaggiamento"});
    db.conn().executeScript("INSERT INTO Parametri_Generali (ProtVers) VALUES (0);"
                            "INSERT INTO ConfigHW_Cella (IndiceCella, TimeoutScambioCPU, "
                            "NumSubtelai) VALUES (1, 777, 3), (1, 888, 4);");
    dbpush::CConfigHWCella cell;
    ASSERT_TRUE(dbpush::StoreFromImage(db.conn(), cell, cellRecord(0x00, 0, 10).bytes, 1, 16));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM ConfigHW_Cella"), 2);
    EXPECT_EQ(db.count("SELECT TimeoutScambioCPU FROM ConfigHW_Cella WHERE NumSubtelai = 16"),
              777);
    EXPECT_EQ(db.count("SELECT TimeoutScambioCPU FROM ConfigHW_Cella WHERE NumSubtelai = 4"), 888);
}

} // namespace
