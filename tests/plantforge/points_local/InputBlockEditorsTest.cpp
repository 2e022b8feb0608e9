// The editors of points on a block of digital inputs (bitstrings, digital step positions),
// the counters and the analog step positions: what they store, the inputs they book and free.
#include "LocalPointFixture.h"
#include "TypedInput.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/points_local/Tform_ts_doppio.h"
#include "plantforge/points_local/Tform_ts_integr_totals.h"
#include "plantforge/points_local/Tform_ts_step_ana.h"
#include "plantforge/points_local/Tfrm_ts_bitstr.h"
#include "plantforge/points_local/Tfrm_ts_step_dig.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace plantforge::test {
namespace {

class InputBlocks : public LocalPointTest
{
protected:
    template <class Form> Form *newPoint(int cardIndex, int position, long long iec)
    {
        return newTypedPoint<Form>(*this, cardIndex, position, iec);
    }
    void press(QWidget *f, const char *button, int times)
    {
        for (int i = 0; i < times; ++i)
            child<QPushButton>(f, button)->click();
    }
};

TEST_F(InputBlocks, ANewBitstringBooksNineInputsAndStoresTheDesignDefaults)
{
    // Edition 1 writes the point kind into the centres' rows.
    plant(1, 0);
    card(3, 0, 2);
    auto *f = newPoint<Tfrm_ts_bitstr>(0, 4, 300);
    EXPECT_FALSE(child<QGroupBox>(f, "PanelDevState")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(f, "PanelDevPulse")->isHidden());
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELESEGNALEMULTIPLO WHERE TSM_NumBit = 8 AND "
                    "TSM_CriterioExtTrigger = 0 AND TSM_TransizFronte = 0 AND "
                    "TSM_StatoRiposoImpulso = 0 AND TSM_DurMinImpulso = 50 AND "
                    "TSM_DurTempoAttesa = 50 AND TSM_StatoIngressi = 1 AND TSM_FiltroAntiR = 10"),
              1);
    const long long id = value("SELECT ID FROM BITSTRING32BIT");
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICETSM = " +
                     std::to_string(id) + " ORDER BY POSIZIONE"),
              run(4, 9));
    EXPECT_EQ(value("SELECT Id_OccupazioneC1 FROM TELESEGNALEMULTIPLO"),
              value("SELECT MIN(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI"));
    EXPECT_EQ(column("SELECT DISTINCT IEC_ADDR FROM IEC_ADDR_LIST WHERE TIPO_PT = 10"),
              (std::vector<long long>{300}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
}

// Raising and lowering the bit count of a stored bitstring replaces its inputs; another
// point's rows stay as they are.
TEST_F(InputBlocks, ChangingTheBitCountReplacesTheBitstringsInputs)
{
    card(3, 0, 2);
    auto *other = newPoint<Tform_ts_doppio>(0, 40, 310);
    trigger(other, "Apply");
    other->close();
    const std::vector<long long> otherRows =
        column("SELECT ID_OCCUPAZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI ORDER BY 1");
    ASSERT_EQ(otherRows.size(), 2u);
    auto *f = newPoint<Tfrm_ts_bitstr>(0, 0, 311);
    trigger(f, "Apply");
    const std::string mine = "FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICETSM = " +
                             std::to_string(value("SELECT ID FROM BITSTRING32BIT"));
    for (const auto &[presses, bits] : {std::pair{2, 24}, std::pair{-1, 16}, std::pair{-1, 8}}) {
        SCOPED_TRACE(bits);
        press(f, presses > 0 ? "BtnUpNumCifreGray" : "BtnDwNumCifreGray", std::abs(presses));
        trigger(f, "Apply");
        ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
        EXPECT_EQ(value("SELECT TSM_NumBit FROM TELESEGNALEMULTIPLO"), bits);
        EXPECT_EQ(column("SELECT POSIZIONE " + mine + " ORDER BY POSIZIONE"), run(0, bits + 1));
        EXPECT_EQ(value("SELECT Id_OccupazioneC1 FROM TELESEGNALEMULTIPLO"),
                  value("SELECT MIN(ID_OCCUPAZIONE) " + mine));
        EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICETSM = 0 OR "
                        "POSIZIONE >= 1000"),
                  0);
        EXPECT_EQ(column("SELECT ID_OCCUPAZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE "
                         "INDICETSM IS NULL ORDER BY 1"),
                  otherRows);
    }
}

