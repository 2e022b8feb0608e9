// An IEC 103 master line made in the communications hub and 103 objects made in their editors
// (a general command, an identification message, measurands I and II), compiled by dbpush's
// Download and sent to the simulated RTU: the 103 board's sections hold the objects.
#include "road/RoadSupport.h"

#include "plantforge/editors/DemoPlant.h"
#include "plantforge/hardware/RackCards.h"
#include "plantforge/points_103/Tfrm_103_gen_cmd.h"
#include "plantforge/points_103/Tfrm_bo_103.h"
#include "plantforge/points_103/Tfrm_me_I_103.h"
#include "plantforge/points_103/Tfrm_me_II_103.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <string>

namespace {

// The last card slot of the main rack the demo plant leaves free.
constexpr int kSlot = 6;
constexpr int kSerialCard = 33;

using road::hex;
using road::named;
using road::press;
using road::choose;

// The form's own line edit: the centre panel may repeat its names.
QLineEdit *own(QWidget *in, const char *name)
{
    for (QLineEdit *e : in->findChildren<QLineEdit *>(QLatin1String(name))) {
        bool inPanel = false;
        for (QObject *o = e->parent(); o && o != in; o = o->parent())
            inPanel = inPanel || o->objectName() == QLatin1String("PanelCentreTreat");
        if (!inPanel)
            return e;
    }
    return named<QLineEdit>(in, name);
}

void type(QWidget *in, const char *name, const QString &text)
{
    QLineEdit *e = own(in, name);
    if (!e)
        return;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// The 103 address every object of the test shares: the line, link address 5, common address 7.
void address(QWidget *f, const char *typeIdent, const char *inf, const char *fun)
{
    ASSERT_GT(named<QComboBox>(f, "CBLine")->count(), 0);
    named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
    choose(f, "CBSlaveAddr", QStringLiteral("5"));
    type(f, "EditCommAddr", QStringLiteral("7"));
    choose(f, "ComboBoxTypeIdent", QString::fromLatin1(typeIdent));
    choose(f, "ComboBoxInfoNumb", QString::fromLatin1(inf));
    choose(f, "ComboBoxFunType", QString::fromLatin1(fun));
    QWidget *panel = named<QWidget>(f, "PanelCentreTreat");
    named<QCheckBox>(panel, "CBCent")->setChecked(true);
}

void action(QWidget *f, const char *name)
{
    auto *a = f->findChild<QAction *>(QLatin1String(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
}

class Iec103RoadTest : public road::RoadTest
{
protected:
    Iec103RoadTest() : road::RoadTest("iec103.mdb") {}
};

// The section of `code` in the image: its count and its records.
qsizetype section(const QByteArray &image, int code, int count, int recordSize)
{
    QByteArray head;
    head.append(char(code));
    head.append(char(count >> 8)).append(char(count & 0xFF));
    const int length = count * recordSize;
    head.append(char(0)).append(char(0)).append(char(length >> 8)).append(char(length & 0xFF));
    return image.indexOf(head);
}

// The demo plant with a serial card and an IEC 103 master line to a device of link address 5
// and common address 7, made in the communications hub.
void makeMasterLine(platform::db::Connection &db)
{
    ASSERT_NO_THROW(plantforge::EquipDemoPlant(db));
    plantforge::RackCards rack(db, 0, plantforge::RackKind::MainRack);
    ASSERT_EQ(rack.checkSlot(kSlot, kSerialCard), 0);
    rack.insertCard(kSlot, kSerialCard);

    ASSERT_NO_FATAL_FAILURE(road::makeIec103Line(db));
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM FRONTEND_103_MST WHERE LINK_ADDR = 5").toInt(), 1);
}

TEST_F(Iec103RoadTest, ObjectsMadeInTheEditorsReachThe103BoardOfTheRtu)
{
    {
        const auto session = road::newPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        ASSERT_NO_FATAL_FAILURE(makeMasterLine(db));
        platform::ui::MessageBoxHook hook;

        plantforge::Tfrm_103_gen_cmd command(db);
        command.setAttribute(Qt::WA_DeleteOnClose, false);
        command.show();
        action(&command, "Add");
        ASSERT_NO_FATAL_FAILURE(address(&command, "20", "16", "128"));
        action(&command, "Apply");

        plantforge::Tfrm_bo_103 message(db);
        message.setAttribute(Qt::WA_DeleteOnClose, false);
        message.show();
        action(&message, "Add");
        ASSERT_NO_FATAL_FAILURE(address(&message, "5", "3", "160"));
        named<QCheckBox>(&message, "CheckBoxGI")->click();
        action(&message, "Apply");

        plantforge::Tfrm_me_I_103 measurands(db);
        measurands.setAttribute(Qt::WA_DeleteOnClose, false);
        measurands.show();
        action(&measurands, "Add");
        choose(&measurands, "ComboBoxADSUType", QStringLiteral("ASDU 3,2"));
        ASSERT_NO_FATAL_FAILURE(address(&measurands, "3", "145", "160"));
        action(&measurands, "Apply");
        ASSERT_EQ(support::boxTexts(hook), QStringList());
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM GC_1_103").toInt(), 1);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM BO_103").toInt(), 1);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM ME_I_103").toInt(), 1);
        session->close();
    }

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.157", image));
    const road::ImageReader reader(image);

    // General commands (section 36): line 1 of the card, relay 1, common address 7, FUN 128,
    // INF 16, the double command's point number, no GI.
    const qsizetype gc = section(image, 36, 1, 14);
    ASSERT_GE(gc, 0) << "no general-command section with one record";
    EXPECT_EQ(hex(image, gc + 7, 10), QStringLiteral("00 01 00 01 00 07 00 80 00 10"));
    EXPECT_NE(reader.be16(std::size_t(gc) + 17), 0u);
    EXPECT_EQ(reader.u8(std::size_t(gc) + 19), 0u);

    // Identification messages (section 35): FUN 160, INF 3, GI, three points.
    const qsizetype bo = section(image, 35, 1, 18);
    ASSERT_GE(bo, 0) << "no identification section with one record";
    EXPECT_EQ(hex(image, bo + 7, 12), QStringLiteral("00 01 00 01 00 07 00 A0 00 03 01 00"));
    const std::size_t points = std::size_t(bo) + 19;
    EXPECT_NE(reader.be16(points), 0u);
    EXPECT_EQ(reader.be16(points + 2), reader.be16(points) + 1u);
    EXPECT_EQ(reader.be16(points + 4), reader.be16(points) + 2u);

    // Measurands I (section 32): FUN 160, INF 145, ASDU 3,2: two measured values, four empty
    // points.
    const qsizetype me = section(image, 32, 1, 24);
    ASSERT_GE(me, 0) << "no measurands-I section with one record";
    EXPECT_EQ(hex(image, me + 7, 10), QStringLiteral("00 01 00 01 00 07 00 A0 00 91"));
    const std::size_t measured = std::size_t(me) + 19;
    EXPECT_NE(reader.be16(measured), 0u);
    EXPECT_EQ(reader.be16(measured + 2), reader.be16(measured) + 1u);
    EXPECT_EQ(hex(image, me + 23, 8), QStringLiteral("00 00 00 00 00 00 00 00"));
}

// A measurands-II object made in its editor reaches section 33 with its nine measured values.
TEST_F(Iec103RoadTest, MeasurandsIIMadeInTheEditorReachThe103BoardOfTheRtu)
{
    std::array<unsigned, 9> numbers{};
    {
        const auto session = road::newPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        ASSERT_NO_FATAL_FAILURE(makeMasterLine(db));
        platform::ui::MessageBoxHook hook;
        plantforge::Tfrm_me_II_103 measurands(db);
        measurands.setAttribute(Qt::WA_DeleteOnClose, false);
        measurands.show();
        action(&measurands, "Add");
        ASSERT_NO_FATAL_FAILURE(address(&measurands, "9", "148", "128"));
        // The pair is in no GI table: the engineer includes the object by hand.
        auto *gi = named<QCheckBox>(&measurands, "CheckBoxGI");
        ASSERT_FALSE(gi->isChecked());
        gi->click();
        action(&measurands, "Apply");
        ASSERT_EQ(support::boxTexts(hook), QStringList());
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM ME_II_103 WHERE GI <> 0").toInt(), 1);
        // The compiler numbers the points in the order of their IEC_ADDR_LIST key.
        for (int n = 1; n <= 9; ++n) {
            const std::string slot = "ID_PT_" + std::to_string(n);
            const long long index = db.scalar("SELECT " + slot + " FROM ME_II_103").toInt();
            ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE IndiceMNV = ?",
                                {index})
                          .toInt(),
                      1)
                << slot;
            numbers[n - 1] = unsigned(
                1 + db.scalar("SELECT COUNT(DISTINCT ID_PT) FROM IEC_ADDR_LIST WHERE ID_PT < ?",
                              {index})
                        .toInt());
        }
        session->close();
    }

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.158", image));
    const road::ImageReader reader(image);

    // Measurands II (section 33, records of 30 bytes): line 1 of the card, relay 1, common
    // address 7, FUN 128, INF 148, GI, a spare byte, then the nine measured values' numbers.
    const qsizetype me = section(image, 33, 1, 30);
    ASSERT_GE(me, 0) << "no measurands-II section with one record";
    EXPECT_EQ(hex(image, me + 7, 12), QStringLiteral("00 01 00 01 00 07 00 80 00 94 01 00"));
    for (std::size_t n = 0; n < 9; ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_EQ(reader.be16(std::size_t(me) + 19 + 2 * n), numbers[n]);
    }
}

} // namespace
