// A fault recorder and the file transfer parameters made in plantforge's forms, opened as the
// program opens them, compiled by dbpush's Download and sent to the simulated RTU: the image
// the RTU received holds the recorder's blob and the file transfer fields as typed.
#include "road/RoadSupport.h"
#include "dbpush/link/DownloadRig.h"
#include "dbpush/link/LinkTestSupport.h"

#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CMainFrame.h"
#include "plantforge/cardparams/CardParamForm.h"
#include "plantforge/cardparams/CardParamForms.h"
#include "plantforge/cardparams/TFormPuntiHosket.h"
#include "plantforge/cardparams/TFormPuntiKelpin.h"
#include "plantforge/cardparams/TfrmFileTransf.h"
#include "plantforge/hardware/CardTypeTable.h"
#include "plantforge/hardware/RackCards.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <string>

namespace {

constexpr int kRecorderSlot = 1;

using road::hex;

using road::named;
using road::type;
using road::page;

void clickAsUser(QWidget *in, const char *name)
{
    auto *b = named<QAbstractButton>(in, name);
    if (!b)
        return;
    const bool indicator = b->inherits("QCheckBox") || b->inherits("QRadioButton");
    QTest::mouseClick(b, Qt::LeftButton, {}, indicator ? QPoint(8, b->height() / 2) : QPoint());
}

// Picks the input at `at` of the next picker's paint box `box` and presses its "&Ok".
template <typename Picker> void pickNext(const char *box, QPoint at)
{
    support::whenModal<Picker>([box, at](Picker &p) {
        QTest::mouseClick(named<QWidget>(&p, box), Qt::LeftButton, {}, at);
        clickAsUser(&p, "ButtonOk");
    });
}

class FaultRecorderRoadTest : public road::RoadTest
{
};

TEST_F(FaultRecorderRoadTest, TheRecorderAndTheFileTransferParametersReachTheRtu)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        // The recorder goes in as the rack editor inserts a card, then its form opens from it.
        plantforge::RackCards rack(db, 0, plantforge::RackKind::MainRack);
        ASSERT_EQ(rack.checkSlot(kRecorderSlot, 38), 0);
        rack.insertCard(kRecorderSlot, 38);
        const auto forms = plantforge::CardParamForms();
        plantforge::TFrmEquipSubRid editor(db, forms.get());
        bool saved = false;
        support::whenModal<plantforge::CardParamDialog>([&](plantforge::CardParamDialog &d) {
            QWidget *f = d.form();
            type(f, "EditCOMTRADE", QStringLiteral("FRREC001"));
            page(f, "PageControl", "TabSheetTrig");
            type(f, "EditTPre", QStringLiteral("200"));
            type(f, "EditTPost", QStringLiteral("1000"));
            type(f, "EditTMax", QStringLiteral("3"));
            clickAsUser(named<QWidget>(f, "FrameServiceTcTrig"), "CB_TC");
            page(f, "PageControl", "TabSheetRemTrig");
            clickAsUser(f, "CheckBoxRemTrig1");
            // A residual current channel (input 8), measured, ratio 2, high alarm 10 % (AND).
            page(f, "PageControl", "TabSheetMeas");
            clickAsUser(f, "ButtonMeas");
            pickNext<plantforge::TFormPuntiKelpin>("PaintBox", {3 * 70 + 30, 75 + 30});
            clickAsUser(f, "ButtonSelMeasPos");
            type(f, "EditDescrMeas", QStringLiteral("Io"));
            clickAsUser(f, "CheckBoxOmo");
            type(f, "EditTransfRatio", QStringLiteral("2"));
            type(f, "EditTreshHi", QStringLiteral("0.1"));
            clickAsUser(f, "CheckBoxTrigHi");
            clickAsUser(f, "RadioGroupTrigContrib_1");
            // A digital channel on input 4, rest state open, triggered low to high.
            page(f, "PageControl", "TabSheetDig");
            clickAsUser(f, "ButtonDig");
            pickNext<plantforge::TFormPuntiHosket>("PaintBox", {3 * 35 + 30, 30});
            clickAsUser(f, "ButtonSelDigPos");
            type(f, "EditDescrDig", QStringLiteral("Breaker"));
            clickAsUser(f, "RBRestOpen");
            clickAsUser(f, "CBAbilTrigDig");
            clickAsUser(f, "ButtonOk");
            saved = !d.isVisible();
            if (!saved)
                d.reject();
        });
        editor.DrawGridClick(kRecorderSlot);
        editor.findChild<QAction *>(QStringLiteral("Configura1"))->trigger();
        ASSERT_TRUE(saved);

