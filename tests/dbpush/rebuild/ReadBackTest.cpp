// The image read-back: sections taken in file order, cells, the version check, the older
// variant, the limits, and a file cut anywhere.
#include "HandImage.h"

#include "dbpush/compiler/IecAddressTables.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/rebuild/ImageReadBack.h"

#include <gtest/gtest.h>

using namespace rebuild_test;

namespace {

dbpush::ImageReadResult readBack(const Bytes &file, dbpush::PointIndexRegistry &registry)
{
    return dbpush::ReadImageBytes(file, dbpush::PointKinds(), registry);
}

dbpush::ImageReadResult readBack(const Bytes &file)
{
    dbpush::PointIndexRegistry registry;
    return readBack(file, registry);
}

// Cell record n: every byte n.
Bytes cell(int n)
{
    return Bytes(2194, std::uint8_t(n));
}

// An image with something in every section.
HandImage fullImage()
{
    HandImage h;
    h.distributed(2);
    h.cells = {cell(1), cell(2)};
    h.pointTable(1, 205, 2);
    h.blobs = {0, 1, 0, 7, 7}; // one blob: length 1, byte sum 7, data 7
    h.blobCount = 1;
    h.logic[0] = 0x55;
    h.logic.back() = 0x66;
    h.iec61850 = Bytes(14, 0);
    h.addressRows = 2;
    h.addressTable = Bytes(9 * 2 * 6, 0);
    for (std::size_t i = 0; i < h.addressTable.size(); ++i)
        h.addressTable[i] = std::uint8_t(i);
    h.datasets = Bytes(17, 7);
    h.program = Bytes(16, 0);
    h.equations = 1;
    h.frontEndCount = 1;
    h.frontEnds = Bytes(92, 9);
    return h;
}

} // namespace

TEST(ImageReadBack, GivesOneCellRecordPerCellInCellOrder)
{
    struct Case
    {
        int distributedFlag, cellCount;
        std::size_t cells;
    };
    for (const Case c : {Case{0, 5, 1}, Case{2, 3, 1}, Case{1, 3, 3}, Case{1, 1, 1},
                         Case{1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.distributedFlag << "/" << c.cellCount);
        HandImage h;
        h.general[4405] = std::uint8_t(c.distributedFlag);
        h.general[4406] = std::uint8_t(c.cellCount);
        for (std::size_t n = 1; n <= c.cells; ++n)
            h.cells.push_back(cell(int(n)));
        const auto r = readBack(h.bytes());
        ASSERT_TRUE(r) << r.failure.detail;
        ASSERT_EQ(r.image->cells.size(), c.cells);
        for (std::size_t n = 0; n < c.cells; ++n)
            EXPECT_EQ(r.image->cells[n], cell(int(n + 1)));
    }
}

TEST(ImageReadBack, TakesEverySectionWhereTheGeneralBlockSaysItIs)
{
    const HandImage h = fullImage();
    const auto r = readBack(h.bytes());
    ASSERT_TRUE(r) << r.failure.detail;
    const dbpush::ImageReadBack &i = *r.image;
    EXPECT_FALSE(i.olderVariant);
    ASSERT_EQ(i.pointTables.size(), 1u);
    EXPECT_EQ(i.pointTables[0].typeCode, 1);
    EXPECT_EQ(i.pointTables[0].count, 2);
    EXPECT_EQ(i.pointTables[0].recordAt(1)[0], 2);
    EXPECT_EQ(i.boardBlobs, h.blobs);
    EXPECT_EQ(i.logicBlock, h.logic);
    EXPECT_EQ(i.iec61850, h.iec61850);
    EXPECT_EQ(i.addressRows, 2u);
    EXPECT_EQ(i.addressTable, h.addressTable);
    // Row 1 of column 8 (automation): bytes (8 x 2 + 1) x 6 = 102..107.
    const dbpush::IecAddrEntry row = dbpush::IecAddressTables::ReadIecAddrRow(i.addressTable, 2, 1);
    EXPECT_EQ(row.automIndx, 0x68696A6B);
    EXPECT_EQ(row.commAddr[0], 0x0607);
    EXPECT_EQ(row.iecAddr[0], 0x08090A0B);
    EXPECT_EQ(row.pointNumber, 2);
    EXPECT_EQ(i.datasets, h.datasets);
    EXPECT_EQ(i.equationProgram, h.program);
    EXPECT_EQ(i.equationCount, 1u);
    EXPECT_EQ(i.frontEndCount, 1);
    EXPECT_EQ(i.frontEnds, h.frontEnds);
}

TEST(ImageReadBack, ACutFileFailsWithMessage153WhereverItIsCut)
{
    const Bytes file = fullImage().bytes();
    const std::size_t end = file.size() - 2; // the CRC trailer is not read
    std::vector<std::size_t> cuts = {0, 1, 216, 7394, 7395, 7395 + 2194, end - 1};
    for (std::size_t at = 3; at < end; at += 1009)
        cuts.push_back(at);
    // Around every section boundary.
    std::size_t b = 7395 + 2 * 2194;
    for (std::size_t size : {5 + 2 * 205, 2 + 5, 485188, 4 + 14, 9 * 12, 17, 16, 92}) {
        cuts.push_back(b - 1);
        cuts.push_back(b + 1);
        b += size;
    }
    for (std::size_t at : cuts) {
        SCOPED_TRACE(at);
        dbpush::PointIndexRegistry registry;
        const auto r = readBack(Bytes(file.begin(), file.begin() + std::ptrdiff_t(at)), registry);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.failure.message, 153);
        EXPECT_FALSE(r.failure.detail.empty());
        EXPECT_EQ(registry.reserved(1), 0);
    }
    // Only the trailer missing: everything was read.
    EXPECT_TRUE(readBack(Bytes(file.begin(), file.begin() + std::ptrdiff_t(end))));
}

