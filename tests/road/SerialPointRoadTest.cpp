// Serial points made in their editors, opened as their menu items open them, compiled by
// dbpush's Download and sent to the simulated RTU: the board blob of the line's card holds each
// point's record as typed (BRIX, Modbus master and IEC 1107 cards).
#include "road/PlantEditing.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/editors/DemoPlant.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/points_field/FieldPointEditors.h"
#include "plantforge/shell/MenuTree.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using road::hex;
using road::named;
using road::type;
using road::choose;
using road::centre;

class SerialPointRoadTest : public road::RoadTest
{
protected:
    SerialPointRoadTest() : road::RoadTest("serial.mdb") {}

    // The plant of the template with the demo's equipment and a card of `cardType` in the
    // first free slot of the main rack; its key.
    long long card(platform::db::Connection &db, int cardType)
    {
        EXPECT_NO_THROW(plantforge::EquipDemoPlant(db));
        return road::cardInFirstFreeSlot(db, cardType);
    }
    // An IEC 104 master line on the Frenn card, as its line form writes it, with the remote
    // 10.1.1.51 (slave 1, common address 300); the line's key.
    long long iec104MasterLine(platform::db::Connection &db, long long frenn)
    {
        db.execute("INSERT INTO PROTOCOLS (TYPE) VALUES (15)");
        const long long id = db.lastInsertId();
        db.execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (?, ?, 0)",
                   {id, frenn});
        db.execute("INSERT INTO PARMS_104_MST (ID_PROT, T0, T1, T2, T3, K, W, GI_ACT_TERM_TMO) "
                   "VALUES (?, 30, 15, 10, 20, 12, 8, 120)",
                   {id});
        db.execute("INSERT INTO FRONTEND_104_MST (LINE_ID, SLAVE_INDX, REM_IP_ADDR, COMM_ADDR) "
                   "VALUES (?, 1, '10.1.1.51', 300)",
                   {id});
        return id;
    }
    // The field point editor registered as `item`, made as the main window makes it, shown;
    // null when no editor is registered so.
    road::EditorForm openEditor(platform::db::Connection &db, const char *item,
                                const QVariant &argument)
    {
        plantforge::EditorRegistry registry;
        plantforge::registerFieldPointEditors(registry);
        const plantforge::EditorFactory *factory = registry.find(QLatin1String(item));
        if (!factory)
            return {};
        return road::EditorForm(db, *factory, argument);
    }
    // The editor of the main menu's `item`, made as the item makes it, a point added, `fill`
    // typing it, Apply.
    void makePoint(platform::db::Connection &db, const char *item,
                   const std::function<void(QWidget *)> &fill)
    {
        const plantforge::MenuEntry *entry = plantforge::findMenuEntry(QLatin1String(item));
        ASSERT_NE(entry, nullptr);
        ASSERT_FALSE(entry->has(plantforge::MenuEntry::Disabled));
        const road::EditorForm form = openEditor(db, item, entry->argument);
        ASSERT_NE(form.get(), nullptr);
        platform::ui::MessageBoxHook hook;
        named<QAction>(form.get(), "Add")->trigger();
        fill(form.get());
        centre<QCheckBox>(form.get(), "CBCent")->setChecked(true);
        named<QAction>(form.get(), "Apply")->trigger();
        ASSERT_TRUE(hook.boxes().empty()) << hook.boxes().front().text.toStdString();
        ASSERT_FALSE(static_cast<plantforge::Tfrm_base_db_table *>(form.get())->IsModified());
    }
    // The address alarm of the first remote its editor lists, used, treated towards centre A,
    // saved with OK.
    void makeAddressAlarm(platform::db::Connection &db)
    {
        const road::EditorForm form = openEditor(db, "AddressAlarm1", {});
        ASSERT_NE(form.get(), nullptr);
        platform::ui::MessageBoxHook hook;
        named<QAbstractButton>(form.get(), "RadioButtonAddrAlarm")->click();
        centre<QCheckBox>(form.get(), "CBCent")->setChecked(true);
        named<QAbstractButton>(form.get(), "ButtonOk")->click();
        ASSERT_TRUE(hook.boxes().empty()) << hook.boxes().front().text.toStdString();
    }
    // The running number the image gives the point of `index`: its rank among the points.
    static unsigned numberOf(platform::db::Connection &db, long long index)
    {
        return unsigned(
            db.scalar("SELECT COUNT(DISTINCT ID_PT) FROM IEC_ADDR_LIST WHERE ID_PT <= ?", {index})
                .toInt());
    }
    long long lastIndex(platform::db::Connection &db, const char *table, const char *column)
    {
        return db.scalar(std::string("SELECT MAX(") + column + ") FROM " + table).toInt();
    }
};

