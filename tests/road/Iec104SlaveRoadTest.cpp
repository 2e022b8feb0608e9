// An IEC 104 slave line and a load-arming trigger made in plantforge's line form, opened from the
// communications hub as the program opens it, compiled by dbpush's Download and sent to the
// simulated RTU: the centre's line record and the trigger hold the fields as typed.
#include "road/RoadSupport.h"

#include "plantforge/hardware/CardTypeTable.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "plantforge/hardware/TFrmGruppiHW.h"
#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/points_cmd/Tfrm_tc_bit_str.h"
#include "plantforge/points_cmd/Tfrm_tc_single_1cnt.h"
#include "plantforge/framework/Tfrm_base_punti.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

namespace {

using road::ImageReader;

constexpr int kCommandCard = 6, kOutputCard = 1; // free slots of the demo plant's main rack
constexpr int kCentre = 1;                        // "Center B"
constexpr int kCommandAutom = 501, kBitstringAutom = 502;

void clickAt(QWidget &form, const char *name)
{
    auto *b = form.findChild<QAbstractButton *>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}


using road::insertCard;

// A point of an output editor at `position` of the card in slot `slot`, in centre A, with its
// automation index; `more` types the editor's own fields.
template <class Form>
void addOutput(platform::db::Connection &db, int slot, int position, int iec, int autom,
               const std::function<void(QWidget &)> &more)
{
    Form form(db);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    form.template findChild<QAction *>(QStringLiteral("Add"))->trigger();
    auto *cards = form.template findChild<QComboBox *>(QStringLiteral("ComboBoxSk"));
    // Items read "Cell[c]Subrack[r]Slot[s]", the slot counted from 1.
    const int item =
        cards->findText(QStringLiteral("Subrack[0]Slot[%1]").arg(slot + 1), Qt::MatchEndsWith);
    ASSERT_GE(item, 0) << "no card in slot " << slot;
    cards->setCurrentIndex(item);
    support::whenModal<plantforge::Tfrm_base_punti>([position](plantforge::Tfrm_base_punti &p) {
        const QPoint o = p.CellOrigin(position);
        p.PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
        p.accept();
    });
    form.template findChild<QAbstractButton *>(QStringLiteral("ButtonSelPos"))->click();
    auto *address = form.template findChild<QLineEdit *>(QStringLiteral("EditStructAddr"));
    QTest::keyClick(address, Qt::Key_Home);
    QTest::keyClicks(address, QStringLiteral("%1").arg(iec, 8, 10, QLatin1Char('0')));
    road::type(&form, "EditAutomIndex", QString::number(autom));
    clickAt(form, "CBCent");
    more(form);
    form.template findChild<QAction *>(QStringLiteral("Apply"))->trigger();
}

QString hex(const ImageReader &image, std::size_t at, std::size_t n)
{
    QStringList out;
    for (std::size_t i = 0; i < n; ++i)
        out << QStringLiteral("%1").arg(image.u8(at + i), 2, 16, QLatin1Char('0')).toUpper();
    return out.join(u' ');
}

class Iec104SlaveRoadTest : public road::RoadTest
{
};

TEST_F(Iec104SlaveRoadTest, TheSlaveLineAndItsArmingTriggerReachTheRtu)
{
    platform::ui::MessageBoxHook hook;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        // The load: its open command and its bitstring output, made in their editors.
        insertCard(db, kCommandCard, 8);
        insertCard(db, kOutputCard, 10);
        addOutput<plantforge::Tfrm_tc_single_1cnt>(db, kCommandCard, 3, 1001, kCommandAutom,
                                                   [](QWidget &f) {
                                                       road::type(&f, "EditShort1",
                                                                QStringLiteral("25"));
                                                   });
        addOutput<plantforge::Tfrm_tc_bit_str>(db, kOutputCard, 10, 2003, kBitstringAutom,
                                               [](QWidget &f) {
                                                   road::type(&f, "EditNumBits", QStringLiteral("8"));
                                               });
        QStringList shown;
        for (const auto &b : hook.boxes())
            shown << b.text;
        ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        // No load editor exists here: the load row names the two points and a demo single
        // point as its armed signal.
        const long long armed =
            db.scalar("SELECT MIN(I.AUTOM_INDX) FROM IEC_ADDR_LIST I, SINGLEPOINTINFORMATION S "
                      "WHERE I.ID_PT = S.INDICESPI AND I.CENTRO = 0 AND I.AUTOM_INDX > 0")
                .toInt();
        ASSERT_GT(armed, 0);
        db.execute("INSERT INTO ARMAMENTI (OBJ_NUM_CARICO, OBJ_NUM_BITSTRING, OBJ_NUM_SP_ARMATO) "
                   "VALUES (?, ?, ?)",
                   {kCommandAutom, kBitstringAutom, armed});

        // The line, added in the hub, its form filled key by key.
        auto forms = std::make_shared<plantforge::LineFormRegistry>();
        plantforge::registerLineForms(*forms);
        plantforge::TFrmConfProtocols hub(db, forms.get(), nullptr);
        hub.show();
        bool filled = false;
        support::whenModal<plantforge::LineFormDialog>(
            [&filled](plantforge::LineFormDialog &w) {
                // Focus moves as it does for the engineer only in the active window.
                QApplication::setActiveWindow(&w);
                w.activateWindow();
                (void)QTest::qWaitForWindowActive(&w);
                auto pick = [&w](const char *name, int index) {
                    auto *c = w.findChild<QComboBox *>(QLatin1String(name));
                    c->setFocus();
                    QTest::keyClick(c, Qt::Key_Home);
                    for (int i = 0; i < index; ++i)
                        QTest::keyClick(c, Qt::Key_Down);
                };
                auto ip = [&w](int n, const QString &keys) {
                    auto *f = w.findChild<plantforge::TFrameEditIp *>(
                        QStringLiteral("FrameEditRemIp%1").arg(n));
                    f->Edit(0)->setFocus();
                    for (QChar c : keys)
                        QTest::keyClicks(QApplication::focusWidget(), QString(c));
                };
                pick("ComboBoxCent", kCentre);
                pick("CBPort", 1);
                // The masked common address from its start, every digit of the mask.
                auto *ca = w.findChild<QLineEdit *>(QStringLiteral("EditStructCommAddr"));
                ca->setFocus();
                QTest::keyClick(ca, Qt::Key_Home);
                QTest::keyClicks(ca, QStringLiteral("04660"));
                ip(1, QStringLiteral("10.1.2.3"));
                ip(10, QStringLiteral("10.1.2.10"));
                road::type(&w, "Edit_t0", QStringLiteral("45"));
                road::type(&w, "Edit_Tcf", QStringLiteral("15"));
                w.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
                auto *grid = w.findChild<QTableWidget *>(QStringLiteral("StringGridLoads"));
                auto cell = [grid](int column, const QString &keys) {
                    grid->setFocus();
                    grid->setCurrentCell(0, column);
                    QTest::keyClick(grid, Qt::Key_F2);
                    QWidget *editor = QApplication::focusWidget();
                    ASSERT_NE(editor, grid) << "no editor opened";
                    QTest::keyClicks(editor, keys);
                    QTest::keyClick(editor, Qt::Key_Return);
                };
                cell(0, QStringLiteral("10.20.30.40"));
                cell(1, QStringLiteral("7"));
                cell(2, QStringLiteral("700"));
                grid->setCurrentCell(0, 3);
                QTest::keyClick(grid, Qt::Key_Space); // "Vincolato"
                w.findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
                filled = true;
                if (w.isVisible())
                    w.reject();
            });
        hub.AddProtClick(2);
        ASSERT_TRUE(filled);
        shown.clear();
        for (const auto &b : hook.boxes())
            shown << b.text;
        ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM ARMAMENTI_CFG").toInt(), 1);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM PARMS_104").toInt(), 1);
        hub.close();
        session->close();
    }

    QByteArray bytes;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.153", bytes));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.153", bytes));
    const ImageReader image(bytes.left(bytes.size() - 2));

    // Centre B's line record (533 + 484 x 1): kind 2, port code 5 for "ETH 2", lengths 2 and 3,
    // 0, 1, remote addresses 1-3, common address 4660, 0, then t0 45, t1 15, t2 10, t3 20,
    // k 12, w 8 as 32-bit words.
    EXPECT_EQ(hex(image, 533 + 484 * kCentre, 51),
              QStringLiteral("02 05 00 02 00 03 00 00 00 01 0A 01 02 03 00 00 00 00 00 00 00 00 "
                             "00 00 12 34 00 00 00 00 2D 00 00 00 0F 00 00 00 0A 00 00 00 14 00 "
                             "00 00 0C 00 00 00 08"));
    // Remote addresses 4-10 of centre B from 6137 + 28: the tenth is the seventh of them.
    EXPECT_EQ(hex(image, 6137 + 28 * kCentre + 24, 4), QStringLiteral("0A 01 02 0A"));
    // Tcf of centre B at 7363 + 4, the common address at 4425 + 2.
    EXPECT_EQ(hex(image, 7363 + 4 * kCentre, 4), QStringLiteral("00 00 00 0F"));
    EXPECT_EQ(hex(image, 4425 + 2 * kCentre, 2), QStringLiteral("12 34"));

    // The trigger record: centre + 1, 17, the bitstring's point number, listener 10.20.30.40,
    // CA 7, IOA 700, type 1 (bound), no anomaly point.
    const QString body = QStringLiteral("0A 14 1E 28 00 07 00 00 02 BC 01");
    int found = 0;
    for (std::size_t at = 6; at + 16 < image.size(); ++at) {
        if (image.u8(at) != 0x0A || hex(image, at, 11) != body)
            continue;
        ++found;
        EXPECT_EQ(image.u8(at - 6), unsigned(kCentre + 1));
        EXPECT_EQ(image.u8(at - 5), 17u);
        EXPECT_GT(image.be32(at - 4), 0u);
    }
    EXPECT_EQ(found, 1);
}

} // namespace
