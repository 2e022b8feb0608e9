// Texts pasted past the key filters into the address and index edits of every serial point
// editor: what is no whole number is refused with the field's message and nothing is written; the
// line's addresses take the focus to their edit.
#include "FieldPointFixture.h"

#include "plantforge/framework/RadioGroup.h"
#include "plantforge/points_field/TFormBaseTsSer.h"
#include "support/PastedNumbers.h"

#include <QApplication>

#include <string>

namespace plantforge::test {
namespace {

const char *const kMappingTables[] = {"BRIX_M_SP", "BRIX_M_DP", "BRIX_M_ME", "BRIX_M_IT",
                                      "BRIX_M_BO", "BRIX_M_ST", "BRIX_C_SC", "BRIX_C_DC",
                                      "BRIX_C_RC", "BRIX_C_BO", "BRIX_C_SE"};

struct EditorCase
{
    const char *name;
    const char *item;    // the main menu's item
    bool brix = true;    // offers BRIX lines, whose link address is typed
    bool second = false; // a double point's second address, shown on BRIX lines
};

class SerialPastedNumber : public FieldPointTest, public ::testing::WithParamInterface<EditorCase>
{
protected:
    long long written()
    {
        long long n = count("SELECT COUNT(*) FROM IEC_ADDR_LIST");
        for (const char *t : kMappingTables)
            n += count(std::string("SELECT COUNT(*) FROM ") + t);
        return n;
    }
};

TEST_P(SerialPastedNumber, RefusesEveryTextThatIsNoWholeNumber)
{
    const EditorCase &c = GetParam();
    const long long brix = line(4);
    const long long master = line(3, 0, 3);
    db().execute("INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR) VALUES (?, 4)", {master});
    struct Field
    {
        const char *edit;
        bool inCentre; // an edit of the centre tab
        long long line;
        QString message;
        bool focused; // the refusal puts the focus on the edit
    };
    const Field fields[] = {
        {"EditPointAddr", false, master, "Point address must be in the range 1..16777215", true},
        {"EditCommAddr", false, master, "Common address must be 1 to 65534", true},
        {"EditSlaveAddr", false, brix, "Slave Address Must be 1 to 255", true},
        {"EditPointIndex", true, master, "Point index must be 1 to 16777215", false},
        {"EditCommon", true, master, "Common address must be 1 to 65534", false},
        {"EditAutomIndex", false, master, "Automation index must be between 1 and 65535", false},
        {"EditPointAddr2", false, brix, "Point address must be in the range 1..16777215", true},
    };
    const long long before = written();
    for (const Field &field : fields) {
        if ((field.line == brix && !c.brix) ||
            (QLatin1String(field.edit) == QLatin1String("EditPointAddr2") && !c.second))
            continue;
        SCOPED_TRACE(field.edit);
        auto *f = fromMenu<TFormBaseTsSer>(c.item);
        ASSERT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        trigger(f, "Add");
        QComboBox *lines = child<QComboBox>(f, "CBLine");
        const int entry = lines->findText(field.line == brix ? QStringLiteral("BRIX SK (0,3)")
                                                             : QStringLiteral("101 SK (0,4)"),
                                          Qt::MatchStartsWith);
        ASSERT_GE(entry, 0);
        lines->setCurrentIndex(entry);
        if (field.line == brix)
            setText(f, "EditSlaveAddr", QStringLiteral("7"));
        else
            choose(f, "CBSlaveAddr", QStringLiteral("4"));
        setText(f, "EditCommAddr", QStringLiteral("9"));
        setText(f, "EditPointAddr", QStringLiteral("12"));
        if (c.second)
            setText(f, "EditPointAddr2", QStringLiteral("13"));
        QLineEdit *edit =
            field.inCentre ? centre<QLineEdit>(f, field.edit) : child<QLineEdit>(f, field.edit);
        ASSERT_NE(edit, nullptr);
        for (const auto &[name, text] : support::notWholeNumbers()) {
            SCOPED_TRACE(name);
            edit->setText(text);
            child<QWidget>(f, "MemoDescr")->setFocus();
            boxes.clear();
            trigger(f, "Apply");
            EXPECT_EQ(shown(), QStringList{field.message});
            if (field.focused) {
                EXPECT_EQ(f->focusWidget(), edit);
            }
            EXPECT_EQ(written(), before);
            // The edit keeps what it took of the text (the slave's edit takes five characters).
            EXPECT_EQ(edit->text(), text.left(edit->maxLength()));
        }
        forget(f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryEditor, SerialPastedNumber,
    ::testing::Values(EditorCase{"SinglePoint", "SPNormalSerial"},
                      EditorCase{"SinglePointWithTimeTag", "SPWithTimeTagSerial"},
                      EditorCase{"DoublePoint", "DPNormalSerial", true, true},
                      EditorCase{"DoublePointWithTimeTag", "DPWithTimeTagSerial", true, true},
                      EditorCase{"Measurement", "MENormalSerial"},
                      EditorCase{"MeasurementWithTimeTag", "MeWithTimeTagSerial"},
                      EditorCase{"Bitstring", "BONormalSerial", false},
                      EditorCase{"BitstringWithTimeTag", "BOWithTimeTagSerial", false},
                      EditorCase{"Counter", "ITNormalSerial"},
                      EditorCase{"CounterWithTimeTag", "ITWithTimeTagSerial"},
                      EditorCase{"StepPosition", "STNormalSerial"},
                      EditorCase{"StepPositionWithTimeTag", "STWithTimeTagSerial"},
                      EditorCase{"SingleCommand", "Normal7"},
                      EditorCase{"SingleCommandWithTimeTag", "WithTimeTag7"},
                      EditorCase{"DoubleCommand", "Normal8", false},
                      EditorCase{"DoubleCommandWithTimeTag", "WithTimeTag8", false},
                      EditorCase{"StepCommand", "Normal9", false},
                      EditorCase{"StepCommandWithTimeTag", "WithTimeTag9", false},
                      EditorCase{"BitstringCommand", "Normal14", false},
                      EditorCase{"BitstringCommandWithTimeTag", "WithTimeTag14", false},
                      EditorCase{"SetPoint", "SetpointSerial"}),
    [](const ::testing::TestParamInfo<EditorCase> &info) { return std::string(info.param.name); });

// The Marlux editors, opened from their menu items: the IEC index and the register address.
class MarluxPastedNumber : public FieldPointTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(MarluxPastedNumber, RefusesEveryTextThatIsNoWholeNumber)
{
    const long long marlux = line(13);
    // Every kind's registers 0..65535 on slave 5, so a leading digit alone would be in range.
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI, "
                 "RANGE_MDP_LW, RANGE_MDP_HI, RANGE_MME_LW, RANGE_MME_HI, RANGE_CSC_LW, "
                 "RANGE_CSC_HI, RANGE_CDC_LW, RANGE_CDC_HI, RANGE_CSE_LW, RANGE_CSE_HI) VALUES "
                 "(?, 5, '0', '65535', '0', '65535', '0', '65535', '0', '65535', '0', '65535', "
                 "'0', '65535')",
                 {marlux});
    struct Field
    {
        const char *edit;
        QString message;
    };
    const Field fields[] = {
        {"EditPointIndex", "Range for point index 1..1.677777+07 step 1"},
        {"EditPointAddr", "Point address must be in the range 0..65535"},
    };
    const char *item = GetParam();
    auto *f = fromEntry<QWidget>(menuEntry(item), item, &registerMarluxEditors);
    ASSERT_NE(f, nullptr);
    trigger(f, "Add");
    choose(f, "CBLine", QStringLiteral("MODBUS SK (0,3) Line 1"));
    choose(f, "CBSlaveAddr", QStringLiteral("5"));
    const char *tables[] = {"MARLUX_M_SP", "MARLUX_M_DP", "MARLUX_M_ME",
                            "MARLUX_C_SC", "MARLUX_C_DC", "MARLUX_C_SE"};
    const auto written = [&] {
        long long n = 0;
        for (const char *t : tables)
            n += count(std::string("SELECT COUNT(*) FROM ") + t);
        return n;
    };
    for (const Field &field : fields) {
        SCOPED_TRACE(field.edit);
        setText(f, "EditPointIndex", QStringLiteral("5"));
        setText(f, "EditPointAddr", QStringLiteral("12"));
        for (const auto &[name, text] : support::notWholeNumbers()) {
            SCOPED_TRACE(name);
            setText(f, field.edit, text);
            boxes.clear();
            trigger(f, "Apply");
            EXPECT_EQ(shown(), QStringList{field.message});
            EXPECT_EQ(written(), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, MarluxPastedNumber,
                         ::testing::Values("SPNormalATS", "SPWithTimeTagATS", "DPNormalATS",
                                           "MEWithTimeTagATS", "SingleCommandATS",
                                           "DoubleCommandATS", "SetpointATS"));

// A scaled set point's conversion range: each bound is a whole number or refused.
class SetPointPastedNumber : public FieldPointTest
{
};

TEST_F(SetPointPastedNumber, ScaledSetPointRangeRefusesEveryTextThatIsNoWholeNumber)
{
    line(4);
    auto *f = fromMenu<TFormBaseTsSer>("SetpointSerial");
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    trigger(f, "Add");
    child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
    setText(f, "EditSlaveAddr", QStringLiteral("7"));
    setText(f, "EditPointAddr", QStringLiteral("12"));
    child<RadioGroup>(f, "RadioGroupScaled")->Item(1)->click();
    setText(f, "EditTechUnit", QStringLiteral("kV"));
    for (const char *bound : {"EditSupRange", "EditInfRange"}) {
        SCOPED_TRACE(bound);
        setText(f, "EditSupRange", QStringLiteral("100"));
        setText(f, "EditInfRange", QStringLiteral("0"));
        for (const auto &[name, text] : support::notWholeNumbers()) {
            SCOPED_TRACE(name);
            setText(f, bound, text);
            child<QWidget>(f, "MemoDescr")->setFocus();
            boxes.clear();
            trigger(f, "Apply");
            EXPECT_EQ(shown(), QStringList{"Not a number"});
            EXPECT_EQ(f->focusWidget(), child<QWidget>(f, bound));
            EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND") +
                          count("SELECT COUNT(*) FROM BRIX_C_SE"),
                      0);
        }
    }
}

} // namespace
} // namespace plantforge::test
