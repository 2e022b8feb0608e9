// The IEC 61850 point editors over points as the IED import writes them: each opened from its
// menu item shows its point's FCDA, saves its rows and deletes the point with its FCDA rows;
// the commands' select-before-operate flag and ranges.
#include "AutoPointFixture.h"

#include "plantforge/points_auto/TFormBaseTsAutom.h"
#include "plantforge/points_auto/Tfrm_61850_ts_sc.h"
#include "plantforge/points_auto/Tfrm_61850_ts_se.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTest>

namespace plantforge::test {
namespace {

struct StatusCase
{
    const char *item;
    const char *otherItem; // the other time tag's item
    const char *caption;
    const char *table, *indexColumn;
    bool wtt;
    int fcdaType;
};

void PrintTo(const StatusCase &c, std::ostream *os)
{
    *os << c.item;
}

class Iec61850Status : public AutoPointTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(Iec61850Status, ShowsItsFcdaSavesItsRowsAndDeletesThePointWithItsFcdaRows)
{
    const StatusCase &c = GetParam();
    const long long id = ied("IED_A");
    importPoint(c.table, c.indexColumn, 40, c.wtt, id, c.fcdaType, "LD0/GGIO1.Ind1.stVal", 100);
    // A further contribution of the point, and a row of another kind with the same index.
    db().execute("INSERT INTO EXP_FCDA (IED_ID, ID_TS, TIPO_PT, VAR_NAME, CONTRIB) VALUES "
                 "(?, 40, ?, 'LD0/GGIO1.Ind2.stVal', 1), (?, 40, 9, 'other', 0)",
                 {id, c.fcdaType, id});
    auto *f = fromMenu<TFormBaseTsAutom>(c.item);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QLatin1String(c.caption));
    EXPECT_FALSE(child<QWidget>(f, "ButtonAdd")->isVisibleTo(f));
    EXPECT_EQ(child<QLineEdit>(f, "EditIedName")->text(), QStringLiteral("IED_A"));
    EXPECT_EQ(child<QLineEdit>(f, "EditDatasetName")->text(), QStringLiteral("DS1"));
    EXPECT_EQ(child<QLineEdit>(f, "EditVarName")->text(), QStringLiteral("LD0/GGIO1.Ind1.stVal"));
    EXPECT_TRUE(child<QLineEdit>(f, "EditVarName")->isReadOnly());
    EXPECT_EQ(centre<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("100"));
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("breaker"));
    setText(f, "EditGroup", QStringLiteral("3"));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + c.table +
                    " WHERE DESCRIZIONE = 'breaker' AND GRUPPO = 3 AND TIPOPUNTO = 20 AND WTT " +
                    (c.wtt ? "<> 0" : "= 0")),
              1);
    // The rows the import made are updated; their TIPO_PT stays as the import wrote it.
    EXPECT_EQ(column("SELECT TREAT * 1000 + TIPO_PT FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{1000, 0, 0, 0, 0, 0}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM EXP_FCDA"), 3);
    forget(f);

    auto *other = fromMenu<TFormBaseTsAutom>(c.otherItem);
    EXPECT_EQ(child<QLineEdit>(other, "EditIedName")->text(), QString());
    EXPECT_FALSE(enabled(other, "Delete"));
    forget(other);
    auto *again = fromMenu<TFormBaseTsAutom>(c.item);
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr")->toPlainText(), QStringLiteral("breaker"));
    EXPECT_EQ(child<QLineEdit>(again, "EditGroup")->text(), QStringLiteral("3"));
    EXPECT_FALSE(again->IsModified());
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + c.table), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    EXPECT_EQ(column("SELECT TIPO_PT FROM EXP_FCDA"), std::vector<long long>{9});
}

