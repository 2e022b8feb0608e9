// The serial commands' address rules per line TYPE, each refusal with its message and nothing
// written; the accepted edges of the ranges.
#include "FieldPointFixture.h"

#include "plantforge/points_field/Tfrm_ser_tc_sc.h"

#include <QCheckBox>

namespace plantforge::test {
namespace {

struct AddressCase
{
    const char *name;
    int lineType;
    const char *slave;   // chosen (or typed on BRIX); empty: none
    const char *common;  // typed on 101 masters
    const char *address; // the point address typed
    QString message;     // empty: accepted
};

class SerialCommandAddress : public FieldPointTest,
                             public ::testing::WithParamInterface<AddressCase>
{
};

TEST_P(SerialCommandAddress, FollowsTheRuleOfItsLineType)
{
    const AddressCase &c = GetParam();
    const long long id = line(c.lineType);
    db().execute("INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR) VALUES (?, 4)", {id});
    // Slave 3 has no single-command range; slave 5 has 100..199.
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR) VALUES (?, 3)", {id});
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_CSC_LW, RANGE_CSC_HI) "
                 "VALUES (?, 5, '100', '199')",
                 {id});
    // A command already on address 40 of every slave.
    for (const char *slave : {"3", "4", "5", "7"}) {
        db().execute("INSERT INTO SINGLECOMMAND (INDICESC, WTT) VALUES (900, 0)");
        db().execute("INSERT INTO BRIX_C_SC (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, COMM_ADDR) "
                     "VALUES (?, ?, ?, 40, ?)",
                     {db().lastInsertId(), id, std::stoll(slave), c.lineType == 3 ? 9 : 0});
    }
    auto *f = fromMenu<Tfrm_ser_tc_sc>("Normal7");
    ASSERT_NE(f, nullptr);
    trigger(f, "Add");
    QComboBox *lines = child<QComboBox>(f, "CBLine");
    ASSERT_EQ(lines->count(), 1);
    lines->setCurrentIndex(0);
    if (c.lineType == 4)
        setText(f, "EditSlaveAddr", QLatin1String(c.slave));
    else if (*c.slave)
        choose(f, "CBSlaveAddr", QLatin1String(c.slave));
    setText(f, "EditCommAddr", QLatin1String(c.common));
    setText(f, "EditPointAddr", QLatin1String(c.address));
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("77"));
    const long long before = count("SELECT COUNT(*) FROM BRIX_C_SC");
    trigger(f, "Apply");
    if (c.message.isEmpty()) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_C_SC"), before + 1);
    } else {
        EXPECT_EQ(shown(), QStringList{c.message});
        EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_C_SC"), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SingleCommand, SerialCommandAddress,
    ::testing::Values(
        AddressCase{"Master101NoSlave", 3, "", "9", "12", "Select a slave address"},
        AddressCase{"Master101NoCommonAddress", 3, "4", "", "12",
                    "Common address must not be null"},
        AddressCase{"Master101TakenAddress", 3, "4", "9", "40", "Point Index not unique"},
        AddressCase{"Master101AnotherCommonAddress", 3, "4", "8", "40", ""},
        AddressCase{"Master101AddressZero", 3, "4", "9", "0",
                    "Point address must be in the range 1..16777215"},
        // The range is checked before the common address.
        AddressCase{"Master101AddressZeroWithoutCommonAddress", 3, "4", "", "0",
                    "Point address must be in the range 1..16777215"},
        AddressCase{"Master101BroadcastCommonAddress", 3, "4", "65535", "12",
                    "Common address must be 1 to 65534"},
        AddressCase{"BrixSlaveZero", 4, "0", "", "12", "Slave Address Must be 1 to 255"},
        AddressCase{"BrixSlave255", 4, "255", "", "16777215", ""},
        AddressCase{"BrixAddressPastedText", 4, "7", "", "12 OR 1=1",
                    "Point address must be in the range 1..16777215"},
        AddressCase{"BrixTakenAddress", 4, "7", "", "40", "Point Index not unique"},
        AddressCase{"DcsSlaveWithoutRangeTakesOnlyZero", 10, "3", "", "5",
                    "Point address must be in the range 0..0"},
        AddressCase{"DcsSlaveWithoutRangeZero", 10, "3", "", "0", ""},
        AddressCase{"DcsAboveTheSlavesRange", 10, "5", "", "200",
                    "Point address must be in the range 100..199"},
        AddressCase{"DcsInTheSlavesRange", 10, "5", "", "199", ""},
        AddressCase{"ModbusNoSlave", 11, "", "", "12", "Select a slave address"},
        AddressCase{"ModbusZero", 11, "3", "", "0", ""},
        AddressCase{"ModbusAbove65535", 11, "3", "", "65536",
                    "Point address must be in the range 0..65535"},
        AddressCase{"ModbusSlaveLine", 12, "3", "", "65535", ""},
        AddressCase{"PexoltRefusesEveryAddress", 19, "3", "", "12",
                    "Point not configurable on pexolt modbus"},
        AddressCase{"QrnsMapHasNoCommand", 20, "3", "", "12", "Point Address must be not null"}),
    [](const ::testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });

