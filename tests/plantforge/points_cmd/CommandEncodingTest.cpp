// How the pulse times and the ending blocks are stored and shown again, re-saving, and what
// Add proposes for the next command.
#include "CommandFixture.h"

#include "plantforge/points_cmd/Tfrm_reg_stepcmd.h"
#include "plantforge/points_cmd/Tfrm_tc_double.h"
#include "plantforge/points_cmd/Tfrm_tc_single_1cnt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_2cnt.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace plantforge::test {
namespace {

class CommandEncoding : public CommandTest
{
protected:
    template <class Form> Form *newCommand(int cardType, int position, long long iec)
    {
        if (count("SELECT COUNT(*) FROM Equipaggiamento") == 0)
            card(cardType, 0, 4);
        auto *f = open<Form>();
        trigger(f, "Add");
        chooseCard(f, 0);
        pick(f, position);
        typeIec(f, iec);
        return f;
    }
    static QRadioButton *item(QWidget *form, const char *group, int i)
    {
        return child<QRadioButton>(form, (std::string(group) + std::to_string(i)).c_str());
    }
    std::string text(const std::string &sql) { return db().scalar(sql).toText(); }
};

struct PulseCase
{
    const char *name;
    bool secondRange;
    const char *typed;
    double stored; // seconds
    const char *edit;
};

const PulseCase kPulses[] = {
    {"TenthsAtTheTop", false, "25", 25.0, "EditShort1"},
    {"OneTenth", false, "0.1", 0.1, "EditShort1"},
    {"WholeSecondsFrom26", true, "26", 26.0, "EditShort2"},
    {"Sixty", true, "60", 60.0, "EditShort2"},
};

class Pulses : public CommandEncoding, public testing::WithParamInterface<PulseCase>
{
};

TEST_P(Pulses, AreStoredInSecondsAndShownInTheirRangeAgain)
{
    const PulseCase &c = GetParam();
    plant(1, 0);
    auto *f = newCommand<Tfrm_tc_single_1cnt>(8, 1, 50);
    if (c.secondRange)
        click(f, "RadioButtonShort2");
    type(f, c.edit, QLatin1String(c.typed));
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(value("SELECT RangeShort FROM TELECOMANDOSINGOLO1CONTATTO"), c.secondRange ? 1 : 0);
    EXPECT_FLOAT_EQ(float(db().scalar("SELECT SHORTPULSE FROM TELECOMANDOSINGOLO1CONTATTO")
                              .toDouble()),
                    float(c.stored));
    EXPECT_FLOAT_EQ(float(db().scalar("SELECT LongPulse FROM TELECOMANDOSINGOLO1CONTATTO")
                              .toDouble()),
                    0.1f);
    auto *again = open<Tfrm_tc_single_1cnt>();
    EXPECT_EQ(child<QRadioButton>(again, c.secondRange ? "RadioButtonShort2" : "RadioButtonShort1")
                  ->isChecked(),
              true);
    EXPECT_FALSE(child<QLineEdit>(again, c.edit)->isHidden());
    EXPECT_EQ(child<QLineEdit>(again, c.edit)->text().toDouble(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Ranges, Pulses, testing::ValuesIn(kPulses),
                         [](const auto &info) { return std::string(info.param.name); });

struct EndingCase
{
    const char *name;
    int item;          // ASDU item chosen
    int choice;        // ON/OFF, MAX/MIN or HIGHER/LOWER button
    const char *level; // trigger level typed for measures
    bool thenOff;      // the filled block is switched off before the save
    long long asdu, treatment, autom;
    const char *trigger;
};

const EndingCase kEndings[] = {
    {"SwitchedOffBlockStoresItsOffValues", 4, 1, "350", true, -1, -1, 0, "-1"},
    {"SinglePointOff", 0, 1, "", false, 0, 0, 12, "1"},
    {"MeasureMinWithItsLevel", 4, 1, "350", false, 4, 2, 12, "350"},
    {"StepPositionLower", 6, 1, "", false, 6, 0, 12, "1"},
};

class Endings : public CommandEncoding, public testing::WithParamInterface<EndingCase>
{
};

TEST_P(Endings, AreEncodedAndShownAgain)
{
    const EndingCase &c = GetParam();
    plant(1, 0);
    auto *f = newCommand<Tfrm_tc_single_2cnt>(16, 2, 51);
    click(f, "CheckBoxTrigger");
    type(f, "EditAutomEnd", QStringLiteral("12"));
    chooseItem(f, "ComboBoxAsduType", c.item);
    const char *group = c.item >= 6   ? "RadioGroupStep"
                        : c.item >= 4 ? "RadioGroupThreshold"
                                      : "RadioGroupTrigger";
    click(f, QStringLiteral("%1%2").arg(QLatin1String(group)).arg(c.choice).toLatin1().constData());
    if (*c.level)
        type(f, "EditTrigger", QLatin1String(c.level));
    if (c.thenOff)
        click(f, "CheckBoxTrigger");
    trigger(f, "Apply");
    // No ending point carries the index: a warning, and the command is saved anyway.
    const QStringList expected =
        !c.thenOff ? QStringList{QStringLiteral(
                          "Information Object Address of ending command not defined")}
                    : QStringList();
    EXPECT_EQ(boxTexts(), expected);
    EXPECT_EQ(value("SELECT AsduType FROM SINGLECOMMAND"), c.asdu);
    EXPECT_EQ(value("SELECT Trattamento FROM SINGLECOMMAND"), c.treatment);
    EXPECT_EQ(text("SELECT Trigger FROM SINGLECOMMAND"), c.trigger);
    EXPECT_EQ(value("SELECT AutomationIndex FROM SINGLECOMMAND"), c.autom);

    auto *again = open<Tfrm_tc_single_2cnt>();
    EXPECT_EQ(child<QCheckBox>(again, "CheckBoxTrigger")->isChecked(), !c.thenOff);
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxAsduType")->currentIndex(),
              c.thenOff ? -1 : c.item);
    if (c.thenOff) {
        EXPECT_FALSE(child<QLineEdit>(again, "EditAutomEnd")->isEnabled());
    } else if (c.item >= 4 && c.item < 6) {
        EXPECT_EQ(child<QLineEdit>(again, "EditTrigger")->text(), QLatin1String(c.level));
        EXPECT_TRUE(item(again, "RadioGroupThreshold", 1)->isChecked());
    } else if (c.item >= 6) {
        EXPECT_FALSE(child<QGroupBox>(again, "RadioGroupStep")->isHidden());
        EXPECT_TRUE(item(again, "RadioGroupStep", 1)->isChecked());
    } else {
        EXPECT_TRUE(item(again, "RadioGroupTrigger", 1)->isChecked());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Endings, testing::ValuesIn(kEndings),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CommandEncoding, AnEndingPointOfTheChosenKindIsFoundWithoutWarning)
{
    plant(1, 0);
    // A double point with time tag carrying automation index 33.
    db().execute("INSERT INTO DOUBLEPOINTINFORMATION (IndiceDPI, WTT) VALUES (900, -1)");
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                 "VALUES (900, 0, 5, 1, 33)");
    auto *f = newCommand<Tfrm_tc_double>(8, 2, 52);
    click(f, "CheckBoxTriggerOff");
    type(f, "EditAutomEndOff", QStringLiteral("33"));
    chooseItem(f, "ComboBoxAsduTypeOff", 3);
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(value("SELECT AsduTypeOff FROM DOUBLECOMMAND"), 3);
    EXPECT_EQ(value("SELECT AutomationIndexOff FROM DOUBLECOMMAND"), 33);
    EXPECT_EQ(value("SELECT AsduTypeOn FROM DOUBLECOMMAND"), -1);
    EXPECT_EQ(value("SELECT TriggerOn FROM DOUBLECOMMAND"), -1);
}

struct EndingRefusal
{
    const char *name;
    const char *autom;
    int item;
    const char *message;
};

const EndingRefusal kEndingRefusals[] = {
    {"NoAutomationIndex", "", 0, "Automation Index of Ending Command must not be null"},
    {"ZeroAutomationIndex", "0", 0, "Automation Index of Ending Command must not be null"},
    {"NoAsduType", "12", -1, "ASDU Type not defined"},
    {"MeasureWithoutLevel", "12", 4, "Trigger Level not defined"},
};

class EndingRefusals : public CommandEncoding, public testing::WithParamInterface<EndingRefusal>
{
};

TEST_P(EndingRefusals, RefuseTheSaveWithNothingWritten)
{
    const EndingRefusal &c = GetParam();
    plant(1, 0);
    auto *f = newCommand<Tfrm_tc_double>(8, 2, 53);
    click(f, "CheckBoxTrigger");
    type(f, "EditAutomEndOn", QLatin1String(c.autom));
    if (c.item >= 0)
        chooseItem(f, "ComboBoxAsduType", c.item);
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QLatin1String(c.message)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOUBLECOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
}

INSTANTIATE_TEST_SUITE_P(Checks, EndingRefusals, testing::ValuesIn(kEndingRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

// An ending automation index is a number only when all of its text is: one that merely begins
// with digits, or has too many of them (the edit has no length limit), gets the automation
// index's range message on its edit rather than being read as 0 ("must not be null").
struct EndingEdit
{
    const char *name;
    bool twoBlocks; // the double command, else the single command on two contacts
    const char *box;
    const char *asdu;
    const char *edit;
};

const EndingEdit kEndingEdits[] = {
    {"SingleCommand", false, "CheckBoxTrigger", "ComboBoxAsduType", "EditAutomEnd"},
    {"DoubleCommandOn", true, "CheckBoxTrigger", "ComboBoxAsduType", "EditAutomEndOn"},
    {"DoubleCommandOff", true, "CheckBoxTriggerOff", "ComboBoxAsduTypeOff", "EditAutomEndOff"},
};

class EndingPastedIndex : public CommandEncoding, public testing::WithParamInterface<EndingEdit>
{
};

TEST_P(EndingPastedIndex, IsRefusedOnItsEditWithNothingWritten)
{
    const EndingEdit &c = GetParam();
    plant(1, 0);
    QWidget *f = c.twoBlocks ? static_cast<QWidget *>(newCommand<Tfrm_tc_double>(8, 2, 53))
                             : newCommand<Tfrm_tc_single_2cnt>(16, 2, 53);
    click(f, c.box);
    chooseItem(f, c.asdu, 0);
    QLineEdit *edit = child<QLineEdit>(f, c.edit);
    for (const auto &[name, text] : support::notWholeNumbers()) {
        SCOPED_TRACE(name);
        boxes.clear();
        edit->setText(text);
        child<QWidget>(f, "MemoDescr")->setFocus();
        trigger(f, "Apply");
        EXPECT_EQ(boxTexts(),
                  QStringList{QStringLiteral("Automation index must be between 1 and 65535")});
        EXPECT_EQ(f->focusWidget(), edit);
        for (const char *table :
             {"SINGLECOMMAND", "DOUBLECOMMAND", "IEC_ADDR_LIST", "OCCUPAZIONEPOSIZIONEPUNTI"})
            EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, EndingPastedIndex, testing::ValuesIn(kEndingEdits),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CommandEncoding, AStepPositionOnBlockLeavesTheStepCommandWithoutOffBlock)
{
    plant(1, 0);
    auto *f = newCommand<Tfrm_reg_stepcmd>(8, 2, 54);
    click(f, "CheckBoxTriggerOff");
    type(f, "EditAutomEndOff", QStringLiteral("9"));
    chooseItem(f, "ComboBoxAsduTypeOff", 0);
    click(f, "CheckBoxTrigger");
    type(f, "EditAutomEndOn", QStringLiteral("8"));
    chooseItem(f, "ComboBoxAsduType", 7);
    EXPECT_TRUE(child<QCheckBox>(f, "CheckBoxTriggerOff")->isHidden());
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral(
                              "Information Object Address of ending command not defined")});
    // The blocks live in the detail row.
    EXPECT_EQ(column("SELECT AsduTypeOn FROM TELECOMANDOSTEP"), std::vector<long long>{7});
    EXPECT_EQ(column("SELECT AsduTypeOff FROM TELECOMANDOSTEP"), std::vector<long long>{-1});
    EXPECT_EQ(column("SELECT TrattamentoOff FROM TELECOMANDOSTEP"), std::vector<long long>{-1});
    EXPECT_EQ(column("SELECT TriggerOff FROM TELECOMANDOSTEP"), std::vector<long long>{-1});
    // The download reads the Off trigger from the command row.
    EXPECT_EQ(column("SELECT TriggerOff FROM REGULATINGSTEPCOMMAND"), std::vector<long long>{-1});
    EXPECT_EQ(column("SELECT AutomationIndexOff FROM TELECOMANDOSTEP"), std::vector<long long>{0});
    chooseItem(f, "ComboBoxAsduType", 2);
    EXPECT_FALSE(child<QCheckBox>(f, "CheckBoxTriggerOff")->isHidden());
    EXPECT_FALSE(child<QCheckBox>(f, "CheckBoxTriggerOff")->isChecked());
}

TEST_F(CommandEncoding, ResavingUnchangedAsksNothingAndAddCarriesTheLastSave)
{
    plant(2, 0);
    card(8, 0, 4);
    // Centre A already uses every address up to 200000.
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) "
                 "VALUES (9000, 0, 200000, 3)");
    auto *f = open<Tfrm_tc_single_1cnt>();
    trigger(f, "Add");
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("200065"));
    chooseCard(f, 0);
    pick(f, 1);
    type(f, "EditAutomIndex", QStringLiteral("71"));
    type(f, "EditGroup", QStringLiteral("5"));
    click(f, "CBLocLog");
    click(f, "CBCent");
    trigger(f, "Apply");
    ASSERT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = 71"), 6);
    EXPECT_EQ(value("SELECT ZONA FROM SINGLECOMMAND"), 5);

