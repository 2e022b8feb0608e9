// The serial single point editor on a copy of the template: what a save writes, what a reopened
// editor shows, and the refusals of the checks before a save.
#include "FieldPointFixture.h"

#include "plantforge/points_field/Tfrm_ser_ts_sp.h"

#include <QCheckBox>
#include <QLabel>

#include <functional>

namespace plantforge::test {
namespace {

class SerialSinglePoint : public FieldPointTest
{
protected:
    // A new point on a BRIX master line: slave 7, address 12, IEC address 300 on centre A,
    // centre A treated; not yet saved.
    Tfrm_ser_ts_sp *newBrixPoint()
    {
        Tfrm_ser_ts_sp *f = open<Tfrm_ser_ts_sp>();
        trigger(f, "Add");
        child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("breaker"));
        choose(f, "CBLine", QStringLiteral("BRIX SK (0,3) Line 1"));
        setText(f, "EditSlaveAddr", QStringLiteral("7"));
        setText(f, "EditPointAddr", QStringLiteral("12"));
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("300"));
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
        return f;
    }
    long long written()
    {
        return count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION") +
               count("SELECT COUNT(*) FROM BRIX_M_SP") + count("SELECT COUNT(*) FROM IEC_ADDR_LIST");
    }
};

TEST_F(SerialSinglePoint, SavesThePointItsMappingAndSixCentreRowsAndShowsThemAgain)
{
    const long long brix = line(4);
    Tfrm_ser_ts_sp *f = newBrixPoint();
    centre<QLineEdit>(f, "EditCommon")->setText(QStringLiteral("5"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 1 AND "
                    "WTT = 0 AND TIPOPUNTO = 3 AND DESCRIZIONE = 'breaker'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_SP AS M, SINGLEPOINTINFORMATION AS P WHERE "
                    "M.ID_PT = P.ID AND M.ID_LINEA = " +
                    std::to_string(brix) +
                    " AND M.SLAVE_ADDR = 7 AND M.POINT_ADDR = 12 AND M.COMM_ADDR = 0 AND "
                    "M.READ_FUNC = 0 AND M.[BYTE] = 0 AND M.NEGATO <> 0"),
              1);
    // Identification mode 0: centre A's address is the point's on every centre; the
    // common address is each centre's own.
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 1 ORDER BY CENTRO"),
              std::vector<long long>(6, 300));
    EXPECT_EQ(column("SELECT COMM_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(column("SELECT TIPO_PT FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 1));
    forget(f);

    Tfrm_ser_ts_sp *again = open<Tfrm_ser_ts_sp>();
    EXPECT_EQ(child<QComboBox>(again, "CBLine")->currentText(),
              QStringLiteral("BRIX SK (0,3) Line 1"));
    EXPECT_EQ(child<QLineEdit>(again, "EditSlaveAddr")->text(), QStringLiteral("7"));
    EXPECT_TRUE(child<QLineEdit>(again, "EditSlaveAddr")->isVisibleTo(again));
    EXPECT_EQ(child<QLineEdit>(again, "EditPointAddr")->text(), QStringLiteral("12"));
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr")->toPlainText(), QStringLiteral("breaker"));
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxNegato")->isChecked());
    EXPECT_EQ(centre<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("300"));
    EXPECT_EQ(centre<QLineEdit>(again, "EditCommon")->text(), QStringLiteral("5"));
    EXPECT_TRUE(centre<QCheckBox>(again, "CBCent")->isChecked());
    EXPECT_FALSE(again->IsModified());
    // Saving it unchanged updates the rows; it adds none.
    child<QPlainTextEdit>(again, "MemoDescr")->setPlainText(QStringLiteral("breaker 2"));
    trigger(again, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_SP"), 1);
}

TEST_F(SerialSinglePoint, ADescriptionWithAnApostropheSavesAndReloadsUnchanged)
{
    line(4);
    Tfrm_ser_ts_sp *f = newBrixPoint();
    const QString text = QStringLiteral("operator's breaker 'Q1'");
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(text);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(QString::fromStdString(textOf("SELECT DESCRIZIONE FROM SINGLEPOINTINFORMATION")),
              text);
    forget(f);
    Tfrm_ser_ts_sp *again = open<Tfrm_ser_ts_sp>();
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr")->toPlainText(), text);
}

TEST_F(SerialSinglePoint, DeletingAPointRemovesItsMappingAndCentreRowsTogether)
{
    line(4);
    Tfrm_ser_ts_sp *f = newBrixPoint();
    trigger(f, "Apply");
    ASSERT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(written(), 0);
}

