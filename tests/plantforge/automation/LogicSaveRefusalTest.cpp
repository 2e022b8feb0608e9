// A logic's save the database refuses: the message says whether an insert or an update was
// refused, whichever of its rows (the output point, its centre rows, the logic row) failed;
// nothing is written, and the next Apply still writes every row.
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
    {"PointRow", "SINGLEPOINTINFORMATION", "IEC Index not unique"},
    {"CentreRow", "IEC_ADDR_LIST", "IEC Index not unique"},
    {"LogicRow", "LOGICHE_AND", "IEC Index not unique"},
};

// The same rows refused while a saved logic is updated.
const RefusedWrite kRefusedUpdates[] = {
    {"PointRow", "SINGLEPOINTINFORMATION", "Point address not unique"},
    {"CentreRow", "IEC_ADDR_LIST", "Point address not unique"},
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

class LogicUpdateRefusal : public LogicSaveRefusal
{
};

TEST_P(LogicUpdateRefusal, ShowsThatAnUpdateFailedAndChangesNothing)
{
    singlePoint(501, 41, "breaker open");
    singlePoint(502, 42, "breaker closed");
    auto *f = open<TFormLogicheAnd>();
    trigger(f, "Add");
    type(f, "EditObjNumber1", QStringLiteral("41"));
    type(f, "EditObjNumber2", QStringLiteral("42"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    db().execute(std::string("CREATE TRIGGER refuse_update BEFORE UPDATE ON ") +
                 GetParam().table + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    type(f, "EditObjNumber2", QStringLiteral("41"));
    type(f, "EditObjNumber1", QStringLiteral("42"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QLatin1String(GetParam().message)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_AND WHERE AUTOM_IDX_LOC1 = 41"), 1);
    EXPECT_TRUE(f->IsModified());

    db().execute("DROP TRIGGER refuse_update");
    trigger(f, "Apply");
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_AND WHERE AUTOM_IDX_LOC1 = 42 AND "
                    "AUTOM_IDX_LOC2 = 41"),
              1);
    EXPECT_EQ(rowsOfLogics(), 1 + 1 + 6);
}

INSTANTIATE_TEST_SUITE_P(Automation, LogicUpdateRefusal, testing::ValuesIn(kRefusedUpdates),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test
