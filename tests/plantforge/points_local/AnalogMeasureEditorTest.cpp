// The analog telemeasure editor: what it stores, what it refuses, and its centres' treatment.
#include "LocalPointFixture.h"
#include "TypedInput.h"

#include "plantforge/points_local/Tform_telemis_ana_wtt.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>

#include <clocale>
#include <functional>

namespace plantforge::test {
namespace {

// Typed key by key, as the engineer does.
void type(QWidget *form, const char *name, const QString &text)
{
    QLineEdit *e = LocalPointTest::child<QLineEdit>(form, name);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

class AnalogMeasure : public LocalPointTest
{
protected:
    static QRadioButton *item(QWidget *form, const char *group, const char *text)
    {
        for (QRadioButton *b : child<QGroupBox>(form, group)->findChildren<QRadioButton *>())
            if (b->text() == QLatin1String(text))
                return b;
        ADD_FAILURE() << group << " has no " << text;
        return nullptr;
    }
    template <class Form = Tfrm_telemis_ana>
    Form *newPoint(int cardIndex, int position, int iec, bool apply = true)
    {
        auto *f = newTypedPoint<Form>(*this, cardIndex, position, iec);
        if (apply)
            trigger(f, "Apply");
        return f;
    }
    std::vector<long long> column(const std::string &sql)
    {
        std::vector<long long> out;
        platform::db::Statement st = db().prepare(sql);
        while (st.step())
            out.push_back(st.column(0).toInt());
        return out;
    }
    std::string text(const std::string &sql) { return db().scalar(sql).toText(); }
};

TEST_F(AnalogMeasure, ANewPointStoresTheDesignDefaults)
{
    card(6, 0, 2);
    newPoint(0, 3, 40);
    for (const auto &b : boxes.boxes())
        ADD_FAILURE() << b.caption.toStdString() << ": " << b.text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE AS A, TELEMISURAANALOGICA AS B "
                    "WHERE B.INDICEMNV = A.ID AND A.WTT = 0 AND A.INVIODELTA = 0 AND "
                    "A.INVIOCICLICO = 0 AND A.NUMCICLI = 1 AND A.IEC_Measure_Type = 0 AND "
                    "A.FondoScalaSupUnitTecno = 0 AND A.StatoLogLocale = 0 AND A.TIPOPUNTO = 0 "
                    "AND B.TMA_AllarmeAltoValore = -1 AND B.TMA_AllarmeBassoValore = -1 AND "
                    "B.TMA_Isteresi = 1 AND B.TMA_DataReduction = 1 AND B.TMA_Supervis0 = 30 AND "
                    "B.TMA_FiltroAll IS NULL AND B.TMA_PreAllarmeAltoGrp IS NULL AND "
                    "B.TMA_TipoFondoscala = 0 AND B.TMAFds_Tensione = 0"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, MEASUREDNORMALIZEDVALUE AS A "
                    "WHERE L.ID_PT = A.INDICEMNV AND L.IEC_ADDR = 40"),
              6);
}

TEST_F(AnalogMeasure, ThresholdsAreStoredInTenthsAndEmptyAsMinusOne)
{
    card(6, 0, 2);
    auto *f = newPoint(0, 0, 41, false);
    type(f, "EditHH", QStringLiteral("80"));
    type(f, "EditL", QStringLiteral("5"));
    type(f, "EditHist", QStringLiteral("2"));
    trigger(f, "Apply");
    ASSERT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELEMISURAANALOGICA WHERE TMA_AllarmeAltoValore = 800 "
                    "AND TMA_PreAllarmeAltoValore = -1 AND TMA_PreAllarmeBassoValore = 50 AND "
                    "TMA_AllarmeBassoValore = -1 AND TMA_Isteresi = 20"),
              1);
    auto *again = open<Tfrm_telemis_ana>();
    EXPECT_EQ(child<QLineEdit>(again, "EditHH")->text(), QStringLiteral("80"));
    EXPECT_EQ(child<QLineEdit>(again, "EditH")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(again, "EditL")->text(), QStringLiteral("5"));
}

struct CurrentCase
{
    const char *name;
    const char *item;
    long long code;
};

const CurrentCase kCurrents[] = {
    {"OneMilliamp", "+/-1", 0}, {"Six", "+/-6", 8},      {"SevenAndAHalf", "+/-7.5", 4},
    {"Twenty", "+/-20", 6},     {"FourToTwenty", "4..20", 7},
};

class AnalogMeasureCurrent : public AnalogMeasure, public testing::WithParamInterface<CurrentCase>
{
};

