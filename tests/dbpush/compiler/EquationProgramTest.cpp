// The equation program section over a plant: BOOLEAN_EXPRESSIONS read in table order, the
// general block's length and count, and the load's own limits (200 texts, 255 characters).
#include "dbpush/compiler/EquationProgramSection.h"

#include "CompiledPlant.h"
#include "ImageBytes.h"
#include "PlantFixture.h"

#include <gtest/gtest.h>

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
