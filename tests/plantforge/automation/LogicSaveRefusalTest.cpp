// A logic's save the database refuses: the message names where it clashed (the output point
// and its centre rows, or the logic row after them), nothing is written, and the next Apply
// still writes every row.
#include "AutomationFixture.h"

#include "plantforge/automation/TFormLogicheAnd.h"

#include <string>

namespace plantforge::test {
namespace {

struct RefusedWrite
{
    const char *name;
    const char *table; // the insert into it is refused once
    const char *message;
};

const RefusedWrite kRefusedWrites[] = {
    {"CentreRow", "IEC_ADDR_LIST", "IEC Index not unique"},
    {"LogicRow", "LOGICHE_AND", "Point address not unique"},
};

class LogicSaveRefusal : public AutomationTest, public testing::WithParamInterface<RefusedWrite>
{
protected:
    long long rowsOfLogics()
    {
        return count("SELECT COUNT(*) FROM LOGICHE_AND") +
               count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 20") +
               count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT NOT IN (501, 502)");
    }
};

TEST_P(LogicSaveRefusal, ShowsWhereItClashedWritesNothingAndTheNextApplyWritesEveryRow)
{
    singlePoint(501, 41, "breaker open");
    singlePoint(502, 42, "breaker closed");
    const long long before = count("SELECT COUNT(*) FROM IEC_ADDR_LIST");
    db().execute(std::string("CREATE TRIGGER refuse_once BEFORE INSERT ON ") + GetParam().table +
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto *f = open<TFormLogicheAnd>();
    trigger(f, "Add");
    type(f, "EditObjNumber1", QStringLiteral("41"));
    type(f, "EditObjNumber2", QStringLiteral("42"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QLatin1String(GetParam().message)});
    EXPECT_EQ(rowsOfLogics(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), before);
    EXPECT_TRUE(f->IsModified());

    // The rows the failed save staged are not taken as stored: all are inserted now.
    db().execute("DROP TRIGGER refuse_once");
    trigger(f, "Apply");
    EXPECT_EQ(shown().size(), 1);
    EXPECT_FALSE(f->IsModified());
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_AND WHERE AUTOM_IDX_LOC1 = 41 AND "
                    "AUTOM_IDX_LOC2 = 42"),
              1);
    const std::string point = std::to_string(
        count("SELECT INDICESPI FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 20"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = " + point), 6);
    EXPECT_EQ(rowsOfLogics(), 1 + 1 + 6);
}

INSTANTIATE_TEST_SUITE_P(Automation, LogicSaveRefusal, testing::ValuesIn(kRefusedWrites),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test
