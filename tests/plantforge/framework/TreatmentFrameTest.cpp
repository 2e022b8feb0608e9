// The treatment frame and its pending points on a copy of the template.
#include "PlantFixture.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/framework/TFrameDataProc.h"
#include "plant/Coverage.h"
#include "plant/PointKinds.h"
#include "platform/core/Error.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace plantforge::test {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxHook;

constexpr char kSP[] = "SINGLEPOINTINFORMATION";
constexpr char kSC[] = "SINGLECOMMAND";
constexpr char kMNV[] = "MEASUREDNORMALIZEDVALUE";

class TreatmentFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SessionValues::reset();
        SessionValues::setProtocolVersion(2);
        SessionValues::setCentreMask(0x1);
    }
    void TearDown() override
    {
        m_frames.clear();
        SessionValues::reset();
    }

    void setPlant(int protVers, int identification)
    {
        plant.db().execute("UPDATE PARAMETRI_GENERALI SET ProtVers = ?, Tipo_Identificazione = ?",
                           {protVers, identification});
    }
    TFrameDataProc *frame()
    {
        m_frames.push_back(std::make_unique<TFrameDataProc>(plant.db()));
        return m_frames.back().get();
    }
    // A stored single point with one IEC_ADDR_LIST row per given centre.
    void storePoint(const char *table, int index, bool wtt, std::vector<int> iecPerCentre,
                    int comm = 1, int autom = 0)
    {
        const std::string column =
            PointKindTable::IndexColumnOf(QLatin1String(table)).toStdString();
        plant.db().execute(std::string("INSERT INTO ") + table + " (" + column +
                               ", WTT, Descrizione) VALUES (?, ?, 'stored')",
                           {index, wtt});
        for (std::size_t c = 0; c < iecPerCentre.size(); ++c) {
            if (iecPerCentre[c] < 0)
                continue;
            plant.db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, "
                               "TIPO_PT, AUTOM_INDX, TREAT, DATASET_ID) VALUES (?,?,?,?,1,?,1,0)",
                               {index, iecPerCentre[c], comm, static_cast<int>(c), autom});
        }
    }
    template <class W> static W *child(TFrameDataProc *f, const char *name)
    {
        W *w = f->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void setText(TFrameDataProc *f, const char *edit, const QString &t)
    {
        child<QLineEdit>(f, edit)->setText(t);
    }
    static void showCentre(TFrameDataProc *f, int c)
    {
        child<QTabBar>(f, "TabControlTreat")->setCurrentIndex(c);
    }
    long long count(const std::string &sql) { return plant.count(sql); }

    PlantFixture plant;
    std::vector<std::unique_ptr<TFrameDataProc>> m_frames;
};

TEST_F(TreatmentFrameTest, PointIndexesAreConsecutiveAcrossTwoFrames)
{
    TFrameDataProc *first = frame();
    TFrameDataProc *second = frame();
    const int a = first->NewPoint(kSP, false, 0, QStringLiteral("line status"));
    const int b = second->NewPoint(kSC, false, 0, QStringLiteral("general interrogation"));
    EXPECT_EQ(b, a + 1);
    // Under protocol version 2 the pending first point holds the first free address.
    EXPECT_EQ(TFrameDataProc::PendingPoints().at(a).iecAddresses[1], "1");
    EXPECT_EQ(TFrameDataProc::PendingPoints().at(b).iecAddresses[1], "2");
    m_frames.clear();
    EXPECT_TRUE(TFrameDataProc::PendingPoints().empty()); // the last frame empties the map
}

