// The remote table of the IEC 104 master line window: moving between remotes, adding and
// deleting them, their special points, and the rules on addresses and remote kinds.
#include "Iec104MasterFixture.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace linestest {
namespace {

using Iec104MasterRemotes = Iec104Master;

QString number(QWidget *form, const char *name)
{
    return find<QLabel>(form, QLatin1String(name))->text();
}

TEST_F(Iec104MasterRemotes, MovesGoFromHeldRemoteToHeldRemoteOnly)
{
    storedLine();
    storedRemote(3, "10.0.0.53", 3);
    storedRemote(7, "10.0.0.57", 7);
    open();
    const std::pair<const char *, const char *> steps[] = {
        {nullptr, "3"},           {"ButtonNextSlave", "7"}, {"ButtonNextSlave", "7"},
        {"BtnPrevSlaveGI", "3"},  {"ButtonPrevSlave", "3"}, {"BtnNextSlaveTestState", "7"}};
    for (const auto &[button, expected] : steps) {
        if (button)
            click(form, QLatin1String(button));
        EXPECT_EQ(number(form, "StaticTextNumSlvAl"), QLatin1String(expected)) << button;
        EXPECT_EQ(number(form, "StaticTextNSlvGI"), QLatin1String(expected)) << button;
    }
    EXPECT_EQ(ipShown("FrameEditIpAddr"), QStringLiteral("10.0.0.57"));
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(Iec104MasterRemotes, ALineWithoutRemotesAsksForOneAndForItsAddresses)
{
    storedLine();
    open();
    EXPECT_EQ(number(form, "StaticTextNumSlvAl"), QStringLiteral("1"));
    EXPECT_FALSE(edit("EditCommAddr")->isEnabled());
    ok();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"At least one slave must be configured"});
    boxes.clear();
    tab("TabSheet2");
    click(form, QStringLiteral("BtAdd"));
    EXPECT_EQ(shown("EditTmoReconn"), QStringLiteral("15"));
    EXPECT_EQ(shown("EditCommAddr"), QStringLiteral("0"));
    EXPECT_TRUE(find<QCheckBox>(form, QStringLiteral("CheckBoxClockSync"))->isChecked());
    EXPECT_TRUE(find<QRadioButton>(form, QStringLiteral("RadioGroupProxy_0"))->isChecked());
    ok();
    typeAddress("FrameEditIpAddr", QStringLiteral("10.0.0.51"));
    ok();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"IP Address must be not null",
                                                    "Common address must be 1 to 65534"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FRONTEND_104_MST"), 0);
    EXPECT_TRUE(stillOpen());
}

TEST_F(Iec104MasterRemotes, ThirtyTwoRemotesAtMost)
{
    storedLine();
    for (int slave = 1; slave <= 32; ++slave)
        storedRemote(slave, ("10.0.1." + std::to_string(slave)).c_str(), slave);
    open();
    EXPECT_EQ(form->HeldRemoteCount(), 32);
    click(form, QStringLiteral("BtAdd"));
    EXPECT_EQ(form->HeldRemoteCount(), 32);
    EXPECT_EQ(form->CurrentSlot(), 0);
    ok();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FRONTEND_104_MST"), 32);
}

TEST_F(Iec104MasterRemotes, AddressesMustBeSetAndCommonAddressesWithinRange)
{
    const struct
    {
        const char *ip, *common, *message;
    } cases[] = {
        {"0.0.0.0", "5", "IP Address must be not null"},
        {"10.0.0.51", "65535", "Common address must be 1 to 65534"},
        {"10.0.0.51", "0", "Common address must be 1 to 65534"},
        {"10.0.0.51", "65534", nullptr},
        {"10.0.0.51", "1", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ip) + " " + c.common);
        db().execute("DELETE FROM FRONTEND_104_MST");
        db().execute("DELETE FROM PARMS_104_MST");
        boxes.clear();
        open();
        fillProtocol();
        addRemote(QLatin1String(c.ip), QLatin1String(c.common));
        ok();
        if (c.message) {
            EXPECT_EQ(boxTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(written(), 0);
        } else {
            EXPECT_TRUE(boxTexts().empty());
            EXPECT_EQ(text("SELECT COMM_ADDR FROM FRONTEND_104_MST"), c.common);
        }
    }
}

