// What the serial point base lists and shows per line TYPE: the line entries, the slave
// controls, the Modbus TCP unit ids and the QRNS point picker.
#include "FieldPointFixture.h"

#include "plantforge/points_field/Tfrm_ser_tc_sc.h"
#include "plantforge/points_field/Tfrm_ser_ts_sp.h"

#include <QLabel>

namespace plantforge::test {
namespace {

class SerialLineChoice : public FieldPointTest
{};

TEST_F(SerialLineChoice, ListsTheLinesTheKindAcceptsWithTheirPrefix)
{
    line(4, 0, 2, 0);
    line(3, 1, 4, 1);
    line(11, 0, 5, 0x50);
    line(13);  // Marlux: not a line of this kind
    line(18);  // IEC 1107: not a line of the single point
    Tfrm_ser_ts_sp *f = open<Tfrm_ser_ts_sp>();
    QComboBox *lines = child<QComboBox>(f, "CBLine");
    QStringList shownLines;
    for (int i = 0; i < lines->count(); ++i)
        shownLines << lines->itemText(i);
    shownLines.sort();
    EXPECT_EQ(shownLines, (QStringList{"101 SK (1,5) Line 2", "BRIX SK (0,3) Line 1",
                                       "MODBUS SK (0,6) Line 1-3"}));
}

TEST_F(SerialLineChoice, TheSlaveControlsFollowTheLineType)
{
    const long long master = line(3);
    db().execute("INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR) VALUES (?, 4), (?, 9)",
                 {master, master});
    line(5, 0, 4);
    Tfrm_ser_ts_sp *f = open<Tfrm_ser_ts_sp>();
    trigger(f, "Add");
    choose(f, "CBLine", QStringLiteral("101 SK (0,3) Line 1"));
    QComboBox *slaves = child<QComboBox>(f, "CBSlaveAddr");
    EXPECT_TRUE(slaves->isVisibleTo(f));
    EXPECT_FALSE(child<QLineEdit>(f, "EditSlaveAddr")->isVisibleTo(f));
    EXPECT_TRUE(child<QLineEdit>(f, "EditCommAddr")->isVisibleTo(f));
    ASSERT_EQ(slaves->count(), 2);
    EXPECT_EQ(slaves->itemText(1), QStringLiteral("9"));
    // A BRAX slave line has no slave to choose: the point is stored under 255.
    choose(f, "CBLine", QStringLiteral("BRAX SK (0,5) Line 1"));
    EXPECT_FALSE(slaves->isVisibleTo(f));
    EXPECT_FALSE(child<QLabel>(f, "LabelSlaveAddr")->isVisibleTo(f));
    setText(f, "EditPointAddr", QStringLiteral("8"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT SLAVE_ADDR FROM BRIX_M_SP"), 255);
    EXPECT_EQ(count("SELECT COMM_ADDR FROM BRIX_M_SP"), 0);
}

TEST_F(SerialLineChoice, AModbusTcpSlaveIsChosenByItsAddressAndUnitIdAndStoredByItsSlot)
{
    db().execute("INSERT INTO Equipaggiamento (IndiceSubtelaio, idTipoScheda, PostoCarta) "
                 "VALUES (0, 30, 1)");
    const long long card = db().lastInsertId();
    db().execute("INSERT INTO PROTOCOLS (TYPE) VALUES (21)");
    const long long tcp = db().lastInsertId();
    db().execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (?,?,0)",
                 {tcp, card});
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, REM_IP_ADDR) VALUES "
                 "(?, 0, 1, '10.0.0.5'), (?, 1, 2, '10.0.0.5'), (?, 2, 1, '10.0.0.6')",
                 {tcp, tcp, tcp});
    Tfrm_ser_ts_sp *f = open<Tfrm_ser_ts_sp>();
    trigger(f, "Add");
    choose(f, "CBLine", QStringLiteral("MODBUS SK (0,2) Eth 1"));
    QComboBox *ips = child<QComboBox>(f, "CBSlaveAddr");
    ASSERT_EQ(ips->count(), 2); // one entry per address
    choose(f, "CBSlaveAddr", QStringLiteral("10.0.0.5"));
    QComboBox *units = child<QComboBox>(f, "CBUnitId");
    EXPECT_TRUE(units->isVisibleTo(f));
    ASSERT_EQ(units->count(), 2);
    choose(f, "CBUnitId", QStringLiteral("2"));
    setText(f, "EditPointAddr", QStringLiteral("0"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT SLAVE_ADDR FROM BRIX_M_SP"), 1);
    forget(f);
    Tfrm_ser_ts_sp *again = open<Tfrm_ser_ts_sp>();
    EXPECT_EQ(child<QComboBox>(again, "CBSlaveAddr")->currentText(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(child<QComboBox>(again, "CBUnitId")->currentText(), QStringLiteral("2"));
}

// Without its unit id a Modbus TCP point would be stored under slot 0, another slave's or none.
TEST_F(SerialLineChoice, AModbusTcpPointWithoutUnitIdIsRefusedAndNothingWritten)
{
    db().execute("INSERT INTO Equipaggiamento (IndiceSubtelaio, idTipoScheda, PostoCarta) "
                 "VALUES (0, 30, 1)");
    const long long card = db().lastInsertId();
    db().execute("INSERT INTO PROTOCOLS (TYPE) VALUES (21)");
    const long long tcp = db().lastInsertId();
    db().execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (?,?,0)",
                 {tcp, card});
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, REM_IP_ADDR) VALUES "
                 "(?, 0, 1, '10.0.0.5'), (?, 1, 2, '10.0.0.5')",
                 {tcp, tcp});
    for (const char *item : {"SPNormalSerial", "Normal7"}) {
        SCOPED_TRACE(item);
        auto *f = fromMenu<TFormBaseTsSer>(item);
        ASSERT_NE(f, nullptr);
        trigger(f, "Add");
        choose(f, "CBLine", QStringLiteral("MODBUS SK (0,2) Eth 1"));
        choose(f, "CBSlaveAddr", QStringLiteral("10.0.0.5"));
        EXPECT_EQ(child<QComboBox>(f, "CBUnitId")->currentIndex(), -1);
        setText(f, "EditPointAddr", QStringLiteral("4"));
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("55"));
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList{"Select a slave address"});
        EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_SP") +
                      count("SELECT COUNT(*) FROM BRIX_C_SC") +
                      count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION") +
                      count("SELECT COUNT(*) FROM SINGLECOMMAND") +
                      count("SELECT COUNT(*) FROM IEC_ADDR_LIST"),
                  0);
        boxes.clear();
    }
}

TEST_F(SerialLineChoice, AQrnsSlaveOffersItsDevicesPointsByName)
{
    const long long qrns = line(20);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, QRNS_TYPE) VALUES (?, 6, 147)",
                 {qrns});
    Tfrm_ser_ts_sp *f = open<Tfrm_ser_ts_sp>();
    trigger(f, "Add");
    choose(f, "CBLine", QStringLiteral("MODBUS SK (0,3) Line 1"));
    choose(f, "CBSlaveAddr", QStringLiteral("6"));
    EXPECT_FALSE(child<QLineEdit>(f, "EditPointAddr")->isVisibleTo(f));
    QComboBox *points = child<QComboBox>(f, "ComboBoxPt");
    EXPECT_TRUE(points->isVisibleTo(f));
    ASSERT_EQ(points->count(), 28); // 41..48 and 71..90
    EXPECT_EQ(points->itemText(0), QStringLiteral("DI_1_ST"));
    EXPECT_EQ(points->itemText(8), QStringLiteral("1I_I_TRP"));
    choose(f, "ComboBoxPt", QStringLiteral("ALU_FLT"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT POINT_ADDR FROM BRIX_M_SP"), 45);
}

} // namespace
} // namespace plantforge::test
