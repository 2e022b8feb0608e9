// The equation program section over a plant: BOOLEAN_EXPRESSIONS read in table order, the
// general block's length and count, and the load's own limits (200 texts, 255 characters).
#include "dbpush/compiler/EquationProgramSection.h"
#include "dbpush/compiler/EquationRestore.h"
#include "platform/db/Statement.h"

#include "CompiledPlant.h"
#include "ImageBytes.h"
#include "PlantFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

using namespace dbpush;
using namespace testing_image;
using namespace testing_plant;

namespace {

// Measures 2000..2200 with automation indexes 2000..2200 and the double point 30 (ID_PT 30).
const std::vector<std::string> kMeasures{
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
    "INSERT INTO MEASUREDNORMALIZEDVALUE (INDICEMNV, WTT) SELECT 2000 + i, 0 FROM n",
    "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) SELECT INDICEMNV, 0, INDICEMNV FROM "
    "MEASUREDNORMALIZEDVALUE",
    "INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT) VALUES (30, 0)",
    "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (30, 0, 30)",
};

struct Result
{
    std::vector<std::string> messages;
    std::uint32_t length = 0, count = 0;
    std::size_t section = 0;
};

Result compileEquations(const std::vector<std::string> &sql)
{
    PlantFixture plant;
    plant.execAll(kMeasures);
    plant.execAll(sql);
    SectionFactories s = ignoringPoints();
    s.equations = [] { return std::make_unique<EquationProgramSection>(); };
    auto db = compilePlant(plant, s);
    Result r;
    r.messages = db->CompileMessageList().lines();
    const std::vector<std::uint8_t> image = db->WriteImage(false);
    const SectionOffsets at = locateSections(image);
    r.length = be32At(image, 5991);
    r.count = be32At(image, 5995);
    r.section = at.routing - at.equations;
    return r;
}

TEST(EquationProgram, ThePlantsTextsInTableOrderWithTheLoadsLimits)
{
    const std::string rows = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < %d) INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) "
                             "SELECT i + 1, '30 := ' || (2000 + i) || ';' FROM n";
    auto texts = [&rows](int n) {
        std::string s = rows;
        return s.replace(s.find("%d"), 2, std::to_string(n - 1));
    };
    struct Case
    {
        const char *name;
        std::vector<std::string> sql;
        std::vector<std::string> messages;
        std::uint32_t length, count;
    };
    const Case cases[] = {
        {"no equations: an empty section", {}, {}, 0, 0},
        {"two equations", {texts(2)}, {}, 64, 2},
        {"201 rows: the first 200 compiled", {texts(201)}, {"Too many equations"}, 6400, 200},
        {"a failing second text",
         {"INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (1, '30 := 2000;'), "
          "(2, '30 := 99;')"},
         {"Index Not Found: 99 -- eq: 2"},
         0,
         2},
        {"an empty text", {"INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (1, NULL)"},
         {"syntax error -- eq: 1"}, 0, 1},
        {"a text longer than its buffer",
         {"INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (7, '30 := 2000" +
          std::string(245, ' ') + ";')"},
         {"BOOLEAN_EXPRESSIONS, INDX = 7: EXPR_STR has 256 characters, the field holds 255"},
         0,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = compileEquations(c.sql);
        EXPECT_EQ(r.messages, c.messages);
        EXPECT_EQ(r.length, c.length);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.section, c.length);
    }
}

} // namespace

