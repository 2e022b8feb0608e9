// The time-tagged measurand editor, opened from "From Protection Equipment" > "Time-tagged
// measurands with relative time": the object row with its floating measured value, edits kept
// across centre tabs, a stored reference of 0, a new object's group, the checks before a save
// and the uniqueness of the object's 103 address.
#include "Iec103Fixture.h"

#include "plantforge/points_103/Tfrm_me_nc_103.h"

#include <QLabel>
#include <QLocale>
#include <QTabBar>

#include <functional>

namespace iec103test {
namespace {

using plantforge::Tfrm_me_nc_103;

// Another floating measured value (index 40, IEC address 100 at centre A) that every test must
// leave alone.
const std::string kOtherPoint =
    "INSERT INTO MeasuredFloatingValue (IndiceMFV, Descrizione, TIPOPUNTO) VALUES (40, 'other', 0);"
    "INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, TREAT) "
    "VALUES (40, 100, 1, 0, 0, 1);";

class TimeTaggedMeasurand : public Iec103Test
{
protected:
    // A new object on the 103 line, link address 3, common address 7, FUN 160, centre A
    // treated; not saved.
    Tfrm_me_nc_103 *newObject()
    {
        Tfrm_me_nc_103 *f = added<Tfrm_me_nc_103>("Timetaggedmeasurandswithrelativetime1");
        if (f)
            onLine(f, "4", "160", "73");
        return f;
    }
    // Rows beyond the other point's.
    long long written()
    {
        return count("SELECT COUNT(*) FROM ME_NC_103") +
               count("SELECT COUNT(*) FROM MeasuredFloatingValue WHERE IndiceMFV <> 40") +
               count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT <> 40");
    }
    void otherPointIntact()
    {
        EXPECT_EQ(count("SELECT COUNT(*) FROM MeasuredFloatingValue WHERE IndiceMFV = 40 AND "
                        "Descrizione = 'other'"),
                  1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 40 AND IEC_ADDR = 100"), 1);
    }
};

TEST_F(TimeTaggedMeasurand, MenuEntryCreatesAppliesReopensAndDeletesExactlyItsRows)
{
    open("UPDATE PARAMETRI_GENERALI SET ProtVers = 1;" + kOtherPoint);
    Tfrm_me_nc_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Time-tagged measurands with relative time"));
    EXPECT_EQ(items(f, "ComboBoxTypeIdent"), QStringList{"4"});
    EXPECT_EQ(items(f, "ComboBoxFunType"), (QStringList{"128", "160"}));
    EXPECT_EQ(items(f, "ComboBoxInfoNumb"), QStringList{"73"});
    EXPECT_FALSE(child<QWidget>(f, "ComboBoxADSUType")->isVisibleTo(f));
    EXPECT_EQ(child<QPlainTextEdit>(f, "MemoDescr1")->toPlainText(), QString());
    EXPECT_EQ(child<QLineEdit>(f, "EditGroup")->text(), QString());
    EXPECT_EQ(QLocale::c().toDouble(child<QLineEdit>(f, "EditDataRed")->text()), 1.0);
    EXPECT_FALSE(child<QLineEdit>(f, "EditDataRed")->isEnabled());
    // A new object starts in GI, and the choice of FUN and INF leaves the box alone.
    EXPECT_TRUE(giAfterAdd);
    EXPECT_TRUE(child<QCheckBox>(f, "CheckBoxGI")->isChecked());
    child<QCheckBox>(f, "CheckBoxGI")->click();
    choose(f, "ComboBoxFunType", QStringLiteral("128"));
    EXPECT_FALSE(child<QCheckBox>(f, "CheckBoxGI")->isChecked());
    // Centre A's address follows the other point's 100.
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("101"));
    EXPECT_EQ(child<QLabel>(f, "LabelIOA")->text(), QStringLiteral("IEC Index A"));
    child<QPlainTextEdit>(f, "MemoDescr1")->setPlainText(QStringLiteral("fault 'X'"));
    setText(f, "EditGroup", QStringLiteral("5"));
    setText(f, "EditAutomIndex", QStringLiteral("77"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_NC_103 WHERE ID_LINEA = 10 AND SLAVE_ADDR = 3 AND "
                    "COMM_ADDR = 7 AND TYPE_IDENT = 4 AND FUN_TYPE = 128 AND INFO_NUMBER = 73 "
                    "AND GI = 0 AND DATA_RED = 10 AND ID_PT = 41"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MeasuredFloatingValue WHERE IndiceMFV = 41 AND "
                    "TIPOPUNTO = 3 AND GRUPPO = 5 AND Descrizione = 'fault ''X''' AND "
                    "TrattStampaLocale = 0 AND TrattLogLocale = 0"),
              1);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 41 ORDER BY CENTRO"),
              std::vector<long long>(6, 101));
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = 41 ORDER BY CENTRO"),
              (std::vector<long long>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(column("SELECT DISTINCT AUTOM_INDX FROM IEC_ADDR_LIST WHERE ID_PT = 41"),
              std::vector<long long>{77});
    closeAll();

    Tfrm_me_nc_103 *again = fromMenu<Tfrm_me_nc_103>("Timetaggedmeasurandswithrelativetime1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QComboBox>(again, "CBSlaveAddr")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxFunType")->currentText(), QStringLiteral("128"));
    EXPECT_FALSE(child<QCheckBox>(again, "CheckBoxGI")->isChecked());
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr1")->toPlainText(), QStringLiteral("fault 'X'"));
    EXPECT_EQ(child<QLineEdit>(again, "EditGroup")->text(), QStringLiteral("5"));
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("101"));
    EXPECT_EQ(child<QLineEdit>(again, "EditAutomIndex")->text(), QStringLiteral("77"));
    EXPECT_FALSE(again->IsModified());
    // The address marks the record modified; the second save only updates.
    setText(again, "EditPointIndex", QStringLiteral("500"));
    EXPECT_TRUE(again->IsModified());
    trigger(again, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 41 AND IEC_ADDR = 500"), 6);
    EXPECT_EQ(written(), 1 + 1 + 6);

    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(written(), 0);
    otherPointIntact();
}

// The description, group and local flags are read once per record: a change of centre tab keeps
// what was typed; an emptied group is stored as no group.
TEST_F(TimeTaggedMeasurand, ChangingTheCentreTabKeepsUnsavedEdits)
{
    open(kOtherPoint);
    Tfrm_me_nc_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    child<QPlainTextEdit>(f, "MemoDescr1")->setPlainText(QStringLiteral("R feeder"));
    setText(f, "EditGroup", QStringLiteral("3"));
    centre<QCheckBox>(f, "CBLocLog")->setChecked(true);
    showCentre(f, 3);
    EXPECT_EQ(child<QLabel>(f, "LabelIOA")->text(), QStringLiteral("IEC Index D"));
    showCentre(f, 0);
    EXPECT_EQ(child<QPlainTextEdit>(f, "MemoDescr1")->toPlainText(), QStringLiteral("R feeder"));
    EXPECT_EQ(child<QLineEdit>(f, "EditGroup")->text(), QStringLiteral("3"));
    EXPECT_TRUE(centre<QCheckBox>(f, "CBLocLog")->isChecked());
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MeasuredFloatingValue WHERE IndiceMFV = 41 AND "
                    "Descrizione = 'R feeder' AND GRUPPO = 3 AND TrattLogLocale <> 0"),
              1);
    setText(f, "EditGroup", QString());
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MeasuredFloatingValue WHERE IndiceMFV = 41 AND "
                    "GRUPPO IS NULL"),
              1);
    otherPointIntact();
}

