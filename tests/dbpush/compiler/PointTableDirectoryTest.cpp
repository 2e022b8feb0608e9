// The point-table directory: entries in directory order without the empty tables, the compile
// steps in their order with their variant flags and failure message, and the checked read-back.
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/compiler/TableDirectory.h"
#include "dbpush/points/PointKinds.h"

#include "CompiledPlant.h"
#include "ImageBytes.h"
#include "PlantFixture.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace dbpush;
using namespace testing_image;
using testing_plant::compilePlant;
using testing_plant::messagesOf;
using testing_plant::PlantFixture;

namespace {

// Record sizes of the point tables by code, as the image defines them.
int sizeOfCode(int code)
{
    switch (code) {
    case 1:
    case 2:
    case 7:
    case 8:
        return 205;
    case 3:
    case 9:
        return 278;
    case 4:
    case 10:
        return 206;
    case 5:
    case 11:
        return 204;
    case 6:
    case 12:
        return 169;
    case 13:
        return 176;
    case 14:
    case 15:
        return 180;
    case 16:
        return 174;
    case 17:
        return 164;
    case 21:
        return 191;
    case 22:
    case 23:
        return 196;
    case 24:
        return 182;
    case 26:
        return 180;
    case 27:
    case 29:
        return 203;
    }
    return -1;
}

// count records of the code's size, record i filled with the byte i + 1.
std::vector<std::uint8_t> recordsOf(int code, int count)
{
    std::vector<std::uint8_t> r;
    for (int i = 0; i < count; ++i)
        r.insert(r.end(), sizeOfCode(code), static_cast<std::uint8_t>(i + 1));
    return r;
}

// Walks the written directory independently: (code, size, count) of each entry.
std::vector<std::vector<int>> entriesOf(std::span<const std::uint8_t> b)
{
    std::vector<std::vector<int>> out;
    std::size_t at = 0;
    while (at + 5 <= b.size()) {
        const int size = be16At(b, at + 1), count = be16At(b, at + 3);
        out.push_back({b[at], size, count});
        at += 5 + std::size_t(size) * count;
    }
    EXPECT_EQ(at, b.size()) << "directory does not end on an entry";
    return out;
}

TEST(TableDirectory, WritesTablesInDirectoryOrderWithoutEmptyOnes)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<int, int>> added; // (code, count), in the order given
        std::vector<int> written;               // codes, in image order
    };
    const Case cases[] = {
        {"NoTables", {}, {}},
        {"OnlyEmptyTables", {{1, 0}, {13, 0}}, {}},
        {"CommandsPlainFirst", {{21, 1}, {13, 2}, {22, 1}, {14, 3}}, {13, 14, 21, 22}},
        {"EveryTable",
         {{26, 1}, {24, 1}, {23, 1}, {22, 1}, {21, 1}, {15, 1}, {17, 1}, {16, 1},
          {14, 1}, {13, 1}, {29, 1}, {27, 1}, {12, 1}, {6, 1},  {10, 1}, {4, 1},
          {11, 1}, {5, 1},  {9, 1},  {3, 1},  {8, 1},  {2, 1},  {7, 1},  {1, 1}},
         {1, 7, 2, 8, 3, 9, 5, 11, 4, 10, 6, 12, 27, 29, 13, 14, 16, 17, 15, 21, 22, 23, 24, 26}},
        {"MeasuresBeforeBitstringsBeforeSteps", {{4, 1}, {5, 1}, {9, 2}, {6, 0}}, {9, 5, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableDirectory dir("point table", PointTableKinds());
        for (auto [code, count] : c.added)
            dir.add(static_cast<std::uint8_t>(code), static_cast<std::uint16_t>(sizeOfCode(code)),
                    static_cast<std::uint16_t>(count), recordsOf(code, count));
        platform::ByteWriter out;
        dir.write(out);
        EXPECT_EQ(dir.tableCount(), c.written.size());
        std::vector<int> codes;
        for (const auto &e : entriesOf(out.data())) {
            codes.push_back(e[0]);
            EXPECT_EQ(e[1], sizeOfCode(e[0]));
        }
        EXPECT_EQ(codes, c.written);
    }
}

TEST(TableDirectory, OnlyTimeTaggedSinglePointsGiveOneEntryAndItsRecords)
{
    TableDirectory dir("point table", PointTableKinds());
    dir.add(7, 205, 2, recordsOf(7, 2));
    platform::ByteWriter out;
    dir.write(out);
    ASSERT_EQ(out.data().size(), 5u + 410u);
    EXPECT_EQ(hexAt(out.data(), 0, 5), "07 00 CD 00 02");
    EXPECT_EQ(hexAt(out.data(), 5, 1), "01");
    EXPECT_EQ(hexAt(out.data(), 5 + 204, 2), "01 02"); // first record ends, second starts
    EXPECT_EQ(hexAt(out.data(), 5 + 409, 1), "02");
    EXPECT_EQ(dir.tableCount(), 1u);
}

TEST(TableDirectory, RefusesTablesItCannotHold)
{
    struct Case
    {
        const char *name;
        int code, size, count;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"CodeOfNoTable", 18, 205, 1, 205},
        {"AutomationCode", 0, 89, 1, 89},
        {"CodeAbove29", 30, 205, 1, 205},
        {"WrongRecordSize", 1, 204, 1, 204},
        {"RecordsShorterThanCount", 1, 205, 2, 205},
        {"RecordsLongerThanCount", 13, 176, 1, 177},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableDirectory dir("point table", PointTableKinds());
        EXPECT_THROW(dir.add(static_cast<std::uint8_t>(c.code), static_cast<std::uint16_t>(c.size),
                             static_cast<std::uint16_t>(c.count),
                             std::vector<std::uint8_t>(c.bytes, 0)),
                     platform::Error);
        EXPECT_EQ(dir.tableCount(), 0u);
    }
    TableDirectory dir("point table", PointTableKinds());
    dir.add(1, 205, 1, recordsOf(1, 1));
    EXPECT_THROW(dir.add(1, 205, 1, recordsOf(1, 1)), platform::Error);
    EXPECT_EQ(dir.tableCount(), 1u);
}

