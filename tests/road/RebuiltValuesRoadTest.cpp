// Values set in plantforge's editors, opened as the main window's menu items open them,
// compiled into the image by dbpush's build and rebuilt from it as Convert XML rebuilds a
// plant, round after round: each rebuilt plant holds what the editors stored (or, where the
// image keeps less, a value that compiles to the same bytes) and compiles to the first image.
#include "road/PlantEditing.h"
#include "road/RoadSupport.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/link/ImageBuild.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "dbpush/rebuild/PlantRebuild.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/framework/Tfrm_base_punti.h"
#include "plantforge/hardware/RackCards.h"
#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/shell/MenuTree.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/HexCompare.h"
#include "support/ModalHelper.h"
#include "support/ReferenceCrc.h"
#include "support/RowTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using road::cardInFirstFreeSlot;
using road::centre;
using road::choose;
using road::named;
using road::press;
using road::serialLine;
using road::type;

using Rows = std::vector<std::string>;

Rows rows(const QString &path, const std::string &sql)
{
    return support::pipedRows(path.toStdString(), sql);
}

class RebuiltValuesRoadTest : public road::RoadTest
{
protected:
    RebuiltValuesRoadTest() : road::RoadTest("values.mdb") {}

    // A new plant with the demo's equipment, open for `make`, then closed.
    void makePlant(const std::function<void(platform::db::Connection &)> &make)
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        make(session->database());
        session->close();
    }

    // The window's build of the plant at `path`.
    dbpush::ImageBuildResult build(const QString &path)
    {
        platform::ui::MessageBoxHook hook;
        dbpush::CRtuConfDb confDb(dir.filePath(QStringLiteral("bin")).toStdString());
        dbpush::RtuConfDbCompiler compiler(confDb);
        EXPECT_TRUE(compiler.openDatabase(path));
        const dbpush::ImageBuildResult r = dbpush::BuildImageFile(compiler, nullptr, false, {});
        compiler.closeDatabase();
        return r;
    }

    // The messages of a build the plant at `path` should refuse, without their line ends.
    QStringList refusal(const QString &path)
    {
        dbpush::ImageBuildResult r = build(path);
        EXPECT_FALSE(r.ok);
        for (QString &m : r.messages)
            if (m.endsWith(u'\n'))
                m.chop(1);
        return r.messages;
    }

    // The image the window's build writes for the plant at `path`.
    QByteArray compile(const QString &path)
    {
        const dbpush::ImageBuildResult r = build(path);
        EXPECT_TRUE(r.ok) << r.messages.join(QStringLiteral("\n")).toStdString();
        QFile f(r.imagePath);
        return r.ok && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // `image` rebuilt into a fresh copy of the template under the plant's name, in a folder of
    // its own; the new plant's path.
    QString rebuild(const QByteArray &image, int round)
    {
        const QString folder = dir.filePath(QStringLiteral("round%1/ImpiantiRTU").arg(round));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString file = dir.filePath(QStringLiteral("round%1.bin").arg(round));
        linktest::writeFile(file, image);
        const QString rebuilt = QDir(folder).filePath(QFileInfo(plant).fileName());
        EXPECT_TRUE(QFile::copy(templ, rebuilt));
        EXPECT_TRUE(QFile::setPermissions(rebuilt, QFile::ReadOwner | QFile::WriteOwner));
        platform::ui::MessageBoxHook hook;
        auto db = platform::db::Connection::open(rebuilt.toStdString());
        std::string log;
        std::vector<std::string> notRestored;
        EXPECT_EQ(dbpush::RebuildPlantFromImage(
                      db, file.toStdString(), {},
                      [&log](const std::string &l) { log += l + '\n'; }, &notRestored),
                  0)
            << log;
        EXPECT_TRUE(notRestored.empty()) << ::testing::PrintToString(notRestored);
        return rebuilt;
    }

    // Two rounds from the plant: compile, rebuild, compile, rebuild, compile. Every image is
    // the first one; the two rebuilt plants, in order.
    std::vector<QString> rounds(QByteArray &first)
    {
        first = compile(plant);
        EXPECT_FALSE(first.isEmpty());
        std::vector<QString> rebuilt;
        QByteArray image = first;
        for (int round = 1; round <= 2; ++round) {
            rebuilt.push_back(rebuild(image, round));
            image = compile(rebuilt.back());
            EXPECT_TRUE(image == first)
                << "round " << round << ": " << support::differingRuns(first, image);
        }
        return rebuilt;
    }

    // `rows` of the plant, then of each rebuilt plant: the same.
    void expectSameRows(const std::vector<QString> &rebuilt, const std::string &sql,
                        const Rows &expected)
    {
        EXPECT_EQ(rows(plant, sql), expected) << "as the editors stored them: " << sql;
        for (std::size_t i = 0; i < rebuilt.size(); ++i)
            EXPECT_EQ(rows(rebuilt[i], sql), expected) << "round " << i + 1 << ": " << sql;
    }

    // The editor of the main menu's `item`, made as the item makes it, shown.
    road::EditorForm openEditor(platform::db::Connection &db, const char *item)
    {
        const plantforge::MenuEntry *entry = plantforge::findMenuEntry(QLatin1String(item));
        EXPECT_NE(entry, nullptr) << item;
        if (!entry || entry->has(plantforge::MenuEntry::Disabled))
            return {};
        plantforge::EditorRegistry registry;
        plantforge::registerAllEditors(registry);
        const plantforge::EditorFactory *factory = registry.find(QLatin1String(item));
        EXPECT_NE(factory, nullptr) << item;
        if (!factory)
            return {};
        return road::EditorForm(db, *factory, entry->argument);
    }
    // A point added in the editor of `item`, typed by `fill`, treated towards centre A, applied;
    // the boxes the save showed.
    QStringList makePoint(platform::db::Connection &db, const char *item,
                          const std::function<void(QWidget *)> &fill)
    {
        const road::EditorForm form = openEditor(db, item);
        if (!form.get())
            return {QStringLiteral("no editor")};
        platform::ui::MessageBoxHook hook;
        named<QAction>(form.get(), "Add")->trigger();
        fill(form.get());
        centre<QCheckBox>(form.get(), "CBCent")->setChecked(true);
        named<QAction>(form.get(), "Apply")->trigger();
        EXPECT_FALSE(static_cast<plantforge::Tfrm_base_db_table *>(form.get())->IsModified())
            << item << " did not save";
        return support::boxTexts(hook);
    }
    // Picks `position` of the chosen card in the position picker, as the engineer does.
    static void pickPosition(QWidget *form, int position)
    {
        support::whenModal<plantforge::Tfrm_base_punti>([position](plantforge::Tfrm_base_punti &p) {
            const QPoint o = p.CellOrigin(position);
            p.PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
            p.accept();
        });
        press(form, "ButtonSelPos");
    }
    // The line of the serial point editors' list on `port` of its card (the plants here
    // have one communication card), as the list names it.
    static void chooseLine(QWidget *form, int port)
    {
        auto *lines = named<QComboBox>(form, "CBLine");
        ASSERT_NE(lines, nullptr);
        const QString suffix = QStringLiteral(" %1").arg(port + 1);
        for (int i = 0; i < lines->count(); ++i)
            if (lines->itemText(i).endsWith(suffix))
                lines->setCurrentIndex(i);
        ASSERT_TRUE(lines->currentText().endsWith(suffix)) << "no line on port " << port;
    }
};

