// The measurands-II editor, opened from "From Protection Equipment" > "Measurands II": the object
// row with its nine measured values, edits kept across centre tabs, a new object's group, the
// checks before a save and the uniqueness of the object's 103 address.
#include "Iec103Fixture.h"

#include "plantforge/points_103/Tfrm_me_II_103.h"

#include <QLocale>
#include <QTabBar>

#include <functional>

namespace iec103test {
namespace {

using plantforge::Tfrm_me_II_103;

// Another measured value (index 40, IEC address 100 at centre A) that every test must leave alone.
const std::string kOtherPoint =
    "INSERT INTO MEASUREDNORMALIZEDVALUE (IndiceMNV, Descrizione, WTT, TipoPunto) "
    "VALUES (40, 'other', 0, 0);"
    "INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, TREAT) "
    "VALUES (40, 100, 1, 0, 0, 1);";

const char *const kDescriptions[] = {"Current L1",     "Current L2",       "Current L3",
                                     "Voltage L1-E",   "Voltage L2-E",     "Voltage L3-E",
                                     "Active Power P", "Reactive Power Q", "Frequency F"};

QByteArray name(const char *stem, int n)
{
    return QByteArray(stem) + QByteArray::number(n);
}

class MeasurandsII : public Iec103Test
{
protected:
    // A new object on the 103 line, link address 3, common address 7, centre A treated; not saved.
    Tfrm_me_II_103 *newObject()
    {
        Tfrm_me_II_103 *f = added<Tfrm_me_II_103>("MeasurandsII1");
        if (f)
            onLine(f, "9", "128", "148");
        return f;
    }
    // Rows beyond the other point's.
    long long written()
    {
        return count("SELECT COUNT(*) FROM ME_II_103") +
               count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV <> 40") +
               count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT <> 40");
    }
    void otherPointIntact()
    {
        EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = 40 AND "
                        "Descrizione = 'other'"),
                  1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 40 AND IEC_ADDR = 100"), 1);
    }
};

TEST_F(MeasurandsII, MenuEntryCreatesAppliesReopensAndDeletesExactlyItsRows)
{
    open("UPDATE PARAMETRI_GENERALI SET ProtVers = 1;" + kOtherPoint);
    Tfrm_me_II_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Measurands II"));
    EXPECT_EQ(items(f, "ComboBoxTypeIdent"), QStringList{"9"});
    EXPECT_EQ(items(f, "ComboBoxFunType"), QStringList{"128"});
    EXPECT_EQ(items(f, "ComboBoxInfoNumb"), QStringList{"148"});
    EXPECT_FALSE(child<QWidget>(f, "ComboBoxADSUType")->isVisibleTo(f));
    // A new object starts in GI; choosing its FUN and INF leaves the box as the engineer sets it.
    EXPECT_TRUE(giAfterAdd);
    child<QCheckBox>(f, "CheckBoxGI")->setChecked(true);
    EXPECT_EQ(QLocale::c().toDouble(child<QLineEdit>(f, "EditDataRed")->text()), 1.0);
    EXPECT_FALSE(child<QLineEdit>(f, "EditDataRed")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f, "EditGroup")->text(), QString());
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(child<QPlainTextEdit>(f, name("MemoDescr", n))->toPlainText(),
                  QString::fromLatin1(kDescriptions[n - 1]));
        EXPECT_TRUE(child<QWidget>(f, name("EditStructAddr", n))->isVisibleTo(f));
        // Centre A's addresses follow the other point's 100, point by point.
        EXPECT_EQ(child<QLineEdit>(f, name("EditPointIndex", n))->text(), QString::number(100 + n));
    }
    child<QPlainTextEdit>(f, "MemoDescr9")->setPlainText(QStringLiteral("f 'bus'"));
    setText(f, "EditAutomIndex9", QStringLiteral("77"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_II_103 WHERE ID_LINEA = 10 AND SLAVE_ADDR = 3 AND "
                    "COMM_ADDR = 7 AND TYPE_IDENT = 9 AND FUN_TYPE = 128 AND INFO_NUMBER = 148 "
                    "AND GI <> 0 AND DATA_RED = 10 AND ID_PT_1 = 41 AND ID_PT_2 = 42 AND "
                    "ID_PT_3 = 43 AND ID_PT_4 = 44 AND ID_PT_5 = 45 AND ID_PT_6 = 46 AND "
                    "ID_PT_7 = 47 AND ID_PT_8 = 48 AND ID_PT_9 = 49"),
              1);
    EXPECT_EQ(column("SELECT IndiceMNV FROM MEASUREDNORMALIZEDVALUE WHERE TipoPunto = 3 AND "
                     "WTT = 0 AND IEC_Measure_Type = 0 AND GRUPPO IS NULL ORDER BY IndiceMNV"),
              (std::vector<long long>{41, 42, 43, 44, 45, 46, 47, 48, 49}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = 44 AND "
                    "Descrizione = 'Voltage L1-E'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = 49 AND "
                    "Descrizione = 'f ''bus'''"),
              1);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 0 AND ID_PT > 40 "
                     "ORDER BY ID_PT"),
              (std::vector<long long>{101, 102, 103, 104, 105, 106, 107, 108, 109}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT BETWEEN 41 AND 49"), 54);
    EXPECT_EQ(column("SELECT DISTINCT AUTOM_INDX FROM IEC_ADDR_LIST WHERE ID_PT = 49"),
              std::vector<long long>{77});
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = 41 ORDER BY CENTRO"),
              (std::vector<long long>{1, 0, 0, 0, 0, 0}));
    closeAll();

    Tfrm_me_II_103 *again = fromMenu<Tfrm_me_II_103>("MeasurandsII1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QComboBox>(again, "CBLine")->currentText(), kLineEntry);
    EXPECT_EQ(child<QComboBox>(again, "CBSlaveAddr")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(again, "EditCommAddr")->text(), QStringLiteral("7"));
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr9")->toPlainText(), QStringLiteral("f 'bus'"));
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex5")->text(), QStringLiteral("105"));
    EXPECT_EQ(child<QLineEdit>(again, "EditAutomIndex9")->text(), QStringLiteral("77"));
    EXPECT_FALSE(again->IsModified());
    // The ninth point's address marks the record modified; the second save only updates.
    setText(again, "EditPointIndex9", QStringLiteral("500"));
    EXPECT_TRUE(again->IsModified());
    trigger(again, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 49 AND CENTRO = 0 AND "
                    "IEC_ADDR = 500"),
              1);
    EXPECT_EQ(written(), 1 + 9 + 54);

    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(written(), 0);
    otherPointIntact();
}

