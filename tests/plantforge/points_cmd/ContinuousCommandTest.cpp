// The continuous single command and its feedback single point: the rows a new command and
// its point land in, their proposals, the checks of the point against the plant and against
// its own command, a refused save and the delete.
#include "CommandFixture.h"

#include "plantforge/points_cmd/Tfrm_tc_single_cont.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace plantforge::test {
namespace {

class ContinuousCommand : public CommandTest
{
public:
    void SetUp() override
    {
        CommandTest::SetUp();
        // Two buffered datasets and an unbuffered one.
        db().execute("INSERT INTO DATASET_LIST (ID, TYPE, INDX) VALUES (5, 1, 1), (6, 1, 2), "
                     "(7, 3, 1)");
    }
    static void typeFeedbackIec(QWidget *form, long long iec)
    {
        QLineEdit *e = child<QLineEdit>(form, "EditStructAddrSP");
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClicks(e, QStringLiteral("%1").arg(iec, 8, 10, QLatin1Char('0')));
    }
    // A new command on the contact card at position 3 with the command's IEC index typed.
    QWidget *addCommand(bool timeTagged, long long iec)
    {
        QWidget *f = timeTagged ? static_cast<QWidget *>(open<Tfrm_tc_single_cont_wtt>())
                                : static_cast<QWidget *>(open<Tfrm_tc_single_cont>());
        trigger(f, "Add");
        QTest::keyClicks(child<QPlainTextEdit>(f, "MemoDescr"), QStringLiteral("pump 2"));
        chooseCard(f, 0);
        EXPECT_TRUE(pick(f, 3).shown);
        typeIec(f, iec);
        return f;
    }
    std::string feedbackRows(int point)
    {
        return "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = " + std::to_string(point);
    }
};

struct TwinCase
{
    const char *name;
    bool timeTagged;
};
class ContinuousTwin : public ContinuousCommand, public testing::WithParamInterface<TwinCase>
{
};

TEST_P(ContinuousTwin, ANewCommandWritesItsFeedbackPointAndDeleteTakesBothAway)
{
    const bool wtt = GetParam().timeTagged;
    plant(1, 0);
    card(26, 0, 4);
    // A single point of the plant (index 40, address 500 in centre A), which stays.
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (40, 0)");
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                 "VALUES (40, 0, 500, 1, 9)");
    const long long existing = value("SELECT ID FROM SINGLEPOINTINFORMATION");

    QWidget *f = addCommand(wtt, 300);
    // The point after the plant's most recent single point.
    EXPECT_EQ(child<QLineEdit>(f, "EditSP")->text(), QStringLiteral("501"));
    type(f, "EditAutomIndex_SP", QStringLiteral("77"));
    // Centre B's feedback point takes an unbuffered dataset.
    showTab(f, 1);
    click(child<QWidget>(f, "GroupBoxMirror"), "RBUnBuff");
    showTab(f, 0);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());

    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND WHERE INDICESC = 41 AND TIPOPUNTO = 0 "
                    "AND DESCRIZIONE = 'pump 2' AND WTT " + std::string(wtt ? "<> 0" : "= 0")),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 41 AND IEC_ADDR = 300 AND "
                    "TIPO_PT = " + std::to_string(wtt ? 24 : 13)),
              6);
    const long long feedbackId =
        value("SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 42 AND WTT = 0");
    EXPECT_NE(feedbackId, 42);
    EXPECT_EQ(value("SELECT INDICESP FROM TELECOMANDOSINGOLOCONTINUO"), feedbackId);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELECOMANDOSINGOLOCONTINUO AS D, SINGLECOMMAND AS S, "
                    "OCCUPAZIONEPOSIZIONEPUNTI AS O WHERE D.INDICESC = S.ID AND "
                    "O.ID_OCCUPAZIONE = D.Id_Occupazione AND O.POSIZIONE = 3"),
              1);
    EXPECT_EQ(count(feedbackRows(42) + " AND IEC_ADDR = 501 AND AUTOM_INDX = 77 AND TIPO_PT = 1 "
                                       "AND TREAT = 0"),
              6);
    EXPECT_EQ(column("SELECT DATASET_ID FROM IEC_ADDR_LIST WHERE ID_PT = 42 ORDER BY CENTRO"),
              (std::vector<long long>{5, 7, 5, 5, 5, 5}));

    boxes.clear();
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELECOMANDOSINGOLOCONTINUO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
    EXPECT_EQ(column("SELECT ID FROM SINGLEPOINTINFORMATION"), std::vector<long long>{existing});
    EXPECT_EQ(column("SELECT ID_PT FROM IEC_ADDR_LIST"), std::vector<long long>{40});
}

