// The trigger level of a measured-value ending condition, in every command form with an ending
// block: a text that is no whole number, or a number past the 16 signed bits the image holds
// it in, is refused on its edit with nothing written, and what is stored is the number.
#include "CommandFixture.h"

#include "plantforge/points_cmd/Tfrm_reg_stepcmd.h"
#include "plantforge/points_cmd/Tfrm_reg_stepcmd_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_double.h"
#include "plantforge/points_cmd/Tfrm_tc_double2cnt.h"
#include "plantforge/points_cmd/Tfrm_tc_double2cnt_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_double_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_1cnt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_1cnt_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_2cnt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_2cnt_wtt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_cont.h"
#include "support/PastedNumbers.h"

#include <QPlainTextEdit>

#include <vector>

namespace plantforge::test {
namespace {

// The controls of one block.
struct Block
{
    const char *box, *asdu, *autom, *edit;
};
constexpr Block kSingleBlock{"CheckBoxTrigger", "ComboBoxAsduType", "EditAutomEnd", "EditTrigger"};
constexpr Block kOnBlock{"CheckBoxTrigger", "ComboBoxAsduType", "EditAutomEndOn", "EditTrigger"};
constexpr Block kOffBlock{"CheckBoxTriggerOff", "ComboBoxAsduTypeOff", "EditAutomEndOff",
                          "EditTriggerOff"};

struct TriggerEdit
{
    const char *name;
    QWidget *(*open)(CommandTest &);
    int cardType, position;
    Block block;
    const char *stored; // the column the level lands in, as a query
};

template <class Form> QWidget *opened(CommandTest &t)
{
    return t.open<Form>();
}

constexpr const char *kSingle = "SELECT typeof(Trigger) || ' ' || Trigger FROM SINGLECOMMAND";
constexpr const char *kDoubleOn = "SELECT typeof(TriggerOn) || ' ' || TriggerOn FROM DOUBLECOMMAND";
constexpr const char *kDoubleOff =
    "SELECT typeof(TriggerOff) || ' ' || TriggerOff FROM DOUBLECOMMAND";
constexpr const char *kStepOn = "SELECT typeof(TriggerOn) || ' ' || TriggerOn FROM TELECOMANDOSTEP";
// The download reads the Off level from the command row.
constexpr const char *kStepOff =
    "SELECT typeof(TriggerOff) || ' ' || TriggerOff FROM REGULATINGSTEPCOMMAND";

const TriggerEdit kTriggerEdits[] = {
    {"SingleOneContact", opened<Tfrm_tc_single_1cnt>, 8, 1, kSingleBlock, kSingle},
    {"SingleOneContactWtt", opened<Tfrm_tc_single_1cnt_wtt>, 8, 1, kSingleBlock, kSingle},
    {"SingleTwoContacts", opened<Tfrm_tc_single_2cnt>, 16, 2, kSingleBlock, kSingle},
    {"SingleTwoContactsWtt", opened<Tfrm_tc_single_2cnt_wtt>, 16, 2, kSingleBlock, kSingle},
    {"Continuous", opened<Tfrm_tc_single_cont>, 26, 3, kSingleBlock, kSingle},
    {"ContinuousWtt", opened<Tfrm_tc_single_cont_wtt>, 26, 3, kSingleBlock, kSingle},
    {"DoubleOn", opened<Tfrm_tc_double>, 8, 2, kOnBlock, kDoubleOn},
    {"DoubleOff", opened<Tfrm_tc_double>, 8, 2, kOffBlock, kDoubleOff},
    {"DoubleWttOn", opened<Tfrm_tc_double_wtt>, 8, 2, kOnBlock, kDoubleOn},
    {"DoubleWttOff", opened<Tfrm_tc_double_wtt>, 8, 2, kOffBlock, kDoubleOff},
    {"DoubleTwoContactsOn", opened<Tfrm_tc_double2cnt>, 16, 2, kOnBlock, kDoubleOn},
    {"DoubleTwoContactsOff", opened<Tfrm_tc_double2cnt>, 16, 2, kOffBlock, kDoubleOff},
    {"DoubleTwoContactsWttOn", opened<Tfrm_tc_double2cnt_wtt>, 16, 2, kOnBlock, kDoubleOn},
    {"DoubleTwoContactsWttOff", opened<Tfrm_tc_double2cnt_wtt>, 16, 2, kOffBlock, kDoubleOff},
    {"StepOn", opened<Tfrm_reg_stepcmd>, 8, 2, kOnBlock, kStepOn},
    {"StepOff", opened<Tfrm_reg_stepcmd>, 8, 2, kOffBlock, kStepOff},
    {"StepWttOn", opened<Tfrm_reg_stepcmd_wtt>, 8, 2, kOnBlock, kStepOn},
    {"StepWttOff", opened<Tfrm_reg_stepcmd_wtt>, 8, 2, kOffBlock, kStepOff},
};

class EndingTriggerLevel : public CommandTest, public testing::WithParamInterface<TriggerEdit>
{
};

TEST_P(EndingTriggerLevel, ThatIsNoWholeNumberIsRefusedOnItsEditAndANumberIsStored)
{
    const TriggerEdit &c = GetParam();
    plant(1, 0);
    card(c.cardType, 0, 4);
    QWidget *f = c.open(*this);
    trigger(f, "Add");
    chooseCard(f, 0);
    pick(f, c.position);
    typeIec(f, 57);
    click(f, c.block.box);
    type(f, c.block.autom, QStringLiteral("12"));
    chooseItem(f, c.block.asdu, 4);
    QLineEdit *edit = child<QLineEdit>(f, c.block.edit);
    ASSERT_FALSE(edit->isHidden());
    std::vector<support::PastedText> refused = support::notWholeNumbers(QStringLiteral("350"));
    // Whole numbers of the 32-bit column that the image's 16 bits would cut.
    for (const char *past : {"32768", "-32769", "70000", "-2147483648"})
        refused.push_back({past, QString::fromLatin1(past)});
    for (const auto &[name, text] : refused) {
        SCOPED_TRACE(name);
        boxes.clear();
        edit->setText(text);
        child<QPlainTextEdit>(f, "MemoDescr")->setFocus();
        trigger(f, "Apply");
        EXPECT_EQ(boxTexts(),
                  QStringList{QStringLiteral("'%1' is not a valid integer value").arg(text)});
        EXPECT_EQ(f->focusWidget(), edit);
        for (const char *table : {"SINGLECOMMAND", "DOUBLECOMMAND", "REGULATINGSTEPCOMMAND",
                                  "TELECOMANDOSTEP", "IEC_ADDR_LIST", "OCCUPAZIONEPOSIZIONEPUNTI"})
            EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    }
    // A level pasted with blanks and a sign is the number it names, of either sign, down to
    // the lowest the image holds.
    boxes.clear();
    edit->setText(QStringLiteral(" -32768 "));
    trigger(f, "Apply");
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral(
                              "Information Object Address of ending command not defined")});
    EXPECT_EQ(db().scalar(c.stored).toText(), "integer -32768");
}

INSTANTIATE_TEST_SUITE_P(Forms, EndingTriggerLevel, testing::ValuesIn(kTriggerEdits),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test
