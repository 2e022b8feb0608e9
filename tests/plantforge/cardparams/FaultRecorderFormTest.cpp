// The fault-recorder card form opened from the rack editor: channel rules, timing, list
// commands, the rows "&Ok" writes and what "&Cancel" asks; and the two channel pickers.
#include "CardFormFixture.h"
#include "support/Screenshot.h"

#include "plantforge/cardparams/TFormPuntiHosket.h"
#include "plantforge/cardparams/TFormPuntiKelpin.h"
#include "plantforge/cardparams/TFrmCnfParamSkHosket.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace cardtest {
namespace {

using plantforge::TFrmCnfParamSkHosket;

constexpr int kSlot = 2;

// The centre of input `n` of a picker's paint box: cells 30 pixels wide from 15 pixels in.
QPoint kelpinCell(int n)
{
    return {(n % 4) * 70 + 30, (n / 4) * 75 + 30};
}
QPoint hosketCell(int n)
{
    return {(n % 8) * 35 + 30, (n / 8) * 55 + 30};
}

// Chooses `n` on the picker the next "Select Measure Position" opens, then its "&Ok".
template <typename Picker> void pickNext(const char *box, QPoint at, bool *panelShown = nullptr)
{
    support::whenModal<Picker>([box, at, panelShown](Picker &p) {
        if (panelShown) {
            if constexpr (std::is_same_v<Picker, plantforge::TFormPuntiHosket>)
                *panelShown = p.PanelMC->isVisible();
            else
                *panelShown = p.PanelLumbra->isVisible();
        }
        auto *paint = p.template findChild<QWidget *>(QLatin1String(box));
        if (!paint || !paint->isVisible()) {
            ADD_FAILURE() << "no paint box " << box;
            p.reject();
            return;
        }
        QTest::mouseClick(paint, Qt::LeftButton, {}, at);
        QTest::mouseClick(p.template findChild<QAbstractButton *>(QStringLiteral("ButtonOk")),
                          Qt::LeftButton);
    });
}

class FaultRecorderFormTest : public CardFormFixture
{
protected:
    void showPage(QWidget *form, const char *page)
    {
        auto *pages = find<QTabWidget>(form, QStringLiteral("PageControl"));
        pages->setCurrentWidget(find<QWidget>(form, QLatin1String(page)));
    }
    QWidget *currentPage(QWidget *form)
    {
        return find<QTabWidget>(form, QStringLiteral("PageControl"))->currentWidget();
    }
    // "Add" on the Measures page, then the input `pos` chosen on the picker (-1: none).
    void addMeasure(QWidget *form, int pos)
    {
        showPage(form, "TabSheetMeas");
        click(find<QAbstractButton>(form, QStringLiteral("ButtonMeas")));
        if (pos >= 0) {
            pickNext<plantforge::TFormPuntiKelpin>("PaintBox", kelpinCell(pos));
            click(find<QAbstractButton>(form, QStringLiteral("ButtonSelMeasPos")));
        }
    }
    void addDigital(QWidget *form, int pos)
    {
        showPage(form, "TabSheetDig");
        click(find<QAbstractButton>(form, QStringLiteral("ButtonDig")));
        if (pos >= 0) {
            pickNext<plantforge::TFormPuntiHosket>(pos < 32 ? "PaintBox" : "PaintBoxMC",
                                                   hosketCell(pos % 32));
            click(find<QAbstractButton>(form, QStringLiteral("ButtonSelDigPos")));
        }
    }
    // The general parameters that let "&Ok" pass.
    void fillGeneral(QWidget *form)
    {
        showPage(form, "TabSheetGeneral");
        retype(find<QLineEdit>(form, QStringLiteral("EditCOMTRADE")), QStringLiteral("REC1"));
    }
};

TEST_F(FaultRecorderFormTest, ChannelRulesAcceptOrRefuseTheShownChannel)
{
    const long long card = addCard(kSlot, 38, "ParametriScheda_GruppoFR");
    // Thresholds in percent of the secondary value; the edits show them as fractions (1.25).
    struct Case
    {
        const char *name;
        int interface;
        int pos; // -1: no position chosen
        bool omopolar;
        bool low, high;
        const char *lowText, *highText;
        bool accepted;
        int lowValue, highValue;
    } const cases[] = {
        {"voltage 100 and 125", 0, 0, false, true, true, "1", "1.25", true, 100, 125},
        {"voltage low above 0.8 of high", 0, 0, false, true, true, "1.01", "1.25", false, 0, 0},
        {"voltage low 9 below 10", 0, 1, false, true, false, "0.09", "0", false, 0, 0},
        {"voltage high 250", 0, 2, false, false, true, "0", "2.5", true, 0, 250},
        {"voltage high 251", 0, 2, false, false, true, "0", "2.51", false, 0, 0},
        {"current low alarm only at 0", 0, 5, false, true, false, "0", "0", true, 0, 0},
        {"current low 10", 0, 5, false, true, false, "0.1", "0", false, 0, 0},
        {"current high 23 not a multiple of 5", 0, 5, false, false, true, "0", "0.23", false, 0, 0},
        {"current high 25", 0, 5, false, false, true, "0", "0.25", true, 0, 25},
        {"residual current high 10", 0, 7, true, false, true, "0", "0.1", true, 0, 10},
        {"residual current high 250", 0, 7, true, false, true, "0", "2.5", true, 0, 250},
        {"residual current high 9", 0, 7, true, false, true, "0", "0.09", false, 0, 0},
        {"residual voltage low 5", 0, 3, true, true, false, "0.05", "0", false, 0, 0},
        {"residual voltage high 3", 0, 3, true, false, true, "0", "0.03", true, 0, 3},
        {"interface B input 6 is a voltage", 1, 5, false, true, false, "0.1", "0", true, 10, 0},
        {"no alarm, any threshold", 0, 5, false, false, false, "0.07", "0.23", true, 7, 23},
        {"no position", 0, -1, false, false, false, "0", "0", false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::ui::MessageBoxHook boxes;
        TFrmCnfParamSkHosket form(db(), card, 38);
        form.resize(1024, 600);
        form.show();
        if (c.interface == 1) {
            auto *combo = find<QComboBox>(&form, QStringLiteral("ComboBoxIntfType"));
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
            ASSERT_EQ(form.GetInterfaceType(), 1);
        }
        addMeasure(&form, c.pos);
        if (c.pos == 3 || c.pos == 7)
            click(find<QAbstractButton>(
                &form, QLatin1String(c.omopolar ? "CheckBoxOmo" : "CheckBoxCalc")));
        retype(find<QLineEdit>(&form, QStringLiteral("EditTreshLow")), QLatin1String(c.lowText));
        retype(find<QLineEdit>(&form, QStringLiteral("EditTreshHi")), QLatin1String(c.highText));
        if (c.low)
            click(find<QAbstractButton>(&form, QStringLiteral("CheckBoxTrigLow")));
        if (c.high)
            click(find<QAbstractButton>(&form, QStringLiteral("CheckBoxTrigHi")));
        auto *apply = find<QAbstractButton>(&form, QStringLiteral("ButtonApplyMeas"));
        ASSERT_TRUE(apply->isEnabled());
        click(apply);
        // Refused without a message, the channel's page in view and the list unchanged.
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(currentPage(&form)->objectName(), QStringLiteral("TabSheetMeas"));
        const plantforge::TFrMeasure &m = form.MeasureList().at(0);
        EXPECT_EQ(!apply->isEnabled(), c.accepted);
        EXPECT_EQ(m.Trigger, c.accepted ? (c.low ? 1 : 0) + (c.high ? 2 : 0) : 0);
        EXPECT_EQ(m.TreshLow, c.lowValue);
        EXPECT_EQ(m.TreshHi, c.highValue);
        EXPECT_EQ(m.Omopolar, c.accepted && c.omopolar);
        EXPECT_EQ(m.Pos, c.pos);
    }
}

TEST_F(FaultRecorderFormTest, TheRecordingMustLastThePreAndPostTriggerTimesAndHalfASecond)
{
    const long long card = addCard(kSlot, 38, "ParametriScheda_GruppoFR");
    struct Case
    {
        const char *name, *comtrade, *pre, *post, *max;
        bool saved;
        const char *page; // shown after a refusal
        int message;      // 0: none
    } const cases[] = {
        {"2 s hold 500 + 1000 + 500 ms", "REC1", "500", "1000", "2", true, nullptr, 0},
        {"1010 ms after the trigger is too long", "REC1", "500", "1010", "2", false, "TabSheetTrig",
         0},
        {"a recording needs its file name", "", "100", "100", "2", false, "TabSheetGeneral", 1099},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::ui::MessageBoxHook boxes;
        const std::string before = snapshot();
        bool closed = false;
        QString page;
        ASSERT_TRUE(configure(kSlot, [&](plantforge::CardParamForm &form) {
            showPage(&form, "TabSheetGeneral");
            retype(find<QLineEdit>(&form, QStringLiteral("EditCOMTRADE")),
                   QLatin1String(c.comtrade));
            showPage(&form, "TabSheetTrig");
            retype(find<QLineEdit>(&form, QStringLiteral("EditTPre")), QLatin1String(c.pre));
            retype(find<QLineEdit>(&form, QStringLiteral("EditTPost")), QLatin1String(c.post));
            retype(find<QLineEdit>(&form, QStringLiteral("EditTMax")), QLatin1String(c.max));
            showPage(&form, "TabSheetRemTrig");
            click(find<QAbstractButton>(&form, QStringLiteral("CheckBoxRemTrig2")));
            ok(&form);
            closed = !form.window()->isVisible();
            page = currentPage(&form)->objectName();
        }));
        EXPECT_EQ(closed, c.saved);
        if (c.saved) {
            auto row = db().prepare("SELECT COMTRADE_FILE_NAME, T_PRE, T_POST, T_MAX, "
                                    "REM_TRIG_1, REM_TRIG_2, INTF_TYPE, AUX_VOLTAGE, "
                                    "ID_TC_ACTIVATION FROM ParametriScheda_GruppoFR WHERE "
                                    "ID_SCHEDA = ?");
            row.bindAll({card});
            ASSERT_TRUE(row.step());
            EXPECT_EQ(row.column(0).toText(), c.comtrade);
            EXPECT_EQ(row.column(1).toInt(), 500);
            EXPECT_EQ(row.column(2).toInt(), 1000);
            EXPECT_EQ(row.column(3).toInt(), 2);
            EXPECT_EQ(row.column(4).toInt(), 0);
            EXPECT_EQ(row.column(5).toInt(), -1);
            // A row made by the rack editor reads as index 0 (interface A, 24 V) as dbpush
            // reads it, and is written so.
            EXPECT_EQ(row.column(6).toInt(), 0);
            EXPECT_EQ(row.column(7).toInt(), 0);
            EXPECT_EQ(row.column(8).toInt(), 0);
            EXPECT_TRUE(boxes.boxes().empty());
        } else {
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(page, QLatin1String(c.page));
            ASSERT_EQ(boxes.boxes().size(), c.message ? 1u : 0u);
            if (c.message) {
                EXPECT_EQ(boxes.boxes()[0].text,
                          QStringLiteral("Comtrade file name must be not null"));
            }
        }
        // Back to a recorder that has never been saved.
        db().execute("DELETE FROM ParametriScheda_GruppoFR");
        db().execute("INSERT INTO ParametriScheda_GruppoFR (ID_SCHEDA) VALUES (?)", {card});
    }
}

TEST_F(FaultRecorderFormTest, OkWritesTheChannelsInListOrderAfterAnyDelete)
{
    const long long card = addCard(kSlot, 38, "ParametriScheda_GruppoFR");
    ASSERT_TRUE(configure(kSlot, [&](plantforge::CardParamForm &form) {
        fillGeneral(&form);
        for (int pos : {0, 4, 7}) {
            addMeasure(&form, pos);
            retype(find<QLineEdit>(&form, QStringLiteral("EditDescrMeas")),
                   QStringLiteral("L%1").arg(pos));
        }
        // The third channel, a residual current: "Measured", 5 A, a high alarm of 10 % (AND).
        click(find<QAbstractButton>(&form, QStringLiteral("CheckBoxOmo")));
        retype(find<QLineEdit>(&form, QStringLiteral("EditTransfRatio")), QStringLiteral("40"));
        retype(find<QLineEdit>(&form, QStringLiteral("EditTreshHi")), QStringLiteral("0.1"));
        click(find<QAbstractButton>(&form, QStringLiteral("CheckBoxTrigHi")));
        click(find<QAbstractButton>(&form, QStringLiteral("RadioGroupTrigContrib_1")));
        click(find<QAbstractButton>(&form, QStringLiteral("ButtonPrevMeas")));
        EXPECT_EQ(find<QLabel>(&form, QStringLiteral("LabelMeasNum"))->text(), QStringLiteral("2"));
        // A current input shows the current ranges, a voltage input the voltage ranges.
        EXPECT_TRUE(find<QWidget>(&form, QStringLiteral("RadioGroupSecCurr"))->isVisible());
        EXPECT_FALSE(find<QWidget>(&form, QStringLiteral("RadioGroupSecVoltage"))->isVisible());
        click(find<QAbstractButton>(&form, QStringLiteral("ButtonDelMeas")));
        // The channel that took the deleted one's place is shown.
        EXPECT_EQ(find<QLineEdit>(&form, QStringLiteral("EditDescrMeas"))->text(),
                  QStringLiteral("L7"));
        EXPECT_EQ(find<QLineEdit>(&form, QStringLiteral("EditMeasPos"))->text(),
                  QStringLiteral("8"));

        // A digital channel without its input blocks "Add", and "&Ok" shows its page.
        addDigital(&form, -1);
        click(find<QAbstractButton>(&form, QStringLiteral("ButtonDig")));
        EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("LabelDigNum"))->text(),
                  QStringLiteral("1"));
        showPage(&form, "TabSheetGeneral");
        ok(&form);
        EXPECT_TRUE(form.window()->isVisible());
        EXPECT_EQ(currentPage(&form)->objectName(), QStringLiteral("TabSheetDig"));
        pickNext<plantforge::TFormPuntiHosket>("PaintBox", hosketCell(3));
        click(find<QAbstractButton>(&form, QStringLiteral("ButtonSelDigPos")));
        retype(find<QLineEdit>(&form, QStringLiteral("EditDescrDig")), QStringLiteral("Breaker"));
        click(find<QAbstractButton>(&form, QStringLiteral("RBRestOpen")));
        click(find<QAbstractButton>(&form, QStringLiteral("CBAbilTrigDig")));
        click(find<QAbstractButton>(&form, QStringLiteral("RBHi2Low")));
        click(find<QAbstractButton>(&form, QStringLiteral("RadioGroupContribDig_1")));
        click(find<QAbstractButton>(&form, QStringLiteral("EditBumplessFilterUp")));
        ok(&form);
        EXPECT_FALSE(form.window()->isVisible());
    }));
    auto analog = db().prepare("SELECT POS, DESCR, OMOPOLAR, CALC, RATIO, C_RANGE, TRESH_HI, "
                               "TRIGGER, CONTRIB FROM ANALOG_FR WHERE ID_SK = ? ORDER BY ID");
    analog.bindAll({card});
    const struct
    {
        long long pos;
        const char *descr;
        long long omopolar, calc;
        const char *ratio;
        long long cRange, high, trigger, contrib;
    } expected[] = {{0, "L0", 0, 0, "1", 1, 0, 0, 0}, {7, "L7", 1, 0, "40", 1, 10, 2, 1}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.descr);
        ASSERT_TRUE(analog.step());
        EXPECT_EQ(analog.column(0).toInt(), e.pos);
        EXPECT_EQ(analog.column(1).toText(), e.descr);
        EXPECT_EQ(analog.column(2).toInt(), e.omopolar);
        EXPECT_EQ(analog.column(3).toInt(), e.calc);
        EXPECT_EQ(analog.column(4).toText(), e.ratio);
        EXPECT_EQ(analog.column(5).toInt(), e.cRange);
        EXPECT_EQ(analog.column(6).toInt(), e.high);
        EXPECT_EQ(analog.column(7).toInt(), e.trigger);
        EXPECT_EQ(analog.column(8).toInt(), e.contrib);
    }
    EXPECT_FALSE(analog.step());
    auto digital = db().prepare("SELECT POS, DESCR, REST_STATE, BUMP_FILT, TRIG_STATE, CONTRIB "
                                "FROM DIGITAL_FR WHERE ID_SK = ?");
    digital.bindAll({card});
    ASSERT_TRUE(digital.step());
    EXPECT_EQ(digital.column(0).toInt(), 3);
    EXPECT_EQ(digital.column(1).toText(), "Breaker");
    EXPECT_EQ(digital.column(2).toInt(), 1);
    EXPECT_EQ(digital.column(3).toInt(), 15);
    EXPECT_EQ(digital.column(4).toInt(), 2);
    EXPECT_EQ(digital.column(5).toInt(), 1);
    EXPECT_FALSE(digital.step());

    // Read back as stored: the list, its order and the shown channel's controls.
    TFrmCnfParamSkHosket again(db(), card, 38);
    ASSERT_EQ(again.MeasureList().size(), 2u);
    EXPECT_EQ(again.MeasureList()[1].Descr, QStringLiteral("L7"));
    EXPECT_EQ(find<QLabel>(&again, QStringLiteral("LabelMeasNum"))->text(), QStringLiteral("1"));
}

