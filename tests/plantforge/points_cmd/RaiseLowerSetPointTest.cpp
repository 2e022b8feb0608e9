// The raise/lower set point and its two single points, the alarm point and the execution
// point: the rows a new set point lands in, its duration in 50 ms ticks, the proposals and
// checks of its points, a save the database refuses half-way, and the delete.
#include "CommandFixture.h"

#include "plantforge/points_cmd/Tfrm_tc_up_dw.h"
#include "support/PastedNumbers.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace plantforge::test {
namespace {

class RaiseLower : public CommandTest
{
public:
    void SetUp() override
    {
        CommandTest::SetUp();
        db().execute("INSERT INTO DATASET_LIST (ID, TYPE, INDX) VALUES (5, 1, 1), (7, 3, 1)");
    }
    static void typeStruct(QWidget *form, const char *name, long long iec)
    {
        QLineEdit *e = child<QLineEdit>(form, name);
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClicks(e, QStringLiteral("%1").arg(iec, 8, 10, QLatin1Char('0')));
    }
    // A new set point on the contact card at positions 2 and 3 with its own IEC index typed.
    QWidget *addSetPoint(long long iec)
    {
        QWidget *f = open<Tfrm_tc_up_dw>();
        trigger(f, "Add");
        QTest::keyClicks(child<QPlainTextEdit>(f, "MemoDescr"), QStringLiteral("tap changer"));
        chooseCard(f, 0);
        EXPECT_TRUE(pick(f, 2).shown);
        typeIec(f, iec);
        return f;
    }
    std::string rowsOf(long long point)
    {
        return "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = " + std::to_string(point);
    }
    QString text(QWidget *f, const char *name) { return child<QLineEdit>(f, name)->text(); }
};

TEST_F(RaiseLower, ANewSetPointWritesItsTwoPointsAndDeleteTakesEverythingAway)
{
    plant(2, 0);
    card(26, 0, 4);
    // A single point of the plant (index 40), which stays.
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (40, 0)");
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) "
                 "VALUES (40, 0, 500, 1)");
    QWidget *f = addSetPoint(300);
    // The points are proposed after the set point's own proposal, one apart.
    const long long alarm = text(f, "EditAlarmSP").toLongLong();
    EXPECT_GT(alarm, 0);
    EXPECT_EQ(text(f, "EditExeSP").toLongLong(), alarm + 1);
    type(f, "EditSec", QStringLiteral("12"));
    type(f, "EditMilli", QStringLiteral("350"));
    type(f, "EditAutomIndex_SP_Al", QStringLiteral("71"));
    type(f, "EditAutomIndex_SP", QStringLiteral("72"));
    click(f, "CheckBoxSPEs");
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());

    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND WHERE INDICESPC = 41 AND "
                    "TIPOPUNTO = 0 AND DESCRIZIONE = 'tap changer'"),
              1);
    // Protocol version 2 writes no point kind.
    EXPECT_EQ(count(rowsOf(41) + " AND IEC_ADDR = 300 AND TIPO_PT = 0"), 6);
    // 12 s 350 ms in 50 ms ticks: 12 * 20 + 350 / 50.
    EXPECT_EQ(value("SELECT DurataMaxSetPoint FROM SETPOINTAUMENTADIMINUISCI"), 247);
    EXPECT_EQ(value("SELECT IdSpAlarm FROM SETPOINTAUMENTADIMINUISCI"),
              value("SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 42 AND WTT = 0"));
    EXPECT_EQ(value("SELECT IdSpEs FROM SETPOINTAUMENTADIMINUISCI"),
              value("SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 43 AND WTT <> 0"));
    EXPECT_EQ(count(rowsOf(42) + " AND IEC_ADDR = " + std::to_string(alarm) +
                    " AND AUTOM_INDX = 71 AND DATASET_ID = 5"),
              6);
    EXPECT_EQ(count(rowsOf(43) + " AND IEC_ADDR = " + std::to_string(alarm + 1) +
                    " AND AUTOM_INDX = 72"),
              6);
    EXPECT_EQ(column("SELECT O.POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, "
                     "SETPOINTAUMENTADIMINUISCI AS D WHERE O.ID_OCCUPAZIONE IN "
                     "(D.Id_OccupazioneC1, D.Id_OccupazioneC2) ORDER BY O.POSIZIONE"),
              (std::vector<long long>{2, 3}));

    // Shown again as stored.
    auto *again = open<Tfrm_tc_up_dw>();
    EXPECT_EQ(text(again, "EditSec"), QStringLiteral("12"));
    EXPECT_EQ(text(again, "EditMilli"), QStringLiteral("350"));
    EXPECT_EQ(text(again, "EditAlarmSP").toLongLong(), alarm);
    EXPECT_EQ(text(again, "EditExeSP").toLongLong(), alarm + 1);
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxSPEs")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(again, "CheckBoxSPAl")->isChecked());
    EXPECT_FALSE(child<QAction>(again, "Apply")->isEnabled());

    boxes.clear();
    trigger(again, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTAUMENTADIMINUISCI"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
    EXPECT_EQ(column("SELECT INDICESPI FROM SINGLEPOINTINFORMATION"), std::vector<long long>{40});
    EXPECT_EQ(column("SELECT ID_PT FROM IEC_ADDR_LIST"), std::vector<long long>{40});
}

