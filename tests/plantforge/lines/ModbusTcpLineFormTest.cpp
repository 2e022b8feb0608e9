// The Modbus TCP line form opened as the hub opens it: a new line's defaults and what it saves,
// the address conflicts (compared as addresses; a line bound at load keeping its card's own, a
// new line taking none a card has) and slave checks with their messages, and a slot removed
// with the points named by its slot.
#include "HubLineFormFixture.h"

#include "plantforge/lines/TFrameEditIp.h"
#include "plantforge/lines/TFrmCnfProtModbusEth.h"
#include "support/PastedNumbers.h"

#include <QLabel>

namespace linestest {
namespace {

using plantforge::LineRowForm;
using plantforge::TFrameEditIp;

// The local address of a new line that no card, remote, slave or port holds.
const char *const kFree = "10.0.0.50";

class ModbusTcpLineForm : public HubLineFormFixture
{
protected:
    // Card 44 in slot 1 holding `address`, a second card of the plant holding 10.0.0.7 (stored
    // with leading zeros), a 104 remote, another line's Modbus slave and a service port.
    void SetUp() override
    {
        HubLineFormFixture::SetUp();
        m_card = card(44, 0, 1);
        db().execute("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_ADDR) VALUES (?, "
                     "'10.0.0.5')",
                     {m_card});
        const long long other = card(44, 0, 4);
        db().execute("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_ADDR) VALUES (?, "
                     "'010.000.000.007')",
                     {other});
        db().execute("INSERT INTO FRONTEND_104_MST (LINE_ID, REM_IP_ADDR) VALUES (99, '10.0.0.8')");
        db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, REM_IP_ADDR) VALUES "
                     "(98, 0, 1, '10.0.0.9')");
        db().execute("UPDATE Comunications SET IP_ADDR_PORT_A1 = '10.0.0.10', "
                     "IP_PORT_A1_ASSIGNED = 0, IP_PORT_B1_ASSIGNED = 0");
    }
    static TFrameEditIp *ip(QWidget *f, const char *name)
    {
        return find<TFrameEditIp>(f, QLatin1String(name));
    }
    // Card, port, local address, mask and gateway.
    static void lineAddresses(QWidget *f, const char *local)
    {
        choose(f, "ComboBoxLinee", QStringLiteral("SUB: 0; P.C.: 2"));
        press(f, "BtnPort1");
        if (*local)
            typeIp(ip(f, "FrameEditLocIpAddr"), QLatin1String(local));
        typeIp(ip(f, "FrameEditIpNetmask"), QStringLiteral("255.255.255.0"));
        typeIp(ip(f, "FrameEditIpDefGtw"), QStringLiteral("10.0.0.1"));
    }
    // Slots 1, 2, ...: unit identifier and address; "+" after each.
    static void slaves(QWidget *f, std::initializer_list<std::pair<const char *, const char *>> s)
    {
        for (auto [unit, address] : s) {
            typeInto(f, "EditUnitId", QLatin1String(unit));
            auto *frame = ip(f, "FrameEditIpAddr");
            for (int i = 0; i < 4; ++i)
                frame->Edit(i)->clear();
            if (*address)
                typeIp(frame, QLatin1String(address));
            press(f, "ButtonNextSlave");
        }
    }
    std::string savedSlaves(long long id)
    {
        return text("SELECT group_concat(NUM_SLV || ':' || SLV_ADDR || ':' || REM_IP_ADDR, '|') "
                    "FROM (SELECT * FROM SLAVES_MODBUS WHERE ID_PROT = " +
                    std::to_string(id) + " ORDER BY NUM_SLV)");
    }
    long long m_card = 0;
};

