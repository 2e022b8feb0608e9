// Lines towards the control centres made in their forms, opened from the communications hub as
// the program opens them, compiled by dbpush's Download, rebuilt from the image the RTU received
// and downloaded again: the line records hold what was typed, the rebuilt plant gives it back
// and the second image is the first.
#include "road/PlantEditing.h"

#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/shell/PlantChoices.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/HexCompare.h"
#include "support/ModalHelper.h"
#include "support/OlderSavedQuery.h"
#include "support/RowTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Named apart: the road tests are built as one unit.
namespace centre_lines {
namespace {

using road::chooseOnPage;
using road::hex;
using road::named;
using road::showPageOf;
using road::typeOnPage;

// An address typed into the named frame, key by key from its first octet.
void typeIp(QWidget *in, const char *frame, const QString &keys)
{
    auto *f = named<plantforge::TFrameEditIp>(in, frame);
    if (!f)
        return;
    showPageOf(f);
    f->Edit(0)->setFocus();
    for (QChar c : keys)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

std::vector<std::string> rowsOf(const QString &plant, const std::string &sql)
{
    auto db = platform::db::Connection::open(plant.toStdString());
    return support::rowTexts(db, sql);
}

class CentreLineRoadTest : public road::RoadTest
{
protected:
    using Fill = std::function<void(QWidget *)>;

    // A new plant from the template, equipped as the demo plant, whose RTU has the given line.
    void createPlant(bool leasedLine)
    {
        plantforge::PlantChoices choices;
        choices.leasedLine = leasedLine;
        m_session = road::newDemoPlant(templ, plant, choices);
        ASSERT_TRUE(m_session);
        m_forms.emplace();
        plantforge::registerLineForms(*m_forms);
        m_hub = std::make_unique<plantforge::TFrmConfProtocols>(m_session->database(),
                                                                &*m_forms);
        m_hub->setAttribute(Qt::WA_DeleteOnClose, false);
        m_hub->show();
    }
    // The form of the line the hub opens (by its menu item `add`, or by its own opening of line
    // `id` of `type`), filled by `fill` and closed with its Ok; true when it saved.
    bool makeLine(const char *add, int type, long long id, const Fill &fill)
    {
        bool saved = false;
        support::whenModal<plantforge::LineFormDialog>([&](plantforge::LineFormDialog &d) {
            QApplication::setActiveWindow(&d);
            d.activateWindow();
            QWidget *f = d.form();
            fill(f);
            if (auto *ok = named<QAbstractButton>(f, "ButtonOk"))
                ok->click();
            saved = !d.isVisible();
            if (!saved)
                d.reject();
        });
        if (add)
            named<QAction>(m_hub.get(), add)->trigger();
        else
            m_hub->OpenLineForm(type, id);
        return saved;
    }

    // A new plant without a leased line, and in it a GPRS line made in its form for centre C on
    // port B, common address 12 and remote 10.1.1.9, `more` typing the rest; the plant closed.
    void makeGprsLineOfCentreCOnPortB(const Fill &more)
    {
        ASSERT_NO_FATAL_FAILURE(createPlant(false));
        m_session->database().execute("INSERT INTO PROTOCOLS (TYPE) VALUES (16)");
        const long long id = m_session->database().lastInsertId();
        ASSERT_TRUE(makeLine(nullptr, 16, id, [&](QWidget *f) {
            chooseOnPage(f, "ComboBoxCent", QStringLiteral("Center C"));
            chooseOnPage(f, "CBPort", QStringLiteral("Port B"));
            typeOnPage(f, "EditCommAddr", QStringLiteral("12"));
            more(f);
            typeIp(f, "FrameEditRemIp1", QStringLiteral("10.1.1.9"));
        })) << support::boxTexts(m_hook).join(u'|').toStdString();
        closePlant();
    }

    // The hub closed with its Ok (its close pass), the plant closed; no box on the way.
    void closePlant()
    {
        road::press(m_hub.get(), "ButtonOk");
        EXPECT_FALSE(m_hub->isVisible());
        EXPECT_TRUE(m_hook.boxes().empty())
            << support::boxTexts(m_hook).join(u'|').toStdString();
        m_hub.reset();
        m_session->close();
        m_session.reset();
    }
    QString rebuilt() const
    {
        return road::rebuiltPlantOf(dir, plant);
    }

    platform::ui::MessageBoxHook m_hook;
    std::unique_ptr<plantforge::PlantSession> m_session;
    std::optional<plantforge::LineFormRegistry> m_forms;
    std::unique_ptr<plantforge::TFrmConfProtocols> m_hub;
};

// Two leased lines of an RTU on leased lines, where "LEASED" is the only line type the form
// offers: centre A with a common address of one octet and the single-character acknowledgement
// also for no data, centre B with a cause of two octets and the preamble.
TEST_F(CentreLineRoadTest, LeasedIec101SlaveLinesReachTheRtuAndComeBackFromItsImage)
{
    ASSERT_NO_FATAL_FAILURE(createPlant(true));
    ASSERT_TRUE(makeLine("AddProt1", 1, 0, [](QWidget *f) {
        EXPECT_EQ(named<QComboBox>(f, "ComboBoxLineType")->currentText(), QStringLiteral("LEASED"));
        chooseOnPage(f, "ComboBoxBaud", QStringLiteral("9600"));
        chooseOnPage(f, "ComboBoxLlc", QStringLiteral("Balanced"));
        typeOnPage(f, "EditLinkAddr", QStringLiteral("7"));
        chooseOnPage(f, "ComboBoxCommAddrLen", QStringLiteral("1"));
        chooseOnPage(f, "ComboBoxObjAddrLen", QStringLiteral("3"));
        typeOnPage(named<QWidget>(f, "TabSheet101"), "EditCommAddr", QStringLiteral("200"));
        chooseOnPage(f, "CB_Ack_Nack", QStringLiteral("AS ACK and 'No data"));
    })) << support::boxTexts(m_hook).join(u'|').toStdString();
    ASSERT_TRUE(makeLine("AddProt1", 1, 0, [](QWidget *f) {
        chooseOnPage(f, "ComboBoxCent", QStringLiteral("Center B"));
        typeOnPage(f, "EditLinkAddr", QStringLiteral("8"));
        chooseOnPage(f, "ComboBoxCauseLen", QStringLiteral("2"));
        typeOnPage(named<QWidget>(f, "TabSheet101"), "EditCommAddr", QStringLiteral("300"));
        chooseOnPage(f, "ComboBoxFxCarr", QStringLiteral("No"));
        chooseOnPage(f, "ComboBoxPream", QStringLiteral("Yes"));
    })) << support::boxTexts(m_hook).join(u'|').toStdString();
    closePlant();

    // The columns a leased line carries to the image and back (its dial-up settings stay in
    // the plant).
    const std::string lines =
        "SELECT B.CENTR_BIND, P.TYPE, L.PORT, L.LINE_TYPE, L.BAUD, L.PARITY, L.STOP, L.DATA, "
        "L.LINK_PROT, L.LINK_ADDR_LEN, L.LINK_ADDR, L.COM_ADDR_LEN, L.CAUSE_LEN, L.OBJ_ADDR_LEN, "
        "L.COM_ADDR_ASDU, L.ACK_E5_USE, L.FIX_CARR, L.PREAM, L.N_RETRY, L.TX_TOUT, L.RTS_TX, "
        "L.TX_RTS FROM PARMS_101 L JOIN PROTOCOLS P ON P.ID = L.ID_PROT JOIN PARMS_BIND_CENT B "
        "ON B.ID_PROT = L.ID_PROT ORDER BY B.CENTR_BIND";
    const std::vector<std::string> saved = rowsOf(plant, lines);
    ASSERT_EQ(saved, (std::vector<std::string>{
                         "0 1 0 0 9600 1 1 8 0 2 7 1 1 3 200 2 1 0 3 10 50 50",
                         "1 1 1 0 1200 1 1 8 1 2 8 2 2 2 300 0 0 1 3 10 50 50"}));

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.211", image));
    // Centre records 0 and 1 at 533 + 484 i: kind 0 (IEC 101 slave), port, link procedure,
    // link address length 2, link address, object address length, common address, common
    // address length with the preamble bit 0x80, 0 for a leased line.
    EXPECT_EQ(hex(image, 533, 11), QStringLiteral("00 00 00 02 00 07 03 00 C8 01 00"));
    EXPECT_EQ(hex(image, 533 + 484, 11), QStringLiteral("00 01 01 02 00 08 02 01 2C 82 00"));
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(hex(image, 533 + 484 * i, 1), QStringLiteral("03")) << i;
    // Serial records at 4435 + 14 i: baud, 8 data bits, even parity (code 0), 1 stop bit, 3
    // retries, 10 s, fixed carrier 0x83 or none 0x03, both delays 50 ms in steps of 50.
    EXPECT_EQ(hex(image, 4435, 14), QStringLiteral("25 80 00 08 00 00 00 01 03 00 0A 83 01 01"));
    EXPECT_EQ(hex(image, 4449, 14), QStringLiteral("04 B0 00 08 00 00 00 01 03 00 0A 03 01 01"));
    // 5517: link 0 acknowledges with the single character also for no data (bit value 0x02);
    // 6098 + i: centre B's cause has two octets.
    EXPECT_EQ(hex(image, 5517, 1), QStringLiteral("02"));
    EXPECT_EQ(hex(image, 6098, 2), QStringLiteral("00 01"));

    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.211", image));
    EXPECT_EQ(rowsOf(rebuilt(), lines), saved);
}

// A GPRS line on port B serving centre C, alone on its line record, with the originator
// address: it reaches the RTU and comes back with its originator address, bound to the centre
// of its port (the image keeps the line by its port only).
TEST_F(CentreLineRoadTest, AGprsLineComesBackWithItsOriginatorAddressOnItsPortsCentre)
{
    ASSERT_NO_FATAL_FAILURE(makeGprsLineOfCentreCOnPortB([](QWidget *f) {
        chooseOnPage(f, "ComboBoxOrigAddr", QStringLiteral("Yes"));
    }));

    const std::string line =
        "SELECT B.CENTR_BIND, P.TYPE, L.PORT, L.COMM_ADDR, L.ORIG_ADD_USED, L.REM_IP_ADDR_1 FROM "
        "PARMS_104_GPRS L JOIN PROTOCOLS P ON P.ID = L.ID_PROT JOIN PARMS_BIND_CENT B ON "
        "B.ID_PROT = L.ID_PROT";
    ASSERT_EQ(rowsOf(plant, line), std::vector<std::string>{"2 16 1 12 -1 10.1.1.9"});

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.212", image));
    // Record 1 (port B): kind 1, port 1, common and object address lengths, 0, the originator
    // address used (1), the remote address; centre C's record 2 holds no line.
    EXPECT_EQ(hex(image, 533 + 484, 14),
              QStringLiteral("01 01 00 02 00 03 00 00 00 01 0A 01 01 09"));
    EXPECT_EQ(hex(image, 533 + 484 * 2, 1), QStringLiteral("03"));

    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.212", image));
    EXPECT_EQ(rowsOf(rebuilt(), line), std::vector<std::string>{"1 16 1 12 -1 10.1.1.9"});
}

// The same line with "CPU Slave Channel Close": the flag word's bit of centre C (byte 4583,
// 0x08) says which centre the line served, and the line comes back there with its flag.
TEST_F(CentreLineRoadTest, AGprsLineWithCpuSlaveChannelCloseComesBackOnItsCentre)
{
    ASSERT_NO_FATAL_FAILURE(makeGprsLineOfCentreCOnPortB([](QWidget *f) {
        auto *close = named<QAbstractButton>(f, "CheckBoxCPUSlaveOpen");
        ASSERT_TRUE(close);
        showPageOf(close);
        close->click();
    }));

    const std::string line =
        "SELECT B.CENTR_BIND, P.TYPE, L.PORT, L.COMM_ADDR, L.CPU_SLAVE_OPEN FROM PARMS_104_GPRS L "
        "JOIN PROTOCOLS P ON P.ID = L.ID_PROT JOIN PARMS_BIND_CENT B ON B.ID_PROT = L.ID_PROT";
    ASSERT_EQ(rowsOf(plant, line), std::vector<std::string>{"2 16 1 12 1"});

    QByteArray image;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.217", image));
    // The line's record at port B's index; bit 25 + 2 of the flag word.
    EXPECT_EQ(hex(image, 533 + 484, 2), QStringLiteral("01 01"));
    EXPECT_EQ(hex(image, 533 + 484 * 2, 1), QStringLiteral("03"));
    EXPECT_EQ(hex(image, 4583, 1), QStringLiteral("08"));

    ASSERT_NO_FATAL_FAILURE(
        road::expectRebuildDownloadsTheSameImage(dir, templ, plant, "127.0.0.217", image));
    EXPECT_EQ(rowsOf(rebuilt(), line), std::vector<std::string>{"2 16 1 12 1"});
}

// A plant saved by an earlier version: its COMP_PROT101S still takes the dial-up lines only,
// and its LAN single point holds the kind 3 that earlier rebuilds gave it. It builds the image
// the same plant saved now builds, its leased IEC 101 slave line included, and its hub's close
// keeps the LAN point with its LAN row, as the new plant's does; the image stays the same.
TEST_F(CentreLineRoadTest, APlantSavedBeforeBuildsAndClosesItsHubAsANewPlantDoes)
{
    ASSERT_NO_FATAL_FAILURE(createPlant(true));
    ASSERT_TRUE(makeLine("AddProt1", 1, 0, [](QWidget *f) {
        typeOnPage(f, "EditLinkAddr", QStringLiteral("7"));
        typeOnPage(named<QWidget>(f, "TabSheet101"), "EditCommAddr", QStringLiteral("200"));
    })) << support::boxTexts(m_hook).join(u'|').toStdString();
    platform::db::Connection &made = m_session->database();
    made.execute("INSERT INTO DATASET_LIST (TYPE, INDX) VALUES (1, 1), (2, 1), (3, 1)");
    ASSERT_NO_FATAL_FAILURE(road::makeLanPoint(made, "SPNormalLan", "10.20.30.41", "70001"));
    closePlant();

    // The same plant as one saved before would hold it: same file name, in a folder of its own.
    const QString older =
        dir.filePath(QStringLiteral("older/ImpiantiRTU/") + QFileInfo(plant).fileName());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(older).path()));
    ASSERT_TRUE(QFile::copy(plant, older));
    {
        auto db = platform::db::Connection::open(older.toStdString());
        ASSERT_NO_FATAL_FAILURE(support::putBackOlderComProt101s(db));
        db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 3 WHERE ID IN (SELECT ID_PT "
                   "FROM LAN_M_SP)");
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 3")
                      .toInt(),
                  1);
    }
    const std::string lanPoint = "SELECT P.INDICESPI, P.TIPOPUNTO, L.IP_ADDR, L.POINT_ADDR FROM "
                                 "SINGLEPOINTINFORMATION P JOIN LAN_M_SP L ON L.ID_PT = P.ID";
    const std::string lanRows = "SELECT COUNT(*) FROM LAN_M_SP";

    QByteArray now, before;
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, plant, "127.0.0.218", now));
    ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, older, "127.0.0.218", before));
    // Centre record 0 holds the leased line in both.
    EXPECT_EQ(hex(now, 533, 1), QStringLiteral("00"));
    EXPECT_TRUE(now == before) << support::differingRuns(now, before);

    for (const QString &path : {plant, older}) {
        SCOPED_TRACE(path.toStdString());
        const std::vector<std::string> point = rowsOf(path, lanPoint);
        ASSERT_EQ(point.size(), 1u);
        {
            const auto session = road::openPlant(path);
            ASSERT_TRUE(session);
            bool closed = false;
            EXPECT_EQ(road::closeHub(session->database(), closed), QStringList());
            EXPECT_TRUE(closed);
            session->close();
        }
        EXPECT_EQ(rowsOf(path, lanPoint), point);
        EXPECT_EQ(rowsOf(path, lanRows), std::vector<std::string>{"1"});
        QByteArray after;
        ASSERT_NO_FATAL_FAILURE(road::downloadThroughTheWindow(dir, path, "127.0.0.218", after));
        EXPECT_TRUE(after == now) << support::differingRuns(now, after);
    }
}

} // namespace
} // namespace centre_lines