// A common address edit takes digits as keys, but a paste or a program's text can hold
// anything: one that only begins with a number is refused as out of range, nothing written.
TEST_F(Iec104MasterRemotes, ACommonAddressThatIsNoWholeNumberIsRefused)
{
    for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
        SCOPED_TRACE(name);
        db().execute("DELETE FROM FRONTEND_104_MST");
        db().execute("DELETE FROM PARMS_104_MST");
        boxes.clear();
        open();
        fillProtocol();
        addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("7"));
        edit("EditCommAddr")->setText(pasted);
        ok();
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Common address must be 1 to 65534"});
        EXPECT_EQ(written(), 0);
    }
}

TEST_F(Iec104MasterRemotes, ProxiesNeedTheOriginatorAddressAndNoGateways)
{
    struct Case
    {
        bool secondIsGateway;
        int orig;
        const char *message;
    };
    const Case cases[] = {
        {false, 0, "Originator address must be used if proxies configured"},
        {true, 1, "Remotes must be all gateways or all proxies"},
        {false, 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message ? c.message : "passes");
        db().execute("DELETE FROM FRONTEND_104_MST");
        db().execute("DELETE FROM PARMS_104_MST");
        boxes.clear();
        open();
        fillProtocol();
        find<QComboBox>(form, QStringLiteral("ComboBoxOrigAddr"))->setCurrentIndex(c.orig);
        addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("5"));
        click(form, QStringLiteral("RadioGroupProxy_1"));
        EXPECT_FALSE(find<QCheckBox>(form, QStringLiteral("CheckBoxSubrtu"))->isVisible());
        if (c.secondIsGateway) {
            addRemote(QStringLiteral("10.0.0.52"), QStringLiteral("6"));
            click(form, QStringLiteral("RadioGroupProxy_0"));
        }
        ok();
        if (c.message) {
            EXPECT_EQ(boxTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(written(), 0);
        } else {
            EXPECT_TRUE(boxTexts().empty());
            EXPECT_EQ(text("SELECT ROUTER || ORIG_ADD_USED FROM FRONTEND_104_MST, PARMS_104_MST"),
                      "-1-1");
        }
    }
}

TEST_F(Iec104MasterRemotes, SpecialPointsAreMadeForTheRemoteAndSavedWithIt)
{
    open();
    fillProtocol();
    addRemote(QStringLiteral("10.0.0.51"), QStringLiteral("5"));
    tab("TabSheetGI");
    click(form, QStringLiteral("CheckBoxGI"));
    EXPECT_TRUE(find<QWidget>(form, QStringLiteral("FrameDataProcGI"))->isVisible());
    tab("TabSheetScanState");
    click(form, QStringLiteral("RBTsScanWtt"));
    EXPECT_TRUE(find<QWidget>(form, QStringLiteral("FrameDataTsScanState"))->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 0);
    ok();
    ASSERT_TRUE(boxTexts().empty()) << boxTexts().front();
    EXPECT_EQ(text("SELECT DESCRIZIONE || '/' || TIPOPUNTO FROM SINGLECOMMAND, FRONTEND_104_MST "
                   "WHERE INDICESC = ID_TC_GEN_INT"),
              "TC GI/11");
    EXPECT_EQ(text("SELECT DESCRIZIONE || '/' || TIPOPUNTO || '/' || WTT FROM "
                   "SINGLEPOINTINFORMATION, FRONTEND_104_MST WHERE INDICESPI = ID_TS_SCAN_STATE"),
              "Remote n.0 scan state/7/-1");
    EXPECT_GT(count("SELECT COUNT(*) FROM IEC_ADDR_LIST, FRONTEND_104_MST WHERE ID_PT = "
                    "ID_TC_GEN_INT"),
              0);
    EXPECT_EQ(count("SELECT ID_TC_START_SCAN + ID_TC_STOP_SCAN + ID_TC_TEST + ID_TS_TEST FROM "
                    "FRONTEND_104_MST"),
              0);
}

