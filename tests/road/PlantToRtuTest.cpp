// A plant created and equipped through plantforge's own code, compiled by dbpush's Download
// (the function the window's command runs) and sent to the simulated RTU; the image the RTU
// received is taken apart here, with a reader of its own, and must hold every card and point.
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
#include "plantforge/core/ProgramVersion.h"
#include "plantforge/editors/DemoPlant.h"
#include "plantforge/hardware/CardFormRegistry.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The received image, read with nothing of the writer's: big-endian words by hand, the
// layout as the format has it (general block, one cell record, the point-table directory).
class ImageReader
{
public:
    explicit ImageReader(QByteArray bytes) : m_b(std::move(bytes)) {}

    std::size_t size() const { return static_cast<std::size_t>(m_b.size()); }
    unsigned u8(std::size_t at) const { return static_cast<std::uint8_t>(m_b.at(qsizetype(at))); }
    unsigned be16(std::size_t at) const { return u8(at) << 8 | u8(at + 1); }
    unsigned be32(std::size_t at) const { return be16(at) << 16 | be16(at + 2); }

    static constexpr std::size_t kGeneralBlock = 7395;
    static constexpr std::size_t kCellRecord = 2194;

    // (card kind, card position) of every entry of the cell record that holds a card.
    std::set<std::pair<unsigned, unsigned>> cards() const
    {
        std::set<std::pair<unsigned, unsigned>> out;
        const unsigned entries = be16(kGeneralBlock + 8);
        for (unsigned n = 0; n < entries; ++n) {
            const unsigned kind = u8(kGeneralBlock + 10 + 2 * n);
            const unsigned position = u8(kGeneralBlock + 11 + 2 * n);
            if (kind != 0 || position != 0)
                out.insert({kind, position});
        }
        return out;
    }

    struct Table
    {
        unsigned code, recordSize, count;
        std::size_t first; // offset of record 0
    };
    // The point tables: count from the general block, each a code, a record size and a count.
    std::vector<Table> pointTables() const
    {
        std::vector<Table> out;
        std::size_t at = kGeneralBlock + kCellRecord;
        const unsigned tables = be16(221);
        for (unsigned t = 0; t < tables; ++t) {
            Table table{u8(at), be16(at + 1), be16(at + 3), at + 5};
            out.push_back(table);
            at = table.first + std::size_t(table.recordSize) * table.count;
        }
        return out;
    }

private:
    QByteArray m_b;
};

// CRC-16/ARC bit by bit.
unsigned crc16(const QByteArray &data, qsizetype n)
{
    unsigned crc = 0;
    for (qsizetype i = 0; i < n; ++i) {
        crc ^= static_cast<std::uint8_t>(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
    }
    return crc;
}

class PlantToRtuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
        templ = QStringLiteral(VRNO_STAGE_DIR "/Template/rtu.mdb");
        if (!QFileInfo::exists(templ))
            GTEST_SKIP() << "template database not built";
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("ImpiantiRTU/conf61850"))));
        plant = dir.filePath(QStringLiteral("ImpiantiRTU/demo.mdb"));
    }

    QTemporaryDir dir;
    QString templ, plant;
};

TEST_F(PlantToRtuTest, ThePlantMadeInTheEditorsReachesTheRtuWithEveryCardAndPoint)
{
    // plantforge: File > New from the template, then the rack and point editors.
    {
        plantforge::PlantSession session(
            plantforge::plantVersionOf(plantforge::GetVersionNumber()));
        ASSERT_EQ(session.createFromTemplate(templ, plant, {}),
                  plantforge::PlantSession::OpenResult::Opened);
        ASSERT_NO_THROW(plantforge::EquipDemoPlant(session.database()));
        session.close();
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
    const unsigned crc = crc16(bytes, bytes.size() - 2);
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
}

// Card diagnostic points made by the cards' parameter forms, opened from the main rack's
// editor, reach the RTU as diagnostic single points of their card and fault.
TEST_F(PlantToRtuTest, CardDiagnosticPointsMadeInTheCardFormsReachTheRtu)
{
    const int slot = plantforge::DemoPlantLayout::kCardSlots[0];
    {
        plantforge::PlantSession session(
            plantforge::plantVersionOf(plantforge::GetVersionNumber()));
        ASSERT_EQ(session.createFromTemplate(templ, plant, {}),
                  plantforge::PlantSession::OpenResult::Opened);
        ASSERT_NO_THROW(plantforge::EquipDemoPlant(session.database()));
        const auto forms = plantforge::CardParamForms();
        plantforge::TFrmEquipSubRid editor(session.database(), forms.get());
        // The form's frame `frame`: its `button`, then centre A on, then Ok.
        auto configure = [&](int column, const char *action, const char *frame,
                             const char *button) {
            bool saved = false;
            support::whenModal<plantforge::CardParamDialog>([&](plantforge::CardParamDialog &d) {
                auto press = [&](const char *in, const char *name) {
                    QWidget *f = d.form()->findChild<QWidget *>(QLatin1String(in));
                    auto *b = f ? f->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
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
        ASSERT_TRUE(configure(slot, "Configura1", "frame_generic_fault5", "RadioButtonUsed"));
        ASSERT_TRUE(configure(7, "ConfiguraIlvar", "frame_generic_fault5", "RadioButtonUsed"));
        ASSERT_EQ(session.database().scalar("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA").toInt(), 2);
        session.close();
    }

    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.141"));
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
    ASSERT_TRUE(tables.count(1));
    // Single points of origin 25 (a card's diagnostic, the byte after the description): the
    // card position and the fault code follow.
    // The input card's card diagnostic on its own slot; the CPU's master state on the CPU's
    // position (218) with fault code 5.
    std::set<std::pair<unsigned, unsigned>> diagnostics;
    const ImageReader::Table &t = tables[1];
    for (unsigned i = 0; i < t.count; ++i) {
        const std::size_t r = t.first + std::size_t(i) * t.recordSize;
        if (image.u8(r + 42) == 25)
            diagnostics.insert({image.be16(r + 43), image.u8(r + 45)});
    }
    const std::set<std::pair<unsigned, unsigned>> expected{{unsigned(slot), 0u}, {218u, 5u}};
    EXPECT_EQ(diagnostics, expected);
}

} // namespace