TEST_F(TreatmentFrameTest, NextIecAddressSkipsTheReservedRange)
{
    struct Case
    {
        const char *name;
        int protVers;
        std::vector<std::pair<bool, int>> storedSinglePoints; // (WTT, IEC address on centre A)
        bool timeTagged;
        int expected;
    };
    const Case cases[] = {
        {"v2 after 200000", 2, {{false, 200000}}, false, 200065},
        {"v2 only reserved apart from 150",
         2,
         {{false, 200001}, {false, 200064}, {false, 150}},
         false,
         151},
        {"v1 time tagged after 200000", 1, {{true, 200000}, {false, 200000}}, true, 200065},
        {"v1 untagged after 200000", 1, {{true, 200000}, {false, 200000}}, false, 200001},
        {"v1 time tagged ignores the reserved range", 1, {{true, 200010}, {true, 99}}, true, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plant.db().execute("DELETE FROM IEC_ADDR_LIST");
        plant.db().execute("DELETE FROM SINGLEPOINTINFORMATION");
        setPlant(c.protVers, 2);
        int index = 1000;
        for (const auto &[wtt, iec] : c.storedSinglePoints)
            storePoint(kSP, ++index, wtt, {iec});
        TFrameDataProc *f = frame();
        EXPECT_EQ(f->NextIecAddress(0, kSP, QStringLiteral("INDICESPI"), c.timeTagged), c.expected);
    }
}

TEST_F(TreatmentFrameTest, PendingAddressesCountUnlessDeleted)
{
    TFrameDataProc *other = frame();
    const int p = other->NewPoint(kSP, false, 0, {});
    ASSERT_TRUE(other->LoadPoint(p));
    showCentre(other, 1);
    setText(other, "EditPointIndex", QStringLiteral("300"));
    other->StoreShownCentre();
    TFrameDataProc *f = frame();
    EXPECT_EQ(f->NextIecAddress(1, kSP, QStringLiteral("INDICESPI"), false), 301);
    other->MarkPointDeleted(p);
    EXPECT_EQ(f->NextIecAddress(1, kSP, QStringLiteral("INDICESPI"), false), 1);
}

TEST_F(TreatmentFrameTest, ValidationShowsTheMessageOfTheFirstFailedCheck)
{
    struct Case
    {
        const char *name;
        int identification;
        bool treatA;
        const char *iecA;
        const char *commA;
        const char *commB; // nullptr: leave centre B as allocated
        const char *autom;
        const char *message; // nullptr: valid
        const char *caption;
    };
    // clang-format off
    const Case cases[] = {
        {"valid", 2, true, "5", "1", nullptr, "",
         nullptr, nullptr},
        {"IEC 0 on a treated centre", 2, true, "0", "1", nullptr, "",
         "Range for point index 1..1.677777+07 step 1", nullptr},
        {"IEC above 24 bits", 2, true, "16777216", "1", nullptr, "",
         "Range for point index 1..1.677777+07 step 1", nullptr},
        {"IEC 0 untreated under type 1", 1, false, "0", "4", "0", "",
         nullptr, nullptr},
        {"common 65534 passes", 2, true, "5", "65534", nullptr, "",
         nullptr, nullptr},
        {"common 65535 refused", 2, true, "5", "65535", nullptr, "",
         "Common address must be 1 to 65534", nullptr},
        {"common 0 refused per centre", 2, true, "5", "0", nullptr, "",
         "Common address must be 1 to 65534", nullptr},
        {"common 0 on B under type 1", 1, true, "5", "3", "0", "",
         nullptr, nullptr},
        {"common 0 on A under type 1", 1, true, "5", "0", nullptr, "",
         "Common address must be 1 to 65534", nullptr},
        {"nothing treated and no index", 2, false, "5", "1", nullptr, "",
         "Point not well defined", nullptr},
        {"automation index alone defines it", 2, false, "5", "1", nullptr, "12",
         nullptr, nullptr},
        {"automation index 70000 passes", 2, true, "5", "1", nullptr, "70000",
         nullptr, nullptr},
        {"automation index past 24 bits", 2, true, "5", "1", nullptr, "16777216",
         "Automation index must be between 1 and 65535", nullptr},
        {"automation index in use", 2, true, "5", "1", nullptr, "44",
         "Automation index not unique", nullptr},
        {"IEC address of a stored point", 2, true, "77", "9", nullptr, "",
         "Point Index not unique", "ERROR"},
        {"same number as a pending point", 2, true, "0300", "1", nullptr, "",
         "Point Index not unique", "ERROR"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_frames.clear();
        plant.db().execute("DELETE FROM IEC_ADDR_LIST");
        plant.db().execute("DELETE FROM SINGLEPOINTINFORMATION");
        setPlant(2, c.identification);
        storePoint(kSP, 500, false, {77}, 9, 44);
        TFrameDataProc *pendingOther = frame();
        const int o = pendingOther->NewPoint(kSP, false, 0, {});
        ASSERT_TRUE(pendingOther->LoadPoint(o));
        child<QCheckBox>(pendingOther, "CBCent")->setChecked(true);
        setText(pendingOther, "EditPointIndex", QStringLiteral("300"));
        setText(pendingOther, "EditCommAddr", QStringLiteral("1"));
        pendingOther->StoreShownCentre();

        TFrameDataProc *f = frame();
        const int p = f->NewPoint(kSP, false, 0, {});
        ASSERT_TRUE(f->LoadPoint(p));
        if (c.commB) {
            showCentre(f, 1);
            setText(f, "EditCommAddr", QLatin1String(c.commB));
            setText(f, "EditPointIndex", QStringLiteral("6"));
            showCentre(f, 0);
        }
        child<QCheckBox>(f, "CBCent")->setChecked(c.treatA);
        setText(f, "EditPointIndex", QLatin1String(c.iecA));
        setText(f, "EditCommAddr", QLatin1String(c.commA));
        setText(f, "EditAutomIndex", QLatin1String(c.autom));
        f->StoreShownCentre();
        MessageBoxHook boxes(Answer::Ok);
        EXPECT_EQ(f->ValidateCurrentPoint(), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].text, QLatin1String(c.message));
            if (c.caption) {
                EXPECT_EQ(boxes.boxes()[0].caption, QLatin1String(c.caption));
            }
        } else {
            EXPECT_TRUE(boxes.boxes().empty());
        }
    }
}