// The running number the image gives the point of centre A's IEC address `iec`: the rank of
// its index among the points.
unsigned numberOf(const QString &path, long long iec)
{
    auto db = platform::db::Connection::open(path.toStdString());
    return unsigned(db.scalar("SELECT COUNT(DISTINCT ID_PT) FROM IEC_ADDR_LIST WHERE ID_PT <= "
                              "(SELECT ID_PT FROM IEC_ADDR_LIST WHERE CENTRO = 0 AND IEC_ADDR = ?)",
                              {iec})
                        .toInt());
}

// Bytes 49-54 of the measured-value record of point `number`: the threshold flags, high alarm,
// high pre-alarm, low pre-alarm, low alarm and hysteresis.
QString thresholdBytes(const QByteArray &image, unsigned number)
{
    const road::ImageReader reader(image);
    for (const road::ImageReader::Table &t : reader.pointTables())
        if (t.code == 3)
            for (unsigned r = 0; r < t.count; ++r) {
                const std::size_t at = t.first + std::size_t(r) * t.recordSize;
                if (reader.be32(at) == number)
                    return road::hex(image, qsizetype(at) + 49, 6);
            }
    return QStringLiteral("no record");
}

// A high alarm of 90.0 %, a pre-alarm of 10.0 %, a low alarm of 59.7 % and a hysteresis of
// 0.5 %, typed in the analog measure editor (which takes the thresholds from high to low, so on
// two points). The image keeps each as a byte of the percent: S8(p) = trunc(-128 +
// 2.55 p) gives 101.5 -> 65, -102.5 -> 9A, 24.2 -> 18 and -126.7 -> 82. The rebuild gives back
// a tenth of each byte's interval, the one nearest the conversion's value: 899, 101, 597 and 7
// (the conversion alone would give 898, 102, 596, which compile to 64, 9B, 17), so the next
// rounds keep both the image and the values.
TEST_F(RebuiltValuesRoadTest, AnalogThresholdsComeBackAsValuesOfTheirBytes)
{
    struct Typed
    {
        int position;
        long long iec;
        const char *hh, *h, *l, *ll, *hysteresis;
    };
    const Typed typed[] = {{1, 801, "90", "10", "", "", "0.5"}, {2, 802, "", "", "", "59.7", "0.5"}};
    ASSERT_NO_FATAL_FAILURE(makePlant([&](platform::db::Connection &db) {
        for (const Typed &t : typed)
            EXPECT_EQ(makePoint(db, "LocalMEAnNormal",
                                [&t](QWidget *f) {
                                    named<QComboBox>(f, "ComboBoxSk")->setCurrentIndex(0);
                                    pickPosition(f, t.position);
                                    named<QLineEdit>(f, "EditPointIndex")
                                        ->setText(QString::number(t.iec));
                                    // Pasted: the edits' key filter takes digits only.
                                    for (const auto &[edit, text] :
                                         {std::pair{"EditHH", t.hh}, std::pair{"EditH", t.h},
                                          std::pair{"EditL", t.l}, std::pair{"EditLL", t.ll},
                                          std::pair{"EditHist", t.hysteresis}})
                                        named<QLineEdit>(f, edit)->setText(QLatin1String(text));
                                }),
                      QStringList());
    }));
    // The two points by their inputs (the rebuild numbers the points anew).
    const std::string values =
        "SELECT CAST(TMA_AllarmeAltoValore AS INTEGER), CAST(TMA_PreAllarmeAltoValore AS "
        "INTEGER), CAST(TMA_PreAllarmeBassoValore AS INTEGER), CAST(TMA_AllarmeBassoValore AS "
        "INTEGER), CAST(TMA_Isteresi AS INTEGER) FROM QueryMNV_TMAnalogica WHERE Posizione IN "
        "(1, 2) ORDER BY Posizione";
    ASSERT_EQ(rows(plant, values), (Rows{"900|100|-1|-1|5", "-1|-1|-1|597|5"}));

    QByteArray first;
    const std::vector<QString> rebuilt = rounds(first);
    EXPECT_EQ(thresholdBytes(first, numberOf(plant, 801)), QStringLiteral("C0 65 9A 00 00 82"));
    EXPECT_EQ(thresholdBytes(first, numberOf(plant, 802)), QStringLiteral("10 00 00 00 18 82"));
    for (const QString &p : rebuilt)
        EXPECT_EQ(rows(p, values), (Rows{"899|101|-1|-1|7", "-1|-1|-1|597|7"}));
}

// A Modbus measured value treated towards centre A only, with local log on alarms, on the
// serial Modbus card (23, line type 11) and on the Modbus Ethernet card (44, type 21). The
// card's record holds only the or of the point's five states; the point's own record holds its
// treatment words. The rebuilt point is treated towards A alone, logs as it did and gains no
// print, and the next image is the first.
class ModbusMeasureRoadTest : public RebuiltValuesRoadTest
{
protected:
    void measureComesBackTreatedAsItWas(int cardType, int lineType)
    {
        ASSERT_NO_FATAL_FAILURE(makePlant([&](platform::db::Connection &db) {
            const long long modbus = cardInFirstFreeSlot(db, cardType);
            long long line = 0;
            if (cardType == 23) {
                line = serialLine(db, modbus, lineType, 1);
                db.execute("INSERT INTO PARMS_MODBUS (ID_PROT, POLL, RETRY, TMO_RX) VALUES (?, "
                           "1000, 3, 5)",
                           {line});
                db.execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR) VALUES (?, 0, "
                           "17)",
                           {line});
            } else {
                db.execute("INSERT INTO PROTOCOLS (TYPE) VALUES (?)", {lineType});
                line = db.lastInsertId();
                db.execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES "
                           "(?, ?, 0)",
                           {line, modbus});
                db.execute("INSERT INTO PARMS_MODBUS (ID_PROT, TMO_RX, RETRY, POLL, SWITCH_TMO) "
                           "VALUES (?, 4, 2, 2000, 0)",
                           {line});
                db.execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, REM_IP_ADDR, "
                           "READ_EXC_REG, FUN_READ_DIG, FUN_READ_ANA) VALUES (?, 0, 9, "
                           "'192.168.1.20', 0, 2, 4)",
                           {line});
            }
            EXPECT_EQ(makePoint(db, "MENormalSerial",
                                [&](QWidget *f) {
                                    chooseLine(f, cardType == 23 ? 1 : 0);
                                    if (cardType == 23) {
                                        choose(f, "CBSlaveAddr", QStringLiteral("17"));
                                    } else {
                                        choose(f, "CBSlaveAddr", QStringLiteral("192.168.1.20"));
                                        choose(f, "CBUnitId", QStringLiteral("9"));
                                    }
                                    type(f, "EditPointAddr", QStringLiteral("100"));
                                    centre<QCheckBox>(f, "CBLocLog")->setChecked(true);
                                    named<QCheckBox>(f, "CheckBoxAlL")->setChecked(true);
                                }),
                      QStringList());
        }));
        QByteArray first;
        const std::vector<QString> rebuilt = rounds(first);
        // The centre states (which the editor leaves empty), the local log and print states
        // of the point, then the flags of its line row.
        expectSameRows(rebuilt,
                       "SELECT COALESCE(M.STATOCENTROA, 0), COALESCE(M.STATOCENTROB, 0), "
                       "COALESCE(M.STATOCENTROC, 0), M.StatoLogLocale, M.StatoStampaLocale, "
                       "B.CENTROA <> 0, B.CENTROB <> 0, B.CENTROC <> 0, B.TrattLogLocale <> 0, "
                       "B.TrattStampaLocale <> 0 FROM MEASUREDNORMALIZEDVALUE M JOIN BRIX_M_ME B "
                       "ON B.ID_PT = M.ID",
                       {"0|0|0|1|0|0|0|0|1|0"});
        expectSameRows(rebuilt,
                       "SELECT A.CENTRO, A.TREAT FROM IEC_ADDR_LIST A JOIN MEASUREDNORMALIZEDVALUE "
                       "M ON M.INDICEMNV = A.ID_PT JOIN BRIX_M_ME B ON B.ID_PT = M.ID WHERE "
                       "A.TREAT <> 0",
                       {"0|1"});
    }
};