namespace {

struct CompiledProgram
{
    std::vector<std::string> messages;
    std::vector<std::uint8_t> section;
    std::uint32_t count = 0;
    std::map<std::int32_t, std::int32_t> automIndexOf; // running number -> automation index
};

CompiledProgram compileProgram(PlantFixture &plant)
{
    SectionFactories s = ignoringPoints();
    s.addressTable = {}; // the real ones, so that the sections after them are where they belong
    s.datasetTable = {};
    s.equations = [] { return std::make_unique<EquationProgramSection>(); };
    auto db = compilePlant(plant, s);
    CompiledProgram c;
    c.messages = db->CompileMessageList().lines();
    const std::vector<std::uint8_t> image = db->WriteImage(false);
    const SectionOffsets at = locateSections(image);
    c.section.assign(image.begin() + long(at.equations),
                     image.begin() + long(at.equations + be32At(image, 5991)));
    c.count = be32At(image, 5995);
    for (const auto &[id, entry] : db->maps().IecAddrMap)
        c.automIndexOf[entry.pointNumber] = entry.automIndx;
    return c;
}

std::vector<std::string> expressionsOf(const PlantFixture &plant)
{
    auto db = platform::db::Connection::open(plant.path());
    std::vector<std::string> rows;
    platform::db::Statement q =
        db.prepare("SELECT INDX || ': ' || EXPR_STR FROM BOOLEAN_EXPRESSIONS ORDER BY INDX");
    while (q.step())
        rows.push_back(q.column(0).toText());
    return rows;
}

} // namespace

// The rebuild turns the image's program back into texts by automation index; the rebuilt plant
// compiles to the same program. A program it cannot print, or a point the image does not
// hold, writes nothing.
TEST(EquationProgram, RebuiltTextsCompileToTheSameProgram)
{
    PlantFixture original;
    original.execAll(kMeasures);
    original.exec("INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES "
                  "(1, '2000 := (2001 + 2002) * 2007;'), (2, '30 := 2003;'), "
                  "(3, '2004 := POW(2005 + 2006, 2) - 1.5;')");
    const CompiledProgram first = compileProgram(original);
    ASSERT_TRUE(first.messages.empty()) << first.messages.front();
    ASSERT_EQ(first.count, 3u);
    const dbpush::AutomIndexOfPoint autom = [&first](std::int32_t number) -> std::int64_t {
        const auto it = first.automIndexOf.find(number);
        return it == first.automIndexOf.end() ? -1 : it->second;
    };

    PlantFixture rebuilt;
    rebuilt.execAll(kMeasures);
    {
        auto db = platform::db::Connection::open(rebuilt.path());
        std::string error;
        ASSERT_TRUE(dbpush::RestoreBooleanExpressions(db, first.section, first.count, autom, error))
            << error;
    }
    EXPECT_EQ(expressionsOf(rebuilt).size(), 3u);
    EXPECT_EQ(expressionsOf(rebuilt).at(1), "2: 30 := 2003 ;");
    const CompiledProgram again = compileProgram(rebuilt);
    ASSERT_TRUE(again.messages.empty()) << again.messages.front();
    EXPECT_EQ(again.count, first.count);
    EXPECT_EQ(again.section, first.section);

    struct Case
    {
        const char *name;
        std::size_t cut;        // items left off the end of the section
        std::uint32_t count;
        std::int32_t missing;   // running number the address table lacks, 0 for none
        bool ok;
        std::string error;
    };
    const std::int32_t of2003 = [&first] {
        for (const auto &[number, index] : first.automIndexOf)
            if (index == 2003)
                return number;
        return 0;
    }();
    const Case cases[] = {
        {"no equations", 0, 0, 0, true, ""},
        {"a cut program", 1, 3, 0, false,
         "equation 3 of 3 cannot be read back from the image's equation program"},
        {"more equations than the program holds", 0, 4, 0, false,
         "equation 4 of 4 cannot be read back from the image's equation program"},
        {"a point the image does not hold", 0, 3, of2003, false,
         "equation 2 names point " + std::to_string(of2003) +
             ", which the image's address table does not hold"},
        {"more than a plant can have", 0, 201, 0, false,
         "the image holds 201 equations, more than the 200 of a plant"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        auto db = platform::db::Connection::open(plant.path());
        const std::span<const std::uint8_t> section(first.section.data(),
                                                    first.section.size() - 8 * c.cut);
        const dbpush::AutomIndexOfPoint lookup = [&](std::int32_t number) -> std::int64_t {
            return number == c.missing ? -1 : autom(number);
        };
        std::string error;
        EXPECT_EQ(dbpush::RestoreBooleanExpressions(db, section, c.count, lookup, error), c.ok);
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(expressionsOf(plant).empty());
    }
}