// A stored reference of 0 is the point's index like any other: shown, saved and kept; the
// delete leaves the point row of index 0 but takes its centre rows at every centre.
TEST_F(TimeTaggedMeasurand, AStoredPointReferenceOfZeroIsShownAndKept)
{
    open(kOtherPoint +
         "INSERT INTO MeasuredFloatingValue (IndiceMFV, Descrizione, TIPOPUNTO, GRUPPO) VALUES "
         "(0, 'zero', 3, 4);"
         "INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, TREAT) "
         "VALUES (0, 300, 1, 0, 0, 1), (0, 301, 1, 3, 0, 0);"
         "INSERT INTO ME_NC_103 (ID, ID_LINEA, SLAVE_ADDR, COMM_ADDR, TYPE_IDENT, FUN_TYPE, "
         "INFO_NUMBER, GI, DATA_RED, ID_PT) VALUES (1, 10, 3, 7, 4, 128, 73, 1, 25, 0);");
    Tfrm_me_nc_103 *f = fromMenu<Tfrm_me_nc_103>("Timetaggedmeasurandswithrelativetime1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(child<QPlainTextEdit>(f, "MemoDescr1")->toPlainText(), QStringLiteral("zero"));
    EXPECT_EQ(child<QLineEdit>(f, "EditGroup")->text(), QStringLiteral("4"));
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("300"));
    EXPECT_EQ(QLocale::c().toDouble(child<QLineEdit>(f, "EditDataRed")->text()), 2.5);
    child<QPlainTextEdit>(f, "MemoDescr1")->setPlainText(QStringLiteral("kept"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT ID_PT FROM ME_NC_103 WHERE ID = 1"), 0);
    EXPECT_EQ(count("SELECT DATA_RED FROM ME_NC_103 WHERE ID = 1"), 25);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MeasuredFloatingValue WHERE IndiceMFV = 0 AND "
                    "Descrizione = 'kept'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MeasuredFloatingValue WHERE IndiceMFV = 41"), 0);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 0 ORDER BY CENTRO"),
              std::vector<long long>(6, 300));
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_NC_103"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MeasuredFloatingValue WHERE IndiceMFV = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 0"), 0);
    otherPointIntact();
}

