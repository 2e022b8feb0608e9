// The logical-load editor: a load with one physical load saved on its six pages, its checks
// in the order of the pages, and the arming rows that follow the load's open command.
#include "AutomationFixture.h"

#include "plantforge/automation/TFormCaricoLogico.h"

#include <QTabWidget>

namespace plantforge::test {
namespace {

class LogicalLoadEditor : public AutomationTest
{
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            point("DOUBLEPOINTINFORMATION", "INDICEDPI", 100 + i, 0, 101 + i, "breaker state");
            point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 200 + i, 0, 201 + i, "feeder power");
        }
        point("DOUBLEPOINTINFORMATION", "INDICEDPI", 110, 10, 111, "logical state");
        point("DOUBLEPOINTINFORMATION", "INDICEDPI", 111, 10, 112, "logical block");
        point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 210, 10, 211, "logical power");
        for (int i = 0; i < 6; ++i)
            point("SINGLECOMMAND", "INDICESC", 310 + i, 10, 311 + i, "logical command");
        db().execute("INSERT INTO TC_TEST (AUTOM_INDEX_TC, AUTOM_INDEX_SP) VALUES (316, 1)");
        const long long slot3 = card(26, 0, 3), slot5 = card(26, 0, 5);
        cardCommand(400, 401, "open feeder", slot3);
        cardCommand(401, 402, "release feeder", slot3);
        cardCommand(402, 403, "open other", slot5);
        cardCommand(403, 404, "release other", slot5);
        cardCommand(404, 405, "open second", slot3);
        cardCommand(405, 406, "release second", slot3);
    }
    // The logical points, then physical load `k` with all five of its points.
    void fillLoad(QWidget *f, int k = 1)
    {
        typeOnPage(f, "EditDpLogico", QStringLiteral("111"));
        typeOnPage(f, "EditScOpenLog", QStringLiteral("311"));
        typeOnPage(f, "EditScRestoreLog", QStringLiteral("312"));
        typeOnPage(f, "EditMePwLog", QStringLiteral("211"));
        typeOnPage(f, "EditDpBloccoLogico", QStringLiteral("112"));
        physical(f, k, "101", "401", "402", "201", "102");
    }
    void physical(QWidget *f, int k, const char *dp, const char *open, const char *restore,
                  const char *me, const char *block)
    {
        const int offsets[] = {0, 16, 32, 64, 80};
        const char *values[] = {dp, open, restore, me, block};
        for (int i = 0; i < 5; ++i)
            typeOnPage(f, ("EditObjNumber" + std::to_string(offsets[i] + k)).c_str(),
                       QLatin1String(values[i]));
    }
    long long loadValue(const char *column)
    {
        return value(std::string("SELECT ") + column + " FROM CARICHI_LOGICI");
    }
    void arming(int load, int release)
    {
        db().execute("INSERT INTO ARMAMENTI (OBJ_NUM_CARICO, OBJ_NUM_SC_SBLOCCO) VALUES (?, ?)",
                     {load, release});
    }
};

