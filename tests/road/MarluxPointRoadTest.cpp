// Marlux points made in their editors (which write no IEC_ADDR_LIST rows) on a Marlux card put
// in the rack by the rack editor: the plant is downloaded by dbpush's window to the simulated
// RTU, the received image is rebuilt into a new plant, and that plant holds every Marlux point
// on its slave and register, and downloads the same image again. A Marlux card deleted in the
// rack editor takes its line's points with it.
#include "road/PlantEditing.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/points_field/FieldPointEditors.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using road::choose;
using road::named;

class MarluxPointRoadTest : public road::RoadTest
{
protected:
    MarluxPointRoadTest() : road::RoadTest("marlux.mdb") {}
};

// A Marlux card at slot 1 of subrack 1, with the Marlux line on its first port and its slave 5,
// as the rack editor and the line form save them, with a register range for every kind of
// point; the line's id.
const QString kLineItem = QStringLiteral("MODBUS SK (1,2) Line 1");

long long marluxLine(platform::db::Connection &db)
{
    road::insertCardAt(db, 1, 1, 25);
    const long long card =
        db.scalar("SELECT Id_scheda FROM Equipaggiamento WHERE idTipoScheda = 25").toInt();
    db.execute("INSERT INTO PROTOCOLS (TYPE) VALUES (13)");
    const long long line = db.lastInsertId();
    db.execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, "
               "DATA, SER_TYPE) VALUES (?, ?, 0, 9600, 0, 1, 8, 0)",
               {line, card});
    db.execute("INSERT INTO PARMS_MODBUS (ID_PROT, POLL, TMO_RX, RETRY) VALUES (?, 1000, 5, 3)",
               {line});
    db.execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, RANGE_MSP_LW, "
               "RANGE_MSP_HI, RANGE_MDP_LW, RANGE_MDP_HI, RANGE_MME_LW, RANGE_MME_HI, "
               "RANGE_CSC_LW, RANGE_CSC_HI, RANGE_CDC_LW, RANGE_CDC_HI, RANGE_CSE_LW, "
               "RANGE_CSE_HI, RANGE_MIT_LW, RANGE_MIT_HI) VALUES (?, 0, 5, '100', '199', '200', "
               "'299', '300', '399', '400', '499', '500', '599', '600', '699', '700', '799')",
               {line});
    return line;
}

// The Marlux editor registered as `item` (the point search's Edit opens them so), made as the
// main window makes an editor, a point added, `fill` typing it, Apply; the boxes it showed.
QStringList makeMarluxPoint(platform::db::Connection &db, const char *item, int argument,
                            const std::function<void(QWidget *)> &fill)
{
    plantforge::EditorRegistry registry;
    plantforge::registerMarluxEditors(registry);
    const plantforge::EditorFactory *factory = registry.find(QLatin1String(item));
    if (!factory) {
        ADD_FAILURE() << "no editor " << item;
        return {};
    }
    platform::ui::MessageBoxHook hook;
    const road::EditorForm form(db, *factory, QVariant(argument));
    named<QAction>(form.get(), "Add")->trigger();
    fill(form.get());
    named<QAction>(form.get(), "Apply")->trigger();
    return support::boxTexts(hook);
}

// The Marlux rows with what their point is: table, slave, register, bit, point index column
// value left out (the rebuild numbers points anew), time tag and description.
std::vector<std::string> marluxRows(const QString &path)
{
    struct Table
    {
        const char *detail, *points, *bit, *wtt;
    };
    const Table tables[] = {
        {"MARLUX_M_SP", "SINGLEPOINTINFORMATION", "X.PT_BIT", "P.WTT"},
        {"MARLUX_M_DP", "DOUBLEPOINTINFORMATION", "X.PT_BIT", "P.WTT"},
        {"MARLUX_M_ME", "MEASUREDNORMALIZEDVALUE", "X.DATARED", "P.WTT"},
        {"MARLUX_C_SC", "SINGLECOMMAND", "X.PT_BIT", "0"},
        {"MARLUX_C_DC", "DOUBLECOMMAND", "X.PT_BIT", "0"},
        {"MARLUX_C_SE", "SETPOINTCOMMAND", "0", "0"},
        {"MARLUX_M_IT", "INTEGRATEDTOTALS", "0", "P.WTT"},
    };
    auto db = platform::db::Connection::open(path.toStdString());
    std::vector<std::string> out;
    for (const Table &t : tables) {
        platform::db::Statement s = db.prepare(
            std::string("SELECT X.SLAVE_ADDR, X.POINT_ADDR, ") + t.bit + ", " + t.wtt +
            ", P.Descrizione FROM " + t.detail + " AS X JOIN " + t.points +
            " AS P ON P.ID = X.ID_PT ORDER BY X.POINT_ADDR");
        while (s.step())
            out.push_back(std::string(t.detail) + " " + s.column(0).toText() + "/" +
                          s.column(1).toText() + "/" + s.column(2).toText() + "/" +
                          std::to_string(s.column(3).toBool()) + " " + s.column(4).toText());
    }
    return out;
}

