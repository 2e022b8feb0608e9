// The whole rebuild: a fixture plant with every command kind and the local monitor points is
// built into its image by the program's build, rebuilt from that file into a fresh plant, and
// built again; the second image equals the first. Images of another version and damaged images
// leave the fresh plant as the template made it.
#include "BuiltImage.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/rebuild/PlantRebuild.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/HexCompare.h"
#include "support/RowTexts.h"

#include "dbpush/compiler/PlantFixture.h"
#include "dbpush/points/CommandPlant.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using testing_plant::PlantFixture;
using Bytes = std::vector<std::uint8_t>;

// Local monitor points beside the command plant's: an analog measurand on card 20 (analog
// input), a bitstring, an integrated total and a step position on card 21 (digital input).
void addLocalMonitorPoints(PlantFixture &p)
{
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (20, 1, 0, 4, 6), (21, 1, 0, 5, 3)");
    p.exec("INSERT INTO ParametriScheda_GruppoRostig (ID_SCHEDA) VALUES (20)");
    p.exec("INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
           "TMA_TipoFondoscala, TMAFds_Corrente, TMA_AllarmeAltoValore, TMA_AllarmeBassoValore, "
           "TMA_Isteresi, IEC_Measure_Type, IEC_Normalized_Type) VALUES (800, 0, 'Tensione', 0, "
           "20, 2, 'kV', 100.0, 0.0, 1, 8, 90.0, 5.0, 1.0, 1, 1)");
    p.exec("INSERT INTO QueryTS_Multiplo (IndiceBITS, WTT, Descrizione, TipoPunto, ID_scheda, "
           "Posizione, TSM_NumBit, TSM_FiltroAntiR, TSM_CriterioExtTrigger, TSM_DurTempoAttesa, "
           "TSM_StatoIngressi) VALUES (500, 0, 'Stati', 0, 21, 0, 8, 20, 2, 100, 0)");
    for (int id : {800, 500})
        p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT, DATASET_ID, "
               "AUTOM_INDX) VALUES (?, 0, ?, 7, 1, 0, 0)",
               {id, 4000 + id});
}

using rebuild_test::buildImage;

void writeFile(const std::filesystem::path &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int rebuild(PlantFixture &fresh, const std::filesystem::path &image, std::string &log)
{
    platform::ui::MessageBoxHook hook;
    auto db = platform::db::Connection::open(fresh.path());
    return dbpush::RebuildPlantFromImage(db, image.string(), "north",
                                         [&log](const std::string &line) { log += line + '\n'; });
}

// A Volpen card (slot 6) with two lines: port 0 with its alarm point, port 2 without one.
void addVolpenBoard(PlantFixture &p)
{
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (30, 1, 0, 6, 19)");
    p.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (60, 6), (61, 6)");
    p.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (60, 30, 0, 9600, 1, 0, 1, 1), (61, 30, 2, 1200, 0, 0, 1, 0)");
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT, Descrizione, CentroA) VALUES "
           "(700, 700, 0, 'Allarme Volpen', -1)");
    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT, DATASET_ID, "
           "AUTOM_INDX) VALUES (700, 0, 4700, 7, 1, 0, 0)");
    p.exec("INSERT INTO PARMS_VOLPEN (ID_PROT, ID_PT, VOLPEN_ADDR, SEND_SEQ_TOUT, TMO_POLL, "
           "TMO_SEND) VALUES (60, 700, 7, 300, 1000, 2000), (61, 0, 9, 10, 20, 30)");
}

// An IEC 101 card at `slot` of the main rack; its scan command is a board command of its own.
void addIec101Board(PlantFixture &p, int slot)
{
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (40, 1, 0, ?, 18)",
           {slot});
    p.exec("INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, Zona, "
           "CentroA) VALUES (306, 'Scansione', 1, 1, 0, 0, -1)");
    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
           "VALUES (306, 0, 4306, 1, 0, 0)");
    p.exec("INSERT INTO ParametriScheda_GruppoElkanC (ID_SCHEDA, ID_TC_SCAN) SELECT 40, ID FROM "
           "SINGLECOMMAND WHERE INDICESC = 306");
}

