// Tables cut or corrupted in an image fail the read-back or the restore cleanly: nothing is
// written and the reason is given.
#include "MonitorFixture.h"

#include "dbpush/points/RestoreLog.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

namespace points_test {
namespace {

class MonitorTableReadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        PointsPlant plant;
        fillMonitorPlant(plant);
        s_tables = new std::vector<dbpush::PointTable>(plant.compile());
        s_image = new std::vector<std::uint8_t>(imageOf(*s_tables));
    }
    static void TearDownTestSuite()
    {
        delete s_tables;
        delete s_image;
    }

    long long pointRows(PointsPlant &p)
    {
        return p.db->scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION").toInt() +
               p.db->scalar("SELECT COUNT(*) FROM DOUBLEPOINTINFORMATION").toInt();
    }

    static std::vector<dbpush::PointTable> *s_tables;
    static std::vector<std::uint8_t> *s_image;
};

std::vector<dbpush::PointTable> *MonitorTableReadTest::s_tables = nullptr;
std::vector<std::uint8_t> *MonitorTableReadTest::s_image = nullptr;

TEST_F(MonitorTableReadTest, CutImageIsRefused)
{
    // Inside the first entry, inside a record of the first table, at a table boundary with
    // tables still announced, inside the second entry, one byte short of the end.
    const std::size_t size = s_image->size();
    const std::size_t cuts[] = {0, 3, 5 + 100, 5 + 7 * 205, 5 + 7 * 205 + 2, size - 1};
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        const std::span<const std::uint8_t> part(s_image->data(), cut);
        EXPECT_THROW(readBack(part, s_tables->size()), platform::FormatError);
    }
    EXPECT_EQ(readBack(*s_image, s_tables->size()).size(), s_tables->size());
}

TEST_F(MonitorTableReadTest, CutImageFailsTheRestoreAndWritesNothing)
{
    const std::size_t cuts[] = {2, 5 + 7 * 205 + 100, s_image->size() - 1};
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        PointsPlant restored;
        dbpush::RestoreLog log;
        const std::span<const std::uint8_t> part(s_image->data(), cut);
        EXPECT_FALSE(dbpush::RestoreMonitorPointImage(*restored.db, part, s_tables->size(),
                                                      restored.registry, log));
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].rfind("point tables: offset ", 0), 0u) << log.messages[0];
        EXPECT_EQ(pointRows(restored), 0);
    }
}

TEST_F(MonitorTableReadTest, CountPastTheDataIsRefused)
{
    std::vector<std::uint8_t> image = *s_image;
    image[4] = 8; // first table: 8 records announced, 7 present before the next entry
    std::vector<std::uint8_t> single(image.begin(), image.begin() + 5 + 7 * 205);
    EXPECT_THROW(readBack(single, 1), platform::FormatError);
}

TEST_F(MonitorTableReadTest, TableThatDoesNotFitItsKindWritesNothing)
{
    struct Case
    {
        const char *what;
        std::uint16_t recordSize;
        std::size_t dropBytes;
        const char *message;
    };
    const Case cases[] = {
        {"record size", 204, 5,
         "SINGLEPOINTINFORMATION table of type 1: record size 204 "
         "instead of 205"},
        {"short data", 205, 1,
         "SINGLEPOINTINFORMATION table of type 1: 7 records announced, "
         "1434 bytes present"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PointsPlant restored;
        auto tables = *s_tables;
        tables[0].recordSize = c.recordSize;
        tables[0].records.resize(tables[0].records.size() - c.dropBytes);
        dbpush::RestoreLog log;
        EXPECT_FALSE(
            dbpush::RestoreMonitorPointTables(*restored.db, tables, restored.registry, log));
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0], c.message);
        EXPECT_EQ(pointRows(restored), 0);
    }
}

TEST_F(MonitorTableReadTest, RecordWithoutItsCardStaysOnACardOfNoType)
{
    // No cards in the fresh template but the CPU: the local points find no card.
    PointsPlant restored;
    dbpush::RestoreLog log;
    EXPECT_TRUE(
        dbpush::RestoreMonitorPointTables(*restored.db, *s_tables, restored.registry, log));
    // SPI 100, SPI 105, DPI 200, MNV 800, MNV 801, STPI 300, STPI 301, BITS 500, IT 400.
    EXPECT_EQ(log.skipped, 0);
    ASSERT_EQ(log.messages.size(), 9u);
    EXPECT_EQ(log.messages[0], "single point 1: no card at position 3 of cell 1; kept on a card "
                               "of no type");
    // Every point is restored, the local ones on card 0.
    EXPECT_EQ(pointRows(restored), 13);
    EXPECT_EQ(restored.db->scalar("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE "
                                  "ID_SCHEDA = 0").toInt(),
              9 + 2); // the double point and the integrated total take two positions
}

} // namespace
} // namespace points_test