// Where a block of inputs fits: the card's inputs (a type 28 card offers its 32 digital
// inputs), the block's size and its start.
struct FitCase
{
    const char *name;
    int cardType;
    int upPresses; // on the bit count: 0 = 8 bits, 3 = 32 bits
    int start;
    int message; // 0: saved
};

const FitCase kFits[] = {
    {"EightBitsAtTheEndOfASixtyFourInputCard", 3, 0, 55, 0},
    {"EightBitsOneInputTooFar", 3, 0, 56, 7},
    {"ThirtyTwoBitsFromTheMiddle", 3, 3, 31, 0},
    {"ThirtyTwoBitsOneTooFar", 3, 3, 32, 7},
    {"ThirtyTwoBitsNeverOnAMixedCard", 28, 3, 0, 7},
    {"EightBitsOnAMixedCard", 28, 0, 23, 0},
    {"EightBitsOnAMixedCardTooFar", 41, 0, 24, 7},
};

class BitstringFit : public InputBlocks, public testing::WithParamInterface<FitCase>
{
};

TEST_P(BitstringFit, SavesOrRefusesTheBlock)
{
    const FitCase &c = GetParam();
    card(c.cardType, 0, 2);
    auto *f = newPoint<Tfrm_ts_bitstr>(0, c.start, 320);
    press(f, "BtnUpNumCifreGray", c.upPresses);
    trigger(f, "Apply");
    if (c.message == 0) {
        EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 8 * (c.upPresses + 1) + 1);
        return;
    }
    EXPECT_EQ(shown(), QStringList{LoadMessage(c.message)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM BITSTRING32BIT"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 0);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BitstringFit, testing::ValuesIn(kFits),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(InputBlocks, ABitstringGrownOverAnotherPointsInputsIsRefused)
{
    card(3, 0, 2);
    auto *first = newPoint<Tfrm_ts_bitstr>(0, 0, 330);
    trigger(first, "Apply");
    trigger(first, "Add");
    chooseCard(first, 0);
    pick(first, 9);
    typeIecIndex(first, 331);
    trigger(first, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    trigger(first, "MoveFirst");
    press(first, "BtnUpNumCifreGray", 1);
    trigger(first, "Apply");
    EXPECT_EQ(shown(), QStringList{LoadMessage(6)});
    EXPECT_EQ(column("SELECT TSM_NumBit FROM TELESEGNALEMULTIPLO ORDER BY INDICEBITS"),
              (std::vector<long long>{8, 8}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 18);
}

TEST_F(InputBlocks, TimeOutShowsOnlyTheIdleTimeAndKeepsThePulseValues)
{
    card(3, 0, 2);
    auto *f = newPoint<Tfrm_ts_bitstr>(0, 0, 340);
    child<QAbstractButton>(f, "RadioGroupMovDev1")->click();
    EXPECT_FALSE(child<QGroupBox>(f, "PanelDevPulse")->isHidden());
    press(f, "BtnUpPulsDur", 2);
    check(f, "RBPulseClose");
    child<QAbstractButton>(f, "RadioGroupMovDev2")->click();
    EXPECT_TRUE(child<QGroupBox>(f, "PanelDevPulse")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(f, "PanelDevState")->isHidden());
    EXPECT_FALSE(child<QGroupBox>(f, "PanelDevTmo")->isHidden());
    typeKeys(f, "EditIdle", QStringLiteral("12750"));
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELESEGNALEMULTIPLO WHERE TSM_CriterioExtTrigger = 2 "
                    "AND TSM_DurMinImpulso = 150 AND TSM_StatoRiposoImpulso = 1 AND "
                    "TSM_DurTempoAttesa = 12750"),
              1);
    auto *again = open<Tfrm_ts_bitstr>();
    EXPECT_TRUE(child<QAbstractButton>(again, "RadioGroupMovDev2")->isChecked());
    EXPECT_FALSE(child<QGroupBox>(again, "PanelDevTmo")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(again, "PanelDevPulse")->isHidden());
}

// A typed count between the steps is stored as the step the buttons would give.
TEST_F(InputBlocks, ATypedBitCountIsStoredOnItsStep)
{
    card(3, 0, 2);
    auto *f = newPoint<Tfrm_ts_bitstr>(0, 0, 345);
    typeKeys(f, "EditNumCifreGray", QStringLiteral("12"));
    typeKeys(f, "EditBumpless", QStringLiteral("25"));
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(value("SELECT TSM_NumBit FROM TELESEGNALEMULTIPLO"), 8);
    EXPECT_EQ(value("SELECT TSM_FiltroAntiR FROM TELESEGNALEMULTIPLO"), 20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 9);
}

TEST_F(InputBlocks, DeletingABitstringFreesItsInputsOnly)
{
    card(3, 0, 2);
    trigger(newPoint<Tform_ts_doppio>(0, 20, 350), "Apply");
    auto *f = newPoint<Tfrm_ts_bitstr>(0, 0, 351);
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BITSTRING32BIT"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELESEGNALEMULTIPLO"), 0);
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI ORDER BY 1"),
              (std::vector<long long>{20, 21}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
}

// --- digital step positions ---------------------------------------------------------------------

TEST_F(InputBlocks, ANewDigitalStepPositionIsATwoDigitBcdOnNineInputs)
{
    plant(1, 0);
    card(3, 0, 2);
    auto *f = newPoint<Tfrm_ts_step_dig>(0, 10, 400);
    EXPECT_EQ(child<QLineEdit>(f, "EditNumCifreBCD")->text(), QStringLiteral("2"));
    EXPECT_FALSE(child<QLineEdit>(f, "EditNumCifreBCD")->isEnabled());
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAPCHANGERDIGITALE WHERE TCD_Tipo = 0 AND "
                    "NumCifreOrBit = 2 AND CriterioOrgMoto = 0 AND OrgMotoStatoRiposoStato = 0 "
                    "AND OrgMotoDurMinImpulso = 50 AND ErroreDurMinImpulso = 50 AND "
                    "DurTempoAttesa = 50 AND StatoIngressi = 1 AND FiltroAntiR = 10 AND "
                    "FormatoCriterio = 0 AND CriterioErrore = 0 AND ErroreStatoRiposoStato = 0"),
              1);
    const std::string key = std::to_string(value("SELECT ID FROM STEPPOSITIONINFORMATION"));
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICETCD = " + key +
                     " ORDER BY 1"),
              run(10, 9));
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST"), (std::vector<long long>{8}));
}

