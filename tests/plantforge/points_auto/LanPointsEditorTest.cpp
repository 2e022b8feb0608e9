// What sets the LAN points editor apart from the LAN measurement editor: its captions, the
// order of its checks, its refused automation index, its record number while adding, its
// per-centre addresses under identification mode 2, its next IEC address under protocol
// version 1 and the centre rows its delete leaves.
#include "LanPointFixture.h"

#include "plantforge/points_auto/TFormBaseTsLan.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace plantforge::test {
namespace {

class LanPointsEditor : public LanPointTest
{
public:
    // A single point of the LAN with rows for every centre (IEC address 100 + centre).
    void lanSinglePoint(int pointIndex)
    {
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, TIPOPUNTO) "
                     "VALUES (?, 0, 4)",
                     {pointIndex});
        db().execute("INSERT INTO LAN_M_SP (ID_PT, IP_ADDR, POINT_ADDR) VALUES (?, '10.0.0.9', 3)",
                     {db().lastInsertId()});
        for (int c = 0; c < 6; ++c)
            db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, "
                         "AUTOM_INDX) VALUES (?, ?, ?, 1, 0)",
                         {pointIndex, c, 100 + c});
    }
    static QString recordNumber(QWidget *f) { return child<QLabel>(f, "LabelRecNum")->text(); }
};

TEST_F(LanPointsEditor, CaptionsAreThoseOfTheLanPointsEditor)
{
    struct Case
    {
        const char *item;
        const char *name;
        const char *caption;
    };
    const Case cases[] = {
        {"SPNormalLan", "CBLocLog", "Local Logging"},
        {"SPNormalLan", "CBLocPrint", "Local Printing"},
        {"SPNormalLan", "ButtonOk", "&Ok"},
        {"SPNormalLan", "ButtonCancel", "&Cancel"},
        {"ITWithTimeTagLan", "CBLocLog", "Local Logging"},
        // The measurement editor keeps the record editor's.
        {"MeNormalLan", "CBLocLog", "Local Log."},
        {"MeNormalLan", "CBLocPrint", "Local Print"},
        {"MeNormalLan", "ButtonOk", "Ok"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.name);
        auto *f = fromMenu<TFormBaseTsLan>(c.item);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(child<QAbstractButton>(f, c.name)->text(), QLatin1String(c.caption));
        forget(f);
    }
    struct Command
    {
        const char *action, *button, *caption;
    };
    const Command commands[] = {{"Add", "ButtonAdd", "&Add"},
                                {"Delete", "ButtonDel", "&Delete"},
                                {"Apply", "ButtonApply", "&Apply"}};
    auto *f = fromMenu<TFormBaseTsLan>("DPNormalLan");
    for (const Command &c : commands) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(f->findChild<QAction *>(QLatin1String(c.action))->text(),
                  QLatin1String(c.caption));
        EXPECT_EQ(child<QAbstractButton>(f, c.button)->text(), QLatin1String(c.caption));
    }
}

// The measurement editor tests a centre's address with the centre's other checks, before the
// LAN data; the LAN points editor after the LAN data and the group.
TEST_F(LanPointsEditor, ATakenAddressIsFoundInEachEditorsOrderOfChecks)
{
    struct Case
    {
        const char *item;
        QString message;
    };
    const Case cases[] = {
        {"MeNormalLan", QStringLiteral("Point Index not unique")},
        {"SPNormalLan", QStringLiteral("IP Address must be not null")},
    };
    plant(2, 0);
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) "
                 "VALUES (900, 0, 55, 3)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        boxes.clear();
        auto *f = fromMenu<TFormBaseTsLan>(c.item);
        ASSERT_NE(f, nullptr);
        addPoint(f, "");
        setText(f, "EditPointIndexA", QStringLiteral("55"));
        setText(f, "EditCommonA", QStringLiteral("3"));
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList{c.message});
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 1);
        boxes.setAnswer(platform::ui::Answer::Yes);
        forget(f);
    }
}

TEST_F(LanPointsEditor, ARefusedAutomationIndexIsShownInTheErrorBoxOfTheLanPointsEditor)
{
    struct Case
    {
        const char *item;
        const char *index;
        QString message;
        bool errorBox;
    };
    const Case cases[] = {
        {"SPNormalLan", "77", QStringLiteral("Automation index not unique"), true},
        {"ITNormalLan", "65536", QStringLiteral("Automation index must be between 1 and 65535"),
         true},
        {"MeNormalLan", "77", QStringLiteral("Automation index not unique"), false},
    };
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                 "VALUES (900, 3, 900, 1, 77)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        boxes.clear();
        auto *f = fromMenu<TFormBaseTsLan>(c.item);
        ASSERT_NE(f, nullptr);
        addPoint(f);
        setText(f, "EditAutomIndex", QLatin1String(c.index));
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList{c.message});
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption == QLatin1String("ERROR"), c.errorBox);
        EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 1);
        EXPECT_TRUE(f->IsModified());
        boxes.setAnswer(platform::ui::Answer::Yes);
        forget(f);
    }
}