TEST(ImageReadBack, RefusesAForeignVersionBeforeReadingAnything)
{
    for (const char *version : {"24.02", "08.03", "\0\0\0\0\0"}) {
        HandImage h = fullImage();
        put(h.general, 212, std::string(version, 5));
        const auto r = readBack(h.bytes());
        EXPECT_FALSE(r);
        EXPECT_EQ(r.failure.message, 169) << version;
    }
    EXPECT_EQ(readBack(Bytes(100, 0)).failure.message, 153);
}

TEST(ImageReadBack, RefusesCountsPastTheirLimitsWithoutRegisteringAPoint)
{
    struct Case
    {
        const char *what;
        void (*spoilImage)(HandImage &);
        void (*spoilFile)(Bytes &);
    };
    const Case cases[] = {
        {"10,001 points",
         [](HandImage &h) {
             h.pointTable(7, 205, 5000); // with the 2 of code 1
             h.pointTable(2, 205, 4999);
         },
         [](Bytes &) {}},
        {"201 equations", [](HandImage &h) { h.equations = 201; }, [](Bytes &) {}},
        {"a dataset table of 18 bytes", [](HandImage &h) { h.datasets = Bytes(18, 0); },
         [](Bytes &) {}},
        {"a failed equation compile", [](HandImage &) {},
         [](Bytes &f) { be32(f, 5991, 0xFFFFFFF0u); }},
        {"an IEC 61850 length past the end", [](HandImage &) {},
         [](Bytes &f) { be32(f, 7395 + 2 * 2194 + 5 + 2 * 205 + 2 + 5 + 485188, 0x7FFFFFFF); }},
        {"IEC address rows past the end", [](HandImage &) {},
         [](Bytes &f) { be32(f, 5473, 0x10000000); }},
        {"cells past the end", [](HandImage &) {}, [](Bytes &f) { f[4406] = 200; }},
        {"a board blob whose sum does not match its data", [](HandImage &h) { h.blobs[3] = 8; },
         [](Bytes &) {}},
        {"more board blobs counted than the area holds", [](HandImage &h) { h.blobCount = 2; },
         [](Bytes &) {}},
        {"a board blob longer than the area", [](HandImage &h) { h.blobs[1] = 2; },
         [](Bytes &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HandImage h = fullImage();
        c.spoilImage(h);
        Bytes file = h.bytes();
        c.spoilFile(file);
        dbpush::PointIndexRegistry registry;
        const auto r = readBack(file, registry);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.failure.message, 153);
        EXPECT_EQ(registry.reserved(1), 0);
        EXPECT_EQ(registry.reserved(7), 0);
    }
    // 10,000 points are taken.
    HandImage h = fullImage();
    h.pointTable(7, 205, 4999);
    h.pointTable(2, 205, 4999);
    const auto r = readBack(h.bytes());
    EXPECT_TRUE(r) << r.failure.detail;
}

TEST(ImageReadBack, TakesTheOlderVariantIntoTheCurrentPlaces)
{
    Bytes block(3015, 0);
    put(block, 8, "MATR000001");
    put(block, 212, "08.04");
    be32(block, 2629, 2);     // two points
    be32(block, 2686, 17);    // one dataset
    be32(block, 2862, 10);    // program bytes: two 5-byte tokens
    be32(block, 2866, 1);     // one equation
    be16(block, 2702, 0x1234); // CATrasparent of centre A
    block[517] = 1;            // centre A: IEC 104 ...
    block[517 + 26] = 0;       // ... not over GPRS
    block[517 + 464] = 0;      // centre B: IEC 101
    block[517 + 2 * 464] = 2;  // centre C: declared without a protocol
    put(block, 2560, "OPERATOR");
    be16(block, 1929 + 2, 77);  // common address of centre B

    platform::ByteWriter w;
    w.bytes(block).bytes(cell(1));
    w.u16be(0);                                 // no blobs
    for (std::uint8_t column = 1; column <= 4; ++column)
        for (int row = 0; row < 2; ++row)
            w.u16be(column).u32be(std::uint32_t(column * 100 + row));
    w.bytes(Bytes(17, 3)).bytes(Bytes(10, 0));
    w.bytes(Bytes(5 + 42, 0)); // file-transfer keys and records, not read
    const auto r = readBack(w.take());
    ASSERT_TRUE(r) << r.failure.detail;
    const dbpush::ImageReadBack &i = *r.image;
    EXPECT_TRUE(i.olderVariant);
    const auto g = i.general.bytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(g.data()) + 212, 5), "24.01");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(g.data()) + 8, 10), "MATR000001");
    EXPECT_EQ(i.general.be16(5586), 0x1234);
    EXPECT_EQ(i.general.u8(533), 2);             // plain IEC 104
    EXPECT_EQ(i.general.u8(533 + 484), 0);       // IEC 101
    EXPECT_EQ(i.general.u8(533 + 2 * 484), 0xFF); // no line
    EXPECT_EQ(i.general.be16(4427), 77);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(g.data()) + 5400, 8), "OPERATOR");
    EXPECT_EQ(i.cells.size(), 1u);
    EXPECT_TRUE(i.logicBlock.empty());
    ASSERT_EQ(i.addressRows, 2u);
    const auto row1 = dbpush::IecAddressTables::ReadIecAddrRow(i.addressTable, 2, 1);
    EXPECT_EQ(row1.iecAddr[0], 101);
    EXPECT_EQ(row1.iecAddr[2], 301);
    EXPECT_EQ(row1.iecAddr[3], 0);
    EXPECT_EQ(row1.automIndx, 401);
    EXPECT_EQ(i.datasets, Bytes(17, 3));
    EXPECT_EQ(i.equationCount, 1u);
}