TEST_F(ModbusMeasureRoadTest, OnTheSerialModbusCardComesBackTreatedAsItWas)
{
    measureComesBackTreatedAsItWas(23, 11);
}

TEST_F(ModbusMeasureRoadTest, OnTheModbusEthernetCardComesBackTreatedAsItWas)
{
    measureComesBackTreatedAsItWas(44, 21);
}

// A double point on a Modbus serial line with a filter of 7 s, and a short float on it made
// without data reduction or zero suppression: the filter comes back from the card's record
// (7000 ms), and the float's own record says it has neither, so neither comes back as 0 (which
// the next image would mark as set).
TEST_F(RebuiltValuesRoadTest, ModbusDoublePointFilterAndFloatWithoutZeroSuppressionComeBack)
{
    ASSERT_NO_FATAL_FAILURE(makePlant([&](platform::db::Connection &db) {
        const long long line = serialLine(db, cardInFirstFreeSlot(db, 23), 11, 1);
        db.execute("INSERT INTO PARMS_MODBUS (ID_PROT, POLL, RETRY, TMO_RX) VALUES (?, 1000, 3, 5)",
                   {line});
        db.execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR) VALUES (?, 0, 17)",
                   {line});
        EXPECT_EQ(makePoint(db, "DPNormalSerial",
                            [&](QWidget *f) {
                                chooseLine(f, 1);
                                choose(f, "CBSlaveAddr", QStringLiteral("17"));
                                type(f, "EditPointAddr", QStringLiteral("20"));
                                type(f, "EditPointAddr2", QStringLiteral("21"));
                                type(f, "EditFilt", QStringLiteral("7"));
                            }),
                  QStringList());
        EXPECT_EQ(makePoint(db, "Float1",
                            [&](QWidget *f) {
                                chooseLine(f, 1);
                                choose(f, "CBSlaveAddr", QStringLiteral("17"));
                                type(f, "EditPointAddr", QStringLiteral("40"));
                                type(f, "EditHH", QStringLiteral("12.5"));
                                named<QLineEdit>(f, "EditDataRed")->clear();
                                named<QLineEdit>(f, "EditSupZeroVal")->clear();
                            }),
                  QStringList());
    }));
    QByteArray first;
    const std::vector<QString> rebuilt = rounds(first);
    expectSameRows(rebuilt, "SELECT TMO_FILT FROM BRIX_M_DP", {"7"});
    expectSameRows(rebuilt,
                   "SELECT TMSF <> 0, TMSF_DATA_RED, TMSF_SupZeroVal, TMA_AllarmeAltoValore FROM "
                   "BRIX_M_ME",
                   {"1|NULL|NULL|12.5"});
}