TEST_F(LanPointsEditor, TheRecordNumberIsEmptyWhileAPointIsAdded)
{
    lanSinglePoint(40);
    auto *f = fromMenu<TFormBaseTsLan>("SPNormalLan");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(recordNumber(f), QStringLiteral("1"));
    addPoint(f);
    EXPECT_EQ(recordNumber(f), QString());
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(recordNumber(f), QStringLiteral("2"));
    // The applied point is shown under its own key: a second Apply updates it.
    setText(f, "EditExtIec", QStringLiteral("99"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT POINT_ADDR FROM LAN_M_SP ORDER BY ID_PT"),
              (std::vector<long long>{3, 99}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 4"), 2);
    // The measurement editor counts the saved records, as every record editor does.
    auto *measures = fromMenu<TFormBaseTsLan>("MeNormalLan");
    addPoint(measures);
    EXPECT_EQ(recordNumber(measures), QStringLiteral("0"));
}

// Mode 2: the LAN points editor edits and writes the addresses of every centre, treated or
// not; the measurement editor only those of the treated ones (see LanFormRules).
TEST_F(LanPointsEditor, UnderModeTwoEveryCentresAddressesAreEditedAndWritten)
{
    plant(1, 2);
    auto *f = fromMenu<TFormBaseTsLan>("SPNormalLan");
    ASSERT_NE(f, nullptr);
    addPoint(f);
    check(f, "CBCentA");
    for (const char *name : {"EditStructAddrB", "EditStructCommB", "EditStructAddrC",
                             "EditStructCommC", "EditStructCommA"})
        EXPECT_TRUE(child<QWidget>(f, name)->isEnabled()) << name;
    setText(f, "EditCommonA", QStringLiteral("6"));
    setText(f, "EditPointIndexB", QStringLiteral("700"));
    setText(f, "EditCommonB", QStringLiteral("7"));
    setText(f, "EditPointIndexC", QStringLiteral("800"));
    setText(f, "EditCommonC", QStringLiteral("8"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT IEC_ADDR * 100 + COMM_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              (std::vector<long long>{106, 70007, 80008}));
    // A common address of 0 is refused on an untreated centre too: its edit is enabled.
    addPoint(f);
    setText(f, "EditCommonA", QStringLiteral("6"));
    setText(f, "EditCommonB", QStringLiteral("0"));
    setText(f, "EditCommonC", QStringLiteral("8"));
    setText(f, "EditAutomIndex", QStringLiteral("5"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"Common address must be 1 to 65534"});
}

// Protocol version 1: the address of the newest point without time tag, on the centre, plus
// one, for both variants, once the table holds a point of the form's variant.
TEST_F(LanPointsEditor, UnderProtocolVersionOneTheNextAddressFollowsTheNewestPointWithoutTimeTag)
{
    struct Case
    {
        const char *name;
        const char *item;
        bool timeTaggedPoint; // the table holds a time-tagged point
        const char *proposedA, *proposedB;
    };
    const Case cases[] = {
        {"Normal", "SPNormalLan", true, "41", "1"},
        {"TimeTagged", "SPWithTimeTagLan", true, "41", "1"},
        {"TimeTaggedWithoutSuch", "SPWithTimeTagLan", false, "1", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM SINGLEPOINTINFORMATION");
        db().execute("DELETE FROM IEC_ADDR_LIST");
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (10, 0), (20, 0)");
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES "
                     "(10, 0, 60, 1), (20, 0, 40, 1)");
        if (c.timeTaggedPoint) {
            db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (30, -1)");
            db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES "
                         "(30, 0, 90, 1), (30, 1, 95, 1)");
        }
        auto *f = fromMenu<TFormBaseTsLan>(c.item);
        ASSERT_NE(f, nullptr);
        addPoint(f);
        EXPECT_EQ(child<QLineEdit>(f, "EditPointIndexA")->text(), QLatin1String(c.proposedA));
        EXPECT_EQ(child<QLineEdit>(f, "EditPointIndexB")->text(), QLatin1String(c.proposedB));
        boxes.setAnswer(platform::ui::Answer::Yes);
        forget(f);
    }
}

// The LAN points editor starts a point with no peer and no treatment at all; the measurement
// editor from those of the point saved last.
TEST_F(LanPointsEditor, AddStartsFromThePeerAndTreatmentOfThePointSavedLastOnlyForMeasures)
{
    static const char *const kBoxes[] = {"CBCentA",  "CBCentB",  "CBCentC",   "CBEventA",
                                         "CBEventB", "CBEventC", "CBSpontA",  "CBSpontB",
                                         "CBSpontC", "CBLocLog", "CBLocPrint"};
    struct Case
    {
        const char *item;
        const char *table; // the table of the treatment columns
        bool carriedOver;
    };
    const Case cases[] = {
        {"SPNormalLan", "SINGLEPOINTINFORMATION", false},
        {"BOWithTimeTagLan", "BITSTRING32BIT", false},
        {"ITNormalLan", "INTEGRATEDTOTALS", false},
        {"MeNormalLan", "LAN_M_ME", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        auto *f = fromMenu<TFormBaseTsLan>(c.item);
        ASSERT_NE(f, nullptr);
        addPoint(f, "10.1.2.3", "11");
        for (const char *box : kBoxes)
            check(f, box);
        for (const char *box : kBoxes)
            ASSERT_TRUE(child<QAbstractButton>(f, box)->isChecked()) << box;
        trigger(f, "Apply");
        ASSERT_EQ(shown(), QStringList());
        trigger(f, "Add");
        EXPECT_EQ(child<QLineEdit>(f, "EditIp")->text(),
                  c.carriedOver ? QStringLiteral("10.1.2.3") : QString());
        for (const char *box : kBoxes)
            EXPECT_EQ(child<QAbstractButton>(f, box)->isChecked(), c.carriedOver) << box;
        // What is shown is what the second point gets.
        setText(f, "EditIp", QStringLiteral("10.1.2.4"));
        setText(f, "EditExtIec", QStringLiteral("12"));
        setText(f, "EditPointIndexA", QStringLiteral("3000"));
        trigger(f, "Apply");
        ASSERT_EQ(shown(), QStringList());
        const std::string treated = std::string("SELECT COUNT(*) FROM ") + c.table +
                                    " WHERE CENTROA <> 0 AND CENTROB <> 0 AND CENTROC <> 0 AND "
                                    "EVENTOCENTROA <> 0 AND EVENTOCENTROC <> 0 AND "
                                    "TRATTLOGLOCALE <> 0 AND TRATTSTAMPALOCALE <> 0";
        EXPECT_EQ(count(treated), c.carriedOver ? 2 : 1);
        forget(f);
    }
}

// Delete follows the state of the shown point: never while a point is being added or edited,
// so the stored point cannot go while the form shows other values.
TEST_F(LanPointsEditor, DeleteIsDisabledWhileAPointIsAddedOrEdited)
{
    const auto deleteEnabled = [](QWidget *f) {
        const bool action = f->findChild<QAction *>(QStringLiteral("Delete"))->isEnabled();
        EXPECT_EQ(child<QAbstractButton>(f, "ButtonDel")->isEnabled(), action);
        return action;
    };
    auto *empty = fromMenu<TFormBaseTsLan>("DPNormalLan");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(deleteEnabled(empty));

    lanSinglePoint(40);
    auto *f = fromMenu<TFormBaseTsLan>("SPNormalLan");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(deleteEnabled(f));
    struct Step
    {
        const char *name;
        std::function<void()> act;
        bool deleteAllowed;
    };
    const Step steps[] = {
        {"Adding", [f] { addPoint(f); }, false},
        {"Applied", [f] { trigger(f, "Apply"); }, true},
        {"EditingTheDescription",
         [f] { child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("Bay 2")); },
         false},
        {"Applied", [f] { trigger(f, "Apply"); }, true},
        {"EditingATreatment", [f] { check(f, "CBCentB"); }, false},
        {"EditingAnAddress", [f] { setText(f, "EditPointIndexA", QStringLiteral("900")); }, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        ASSERT_EQ(shown(), QStringList());
        EXPECT_EQ(deleteEnabled(f), s.deleteAllowed);
    }
    // The command does nothing while disabled: both points stay with their centre rows.
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LAN_M_SP"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO < 3"), 6);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_TRUE(deleteEnabled(f));
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LAN_M_SP"), 1);
    // The measurement editor deletes a point being edited, as every record editor does.
    auto *measures = fromMenu<TFormBaseTsLan>("MeNormalLan");
    addPoint(measures);
    EXPECT_TRUE(deleteEnabled(measures));
}

// The LAN points editor checks the IEC addresses of every centre before any common address;
// the measurement editor each centre's pair in turn.
TEST_F(LanPointsEditor, TheIecAddressesOfEveryCentreAreCheckedBeforeTheCommonAddresses)
{
    struct Case
    {
        const char *item;
        QString message;
        const char *focused;
    };
    // No name: the refusal leaves the focus where it was.
    const Case cases[] = {
        {"SPNormalLan", QStringLiteral("Point index must be 1 to 16777215"), nullptr},
        {"DPWithTimeTagLan", QStringLiteral("Point index must be 1 to 16777215"), nullptr},
        {"MeNormalLan", QStringLiteral("Common address must be 1 to 65534"), "EditStructCommA"},
    };
    plant(1, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        boxes.clear();
        auto *f = fromMenu<TFormBaseTsLan>(c.item);
        ASSERT_NE(f, nullptr);
        addPoint(f);
        for (const char *box : {"CBCentA", "CBCentB", "CBCentC"})
            check(f, box);
        setText(f, "EditCommonA", QStringLiteral("0"));
        setText(f, "EditCommonB", QStringLiteral("2"));
        setText(f, "EditCommonC", QStringLiteral("2"));
        setText(f, "EditPointIndexC", QString());
        QWidget *before = f->focusWidget();
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList{c.message});
        EXPECT_EQ(f->focusWidget(), c.focused ? child<QWidget>(f, c.focused) : before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
        boxes.setAnswer(platform::ui::Answer::Yes);
        forget(f);
    }
}

// Both editors move the focus only for a refused common address or data set; every other
// refusal leaves it, and the page shown, where they were.
TEST_F(LanPointsEditor, OtherRefusalsLeaveTheFocusWhereItIs)
{
    struct Case
    {
        const char *item;
        const char *edit;
        const char *text;
        QString message;
    };
    const Case cases[] = {
        {"SPNormalLan", "EditPointIndexA", "", QStringLiteral("Point index must be 1 to 16777215")},
        {"MeNormalLan", "EditPointIndexA", "",
         QStringLiteral("Range for point index 1..1.677777+07 step 1")},
        {"SPNormalLan", "EditExtIec", "0",
         QStringLiteral("Remote IEC Address must be 1 to 16777215")},
        {"MeNormalLan", "EditExtIec", "0",
         QStringLiteral("Remote IEC Address must be 1 to 16777215")},
        {"SPNormalLan", "EditAutomIndex", "1a",
         QStringLiteral("Automation index must be between 1 and 65535")},
        {"MeNormalLan", "EditAutomIndex", "70000",
         QStringLiteral("Automation index must be between 1 and 65535")},
        {"SPNormalLan", "EditGroup", "17", QStringLiteral("Group must be 1 to 16 or null")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.edit);
        boxes.clear();
        auto *f = fromMenu<TFormBaseTsLan>(c.item);
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        addPoint(f);
        // The measurement editor checks the IEC address of a treated centre only.
        check(f, "CBCentA");
        setText(f, c.edit, QLatin1String(c.text));
        // The peer's address is on the second page of the measurement editor.
        auto *pages = f->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        if (pages)
            pages->setCurrentIndex(1);
        QWidget *ip = child<QWidget>(f, "EditIp");
        ip->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), ip);
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), ip);
        if (pages) {
            EXPECT_EQ(pages->currentIndex(), 1);
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
        boxes.setAnswer(platform::ui::Answer::Yes);
        forget(f);
    }
}

