// The build of the image file without a window: the image file, its CRC and the messages of a
// good plant and of refused ones, and the board blobs compiled once per run.
#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/boards/CConfElkan.h"
#include "dbpush/driver/BuildDriver.h"
#include "dbpush/driver/RtuConfDbPlant.h"

#include "dbpush/compiler/PlantFixture.h"
#include "support/ReferenceCrc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>

namespace {

using testing_plant::PlantFixture;

std::vector<std::uint8_t> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const std::filesystem::path &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The board compile, counting its runs.
class CountedBoards : public dbpush::CConfElkan
{
public:
    explicit CountedBoards(int &runs) : m_runs(runs) {}
    bool Compile(dbpush::CompileContext &ctx) override
    {
        ++m_runs;
        return CConfElkan::Compile(ctx);
    }

private:
    int &m_runs;
};

// A Modbus P/B card whose slave 6 reads single point SPI 1, the plant's only point: its blob
// carries the point's running number.
void modbusCard(PlantFixture &p)
{
    p.execAll({
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
        "idTipoScheda) VALUES (21, 1, 0, 3, 21)",
        "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (8, 10)",
        "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
        "SER_TYPE) VALUES (8, 21, 1, 19200, 0, 1, 1, 0)",
        "INSERT INTO PARMS_MODBUS (ID_PROT, POLL, DATA_RED) VALUES (8, 100, 0)",
        "INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI) VALUES "
        "(8, 6, '1', '50')",
        "INSERT INTO SINGLEPOINTINFORMATION (ID, IndiceSPI, WTT, Descrizione, TIPOPUNTO, "
        "CentroA) VALUES (1, 1, 0, 'TS Modbus', 0, -1)",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
        "VALUES (1, 0, 100, 1, 0, 0)",
        "INSERT INTO BRIX_M_SP (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, BYTE, NEGATO) VALUES "
        "(8, 1, 6, 10, 0, 0)",
    });
}

struct DriverRun
{
    PlantFixture plant{"plant"};
    int boardRuns = 0;
    dbpush::CRtuConfDb conf{plant.dir() / "bin", standIns()};
    dbpush::RtuConfDbPlant db{conf};