// The Modbus Ethernet card (44) made in the rack, its Modbus TCP line in the hub's form with
// slaves in the form's slots 1, 2 and 4 (slot 3 left empty), and a Modbus master line on its
// first serial port with slave 17. A measured value on the slaves of slots 2 and 4, and a short
// float with thresholds, data reduction and zero suppression on slave 17 and on slot 4. The
// points of a TCP line name their slave by its slot, so the slaves come back in their slots,
// and the floats as floats with their values; the hub's close then keeps every point.
TEST_F(RebuiltValuesRoadTest, ModbusEthernetCardKeepsItsSlavesSlotsAndItsShortFloats)
{
    int slot = 1;
    ASSERT_NO_FATAL_FAILURE(makePlant([&](platform::db::Connection &db) {
        plantforge::RackCards rack(db, 0, plantforge::RackKind::MainRack);
        while (slot < road::kMainRackCardSlots &&
               (rack.cardAt(slot) || rack.checkSlot(slot, 44) != 0))
            ++slot;
        ASSERT_LT(slot, road::kMainRackCardSlots);
        rack.insertCard(slot, 44);
        const QString card = QStringLiteral("SUB: 0; P.C.: %1").arg(slot + 1);
        const auto typeIp = [](QWidget *f, const char *frame, std::array<const char *, 4> parts) {
            auto *ip = named<plantforge::TFrameEditIp>(f, frame);
            ASSERT_NE(ip, nullptr) << frame;
            for (int i = 0; i < 4; ++i) {
                ip->Edit(i)->clear();
                QTest::keyClicks(ip->Edit(i), QLatin1String(parts[std::size_t(i)]));
            }
        };
        // The TCP line first: the compile numbers the card's serial lines before it, and the
        // points' records carry the line's id, which the rebuilt lines must keep in this order.
        const road::HubLine tcp = road::makeHubLineOfType(
            db, 21,
            [&](QWidget *f) {
                road::page(f, "PageControl1", "TabSheet1");
                typeIp(f, "FrameEditLocIpAddr", {"10", "0", "0", "50"});
                typeIp(f, "FrameEditIpNetmask", {"255", "255", "255", "0"});
                typeIp(f, "FrameEditIpDefGtw", {"10", "0", "0", "1"});
                road::page(f, "PageControl1", "TabSheet2");
                const std::pair<const char *, const char *> filled[] = {
                    {"1", "10"}, {"2", "11"}, {"", ""}, {"4", "12"}};
                for (const auto &[unit, host] : filled) {
                    if (*unit) {
                        type(f, "EditUnitId", QLatin1String(unit));
                        typeIp(f, "FrameEditIpAddr", {"192", "168", "1", host});
                    }
                    press(f, "ButtonNextSlave");
                }
            },
            card);
        ASSERT_TRUE(tcp.saved) << tcp.boxes.join(QLatin1Char('|')).toStdString();
        const road::HubLine serial = road::makeHubLine(
            db, "AddProt11", [](QWidget *f) { type(f, "EditSlaveAddr", QStringLiteral("17")); },
            card);
        ASSERT_TRUE(serial.saved) << serial.boxes.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(rows(plant, "SELECT NUM_SLV, SLV_ADDR, COALESCE(REM_IP_ADDR, '') FROM "
                              "SLAVES_MODBUS ORDER BY SLV_ADDR"),
                  (Rows{"0|1|192.168.1.10", "1|2|192.168.1.11", "3|4|192.168.1.12", "0|17|"}));

        // The line of the card by its kind: "Eth" the TCP line, "Line" the serial one.
        const auto line = [&](QWidget *f, const char *kind) {
            auto *lines = named<QComboBox>(f, "CBLine");
            ASSERT_NE(lines, nullptr);
            const QString prefix = QStringLiteral("MODBUS SK (0,%1) %2").arg(slot + 1).arg(
                QLatin1String(kind));
            for (int i = 0; i < lines->count(); ++i)
                if (lines->itemText(i).startsWith(prefix))
                    lines->setCurrentIndex(i);
            ASSERT_TRUE(lines->currentText().startsWith(prefix)) << prefix.toStdString();
        };
        const auto onTcpSlave = [&](QWidget *f, const char *host, const char *unit) {
            line(f, "Eth");
            choose(f, "CBSlaveAddr", QStringLiteral("192.168.1.") + QLatin1String(host));
            choose(f, "CBUnitId", QLatin1String(unit));
        };
        struct Measure
        {
            const char *host, *unit, *at;
        };
        for (const Measure &m : {Measure{"11", "2", "100"}, Measure{"12", "4", "110"}})
            EXPECT_EQ(makePoint(db, "MENormalSerial",
                                [&](QWidget *f) {
                                    onTcpSlave(f, m.host, m.unit);
                                    type(f, "EditPointAddr", QLatin1String(m.at));
                                }),
                      QStringList());
        const auto shortFloat = [&](QWidget *f) {
            type(f, "EditPointAddr", QStringLiteral("40"));
            type(f, "EditHH", QStringLiteral("12.5"));
            type(f, "EditL", QStringLiteral("2.5"));
            type(f, "EditDataRed", QStringLiteral("0.5"));
            type(f, "EditSupZeroVal", QStringLiteral("0.25"));
        };
        for (const char *at : {"40", "42"})
            EXPECT_EQ(makePoint(db, "Float1",
                                [&](QWidget *f) {
                                    line(f, "Line");
                                    choose(f, "CBSlaveAddr", QStringLiteral("17"));
                                    shortFloat(f);
                                    type(f, "EditPointAddr", QLatin1String(at));
                                }),
                          QStringList());
        // The editor offers the Modbus master lines only; a plant from elsewhere (an XML
        // configuration) may hold a short float on the TCP line: the second one moved to the
        // slave of slot 4.
        db.execute("UPDATE BRIX_M_ME SET ID_LINEA = (SELECT ID FROM PROTOCOLS WHERE TYPE = 21), "
                   "SLAVE_ADDR = 3 WHERE POINT_ADDR = 42");
    }));
    QByteArray first;
    const std::vector<QString> rebuilt = rounds(first);
    expectSameRows(rebuilt,
                   "SELECT NUM_SLV, SLV_ADDR, COALESCE(REM_IP_ADDR, '') FROM SLAVES_MODBUS ORDER "
                   "BY SLV_ADDR",
                   {"0|1|192.168.1.10", "1|2|192.168.1.11", "3|4|192.168.1.12", "0|17|"});
    const std::string measures =
        "SELECT POINT_ADDR, SLAVE_ADDR, TMSF <> 0, TMSF_DATA_RED, TMSF_SupZeroVal, "
        "TMA_AllarmeAltoValore, TMA_PreAllarmeBassoValore, LOW_FS, HI_FS FROM BRIX_M_ME ORDER BY "
        "SLAVE_ADDR, POINT_ADDR";
    const Rows expected = {"100|1|0|NULL|NULL|-1|-1|-32768|32767",
                           "42|3|1|0.5|0.25|12.5|2.5|NULL|NULL",
                           "110|3|0|NULL|NULL|-1|-1|-32768|32767",
                           "40|17|1|0.5|0.25|12.5|2.5|NULL|NULL"};
    ASSERT_EQ(rows(plant, measures), expected);
    expectSameRows(rebuilt, measures, expected);

    // The hub's close on the rebuilt plant keeps the points and their slaves.
    const auto session = road::openPlant(rebuilt.back());
    ASSERT_TRUE(session);
    bool closed = false;
    EXPECT_EQ(road::closeHub(session->database(), closed), QStringList());
    EXPECT_TRUE(closed);
    session->close();
    EXPECT_EQ(rows(rebuilt.back(), measures), expected);
}

