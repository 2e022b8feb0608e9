// A plant created and equipped through plantforge's own code, compiled by dbpush's Download
// (the function the window's command runs) and sent to the simulated RTU; the image the RTU
// received is taken apart here, with a reader of its own, and must hold every card and point.
#include "road/RoadSupport.h"
#include "dbpush/link/DownloadRig.h"
#include "dbpush/link/LinkTestSupport.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "plantforge/cardparams/CardParamForm.h"
#include "plantforge/cardparams/CardParamForms.h"
#include "plantforge/editors/DemoPlant.h"
#include "plantforge/core/CardFormRegistry.h"
#include "plantforge/hardware/CardTypeTable.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "plantforge/hardware/TFrmGruppiHW.h"
#include "plantforge/points_cmd/Tfrm_ana_setpnt.h"
#include "plantforge/points_cmd/Tfrm_dig_setpnt.h"
#include "plantforge/points_cmd/Tfrm_tc_bit_str.h"
#include "plantforge/points_cmd/Tfrm_tc_single_cont.h"
#include "plantforge/points_cmd/Tfrm_reg_stepcmd.h"
#include "plantforge/points_cmd/Tfrm_tc_double.h"
#include "plantforge/points_cmd/Tfrm_tc_double2cnt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_1cnt.h"
#include "plantforge/points_cmd/Tfrm_tc_single_2cnt.h"
#include "plantforge/points_local/Tform_ts_integr_totals.h"
#include "plantforge/points_local/Tform_ts_step_ana.h"
#include "plantforge/framework/Tfrm_base_punti.h"
#include "plantforge/points_local/Tfrm_telemis_digit.h"
#include "plantforge/points_local/Tfrm_ts_bitstr.h"
#include "plantforge/points_local/Tfrm_ts_step_dig.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"
#include "support/ReferenceCrc.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using road::downloadThroughTheWindow;
using road::ImageReader;

class PlantToRtuTest : public road::RoadTest
{
};

