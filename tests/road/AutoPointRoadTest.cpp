// An automation point made in its editor and a point of the IED import edited in its IEC 61850
// editor, both opened as their menu items open them, compiled by dbpush's Download and sent to
// the simulated RTU: each reaches its point table as an automation point (origin 30) with its
// number, group and description.
#include "road/RoadSupport.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/points_auto/AutoPointEditors.h"
#include "plantforge/shell/MenuTree.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <string>

namespace {

using road::ImageReader;
using road::named;
using road::type;
using road::centre;

class AutoPointRoadTest : public road::RoadTest
{
protected:
    AutoPointRoadTest() : road::RoadTest("auto.mdb") {}

    // The editor of the main menu's `item`, made as the item makes it; `add`: a new point,
    // else the first listed; `fill` types it, then Apply.
    void editPoint(platform::db::Connection &db, const char *item, bool add,
                   const std::function<void(QWidget *)> &fill)
    {
        const plantforge::MenuEntry *entry = plantforge::findMenuEntry(QLatin1String(item));
        ASSERT_NE(entry, nullptr);
        ASSERT_FALSE(entry->has(plantforge::MenuEntry::Disabled));
        plantforge::EditorRegistry registry;
        plantforge::registerAutoPointEditors(registry);
        const plantforge::EditorFactory *factory = registry.find(QLatin1String(item));
        ASSERT_NE(factory, nullptr);
        const road::EditorForm form(db, *factory, entry->argument);
        platform::ui::MessageBoxHook hook;
        if (add)
            named<QAction>(form.get(), "Add")->trigger();
        fill(form.get());
        centre<QCheckBox>(form.get(), "CBCent")->setChecked(true);
        named<QAction>(form.get(), "Apply")->trigger();
        ASSERT_TRUE(hook.boxes().empty()) << hook.boxes().front().text.toStdString();
        ASSERT_FALSE(static_cast<plantforge::Tfrm_base_db_table *>(form.get())->IsModified());
    }
    // The running number the image gives the point of `index`: its rank among the points.
    static unsigned numberOf(platform::db::Connection &db, long long index)
    {
        return unsigned(
            db.scalar("SELECT COUNT(DISTINCT ID_PT) FROM IEC_ADDR_LIST WHERE ID_PT <= ?", {index})
                .toInt());
    }
};

// The record of table `code` whose description is `description`; -1 for none.
long long recordOf(const ImageReader &image, unsigned code, const QByteArray &description)
{
    for (const ImageReader::Table &t : image.pointTables()) {
        if (t.code != code)
            continue;
        for (unsigned i = 0; i < t.count; ++i) {
            const std::size_t r = t.first + std::size_t(i) * t.recordSize;
            bool same = true;
            for (qsizetype k = 0; k < 36 && same; ++k)
                same = image.u8(r + 6 + std::size_t(k)) ==
                       (k < description.size() ? unsigned(std::uint8_t(description[k])) : 0u);
            if (same)
                return static_cast<long long>(r);
        }
    }
    return -1;
}

TEST_F(AutoPointRoadTest, AnAutomationPointAndAnIedPointReachTheirTables)
{
    unsigned automation = 0, iedPoint = 0;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        // An automation single point in group 4, at IEC address 3001 of every centre.
        ASSERT_NO_FATAL_FAILURE(editPoint(db, "SPNormalAutom", true, [](QWidget *f) {
            named<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("AUTO SP"));
            type(f, "EditGroup", QStringLiteral("4"));
            type(f, "EditAutomIndex", QStringLiteral("21"));
            centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("3001"));
        }));
        const long long autoIndex = db.scalar("SELECT INDICESPI FROM SINGLEPOINTINFORMATION WHERE "
                                              "DESCRIZIONE = 'AUTO SP'")
                                        .toInt();
        EXPECT_EQ(db.scalar("SELECT GRUPPO FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?",
                            {autoIndex})
                      .toInt(),
                  4);
        automation = numberOf(db, autoIndex);
        // A double point as the IED import writes it, then described in its editor.
        const long long iedIndex = db.scalar("SELECT MAX(INDICE_IEC) + 1 FROM QUERY_INDICI_IEC")
                                       .toInt();
        db.execute("INSERT INTO FRONTEND_61850 (IED_NAME, LINE_ID) VALUES ('BAY1', 0)");
        const long long ied = db.lastInsertId();
        db.execute("INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, TIPOPUNTO, WTT) VALUES (?, 20, 0)",
                   {iedIndex});
        for (int c = 0; c < 6; ++c)
            db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, "
                       "AUTOM_INDX, TREAT, DATASET_ID, INVERT) VALUES (?, 3002, 1, ?, 0, 0, 0, 0, 0)",
                       {iedIndex, c});
        // The report block that carries the dataset of the point's member.
        db.execute("INSERT INTO RCB_LIST (TIPO_CB, IED_ID, LD_NAME, LN_NAME, RCB_NAME, DATASET) "
                   "VALUES (1, ?, 'LD0', 'LLN0', 'brcb', 'DS1')",
                   {ied});
        db.execute("INSERT INTO EXP_FCDA (IED_ID, ID_TS, TIPO_PT, VAR_NAME, EXP_FCDA, DATASET, "
                   "POS, POS_IN_EXP_FCDA, CONTRIB) VALUES (?, ?, 2, 'XCBR1$ST$Pos$stVal', "
                   "'XCBR1.ST.Pos', 'LD0/LLN0$DS1', 1, 1, 0)",
                   {ied, iedIndex});
        ASSERT_NO_FATAL_FAILURE(editPoint(db, "Normal17", false, [](QWidget *f) {
            named<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("BAY1 BREAKER"));
            type(f, "EditGroup", QStringLiteral("2"));
        }));
        iedPoint = numberOf(db, iedIndex);
        session->close();
    }
    QByteArray bytes;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.228", bytes));
    const ImageReader image(bytes.left(bytes.size() - 2));
    // Record head: number (BE32), group, cell 1, description in 36 bytes, origin 30.
    const long long sp = recordOf(image, 1, "AUTO SP");
    ASSERT_GE(sp, 0) << "no automation single point";
    EXPECT_EQ(image.be32(std::size_t(sp)), automation);
    // The automation encoder writes no group, whatever the editor stored.
    EXPECT_EQ(image.u8(std::size_t(sp) + 4), 0u);
    EXPECT_EQ(image.u8(std::size_t(sp) + 42), 30u);
    const long long dp = recordOf(image, 2, "BAY1 BREAKER");
    ASSERT_GE(dp, 0) << "no IEC 61850 double point";
    EXPECT_EQ(image.be32(std::size_t(dp)), iedPoint);
    EXPECT_EQ(image.u8(std::size_t(dp) + 4), 2u);
    EXPECT_EQ(image.u8(std::size_t(dp) + 42), 30u);
    EXPECT_EQ(recordOf(image, 7, "AUTO SP"), -1) << "the plain point went to the time-tagged table";
}

} // namespace