    dbpush::SectionFactories standIns()
    {
        dbpush::SectionFactories s;
        s.boards = [this] { return std::make_unique<CountedBoards>(boardRuns); };
        return s;
    }
    dbpush::ImageBuildResult build(const std::function<void(std::uint16_t)> &beforeCrc = {})
    {
        EXPECT_TRUE(db.openDatabase(QString::fromStdString(plant.path())));
        return dbpush::BuildImage(db, false, beforeCrc);
    }
    std::string log() const { return readText(plant.dir() / "plant.log"); }
    std::filesystem::path image() const { return plant.dir() / "plant.bin"; }
};

TEST(BuildDriver, AGoodPlantGivesTheImageFileOfItsCompileWithTheCrcAndNoMessage)
{
    DriverRun run;
    modbusCard(run.plant);
    std::vector<std::uint16_t> shown;
    bool fileBeforeCrc = true;
    const dbpush::ImageBuildResult built = run.build([&](std::uint16_t crc) {
        shown.push_back(crc);
        fileBeforeCrc = std::filesystem::exists(run.image());
    });
    ASSERT_TRUE(built.ok) << built.lines.join(QString()).toStdString();
    EXPECT_EQ(built.refusal, 0);
    EXPECT_TRUE(built.messages.isEmpty());
    EXPECT_TRUE(built.lines.isEmpty());
    EXPECT_EQ(built.imagePath.toStdString(), run.image().string());
    EXPECT_EQ(run.boardRuns, 1) << "the board blobs are compiled once per run";
    EXPECT_TRUE(run.conf.isOpen());

    const std::vector<std::uint8_t> file = readFile(run.image().string());
    ASSERT_GT(file.size(), 7395u + 2194u + 2u);
    const std::size_t n = file.size() - 2;
    const std::uint16_t crc = support::referenceCrc16(file.data(), n);
    EXPECT_EQ(file[n], crc & 0xFF);
    EXPECT_EQ(file[n + 1], crc >> 8);
    EXPECT_EQ(built.crc, crc);
    EXPECT_EQ(shown, std::vector<std::uint16_t>{crc});
    EXPECT_FALSE(fileBeforeCrc) << "the CRC was told after the file was written";
    const std::string log = run.log();
    EXPECT_NE(log.find("Loaded configuration database = " + run.plant.path() + "\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Compilation Ok\n"), std::string::npos) << log;

    // A second run of the same compile object gives the same bytes: the blobs of the first run
    // already took the point numbers of its own compile.
    const dbpush::ImageBuildResult again = run.build();
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(run.boardRuns, 2);
    EXPECT_EQ(readFile(run.image().string()), file);
}

TEST(BuildDriver, ARefusedRunGivesItsMessagesAndReasonAndWritesNoFile)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> sql;
        int refusal;
        // Lines that must be among the messages, in this order.
        std::vector<std::string> messages;
        const char *logged;
    };
    const Case cases[] = {
        {"a plant of another product",
         {"UPDATE CNFRTU_DB_VERS SET COD_PROD = '418.903.725-B2-KY'"},
         133,
         {},
         "Invalid configuration database = "},
        {"problems of the plant data",
         {"INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (40, 0, 0)",
          "INSERT INTO CONF_PROC (Centro) VALUES (9)"},
         155,
         {"CONF_PROC, row with Centro = 9", "ZONE, row with ZONA = 40"},
         "Compilation Error\n"},
        // The board compile's problems come before the address list's, as a run always
        // listed them.
        {"a board problem and an address-list problem",
         {"INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
          "idTipoScheda) VALUES (40, 1, 0, 5, 38)",
          "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
          "VALUES (1, 9, 100, 1, 0, 0)"},
         155,
         {"no parameter row", "IEC_ADDR_LIST, row with ID_PT = 1, CENTRO = 9"},
         "Compilation Error\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DriverRun run;
        run.plant.execAll(c.sql);
        bool crcTold = false;
        const dbpush::ImageBuildResult built = run.build([&](std::uint16_t) { crcTold = true; });
        EXPECT_FALSE(built.ok);
        EXPECT_EQ(built.refusal, c.refusal);
        EXPECT_FALSE(crcTold);
        EXPECT_FALSE(std::filesystem::exists(run.image()));
        EXPECT_FALSE(run.conf.isOpen());
        EXPECT_EQ(built.lines, built.messages);
        const std::string all = built.messages.join(QString()).toStdString();
        for (const QString &m : built.messages)
            EXPECT_TRUE(m.endsWith(u'\n')) << m.toStdString();
        std::size_t from = 0;
        for (const std::string &m : c.messages) {
            const std::size_t at = all.find(m, from);
            EXPECT_NE(at, std::string::npos) << m << " (in order) in\n" << all;
            from = at == std::string::npos ? from : at + m.size();
        }
        if (c.messages.empty()) {
            EXPECT_TRUE(built.messages.isEmpty()) << all;
        }
        const std::string log = run.log();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(log.find("Compilation Ok"), std::string::npos) << log;
        // Every message is in the compile log too.
        for (const QString &m : built.messages)
            EXPECT_NE(log.find(m.toStdString()), std::string::npos) << m.toStdString();
    }
}

// The centre lines as their forms write them: each a PROTOCOLS row, its parameter row and its
// centre binding.
std::vector<std::string> slave101(int id, int port, int centre)
{
    const std::string i = std::to_string(id);
    return {"INSERT INTO PROTOCOLS (ID, TYPE) VALUES (" + i + ", 1)",
            "INSERT INTO PARMS_101 (ID_PROT, PORT, LINE_TYPE, BAUD, PARITY, STOP, DATA, LINK_PROT, "
            "LINK_ADDR_LEN, LINK_ADDR, COM_ADDR_LEN, CAUSE_LEN, OBJ_ADDR_LEN, COM_ADDR_ASDU, "
            "N_RETRY, TX_TOUT, RTS_TX, TX_RTS, FIX_CARR, ACK_E5_USE) VALUES (" +
                i + ", " + std::to_string(port) + ", 0, 1200, 1, 1, 8, 1, 2, 5, 2, 1, 2, 7, 3, 10, "
                "50, 50, 1, 0)",
            "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (" + i + ", " +
                std::to_string(centre) + ")"};
}