// A Modbus DCS line on the double Modbus P/B card (21) with slave 6, which has a single point,
// and slave 7, which has none, and a Modbus master line on the double Modbus card (24) with
// slave 18 and no point; the line forms ask each for its backup address (16, 17, 28). Every
// slave comes back. No record holds a backup address: each comes back as the slave's own, which
// the form proposes, so the form opened on the rebuilt line and closed with Ok keeps it and
// shows no box. The next images are the first, and the hub's close keeps the point.
TEST_F(RebuiltValuesRoadTest, DoubleCardSlavesComeBackEachWithTheBackupTheFormProposes)
{
    std::map<int, QString> cards; // card type -> its entry in the line forms' card list
    std::map<int, QString> places; // card type -> its place as the lists show it (rack,slot + 1)
    ASSERT_NO_FATAL_FAILURE(makePlant([&](platform::db::Connection &db) {
        // Each double card where it and its partner find two card slots free: the main rack
        // has room for one pair beside the demo's cards, subrack 1 for the other.
        for (const int cardType : {21, 24}) {
            bool placed = false;
            for (int sub = 0; sub <= 1 && !placed; ++sub) {
                plantforge::RackCards rack(db, sub,
                                           sub == 0 ? plantforge::RackKind::MainRack
                                                    : plantforge::RackKind::Subrack);
                const auto taken = [&db, sub](int at) {
                    return db.scalar("SELECT COUNT(*) FROM Equipaggiamento WHERE "
                                     "IndiceSubtelaio = ? AND PostoCarta IN (?, ?)",
                                     {sub, at, at + 1})
                               .toInt() != 0;
                };
                const int last = sub == 0 ? road::kMainRackCardSlots - 1 : 15;
                for (int slot = 0; slot < last && !placed; ++slot) {
                    if (taken(slot) || rack.checkSlot(slot, cardType) != 0)
                        continue;
                    rack.insertCard(slot, cardType);
                    cards[cardType] = QStringLiteral("SUB: %1; P.C.: %2").arg(sub).arg(slot + 1);
                    places[cardType] = QStringLiteral("%1,%2").arg(sub).arg(slot + 1);
                    placed = true;
                }
            }
            ASSERT_TRUE(placed) << cardType;
        }
        const auto slave = [](QWidget *f, const char *address, const char *backup) {
            road::typeOnPage(f, "EditSlaveAddr", QLatin1String(address));
            road::typeOnPage(f, "EditSlaveAddrBck", QLatin1String(backup));
        };
        const road::HubLine dcs = road::makeHubLineOfType(
            db, 10,
            [&](QWidget *f) {
                slave(f, "6", "16");
                road::typeOnPage(f, "EditMSpLw", QStringLiteral("1"));
                road::typeOnPage(f, "EditMSpHi", QStringLiteral("50"));
                press(f, "ButtonNextSlave");
                slave(f, "7", "17");
                road::typeOnPage(f, "EditMSpLw", QStringLiteral("60"));
                road::typeOnPage(f, "EditMSpHi", QStringLiteral("70"));
            },
            cards[21]);
        ASSERT_TRUE(dcs.saved) << dcs.boxes.join(QLatin1Char('|')).toStdString();
        const road::HubLine master = road::makeHubLine(
            db, "AddProt11", [&](QWidget *f) { slave(f, "18", "28"); }, cards[24]);
        ASSERT_TRUE(master.saved) << master.boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(makePoint(db, "SPNormalSerial",
                            [&](QWidget *f) {
                                auto *lines = named<QComboBox>(f, "CBLine");
                                ASSERT_NE(lines, nullptr);
                                const QString dcsLine =
                                    QStringLiteral("MODBUS SK (%1) Line").arg(places[21]);
                                for (int i = 0; i < lines->count(); ++i)
                                    if (lines->itemText(i).startsWith(dcsLine))
                                        lines->setCurrentIndex(i);
                                choose(f, "CBSlaveAddr", QStringLiteral("6"));
                                type(f, "EditPointAddr", QStringLiteral("10"));
                            }),
                  QStringList());
    }));
    const std::string slaves =
        "SELECT P.TYPE, S.NUM_SLV, S.SLV_ADDR, COALESCE(S.SLV_ADDR_BCK, 'NULL'), "
        "COALESCE(S.RANGE_MSP_LW, 'NULL'), COALESCE(S.RANGE_MSP_HI, 'NULL') FROM SLAVES_MODBUS S "
        "JOIN PROTOCOLS P ON P.ID = S.ID_PROT ORDER BY 1, 3";
    ASSERT_EQ(rows(plant, slaves),
              (Rows{"10|0|6|16|1|50", "10|1|7|17|60|70", "11|0|18|28|NULL|NULL"}));
    const std::string points = "SELECT SLAVE_ADDR, POINT_ADDR FROM BRIX_M_SP";
    ASSERT_EQ(rows(plant, points), Rows{"6|10"});

    QByteArray first;
    const std::vector<QString> rebuilt = rounds(first);
    const Rows back = {"10|0|6|6|1|50", "10|1|7|7|60|70", "11|0|18|18|NULL|NULL"};
    for (const QString &p : rebuilt) {
        EXPECT_EQ(rows(p, slaves), back);
        EXPECT_EQ(rows(p, points), Rows{"6|10"});
    }

    // Each rebuilt line opened in its form as the hub opens it and closed with Ok, then the
    // hub closed: no box, nothing changed, and the plant still compiles to the first image.
    {
        const auto session = road::openPlant(rebuilt.back());
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        road::ShownHub shown(db);
        plantforge::TFrmConfProtocols &hub = shown.hub;
        platform::ui::MessageBoxHook &hook = shown.hook;
        for (const auto &[lineType, id] : std::vector<std::pair<int, long long>>{
                 {10, db.scalar("SELECT ID FROM PROTOCOLS WHERE TYPE = 10").toInt()},
                 {11, db.scalar("SELECT ID FROM PROTOCOLS WHERE TYPE = 11").toInt()}}) {
            bool saved = false;
            support::whenModal<plantforge::LineFormDialog>([&](plantforge::LineFormDialog &d) {
                press(d.form(), "ButtonOk");
                saved = d.result() == QDialog::Accepted;
                if (!saved)
                    d.reject();
            });
            hub.OpenLineForm(lineType, id);
            EXPECT_TRUE(saved) << lineType;
        }
        press(&hub, "ButtonOk");
        EXPECT_FALSE(hub.isVisible());
        EXPECT_EQ(support::boxTexts(hook), QStringList());
        session->close();
    }
    EXPECT_EQ(rows(rebuilt.back(), slaves), back);
    EXPECT_EQ(rows(rebuilt.back(), points), Rows{"6|10"});
    const QByteArray again = compile(rebuilt.back());
    EXPECT_TRUE(again == first) << support::differingRuns(first, again);
}

// A single point on each line of a BRIX card: a BRIX master line (type 4) with the slaves 3 and
// 64, a BRAX master (8), a BRAX slave (5) and a BRIX slave line (9), and an address alarm on
// each of their remotes. The serial point editor stores the slave address typed on a BRIX
// master line, 255 on the BRAX lines and 1 on a BRIX slave line; the card's record gives a
// slave only its number (and on a master line an address of 1 to 63, 254 for any other), the
// points' own records the address itself.
TEST_F(RebuiltValuesRoadTest, BraxAndBrixLinePointsKeepTheirSlaveAddress)
{
    ASSERT_NO_FATAL_FAILURE(makePlant([&](platform::db::Connection &db) {
        const long long brix = cardInFirstFreeSlot(db, 5);
        struct Line
        {
            int type, port;
            std::vector<const char *> slaves; // typed on a BRIX master line only
        };
        const Line lines[] = {{4, 0, {"3", "64"}}, {8, 1, {nullptr}}, {5, 2, {nullptr}},
                              {9, 3, {nullptr}}};
        int address = 10;
        for (const Line &l : lines) {
            const long long id = serialLine(db, brix, l.type, l.port);
            if (l.type != 5)
                db.execute("INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC, LOC_ADDR) VALUES (?, 50, "
                           "12)",
                           {id});
            for (const char *slave : l.slaves) {
                SCOPED_TRACE("line type " + std::to_string(l.type));
                EXPECT_EQ(makePoint(db, "SPNormalSerial",
                                    [&](QWidget *f) {
                                        chooseLine(f, l.port);
                                        if (slave)
                                            type(f, "EditSlaveAddr", QLatin1String(slave));
                                        type(f, "EditPointAddr", QString::number(address));
                                    }),
                          QStringList());
                ++address;
            }
        }
        // The address alarm of every remote, in the alarm editor's order.
        const road::EditorForm alarms = openEditor(db, "AddressAlarm1");
        ASSERT_NE(alarms.get(), nullptr);
        platform::ui::MessageBoxHook hook;
        for (int remote = 0; remote < 5; ++remote) {
            press(alarms.get(), "RadioButtonAddrAlarm");
            centre<QCheckBox>(alarms.get(), "CBCent")->setChecked(true);
            press(alarms.get(), "ButtonApply");
            press(alarms.get(), "ButtonNext");
        }
        press(alarms.get(), "ButtonOk");
        EXPECT_EQ(support::boxTexts(hook), QStringList());
    }));
    QByteArray first;
    const std::vector<QString> rebuilt = rounds(first);
    for (const char *table : {"BRIX_M_SP", "TABELLA_ALLIND_BRIX"})
        expectSameRows(rebuilt,
                       std::string("SELECT P.TYPE, X.SLAVE_ADDR FROM ") + table +
                           " X JOIN PROTOCOLS P ON P.ID = X.ID_LINEA ORDER BY 1, 2",
                       {"4|3", "4|64", "5|255", "8|255", "9|1"});
}