TEST(TableDirectory, ReadsBackWhatItWrote)
{
    TableDirectory dir("point table", PointTableKinds());
    dir.add(24, 182, 1, recordsOf(24, 1));
    dir.add(16, 174, 3, recordsOf(16, 3));
    dir.add(1, 205, 2, recordsOf(1, 2));
    platform::ByteWriter out;
    dir.write(out);
    out.u8(0xEE); // the next section

    platform::ByteReader in(out.data());
    PointIndexRegistry registry;
    const auto entries = CASDUU::ReadTables(in, 3, registry, PointKinds());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].typeCode, 1);
    EXPECT_EQ(entries[0].count, 2);
    EXPECT_EQ(entries[1].typeCode, 16); // the normalized set points
    EXPECT_EQ(entries[1].count, 3);
    EXPECT_EQ(entries[2].typeCode, 24); // the scaled set points
    EXPECT_EQ(entries[2].recordAt(0)[181], 1);
    EXPECT_EQ(entries[1].records, recordsOf(16, 3));
    EXPECT_EQ(in.u8("next"), 0xEE);
    EXPECT_EQ(registry.reserved(1), 2);
    EXPECT_EQ(registry.reserved(16), 3);
    EXPECT_EQ(registry.reserved(24), 1);
}

TEST(TableDirectory, ReadOfNoEntriesReadsNothingAndResetsTheRegistry)
{
    PointIndexRegistry registry;
    ASSERT_TRUE(registry.ReserveTypeSlots(7, 4));
    const std::vector<std::uint8_t> bytes{0x07, 0x00};
    platform::ByteReader in(bytes);
    EXPECT_TRUE(CASDUU::ReadTables(in, 0, registry, PointKinds()).empty());
    EXPECT_EQ(in.pos(), 0u);
    EXPECT_EQ(registry.reserved(7), 0);
}

