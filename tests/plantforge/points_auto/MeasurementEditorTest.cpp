// The automation and IEC 61850 measurement editors: their rows through the menu, the scaled
// range's checks, the cyclic send the plant allows, and the IED measure's stored values that a
// load and a save leave as they are.
#include "AutoPointFixture.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/points_auto/TFormBaseTsAutom.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

namespace plantforge::test {
namespace {

using Measurement = AutoPointTest;

TEST_F(Measurement, AnAutomationMeasureIsMadeWithItsOwnRowWhichItsDeleteLeaves)
{
    SessionValues::setCentreMask(1);
    db().execute("UPDATE Parametri_Generali SET InvioCiclicoMisure = -1");
    auto *f = fromMenu<TFormBaseTsAutom>("MEWithTimeTagAutom");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Measured Normalized Value with Time Tag"));
    trigger(f, "Add");
    EXPECT_FALSE(child<QWidget>(f, "ComboBoxNumCicli")->isVisibleTo(f));
    child<QRadioButton>(f, "RadioCiclic")->click();
    EXPECT_TRUE(child<QWidget>(f, "ComboBoxNumCicli")->isVisibleTo(f));
    child<QComboBox>(f, "ComboBoxNumCicli")->setCurrentIndex(9);
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("60"));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    centre<QCheckBox>(f, "CBEvent")->setChecked(true);
    centre<QCheckBox>(f, "CBSpont")->setChecked(true);
    centre<QCheckBox>(f, "CBLocLog")->setChecked(true);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE AS P, AUTOM_M_ME AS M WHERE "
                    "M.ID_PT = P.ID AND P.WTT <> 0 AND P.TIPOPUNTO = 10 AND P.INVIOCICLICO <> 0 AND "
                    "P.NUMCICLI = 10 AND P.IEC_Measure_Type = 0 AND M.TrattLogLocale <> 0"),
              1);
    // The measures' treatment codes: 7 for an event sent spontaneously.
    EXPECT_EQ(count("SELECT TREAT FROM IEC_ADDR_LIST WHERE CENTRO = 0"), 7);
    // A new point starts from the cyclic send saved last.
    trigger(f, "Add");
    EXPECT_TRUE(child<QRadioButton>(f, "RadioCiclic")->isChecked());
    EXPECT_EQ(child<QComboBox>(f, "ComboBoxNumCicli")->currentText(), QStringLiteral("10"));
    boxes.setAnswer(platform::ui::Answer::No);
    forget(f);

    auto *normal = fromMenu<TFormBaseTsAutom>("MENormalAutom");
    EXPECT_FALSE(enabled(normal, "Delete"));
    forget(normal);
    auto *again = fromMenu<TFormBaseTsAutom>("MEWithTimeTagAutom");
    EXPECT_TRUE(centre<QCheckBox>(again, "CBSpont")->isChecked());
    EXPECT_FALSE(again->IsModified());
    const long long key = count("SELECT ID FROM MEASUREDNORMALIZEDVALUE");
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE") +
                  count("SELECT COUNT(*) FROM IEC_ADDR_LIST"),
              0);
    // The point's own row stays behind, under a key no new point is given.
    EXPECT_EQ(column("SELECT ID_PT FROM AUTOM_M_ME"), std::vector<long long>{key});
    EXPECT_EQ(again->CurrentKeyText(), QString());
}

TEST_F(Measurement, WithoutCyclicSendTheCycleChoiceIsNotOffered)
{
    db().execute("UPDATE Parametri_Generali SET InvioCiclicoMisure = 0");
    auto *autom = fromMenu<TFormBaseTsAutom>("MENormalAutom");
    trigger(autom, "Add");
    EXPECT_FALSE(child<QWidget>(autom, "RadioCiclic")->isVisibleTo(autom));
    EXPECT_FALSE(child<QWidget>(autom, "ComboBoxNumCicli")->isVisibleTo(autom));
    importMeasure(70, false, "300, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1");
    auto *iec = fromMenu<TFormBaseTsAutom>("Normal18");
    // The point's stored INVIOCICLICO is True: the box shows it, disabled, without cycles.
    EXPECT_TRUE(child<QCheckBox>(iec, "CheckBoxCyclic")->isChecked());
    EXPECT_FALSE(child<QWidget>(iec, "CheckBoxCyclic")->isEnabled());
    EXPECT_FALSE(child<QWidget>(iec, "ComboBoxNumCicli")->isVisibleTo(iec));
    // No centre reports spontaneously: no spontaneous call delta.
    EXPECT_FALSE(child<QWidget>(iec, "EditSpontCallDelta")->isVisibleTo(iec));
}

