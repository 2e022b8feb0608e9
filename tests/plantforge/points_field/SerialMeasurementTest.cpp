// The serial measurement editors: register value range, thresholds and their treatment, the
// scaled range, the overlap of registers on Modbus lines and the Pexolt registers, each
// refusal with its message and nothing written; and the short float's own checks.
#include "FieldPointFixture.h"

#include "plantforge/framework/RadioGroup.h"
#include "plantforge/points_field/TFormBaseTsSer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace plantforge::test {
namespace {

using Form = TFormBaseTsSer;

struct MeasureCase
{
    const char *name;
    const char *item;
    int lineType;
    const char *address;
    std::function<void(FieldPointTest &, QWidget *)> setUp;
    QStringList messages; // empty: accepted
    std::string written;  // accepted: a condition on the BRIX_M_ME row and its point
};

class SerialMeasurement : public FieldPointTest, public ::testing::WithParamInterface<MeasureCase>
{
public:
    // A mapping row of another point on slave 3 of the line.
    void other(const char *table, int address, int func, bool shortFloat = false)
    {
        db().execute(std::string("INSERT INTO ") + table +
                         " (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, READ_FUNC" +
                         (shortFloat ? ", TMSF" : "") + ") VALUES (900, ?, 3, ?, ?" +
                         (shortFloat ? ", -1" : "") + ")",
                     {m_line, address, func});
    }
    long long m_line = 0;
};

TEST_P(SerialMeasurement, FollowsItsRules)
{
    const MeasureCase &c = GetParam();
    m_line = line(c.lineType);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MME_LW, RANGE_MME_HI) "
                 "VALUES (?, 3, '0', '999')",
                 {m_line});
    db().execute("INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR) VALUES (?, 3)", {m_line});
    auto *f = fromMenu<Form>(c.item);
    ASSERT_NE(f, nullptr);
    trigger(f, "Add");
    child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
    if (c.lineType == 4)
        setText(f, "EditSlaveAddr", QStringLiteral("7"));
    else
        choose(f, "CBSlaveAddr", QStringLiteral("3"));
    setText(f, "EditPointAddr", QLatin1String(c.address));
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("66"));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    if (c.setUp)
        c.setUp(*this, f);
    const long long before = count("SELECT COUNT(*) FROM BRIX_M_ME");
    trigger(f, "Apply");
    EXPECT_EQ(shown(), c.messages);
    if (c.messages.isEmpty() ||
        c.messages.front().startsWith(QLatin1String("Value is set to max"))) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_ME"), before + 1);
        if (!c.written.empty()) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_ME AS M, MEASUREDNORMALIZEDVALUE AS P "
                            "WHERE M.ID_PT = P.ID AND " +
                            c.written),
                      1);
        }
    } else {
        EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_ME"), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    }
}

void press(QWidget *f, const char *name)
{
    FieldPointTest::child<QAbstractButton>(f, name)->click();
}
void type(QWidget *f, const char *name, const char *text)
{
    FieldPointTest::setText(f, name, QLatin1String(text));
}
// An alarm on centre A: the centre's code above 1 ("Event" on lines without alarm treatment).
void alarmOnCentreA(QWidget *f)
{
    FieldPointTest::centre<QCheckBox>(f, "CBEvent")->setChecked(true);
}

const QString kOrder =
    QStringLiteral("Alarm thresholds are not compliant with the rule : HH > H > L > LL");
const QString kNone = QStringLiteral(
    "No alarm threshold are defined, while alarm or back to normal event have been specified.");

