// LAN points made in their editors, opened as their "From LAN" menu items open them, compiled by
// dbpush's Download and sent to the simulated RTU: each point's record carries its peer's IPv4
// address and the peer's own IEC address as typed.
#include "road/RoadSupport.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/points_auto/LanPointEditors.h"
#include "plantforge/shell/MenuTree.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>

#include <memory>

namespace {

using road::named;
using road::type;

class LanPointRoadTest : public road::RoadTest
{
protected:
    LanPointRoadTest() : road::RoadTest("lan.mdb") {}

    // The editor of the main menu's `item`, made as the item makes it: a point of peer `ip`
    // and remote address `remote`, treated towards centre A, Apply.
    void makePoint(platform::db::Connection &db, const char *item, const char *ip,
                   const char *remote)
    {
        const plantforge::MenuEntry *entry = plantforge::findMenuEntry(QLatin1String(item));
        ASSERT_NE(entry, nullptr);
        ASSERT_FALSE(entry->has(plantforge::MenuEntry::Disabled));
        plantforge::EditorRegistry registry;
        plantforge::registerLanPointEditors(registry);
        const plantforge::EditorFactory *factory = registry.find(QLatin1String(item));
        ASSERT_NE(factory, nullptr);
        const road::EditorForm form(db, *factory, entry->argument);
        platform::ui::MessageBoxHook hook;
        named<QAction>(form.get(), "Add")->trigger();
        type(form.get(), "EditIp", QLatin1String(ip));
        type(form.get(), "EditExtIec", QLatin1String(remote));
        named<QAbstractButton>(form.get(), "CBCentA")->setChecked(true);
        named<QAction>(form.get(), "Apply")->trigger();
        ASSERT_TRUE(hook.boxes().empty()) << hook.boxes().front().text.toStdString();
        ASSERT_FALSE(static_cast<plantforge::Tfrm_base_db_table *>(form.get())->IsModified());
    }
};

TEST_F(LanPointRoadTest, SinglePointAndMeasurementCarryTheirPeer)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        db.execute("INSERT INTO DATASET_LIST (TYPE, INDX) VALUES (1, 1), (2, 1), (3, 1)");
        ASSERT_NO_FATAL_FAILURE(makePoint(db, "SPNormalLan", "10.20.30.41", "70001"));
        ASSERT_NO_FATAL_FAILURE(makePoint(db, "MeNormalLan", "10.20.30.42", "70002"));
        session->close();
    }
    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.158", image));
    // The origin of a LAN point: the peer's address, then its IEC address, both big-endian
    // (10.20.30.41 is 0A141E29, 70001 is 00011171).
    EXPECT_GE(image.indexOf(QByteArray::fromHex("0A141E2900011171")), 0)
        << "no LAN single point in " << image.size() << " bytes";
    EXPECT_GE(image.indexOf(QByteArray::fromHex("0A141E2A00011172")), 0)
        << "no LAN measurement in " << image.size() << " bytes";
    // The image rebuilt into a fresh plant downloads as the same bytes.
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.158", image));
}

} // namespace
