// An IEC 104 master line with two remotes made in plantforge's communications window and its
// line form, compiled by dbpush's Download and sent to the simulated RTU: the Frenn card's
// blob in the image the RTU received holds both remotes' front-end records as typed.
#include "road/RoadSupport.h"

#include "plantforge/hardware/RackCards.h"
#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "plantforge/lines/TFrmCnfProt104_Mst.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

namespace {

using road::hex;

using road::named;
using road::press;

// Each key to the control holding the focus, as the engineer types.
void typeKeys(const QString &keys)
{
    for (QChar c : keys)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

void typeKeyByKey(QWidget *in, const char *name, const QString &text)
{
    auto *e = named<QLineEdit>(in, name);
    if (!e)
        return;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    typeKeys(text);
}

void typeIp(QWidget *in, const char *frame, const QString &text)
{
    auto *f = named<plantforge::TFrameEditIp>(in, frame);
    if (!f)
        return;
    for (int i = 0; i < 4; ++i)
        f->Edit(i)->clear();
    f->Edit(0)->setFocus();
    typeKeys(text);
}


// The one front-end record whose IEC 104 part begins with `ip`: its offset, or -1.
qsizetype frontEndRecord(const QByteArray &image, const QByteArray &ip)
{
    qsizetype found = -1;
    for (qsizetype at = image.indexOf(ip); at >= 0; at = image.indexOf(ip, at + 1)) {
        const qsizetype record = at - 16;
        if (record >= 0 && hex(image, record, 2) == QStringLiteral("00 90") &&
            hex(image, record + 14, 2) == QStringLiteral("00 46")) {
            if (found >= 0)
                return -2; // more than one
            found = record;
        }
    }
    return found;
}

class Iec104MasterRoadTest : public road::RoadTest
{
};

TEST_F(Iec104MasterRoadTest, TwoRemotesMadeInTheLineFormReachTheRtu)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        // A Frenn Ethernet card in the first slot the rack editor accepts for it.
        plantforge::RackCards rack(db, 0, plantforge::RackKind::MainRack);
        int slot = 1;
        while (slot < road::kMainRackCardSlots &&
               (rack.cardAt(slot) || rack.checkSlot(slot, 27) != 0))
            ++slot;
        ASSERT_LT(slot, road::kMainRackCardSlots);
        rack.insertCard(slot, 27);

        plantforge::LineFormRegistry forms;
        plantforge::registerLineForms(forms);
        platform::ui::MessageBoxHook hook;
        auto *hub = new plantforge::TFrmConfProtocols(db, &forms);
        hub->setAttribute(Qt::WA_DeleteOnClose, false);
        std::unique_ptr<QWidget> owner(hub);
        hub->show();
        bool saved = false;
        support::whenModal<plantforge::LineFormDialog>(
            [&](plantforge::LineFormDialog &d) {
                QWidget *f = d.form();
                // Focus moves as for the engineer only in the active window.
                QApplication::setActiveWindow(&d);
                d.activateWindow();
                (void)QTest::qWaitForWindowActive(&d);
                named<QComboBox>(f, "ComboBoxLinee")->setCurrentIndex(0);
                press(f, "BtnPort1");
                road::page(f, "PageControl1", "TabSheet1");
                typeIp(f, "FrameEditLocIpAddr", QStringLiteral("10.1.1.10"));
                typeIp(f, "FrameEditIpNetmask", QStringLiteral("255.255.255.0"));
                typeIp(f, "FrameEditIpDefGtw", QStringLiteral("10.1.1.254"));
                // Remote 1: a gateway at 10.1.1.51, common address 300, clock sync.
                road::page(f, "PageControl1", "TabSheet2");
                press(f, "BtAdd");
                typeIp(f, "FrameEditIpAddr", QStringLiteral("10.1.1.51"));
                typeKeyByKey(named<QWidget>(f, "TabSheet2"), "EditCommAddr", QStringLiteral("300"));
                // Remote 2: with sub-RTUs, no clock sync, redundant over 10.1.1.62 with common
                // address 301 and a retry time of 20 s.
                press(f, "BtAdd");
                typeIp(f, "FrameEditIpAddr", QStringLiteral("10.1.1.52"));
                typeKeyByKey(named<QWidget>(f, "TabSheet2"), "EditCommAddr", QStringLiteral("1234"));
                press(f, "CheckBoxSubrtu");
                press(f, "CheckBoxClockSync");
                press(f, "CheckBoxRedundant");
                typeIp(f, "FrameEditIpAddrRed", QStringLiteral("10.1.1.62"));
                typeKeyByKey(f, "EditCommAddrRed", QStringLiteral("301"));
                typeKeyByKey(f, "EditTmoReconn", QStringLiteral("20"));
                press(f, "BtnOk");
                saved = !d.isVisible();
                if (!saved)
                    d.reject();
            });
        hub->findChild<QAction *>(QStringLiteral("AddProt15"))->trigger();
        ASSERT_TRUE(saved) << (hook.boxes().empty() ? std::string("no box")
                                                    : hook.boxes()[0].text.toStdString());
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM FRONTEND_104_MST").toInt(), 2);
        hub->close();
        session->close();
    }

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.152", image));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.152", image));

    // Remote 1: front-end 1, no alarm point, not redundant, a gateway (2), part of 70 bytes;
    // 10.1.1.51, no redundant address or retry, common address 300 (01 2C); no special points;
    // slave index 1; flags 0 (clock sync on).
    const qsizetype first = frontEndRecord(image, QByteArray::fromHex("0A010133"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(hex(image, first + 4, 12),
              QStringLiteral("00 01 00 00 00 00 00 00 02 00 00 46"));
    EXPECT_EQ(hex(image, first + 16, 16),
              QStringLiteral("0A 01 01 33 00 00 00 00 00 00 00 00 01 2C 00 00"));
    EXPECT_EQ(hex(image, first + 16 + 28, 18),
              QStringLiteral("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(hex(image, first + 16 + 47, 1), QStringLiteral("01"));
    EXPECT_EQ(hex(image, first + 16 + 69, 1), QStringLiteral("00"));

    // Remote 2: front-end 2, redundant, with sub-RTUs (3); 10.1.1.52, redundant 10.1.1.62,
    // retry 20 s as 20000 ms (00 00 4E 20), common addresses 1234 (04 D2) and 301 (01 2D);
    // slave index 2; flags 0x40 (clock sync off).
    const qsizetype second = frontEndRecord(image, QByteArray::fromHex("0A010134"));
    ASSERT_GE(second, 0);
    EXPECT_EQ(second, first + 144);
    EXPECT_EQ(hex(image, second + 4, 12),
              QStringLiteral("00 02 00 00 00 00 00 01 03 00 00 46"));
    EXPECT_EQ(hex(image, second + 16, 16),
              QStringLiteral("0A 01 01 34 0A 01 01 3E 00 00 4E 20 04 D2 01 2D"));
    EXPECT_EQ(hex(image, second + 16 + 47, 1), QStringLiteral("02"));
    EXPECT_EQ(hex(image, second + 16 + 69, 1), QStringLiteral("40"));
    // Both records carry the same line number.
    EXPECT_EQ(hex(image, first + 2, 2), hex(image, second + 2, 2));
}

} // namespace
