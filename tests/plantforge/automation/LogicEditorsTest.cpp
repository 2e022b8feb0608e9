// The AND and SRR logic editors: the output point with its centre rows and the logic row,
// saved, shown again and deleted together; the contributors' and inputs' checks in order.
#include "AutomationFixture.h"

#include "plantforge/automation/TFormLogicheAnd.h"
#include "plantforge/automation/TFormLogicheSrr.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace plantforge::test {
namespace {

class LogicEditors : public AutomationTest
{
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        singlePoint(501, 41, "breaker open");
        singlePoint(502, 42, "breaker closed");
        singlePoint(503, 43, "wired input", 0);
        for (int i = 0; i < 9; ++i)
            singlePoint(600 + i, 61 + i, "srr input");
    }
    // The logic row of the point made last, by its columns.
    long long logicValue(const char *table, const char *column)
    {
        return value(std::string("SELECT L.") + column + " FROM " + table +
                     " AS L, SINGLEPOINTINFORMATION AS S WHERE L.ID_PT = S.ID AND "
                     "S.TIPOPUNTO = 20");
    }
    void typeIp(QWidget *f, const char *frame, const char *address)
    {
        const QStringList octets = QString::fromLatin1(address).split(u'.');
        for (int i = 0; i < 4; ++i)
            type(f, (std::string(frame) + "_Edit" + std::to_string(i + 1)).c_str(),
                 i < octets.size() ? octets[i] : QString());
    }
};

