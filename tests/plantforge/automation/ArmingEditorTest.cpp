// The arming editor and its summary: the release command following the load, the checks in
// the order of the edits, and the summary of the stored rows.
#include "AutomationFixture.h"

#include "plantforge/automation/TFormArmamentiNew.h"
#include "support/ModalHelper.h"

#include <QPushButton>

namespace plantforge::test {
namespace {

class ArmingEditor : public AutomationTest
{
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        singlePoint(500, 51, "load armed");
        for (int i = 0; i < 4; ++i)
            singlePoint(501 + i, 52 + i, "reception", 10, true);
        point("BITSTRING32BIT_OUTPUT", "INDICEBITOUT", 600, 10, 61, "trigger one");
        point("BITSTRING32BIT_OUTPUT", "INDICEBITOUT", 601, 10, 62, "trigger two");
        const long long board = card(26, 0, 3);
        cardCommand(700, 71, "open feeder", board);
        cardCommand(701, 72, "open other", board);
        point("SINGLECOMMAND", "INDICESC", 710, 10, 311, "logical open");
        point("SINGLECOMMAND", "INDICESC", 711, 10, 312, "logical release");
        point("SINGLECOMMAND", "INDICESC", 712, 10, 321, "automation command");
        db().execute(
            "INSERT INTO CARICHI_LOGICI (SC_OPEN_LOGICO, SC_RESTORE_LOGICO) VALUES (311, 312)");
    }
    bool readOnly(QWidget *f, const char *name) { return child<QLineEdit>(f, name)->isReadOnly(); }
};

TEST_F(ArmingEditor, ReleaseCommandFollowsTheLoad)
{
    auto *f = open<TFormArmamentiNew>();
    trigger(f, "Add");
    EXPECT_TRUE(readOnly(f, "EditCmdSbl"));
    type(f, "EditCmd1", QStringLiteral("311"));
    EXPECT_EQ(textOf(f, "EditDescr2"), QStringLiteral("logical open"));
    EXPECT_EQ(textOf(f, "EditCmdSbl"), QStringLiteral("312"));
    EXPECT_EQ(textOf(f, "EditDescr8"), QStringLiteral("logical release"));
    EXPECT_TRUE(readOnly(f, "EditCmdSbl"));
    EXPECT_FALSE(readOnly(f, "EditAlarmCmdAp"));
    type(f, "EditAlarmCmdAp", QStringLiteral("053"));
    EXPECT_EQ(textOf(f, "EditDescr6"), QStringLiteral("reception"));
    type(f, "EditCmd1", QStringLiteral("321"));
    EXPECT_EQ(textOf(f, "EditCmdSbl"), QString());
    EXPECT_FALSE(readOnly(f, "EditCmdSbl"));
    type(f, "EditCmdSbl", QStringLiteral("71"));
    EXPECT_EQ(textOf(f, "EditDescr8"), QStringLiteral("open feeder"));
    type(f, "EditCmd1", QString());
    for (const char *name : {"EditCmdSbl", "EditAlarmCmdAp", "EditAlarmCmdSbl"}) {
        EXPECT_EQ(textOf(f, name), QString()) << name;
        EXPECT_TRUE(readOnly(f, name)) << name;
    }
}

struct ArmingCase
{
    const char *name;
    const char *bitstring, *load, *armed, *testFrame, *multicast, *cmdOpen, *cmdRelease,
        *release;
    const char *message; // empty: saved
    const char *focus;
};

// Row 1 stored: bitstring 62, load 71 with release 321, armed state 55.
const ArmingCase kArmingCases[] = {
    {"LogicalLoad", "61", "311", "51", "52", "53", "54", "", "", "", ""},
    {"NoBitstring", "", "311", "51", "", "", "", "", "", "Trigger bitstring not configured",
     "EditBitStr1"},
    {"BitstringOfAnotherRow", "62", "311", "51", "", "", "", "", "", "Duplicated Automation Index",
     "EditBitStr1"},
    {"NoLoad", "61", "", "51", "", "", "", "", "", "Load not configured", "EditCmd1"},
    {"LoadIsAnotherRowsRelease", "61", "321", "51", "", "", "", "", "",
     "Duplicated Automation Index", "EditCmd1"},
    {"NoArmedState", "61", "311", "", "", "", "", "", "", "Alarm not configured", "EditAlarm1"},
    {"ArmedStateOfAnotherRow", "61", "311", "55", "", "", "", "", "",
     "Duplicated Automation Index", "EditAlarm1"},
    {"TestFrameWithoutTimeTag", "61", "311", "52", "51", "", "", "", "",
     "Automation Index must refer to an existing point", "EditAlarmTF"},
    {"SameStateTwice", "61", "311", "52", "", "52", "", "", "", "Duplicated Automation Index",
     "EditAlarmMCast"},
    {"ReleaseReceptionWithoutRelease", "61", "72", "51", "", "", "", "54", "",
     "TC not configured", "EditCmdSbl"},
    {"ReleaseNoCandidate", "61", "72", "51", "", "", "", "", "311",
     "Automation Index must refer to an existing point", "EditCmdSbl"},
    // Another row's numbers are met by their number, whatever the leading zeros typed.
    {"LoadOfAnotherRowWithLeadingZero", "61", "071", "51", "", "", "", "", "",
     "Duplicated Automation Index", "EditCmd1"},
    {"ArmedStateOfAnotherRowWithLeadingZero", "61", "311", "055", "", "", "", "", "",
     "Duplicated Automation Index", "EditAlarm1"},
};

class ArmingChecks : public ArmingEditor, public testing::WithParamInterface<ArmingCase>
{
};

TEST_P(ArmingChecks, RefuseTheFirstFaultyEditOrSave)
{
    const ArmingCase &c = GetParam();
    db().execute("INSERT INTO ARMAMENTI (OBJ_NUM_BITSTRING, OBJ_NUM_CARICO, OBJ_NUM_SC_SBLOCCO, "
                 "OBJ_NUM_SP_ARMATO) VALUES (62, 71, 321, 55)");
    auto *f = open<TFormArmamentiNew>();
    trigger(f, "Add");
    const std::pair<const char *, const char *> typed[] = {
        {"EditBitStr1", c.bitstring},    {"EditCmd1", c.load},
        {"EditAlarm1", c.armed},         {"EditAlarmTF", c.testFrame},
        {"EditAlarmMCast", c.multicast}, {"EditAlarmCmdAp", c.cmdOpen},
        {"EditAlarmCmdSbl", c.cmdRelease}, {"EditCmdSbl", c.release}};
    for (const auto &[name, text] : typed)
        if (*text)
            type(f, name, QLatin1String(text));
    trigger(f, "Apply");
    if (!*c.message) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM ARMAMENTI WHERE OBJ_NUM_BITSTRING = 61 AND "
                        "OBJ_NUM_CARICO = 311 AND OBJ_NUM_SC_SBLOCCO = 312 AND "
                        "OBJ_NUM_SP_ARMATO = 51 AND OBJ_NUM_SP_TESTFRAME = 52 AND "
                        "OBJ_NUM_SP_MULTICAST = 53 AND OBJ_NUM_SP_CMD_OP = 54 AND "
                        "OBJ_NUM_SP_CMD_SB IS NULL"),
                  1);
        return;
    }
    EXPECT_EQ(shown(), QStringList{QLatin1String(c.message)});
    ASSERT_NE(f->focusWidget(), nullptr);
    EXPECT_EQ(f->focusWidget()->objectName(), QLatin1String(c.focus));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARMAMENTI"), 1);
}

