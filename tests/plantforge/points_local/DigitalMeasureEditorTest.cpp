// The digital telemeasure editor: its code's inputs, thresholds in percent, its checks, and
// the time-tagged twins of every editor of this folder's newer kinds.
#include "LocalPointFixture.h"
#include "TypedInput.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/points_local/Tform_ts_integr_totals.h"
#include "plantforge/points_local/Tform_ts_step_ana.h"
#include "plantforge/points_local/Tfrm_telemis_digit.h"
#include "plantforge/points_local/Tfrm_ts_bitstr.h"
#include "plantforge/points_local/Tfrm_ts_step_dig.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <clocale>
#include <functional>

namespace plantforge::test {
namespace {

class DigitalMeasure : public LocalPointTest
{
protected:
    template <class Form = Tfrm_telemis_digit>
    Form *newPoint(int cardIndex, int position, long long iec)
    {
        return newTypedPoint<Form>(*this, cardIndex, position, iec);
    }
    std::string rowsOfTheMeasure()
    {
        return "FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICETMD = " +
               std::to_string(value("SELECT MAX(ID) FROM MEASUREDNORMALIZEDVALUE"));
    }
};

TEST_F(DigitalMeasure, AThreeDigitBcdMeasureBooksThirteenInputs)
{
    plant(1, 0);
    card(3, 0, 2);
    auto *f = newPoint(0, 20, 700);
    EXPECT_EQ(child<QLineEdit>(f, "EditNumCifreBCD")->text(), QStringLiteral("4"));
    EXPECT_EQ(child<QLineEdit>(f, "EditNumCifreGray")->text(), QStringLiteral("7"));
    EXPECT_EQ(child<QLineEdit>(f, "EditNumCifreBin")->text(), QStringLiteral("8"));
    child<QPushButton>(f, "BtnDwNumCifreBCD")->click();
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELEMISURADIGITALE WHERE TMD_Tipo = 0 AND "
                    "NumCifreOrBit = 3 AND TMD_CriterioOrgMoto = 0 AND TMD_StatoRiposoStato = 0 "
                    "AND TMD_DurMinImpulso = 50 AND TMD_DurTempoAttesa = 50 AND "
                    "TMD_StatoIngressi = 1 AND TMD_FiltroAntiR = 10 AND "
                    "TMD_AllarmeAltoValore = -1 AND TMD_AllarmeBassoValore = -1 AND "
                    "ABS(TMD_Isteresi - 0.1) < 0.0001 AND TMD_DataReduction = 0 AND "
                    "TMD_FiltroAll IS NULL AND TMD_PreAllarmeAltoGrp IS NULL"),
              1);
    // The conversion line is stored as typed: empty is NULL.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE WTT = 0 AND "
                    "FondoScalaSupUnitTecno IS NULL AND CifreDaStamparePrima IS NULL"),
              1);
    EXPECT_EQ(column("SELECT POSIZIONE " + rowsOfTheMeasure() + " ORDER BY 1"), run(20, 13));
    EXPECT_EQ(value("SELECT Id_OccupazioneC1 FROM TELEMISURADIGITALE"),
              value("SELECT MIN(ID_OCCUPAZIONE) " + rowsOfTheMeasure()));
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST"), (std::vector<long long>{5}));
}

TEST_F(DigitalMeasure, ChangingTheCodeReplacesTheInputs)
{
    card(3, 0, 2);
    auto *f = newPoint(0, 0, 710);
    trigger(f, "Apply");
    ASSERT_EQ(count("SELECT COUNT(*) " + rowsOfTheMeasure()), 17);
    child<QAbstractButton>(f, "RadioGroupSigType2")->click();
    EXPECT_FALSE(child<QGroupBox>(f, "PanelBinary")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(f, "PanelBCD")->isHidden());
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(value("SELECT TMD_Tipo FROM TELEMISURADIGITALE"), 2);
    EXPECT_EQ(value("SELECT NumCifreOrBit FROM TELEMISURADIGITALE"), 8);
    EXPECT_EQ(column("SELECT POSIZIONE " + rowsOfTheMeasure() + " ORDER BY 1"), run(0, 9));
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICETMD = 0 OR "
                    "POSIZIONE >= 1000"),
              0);
}