// The 1-based place of `record` after the blob's `tag`; -1 when it is not there.
qsizetype recordAfter(const QByteArray &image, const char *tag, const QByteArray &record)
{
    const qsizetype blob = image.indexOf(QByteArray(tag));
    return blob < 0 ? -1 : image.indexOf(record, blob);
}

QByteArray be16(unsigned v)
{
    return QByteArray::fromHex(QByteArray::number(v & 0xFFFF, 16).rightJustified(4, '0'));
}

TEST_F(SerialPointRoadTest, BrixDoublePointAndSingleCommandReachTheBrixCard)
{
    unsigned dp = 0, sc = 0;
    {
        const auto session = road::newPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        const long long brix = card(db, 5);
        const long long id = road::serialLine(db, brix, 4, 1);
        db.execute("INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC, LOC_ADDR) VALUES (?, 50, 0)", {id});
        // A double point of link address 3 at 6 and 7, not negated, filter 5 s.
        ASSERT_NO_FATAL_FAILURE(makePoint(db, "DPNormalSerial", [](QWidget *f) {
            named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
            type(f, "EditSlaveAddr", QStringLiteral("3"));
            type(f, "EditPointAddr", QStringLiteral("6"));
            type(f, "EditPointAddr2", QStringLiteral("7"));
            named<QAbstractButton>(f, "CheckBoxNegato")->click();
        }));
        dp = numberOf(db, lastIndex(db, "DOUBLEPOINTINFORMATION", "INDICEDPI"));
        ASSERT_NO_FATAL_FAILURE(makePoint(db, "Normal7", [](QWidget *f) {
            named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
            type(f, "EditSlaveAddr", QStringLiteral("3"));
            type(f, "EditPointAddr", QStringLiteral("9"));
        }));
        sc = numberOf(db, lastIndex(db, "SINGLECOMMAND", "INDICESC"));
        session->close();
    }
    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.221", image));
    // Section 13 (double points), one 22-byte record: line 1, front end 1, common address 0,
    // address 6, the point's number, not negated, 5000 ms, common address 0, second address 7.
    const QByteArray double_ = QByteArray::fromHex("0D000100000016"
                                                   "0001000100000000"
                                                   "0006") +
                               be16(dp) + QByteArray::fromHex("00001388000000000007");
    EXPECT_GE(recordAfter(image, "BRIX", double_), 0)
        << "no double point record, number " << dp << ", in " << image.size() << " bytes";
    // Section 10 (single commands), one 14-byte record at address 9.
    const QByteArray command = QByteArray::fromHex("0A00010000000E"
                                                   "0001000100000000"
                                                   "0009") +
                               be16(sc) + QByteArray::fromHex("0000");
    EXPECT_GE(recordAfter(image, "BRIX", command), 0) << "no single command record " << sc;
    // The image rebuilt into a fresh plant downloads as the same bytes.
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.221", image));
}