TEST_P(AnalogMeasureCurrent, StoresTheCodeOfTheItemAndReadsItBack)
{
    const CurrentCase &c = GetParam();
    card(6, 0, 2);
    auto *f = newPoint(0, 1, 42, false);
    EXPECT_TRUE(child<QGroupBox>(f, "RGCurr")->isHidden());
    check(f, "RBRangeC");
    EXPECT_FALSE(child<QGroupBox>(f, "RGCurr")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(f, "RGVolt")->isHidden());
    item(f, "RGCurr", c.item)->click();
    trigger(f, "Apply");
    ASSERT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(value("SELECT TMAFds_Corrente FROM TELEMISURAANALOGICA"), c.code);
    EXPECT_EQ(value("SELECT TMA_TipoFondoscala FROM TELEMISURAANALOGICA"), 1);
    auto *again = open<Tfrm_telemis_ana>();
    EXPECT_TRUE(item(again, "RGCurr", c.item)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Ranges, AnalogMeasureCurrent, testing::ValuesIn(kCurrents),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AnalogMeasure, MixedCardsBookTheAnalogSection)
{
    const long long rostig = card(6, 0, 2);
    const long long brindel = card(41, 0, 3);
    newPoint(0, 2, 43);
    newPoint(1, 4, 44);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(column("SELECT SEZIONEMISTA FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_SCHEDA = " +
                     std::to_string(rostig)),
              (std::vector<long long>{0}));
    EXPECT_EQ(column("SELECT SEZIONEMISTA FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_SCHEDA = " +
                     std::to_string(brindel)),
              (std::vector<long long>{3}));
}

TEST_F(AnalogMeasure, TheFifthInputOfAFourInputCardIsRefused)
{
    card(28, 0, 2);
    auto *f = newPoint(0, 4, 45, false);
    trigger(f, "Apply");
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE"), 0);
}

TEST_F(AnalogMeasure, NumbersKeepTheirPointUnderACommaLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "it_IT.UTF-8"), nullptr);
    card(6, 0, 2);
    auto *f = newPoint(0, 5, 46, false);
    // Whole seconds are typed (the key filter drops the separator); tenths come from "+".
    type(f, "EditAlFilt", QStringLiteral("12"));
    for (int i = 0; i < 5; ++i)
        child<QAbstractButton>(f, "BtnUpAlFilt")->click();
    EXPECT_EQ(child<QLineEdit>(f, "EditAlFilt")->text(), QStringLiteral("12.5"));
    trigger(f, "Apply");
    const std::string stored = text("SELECT TMA_FiltroAll FROM TELEMISURAANALOGICA");
    auto *again = open<Tfrm_telemis_ana>();
    const QString shown = child<QLineEdit>(again, "EditAlFilt")->text();
    std::setlocale(LC_ALL, cBefore.c_str());
    QLocale::setDefault(before);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(value("SELECT typeof(TMA_FiltroAll) = 'real' FROM TELEMISURAANALOGICA"), 1);
    EXPECT_EQ(stored.substr(0, 4), "12.5");
    EXPECT_EQ(shown, QStringLiteral("12.5"));
}

// One refused or accepted save: what the engineer does before "Apply" and the box shown.
struct CheckCase
{
    const char *name;
    std::function<void(QWidget *)> edit;
    const char *message; // nullptr: saved without a box
};

void scaled(QWidget *f, const char *sup, const char *inf)
{
    LocalPointTest::child<QRadioButton>(f, "RadioScaled")->click();
    type(f, "EditSupRange", QLatin1String(sup));
    type(f, "EditInfRange", QLatin1String(inf));
}
void printing(QWidget *f, const char *sup, const char *inf)
{
    LocalPointTest::check(f, "CBLocPrint");
    LocalPointTest::check(f, "CBLocPrintAlarm");
    type(f, "EditSupRange", QLatin1String(sup));
    type(f, "EditInfRange", QLatin1String(inf));
    type(f, "EditHH", QStringLiteral("90"));
}