TEST_F(FaultRecorderFormTest, AFailedSaveLeavesEveryChannelAsItWas)
{
    const long long card = addCard(kSlot, 38, "ParametriScheda_GruppoFR");
    db().execute("INSERT INTO ANALOG_FR (ID_SK, POS, DESCR, RATIO) VALUES (?, 0, 'U1', '1')",
                 {card});
    db().execute("INSERT INTO ANALOG_FR (ID_SK, POS, DESCR, RATIO) VALUES (?, 1, 'U2', '1')",
                 {card});
    // The database refuses the digital channel, after the analog ones were rewritten.
    db().execute("CREATE TRIGGER refuse BEFORE INSERT ON DIGITAL_FR WHEN NEW.DESCR = 'boom' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string before = snapshot();
    platform::ui::MessageBoxHook boxes;
    ASSERT_TRUE(configure(kSlot, [&](plantforge::CardParamForm &form) {
        fillGeneral(&form);
        showPage(&form, "TabSheetMeas");
        click(find<QAbstractButton>(&form, QStringLiteral("ButtonDelMeas")));
        addDigital(&form, 9);
        retype(find<QLineEdit>(&form, QStringLiteral("EditDescrDig")), QStringLiteral("boom"));
        ok(&form);
        EXPECT_TRUE(form.window()->isVisible());
    }));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FaultRecorderFormTest, HiddenPointsAndTheFixedVoltageSurviveOk)
{
    const long long card = addCard(kSlot, 39, "ParametriScheda_GruppoFR");
    db().execute("UPDATE ParametriScheda_GruppoFR SET AUX_VOLTAGE = 5, INTF_TYPE = 1, "
                 "COMTRADE_FILE_NAME = 'J1' WHERE ID_SCHEDA = ?",
                 {card});
    // A stored point of the hidden page's fault kind 1005.
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, DESCRIZIONE) VALUES (70, 70, "
                 "'kept')");
    db().execute(
        "INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES (70, ?, "
        "1005)",
        {card});
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES (70, 0, "
                 "900, 0)");
    platform::ui::MessageBoxHook boxes;
    ASSERT_TRUE(configure(kSlot, [&](plantforge::CardParamForm &form) {
        auto *pages = find<QTabWidget>(&form, QStringLiteral("PageControl"));
        EXPECT_FALSE(pages->isTabVisible(
            pages->indexOf(find<QWidget>(&form, QStringLiteral("TabSheetDiag")))));
        auto *volts = find<QComboBox>(&form, QStringLiteral("ComboBoxAuxVolt"));
        EXPECT_EQ(volts->currentText(), QStringLiteral("220"));
        EXPECT_FALSE(volts->isEnabled());
        EXPECT_EQ(static_cast<TFrmCnfParamSkHosket &>(form).GetInterfaceType(), 1);
        ok(&form);
    }));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(count("SELECT AUX_VOLTAGE FROM ParametriScheda_GruppoFR WHERE ID_SCHEDA = ?", {card}),
              5);
    EXPECT_EQ(count("SELECT INTF_TYPE FROM ParametriScheda_GruppoFR WHERE ID_SCHEDA = ?", {card}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = ? AND "
                    "TIPOGUASTO = 1005 AND INDICESPI = 70",
                    {card}),
              1);
    EXPECT_EQ(count("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 70 AND CENTRO = 0"), 900);
    // New cards get no point of the hidden kinds.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE TIPOGUASTO = 1006"), 0);
}