// The BRIX card deleted in the rack editor: its line goes, and its points with their BRIX rows;
// their editors list them no more, and the build and two rebuilds keep every other point and
// put none on a line that is gone.
TEST_F(SerialPointRoadTest, ADeletedBrixCardTakesItsLinesPointsWithIt)
{
    {
        const auto session = road::newPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        const long long brix = card(db, 5);
        const std::map<std::string, long long> before = road::pointsByTable(plant);
        const long long id = road::serialLine(db, brix, 4, 1);
        db.execute("INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC, LOC_ADDR) VALUES (?, 50, 0)", {id});
        ASSERT_NO_FATAL_FAILURE(makePoint(db, "DPNormalSerial", [](QWidget *f) {
            named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
            type(f, "EditSlaveAddr", QStringLiteral("3"));
            type(f, "EditPointAddr", QStringLiteral("6"));
            type(f, "EditPointAddr2", QStringLiteral("7"));
        }));
        ASSERT_NO_FATAL_FAILURE(makePoint(db, "Normal7", [](QWidget *f) {
            named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
            type(f, "EditSlaveAddr", QStringLiteral("3"));
            type(f, "EditPointAddr", QStringLiteral("9"));
        }));
        ASSERT_EQ(road::listed(db, "DPNormalSerial"), 1);
        ASSERT_EQ(road::listed(db, "Normal7"), 1);
        const int slot = int(
            db.scalar("SELECT PostoCarta FROM Equipaggiamento WHERE Id_scheda = ?", {brix}).toInt());

        EXPECT_EQ(road::deleteCardThroughTheRacks(db, 0, slot),
                  QStringList{road::kDeleteCardQuestion});
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM PROTOCOLS WHERE ID = ?", {id}).toInt(), 0);
        EXPECT_EQ(db.scalar("SELECT (SELECT COUNT(*) FROM BRIX_M_DP) + (SELECT COUNT(*) FROM "
                            "BRIX_C_SC)")
                      .toInt(),
                  0);
        EXPECT_EQ(road::listed(db, "DPNormalSerial"), 0);
        EXPECT_EQ(road::listed(db, "Normal7"), 0);
        EXPECT_EQ(road::pointsByTable(plant), before);
        session->close();
    }
    ASSERT_NO_FATAL_FAILURE(road::expectTwoRoundsKeepThePoints(dir, templ, plant, "127.0.0.216"));
}

// A set point on a remote of the Frenn card's IEC 104 master line: the line is the Ethernet
// card's, so the build takes the point once, with that card's rack position, and the image
// rebuilt downloads the same.
TEST_F(SerialPointRoadTest, SetPointOnTheIec104MasterLineReachesTheRtuOnce)
{
    {
        const auto session = road::newPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        const long long id = iec104MasterLine(db, card(db, 27));
        ASSERT_NO_FATAL_FAILURE(makePoint(db, "SetpointSerial", [](QWidget *f) {
            named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
            choose(f, "CBSlaveAddr", QStringLiteral("10.1.1.51"));
            type(f, "EditCommAddr", QStringLiteral("300"));
            type(f, "EditPointAddr", QStringLiteral("12"));
        }));
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM BRIX_C_SE WHERE ID_LINEA = ?", {id}).toInt(), 1);
        session->close();
    }
    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.222", image));
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.222", image));
}

