// An SRR logic, an AND logic, the SRR logic's multicast test command and a boolean
// expression made in their editors, downloaded by dbpush's window command to the simulated
// RTU: the received image carries them in the logic block and the equation program.
#include "road/RoadSupport.h"

#include "dbpush/compiler/ImageBytes.h"
#include "plantforge/automation/TFormBoolExpr.h"
#include "plantforge/automation/TFormLogicheAnd.h"
#include "plantforge/automation/TFormLogicheSrr.h"
#include "plantforge/automation/TFormTestCommand.h"
#include "plantforge/core/ProgramVersion.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <QPlainTextEdit>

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
        plantforge::PlantSession session(
            plantforge::plantVersionOf(plantforge::GetVersionNumber()));
        ASSERT_EQ(session.createFromTemplate(templ, plant, {}),
                  plantforge::PlantSession::OpenResult::Opened);
        platform::db::Connection &db = session.database();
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
        session.close();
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

} // namespace