// The trigger level of a measured-value ending condition, typed in the single-command editor:
// the image holds it as 16 bits, so a level past them is refused on the edit with the
// message of a number the column cannot hold; a negative one comes back as itself.
TEST_F(RebuiltValuesRoadTest, EndingTriggerLevelIsRefusedPastSixteenBitsAndComesBackAsSet)
{
    ASSERT_NO_FATAL_FAILURE(makePlant([&](platform::db::Connection &db) {
        cardInFirstFreeSlot(db, 8);
        // The ending point: the demo's measured value, given the automation index 12.
        {
            const road::EditorForm measure = openEditor(db, "LocalMEAnNormal");
            ASSERT_NE(measure.get(), nullptr);
            platform::ui::MessageBoxHook hook;
            type(measure.get(), "EditAutomIndex", QStringLiteral("12"));
            named<QAction>(measure.get(), "Apply")->trigger();
            EXPECT_EQ(support::boxTexts(hook), QStringList());
        }
        const road::EditorForm form = openEditor(db, "Normal1");
        ASSERT_NE(form.get(), nullptr);
        QWidget *f = form.get();
        platform::ui::MessageBoxHook hook;
        named<QAction>(f, "Add")->trigger();
        named<QComboBox>(f, "ComboBoxSk")->setCurrentIndex(0);
        pickPosition(f, 1);
        named<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("901"));
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
        named<QCheckBox>(f, "CheckBoxTrigger")->click();
        type(f, "EditAutomEnd", QStringLiteral("12"));
        // "Normalized Measure", chosen with the keyboard from no item.
        auto *asdu = named<QComboBox>(f, "ComboBoxAsduType");
        asdu->setFocus();
        QTest::keyClick(asdu, Qt::Key_Home);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(asdu, Qt::Key_Down);
        ASSERT_EQ(asdu->currentIndex(), 4);
        for (const char *level : {"70000", "32768", "-32769"}) {
            SCOPED_TRACE(level);
            hook.clear();
            type(f, "EditTrigger", QLatin1String(level));
            named<QAction>(f, "Apply")->trigger();
            EXPECT_EQ(support::boxTexts(hook),
                      QStringList{QStringLiteral("'%1' is not a valid integer value").arg(level)});
            EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SINGLECOMMAND").toInt(), 0);
        }
        hook.clear();
        type(f, "EditTrigger", QStringLiteral("-5"));
        named<QAction>(f, "Apply")->trigger();
        EXPECT_EQ(support::boxTexts(hook), QStringList());
        EXPECT_EQ(db.scalar("SELECT Trigger FROM SINGLECOMMAND").toInt(), -5);
    }));
    QByteArray first;
    const std::vector<QString> rebuilt = rounds(first);
    expectSameRows(rebuilt,
                   "SELECT AsduType, Trattamento, Trigger, AutomationIndex FROM SINGLECOMMAND",
                   {"4|1|-5|12"});
    // A plant saved before the edit refused such levels holds them still: the build names the
    // command instead of wrapping the level (70000 reached the RTU as 4464, -40000 as 25536).
    const long long command = [&] {
        auto db = platform::db::Connection::open(plant.toStdString());
        return db.scalar("SELECT INDICESC FROM SINGLECOMMAND").toInt();
    }();
    for (const int level : {70000, -40000}) {
        SCOPED_TRACE(level);
        platform::db::Connection::open(plant.toStdString())
            .execute("UPDATE SINGLECOMMAND SET Trigger = ?", {level});
        EXPECT_EQ(refusal(plant),
                  QStringList{QStringLiteral("SINGLECOMMAND, IndiceSC = %1: Trigger %2 does not "
                                             "fit its field")
                                  .arg(command)
                                  .arg(level)});
    }
}

// The local analog editor takes a unit of 24 characters, the image 6: a longer one is refused
// by the build, which names it, and one of six comes back whole. The digits a plant saved
// before may hold past the record's byte (the serial editor took -32768 to 32767) are refused
// the same way.
TEST_F(RebuiltValuesRoadTest, AUnitOrDigitsTheRecordCannotHoldAreRefusedAndSixCharactersComeBack)
{
    const auto typeUnit = [&](platform::db::Connection &db, const char *unit) {
        const road::EditorForm measure = openEditor(db, "LocalMEAnNormal");
        ASSERT_NE(measure.get(), nullptr);
        platform::ui::MessageBoxHook hook;
        type(measure.get(), "EditTechUnit", QLatin1String(unit));
        named<QAction>(measure.get(), "Apply")->trigger();
        EXPECT_EQ(support::boxTexts(hook), QStringList());
        EXPECT_EQ(db.scalar("SELECT DescrUnitTecno FROM MEASUREDNORMALIZEDVALUE WHERE "
                            "TIPOPUNTO = 0")
                      .toText(),
                  unit);
    };
    ASSERT_NO_FATAL_FAILURE(
        makePlant([&](platform::db::Connection &db) { typeUnit(db, "kvarh/h"); }));
    const long long point = [&] {
        auto db = platform::db::Connection::open(plant.toStdString());
        return db.scalar("SELECT INDICEMNV FROM MEASUREDNORMALIZEDVALUE WHERE TIPOPUNTO = 0")
            .toInt();
    }();
    const QString row = QStringLiteral("MEASUREDNORMALIZEDVALUE, IndiceMNV = %1: ").arg(point);
    EXPECT_EQ(refusal(plant),
              QStringList{row + QStringLiteral("DescrUnitTecno has 7 characters, the field holds 6")});
    {
        const auto session = road::openPlant(plant);
        ASSERT_TRUE(session);
        ASSERT_NO_FATAL_FAILURE(typeUnit(session->database(), "kvar/h"));
        session->close();
    }
    for (const auto &[before, after] : {std::pair{256, -5}, std::pair{300, 2}}) {
        SCOPED_TRACE(before);
        auto db = platform::db::Connection::open(plant.toStdString());
        const std::string digits = "SELECT CifreDaStamparePrima, CifreDaStampareDopo FROM "
                                   "MEASUREDNORMALIZEDVALUE WHERE TIPOPUNTO = 0";
        const Rows saved = rows(plant, digits);
        db.execute("UPDATE MEASUREDNORMALIZEDVALUE SET CifreDaStamparePrima = ?, "
                   "CifreDaStampareDopo = ? WHERE TIPOPUNTO = 0",
                   {before, after});
        QStringList expected{row + QStringLiteral("CifreDaStamparePrima %1 does not fit its field")
                                       .arg(before)};
        if (after < 0)
            expected << row + QStringLiteral("CifreDaStampareDopo %1 does not fit its field")
                                  .arg(after);
        EXPECT_EQ(refusal(plant), expected);
        db.execute("UPDATE MEASUREDNORMALIZEDVALUE SET CifreDaStamparePrima = ?, "
                   "CifreDaStampareDopo = ? WHERE TIPOPUNTO = 0",
                   {std::stoi(saved.at(0).substr(0, saved.at(0).find('|'))),
                    std::stoi(saved.at(0).substr(saved.at(0).find('|') + 1))});
    }
    QByteArray first;
    const std::vector<QString> rebuilt = rounds(first);
    expectSameRows(rebuilt,
                   "SELECT DescrUnitTecno FROM MEASUREDNORMALIZEDVALUE WHERE TIPOPUNTO = 0",
                   {"kvar/h"});
}

