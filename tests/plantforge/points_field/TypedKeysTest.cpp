// The keys the serial point editors' edits take: typing stops at a length and drops characters
// outside the edit's set, while a value from the plant is shown and saved whole and a pasted
// text goes in as it is, to be checked when the point is saved.
#include "FieldPointFixture.h"

#include "plantforge/framework/RadioGroup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <functional>

namespace plantforge::test {
namespace {

void scaled(QWidget *f)
{
    FieldPointTest::child<RadioGroup>(f, "RadioGroupScaled")->Item(1)->click();
    FieldPointTest::setText(f, "EditTechUnit", QStringLiteral("kV"));
    FieldPointTest::setText(f, "EditSupRange", QStringLiteral("100"));
    FieldPointTest::setText(f, "EditInfRange", QStringLiteral("0"));
}

class EditKeys : public FieldPointTest
{
public:
    // A new point of the menu item's editor on a line of `lineType` (slave 7, or meter 21 of an
    // IEC 1107 line), address 10, IEC index 300; `fill` completes it.
    QWidget *newPoint(const char *item, int lineType, const std::function<void(QWidget *)> &fill)
    {
        const long long id = line(lineType);
        db().execute(
            "INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, SLV_ADDR_107) VALUES (?, 7, 21)", {id});
        auto *f = fromMenu<QWidget>(item);
        if (!f)
            return nullptr;
        trigger(f, "Add");
        child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
        if (lineType == 18)
            choose(f, "CBSlaveAddr", QStringLiteral("21"));
        else if (lineType == 4)
            setText(f, "EditSlaveAddr", QStringLiteral("7"));
        else
            choose(f, "CBSlaveAddr", QStringLiteral("7"));
        if (lineType != 18)
            setText(f, "EditPointAddr", QStringLiteral("10"));
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("300"));
        if (fill)
            fill(f);
        return f;
    }
    // Types `text` at the end of the edit, as the keyboard does.
    static void typeInto(QLineEdit *e, const char *text)
    {
        e->setFocus();
        e->end(false);
        QTest::keyClicks(e, QLatin1String(text));
    }
    static void pasteInto(QLineEdit *e, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        e->clear();
        e->setFocus();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }
};

struct LengthCase
{
    const char *name;
    const char *item;
    int lineType;
    std::function<void(QWidget *)> fill;
    const char *edit;
    const char *typed, *kept;          // typed into the cleared edit, what it then holds
    std::string table, column, stored; // the longer value put into the plant
};

class TypedLength : public EditKeys, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(TypedLength, LimitsTypingOnly)
{
    const LengthCase &c = GetParam();
    QWidget *f = newPoint(c.item, c.lineType, c.fill);
    ASSERT_NE(f, nullptr);
    QLineEdit *e = child<QLineEdit>(f, c.edit);
    const QString filled = e->text();
    e->clear();
    typeInto(e, c.typed);
    EXPECT_EQ(e->text(), QLatin1String(c.kept));
    e->setText(filled);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    forget(f);

    db().execute("UPDATE " + c.table + " SET " + c.column + " = '" + c.stored + "'");
    auto *again = fromMenu<QWidget>(c.item);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QLineEdit>(again, c.edit)->text(), QString::fromStdString(c.stored));
    child<QPlainTextEdit>(again, "MemoDescr")->setPlainText(QStringLiteral("again"));
    trigger(again, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(textOf("SELECT " + c.column + " FROM " + c.table), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TypedLength,
    ::testing::Values(
        LengthCase{
            "SecondAddressOfADoublePoint", "DPNormalSerial", 4,
            [](QWidget *f) { FieldPointTest::setText(f, "EditPointAddr2", QStringLiteral("11")); },
            "EditPointAddr2", "12a34567", "12345", "BRIX_M_DP", "POINT_ADDR_2", "1234567"},
        LengthCase{"RegisterNameOfACounter", "EnergyCounterIEC11071", 18,
                   [](QWidget *f) {
                       FieldPointTest::setText(f, "EditCounterId", QStringLiteral("1.8.0"));
                   },
                   "EditCounterId", "1.8.0 255.255.255-1", "1.8.0255.255.255", "BRIX_M_IT",
                   "COUNTER_ID", "1.8.0.255.255.255.1"},
        LengthCase{"UnitOfAScaledSetPoint", "SetpointSerial", 4, scaled, "EditTechUnit",
                   "kilovolt between phases L1-L2", "kilovolt between phases ", "SETPOINTCOMMAND",
                   "DescrUnitTecno", "kilovolt between phases L1-L2"}),
    [](const ::testing::TestParamInfo<LengthCase> &info) { return std::string(info.param.name); });

struct KeysCase
{
    const char *name;
    const char *item;
    int lineType;
    std::function<void(QWidget *)> fill;
    const char *edit;
    const char *typed, *kept; // typed after what the edit holds, what it then holds
    const char *pasted;       // into the cleared edit
    QString message;          // on Apply; empty: saved
    std::string written;      // saved: the row that holds the pasted text
};

class KeysAndPaste : public EditKeys, public ::testing::WithParamInterface<KeysCase>
{
};

TEST_P(KeysAndPaste, TypedKeysAreFilteredAndAPastedTextIsCheckedOnApply)
{
    const KeysCase &c = GetParam();
    QWidget *f = newPoint(c.item, c.lineType, c.fill);
    ASSERT_NE(f, nullptr);
    QLineEdit *e = child<QLineEdit>(f, c.edit);
    e->clear();
    typeInto(e, c.typed);
    EXPECT_EQ(e->text(), QLatin1String(c.kept));
    pasteInto(e, QLatin1String(c.pasted));
    EXPECT_EQ(e->text(), QLatin1String(c.pasted));
    trigger(f, "Apply");
    if (c.message.isEmpty()) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + c.written), 1);
    } else {
        EXPECT_EQ(shown(), QStringList{c.message});
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, KeysAndPaste,
    ::testing::Values(
        KeysCase{"SetPointRangeWithADecimalPoint", "SetpointSerial", 4, scaled, "EditSupRange",
                 "-1.5a0", "-150", "10.5", "Not a number", ""},
        KeysCase{"MeasurementThresholdWithTenths", "MENormalSerial", 11, nullptr, "EditHH", "5.5a-",
                 "55-", "12.5", "", "BRIX_M_ME WHERE TMA_AllarmeAltoValore = 125"},
        KeysCase{"ShortFloatThresholdThatIsNoNumber", "Float1", 11, nullptr, "EditHH", "1,2.5-x",
                 "1,25-", "1a", "Not a number", ""},
        KeysCase{"ShortFloatThresholdWithBothSeparators", "Float1", 11, nullptr, "EditH", "12.5",
                 "12.5", "12,5", "", "BRIX_M_ME WHERE TMA_PreAllarmeAltoValore = 12.5"},
        KeysCase{"SecondAddressThatIsNoNumber", "DPNormalSerial", 4, nullptr, "EditPointAddr2",
                 "2x1", "21", "1a", "Point address must be in the range 1..16777215", ""},
        KeysCase{"RegisterNameWithABlank", "EnergyCounterIEC11071", 18, nullptr, "EditCounterId",
                 "A_1 -.8", "A_1.8", "1 8", "", "BRIX_M_IT WHERE COUNTER_ID = '1 8'"}),
    [](const ::testing::TestParamInfo<KeysCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test