// A point of every kind the serial editors make, on the remote of the Frenn card's IEC 104
// master line: the serial card's queries list these points too, without port or card, and the
// Ethernet card's sources give them that card's position. Each table holds its point once, as
// a line point (origin 23) naming the Frenn card, the line and the remote; the image rebuilt
// downloads the same.
TEST_F(SerialPointRoadTest, EveryPointKindOnTheIec104MasterLineNamesTheFrennCard)
{
    struct Kind
    {
        const char *item;
        unsigned typeCode;
        const char *table, *key;
        // Offset of the origin code; the card position, line and slave follow at +1, +4, +8.
        std::size_t origin;
        const char *pointAddr;
        // The byte after the card position: 0, or 2 for a measured value.
        unsigned lineKind = 0;
    };
    // Monitor records carry the origin at 42, commands at 41.
    const Kind kinds[] = {
        {"SPNormalSerial", 1, "SINGLEPOINTINFORMATION", "INDICESPI", 42, "21"},
        {"SPWithTimeTagSerial", 7, "SINGLEPOINTINFORMATION", "INDICESPI", 42, "22"},
        {"DPNormalSerial", 2, "DOUBLEPOINTINFORMATION", "INDICEDPI", 42, "23"},
        {"MENormalSerial", 3, "MEASUREDNORMALIZEDVALUE", "INDICEMNV", 42, "24", 2},
        {"STNormalSerial", 4, "STEPPOSITIONINFORMATION", "INDICESTPI", 42, "25"},
        {"BONormalSerial", 5, "BITSTRING32BIT", "INDICEBITS", 42, "26"},
        {"ITNormalSerial", 6, "INTEGRATEDTOTALS", "INDICEIT", 42, "27"},
        {"ITWithTimeTagSerial", 12, "INTEGRATEDTOTALS", "INDICEIT", 42, "28"},
        {"Normal7", 13, "SINGLECOMMAND", "INDICESC", 41, "29"},
        {"WithTimeTag7", 21, "SINGLECOMMAND", "INDICESC", 41, "30"},
        {"Normal8", 14, "DOUBLECOMMAND", "INDICEDC", 41, "31"},
        {"Normal9", 15, "REGULATINGSTEPCOMMAND", "INDICERSC", 41, "32"},
        {"SetpointSerial", 16, "SETPOINTCOMMAND", "INDICESPC", 41, "33"},
        {"Normal14", 17, "BITSTRING32BIT_OUTPUT", "INDICEBITOUT", 41, "34"},
    };
    unsigned position = 0, lineId = 0;
    std::vector<unsigned> numbers;
    {
        const auto session = road::newPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        const long long frenn = card(db, 27);
        // A slot of the main rack below 7 is its own card position.
        position = unsigned(
            db.scalar("SELECT PostoCarta FROM Equipaggiamento WHERE Id_scheda = ?", {frenn})
                .toInt());
        ASSERT_LT(position, 7u);
        lineId = unsigned(iec104MasterLine(db, frenn));
        std::vector<long long> indexes;
        for (const Kind &k : kinds) {
            SCOPED_TRACE(k.item);
            ASSERT_NO_FATAL_FAILURE(makePoint(db, k.item, [&k](QWidget *f) {
                named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
                choose(f, "CBSlaveAddr", QStringLiteral("10.1.1.51"));
                type(f, "EditCommAddr", QStringLiteral("300"));
                type(f, "EditPointAddr", QString::fromLatin1(k.pointAddr));
                if (f->findChild<QLineEdit *>("EditPointAddr2"))
                    type(f, "EditPointAddr2", QStringLiteral("40"));
            }));
            indexes.push_back(lastIndex(db, k.table, k.key));
        }
        // The remote's address alarm, made in its editor: source of its own, same check.
        ASSERT_NO_FATAL_FAILURE(makeAddressAlarm(db));
        indexes.push_back(db.scalar("SELECT P.INDICESPI FROM SINGLEPOINTINFORMATION AS P, "
                                    "TABELLA_ALLIND_BRIX AS X WHERE X.ID_PT = P.ID AND "
                                    "X.ID_LINEA = ? AND X.SLAVE_ADDR = 1",
                                    {static_cast<long long>(lineId)})
                              .toInt());
        for (long long index : indexes)
            numbers.push_back(numberOf(db, index));
        session->close();
    }
    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.223", image));
    const road::ImageReader reader(image);
    const auto tables = reader.pointTables();
    std::vector<Kind> checked(std::begin(kinds), std::end(kinds));
    // An address alarm is a line point of kind 2.
    checked.push_back({"AddressAlarm1", 1, "", "", 42, "", 2});
    for (std::size_t i = 0; i < checked.size(); ++i) {
        const Kind &k = checked[i];
        SCOPED_TRACE(k.item);
        const auto table = std::find_if(tables.begin(), tables.end(),
                                        [&k](const auto &t) { return t.code == k.typeCode; });
        ASSERT_NE(table, tables.end()) << "no table of type " << k.typeCode;
        std::vector<std::size_t> records;
        for (unsigned r = 0; r < table->count; ++r)
            if (reader.be32(table->first + std::size_t(r) * table->recordSize) == numbers[i])
                records.push_back(table->first + std::size_t(r) * table->recordSize);
        ASSERT_EQ(records.size(), 1u) << "records of point " << numbers[i];
        const std::size_t at = records.front() + k.origin;
        EXPECT_EQ(reader.u8(at), 23u);
        EXPECT_EQ(reader.be16(at + 1), position) << "card position";
        EXPECT_EQ(reader.u8(at + 3), k.lineKind);
        EXPECT_EQ(reader.be16(at + 4), lineId) << "line";
        EXPECT_EQ(reader.be16(at + 8), 1u) << "slave";
    }
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.223", image));
}