// Inputs 16 to 32 of the card's 32 are its positions 15 to 31.
TEST_F(DigitalMeasure, AFourDigitBcdFitsAMixedCardFromInputSixteen)
{
    card(28, 0, 2);
    for (const auto &[start, message] : {std::pair{16, 7}, std::pair{15, 0}}) {
        SCOPED_TRACE(start);
        boxes.clear();
        auto *f = newPoint(0, start, 720 + start);
        trigger(f, "Apply");
        EXPECT_EQ(shown(), message ? QStringList{LoadMessage(message)} : QStringList{});
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        boxes.setAnswer(platform::ui::Answer::Yes);
        f->close();
    }
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI ORDER BY 1"), run(15, 17));
    EXPECT_EQ(column("SELECT DISTINCT SEZIONEMISTA FROM OCCUPAZIONEPOSIZIONEPUNTI"),
              (std::vector<long long>{1}));
}

// Thresholds are percent values as shown, typed with a point under a comma locale too.
TEST_F(DigitalMeasure, ThresholdsArePercentValuesUnderAnyLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "it_IT.UTF-8"), nullptr);
    card(3, 0, 2);
    auto *f = newPoint(0, 0, 730);
    typeKeys(f, "EditHH", QStringLiteral("95.5"));
    typeKeys(f, "EditL", QStringLiteral("4.5"));
    typeKeys(f, "EditHist", QStringLiteral("1.2"));
    typeKeys(f, "EditDataRed", QStringLiteral("2.5"));
    trigger(f, "Apply");
    auto *again = open<Tfrm_telemis_digit>();
    const QString hh = child<QLineEdit>(again, "EditHH")->text();
    const QString h = child<QLineEdit>(again, "EditH")->text();
    std::setlocale(LC_ALL, cBefore.c_str());
    QLocale::setDefault(before);
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELEMISURADIGITALE WHERE "
                    "ABS(TMD_AllarmeAltoValore - 95.5) < 0.001 AND "
                    "TMD_PreAllarmeAltoValore = -1 AND ABS(TMD_PreAllarmeBassoValore - 4.5) < "
                    "0.001 AND TMD_AllarmeBassoValore = -1 AND ABS(TMD_Isteresi - 1.2) < 0.001 "
                    "AND ABS(TMD_DataReduction - 2.5) < 0.001"),
              1);
    EXPECT_EQ(hh, QStringLiteral("95.5"));
    EXPECT_EQ(h, QString());
}

struct CheckCase
{
    const char *name;
    std::function<void(QWidget *)> edit;
    int message; // 0: saved
};

void scaled(QWidget *f, const char *sup, const char *inf)
{
    LocalPointTest::child<QRadioButton>(f, "RadioScaled")->click();
    typeKeys(f, "EditSupRange", QLatin1String(sup));
    typeKeys(f, "EditInfRange", QLatin1String(inf));
}

const CheckCase kChecks[] = {
    {"ScaledEqualRangePasses", [](QWidget *f) { scaled(f, "100", "100"); }, 0},
    {"ScaledInvertedRange", [](QWidget *f) { scaled(f, "10", "11"); }, 64},
    {"ScaledEmptyRange", [](QWidget *f) { scaled(f, "", "0"); }, 8},
    {"ScaledSupTooHigh", [](QWidget *f) { scaled(f, "32768", "0"); }, 62},
    {"ScaledInfTooLow", [](QWidget *f) { scaled(f, "0", "-32769"); }, 63},
    // The key filter lets a lone "-" into the digit counts: no number for an integer column.
    {"DigitCountMinusOnly",
     [](QWidget *f) {
         scaled(f, "10", "0");
         typeKeys(f, "EditNumDigit", QStringLiteral("-"));
     },
     600},
    {"DecimalCountMinusOnly",
     [](QWidget *f) {
         scaled(f, "10", "0");
         typeKeys(f, "EditNumDecDigit", QStringLiteral("-"));
     },
     600},
    {"PrintingInvertedRange",
     [](QWidget *f) {
         LocalPointTest::check(f, "CBLocPrint");
         LocalPointTest::check(f, "CBLocPrintAlarm");
         typeKeys(f, "EditSupRange", QStringLiteral("10"));
         typeKeys(f, "EditInfRange", QStringLiteral("11"));
         typeKeys(f, "EditHH", QStringLiteral("90"));
     },
     9},
    {"HAboveHH",
     [](QWidget *f) {
         typeKeys(f, "EditHH", QStringLiteral("80"));
         typeKeys(f, "EditH", QStringLiteral("80.5"));
     },
     12},
    {"AlarmWithoutThreshold",
     [](QWidget *f) {
         LocalPointTest::check(f, "CBCent");
         LocalPointTest::check(f, "CBAlarm");
     },
     14},
    // Without event boxes local logging is no event: stored as code 0.
    {"LoggingWithoutEventPasses", [](QWidget *f) { LocalPointTest::check(f, "CBLocLog"); }, 0},
};