INSTANTIATE_TEST_SUITE_P(
    Measurement, SerialMeasurement,
    ::testing::
        Values(MeasureCase{"Brix500",
                           "MENormalSerial",
                           4,
                           "12",
                           [](FieldPointTest &, QWidget *f) { press(f, "RB500"); },
                           {},
                           "M.LOW_FS = -500 AND M.HI_FS = 500"},
               MeasureCase{"BrixOther",
                           "MENormalSerial",
                           4,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               press(f, "RBOther");
                               type(f, "EditLowFs", "-500");
                               type(f, "EditHiFs", "400");
                           },
                           {},
                           "M.LOW_FS = -500 AND M.HI_FS = 400"},
               MeasureCase{"Master101FullScale",
                           "MENormalSerial",
                           3,
                           "12",
                           [](FieldPointTest &, QWidget *f) { type(f, "EditCommAddr", "2"); },
                           {},
                           "M.LOW_FS = -32768 AND M.HI_FS = 32767"},
               MeasureCase{"ThresholdInTenths",
                           "MENormalSerial",
                           11,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               type(f, "EditHH", "55.5");
                               type(f, "EditHist", "");
                           },
                           {},
                           "M.TMA_AllarmeAltoValore = 555 AND M.TMA_PreAllarmeAltoValore = -1 AND "
                           "M.TMA_Isteresi = 0"},
               MeasureCase{"ThresholdAboveItsMaximum",
                           "MENormalSerial",
                           11,
                           "12",
                           [](FieldPointTest &, QWidget *f) { type(f, "EditHH", "120"); },
                           {"Value is set to maximum value 100.000000"},
                           "M.TMA_AllarmeAltoValore = 1000"},
               // Both are written as 100.0 %, so neither is above the other.
               MeasureCase{"HHAndHBothAboveTheirMaximum",
                           "MENormalSerial",
                           11,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               type(f, "EditHH", "120");
                               type(f, "EditH", "150");
                           },
                           {"Value is set to maximum value 100.000000",
                            "Value is set to maximum value 100.000000"},
                           "M.TMA_AllarmeAltoValore = 1000 AND M.TMA_PreAllarmeAltoValore = 1000"},
               MeasureCase{"HHBelowH",
                           "MENormalSerial",
                           11,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               type(f, "EditHH", "80");
                               type(f, "EditH", "90");
                           },
                           {kOrder},
                           ""},
               MeasureCase{"HHBelowLWithHEmpty",
                           "MENormalSerial",
                           11,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               type(f, "EditHH", "80");
                               type(f, "EditL", "90");
                           },
                           {kOrder},
                           ""},
               MeasureCase{"HHEqualsH",
                           "MENormalSerial",
                           11,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               type(f, "EditHH", "80");
                               type(f, "EditH", "80");
                           },
                           {},
                           ""},
               MeasureCase{"AlarmWithoutThreshold",
                           "MENormalSerial",
                           11,
                           "12",
                           [](FieldPointTest &, QWidget *f) { alarmOnCentreA(f); },
                           {kNone},
                           ""},
               // Below the spin's range a threshold is written as not set: no threshold.
               MeasureCase{"AlarmWithThresholdBelowItsRange",
                           "MENormalSerial",
                           11,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               alarmOnCentreA(f);
                               type(f, "EditHH", "-5");
                           },
                           {kNone},
                           ""},
               MeasureCase{"AlarmWithThresholdsNotSet",
                           "MENormalSerial",
                           11,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               alarmOnCentreA(f);
                               type(f, "EditL", "-1");
                               type(f, "EditLL", "-0.1");
                           },
                           {kNone},
                           ""},
               MeasureCase{"AlarmWithThresholdZero",
                           "MENormalSerial",
                           12,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               alarmOnCentreA(f);
                               type(f, "EditLL", "0");
                           },
                           {},
                           "M.TMA_AllarmeBassoValore = 0 AND M.TMA_AllarmeAltoValore = -1"},
               MeasureCase{"AlarmWithoutThresholdOnBrix",
                           "MENormalSerial",
                           4,
                           "12",
                           [](FieldPointTest &, QWidget *f) { alarmOnCentreA(f); },
                           {},
                           ""},
               MeasureCase{
                   "LocalLogWithoutEventOnModbusSlave",
                   "MENormalSerial",
                   12,
                   "12",
                   [](FieldPointTest &, QWidget *f) {
                       FieldPointTest::centre<QCheckBox>(f, "CBLocLog")->setChecked(true);
                   },
                   {"Warning ! - Event defined for local log without alarm or back to normal "
                    "signaling"},
                   ""},
               MeasureCase{"LocalLogWithAlarmOnModbusSlave",
                           "MENormalSerial",
                           12,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               FieldPointTest::centre<QCheckBox>(f, "CBLocLog")->setChecked(true);
                               press(f, "CheckBoxAlL");
                           },
                           {},
                           "P.StatoLogLocale = 1 AND M.READ_FUNC = 6"},
               MeasureCase{"LocalLogWithoutEventOnDcs",
                           "MENormalSerial",
                           10,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               FieldPointTest::centre<QCheckBox>(f, "CBLocLog")->setChecked(true);
                           },
                           {},
                           ""},
               MeasureCase{"ScaledEqualRanges",
                           "MENormalSerial",
                           4,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               FieldPointTest::child<RadioGroup>(f, "RadioGroupMeasurType")
                                   ->Item(1)
                                   ->click();
                               type(f, "EditSupRange", "100");
                               type(f, "EditInfRange", "100");
                           },
                           {},
                           "P.IEC_Measure_Type = 1 AND P.FondoScalaSupUnitTecno = 100"},
               MeasureCase{"ScaledSupAbove32767",
                           "MENormalSerial",
                           4,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               FieldPointTest::child<RadioGroup>(f, "RadioGroupMeasurType")
                                   ->Item(1)
                                   ->click();
                               type(f, "EditSupRange", "40000");
                               type(f, "EditInfRange", "0");
                           },
                           {"Sup. Range must be equal or less than 32767"},
                           ""},
               MeasureCase{"ScaledSupEmpty",
                           "MENormalSerial",
                           4,
                           "12",
                           [](FieldPointTest &, QWidget *f) {
                               FieldPointTest::child<RadioGroup>(f, "RadioGroupMeasurType")
                                   ->Item(1)
                                   ->click();
                               type(f, "EditInfRange", "0");
                           },
                           {"Not a number"},
                           ""},
               MeasureCase{"SinglePointOnTheRegister",
                           "MENormalSerial",
                           11,
                           "100",
                           [](FieldPointTest &t, QWidget *f) {
                               static_cast<SerialMeasurement &>(t).other("BRIX_M_SP", 100, 4);
                               FieldPointTest::choose(f, "ComboBoxReadFunc", QStringLiteral("4"));
                           },
                           {"Point Index not unique"},
                           ""},
               MeasureCase{"SinglePointReadOtherwise",
                           "MENormalSerial",
                           11,
                           "100",
                           [](FieldPointTest &t, QWidget *f) {
                               static_cast<SerialMeasurement &>(t).other("BRIX_M_SP", 100, 4);
                               FieldPointTest::choose(f, "ComboBoxReadFunc", QStringLiteral("3"));
                           },
                           {},
                           "M.READ_FUNC = 3"},
               MeasureCase{"ShortFloatBelow",
                           "MENormalSerial",
                           11,
                           "100",
                           [](FieldPointTest &t, QWidget *) {
                               static_cast<SerialMeasurement &>(t).other("BRIX_M_ME", 99, 3, true);
                           },
                           {"Point Index not unique"},
                           ""},
               MeasureCase{"PexoltRegister", "MENormalSerial", 19, "1112", nullptr, {}, ""},
               MeasureCase{"PexoltNoRegister",
                           "MENormalSerial",
                           19,
                           "1115",
                           nullptr,
                           {"Modbus address non valid for pexolt"},
                           ""},
               MeasureCase{"ShortFloatBothSeparators",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &, QWidget *f) {
                               type(f, "EditHH", "12,5");
                               type(f, "EditH", "12.5");
                           },
                           {},
                           "M.TMA_AllarmeAltoValore = 12.5 AND M.TMA_PreAllarmeAltoValore = 12.5"},
               MeasureCase{"ShortFloatPastedText",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &, QWidget *f) { type(f, "EditHH", "1a"); },
                           {"Not a number"},
                           ""},
               MeasureCase{"ShortFloatHHBelowH",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &, QWidget *f) {
                               type(f, "EditHH", "10.5");
                               type(f, "EditH", "10.6");
                           },
                           {kOrder},
                           ""},
               MeasureCase{"ShortFloatHBelowL",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &, QWidget *f) {
                               type(f, "EditH", "3");
                               type(f, "EditL", "4");
                           },
                           {kOrder},
                           ""},
               MeasureCase{"ShortFloatAlarmWithoutThreshold",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &, QWidget *f) { alarmOnCentreA(f); },
                           {kNone},
                           ""},
               MeasureCase{"ShortFloatNegativeHysteresis",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &, QWidget *f) { type(f, "EditHist", "-1"); },
                           {"Value is set to minimum value 0.000000"},
                           ""},
               MeasureCase{"ShortFloatNegativeZeroValue",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &, QWidget *f) { type(f, "EditSupZeroVal", "-5"); },
                           {},
                           "M.TMSF_SupZeroVal = -5"},
               MeasureCase{"ShortFloatSinglePointOnTheSecondRegister",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &t, QWidget *) {
                               static_cast<SerialMeasurement &>(t).other("BRIX_M_SP", 101, 3);
                           },
                           {"Point Index not unique"},
                           ""},
               MeasureCase{"ShortFloatDoublePointOnTheRegister",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &t, QWidget *) {
                               static_cast<SerialMeasurement &>(t).other("BRIX_M_DP", 100, 3);
                           },
                           {"Point Index not unique"},
                           ""},
               MeasureCase{"ShortFloatBelowIt",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &t, QWidget *) {
                               static_cast<SerialMeasurement &>(t).other("BRIX_M_ME", 99, 3, true);
                           },
                           {"Point Index not unique"},
                           ""},
               MeasureCase{"ShortFloatMeasurementOnTheSecondRegister",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &t, QWidget *) {
                               static_cast<SerialMeasurement &>(t).other("BRIX_M_ME", 101, 3);
                           },
                           {"Point Index not unique"},
                           ""},
               MeasureCase{"ShortFloatMeasurementTwoAbove",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &t, QWidget *) {
                               static_cast<SerialMeasurement &>(t).other("BRIX_M_ME", 102, 3);
                           },
                           {},
                           ""},
               MeasureCase{"ShortFloatNeighbourReadOtherwise",
                           "Float1",
                           11,
                           "100",
                           [](FieldPointTest &t, QWidget *) {
                               static_cast<SerialMeasurement &>(t).other("BRIX_M_SP", 101, 4);
                           },
                           {},
                           ""}),
    [](const ::testing::TestParamInfo<MeasureCase> &info) { return std::string(info.param.name); });

