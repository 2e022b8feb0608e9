// The automation point editors opened from their menu items: a new point made, applied, shown
// again by a fresh editor of the item and deleted, each save writing exactly its rows; the
// centre checks with their messages, the treatment codes and datasets, the identification
// modes, the RTU's reserved indexes, the load armings and the set point's conversion line.
#include "AutoPointFixture.h"

#include "plant/PointKinds.h"
#include "plantforge/points_auto/TFrmAutoms.h"
#include "plantforge/points_auto/TFrmAutomsSe.h"
#include "platform/core/Error.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <map>
#include <set>

namespace plantforge::test {
namespace {

// Row counts of every point table, the measures' own rows and the centre rows.
std::map<std::string, long long> rowCounts(AutoPointTest &t)
{
    std::set<std::string> tables = {"IEC_ADDR_LIST", "AUTOM_M_ME", "ARMAMENTI"};
    for (const plant::PointKind &k : plant::kPointKinds)
        tables.insert(k.table);
    std::map<std::string, long long> out;
    for (const std::string &table : tables)
        out[table] = t.count("SELECT COUNT(*) FROM " + table);
    return out;
}

std::map<std::string, long long> difference(const std::map<std::string, long long> &before,
                                            const std::map<std::string, long long> &after)
{
    std::map<std::string, long long> out;
    for (const auto &[table, n] : after)
        if (n != before.at(table))
            out[table] = n - before.at(table);
    return out;
}

struct MenuCase
{
    const char *item;
    const char *otherItem; // the other variant's item, which must not list the point
    const char *caption;
    const char *table;
    bool wtt;
};

void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.item;
}

class AutomationMenu : public AutoPointTest, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(AutomationMenu, CreatesAppliesReopensAndDeletesExactlyItsRows)
{
    const MenuCase &c = GetParam();
    const auto before = rowCounts(*this);
    auto *f = fromMenu<TFormBaseTsAutom>(c.item);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QLatin1String(c.caption));
    trigger(f, "Add");
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("feeder 1"));
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("300"));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    const std::map<std::string, long long> made = {{c.table, 1}, {"IEC_ADDR_LIST", 6}};
    EXPECT_EQ(difference(before, rowCounts(*this)), made);
    const std::string wtt = std::string(c.table) == "SETPOINTCOMMAND" ? ""
                            : c.wtt                                   ? " AND WTT <> 0"
                                                                      : " AND WTT = 0";
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + c.table +
                    " WHERE DESCRIZIONE = 'feeder 1' AND TIPOPUNTO = 10" + wtt),
              1);
    // Protocol version 1: the rows carry the automation's source code.
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST"), std::vector<long long>{10});
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 300));
    forget(f);

    if (c.otherItem) {
        auto *other = fromMenu<TFormBaseTsAutom>(c.otherItem);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(child<QPlainTextEdit>(other, "MemoDescr")->toPlainText(), QString())
            << "the other variant lists the point";
        forget(other);
    }
    auto *again = fromMenu<TFormBaseTsAutom>(c.item);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr")->toPlainText(), QStringLiteral("feeder 1"));
    EXPECT_EQ(centre<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("300"));
    EXPECT_TRUE(centre<QCheckBox>(again, "CBCent")->isChecked());
    EXPECT_FALSE(again->IsModified());
    child<QPlainTextEdit>(again, "MemoDescr")->setPlainText(QStringLiteral("feeder 2"));
    trigger(again, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(difference(before, rowCounts(*this)), made);

    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(difference(before, rowCounts(*this)), (std::map<std::string, long long>{}));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, AutomationMenu,
    ::testing::Values(
        MenuCase{"SPNormalAutom", "SPWithTimeTagAutom", "Single Point", "SINGLEPOINTINFORMATION",
                 false},
        MenuCase{"SPWithTimeTagAutom", "SPNormalAutom", "Single Point with Time Tag",
                 "SINGLEPOINTINFORMATION", true},
        MenuCase{"DPNormalAutom", "DPWithTimeTagAutom", "Double Point", "DOUBLEPOINTINFORMATION",
                 false},
        MenuCase{"DPWithTimeTagAutom", nullptr, "Double Point with Time Tag",
                 "DOUBLEPOINTINFORMATION", true},
        MenuCase{"STNormalAutom", "STWithTimeTagAutom", "Step Position", "STEPPOSITIONINFORMATION",
                 false},
        MenuCase{"STWithTimeTagAutom", nullptr, "Step Position with Time Tag",
                 "STEPPOSITIONINFORMATION", true},
        MenuCase{"BONormalAutom", nullptr, "Bitstring 32Bits", "BITSTRING32BIT", false},
        MenuCase{"BOWithTimeTagAutom", "BONormalAutom", "Bitstring 32Bits with Time Tag",
                 "BITSTRING32BIT", true},
        MenuCase{"ITNormalAutom", "ITWithTimeTagAutom", "Integrated Totals", "INTEGRATEDTOTALS",
                 false},
        MenuCase{"ITWithTimeTagAutom", nullptr, "Integrated Totals with Time Tag",
                 "INTEGRATEDTOTALS", true},
        MenuCase{"Normal10", "WithTimeTag10", "Single Command", "SINGLECOMMAND", false},
        MenuCase{"WithTimeTag10", nullptr, "Single Command with Time Tag", "SINGLECOMMAND", true},
        MenuCase{"Normal11", nullptr, "Double Command", "DOUBLECOMMAND", false},
        MenuCase{"WithTimeTag11", "Normal11", "Double Command with Time Tag", "DOUBLECOMMAND",
                 true},
        MenuCase{"Normal12", "WithTimeTag12", "Step Command", "REGULATINGSTEPCOMMAND", false},
        MenuCase{"WithTimeTag12", nullptr, "Step Command with Time Tag", "REGULATINGSTEPCOMMAND",
                 true},
        MenuCase{"Normal15", nullptr, "Output Signal", "BITSTRING32BIT_OUTPUT", false},
        MenuCase{"WithTimeTag15", "Normal15", "Output Signal with Time Tag",
                 "BITSTRING32BIT_OUTPUT", true},
        MenuCase{"SetpointAutom", nullptr, "Setpoint Command", "SETPOINTCOMMAND", false}),
    [](const ::testing::TestParamInfo<MenuCase> &info) { return std::string(info.param.item); });