// A text pasted past the key filter into an address or index edit is refused unless all of it
// is a whole number.
TEST_F(TreatmentFrameTest, ValidationRefusesEveryTextThatIsNoWholeNumber)
{
    struct Field
    {
        const char *edit;
        const char *message;
    };
    const Field fields[] = {
        {"EditPointIndex", "Range for point index 1..1.677777+07 step 1"},
        {"EditCommAddr", "Common address must be 1 to 65534"},
        {"EditAutomIndex", "Automation index must be between 1 and 65535"},
    };
    setPlant(2, 2);
    TFrameDataProc *f = frame();
    const int p = f->NewPoint(kSP, false, 0, {});
    ASSERT_TRUE(f->LoadPoint(p));
    child<QCheckBox>(f, "CBCent")->setChecked(true);
    for (const Field &field : fields) {
        SCOPED_TRACE(field.edit);
        for (const auto &[name, text] : support::notWholeNumbers()) {
            SCOPED_TRACE(name);
            setText(f, "EditPointIndex", QStringLiteral("5"));
            setText(f, "EditCommAddr", QStringLiteral("1"));
            setText(f, "EditAutomIndex", QString());
            setText(f, field.edit, text);
            f->StoreShownCentre();
            MessageBoxHook boxes(Answer::Ok);
            EXPECT_FALSE(f->ValidateCurrentPoint());
            EXPECT_EQ(support::boxTexts(boxes), QStringList{QLatin1String(field.message)});
        }
    }
}

