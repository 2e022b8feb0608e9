// An SRR logic, an AND logic, the SRR logic's multicast test command and a boolean
// expression made in their editors, downloaded by dbpush's window command to the simulated
// RTU: the received image carries them in the logic block and the equation program. A logical
// load and its arming row, made in theirs, reach the block's load record.
#include "road/RoadSupport.h"

#include "dbpush/compiler/ImageBytes.h"
#include "plantforge/automation/TFormArmamentiNew.h"
#include "plantforge/automation/TFormBoolExpr.h"
#include "plantforge/automation/TFormCaricoLogico.h"
#include "plantforge/automation/TFormLogicheAnd.h"
#include "plantforge/automation/TFormLogicheSrr.h"
#include "plantforge/automation/TFormTestCommand.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <QPlainTextEdit>
#include <QTabWidget>

#include <map>

namespace {

using road::type;

class AutomationRoadTest : public road::RoadTest
{
};

// Shows the form, Add, `fill`, Apply.
template <class Form, class Fill> void makeOne(platform::db::Connection &db, Fill fill)
{
    Form form(db);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    form.template findChild<QAction *>(QStringLiteral("Add"))->trigger();
    fill(form);
    form.template findChild<QAction *>(QStringLiteral("Apply"))->trigger();
}


void describe(QWidget &form, const char *text)
{
    QTest::keyClicks(form.findChild<QPlainTextEdit *>(QStringLiteral("MemoDescr")),
                     QLatin1String(text));
}

TEST_F(AutomationRoadTest, LogicsMulticastAndExpressionReachTheRtu)
{
    platform::ui::MessageBoxHook hook;
    {
        const auto session = road::newPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        db.execute("UPDATE PARAMETRI_GENERALI SET ZEKA_TYPE = 1");
        // The new plant's 64 load-shedding points have the point indexes 1..64. Nine
        // automation single points follow: point index and IEC address 100 + k, automation
        // index k.
        for (int k = 1; k <= 9; ++k) {
            db.execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, WTT, "
                       "DESCRIZIONE) VALUES (?, 10, 0, 'input')",
                       {100 + k});
            db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, "
                       "AUTOM_INDX) VALUES (?, 0, ?, 1, ?)",
                       {100 + k, 100 + k, k});
        }
        makeOne<plantforge::TFormLogicheSrr>(db, [](QWidget &f) {
            describe(f, "srr out");
            type(&f, "EditAutomIndex", QStringLiteral("100"));
            for (int n = 1; n <= 9; ++n)
                type(&f, ("EditObjNumber" + std::to_string(n)).c_str(), QString::number(n));
            type(&f, "ETmrScattoFase", QStringLiteral("1400"));
            type(&f, "EditMaintRRA", QStringLiteral("4"));
        });
        makeOne<plantforge::TFormLogicheAnd>(db, [](QWidget &f) {
            describe(f, "and out");
            type(&f, "EditObjNumber1", QStringLiteral("1"));
            road::press(&f, "RadioBtnRemote2");
            type(&f, "EditObjNTestFrame2", QStringLiteral("2"));
            const char *octets[] = {"10", "0", "0", "7"};
            for (int i = 0; i < 4; ++i)
                type(&f, ("FrameEditRemIp2_Edit" + std::to_string(i + 1)).c_str(),
                     QLatin1String(octets[i]));
            type(&f, "EditCARem2", QStringLiteral("12"));
            type(&f, "EditIOARem2", QStringLiteral("3001"));
            type(&f, "EditTmoRem2", QStringLiteral("25"));
        });
        makeOne<plantforge::TFormTestCommand>(db, [](QWidget &f) {
            type(&f, "EditObjNumber1", QStringLiteral("100"));
            type(&f, "EditIOAMulticast", QStringLiteral("3001"));
            type(&f, "EditCAMulticast", QStringLiteral("7"));
            type(&f, "EditDescr", QStringLiteral("mc test"));
        });
        // The expression writes a double point made after the logics, so no point index moves.
        db.execute("INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT, TIPOPUNTO) VALUES (200, 0, 10)");
        db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
                   "VALUES (200, 0, 200, 1, 30)");
        makeOne<plantforge::TFormBoolExpr>(db, [](QWidget &f) {
            QTest::keyClicks(f.findChild<QPlainTextEdit *>(QStringLiteral("MemoExpr")),
                             QStringLiteral("30 := 1 AND 2;"));
        });
        QStringList shown;
        for (const auto &b : hook.boxes())
            shown << b.text;
        ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        // The logics' output points follow the inputs: point indexes 110 and 111.
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION AS S, LOGICHE_SRR AS L "
                            "WHERE L.ID_PT = S.ID AND S.INDICESPI = 110")
                      .toInt(),
                  1);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION AS S, LOGICHE_AND AS L "
                            "WHERE L.ID_PT = S.ID AND S.INDICESPI = 111")
                      .toInt(),
                  1);
        session->close();
    }

    QByteArray received;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.191", received));
    const std::vector<std::uint8_t> image(received.begin(), received.end() - 2);
    using namespace testing_image;
    const std::size_t L = locateSections(image).logic;
    // One SRR logic, one AND logic, one multicast test command.
    EXPECT_EQ(hexAt(image, L + 76, 12), "00 00 00 01 00 00 00 01 00 00 00 01");

    // Running point numbers follow the point indexes: the load-shedding points 1..64, the
    // inputs 65..73 (0x41..0x49), the SRR logic's point 74 (0x4A), the AND logic's 75 (0x4B).
    //
    // The SRR logic: its point's description, its inputs in the block's order (DS1_SC_4,
    // DS2_SC_4, DS1_SC_8, DS2_SC_8, DS1_SC_12, DS2_SC_12, then the other three), single
    // points without time tag (type 1), its own point 0x4A, the hold
    // timer in ms (4 s = 0x0FA0), the closing timer (1400 ms = 0x0578), and the IOA and CA of
    // the multicast command that names its point's automation index 100.
    const std::size_t srr = L + 88;
    EXPECT_EQ(hexAt(image, srr, 8), "73 72 72 20 6F 75 74 00");
    const char *const inputs[] = {"41", "44", "42", "45", "43", "46", "47", "48", "49"};
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_EQ(hexAt(image, srr + 37 + 5 * k, 5), std::string("01 00 00 00 ") + inputs[k])
            << k;
    EXPECT_EQ(hexAt(image, srr + 82, 14), "00 01 00 00 00 4A 00 00 0F A0 00 00 05 78");
    EXPECT_EQ(hexAt(image, srr + 144, 8), "00 00 0B B9 00 00 00 07");

    // The AND logic: own point 0x4B; input 1 local (automation index 1: point 0x41); input 2
    // remote through its test-frame point (index 2: 0x42), 10.0.0.7, IOA 3001, CA 12, 25 s,
    // and an empty second address as 0.
    const std::size_t andLogic = L + 1648;
    EXPECT_EQ(hexAt(image, andLogic, 8), "61 6E 64 20 6F 75 74 00");
    EXPECT_EQ(hexAt(image, andLogic + 37, 11), "01 00 00 00 4B 00 01 00 00 00 41");
    EXPECT_EQ(hexAt(image, andLogic + 80, 38),
              "01 01 00 00 00 42 0A 00 00 07 00 00 0B B9 00 00 00 0C 00 00 61 A8 "
              "00 00 00 00 00 00 0B B9 00 00 00 0C 00 00 61 A8");

    // The multicast command: its description, the SRR logic's point, IOA and CA.
    const std::size_t mc = L + 2828;
    EXPECT_EQ(hexAt(image, mc, 8), "6D 63 20 74 65 73 74 00");
    EXPECT_EQ(hexAt(image, mc + 37, 18), "01 00 00 00 4A 01 00 00 00 00 00 00 0B B9 00 00 00 07");

    // One equation in the program; the single points it reads (automation indexes 1 and 2,
    // points 0x41 and 0x42) name it first among their readers (bytes 105-106 of their
    // records), point 0x43 names none.
    EXPECT_EQ(be32At(image, 5995), 1u);
    const road::ImageReader reader(received.left(received.size() - 2));
    std::map<unsigned, std::string> readers;
    for (const road::ImageReader::Table &t : reader.pointTables()) {
        if (t.code != 1)
            continue;
        for (unsigned i = 0; i < t.count; ++i) {
            const std::size_t r = t.first + std::size_t(i) * t.recordSize;
            readers[reader.be32(r)] = hexAt(image, r + 105, 2);
        }
    }
    EXPECT_EQ(readers[0x41], "00 00");
    EXPECT_EQ(readers[0x42], "00 00");
    EXPECT_EQ(readers[0x43], "FF FF");
}

