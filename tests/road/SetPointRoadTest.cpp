// A raise/lower set point and a multiple analog set point made in their editors, downloaded
// by dbpush's window command to the simulated RTU, and found in the set-point table of the
// image it received, with the raise/lower set point's two single points among the single
// points.
#include "road/RoadSupport.h"

#include "plantforge/hardware/CardTypeTable.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "plantforge/hardware/TFrmGruppiHW.h"
#include "plantforge/points_cmd/TFormAnalogSetPointMulti.h"
#include "plantforge/points_cmd/Tfrm_tc_up_dw.h"
#include "plantforge/framework/Tfrm_base_punti.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

using road::downloadThroughTheWindow;
using road::ImageReader;

constexpr unsigned kContactCard = 1, kAnalogCard = 6; // free slots of the main rack

class SetPointRoadTest : public road::RoadTest
{
};

using road::insertCard;

void click(QWidget &form, const char *name)
{
    auto *b = form.findChild<QAbstractButton *>(QLatin1String(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}


void typeStruct(QWidget &form, const char *name, int digits, long long value)
{
    auto *e = form.findChild<QLineEdit *>(QLatin1String(name));
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClicks(e, QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')));
}

// Centre A treated, its IEC index typed.
void addressOnCentreA(QWidget &form, long long iec)
{
    typeStruct(form, "EditStructAddr", 8, iec);
    click(form, "CBCent");
}

TEST_F(SetPointRoadTest, RaiseLowerAndMultipleAnalogSetPointsReachTheRtu)
{
    platform::ui::MessageBoxHook hook;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        insertCard(db, kContactCard, 26);
        insertCard(db, kAnalogCard, 11);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM Equipaggiamento WHERE idTipoScheda IN (11, 26)")
                      .toInt(),
                  2);
        {
            // Contacts 4 and 5, 12 s 350 ms, the execution point time-tagged.
            plantforge::Tfrm_tc_up_dw form(db);
            form.setAttribute(Qt::WA_DeleteOnClose, false);
            form.show();
            form.findChild<QAction *>(QStringLiteral("Add"))->trigger();
            form.findChild<QComboBox *>(QStringLiteral("ComboBoxSk"))->setCurrentIndex(0);
            support::whenModal<plantforge::Tfrm_base_punti>([](plantforge::Tfrm_base_punti &p) {
                const QPoint o = p.CellOrigin(4);
                p.PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
                p.accept();
            });
            form.findChild<QAbstractButton *>(QStringLiteral("ButtonSelPos"))->click();
            addressOnCentreA(form, 4001);
            typeStruct(form, "EditStructAddrAlarmSP", 8, 4002);
            typeStruct(form, "EditStructAddrExeSP", 8, 4003);
            click(form, "CheckBoxSPEs");
            road::type(&form, "EditSec", QStringLiteral("12"));
            road::type(&form, "EditMilli", QStringLiteral("350"));
            form.findChild<QAction *>(QStringLiteral("Apply"))->trigger();
        }
        {
            // Outputs 0, 3 and 7 in current 4..20 mA.
            plantforge::TFormAnalogSetPointMulti form(db);
            form.setAttribute(Qt::WA_DeleteOnClose, false);
            form.show();
            form.findChild<QAction *>(QStringLiteral("Add"))->trigger();
            form.findChild<QComboBox *>(QStringLiteral("ComboBoxSchedeSallem"))->setCurrentIndex(0);
            auto *drawing = form.findChild<QWidget *>(QStringLiteral("PaintBoxPunti"));
            for (int output : {0, 3, 7})
                QTest::mouseClick(drawing, Qt::LeftButton, {},
                                  QPoint(60 * (output % 4) + 10, 24 * (output / 4) + 10));
            addressOnCentreA(form, 4010);
            click(form, "RBRangeC");
            click(form, "RGCurr8");
            form.findChild<QAction *>(QStringLiteral("Apply"))->trigger();
        }
        QStringList shown;
        for (const auto &b : hook.boxes())
            shown << b.text;
        ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM SETPOINTCOMMAND").toInt(), 2);
        session->close();
    }

    QByteArray bytes;
    ASSERT_NO_FATAL_FAILURE(downloadThroughTheWindow(dir, plant, "127.0.0.148", bytes));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.148", bytes));
    const ImageReader image(bytes.left(bytes.size() - 2));
    std::map<unsigned, ImageReader::Table> tables;
    for (const ImageReader::Table &t : image.pointTables())
        tables[t.code] = t;
    ASSERT_TRUE(tables.count(16));
    const ImageReader::Table &setPoints = tables[16];
    ASSERT_EQ(setPoints.count, 2u);

    // After the 42-byte head, from offset 42.
    //   raise/lower: card position (2), first contact (2), duration in 50 ms ticks (2),
    //                alarm point number (4), execution point number (4), time tags (1:
    //                bit 0 alarm, bit 1 execution)
    //   multiple:    card position (2), output mask (1: bits 0-7), range code (2: 4..20 mA
    //                is 135), criterion 2, no line time-out 0, variation 100, flags 0x20
    //                (criterion in use), pulse 0
    int raiseLower = 0, multiple = 0;
    unsigned alarm = 0, execution = 0;
    for (unsigned i = 0; i < setPoints.count; ++i) {
        const std::size_t r = setPoints.first + std::size_t(i) * setPoints.recordSize;
        const unsigned slot = image.be16(r + 42);
        if (slot == kContactCard) {
            ++raiseLower;
            EXPECT_EQ(image.be16(r + 44), 4u);
            EXPECT_EQ(image.be16(r + 46), 0x00F7u); // 12 * 20 + 350 / 50 = 247
            alarm = image.be32(r + 48);
            execution = image.be32(r + 52);
            EXPECT_EQ(image.u8(r + 56), 0x02u);
            EXPECT_NE(alarm, image.be32(r));
            EXPECT_NE(execution, image.be32(r));
            EXPECT_NE(alarm, execution);
        } else if (slot == kAnalogCard) {
            ++multiple;
            const unsigned expected[] = {0x89, 0x00, 135, 2, 0, 100, 0x20, 0}; // 1 + 8 + 128
            for (std::size_t b = 0; b < std::size(expected); ++b)
                EXPECT_EQ(image.u8(r + 44 + b), expected[b]) << "byte " << 44 + b;
        }
    }
    EXPECT_EQ(raiseLower, 1);
    EXPECT_EQ(multiple, 1);

    // Both points are single points of the image: the alarm point among those without time
    // tag (table 1), the time-tagged execution point among those with it (table 7).
    const auto holds = [&](unsigned code, unsigned number) {
        if (!tables.count(code))
            return 0;
        const ImageReader::Table &t = tables[code];
        int n = 0;
        for (unsigned i = 0; i < t.count; ++i)
            n += image.be32(t.first + std::size_t(i) * t.recordSize) == number;
        return n;
    };
    EXPECT_EQ(holds(1, alarm), 1);
    EXPECT_EQ(holds(7, execution), 1);
    EXPECT_EQ(holds(1, execution) + holds(7, alarm), 0);
}

} // namespace