// A stored duration comes back as seconds and milliseconds; a value past the largest the
// two boxes can show stops at their limits.
struct DurationCase
{
    const char *name;
    long long stored;
    const char *seconds, *millis;
};
const DurationCase kDurations[] = {
    {"TwelveSecondsThreeFifty", 247, "12", "350"},
    {"Longest", 32759, "1637", "950"},
    {"PastTheLongest", 40000, "1637", "0"},
};
class RaiseLowerDuration : public RaiseLower, public testing::WithParamInterface<DurationCase>
{
};

TEST_P(RaiseLowerDuration, LoadsAsSecondsAndMilliseconds)
{
    card(26, 0, 4);
    QWidget *f = addSetPoint(300);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    db().execute("UPDATE SETPOINTAUMENTADIMINUISCI SET DurataMaxSetPoint = ?",
                 {GetParam().stored});
    auto *again = open<Tfrm_tc_up_dw>();
    EXPECT_EQ(text(again, "EditSec"), QLatin1String(GetParam().seconds));
    EXPECT_EQ(text(again, "EditMilli"), QLatin1String(GetParam().millis));
}

INSTANTIATE_TEST_SUITE_P(Cases, RaiseLowerDuration, testing::ValuesIn(kDurations),
                         [](const auto &info) { return std::string(info.param.name); });