class SerialCommand : public FieldPointTest
{
};

TEST_F(SerialCommand, SuggestsIecAddressesPerVariantUnderVersionOne)
{
    line(4);
    db().execute("INSERT INTO SINGLECOMMAND (INDICESC, WTT) VALUES (50, -1), (51, 0)");
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES "
                 "(50, 0, 700, 0), (51, 0, 400, 0)");
    auto *wtt = fromMenu<Tfrm_ser_tc_sc>("WithTimeTag7");
    ASSERT_NE(wtt, nullptr);
    trigger(wtt, "Add");
    EXPECT_EQ(centre<QLineEdit>(wtt, "EditPointIndex")->text(), QStringLiteral("701"));
    auto *plain = fromMenu<Tfrm_ser_tc_sc>("Normal7");
    ASSERT_NE(plain, nullptr);
    trigger(plain, "Add");
    EXPECT_EQ(centre<QLineEdit>(plain, "EditPointIndex")->text(), QStringLiteral("401"));
    EXPECT_EQ(child<QComboBox>(plain, "CBModality")->currentIndex(), 0);
    // A command has no event or dataset choice: the centre's code is 0 or 1.
    EXPECT_FALSE(child<QLineEdit>(plain, "EditGroup")->isVisibleTo(plain));
    EXPECT_TRUE(child<QLineEdit>(plain, "EditZona")->isVisibleTo(plain));
}

// A stored command is re-saved against its range only: its empty address is out of range, a
// duplicate address it already had is not checked again.
TEST_F(SerialCommand, AnUnchangedMappingIsCheckedAgainstItsRangeOnly)
{
    struct Case
    {
        const char *name;
        const char *address; // stored POINT_ADDR
        QStringList message;
    };
    const Case cases[] = {
        {"EmptyAddress", "NULL", {"Point address must be in the range 1..16777215"}},
        {"DuplicateAddress", "40", {}},
    };
    const long long brix = line(4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM SINGLECOMMAND");
        db().execute("DELETE FROM BRIX_C_SC");
        for (int index : {70, 71}) {
            db().execute("INSERT INTO SINGLECOMMAND (INDICESC, WTT) VALUES (?, 0)", {index});
            db().execute("INSERT INTO BRIX_C_SC (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, "
                         "COMM_ADDR) VALUES (?, ?, 7, " +
                             std::string(c.address) + ", 0)",
                         {db().lastInsertId(), brix});
            db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT) "
                         "VALUES (?, 0, ?, 0, 1)",
                         {index, index});
        }
        auto *f = fromMenu<Tfrm_ser_tc_sc>("Normal7");
        ASSERT_NE(f, nullptr);
        child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("again"));
        trigger(f, "Apply");
        EXPECT_EQ(shown(), c.message);
        EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND WHERE Descrizione = 'again'"),
                  c.message.isEmpty() ? 1 : 0);
        boxes.clear();
    }
}

} // namespace
} // namespace plantforge::test
