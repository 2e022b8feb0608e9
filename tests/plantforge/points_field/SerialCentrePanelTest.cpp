// The centre panel of the serial point editors: its names and captions, which treatment boxes
// each kind offers and what they store, and the dataset every centre's row gets.
#include "FieldPointFixture.h"

#include "plantforge/points_field/TFormBaseTsSer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>

#include <set>

namespace plantforge::test {
namespace {

class SerialCentrePanel : public FieldPointTest
{
public:
    void SetUp() override
    {
        FieldPointTest::SetUp();
        SessionValues::setCentreMask(0x3f);
    }
    // A new point of editor `item` on the plant's first line of `lineType`, ready to save.
    TFormBaseTsSer *newPoint(const char *item, int lineType)
    {
        if (m_lines.insert(lineType).second) {
            const long long id = line(lineType, 0, 2 + int(m_lines.size()));
            db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, SLV_ADDR_107) "
                         "VALUES (?, 3, 21)",
                         {id});
        }
        auto *f = fromMenu<TFormBaseTsSer>(item);
        if (!f)
            return nullptr;
        trigger(f, "Add");
        auto *lines = child<QComboBox>(f, "CBLine");
        for (int i = 0; i < lines->count() && f->CurrentLineType() != lineType; ++i)
            lines->setCurrentIndex(i);
        if (lineType == 4)
            setText(f, "EditSlaveAddr", QStringLiteral("7"));
        else
            choose(f, "CBSlaveAddr", lineType == 18 ? QStringLiteral("21") : QStringLiteral("3"));
        if (lineType == 18)
            setText(f, "EditCounterId", QStringLiteral("1.8.0"));
        else
            setText(f, "EditPointAddr", QStringLiteral("12"));
        // A threshold, so that an alarm can be saved.
        if (QLineEdit *hh = f->findChild<QLineEdit *>(QStringLiteral("EditHH")))
            hh->setText(QStringLiteral("10"));
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("66"));
        return f;
    }
    // The editor opened again on the saved point, a description typed so that Apply saves.
    TFormBaseTsSer *reopened(const char *item)
    {
        auto *f = fromMenu<TFormBaseTsSer>(item);
        if (f)
            child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("again"));
        return f;
    }
    static QCheckBox *box(QWidget *f, const char *name) { return centre<QCheckBox>(f, name); }
    static QStringList boxesShown(QWidget *f)
    {
        QStringList out;
        QWidget *panel = child<QWidget>(f, "PanelCentreTreat");
        for (const char *name : {"CBEvent", "CheckBoxBckNrm", "CBSpont"}) {
            auto *b = panel->findChild<QCheckBox *>(QLatin1String(name));
            if (b && b->isVisibleTo(f))
                out << b->text() + (b->isChecked() ? QStringLiteral("+") : QString());
        }
        return out;
    }
    std::vector<long long> treats()
    {
        return column("SELECT TREAT FROM IEC_ADDR_LIST ORDER BY CENTRO");
    }

private:
    std::set<int> m_lines;
};

