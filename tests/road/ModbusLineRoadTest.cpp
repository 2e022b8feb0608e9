// A Modbus master line with two slaves, made in the communications hub and the line's own form,
// and a single point on each slave made in the serial point editor, compiled by dbpush's
// Download and sent to the simulated RTU: the Modbus card's blob holds both slaves with the
// register each one is polled for.
#include "road/RoadSupport.h"

#include "plantforge/hardware/RackCards.h"
#include "plantforge/points_field/Tfrm_ser_ts_sp.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>

namespace {

// The last card slot of the main rack the demo plant leaves free.
constexpr int kModbusCardSlot = 6;
constexpr int kModbusFullCard = 23;

using road::hex;
using road::named;
using road::press;
using road::type;
using road::choose;

class ModbusLineRoadTest : public road::RoadTest
{
protected:
    ModbusLineRoadTest() : road::RoadTest("modbus.mdb") {}
};

TEST_F(ModbusLineRoadTest, BothSlavesAndTheirRegistersReachTheRtu)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        plantforge::RackCards rack(db, 0, plantforge::RackKind::MainRack);
        ASSERT_EQ(rack.checkSlot(kModbusCardSlot, kModbusFullCard), 0);
        rack.insertCard(kModbusCardSlot, kModbusFullCard);

        const road::HubLine hubLine = road::makeHubLine(db, "AddProt11", [](QWidget *f) {
            type(f, "EditTmoRx", QStringLiteral("7"));
            type(f, "EditSlaveAddr", QStringLiteral("5"));
            press(f, "ButtonNextSlave");
            type(f, "EditSlaveAddr", QStringLiteral("17"));
        });
        ASSERT_TRUE(hubLine.saved) << hubLine.boxes.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(hubLine.hubClosed);
        platform::ui::MessageBoxHook hook;
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM SLAVES_MODBUS").toInt(), 2);

        // One single point per slave: slave 5 register 10 read with function 2, slave 17
        // register 20 with function 1.
        plantforge::Tfrm_ser_ts_sp points(db);
        points.setAttribute(Qt::WA_DeleteOnClose, false);
        points.show();
        const std::pair<const char *, std::pair<const char *, const char *>> made[] = {
            {"5", {"10", "2"}}, {"17", {"20", "1"}}};
        for (const auto &[slave, at] : made) {
            named<QAction>(&points, "Add")->trigger();
            auto *lines = named<QComboBox>(&points, "CBLine");
            ASSERT_NE(lines, nullptr);
            for (int i = 0; i < lines->count(); ++i)
                if (lines->itemText(i).startsWith(u"MODBUS SK ("))
                    lines->setCurrentIndex(i);
            ASSERT_TRUE(lines->currentText().startsWith(u"MODBUS SK ("))
                << lines->currentText().toStdString();
            choose(&points, "CBSlaveAddr", QLatin1String(slave));
            type(&points, "EditPointAddr", QLatin1String(at.first));
            choose(&points, "ComboBoxReadFunc", QLatin1String(at.second));
            named<QAction>(&points, "Apply")->trigger();
            ASSERT_TRUE(hook.boxes().empty()) << hook.boxes().back().text.toStdString();
        }
        points.close();
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM BRIX_M_SP").toInt(), 2);
        session->close();
    }

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.226", image));

    // The slave records, 18 bytes each: line 1 of the card, slaves 1 and 2, no address alarm,
    // the Modbus addresses 5 and 17, one poll entry each (entries 0 and 1), no exception flags.
    const QByteArray slaves = QByteArray::fromHex("0012" "0001" "0001" "00000000" "00" "00" "05"
                                                  "01" "00" "00" "0000"
                                                  "0012" "0001" "0002" "00000000" "00" "00" "11"
                                                  "01" "00" "00" "0001");
    const qsizetype s = image.indexOf(QByteArray::fromHex("00120001000100000000000005"));
    ASSERT_GE(s, 0) << "no slave record of slave 5";
    EXPECT_EQ(hex(image, s, 36), hex(slaves, 0, 36));
    // The poll table right after them: single points, function 2, register 10 to 10, one
    // register; then function 1, register 20.
    EXPECT_EQ(hex(image, s + 36, 24),
              QStringLiteral("01 02 00 0A 00 0A 00 01 00 00 00 00 "
                             "01 01 00 14 00 14 00 01 00 00 00 00"));

    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.226", image));
}

} // namespace