TEST_F(TreatmentFrameTest, ProtocolVersion1ChecksAddressesPerTableAndTimeTag)
{
    SessionValues::setProtocolVersion(1);
    setPlant(1, 2);
    storePoint(kSP, 500, false, {77}, 9);
    struct Case
    {
        const char *name;
        bool timeTagged;
        bool valid;
    };
    const Case cases[] = {{"same time tag", false, false}, {"other time tag", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFrameDataProc *f = frame();
        const int p = f->NewPoint(kSP, c.timeTagged, 0, {});
        ASSERT_TRUE(f->LoadPoint(p));
        child<QCheckBox>(f, "CBCent")->setChecked(true);
        setText(f, "EditPointIndex", QStringLiteral("77"));
        setText(f, "EditCommAddr", QStringLiteral("9"));
        f->StoreShownCentre();
        MessageBoxHook boxes(Answer::Ok);
        EXPECT_EQ(f->ValidateCurrentPoint(), c.valid);
        EXPECT_EQ(boxes.boxes().size(), c.valid ? 0u : 1u);
        f->MarkCurrentPointDeleted();
    }
}

TEST_F(TreatmentFrameTest, ValidationWithoutAPointIsTrueAndSilent)
{
    MessageBoxHook boxes(Answer::Ok);
    EXPECT_TRUE(frame()->ValidateCurrentPoint());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(TreatmentFrameTest, ChangedAutomationIndexIsCheckedEvenAfterTheCentreWasStored)
{
    storePoint(kSP, 500, false, {77, 78, 79, 80, 81, 82}, 9, 44);
    storePoint(kSP, 501, false, {90, 91, 92, 93, 94, 95}, 9, 45);
    TFrameDataProc *f = frame();
    ASSERT_TRUE(f->LoadPoint(501));
    setText(f, "EditAutomIndex", QStringLiteral("44"));
    f->StoreShownCentre();
    MessageBoxHook boxes(Answer::Ok);
    EXPECT_FALSE(f->ValidateCurrentPoint());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Automation index not unique");
    // Its own stored index written as "045" is no change.
    setText(f, "EditAutomIndex", QStringLiteral("045"));
    f->StoreShownCentre();
    EXPECT_TRUE(f->ValidateCurrentPoint());
}

TEST_F(TreatmentFrameTest, WritesExactlyTheRowsOfNewUpdatedAndDeletedPoints)
{
    setPlant(2, 2);
    plant.db().execute("INSERT INTO DATASET_LIST (ID, INDX, TYPE) VALUES (7, 1, 1)");
    storePoint(kSP, 600, false, {10, 11, 12, 13, 14, -1}, 2, 0); // no row for centre F
    storePoint(kSP, 601, false, {20, 21, 22, 23, 24, 25}, 2, 0);
    TFrameDataProc *f = frame();

    const int fresh = f->NewPoint(kSP, true, 12, QStringLiteral("new one"));
    ASSERT_TRUE(f->LoadPoint(fresh));
    child<QCheckBox>(f, "CBCent")->setChecked(true);
    child<QCheckBox>(f, "CBEvent")->setChecked(true);
    child<QCheckBox>(f, "CBSpont")->setChecked(true);
    child<QCheckBox>(f, "CBLocLog")->setChecked(true);
    setText(f, "EditPointIndex", QStringLiteral("300"));
    setText(f, "EditCommAddr", QStringLiteral("4"));
    f->StoreShownCentre();

    ASSERT_TRUE(f->LoadPoint(600));
    showCentre(f, 5);
    child<QCheckBox>(f, "CBCent")->setChecked(true);
    setText(f, "EditPointIndex", QStringLiteral("15"));
    setText(f, "EditDescr", QStringLiteral("renamed"));
    f->StoreShownCentre();
    showCentre(f, 0);

    ASSERT_TRUE(f->LoadPoint(601));
    f->MarkPointDeleted(601);
    const int dropped = f->NewPoint(kSP, false, 0, QStringLiteral("dropped"));
    f->MarkPointDeleted(dropped);

    f->WritePendingPoints();

    EXPECT_TRUE(TFrameDataProc::PendingPoints().empty());
    // The new point: its row and six centre rows.
    platform::db::Statement point = plant.db().prepare(
        "SELECT TIPOPUNTO, WTT, TrattLogLocale, TrattStampaLocale, Descrizione FROM "
        "SINGLEPOINTINFORMATION WHERE INDICESPI = ?");
    point.bind(1, fresh);
    ASSERT_TRUE(point.step());
    EXPECT_EQ(point.column(0).toInt(), 12);
    EXPECT_EQ(point.column(1).toInt(), -1);
    EXPECT_EQ(point.column(2).toInt(), -1);
    EXPECT_EQ(point.column(3).toInt(), 0);
    EXPECT_EQ(point.column(4).toText(), "new one");
    platform::db::Statement rows = plant.db().prepare(
        "SELECT CENTRO, IEC_ADDR, COMM_ADDR, TIPO_PT, TREAT, DATASET_ID FROM IEC_ADDR_LIST "
        "WHERE ID_PT = ? ORDER BY CENTRO");
    rows.bind(1, fresh);
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.column(1).toInt(), 300);
    EXPECT_EQ(rows.column(2).toInt(), 4);
    EXPECT_EQ(rows.column(3).toInt(), 0); // protocol version 2
    EXPECT_EQ(rows.column(4).toInt(), 5); // treated, event, spontaneous
    EXPECT_EQ(rows.column(5).toInt(), 7);
    int centreRows = 1;
    while (rows.step()) {
        ++centreRows;
        EXPECT_EQ(rows.column(4).toInt(), 0);
    }
    EXPECT_EQ(centreRows, 6);
    // The updated point keeps its rows and gains the missing centre F.
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 600"), 6);
    EXPECT_EQ(count("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 600 AND CENTRO = 5"), 15);
    EXPECT_EQ(count("SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = 600 AND CENTRO = 5"), 1);
    EXPECT_EQ(count("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 600 AND CENTRO = 2"), 12);
    EXPECT_EQ(plant.db()
                  .scalar("SELECT Descrizione FROM SINGLEPOINTINFORMATION WHERE "
                          "INDICESPI = 600")
                  .toText(),
              "renamed");
    // The deleted point is gone; the new-then-deleted one never reached the plant.
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 601"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 601"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 12);
}