TEST_F(PlantToRtuTest, ThePlantMadeInTheEditorsReachesTheRtuWithEveryCardAndPoint)
{
    // plantforge: File > New from the template, then the rack and point editors.
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        session->close();
    }
    std::map<long long, unsigned> slotOfCard; // Id_scheda -> slot of the main rack
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        auto st = db.prepare("SELECT Id_scheda, PostoCarta FROM Equipaggiamento WHERE "
                             "IndiceSubtelaio = 0 AND idTipoScheda IN (3, 6)");
        while (st.step())
            slotOfCard[st.column(0).toInt()] = unsigned(st.column(1).toInt());
    }
    ASSERT_EQ(slotOfCard.size(), 3u);

    // dbpush: the window's Open Db and Download, to a CPU on a loopback address of its own.
    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.140"));
    rtusim::RtuSimulator &sim = rig.sim;
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    QStringList boxes;
    for (const auto &b : hook.boxes())
        boxes << b.text;
    ASSERT_EQ(sim.completedDownloads(), 1) << boxes.join(u'|').toStdString() << "\n"
                                           << frame.view().toPlainText().toStdString();
    EXPECT_TRUE(boxes.contains(QStringLiteral("Download completed")));

    // What the RTU received: the archive, its image member with its CRC trailer.
    const QString received = dir.filePath(QStringLiteral("received.tgz"));
    linktest::writeFile(received, sim.archive());
    const QString out = dir.filePath(QStringLiteral("unpacked"));
    ASSERT_TRUE(QDir().mkpath(out));
    QProcess tar;
    tar.start(QStringLiteral("bsdtar"), {QStringLiteral("-xzf"), received, QStringLiteral("-C"),
                                         out, QStringLiteral("conf_0100")});
    ASSERT_TRUE(tar.waitForFinished(30000));
    ASSERT_EQ(tar.exitCode(), 0);
    const QByteArray bytes = linktest::readFile(QDir(out).filePath(QStringLiteral("conf_0100")));
    ASSERT_GT(bytes.size(), 7395 + 2194 + 2);
    const unsigned crc = support::referenceCrc16(bytes.constData(), std::size_t(bytes.size() - 2));
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[bytes.size() - 2]), crc & 0xFF);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[bytes.size() - 1]), crc >> 8);
    const ImageReader image(bytes.left(bytes.size() - 2));

    // Every card in the cell record: the two input cards and the analog card (the CPU slots of
    // the main rack have no entry).
    std::set<std::pair<unsigned, unsigned>> expectedCards;
    for (const auto &[id, slot] : slotOfCard)
        expectedCards.insert({slot == unsigned(plantforge::DemoPlantLayout::kAnalogCardSlot)
                                  ? unsigned(plantforge::DemoPlantLayout::kAnalogCardType)
                                  : 3u,
                              slot});
    EXPECT_EQ(image.cards(), expectedCards);

    // Every point in its table: single points (code 1), the double point (2), the measured
    // value (3), each on its card position and input.
    struct Expected
    {
        unsigned code, slot, input;
    };
    const unsigned first = plantforge::DemoPlantLayout::kCardSlots[0];
    const unsigned second = plantforge::DemoPlantLayout::kCardSlots[1];
    std::vector<Expected> points;
    for (const auto &[input, index] : plantforge::DemoPlantLayout::kSinglePoints)
        points.push_back({1, first, unsigned(input)});
    points.push_back({2, second, unsigned(plantforge::DemoPlantLayout::kDoublePoint[0])});
    points.push_back({3, unsigned(plantforge::DemoPlantLayout::kAnalogCardSlot),
                      unsigned(plantforge::DemoPlantLayout::kMeasuredValue[0])});
    std::map<unsigned, ImageReader::Table> tables;
    for (const ImageReader::Table &t : image.pointTables())
        tables[t.code] = t;
    for (const Expected &p : points) {
        SCOPED_TRACE(testing::Message() << "code " << p.code << ", input " << p.input);
        ASSERT_TRUE(tables.count(p.code));
        const ImageReader::Table &t = tables[p.code];
        int found = 0;
        for (unsigned i = 0; i < t.count; ++i) {
            const std::size_t r = t.first + std::size_t(i) * t.recordSize;
            // Record head: point number, group, cell, description, then the origin (1 for a
            // local input card, 3 for a local analog value) and the card position and input.
            EXPECT_NE(image.be32(r), 0u);
            EXPECT_EQ(image.u8(r + 5), 1u);
            if (image.be16(r + 43) == p.slot && image.be16(r + 45) == p.input)
                ++found;
        }
        EXPECT_EQ(found, 1);
    }
    // The card insertions added the cards' own service points as single points; the double
    // point and the measured value are alone in their tables.
    EXPECT_EQ(tables[2].count, 1u);
    EXPECT_EQ(tables[3].count, 1u);

    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.154", bytes));
}