// A Modbus Ethernet card in slot 4 (44 alone, or 45 with its backup 46 in slot 5) with one
// Modbus TCP line and its slave; the parameter rows hold the card's addresses (the backup's
// its own address), as the card form saves them.
void addModbusEthernetCard(PlantFixture &p, bool withBackup)
{
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (50, 1, 0, 4, ?)",
           {withBackup ? 45 : 44});
    p.exec("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_addr, NET_MASK, DEF_GTW) "
           "VALUES (50, '10.0.0.5', '255.255.255.0', '10.0.0.1')");
    if (withBackup) {
        p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
               "idTipoScheda) VALUES (51, 1, 0, 5, 46)");
        p.exec("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_addr) VALUES "
               "(51, '10.0.0.6')");
    }
    p.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (70, 21)");
    p.exec("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (70, 50, 0)");
    p.exec("INSERT INTO PARMS_MODBUS (ID_PROT, TMO_RX, RETRY, POLL, SWITCH_TMO) VALUES "
           "(70, 4, 2, 2000, 0)");
    p.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, REM_IP_ADDR, READ_EXC_REG, "
           "FUN_READ_DIG, FUN_READ_ANA) VALUES (70, 0, 9, '192.168.1.20', 0, 2, 4)");
}

// The card addresses as the compile reads them: each card's row, by its place.
constexpr const char *kCardAddresses =
    "SELECT E.PostoCarta, E.idTipoScheda, F.IP_addr, F.NET_MASK, F.DEF_GTW FROM "
    "Equipaggiamento E JOIN ParametriScheda_GruppoFrennETH F ON F.ID_SCHEDA = E.Id_scheda "
    "ORDER BY E.PostoCarta";
constexpr const char *kCards = "SELECT IndiceCella, IndiceSubtelaio, PostoCarta, idTipoScheda "
                               "FROM Equipaggiamento ORDER BY 1, 2, 3, 4";
constexpr const char *kTcpLines =
    "SELECT E.PostoCarta, P.TYPE, M.TMO_RX, M.RETRY, M.POLL, S.SLV_ADDR, S.REM_IP_ADDR FROM "
    "PROTOCOLS P JOIN PARMS_BIND_Frenn_ETH B ON B.ID_PROT = P.ID JOIN Equipaggiamento E ON "
    "E.Id_scheda = B.ID_SK JOIN PARMS_MODBUS M ON M.ID_PROT = P.ID JOIN SLAVES_MODBUS S ON "
    "S.ID_PROT = P.ID";

// An IEC 104 slave line of centre B whose cause of transmission carries the originator address.
void addIec104SlaveLineWithOriginator(PlantFixture &p)
{
    p.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (80, 2)");
    p.exec("INSERT INTO PARMS_104 (ID_PROT, PORT, COMM_ADDR, COM_ADDR_LEN, OBJ_ADDR_LEN, "
           "CAUSE_LEN, ORIG_ADD_USED, REM_IP_ADDR_1, REM_IP_ADDR_2, REM_IP_ADDR_3, T0, T1, T2, "
           "T3, K, W, TMO_TCF, CPU_SLAVE_OPEN) VALUES (80, 2, 77, 2, 3, 2, -1, '10.0.0.1', '', "
           "'', 30, 15, 10, 20, 12, 8, 0, 0)");
    p.exec("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (80, 1)");
}

// A card of each Tumbek kind (Tumbek, Zamrel, Brindel) with its criterion and contacts check;
// both rest columns hold the one rest state, as the parameter form writes them.
void addTumbekFamilyCards(PlantFixture &p)
{
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (90, 1, 2, 0, 17), (91, 1, 2, 1, 28), (92, 1, 2, 2, 41)");
    p.exec("INSERT INTO ParametriScheda_GruppoTumbek (ID_SCHEDA, CONTACTCHECK, NUMINGRESSO, "
           "DURATAMINIMAIMPULSO, TIPOSTATO, STATORIPOSO_STATO, STATORIPOSO_IMPULSO, "
           "EnableFilter50Hz) VALUES (90, -1, 4, 200, 1, 1, 1, 0), (91, 0, 0, 100, 0, 1, 1, -1), "
           "(92, -1, 7, 30, 1, 0, 0, -1)");
}