TEST_F(AutomationRoadTest, LogicalLoadAndItsArmingReachTheRtu)
{
    platform::ui::MessageBoxHook hook;
    {
        const auto session = road::newDemoPlant(templ, plant);
        ASSERT_TRUE(session);
        platform::db::Connection &db = session->database();
        db.execute("UPDATE PARAMETRI_GENERALI SET ZEKA_TYPE = 1");
        road::insertCard(db, 1, 26);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM Equipaggiamento WHERE idTipoScheda = 26 AND "
                            "PostoCarta = 1")
                      .toInt(),
                  1);
        // The load-shedding points and the demo equipment's four points hold the running
        // numbers 1..68; point index 100 + k with automation index k gets 68 + k.
        ASSERT_EQ(db.scalar("SELECT COUNT(DISTINCT ID_PT) FROM IEC_ADDR_LIST WHERE ID_PT < 101")
                      .toInt(),
                  68);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT > 100").toInt(), 0);
        const auto point = [&db](const char *table, const char *key, int k, int source) {
            db.execute(std::string("INSERT INTO ") + table + " (" + key +
                           ", TIPOPUNTO, WTT, DESCRIZIONE) VALUES (?, ?, 0, 'p')",
                       {100 + k, source});
            db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, "
                       "AUTOM_INDX) VALUES (?, 0, ?, 1, ?)",
                       {100 + k, 100 + k, k});
            return db.lastInsertId();
        };
        point("SINGLEPOINTINFORMATION", "INDICESPI", 1, 10);     // armed state
        point("BITSTRING32BIT_OUTPUT", "INDICEBITOUT", 2, 10);   // trigger
        point("DOUBLEPOINTINFORMATION", "INDICEDPI", 3, 10);     // logical state
        point("DOUBLEPOINTINFORMATION", "INDICEDPI", 4, 10);     // logical block
        point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 5, 10);    // logical power
        point("SINGLECOMMAND", "INDICESC", 6, 10);               // logical open
        point("SINGLECOMMAND", "INDICESC", 7, 10);               // logical restore
        point("DOUBLEPOINTINFORMATION", "INDICEDPI", 8, 0);      // breaker state
        point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", 9, 0);     // feeder power
        point("DOUBLEPOINTINFORMATION", "INDICEDPI", 10, 0);     // breaker block
        // The feeder's open and restore commands on contacts 3 and 4 of the card, pulses of
        // 0.3 s and 1.5 s.
        const long long board =
            db.scalar("SELECT Id_scheda FROM Equipaggiamento WHERE idTipoScheda = 26").toInt();
        const std::pair<int, double> contacts[] = {{3, 0.3}, {4, 1.5}};
        for (int k = 11; k <= 12; ++k) {
            db.execute("INSERT INTO SINGLECOMMAND (INDICESC, TIPOPUNTO, WTT, DESCRIZIONE) "
                       "VALUES (?, 0, 0, 'feeder')",
                       {100 + k});
            const long long command = db.lastInsertId();
            db.execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, "
                       "SEZIONEMISTA) VALUES (?, ?, 0)",
                       {board, contacts[k - 11].first});
            const long long place = db.lastInsertId();
            db.execute("INSERT INTO TELECOMANDOSINGOLO1CONTATTO (INDICESC, ID_OCCUPAZIONE, "
                       "SHORTPULSE) VALUES (?, ?, ?)",
                       {command, place, contacts[k - 11].second});
            db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, "
                       "AUTOM_INDX) VALUES (?, 0, ?, 1, ?)",
                       {100 + k, 100 + k, k});
        }
        {
            plantforge::TFormCaricoLogico form(db);
            form.setAttribute(Qt::WA_DeleteOnClose, false);
            form.show();
            form.findChild<QAction *>(QStringLiteral("Add"))->trigger();
            const std::pair<const char *, int> typed[] = {
                {"EditDpLogico", 3},       {"EditScOpenLog", 6},   {"EditScRestoreLog", 7},
                {"EditMePwLog", 5},        {"EditDpBloccoLogico", 4},
                // Physical load 1: state, open, restore, power, block.
                {"EditObjNumber1", 8},     {"EditObjNumber17", 11}, {"EditObjNumber33", 12},
                {"EditObjNumber65", 9},    {"EditObjNumber81", 10}};
            for (const auto &[edit, v] : typed)
                road::typeOnPage(&form, edit, QString::number(v));
            form.findChild<QAction *>(QStringLiteral("Apply"))->trigger();
        }
        makeOne<plantforge::TFormArmamentiNew>(db, [](QWidget &f) {
            type(&f, "EditBitStr1", QStringLiteral("2"));
            type(&f, "EditCmd1", QStringLiteral("6"));
            type(&f, "EditAlarm1", QStringLiteral("1"));
        });
        QStringList shown;
        for (const auto &b : hook.boxes())
            shown << b.text;
        ASSERT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM CARICHI_LOGICI").toInt(), 1);
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM ARMAMENTI WHERE OBJ_NUM_CARICO = 6 AND "
                            "OBJ_NUM_SC_SBLOCCO = 7")
                      .toInt(),
                  1);
        session->close();
    }

    QByteArray received;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.192", received));
    const std::vector<std::uint8_t> image(received.begin(), received.end() - 2);
    using namespace testing_image;
    const std::size_t L = locateSections(image).logic;
    EXPECT_EQ(hexAt(image, L + 4008, 4), "00 00 00 01");
    const std::size_t load = L + 4012;
    const auto zeros = [](std::size_t n) { return hexAt(std::vector<std::uint8_t>(n, 0), 0, n); };
    // Trigger bitstring without time tag (type 5), point 0x46, its centre-A address 102; the
    // armed single point 0x45.
    EXPECT_EQ(hexAt(image, load, 14), "05 00 00 00 46 00 00 00 66 01 00 00 00 45");
    // Each command group: the logical command (type 13), then physical command 1 and 15
    // empty entries, the position mask, pulse in tenths and card of its contact.
    const auto group = [&](std::size_t at, const char *logical, const char *physical,
                           const char *maskPulseCard) {
        EXPECT_EQ(hexAt(image, at, 10), std::string("0D 00 00 00 ") + logical + " 0D 00 00 00 " +
                                            physical)
            << at - load;
        EXPECT_EQ(hexAt(image, at + 10, 75), zeros(75)) << at - load;
        EXPECT_EQ(hexAt(image, at + 85, 10), maskPulseCard) << at - load;
    };
    group(load + 14, "4A", "4F", "00 00 00 08 00 03 00 00 00 01");
    EXPECT_EQ(hexAt(image, load + 109, 1), "00"); // a logical load
    group(load + 110, "4B", "50", "00 00 00 10 00 0F 00 00 00 01");
    // No close command: its group stays empty.
    EXPECT_EQ(hexAt(image, load + 205, 97), zeros(97));
    // State, power and block (double points type 2, measures type 3): the logical point,
    // then physical point 1 and 15 empty entries.
    const std::pair<std::size_t, const char *> points[] = {
        {302, "02 00 00 00 47 02 00 00 00 4C"},
        {387, "03 00 00 00 49 03 00 00 00 4D"},
        {472, "02 00 00 00 48 02 00 00 00 4E"}};
    for (const auto &[at, bytes] : points) {
        EXPECT_EQ(hexAt(image, load + at, 10), bytes) << at;
        EXPECT_EQ(hexAt(image, load + at + 10, 75), zeros(75)) << at;
    }
    // No test-frame, multicast or operation signals; the open command's card gets the point
    // after the last of the plant (0x50): 0x51; no GOOSE, not the test command.
    EXPECT_EQ(hexAt(image, load + 557, 20), zeros(20));
    EXPECT_EQ(hexAt(image, load + 577, 4), "00 00 00 51");
    EXPECT_EQ(hexAt(image, load + 581, 22), zeros(22));
    EXPECT_EQ(hexAt(image, load + 603, 603), zeros(603)); // the second slot
}

} // namespace
