// The integrated totals and the IEC 1107 counters: the counter's checks with their messages,
// its register name's keys, the freeze time and period of a new point, the datasets offered.
#include "FieldPointFixture.h"

#include "plantforge/points_field/Tfrm_punti_107.h"
#include "plantforge/points_field/Tfrm_ser_ts_bo.h"
#include "plantforge/points_field/Tfrm_ser_ts_it.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

namespace plantforge::test {
namespace {

class SerialCounter : public FieldPointTest
{
public:
    Tfrm_punti_107 *newCounter(bool chooseLine, bool chooseMeter, const QString &counter)
    {
        auto *f = fromMenu<Tfrm_punti_107>("EnergyCounterIEC11071");
        trigger(f, "Add");
        if (chooseLine)
            child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
        if (chooseMeter)
            choose(f, "CBSlaveAddr", QStringLiteral("21"));
        setText(f, "EditCounterId", counter);
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("400"));
        return f;
    }
    void meterLine()
    {
        const long long id = line(18);
        db().execute(
            "INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, SLV_ADDR_107) VALUES (?, 1, 21)", {id});
    }
};

struct CounterCase
{
    const char *name;
    bool line, meter;
    const char *counter;
    QString message;
};

class CounterRefusal : public SerialCounter, public ::testing::WithParamInterface<CounterCase>
{
};

TEST_P(CounterRefusal, ShowsItsMessageAndWritesNothing)
{
    const CounterCase &c = GetParam();
    meterLine();
    Tfrm_punti_107 *f = newCounter(c.line, c.meter, QLatin1String(c.counter));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{c.message});
    EXPECT_EQ(count("SELECT COUNT(*) FROM INTEGRATEDTOTALS") +
                  count("SELECT COUNT(*) FROM BRIX_M_IT") +
                  count("SELECT COUNT(*) FROM IEC_ADDR_LIST"),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    SerialCounter, CounterRefusal,
    ::testing::Values(
        CounterCase{"NoCounterIdEvenWithoutALine", false, false, "", "Counter ID must be not null"},
        CounterCase{"NoCounterIdBlank", true, true, "  ", "Counter ID must be not null"},
        CounterCase{"NoLine", false, false, "1.8.0", "Select a line"},
        CounterCase{"NoMeter", true, false, "1.8.0", "Select a slave address"}),
    [](const ::testing::TestParamInfo<CounterCase> &info) { return std::string(info.param.name); });

TEST_F(SerialCounter, TwoCountersOfOneMeterAndRegisterAreBothSavedAndTheTotalsDoNotListThem)
{
    meterLine();
    Tfrm_punti_107 *f = newCounter(true, true, QStringLiteral("1.8.0"));
    EXPECT_EQ(child<QComboBox>(f, "ComboBoxPeriod")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(child<QComboBox>(f, "ComboBoxPeriod")->count(), 15);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    trigger(f, "Add");
    f->findChild<QComboBox *>(QStringLiteral("CBLine"))->setCurrentIndex(0);
    choose(f, "CBSlaveAddr", QStringLiteral("21"));
    setText(f, "EditCounterId", QStringLiteral("1.8.0"));
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("401"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM BRIX_M_IT WHERE COUNTER_ID = '1.8.0' AND SLAVE_ADDR = 21"), 2);
    auto *totals = fromMenu<Tfrm_ser_ts_it_wtt>("ITWithTimeTagSerial");
    EXPECT_EQ(child<QComboBox>(totals, "CBLine")->count(), 0);
    EXPECT_EQ(child<QPlainTextEdit>(totals, "MemoDescr")->toPlainText(), QString());
    EXPECT_FALSE(totals->findChild<QAction *>(QStringLiteral("Delete"))->isEnabled());
}

TEST_F(SerialCounter, TheRegisterNameTakesLettersDigitsUnderscoreAndDotUpToSixteen)
{
    meterLine();
    Tfrm_punti_107 *f = newCounter(true, true, {});
    QLineEdit *e = child<QLineEdit>(f, "EditCounterId");
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("A_1 -.8/0"));
    EXPECT_EQ(e->text(), QStringLiteral("A_1.80"));
    QTest::keyClicks(e, QStringLiteral("abcdefghijklmn"));
    EXPECT_EQ(e->text().size(), 16);
}

TEST_F(SerialCounter, OneRegisterNameCaptionStandsBeforeTheRegisterEdit)
{
    meterLine();
    Tfrm_punti_107 *f = newCounter(true, true, {});
    int captions = 0;
    for (QLabel *l : f->findChildren<QLabel *>())
        captions += l->isVisibleTo(f) && l->text() == QLatin1String("Register Name");
    EXPECT_EQ(captions, 1);
    QLabel *label = child<QLabel>(f, "LabelPointAddr");
    QLineEdit *edit = child<QLineEdit>(f, "EditCounterId");
    ASSERT_TRUE(label && edit);
    EXPECT_EQ(label->text(), QStringLiteral("Register Name"));
    EXPECT_TRUE(edit->isVisibleTo(f));
    EXPECT_EQ(edit->parentWidget(), label->parentWidget());
    auto *grid = qobject_cast<QGridLayout *>(label->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    int labelRow = -1, editRow = -2, column = 0, span = 0;
    grid->getItemPosition(grid->indexOf(label), &labelRow, &column, &span, &span);
    grid->getItemPosition(grid->indexOf(edit), &editRow, &column, &span, &span);
    EXPECT_EQ(editRow, labelRow);
}

TEST_F(SerialCounter, ANewTotalStartsAtFreezeTimeOneAndOffersNoDataset)
{
    line(4);
    auto *f = fromMenu<Tfrm_ser_ts_it>("ITNormalSerial");
    trigger(f, "Add");
    EXPECT_EQ(child<QComboBox>(f, "ComboBoxTmoFreeze")->currentText(), QStringLiteral("1"));
    child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
    setText(f, "EditSlaveAddr", QStringLiteral("7"));
    setText(f, "EditPointAddr", QStringLiteral("3"));
    choose(f, "ComboBoxTmoFreeze", QStringLiteral("30"));
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("400"));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    EXPECT_FALSE(centre<QWidget>(f, "RBBuff")->isVisibleTo(f));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    trigger(f, "Add");
    // The freeze time is not kept from the last point.
    EXPECT_EQ(child<QComboBox>(f, "ComboBoxTmoFreeze")->currentText(), QStringLiteral("1"));
    // A bitstring offers both dataset kinds.
    auto *bits = fromMenu<Tfrm_ser_ts_bo>("BONormalSerial");
    trigger(bits, "Add");
    centre<QCheckBox>(bits, "CBCent")->setChecked(true);
    EXPECT_TRUE(centre<QWidget>(bits, "RBBuff")->isVisibleTo(bits));
    EXPECT_TRUE(centre<QWidget>(bits, "RBUnBuff")->isVisibleTo(bits));
}

} // namespace
} // namespace plantforge::test