TEST_F(SerialSinglePoint, TheTimeTaggedEditorListsAndWritesOnlyTimeTaggedPoints)
{
    line(4);
    Tfrm_ser_ts_sp *plain = newBrixPoint();
    trigger(plain, "Apply");
    forget(plain);
    auto *wtt = open<Tfrm_ser_ts_sp_wtt>();
    // The plain point is not among its records.
    EXPECT_NE(child<QLineEdit>(wtt, "EditPointAddr")->text(), QStringLiteral("12"));
    trigger(wtt, "Add");
    choose(wtt, "CBLine", QStringLiteral("BRIX SK (0,3) Line 1"));
    setText(wtt, "EditSlaveAddr", QStringLiteral("7"));
    setText(wtt, "EditPointAddr", QStringLiteral("13"));
    trigger(wtt, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE WTT <> 0"), 1);
    // The time-tagged single point keeps the plain point's type in its rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE TIPO_PT = 1"), 12);
}

// A save that fails in its transaction leaves nothing, and the centre rows it meant to insert
// are inserted by the next save: what the form holds as stored moves only with a commit.
TEST_F(SerialSinglePoint, AFailedSaveWritesNothingAndTheNextSaveWritesEveryRow)
{
    line(4);
    db().executeScript("CREATE TRIGGER refuse13 BEFORE INSERT ON BRIX_M_SP WHEN NEW.POINT_ADDR = 13 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Tfrm_ser_ts_sp *f = newBrixPoint();
    setText(f, "EditPointAddr", QStringLiteral("13"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"Point address not unique"});
    EXPECT_EQ(written(), 0);
    boxes.clear();
    setText(f, "EditPointAddr", QStringLiteral("14"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_SP WHERE POINT_ADDR = 14"), 1);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 300));
}

// Each refusal: the editor set up, Apply, exactly its message, nothing written.
struct RefusalCase
{
    const char *name;
    int lineType;
    std::function<void(FieldPointTest &, Tfrm_ser_ts_sp *)> setUp;
    QString message;
};

class Refusal : public SerialSinglePoint, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(Refusal, ShowsExactlyItsMessageAndWritesNothing)
{
    const RefusalCase &c = GetParam();
    const long long id = line(c.lineType);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI) "
                 "VALUES (?, 3, '100', '199')",
                 {id});
    db().execute("INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR) VALUES (?, 4)", {id});
    Tfrm_ser_ts_sp *f = open<Tfrm_ser_ts_sp>();
    trigger(f, "Add");
    const QString label = c.lineType == 4    ? QStringLiteral("BRIX SK (0,3) Line 1")
                          : c.lineType == 3  ? QStringLiteral("101 SK (0,3) Line 1")
                                             : QStringLiteral("MODBUS SK (0,3) Line 1");
    choose(f, "CBLine", label);
    if (c.lineType == 4)
        setText(f, "EditSlaveAddr", QStringLiteral("7"));
    else if (c.lineType == 3)
        choose(f, "CBSlaveAddr", QStringLiteral("4"));
    else
        choose(f, "CBSlaveAddr", QStringLiteral("3"));
    setText(f, "EditPointAddr", QStringLiteral("150"));
    if (c.lineType == 3)
        setText(f, "EditCommAddr", QStringLiteral("9"));
    c.setUp(*this, f);
    const long long before = written();
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{c.message});
    EXPECT_EQ(written(), before);
    EXPECT_TRUE(f->IsModified());
}

void setCentreIec(Tfrm_ser_ts_sp *f, const QString &t)
{
    FieldPointTest::centre<QLineEdit>(f, "EditPointIndex")->setText(t);
}

INSTANTIATE_TEST_SUITE_P(
    SerialSinglePoint, Refusal,
    ::testing::Values(
        RefusalCase{"NoLine", 4,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::child<QComboBox>(f, "CBLine")->setCurrentIndex(-1);
                    },
                    "Select a line"},
        RefusalCase{"BrixSlaveEmpty", 4,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::setText(f, "EditSlaveAddr", {});
                    },
                    "Slave Address Must be 1 to 255"},
        RefusalCase{"BrixSlaveAbove255", 4,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::setText(f, "EditSlaveAddr", "256");
                    },
                    "Slave Address Must be 1 to 255"},
        RefusalCase{"BrixSlavePastedText", 4,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::setText(f, "EditSlaveAddr", "7 OR 1=1");
                    },
                    "Slave Address Must be 1 to 255"},
        RefusalCase{"PointAddressEmpty", 4,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::setText(f, "EditPointAddr", {});
                    },
                    "Point Address must be not null"},
        RefusalCase{"PointAddressPastedText", 4,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::setText(f, "EditPointAddr", "12'); DELETE FROM PROTOCOLS;");
                    },
                    "Point address must be in the range 1..16777215"},
        RefusalCase{"PointAddressZeroOnBrix", 4,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::setText(f, "EditPointAddr", "0");
                    },
                    "Point address must be in the range 1..16777215"},
        RefusalCase{"PointAddressOutsideTheSlavesRange", 10,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::setText(f, "EditPointAddr", "200");
                    },
                    "Point address must be in the range 100..199"},
        RefusalCase{"ModbusWithoutSlave", 11,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::child<QComboBox>(f, "CBSlaveAddr")->setCurrentIndex(-1);
                    },
                    "Select a slave address"},
        RefusalCase{"MasterLineWithoutCommonAddress", 3,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::setText(f, "EditCommAddr", {});
                    },
                    "Common address must not be null"},
        // The register range is checked before the common address.
        RefusalCase{"MasterLineWithoutCommonAddressAtAddressZero", 3,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::setText(f, "EditCommAddr", {});
                        FieldPointTest::setText(f, "EditPointAddr", QStringLiteral("0"));
                    },
                    "Point address must be in the range 1..16777215"},
        RefusalCase{"IecAddressZero", 4,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) { setCentreIec(f, "0"); },
                    "Point index must be 1 to 16777215"},
        RefusalCase{"IecAddressPastedText", 4,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) { setCentreIec(f, "3x"); },
                    "Point index must be 1 to 16777215"},
        RefusalCase{"AutomationIndexAboveItsRange", 4,
                    [](FieldPointTest &, Tfrm_ser_ts_sp *f) {
                        FieldPointTest::setText(f, "EditAutomIndex", "65536");
                    },
                    "Automation index must be between 1 and 65535"},
        RefusalCase{"PointAddressTaken", 4,
                    [](FieldPointTest &t, Tfrm_ser_ts_sp *) {
                        t.db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) "
                                       "VALUES (900, 0)");
                        t.db().execute("INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, "
                                       "POINT_ADDR, COMM_ADDR) SELECT ID, (SELECT MAX(ID) FROM "
                                       "PROTOCOLS), 7, 150, 0 FROM SINGLEPOINTINFORMATION");
                    },
                    "Point Index not unique"}),
    [](const ::testing::TestParamInfo<RefusalCase> &i) { return std::string(i.param.name); });