class Iec104MasterDelete : public Iec104Master
{
public:
    // A stored command point with its centre row.
    void storedCommand(int index) { storedPoint("SINGLECOMMAND", index, 11, "TC GI"); }
    // A single point tied to `slave` of `line` by the serial point map.
    long long tiedPoint(int index, int slave, long long line)
    {
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO) VALUES (?, 1)",
                     {index});
        const long long id = db().lastInsertId();
        db().execute("INSERT INTO BRIX_M_SP (ID_PT, SLAVE_ADDR, ID_LINEA) VALUES (?, ?, ?)",
                     {id, slave, line});
        return id;
    }
    long long points() { return count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"); }
};

TEST_F(Iec104MasterDelete, DeletingARemoteRemovesItsRowAndItsPointsOnly)
{
    storedLine();
    storedCommand(9001);
    storedCommand(9002);
    storedRemote(1, "10.0.0.51", 5);
    storedRemote(2, "10.0.0.52", 6);
    db().execute("UPDATE FRONTEND_104_MST SET ID_TC_GEN_INT = 9000 + SLAVE_INDX");
    const long long other = line(15);
    tiedPoint(8001, 1, m_line);
    tiedPoint(8002, 2, m_line);
    tiedPoint(8003, 1, other);
    open();
    click(form, QStringLiteral("BtDeleteRem"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{
                              "Are you sure to delete the remote \n and all the points "
                              "configured on it?\n"});
    EXPECT_EQ(number(form, "StaticTextNumSlvAl"), QStringLiteral("2"));
    ok();
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(text("SELECT GROUP_CONCAT(SLAVE_INDX) FROM FRONTEND_104_MST"), "2");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(INDICESC) FROM SINGLECOMMAND"), "9002");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(DISTINCT ID_PT) FROM IEC_ADDR_LIST WHERE ID_PT > 9000"),
              "9002");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(INDICESPI) FROM (SELECT INDICESPI FROM "
                   "SINGLEPOINTINFORMATION ORDER BY INDICESPI)"),
              "8002,8003");
}

TEST_F(Iec104MasterDelete, AnsweringNoKeepsTheRemote)
{
    storedLine();
    storedRemote(1, "10.0.0.51", 5);
    boxes.setAnswer(platform::ui::Answer::No);
    open();
    click(form, QStringLiteral("BtDeleteRem"));
    ok();
    EXPECT_EQ(count("SELECT COUNT(*) FROM FRONTEND_104_MST"), 1);
}

TEST_F(Iec104MasterDelete, ASlotTakenAgainDropsTheStoredRemoteFirst)
{
    storedLine();
    storedCommand(9001);
    storedRemote(1, "10.0.0.51", 5);
    db().execute("UPDATE FRONTEND_104_MST SET ID_TC_GEN_INT = 9001");
    tiedPoint(8001, 1, m_line);
    open();
    click(form, QStringLiteral("BtDeleteRem"));
    EXPECT_FALSE(edit("EditCommAddr")->isEnabled());
    addRemote(QStringLiteral("10.0.0.61"), QStringLiteral("8"));
    EXPECT_EQ(form->CurrentSlot(), 0);
    tab("TabSheetGI");
    EXPECT_FALSE(find<QCheckBox>(form, QStringLiteral("CheckBoxGI"))->isChecked());
    ok();
    EXPECT_EQ(text("SELECT REM_IP_ADDR || ' ' || COMM_ADDR || ' ' || SLAVE_INDX || ' ' || "
                   "ID_TC_GEN_INT FROM FRONTEND_104_MST"),
              "10.0.0.61 8 1 0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FRONTEND_104_MST"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 0);
    EXPECT_EQ(points(), 0);
}

} // namespace
} // namespace linestest