INSTANTIATE_TEST_SUITE_P(
    Editors, Iec61850Status,
    ::testing::Values(
        StatusCase{"Normal16", "WithTimeTag16", "Single Point Information",
                   "SINGLEPOINTINFORMATION", "INDICESPI", false, 1},
        StatusCase{"WithTimeTag16", "Normal16", "Single Point Information Wtt",
                   "SINGLEPOINTINFORMATION", "INDICESPI", true, 1},
        StatusCase{"Normal17", "WithTimeTag17", "Double Point Information",
                   "DOUBLEPOINTINFORMATION", "INDICEDPI", false, 2},
        StatusCase{"WithTimeTag17", "Normal17", "Double Point Information With Time Tag",
                   "DOUBLEPOINTINFORMATION", "INDICEDPI", true, 2},
        StatusCase{"Normal19", "WithTimeTag19", "Integrated Totals", "INTEGRATEDTOTALS",
                   "INDICEIT", false, 5},
        StatusCase{"WithTimeTag19", "Normal19", "Integrated Totals With Time Tag",
                   "INTEGRATEDTOTALS", "INDICEIT", true, 5}),
    [](const ::testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.item); });

TEST_F(Iec61850Status, APointWithoutItsKindsFcdaOrIedIsNotListed)
{
    const long long id = ied("IED_A");
    // A double point filed under the single points' code, and one whose IED is gone.
    importPoint("DOUBLEPOINTINFORMATION", "INDICEDPI", 41, false, id, 1, "x", 100);
    importPoint("DOUBLEPOINTINFORMATION", "INDICEDPI", 42, false, id + 1, 2, "y", 101);
    auto *f = fromMenu<TFormBaseTsAutom>("Normal17");
    EXPECT_EQ(child<QLineEdit>(f, "EditVarName")->text(), QString());
    EXPECT_FALSE(enabled(f, "Delete"));
    EXPECT_FALSE(child<QWidget>(f, "MemoDescr")->isEnabled());
}

TEST_F(Iec61850Status, TheSecondDatasetChoiceListsBySignalOrCounter)
{
    db().execute("INSERT INTO DATASET_LIST (TYPE, INDX) VALUES (1, 1), (2, 21), (3, 31)");
    const long long id = ied("IED_A");
    importPoint("SINGLEPOINTINFORMATION", "INDICESPI", 40, false, id, 1, "a", 100);
    importPoint("INTEGRATEDTOTALS", "INDICEIT", 41, false, id, 5, "b", 101);
    for (const auto &[item, listed] :
         {std::pair{"Normal16", QStringLiteral("21")}, std::pair{"Normal19", QStringLiteral("31")}}) {
        SCOPED_TRACE(item);
        auto *f = fromMenu<TFormBaseTsAutom>(item);
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
        auto *unbuffered = centre<QAbstractButton>(f, "RBUnBuff");
        EXPECT_EQ(unbuffered->text(), QStringLiteral("UnBuffered"));
        unbuffered->click();
        EXPECT_EQ(centre<QComboBox>(f, "CBDataSetIndx")->currentText(), listed);
        forget(f);
    }
}

// --- commands ---------------------------------------------------------------------------------

