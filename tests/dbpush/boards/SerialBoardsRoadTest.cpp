// The BRIX, Marlux and Modbus P/B cards on the program's road: the image file that the
// window's build driver writes carries their blobs behind the cell record, and the rebuild's
// board restore takes them back from that image.
#include "dbpush/boards/BoardRestore.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/CAutomation.h"
#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/link/ImageBuild.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "platform/bytes/ByteReader.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include "dbpush/compiler/PlantFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "support/BuildPaths.h"

namespace {

using testing_plant::PlantFixture;

constexpr std::size_t kGeneralBlock = 7395;
constexpr std::size_t kCellRecord = 2194;

std::vector<std::uint8_t> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A BRIX card (slot 2), a Modbus P/B card (slot 3) and a Marlux card (slot 4), one line each;
// the Modbus slave 6 has single point SPI 1 at register 10.
void serialCards(PlantFixture &p)
{
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (20, 1, 0, 2, 5), (21, 1, 0, 3, 21), (22, 1, 0, 4, 25)");
    p.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (7, 4), (8, 10), (9, 13)");
    p.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (7, 20, 0, 9600, 2, 1, 1, 0), (8, 21, 1, 19200, 0, 1, 1, 0), "
           "(9, 22, 2, 9600, 0, 1, 1, 0)");
    p.exec("INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC, LOC_ADDR) VALUES (7, 20, 0)");
    p.exec("INSERT INTO PARMS_MODBUS (ID_PROT, POLL, DATA_RED) VALUES (8, 100, 0), (9, 200, 3)");
    p.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI) VALUES "
           "(8, 6, '1', '50')");
    p.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, IndiceSPI, WTT, Descrizione, TIPOPUNTO, "
           "CentroA) VALUES (1, 1, 0, 'TS Modbus', 0, -1)");
    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
           "VALUES (1, 0, 100, 1, 0, 0)");
    p.exec("INSERT INTO BRIX_M_SP (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, BYTE, NEGATO) VALUES "
           "(8, 1, 6, 10, 0, 0)");
}

TEST(SerialBoardsRoad, ImageFileCarriesTheBlobsAndTheRebuildRestoresThem)
{
    PlantFixture plant;
    serialCards(plant);

    platform::ui::MessageBoxHook hook;
    dbpush::CRtuConfDb conf(plant.dir() / "bin");
    dbpush::RtuConfDbCompiler compiler(conf);
    ASSERT_TRUE(compiler.openDatabase(QString::fromStdString(plant.path())));
    const dbpush::ImageBuildResult result = dbpush::BuildImageFile(compiler, nullptr, false, {});
    ASSERT_TRUE(result.ok) << result.messages.join(QString()).toStdString();
    std::vector<std::uint8_t> image = readFile(result.imagePath.toStdString());
    ASSERT_GT(image.size(), kGeneralBlock + kCellRecord + 2);
    image.resize(image.size() - 2); // CRC trailer

    // Past the point and automation tables lies the blob area: its size word, then the frames.
    const std::span<const std::uint8_t> all(image);
    platform::ByteReader in(all.subspan(kGeneralBlock + kCellRecord));
    dbpush::PointIndexRegistry registry;
    const auto u16 = [&](std::size_t at) { return image[at] << 8 | image[at + 1]; };
    dbpush::CASDUU::ReadTables(in, static_cast<std::uint16_t>(u16(221)), registry,
                               dbpush::PointKinds());
    dbpush::CAutomation::ReadTables(in, static_cast<std::uint16_t>(u16(223)));
    const std::size_t area = kGeneralBlock + kCellRecord + in.pos();
    const std::size_t size = u16(area);
    ASSERT_LE(area + 2 + size, image.size());
    const auto blobs = all.subspan(area + 2, size);
    std::vector<std::string> tags;
    for (std::size_t at = 0; at + 8 <= blobs.size(); at += 4 + (blobs[at] << 8 | blobs[at + 1]))
        tags.emplace_back(blobs.begin() + at + 4, blobs.begin() + at + 8);
    EXPECT_EQ((std::vector<std::string>{"BRIX", "MODP", "ATSD"}), tags);

    // The rebuild: a fresh plant holding the cards and the point rows.
    const std::string rebuilt = (plant.dir() / "rebuilt.mdb").string();
    std::filesystem::copy_file(support::stageDir() + "/Template/rtu.mdb", rebuilt);
    auto db = platform::db::Connection::open(rebuilt);
    db.execute("ATTACH DATABASE ? AS src", {plant.path()});
    db.execute("DELETE FROM Equipaggiamento");
    db.execute("INSERT INTO Equipaggiamento SELECT * FROM src.Equipaggiamento");
    db.execute("INSERT INTO SINGLEPOINTINFORMATION SELECT * FROM src.SINGLEPOINTINFORMATION");
    db.execute("DETACH DATABASE src");
    dbpush::BoardRestoreContext ctx{db};
    dbpush::BoardRestore::RestoreBoards(ctx, all.subspan(kGeneralBlock, kCellRecord), blobs);
    EXPECT_TRUE(ctx.messages.empty()) << ctx.messages.front();
    EXPECT_EQ("4,10,13", db.scalar("SELECT group_concat(TYPE, ',') FROM (SELECT TYPE FROM "
                                   "PROTOCOLS ORDER BY TYPE)")
                             .toText());
    EXPECT_EQ(21, db.scalar("SELECT IDTIPOSCHEDA FROM Equipaggiamento WHERE Id_scheda = 21")
                      .toInt());
    EXPECT_EQ(25, db.scalar("SELECT IDTIPOSCHEDA FROM Equipaggiamento WHERE Id_scheda = 22")
                      .toInt());
    EXPECT_EQ(6, db.scalar("SELECT SLV_ADDR FROM SLAVES_MODBUS").toInt());
    EXPECT_EQ(1, db.scalar("SELECT COUNT(*) FROM BRIX_M_SP WHERE ID_PT = 1 AND SLAVE_ADDR = 6 "
                           "AND POINT_ADDR = 10 AND ID_LINEA = (SELECT ID FROM PROTOCOLS WHERE "
                           "TYPE = 10)")
                     .toInt());
}