// Card diagnostic points made by the cards' parameter forms, opened from the main rack's
// editor, reach the RTU as diagnostic single points of their card and fault: a plain point in
// the single points' table, a time-tagged one in the time-tagged single points' table.
TEST_F(PlantToRtuTest, CardDiagnosticPointsMadeInTheCardFormsReachTheRtu)
{
    const int slot = plantforge::DemoPlantLayout::kCardSlots[0];
    using Diagnostics = std::set<std::pair<unsigned, unsigned>>; // (card position, fault code)
    const struct
    {
        const char *name;
        const char *cardButton; // the input card's frame: "Used" or "W. Time-Tag"
        bool timeTagged;
        std::map<unsigned, Diagnostics> tables;
    } cases[] = {
        // The input card's card diagnostic on its own slot; the CPU's master state on the CPU's
        // position (218) with fault code 5.
        {"Plain", "RadioButtonUsed", false, {{1u, {{unsigned(slot), 0u}, {218u, 5u}}}, {7u, {}}}},
        {"TimeTagged", "RadioButtonWtt", true,
         {{1u, {{218u, 5u}}}, {7u, {{unsigned(slot), 0u}}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString plant = dir.filePath(QStringLiteral("ImpiantiRTU/%1.mdb").arg(c.name));
        {
            const auto session = road::newDemoPlant(templ, plant);
            ASSERT_TRUE(session);
            const auto forms = plantforge::CardParamForms();
            plantforge::TFrmEquipSubRid editor(session->database(), forms.get());
            // The form's frame `frame`: its `button`, then centre A on, then Ok.
            auto configure = [&](int column, const char *action, const char *frame,
                                 const char *button) {
                bool saved = false;
                support::whenModal<plantforge::CardParamDialog>(
                    [&](plantforge::CardParamDialog &d) {
                        auto press = [&](const char *in, const char *name) {
                            QWidget *f = d.form()->findChild<QWidget *>(QLatin1String(in));
                            auto *b = f ? f->findChild<QAbstractButton *>(QLatin1String(name))
                                        : nullptr;
                            ASSERT_NE(b, nullptr) << in << "/" << name;
                            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
                        };
                        press(frame, button);
                        press("frame_dig_diag_treat1", "CBCent");
                        d.form()->findChild<QAbstractButton *>(QStringLiteral("ButtonOk"))->click();
                        saved = !d.isVisible();
                        if (!saved)
                            d.reject();
                    });
                editor.DrawGridClick(column);
                editor.findChild<QAction *>(QLatin1String(action))->trigger();
                return saved;
            };
            ASSERT_TRUE(configure(slot, "Configura1", "frame_generic_fault5", c.cardButton));
            ASSERT_TRUE(configure(7, "ConfiguraIlvar", "frame_generic_fault5", "RadioButtonUsed"));
            platform::db::Connection &db = session->database();
            ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA").toInt(), 2);
            // The input card's point is stored with the time tag its frame shows.
            EXPECT_EQ(db.scalar("SELECT P.WTT FROM SINGLEPOINTINFORMATION P "
                                "JOIN DIGITALEDIAGNOSTICA D ON D.INDICESPI = P.ID "
                                "JOIN EQUIPAGGIAMENTO E ON E.ID_SCHEDA = D.ID_SCHEDA "
                                "WHERE E.IDTIPOSCHEDA <> 1")
                          .toBool(),
                      c.timeTagged);
            session->close();
        }

        linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")),
                                  QStringLiteral("127.0.0.141"));
        platform::ui::MessageBoxHook hook;
        dbpush::CMainFrame frame(rig.app);
        ASSERT_TRUE(frame.doc().openDb(plant));
        frame.view().OnDownloadDb();
        ASSERT_EQ(rig.sim.completedDownloads(), 1) << frame.view().toPlainText().toStdString();

        const QString received = dir.filePath(QStringLiteral("received-%1.tgz").arg(c.name));
        linktest::writeFile(received, rig.sim.archive());
        const QString out = dir.filePath(QStringLiteral("unpacked-%1").arg(c.name));
        ASSERT_TRUE(QDir().mkpath(out));
        QProcess tar;
        tar.start(QStringLiteral("bsdtar"), {QStringLiteral("-xzf"), received,
                                             QStringLiteral("-C"), out,
                                             QStringLiteral("conf_0100")});
        ASSERT_TRUE(tar.waitForFinished(30000));
        ASSERT_EQ(tar.exitCode(), 0);
        const QByteArray bytes =
            linktest::readFile(QDir(out).filePath(QStringLiteral("conf_0100")));
        ASSERT_GT(bytes.size(), 7395 + 2194 + 2);
        const ImageReader image(bytes.left(bytes.size() - 2));
        // Single points of origin 25 (a card's diagnostic, the byte after the description): the
        // card position and the fault code follow. Table 1 holds the plain single points, table
        // 7 the time-tagged ones, in the same record layout.
        std::map<unsigned, Diagnostics> found;
        for (const ImageReader::Table &t : image.pointTables()) {
            if (t.code != 1 && t.code != 7)
                continue;
            Diagnostics &in = found[t.code];
            for (unsigned i = 0; i < t.count; ++i) {
                const std::size_t r = t.first + std::size_t(i) * t.recordSize;
                if (image.u8(r + 42) == 25)
                    in.insert({image.be16(r + 43), image.u8(r + 45)});
            }
        }
        ASSERT_TRUE(found.count(1));
        found.try_emplace(7u);
        EXPECT_EQ(found, c.tables);

        ASSERT_NO_FATAL_FAILURE(
            road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.155", bytes));
    }
}

// Contact commands made in the command editors, on output cards inserted through the rack
// editor, reach the RTU in the command tables with their card, contact and pulse times.
namespace commands {

using road::insertCard;

// A command on the first card its editor lists, at `position`, typed as the engineer types.
template <class Form>
void addCommand(platform::db::Connection &db, int position, int iec, const char *shortPulse,
                const std::function<void(QWidget &)> &more = {})
{
    Form form(db);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    form.template findChild<QAction *>(QStringLiteral("Add"))->trigger();
    form.template findChild<QComboBox *>(QStringLiteral("ComboBoxSk"))->setCurrentIndex(0);
    support::whenModal<plantforge::Tfrm_base_punti>([position](plantforge::Tfrm_base_punti &p) {
        const QPoint o = p.CellOrigin(position);
        p.PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
        p.accept();
    });
    form.template findChild<QAbstractButton *>(QStringLiteral("ButtonSelPos"))->click();
    auto *address = form.template findChild<QLineEdit *>(QStringLiteral("EditStructAddr"));
    QTest::keyClick(address, Qt::Key_Home);
    QTest::keyClicks(address, QStringLiteral("%1").arg(iec, 8, 10, QLatin1Char('0')));
    auto *pulse = form.template findChild<QLineEdit *>(QStringLiteral("EditShort1"));
    pulse->selectAll();
    QTest::keyClick(pulse, Qt::Key_Backspace);
    QTest::keyClicks(pulse, QLatin1String(shortPulse));
    auto *centre = form.template findChild<QAbstractButton *>(QStringLiteral("CBCent"));
    QTest::mouseClick(centre, Qt::LeftButton, {}, QPoint(6, centre->height() / 2));
    if (more)
        more(form);
    form.template findChild<QAction *>(QStringLiteral("Apply"))->trigger();
}

void click(QWidget &form, const char *name)
{
    auto *b = form.findChild<QAbstractButton *>(QLatin1String(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// The Off block ends the command when the single point with automation index `autom` goes
// OFF.
void endOnSinglePointOff(QWidget &form, int autom)
{
    click(form, "CheckBoxTriggerOff");
    QTest::keyClicks(form.findChild<QLineEdit *>(QStringLiteral("EditAutomEndOff")),
                     QString::number(autom));
    auto *asdu = form.findChild<QComboBox *>(QStringLiteral("ComboBoxAsduTypeOff"));
    asdu->setFocus();
    QTest::keyClick(asdu, Qt::Key_Home);
    click(form, "RadioGroupTriggerOff1");
}

} // namespace commands

TEST_F(PlantToRtuTest, CommandsMadeInTheCommandEditorsReachTheRtuOnTheirContacts)
{
    constexpr unsigned kVelmar = 1, kVelmarPair = 6; // free slots of the main rack
    platform::ui::MessageBoxHook hook;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        commands::insertCard(db, kVelmar, 8);
        commands::insertCard(db, kVelmarPair, 16);
        QStringList inserting;
        for (const auto &b : hook.boxes())
            inserting << b.text;
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM Equipaggiamento WHERE idTipoScheda IN (8, 16)")
                      .toInt(),
                  2)
            << inserting.join(u'|').toStdString();
        commands::addCommand<plantforge::Tfrm_tc_single_1cnt>(db, 3, 1001, "25");
        commands::addCommand<plantforge::Tfrm_tc_single_2cnt>(db, 6, 1002, "0.5");
        commands::addCommand<plantforge::Tfrm_tc_double>(db, 10, 1003, "1.2");
        commands::addCommand<plantforge::Tfrm_tc_double2cnt>(db, 12, 1004, "2");
        // The first demo single point is the ending point of the step command's Off block.
        db.execute("UPDATE IEC_ADDR_LIST SET AUTOM_INDX = 61 WHERE IEC_ADDR = ? AND ID_PT IN "
                   "(SELECT INDICESPI FROM SINGLEPOINTINFORMATION)",
                   {plantforge::DemoPlantLayout::kSinglePoints[0][1]});
        commands::addCommand<plantforge::Tfrm_reg_stepcmd>(
            db, 20, 1005, "3.5", [](QWidget &f) { commands::endOnSinglePointOff(f, 61); });
        QStringList shown;
        for (const auto &b : hook.boxes())
            shown << b.text;
        ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        session->close();
    }

    QByteArray bytes;
    ASSERT_NO_FATAL_FAILURE(downloadThroughTheWindow(dir, plant, "127.0.0.144", bytes));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.144", bytes));
    const ImageReader image(bytes.left(bytes.size() - 2));
    std::map<unsigned, ImageReader::Table> tables;
    for (const ImageReader::Table &t : image.pointTables())
        tables[t.code] = t;

    // Command record head: point number (4), cell (1), description (36), origin (1), then
    // the local command's card position, first contact and the two pulses in tenths.
    struct Expected
    {
        unsigned code, slot, contact, shortTenths;
    };
    const Expected expected[] = {
        {13, kVelmar, 3, 250},   {13, kVelmarPair, 6, 5}, {14, kVelmar, 10, 12},
        {14, kVelmarPair, 12, 20}, {15, kVelmar, 20, 35},
    };
    std::map<unsigned, unsigned> perTable;
    for (const Expected &e : expected) {
        SCOPED_TRACE(testing::Message() << "code " << e.code << ", contact " << e.contact);
        ++perTable[e.code];
        ASSERT_TRUE(tables.count(e.code));
        const ImageReader::Table &t = tables[e.code];
        int found = 0;
        for (unsigned i = 0; i < t.count; ++i) {
            const std::size_t r = t.first + std::size_t(i) * t.recordSize;
            if (image.be16(r + 42) != e.slot || image.be16(r + 44) != e.contact)
                continue;
            ++found;
            // Single commands carry their contact count before the pulses.
            const std::size_t pulse = e.code == 13 ? r + 47 : r + 46;
            EXPECT_EQ(image.be16(pulse), e.shortTenths);
            EXPECT_EQ(image.be16(pulse + 2), 1u); // the long pulse's 0.1 s
            if (e.code == 13) {
                EXPECT_EQ(image.u8(r + 46), e.slot == kVelmarPair ? 1u : 0u);
            }
        }
        EXPECT_EQ(found, 1);
    }
    // The step command's Off block (after the On block at 67): kind, point, parameter, then
    // the state that ends it, OFF in the high byte (ON would be 1).
    const ImageReader::Table &steps = tables[15];
    ASSERT_EQ(steps.count, 1u);
    EXPECT_EQ(image.be16(steps.first + 73 + 4), 0x0000u);
    EXPECT_EQ(image.u8(steps.first + 73), 1u); // a single point
    for (const auto &[code, n] : perTable)
        EXPECT_EQ(tables[code].count, n) << "code " << code;
}

// Points of the multi-input and step kinds, made in their editors on the demo plant's cards,
// reach the RTU in the tables of their kinds, each with its card, first input and code.
TEST_F(PlantToRtuTest, BlocksCountersAndStepPositionsMadeInTheEditorsReachTheRtu)
{
    using Layout = plantforge::DemoPlantLayout;
    const int first = Layout::kCardSlots[0], second = Layout::kCardSlots[1];
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::ui::MessageBoxHook boxes;
        // The editor's own road: Add, card, "Select Position", the IEC index typed, Apply.
        const auto add = [&](QWidget *form, int cardIndex, int input, int iec,
                             const std::function<void(QWidget *)> &prepare = {}) {
            std::unique_ptr<QWidget> owner(form);
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            form->show();
            form->findChild<QAction *>(QStringLiteral("Add"))->trigger();
            form->findChild<QComboBox *>(QStringLiteral("ComboBoxSk"))->setCurrentIndex(cardIndex);
            support::whenModal<plantforge::Tfrm_base_punti>([input](plantforge::Tfrm_base_punti &p) {
                const QPoint o = p.CellOrigin(input);
                p.PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
                p.accept();
            });
            form->findChild<QAbstractButton *>(QStringLiteral("ButtonSelPos"))->click();
            auto *iecEdit = form->findChild<QLineEdit *>(QStringLiteral("EditStructAddr"));
            QTest::keyClick(iecEdit, Qt::Key_Home);
            QTest::keyClicks(iecEdit, QStringLiteral("%1").arg(iec, 8, 10, QLatin1Char('0')));
            form->findChild<QAbstractButton *>(QStringLiteral("CBCent"))->setChecked(true);
            if (prepare)
                prepare(form);
            form->findChild<QAction *>(QStringLiteral("Apply"))->trigger();
        };
        platform::db::Connection &db = session->database();
        add(new plantforge::Tfrm_ts_bitstr(db), 0, 20, 900);
        add(new plantforge::Tfrm_ts_bitstr_wtt(db), 1, 0, 901);
        add(new plantforge::Tfrm_ts_step_dig(db), 0, 40, 902);
        add(new plantforge::Tform_ts_step_ana(db), 0, 21, 903);
        add(new plantforge::Tform_ts_integr_totals(db), 1, 30, 904, [](QWidget *f) {
            f->findChild<QAbstractButton *>(QStringLiteral("RBIntPer"))->setChecked(true);
        });
        add(new plantforge::Tfrm_telemis_digit(db), 1, 40, 905);
        QStringList shown;
        for (const auto &b : boxes.boxes())
            shown << b.text;
        ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        session->close();
    }

    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.145"));
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    ASSERT_EQ(rig.sim.completedDownloads(), 1) << frame.view().toPlainText().toStdString();
    const QString received = dir.filePath(QStringLiteral("received.tgz"));
    linktest::writeFile(received, rig.sim.archive());
    const QString out = dir.filePath(QStringLiteral("unpacked"));
    ASSERT_TRUE(QDir().mkpath(out));
    QProcess tar;
    tar.start(QStringLiteral("bsdtar"), {QStringLiteral("-xzf"), received, QStringLiteral("-C"),
                                         out, QStringLiteral("conf_0100")});
    ASSERT_TRUE(tar.waitForFinished(30000));
    ASSERT_EQ(tar.exitCode(), 0);
    const QByteArray bytes = linktest::readFile(QDir(out).filePath(QStringLiteral("conf_0100")));
    ASSERT_GT(bytes.size(), 7395 + 2194 + 2);
    const ImageReader image(bytes.left(bytes.size() - 2));
    std::map<unsigned, ImageReader::Table> tables;
    for (const ImageReader::Table &t : image.pointTables())
        tables[t.code] = t;

    // Table codes: bitstrings 5 (with time tag 11), step positions 4, counters 6, measured
    // values 3. After the record head: the card's slot, then the kind's fields, worked out
    // from what the editors stored.
    struct Expected
    {
        const char *name;
        unsigned code, slot;
        std::vector<std::pair<std::size_t, unsigned>> bytes; // offset in the record, value
    };
    const std::vector<Expected> points = {
        // bit count 8, first input 20, filter 10 ms, leading edge Opened->Closed, bit 1 "Cl"
        {"bitstring", 5, unsigned(first), {{45, 8}, {46, 0}, {47, 20}, {48, 1}, {49, 0x20}, {51, 1}}},
        {"bitstring with time tag", 11, unsigned(second), {{45, 8}, {47, 0}}},
        // BCD, two digits, filter 10 ms, moving device "State" at rest "Op", bit 1 "Cl"
        {"digital step position", 4, unsigned(first),
         {{46, 40}, {47, 0}, {48, 2}, {49, 1}, {50, 0x80}, {51, 0x20}, {53, 1}}},
        // input 21 of the analog card, maximum count range 31
        {"analog step position", 4, unsigned(Layout::kAnalogCardSlot), {{46, 21}, {52, 31}}},
        // input 30; integration period 1 min, multiplier 1, constant 1/1, filter 20 ms
        {"counter", 6, unsigned(second),
         {{46, 30}, {47, 0x08}, {48, 0}, {49, 1}, {51, 1}, {53, 1}, {55, 1}, {56, 2}}},
        // input 40, BCD of four digits, filter 10 ms
        {"digital measure", 3, unsigned(second), {{46, 40}, {47, 0}, {48, 4}, {49, 1}}},
    };
    for (const Expected &p : points) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(tables.count(p.code));
        const ImageReader::Table &t = tables[p.code];
        int found = 0;
        for (unsigned i = 0; i < t.count; ++i) {
            const std::size_t r = t.first + std::size_t(i) * t.recordSize;
            if (image.be16(r + 43) != p.slot)
                continue;
            bool all = true;
            for (const auto &[offset, v] : p.bytes)
                all = all && image.u8(r + offset) == v;
            found += all ? 1 : 0;
        }
        EXPECT_EQ(found, 1);
    }
    EXPECT_EQ(tables[5].count, 1u);
    EXPECT_EQ(tables[11].count, 1u);
    EXPECT_EQ(tables[4].count, 2u);
    EXPECT_EQ(tables[6].count, 1u);
    // The demo plant's analog measure and the digital one.
    EXPECT_EQ(tables[3].count, 2u);

    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.156", bytes));
}

namespace outputs {

// A set point or bitstring output on the first card its editor lists, at `position`.
template <class Form>
void addOutput(platform::db::Connection &db, int position, int iec,
               const std::function<void(QWidget &)> &more)
{
    Form form(db);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    form.template findChild<QAction *>(QStringLiteral("Add"))->trigger();
    form.template findChild<QComboBox *>(QStringLiteral("ComboBoxSk"))->setCurrentIndex(0);
    support::whenModal<plantforge::Tfrm_base_punti>([position](plantforge::Tfrm_base_punti &p) {
        const QPoint o = p.CellOrigin(position);
        p.PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
        p.accept();
    });
    form.template findChild<QAbstractButton *>(QStringLiteral("ButtonSelPos"))->click();
    auto *address = form.template findChild<QLineEdit *>(QStringLiteral("EditStructAddr"));
    QTest::keyClick(address, Qt::Key_Home);
    QTest::keyClicks(address, QStringLiteral("%1").arg(iec, 8, 10, QLatin1Char('0')));
    commands::click(form, "CBCent");
    more(form);
    form.template findChild<QAction *>(QStringLiteral("Apply"))->trigger();
}

void typeOver(QWidget &form, const char *name, const QString &text)
{
    auto *e = form.findChild<QLineEdit *>(QLatin1String(name));
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

} // namespace outputs

TEST_F(PlantToRtuTest, SetPointsAndBitstringsMadeInTheirEditorsReachTheRtuOnTheirOutputs)
{
    constexpr unsigned kAnalogCard = 1, kDigitalCard = 6; // free slots of the main rack
    platform::ui::MessageBoxHook hook;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        commands::insertCard(db, kAnalogCard, 11);
        commands::insertCard(db, kDigitalCard, 10);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM Equipaggiamento WHERE idTipoScheda IN (10, 11)")
                      .toInt(),
                  2);
        // Current 4..20 mA.
        outputs::addOutput<plantforge::Tfrm_ana_setpnt>(db, 2, 2001, [](QWidget &f) {
            commands::click(f, "RBRangeC");
            commands::click(f, "RGCurr8");
        });
        // Twelve binary bits and the strobe from output 40.
        outputs::addOutput<plantforge::Tfrm_dig_setpnt>(db, 40, 2002, [](QWidget &f) {
            commands::click(f, "RBBin");
            outputs::typeOver(f, "EditNumBitsBin", QStringLiteral("12"));
        });
        // Eight bits and a pulsed validation output from output 10.
        outputs::addOutput<plantforge::Tfrm_tc_bit_str>(db, 10, 2003, [](QWidget &f) {
            outputs::typeOver(f, "EditNumBits", QStringLiteral("8"));
            commands::click(f, "CheckBoxDataVal");
            commands::click(f, "RadioButtonPulse");
            outputs::typeOver(f, "EditPulseDur", QStringLiteral("200"));
        });
        QStringList shown;
        for (const auto &b : hook.boxes())
            shown << b.text;
        ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICESPD > 0")
                      .toInt(),
                  13);
        session->close();
    }

    QByteArray bytes;
    ASSERT_NO_FATAL_FAILURE(downloadThroughTheWindow(dir, plant, "127.0.0.143", bytes));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.143", bytes));
    const ImageReader image(bytes.left(bytes.size() - 2));
    std::map<unsigned, ImageReader::Table> tables;
    for (const ImageReader::Table &t : image.pointTables())
        tables[t.code] = t;

    // After the 42-byte head: card position and first output, then each kind's own bytes.
    struct Expected
    {
        unsigned code, slot, output;
        std::vector<unsigned> bytes; // from offset 46
    };
    const Expected expected[] = {
        {16, kAnalogCard, 2, {0x00, 135}},                  // range code of 4..20 mA
        {16, kDigitalCard, 40, {2, 12, 1}},                 // binary, 12 bits, closed
        {17, kDigitalCard, 10, {8, 0xA0, 200 / 50, 1}},     // bits, used + pulse, pulse, closed
    };
    std::map<unsigned, unsigned> perTable;
    for (const Expected &e : expected) {
        SCOPED_TRACE(testing::Message() << "code " << e.code << ", output " << e.output);
        ++perTable[e.code];
        ASSERT_TRUE(tables.count(e.code));
        const ImageReader::Table &t = tables[e.code];
        int found = 0;
        for (unsigned i = 0; i < t.count; ++i) {
            const std::size_t r = t.first + std::size_t(i) * t.recordSize;
            if (image.be16(r + 42) != e.slot || image.be16(r + 44) != e.output)
                continue;
            ++found;
            for (std::size_t b = 0; b < e.bytes.size(); ++b)
                EXPECT_EQ(image.u8(r + 46 + b), e.bytes[b]) << "byte " << 46 + b;
        }
        EXPECT_EQ(found, 1);
    }
    for (const auto &[code, n] : perTable)
        EXPECT_EQ(tables[code].count, n) << "code " << code;
}

