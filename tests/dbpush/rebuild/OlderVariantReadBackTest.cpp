// The read-back of an older image ("08.04") that carries points: its tables come back as
// current tables, and a cut or inconsistent one is refused whole.
#include "HandImage.h"

#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/MeasuredValueRecord.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/SingleCommandRecord.h"
#include "dbpush/points/SinglePointRecord.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "platform/bytes/ByteWriter.h"

#include <gtest/gtest.h>

using namespace rebuild_test;

namespace {

struct OlderTable
{
    std::uint8_t code;
    std::uint16_t size;
    std::uint16_t count;
};

// Tables 1 (two single points), 9 (a time-tagged measured value), 28 and 29 (floating values)
// and 13 (a single command); record i of a table holds its point index, 1 to 6, and then the
// byte 0x11 (description and the rest; origin-specific fields are not looked at here).
const OlderTable kTables[] = {{1, 91, 2}, {9, 125, 1}, {28, 54, 1}, {29, 89, 1}, {13, 86, 1}};
constexpr std::size_t kBlock = 3015, kCell = 2194;

Bytes olderImage(const Bytes &tables, std::uint16_t entries, std::uint32_t rows)
{
    Bytes block(kBlock, 0);
    put(block, 212, "08.04");
    be16(block, 221, entries);
    be32(block, 2629, rows);
    platform::ByteWriter w;
    w.bytes(block).bytes(Bytes(kCell, 0)).bytes(tables);
    w.u16be(0);                          // no board blobs
    w.bytes(Bytes(4 * 6 * rows, 0));     // address table of centres A-C and the automation
    w.bytes(Bytes(5 + 42, 0)).u16be(0);  // file-transfer tail and CRC, not read
    return w.take();
}

Bytes pointTables()
{
    platform::ByteWriter w;
    std::uint32_t index = 1;
    for (const OlderTable &t : kTables) {
        w.u8(t.code).u16be(t.size).u16be(t.count);
        for (std::uint16_t i = 0; i < t.count; ++i) {
            Bytes record(t.size, 0x11);
            be32(record, 0, index++);
            w.bytes(record);
        }
    }
    return w.take();
}

std::size_t tablesBytes()
{
    std::size_t n = 0;
    for (const OlderTable &t : kTables)
        n += 5 + std::size_t(t.size) * t.count;
    return n;
}

dbpush::ImageReadResult readBack(const Bytes &file, dbpush::PointIndexRegistry &registry)
{
    return dbpush::ReadImageBytes(file, dbpush::PointKinds(), registry);
}

} // namespace

TEST(OlderImageReadBack, ItsPointTablesComeBackAsCurrentTables)
{
    dbpush::PointIndexRegistry registry;
    const auto r = readBack(olderImage(pointTables(), 5, 6), registry);
    ASSERT_TRUE(r) << r.failure.detail;
    const auto &tables = r.image->pointTables;
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[0].typeCode, 1);
    EXPECT_EQ(tables[0].count, 2);
    EXPECT_EQ(tables[0].recordSize, dbpush::SinglePointRecord::kSize);
    EXPECT_EQ(dbpush::SinglePointRecord::read(tables[0].recordAt(1)).head.pointNumber, 2u);
    EXPECT_EQ(tables[1].typeCode, 9);
    EXPECT_EQ(dbpush::MeasuredValueRecord::read(tables[1].recordAt(0)).pointNumber, 3u);
    EXPECT_EQ(tables[2].typeCode, 29);
    EXPECT_EQ(tables[2].count, 2);
    EXPECT_EQ(tables[3].typeCode, 13);
    EXPECT_EQ(dbpush::SingleCommandRecord::read(tables[3].recordAt(0), false).head.pointNumber,
              6u);
    for (std::uint8_t code : {1, 9, 29, 13})
        EXPECT_GT(registry.reserved(code), 0) << int(code);
    EXPECT_EQ(r.image->addressRows, 6u);
}

TEST(OlderImageReadBack, ACutOrInconsistentImageWithPointsFailsWith153AndRegistersNothing)
{
    const Bytes file = olderImage(pointTables(), 5, 6);
    const std::size_t tablesAt = kBlock + kCell, end = file.size() - 2 - 47;
    std::vector<std::size_t> cuts = {tablesAt + 1, tablesAt + 5, tablesAt + 5 + 90,
                                     tablesAt + tablesBytes() - 1, tablesAt + tablesBytes() + 1,
                                     end - 1};
    for (std::size_t at = tablesAt; at < tablesAt + tablesBytes(); at += 37)
        cuts.push_back(at);

    struct Spoilt
    {
        const char *what;
        Bytes file;
    };
    std::vector<Spoilt> spoilt;
    for (std::size_t at : cuts)
        spoilt.push_back({"cut", Bytes(file.begin(), file.begin() + std::ptrdiff_t(at))});
    Bytes currentSize = file;
    be16(currentSize, tablesAt + 1, 205); // a single point of the current size
    spoilt.push_back({"a record size of the current image", currentSize});
    Bytes unknown = file;
    unknown[tablesAt] = 18; // no point table has code 18
    spoilt.push_back({"an unknown code", unknown});
    Bytes twice = file;
    twice[tablesAt + 5 + 2 * 91] = 1; // the measured values' entry names table 1 again
    be16(twice, tablesAt + 5 + 2 * 91 + 1, 91);
    be16(twice, tablesAt + 5 + 2 * 91 + 3, 1);
    spoilt.push_back({"a table given twice", twice});
    Bytes moreTables = file;
    be16(moreTables, 221, 6); // a sixth entry that is not there
    spoilt.push_back({"more entries than the image holds", moreTables});

    for (const Spoilt &s : spoilt) {
        SCOPED_TRACE(std::string(s.what) + " at " + std::to_string(s.file.size()));
        dbpush::PointIndexRegistry registry;
        const auto r = readBack(s.file, registry);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.failure.message, 153);
        EXPECT_FALSE(r.failure.detail.empty());
        for (std::uint8_t code = 0; code < dbpush::PointIndexRegistry::kTypeCodes; ++code)
            EXPECT_EQ(registry.reserved(code), 0) << int(code);
    }
}