// An event-recording single point sent to centre A without spontaneous transmission (TREAT 1)
// whose opening is recorded as an event towards centre A: the second treatment word of the
// record holds the opening's flags, not a spontaneous transmission.
void addRcePointWithOpenEvent(PlantFixture &p)
{
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO, CentroA) "
           "VALUES (150, 0, 'Apertura registrata', 0, -1)");
    p.exec("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE) VALUES (12, 30)");
    p.exec("INSERT INTO TS_RCE (INDICESPI, Id_Occupazione, TriggerOpen, TriggerClose, Prio, "
           "TSS_TransSupp, TSS_FiltroAntiR, TSS_StatoRiposo, CENTROOPEN, EVENTOOPEN) VALUES ("
           "(SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 150), (SELECT "
           "MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), -1, 0, 0, 50, 30, 0, 1, 1)");
    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
           "VALUES (150, 0, 1150, 1, 0, 0)");
}

struct SamePlant
{
    const char *name;
    void (*fill)(PlantFixture &);
    // Rows of the rebuilt plant that must equal the original's.
    std::vector<const char *> sameRows;
    // Bytes of the first image, by offset, as the fixture sets them.
    std::vector<std::pair<std::size_t, int>> imageBytes;
};

const SamePlant kSamePlants[] = {
    {"CommandsAndLocalPoints",
     [](PlantFixture &p) {
         command_test::addCommandPlant(p);
         addLocalMonitorPoints(p);
     },
     {},
     {}},
    {"WithAVolpenBoard",
     [](PlantFixture &p) {
         command_test::addCommandPlant(p);
         addLocalMonitorPoints(p);
         addVolpenBoard(p);
     },
     {"SELECT E.idTipoScheda, B.LINE_Elkan, B.BAUD, B.PARITY, B.SER_TYPE, P.TYPE, V.VOLPEN_ADDR, "
      "V.SEND_SEQ_TOUT, V.TMO_POLL, V.TMO_SEND, S.Descrizione FROM PARMS_VOLPEN V JOIN PROTOCOLS "
      "P ON P.ID = V.ID_PROT JOIN PARMS_BIND_Elkan B ON B.ID_PROT = P.ID JOIN Equipaggiamento E "
      "ON E.Id_scheda = B.ID_SK LEFT JOIN SINGLEPOINTINFORMATION S ON S.ID = V.ID_PT ORDER BY "
      "B.LINE_Elkan"},
     {}},
    {"WithABoardInTheLastCardSlot",
     [](PlantFixture &p) {
         command_test::addCommandPlant(p);
         addIec101Board(p, 6);
     },
     {"SELECT E.IndiceCella, E.IndiceSubtelaio, E.PostoCarta, S.Descrizione FROM "
      "Equipaggiamento E JOIN ParametriScheda_GruppoElkanC P ON P.ID_SCHEDA = E.Id_scheda JOIN "
      "SINGLECOMMAND S ON S.ID = P.ID_TC_SCAN WHERE E.idTipoScheda = 18"},
     {}},
    {"WithAModbusEthernetCard",
     [](PlantFixture &p) {
         command_test::addCommandPlant(p);
         addModbusEthernetCard(p, false);
     },
     {kCards, kCardAddresses, kTcpLines},
     {}},
    {"WithAModbusEthernetCardAndItsBackup",
     [](PlantFixture &p) {
         command_test::addCommandPlant(p);
         addModbusEthernetCard(p, true);
     },
     {kCards, kCardAddresses, kTcpLines},
     {}},
    {"WithAnIec104SlaveLineUsingTheOriginatorAddress",
     [](PlantFixture &p) {
         command_test::addCommandPlant(p);
         addIec104SlaveLineWithOriginator(p);
     },
     {"SELECT B.CENTR_BIND, P.TYPE, L.ORIG_ADD_USED, L.CAUSE_LEN, L.COMM_ADDR FROM PARMS_104 L "
      "JOIN PROTOCOLS P ON P.ID = L.ID_PROT JOIN PARMS_BIND_CENT B ON B.ID_PROT = P.ID"},
     // The originator flag of centre B, in the general block's byte 6098 + 1.
     {{6099, 1}}},
    {"WithAnRcePointAndItsOpenEvent",
     [](PlantFixture &p) {
         command_test::addCommandPlant(p);
         addRcePointWithOpenEvent(p);
     },
     {"SELECT A.CENTRO, A.TREAT, R.CENTROOPEN, R.EVENTOOPEN FROM TS_RCE R JOIN "
      "SINGLEPOINTINFORMATION S ON S.ID = R.INDICESPI JOIN IEC_ADDR_LIST A ON A.ID_PT = "
      "S.INDICESPI WHERE A.TREAT <> 0"},
     {}},
    {"WithTumbekFamilyCards",
     [](PlantFixture &p) {
         command_test::addCommandPlant(p);
         addTumbekFamilyCards(p);
     },
     {"SELECT E.idTipoScheda, T.CONTACTCHECK <> 0, T.NUMINGRESSO, T.DURATAMINIMAIMPULSO, "
      "T.TIPOSTATO, T.STATORIPOSO_STATO, T.STATORIPOSO_IMPULSO, T.EnableFilter50Hz <> 0 FROM "
      "ParametriScheda_GruppoTumbek T JOIN Equipaggiamento E ON E.Id_scheda = T.ID_SCHEDA ORDER "
      "BY E.idTipoScheda"},
     {}}};

