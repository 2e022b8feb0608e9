// The one-row plant tables (general parameters, identification, communications): the read by
// column name, the time-zone split, padding on open and the rewrite from an image's general
// block.
#include "ImageBlock.h"
#include "TestDatabase.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CParametriGenerali.h"
#include "dbpush/tables/CParametriIdentificazione.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using dbpush::test::ImageBlock;
using dbpush::test::TestDatabase;
using platform::ui::MessageBoxHook;

namespace {

constexpr std::size_t kGeneralBlock = 7395;

struct ZoneCase
{
    const char *name;
    float zone;
    int hours;
    int minutes;
};

void PrintTo(const ZoneCase &c, std::ostream *os)
{
    *os << c.name;
}

class TimeZone : public testing::TestWithParam<ZoneCase>
{};

TEST_P(TimeZone, SplitsHoursAndMinutes)
{
    TestDatabase db = TestDatabase::fixture();
    dbpush::CParametriGenerali p(db.conn());
    p.m_Fuso_Orario = GetParam().zone;
    p.SplitTimeZone();
    EXPECT_EQ(p.m_timeZoneHours, GetParam().hours);
    EXPECT_EQ(p.m_timeZoneMinutes, GetParam().minutes);
}

INSTANTIATE_TEST_SUITE_P(Zones, TimeZone,
                         testing::Values(ZoneCase{"FivePointThree", 5.3f, 5, 30},
                                         ZoneCase{"OnePointFifteen", 1.15f, 1, 15},
                                         ZoneCase{"FivePointFortyFive", 5.45f, 5, 45},
                                         ZoneCase{"OnePointOhFive", 1.05f, 1, 5},
                                         ZoneCase{"MinusOnePointThree", -1.3f, -1, 30},
                                         ZoneCase{"Zero", 0.0f, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// A general block with every field the store reads set to a distinct value.
ImageBlock fullGeneralBlock()
{
    ImageBlock b(kGeneralBlock);
    b.text(0, "VRNOVOLQ");
    b.u8(227, 8).u8(228, 2);                    // local SCADA none, trends to centre C
    b.u8(4405, 1).u8(4406, 3).ip(4407, 10, 0, 0, 5);
    b.u8(4411, 0xE0).ip(4412, 192, 168, 1, 9);  // printer on the LAN, 132 columns
    b.u8(4416, 0x80);
    b.u8(4421, 50);
    b.u8(4422, 0x84);                           // GPS of the maker's own
    b.u8(4423, 0xFF).u8(4424, 30);              // -1 h 30 min
    b.u8(4575, 0x80).u32be(4576, 300);
    b.u16be(5471, 258);
    b.u8(5999, 13).u8(6000, 45).u8(6001, 59).u8(6002, 17).u8(6003, 5).u16be(6004, 2024);
    return b;
}

// The template without its first rows of the tables under test.
TestDatabase templateWithout(std::initializer_list<const char *> tables)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty(tables);
    return db;
}

platform::db::Value column(TestDatabase &db, const std::string &name)
{
    return db.conn().scalar("SELECT [" + name + "] FROM Parametri_Generali");
}

TEST(GeneralParametersStore, WritesEveryFieldOfTheBlock)
{
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    db.conn().execute("INSERT INTO Parametri_Generali (NumCelle, ProtVers) VALUES (9, 2)");
    dbpush::CParametriGenerali p(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(p, fullGeneralBlock().bytes));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Parametri_Generali"), 1);
    struct Expect
    {
        const char *column;
        long long value;
    };
    const Expect expected[] = {
        {"TipoConfigurazione", 1}, {"NumCelle", 3},        {"Scada_locale", 6},
        {"TREND_SCADA", 2},        {"Freq_rete", 50},      {"stampante_presente", -1},
        {"Tipo_stampante", 1},     {"Colonne_Stampa", 132}, {"Rid_LAN", -1},
        {"Sincr_orario", 1},       {"GPS_TYPE", 1},        {"InvioCiclicoMisure", -1},
        {"TmCiclicoMisure", 300},  {"Rtu_type", 1},        {"Rtu_line_type", 2},
        {"TmoDeselect", 258},      {"CSV_Anno", 24},       {"CSV_Mese", 5},
        {"CSV_Giorno", 17},        {"CSV_Ora", 13},        {"CSV_Minuti", 45},
        {"CSV_Secondi", 59},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.column);
        EXPECT_EQ(column(db, e.column).toInt(), e.value);
    }
    EXPECT_EQ(column(db, "IndirizzoIP_Server").toText(), "10.0.0.5");
    EXPECT_EQ(column(db, "IndirizzoIP_ServerStampa").toText(), "192.168.1.9");
    EXPECT_FLOAT_EQ(static_cast<float>(column(db, "Fuso_Orario").toDouble()), -1.30f);
    // Not carried by the block: the old row's value is gone with the row.
    EXPECT_TRUE(column(db, "ProtVers").isNull());
    EXPECT_FALSE(p.m_smallRtuImage);
}

struct VariantCase
{
    const char *name;
    std::function<void(ImageBlock &)> change;
    const char *column;
    std::optional<long long> expected; // nullopt: left unassigned
};

void PrintTo(const VariantCase &c, std::ostream *os)
{
    *os << c.name;
}

class GeneralParametersVariant : public testing::TestWithParam<VariantCase>
{};

TEST_P(GeneralParametersVariant, StoresTheField)
{
    const VariantCase &c = GetParam();
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    ImageBlock b = fullGeneralBlock();
    c.change(b);
    dbpush::CParametriGenerali p(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(p, b.bytes));
    const platform::db::Value v = column(db, c.column);
    if (c.expected)
        EXPECT_EQ(v.toInt(), *c.expected);
    else
        EXPECT_TRUE(v.isNull()) << v.toText();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, GeneralParametersVariant,
    testing::Values(
        VariantCase{"SingleRtuHasOneCell", [](ImageBlock &b) { b.u8(4405, 0); }, "NumCelle", 1},
        VariantCase{"SingleRtuLeavesServerUnassigned", [](ImageBlock &b) { b.u8(4405, 0); },
                    "IndirizzoIP_Server", std::nullopt},
        VariantCase{"OtherKindTextIsSmallRtu", [](ImageBlock &b) { b.text(0, "VRNO-S  "); },
                    "Rtu_type", 2},
        VariantCase{"SyncBitSevenOnly", [](ImageBlock &b) { b.u8(4422, 0x80); }, "Sincr_orario",
                    1},
        VariantCase{"SyncBitSevenOnlyLeavesGpsType", [](ImageBlock &b) { b.u8(4422, 0x80); },
                    "GPS_TYPE", std::nullopt},
        VariantCase{"SyncDistributedGps", [](ImageBlock &b) { b.u8(4422, 0xC0); },
                    "Sincr_orario", 2},
        VariantCase{"SyncLastBitWins", [](ImageBlock &b) { b.u8(4422, 0x28); }, "Sincr_orario",
                    5},
        VariantCase{"SyncRemote", [](ImageBlock &b) { b.u8(4422, 0); }, "Sincr_orario", 0},
        VariantCase{"YearBelowTwoThousand", [](ImageBlock &b) { b.u16be(6004, 99); }, "CSV_Anno",
                    99},
        VariantCase{"NoPrinter", [](ImageBlock &b) { b.u8(4411, 0x60); }, "stampante_presente",
                    0},
        VariantCase{"NoPrinterLeavesColumns", [](ImageBlock &b) { b.u8(4411, 0x60); },
                    "Colonne_Stampa", std::nullopt},
        VariantCase{"LocalPrinterEightyColumns", [](ImageBlock &b) { b.u8(4411, 0x80); },
                    "Colonne_Stampa", 80},
        VariantCase{"NoCyclicMeasures", [](ImageBlock &b) { b.u8(4575, 0x7F); },
                    "TmCiclicoMisure", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GeneralParametersStore, TimeZoneMinutesAreTheTwoDecimals)
{
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    ImageBlock b = fullGeneralBlock();
    b.u8(4423, 5).u8(4424, 5);
    dbpush::CParametriGenerali p(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(p, b.bytes));
    EXPECT_FLOAT_EQ(static_cast<float>(column(db, "Fuso_Orario").toDouble()), 5.05f);
}

TEST(GeneralParametersStore, SmallRtuImageIsFlagged)
{
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    ImageBlock b = fullGeneralBlock();
    b.text(0, "VRNO-S  ");
    dbpush::CParametriGenerali p(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(p, b.bytes));
    EXPECT_TRUE(p.m_smallRtuImage);
}

TEST(GeneralParametersStore, NotUpdatableSourceShowsItsMessage)
{
    // The same columns behind a saved query that cannot be written through.
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    db.conn().executeScript("PRAGMA legacy_alter_table = ON;"
                            "ALTER TABLE Parametri_Generali RENAME TO Stored;"
                            "CREATE VIEW Parametri_Generali AS SELECT * FROM Stored;");
    MessageBoxHook hook;
    dbpush::CParametriGenerali p(db.conn());
    EXPECT_FALSE(dbpush::StoreFromImage(p, fullGeneralBlock().bytes));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text.toStdString(), "Can't UPDATE record of general paramater\n");
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::None);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Stored"), 0);
}

TEST(GeneralParametersStore, ShortBlockIsRefusedBeforeAnythingIsWritten)
{
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    db.conn().execute("INSERT INTO Parametri_Generali (NumCelle) VALUES (4)");
    ImageBlock b(6000);
    dbpush::CParametriGenerali p(db.conn());
    EXPECT_THROW(dbpush::StoreFromImage(p, b.bytes), platform::FormatError);
    EXPECT_EQ(db.count("SELECT NumCelle FROM Parametri_Generali"), 4);
}

TEST(GeneralParametersOpen, EmptyTableGivesFalseWithoutMessage)
{
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    MessageBoxHook hook;
    dbpush::CParametriGenerali p(db.conn());
    EXPECT_FALSE(p.OpenByKey(-1, 0));
    EXPECT_TRUE(hook.boxes().empty());
    db.conn().execute("INSERT INTO Parametri_Generali (ProtVers) VALUES (2)");
    dbpush::CParametriGenerali q(db.conn());
    ASSERT_TRUE(q.OpenByKey(-1, 0));
    EXPECT_TRUE(q.IsProtVers2());
}

// The read keeps what the typed members made of each stored value: a fraction in an integer
// column goes to the nearest integer (halves to the even one), a byte or 16-bit member keeps
// the low bits, Null is 0, the empty text or No.
struct ReadCase
{
    const char *name;
    const char *column;
    platform::db::Value stored;
    std::function<void(const dbpush::CParametriGenerali &)> check;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class GeneralParametersRead : public testing::TestWithParam<ReadCase>
{};

TEST_P(GeneralParametersRead, KeepsTheMembersValue)
{
    const ReadCase &c = GetParam();
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    db.conn().execute(std::string("INSERT INTO Parametri_Generali ([") + c.column +
                          "]) VALUES (?)",
                      {c.stored});
    MessageBoxHook hook;
    dbpush::CParametriGenerali p(db.conn());
    ASSERT_TRUE(p.OpenByKey(-1, 0));
    c.check(p);
    EXPECT_TRUE(hook.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, GeneralParametersRead,
    testing::Values(
        ReadCase{"FractionRoundsUp", "NumCelle", 2.7,
                 [](const auto &p) { EXPECT_EQ(p.m_NumCelle, 3); }},
        ReadCase{"HalfGoesToEven", "Freq_rete", 50.5,
                 [](const auto &p) { EXPECT_EQ(p.m_Freq_rete, 50); }},
        ReadCase{"NegativeFraction", "Fuso_Orario", -1.3,
                 [](const auto &p) { EXPECT_FLOAT_EQ(p.m_Fuso_Orario, -1.3f); }},
        ReadCase{"ByteKeepsLowBits", "101LindASDU", 258,
                 [](const auto &p) { EXPECT_EQ(p.m_101LindASDU, 2); }},
        ReadCase{"ShortKeepsLowBits", "Colonne_Stampa", 65536 + 132,
                 [](const auto &p) { EXPECT_EQ(p.m_Colonne_Stampa, 132); }},
        ReadCase{"ShortIsSigned", "104Lung_max_trama", 0xFFFF,
                 [](const auto &p) { EXPECT_EQ(p.m_104Lung_max_trama, -1); }},
        ReadCase{"LongFromText", "TmoDeselect", "40",
                 [](const auto &p) { EXPECT_EQ(p.m_TmoDeselect, 40); }},
        ReadCase{"NullLongIsZero", "ProtVers", nullptr,
                 [](const auto &p) { EXPECT_EQ(p.m_ProtVers, 0); }},
        ReadCase{"JetTrue", "Rid_LAN", -1, [](const auto &p) { EXPECT_TRUE(p.m_Rid_LAN); }},
        ReadCase{"TrueText", "InitSpont", "True",
                 [](const auto &p) { EXPECT_TRUE(p.m_InitSpont); }},
        ReadCase{"NullFlagIsNo", "stampante_presente", nullptr,
                 [](const auto &p) { EXPECT_FALSE(p.m_stampante_presente); }},
        ReadCase{"NumberAsText", "104indirizzoTCP_IP", 7,
                 [](const auto &p) { EXPECT_EQ(p.m_104indirizzoTCP_IP, "7"); }},
        ReadCase{"NullTextIsEmpty", "IndirizzoIP_TermLoc", nullptr,
                 [](const auto &p) { EXPECT_EQ(p.m_IndirizzoIP_TermLoc, ""); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Identification.

ImageBlock identificationBlock(const std::string &version)
{
    ImageBlock b(kGeneralBlock);
    b.text(8, "SN12345678").text(18, "Centrale Nord").text(48, "Localit\xe0");
    b.text(78, "2024-05-17").text(93, "Rossi").text(123, "Impianti").text(153, "20kV");
    b.text(212, version);
    for (std::size_t i = 8; i < 163; ++i) {
        if (b.bytes[i] == 0)
            b.bytes[i] = ' ';
    }
    return b;
}

TEST(IdentificationStore, TakesEachTextWithItsTrailingBlanks)
{
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    db.conn().execute("INSERT INTO ParametriGenerali_Identificazione (Note_ParStaz) "
                      "VALUES ('old')");
    dbpush::CParametriIdentificazione p(db.conn());
    ASSERT_TRUE(dbpush::StoreFromImage(p, identificationBlock("24.01").bytes));
    auto row = db.conn().prepare("SELECT MatricolaApp, Impianto, Localita, Data_Creaz, Autore, "
                                 "Azienda_Dip, Tensione, Note_ParStaz "
                                 "FROM ParametriGenerali_Identificazione");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.column(0).toText(), "SN12345678");
    EXPECT_EQ(row.column(1).toText(), "Centrale Nord                 ");
    EXPECT_EQ(row.column(2).toText(), "Localit\xc3\xa0                      ");
    EXPECT_EQ(row.column(3).toText(), "2024-05-17     ");
    EXPECT_EQ(row.column(4).toText(), "Rossi                         ");
    EXPECT_EQ(row.column(5).toText(), "Impianti                      ");
    EXPECT_EQ(row.column(6).toText(), "20kV      ");
    EXPECT_TRUE(row.column(7).isNull());
    EXPECT_FALSE(row.step());
}

TEST(IdentificationStore, OtherVersionIsRefusedAndTheTableKept)
{
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    db.conn().execute("INSERT INTO ParametriGenerali_Identificazione (Impianto) VALUES ('old')");
    MessageBoxHook hook;
    dbpush::CParametriIdentificazione p(db.conn());
    EXPECT_FALSE(dbpush::StoreFromImage(p, identificationBlock("08.04").bytes));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text.toStdString(), "Version does not match\n");
    EXPECT_EQ(db.conn().scalar("SELECT Impianto FROM ParametriGenerali_Identificazione").toText(),
              "old");
}

TEST(IdentificationOpen, PadsShortTextsToTheirImageWidths)
{
    TestDatabase db = templateWithout({"Parametri_Generali", "ParametriGenerali_Identificazione"});
    db.conn().execute("INSERT INTO ParametriGenerali_Identificazione (MatricolaApp, Impianto, "
                      "Localita, Tensione, Note_ParStaz) VALUES ('ABCDEFGHIJKL', 'Nord', "
                      "'Citt\xc3\xa0', NULL, 'n')");
    dbpush::CParametriIdentificazione p(db.conn());
    ASSERT_TRUE(p.OpenByKey(-1, 0));
    EXPECT_EQ(p.m_MatricolaApp, "ABCDEFGHIJKL"); // longer than 10: left as it is
    EXPECT_EQ(p.m_Impianto, "Nord" + std::string(26, ' '));
    EXPECT_EQ(p.m_Localita, "Citt\xc3\xa0" + std::string(25, ' ')); // 30 characters
    EXPECT_EQ(p.m_Data_Creaz, std::string(15, ' '));
    EXPECT_EQ(p.m_Tensione, std::string(10, ' '));
    EXPECT_EQ(p.m_Note_ParStaz, "n");
}

// All three tables.

// Each class reads the row a new plant starts with: every column it names is in the template.
TEST(OneRowTablesOpen, ReadTheTemplateRowWithoutAMessage)
{
    TestDatabase db = TestDatabase::fromTemplate();
    MessageBoxHook hook;
    dbpush::CParametriGenerali general(db.conn());
    dbpush::CParametriIdentificazione identification(db.conn());
    dbpush::CComunications communications(db.conn());
    EXPECT_TRUE(general.OpenByKey(-1, 0));
    EXPECT_TRUE(identification.OpenByKey(-1, 0));
    EXPECT_TRUE(communications.OpenByKey(-1, 0));
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_EQ(general.m_NumCelle, 1);
}

TEST(OneRowTablesOpen, AMissingColumnIsAWarningAndFalse)
{
    struct Case
    {
        const char *table;
        const char *column;
        std::function<bool(platform::db::Connection &)> open;
    };
    const Case cases[] = {
        {"Parametri_Generali", "IndirizzoIP_TermLoc",
         [](platform::db::Connection &c) {
             return dbpush::CParametriGenerali(c).OpenByKey(-1, 0);
         }},
        {"ParametriGenerali_Identificazione", "Note_ParStaz",
         [](platform::db::Connection &c) {
             return dbpush::CParametriIdentificazione(c).OpenByKey(-1, 0);
         }},
        {"Comunications", "BitDatiPC",
         [](platform::db::Connection &c) { return dbpush::CComunications(c).OpenByKey(-1, 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        TestDatabase db = TestDatabase::fromTemplate();
        db.conn().execute(std::string("ALTER TABLE [") + c.table + "] DROP COLUMN [" + c.column +
                          "]");
        MessageBoxHook hook;
        EXPECT_FALSE(c.open(db.conn()));
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Warning);
        EXPECT_NE(hook.boxes()[0].text.toStdString().find(c.column), std::string::npos);
    }
}

// What the store writes, the read gives back: the two name the same columns.
TEST(OneRowTablesOpen, ReadBackWhatTheStoresWrote)
{
    TestDatabase db = TestDatabase::fromTemplate();
    ImageBlock b = fullGeneralBlock();
    b.u16be(4431, 60004).u16be(4433, 6005);
    b.u16be(4547, 9600).u16be(4549, 8).u16be(4551, 2).u16be(4553, 1);
    b.u16be(4561, 4800).u16be(4563, 7).u16be(4565, 1).u16be(4567, 2);
    b.u8(4572, 2).u8(5460, 1).u8(5465, 1);
    b.ip(489, 10, 1, 2, 3).ip(4716, 10, 1, 2, 254).ip(5324, 255, 255, 0, 0);
    const ImageBlock id = identificationBlock("24.01");
    std::copy(id.bytes.begin() + 8, id.bytes.begin() + 217, b.bytes.begin() + 8);
    {
        dbpush::CParametriGenerali general(db.conn());
        dbpush::CParametriIdentificazione identification(db.conn());
        dbpush::CComunications communications(db.conn());
        ASSERT_TRUE(dbpush::StoreFromImage(general, b.bytes));
        ASSERT_TRUE(dbpush::StoreFromImage(identification, b.bytes));
        ASSERT_TRUE(dbpush::StoreFromImage(communications, b.bytes));
    }
    dbpush::CParametriGenerali g(db.conn());
    ASSERT_TRUE(g.OpenByKey(-1, 0));
    EXPECT_EQ(g.m_TipoConfigurazione, 1);
    EXPECT_EQ(g.m_NumCelle, 3);
    EXPECT_EQ(g.m_IndirizzoIP_Server, "10.0.0.5");
    EXPECT_EQ(g.m_IndirizzoIP_ServerStampa, "192.168.1.9");
    EXPECT_EQ(g.m_Scada_locale, 6);
    EXPECT_EQ(g.m_TREND_SCADA, 2);
    EXPECT_TRUE(g.m_stampante_presente);
    EXPECT_EQ(g.m_Colonne_Stampa, 132);
    EXPECT_TRUE(g.m_Rid_LAN);
    EXPECT_EQ(g.m_GPS_TYPE, 1);
    EXPECT_TRUE(g.m_InvioCiclicoMisure);
    EXPECT_EQ(g.m_TmCiclicoMisure, 300);
    EXPECT_FLOAT_EQ(g.m_Fuso_Orario, -1.30f);
    EXPECT_EQ(g.m_Rtu_line_type, 2);
    EXPECT_EQ(g.m_TmoDeselect, 258);
    EXPECT_EQ(g.m_CSV_Anno, 24);
    EXPECT_EQ(g.m_CSV_Secondi, 59);

    dbpush::CParametriIdentificazione i(db.conn());
    ASSERT_TRUE(i.OpenByKey(-1, 0));
    EXPECT_EQ(i.m_MatricolaApp, "SN12345678");
    EXPECT_EQ(i.m_Localita, "Localit\xc3\xa0" + std::string(22, ' '));
    EXPECT_EQ(i.m_Tensione, "20kV      ");

    dbpush::CComunications c(db.conn());
    ASSERT_TRUE(c.OpenByKey(-1, 0));
    EXPECT_EQ(c.m_Telecontrollo, 6001);
    EXPECT_EQ(c.m_ConfVisualEth, 6003);
    EXPECT_EQ(c.m_LocalScada, 60004);
    EXPECT_EQ(c.m_Automazione, 6005);
    EXPECT_EQ(c.m_VelocitaGPS, 9600);
    EXPECT_EQ(c.m_ParitaGPS, 2);
    EXPECT_EQ(c.m_VelocitaStp, 4800);
    EXPECT_EQ(c.m_ParitaStp, 1);
    EXPECT_EQ(c.m_BitStopStp, 2);
    EXPECT_EQ(c.m_ControlloFlussoStp, 2);
    EXPECT_FALSE(c.m_IP_PORT_A1_ASSIGNED);
    EXPECT_TRUE(c.m_IP_PORT_B1_ASSIGNED);
    EXPECT_TRUE(c.m_IP_PORT_A2_ASSIGNED);
    EXPECT_EQ(c.m_IP_ADDR_PORT_B1, "10.1.2.3");
    EXPECT_EQ(c.m_GTW_PORT_B1, "10.1.2.254");
    EXPECT_EQ(c.m_MASK_PORT_C2A, "255.255.0.0");
    EXPECT_EQ(c.m_IP_ADDR_PORT_A1, "");
}

} // namespace