// Descriptions, group and local flags are read once per record: a change of centre tab keeps
// what was typed, and the save writes the group and flags into all nine rows.
TEST_F(MeasurandsII, ChangingTheCentreTabKeepsUnsavedEditsAndTheSaveWritesThemToEveryPoint)
{
    open(kOtherPoint);
    Tfrm_me_II_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    child<QPlainTextEdit>(f, "MemoDescr3")->setPlainText(QStringLiteral("IL3 feeder"));
    setText(f, "EditGroup", QStringLiteral("5"));
    centre<QCheckBox>(f, "CBLocPrint")->setChecked(true);
    showCentre(f, 2);
    showCentre(f, 0);
    EXPECT_EQ(child<QPlainTextEdit>(f, "MemoDescr3")->toPlainText(), QStringLiteral("IL3 feeder"));
    EXPECT_EQ(child<QLineEdit>(f, "EditGroup")->text(), QStringLiteral("5"));
    EXPECT_TRUE(centre<QCheckBox>(f, "CBLocPrint")->isChecked());
    EXPECT_TRUE(f->IsModified());
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV > 40 AND "
                    "GRUPPO = 5 AND StatoStampaLocale = 1 AND StatoLogLocale = 0"),
              9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = 43 AND "
                    "Descrizione = 'IL3 feeder'"),
              1);
    // An emptied group is stored as no group, in every row.
    setText(f, "EditGroup", QString());
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV > 40 AND "
                    "GRUPPO IS NULL"),
              9);
    otherPointIntact();
}