TEST(TableDirectory, RefusesACorruptDirectory)
{
    struct Case
    {
        const char *name;
        std::string hex;
        std::size_t entries;
        std::size_t offset; // where the fault is reported
        std::string field;
    };
    const std::string sp = "01 00 CD 00 01 " + toHex(recordsOf(1, 1)) + " ";
    const Case cases[] = {
        {"UnknownCode0", "00 00 59 00 00", 1, 0, "point table entry 1 type code"},
        {"UnknownCode18", sp + "12 00 CD 00 00", 2, 210, "point table entry 2 type code"},
        {"UnknownCode28", "1C 00 CB 00 00", 1, 0, "point table entry 1 type code"},
        {"CodeAbove29", "1E 00 CD 00 00", 1, 0, "point table entry 1 type code"},
        {"CodeFF", "FF 00 CD 00 00", 1, 0, "point table entry 1 type code"},
        {"WrongRecordSize", "07 00 CC 00 00", 1, 1, "point table entry 1 record size"},
        {"CountPastEnd", sp + "07 00 CD 00 02 " + toHex(recordsOf(7, 1)), 2, 215,
         "point table entry 2 record count"},
        {"HugeCount", "0D 00 B0 FF FF 00", 1, 5, "point table entry 1 record count"},
        {"TruncatedAtSize", "01", 1, 1, "point table entry 1 record size"},
        {"TruncatedInSize", "01 00", 1, 1, "point table entry 1 record size"},
        {"TruncatedAtCount", "01 00 CD", 1, 3, "point table entry 1 record count"},
        {"TruncatedAtNextEntry", sp, 2, 210, "point table entry 2 type code"},
        {"CodeTwice", sp + sp, 2, 210, "point table entry 2 type code"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = fromHex(c.hex);
        platform::ByteReader in(bytes);
        PointIndexRegistry registry;
        try {
            CASDUU::ReadTables(in, c.entries, registry, PointKinds());
            ADD_FAILURE() << "read a corrupt directory";
        } catch (const platform::FormatError &e) {
            EXPECT_EQ(e.offset(), c.offset) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

// A fake point compiler: records the calls and adds a table of `count` records with the
// step's code, or fails.
struct Calls
{
    std::vector<std::pair<std::string, int>> made; // (kind, variant)
};

PointTableCompile fake(Calls &calls, std::string kind, std::vector<std::pair<int, int>> tables,
                       bool fails = false)
{
    // tables: (variant, code) of the tables it adds, one record each.
    return [&calls, kind, tables, fails](CompileContext &, int cell, int variant,
                                         TableDirectory &out) {
        EXPECT_EQ(cell, 1);
        calls.made.emplace_back(kind, variant);
        if (fails)
            return false;
        for (auto [v, code] : tables)
            if (v == variant)
                out.add(static_cast<std::uint8_t>(code),
                        static_cast<std::uint16_t>(sizeOfCode(code)), 1, recordsOf(code, 1));
        return true;
    };
}

TEST(CASDUU, CompilesTheStepsInOrderWithTheirVariantFlags)
{
    PlantFixture plant;
    Calls calls;
    PointTableCompilers c;
    c[1] = fake(calls, "SP", {{-1, 7}});
    c[2] = fake(calls, "DP", {});
    c[3] = fake(calls, "ME", {});
    c[5] = fake(calls, "BO", {});
    c[4] = fake(calls, "ST", {});
    c[6] = fake(calls, "IT", {});
    c[27] = fake(calls, "PE", {});
    c[29] = fake(calls, "MF", {});
    c[13] = fake(calls, "SC", {{0, 13}, {-1, 21}});
    c[14] = fake(calls, "DC", {{0, 14}, {-1, 22}});
    c[16] = fake(calls, "SE", {{1, 24}});
    c[17] = fake(calls, "BC", {});
    c[15] = fake(calls, "RC", {});
    SectionFactories s;
    s.pointTables = [c] { return std::make_unique<CASDUU>(PointKinds(), c); };
    auto db = compilePlant(plant, s);
    EXPECT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);

    const std::vector<std::pair<std::string, int>> expected{
        {"SP", 0}, {"SP", -1}, {"DP", 0}, {"DP", -1}, {"ME", 0}, {"ME", -1}, {"BO", 0}, {"BO", -1},
        {"ST", 0}, {"ST", -1}, {"IT", 0}, {"IT", -1}, {"PE", 0}, {"MF", 0},  {"SC", 0}, {"SC", -1},
        {"DC", 0}, {"DC", -1}, {"SE", 0}, {"SE", 1},  {"BC", 0}, {"BC", -1}, {"RC", 0}, {"RC", -1}};
    EXPECT_EQ(calls.made, expected);
    EXPECT_EQ(hexAt(db->generalBlock().bytes(), 221, 2), "00 06");

    // The image: entries 7, 13, 14, 21, 22, 24 right after the one cell record.
    const std::vector<std::uint8_t> image = db->WriteImage(false);
    const std::size_t start = 7395 + 2194;
    std::size_t at = start;
    std::vector<int> codes;
    for (int i = 0; i < 6; ++i) {
        codes.push_back(image.at(at));
        at += 5 + std::size_t(be16At(image, at + 1)) * be16At(image, at + 3);
    }
    EXPECT_EQ(codes, (std::vector<int>{7, 13, 14, 21, 22, 24}));
    EXPECT_EQ(hexAt(image, start, 5), "07 00 CD 00 01");
    EXPECT_EQ(hexAt(image, at, 2), "00 00"); // the blob word follows the directory

    // Read back with the count of the general block: the same tables.
    platform::ByteReader in(std::span<const std::uint8_t>(image).subspan(start));
    PointIndexRegistry registry;
    const auto entries = CASDUU::ReadTables(in, be16At(image, 221), registry, PointKinds());
    ASSERT_EQ(entries.size(), 6u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].typeCode, codes[i]);
        EXPECT_EQ(entries[i].count, 1);
    }
}

TEST(CASDUU, APlantWithOnlyTimeTaggedSinglePointsGivesOneEntry)
{
    PlantFixture plant;
    Calls calls;
    PointTableCompilers c;
    c[1] = [](CompileContext &, int, int variant, TableDirectory &out) {
        out.add(variant ? 7 : 1, 205, variant ? 2 : 0, variant ? recordsOf(7, 2) : recordsOf(1, 0));
        return true;
    };
    c[2] = fake(calls, "DP", {});
    SectionFactories s;
    s.pointTables = [c] { return std::make_unique<CASDUU>(PointKinds(), c); };
    auto db = compilePlant(plant, s);
    EXPECT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    const std::vector<std::uint8_t> image = db->WriteImage(false);
    const std::size_t start = 7395 + 2194;
    EXPECT_EQ(hexAt(image, 221, 2), "00 01");
    EXPECT_EQ(hexAt(image, start, 5), "07 00 CD 00 02");
    EXPECT_EQ(toHex(std::span<const std::uint8_t>(image).subspan(start + 5, 410)),
              toHex(recordsOf(7, 2)));
    EXPECT_EQ(hexAt(image, start + 415, 2), "00 00"); // no automation table, the blob word
}

TEST(CASDUU, ATableThatCannotBeLoadedStopsTheCompileWithItsLabel)
{
    struct Case
    {
        const char *name;
        bool singleFails, doubleFails, wttStepFails;
        std::string message;
        std::vector<std::pair<std::string, int>> made;
    };
    const Case cases[] = {
        {"ThirdTable",
         false,
         true,
         false,
         "Can't load from database and write in binary configuration: DoublePoint ",
         {{"SP", 0}, {"SP", -1}, {"DP", 0}}},
        {"FirstTable",
         true,
         false,
         false,
         "Can't load from database and write in binary configuration: SinglePoint ",
         {{"SP", 0}}},
        {"FourthTableKeepsItsTrailingBlank",
         false,
         false,
         true,
         "Can't load from database and write in binary configuration: DoublePoint with Time "
         "Tag  ",
         {{"SP", 0}, {"SP", -1}, {"DP", 0}, {"DP", -1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        Calls calls;
        PointTableCompilers comp;
        comp[1] = fake(calls, "SP", {{0, 1}}, c.singleFails);
        if (c.wttStepFails)
            comp[2] = [&calls](CompileContext &, int, int variant, TableDirectory &) {
                calls.made.emplace_back("DP", variant);
                return variant == 0;
            };
        else
            comp[2] = fake(calls, "DP", {}, c.doubleFails);
        comp[3] = fake(calls, "ME", {});
        SectionFactories s;
        s.pointTables = [comp] { return std::make_unique<CASDUU>(PointKinds(), comp); };
        auto db = std::make_unique<CRtuConfDb>(plant.dir() / "bin", s);
        std::vector<std::string> told;
        db->setNotice([&](const std::string &t) { told.push_back(t); });
        db->SetDatabasePath(plant.path());
        ASSERT_TRUE(db->OpenDatabase());
        ASSERT_EQ(db->LoadPlant(), 1);
        EXPECT_FALSE(db->Compile());
        EXPECT_EQ(told, std::vector<std::string>{c.message});
        EXPECT_EQ(calls.made, c.made);
        EXPECT_EQ(hexAt(db->generalBlock().bytes(), 221, 2), "00 00");
        EXPECT_TRUE(db->WriteImage(false).empty());
    }
}

TEST(CASDUU, AStepThatAddsAnotherTableIsAFault)
{
    PlantFixture plant;
    Calls calls;
    PointTableCompilers comp;
    comp[1] = fake(calls, "SP", {{0, 7}}); // time-tagged table in the plain step
    SectionFactories s;
    s.pointTables = [comp] { return std::make_unique<CASDUU>(PointKinds(), comp); };
    auto db = std::make_unique<CRtuConfDb>(plant.dir() / "bin", s);
    db->SetDatabasePath(plant.path());
    ASSERT_TRUE(db->OpenDatabase());
    ASSERT_EQ(db->LoadPlant(), 1);
    EXPECT_THROW(db->Compile(), platform::Error);
}

TEST(CASDUU, AKindWithoutCompilerRefusesAPlantWithItsPoints)
{
    PlantFixture plant;
    plant.exec("INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI) VALUES (3)");
    Calls calls;
    PointTableCompilers comp;
    comp[1] = fake(calls, "SP", {});
    SectionFactories s;
    s.pointTables = [comp] { return std::make_unique<CASDUU>(PointKinds(), comp); };
    auto db = compilePlant(plant, s);
    const std::string m = messagesOf(*db);
    EXPECT_NE(
        m.find("DOUBLEPOINTINFORMATION, all rows: this build cannot compile the point table of "
               "these rows"),
        std::string::npos)
        << m;
    EXPECT_EQ(db->CompileMessageList().lines().size(), 1u) << m;
}

} // namespace