// Every column of a slave row but its own key and its line's, which a rebuilt plant numbers anew.
constexpr const char *kSlaveColumns =
    "SELECT NUM_SLV, SLV_ADDR, SLV_ADDR_107, QRNS_TYPE, SLV_ADDR_BCK, REM_IP_ADDR, FUN_READ_DIG, "
    "FUN_READ_ANA, READ_EXC_REG, DISABLE_EXC_REPLY, OSC, DESCR_OSC, OSC_CURR_FACT_A, "
    "OSC_CURR_FACT_B, OSC_CURR_FACT_PR, OSC_CURR_FACT_SR, OSC_VOLT_FACT_A, OSC_VOLT_FACT_B, "
    "OSC_VOLT_FACT_PR, OSC_VOLT_FACT_SR, OSC_DESCR_DIG1, OSC_DESCR_DIG2, OSC_DESCR_DIG3, "
    "OSC_DESCR_DIG4, OSC_DESCR_DIG5, OSC_DESCR_DIG6, OSC_DESCR_DIG7, OSC_REST_DIG1, "
    "OSC_REST_DIG2, OSC_REST_DIG3, OSC_REST_DIG4, OSC_REST_DIG5, OSC_REST_DIG6, OSC_REST_DIG7, "
    "RANGE_MSP_LW, RANGE_MSP_HI, RANGE_MDP_LW, RANGE_MDP_HI, RANGE_MBO_LW, RANGE_MBO_HI, "
    "RANGE_MME_LW, RANGE_MME_HI, RANGE_MIT_LW, RANGE_MIT_HI, RANGE_CSC_LW, RANGE_CSC_HI, "
    "RANGE_CDC_LW, RANGE_CDC_HI, RANGE_CSE_LW, RANGE_CSE_HI, RANGE_CBO_LW, RANGE_CBO_HI FROM "
    "SLAVES_MODBUS ORDER BY NUM_SLV";

// A Pexolt line on the MPXL card, its slaves typed into the line form as the hub opens it, in
// the form's slots 0, 1 and 2 out of address order: slave 17 with oscillography, slaves 5 and 9
// without; single points made in their editor on slaves 17 and 5 (registers 7000 and 7500, a
// bit of each), none on slave 9. The set-point editor refuses a point on the line, since the
// card's configuration has no set point register. Three rounds give the same image and the same
// rows, and the hub closed on the last rebuilt plant keeps every point and slave.
TEST_F(RebuiltValuesRoadTest, PexoltSlavesAndPointsComeBackInTheirSlots)
{
    ASSERT_NO_FATAL_FAILURE(makePlant([&](platform::db::Connection &db) {
        const long long mpxl = cardInFirstFreeSlot(db, 37);
        const long long line = serialLine(db, mpxl, 19, 0);
        road::ShownHub shown(db);
        plantforge::TFrmConfProtocols &hub = shown.hub;
        platform::ui::MessageBoxHook &hook = shown.hook;
        bool saved = false;
        support::whenModal<plantforge::LineFormDialog>([&](plantforge::LineFormDialog &d) {
            QWidget *f = d.form();
            road::typeOnPage(f, "EditSlaveAddr", QStringLiteral("17"));
            road::showPageOf(named<QWidget>(f, "CheckBoxOsc"));
            press(f, "CheckBoxOsc");
            road::typeOnPage(f, "EditDescrOsc", QStringLiteral("Feeder"));
            road::typeOnPage(f, "EditOscCurrA", QStringLiteral("1.5"));
            road::typeOnPage(f, "EditOscDescrDig1", QStringLiteral("Trip"));
            for (const char *address : {"5", "9"}) {
                press(f, "ButtonNextSlave");
                road::typeOnPage(f, "EditSlaveAddr", QLatin1String(address));
            }
            press(f, "ButtonOk");
            saved = d.result() == QDialog::Accepted;
            if (!saved)
                d.reject();
        });
        hub.OpenLineForm(19, line);
        ASSERT_TRUE(saved) << support::boxTexts(hook).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(support::boxTexts(hook), QStringList());
        EXPECT_EQ(support::rowTexts(db, "SELECT NUM_SLV, SLV_ADDR, OSC <> 0 FROM SLAVES_MODBUS "
                                        "ORDER BY NUM_SLV"),
                  (Rows{"0 17 1", "1 5 0", "2 9 0"}));

        struct Made
        {
            const char *slave, *address, *bit;
        };
        for (const Made &m : {Made{"17", "7000", "3"}, Made{"5", "7500", "2"}}) {
            SCOPED_TRACE(m.slave);
            EXPECT_EQ(makePoint(db, "SPNormalSerial",
                                [&](QWidget *f) {
                                    chooseLine(f, 0);
                                    choose(f, "CBSlaveAddr", QLatin1String(m.slave));
                                    type(f, "EditPointAddr", QLatin1String(m.address));
                                    choose(f, "ComboBoxBytePEXOLT", QLatin1String(m.bit));
                                }),
                      QStringList());
        }
        // The set point is refused, and nothing of it is written.
        const road::EditorForm setPoints = openEditor(db, "SetpointSerial");
        ASSERT_NE(setPoints.get(), nullptr);
        hook.clear();
        named<QAction>(setPoints.get(), "Add")->trigger();
        chooseLine(setPoints.get(), 0);
        choose(setPoints.get(), "CBSlaveAddr", QStringLiteral("17"));
        type(setPoints.get(), "EditPointAddr", QStringLiteral("112000"));
        centre<QCheckBox>(setPoints.get(), "CBCent")->setChecked(true);
        named<QAction>(setPoints.get(), "Apply")->trigger();
        EXPECT_EQ(support::boxTexts(hook),
                  QStringList{QStringLiteral("Point not configurable on pexolt modbus")});
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BRIX_C_SE").toInt() +
                      db.scalar("SELECT COUNT(*) FROM SETPOINTCOMMAND").toInt(),
                  0);
    }));
    QByteArray first;
    const std::vector<QString> rebuilt = rounds(first);
    // The MPXL blob: three slave records (block word 5), slaves 1, 2 and 3 of line 1 with the
    // addresses 17, 5 and 9; the two single points name slaves 1 and 2, each with its bit.
    const qsizetype blob = first.indexOf("MPXL");
    ASSERT_GE(blob, 0);
    EXPECT_EQ(road::hex(first, blob + 4 + 10, 2), QStringLiteral("00 03"));
    EXPECT_EQ(road::hex(first, blob + 170, 15),
              QStringLiteral("01 0E 00 01 00 01 00 00 00 00 00 00 00 38 11"));
    EXPECT_EQ(road::hex(first, blob + 170 + 270 + 14, 1), QStringLiteral("05"));
    EXPECT_EQ(road::hex(first, blob + 170 + 540 + 14, 1), QStringLiteral("09"));
    EXPECT_EQ(road::hex(first, blob + 170 + 810, 15),
              QStringLiteral("00 00 02 00 00 00 18 00 01 00 01 00 03 1B 58"));
    EXPECT_EQ(road::hex(first, blob + 170 + 810 + 19, 8),
              QStringLiteral("00 01 00 02 00 02 1D 4C"));

    const Rows slaves = rows(plant, kSlaveColumns);
    ASSERT_EQ(slaves.size(), 3u);
    expectSameRows(rebuilt, kSlaveColumns, slaves);
    const std::string points = "SELECT X.SLAVE_ADDR, X.POINT_ADDR, X.BYTE, X.READ_FUNC, X.NEGATO, "
                               "X.COMM_ADDR, S.INDICESPI FROM BRIX_M_SP X JOIN "
                               "SINGLEPOINTINFORMATION S ON S.ID = X.ID_PT ORDER BY 1";
    const Rows made = rows(plant, points);
    ASSERT_EQ(made.size(), 2u);
    expectSameRows(rebuilt, points, made);

    // The hub closed on the last rebuilt plant loses neither point nor slave, and leaves no
    // point on a line that is gone.
    {
        auto db = platform::db::Connection::open(rebuilt.back().toStdString());
        bool closed = false;
        road::closeHub(db, closed);
        EXPECT_TRUE(closed);
    }
    EXPECT_EQ(rows(rebuilt.back(), points), made);
    EXPECT_EQ(rows(rebuilt.back(), kSlaveColumns), slaves);
    EXPECT_EQ(rows(rebuilt.back(), "SELECT COUNT(*) FROM BRIX_M_SP WHERE ID_LINEA NOT IN "
                                   "(SELECT ID FROM PROTOCOLS)"),
              Rows{"0"});
}

