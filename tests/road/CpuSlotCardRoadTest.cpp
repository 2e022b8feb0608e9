// Cards put by the rack's own insertion in the main rack's slots past its card slots, where the
// CPUs sit and the image keeps no entry: the download names each and sends nothing. Moved to a
// card slot, the card reaches the RTU and the rebuilt plant gives it back in that slot.
#include "road/RoadSupport.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CpuSlotCard
{
    const char *name;
    int slot, type;
    const char *address; // of the simulated RTU
};

const CpuSlotCard kCards[] = {
    {"ModbusEthernetInTheSecondCpuSlot", 8, 44, "127.0.0.232"},
    {"InputCardInTheSecondCpuSlot", 8, 3, "127.0.0.233"},
    {"AnalogInputCardPastTheCpus", 9, 6, "127.0.0.234"},
    {"FrennPairInTheCpuSlots", 7, 29, "127.0.0.235"},
};

class CpuSlotCardRoadTest : public road::RoadTest, public ::testing::WithParamInterface<CpuSlotCard>
{
protected:
    CpuSlotCardRoadTest() : road::RoadTest("cpuslot.mdb") {}
};

TEST_P(CpuSlotCardRoadTest, IsNamedByTheDownloadAndComesBackInTheCardSlotItWasMovedTo)
{
    const CpuSlotCard &c = GetParam();
    long long card = 0;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        plantforge::RackCards rack(session->database(), 0, plantforge::RackKind::MainRack);
        ASSERT_EQ(rack.checkSlot(c.slot, c.type), 0);
        card = rack.insertCard(c.slot, c.type);
        session->close();
    }
    {
        linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")),
                                  QString::fromLatin1(c.address));
        platform::ui::MessageBoxHook hook;
        dbpush::CMainFrame frame(rig.app);
        ASSERT_TRUE(frame.doc().openDb(plant));
        frame.view().OnDownloadDb();
        EXPECT_EQ(rig.sim.completedDownloads(), 0);
        const std::string log = frame.view().toPlainText().toStdString();
        const std::string named = "Equipaggiamento, row with Id_scheda = " + std::to_string(card) +
                                  " (IndiceSubtelaio 0, PostoCarta " + std::to_string(c.slot) +
                                  "): card type " + std::to_string(c.type) + " in M" +
                                  std::to_string(c.slot + 1) + ", past the card slots M1-M7";
        EXPECT_NE(log.find(named), std::string::npos) << log;
    }

    // The card (a pair with its backup) moved to the main rack's free card slots 1 and 2.
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        db.execute("UPDATE Equipaggiamento SET PostoCarta = PostoCarta - ? WHERE IndiceSubtelaio = "
                   "0 AND PostoCarta >= ? AND idTipoScheda <> 1",
                   {c.slot - 1, c.slot});
    }
    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, c.address, image));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, c.address, image));
    const auto rows = [](const QString &path) {
        auto db = platform::db::Connection::open(path.toStdString());
        std::vector<std::string> out;
        auto q = db.prepare("SELECT IndiceSubtelaio, PostoCarta, idTipoScheda FROM "
                            "Equipaggiamento ORDER BY 1, 2");
        while (q.step())
            out.push_back(q.column(0).toText() + "|" + q.column(1).toText() + "|" +
                          q.column(2).toText());
        return out;
    };
    EXPECT_EQ(rows(road::rebuiltPlantOf(dir, plant)), rows(plant));
}

INSTANTIATE_TEST_SUITE_P(Cards, CpuSlotCardRoadTest, ::testing::ValuesIn(kCards),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