// The Marlux card and line of marluxLine, and one point of each kind made in its Marlux editor.
void makeMarluxCard(platform::db::Connection &db)
{
    ASSERT_NO_FATAL_FAILURE(marluxLine(db));
    struct Point
    {
        const char *item;
        int argument;
        const char *index, *address, *bit, *description;
    };
    const Point points[] = {
        {"SPNormalATS", 0, "501", "110", "3", "Breaker alarm"},
        {"SPWithTimeTagATS", 1, "502", "111", "4", "Breaker trip"},
        {"DPNormalATS", 0, "503", "210", nullptr, "Breaker"},
        {"MENormalATS", 0, "504", "310", nullptr, "Current"},
        {"SingleCommandATS", 0, "505", "410", "1", "Reset"},
        {"DoubleCommandATS", 0, "506", "510", nullptr, "Breaker command"},
        {"SetpointATS", 0, "507", "610", nullptr, "Limit"},
    };
    for (const Point &p : points) {
        SCOPED_TRACE(p.item);
        const QStringList boxes =
            makeMarluxPoint(db, p.item, p.argument, [&](QWidget *f) {
                choose(f, "CBLine", kLineItem);
                choose(f, "CBSlaveAddr", QStringLiteral("5"));
                named<QLineEdit>(f, "EditPointIndex")->setText(QLatin1String(p.index));
                named<QLineEdit>(f, "EditPointAddr")->setText(QLatin1String(p.address));
                auto *bits = named<QComboBox>(f, "CBBitPos");
                bits->setCurrentIndex(p.bit ? bits->findText(QLatin1String(p.bit)) : 2);
                if (auto *memo = f->findChild<QPlainTextEdit *>(QStringLiteral("MemoDescr")))
                    memo->setPlainText(QLatin1String(p.description));
            });
        EXPECT_EQ(boxes, QStringList());
    }
}

TEST_F(MarluxPointRoadTest, PointsMadeInTheMarluxEditorsComeBackFromTheImage)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        platform::ui::MessageBoxHook hook;
        ASSERT_NO_FATAL_FAILURE(makeMarluxCard(db));
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT > 500").toInt(), 0)
            << "the Marlux editors write no rows";
        session->close();
    }
    const std::vector<std::string> made = marluxRows(plant);
    ASSERT_EQ(made.size(), 7u);

    QByteArray first;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.214", first));
    // The image names each Marlux point by a number of its own: a record in its point table.
    const road::ImageReader image(first);
    unsigned records = 0;
    for (const road::ImageReader::Table &t : image.pointTables())
        records += t.count;
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.214", first));
    const QString rebuilt = road::rebuiltPlantOf(dir, plant);
    EXPECT_EQ(marluxRows(rebuilt), made);
    auto db = platform::db::Connection::open(rebuilt.toStdString());
    long long points = 0;
    for (const char *table : {"SINGLEPOINTINFORMATION", "DOUBLEPOINTINFORMATION",
                              "MEASUREDNORMALIZEDVALUE", "SINGLECOMMAND", "DOUBLECOMMAND",
                              "SETPOINTCOMMAND", "INTEGRATEDTOTALS", "BITSTRING32BIT",
                              "STEPPOSITIONINFORMATION", "REGULATINGSTEPCOMMAND",
                              "BITSTRING32BIT_OUTPUT", "MeasuredFloatingValue",
                              "EventofProtectionEquip"})
        points += db.scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt();
    EXPECT_EQ(points, records) << "a point of the rebuilt plant for every record of the image";
}