class SamePlantTest : public ::testing::TestWithParam<SamePlant>
{
};

TEST_P(SamePlantTest, RebuiltPlantBuildsTheSameImage)
{
    PlantFixture original;
    GetParam().fill(original);
    std::string messages;
    const Bytes first = buildImage(original, messages);
    ASSERT_FALSE(first.empty()) << messages;
    for (const auto &[at, value] : GetParam().imageBytes)
        EXPECT_EQ(first.at(at), value) << "image byte " << at;
    const std::filesystem::path image = original.dir() / "provaupl.bin";
    writeFile(image, first);

    PlantFixture fresh;
    std::string log;
    ASSERT_EQ(rebuild(fresh, image, log), 0) << log;
    {
        auto db = platform::db::Connection::open(fresh.path());
        EXPECT_EQ(db.scalar("SELECT CSV_Name FROM PARAMETRI_GENERALI").toText(), "north");
    }
    for (const char *sql : GetParam().sameRows) {
        EXPECT_FALSE(support::pipedRows(original.path(), sql).empty()) << sql;
        EXPECT_EQ(support::pipedRows(fresh.path(), sql), support::pipedRows(original.path(), sql))
            << sql;
    }
    const Bytes second = buildImage(fresh, messages);
    ASSERT_FALSE(second.empty()) << messages;
    // Byte for byte, the follow-ups of the sequence activations and the CRC included.
    EXPECT_TRUE(first == second) << support::differingRuns(first, second);
}

INSTANTIATE_TEST_SUITE_P(PlantRebuild, SamePlantTest, ::testing::ValuesIn(kSamePlants),
                         [](const auto &info) { return std::string(info.param.name); });

// The rebuild walks the sections the image was read with, each in its step: a section added to
// the list without a restore row would come back as nothing.
TEST(PlantRebuild, EverySectionOfTheListHasItsRestoreRow)
{
    PlantFixture plant;
    const std::vector<std::string> names = dbpush::CRtuConfDb(plant.dir() / "bin").SectionNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(dbpush::SectionRestores().size(), names.size());
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        const dbpush::SectionRestore *row = dbpush::FindSectionRestore(name);
        ASSERT_NE(row, nullptr);
        // A step without a restore would stop every rebuild; a restore without a step never runs.
        EXPECT_EQ(row->step.has_value(), row->restore != nullptr);
    }
}