INSTANTIATE_TEST_SUITE_P(Twins, ContinuousTwin,
                         testing::Values(TwinCase{"Normal", false}, TwinCase{"WithTimeTag", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The point's automation index edit takes any number of digits: one past every range is
// refused with the conversion error and does not replace the stored index with "none".
TEST_F(ContinuousCommand, AnAutomationIndexPastEveryRangeKeepsTheStoredOne)
{
    plant(1, 0);
    card(26, 0, 4);
    QWidget *f = addCommand(false, 300);
    type(f, "EditAutomIndex_SP", QStringLiteral("77"));
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    const std::string stored = "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = 77";
    ASSERT_EQ(count(stored), 6);
    const std::vector<long long> indexes =
        column("SELECT AUTOM_INDX FROM IEC_ADDR_LIST ORDER BY ID_PT, CENTRO");
    for (const QString &text : {QStringLiteral("18446744073709551617"), QString(300, u'9')}) {
        SCOPED_TRACE(text.left(24).toStdString());
        boxes.clear();
        type(f, "EditAutomIndex_SP", text);
        type(f, "EditAutomIndex", QStringLiteral("0"));
        trigger(f, "Apply");
        EXPECT_EQ(boxTexts(),
                  QStringList{QStringLiteral("'%1' is not a valid integer value").arg(text)});
        EXPECT_EQ(count(stored), 6);
        EXPECT_EQ(column("SELECT AUTOM_INDX FROM IEC_ADDR_LIST ORDER BY ID_PT, CENTRO"), indexes);
        ASSERT_NE(f->focusWidget(), nullptr);
        EXPECT_EQ(f->focusWidget()->objectName(), QStringLiteral("EditAutomIndex_SP"));
    }
}

// Protocol version 2: the command and its point are proposed the two addresses after the
// plant's highest, and neither lands in the reserved addresses.
TEST_F(ContinuousCommand, UnderVersion2TheCommandAndItsPointAreProposedDistinctAddresses)
{
    plant(2, 0);
    card(26, 0, 4);
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) "
                 "VALUES (9000, 0, 199999, 1)");
    auto *f = open<Tfrm_tc_single_cont>();
    trigger(f, "Add");
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("200000"));
    EXPECT_EQ(child<QLineEdit>(f, "EditSP")->text(), QStringLiteral("200065"));
    chooseCard(f, 0);
    pick(f, 3);
    // The feedback point's time tag under version 2 keeps the proposal; TIPO_PT is 0.
    click(f, "CheckBoxSP");
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    const long long sp = value("SELECT INDICESPI FROM SINGLEPOINTINFORMATION WHERE WTT <> 0");
    EXPECT_EQ(count(feedbackRows(int(sp)) + " AND IEC_ADDR = 200065 AND TIPO_PT = 0"), 6);
}