TEST_F(ModbusTcpLineForm, ANewLineSavesItsRowSlavesAndItsCardsAddress)
{
    const long long id = line(21);
    EXPECT_TRUE(openByHub(21, id, [&](LineRowForm &f) {
        EXPECT_EQ(f.window()->windowTitle(), QStringLiteral("Protocol Modbus Ethernet Parameters"));
        for (auto [name, value] : {std::pair{"EditPoll", "5000"}, std::pair{"EditTmoRx", "5"},
                                   std::pair{"EditSWTmo", "120"}, std::pair{"EditNRetry", "1"}})
            EXPECT_EQ(shown(&f, name), QLatin1String(value)) << name;
        lineAddresses(&f, kFree);
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("LabelBckIP"))->isVisibleTo(&f));
        // The same unit at two addresses, and two units at one address.
        slaves(&f, {{"1", "192.168.1.10"}, {"1", "192.168.1.11"}, {"247", "192.168.1.10"}});
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(text("SELECT SWITCH_TMO || '/' || POLL || '/' || TMO_RX || '/' || RETRY FROM "
                   "PARMS_MODBUS WHERE ID_PROT = " + std::to_string(id)),
              "120/5000/5/1");
    EXPECT_EQ(savedSlaves(id), "0:1:192.168.1.10|1:1:192.168.1.11|2:247:192.168.1.10");
    EXPECT_EQ(text("SELECT IP_ADDR || '/' || NET_MASK || '/' || DEF_GTW FROM "
                   "ParametriScheda_GruppoFrennETH WHERE ID_SCHEDA = " + std::to_string(m_card)),
              "10.0.0.50/255.255.255.0/10.0.0.1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_Frenn_ETH WHERE ID_PROT = " +
                    std::to_string(id) + " AND ID_SK = " + std::to_string(m_card)),
              1);
}

struct Conflict
{
    const char *name;
    const char *local;
    std::vector<std::pair<const char *, const char *>> slaves;
    const char *message;
};

void PrintTo(const Conflict &c, std::ostream *os)
{
    *os << c.name;
}

const Conflict kConflicts[] = {
    // A new line takes no address a card already has, not even its own card's.
    {"ANewLineKeepingItsCardsAddress", "10.0.0.5", {{"1", "192.168.1.10"}},
     "IP Address is already used"},
    {"AnotherCardsAddressInAnotherNotation", "10.0.0.7", {{"1", "192.168.1.10"}},
     "IP Address is already used"},
    {"A104RemotesAddress", "10.0.0.8", {{"1", "192.168.1.10"}}, "IP Address is already used"},
    {"AModbusSlavesAddress", "10.0.0.9", {{"1", "192.168.1.10"}}, "IP Address is already used"},
    {"AServicePortsAddress", "10.0.0.10", {{"1", "192.168.1.10"}}, "IP Address is already used"},
    {"NoLocalAddress", "", {{"1", "192.168.1.10"}}, "IP Address must be configured"},
    {"ASlaveAtACardsAddress", kFree, {{"1", "10.0.0.7"}}, "IP Address is already used"},
    {"ASlaveAtAServicePort", kFree, {{"1", "10.0.0.10"}}, "IP Address is already used"},
    {"UnitPast247", kFree, {{"1", "192.168.1.10"}, {"248", "192.168.1.11"}},
     "Slave Address must be 0 to 247"},
    {"SameUnitAtTheSameAddress", kFree, {{"01", "192.168.1.10"}, {"1", "192.168.1.10"}},
     "Duplicated slave address"},
    {"ASlaveWithoutAddress", kFree, {{"1", ""}}, "IP Address must be not null"},
    {"ASlaveAtTheNullAddress", kFree, {{"1", "0.0.0.0"}}, "IP Address must be not null"},
    {"NoSlave", kFree, {}, "At least one slave must be configured"},
};

class ModbusTcpConflicts : public ModbusTcpLineForm, public testing::WithParamInterface<Conflict>
{};