// The RTU kind text of the image decides the rack, and so where the CPU card goes: the small
// rack holds it in slot 3, after its three card slots. An image whose cards sit past those slots
// (as an XML configuration's may) gets the main rack, which has their slots. Each rebuild decides
// by its own image only.
TEST(PlantRebuild, TheRackOfTheRebuiltPlantHasTheSlotOfEveryCard)
{
    struct Case
    {
        const char *name;
        const char *kind;
        // Places the command plant's cards 10 (main rack, slot 3) and 12 (subrack 1, slot 2).
        const char *sql;
        int rtuType;
        std::vector<std::string> cards; // subrack, slot, type
    };
    const Case cases[] = {
        {"SmallRtuWithACardInSlot3", "VRNO-S  ",
         "UPDATE Equipaggiamento SET IndiceSubtelaio = 0, PostoCarta = 1 WHERE Id_scheda = 12", 1,
         {"0|1|3", "0|3|3", "0|7|1"}},
        {"XmlImageWithACardInSlot6", "VRNO/RTU",
         "UPDATE Equipaggiamento SET IndiceSubtelaio = 0, PostoCarta = Id_scheda / 2 WHERE "
         "Id_scheda IN (10, 12)",
         1, {"0|5|3", "0|6|3", "0|7|1"}},
        {"SmallRtuWithACardInASubrack", "VRNO-S  ",
         "UPDATE Equipaggiamento SET PostoCarta = 0 WHERE Id_scheda = 10", 1,
         {"0|0|3", "0|7|1", "1|2|3"}},
        {"SmallRtuWithItsCardsInItsSlots", "VRNO-S  ",
         "UPDATE Equipaggiamento SET IndiceSubtelaio = 0, PostoCarta = Id_scheda - 10 WHERE "
         "Id_scheda IN (10, 12)",
         2, {"0|0|3", "0|2|3", "0|3|1"}},
        {"NoSmallRtu", "VRNOVOLQ",
         "UPDATE Equipaggiamento SET IndiceSubtelaio = 0, PostoCarta = Id_scheda - 10 WHERE "
         "Id_scheda IN (10, 12)",
         1, {"0|0|3", "0|2|3", "0|7|1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture original;
        command_test::addCommandPlant(original);
        original.exec(c.sql);
        std::string messages;
        Bytes bytes = buildImage(original, messages);
        ASSERT_FALSE(bytes.empty()) << messages;
        std::copy(c.kind, c.kind + 8, bytes.begin());
        const std::filesystem::path image = original.dir() / "provaupl.bin";
        writeFile(image, bytes);
        PlantFixture fresh;
        std::string log;
        ASSERT_EQ(rebuild(fresh, image, log), 0) << log;
        EXPECT_EQ(support::pipedRows(fresh.path(), "SELECT Rtu_type FROM PARAMETRI_GENERALI"),
                  std::vector<std::string>{std::to_string(c.rtuType)});
        const char *cards = "SELECT IndiceSubtelaio, PostoCarta, idTipoScheda FROM Equipaggiamento "
                            "ORDER BY 1, 2";
        EXPECT_EQ(support::pipedRows(fresh.path(), cards), c.cards);
    }
}

// A card the image puts in no slot (a blob that no entry names), in a slot of the CPU, or in
// another card's slot has no place of its own in the plant: the rebuild names it and ends with
// 169 rather than drop it or put it on another card. The build never writes such an image: it
// refuses the card in a slot of the CPU.
TEST(PlantRebuild, ACardWithoutASlotOfItsOwnEndsTheRebuildWith169)
{
    {
        PlantFixture inTheCpuSlot;
        command_test::addCommandPlant(inTheCpuSlot);
        addIec101Board(inTheCpuSlot, 7);
        std::string messages;
        EXPECT_TRUE(buildImage(inTheCpuSlot, messages).empty());
        EXPECT_NE(messages.find("Id_scheda = 40 (IndiceSubtelaio 0, PostoCarta 7): card type 18 "
                                "in M8, past the card slots M1-M7"),
                  std::string::npos)
            << messages;
    }
    PlantFixture original;
    command_test::addCommandPlant(original);
    addIec101Board(original, 6);
    std::string messages;
    const Bytes built = buildImage(original, messages);
    ASSERT_FALSE(built.empty()) << messages;
    // The IEC 101 card's entry (kind byte 5, position 6) of the cell record.
    constexpr std::size_t kEntries = 7395 + 10;
    std::size_t entry = 0;
    const auto isTheCard = [&built](std::size_t n) {
        return built[kEntries + 2 * n] == 5 && built[kEntries + 2 * n + 1] == 6;
    };
    while (entry < 84 && !isTheCard(entry))
        ++entry;
    ASSERT_LT(entry, 84u);
    const std::size_t at = kEntries + 2 * entry;
    const struct
    {
        const char *name;
        std::uint8_t kind, position;
        const char *named;
    } cases[] = {
        {"NoEntry", 0, 0,
         "board blob 0 (\"I101\", card type 18) belongs to no card of the cell record, so the "
         "image gives its card no slot; it is not restored"},
        {"FirstCpuSlot", 5, 218,
         "the card of kind byte 5 at image position 218 (subrack 0, slot M8): that is a slot of "
         "the CPU, not of a card; it is not restored"},
        {"SecondCpuSlot", 5, 219,
         "the card of kind byte 5 at image position 219 (subrack 0, slot M9): that is a slot of "
         "the CPU, not of a card; it is not restored"},
        {"TheSlotOfAnotherCard", 5, 3,
         "the card of kind byte 5 at image position 3 (subrack 0, slot M4): another card holds "
         "that slot; it is not restored"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = built;
        bytes[at] = c.kind;
        bytes[at + 1] = c.position;
        const std::filesystem::path image = original.dir() / "provaupl.bin";
        writeFile(image, bytes);
        PlantFixture fresh;
        std::vector<std::string> notRestored;
        {
            platform::ui::MessageBoxHook hook;
            auto db = platform::db::Connection::open(fresh.path());
            std::string log;
            EXPECT_EQ(dbpush::RebuildPlantFromImage(
                          db, image.string(), "north",
                          [&log](const std::string &line) { log += line + '\n'; }, &notRestored),
                      169)
                << log;
        }
        EXPECT_EQ(notRestored, std::vector<std::string>{c.named});
        // Nothing of the image stays: the plant is the template's, its CPU alone in the rack.
        EXPECT_EQ(support::pipedRows(fresh.path(), "SELECT IndiceSubtelaio, PostoCarta, "
                                                   "idTipoScheda FROM Equipaggiamento"),
                  std::vector<std::string>{"0|7|1"});
    }
}

// Images that must not change the fresh plant: the message, and the plant as the template made
// it.
struct RefusedImage
{
    const char *name;
    // Changes the built image.
    void (*damage)(Bytes &);
    int message;
};

const RefusedImage kRefused[] = {
    {"AnotherVersionText", [](Bytes &b) { b[212] = '2'; b[213] = '5'; }, 169},
    {"CutInTheCellRecords", [](Bytes &b) { b.resize(7395 + 1000); }, 153},
    {"NotAnImage", [](Bytes &b) { b.assign(10, 0x55); }, 153},
    // One board blob more counted (general block 225) than the blob area frames.
    {"BoardBlobCountOff", [](Bytes &b) { b[226] = std::uint8_t(b[226] + 1); }, 153},
};

class RefusedImageTest : public ::testing::TestWithParam<RefusedImage>
{
};

TEST_P(RefusedImageTest, WritesNothing)
{
    PlantFixture original;
    command_test::addCommandPlant(original);
    std::string messages;
    Bytes bytes = buildImage(original, messages);
    ASSERT_FALSE(bytes.empty()) << messages;
    GetParam().damage(bytes);
    const std::filesystem::path image = original.dir() / "provaupl.bin";
    writeFile(image, bytes);

    PlantFixture fresh;
    const auto countRows = [&fresh] {
        auto db = platform::db::Connection::open(fresh.path());
        long long n = 0;
        for (const char *t : {"IEC_ADDR_LIST", "Equipaggiamento", "SINGLEPOINTINFORMATION",
                              "SINGLECOMMAND", "ParametriGenerali_Identificazione"})
            n = n * 1000 + db.scalar(std::string("SELECT COUNT(*) FROM ") + t).toInt();
        return n;
    };
    const long long before = countRows();
    std::string log;
    EXPECT_EQ(rebuild(fresh, image, log), GetParam().message) << log;
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(countRows(), before);
}

INSTANTIATE_TEST_SUITE_P(Images, RefusedImageTest, ::testing::ValuesIn(kRefused),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