TEST_F(LogicEditors, AndLogicIsSavedShownAgainAndDeletedWithItsRows)
{
    auto *f = open<TFormLogicheAnd>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Logiche And"));
    trigger(f, "Add");
    EXPECT_TRUE(child<QRadioButton>(f, "RadioBtnLocale1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(f, "RadioBtnLocale2")->isChecked());
    EXPECT_EQ(textOf(f, "EditTmoRem1"), QStringLiteral("10"));
    EXPECT_EQ(textOf(f, "EditObjNumber1"), QString());
    type(f, "EditObjNumber1", QStringLiteral("41"));
    EXPECT_EQ(textOf(f, "EditDescr1"), QStringLiteral("breaker open"));
    click(f, "RadioBtnRemote2");
    EXPECT_TRUE(child<QWidget>(f, "PanelRem2")->isVisible());
    EXPECT_FALSE(child<QWidget>(f, "PanelLoc2")->isVisible());
    type(f, "EditObjNTestFrame2", QStringLiteral("42"));
    EXPECT_EQ(textOf(f, "EditDescrTestFrame2"), QStringLiteral("breaker closed"));
    typeIp(f, "FrameEditRemIp2", "10.0.0.7");
    type(f, "EditCARem2", QStringLiteral("12"));
    type(f, "EditIOARem2", QStringLiteral("3001"));
    type(f, "EditTmoRem2", QStringLiteral("25"));
    QTest::keyClicks(child<QPlainTextEdit>(f, "MemoDescr"), QStringLiteral("and out"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());

    // The output point, its six centre rows and its logic row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 20 AND "
                    "WTT = 0 AND Descrizione = 'and out' AND Gruppo IS NULL"),
              1);
    const long long pointIndex =
        value("SELECT INDICESPI FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 20");
    EXPECT_EQ(pointIndex, 609); // the next after the highest point index
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 609 AND TIPO_PT = 0"), 6);
    EXPECT_EQ(logicValue("LOGICHE_AND", "AUTOM_IDX_LOC1"), 41);
    EXPECT_EQ(logicValue("LOGICHE_AND", "LOC_REM_1"), 0);
    EXPECT_EQ(logicValue("LOGICHE_AND", "LOC_REM_2"), -1);
    EXPECT_EQ(logicValue("LOGICHE_AND", "AUTOM_IDX_TESTFRAME_2"), 42);
    EXPECT_EQ(logicValue("LOGICHE_AND", "CA_REM2"), 12);
    EXPECT_EQ(logicValue("LOGICHE_AND", "IOA_REM2"), 3001);
    EXPECT_EQ(logicValue("LOGICHE_AND", "TMO_REM2"), 25);
    EXPECT_EQ(logicValue("LOGICHE_AND", "TMO_REM1"), 10);
    EXPECT_EQ(db().scalar("SELECT IP_REM2 FROM LOGICHE_AND").toText(), "10.0.0.7");
    EXPECT_TRUE(db().scalar("SELECT IP_REM1 FROM LOGICHE_AND").isNull());

    // Shown again in a fresh editor: contributor 2 remote with what was typed.
    auto *again = open<TFormLogicheAnd>();
    EXPECT_TRUE(child<QRadioButton>(again, "RadioBtnRemote2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(again, "RadioBtnLocale1")->isChecked());
    EXPECT_TRUE(child<QWidget>(again, "PanelRem2")->isVisible());
    EXPECT_EQ(textOf(again, "FrameEditRemIp2_Edit4"), QStringLiteral("7"));
    EXPECT_EQ(textOf(again, "EditDescr1"), QStringLiteral("breaker open"));
    EXPECT_FALSE(again->IsModified());

    // Switched back to local, the remote columns are saved again unchanged.
    click(again, "RadioBtnLocale2");
    type(again, "EditObjNumber2", QStringLiteral("42"));
    trigger(again, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(logicValue("LOGICHE_AND", "LOC_REM_2"), 0);
    EXPECT_EQ(logicValue("LOGICHE_AND", "CA_REM2"), 12);
    EXPECT_EQ(logicValue("LOGICHE_AND", "AUTOM_IDX_LOC2"), 42);

    trigger(again, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_AND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 20"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 609"), 0);
    // The input points keep their rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 12);
}

struct AndCase
{
    const char *name;
    bool remote1, remote2;
    const char *local1, *local2, *remote1Index, *remote2Index;
    const char *ip1, *ip1Eth2, *ca1, *ioa1;
    const char *message; // empty: saved
    const char *focus;
};

const AndCase kAndCases[] = {
    {"BothLocal", false, false, "41", "42", "", "", "", "", "", "", "", ""},
    {"FirstEmpty", false, false, "", "42", "", "", "", "", "", "",
     "Automation Index must be not null", "EditObjNumber1"},
    {"NoCandidate", false, false, "41", "99", "", "", "", "", "", "",
     "Automation Index must refer to an existing point", "EditObjNumber2"},
    // Any source is a candidate, the wired input too.
    {"WiredInput", false, false, "43", "41", "", "", "", "", "", "", "", ""},
    {"LocalAndRemoteSameIndex", false, true, "41", "", "", "41", "", "", "", "",
     "Duplicated Automation Index", "EditObjNTestFrame2"},
    {"LeadingZeroIsItsNumber", false, false, "041", "41", "", "", "", "", "", "",
     "Duplicated Automation Index", "EditObjNumber2"},
    {"RemoteWithoutAddress", true, false, "", "42", "41", "", "10.0.0", "", "5", "6",
     "Remote IP Address missing", "FrameEditRemIp1"},
    {"RemoteSecondAddressOnly", true, false, "", "42", "41", "", "", "10.0.0.2", "5", "6", "", ""},
    {"RemoteWithoutCa", true, false, "", "42", "41", "", "10.0.0.1", "", "", "6",
     "CA and IOA Must be not null", "EditCARem1"},
    {"RemoteWithoutIoa", true, false, "", "42", "41", "", "10.0.0.1", "", "5", "",
     "CA and IOA Must be not null", "EditIOARem1"},
};

class AndChecks : public LogicEditors, public testing::WithParamInterface<AndCase>
{
};

TEST_P(AndChecks, RefuseTheFirstFaultyControlAndWriteNothing)
{
    const AndCase &c = GetParam();
    auto *f = open<TFormLogicheAnd>();
    trigger(f, "Add");
    if (c.remote1)
        click(f, "RadioBtnRemote1");
    if (c.remote2)
        click(f, "RadioBtnRemote2");
    type(f, "EditObjNumber1", QLatin1String(c.local1));
    type(f, "EditObjNumber2", QLatin1String(c.local2));
    type(f, "EditObjNTestFrame1", QLatin1String(c.remote1Index));
    type(f, "EditObjNTestFrame2", QLatin1String(c.remote2Index));
    typeIp(f, "FrameEditRemIp1", c.ip1);
    typeIp(f, "FrameEditRemIp1_ETH2", c.ip1Eth2);
    type(f, "EditCARem1", QLatin1String(c.ca1));
    type(f, "EditIOARem1", QLatin1String(c.ioa1));
    trigger(f, "Apply");
    if (!*c.message) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_AND"), 1);
        return;
    }
    EXPECT_EQ(shown(), QStringList{QLatin1String(c.message)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_AND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 20"), 0);
    QWidget *focus = f->focusWidget();
    ASSERT_NE(focus, nullptr);
    const QString name = QLatin1String(c.focus);
    EXPECT_TRUE(focus->objectName() == name ||
                (focus->parentWidget() && focus->parentWidget()->objectName() == name) ||
                focus->objectName().startsWith(name + QStringLiteral("_Edit")))
        << focus->objectName().toStdString();
    EXPECT_TRUE(f->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Contributors, AndChecks, testing::ValuesIn(kAndCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LogicEditors, AtMostTenAndLogics)
{
    for (int i = 0; i < 10; ++i) {
        const long long id = singlePoint(700 + i, 0, "logic", 20);
        db().execute("INSERT INTO LOGICHE_AND (ID_PT, AUTOM_IDX_LOC1, AUTOM_IDX_LOC2) "
                     "VALUES (?, 41, 42)",
                     {id});
    }
    auto *f = open<TFormLogicheAnd>();
    trigger(f, "Add");
    EXPECT_FALSE(f->IsModified());
    EXPECT_EQ(f->CurrentKeyText().isEmpty(), false);
}

// A click on a time-out button or a contributor's choice marks the shown record modified, even
// where the value is at its limit or the choice already made.
TEST_F(LogicEditors, AndClicksMarkTheRecordEvenWhereNothingChanges)
{
    struct Case
    {
        const char *button;
        bool remote; // both contributors
        int timeout; // both contributors
    };
    const Case cases[] = {{"BtnUpTmoRem1", true, 30},    {"BtnDwTmoRem1", true, 1},
                          {"BtnUpTmoRem2", true, 30},    {"BtnDwTmoRem2", true, 1},
                          {"BtnUpTmoRem1", true, 12},    {"RadioBtnLocale1", false, 10},
                          {"RadioBtnRemote2", true, 10}};
    const long long id = singlePoint(700, 0, "logic", 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button + std::to_string(c.timeout));
        db().execute("DELETE FROM LOGICHE_AND");
        db().execute("INSERT INTO LOGICHE_AND (ID_PT, LOC_REM_1, LOC_REM_2, AUTOM_IDX_LOC1, "
                     "AUTOM_IDX_LOC2, AUTOM_IDX_TESTFRAME_1, AUTOM_IDX_TESTFRAME_2, TMO_REM1, "
                     "TMO_REM2) VALUES (?, ?, ?, 41, 42, 41, 42, ?, ?)",
                     {id, c.remote, c.remote, c.timeout, c.timeout});
        auto *f = open<TFormLogicheAnd>();
        ASSERT_FALSE(f->IsModified());
        // Large enough for the layout to give the buttons their height.
        f->resize(1600, 1200);
        QApplication::processEvents();
        QAbstractButton *b = child<QAbstractButton>(f, c.button);
        ASSERT_TRUE(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        EXPECT_TRUE(f->IsModified());
        EXPECT_TRUE(child<QWidget>(f, "ButtonApply")->isEnabled());
    }
}

TEST_F(LogicEditors, SrrLogicIsSavedWithItsInputsAndTimersAndDeleted)
{
    auto *f = open<TFormLogicheSrr>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("SRR Logics"));
    trigger(f, "Add");
    EXPECT_EQ(textOf(f, "ETmrScattoFase"), QStringLiteral("1500"));
    EXPECT_EQ(textOf(f, "EditMaintRRA"), QStringLiteral("10"));
    for (int i = 0; i < 9; ++i)
        type(f, ("EditObjNumber" + std::to_string(i + 1)).c_str(), QString::number(61 + i));
    EXPECT_EQ(textOf(f, "EditDescr9"), QStringLiteral("srr input"));
    click(f, "DwnTmrScattoFase");
    type(f, "EditMaintRRA", QStringLiteral("4"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    // The columns follow the edits' order, not the table's.
    const char *const columns[] = {"DS1_SC_4_OBJ",  "DS1_SC_8_OBJ",  "DS1_SC_12_OBJ",
                                   "DS2_SC_4_OBJ",  "DS2_SC_8_OBJ",  "DS2_SC_12_OBJ",
                                   "DISC_POLI_OBJ", "CMD_ALTRE_PROT_OBJ", "BLK_TELESCATTO_OBJ"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(logicValue("LOGICHE_SRR", columns[i]), 61 + i) << columns[i];
    EXPECT_EQ(logicValue("LOGICHE_SRR", "TMR_RICADUTA"), 1400);
    EXPECT_EQ(logicValue("LOGICHE_SRR", "TMR_MAINT"), 4);

    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_SRR"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 20"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 12);
}

struct SrrCase
{
    const char *name;
    const char *inputs[9];
    const char *message;
    const char *focus;
};

const SrrCase kSrrCases[] = {
    {"NoCandidateBeforeLaterEmpty",
     {"61", "99", "63", "", "65", "66", "67", "68", "69"},
     "Automation Index must refer to an existing point",
     "EditObjNumber2"},
    {"SameIndexTwice",
     {"61", "62", "63", "64", "65", "66", "63", "68", "69"},
     "Duplicated Automation Index",
     "EditObjNumber7"},
    {"LastEmpty",
     {"61", "62", "63", "64", "65", "66", "67", "68", ""},
     "Automation Index must be not null",
     "EditObjNumber9"},
};

class SrrChecks : public LogicEditors, public testing::WithParamInterface<SrrCase>
{
};

TEST_P(SrrChecks, RefuseTheFirstFaultyInput)
{
    const SrrCase &c = GetParam();
    auto *f = open<TFormLogicheSrr>();
    trigger(f, "Add");
    for (int i = 0; i < 9; ++i)
        type(f, ("EditObjNumber" + std::to_string(i + 1)).c_str(), QLatin1String(c.inputs[i]));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QLatin1String(c.message)});
    ASSERT_NE(f->focusWidget(), nullptr);
    EXPECT_EQ(f->focusWidget()->objectName(), QLatin1String(c.focus));
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_SRR"), 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SrrChecks, testing::ValuesIn(kSrrCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct AutomIndexCase
{
    const char *name;
    const char *index;
    const char *message;
};

// The output point's own automation index: any free number up to 16777215.
const AutomIndexCase kAutomIndexCases[] = {
    {"Free", "70000", ""},
    {"Taken", "42", "Automation index not unique"},
    {"TooHigh", "16777216", "Automation index must be between 1 and 65535"},
};

class OutputIndex : public LogicEditors, public testing::WithParamInterface<AutomIndexCase>
{
};

TEST_P(OutputIndex, IsFreeAndInRange)
{
    const AutomIndexCase &c = GetParam();
    auto *f = open<TFormLogicheAnd>();
    trigger(f, "Add");
    type(f, "EditObjNumber1", QStringLiteral("41"));
    type(f, "EditObjNumber2", QStringLiteral("42"));
    type(f, "EditAutomIndex", QLatin1String(c.index));
    trigger(f, "Apply");
    if (!*c.message) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = 70000"), 6);
        return;
    }
    EXPECT_EQ(shown(), QStringList{QLatin1String(c.message)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGICHE_AND"), 0);
}

INSTANTIATE_TEST_SUITE_P(AutomationIndex, OutputIndex, testing::ValuesIn(kAutomIndexCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test