INSTANTIATE_TEST_SUITE_P(Edits, ArmingChecks, testing::ValuesIn(kArmingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ArmingEditor, ResumeShowsTheStoredRowsOnceNothingIsUnsaved)
{
    db().execute("INSERT INTO ARMAMENTI (OBJ_NUM_BITSTRING, OBJ_NUM_CARICO) VALUES (61, 71)");
    db().execute("INSERT INTO ARMAMENTI (OBJ_NUM_BITSTRING, OBJ_NUM_CARICO) VALUES (62, 321)");
    db().execute("INSERT INTO ARMAMENTI (OBJ_NUM_BITSTRING) VALUES (63)");
    auto *f = open<TFormArmamentiNew>();
    auto *resume = child<QPushButton>(f, "BtnResume");
    // The form's timer decides within a tick or two; a loaded machine may take longer.
    QTRY_VERIFY_WITH_TIMEOUT(resume->isEnabled(), 5000);
    type(f, "EditAlarm1", QStringLiteral("51"));
    QTRY_VERIFY_WITH_TIMEOUT(!resume->isEnabled(), 5000);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(resume->isEnabled(), 5000);

    QStringList rows;
    support::DialogAnswers answers;
    answers.on(QStringLiteral("FormArmamenti"), [&rows](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Armamenti"));
        for (int n = 1; n <= 4; ++n) {
            const auto text = [&d, n](const char *stem) {
                return d.findChild<QLineEdit *>(QLatin1String(stem) + QString::number(n))->text();
            };
            rows << text("EditBitStr") + u'|' + text("EditBitStrdescr") + u'|' + text("EditCmd") +
                        u'|' + text("EditDescr");
        }
        d.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
    });
    resume->click();
    // An automation command that is no logical load's open command has no description here.
    EXPECT_EQ(rows, (QStringList{"61|trigger one|71|open feeder", "62|trigger two|321|",
                                 "63||0|", "|||"}));
}

TEST_F(ArmingEditor, RowIsShownAgainAndDeletedAlone)
{
    db().execute("INSERT INTO ARMAMENTI (OBJ_NUM_BITSTRING, OBJ_NUM_CARICO, OBJ_NUM_SC_SBLOCCO, "
                 "OBJ_NUM_SP_ARMATO) VALUES (62, 71, 321, 55)");
    auto *f = open<TFormArmamentiNew>();
    trigger(f, "Add");
    const std::pair<const char *, const char *> typed[] = {
        {"EditBitStr1", "61"}, {"EditCmd1", "311"},      {"EditAlarm1", "51"},
        {"EditAlarmTF", "52"}, {"EditAlarmMCast", "53"}, {"EditAlarmCmdAp", "54"}};
    for (const auto &[name, text] : typed)
        type(f, name, QLatin1String(text));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());

    auto *again = open<TFormArmamentiNew>();
    EXPECT_EQ(textOf(again, "EditBitStr1"), QStringLiteral("62"));
    trigger(again, "MoveLast");
    for (const auto &[name, text] : typed)
        EXPECT_EQ(textOf(again, name), QLatin1String(text)) << name;
    EXPECT_EQ(textOf(again, "EditCmdSbl"), QStringLiteral("312"));
    EXPECT_EQ(textOf(again, "EditDescr2"), QStringLiteral("logical open"));
    trigger(again, "Delete");
    EXPECT_EQ(column("SELECT OBJ_NUM_BITSTRING FROM ARMAMENTI"), std::vector<long long>{62});
}