// An image whose MPXL card lists one of the line's two single points twice and the other not
// at all: the rebuild would keep that point on no line, and the next build would leave it out.
// The rebuild ends with 169 naming it and makes no plant. (Two bits of one register make two
// points.)
TEST_F(RebuiltValuesRoadTest, ALinePointTheCardDoesNotListEndsTheRebuildNamingIt)
{
    ASSERT_NO_FATAL_FAILURE(makePlant([&](platform::db::Connection &db) {
        const long long line = serialLine(db, cardInFirstFreeSlot(db, 37), 19, 0);
        db.execute("INSERT INTO PARMS_MODBUS (ID_PROT) VALUES (?)", {line});
        db.execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR) VALUES (?, 0, 17)",
                   {line});
        for (const char *bit : {"0", "1"})
            EXPECT_EQ(makePoint(db, "SPNormalSerial",
                                [&](QWidget *f) {
                                    chooseLine(f, 0);
                                    choose(f, "CBSlaveAddr", QStringLiteral("17"));
                                    type(f, "EditPointAddr", QStringLiteral("7000"));
                                    choose(f, "ComboBoxBytePEXOLT", QLatin1String(bit));
                                }),
                      QStringList());
    }));
    QByteArray image = compile(plant);
    ASSERT_FALSE(image.isEmpty());
    ASSERT_EQ(support::referenceCrc16(image.constData(), std::size_t(image.size())), 0);
    // Section 0 after the one line and the one slave record: its second record takes the
    // first one's point number; the frame's sum and the trailer are summed again.
    const qsizetype tag = image.indexOf("MPXL");
    ASSERT_GE(tag, 0);
    const qsizetype section = tag + 170 + 270;
    ASSERT_EQ(road::hex(image, section, 7), QStringLiteral("00 00 02 00 00 00 18"));
    const unsigned lost = unsigned(std::uint8_t(image[section + 19 + 8])) << 8 |
                          std::uint8_t(image[section + 19 + 9]);
    image[section + 19 + 8] = image[section + 7 + 8];
    image[section + 19 + 9] = image[section + 7 + 9];
    // The frame before the blob's data (14 header bytes before the tag): its length, then the
    // byte sum of its data.
    const qsizetype data = tag - 14;
    const unsigned length = unsigned(std::uint8_t(image[data - 4])) << 8 |
                            std::uint8_t(image[data - 3]);
    unsigned sum = 0;
    for (qsizetype i = data; i < data + qsizetype(length); ++i)
        sum += std::uint8_t(image[i]);
    image[data - 2] = char((sum >> 8) & 0xFF);
    image[data - 1] = char(sum & 0xFF);
    const std::uint16_t crc =
        support::referenceCrc16(image.constData(), std::size_t(image.size()) - 2);
    image[image.size() - 2] = char(crc & 0xFF);
    image[image.size() - 1] = char(crc >> 8);

    const QString file = dir.filePath(QStringLiteral("listed-twice.bin"));
    linktest::writeFile(file, image);
    const QString rebuilt = dir.filePath(QStringLiteral("listed-twice.mdb"));
    ASSERT_TRUE(QFile::copy(templ, rebuilt));
    ASSERT_TRUE(QFile::setPermissions(rebuilt, QFile::ReadOwner | QFile::WriteOwner));
    platform::ui::MessageBoxHook hook;
    auto db = platform::db::Connection::open(rebuilt.toStdString());
    std::vector<std::string> notRestored;
    std::string log;
    EXPECT_EQ(dbpush::RebuildPlantFromImage(
                  db, file.toStdString(), {}, [&log](const std::string &l) { log += l + '\n'; },
                  &notRestored),
              169)
        << log;
    ASSERT_EQ(notRestored.size(), 1u) << ::testing::PrintToString(notRestored);
    EXPECT_EQ(notRestored[0].rfind("point " + std::to_string(lost) + " \"", 0), 0u)
        << notRestored[0];
    EXPECT_NE(notRestored[0].find("(SINGLEPOINTINFORMATION): on a line of a communication card, "
                                  "but the image lists it on none of the card's lines; it is "
                                  "not restored"),
              std::string::npos)
        << notRestored[0];
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BRIX_M_SP").toInt(), 0);
}

} // namespace
