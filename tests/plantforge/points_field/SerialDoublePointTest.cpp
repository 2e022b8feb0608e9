// The serial double point's two addresses: the rules per line TYPE with their messages, what
// a DCS line stores for the second address, and a saved point changing only its second one.
#include "FieldPointFixture.h"

#include "plantforge/points_field/Tfrm_ser_ts_dp.h"

#include <QCheckBox>
#include <QPushButton>

#include <functional>

namespace plantforge::test {
namespace {

class SerialDoublePoint : public FieldPointTest
{
public:
    // A double point already on the line, slave 3 (or BRIX link address 7).
    void existing(long long line, int slave, int first, int second, int func = 0, int bit = 0,
                  int bit2 = 0)
    {
        db().execute("INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT) VALUES (900, 0)");
        db().execute("INSERT INTO BRIX_M_DP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, "
                     "POINT_ADDR_2, COMM_ADDR, READ_FUNC, [BYTE], BYTE_2) "
                     "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)",
                     {db().lastInsertId(), line, slave, first, second, func, bit, bit2});
    }
    Tfrm_ser_ts_dp *newPoint(int lineType, const QString &first, const QString &second)
    {
        auto *f = fromMenu<Tfrm_ser_ts_dp>("DPNormalSerial");
        trigger(f, "Add");
        child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
        if (lineType == 4)
            setText(f, "EditSlaveAddr", QStringLiteral("7"));
        else
            choose(f, "CBSlaveAddr", QStringLiteral("3"));
        setText(f, "EditPointAddr", first);
        if (child<QLineEdit>(f, "EditPointAddr2")->isVisibleTo(f))
            setText(f, "EditPointAddr2", second);
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("500"));
        return f;
    }
};

struct AddressCase
{
    const char *name;
    int lineType;
    const char *first, *second;
    // The device detail typed, and the rows the line holds already.
    std::function<void(SerialDoublePoint &, Tfrm_ser_ts_dp *)> device;
    std::function<void(SerialDoublePoint &, long long line)> rows;
    QString message; // empty: accepted
};

class DoublePointAddress : public SerialDoublePoint,
                           public ::testing::WithParamInterface<AddressCase>
{
};

TEST_P(DoublePointAddress, FollowsTheRuleOfItsLineType)
{
    const AddressCase &c = GetParam();
    const long long id = line(c.lineType);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MDP_LW, RANGE_MDP_HI) "
                 "VALUES (?, 3, '0', '999')",
                 {id});
    if (c.rows)
        c.rows(*this, id);
    const long long before = count("SELECT COUNT(*) FROM BRIX_M_DP");
    Tfrm_ser_ts_dp *f = newPoint(c.lineType, QLatin1String(c.first), QLatin1String(c.second));
    if (c.device)
        c.device(*this, f);
    trigger(f, "Apply");
    if (c.message.isEmpty()) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_DP"), before + 1);
    } else {
        EXPECT_EQ(shown(), QStringList{c.message});
        EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_DP"), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    }
}

void readFunction(Tfrm_ser_ts_dp *f, const char *func, const char *bit, const char *bit2)
{
    FieldPointTest::choose(f, "ComboBoxReadFunc", QLatin1String(func));
    if (*bit) {
        FieldPointTest::choose(f, "ComboBoxByteModbus", QLatin1String(bit));
        FieldPointTest::choose(f, "ComboBoxByte2Modbus", QLatin1String(bit2));
    }
}

const auto kBrixPair = [](SerialDoublePoint &t, long long line) { t.existing(line, 7, 10, 11); };