// A stored point reference of 0 is no point: the object gets a new point and a save writes it.
// Add after a saved object: the new object's group starts empty and none is written into its
// nine point rows.
TEST_F(MeasurandsII, ANewObjectStartsWithoutTheGroupOfTheObjectShownBefore)
{
    open(kOtherPoint);
    Tfrm_me_II_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    setText(f, "EditGroup", QStringLiteral("5"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    trigger(f, "Add");
    EXPECT_EQ(child<QLineEdit>(f, "EditGroup")->text(), QString());
    onLine(f, "9", "128", "148");
    choose(f, "CBSlaveAddr", QStringLiteral("5"));
    setText(f, "EditCommAddr", QStringLiteral("9"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_II_103"), 2);
    EXPECT_EQ(column("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV <> 40 GROUP BY "
                     "ifnull(GRUPPO, -1) ORDER BY ifnull(GRUPPO, -1)"),
              (std::vector<long long>{9, 9}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE GRUPPO = 5"), 9);
    otherPointIntact();
}

TEST_F(MeasurandsII, AStoredPointReferenceOfZeroGetsANewPointOnSave)
{
    std::string sql = kOtherPoint;
    for (int n = 1; n <= 9; ++n)
        if (n != 6)
            sql += "INSERT INTO MEASUREDNORMALIZEDVALUE (IndiceMNV, WTT, TipoPunto) VALUES (" +
                   std::to_string(60 + n) + ", 0, 3);"
                   "INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, TREAT) "
                   "VALUES (" + std::to_string(60 + n) + ", " + std::to_string(200 + n) +
                   ", 7, 0, 0, 1);";
    sql += "INSERT INTO ME_II_103 (ID, ID_LINEA, SLAVE_ADDR, COMM_ADDR, TYPE_IDENT, FUN_TYPE, "
           "INFO_NUMBER, GI, DATA_RED, ID_PT_1, ID_PT_2, ID_PT_3, ID_PT_4, ID_PT_5, ID_PT_6, "
           "ID_PT_7, ID_PT_8, ID_PT_9) VALUES (1, 10, 3, 7, 9, 128, 148, 1, 25, 61, 62, 63, 64, "
           "65, 0, 67, 68, 69);";
    open(sql);
    Tfrm_me_II_103 *f = fromMenu<Tfrm_me_II_103>("MeasurandsII1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(child<QPlainTextEdit>(f, "MemoDescr6")->toPlainText(), QStringLiteral("Voltage L3-E"));
    // The data reduction is shown in percent and written back as stored.
    EXPECT_EQ(QLocale::c().toDouble(child<QLineEdit>(f, "EditDataRed")->text()), 2.5);
    child<QPlainTextEdit>(f, "MemoDescr6")->setPlainText(QStringLiteral("U3 bus"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    const long long six = count("SELECT ID_PT_6 FROM ME_II_103 WHERE ID = 1");
    EXPECT_GT(six, 69);
    EXPECT_EQ(count("SELECT DATA_RED FROM ME_II_103 WHERE ID = 1"), 25);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE TipoPunto = 3 AND "
                    "Descrizione = 'U3 bus' AND IndiceMNV = " + std::to_string(six)),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = " + std::to_string(six)), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 0"), 0);
    // Delete takes the new point with the others.
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(written(), 0);
    otherPointIntact();
}

struct RefusalCase
{
    const char *name;
    std::function<void(QWidget *)> setUp;
    QString message;
};

class MeasurandRefusal : public MeasurandsII, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(MeasurandRefusal, ShowsExactlyItsMessageAndWritesNothing)
{
    open(kOtherPoint);
    Tfrm_me_II_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    GetParam().setUp(f);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{GetParam().message});
    EXPECT_EQ(written(), 0);
    otherPointIntact();
}

INSTANTIATE_TEST_SUITE_P(
    MeasurandsII, MeasurandRefusal,
    ::testing::Values(
        RefusalCase{"NoLine",
                    [](QWidget *f) { Iec103Test::child<QComboBox>(f, "CBLine")->setCurrentIndex(-1); },
                    "Select a line"},
        RefusalCase{"IecIndexOfTheNinthPointZero",
                    [](QWidget *f) { Iec103Test::setText(f, "EditPointIndex9", "0"); },
                    "Point index must be 1 to 16777215"},
        RefusalCase{"IecIndexAbove16777215",
                    [](QWidget *f) { Iec103Test::setText(f, "EditPointIndex1", "16777216"); },
                    "Point index must be 1 to 16777215"},
        RefusalCase{"AddressOfTheOtherPoint",
                    [](QWidget *f) {
                        Iec103Test::setText(f, "EditPointIndex4", "100");
                        Iec103Test::setText(f, "EditCommon4", "1");
                    },
                    "Point Index not unique"},
        RefusalCase{"AutomationIndexAbove65535",
                    [](QWidget *f) { Iec103Test::setText(f, "EditAutomIndex7", "65536"); },
                    "Automation index must be between 1 and 65535"},
        RefusalCase{"NoLinkAddress",
                    [](QWidget *f) {
                        Iec103Test::child<QComboBox>(f, "CBSlaveAddr")->setCurrentIndex(-1);
                    },
                    "Link Address must be not null"},
        RefusalCase{"NoTypeIdentification",
                    [](QWidget *f) {
                        Iec103Test::child<QComboBox>(f, "ComboBoxTypeIdent")->setCurrentIndex(-1);
                    },
                    "Type Identification must not be null"},
        RefusalCase{"PrivateFunAbove255",
                    [](QWidget *f) {
                        Iec103Test::child<QCheckBox>(f, "CBPrivate")->click();
                        Iec103Test::child<QComboBox>(f, "ComboBoxFunType")->setEditText("300");
                    },
                    "Function Type not valid: it must be between 0 and 255"},
        RefusalCase{"PrivateInfAbove255",
                    [](QWidget *f) {
                        Iec103Test::child<QCheckBox>(f, "CBPrivate")->click();
                        Iec103Test::child<QComboBox>(f, "ComboBoxInfoNumb")->setEditText("256");
                    },
                    "Information Number not valid: it must be between 0 and 255"},
        RefusalCase{"CommonAddressEmpty",
                    [](QWidget *f) { Iec103Test::setText(f, "EditCommAddr", ""); },
                    "Common address must not be null"},
        RefusalCase{"CommonAddress255",
                    [](QWidget *f) { Iec103Test::setText(f, "EditCommAddr", "255"); },
                    "Common Adress range is from 0 to 255 "}),
    [](const ::testing::TestParamInfo<RefusalCase> &i) { return std::string(i.param.name); });

// An object on the address of every other monitor-direction 103 object is refused; a general
// command on it is not.
class AddressClash : public MeasurandsII, public ::testing::WithParamInterface<ClashCase>
{};

const QString kClash = clashText(128, 148);

TEST_P(AddressClash, RefusesTheAddressOfAnotherObject)
{
    open(kOtherPoint + "INSERT INTO " + GetParam().table +
         " (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) VALUES (10, 3, 7, 128, 148);");
    Tfrm_me_II_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), GetParam().refused ? QStringList{kClash} : QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_II_103"), GetParam().refused ? 0 : 1);
    if (GetParam().refused) {
        EXPECT_EQ(boxes.boxes().back().caption, QStringLiteral("ERROR"));
    }
}

INSTANTIATE_TEST_SUITE_P(MeasurandsII, AddressClash,
                         ::testing::Values(ClashCase{"TI_1_103", true}, ClashCase{"EPE_103", true},
                                           ClashCase{"ME_I_103", true}, ClashCase{"ME_NC_103", true},
                                           ClashCase{"BO_103", true}, ClashCase{"GC_1_103", false}),
                         [](const ::testing::TestParamInfo<ClashCase> &i) {
                             return std::string(i.param.table);
                         });

TEST_F(MeasurandsII, AnObjectNeverClashesWithItselfButWithEachOtherObjectOnItsAddress)
{
    open(kOtherPoint);
    Tfrm_me_II_103 *f = newObject();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    // Two other objects on its address (written past the editor): one box each.
    db().execute("INSERT INTO ME_II_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) "
                 "VALUES (10, 3, 7, 128, 148), (10, 3, 7, 128, 148)");
    setText(f, "EditPointIndex1", QStringLiteral("300"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), (QStringList{kClash, kClash}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE IEC_ADDR = 300"), 0);
}

} // namespace
} // namespace iec103test
