// LAN points made in their editors, opened as their "From LAN" menu items open them, compiled by
// dbpush's Download and sent to the simulated RTU: each point's record carries its peer's IPv4
// address and the peer's own IEC address as typed.
#include "road/PlantEditing.h"

#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"

#include <QByteArray>

namespace {

class LanPointRoadTest : public road::RoadTest
{
protected:
    LanPointRoadTest() : road::RoadTest("lan.mdb") {}
};

TEST_F(LanPointRoadTest, SinglePointAndMeasurementCarryTheirPeer)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        db.execute("INSERT INTO DATASET_LIST (TYPE, INDX) VALUES (1, 1), (2, 1), (3, 1)");
        ASSERT_NO_FATAL_FAILURE(road::makeLanPoint(db, "SPNormalLan", "10.20.30.41", "70001"));
        ASSERT_NO_FATAL_FAILURE(road::makeLanPoint(db, "MeNormalLan", "10.20.30.42", "70002"));
        session->close();
    }
    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.227", image));
    // The origin of a LAN point: the peer's address, then its IEC address, both big-endian
    // (10.20.30.41 is 0A141E29, 70001 is 00011171).
    EXPECT_GE(image.indexOf(QByteArray::fromHex("0A141E2900011171")), 0)
        << "no LAN single point in " << image.size() << " bytes";
    EXPECT_GE(image.indexOf(QByteArray::fromHex("0A141E2A00011172")), 0)
        << "no LAN measurement in " << image.size() << " bytes";
    // The image rebuilt into a fresh plant downloads as the same bytes.
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.227", image));
}

} // namespace