TEST_F(LanPointsEditor, DeletingAPointLeavesTheRowsOfCentresDToF)
{
    struct Case
    {
        const char *item;
        std::vector<long long> centresLeft;
    };
    lanSinglePoint(40);
    db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT, TIPOPUNTO) "
                 "VALUES (5, 41, 0, 4)");
    db().execute("INSERT INTO LAN_M_ME (ID_PT, IP_ADDR, POINT_ADDR) VALUES (5, '10.0.0.2', 9)");
    for (int c = 0; c < 6; ++c)
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                     "VALUES (41, ?, 200, 1, 0)",
                     {c});
    const Case cases[] = {
        {"SPNormalLan", {3, 4, 5}},
        // The measurement editor deletes every row of its point.
        {"MeNormalLan", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        auto *f = fromMenu<TFormBaseTsLan>(c.item);
        ASSERT_NE(f, nullptr);
        const std::string index =
            std::to_string(f->PointTable() == QLatin1String("SINGLEPOINTINFORMATION") ? 40 : 41);
        boxes.setAnswer(platform::ui::Answer::Yes);
        trigger(f, "Delete");
        EXPECT_EQ(column("SELECT CENTRO FROM IEC_ADDR_LIST WHERE ID_PT = " + index +
                         " ORDER BY CENTRO"),
                  c.centresLeft);
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + f->PointTable().toStdString() + " WHERE " +
                        f->PointKeyField().toStdString() + " = " + index),
                  0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + f->LanTable().toStdString()), 0);
        forget(f);
    }
}

} // namespace
} // namespace plantforge::test