// The edits, their descriptions and the column headings follow a shown record; the captions
// beside the edits stay as they are.
TEST_F(ArmingEditor, CaptionsStayWhileTheEditsFollowTheRecord)
{
    auto *f = open<TFormArmamentiNew>();
    const char *const captions[] = {"LabelBitStr",     "LabelCmd",        "LabelAlarm",
                                    "LabelAlarmTF",    "LabelAlarmMCast", "LabelAlarmCmdAp",
                                    "LabelAlarmCmdSbl", "LabelCmdSbl"};
    const char *const following[] = {"EditBitStr1", "EditCmd1",     "EditAlarm1",  "EditAlarmTF",
                                     "EditAlarmMCast", "EditAlarmCmdAp", "EditAlarmCmdSbl",
                                     "EditCmdSbl",  "EditDescr1",   "EditDescr8",  "LabelAutInd1",
                                     "LabelDesc1",  "LabelAutInd2", "LabelDesc2"};
    for (bool shownRecord : {false, true}) {
        SCOPED_TRACE(shownRecord ? "added" : "no record");
        if (shownRecord)
            trigger(f, "Add");
        for (const char *name : captions)
            EXPECT_TRUE(child<QWidget>(f, name)->isEnabled()) << name;
        for (const char *name : following)
            EXPECT_EQ(child<QWidget>(f, name)->isEnabled(), shownRecord) << name;
    }
}

TEST_F(ArmingEditor, HoldsSixtyFourRows)
{
    // Rows of other numbers, so the new row's checks pass.
    for (int i = 0; i < 63; ++i)
        db().execute("INSERT INTO ARMAMENTI (OBJ_NUM_BITSTRING, OBJ_NUM_CARICO, "
                     "OBJ_NUM_SP_ARMATO) VALUES (?, ?, ?)",
                     {1000 + i, 2000 + i, 3000 + i});
    auto *f = open<TFormArmamentiNew>();
    trigger(f, "Add");
    type(f, "EditBitStr1", QStringLiteral("61"));
    type(f, "EditCmd1", QStringLiteral("311"));
    type(f, "EditAlarm1", QStringLiteral("51"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    ASSERT_EQ(count("SELECT COUNT(*) FROM ARMAMENTI"), 64);
    // The 65th is not begun: the shown row stays as stored.
    trigger(f, "Add");
    EXPECT_FALSE(f->IsModified());
    EXPECT_EQ(textOf(f, "EditBitStr1"), QStringLiteral("61"));
    trigger(f, "Apply");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARMAMENTI"), 64);
}

} // namespace
} // namespace plantforge::test