TEST_F(Measurement, AnIedMeasureKeepsItsStoredValuesThroughLoadAndSave)
{
    const long long key = importMeasure(71, true, "120, -5, 5, 85, -1, NULL, 10, -1, -1, -1, -1");
    auto *f = fromMenu<TFormBaseTsAutom>("WithTimeTag18");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Measured Normalized Value With Time Tag"));
    EXPECT_FALSE(child<QWidget>(f, "ButtonAdd")->isVisibleTo(f));
    EXPECT_EQ(child<QLineEdit>(f, "EditIedName")->text(), QStringLiteral("IED_M"));
    EXPECT_EQ(child<QLineEdit>(f, "EditVarName")->text(), QStringLiteral("MMXU1.TotW.mag.f"));
    EXPECT_EQ(child<QTabWidget>(f, "PageControlMeas61850")->count(), 1);
    EXPECT_EQ(child<QLineEdit>(f, "EditHHPos")->text(), QStringLiteral("8.5"));
    EXPECT_EQ(child<QLineEdit>(f, "EditLPos")->text(), QString());
    // The stored data reduction, not the full one a click on the spontaneous box would give.
    EXPECT_EQ(child<QLineEdit>(f, "EditDataRed")->text(), QStringLiteral("12"));
    EXPECT_FALSE(f->IsModified());
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("feeder"));
    setText(f, "EditSupVal61850", QStringLiteral("7,5"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    const std::string detail = "SELECT COUNT(*) FROM IEC61850_M_ME WHERE ID_PT = " +
                               std::to_string(key);
    EXPECT_EQ(count(detail + " AND DATA_RED = 120 AND SUP_VAL = 7.5 AND INF_VAL = -5 AND "
                             "SOGLIA_HH_POS = 85 AND SOGLIA_H_POS = -1 AND SOGLIA_L_POS = -1 AND "
                             "SOGLIA_LL_POS = 10 AND SOGLIA_LL_NEG = -1"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE DESCRIZIONE = 'feeder' "
                    "AND INVIODELTA = 0 AND TIPOPUNTO = 20 AND WTT <> 0"),
              1);
    // The delete takes its own rows, not another point's.
    const long long other = importMeasure(72, true, "300, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1");
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(column("SELECT ID_PT FROM IEC61850_M_ME"), std::vector<long long>{other});
    EXPECT_EQ(column("SELECT ID_TS FROM EXP_FCDA"), std::vector<long long>{72});
    EXPECT_EQ(column("SELECT DISTINCT ID_PT FROM IEC_ADDR_LIST"), std::vector<long long>{72});
}

// A loaded record that clears the delta box has the full data reduction shown and saved; one
// that ticks it, or leaves it as it was, shows its stored data reduction.
TEST_F(Measurement, ALoadThatClearsTheDeltaBoxSetsTheFullDataReduction)
{
    const long long delta = importMeasure(74, false, "50, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1", true);
    const long long key = importMeasure(75, false, "120, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1");
    auto *f = fromMenu<TFormBaseTsAutom>("Normal18");
    ASSERT_EQ(child<QLineEdit>(f, "EditDataRed")->text(), QStringLiteral("5"));
    trigger(f, "Next");
    EXPECT_EQ(child<QLineEdit>(f, "EditDataRed")->text(), QStringLiteral("30"));
    EXPECT_FALSE(child<QCheckBox>(f, "CheckBoxDelta")->isChecked());
    EXPECT_FALSE(f->IsModified());
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("x"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT DATA_RED FROM IEC61850_M_ME WHERE ID_PT = " + std::to_string(key)), 300);
    trigger(f, "Previus");
    EXPECT_EQ(child<QLineEdit>(f, "EditDataRed")->text(), QStringLiteral("5"));
    EXPECT_FALSE(f->IsModified());
    EXPECT_EQ(count("SELECT DATA_RED FROM IEC61850_M_ME WHERE ID_PT = " + std::to_string(delta)), 50);
}

// The negative limits belong to a bipolar measure: a unipolar one, loaded or chosen, hides
// them, a bipolar one shows them again; the stored limits stay as they are.
TEST_F(Measurement, AnIedMeasureShowsItsNegativeLimitsOnlyWhenBipolar)
{
    const long long bipolar = importMeasure(76, false, "300, 0, 0, -1, -1, -1, -1, 40, 30, 20, 10");
    const long long unipolar = importMeasure(77, false, "300, 0, 0, -1, -1, -1, -1, 41, 31, 21, 11");
    db().execute("UPDATE MEASUREDNORMALIZEDVALUE SET IEC_Normalized_Type = "
                 "CASE WHEN ID = ? THEN 1 ELSE 0 END WHERE ID IN (?, ?)",
                 {unipolar, bipolar, unipolar});
    auto *f = fromMenu<TFormBaseTsAutom>("Normal18");
    QWidget *page = child<QWidget>(f, "TabSheetTresh");
    QWidget *negative = child<QWidget>(f, "GroupNegThresholds");
    QWidget *positive = child<QWidget>(f, "GroupPosThresholds");
    ASSERT_NE(negative, nullptr);
    EXPECT_TRUE(negative->isVisibleTo(page));
    trigger(f, "Next");
    EXPECT_EQ(child<QLineEdit>(f, "EditHH")->text(), QStringLiteral("4.1"));
    EXPECT_FALSE(negative->isVisibleTo(page));
    EXPECT_TRUE(positive->isVisibleTo(page));
    EXPECT_FALSE(f->IsModified());
    child<QAbstractButton>(f, "RadioGroupUniBipolar0")->click();
    EXPECT_TRUE(negative->isVisibleTo(page));
    EXPECT_TRUE(f->IsModified());
    child<QAbstractButton>(f, "RadioGroupUniBipolar1")->click();
    EXPECT_FALSE(negative->isVisibleTo(page));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC61850_M_ME WHERE ID_PT = " +
                    std::to_string(unipolar) +
                    " AND SOGLIA_HH_NEG = 41 AND SOGLIA_LL_NEG = 11"),
              1);
    trigger(f, "Previus");
    EXPECT_EQ(child<QLineEdit>(f, "EditHH")->text(), QStringLiteral("4"));
    EXPECT_TRUE(negative->isVisibleTo(page));
}