const CheckCase kChecks[] = {
    {"ScaledWithoutRange", [](QWidget *f) { scaled(f, "", ""); },
     "Conversion line: Range is not completely defined"},
    {"ScaledEqualRange", [](QWidget *f) { scaled(f, "100", "100"); },
     "Sup. Range must be greater than Inf. Range"},
    {"ScaledWidestRange", [](QWidget *f) { scaled(f, "32767", "-32768"); }, nullptr},
    {"ScaledSupTooHigh", [](QWidget *f) { scaled(f, "32768", "0"); },
     "Sup. Range must be equal or less than 32767"},
    {"ScaledInfTooLow", [](QWidget *f) { scaled(f, "10", "-32769"); },
     "Inf. Range must be equal or greater than -32768"},
    {"PrintingEqualRange", [](QWidget *f) { printing(f, "10", "10"); }, nullptr},
    {"PrintingInvertedRange", [](QWidget *f) { printing(f, "10", "11"); },
     "Conversion line: Range high limit must be greater then range low limit"},
    {"PrintingWithoutRange", [](QWidget *f) { printing(f, "", "0"); },
     "Conversion line: Range is not completely defined"},
    {"EqualThresholds",
     [](QWidget *f) {
         type(f, "EditHH", QStringLiteral("80"));
         type(f, "EditH", QStringLiteral("80"));
     },
     nullptr},
    {"HAboveHH",
     [](QWidget *f) {
         type(f, "EditHH", QStringLiteral("80"));
         type(f, "EditH", QStringLiteral("90"));
     },
     "Alarm thresholds are not compliant with the rule : HH > H > L > LL"},
    {"LLAboveLWithHEmpty",
     [](QWidget *f) {
         type(f, "EditL", QStringLiteral("10"));
         type(f, "EditLL", QStringLiteral("20"));
     },
     "Alarm thresholds are not compliant with the rule : HH > H > L > LL"},
    {"HWithoutHH", [](QWidget *f) { type(f, "EditH", QStringLiteral("90")); }, nullptr},
    {"AlarmOnCentreBWithoutThreshold",
     [](QWidget *f) {
         LocalPointTest::showTab(f, 1);
         LocalPointTest::check(f, "CBCent");
         LocalPointTest::check(f, "CBAlarm");
     },
     "No alarm threshold are defined, while alarm or back to normal event have been specified."},
    {"CentreTreatmentOnlyWithoutThreshold",
     [](QWidget *f) {
         for (int c = 0; c < 6; ++c) {
             LocalPointTest::showTab(f, c);
             LocalPointTest::check(f, "CBCent");
         }
     },
     nullptr},
    {"LoggingWithoutEvent",
     [](QWidget *f) { LocalPointTest::check(f, "CBLocLog"); },
     "Warning ! - Event defined for local log without alarm or back to normal signaling"},
    {"PrintingWithoutEvent",
     [](QWidget *f) {
         LocalPointTest::check(f, "CBLocPrint");
         type(f, "EditSupRange", QStringLiteral("10"));
         type(f, "EditInfRange", QStringLiteral("0"));
     },
     "Warning ! - Event defined for local printing without alarm or back to normal signaling"},
};