TEST_F(TreatmentFrameTest, TreatCodeFollowsTheTableAndTheFlags)
{
    struct Case
    {
        const char *table;
        bool event;
        bool spont;
        int treat;
    };
    const Case cases[] = {{kMNV, true, true, 7},
                          {kSP, true, true, 5},
                          {kMNV, true, false, 4},
                          {kSP, true, false, 2},
                          {kSP, false, false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + (c.event ? " event" : "") + (c.spont ? " spont" : ""));
        plant.db().execute("DELETE FROM IEC_ADDR_LIST");
        TFrameDataProc *f = frame();
        const int p = f->NewPoint(QLatin1String(c.table), false, 0, {});
        ASSERT_TRUE(f->LoadPoint(p));
        child<QCheckBox>(f, "CBCent")->setChecked(true);
        child<QCheckBox>(f, "CBEvent")->setChecked(c.event);
        child<QCheckBox>(f, "CBSpont")->setChecked(c.spont);
        f->StoreShownCentre();
        f->WritePendingPoints();
        platform::db::Statement st =
            plant.db().prepare("SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = ? AND CENTRO = 0");
        st.bind(1, p);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.column(0).toInt(), c.treat);
    }
}

TEST_F(TreatmentFrameTest, CentreRowsCarryTheIecTypeUnderProtocolVersion1)
{
    SessionValues::setProtocolVersion(1);
    TFrameDataProc *f = frame();
    const int p = f->NewPoint(kSP, true, 0, {});
    f->WritePendingPoints();
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE TIPO_PT = 2 AND ID_PT = " +
                    std::to_string(p)),
              6);
}