TEST_F(Iec61850Status, ASingleCommandSetsSboInEveryFcdaRowOfItsIndex)
{
    const long long id = ied("IED_C");
    importPoint("SINGLECOMMAND", "INDICESC", 50, false, id, 6, "CTRL/CSWI1.Pos", 300);
    db().execute("INSERT INTO EXP_FCDA (IED_ID, ID_TS, TIPO_PT, VAR_NAME, CONTRIB) VALUES "
                 "(?, 50, 6, 'CTRL/CSWI1.Pos.Oper', 1)",
                 {id});
    {
        auto *f = open<Tfrm_61850_ts_sc>();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Single Command"));
        EXPECT_EQ(child<QLineEdit>(f, "EditVarName")->text(), QStringLiteral("CTRL/CSWI1.Pos"));
        EXPECT_FALSE(child<QWidget>(f, "EditDatasetName")->isVisibleTo(f));
        EXPECT_FALSE(child<QWidget>(f, "ButtonAdd")->isVisibleTo(f));
        forget(f);
    }
    auto *f = open<Tfrm_61850_ts_sc>();
    check(f, "CheckBoxSBO");
    EXPECT_TRUE(f->IsModified());
    setText(f, "EditZona", QStringLiteral("4"));
    child<QComboBox>(f, "CBModality")->setCurrentIndex(1);
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM EXP_FCDA WHERE ID_TS = 50 AND SBO <> 0"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND WHERE INDICESC = 50 AND ZONA = 4 AND "
                    "MODALITA = 1 AND TIPOPUNTO = 20"),
              1);
    EXPECT_EQ(column("SELECT TREAT * 10 + DATASET_ID FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{10, 0, 0, 0, 0, 0}));
    forget(f);
    auto *again = open<Tfrm_61850_ts_sc>();
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxSBO")->isChecked());
    EXPECT_EQ(child<QLineEdit>(again, "EditZona")->text(), QStringLiteral("4"));
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND") + count("SELECT COUNT(*) FROM EXP_FCDA") +
                  count("SELECT COUNT(*) FROM IEC_ADDR_LIST"),
              0);
}

// The commands' items lie under the hidden Control Direction > ZEKB menu: registered there, not
// with the shown entries, each builds its editor on the imported command of its kind.
TEST_F(Iec61850Status, TheHiddenCommandItemsOpenTheirEditorsOnTheirCommands)
{
    const long long id = ied("IED_C");
    importPoint("SINGLECOMMAND", "INDICESC", 50, false, id, 6, "CTRL/CSWI1.Pos", 300);
    importPoint("SETPOINTCOMMAND", "INDICESPC", 51, false, id, 9, "CTRL/APC1.SP", 310);
    EditorRegistry commands, shownItems;
    registerIec61850CommandEditors(commands);
    registerAutoPointEditors(shownItems);
    struct Context : EditorContext
    {
        platform::db::Connection *db;
        ProgramFolders folderSet{QString()};
        platform::db::Connection &database() override { return *db; }
        const ProgramFolders &folders() const override { return folderSet; }
        QWidget *editorParent() override { return nullptr; }
    } context;
    context.db = &db();
    struct Case
    {
        const char *item, *shownClass, *caption, *fcda;
    };
    const Case cases[] = {
        {"SingleCommand1", "plantforge::Tfrm_61850_ts_sc", "Single Command", "CTRL/CSWI1.Pos"},
        {"DoubleCommand1", "plantforge::Tfrm_61850_ts_sc", "Single Command", "CTRL/CSWI1.Pos"},
        {"SetpointCommand1", "plantforge::Tfrm_61850_ts_se", "Setpoint Command", "CTRL/APC1.SP"},
    };
    EXPECT_EQ(commands.names().size(), std::size(cases));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const MenuEntry *entry = findMenuEntry(QLatin1String(c.item));
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->parent, "ZEKB2");
        EXPECT_TRUE(findMenuEntry(QStringLiteral("ZEKB2"))->has(MenuEntry::Hidden));
        EXPECT_FALSE(shownItems.has(QLatin1String(c.item)));
        const EditorFactory *factory = commands.find(QLatin1String(c.item));
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<QWidget> f((*factory)(context, entry->argument));
        ASSERT_NE(f, nullptr);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        EXPECT_EQ(QLatin1String(f->metaObject()->className()), QLatin1String(c.shownClass));
        EXPECT_EQ(QLatin1String(entry->editorClass), QLatin1String(c.shownClass).mid(12));
        EXPECT_EQ(f->windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(child<QLineEdit>(f.get(), "EditVarName")->text(), QLatin1String(c.fcda));
        EXPECT_EQ(child<QLineEdit>(f.get(), "EditIedName")->text(), QStringLiteral("IED_C"));
    }
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(Iec61850Status, ASetPointsRangeIsANumberWithEitherSeparator)
{
    const long long id = ied("IED_C");
    importPoint("SETPOINTCOMMAND", "INDICESPC", 51, false, id, 9, "CTRL/APC1.SP", 310,
                ", FondoScalaSupUnitTecno, FondoScalaInfUnitTecno", ", 32767, -32768");
    auto *f = open<Tfrm_61850_ts_se>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Setpoint Command"));
    QLineEdit *sup = child<QLineEdit>(f, "EditSupVal61850");
    EXPECT_EQ(sup->text(), QStringLiteral("32767"));
    EXPECT_EQ(child<QLineEdit>(f, "EditInfVal61850")->text(), QStringLiteral("-32768"));
    sup->clear();
    sup->setFocus();
    QTest::keyClicks(sup, QStringLiteral("1a,5.2"));
    EXPECT_EQ(sup->text(), QStringLiteral("1,52"));
    setText(f, "EditInfVal61850", QStringLiteral("2-"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Not a number")});
    setText(f, "EditInfVal61850", QStringLiteral("-0.5"));
    trigger(f, "Apply");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND WHERE FondoScalaSupUnitTecno = 1.52 AND "
                    "FondoScalaInfUnitTecno = -0.5"),
              1);
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETPOINTCOMMAND") + count("SELECT COUNT(*) FROM EXP_FCDA"),
              0);
}