// The signal type and its count give the inputs; the count panel shows only for the moving
// device criterion, yet counts there too.
struct StepCodeCase
{
    const char *name;
    int item;       // of RadioGroupSigType
    int upPresses;  // on the count of that type
    bool error;     // "Error Criterion"
    long long type; // TCD_Tipo
    long long n;    // NumCifreOrBit
};

const StepCodeCase kStepCodes[] = {
    {"OneOfSevenBits", 1, 0, false, 3, 7},
    {"OneOfThirtyOneBits", 1, 24, false, 3, 31},
    {"BinaryEightBits", 2, 0, false, 2, 8},
    {"BinarySixteenBitsUnderTheErrorCriterion", 2, 8, true, 2, 16},
};

class DigitalStepCode : public InputBlocks, public testing::WithParamInterface<StepCodeCase>
{
};

TEST_P(DigitalStepCode, BooksTheInputsOfItsCode)
{
    const StepCodeCase &c = GetParam();
    card(3, 0, 2);
    auto *f = newPoint<Tfrm_ts_step_dig>(0, 0, 410);
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    child<QAbstractButton>(f, (std::string("RadioGroupSigType") + std::to_string(c.item)).c_str())
        ->click();
    press(f, c.item == 1 ? "BtnUpNumCifreGray" : "BtnUpNumCifreBin", c.upPresses);
    if (c.error) {
        check(f, "RBError");
        EXPECT_TRUE(child<QGroupBox>(f, "PanelBinary")->isHidden());
        EXPECT_FALSE(child<QGroupBox>(f, "RadioGroupMovErr")->isHidden());
        EXPECT_TRUE(child<QGroupBox>(f, "RadioGroupMovDev")->isHidden());
    }
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(value("SELECT TCD_Tipo FROM TAPCHANGERDIGITALE"), c.type);
    EXPECT_EQ(value("SELECT NumCifreOrBit FROM TAPCHANGERDIGITALE"), c.n);
    EXPECT_EQ(value("SELECT FormatoCriterio FROM TAPCHANGERDIGITALE"), c.error ? 1 : 0);
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI ORDER BY 1"), run(0, c.n + 1));
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICETCD = 0"), 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, DigitalStepCode, testing::ValuesIn(kStepCodes),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(InputBlocks, AStoredBcdCountIsShownAndSavedAsTwoDigits)
{
    card(3, 0, 2);
    trigger(newPoint<Tfrm_ts_step_dig>(0, 0, 420), "Apply");
    db().execute("UPDATE TAPCHANGERDIGITALE SET NumCifreOrBit = 4");
    auto *f = open<Tfrm_ts_step_dig>();
    EXPECT_EQ(child<QLineEdit>(f, "EditNumCifreBCD")->text(), QStringLiteral("2"));
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("tap changer"));
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(value("SELECT NumCifreOrBit FROM TAPCHANGERDIGITALE"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 9);
}

TEST_F(InputBlocks, OneOfThirtyOneFitsAMixedCardOnlyFromItsFirstInput)
{
    card(28, 0, 2);
    for (const auto &[start, message] : {std::pair{1, 7}, std::pair{0, 0}}) {
        SCOPED_TRACE(start);
        boxes.clear();
        auto *f = newPoint<Tfrm_ts_step_dig>(0, start, 430 + start);
        child<QAbstractButton>(f, "RadioGroupSigType1")->click();
        press(f, "BtnUpNumCifreGray", 24);
        trigger(f, "Apply");
        EXPECT_EQ(shown(), message ? QStringList{LoadMessage(message)} : QStringList{});
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        boxes.setAnswer(platform::ui::Answer::Yes);
        f->close();
    }
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI ORDER BY 1"), run(0, 32));
}

// --- integrated totals -------------------------------------------------------------------------

TEST_F(InputBlocks, ANewCounterMustHaveItsResetPeriodSetFirst)
{
    plant(1, 0);
    card(3, 0, 2);
    auto *f = newPoint<Tform_ts_integr_totals>(0, 6, 500);
    EXPECT_TRUE(child<QRadioButton>(f, "RBAutomFreeze")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(f, "RBRestNone")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "CBFreezeReset")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(f, "GroupBox3")->isHidden());
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{LoadMessage(56)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM INTEGRATEDTOTALS"), 0);
    boxes.clear();
    typeKeys(f, "EditResetPer", QStringLiteral("10"));
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TELELETTURA WHERE FiltroAntiR = 20 AND "
                    "PeriodoIntegrazione = 1 AND PeriodoAzzeramento = 10 AND DurMinImpulso = 100 "
                    "AND Numeratore = 1 AND Denominatore = 1 AND FreezeConAzzeramento <> 0 AND "
                    "ValoreFreezeAutomatico = 5 AND TipoPeriodo = 0 AND StatoRiposo = 2"),
              1);
    // Both inputs are booked even without the external freeze command.
    EXPECT_EQ(column("SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI ORDER BY 1"),
              (std::vector<long long>{6, 7}));
    EXPECT_EQ(column("SELECT O.POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, TELELETTURA AS T "
                     "WHERE O.ID_OCCUPAZIONE = T.Id_OccupazioneC2"),
              (std::vector<long long>{7}));
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST"), (std::vector<long long>{12}));
}