    // The point's own rows carry its automation index: no "not unique".
    type(f, "EditAutomIndex", QStringLiteral("71"));
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList());

    trigger(f, "Add");
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("200066"));
    EXPECT_TRUE(child<QCheckBox>(f, "CBLocLog")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(f, "CBLocPrint")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "CBCent")->isChecked());
    EXPECT_EQ(child<QLineEdit>(f, "EditGroup")->text(), QStringLiteral("5"));
    EXPECT_EQ(child<QLineEdit>(f, "EditAutomIndex")->text(), QStringLiteral("0"));
    // Centre A's common address is the one its rows already use.
    EXPECT_EQ(child<QLineEdit>(f, "EditCommAddr")->text(), QStringLiteral("3"));
}

TEST_F(CommandEncoding, ANewDoubleCommandStartsWithBothBlocksOffAndAMeasureResetsToMax)
{
    plant(1, 0);
    auto *f = newCommand<Tfrm_tc_double>(8, 2, 56);
    for (const char *suffix : {"", "Off"}) {
        SCOPED_TRACE(suffix);
        const std::string s = suffix;
        EXPECT_FALSE(child<QCheckBox>(f, ("CheckBoxTrigger" + s).c_str())->isChecked());
        const std::string autom = s.empty() ? "EditAutomEndOn" : "EditAutomEndOff";
        EXPECT_FALSE(child<QLineEdit>(f, autom.c_str())->isEnabled());
        EXPECT_EQ(child<QLineEdit>(f, autom.c_str())->text(), QStringLiteral("0"));
        EXPECT_TRUE(item(f, ("RadioGroupTrigger" + s).c_str(), 0)->isChecked());
        for (int i : {0, 1})
            EXPECT_FALSE(item(f, ("RadioGroupThreshold" + s).c_str(), i)->isChecked());
    }
    click(f, "CheckBoxTrigger");
    chooseItem(f, "ComboBoxAsduType", 4);
    click(f, "RadioGroupThreshold1");
    chooseItem(f, "ComboBoxAsduType", 5);
    EXPECT_TRUE(item(f, "RadioGroupThreshold", 0)->isChecked());
    type(f, "EditAutomEndOn", QStringLiteral("14"));
    type(f, "EditTrigger", QStringLiteral("90"));
    trigger(f, "Apply");
    EXPECT_EQ(value("SELECT TrattamentoOn FROM DOUBLECOMMAND"), 1);
    EXPECT_EQ(value("SELECT TriggerOn FROM DOUBLECOMMAND"), 90);
}

TEST_F(CommandEncoding, KeysOtherThanDigitsNeverReachTheIndexEdits)
{
    plant(1, 0);
    auto *f = newCommand<Tfrm_tc_double>(8, 2, 55);
    click(f, "CheckBoxTrigger");
    for (const char *name : {"EditAutomIndex", "EditAutomEndOn", "EditTrigger"}) {
        type(f, name, QStringLiteral("1a-2.3"));
        EXPECT_EQ(child<QLineEdit>(f, name)->text(), QStringLiteral("123")) << name;
    }
}

} // namespace
} // namespace plantforge::test