// The centre's common address is EditCommon, the line's EditCommAddr; an alarm kind's alarm
// box is the event box captioned "Alarm", beside "Back Nrm".
TEST_F(SerialCentrePanel, TheCentresControlsCarryTheirNames)
{
    struct Case
    {
        const char *item;
        QStringList boxes;
    };
    const Case cases[] = {
        {"SPNormalSerial", {"CBCent", "CBEvent", "CBLocLog", "CBLocPrint", "CBSpont"}},
        {"MENormalSerial",
         {"CBCent", "CBEvent", "CBLocLog", "CBLocPrint", "CBSpont", "CheckBoxBckNrm"}},
        {"Float1", {"CBCent", "CBEvent", "CBLocLog", "CBLocPrint", "CBSpont", "CheckBoxBckNrm"}},
        {"Normal7", {"CBCent", "CBLocLog", "CBLocPrint"}},
        {"SetpointSerial", {"CBCent", "CBLocLog", "CBLocPrint"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        auto *f = fromMenu<TFormBaseTsSer>(c.item);
        ASSERT_NE(f, nullptr);
        QWidget *panel = child<QWidget>(f, "PanelCentreTreat");
        QStringList names;
        for (const QCheckBox *b : panel->findChildren<QCheckBox *>())
            names << b->objectName();
        names.sort();
        EXPECT_EQ(names, c.boxes);
        EXPECT_NE(centre<QLineEdit>(f, "EditCommon"), nullptr);
        const auto named = f->findChildren<QLineEdit *>(QStringLiteral("EditCommAddr"));
        ASSERT_EQ(named.size(), 1);
        EXPECT_FALSE(panel->isAncestorOf(named[0]));
    }
}

// Integrated totals and IEC 1107 counters have no dataset choice, and still their events.
TEST_F(SerialCentrePanel, AKindWithoutDatasetChoiceOffersEventAndSpontaneous)
{
    struct Case
    {
        const char *item;
        int lineType;
    };
    for (const Case &c : {Case{"ITNormalSerial", 4}, Case{"EnergyCounterIEC11071", 18}}) {
        SCOPED_TRACE(c.item);
        TFormBaseTsSer *f = newPoint(c.item, c.lineType);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(centre<QWidget>(f, "RBBuff")->isVisibleTo(f));
        box(f, "CBCent")->setChecked(true);
        EXPECT_EQ(boxesShown(f), QStringList{"Event"});
        box(f, "CBEvent")->setChecked(true);
        box(f, "CBSpont")->setChecked(true);
        trigger(f, "Apply");
        ASSERT_EQ(shown(), QStringList());
        EXPECT_EQ(treats().front(), 5);
        db().execute("UPDATE IEC_ADDR_LIST SET TREAT = 2 WHERE CENTRO = 0");
        TFormBaseTsSer *again = reopened(c.item);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(boxesShown(again), (QStringList{"Event+", "Spontaneous"}));
        db().execute("DELETE FROM IEC_ADDR_LIST");
    }
}

// A stored code comes back through the alarm boxes: spontaneous transmission goes with the
// alarm only, so a back to normal alone is saved without it.
TEST_F(SerialCentrePanel, AnAlarmKindsSpontaneousGoesWithTheAlarm)
{
    struct Case
    {
        const char *name;
        long long stored;
        QStringList shown;
        long long saved;
    };
    const Case cases[] = {
        {"BackToNormalSpontaneous", 6, {"Alarm", "Back Nrm+"}, 3},
        {"AlarmSpontaneous", 5, {"Alarm+", "Back Nrm", "Spontaneous+"}, 5},
        {"Both", 4, {"Alarm+", "Back Nrm+", "Spontaneous"}, 4},
        {"BothSpontaneous", 7, {"Alarm+", "Back Nrm+", "Spontaneous+"}, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFormBaseTsSer *f = newPoint("Float1", 11);
        ASSERT_NE(f, nullptr);
        box(f, "CBCent")->setChecked(true);
        trigger(f, "Apply");
        ASSERT_EQ(shown(), QStringList());
        db().execute("UPDATE IEC_ADDR_LIST SET TREAT = ? WHERE CENTRO = 0", {c.stored});
        TFormBaseTsSer *again = reopened("Float1");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(boxesShown(again), c.shown);
        trigger(again, "Apply");
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(treats().front(), c.saved);
        // Unchecking the alarm takes the spontaneous transmission with it.
        box(again, "CBEvent")->setChecked(false);
        EXPECT_FALSE(box(again, "CBSpont")->isVisibleTo(again));
        EXPECT_FALSE(box(again, "CBSpont")->isChecked());
        db().execute("DELETE FROM IEC_ADDR_LIST");
        db().execute("DELETE FROM BRIX_M_ME");
        db().execute("DELETE FROM MEASUREDNORMALIZEDVALUE");
    }
}

TEST_F(SerialCentrePanel, ACommandKeepsAStoredCodeWhileCenterTreatmentStaysChecked)
{
    for (const long long stored : {2, 5, 7}) {
        SCOPED_TRACE(stored);
        TFormBaseTsSer *f = newPoint("Normal7", 4);
        ASSERT_NE(f, nullptr);
        box(f, "CBCent")->setChecked(true);
        trigger(f, "Apply");
        ASSERT_EQ(shown(), QStringList());
        db().execute("UPDATE IEC_ADDR_LIST SET TREAT = ? WHERE CENTRO = 0", {stored});
        TFormBaseTsSer *again = reopened("Normal7");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(boxesShown(again), QStringList());
        trigger(again, "Apply");
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(treats().front(), stored);
        // Checked again after unchecking, the centre is plainly treated.
        box(again, "CBCent")->setChecked(false);
        box(again, "CBCent")->setChecked(true);
        trigger(again, "Apply");
        EXPECT_EQ(treats().front(), 1);
        db().execute("DELETE FROM IEC_ADDR_LIST");
        db().execute("DELETE FROM BRIX_C_SC");
        db().execute("DELETE FROM SINGLECOMMAND");
    }
}

// A new point's centres all take the first buffered dataset, whether their tabs were opened or
// not; a saved point keeps the datasets it has.
TEST_F(SerialCentrePanel, EveryCentreGetsItsDatasetByOneRuleWhetherItsTabWasOpenedOrNot)
{
    db().execute("INSERT INTO DATASET_LIST (TYPE, INDX) VALUES (1, 4), (1, 5), (3, 4)");
    const long long firstBuffered =
        count("SELECT ID FROM DATASET_LIST WHERE TYPE = 1 AND INDX = 4");
    const long long secondBuffered =
        count("SELECT ID FROM DATASET_LIST WHERE TYPE = 1 AND INDX = 5");
    const long long unbuffered = count("SELECT ID FROM DATASET_LIST WHERE TYPE = 3");
    struct Case
    {
        const char *item;
        int lineType;
        bool choice; // the dataset controls are shown
    };
    const Case cases[] = {
        {"MENormalSerial", 4, true},
        {"Float1", 11, true},
        {"ITNormalSerial", 4, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        TFormBaseTsSer *f = newPoint(c.item, c.lineType);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(centre<QRadioButton>(f, "RBBuff")->isVisibleTo(f), c.choice);
        EXPECT_EQ(centre<QRadioButton>(f, "RBUnBuff")->isVisibleTo(f), c.choice);
        EXPECT_EQ(centre<QRadioButton>(f, "RBUnBuff")->text(), QStringLiteral("UnBuffered"));
        box(f, "CBCent")->setChecked(true);
        auto *tabs = centre<QTabBar>(f, "TabControlTreat");
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(2);
        trigger(f, "Apply");
        ASSERT_EQ(shown(), QStringList());
        const std::vector<long long> datasets =
            column("SELECT DATASET_ID FROM IEC_ADDR_LIST ORDER BY CENTRO");
        ASSERT_EQ(datasets.size(), std::size_t(CentreSlotCount()));
        EXPECT_EQ(datasets, std::vector<long long>(datasets.size(), firstBuffered));

        // An imported point's datasets survive a save, its centre A's included.
        db().execute("UPDATE IEC_ADDR_LIST SET DATASET_ID = ? WHERE CENTRO = 0", {unbuffered});
        db().execute("UPDATE IEC_ADDR_LIST SET DATASET_ID = ? WHERE CENTRO = 1",
                     {secondBuffered});
        TFormBaseTsSer *again = reopened(c.item);
        ASSERT_NE(again, nullptr);
        trigger(again, "Apply");
        EXPECT_EQ(shown(), QStringList());
        const std::vector<long long> kept =
            column("SELECT DATASET_ID FROM IEC_ADDR_LIST ORDER BY CENTRO");
        ASSERT_GE(kept.size(), 3u);
        EXPECT_EQ(kept[0], unbuffered);
        EXPECT_EQ(kept[1], secondBuffered);
        EXPECT_EQ(kept[2], firstBuffered);
        db().execute("DELETE FROM IEC_ADDR_LIST");
    }
}

// A re-save writes back the stored dataset of every centre the editor did not show, whatever
// it is; the centres shown go through their tabs, which offer the first buffered index for a
// dataset the lists do not hold.
TEST_F(SerialCentrePanel, AResaveKeepsTheDatasetsOfTheCentresNotShown)
{
    db().execute("INSERT INTO DATASET_LIST (TYPE, INDX) VALUES (1, 4), (1, 5), (2, 7)");
    const long long firstBuffered =
        count("SELECT ID FROM DATASET_LIST WHERE TYPE = 1 AND INDX = 4");
    const long long secondBuffered =
        count("SELECT ID FROM DATASET_LIST WHERE TYPE = 1 AND INDX = 5");
    // A kind none of these editors lists.
    const long long unlisted = count("SELECT ID FROM DATASET_LIST WHERE TYPE = 2");
    constexpr long long kNoRow = 9999;
    constexpr long long kNull = -999; // how column() reads a NULL
    // Centres A to F as stored; C is opened before Apply, A is shown when the editor opens.
    const std::vector<long long> stored = {kNoRow, unlisted, kNoRow, 0, kNull, secondBuffered};
    const std::vector<long long> saved = {firstBuffered, unlisted, firstBuffered, 0, 0,
                                          secondBuffered};
    struct Case
    {
        const char *item;
        int lineType;
    };
    const Case cases[] = {{"MENormalSerial", 4}, {"Float1", 11}, {"ITNormalSerial", 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        TFormBaseTsSer *f = newPoint(c.item, c.lineType);
        ASSERT_NE(f, nullptr);
        box(f, "CBCent")->setChecked(true);
        trigger(f, "Apply");
        ASSERT_EQ(shown(), QStringList());
        for (int centre = 0; centre < 6; ++centre) {
            if (stored[centre] == kNull)
                db().execute("UPDATE IEC_ADDR_LIST SET DATASET_ID = NULL WHERE CENTRO = ?",
                             {centre});
            else
                db().execute("UPDATE IEC_ADDR_LIST SET DATASET_ID = ? WHERE CENTRO = ?",
                             {stored[centre], centre});
        }
        TFormBaseTsSer *again = reopened(c.item);
        ASSERT_NE(again, nullptr);
        centre<QTabBar>(again, "TabControlTreat")->setCurrentIndex(2);
        // The opened centre shows the first buffered index for a dataset there is not.
        EXPECT_TRUE(centre<QRadioButton>(again, "RBBuff")->isChecked());
        EXPECT_EQ(centre<QComboBox>(again, "CBDataSetIndx")->currentText(), QStringLiteral("4"));
        trigger(again, "Apply");
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(column("SELECT DATASET_ID FROM IEC_ADDR_LIST ORDER BY CENTRO"), saved);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE DATASET_ID IS NULL"), 0);
        db().execute("DELETE FROM IEC_ADDR_LIST");
    }
}

} // namespace
} // namespace plantforge::test
