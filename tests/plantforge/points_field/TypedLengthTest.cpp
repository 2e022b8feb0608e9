// The edits whose typing stops at a length: a value saved through the editor and then made
// longer in the plant (an import, another tool) is shown whole and saved back unchanged.
#include "FieldPointFixture.h"

#include "plantforge/framework/RadioGroup.h"

#include <QTest>

#include <functional>

namespace plantforge::test {
namespace {

struct LengthCase
{
    const char *name;
    const char *item;
    int lineType;
    // Fills in the new point beyond line, slave, address and IEC index.
    std::function<void(QWidget *)> fill;
    const char *edit;
    const char *typed, *kept;          // typed into the cleared edit, what it then holds
    std::string table, column, stored; // the longer value put into the plant
};

class TypedLength : public FieldPointTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(TypedLength, LimitsTypingOnly)
{
    const LengthCase &c = GetParam();
    const long long id = line(c.lineType);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, SLV_ADDR_107) VALUES (?, 1, 21)",
                 {id});
    auto *f = fromMenu<QWidget>(c.item);
    ASSERT_NE(f, nullptr);
    trigger(f, "Add");
    child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
    if (c.lineType == 18)
        choose(f, "CBSlaveAddr", QStringLiteral("21"));
    else
        setText(f, "EditSlaveAddr", QStringLiteral("7"));
    if (c.lineType != 18)
        setText(f, "EditPointAddr", QStringLiteral("10"));
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("300"));
    c.fill(f);

    QLineEdit *e = child<QLineEdit>(f, c.edit);
    const QString filled = e->text();
    e->clear();
    e->setFocus();
    QTest::keyClicks(e, QLatin1String(c.typed));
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
            "EditPointAddr2", "1234567", "12345", "BRIX_M_DP", "POINT_ADDR_2", "1234567"},
        LengthCase{"RegisterNameOfACounter", "EnergyCounterIEC11071", 18,
                   [](QWidget *f) {
                       FieldPointTest::setText(f, "EditCounterId", QStringLiteral("1.8.0"));
                   },
                   "EditCounterId", "1.8.0.255.255.255.1", "1.8.0.255.255.25", "BRIX_M_IT",
                   "COUNTER_ID", "1.8.0.255.255.255.1"},
        LengthCase{"UnitOfAScaledSetPoint", "SetpointSerial", 4,
                   [](QWidget *f) {
                       FieldPointTest::child<RadioGroup>(f, "RadioGroupScaled")->Item(1)->click();
                       FieldPointTest::setText(f, "EditTechUnit", QStringLiteral("kV"));
                       FieldPointTest::setText(f, "EditSupRange", QStringLiteral("100"));
                       FieldPointTest::setText(f, "EditInfRange", QStringLiteral("0"));
                   },
                   "EditTechUnit", "kilovolt between phases L1-L2", "kilovolt between phases ",
                   "SETPOINTCOMMAND", "DescrUnitTecno", "kilovolt between phases L1-L2"}),
    [](const ::testing::TestParamInfo<LengthCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test