TEST(AutomationTypes, ATextOfNoTypeIsRefused)
{
    EXPECT_THROW(TFrmAutoms::RowOf(QStringLiteral("m_sp_na")), platform::Error);
    EXPECT_THROW(TFrmAutoms::RowOf(QStringLiteral("M_SP_N")), platform::Error);
    EXPECT_EQ(TFrmAutoms::Rows().size(), 18u);
}

// --- the checks before a save -----------------------------------------------------------------

struct RefusalCase
{
    const char *name;
    int identification;
    const char *iec, *common, *autom;
    QString message;
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class AutomationRefusal : public AutoPointTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(AutomationRefusal, ShowsItsMessageAndWritesNothing)
{
    const RefusalCase &c = GetParam();
    plant(1, c.identification);
    // A point of another kind holds automation index 7 and address 500/3 of every centre.
    for (int centre = 0; centre < 6; ++centre)
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, "
                     "AUTOM_INDX, TREAT, DATASET_ID, INVERT) VALUES (90, 500, 3, ?, 10, 7, 1, 0, 0)",
                     {centre});
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, WTT) VALUES (90, 10, 0)");
    const long long before = count("SELECT COUNT(*) FROM IEC_ADDR_LIST") +
                             count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION");
    auto *f = fromMenu<TFrmAutoms>("SPNormalAutom");
    ASSERT_NE(f, nullptr);
    trigger(f, "Add");
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    centre<QLineEdit>(f, "EditPointIndex")->setText(QLatin1String(c.iec));
    if (c.common)
        centre<QLineEdit>(f, "EditCommAddr")->setText(QLatin1String(c.common));
    setText(f, "EditAutomIndex", QLatin1String(c.autom));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{c.message});
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST") +
                  count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"),
              before);
    EXPECT_TRUE(f->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, AutomationRefusal,
    ::testing::Values(
        RefusalCase{"IecAddressZero", 2, "0", "4", "0", "Point index must be 1 to 16777215"},
        RefusalCase{"IecAddressTooHigh", 2, "16777216", "4", "0",
                    "Point index must be 1 to 16777215"},
        RefusalCase{"CommonAddressTooHigh", 2, "12", "65535", "0",
                    "Common address must be 1 to 65534"},
        RefusalCase{"CommonAddressZeroPerCentre", 2, "12", "0", "0",
                    "Common address must be 1 to 65534"},
        RefusalCase{"CommonAddressZeroOfCentreA", 1, "12", "0", "0",
                    "Common address must be 1 to 65534"},
        RefusalCase{"AddressTakenInTheKind", 1, "500", "3", "0", "Point Index not unique"},
        RefusalCase{"AutomationIndexTooHigh", 1, "12", "4", "65536",
                    "Automation index must be between 1 and 65535"},
        RefusalCase{"AutomationIndexTaken", 1, "12", "4", "7", "Automation index not unique"}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST_F(AutomationRefusal, APointWithoutTreatedCentreOrIndexIsNotWellDefinedInModeTwo)
{
    plant(1, 2);
    auto *f = fromMenu<TFrmAutoms>("Normal10");
    trigger(f, "Add");
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Point not well defined")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 0);
}

// Protocol version 2: the pair is tested over every centre row, a new common address alone too,
// and the save is abandoned after the box.
TEST_F(AutomationRefusal, UnderVersionTwoAChangedCommonAddressAloneIsTestedToo)
{
    plant(2, 2);
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, "
                 "AUTOM_INDX, TREAT, DATASET_ID, INVERT) VALUES (90, 41, 5, 0, 0, 0, 1, 0, 0)");
    auto *f = fromMenu<TFrmAutoms>("DPNormalAutom");
    trigger(f, "Add");
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("41"));
    centre<QLineEdit>(f, "EditCommAddr")->setText(QStringLiteral("6"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    const long long point = count("SELECT INDICEDPI FROM DOUBLEPOINTINFORMATION");
    // The same IEC address, now with the other point's common address.
    centre<QLineEdit>(f, "EditCommAddr")->setText(QStringLiteral("5"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Point Index not unique")});
    EXPECT_EQ(count("SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 0 AND ID_PT = " +
                    std::to_string(point)),
              6);
}

// A save the database refuses leaves the centre rows as they were held: the next Apply still
// inserts them.
TEST_F(AutomationRefusal, AFailedSaveLeavesTheNextOneToInsertTheCentreRows)
{
    db().execute("CREATE TRIGGER refuse999 BEFORE INSERT ON IEC_ADDR_LIST WHEN NEW.IEC_ADDR = 999 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto *f = fromMenu<TFrmAutoms>("STNormalAutom");
    trigger(f, "Add");
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("999"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("IEC Index not unique")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST") +
                  count("SELECT COUNT(*) FROM STEPPOSITIONINFORMATION"),
              0);
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("998"));
    trigger(f, "Apply");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 998));
}

// --- treatment codes and datasets -------------------------------------------------------------

struct TreatCase
{
    const char *name;
    const char *item;
    bool event, spont;
    long long treat;
    bool dataset; // the centre's row names a dataset
};

void PrintTo(const TreatCase &c, std::ostream *os)
{
    *os << c.name;
}

class AutomationTreatment : public AutoPointTest, public ::testing::WithParamInterface<TreatCase>
{
};

TEST_P(AutomationTreatment, IsWrittenAsItsCodeWithItsDataset)
{
    const TreatCase &c = GetParam();
    SessionValues::setCentreMask(0x3f);
    db().execute("INSERT INTO DATASET_LIST (TYPE, INDX) VALUES (1, 4)");
    const long long dataset = db().lastInsertId();
    auto *f = fromMenu<TFrmAutoms>(c.item);
    trigger(f, "Add");
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("12"));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    if (c.event)
        centre<QCheckBox>(f, "CBEvent")->setChecked(true);
    if (c.spont)
        centre<QCheckBox>(f, "CBSpont")->setChecked(true);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT TREAT FROM IEC_ADDR_LIST WHERE CENTRO = 0"), c.treat);
    EXPECT_EQ(count("SELECT DATASET_ID FROM IEC_ADDR_LIST WHERE CENTRO = 0"),
              c.dataset ? dataset : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, AutomationTreatment,
    ::testing::Values(TreatCase{"CentreOnly", "SPNormalAutom", false, false, 1, true},
                      TreatCase{"Event", "SPNormalAutom", true, false, 2, true},
                      TreatCase{"EventAndSpontaneous", "STWithTimeTagAutom", true, true, 5, true},
                      // No dataset shown, yet the events are reported in the centre's one.
                      TreatCase{"CounterEvent", "ITNormalAutom", true, false, 2, true},
                      TreatCase{"Command", "WithTimeTag12", false, false, 1, false}),
    [](const ::testing::TestParamInfo<TreatCase> &info) { return std::string(info.param.name); });

// The integrated totals carry no dataset, yet report events: their event box is offered with
// the centre's treatment, and the spontaneous box towards a centre with spontaneous transmission.
TEST_F(AutomationTreatment, ACounterOffersItsEventBoxWithoutADataset)
{
    SessionValues::setCentreMask(0x1);
    int address = 12;
    for (const char *item : {"ITNormalAutom", "ITWithTimeTagAutom"}) {
        SCOPED_TRACE(item);
        auto *f = fromMenu<TFrmAutoms>(item);
        trigger(f, "Add");
        auto *cent = centre<QCheckBox>(f, "CBCent");
        auto *event = centre<QCheckBox>(f, "CBEvent");
        auto *spont = centre<QCheckBox>(f, "CBSpont");
        EXPECT_FALSE(centre<QWidget>(f, "CBDataSetIndx")->isVisibleTo(f));
        EXPECT_FALSE(event->isVisibleTo(f));
        cent->click();
        EXPECT_TRUE(event->isVisibleTo(f));
        EXPECT_FALSE(spont->isVisibleTo(f));
        event->click();
        EXPECT_TRUE(spont->isVisibleTo(f));
        spont->click();
        centre<QLineEdit>(f, "EditPointIndex")->setText(QString::number(address));
        // Centre B has no spontaneous transmission.
        centre<QTabBar>(f, "TabControlTreat")->setCurrentIndex(1);
        cent->click();
        event->click();
        EXPECT_TRUE(event->isChecked());
        EXPECT_FALSE(spont->isVisibleTo(f));
        trigger(f, "Apply");
        ASSERT_EQ(shown(), QStringList());
        EXPECT_EQ(column("SELECT TREAT * 10 + DATASET_ID FROM IEC_ADDR_LIST WHERE IEC_ADDR = " +
                         std::to_string(address) + " ORDER BY CENTRO"),
                  (std::vector<long long>{50, 20, 0, 0, 0, 0}));
        forget(f);
        ++address;
    }
}

TEST_F(AutomationTreatment, TheSecondDatasetChoiceFollowsTheKind)
{
    db().execute("INSERT INTO DATASET_LIST (TYPE, INDX) VALUES (1, 1), (2, 21), (3, 31), (3, 32)");
    struct Case
    {
        const char *item;
        QString caption; // empty: no dataset controls
        QStringList listed;
    };
    const Case cases[] = {
        {"SPNormalAutom", QStringLiteral("Buffered W. Prio."), {QStringLiteral("21")}},
        {"DPWithTimeTagAutom", QStringLiteral("Buffered W. Prio."), {QStringLiteral("21")}},
        {"STNormalAutom", QStringLiteral("UnBuffered"), {QStringLiteral("31"), QStringLiteral("32")}},
        {"BOWithTimeTagAutom", QStringLiteral("UnBuffered"),
         {QStringLiteral("31"), QStringLiteral("32")}},
        {"ITNormalAutom", {}, {}},
        {"Normal11", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        auto *f = fromMenu<TFrmAutoms>(c.item);
        trigger(f, "Add");
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
        auto *unbuffered = centre<QRadioButton>(f, "RBUnBuff");
        EXPECT_EQ(unbuffered->isVisibleTo(f), !c.caption.isEmpty());
        EXPECT_EQ(centre<QWidget>(f, "CBDataSetIndx")->isVisibleTo(f), !c.caption.isEmpty());
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(unbuffered->text(), c.caption);
            unbuffered->click();
            auto *list = centre<QComboBox>(f, "CBDataSetIndx");
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            EXPECT_EQ(items, c.listed);
        }
        // Commands show the zone and the modality, never the group.
        const bool command = std::string(c.item).rfind("Normal", 0) == 0;
        EXPECT_EQ(child<QWidget>(f, "EditZona")->isVisibleTo(f), command);
        EXPECT_EQ(child<QWidget>(f, "CBModality")->isVisibleTo(f), command);
        EXPECT_EQ(child<QWidget>(f, "EditGroup")->isVisibleTo(f), !command);
        forget(f);
    }
}

TEST_F(AutomationTreatment, ACommandStoresItsZoneAndModalityAndAGroupOfZeroIsNull)
{
    auto *f = fromMenu<TFrmAutoms>("Normal12");
    trigger(f, "Add");
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("12"));
    setText(f, "EditZona", QStringLiteral("7"));
    child<QComboBox>(f, "CBModality")->setCurrentIndex(2);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM REGULATINGSTEPCOMMAND WHERE ZONA = 7 AND MODALITA = 2"),
              1);
    auto *sp = fromMenu<TFrmAutoms>("SPNormalAutom");
    trigger(sp, "Add");
    centre<QLineEdit>(sp, "EditPointIndex")->setText(QStringLiteral("13"));
    trigger(sp, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE GRUPPO IS NULL"), 1);
    // An empty automation index is saved as 0 and shown so.
    EXPECT_EQ(child<QLineEdit>(sp, "EditAutomIndex")->text(), QStringLiteral("0"));
}

// --- identification modes ---------------------------------------------------------------------

TEST_F(AutomationTreatment, ModeZeroCopiesCentreAAndKeepsTheCommonAddresses)
{
    plant(1, 0);
    auto *f = fromMenu<TFrmAutoms>("SPNormalAutom");
    trigger(f, "Add");
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("77"));
    EXPECT_FALSE(centre<QLineEdit>(f, "EditStructComm")->isEnabled());
    child<QTabBar>(f, "TabControlTreat")->setCurrentIndex(1);
    EXPECT_EQ(centre<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("77"));
    EXPECT_FALSE(centre<QLineEdit>(f, "EditStructAddr")->isEnabled());
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    // Common address 0 (no line bound to any centre) is accepted in this mode.
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 77));
    EXPECT_EQ(column("SELECT COMM_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 0));
}

TEST_F(AutomationTreatment, ModeTwoWritesAnUntreatedCentreAsZero)
{
    plant(1, 2);
    auto *f = fromMenu<TFrmAutoms>("DPNormalAutom");
    trigger(f, "Add");
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("15"));
    centre<QLineEdit>(f, "EditCommAddr")->setText(QStringLiteral("9"));
    child<QTabBar>(f, "TabControlTreat")->setCurrentIndex(2);
    EXPECT_FALSE(centre<QLineEdit>(f, "EditStructAddr")->isEnabled());
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{15, 0, 0, 0, 0, 0}));
    EXPECT_EQ(column("SELECT COMM_ADDR + TREAT FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{10, 0, 0, 0, 0, 0}));
}

// --- the proposals, the RTU's own points, the armings -----------------------------------------

TEST_F(AutomationTreatment, TheTimeTaggedSinglePointsSkipTheRtusOwnAddresses)
{
    for (int a : {200000, 200003}) {
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, WTT) VALUES (?, 10, -1)",
                     {a});
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, "
                     "AUTOM_INDX, TREAT, DATASET_ID, INVERT) VALUES (?, ?, 1, 0, 10, 0, 0, 0, 0)",
                     {a, a});
    }
    auto *tt = fromMenu<TFrmAutoms>("SPWithTimeTagAutom");
    trigger(tt, "Add");
    EXPECT_EQ(centre<QLineEdit>(tt, "EditPointIndex")->text(), QStringLiteral("200065"));
    forget(tt);
    // Single points without time tag count every address.
    db().execute("UPDATE SINGLEPOINTINFORMATION SET WTT = 0");
    auto *sp = fromMenu<TFrmAutoms>("SPNormalAutom");
    trigger(sp, "Add");
    EXPECT_EQ(centre<QLineEdit>(sp, "EditPointIndex")->text(), QStringLiteral("200004"));
}