// An IED range is stored in the column it is edited for: a whole number of 32 bits for a set
// point, a single-precision number for a measure; a number past the column is refused at its
// edit, and the stored range stays.
TEST_F(Iec61850Status, AnIedRangePastItsColumnIsRefusedAtItsEdit)
{
    struct Case
    {
        const char *name;
        bool setPoint;
        QString text;
        bool refused;
        double stored; // the upper range stored afterwards
    };
    const Case cases[] = {
        {"SetPointElevenDigits", true, QStringLiteral("99999999999"), true, 32767},
        {"SetPointPastTheColumn", true, QStringLiteral("2147483648"), true, 32767},
        {"SetPointBelowTheColumn", true, QStringLiteral("-2147483649"), true, 32767},
        {"SetPointHighest", true, QStringLiteral("2147483647"), false, 2147483647},
        {"SetPointNulInside", true, QStringLiteral("1") + QChar(0) + QStringLiteral("2"), true,
         32767},
        {"SetPointDecimal", true, QStringLiteral("12,5"), false, 12.5},
        {"MeasureThreeHundredDigits", false, QString(300, u'9'), true, 1000},
        {"MeasurePastSinglePrecision", false, QStringLiteral("1e39"), true, 1000},
        {"MeasureExponentOverflow", false, QStringLiteral("1e999"), true, 1000},
        {"MeasureLarge", false, QStringLiteral("123456789012"), false, 123456789012.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        db().execute("DELETE FROM EXP_FCDA");
        db().execute("DELETE FROM IEC_ADDR_LIST");
        db().execute("DELETE FROM FRONTEND_61850");
        db().execute("DELETE FROM SETPOINTCOMMAND");
        db().execute("DELETE FROM IEC61850_M_ME");
        db().execute("DELETE FROM MEASUREDNORMALIZEDVALUE");
        const long long id = ied("IED_R");
        QWidget *f = nullptr;
        std::string stored;
        if (c.setPoint) {
            importPoint("SETPOINTCOMMAND", "INDICESPC", 51, false, id, 9, "CTRL/APC1.SP", 310,
                        ", FondoScalaSupUnitTecno, FondoScalaInfUnitTecno", ", 32767, -32768");
            f = open<Tfrm_61850_ts_se>();
            stored = "SELECT FondoScalaSupUnitTecno AS V FROM SETPOINTCOMMAND";
        } else {
            importPoint("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 52, false, id, 3,
                        "MMXU1.TotW.mag.f", 320);
            db().execute("INSERT INTO IEC61850_M_ME (ID_PT, INF_VAL, SUP_VAL) SELECT ID, -1000, "
                         "1000 FROM MEASUREDNORMALIZEDVALUE");
            f = fromMenu<QWidget>("Normal18");
            stored = "SELECT SUP_VAL AS V FROM IEC61850_M_ME";
        }
        ASSERT_NE(f, nullptr);
        setText(f, "EditSupVal61850", c.text);
        trigger(f, "Apply");
        EXPECT_EQ(shown(), c.refused ? QStringList{QStringLiteral("Not a number")} : QStringList());
        if (c.refused) {
            EXPECT_EQ(f->focusWidget(), child<QWidget>(f, "EditSupVal61850"));
        }
        const std::string number =
            "SELECT COUNT(*) FROM (" + stored + ") WHERE typeof(V) <> 'text' AND V = ?";
        EXPECT_EQ(db().scalar(number, {c.stored}).toInt(), 1);
        boxes.setAnswer(platform::ui::Answer::Yes);
        forget(f);
    }
}

// The point row, its FCDA rows and its centre rows go together: a delete refused by the
// database at its FCDA rows leaves the point whole and says why.
TEST_F(Iec61850Status, ADeleteRefusedAtTheFcdaRowsLeavesThePointWhole)
{
    const long long id = ied("IED_A");
    importPoint("DOUBLEPOINTINFORMATION", "INDICEDPI", 40, false, id, 2, "LD0/CSWI1.Pos", 100);
    importPoint("SINGLECOMMAND", "INDICESC", 50, false, id, 6, "CTRL/CSWI1.Pos", 300);
    db().execute("CREATE TRIGGER KeepFcda BEFORE DELETE ON EXP_FCDA BEGIN "
                 "SELECT RAISE(ABORT, 'FCDA rows kept'); END");
    struct Case
    {
        const char *item;
        const char *table;
        bool command; // opened by the hidden command entry
    };
    for (const Case &c : {Case{"Normal17", "DOUBLEPOINTINFORMATION", false},
                          Case{"SingleCommand1", "SINGLECOMMAND", true}}) {
        SCOPED_TRACE(c.item);
        QWidget *f = c.command ? static_cast<QWidget *>(fromEntry<Tfrm_61850_ts_sc>(
                                     menuEntry(c.item), c.item, &registerIec61850CommandEditors))
                               : fromMenu<TFormBaseTsAutom>(c.item);
        ASSERT_NE(f, nullptr);
        boxes.setAnswer(platform::ui::Answer::Yes);
        trigger(f, "Delete");
        ASSERT_EQ(shown().size(), 1);
        EXPECT_TRUE(shown().front().contains(QLatin1String("FCDA rows kept")));
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + c.table), 1);
        boxes.clear();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 12);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EXP_FCDA"), 2);
}