// The counter period rule: freeze period (an item of the list), reset period typed.
struct PeriodCase
{
    const char *name;
    bool integration;
    const char *freeze;
    const char *reset;
    bool saved;
};

const PeriodCase kPeriods[] = {
    {"OneMinuteFreezeTakesAnyReset", false, "1", "7", true},
    {"FifteenIntoSixty", false, "15", "60", true},
    {"FifteenIntoADay", false, "15", "1440", true},
    {"FifteenNotIntoFifty", false, "15", "50", false},
    {"SixtyNotIntoThirty", false, "60", "30", false},
    {"IntegrationPeriodHasNoRule", true, "15", "50", true},
};

class CounterPeriod : public InputBlocks, public testing::WithParamInterface<PeriodCase>
{
};

TEST_P(CounterPeriod, FollowsTheRule)
{
    const PeriodCase &c = GetParam();
    card(3, 0, 2);
    auto *f = newPoint<Tform_ts_integr_totals>(0, 0, 510);
    auto *freeze = child<QComboBox>(f, "CBFreezePer");
    freeze->setCurrentIndex(freeze->findText(QLatin1String(c.freeze)));
    typeKeys(f, "EditResetPer", QLatin1String(c.reset));
    if (c.integration) {
        check(f, "RBIntPer");
        EXPECT_TRUE(freeze->isHidden());
        EXPECT_FALSE(child<QLineEdit>(f, "EditIntPer")->isHidden());
    }
    trigger(f, "Apply");
    if (!c.saved) {
        EXPECT_EQ(shown(), QStringList{LoadMessage(56)});
        EXPECT_EQ(count("SELECT COUNT(*) FROM TELELETTURA"), 0);
        return;
    }
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    // The hidden values are stored as they stand.
    EXPECT_EQ(value("SELECT ValoreFreezeAutomatico FROM TELELETTURA"), QString(c.freeze).toInt());
    EXPECT_EQ(value("SELECT PeriodoAzzeramento FROM TELELETTURA"), QString(c.reset).toInt());
    EXPECT_EQ(value("SELECT TipoPeriodo FROM TELELETTURA"), c.integration ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rule, CounterPeriod, testing::ValuesIn(kPeriods),
                         [](const auto &info) { return std::string(info.param.name); });

// A stored freeze period that is no item of the list gives no period to divide by: the rule
// refuses it with its message instead of failing on the empty text.
TEST_F(InputBlocks, AForeignFreezePeriodIsRefusedByTheRule)
{
    card(3, 0, 2);
    auto *f = newPoint<Tform_ts_integr_totals>(0, 0, 520);
    typeKeys(f, "EditResetPer", QStringLiteral("5"));
    trigger(f, "Apply");
    ASSERT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    db().execute("UPDATE TELELETTURA SET ValoreFreezeAutomatico = 7");
    auto *again = open<Tform_ts_integr_totals>();
    EXPECT_EQ(child<QComboBox>(again, "CBFreezePer")->currentIndex(), -1);
    typeKeys(again, "EditResetPer", QStringLiteral("14"));
    trigger(again, "Apply");
    EXPECT_EQ(shown(), QStringList{LoadMessage(56)});
    EXPECT_EQ(value("SELECT PeriodoAzzeramento FROM TELELETTURA"), 5);
}

TEST_F(InputBlocks, DeletingACounterFreesBothInputs)
{
    card(3, 0, 2);
    auto *f = newPoint<Tform_ts_integr_totals>(0, 2, 540);
    check(f, "RBIntPer");
    trigger(f, "Apply");
    ASSERT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 2);
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    for (const char *table :
         {"INTEGRATEDTOTALS", "TELELETTURA", "OCCUPAZIONEPOSIZIONEPUNTI", "IEC_ADDR_LIST"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

// --- analog step positions ---------------------------------------------------------------------

TEST_F(InputBlocks, AnAnalogStepPositionStoresItsRangesOnTheAnalogSection)
{
    card(6, 0, 2);
    card(41, 0, 3);
    auto *f = newPoint<Tform_ts_step_ana>(1, 7, 600);
    EXPECT_FALSE(child<QGroupBox>(f, "RGVolt")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(f, "RGCurr")->isHidden());
    EXPECT_EQ(child<QLineEdit>(f, "EditSup")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(f, "EditMaxCount")->text(), QStringLiteral("31"));
    check(f, "RBRangeC");
    EXPECT_TRUE(child<QGroupBox>(f, "RGVolt")->isHidden());
    child<QAbstractButton>(f, "RGCurr7")->click();
    press(f, "BtnUpSup", 2);
    typeKeys(f, "EditMaxCount", QStringLiteral("70"));
    trigger(f, "Apply");
    // The count is clamped to 63 with its message, and saved.
    EXPECT_EQ(shown(), QStringList{QString::asprintf(LoadMessage(1077).toLatin1().constData(), 63.0)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAPCHANGERANALOGICO WHERE TipoFondoscala = 1 AND "
                    "Fds_Corrente = 7 AND Fds_Tensione = 0 AND Max_Count_Range = 63 AND "
                    "ABS(Supervis0 - 3.2) < 0.001"),
              1);
    EXPECT_EQ(column("SELECT SEZIONEMISTA FROM OCCUPAZIONEPOSIZIONEPUNTI"),
              (std::vector<long long>{3}));
    // Only the analog step positions are listed; the digital ones share the table.
    card(3, 0, 4);
    // The digital step positions are offered the type 41 card and the new one.
    trigger(newPoint<Tfrm_ts_step_dig>(1, 0, 601), "Apply");
    auto *again = open<Tform_ts_step_ana>();
    trigger(again, "MoveLast");
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("600"));
    EXPECT_TRUE(child<QAbstractButton>(again, "RGCurr7")->isChecked());
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAPCHANGERANALOGICO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAPCHANGERDIGITALE"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE SEZIONEMISTA = 3"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI"), 9);
}

} // namespace
} // namespace plantforge::test