TEST_F(SerialPointRoadTest, ModbusMasterMeasurementReachesTheModbusCard)
{
    unsigned me = 0;
    {
        const auto session = road::newPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        const long long modbus = card(db, 23);
        const long long id = road::serialLine(db, modbus, 11, 1);
        db.execute("INSERT INTO PARMS_MODBUS (ID_PROT, POLL, RETRY, TMO_RX) VALUES (?, 1000, 3, 5)",
                   {id});
        db.execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR) VALUES (?, 0, 17)",
                   {id});
        // Input register 100 of slave 17, read with function 4, data reduction 0.1 %.
        ASSERT_NO_FATAL_FAILURE(makePoint(db, "MENormalSerial", [](QWidget *f) {
            named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
            choose(f, "CBSlaveAddr", QStringLiteral("17"));
            type(f, "EditPointAddr", QStringLiteral("100"));
            choose(f, "ComboBoxReadFunc", QStringLiteral("4"));
        }));
        me = numberOf(db, lastIndex(db, "MEASUREDNORMALIZEDVALUE", "INDICEMNV"));
        session->close();
    }
    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.224", image));
    // Line 1, front end 1, function 4 in the high byte, register 100, the point's number, data
    // reduction 1, signed full scale (7FFF).
    const QByteArray record =
        QByteArray::fromHex("0001000104000064") + be16(me) + QByteArray::fromHex("00017FFF");
    EXPECT_GE(recordAfter(image, "MDBS", record), 0) << "no measurement record, number " << me;
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.224", image));
}

TEST_F(SerialPointRoadTest, EnergyCounterReachesTheIec1107Card)
{
    unsigned it = 0;
    {
        const auto session = road::newPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        const long long meters = card(db, 34);
        const long long id = road::serialLine(db, meters, 18, 1);
        db.execute("INSERT INTO PARMS_MODBUS (ID_PROT, POLL) VALUES (?, 5)", {id});
        db.execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR_107) VALUES (?, '7')", {id});
        ASSERT_NO_FATAL_FAILURE(makePoint(db, "EnergyCounterIEC11071", [](QWidget *f) {
            named<QComboBox>(f, "CBLine")->setCurrentIndex(0);
            choose(f, "CBSlaveAddr", QStringLiteral("7"));
            type(f, "EditCounterId", QStringLiteral("1.8.0"));
            choose(f, "ComboBoxPeriod", QStringLiteral("15"));
        }));
        it = numberOf(db, lastIndex(db, "INTEGRATEDTOTALS", "INDICEIT"));
        session->close();
    }
    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.225", image));
    // Line 1, meter 1, the point's number, the register name in 16 bytes, period 15 minutes.
    QByteArray name("1.8.0");
    name.append(QByteArray(16 - name.size(), '\0'));
    const QByteArray record =
        QByteArray::fromHex("0001000100000000") + be16(it) + name + QByteArray::fromHex("0F00");
    EXPECT_GE(recordAfter(image, "1107", record), 0) << "no counter record, number " << it;
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.225", image));
}

} // namespace
