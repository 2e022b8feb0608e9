// Communication cards put in the racks by the rack editor, before any line is made on them:
// the plant is downloaded by dbpush's window to the simulated RTU, the image it received is
// rebuilt into a new plant, and that plant holds every card as the engineer put it (its type,
// its backup half, no card added) and downloads the same image again.
#include "road/RoadSupport.h"

#include "plant/CardKinds.h"
#include "plantforge/hardware/CardTypeTable.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QStringList>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

class LinelessCardRoadTest : public road::RoadTest
{
protected:
    LinelessCardRoadTest() : road::RoadTest("cards.mdb") {}
};

// (subrack, slot, type) of every card of the plant.
using Cards = std::set<std::tuple<int, int, int>>;

Cards cardsOf(const QString &path)
{
    auto db = platform::db::Connection::open(path.toStdString());
    platform::db::Statement s =
        db.prepare("SELECT IndiceSubtelaio, PostoCarta, idTipoScheda FROM Equipaggiamento");
    Cards out;
    while (s.step())
        out.insert({int(s.column(0).toInt()), int(s.column(1).toInt()), int(s.column(2).toInt())});
    return out;
}

struct Placement
{
    int rack, slot, type;
};

// Every communication card the card picker offers, each where the slot rules take it (a pair
// in an odd slot, the Marlux card in slot 1, one fault recorder a subrack).
const Placement kPlacements[] = {
    {1, 1, 25},  {1, 3, 24},  {1, 5, 21},  {1, 7, 29},  {1, 9, 31},  {1, 11, 35}, {1, 0, 23},
    {1, 13, 37}, {2, 1, 45},  {2, 0, 40},  {2, 3, 44},  {2, 4, 5},   {2, 5, 18},  {2, 6, 19},
    {2, 7, 20},  {2, 8, 27},  {2, 9, 33},  {2, 10, 34}, {2, 11, 38}, {3, 0, 39},
};

TEST_F(LinelessCardRoadTest, EveryCommunicationCardWithoutALineComesBackAsItsOwnType)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        platform::ui::MessageBoxHook hook;
        for (const Placement &p : kPlacements)
            ASSERT_NO_FATAL_FAILURE(road::insertCardAt(db, p.rack, p.slot, p.type)) << p.type;
        EXPECT_EQ(support::boxTexts(hook), QStringList());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM PROTOCOLS").toInt(), 0);
        session->close();
    }
    const Cards made = cardsOf(plant);
    // Each picked communication card is in the plant, with its backup half where it has one.
    std::set<int> communication;
    for (const plantforge::HardwareGroup &g : plantforge::HardwareGroups())
        if (const plant::CardKind *k = plant::FindCardKind(g.cardType); k && k->blob)
            communication.insert(g.cardType);
    std::set<int> placed;
    for (const Placement &p : kPlacements) {
        placed.insert(p.type);
        EXPECT_TRUE(made.contains({p.rack, p.slot, p.type})) << p.type;
        if (const int backup = plantforge::BackupTypeOf(p.type)) {
            EXPECT_TRUE(made.contains({p.rack, p.slot + 1, backup})) << p.type;
        }
    }
    EXPECT_EQ(placed, communication);

    QByteArray first;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.213", first));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.213", first));
    const QString rebuilt = road::rebuiltPlantOf(dir, plant);
    EXPECT_EQ(cardsOf(rebuilt), made);
}

} // namespace