class DigitalMeasureCheck : public DigitalMeasure, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(DigitalMeasureCheck, SavesOrShowsItsMessage)
{
    const CheckCase &c = GetParam();
    card(3, 0, 2);
    auto *f = newPoint(0, 0, 740);
    c.edit(f);
    trigger(f, "Apply");
    if (c.message == 0) {
        EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM TELEMISURADIGITALE"), 1);
        return;
    }
    EXPECT_EQ(shown(), QStringList{LoadMessage(c.message)});
    for (const char *table : {"MEASUREDNORMALIZEDVALUE", "TELEMISURADIGITALE",
                              "OCCUPAZIONEPOSIZIONEPUNTI", "IEC_ADDR_LIST"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

INSTANTIATE_TEST_SUITE_P(Validation, DigitalMeasureCheck, testing::ValuesIn(kChecks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DigitalMeasure, DeletingAMeasureRemovesItsRowsAndInputs)
{
    card(3, 0, 2);
    auto *f = newPoint(0, 30, 750);
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    trigger(f, "Delete");
    for (const char *table : {"MEASUREDNORMALIZEDVALUE", "TELEMISURADIGITALE",
                              "OCCUPAZIONEPOSIZIONEPUNTI", "IEC_ADDR_LIST"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

// --- the time-tagged twins ------------------------------------------------------------------

struct TwinCase
{
    const char *name;
    int cardType;
    std::function<QWidget *(platform::db::Connection &, bool twin)> make;
    const char *table;
    long long plainKind, twinKind; // TIPO_PT
    int twinPosition;
    std::function<void(QWidget *)> prepare;
};

template <class Plain, class Twin> auto maker()
{
    return [](platform::db::Connection &db, bool twin) -> QWidget * {
        if (twin)
            return new Twin(db);
        return new Plain(db);
    };
}

const TwinCase kTwins[] = {
    {"Bitstring", 3, maker<Tfrm_ts_bitstr, Tfrm_ts_bitstr_wtt>(), "BITSTRING32BIT", 10, 9, 30,
     {}},
    {"Counter", 3, maker<Tform_ts_integr_totals, Tform_ts_integr_totals_wtt>(),
     "INTEGRATEDTOTALS", 12, 11, 30, [](QWidget *f) { LocalPointTest::check(f, "RBIntPer"); }},
    {"AnalogStep", 6, maker<Tform_ts_step_ana, Tform_ts_step_ana_wtt>(),
     "STEPPOSITIONINFORMATION", 8, 7, 1, {}},
    {"DigitalStep", 3, maker<Tfrm_ts_step_dig, Tfrm_ts_step_dig_wtt>(),
     "STEPPOSITIONINFORMATION", 8, 7, 30, {}},
    {"DigitalMeasure", 3, maker<Tfrm_telemis_digit, Tfrm_telemis_digit_wtt>(),
     "MEASUREDNORMALIZEDVALUE", 5, 6, 30, {}},
};

class TimeTaggedTwin : public DigitalMeasure, public testing::WithParamInterface<TwinCase>
{
protected:
    QWidget *make(bool twin, int position, long long iec)
    {
        const TwinCase &c = GetParam();
        QWidget *f = c.make(db(), twin);
        keep(f);
        f->show();
        trigger(f, "Add");
        chooseCard(f, 0);
        pick(f, position);
        typeIecIndex(f, iec);
        if (c.prepare)
            c.prepare(f);
        trigger(f, "Apply");
        return f;
    }
};

TEST_P(TimeTaggedTwin, ListsOnlyItsRowsAndWritesItsKind)
{
    const TwinCase &c = GetParam();
    plant(1, 0);
    card(c.cardType, 0, 2);
    make(false, 0, 800);
    QWidget *twin = make(true, c.twinPosition, 801);
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    const std::string table = c.table;
    EXPECT_EQ(column("SELECT WTT FROM " + table + " ORDER BY ID"),
              (std::vector<long long>{0, -1}));
    EXPECT_EQ(column("SELECT TIPO_PT FROM IEC_ADDR_LIST WHERE CENTRO = 0 ORDER BY IEC_ADDR"),
              (std::vector<long long>{c.plainKind, c.twinKind}));
    trigger(twin, "MoveFirst");
    EXPECT_EQ(child<QLineEdit>(twin, "EditPointIndex")->text(), QStringLiteral("801"));
    trigger(twin, "MoveLast");
    EXPECT_EQ(child<QLineEdit>(twin, "EditPointIndex")->text(), QStringLiteral("801"));
    // The plain editor shows the plain point alone.
    QWidget *plain = c.make(db(), false);
    keep(plain);
    plain->show();
    trigger(plain, "MoveLast");
    EXPECT_EQ(child<QLineEdit>(plain, "EditPointIndex")->text(), QStringLiteral("800"));
}

INSTANTIATE_TEST_SUITE_P(Twins, TimeTaggedTwin, testing::ValuesIn(kTwins),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test

namespace plantforge::test {
namespace {

// Under edition 1 an IEC index must be unique among the points of its own table and time-tag
// kind in each centre: a second time-tagged point on the same index is refused, a plain one
// is not.
TEST_P(TimeTaggedTwin, EditionOneRefusesATwinsIndexOnlyAmongTwins)
{
    const TwinCase &c = GetParam();
    plant(1, 0);
    card(c.cardType, 0, 2);
    make(true, 0, 810);
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    make(false, c.twinPosition, 810);
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    make(true, c.cardType == 6 ? 2 : 47, 810);
    EXPECT_EQ(shown(), QStringList{LoadMessage(1006)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + std::string(c.table)), 2);
}

} // namespace
} // namespace plantforge::test

namespace plantforge::test {
namespace {

// Identification type 2: only the treated centres carry addresses; the others are written
// with 0 and 0 and treatment 0, and a point treated nowhere needs an automation index.
TEST_F(DigitalMeasure, UntreatedCentresUnderIdentificationTypeTwo)
{
    plant(2, 2);
    db().execute("UPDATE PARAMETRI_GENERALI SET Struct_Addr_CommAdd = 8");
    card(3, 0, 2);
    auto *f = open<Tfrm_telemis_digit>();
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 0);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{LoadMessage(1087)});
    boxes.clear();
    showTab(f, 2);
    check(f, "CBCent");
    typeIecIndex(f, 770);
    auto *common = child<QLineEdit>(f, "EditStructComm");
    QTest::keyClick(common, Qt::Key_Home);
    QTest::keyClicks(common, QStringLiteral("00012"));
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{0, 0, 770, 0, 0, 0}));
    EXPECT_EQ(column("SELECT COMM_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{0, 0, 12, 0, 0, 0}));
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{0, 0, 1, 0, 0, 0}));
    // Treated nowhere, but with an automation index: accepted.
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, 20);
    for (int c = 0; c < 6; ++c) {
        showTab(f, c);
        check(f, "CBCent", false);
    }
    typeKeys(f, "EditAutomIndex", QStringLiteral("12"));
    trigger(f, "Apply");
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = 12 AND IEC_ADDR = 0"),
              6);
}

} // namespace
} // namespace plantforge::test