// The set points have no time tag: their addresses are proposed and tested among every set
// point under protocol version 1.
TEST_F(Iec61850Status, ASetPointsAddressIsProposedAndTestedAmongTheSetPoints)
{
    const long long id = ied("IED_C");
    importPoint("SETPOINTCOMMAND", "INDICESPC", 51, false, id, 9, "CTRL/APC1.SP", 310);
    importPoint("SETPOINTCOMMAND", "INDICESPC", 52, false, id, 9, "CTRL/APC2.SP", 311);
    db().execute("DELETE FROM IEC_ADDR_LIST WHERE ID_PT = 52 AND CENTRO = 1");
    auto *f = fromEntry<Tfrm_61850_ts_se>(menuEntry("SetpointCommand1"), "SetpointCommand1",
                                          &registerIec61850CommandEditors);
    ASSERT_NE(f, nullptr);
    trigger(f, "Next");
    ASSERT_EQ(f->CurrentKeyText(), QStringLiteral("52"));
    auto *tabs = child<QTabBar>(f, "TabControlTreat");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(centre<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("311"))
        << "after the highest set point address of centre B";
    tabs->setCurrentIndex(0);
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("310"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Point Index not unique")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 52"), 5);
    boxes.clear();
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("312"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 52 ORDER BY CENTRO"),
              (std::vector<long long>{312, 312, 312, 312, 312, 312}));
}

} // namespace
} // namespace plantforge::test
