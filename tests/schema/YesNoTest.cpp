// Yes/No columns hold -1 for true and 0 for false, however the value is written.
#include "PlantCopy.h"

#include "platform/db/Statement.h"

#include <gtest/gtest.h>

using platform::db::Value;
using schema::test::PlantCopy;

namespace {

struct YesNoCase
{
    const char *name;
    const char *sql;
    std::vector<Value> params;
    long long stored;
};

const YesNoCase kCases[] = {
    {"SqlTrue", "UPDATE SINGLEPOINTINFORMATION SET WTT = True", {}, -1},
    {"SqlFalse", "UPDATE SINGLEPOINTINFORMATION SET WTT = False", {}, 0},
    {"BoundTrue", "UPDATE SINGLEPOINTINFORMATION SET WTT = ?", {true}, -1},
    {"BoundOne", "UPDATE SINGLEPOINTINFORMATION SET WTT = ?", {1}, -1},
    {"BoundSeven", "UPDATE SINGLEPOINTINFORMATION SET WTT = ?", {7}, -1},
    {"TextOneOfACheckBox", "UPDATE SINGLEPOINTINFORMATION SET WTT = ?", {"1"}, -1},
    {"TextZero", "UPDATE SINGLEPOINTINFORMATION SET WTT = ?", {"0"}, 0},
    {"TextFalse", "UPDATE SINGLEPOINTINFORMATION SET WTT = ?", {"False"}, 0},
    {"LiteralOne", "UPDATE SINGLEPOINTINFORMATION SET WTT = 1", {}, -1},
    {"ThroughAQuery", "UPDATE QueryTS_Semplice SET WTT = ?", {"1"}, -1},
};

class YesNo : public testing::TestWithParam<YesNoCase>
{
};

TEST_P(YesNo, StoresJetValues)
{
    const YesNoCase &c = GetParam();
    PlantCopy plant;
    auto &db = plant.db();
    db.execute(
        "INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, ID_scheda, Posizione) VALUES (5, ?, 1, 3)",
        {c.stored == -1 ? 0 : -1});
    db.execute(c.sql, c.params);
    EXPECT_EQ(db.scalar("SELECT WTT FROM SINGLEPOINTINFORMATION").toInt(), c.stored);
    const char *literal = c.stored == -1 ? "True" : "False";
    EXPECT_EQ(
        db.scalar(std::string("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE WTT = ") + literal)
            .toInt(),
        1);
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE WTT = ?", {c.stored}).toInt(),
        1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM QrySPI_TSSemplice WHERE WTT = ?", {c.stored}).toInt(),
              1);
}

INSTANTIATE_TEST_SUITE_P(Writes, YesNo, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(YesNo, InsertWithoutTheColumnGivesNo)
{
    PlantCopy plant;
    plant.db().execute("INSERT INTO CONF_PROC (Centro) VALUES (9)");
    EXPECT_EQ(
        plant.db()
            .scalar("SELECT COUNT(*) FROM CONF_PROC WHERE Centro = 9 AND BCKGRND_SCAN = False")
            .toInt(),
        1);
}

} // namespace