class SerialMeasurementShown : public FieldPointTest
{
};

TEST_F(SerialMeasurementShown, StoredRangesAndThresholdsShowAsTheyWereSaved)
{
    const long long brix = line(4);
    db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (INDICEMNV, WTT) VALUES (5, 0), (6, 0)");
    db().execute("INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, LOW_FS, HI_FS, "
                 "TMA_AllarmeAltoValore, TMA_Isteresi) VALUES (1, ?, 7, 10, -500, 500, -1, 0), "
                 "(2, ?, 7, 11, -500, 400, 555, 5)",
                 {brix, brix});
    auto *f = fromMenu<Form>("MENormalSerial");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(child<QAbstractButton>(f, "RB500")->isChecked());
    // The spins sit on the second page: hidden by their own state, not by the page.
    EXPECT_TRUE(child<QLineEdit>(f, "EditLowFs")->isHidden());
    EXPECT_EQ(child<QLineEdit>(f, "EditHH")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(f, "EditHist")->text(), QString());
    trigger(f, "Next");
    EXPECT_TRUE(child<QAbstractButton>(f, "RBOther")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(f, "EditLowFs")->isHidden());
    EXPECT_EQ(child<QLineEdit>(f, "EditHiFs")->text(), QStringLiteral("400"));
    EXPECT_EQ(child<QLineEdit>(f, "EditHH")->text(), QStringLiteral("55.5"));
    EXPECT_EQ(child<QLineEdit>(f, "EditHist")->text(), QStringLiteral("0.5"));
    EXPECT_EQ(shown(), QStringList());
}