struct ScaledCase
{
    const char *name;
    const char *sup, *inf;
    QString message; // empty: saved
};

void PrintTo(const ScaledCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScaledRange : public Measurement, public ::testing::WithParamInterface<ScaledCase>
{
};

// Both editors check a scaled measure's range alike.
TEST_P(ScaledRange, IsCheckedBeforeTheSave)
{
    const ScaledCase &c = GetParam();
    importMeasure(73, false, "300, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1");
    for (const char *item : {"MENormalAutom", "Normal18"}) {
        SCOPED_TRACE(item);
        boxes.clear();
        auto *f = fromMenu<TFormBaseTsAutom>(item);
        if (std::string(item) == "MENormalAutom") {
            trigger(f, "Add");
            centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("80"));
        }
        child<QAbstractButton>(f, "RadioGroupMeasurType1")->click();
        EXPECT_TRUE(child<QWidget>(f, "GroupBoxConv")->isVisibleTo(f));
        setText(f, "EditSupRange", QLatin1String(c.sup));
        setText(f, "EditInfRange", QLatin1String(c.inf));
        trigger(f, "Apply");
        EXPECT_EQ(shown(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IEC_Measure_Type = 1"),
                  c.message.isEmpty() ? (std::string(item) == "Normal18" ? 2 : 1) : 0);
        forget(f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ScaledRange,
    ::testing::Values(ScaledCase{"Accepted", "32767", "-32768", {}},
                      ScaledCase{"SupNotAboveInf", "100", "100",
                                 "Sup. Range must be greater than Inf. Range"},
                      ScaledCase{"SupTooHigh", "32768", "0",
                                 "Sup. Range must be equal or less than 32767"},
                      ScaledCase{"InfTooLow", "10", "-32769",
                                 "Inf. Range must be equal or greater than -32768"},
                      ScaledCase{"NotANumber", "1-0", "0", "Not a number"},
                      ScaledCase{"Empty", "", "0", "Not a number"}),
    [](const ::testing::TestParamInfo<ScaledCase> &info) { return std::string(info.param.name); });

TEST_F(Measurement, ANormalizedMeasureKeepsItsLineShownWhileLocallyLogged)
{
    auto *f = fromMenu<TFormBaseTsAutom>("MENormalAutom");
    trigger(f, "Add");
    child<QAbstractButton>(f, "RadioGroupMeasurType1")->click();
    centre<QCheckBox>(f, "CBLocLog")->setChecked(true);
    child<QAbstractButton>(f, "RadioGroupMeasurType0")->click();
    EXPECT_TRUE(child<QWidget>(f, "GroupBoxConv")->isVisibleTo(f));
    centre<QCheckBox>(f, "CBLocLog")->setChecked(false);
    child<QAbstractButton>(f, "RadioGroupMeasurType0")->click();
    child<QAbstractButton>(f, "RadioGroupMeasurType1")->click();
    child<QAbstractButton>(f, "RadioGroupMeasurType0")->click();
    EXPECT_FALSE(child<QWidget>(f, "GroupBoxConv")->isVisibleTo(f));
}

} // namespace
} // namespace plantforge::test