INSTANTIATE_TEST_SUITE_P(
    SerialDoublePoint, DoublePointAddress,
    ::testing::Values(
        AddressCase{"BrixSecondEmpty", 4, "12", "", nullptr, nullptr,
                    "Point Address must be not null"},
        AddressCase{"BrixBothAddressesEqual", 4, "12", "12", nullptr, nullptr,
                    "Point address not unique"},
        AddressCase{"BrixFirstIsAnothersSecond", 4, "11", "12", nullptr, kBrixPair,
                    "Point Index not unique"},
        AddressCase{"BrixSecondIsAnothersFirst", 4, "9", "10", nullptr, kBrixPair,
                    "Point Index not unique"},
        AddressCase{"BrixApart", 4, "12", "13", nullptr, kBrixPair, ""},
        AddressCase{"BrixPastedSecond", 4, "12", "1; DROP", nullptr, nullptr,
                    "Point address must be in the range 1..16777215"},
        AddressCase{"ModbusEqualAddressesSameBit", 11, "12", "12",
                    [](SerialDoublePoint &, Tfrm_ser_ts_dp *f) { readFunction(f, "3", "4", "4"); },
                    nullptr, "Point address not unique"},
        AddressCase{"ModbusEqualAddressesOtherBits", 11, "12", "12",
                    [](SerialDoublePoint &, Tfrm_ser_ts_dp *f) { readFunction(f, "3", "4", "5"); },
                    nullptr, ""},
        AddressCase{"ModbusEqualAddressesCoils", 11, "12", "12",
                    [](SerialDoublePoint &, Tfrm_ser_ts_dp *f) { readFunction(f, "1", "", ""); },
                    nullptr, "Point address not unique"},
        AddressCase{
            "ModbusSameAddressAndBitAsAnother", 11, "20", "30",
            [](SerialDoublePoint &, Tfrm_ser_ts_dp *f) { readFunction(f, "3", "2", "0"); },
            [](SerialDoublePoint &t, long long line) { t.existing(line, 3, 40, 20, 3, 0, 2); },
            "Point Index not unique"},
        AddressCase{
            "ModbusSameAddressOtherBit", 11, "20", "30",
            [](SerialDoublePoint &, Tfrm_ser_ts_dp *f) { readFunction(f, "3", "3", "0"); },
            [](SerialDoublePoint &t, long long line) { t.existing(line, 3, 40, 20, 3, 0, 2); }, ""},
        AddressCase{"ModbusSinglePointOnTheSecondRegister", 11, "100", "105",
                    [](SerialDoublePoint &, Tfrm_ser_ts_dp *f) { readFunction(f, "3", "0", "1"); },
                    [](SerialDoublePoint &t, long long line) {
                        t.db().execute("INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, "
                                       "POINT_ADDR, READ_FUNC) VALUES (901, ?, 3, 105, 3)",
                                       {line});
                    },
                    "Point Index not unique"},
        AddressCase{"ModbusSinglePointReadOtherwise", 11, "100", "105",
                    [](SerialDoublePoint &, Tfrm_ser_ts_dp *f) { readFunction(f, "4", "0", "1"); },
                    [](SerialDoublePoint &t, long long line) {
                        t.db().execute("INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, "
                                       "POINT_ADDR, READ_FUNC) VALUES (901, ?, 3, 105, 3)",
                                       {line});
                    },
                    ""},
        AddressCase{"ModbusShortFloatBelow", 11, "100", "105",
                    [](SerialDoublePoint &, Tfrm_ser_ts_dp *f) { readFunction(f, "3", "0", "1"); },
                    [](SerialDoublePoint &t, long long line) {
                        t.db().execute("INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR, "
                                       "POINT_ADDR, READ_FUNC, TMSF) VALUES (902, ?, 3, 99, 3, -1)",
                                       {line});
                    },
                    "Point Index not unique"},
        AddressCase{"DcsAboveTheSlavesRange", 10, "1000", "", nullptr, nullptr,
                    "Point address must be in the range 0..999"}),
    [](const ::testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });

TEST_F(SerialDoublePoint, OnADcsLineTheSecondAddressAndBitRepeatTheFirst)
{
    const long long id = line(10);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MDP_LW, RANGE_MDP_HI) "
                 "VALUES (?, 3, '0', '999')",
                 {id});
    Tfrm_ser_ts_dp *f = newPoint(10, QStringLiteral("44"), {});
    EXPECT_FALSE(child<QLineEdit>(f, "EditPointAddr2")->isVisibleTo(f));
    choose(f, "ComboBoxByteDCS", QStringLiteral("High"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_DP WHERE POINT_ADDR = 44 AND POINT_ADDR_2 = 44 "
                    "AND [BYTE] = 1 AND BYTE_2 = 1 AND READ_FUNC = 0"),
              1);
}

TEST_F(SerialDoublePoint, ChangingOnlyTheSecondAddressChecksItAgainButNeverAgainstItself)
{
    const long long id = line(4);
    existing(id, 7, 10, 11);
    Tfrm_ser_ts_dp *f = newPoint(4, QStringLiteral("20"), QStringLiteral("21"));
    EXPECT_EQ(child<QLineEdit>(f, "EditFilt")->text(), QStringLiteral("5"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    setText(f, "EditPointAddr2", QStringLiteral("10"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"Point Index not unique"});
    setText(f, "EditPointAddr2", QStringLiteral("22"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), (QStringList{"Point Index not unique"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_DP WHERE POINT_ADDR = 20 AND POINT_ADDR_2 = 22"),
              1);
    // The filter spin stays within 1..20.
    for (int i = 0; i < 30; ++i)
        child<QPushButton>(f, "BtnUpFilt")->click();
    EXPECT_EQ(child<QLineEdit>(f, "EditFilt")->text(), QStringLiteral("20"));
}

} // namespace
} // namespace plantforge::test