TEST_F(TreatmentFrameTest, FailedWriteRollsBackAndKeepsThePendingPoints)
{
    plant.db().executeScript(
        "CREATE TRIGGER refuse_f BEFORE INSERT ON IEC_ADDR_LIST WHEN NEW.CENTRO = 5 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    TFrameDataProc *f = frame();
    const int p = f->NewPoint(kSP, false, 0, QStringLiteral("kept"));
    EXPECT_THROW(f->WritePendingPoints(), platform::DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    ASSERT_EQ(TFrameDataProc::PendingPoints().count(p), 1u);
    EXPECT_TRUE(TFrameDataProc::PendingPoints().at(p).isNew);

    plant.db().executeScript("DROP TRIGGER refuse_f");
    // The owning form's own rows fail: the points are rolled back with them.
    EXPECT_THROW(f->WritePendingPoints([] { throw platform::Error("line row refused"); }),
                 platform::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
    EXPECT_EQ(TFrameDataProc::PendingPoints().count(p), 1u);

    f->WritePendingPoints(
        [this] { plant.db().execute("UPDATE PARAMETRI_GENERALI SET NumCelle = 3"); });
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
    EXPECT_EQ(count("SELECT NumCelle FROM PARAMETRI_GENERALI"), 3);
    EXPECT_TRUE(TFrameDataProc::PendingPoints().empty());
}

TEST_F(TreatmentFrameTest, IdentificationTypeDecidesAddressControlsAndCopies)
{
    struct Case
    {
        const char *name;
        int identification;
        bool iecEnabledOnA, commonEnabledOnA, iecEnabledOnB, commonEnabledOnB;
        const char *commOnBAfterStore; // centre B's common address after storing tab A
        const char *iecOnBAfterStore;
    };
    const Case cases[] = {
        {"type 0", 0, true, false, false, false, "5", "1234"},
        {"type 1", 1, true, true, false, false, "7", "1234"},
        {"type 2", 2, true, true, true, true, "5", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_frames.clear();
        plant.db().execute("DELETE FROM IEC_ADDR_LIST");
        setPlant(2, c.identification);
        // Centre B allocates common address 5 from an existing row of that centre.
        plant.db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO) "
                           "VALUES (900, 200002, 5, 1)");
        TFrameDataProc *f = frame();
        const int p = f->NewPoint(kSP, false, 0, {});
        ASSERT_TRUE(f->LoadPoint(p));
        child<QCheckBox>(f, "CBCent")->setChecked(true);
        EXPECT_EQ(child<QLineEdit>(f, "EditStructAddr")->isEnabled(), c.iecEnabledOnA);
        EXPECT_EQ(child<QLineEdit>(f, "EditStructComm")->isEnabled(), c.commonEnabledOnA);
        setText(f, "EditCommAddr", QStringLiteral("7"));
        setText(f, "EditPointIndex", QStringLiteral("1234"));
        showCentre(f, 1);
        child<QCheckBox>(f, "CBCent")->setChecked(true);
        EXPECT_EQ(child<QLineEdit>(f, "EditStructAddr")->isEnabled(), c.iecEnabledOnB);
        EXPECT_EQ(child<QLineEdit>(f, "EditStructComm")->isEnabled(), c.commonEnabledOnB);
        const TDataprocRec &r = TFrameDataProc::PendingPoints().at(p);
        EXPECT_EQ(r.commonAddresses[1], c.commOnBAfterStore);
        EXPECT_EQ(r.iecAddresses[1], c.iecOnBAfterStore);
        EXPECT_EQ(r.iecAddresses[0], "1234");
        EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), c.iecOnBAfterStore);
    }
}

TEST_F(TreatmentFrameTest, ClearingCentreTreatmentUnderType2DisablesTheAddresses)
{
    setPlant(2, 2);
    TFrameDataProc *f = frame();
    const int p = f->NewPoint(kSP, false, 0, {});
    ASSERT_TRUE(f->LoadPoint(p));
    auto *cent = child<QCheckBox>(f, "CBCent");
    auto *event = child<QCheckBox>(f, "CBEvent");
    auto *spont = child<QCheckBox>(f, "CBSpont");
    cent->setChecked(true);
    event->setChecked(true);
    spont->setChecked(true);
    EXPECT_FALSE(event->isHidden());
    EXPECT_FALSE(spont->isHidden());
    cent->setChecked(false);
    EXPECT_TRUE(event->isHidden());
    EXPECT_FALSE(event->isChecked());
    EXPECT_FALSE(spont->isChecked());
    EXPECT_TRUE(spont->isHidden());
    EXPECT_FALSE(child<QLineEdit>(f, "EditStructAddr")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "EditStructComm")->isEnabled());
}

TEST_F(TreatmentFrameTest, SpontaneousOnlyForCentresInTheCentreMask)
{
    SessionValues::setCentreMask(0x4); // centre C only
    TFrameDataProc *f = frame();
    const int p = f->NewPoint(kSP, false, 0, {});
    ASSERT_TRUE(f->LoadPoint(p));
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        showCentre(f, c);
        child<QCheckBox>(f, "CBCent")->setChecked(true);
        child<QCheckBox>(f, "CBEvent")->setChecked(true);
        EXPECT_EQ(child<QCheckBox>(f, "CBSpont")->isHidden(), c != 2);
    }
}