TEST_F(TimeTaggedMeasurand, DeletingAnObjectOfIndexZeroTakesItsCentreRowsAtEveryCentre)
{
    open(kOtherPoint +
         "INSERT INTO MeasuredFloatingValue (IndiceMFV, Descrizione, TIPOPUNTO) VALUES "
         "(0, 'zero', 3);"
         "INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, TREAT) "
         "VALUES (0, 300, 1, 0, 0, 1), (0, 301, 1, 3, 0, 0), (0, 302, 1, 5, 0, 0);"
         "INSERT INTO ME_NC_103 (ID, ID_LINEA, SLAVE_ADDR, COMM_ADDR, TYPE_IDENT, FUN_TYPE, "
         "INFO_NUMBER, GI, DATA_RED, ID_PT) VALUES (1, 10, 3, 7, 4, 128, 73, 1, 25, 0);");
    Tfrm_me_nc_103 *f = fromMenu<Tfrm_me_nc_103>("Timetaggedmeasurandswithrelativetime1");
    ASSERT_NE(f, nullptr);
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_NC_103"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MeasuredFloatingValue WHERE IndiceMFV = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 0"), 0);
    otherPointIntact();
}

// Add after a saved object: the new object's group starts empty and its point row is
// written without one.
TEST_F(TimeTaggedMeasurand, ANewObjectStartsWithoutTheGroupOfTheObjectShownBefore)
{
    open(kOtherPoint);
    Tfrm_me_nc_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    setText(f, "EditGroup", QStringLiteral("5"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    trigger(f, "Add");
    EXPECT_EQ(child<QLineEdit>(f, "EditGroup")->text(), QString());
    onLine(f, "4", "128", "73");
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT ifnull(GRUPPO, -1) FROM MeasuredFloatingValue WHERE IndiceMFV <> 40 "
                     "ORDER BY IndiceMFV"),
              (std::vector<long long>{5, -1}));
    otherPointIntact();
}

struct RefusalCase
{
    const char *name;
    std::function<void(QWidget *)> setUp;
    QString message;
};

