// The save-time checks of all remotes of an IEC 104 master line and what the save writes for
// them: addresses used once, a test command with its test state, common addresses renumbered
// in the sub-RTU files, a command dropped with its point.
#include "Iec104MasterFixture.h"

#include <QCheckBox>
#include <QLabel>

namespace linestest {
namespace {

using Iec104MasterRemoteWrites = Iec104Master;

TEST_F(Iec104MasterRemoteWrites, AnAddressIsUsedOnceAmongRemotesAndCards)
{
    struct Case
    {
        const char *first, *second, *redundantOfSecond;
    };
    const Case cases[] = {
        {"10.0.0.51", "10.0.0.51", nullptr},     // two remotes, one address
        {"10.0.0.51", "10.0.0.52", "10.0.0.51"}, // redundant address of another remote
        {"10.0.0.51", "10.0.0.52", "10.0.0.52"}, // redundant address its own
        {"10.0.0.51", "10.0.0.1", nullptr},      // the card's address
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.second) + " " + (c.redundantOfSecond ? c.redundantOfSecond : ""));
        db().execute("DELETE FROM FRONTEND_104_MST");
        boxes.clear();
        open();
        fillProtocol();
        addRemote(QLatin1String(c.first), QStringLiteral("5"));
        addRemote(QLatin1String(c.second), QStringLiteral("6"));
        if (c.redundantOfSecond) {
            click(form, QStringLiteral("CheckBoxRedundant"));
            typeAddress("FrameEditIpAddrRed", QLatin1String(c.redundantOfSecond));
            typeInto("EditCommAddrRed", QStringLiteral("7"));
        }
        ok();
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"IP Address is already used"});
        EXPECT_EQ(written(), 0);
        EXPECT_EQ(find<QLabel>(form, QStringLiteral("StaticTextNumSlvAl"))->text(),
                  QStringLiteral("2"));
    }
}

TEST_F(Iec104MasterRemoteWrites, ATestCommandNeedsATestState)
{
    storedLine();
    storedPoint("SINGLECOMMAND", 9005, 11, "TC Test");
    storedRemote(2, "10.0.0.52", 6);
    storedRemote(4, "10.0.0.54", 8, 9005, 0);
    open();
    ok();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{
                              "Test State must be configured if Test Command used. Check remote 4"});
    EXPECT_EQ(find<QTabWidget>(form, QStringLiteral("PageControl1"))->currentWidget()->objectName(),
              QStringLiteral("TabSheetTestState"));
    EXPECT_EQ(form->CurrentSlot(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FRONTEND_104_MST WHERE ID_TC_TEST = 9005"), 1);
}

TEST_F(Iec104MasterRemoteWrites, ExchangedCommonAddressesAreRenumberedAsOneMapping)
{
    storedLine();
    storedRemote(1, "10.0.0.51", 5);
    storedRemote(2, "10.0.0.52", 9);
    for (int common : {5, 9, 7, 5})
        db().execute("INSERT INTO FILE_TS_FROM_Elkan_PARMS (SOE_COMM_ADDR_SUBRTU) VALUES (?)",
                     {common});
    open();
    tab("TabSheet2");
    typeInto("EditCommAddr", QStringLiteral("9"));
    click(form, QStringLiteral("ButtonNextSlave"));
    typeInto("EditCommAddr", QStringLiteral("5"));
    ok();
    ASSERT_TRUE(boxTexts().empty()) << boxTexts().front();
    EXPECT_EQ(text("SELECT GROUP_CONCAT(SOE_COMM_ADDR_SUBRTU) FROM (SELECT SOE_COMM_ADDR_SUBRTU "
                   "FROM FILE_TS_FROM_Elkan_PARMS ORDER BY rowid)"),
              "9,5,7,9");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(COMM_ADDR) FROM (SELECT COMM_ADDR FROM FRONTEND_104_MST "
                   "ORDER BY SLAVE_INDX)"),
              "9,5");
}

TEST_F(Iec104MasterRemoteWrites, EveryHeldRemoteIsCheckedNotOnlyTheOneShown)
{
    open();
    fillProtocol();
    tab("TabSheet2");
    click(form, QStringLiteral("BtAdd")); // never given its address
    addRemote(QStringLiteral("10.0.0.52"), QStringLiteral("6"));
    EXPECT_EQ(form->CurrentSlot(), 1);
    ok();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"IP Address must be not null"});
    EXPECT_EQ(form->CurrentSlot(), 0);
    EXPECT_EQ(written(), 0);
}

TEST_F(Iec104MasterRemoteWrites, UncheckingTheTestCommandDeletesItsPoint)
{
    storedLine();
    storedPoint("SINGLECOMMAND", 9005, 11, "TC Test");
    storedPoint("SINGLEPOINTINFORMATION", 9006, 7, "Remote n.0 test");
    storedRemote(1, "10.0.0.51", 5, 9005, 9006);
    open();
    tab("TabSheetTestCmd");
    EXPECT_EQ(shown("EditCycleTestCmd"), QStringLiteral("5"));
    click(form, QStringLiteral("CheckBoxTestCmd"));
    ok();
    ASSERT_TRUE(boxTexts().empty()) << boxTexts().front();
    EXPECT_EQ(text("SELECT ID_TC_TEST || '/' || CYCLE_TC_TEST || '/' || ID_TS_TEST FROM "
                   "FRONTEND_104_MST"),
              "0/0/9006");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
}

} // namespace
} // namespace linestest