TEST_F(PlantToRtuTest, AContinuousCommandReachesTheRtuWithItsFeedbackPoint)
{
    constexpr unsigned kContactCard = 1; // a free slot of the main rack
    platform::ui::MessageBoxHook hook;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        commands::insertCard(db, kContactCard, 26);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM Equipaggiamento WHERE idTipoScheda = 26").toInt(),
                  1);
        outputs::addOutput<plantforge::Tfrm_tc_single_cont>(db, 5, 3001, [](QWidget &f) {
            auto *feedback = f.findChild<QLineEdit *>(QStringLiteral("EditStructAddrSP"));
            QTest::keyClick(feedback, Qt::Key_Home);
            QTest::keyClicks(feedback, QStringLiteral("00003002"));
        });
        QStringList shown;
        for (const auto &b : hook.boxes())
            shown << b.text;
        ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM TELECOMANDOSINGOLOCONTINUO AS D, "
                            "SINGLEPOINTINFORMATION AS P WHERE D.INDICESP = P.ID")
                      .toInt(),
                  1);
        session->close();
    }

    QByteArray bytes;
    ASSERT_NO_FATAL_FAILURE(downloadThroughTheWindow(dir, plant, "127.0.0.147", bytes));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.147", bytes));
    const ImageReader image(bytes.left(bytes.size() - 2));
    std::map<unsigned, ImageReader::Table> tables;
    for (const ImageReader::Table &t : image.pointTables())
        tables[t.code] = t;

    // The command after its 42-byte head: card position, contact, a zero byte, the feedback
    // point's number and its time-tag flag; that point is one of the single points.
    ASSERT_TRUE(tables.count(13));
    ASSERT_TRUE(tables.count(1));
    const ImageReader::Table &commands = tables[13];
    ASSERT_EQ(commands.count, 1u);
    const std::size_t r = commands.first;
    EXPECT_EQ(image.be16(r + 42), kContactCard);
    EXPECT_EQ(image.be16(r + 44), 5u);
    EXPECT_EQ(image.u8(r + 46), 0u);
    const unsigned feedback = image.be32(r + 47);
    EXPECT_NE(feedback, 0u);
    EXPECT_NE(feedback, image.be32(r));
    EXPECT_EQ(image.u8(r + 51), 0u);
    const ImageReader::Table &singles = tables[1];
    int found = 0;
    for (unsigned i = 0; i < singles.count; ++i)
        if (image.be32(singles.first + std::size_t(i) * singles.recordSize) == feedback)
            ++found;
    EXPECT_EQ(found, 1);
}

} // namespace