class MeasurandNcRefusal : public TimeTaggedMeasurand,
                           public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(MeasurandNcRefusal, ShowsExactlyItsMessageAndWritesNothing)
{
    open("UPDATE PARAMETRI_GENERALI SET ProtVers = 1;" + kOtherPoint);
    Tfrm_me_nc_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    GetParam().setUp(f);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{GetParam().message});
    EXPECT_EQ(written(), 0);
    otherPointIntact();
}

INSTANTIATE_TEST_SUITE_P(
    TimeTaggedMeasurand, MeasurandNcRefusal,
    ::testing::Values(
        RefusalCase{"NoLine",
                    [](QWidget *f) { Iec103Test::child<QComboBox>(f, "CBLine")->setCurrentIndex(-1); },
                    "Select a line"},
        RefusalCase{"IecIndexZero", [](QWidget *f) { Iec103Test::setText(f, "EditPointIndex", "0"); },
                    "Point index must be 1 to 16777215"},
        // Protocol version 1: the other floating value's address in the same centre.
        RefusalCase{"AddressOfTheOtherPoint",
                    [](QWidget *f) {
                        Iec103Test::setText(f, "EditPointIndex", "100");
                        Iec103Test::setText(f, "EditCommon", "1");
                    },
                    "Point Index not unique"},
        RefusalCase{"AutomationIndexAbove65535",
                    [](QWidget *f) { Iec103Test::setText(f, "EditAutomIndex", "65536"); },
                    "Automation index must be between 1 and 65535"},
        RefusalCase{"NoLinkAddress",
                    [](QWidget *f) {
                        Iec103Test::child<QComboBox>(f, "CBSlaveAddr")->setCurrentIndex(-1);
                    },
                    "Link Address must be not null"},
        RefusalCase{"NoFunctionType",
                    [](QWidget *f) {
                        Iec103Test::child<QComboBox>(f, "ComboBoxFunType")->setCurrentIndex(-1);
                    },
                    "Function Type must not be null"},
        RefusalCase{"PrivateInfAbove255",
                    [](QWidget *f) {
                        Iec103Test::child<QCheckBox>(f, "CBPrivate")->click();
                        Iec103Test::typeIn(f, "ComboBoxInfoNumb", "256");
                    },
                    "Information Number not valid: it must be between 0 and 255"},
        RefusalCase{"CommonAddressEmpty",
                    [](QWidget *f) { Iec103Test::setText(f, "EditCommAddr", ""); },
                    "Common address must not be null"}),
    [](const ::testing::TestParamInfo<RefusalCase> &i) { return std::string(i.param.name); });

class MeasurandNcClash : public TimeTaggedMeasurand, public ::testing::WithParamInterface<ClashCase>
{};

const QString kClash = clashText(160, 73);

TEST_P(MeasurandNcClash, RefusesTheAddressOfAnotherObject)
{
    open(kOtherPoint + "INSERT INTO " + GetParam().table +
         " (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) VALUES (10, 3, 7, 160, 73);");
    Tfrm_me_nc_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), GetParam().refused ? QStringList{kClash} : QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_NC_103"), GetParam().refused ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(TimeTaggedMeasurand, MeasurandNcClash,
                         ::testing::Values(ClashCase{"TI_1_103", true}, ClashCase{"EPE_103", true},
                                           ClashCase{"ME_II_103", true}, ClashCase{"ME_I_103", true},
                                           ClashCase{"BO_103", true}, ClashCase{"GC_1_103", false}),
                         [](const ::testing::TestParamInfo<ClashCase> &i) {
                             return std::string(i.param.table);
                         });

TEST_F(TimeTaggedMeasurand, AnObjectNeverClashesWithItselfButWithEachOtherObjectOnItsAddress)
{
    open(kOtherPoint);
    Tfrm_me_nc_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    db().execute("INSERT INTO ME_NC_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) "
                 "VALUES (10, 3, 7, 160, 73), (10, 3, 7, 160, 73)");
    setText(f, "EditPointIndex", QStringLiteral("300"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), (QStringList{kClash, kClash}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE IEC_ADDR = 300"), 0);
}

} // namespace
} // namespace iec103test
