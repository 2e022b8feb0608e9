// The treatment block, dataset arrays, invert bits and modality bits of point records.
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PlantReader.h"
#include "dbpush/points/PointKinds.h"

#include "ImageBytes.h"
#include "PlantFixture.h"

#include <gtest/gtest.h>

using namespace dbpush;
using testing_plant::PlantFixture;

namespace {

std::string hexOf(const TreatmentBlock &b)
{
    return testing_image::toHex(b);
}

// The treatment of one compile over the plant as it is now: its maps loaded as the compile
// loads them.
struct Treatment
{
    explicit Treatment(platform::db::Connection &db, std::vector<DatasetRow> datasets = {})
    {
        maps.LoadIecAddrMap(PlantReader(db).iecAddrRows(), problems);
        maps.LoadDatasetMap(datasets);
        treatment = std::make_unique<PointTreatment>(db, maps, PointKinds());
    }
    CompileMaps maps;
    CompileMessageList list;
    PlantProblems problems{list};
    std::unique_ptr<PointTreatment> treatment;
};

TreatmentBlock ReadCentreTreatment(platform::db::Connection &db, int id, int typeCode)
{
    return Treatment(db).treatment->centre(id, typeCode);
}

void addresses(PlantFixture &plant, int id, std::vector<std::pair<int, int>> centreTreat)
{
    for (auto [centro, treat] : centreTreat)
        plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT) VALUES (?, ?, ?)",
                   {id, centro, treat});
}

TEST(PointTreatment, SinglePointAndMeasureWithTheSameTreatments)
{
    PlantFixture plant;
    plant.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI) VALUES (1, 10)");
    plant.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV) VALUES (2, 20)");
    addresses(plant, 10, {{1, 3}, {2, 6}});
    addresses(plant, 20, {{1, 3}, {2, 6}});
    auto db = platform::db::Connection::open(plant.path());
    EXPECT_EQ(hexOf(ReadCentreTreatment(db, 10, 1)), "00 00 00 17 00 00 00 17 00 00 00 20");
    EXPECT_EQ(hexOf(ReadCentreTreatment(db, 20, 3)), "00 00 00 05 00 00 00 17 00 00 00 20");
}

TEST(PointTreatment, TreatmentsPerCentreAndLocalPrintAndLog)
{
    struct Case
    {
        const char *name;
        int typeCode;
        std::vector<std::pair<int, int>> rows;
        const char *block;
    };
    const Case cases[] = {
        {"TreatOneIsConfiguredOnly", 2, {{0, 1}, {5, 1}}, "00 00 10 C8 00 00 10 08 00 00 00 00"},
        {"TreatSevenTowardsCentre7", 2, {{7, 7}}, "00 03 00 C0 00 03 00 00 00 00 10 00"},
        {"TreatZeroAndCentre8Nothing", 2, {{0, 0}, {8, 4}}, "00 00 00 C0 00 00 00 00 00 00 00 00"},
        {"MeasureTreatFourBothWords", 3, {{3, 4}}, "00 00 03 80 00 00 03 C0 00 00 00 00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        plant.exec("INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, TrattLogLocale, "
                   "TrattStampaLocale) VALUES (1, 30, True, True)");
        plant.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, StatoLogLocale, "
                   "StatoStampaLocale) VALUES (2, 30, 2, 3)");
        addresses(plant, 30, c.rows);
        auto db = platform::db::Connection::open(plant.path());
        EXPECT_EQ(hexOf(ReadCentreTreatment(db, 30, c.typeCode)), c.block);
    }
}

TEST(PointTreatment, MeasureLocalStatesAndAutomationRows)
{
    PlantFixture plant;
    plant.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, StatoLogLocale, "
               "StatoStampaLocale) VALUES (7, 40, 2, 1)");
    auto db = platform::db::Connection::open(plant.path());
    EXPECT_EQ(hexOf(ReadCentreTreatment(db, 40, 3)), "00 00 00 80 00 00 00 40 00 00 00 00");
    plant.exec("INSERT INTO AUTOM_M_ME (ID_PT, TrattLogLocale, TrattStampaLocale) "
               "VALUES (7, True, False)");
    EXPECT_EQ(hexOf(ReadCentreTreatment(db, 40, 3)), "00 00 00 C0 00 00 00 40 00 00 00 00");
    EXPECT_THROW(ReadCentreTreatment(db, 40, 13), std::exception);
}

