// The command-test pairs: the two lookups, the limit of 20 pairs and the key filter.
#include "CommandFixture.h"

#include "plantforge/points_cmd/TFormTCTest.h"
#include "support/PastedNumbers.h"

namespace plantforge::test {
namespace {

class TCTestEditor : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // Automation points (source 10) with the automation index on centre A, and one
        // wired point whose index the pairs may not name.
        point("SINGLEPOINTINFORMATION", "INDICESPI", 801, 10, 41, "breaker fault");
        point("SINGLEPOINTINFORMATION", "INDICESPI", 802, 0, 42, "wired input");
        point("SINGLECOMMAND", "INDICESC", 803, 10, 51, "open feeder");
        point("SINGLECOMMAND", "INDICESC", 804, 10, 52, "restore load");
        db().execute("INSERT INTO CARICHI_LOGICI (SC_RESTORE_LOGICO) VALUES (52)");
    }
    void point(const char *table, const char *index, int pointIndex, int source, int autom,
               const char *description)
    {
        db().execute(std::string("INSERT INTO ") + table + " (" + index +
                         ", TIPOPUNTO, DESCRIZIONE) VALUES (?, ?, ?)",
                     {pointIndex, source, description});
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, AUTOM_INDX) "
                     "VALUES (?, 0, ?, ?)",
                     {pointIndex, pointIndex, autom});
    }
};

struct PairCase
{
    const char *name;
    const char *command, *point;
    const char *commandShown, *pointShown;
    const char *message; // empty: the pair is saved
};

const PairCase kPairs[] = {
    {"AutomationCommandAndPoint", "51", "41", "open feeder", "breaker fault", ""},
    {"CommandOfALogicalLoad", "52", "41", "", "breaker fault",
     "Automation Index must refer to an existing point"},
    {"WiredPoint", "51", "42", "open feeder", "", "Automation Index must refer to an existing point"},
    {"NoPoint", "51", "", "open feeder", "", "Automation Index must be not null"},
    {"NoCommand", "", "41", "", "breaker fault", "Automation Index must be not null"},
};

class TCTestPairs : public TCTestEditor, public testing::WithParamInterface<PairCase>
{
};

TEST_P(TCTestPairs, LookUpBothIndexesAndSaveOnlyKnownOnes)
{
    const PairCase &c = GetParam();
    auto *f = open<TFormTCTest>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("TC Test"));
    trigger(f, "Add");
    type(f, "EditObjNumber", QLatin1String(c.command));
    type(f, "EditObjNumber1", QLatin1String(c.point));
    EXPECT_EQ(child<QLineEdit>(f, "EditDescr")->text(), QLatin1String(c.commandShown));
    EXPECT_EQ(child<QLineEdit>(f, "EditDescr1")->text(), QLatin1String(c.pointShown));
    trigger(f, "Apply");
    if (!*c.message) {
        EXPECT_EQ(boxTexts(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM TC_TEST WHERE AUTOM_INDEX_TC = 51 AND "
                        "AUTOM_INDEX_SP = 41"),
                  1);
        return;
    }
    EXPECT_EQ(boxTexts(), QStringList{QLatin1String(c.message)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TC_TEST"), 0);
}

INSTANTIATE_TEST_SUITE_P(Lookups, TCTestPairs, testing::ValuesIn(kPairs),
                         [](const auto &info) { return std::string(info.param.name); });

// The edits take digits as keys, but a paste or a program's text can hold anything: a text
// that is not all one automation index names no point, even when it begins with one, and the
// pair saved holds the numbers.
TEST_F(TCTestEditor, APastedIndexThatIsNoWholeNumberNamesNoPoint)
{
    auto *f = open<TFormTCTest>();
    trigger(f, "Add");
    for (const char *name : {"EditObjNumber", "EditObjNumber1"}) {
        type(f, "EditObjNumber", QStringLiteral("51"));
        type(f, "EditObjNumber1", QStringLiteral("41"));
        QLineEdit *edit = child<QLineEdit>(f, name);
        const QString known = edit->text();
        for (const auto &[what, pasted] : support::notWholeNumbers(known)) {
            SCOPED_TRACE(std::string(name) + " " + what);
            boxes.clear();
            edit->setText(pasted);
            trigger(f, "Apply");
            EXPECT_EQ(boxTexts(), QStringList{QStringLiteral(
                                      "Automation Index must refer to an existing point")});
            EXPECT_EQ(f->focusWidget(), edit);
            EXPECT_EQ(count("SELECT COUNT(*) FROM TC_TEST"), 0);
        }
    }
    boxes.clear();
    child<QLineEdit>(f, "EditObjNumber")->setText(QStringLiteral(" 051"));
    child<QLineEdit>(f, "EditObjNumber1")->setText(QStringLiteral("41 "));
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(db().scalar("SELECT typeof(AUTOM_INDEX_TC) || ' ' || AUTOM_INDEX_TC || ' ' || "
                          "typeof(AUTOM_INDEX_SP) || ' ' || AUTOM_INDEX_SP FROM TC_TEST")
                  .toText(),
              "integer 51 integer 41");
}

TEST_F(TCTestEditor, HoldsAtMostTwentyPairs)
{
    for (int i = 0; i < 19; ++i)
        db().execute("INSERT INTO TC_TEST (AUTOM_INDEX_TC, AUTOM_INDEX_SP) VALUES (51, 41)");
    auto *f = open<TFormTCTest>();
    trigger(f, "Add");
    type(f, "EditObjNumber", QStringLiteral("51"));
    type(f, "EditObjNumber1", QStringLiteral("41"));
    trigger(f, "Apply");
    ASSERT_EQ(count("SELECT COUNT(*) FROM TC_TEST"), 20);
    // The 21st Add leaves the editor on the pair it shows.
    trigger(f, "Add");
    EXPECT_EQ(child<QLineEdit>(f, "EditObjNumber")->text(), QStringLiteral("51"));
    EXPECT_FALSE(f->IsModified());
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TC_TEST"), 19);
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(TCTestEditor, IndexEditsTakeDigitsOnly)
{
    auto *f = open<TFormTCTest>();
    trigger(f, "Add");
    for (const char *name : {"EditObjNumber", "EditObjNumber1"}) {
        type(f, name, QStringLiteral("5x-1 "));
        EXPECT_EQ(child<QLineEdit>(f, name)->text(), QStringLiteral("51")) << name;
    }
}

} // namespace
} // namespace plantforge::test
