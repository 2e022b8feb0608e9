// An IEC 101 slave line made in its form, opened from the communications hub as the engineer
// opens it, compiled by dbpush's Download and sent to the simulated RTU: the line record and
// the serial settings of the general block hold what was typed.
#include "road/RoadSupport.h"

#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/lines/LineRowForm.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

using road::hex;

// `n` bytes: `text` and zeros after it.
QString padded(const char *text, qsizetype n)
{
    QByteArray b(text);
    b.append(QByteArray(n - b.size(), '\0'));
    return QString::fromLatin1(b.toHex(' ').toUpper());
}

using road::chooseOnPage;
using road::named;
using road::showPageOf;
using road::typeOnPage;

void pressOnPage(QWidget *in, const char *name)
{
    if (auto *b = named<QAbstractButton>(in, name)) {
        showPageOf(b);
        b->click();
    }
}

class SlaveLineRoadTest : public road::RoadTest
{
};

TEST_F(SlaveLineRoadTest, AnIec101SlaveLineMadeInItsFormReachesTheRtu)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        // The template's RTU is a dial-up one: a new line starts on "PSTN".
        ASSERT_EQ(db.scalar("SELECT Rtu_line_type FROM PARAMETRI_GENERALI").toInt(), 2);

        plantforge::LineFormRegistry forms;
        plantforge::registerLineForms(forms);
        platform::ui::MessageBoxHook hook;
        auto hub = std::make_unique<plantforge::TFrmConfProtocols>(db, &forms);
        hub->setAttribute(Qt::WA_DeleteOnClose, false);
        hub->show();
        QAction *add = named<QAction>(hub.get(), "AddProt1");
        ASSERT_NE(add, nullptr);
        bool saved = false;
        support::whenModal<plantforge::LineFormDialog>([&](plantforge::LineFormDialog &d) {
            QWidget *f = d.form();
            chooseOnPage(f, "ComboBoxBaud", QStringLiteral("9600"));
            chooseOnPage(f, "ComboBoxLlc", QStringLiteral("Balanced"));
            chooseOnPage(f, "ComboBoxLinkAddrLen", QStringLiteral("1"));
            typeOnPage(f, "EditLinkAddr", QStringLiteral("7"));
            chooseOnPage(f, "ComboBoxObjAddrLen", QStringLiteral("3"));
            typeOnPage(named<QWidget>(f, "TabSheet101"), "EditCommAddr", QStringLiteral("300"));
            typeOnPage(f, "EditNRetry", QStringLiteral("4"));
            typeOnPage(f, "EditRTxTout", QStringLiteral("20"));
            typeOnPage(f, "EditRTSTx", QStringLiteral("100"));
            typeOnPage(f, "EditTxRTS", QStringLiteral("150"));
            typeOnPage(f, "EditNumtel1", QStringLiteral("0212345"));
            typeOnPage(f, "EditNumtel3", QStringLiteral("555"));
            typeOnPage(f, "EditRetryCallTmo", QStringLiteral("40"));
            typeOnPage(f, "EditCallRetry", QStringLiteral("5"));
            typeOnPage(f, "EditHangTmo", QStringLiteral("60"));
            typeOnPage(f, "EditInitStr", QStringLiteral("ATZ"));
            typeOnPage(f, "EditDialCmd", QStringLiteral("ATDP"));
            pressOnPage(f, "RadioButtonDTR");
            typeOnPage(f, "EditSpontCallTmo", QStringLiteral("15"));
            typeOnPage(f, "EditSecPasswd", QStringLiteral("PW1234"));
            pressOnPage(f, "ButtonOk");
            saved = !d.isVisible();
            if (!saved)
                d.reject();
        });
        add->trigger();
        ASSERT_TRUE(saved) << (hook.boxes().empty() ? std::string()
                                                    : hook.boxes()[0].text.toStdString());
        pressOnPage(hub.get(), "ButtonOk");
        EXPECT_FALSE(hub->isVisible());
        ASSERT_TRUE(hook.boxes().empty()) << hook.boxes()[0].text.toStdString();
        session->close();
    }

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.150", image));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.150", image));

    // Centre record 0 (the line's port A) at 533.
    constexpr qsizetype at = 533;
    // kind 0 (IEC 101 slave); port A; balanced (0); link address length 1; link address 7;
    // object address length 3; common address 300; common address length 2 without preamble;
    // 0x82 dial-up; two telephone numbers (the empty second one is left out)
    EXPECT_EQ(hex(image, at, 12), QStringLiteral("00 00 00 01 00 07 03 01 2C 02 82 02"));
    EXPECT_EQ(hex(image, at + 12, 41), padded("0212345", 41));
    EXPECT_EQ(hex(image, at + 53, 41), padded("555", 41));
    // retry delay 40, max retry 5
    EXPECT_EQ(hex(image, at + 135, 4), QStringLiteral("00 28 00 05"));
    EXPECT_EQ(hex(image, at + 139, 64), padded("ATZ", 64));
    EXPECT_EQ(hex(image, at + 203, 64), padded("ATDP", 64));
    // hang-up by DTR (0); spontaneous call delay 15; hang-up time-out 60 as BE32; security on
    EXPECT_EQ(hex(image, at + 267, 7), QStringLiteral("00 0F 00 00 00 3C 01"));
    EXPECT_EQ(hex(image, at + 274, 8), padded("PW1234", 8));

    // Serial line record 0 at 4435: baud 9600, 8 data bits, even parity (the RTU's code 0),
    // 1 stop bit, 4 retries, re-transmission 20 s, fixed carrier (131), RTS delays 100 and
    // 150 ms in steps of 50.
    EXPECT_EQ(hex(image, 4435, 14),
              QStringLiteral("25 80 00 08 00 00 00 01 04 00 14 83 02 03"));
}

} // namespace