// An IEC 1107 card (slot 2) with one line and meter "7", whose alarm-register measurement
// (SPI 95 on centre A) names its register address by `counterId`.
void meterWithAlarmRegister(PlantFixture &p, const char *counterId)
{
    p.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
           "idTipoScheda) VALUES (70, 1, 0, 2, 34)");
    p.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (20, 18)");
    p.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (20, 70, 2, 2400, 1, 1, 7, 0)");
    p.exec("INSERT INTO PARMS_MODBUS (ID_PROT, POLL, REST_TIMER, INTERFRAME_TIMER) VALUES "
           "(20, 5, 1000, 200)");
    p.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR_107) VALUES (20, 0, '7')");
    p.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT, TIPOPUNTO, STATOCENTROA) "
           "VALUES (821, 95, 0, 3, 1)");
    p.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
           "VALUES (95, 0, 300, 1, 0, 0)");
    p.exec("INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, POINT_ADDR, MASK_ALARM_REG, COUNTER_ID, "
           "ID_PT) VALUES (20, '7', 0, 5, ?, 821)",
           {counterId ? platform::db::Value(std::string(counterId)) : platform::db::Value()});
}

// The line form writes a register address left empty as an empty text; the image is the one
// a register address of NULL gives, and both name no register.
TEST(SerialBoardsRoad, AnAlarmRegisterWithAnEmptyAddressCompilesAsOneWithout)
{
    const auto imageOf = [](const char *counterId) {
        PlantFixture plant;
        meterWithAlarmRegister(plant, counterId);
        platform::ui::MessageBoxHook hook;
        dbpush::CRtuConfDb conf(plant.dir() / "bin");
        dbpush::RtuConfDbCompiler compiler(conf);
        EXPECT_TRUE(compiler.openDatabase(QString::fromStdString(plant.path())));
        const dbpush::ImageBuildResult result =
            dbpush::BuildImageFile(compiler, nullptr, false, {});
        EXPECT_TRUE(result.ok) << result.messages.join(QString()).toStdString();
        return readFile(result.imagePath.toStdString());
    };
    const std::vector<std::uint8_t> without = imageOf(nullptr);
    ASSERT_GT(without.size(), kGeneralBlock + kCellRecord + 2);
    EXPECT_EQ(imageOf(""), without);
    // The meter's record: its mask, then the register address in 17 bytes, then the point.
    const std::vector<std::uint8_t> named = imageOf("R1");
    ASSERT_EQ(named.size(), without.size());
    const std::string r1 = std::string("\x05R1") + std::string(15, '\0');
    const auto at = std::search(named.begin(), named.end(), r1.begin(), r1.end());
    ASSERT_NE(at, named.end());
    const std::size_t offset = static_cast<std::size_t>(at - named.begin());
    EXPECT_EQ(std::vector<std::uint8_t>(without.begin() + long(offset),
                                        without.begin() + long(offset) + 18),
              (std::vector<std::uint8_t>{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