// A new point is checked against the shown point's address too: it is not that point.
TEST_F(SerialSinglePoint, ANewPointCannotTakeTheAddressOfThePointShownBeforeIt)
{
    line(4);
    Tfrm_ser_ts_sp *f = newBrixPoint();
    trigger(f, "Apply");
    Tfrm_ser_ts_sp *second = newBrixPoint();
    centre<QLineEdit>(second, "EditPointIndex")->setText(QStringLiteral("301"));
    trigger(second, "Apply");
    EXPECT_EQ(shown(), QStringList{"Point Index not unique"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
}

TEST_F(SerialSinglePoint, UnderVersionTwoTheNextAddressAfter200000Is200065)
{
    plant(2, 0);
    line(4);
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES "
                 "(77, 0, 200000, 1), (78, 0, 200030, 1)");
    Tfrm_ser_ts_sp *f = open<Tfrm_ser_ts_sp>();
    trigger(f, "Add");
    EXPECT_EQ(centre<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("200065"));
}

// What the centre rows hold after a save, by identification mode.
struct ModeCase
{
    const char *name;
    int mode;
    std::vector<long long> iec, comm;
};

class IdentificationMode : public SerialSinglePoint,
                           public ::testing::WithParamInterface<ModeCase>
{};

TEST_P(IdentificationMode, GivesTheCentresTheirAddresses)
{
    const ModeCase &c = GetParam();
    plant(1, c.mode);
    line(4);
    Tfrm_ser_ts_sp *f = newBrixPoint();
    centre<QLineEdit>(f, "EditCommon")->setText(QStringLiteral("5"));
    // Centre C gets an address and common address of its own where the mode lets it.
    child<QTabBar>(f, "TabControlTreat")->setCurrentIndex(2);
    QLineEdit *iecC = centre<QLineEdit>(f, "EditPointIndex");
    EXPECT_EQ(iecC->isEnabled(), c.mode == 2 ? false : false);
    if (c.mode == 2) {
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
        EXPECT_TRUE(iecC->isEnabled());
        iecC->setText(QStringLiteral("400"));
        centre<QLineEdit>(f, "EditCommon")->setText(QStringLiteral("6"));
    } else {
        EXPECT_EQ(iecC->text(), QStringLiteral("300"));
    }
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"), c.iec);
    EXPECT_EQ(column("SELECT COMM_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"), c.comm);
}

INSTANTIATE_TEST_SUITE_P(
    SerialSinglePoint, IdentificationMode,
    ::testing::Values(
        ModeCase{"OneAddressForAllCentres", 0, {300, 300, 300, 300, 300, 300}, {5, 0, 0, 0, 0, 0}},
        ModeCase{"OneAddressAndCommonAddress", 1, {300, 300, 300, 300, 300, 300},
                 {5, 5, 5, 5, 5, 5}},
        // Only the treated centres keep addresses; the others are written as 0.
        ModeCase{"AddressesPerTreatedCentre", 2, {300, 0, 400, 0, 0, 0}, {5, 0, 6, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<ModeCase> &i) { return std::string(i.param.name); });

TEST_F(SerialSinglePoint, ModeTwoRefusesAPointNoCentreTreatsWithoutAutomationIndex)
{
    plant(1, 2);
    line(4);
    Tfrm_ser_ts_sp *f = newBrixPoint();
    centre<QCheckBox>(f, "CBCent")->setChecked(false);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"Point not well defined"});
    EXPECT_EQ(written(), 0);
}

} // namespace
} // namespace plantforge::test