TEST_F(TreatmentFrameTest, CommandPointShowsModalityAndNoDatasets)
{
    TFrameDataProc *f = frame();
    const int p = f->NewPoint(kSC, false, 0, QStringLiteral("cmd"));
    ASSERT_TRUE(f->LoadPoint(p));
    EXPECT_FALSE(child<QComboBox>(f, "CBModality")->isHidden());
    EXPECT_TRUE(child<QLabel>(f, "LabelDset")->isHidden());
    EXPECT_TRUE(child<QComboBox>(f, "CBDataSetIndx")->isHidden());
    child<QCheckBox>(f, "CBCent")->setChecked(true);
    EXPECT_TRUE(child<QCheckBox>(f, "CBEvent")->isHidden());
    child<QComboBox>(f, "CBModality")->setCurrentIndex(1);
    f->StoreShownCentre();
    f->WritePendingPoints();
    EXPECT_EQ(count("SELECT Modalita FROM SINGLECOMMAND WHERE INDICESC = " + std::to_string(p)), 1);
    EXPECT_EQ(count("SELECT SUM(DATASET_ID) FROM IEC_ADDR_LIST"), 0);
}

TEST_F(TreatmentFrameTest, PointWithoutDatasetShowsNoIndexAndKeepsIt)
{
    plant.db().execute("INSERT INTO DATASET_LIST (ID, INDX, TYPE) VALUES (6, 2, 2)");
    TFrameDataProc *f = frame();
    const int p = f->NewPoint(kSP, false, 0, {});
    EXPECT_EQ(TFrameDataProc::PendingPoints().at(p).datasets[0], 0);
    ASSERT_TRUE(f->LoadPoint(p));
    EXPECT_EQ(child<QComboBox>(f, "CBDataSetIndx")->currentIndex(), -1);
    EXPECT_TRUE(child<QRadioButton>(f, "RBBuff")->isChecked());
    f->StoreShownCentre();
    EXPECT_EQ(TFrameDataProc::PendingPoints().at(p).datasets[0], 0);
}

TEST_F(TreatmentFrameTest, DatasetIndexIsChosenByTypeAndWholeText)
{
    plant.db().execute("INSERT INTO DATASET_LIST (ID, INDX, TYPE) VALUES (3, 1, 1), "
                       "(4, 12, 1), (5, 12, 2), (6, 2, 2)");
    TFrameDataProc *f = frame();
    const int p = f->NewPoint(kSP, false, 0, {});
    EXPECT_EQ(TFrameDataProc::PendingPoints().at(p).datasets[0], 3);
    ASSERT_TRUE(f->LoadPoint(p));
    auto *index = child<QComboBox>(f, "CBDataSetIndx");
    EXPECT_EQ(index->currentText(), "1");
    EXPECT_TRUE(child<QRadioButton>(f, "RBBuff")->isChecked());
    index->setCurrentIndex(index->findText(QStringLiteral("12")));
    f->StoreShownCentre();
    EXPECT_EQ(TFrameDataProc::PendingPoints().at(p).datasets[0], 4);
    child<QRadioButton>(f, "RBUnBuff")->setChecked(true); // buffered with priority
    f->StoreShownCentre();
    EXPECT_EQ(TFrameDataProc::PendingPoints().at(p).datasets[0], 5);
}

TEST_F(TreatmentFrameTest, EngineerChangesNotifyButTabChangesAndLettersDoNot)
{
    TFrameDataProc *f = frame();
    int calls = 0;
    f->OnPointChanged = [&calls](TFrameDataProc *) { ++calls; };
    const int p = f->NewPoint(kSP, false, 0, {});
    ASSERT_TRUE(f->LoadPoint(p));
    EXPECT_EQ(calls, 0);
    showCentre(f, 3);
    EXPECT_EQ(calls, 0);
    child<QCheckBox>(f, "CBLocPrint")->click();
    EXPECT_EQ(calls, 1);
    auto *autom = child<QLineEdit>(f, "EditAutomIndex");
    autom->setText(QString());
    calls = 0;
    QTest::keyClicks(autom, QStringLiteral("a"));
    EXPECT_EQ(autom->text(), "");
    EXPECT_EQ(calls, 0);
    QTest::keyClicks(autom, QStringLiteral("7"));
    EXPECT_EQ(autom->text(), "7");
    EXPECT_EQ(calls, 1);
}