TEST_F(FaultRecorderFormTest, EightAnalogChannelsAtMostEachOnItsOwnInput)
{
    const long long card = addCard(kSlot, 38, "ParametriScheda_GruppoFR");
    TFrmCnfParamSkHosket form(db(), card, 38);
    form.resize(1024, 600);
    form.show();
    auto *add = find<QAbstractButton>(&form, QStringLiteral("ButtonMeas"));
    for (int pos = 0; pos < 8; ++pos) {
        ASSERT_TRUE(add->isEnabled()) << pos;
        addMeasure(&form, pos);
    }
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(form.MeasureList().size(), 8u);
    // A used input stays with its channel: the picker changes nothing on it.
    click(find<QAbstractButton>(&form, QStringLiteral("ButtonPrevMeas")));
    pickNext<plantforge::TFormPuntiKelpin>("PaintBox", kelpinCell(0));
    click(find<QAbstractButton>(&form, QStringLiteral("ButtonSelMeasPos")));
    EXPECT_EQ(form.MeasureList()[6].Pos, 6);
    EXPECT_EQ(form.MeasureList()[0].Pos, 0);
}

TEST_F(FaultRecorderFormTest, ChangingTheInterfaceRemovesTheChannelsAndCancelThenAsks)
{
    const long long card = addCard(kSlot, 38, "ParametriScheda_GruppoFR");
    db().execute("INSERT INTO ANALOG_FR (ID_SK, POS, DESCR, RATIO) VALUES (?, 1, 'U12', '1')",
                 {card});
    const std::string before = snapshot();
    platform::ui::MessageBoxHook boxes(platform::ui::Answer::No);
    bool stayed = false, closed = false;
    ASSERT_TRUE(configure(kSlot, [&](plantforge::CardParamForm &form) {
        auto &recorder = static_cast<TFrmCnfParamSkHosket &>(form);
        ASSERT_EQ(recorder.MeasureList().size(), 1u);
        // Leaving unchanged asks nothing.
        auto *combo = find<QComboBox>(&form, QStringLiteral("ComboBoxIntfType"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_TRUE(recorder.MeasureList().empty());
        EXPECT_TRUE(boxes.boxes().empty());
        showPage(&form, "TabSheetMeas");
        EXPECT_EQ(find<QLabel>(&form, QStringLiteral("LabelMeasNum"))->text(), QStringLiteral("0"));
        EXPECT_FALSE(find<QWidget>(&form, QStringLiteral("ButtonDelMeas"))->isEnabled());
        cancel(&form);
        stayed = form.window()->isVisible();
        boxes.setAnswer(platform::ui::Answer::Yes);
        cancel(&form);
        closed = !form.window()->isVisible();
    }));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(closed);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("Actual record has been modified but not saved.\nClose the window?"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FaultRecorderFormTest, TheDigitalPickerOffersTheSecondConnectorOnlyToTheJandorCard)
{
    const long long jandor = addCard(1, 39, "ParametriScheda_GruppoFR");
    const long long hosket = addCard(3, 38, "ParametriScheda_GruppoFR");
    // Alternated in one run: the one picker is set up anew for each card.
    const struct
    {
        long long card;
        int type;
        int pos;
        bool secondConnector;
    } cases[] = {{jandor, 39, 40, true}, {hosket, 38, 5, false}, {jandor, 39, 63, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        TFrmCnfParamSkHosket form(db(), c.card, c.type);
        form.resize(1024, 600);
        form.show();
        EXPECT_EQ(form.windowTitle(), c.type == 39
                                          ? QStringLiteral("Jandor Card Configuration; pos. 2 "
                                                           "subrack 0.")
                                          : QStringLiteral("Hosket Card Configuration; pos. 4 "
                                                           "subrack 0."));
        showPage(&form, "TabSheetDig");
        click(find<QAbstractButton>(&form, QStringLiteral("ButtonDig")));
        bool shown = false;
        pickNext<plantforge::TFormPuntiHosket>(c.pos < 32 ? "PaintBox" : "PaintBoxMC",
                                               hosketCell(c.pos % 32), &shown);
        click(find<QAbstractButton>(&form, QStringLiteral("ButtonSelDigPos")));
        EXPECT_EQ(shown, c.secondConnector);
        EXPECT_EQ(form.DigitalList().at(0).Pos, c.pos);
        EXPECT_EQ(find<QLineEdit>(&form, QStringLiteral("EditDigPos"))->text(),
                  QString::number(c.pos + 1));
    }
    EXPECT_EQ(plantforge::FormPuntiHosket().height(), 265 + 39 + 25 + 265);
}

TEST_F(FaultRecorderFormTest, PickersChooseOnlyFreeInputsInsideTheirGrid)
{
    plantforge::TFormPuntiHosket &digital = plantforge::FormPuntiHosket();
    digital.PanelMC->setVisible(false);
    auto *box = digital.findChild<QWidget *>(QStringLiteral("PaintBox"));
    struct Case
    {
        const char *name;
        QPoint at;
        int expected;
    } const cases[] = {
        {"a used input stays red", hosketCell(1), -1},
        {"a free input", hosketCell(2), 2},
        {"the gap right of a cell belongs to it", {35 * 2 + 33, 55 + 2}, 10},
        {"below the last row chooses nothing", {20, 4 * 55 + 5}, -1},
        {"the last cell", hosketCell(31), 31},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        digital.SetPositions({1}, -1);
        QTest::mouseClick(box, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(digital.GetPosition(), c.expected);
    }
    // The channel's own input is kept when nothing is clicked; the close box cancels.
    plantforge::TFormPuntiKelpin &analog = plantforge::FormPuntiKelpin();
    analog.SetPositions({0, 1}, 6);
    support::whenModal<plantforge::TFormPuntiKelpin>(
        [](plantforge::TFormPuntiKelpin &p) { p.close(); });
    EXPECT_EQ(analog.exec(), QDialog::Rejected);
    EXPECT_EQ(analog.GetPosition(), 6);
    QTest::mouseClick(analog.findChild<QWidget *>(QStringLiteral("PaintBox")), Qt::LeftButton, {},
                      kelpinCell(1));
    EXPECT_EQ(analog.GetPosition(), 6);
    EXPECT_EQ(analog.windowTitle(), QStringLiteral("Point Position"));
}

TEST_F(FaultRecorderFormTest, EveryPageFitsASmallScreenWithoutScrolling)
{
    const long long card = addCard(kSlot, 39, "ParametriScheda_GruppoFR");
    TFrmCnfParamSkHosket form(db(), card, 39);
    form.resize(1024, 600);
    form.show();
    addMeasure(&form, 7);
    click(find<QAbstractButton>(&form, QStringLiteral("CheckBoxOmo")));
    addDigital(&form, 3);
    click(find<QAbstractButton>(&form, QStringLiteral("CBAbilTrigDig")));
    showPage(&form, "TabSheetGeneral");
    click(inFrame<QAbstractButton>(&form, "frame_generic_fault1", "RadioButtonUsed"));
    click(inFrame<QAbstractButton>(&form, "frame_generic_fault2", "RadioButtonWtt"));
    showPage(&form, "TabSheetTrig");
    click(inFrame<QAbstractButton>(&form, "FrameServiceTcTrig", "CB_TC"));
    for (const char *page :
         {"TabSheetGeneral", "TabSheetMeas", "TabSheetDig", "TabSheetTrig", "TabSheetRemTrig"}) {
        SCOPED_TRACE(page);
        showPage(&form, page);
        auto *scroll = find<QScrollArea>(&form, QStringLiteral("ScrollClientArea"));
        const support::ScrolledShot shot = support::grabScrolledInScreen(
            &form, QStringLiteral("fault-recorder-%1").arg(QLatin1String(page)), scroll);
        ASSERT_FALSE(shot.path.isEmpty());
        EXPECT_FALSE(shot.vertical);
        EXPECT_FALSE(shot.horizontal);
        for (const char *name : {"ButtonOk", "ButtonCancel"}) {
            auto *button = find<QAbstractButton>(&form, QLatin1String(name));
            EXPECT_TRUE(
                shot.visible.contains(QRect(button->mapTo(&form, QPoint()), button->size())))
                << name;
        }
    }
}

} // namespace
} // namespace cardtest
