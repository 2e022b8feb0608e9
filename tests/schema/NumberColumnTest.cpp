// Columns that hold numbers their readers compare, take the maximum of or test bit by bit are
// stored as numbers, not as Yes/No values or text.
#include "PlantCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

using schema::test::PlantCopy;

namespace {

bool sameName(const std::string &a, const std::string &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

struct NumberCase
{
    const char *table;
    const char *column;
    long long value; // a value a Yes/No column would turn into -1
};

const NumberCase kCases[] = {
    // Event ranges of the sub-RTU front-ends, groups G and H beside A to F.
    {"FILE_TS_FROM_Elkan_PARMS", "SOE_IOA_START_G", 4001},
    {"FILE_TS_FROM_Elkan_PARMS", "SOE_IOA_END_G", 4099},
    {"FILE_TS_FROM_Elkan_PARMS", "SOE_COMM_ADDR_G", 17},
    {"FILE_TS_FROM_Elkan_PARMS", "SOE_IOA_START_H", 5001},
    {"FILE_TS_FROM_Elkan_PARMS", "SOE_IOA_END_H", 5099},
    {"FILE_TS_FROM_Elkan_PARMS", "SOE_COMM_ADDR_H", 18},
    // Older plants receive the transparent G and H ranges from the template.
    {"FILE_TS_FROM_Elkan_PARMS", "TRANSP_IOA_START_G", 6001},
    {"FILE_TS_FROM_Elkan_PARMS", "TRANSP_IOA_END_G", 6099},
    {"FILE_TS_FROM_Elkan_PARMS", "TRANSP_COMM_ADDR_G", 19},
    {"FILE_TS_FROM_Elkan_PARMS", "TRANSP_IOA_START_H", 7001},
    {"FILE_TS_FROM_Elkan_PARMS", "TRANSP_IOA_END_H", 7099},
    {"FILE_TS_FROM_Elkan_PARMS", "TRANSP_COMM_ADDR_H", 20},
    // End of initialisation: "Only Restart", "Linkup", "Never".
    {"FRONTEND_101_MST", "EOI", 2},
    {"FRONTEND_103_MST", "EOI", 2},
    {"FRONTEND_104_MST", "EOI", 2},
    {"IEC_ADDR_LIST", "ID_PT", 101},
    {"IEC_ADDR_LIST", "TIPO_PT", 28},
};

class NumberColumn : public testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberColumn, IsDeclaredIntegerAndKeepsItsValue)
{
    const NumberCase &c = GetParam();
    PlantCopy plant;
    auto &db = plant.db();
    const auto info = db.columns(c.table);
    auto it = std::find_if(info.begin(), info.end(),
                           [&](const auto &i) { return sameName(i.name, c.column); });
    ASSERT_NE(it, info.end());
    EXPECT_EQ(it->type, "INTEGER");

    const std::string table = std::string("[") + c.table + "]";
    const std::string column = std::string("[") + c.column + "]";
    db.execute("INSERT INTO " + table + " (" + column + ") VALUES (?)", {c.value});
    EXPECT_EQ(db.scalar("SELECT " + column + " FROM " + table).toInt(), c.value);
    EXPECT_EQ(db.scalar("SELECT typeof(" + column + ") FROM " + table).toText(), "integer");
}

INSTANTIATE_TEST_SUITE_P(Template, NumberColumn, testing::ValuesIn(kCases), [](const auto &info) {
    return std::string(info.param.table) + "_" + info.param.column;
});

TEST(NumberColumn, PointIndexesOfTheAddressListGiveTheirNumericMaximum)
{
    PlantCopy plant;
    auto &db = plant.db();
    for (int index : {99, 100, 9})
        db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TIPO_PT) VALUES (?, 0, ?)",
                   {index, index % 29});
    // As text, '99' would sort above '100'.
    EXPECT_EQ(db.scalar("SELECT MAX(ID_PT) FROM IEC_ADDR_LIST").toInt(), 100);
    EXPECT_EQ(db.scalar("SELECT MAX(TIPO_PT) FROM IEC_ADDR_LIST").toInt(), 13);
}

} // namespace