// The older variant's expression program is the converter's 5-byte tokens, taken as they lie:
// nine tokens are no whole number of 8-byte items, eight are not five items.
TEST(ImageReadBack, TakesTheOlderExpressionProgramInItsOwnTokens)
{
    struct Case
    {
        const char *name;
        std::size_t programBytes;
        std::uint32_t length; // the first block's program length
        std::uint32_t count;
        int failure;          // 0: read
        std::uint32_t countRead;
        std::size_t notes;
    };
    const Case cases[] = {
        {"nine tokens", 45, 45, 1, 0, 1, 0},
        {"eight tokens", 40, 40, 1, 0, 1, 0},
        {"no program", 0, 0, 0, 0, 0, 0},
        {"a length of no whole tokens", 44, 44, 1, 153, 0, 0},
        {"a program past the end of the file", 10, 50, 1, 153, 0, 0},
        {"more expressions than an image holds", 5, 5, 201, 153, 0, 0},
        // The converter went on without the program it could not compile.
        {"a refused compile", 0, 0xFFFFFFFF, 2, 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes block(3015, 0);
        put(block, 212, "08.04");
        be32(block, 2862, c.length);
        be32(block, 2866, c.count);
        Bytes program(c.programBytes);
        for (std::size_t i = 0; i < program.size(); ++i)
            program[i] = std::uint8_t(i + 1);
        platform::ByteWriter w;
        w.bytes(block).bytes(cell(1)).u16be(0).bytes(program);
        const auto r = readBack(w.take());
        if (c.failure != 0) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.failure.message, c.failure);
            continue;
        }
        ASSERT_TRUE(r) << r.failure.detail;
        EXPECT_EQ(r.image->equationProgram, c.length == c.programBytes ? program : Bytes());
        EXPECT_EQ(r.image->equationCount, c.countRead);
        EXPECT_EQ(r.image->notes.size(), c.notes);
    }
}

TEST(ImageReadBack, AFileThatCannotBeOpenedFailsWithMessage129)
{
    dbpush::PointIndexRegistry registry;
    const auto r = dbpush::ReadImageFile("/nonexistent/folder/plant.bin", dbpush::PointKinds(),
                                         registry);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.failure.message, 129);
}
