// The automation directory (calculated points, then command follow-ups), the automation keys
// of a compile, and a compiled image read back through both directories.
#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/CAutomation.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/PointKinds.h"

#include "CompiledPlant.h"
#include "ImageBytes.h"
#include "PlantFixture.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dbpush;
using namespace testing_image;
using namespace testing_plant;

namespace {

TEST(AutomationKeys, OneKeyPerPointCountingFromOne)
{
    CompileMessageList list;
    PlantProblems problems(list);
    AutomationKeys keys;
    struct Step
    {
        std::int32_t id;
        std::uint32_t key;
    };
    for (const Step s : {Step{40, 1}, Step{7, 2}, Step{40, 1}, Step{12, 3}, Step{7, 2}}) {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(keys.AddWithNextKey(s.id, problems, "SINGLECOMMAND"), s.key);
    }
    EXPECT_EQ(keys.KeyOf(12), 3u);
    EXPECT_EQ(keys.KeyOf(99), 0u);
    EXPECT_EQ(keys.IdOf(2), 7);
    EXPECT_EQ(keys.IdOf(4), 0);
    // A pair read back does not move the running key; the last pair of an id or key wins.
    keys.AddPair(9, 7);
    EXPECT_EQ(keys.KeyOf(7), 9u);
    keys.AddPair(3, 55);
    EXPECT_EQ(keys.IdOf(3), 55);
    EXPECT_EQ(keys.lastKey(), 3u);
    EXPECT_TRUE(list.empty());

    keys.clear();
    EXPECT_EQ(keys.AddWithNextKey(12, problems, "SINGLECOMMAND"), 1u);
    EXPECT_EQ(keys.KeyOf(40), 0u);
}

TEST(AutomationKeys, AKeyBeyondSixteenBitsIsAMessageNotAWrappedKey)
{
    CompileMessageList list;
    PlantProblems problems(list);
    AutomationKeys keys;
    for (std::int32_t id = 1; id <= 65535; ++id)
        ASSERT_EQ(keys.AddWithNextKey(id, problems, "SINGLEPOINTINFORMATION"),
                  static_cast<std::uint32_t>(id));
    EXPECT_EQ(keys.AddWithNextKey(65535, problems, "SINGLEPOINTINFORMATION"), 65535u);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(keys.AddWithNextKey(70000, problems, "SINGLEPOINTINFORMATION"), 0u);
    EXPECT_EQ(keys.KeyOf(70000), 0u);
    EXPECT_EQ(list.lines(),
              std::vector<std::string>{"SINGLEPOINTINFORMATION, point 70000: needs automation "
                                       "key 65536, the image holds keys up to 65535"});
}

// Fakes of the point and automation compilers: single points hand out keys to their points,
// the calculated-point table writes the key of its point into its 89-byte record.
PointTableCompile keyedSinglePoints(std::vector<std::int32_t> ids)
{
    return [ids](CompileContext &ctx, int, int variant, TableDirectory &out) {
        if (variant != 0)
            return true;
        platform::ByteWriter records;
        for (std::int32_t id : ids) {
            records.u32be(
                ctx.automationKeys->AddWithNextKey(id, ctx.problems, "SINGLEPOINTINFORMATION"));
            records.zeros(201);
        }
        out.add(1, 205, static_cast<std::uint16_t>(ids.size()), records.take());
        return true;
    };
}

PointTableCompile calculated(std::vector<std::int32_t> ids)
{
    return [ids](CompileContext &ctx, int cell, int, TableDirectory &out) {
        platform::ByteWriter records;
        for (std::int32_t id : ids) {
            records.u32be(ctx.automationKeys->KeyOf(id));
            records.u8(static_cast<std::uint8_t>(cell));
            records.zeros(84);
        }
        out.add(0, 89, static_cast<std::uint16_t>(ids.size()), records.take());
        return true;
    };
}

PointTableCompile followUps(int count, bool fails = false)
{
    return [count, fails](CompileContext &, int, int flag, TableDirectory &out) {
        EXPECT_EQ(flag, 0);
        if (fails)
            return false;
        out.add(1, 35, static_cast<std::uint16_t>(count),
                std::vector<std::uint8_t>(35 * std::size_t(count), 0xC1));
        return true;
    };
}

SectionFactories sections(PointTableCompilers points, AutomationTableCompilers automation)
{
    SectionFactories s;
    s.pointTables = [points] { return std::make_unique<CASDUU>(PointKinds(), points); };
    s.automationTables = [automation] { return std::make_unique<CAutomation>(automation); };
    return s;
}

TEST(CAutomation, TablesFollowThePointTablesCodeZeroFirst)
{
    struct Case
    {
        const char *name;
        std::vector<std::int32_t> calculatedIds;
        int followUps;
        std::string entries; // the entry heads in image order
    };
    const Case cases[] = {
        {"Both", {20, 10}, 3, "00 00 59 00 02 01 00 23 00 03"},
        {"FollowUpsOnly", {}, 1, "01 00 23 00 01"},
        {"CalculatedOnly", {10}, 0, "00 00 59 00 01"},
        {"Neither", {}, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        PointTableCompilers points;
        points[1] = keyedSinglePoints({10, 20});
        AutomationTableCompilers automation{calculated(c.calculatedIds), followUps(c.followUps)};
        auto db = compilePlant(plant, sections(points, automation));
        EXPECT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
        const std::vector<std::uint8_t> image = db->WriteImage(false);
        const std::size_t tables = fromHex(c.entries).size() / 5;
        EXPECT_EQ(be16At(image, 223), tables);
        const SectionOffsets at = locateSections(image);
        EXPECT_EQ(at.automationTables, 7395 + 2194 + 5 + 2 * 205);
        std::string heads;
        std::size_t p = at.automationTables;
        for (std::size_t i = 0; i < tables; ++i) {
            heads += (heads.empty() ? "" : " ") + hexAt(image, p, 5);
            p += 5 + std::size_t(be16At(image, p + 1)) * be16At(image, p + 3);
        }
        EXPECT_EQ(heads, c.entries);
        EXPECT_EQ(p, at.blobs);
        // The keys the single points handed out: 10 -> 1, 20 -> 2; then the cell.
        if (!c.calculatedIds.empty()) {
            EXPECT_EQ(hexAt(image, at.automationTables + 5, 5),
                      c.calculatedIds[0] == 20 ? "00 00 00 02 01" : "00 00 00 01 01");
        }
    }
}

TEST(CAutomation, EveryCompileOfARunHandsOutTheSameKeys)
{
    PlantFixture plant;
    PointTableCompilers points;
    points[1] = keyedSinglePoints({30, 10, 20});
    AutomationTableCompilers automation{calculated({20}), {}};
    auto db = compilePlant(plant, sections(points, automation));
    const std::vector<std::uint8_t> first = db->WriteImage(false);
    ASSERT_TRUE(db->Compile());
    const std::vector<std::uint8_t> second = db->WriteImage(false);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(db->automationKeys().KeyOf(20), 3u);
    EXPECT_EQ(db->automationKeys().lastKey(), 3u);
}

TEST(CAutomation, ATableThatCannotBeLoadedStopsTheCompile)
{
    PlantFixture plant;
    bool calculatedRan = false;
    AutomationTableCompilers automation;
    automation.calculatedPoints = [&](CompileContext &, int, int, TableDirectory &) {
        calculatedRan = true;
        return false;
    };
    automation.commandFollowUps = [](CompileContext &, int, int, TableDirectory &) {
        ADD_FAILURE() << "the follow-ups compiled after a failure";
        return true;
    };
    PointTableCompilers points;
    points[1] = keyedSinglePoints({10});
    auto db = std::make_unique<CRtuConfDb>(plant.dir() / "bin", sections(points, automation));
    std::vector<std::string> told;
    db->setNotice([&](const std::string &t) { told.push_back(t); });
    db->SetDatabasePath(plant.path());
    ASSERT_TRUE(db->OpenDatabase());
    ASSERT_EQ(db->LoadPlant(), 1);
    EXPECT_FALSE(db->Compile());
    EXPECT_TRUE(calculatedRan);
    EXPECT_EQ(told, std::vector<std::string>{
                        "Can't load from database and write in binary configuration: "
                        "SinglePointCalcStd "});
    // The point tables compiled and were counted; the automation count stays 0.
    EXPECT_EQ(hexAt(db->generalBlock().bytes(), 221, 4), "00 01 00 00");
}

TEST(CAutomation, AMissingCompilerRefusesAPlantWithItsRows)
{
    PlantFixture plant;
    plant.execAll({"INSERT INTO DigitaleCalcolato (IndiceSPI) VALUES (1)",
                   "INSERT INTO TelecomandoAttivazioneSeq (IndiceSC) VALUES (1)"});
    PointTableCompilers points;
    points[1] = keyedSinglePoints({});
    auto db = compilePlant(plant, sections(points, {}));
    EXPECT_EQ(db->CompileMessageList().lines(),
              (std::vector<std::string>{
                  "DigitaleCalcolato, all rows: this build cannot compile the automation table "
                  "of these rows",
                  "TelecomandoAttivazioneSeq, all rows: this build cannot compile the automation "
                  "table of these rows"}));
}

TEST(CAutomation, RefusesACorruptDirectory)
{
    struct Case
    {
        const char *name;
        std::string hex;
        std::size_t entries, offset;
        std::string field;
    };
    const Case cases[] = {
        {"PointTableCode", "02 00 CD 00 00", 1, 0, "automation table entry 1 type code"},
        {"WrongSize", "01 00 59 00 00", 1, 1, "automation table entry 1 record size"},
        {"CountPastEnd", "01 00 23 00 02 " + toHex(std::vector<std::uint8_t>(35, 0)), 1, 5,
         "automation table entry 1 record count"},
        {"Truncated", "00 00", 1, 1, "automation table entry 1 record size"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = fromHex(c.hex);
        platform::ByteReader in(bytes);
        try {
            CAutomation::ReadTables(in, c.entries);
            ADD_FAILURE() << "read a corrupt directory";
        } catch (const platform::FormatError &e) {
            EXPECT_EQ(e.offset(), c.offset) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

TEST(ImageDirectories, ACompiledImageReadsBackWithTheSameTableCounts)
{
    PlantFixture plant;
    PointTableCompilers points;
    points[1] = keyedSinglePoints({10, 20, 30});
    points[14] = [](CompileContext &, int, int variant, TableDirectory &out) {
        const std::uint8_t code = variant ? 22 : 14;
        const std::uint16_t size = variant ? 196 : 180;
        out.add(code, size, 2, std::vector<std::uint8_t>(2 * std::size_t(size), code));
        return true;
    };
    AutomationTableCompilers automation{calculated({30}), followUps(4)};
    auto db = compilePlant(plant, sections(points, automation));
    EXPECT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    const std::vector<std::uint8_t> image = db->WriteImage(false);
    const SectionOffsets at = locateSections(image);

    platform::ByteReader in(std::span<const std::uint8_t>(image).subspan(at.pointTables));
    PointIndexRegistry registry;
    const auto pointTables = CASDUU::ReadTables(in, be16At(image, 221), registry, PointKinds());
    const auto automationTables = CAutomation::ReadTables(in, be16At(image, 223));
    EXPECT_EQ(at.pointTables + in.pos(), at.blobs);

    std::vector<std::pair<int, int>> counts;
    for (const auto &e : pointTables)
        counts.emplace_back(e.typeCode, e.count);
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{1, 3}, {14, 2}, {22, 2}}));
    counts.clear();
    for (const auto &e : automationTables)
        counts.emplace_back(e.typeCode, e.count);
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{0, 1}, {1, 4}}));
    EXPECT_EQ(registry.reserved(1), 3);
    EXPECT_EQ(registry.reserved(22), 2);
    EXPECT_EQ(automationTables[0].recordAt(0)[3], 3); // the key of point 30
}

} // namespace