TEST_F(AutomationTreatment, AnRtuOwnTimeTaggedPointCanBeNeitherDeletedNorReindexed)
{
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, WTT) VALUES (5, 10, -1)");
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, "
                 "AUTOM_INDX, TREAT, DATASET_ID, INVERT) VALUES (5, 200010, 1, 0, 10, 200010, 1, 0, 0)");
    auto *f = fromMenu<TFrmAutoms>("SPWithTimeTagAutom");
    EXPECT_EQ(child<QLineEdit>(f, "EditAutomIndex")->text(), QStringLiteral("200010"));
    EXPECT_FALSE(child<QLineEdit>(f, "EditAutomIndex")->isEnabled());
    EXPECT_FALSE(enabled(f, "Delete"));
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
    // Another point of the same form can be deleted.
    trigger(f, "Add");
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("8"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_TRUE(enabled(f, "Delete"));
}

TEST_F(AutomationTreatment, DeletingTheLastPointOfALoadNumberRemovesItsArming)
{
    db().execute("INSERT INTO ARMAMENTI (OBJ_NUM_CARICO) VALUES (31), (32)");
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, "
                 "AUTOM_INDX, TREAT, DATASET_ID, INVERT) VALUES (70, 700, 1, 0, 10, 32, 0, 0, 0)");
    auto *f = fromMenu<TFrmAutoms>("Normal10");
    trigger(f, "Add");
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("12"));
    setText(f, "EditAutomIndex", QStringLiteral("31"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = 31"), 6);
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(column("SELECT OBJ_NUM_CARICO FROM ARMAMENTI"), std::vector<long long>{32});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 0);
}

