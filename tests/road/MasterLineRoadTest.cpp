// An IEC 101 master line with one remote and its command and status points, made in the
// communications hub and the line's own form, compiled by dbpush's Download and sent to the
// simulated RTU: the card's line record and the remote's front-end record hold what was typed.
#include "road/RoadSupport.h"

#include "plantforge/hardware/RackCards.h"
#include "plantforge/lines/TFrmCnfProt101Mst.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <string>

namespace {

// The last card slot of the main rack the demo plant leaves free.
constexpr int kMasterCardSlot = 6;
constexpr int kElkanCard = 18;

using road::hex;

using road::named;
using road::press;
using road::type;


class MasterLineRoadTest : public road::RoadTest
{
protected:
    MasterLineRoadTest() : road::RoadTest("master.mdb") {}
};

TEST_F(MasterLineRoadTest, TheRemoteAndItsPointsReachTheRtu)
{
    int before = 0;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        plantforge::RackCards rack(db, 0, plantforge::RackKind::MainRack);
        ASSERT_EQ(rack.checkSlot(kMasterCardSlot, kElkanCard), 0);
        rack.insertCard(kMasterCardSlot, kElkanCard);
        // The points the plant holds already; the form's new points are numbered after them.
        before = int(db.scalar("SELECT COUNT(DISTINCT ID_PT) FROM IEC_ADDR_LIST").toInt());
        ASSERT_GT(before, 0);

        const road::HubLine hubLine = road::makeHubLine(db, "AddProt3", [](QWidget *f) {
            type(f, "EditGiTmo", QStringLiteral("25"));
            named<QComboBox>(f, "ComboBoxIECPollCycle")->setCurrentIndex(2); // "1,5"
            road::page(f, "PageControl", "TabSheetModem");
            type(f, "EditNRetry", QStringLiteral("3"));
            road::page(f, "PageControl", "TabSheetRemote");
            press(f, "BtAdd");
            type(f, "EditDataLinkAddr", QStringLiteral("5"));
            type(f, "EditCommonAddr", QStringLiteral("7"));
            road::page(f, "PageControl", "TabSheetStartScan");
            press(f, "CheckBoxStartScan");
            road::page(f, "PageControl", "TabSheetScanState");
            press(f, "RBTsScanUsed");
            road::page(f, "PageControl", "TabSheetTestCmd");
            press(f, "CheckBoxTestCmd");
            type(f, "EditCycleTestCmd", QStringLiteral("15"));
            road::page(f, "PageControl", "TabSheetTestState");
            press(f, "RBTsTestWtt");
        });
        ASSERT_TRUE(hubLine.saved) << hubLine.boxes.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(hubLine.hubClosed);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM FRONTEND_101_MST").toInt(), 1);
        session->close();
    }

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.151", image));

    // The line record: 266 bytes, line 1 of the card, leased with fixed carrier (kind 0),
    // unbalanced (link code 5), a 256-byte block: 9600 baud, one stop bit, even parity, port 0,
    // RS232 (1); link address length 2, direction bit 1, common address length 2, no originator
    // address, cause length 1, object address length 2, 3 retries, poll cycle 3 half seconds,
    // leased modem 0, no preamble, 10 s, 10 ms, 10 ms, 3 recalls, 30 s call delay, 60 s
    // connection, 10 s hang-up.
    const QByteArray line = QByteArray::fromHex("010A0001000000050100"
                                                "2580000100"
                                                "01");
    const qsizetype l = image.indexOf(line);
    ASSERT_GE(l, 0) << "no line record of the master line";
    EXPECT_EQ(hex(image, l + 16, 17),
              QStringLiteral("02 01 02 00 01 02 03 03 00 00 0A 0A 0A 03 1E 3C 0A"));
    EXPECT_EQ(hex(image, l + 10 + 152, 2), QStringLiteral("00 19")); // GI Act_Term Tmo 25

    // The front-end record: 144 bytes, line 1, front end 1, no address-alarm point, a gateway
    // (kind 2), a 70-byte 101 part: link address 5, common address 7, then the supervision
    // points by their point numbers, in the order they were made after the plant's own: start
    // scan +1, no stop scan, GI, clock sync; test command +3; scan state +2, test state +4
    // time-tagged; cycle 15 min; RTU index 1 and no flags (clock sync on).
    const QByteArray head = QByteArray::fromHex("009000010001000000000000020000460000000500");
    const qsizetype r = image.indexOf(head);
    ASSERT_GE(r, 0) << "no front-end record of the remote";
    const std::size_t part = std::size_t(r) + 16;
    const road::ImageReader reader(image);
    EXPECT_EQ(reader.be32(part), 5u);
    EXPECT_EQ(reader.be16(part + 12), 7u);
    EXPECT_EQ(reader.be16(part + 28), unsigned(before + 1));
    EXPECT_EQ(hex(image, qsizetype(part) + 30, 6), QStringLiteral("00 00 00 00 00 00"));
    EXPECT_EQ(reader.be16(part + 36), unsigned(before + 3));
    EXPECT_EQ(reader.be16(part + 38), unsigned(before + 2));
    EXPECT_EQ(reader.be16(part + 40), unsigned(before + 4));
    EXPECT_EQ(hex(image, qsizetype(part) + 42, 4), QStringLiteral("00 01 00 0F"));
    EXPECT_EQ(reader.u8(part + 47), 1u);
    EXPECT_EQ(reader.u8(part + 69), 0u);

    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.151", image));
}

} // namespace