// Each point is checked like any point: against the plant, against its set point, whose rows
// are not written yet, and against the other point. Nothing of a refused save is written.
struct RefusalCase
{
    const char *name;
    long long alarmIec, exeIec; // 0: keep the proposal, -1: emptied
    const char *alarmAutom, *exeAutom, *setPointAutom;
    const char *box;
};
const RefusalCase kRefusals[] = {
    {"ExecutionOnTheAlarmAddress", 600, 600, "0", "0", "0", "Point Index not unique"},
    {"AlarmOnTheSetPointAddress", 300, 0, "0", "0", "0", "Point Index not unique"},
    {"ExecutionOnAnotherPointAddress", 0, 700, "0", "0", "0", "Point Index not unique"},
    {"ExecutionWithoutAddress", 0, -1, "0", "0", "0", "Point index must be 1 to 16777215"},
    {"OneAutomationIndexForBoth", 0, 0, "55", "55", "0", "Automation index not unique"},
    {"AutomationIndexOfAnotherPoint", 0, 0, "0", "9", "0", "Automation index not unique"},
    {"AutomationIndexOfTheSetPoint", 0, 0, "56", "0", "56", "Automation index not unique"},
    // Either point's index edit takes any number of digits.
    {"AlarmIndexPastEveryRange", 0, 0, "18446744073709551617", "0", "0",
     "'18446744073709551617' is not a valid integer value"},
    {"ExecutionIndexPastEveryRange", 0, 0, "0", "99999999999999999999", "0",
     "'99999999999999999999' is not a valid integer value"},
};
class RaiseLowerRefusal : public RaiseLower, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(RaiseLowerRefusal, TheSaveIsRefusedAndNothingIsWritten)
{
    const RefusalCase &k = GetParam();
    plant(2, 0);
    card(26, 0, 4);
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                 "VALUES (9000, 0, 700, 1, 9)");
    QWidget *f = addSetPoint(300);
    type(f, "EditAutomIndex", QLatin1String(k.setPointAutom));
    type(f, "EditAutomIndex_SP_Al", QLatin1String(k.alarmAutom));
    type(f, "EditAutomIndex_SP", QLatin1String(k.exeAutom));
    const std::pair<long long, const char *> addresses[] = {{k.alarmIec, "EditStructAddrAlarmSP"},
                                                            {k.exeIec, "EditStructAddrExeSP"}};
    for (const auto &[iec, edit] : addresses) {
        if (iec > 0)
            typeStruct(f, edit, iec);
        else if (iec < 0)
            type(f, edit == std::string("EditStructAddrAlarmSP") ? "EditAlarmSP" : "EditExeSP",
                 QString());
    }
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QLatin1String(k.box)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaiseLowerRefusal, testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

// The range edits take digits and "-" as keys, but a paste or a program's text can hold
// anything: a text that is not all a number is refused on its own edit with nothing written
// (the eight characters an edit keeps of a long number are one, past the range), and the
// saved range is stored as numbers.
TEST_F(RaiseLower, AConversionRangeThatIsNoWholeNumberIsRefusedOnItsEdit)
{
    plant(2, 0);
    card(26, 0, 4);
    QWidget *f = addSetPoint(300);
    click(f, "RadioScaled");
    type(f, "EditTechUnit", QStringLiteral("kV"));
    struct RangeEdit
    {
        const char *edit, *other, *otherText, *pastTheRange;
    } const edits[] = {
        {"EditSupRange", "EditInfRange", "0", "Sup. Range must be equal or less than 32767"},
        {"EditInfRange", "EditSupRange", "100", "Sup. Range must be greater than Inf. Range"},
    };
    for (const RangeEdit &e : edits) {
        QLineEdit *edit = child<QLineEdit>(f, e.edit);
        child<QLineEdit>(f, e.other)->setText(QLatin1String(e.otherText));
        for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
            SCOPED_TRACE(std::string(e.edit) + " " + name);
            boxes.clear();
            edit->setText(pasted);
            const bool cut = edit->text() != pasted;
            child<QPlainTextEdit>(f, "MemoDescr")->setFocus();
            trigger(f, "Apply");
            EXPECT_EQ(boxTexts(), QStringList{cut ? QLatin1String(e.pastTheRange)
                                                  : QLatin1String("Not a number")});
            if (!cut) {
                EXPECT_EQ(f->focusWidget(), edit);
            }
            EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND"), 0);
            EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
        }
    }
    boxes.clear();
    child<QLineEdit>(f, "EditSupRange")->setText(QStringLiteral(" 0100"));
    child<QLineEdit>(f, "EditInfRange")->setText(QStringLiteral("-20 "));
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(db().scalar("SELECT typeof(FondoScalaSupUnitTecno) || ' ' || FondoScalaSupUnitTecno "
                          "|| ' ' || typeof(FondoScalaInfUnitTecno) || ' ' || "
                          "FondoScalaInfUnitTecno FROM SETPOINTCOMMAND")
                  .toText(),
              "integer 100 integer -20");
}