class AnalogMeasureCheck : public AnalogMeasure, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(AnalogMeasureCheck, SavesOrShowsItsMessage)
{
    const CheckCase &c = GetParam();
    card(6, 0, 2);
    auto *f = newPoint(0, 6, 47, false);
    c.edit(f);
    trigger(f, "Apply");
    if (!c.message) {
        EXPECT_TRUE(boxes.boxes().empty()) << boxes.boxes()[0].text.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM TELEMISURAANALOGICA"), 1);
        return;
    }
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QLatin1String(c.message));
    for (const char *table : {"MEASUREDNORMALIZEDVALUE", "TELEMISURAANALOGICA",
                              "OCCUPAZIONEPOSIZIONEPUNTI", "IEC_ADDR_LIST"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

INSTANTIATE_TEST_SUITE_P(Validation, AnalogMeasureCheck, testing::ValuesIn(kChecks),
                         [](const auto &info) { return std::string(info.param.name); });

// The key filter of the conversion line lets "-" through anywhere: a text made of it is no
// number and is refused on its edit, the digit counts (integer columns) as the ranges.
struct NotANumberCase
{
    const char *name;
    const char *edit;
    const char *typed;
};

const NotANumberCase kNotANumber[] = {
    {"DigitsMinus", "EditNumDigit", "-"},
    {"DecimalsMinus", "EditNumDecDigit", "-"},
    {"SupRangeMinusInside", "EditSupRange", "1-2"},
    {"InfRangeMinusOnly", "EditInfRange", "-"},
};

class AnalogMeasureNotANumber : public AnalogMeasure,
                                public testing::WithParamInterface<NotANumberCase>
{
};

TEST_P(AnalogMeasureNotANumber, IsRefusedOnItsEditAndNothingIsWritten)
{
    const NotANumberCase &c = GetParam();
    card(6, 0, 2);
    for (bool timeTagged : {false, true}) {
        SCOPED_TRACE(timeTagged ? "with time tag" : "normal");
        boxes.clear();
        QWidget *f = timeTagged
                         ? static_cast<QWidget *>(newPoint<Tform_telemis_ana_wtt>(0, 6, 47, false))
                         : newPoint(0, 6, 47, false);
        scaled(f, "10", "0");
        type(f, c.edit, QLatin1String(c.typed));
        ASSERT_EQ(child<QLineEdit>(f, c.edit)->text(), QLatin1String(c.typed));
        child<QWidget>(f, "MemoDescr")->setFocus();
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList{QStringLiteral("Not a number")});
        EXPECT_EQ(f->focusWidget(), child<QLineEdit>(f, c.edit));
        for (const char *table : {"MEASUREDNORMALIZEDVALUE", "TELEMISURAANALOGICA",
                                  "OCCUPAZIONEPOSIZIONEPUNTI", "IEC_ADDR_LIST"})
            EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    }
}

INSTANTIATE_TEST_SUITE_P(ConversionLine, AnalogMeasureNotANumber, testing::ValuesIn(kNotANumber),
                         [](const auto &info) { return std::string(info.param.name); });

struct TreatCase
{
    const char *name;
    bool cent, alarm, normal, spont;
    long long treat;
};

const TreatCase kTreats[] = {
    {"None", false, false, false, false, 0},  {"Centre", true, false, false, false, 1},
    {"Alarm", true, true, false, false, 2},   {"Normal", true, false, true, false, 3},
    {"Both", true, true, true, false, 4},     {"AlarmSpont", true, true, false, true, 5},
    {"NormalSpont", true, false, true, true, 6}, {"All", true, true, true, true, 7},
};

class AnalogMeasureTreatment : public AnalogMeasure, public testing::WithParamInterface<TreatCase>
{
};

TEST_P(AnalogMeasureTreatment, StoresTheCodeOfTheFourBoxes)
{
    const TreatCase &c = GetParam();
    SessionValues::setCentreMask(0x1);
    card(6, 0, 2);
    auto *f = newPoint(0, 7, 48, false);
    type(f, "EditHH", QStringLiteral("90"));
    check(f, "CBCent", c.cent);
    check(f, "CBAlarm", c.alarm);
    check(f, "CBNrm", c.normal);
    check(f, "CBSpont", c.spont);
    trigger(f, "Apply");
    ASSERT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(value("SELECT TREAT FROM IEC_ADDR_LIST WHERE CENTRO = 0"), c.treat);
    trigger(f, "MoveFirst");
    EXPECT_EQ(child<QCheckBox>(f, "CBAlarm")->isChecked(), c.alarm);
    EXPECT_EQ(child<QCheckBox>(f, "CBNrm")->isChecked(), c.normal);
    EXPECT_EQ(child<QCheckBox>(f, "CBSpont")->isChecked(), c.spont);
}

INSTANTIATE_TEST_SUITE_P(Treatment, AnalogMeasureTreatment, testing::ValuesIn(kTreats),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AnalogMeasure, ANewPointProposesTheTreatmentSavedLast)
{
    card(6, 0, 2);
    auto *f = newPoint(0, 8, 49, false);
    type(f, "EditHH", QStringLiteral("90"));
    check(f, "CBCent");
    check(f, "CBAlarm");
    check(f, "CBNrm");
    trigger(f, "Apply");
    ASSERT_TRUE(boxes.boxes().empty());
    trigger(f, "Add");
    EXPECT_TRUE(child<QCheckBox>(f, "CBAlarm")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "CBNrm")->isChecked());
    chooseCard(f, 0);
    pick(f, 9);
    typeIecIndex(f, 50);
    type(f, "EditHH", QStringLiteral("90"));
    trigger(f, "Apply");
    ASSERT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST WHERE CENTRO = 0 ORDER BY IEC_ADDR"),
              (std::vector<long long>{4, 4}));
}

TEST_F(AnalogMeasure, TheTwinListsOnlyTimeTaggedMeasures)
{
    card(6, 0, 2);
    newPoint(0, 10, 51);
    auto *twin = newPoint<Tform_telemis_ana_wtt>(0, 11, 52);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(column("SELECT WTT FROM MEASUREDNORMALIZEDVALUE ORDER BY ID"),
              (std::vector<long long>{0, -1}));
    trigger(twin, "MoveFirst");
    EXPECT_EQ(child<QLineEdit>(twin, "EditPointIndex")->text(), QStringLiteral("52"));
    trigger(twin, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELEMISURAANALOGICA"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
}

} // namespace
} // namespace plantforge::test
