// Whole builds of fixture plants into image files, as the window's Download and Create binary
// commands run them, with their boxes and log lines.
#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/link/ImageBuild.h"
#include "dbpush/link/RtuConfDbCompiler.h"

#include "platform/ui/MessageBoxHook.h"

#include "dbpush/compiler/ImageBytes.h"
#include "dbpush/compiler/PlantFixture.h"
#include "support/ReferenceCrc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

using namespace dbpush;
using testing_image::hexAt;
using testing_image::textHex;
using testing_plant::PlantFixture;

namespace {

std::vector<std::uint8_t> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

unsigned modeOf(const std::string &path)
{
    struct stat st
    {
    };
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

struct Built
{
    PlantFixture plant{"plant"};
    platform::ui::MessageBoxHook hook;
    std::unique_ptr<CRtuConfDb> db;
    std::unique_ptr<RtuConfDbCompiler> compiler;
    ImageBuildResult result;
    std::string shown; // the log view's lines

    void build(bool header, int cell = 1)
    {
        db = std::make_unique<CRtuConfDb>(plant.dir() / "bin");
        compiler = std::make_unique<RtuConfDbCompiler>(*db);
        ASSERT_TRUE(compiler->openDatabase(QString::fromStdString(plant.path())));
        compiler->setCellIndex(cell);
        result = BuildImageFile(*compiler, nullptr, header,
                                [this](const QString &line) { shown += line.toStdString(); });
    }
    std::string log() const { return readText((plant.dir() / "plant.log").string()); }
};

constexpr std::size_t kEmptyImage = 7395 + 2194 + 2 + 485188 + 18;

TEST(ImageBuild, EmptyTemplatePlantGivesTheEmptyImage)
{
    Built b;
    b.build(false);
    ASSERT_TRUE(b.result.ok) << b.log();
    const std::string path = (b.plant.dir() / "plant.bin").string();
    EXPECT_EQ(b.result.imagePath.toStdString(), path);
    const auto image = readFile(path);
    ASSERT_EQ(image.size(), kEmptyImage + 2);
    EXPECT_EQ(modeOf(path), 0600u);

    const std::uint16_t crc = support::referenceCrc16(image.data(), kEmptyImage);
    EXPECT_EQ(image[kEmptyImage], crc & 0xFF);
    EXPECT_EQ(image[kEmptyImage + 1], crc >> 8);
    EXPECT_EQ(b.result.crc, crc);

    EXPECT_EQ(hexAt(image, 217, 4), "00 00 24 92");
    EXPECT_EQ(hexAt(image, 7395, 10), "00 00 00 00 84 00 00 00 00 54");
    EXPECT_EQ(hexAt(image, 7395 + 2194, 2), "00 00"); // no board blobs
    for (std::size_t i = 7395 + 2196; i < 7395 + 2196 + 485188; ++i)
        ASSERT_EQ(image[i], 0) << i;
    EXPECT_EQ(hexAt(image, kEmptyImage - 18, 18),
              "00 00 00 0E 00 00 00 00 00 00 00 00 00 00 00 00 00 00");

    ASSERT_EQ(b.hook.boxes().size(), 1u);
    char shown[40];
    std::snprintf(shown, sizeof shown, "Binary database CRC: %x", crc);
    EXPECT_EQ(b.hook.boxes()[0].text.toStdString(), shown);
    char logged[40];
    std::snprintf(logged, sizeof logged, "CRC = %x\n",
                  image[kEmptyImage] * 256u + image[kEmptyImage + 1]);
    const std::string log = b.log();
    EXPECT_NE(log.find("Loaded configuration database = " + b.plant.path() + "\n"),
              std::string::npos);
    EXPECT_NE(log.find("Compilation Ok\n"), std::string::npos) << log;
    EXPECT_NE(log.find(logged), std::string::npos) << log;
}

TEST(ImageBuild, HeaderVariantHasItsHeaderOutsideTheCrc)
{
    Built b;
    b.plant.execAll({
        "UPDATE Parametri_Generali SET CSV_Anno = 24, CSV_Mese = 3, CSV_Giorno = 15, "
        "CSV_Ora = 10, CSV_Minuti = 20, CSV_Secondi = 59, CSV_Name = 'CFG1'",
        "UPDATE ParametriGenerali_Identificazione SET Impianto = 'Centrale Nord'",
    });
    b.build(true);
    ASSERT_TRUE(b.result.ok) << b.log();
    const std::string path = (b.plant.dir() / "plant.iod").string();
    EXPECT_EQ(b.result.imagePath.toStdString(), path);
    EXPECT_FALSE(std::filesystem::exists(b.plant.dir() / "plant.bin"));
    const auto image = readFile(path);
    ASSERT_EQ(image.size(), 256 + kEmptyImage + 2);
    EXPECT_EQ(hexAt(image, 0, 34),
              "78 E6 14 0A 0F 03 18 3B " + textHex("CFG1;CFG1;Centrale - VRNO;", 26, '\0'));
    for (std::size_t i = 34; i < 256; ++i)
        ASSERT_EQ(image[i], 0) << i;
    EXPECT_EQ(hexAt(image, 256 + 5999, 7), "0A 14 3B 0F 03 07 E8");
    const std::uint16_t crc = support::referenceCrc16(image.data() + 256, kEmptyImage);
    EXPECT_EQ(image[256 + kEmptyImage], crc & 0xFF);
    EXPECT_EQ(image[256 + kEmptyImage + 1], crc >> 8);
}

TEST(ImageBuild, AnotherProductCodeIsRefusedWithTheShellsMessage)
{
    Built b;
    b.plant.exec("UPDATE CNFRTU_DB_VERS SET COD_PROD = '418.903.725-B2-KY'");
    b.build(false);
    EXPECT_FALSE(b.result.ok);
    ASSERT_EQ(b.hook.boxes().size(), 1u);
    EXPECT_EQ(b.hook.boxes()[0].text.toStdString(), "Error loading Configuration Database ");
    EXPECT_EQ(b.hook.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(b.log(), "Invalid configuration database = " + b.plant.path() + "\n");
    EXPECT_FALSE(b.db->isOpen());
    EXPECT_FALSE(std::filesystem::exists(b.plant.dir() / "plant.bin"));
}

TEST(ImageBuild, EveryPlantProblemIsLoggedAndTheRunRefused)
{
    Built b;
    b.plant.execAll({
        "INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (40, 0, 0)",
        "INSERT INTO CONF_PROC (Centro) VALUES (9)",
        "UPDATE ParametriGenerali_Identificazione SET Autore = "
        "'An author whose name is far too long'",
        "UPDATE Parametri_Generali SET User1 = 'op', Pwd_User1 = 'topsecret9'",
    });
    b.build(false);
    EXPECT_FALSE(b.result.ok);
    ASSERT_EQ(b.hook.boxes().size(), 1u);
    EXPECT_EQ(b.hook.boxes()[0].text.toStdString(), "Error building binary database");
    const std::string log = b.log();
    EXPECT_NE(log.find("ZONE, row with ZONA = 40"), std::string::npos) << log;
    EXPECT_NE(log.find("CONF_PROC, row with Centro = 9"), std::string::npos) << log;
    EXPECT_NE(log.find("Autore has 36 characters, the field holds 30"), std::string::npos) << log;
    EXPECT_NE(log.find("PWD_USER1 is longer than the field of 8 characters"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("topsecret9"), std::string::npos) << "a password reached the log";
    // The same lines in the log view, each a line of its own.
    EXPECT_NE(b.shown.find("ZONE, row with ZONA = 40"), std::string::npos) << b.shown;
    EXPECT_EQ(std::count(b.shown.begin(), b.shown.end(), '\n'),
              static_cast<long>(b.result.messages.size()))
        << b.shown;
    EXPECT_GE(b.result.messages.size(), 4u);
    EXPECT_NE(log.find("Compilation Error\n"), std::string::npos);
    EXPECT_EQ(log.find("Compilation Ok"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(b.plant.dir() / "plant.bin"));
    EXPECT_FALSE(b.db->isOpen());
}

TEST(ImageBuild, APlantTheCompilerCannotReadIsARefusedRun)
{
    Built b;
    b.plant.exec("DROP TABLE ETH_ROUTE");
    b.build(false);
    EXPECT_FALSE(b.result.ok);
    ASSERT_EQ(b.hook.boxes().size(), 1u);
    EXPECT_EQ(b.hook.boxes()[0].text.toStdString(), "Error building binary database");
    const std::string log = b.log();
    EXPECT_NE(log.find("ETH_ROUTE"), std::string::npos) << log;
    EXPECT_NE(log.find("Compilation Error\n"), std::string::npos) << log;
    EXPECT_FALSE(b.db->isOpen());
    EXPECT_FALSE(std::filesystem::exists(b.plant.dir() / "plant.bin"));
}

TEST(ImageBuild, DistributedRtuImageHoldsThreeCellRecords)
{
    Built b;
    b.plant.exec("UPDATE Parametri_Generali SET NumCelle = 3");
    for (int c = 2; c <= 3; ++c) {
        b.plant.exec("INSERT INTO ConfigHW_Cella (IndiceCella, TimeoutScambioCPU) VALUES (?, ?)",
                     {c, c});
        b.plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                     "idTipoScheda, PostoCarta) VALUES (?, ?, 0, 3, 1)",
                     {10 + c, c});
    }
    b.build(false, 3);
    ASSERT_TRUE(b.result.ok) << b.log();
    const auto image = readFile((b.plant.dir() / "plant.bin").string());
    ASSERT_EQ(image.size(), kEmptyImage + 2 * 2194 + 2);
    EXPECT_EQ(hexAt(image, 217, 4), "00 00 35 B6");
    EXPECT_EQ(hexAt(image, 4405, 2), "01 03");
    EXPECT_EQ(hexAt(image, 7395 + 2194 + 6, 6), "00 02 00 54 03 01");
    EXPECT_EQ(hexAt(image, 7395 + 2 * 2194 + 6, 6), "00 03 00 54 03 01");
    EXPECT_EQ(hexAt(image, 7395 + 3 * 2194, 2), "00 00");
}

} // namespace

TEST(ImageBuild, ADuplicatedCommonAddressRefusesTheRun)
{
    Built b;
    b.plant.execAll({
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
        "PostoCarta) VALUES (50, 9, 0, 0, 8)",
        "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (100, 50, 3)",
        "INSERT INTO ROUTING_Elkan_Frenn_ETH (ID, COMM_ADDR, LINE_ID) VALUES (1, 5, 100), "
        "(2, 5, 100)",
    });
    b.build(false);
    EXPECT_FALSE(b.result.ok);
    const std::string log = b.log();
    EXPECT_NE(log.find("Duplicated common address 5 for remote on subtel 0, slot 9, line 3\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Compilation Error\n"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(b.plant.dir() / "plant.bin"));
}