// The Marlux card deleted in the rack editor: its line goes, and the seven points with their
// Marlux rows; no Marlux editor lists them, and the build and two rebuilds keep every other
// point and put none on a line that is gone.
TEST_F(MarluxPointRoadTest, ADeletedMarluxCardTakesItsLinesPointsWithIt)
{
    const char *const editors[] = {"SPNormalATS", "SPWithTimeTagATS", "DPNormalATS",
                                   "MENormalATS", "SingleCommandATS", "DoubleCommandATS",
                                   "SetpointATS"};
    std::map<std::string, long long> before;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        before = road::pointsByTable(plant);
        ASSERT_NO_FATAL_FAILURE(makeMarluxCard(db));
        ASSERT_EQ(marluxRows(plant).size(), 7u);
        for (const char *item : editors)
            ASSERT_EQ(road::listed(db, item), 1) << item;

        EXPECT_EQ(road::deleteCardThroughTheRacks(db, 1, 1),
                  QStringList{road::kDeleteCardQuestion});
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Equipaggiamento WHERE IndiceSubtelaio = 1")
                      .toInt(),
                  0);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM PROTOCOLS WHERE TYPE = 13").toInt(), 0);
        EXPECT_EQ(marluxRows(plant), std::vector<std::string>{});
        for (const char *item : editors)
            EXPECT_EQ(road::listed(db, item), 0) << item;
        // The demo's points, and no other.
        EXPECT_EQ(road::pointsByTable(plant), before);
        session->close();
    }
    ASSERT_NO_FATAL_FAILURE(road::expectTwoRoundsKeepThePoints(dir, templ, plant, "127.0.0.215"));
}

// A plant that kept the points of a Marlux card deleted before the clean-up took them: dbpush's
// Download stops with the compile's message naming each of them, and nothing reaches the RTU.
TEST_F(MarluxPointRoadTest, PointsLeftOnTheLineOfADeletedCardStopTheDownload)
{
    std::vector<std::string> expected;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        ASSERT_NO_FATAL_FAILURE(makeMarluxCard(db));
        // What the card's deletion left: no card, no line, the Marlux rows and their points.
        db.execute("DELETE FROM Equipaggiamento WHERE IndiceSubtelaio = 1");
        db.execute("DELETE FROM PROTOCOLS WHERE TYPE = 13");
        for (const char *table : {"MARLUX_M_SP", "MARLUX_M_DP", "MARLUX_M_ME", "MARLUX_C_SC",
                                  "MARLUX_C_DC", "MARLUX_C_SE"}) {
            platform::db::Statement rows =
                db.prepare(std::string("SELECT ID_PT, ID_LINEA FROM ") + table + " ORDER BY ID_PT");
            while (rows.step())
                expected.push_back(std::string(table) + ", ID_PT " + rows.column(0).toText() +
                                   ": ID_LINEA " + rows.column(1).toText() +
                                   " is no line of the plant");
        }
        session->close();
    }
    ASSERT_EQ(expected.size(), 7u);
    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.219"));
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    EXPECT_EQ(rig.sim.completedDownloads(), 0);
    const QString log = frame.view().toPlainText();
    for (const std::string &line : expected)
        EXPECT_TRUE(log.contains(QString::fromStdString(line))) << line << "\n" << log.toStdString();
}

// No editor makes a Marlux integrated total, but a plant rebuilt or converted from an image may
// hold one (put back here as such a plant holds it, without IEC_ADDR_LIST rows). It is numbered
// with the other Marlux points: the image holds its record, the rebuild gives it back on its
// register, and the next image is the same.
TEST_F(MarluxPointRoadTest, AnIntegratedTotalWithoutAddressRowsIsNumberedLikeTheOthers)
{
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        platform::ui::MessageBoxHook hook;
        long long line = 0;
        ASSERT_NO_FATAL_FAILURE(line = marluxLine(db));
        EXPECT_EQ(makeMarluxPoint(db, "SPNormalATS", 0,
                                  [&](QWidget *f) {
                                      choose(f, "CBLine", kLineItem);
                                      choose(f, "CBSlaveAddr", QStringLiteral("5"));
                                      named<QLineEdit>(f, "EditPointIndex")
                                          ->setText(QStringLiteral("501"));
                                      named<QLineEdit>(f, "EditPointAddr")
                                          ->setText(QStringLiteral("110"));
                                  }),
                  QStringList());
        db.execute("INSERT INTO INTEGRATEDTOTALS (INDICEIT, WTT, Descrizione, TIPOPUNTO) VALUES "
                   "(508, 0, 'Energy', 1)");
        db.execute("INSERT INTO MARLUX_M_IT (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR) SELECT ?, "
                   "MAX(ID), 5, 710 FROM INTEGRATEDTOTALS",
                   {line});
        session->close();
    }
    const std::vector<std::string> made = marluxRows(plant);
    ASSERT_EQ(made, (std::vector<std::string>{"MARLUX_M_SP 5/110/0/0 ",
                                                     "MARLUX_M_IT 5/710/0/0 Energy"}));
    QByteArray first;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.220", first));
    const road::ImageReader image(first);
    unsigned totals = 0;
    for (const road::ImageReader::Table &t : image.pointTables())
        if (t.code == 6)
            totals += t.count;
    EXPECT_EQ(totals, 1u) << "the integrated total's record";
    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.220", first));
    EXPECT_EQ(marluxRows(road::rebuiltPlantOf(dir, plant)), made);
}

} // namespace