TEST_F(TreatmentFrameTest, MissingPointLeavesTheFrameEmptyAndDisabled)
{
    TFrameDataProc *f = frame();
    EXPECT_FALSE(f->LoadPoint(4242));
    EXPECT_EQ(f->CurrentPoint(), 0);
    EXPECT_FALSE(child<QCheckBox>(f, "CBCent")->isEnabled());
    EXPECT_EQ(f->FindPointTable(4242), "");
    EXPECT_EQ(f->GetPointIecType(4242), 0);
    EXPECT_EQ(f->GetPointRowId(4242), 0);
    EXPECT_THROW(f->NewPoint(QStringLiteral("singlepointinformation"), false, 0, {}),
                 platform::Error);
}

TEST_F(TreatmentFrameTest, KindTableLooksUpTablesExactly)
{
    EXPECT_EQ(PointKindTable::KindRowOf(QStringLiteral("singlepointinformation")), -1);
    EXPECT_EQ(PointKindTable::IecTypeOf(QStringLiteral("DOUBLECOMMAND"), false), 14);
    EXPECT_EQ(PointKindTable::IecTypeOf(QStringLiteral("REGULATINGSTEPCOMMAND"), false), 15);
    EXPECT_EQ(PointKindTable::IecTypeOf(kSP, true), 2);
    EXPECT_EQ(PointKindTable::DatasetTypeOf(true, kSP), 1);
    EXPECT_EQ(PointKindTable::DatasetTypeOf(false, kSP), 2);
    EXPECT_EQ(PointKindTable::IecTypeOf(kMNV, true), 6);
    EXPECT_EQ(PointKindTable::DatasetTypeOf(false, kMNV), 3);
    EXPECT_EQ(PointKindTable::IndexColumnOf(QStringLiteral("TELECOMANDOSTEP")), "INDICERSC");
}

TEST_F(TreatmentFrameTest, KindTableHasOneRowForEachCatalogueKindInSearchOrder)
{
    const plant::Coverage c = plant::CompareCodes(
        plant::CodesOf(std::span<const plant::PointKind>(plant::kPointKinds), &plant::PointKind::code),
        PointKindTable::FrameCodes());
    EXPECT_TRUE(c.complete());
    // The search by point index tries the tables in this order, with these keys.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"SINGLEPOINTINFORMATION", "INDICESPI"}, {"BITSTRING32BIT", "INDICEBITS"},
        {"BITSTRING32BIT_OUTPUT", "INDICEBITOUT"}, {"DOUBLEPOINTINFORMATION", "INDICEDPI"},
        {"DOUBLECOMMAND", "INDICEDC"}, {"INTEGRATEDTOTALS", "INDICEIT"},
        {"MEASUREDNORMALIZEDVALUE", "INDICEMNV"}, {"REGULATINGSTEPCOMMAND", "INDICERSC"},
        {"SINGLECOMMAND", "INDICESC"}, {"STEPPOSITIONINFORMATION", "INDICESTPI"},
        {"TELECOMANDOSTEP", "INDICERSC"}, {"SETPOINTCOMMAND", "INDICESPC"},
        {"MEASUREDFLOATINGVALUE", "INDICEMFV"}, {"EVENTOFPROTECTIONEQUIP", "INDICEEPE"}};
    ASSERT_EQ(PointKindTable::kRowCount, int(expected.size()));
    for (int i = 0; i < PointKindTable::kRowCount; ++i) {
        EXPECT_EQ(PointKindTable::row(i).table, expected[i].first) << i;
        EXPECT_EQ(PointKindTable::row(i).indexColumn, expected[i].second) << i;
    }
    EXPECT_EQ(PointKindTable::IecTypeOf(QStringLiteral("TELECOMANDOSTEP"), false), 0);
    EXPECT_TRUE(PointKindTable::UsesCommandForm(QStringLiteral("MEASUREDFLOATINGVALUE")));
    EXPECT_EQ(PointKindTable::IecTypeOf(QStringLiteral("STEPPOSITIONINFORMATION"), false), 8);
}

} // namespace
} // namespace plantforge::test