// What marks a shown measured value modified, so that closing it asks before the edit is lost:
// typing a Low or Hi value, clicking into an edit of the conversion line; not showing it.
TEST_F(SerialMeasurementShown, TypingARangeOrClickingIntoTheConversionLineAsksOnClose)
{
    const long long brix = line(4);
    db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (INDICEMNV, WTT, IEC_Measure_Type, "
                 "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno) VALUES (5, 0, 1, 100, 0)");
    db().execute("INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, LOW_FS, HI_FS) "
                 "VALUES (1, ?, 7, 10, -500, 400)",
                 {brix});
    const QString question =
        QStringLiteral("Actual record has been modified but not saved.\nClose the window?");
    struct Case
    {
        const char *name;
        std::function<void(QWidget *)> act;
        bool asks;
    };
    const Case cases[] = {
        {"Shown", [](QWidget *) {}, false},
        {"LowValueTyped",
         [](QWidget *f) {
             child<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
             QLineEdit *e = child<QLineEdit>(f, "EditLowFs");
             e->setFocus();
             QTest::keyClick(e, Qt::Key_Backspace);
         },
         true},
        {"HiValueTyped",
         [](QWidget *f) {
             child<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
             QLineEdit *e = child<QLineEdit>(f, "EditHiFs");
             e->setFocus();
             QTest::keyClicks(e, QStringLiteral("0"));
         },
         true},
        {"ConversionEditClicked",
         [](QWidget *f) {
             child<QTabWidget>(f, "PageControl1")->setCurrentIndex(0);
             QTest::mouseClick(child<QLineEdit>(f, "EditTechUnit"), Qt::LeftButton);
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *f = fromMenu<Form>("MENormalSerial");
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(child<QLineEdit>(f, "EditLowFs")->isHidden());
        c.act(f);
        boxes.setAnswer(platform::ui::Answer::Yes);
        forget(f);
        EXPECT_EQ(shown(), c.asks ? QStringList{question} : QStringList());
        EXPECT_FALSE(f->isVisible());
        boxes.clear();
    }
}

// The centre boxes follow the chosen line: "Alarm" and "Back Nrm" where the line treats
// alarms (TYPE 11, 12, 21), one "Event" box elsewhere, stored as 4, or 7 with "Spontaneous".
class SerialMeasurementEvents : public FieldPointTest
{
public:
    void SetUp() override
    {
        FieldPointTest::SetUp();
        SessionValues::setCentreMask(0x3f);
    }
    // Chooses the listed line of that TYPE.
    static void chooseLineOfType(Form *f, int type)
    {
        auto *lines = child<QComboBox>(f, "CBLine");
        for (int i = 0; i < lines->count(); ++i) {
            lines->setCurrentIndex(i);
            if (f->CurrentLineType() == type)
                return;
        }
        ADD_FAILURE() << "no line of type " << type;
    }
    static QStringList boxesShown(QWidget *f)
    {
        QStringList out;
        QWidget *panel = child<QWidget>(f, "PanelCentreTreat");
        for (const char *name : {"CBEvent", "CheckBoxBckNrm", "CBSpont"}) {
            auto *b = panel->findChild<QCheckBox *>(QLatin1String(name));
            if (b && b->isVisibleTo(f))
                out << b->text() + (b->isChecked() ? QStringLiteral("+") : QString());
        }
        return out;
    }
    long long treatOfCentreA()
    {
        return count("SELECT TREAT FROM IEC_ADDR_LIST WHERE CENTRO = 0");
    }
};

TEST_F(SerialMeasurementEvents, BoxesShownFollowTheLineType)
{
    struct Case
    {
        int type;
        bool alarms;
    };
    const Case cases[] = {{3, false},  {4, false},  {10, false}, {15, false},
                          {11, true},  {12, true},  {21, true}};
    for (const Case &c : cases)
        line(c.type, 0, 2 + int(&c - cases));
    auto *f = fromMenu<Form>("MENormalSerial");
    ASSERT_NE(f, nullptr);
    trigger(f, "Add");
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        chooseLineOfType(f, c.type);
        // "Spontaneous" comes with "Alarm" only.
        EXPECT_EQ(boxesShown(f), c.alarms ? QStringList({"Alarm", "Back Nrm"})
                                          : QStringList({"Event"}));
    }
    // The short float stays on its alarm boxes.
    auto *mef = fromMenu<Form>("Float1");
    ASSERT_NE(mef, nullptr);
    trigger(mef, "Add");
    centre<QCheckBox>(mef, "CBCent")->setChecked(true);
    EXPECT_EQ(boxesShown(mef), QStringList({"Alarm", "Back Nrm"}));
    centre<QCheckBox>(mef, "CBEvent")->setChecked(true);
    EXPECT_EQ(boxesShown(mef), QStringList({"Alarm+", "Back Nrm", "Spontaneous"}));
    // Its alarm box is the event box captioned "Alarm"; there is no other.
    EXPECT_EQ(mef->findChildren<QCheckBox *>(QStringLiteral("CBEvent")).size(), 1);
    EXPECT_EQ(mef->findChild<QCheckBox *>(QStringLiteral("CBAlarm")), nullptr);
}

TEST_F(SerialMeasurementEvents, EventIsStoredAsFourOrSevenAndKeptAcrossLines)
{
    const long long brix = line(4, 0, 2);
    const long long master = line(11, 0, 3);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR) VALUES (?, 3)", {master});
    struct Case
    {
        const char *name;
        bool event, spont;
        long long treat;
        QStringList shown; // after reopening
    };
    const Case cases[] = {{"EventOnly", true, false, 4, {"Event+", "Spontaneous"}},
                          {"EventSpontaneous", true, true, 7, {"Event+", "Spontaneous+"}},
                          {"NoEvent", false, false, 1, {"Event"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *f = fromMenu<Form>("MENormalSerial");
        ASSERT_NE(f, nullptr);
        trigger(f, "Add");
        chooseLineOfType(f, 4);
        setText(f, "EditSlaveAddr", QStringLiteral("7"));
        setText(f, "EditPointAddr", QStringLiteral("12"));
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("66"));
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
        EXPECT_FALSE(centre<QCheckBox>(f, "CBSpont")->isVisibleTo(f)) << "no event yet";
        centre<QCheckBox>(f, "CBEvent")->setChecked(c.event);
        EXPECT_EQ(centre<QCheckBox>(f, "CBSpont")->isVisibleTo(f), c.event);
        if (c.spont)
            centre<QCheckBox>(f, "CBSpont")->setChecked(true);
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(treatOfCentreA(), c.treat);
        forget(f);

        auto *again = fromMenu<Form>("MENormalSerial");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(boxesShown(again), c.shown);
        boxes.setAnswer(platform::ui::Answer::Yes);
        trigger(again, "Delete");
        forget(again);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
        boxes.clear();
    }

    // An event shows as alarm and back to normal on an alarm line, and comes back as the
    // event it was.
    auto *f = fromMenu<Form>("MENormalSerial");
    ASSERT_NE(f, nullptr);
    trigger(f, "Add");
    chooseLineOfType(f, 4);
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    centre<QCheckBox>(f, "CBEvent")->setChecked(true);
    centre<QCheckBox>(f, "CBSpont")->setChecked(true);
    chooseLineOfType(f, 11);
    EXPECT_EQ(boxesShown(f), QStringList({"Alarm+", "Back Nrm+", "Spontaneous+"}));
    // An alarm alone is an event too, on the centre shown and on another one.
    centre<QCheckBox>(f, "CheckBoxBckNrm")->setChecked(false);
    auto *tabs = centre<QTabBar>(f, "TabControlTreat");
    tabs->setCurrentIndex(1);
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    centre<QCheckBox>(f, "CBEvent")->setChecked(true);
    tabs->setCurrentIndex(0);
    chooseLineOfType(f, 4);
    EXPECT_EQ(boxesShown(f), QStringList({"Event+", "Spontaneous+"}));
    setText(f, "EditSlaveAddr", QStringLiteral("7"));
    setText(f, "EditPointAddr", QStringLiteral("12"));
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("66"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{7, 4, 0, 0, 0, 0}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_ME WHERE ID_LINEA = " + std::to_string(brix)),
              1);
}

} // namespace
} // namespace plantforge::test