TEST_P(ModbusTcpConflicts, AreRefusedWithTheirMessageAndWriteNothing)
{
    const Conflict &c = GetParam();
    const long long id = line(21);
    EXPECT_FALSE(openByHub(21, id, [&](LineRowForm &f) {
        lineAddresses(&f, c.local);
        for (auto [unit, address] : c.slaves)
            slaves(&f, {{unit, address}});
        ok(&f);
        ASSERT_FALSE(boxTexts().empty());
        EXPECT_EQ(boxTexts().front(), c.message);
        EXPECT_TRUE(stillOpen(&f));
        cancel(&f);
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SLAVES_MODBUS WHERE ID_PROT = " + std::to_string(id)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_MODBUS"), 0);
    EXPECT_EQ(text("SELECT IP_ADDR FROM ParametriScheda_GruppoFrennETH WHERE ID_SCHEDA = " +
                   std::to_string(m_card)),
              "10.0.0.5");
}

INSTANTIATE_TEST_SUITE_P(Cases, ModbusTcpConflicts, testing::ValuesIn(kConflicts),
                         [](const auto &info) { return std::string(info.param.name); });

// A slot's unit identifier is a number only when all of its text is: a pasted one that merely
// begins with digits, or has none, is refused, and an accepted one is stored as the number.
TEST_F(ModbusTcpLineForm, APastedUnitIdentifierThatIsNoWholeNumberIsRefused)
{
    const long long id = line(21);
    for (const support::PastedText &hostile : support::notWholeNumbers(QStringLiteral("20"))) {
        // Named apart: clang 14 lets no lambda capture a structured binding.
        const char *name = hostile.name;
        const QString &pasted = hostile.text;
        SCOPED_TRACE(name);
        boxes.clear();
        EXPECT_FALSE(openByHub(21, id, [&](LineRowForm &f) {
            lineAddresses(&f, kFree);
            slaves(&f, {{"1", "192.168.1.10"}});
            press(&f, "ButtonPrevSlave");
            find<QLineEdit>(&f, QStringLiteral("EditUnitId"))->setText(pasted);
            ok(&f);
            EXPECT_EQ(boxTexts(), std::vector<std::string>{"Slave Address must be 0 to 247"});
            EXPECT_TRUE(stillOpen(&f));
            cancel(&f);
        }));
        EXPECT_EQ(count("SELECT COUNT(*) FROM SLAVES_MODBUS WHERE ID_PROT = " + std::to_string(id)),
                  0);
    }
    boxes.clear();
    EXPECT_TRUE(openByHub(21, id, [&](LineRowForm &f) {
        lineAddresses(&f, kFree);
        slaves(&f, {{"1", "192.168.1.10"}});
        press(&f, "ButtonPrevSlave");
        find<QLineEdit>(&f, QStringLiteral("EditUnitId"))->setText(QStringLiteral(" +7"));
        ok(&f);
        EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
    }));
    EXPECT_EQ(
        text("SELECT typeof(SLV_ADDR) || ' ' || SLV_ADDR FROM SLAVES_MODBUS WHERE ID_PROT = " +
             std::to_string(id)),
        "integer 7");
}

TEST_F(ModbusTcpLineForm, ASlotRemovedTakesThePointsAndRegisterNamedByItsSlot)
{
    const long long id = line(21);
    EXPECT_TRUE(openByHub(21, id, [&](LineRowForm &f) {
        lineAddresses(&f, kFree);
        slaves(&f, {{"1", "192.168.1.10"}});
        typeInto(&f, "EditUnitId", QStringLiteral("1"));
        typeIp(ip(&f, "FrameEditIpAddr"), QStringLiteral("192.168.1.11"));
        choose(&f, "ComboBoxExcReg", QStringLiteral("Y"));
        press(&f, "RBExcpUsed");
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(text("SELECT group_concat(SLAVE_ADDR || ':' || POINT_ADDR) FROM BRIX_M_BO B JOIN "
                   "BITSTRING32BIT P ON P.ID = B.ID_PT WHERE B.ID_LINEA = " + std::to_string(id)),
              "1:0");
    const long long reg = count("SELECT P.ID FROM BRIX_M_BO B JOIN BITSTRING32BIT P ON P.ID = "
                                "B.ID_PT");
    // A single point on each slot, named by the slot.
    for (int slot = 0; slot < 2; ++slot) {
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI) VALUES (?)", {800 + slot});
        db().execute("INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) VALUES (?, "
                     "?, ?, 4)",
                     {db().lastInsertId(), id, slot});
    }
    EXPECT_TRUE(openByHub(21, id, [&](LineRowForm &f) {
        press(&f, "ButtonNextSlave");
        EXPECT_TRUE(find<QTabWidget>(&f, QStringLiteral("PageControl1"))->isTabVisible(2));
        typeInto(&f, "EditUnitId", QString());
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(boxTexts().back(),
              "Are you sure to delete the remote 1 and all the points configured on it?\n");
    EXPECT_EQ(savedSlaves(id), "0:1:192.168.1.10");
    EXPECT_EQ(text("SELECT group_concat(P.INDICESPI) FROM SINGLEPOINTINFORMATION P JOIN "
                   "BRIX_M_SP B ON B.ID_PT = P.ID"),
              "800");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_BO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BITSTRING32BIT WHERE ID = " + std::to_string(reg)), 0);
}

TEST_F(ModbusTcpLineForm, ABackupCardWritesItsPartnersAddressWhichMayStay)
{
    const long long main = card(45, 0, 6);
    const long long partner = card(45, 0, 7);
    for (auto [sk, address] : {std::pair{main, "10.0.1.5"}, std::pair{partner, "10.0.1.6"}})
        db().execute("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_ADDR) VALUES (?, ?)",
                     {sk, address});
    const long long id = line(21);
    auto addresses = [&] {
        return text("SELECT group_concat(IP_ADDR) FROM (SELECT IP_ADDR FROM "
                    "ParametriScheda_GruppoFrennETH WHERE ID_SCHEDA IN (" +
                    std::to_string(main) + ", " + std::to_string(partner) +
                    ") ORDER BY ID_SCHEDA)");
    };
    EXPECT_TRUE(openByHub(21, id, [&](LineRowForm &f) {
        choose(&f, "ComboBoxLinee", QStringLiteral("SUB: 0; P.C.: 7"));
        press(&f, "BtnPort1");
        EXPECT_TRUE(find<QWidget>(&f, QStringLiteral("LabelBckIP"))->isVisibleTo(&f));
        EXPECT_TRUE(find<QWidget>(&f, QStringLiteral("LabelSwTmo"))->isVisibleTo(&f));
        typeIp(ip(&f, "FrameEditIpNetmask"), QStringLiteral("255.255.255.0"));
        typeIp(ip(&f, "FrameEditIpDefGtw"), QStringLiteral("10.0.1.1"));
        slaves(&f, {{"1", "192.168.1.10"}});
        // A new line keeps neither card's stored address.
        typeIp(ip(&f, "FrameEditLocIpAddr"), QStringLiteral("10.0.1.5"));
        typeIp(ip(&f, "FrameEditBckIpAddr"), QStringLiteral("10.0.1.6"));
        ok(&f);
        EXPECT_EQ(boxTexts(), std::vector<std::string>(2, "IP Address is already used"));
        EXPECT_TRUE(stillOpen(&f));
        typeIp(ip(&f, "FrameEditLocIpAddr"), QStringLiteral("10.0.1.15"));
        typeIp(ip(&f, "FrameEditBckIpAddr"), QStringLiteral("10.0.1.16"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << boxTexts().back();
    }));
    EXPECT_EQ(addresses(), "10.0.1.15,10.0.1.16");
    boxes.clear();
    EXPECT_TRUE(openByHub(21, id, [&](LineRowForm &f) {
        EXPECT_EQ(ip(&f, "FrameEditBckIpAddr")->GetIpText(), QStringLiteral("10.0.1.16"));
        // The partner may not take the card's own address: the same address, and a card's.
        typeIp(ip(&f, "FrameEditBckIpAddr"), QStringLiteral("10.0.1.15"));
        ok(&f);
        EXPECT_EQ(boxTexts(), std::vector<std::string>(2, "IP Address is already used"));
        EXPECT_TRUE(stillOpen(&f));
        // Its own stored address it keeps, as the card keeps its own.
        typeIp(ip(&f, "FrameEditBckIpAddr"), QStringLiteral("10.0.1.16"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << boxTexts().back();
    }));
    EXPECT_EQ(addresses(), "10.0.1.15,10.0.1.16");
    EXPECT_EQ(text("SELECT SWITCH_TMO FROM PARMS_MODBUS"), "120");
}

TEST_F(ModbusTcpLineForm, APlantWithoutASlaveColumnOpensWithAMessageAndIsNotSavedOver)
{
    const long long id = line(21);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, REM_IP_ADDR) VALUES "
                 "(?, 0, 4, '192.168.1.10')",
                 {id});
    db().execute("ALTER TABLE SLAVES_MODBUS DROP COLUMN READ_EXC_REG");
    const std::string message = "The table SLAVES_MODBUS of this plant has no column "
                                "READ_EXC_REG. The slaves are shown without it; the line cannot "
                                "be saved until the plant is upgraded.";
    EXPECT_FALSE(openByHub(21, id, [&](LineRowForm &f) {
        EXPECT_EQ(boxTexts(), std::vector<std::string>{message});
        EXPECT_EQ(shown(&f, "EditUnitId"), QStringLiteral("4"));
        lineAddresses(&f, kFree);
        typeInto(&f, "EditUnitId", QString());
        ok(&f);
        EXPECT_EQ(boxTexts(), (std::vector<std::string>{message, message}));
        EXPECT_TRUE(stillOpen(&f));
        cancel(&f);
    }));
    EXPECT_EQ(savedSlaves(id), "0:4:192.168.1.10");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_MODBUS"), 0);
}

TEST_F(ModbusTcpLineForm, ItFitsASmallScreen)
{
    plantforge::TFrmCnfProtModbusEth form(db());
    form.LoadProtocol(line(21), 21);
    expectFitsSmallScreen(form, QStringLiteral("modbus-tcp"));
}

} // namespace
} // namespace linestest