// Under protocol version 1 two new points of one time tag are still proposed apart, and may
// not be saved on one address.
TEST_F(RaiseLower, UnderVersion1TheTwoPointsAreProposedApartAndMayNotShareAnAddress)
{
    plant(1, 0);
    card(26, 0, 4);
    QWidget *f = addSetPoint(300);
    const long long alarm = text(f, "EditAlarmSP").toLongLong();
    EXPECT_EQ(text(f, "EditExeSP").toLongLong(), alarm + 1);
    typeStruct(f, "EditStructAddrExeSP", alarm);
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Point Index not unique")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);

    boxes.clear();
    typeStruct(f, "EditStructAddrExeSP", alarm + 5);
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SINGLEPOINTINFORMATION AS P "
                    "WHERE L.ID_PT = P.INDICESPI AND L.TIPO_PT = 1"),
              12);
}

// An automation index typed alone is a change: "Apply" comes on and the index is written.
TEST_F(RaiseLower, TypingOnlyAnAutomationIndexMarksTheRecordModified)
{
    card(26, 0, 4);
    QWidget *f = addSetPoint(300);
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    const struct
    {
        const char *edit;
        const char *point;
    } boxesOf[] = {{"EditAutomIndex_SP_Al", "IdSpAlarm"}, {"EditAutomIndex_SP", "IdSpEs"}};
    for (const auto &b : boxesOf) {
        SCOPED_TRACE(b.edit);
        auto *again = open<Tfrm_tc_up_dw>();
        EXPECT_FALSE(child<QAction>(again, "Apply")->isEnabled());
        type(again, b.edit, QStringLiteral("88"));
        EXPECT_TRUE(child<QAction>(again, "Apply")->isEnabled());
        trigger(again, "Apply");
        ASSERT_EQ(boxTexts(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SINGLEPOINTINFORMATION AS P, "
                        "SETPOINTAUMENTADIMINUISCI AS D WHERE L.ID_PT = P.INDICESPI AND P.ID = D." +
                        std::string(b.point) + " AND L.AUTOM_INDX = 88"),
                  6);
        type(again, b.edit, QStringLiteral("0"));
        trigger(again, "Apply");
    }
}

// The database refuses the execution point's row, in the save's second step: everything
// rolls back, the alarm point's rows too, and the next Apply writes the whole set point.
TEST_F(RaiseLower, AfterARolledBackSaveTheNextApplyWritesTheSetPointAndBothPoints)
{
    plant(2, 0);
    card(26, 0, 4);
    db().execute("CREATE TABLE FailOnce (N INTEGER)");
    db().execute("INSERT INTO FailOnce VALUES (1)");
    db().execute("CREATE TRIGGER FailSecondPoint BEFORE INSERT ON SINGLEPOINTINFORMATION "
                 "WHEN (SELECT COUNT(*) FROM FailOnce) > 0 AND "
                 "(SELECT COUNT(*) FROM SINGLEPOINTINFORMATION) > 0 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QWidget *f = addSetPoint(800);
    type(f, "EditSec", QStringLiteral("3"));
    trigger(f, "Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    for (const char *table : {"SETPOINTCOMMAND", "SETPOINTAUMENTADIMINUISCI",
                              "SINGLEPOINTINFORMATION", "IEC_ADDR_LIST",
                              "OCCUPAZIONEPOSIZIONEPUNTI"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;

    db().execute("DELETE FROM FailOnce");
    boxes.clear();
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SETPOINTCOMMAND AS S WHERE "
                    "L.ID_PT = S.INDICESPC AND L.IEC_ADDR = 800"),
              6);
    for (const char *point : {"IdSpAlarm", "IdSpEs"})
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SINGLEPOINTINFORMATION AS P, "
                        "SETPOINTAUMENTADIMINUISCI AS D WHERE L.ID_PT = P.INDICESPI AND P.ID = D." +
                        std::string(point)),
                  6)
            << point;
    EXPECT_EQ(value("SELECT DurataMaxSetPoint FROM SETPOINTAUMENTADIMINUISCI"), 60);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 2);
}

} // namespace
} // namespace plantforge::test