TEST(PointTreatment, CommandsAndEventRecordingSinglePoints)
{
    PlantFixture plant;
    plant.exec("INSERT INTO SINGLECOMMAND (ID, INDICESC, TrattLogLocale) VALUES (1, 50, True)");
    addresses(plant, 50, {{0, 2}, {2, 0}, {4, 1}});
    plant.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, TrattStampaLocale) "
               "VALUES (9, 60, True)");
    plant.exec("INSERT INTO TS_RCE (INDICESPI, CENTROOPEN, EVENTOOPEN, TrattLogLocaleOpen) "
               "VALUES (9, 3, 2, True)");
    addresses(plant, 60, {{0, 1}, {1, 5}});
    auto db = platform::db::Connection::open(plant.path());
    Treatment t(db);
    EXPECT_EQ(hexOf(t.treatment->command(50, 13)), "00 00 04 48 00 00 00 00 00 00 00 00");
    // Centre A opened without event, centre B opened with event.
    EXPECT_EQ(hexOf(t.treatment->singlePointEvents(60)), "00 00 00 9C 00 00 00 5C 00 00 00 00");
    EXPECT_THROW(t.treatment->command(50, 1), std::exception);
}

TEST(PointTreatment, DatasetArraysInvertBitsAndUnbufferedMask)
{
    PlantFixture plant;
    plant.execAll({
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, DATASET_ID, INVERT) VALUES (70, 0, 5, True)",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, DATASET_ID, INVERT) VALUES (70, 2, 6, False)",
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, DATASET_ID, INVERT) VALUES (70, 3, 99, True)",
    });
    auto db = platform::db::Connection::open(plant.path());
    Treatment t(db, {{5, 1, 1, 2, 300}, {6, 3, 2, 0, -1}});
    const DatasetAddresses d = t.treatment->datasets(70, t.problems);
    EXPECT_EQ(d.priority, (std::array<std::uint8_t, 8>{3, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.id, (std::array<std::uint16_t, 8>{5, 0, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.time, (std::array<std::uint16_t, 8>{300, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(t.list.lines().size(), 1u);
    EXPECT_EQ(t.list.lines()[0], "There is a used  Dataset which is not defined.\r\n");
    EXPECT_EQ(t.treatment->invertBits(70), (std::array<std::uint8_t, 8>{1, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(t.treatment->unbufferedMask(70), 0x4u);
}

// A compile reads the point tables and the address list once, not once per point: emptying them
// after the first point leaves the second point's block as the plant gave it.
TEST(PointTreatment, ReadsEachTableOnceForAllItsPoints)
{
    PlantFixture plant;
    plant.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, TrattLogLocale) VALUES "
               "(1, 10, False), (2, 11, True)");
    addresses(plant, 10, {{0, 1}});
    addresses(plant, 11, {{1, 2}});
    auto db = platform::db::Connection::open(plant.path());
    Treatment t(db);
    EXPECT_EQ(hexOf(t.treatment->centre(10, 1)), "00 00 00 08 00 00 00 08 00 00 00 00");
    db.execute("DELETE FROM SINGLEPOINTINFORMATION");
    db.execute("DELETE FROM IEC_ADDR_LIST");
    EXPECT_EQ(hexOf(t.treatment->centre(11, 1)), "00 00 00 54 00 00 00 14 00 00 00 00");
}

TEST(PointTreatment, PackedFlagsModalityAndPadding)
{
    EXPECT_EQ(PackTreatmentFlags(1, true, false, true, false, true, true, true, true),
              (std::array<std::uint32_t, 3>{0xAF, 0xAF, 0}));
    EXPECT_EQ(PackTreatmentFlags(0x10000, false, true, true, true, true, true, false, false),
              (std::array<std::uint32_t, 3>{0x48, 0, 0}));
    for (int v : {0, 1, 2}) {
        std::uint8_t flags = 0;
        SetModalitaBits(v, flags);
        EXPECT_EQ(ModalitaFromBits(flags), v);
    }
    EXPECT_EQ(ModalitaFromBits(0x03), 1);
    std::string ab = "AB", long6 = "ABCDEF";
    PadString(ab, 5, ' ');
    PadString(long6, 5, ' ');
    EXPECT_EQ(ab, "AB   ");
    EXPECT_EQ(long6, "ABCDEF");
}

} // namespace