TEST_F(LogicalLoadEditor, LoadIsSavedShownAgainAndItsArmingFollowsItsOpenCommand)
{
    auto *f = open<TFormCaricoLogico>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Carichi Logici"));
    auto *pages = child<QTabWidget>(f, "PageControlCarichi");
    ASSERT_EQ(pages->count(), 6);
    EXPECT_FALSE(pages->isTabVisible(3)); // "SC Chiusura"
    EXPECT_EQ(pages->tabText(5), QStringLiteral("DP Stato Blocco"));
    trigger(f, "Add");
    fillLoad(f);
    EXPECT_EQ(textOf(f, "EditDescr17"), QStringLiteral("open feeder"));
    EXPECT_EQ(textOf(f, "EditDescrDpLog"), QStringLiteral("logical state"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    const std::pair<const char *, long long> stored[] = {
        {"DP_LOGICO", 111},  {"SC_OPEN_LOGICO", 311}, {"SC_RESTORE_LOGICO", 312},
        {"ME_PW_LOGICO", 211}, {"DP_BLOCCO", 112},    {"DP_01", 101},
        {"SC_OPEN_01", 401}, {"SC_RESTORE_01", 402},  {"ME_PW_01", 201},
        {"DP_BLOCCO_01", 102}};
    for (const auto &[column, v] : stored)
        EXPECT_EQ(loadValue(column), v) << column;
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARICHI_LOGICI WHERE DP_02 IS NULL AND "
                    "SC_CLOSE_01 IS NULL"),
              1);

    // Arming rows of the load's number: the first takes its release command; a new open
    // command removes them.
    arming(311, 0);
    arming(311, 0);
    auto *again = open<TFormCaricoLogico>();
    EXPECT_EQ(textOf(again, "EditDescr81"), QStringLiteral("breaker state"));
    typeOnPage(again, "EditScRestoreLog", QStringLiteral("313"));
    trigger(again, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT OBJ_NUM_SC_SBLOCCO FROM ARMAMENTI ORDER BY ID"),
              (std::vector<long long>{313, 0}));
    typeOnPage(again, "EditScOpenLog", QStringLiteral("314"));
    trigger(again, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARMAMENTI"), 0);

    arming(314, 0);
    arming(999, 0);
    trigger(again, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARICHI_LOGICI"), 0);
    EXPECT_EQ(column("SELECT OBJ_NUM_CARICO FROM ARMAMENTI"), std::vector<long long>{999});
}

TEST_F(LogicalLoadEditor, HoldsThirtyTwoLoads)
{
    // Loads of other commands, so the new load's checks pass.
    for (int i = 0; i < 31; ++i)
        db().execute("INSERT INTO CARICHI_LOGICI (SC_OPEN_LOGICO, SC_RESTORE_LOGICO, DP_LOGICO) "
                     "VALUES (?, ?, ?)",
                     {1000 + i, 2000 + i, 3000 + i});
    auto *f = open<TFormCaricoLogico>();
    trigger(f, "Add");
    fillLoad(f);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    ASSERT_EQ(count("SELECT COUNT(*) FROM CARICHI_LOGICI"), 32);
    // The 33rd is not begun: the shown load stays as stored.
    trigger(f, "Add");
    EXPECT_FALSE(f->IsModified());
    EXPECT_EQ(textOf(f, "EditScOpenLog"), QStringLiteral("311"));
    trigger(f, "Apply");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARICHI_LOGICI"), 32);
}

struct LoadCase
{
    const char *name;
    std::vector<std::pair<const char *, const char *>> typed; // after a complete load 1
    const char *message;                                      // empty: saved
    const char *focus;                                        // empty: none checked
    int page;
};

const LoadCase kLoadCases[] = {
    {"SecondLoadWithoutBlock",
     {{"EditObjNumber3", "103"}, {"EditObjNumber19", "405"}, {"EditObjNumber35", "406"},
      {"EditObjNumber67", "202"}},
     "load num 3 is not fully configured", "", 0},
    {"CloseCommandAloneIsNoLoad", {{"EditObjNumber52", "403"}}, "", "", 0},
    {"OpenCommandsOnTwoCards",
     {{"EditObjNumber2", "103"}, {"EditObjNumber18", "403"}, {"EditObjNumber34", "404"},
      {"EditObjNumber66", "202"}, {"EditObjNumber82", "104"}},
     "Different unit for the single command", "EditObjNumber18", 1},
    {"SamePointInTwoPages", {{"EditObjNumber81", "101"}}, "Duplicated Automation Index",
     "EditObjNumber81", 5},
    {"AutomationPointAsPhysical", {{"EditObjNumber1", "111"}},
     "Automation Index must refer to an existing point", "EditObjNumber1", 0},
    {"NoLogicalState", {{"EditDpLogico", ""}}, "Automation Index must be not null",
     "EditDpLogico", 0},
    {"BlockIsTheState", {{"EditDpBloccoLogico", "111"}}, "Duplicated Automation Index",
     "EditDpBloccoLogico", 5},
    {"RestoreIsTheOpen", {{"EditScRestoreLog", "311"}}, "Duplicated Automation Index",
     "EditScRestoreLog", 2},
    {"OpenOfAnotherLoad", {{"EditScOpenLog", "315"}}, "Duplicated Automation Index",
     "EditScOpenLog", 1},
    {"TestCommandIsNoCandidate", {{"EditScOpenLog", "316"}},
     "Automation Index must refer to an existing point", "EditScOpenLog", 1},
    {"PhysicalMeasureAsLogical", {{"EditMePwLog", "201"}},
     "Automation Index must refer to an existing point", "EditMePwLog", 4},
    // Numbers are compared as numbers, whatever the leading zeros typed.
    {"BlockIsTheStateWithLeadingZero", {{"EditDpBloccoLogico", "0111"}},
     "Duplicated Automation Index", "EditDpBloccoLogico", 5},
    {"OpenOfAnotherLoadWithLeadingZero", {{"EditScOpenLog", "0315"}},
     "Duplicated Automation Index", "EditScOpenLog", 1},
    // A number beyond the columns' 32 bits names no point.
    {"ElevenDigits", {{"EditObjNumber1", "12345678901"}},
     "Automation Index must refer to an existing point", "EditObjNumber1", 0},
    {"ElevenDigitsLogical", {{"EditScOpenLog", "31100000000"}},
     "Automation Index must refer to an existing point", "EditScOpenLog", 1},
};

class LoadChecks : public LogicalLoadEditor, public testing::WithParamInterface<LoadCase>
{
};

TEST_P(LoadChecks, RefuseOnTheFaultysPageOrSave)
{
    const LoadCase &c = GetParam();
    // Another load whose commands this one may not take.
    db().execute("INSERT INTO CARICHI_LOGICI (SC_OPEN_LOGICO, SC_RESTORE_LOGICO) VALUES (315, 0)");
    auto *f = open<TFormCaricoLogico>();
    trigger(f, "Add");
    fillLoad(f);
    for (const auto &[edit, text] : c.typed)
        typeOnPage(f, edit, QLatin1String(text));
    trigger(f, "Apply");
    if (!*c.message) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM CARICHI_LOGICI"), 2);
        return;
    }
    EXPECT_EQ(shown(), QStringList{QLatin1String(c.message)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARICHI_LOGICI"), 1);
    if (*c.focus) {
        EXPECT_EQ(child<QTabWidget>(f, "PageControlCarichi")->currentIndex(), c.page);
        ASSERT_NE(f->focusWidget(), nullptr);
        EXPECT_EQ(f->focusWidget()->objectName(), QLatin1String(c.focus));
    } else {
        EXPECT_EQ(boxes.boxes().back().caption, QStringLiteral("ERROR"));
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, LoadChecks, testing::ValuesIn(kLoadCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test