// --- the set point ----------------------------------------------------------------------------

TEST_F(AutomationTreatment, ASetPointIsScaledWithItsRangeAndLosesItWhenNormalized)
{
    auto *f = fromMenu<TFrmAutomsSe>("SetpointAutom");
    trigger(f, "Add");
    EXPECT_FALSE(child<QWidget>(f, "GroupBoxConv")->isVisibleTo(f));
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("12"));
    child<QAbstractButton>(f, "RadioGroupScaled1")->click();
    EXPECT_TRUE(child<QWidget>(f, "GroupBoxConv")->isVisibleTo(f));
    setText(f, "EditTechUnit", QStringLiteral("kV"));
    QLineEdit *sup = child<QLineEdit>(f, "EditSupRange");
    sup->setFocus();
    QTest::keyClicks(sup, QStringLiteral("1a.2-0"));
    EXPECT_EQ(sup->text(), QStringLiteral("12-0"));
    // Not a number: refused with the edit's focus, nothing written.
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Not a number")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND"), 0);
    sup->setText(QStringLiteral("120"));
    setText(f, "EditInfRange", QStringLiteral("-120"));
    trigger(f, "Apply");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND WHERE IEC_TYPE = 1 AND DESCRUNITTECNO = "
                    "'kV' AND FONDOSCALASUPUNITTECNO = 120 AND FONDOSCALAINFUNITTECNO = -120 AND "
                    "TIPOPUNTO = 10 AND ZONA IS NULL"),
              1);
    forget(f);
    auto *again = fromMenu<TFrmAutomsSe>("SetpointAutom");
    EXPECT_TRUE(child<QWidget>(again, "GroupBoxConv")->isVisibleTo(again));
    EXPECT_EQ(child<QLineEdit>(again, "EditInfRange")->text(), QStringLiteral("-120"));
    EXPECT_FALSE(again->IsModified());
    child<QAbstractButton>(again, "RadioGroupScaled0")->click();
    trigger(again, "Apply");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND WHERE IEC_TYPE = 0 AND DESCRUNITTECNO IS "
                    "NULL AND FONDOSCALASUPUNITTECNO IS NULL AND FONDOSCALAINFUNITTECNO IS NULL"),
              1);
}

} // namespace
} // namespace plantforge::test