// The feedback point is checked like any point: against the plant and against its command,
// whose rows are not in the table yet. Nothing of a refused save is written.
struct RefusalCase
{
    const char *name;
    long long feedbackIec;     // 0: keep the proposal
    const char *feedbackAutom; // typed into the point's automation index
    const char *commandAutom;
    const char *box;
};
const RefusalCase kRefusals[] = {
    {"AddressOfItsOwnCommand", 300, "0", "0", "Point Index not unique"},
    {"AddressOfAnotherPoint", 700, "0", "0", "Point Index not unique"},
    {"NoAddress", -1, "0", "0", "Point index must be 1 to 16777215"},
    {"AutomationIndexOfAnotherPoint", 0, "9", "0", "Automation index not unique"},
    {"AutomationIndexOfItsOwnCommand", 0, "55", "55", "Automation index not unique"},
};
class ContinuousRefusal : public ContinuousCommand,
                          public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(ContinuousRefusal, TheSaveIsRefusedAndNothingIsWritten)
{
    const RefusalCase &k = GetParam();
    plant(2, 0);
    card(26, 0, 4);
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                 "VALUES (9000, 0, 700, 1, 9)");
    QWidget *f = addCommand(false, 300);
    type(f, "EditAutomIndex", QLatin1String(k.commandAutom));
    type(f, "EditAutomIndex_SP", QLatin1String(k.feedbackAutom));
    if (k.feedbackIec > 0)
        typeFeedbackIec(f, k.feedbackIec);
    else if (k.feedbackIec < 0)
        type(f, "EditSP", QString());
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QLatin1String(k.box)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContinuousRefusal, testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

// A save the database refuses at the detail row rolls back the feedback point too; the next
// Apply writes the command and its point whole.
TEST_F(ContinuousCommand, AfterARolledBackSaveTheNextApplyWritesTheCommandAndItsPoint)
{
    plant(2, 0);
    card(26, 0, 4);
    db().execute("CREATE TABLE FailOnce (N INTEGER)");
    db().execute("INSERT INTO FailOnce VALUES (1)");
    db().execute("CREATE TRIGGER FailDetail BEFORE INSERT ON TELECOMANDOSINGOLOCONTINUO "
                 "WHEN (SELECT COUNT(*) FROM FailOnce) > 0 BEGIN SELECT RAISE(ABORT, 'refused'); "
                 "END");
    QWidget *f = addCommand(false, 800);
    typeFeedbackIec(f, 801);
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);

    db().execute("DELETE FROM FailOnce");
    boxes.clear();
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SINGLECOMMAND AS S WHERE "
                    "L.ID_PT = S.INDICESC AND L.IEC_ADDR = 800"),
              6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SINGLEPOINTINFORMATION AS P, "
                    "TELECOMANDOSINGOLOCONTINUO AS D WHERE D.INDICESP = P.ID AND "
                    "L.ID_PT = P.INDICESPI AND L.IEC_ADDR = 801"),
              6);
}

// A stored command shows its feedback point; a changed address rewrites its rows and keeps
// the one point row. Under identification type 1 centre A's pair holds for every centre.
TEST_F(ContinuousCommand, AStoredCommandShowsItsPointAndAChangeRewritesIt)
{
    plant(2, 1);
    card(26, 0, 4);
    QWidget *f = addCommand(false, 900);
    typeCommon(f, 4);
    typeFeedbackIec(f, 901);
    QLineEdit *common = child<QLineEdit>(f, "EditStructCommSP");
    QTest::keyClick(common, Qt::Key_Home);
    QTest::keyClicks(common, QStringLiteral("00012"));
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());

    auto *again = open<Tfrm_tc_single_cont>();
    EXPECT_EQ(child<QLineEdit>(again, "EditSP")->text(), QStringLiteral("901"));
    EXPECT_FALSE(child<QAction>(again, "Apply")->isEnabled());
    typeFeedbackIec(again, 950);
    EXPECT_TRUE(child<QAction>(again, "Apply")->isEnabled());
    trigger(again, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
    const long long sp = value("SELECT INDICESPI FROM SINGLEPOINTINFORMATION");
    EXPECT_EQ(count(feedbackRows(int(sp)) + " AND IEC_ADDR = 950 AND COMM_ADDR = 12"), 6);
    EXPECT_EQ(count(feedbackRows(int(sp))), 6);
}

} // namespace
} // namespace plantforge::test