std::vector<std::string> slave104(int id, int centre)
{
    const std::string i = std::to_string(id);
    return {"INSERT INTO PROTOCOLS (ID, TYPE) VALUES (" + i + ", 2)",
            "INSERT INTO PARMS_104 (ID_PROT, PORT, COMM_ADDR, COM_ADDR_LEN, CAUSE_LEN, "
            "OBJ_ADDR_LEN, REM_IP_ADDR_1, T0, T1, T2, T3, K, W, TMO_TCF) VALUES (" +
                i + ", 5, 40, 2, 2, 3, '10.0.0.1', 30, 15, 10, 20, 12, 8, 30)",
            "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (" + i + ", " +
                std::to_string(centre) + ")"};
}

std::vector<std::string> gprs(int id, int port, int centre)
{
    const std::string i = std::to_string(id);
    return {"INSERT INTO PROTOCOLS (ID, TYPE) VALUES (" + i + ", 16)",
            "INSERT INTO PARMS_104_GPRS (ID_PROT, PORT, COMM_ADDR, COM_ADDR_LEN, CAUSE_LEN, "
            "OBJ_ADDR_LEN, REM_IP_ADDR_1, IP_REM_1_ASSIGNED, T0, T1, T2, T3, K, W, BAUD, PARITY, "
            "STOP, DATA, IPCP_MASK, LCP_MASK, ASYN_MASK_MAP, MODEM_HNG_UP_STR) VALUES (" +
                i + ", " + std::to_string(port) +
                ", 9, 2, 2, 3, '10.0.0.9', 0, 30, 15, 10, 20, 1, 1, 9600, 1, 1, 8, 1, 31, "
                "655360, 'ATH')",
            "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (" + i + ", " +
                std::to_string(centre) + ")"};
}

std::vector<std::string> plantOf(std::initializer_list<std::vector<std::string>> lines)
{
    std::vector<std::string> all;
    for (const std::vector<std::string> &l : lines)
        all.insert(all.end(), l.begin(), l.end());
    return all;
}

// A 101 slave and a GPRS line are kept by their port, a 104 slave line by its centre: two lines
// on one line record refuse the run with a message naming both; a leased 101 slave line and a
// GPRS line whose centre is not its port's, each alone on its record, are built.
TEST(BuildDriver, CentreLinesOnOneLineRecordRefuseTheRun)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> sql;
        const char *message; // empty: built
        std::size_t record;  // a line record of a built image
        const char *kind;    // its kind byte
    };
    const Case cases[] = {
        {"GPRS on port B for centre C beside the 104 slave of centre B",
         plantOf({gprs(1, 1, 2), slave104(2, 1)}),
         "IEC 870-5-104 Slave on GPRS (port B, centre C) and IEC 870-5-104 Slave (centre B) share "
         "line record 1 of the image\n",
         0, ""},
        {"101 slave on port A beside the 104 slave of centre A",
         plantOf({slave101(1, 0, 0), slave104(2, 0)}),
         "IEC 870-5-101 Slave (port A) and IEC 870-5-104 Slave (centre A) share line record 0 of "
         "the image\n",
         0, ""},
        {"a leased 101 slave on port A", slave101(1, 0, 0), "", 0, "00"},
        {"GPRS on port B for centre C alone", plantOf({gprs(1, 1, 2), slave104(2, 2)}), "", 1,
         "01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DriverRun run;
        run.plant.execAll(c.sql);
        const dbpush::ImageBuildResult built = run.build();
        if (*c.message) {
            EXPECT_FALSE(built.ok);
            EXPECT_EQ(built.refusal, 155);
            EXPECT_EQ(built.messages, QStringList{QString::fromLatin1(c.message)});
            EXPECT_FALSE(std::filesystem::exists(run.image()));
            continue;
        }
        ASSERT_TRUE(built.ok) << built.messages.join(QString()).toStdString();
        const std::vector<std::uint8_t> file = readFile(run.image().string());
        const std::size_t at = 533 + 484 * c.record;
        ASSERT_GT(file.size(), at);
        char kind[3];
        std::snprintf(kind, sizeof kind, "%02X", file[at]);
        EXPECT_STREQ(kind, c.kind);
    }
}

} // namespace