        // File transfer: interframe 4 s, centre A's transparent file 1-100 at address 5 with
        // its "Transparent File Ready" point, and the fault-recorder files 3-8.
        platform::ui::MessageBoxHook hook;
        {
            plantforge::TfrmFileTransf form(db);
            form.resize(1024, 600);
            form.show();
            page(&form, "PageControl1", "TabSheetGeneral");
            type(&form, "EditInterFrame", QStringLiteral("4"));
            page(&form, "PageControl1", "TabSheetCenterA");
            QWidget *a = named<QWidget>(&form, "FrameFileTransfer1");
            type(a, "EditStartTrasparent", QStringLiteral("1"));
            type(a, "EditEndTrasparent", QStringLiteral("100"));
            type(a, "EditCATrasparent", QStringLiteral("5"));
            page(&form, "PageControlCenterA", "TabSheet1A");
            clickAsUser(named<QWidget>(&form, "frame_generic_fault1"), "RadioButtonUsed");
            page(&form, "PageControl1", "TabSheetFaultRec");
            type(&form, "EditStartFaultRec", QStringLiteral("3"));
            type(&form, "EditEndFaultRec", QStringLiteral("8"));
            clickAsUser(&form, "ButtonApply");
        }
        ASSERT_TRUE(hook.boxes().empty()) << hook.boxes()[0].text.toStdString();
        ASSERT_EQ(
            db.scalar("SELECT COUNT(*) FROM FileTransfer_Parms WHERE ID_PT_FileReady <> 0").toInt(),
            1);
        session->close();
    }

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.146", image));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.146", image));

    // The general block opens the image: file transfer general fields (interframe u32,
    // overwrite u8, section u32, segment u32), centre A's record, its file-ready point and the
    // fault-recorder range (a spare u16, then start and end as u32).
    EXPECT_EQ(hex(image, 5946, 13), QStringLiteral("00 00 00 04 00 00 00 04 00 00 00 00 80"));
    EXPECT_EQ(hex(image, 5586, 11), QStringLiteral("00 05 00 00 00 01 00 00 00 64 00"));
    EXPECT_NE(hex(image, 5959, 2), QStringLiteral("00 00"));
    EXPECT_EQ(hex(image, 5959 + 2, 10), QStringLiteral("00 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(hex(image, 6123, 10), QStringLiteral("00 00 00 00 00 03 00 00 00 08"));

    // The recorder's blob: 27 bytes of parameters, one digital record of 88, one analog of 94.
    const qsizetype at = image.indexOf(QByteArrayLiteral("FRREC001"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(image.indexOf(QByteArrayLiteral("FRREC001"), at + 1), -1);
    // length 209; interface A; 24 V (the rack editor's row holds no voltage: index 0); 1
    // digital, 1 analog channel
    EXPECT_EQ(hex(image, at + 8, 9), QStringLiteral("00 00 00 D1 00 00 18 01 01"));
    EXPECT_NE(hex(image, at + 17, 2), QStringLiteral("00 00")); // the activation command
    // T_PRE 200, T_POST 1000, T_MAX 3, remote trigger 1, spare
    EXPECT_EQ(hex(image, at + 19, 8), QStringLiteral("00 C8 03 E8 00 03 01 00"));
    const qsizetype digital = at + 27;
    EXPECT_EQ(image.mid(digital, 7), QByteArrayLiteral("Breaker"));
    // input 3; rest open (0); filter 10 ms; spare; trigger low to high, OR
    EXPECT_EQ(hex(image, digital + 80, 8), QStringLiteral("00 03 00 0A 00 00 00 01"));
    const qsizetype analog = digital + 88;
    EXPECT_EQ(image.mid(analog, 2), QByteArrayLiteral("Io"));
    // input 7; measured residual (calculated flag 2); 5 A; low 0; high 10; high alarm + AND;
    // 1 / ratio 2 = 0.5 as a little-endian single
    EXPECT_EQ(hex(image, analog + 80, 14),
              QStringLiteral("00 07 02 00 01 00 00 00 0A 0B 00 00 00 3F"));
}

} // namespace
