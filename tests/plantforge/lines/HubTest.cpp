// The communications hub: the line list, the local addresses and their checks, the routes and
// static routes, the close pass, and the window on a small screen.
#include "LinesFixture.h"
#include "support/Screenshot.h"

#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/TFrmConfProtocols.h"
#include "plantforge/lines/TFormETHRouting.h"
#include "support/ModalHelper.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace linestest {
namespace {

using plantforge::LineForm;
using plantforge::LineFormHost;
using plantforge::LineFormRegistry;
using plantforge::TFrameEditIp;
using plantforge::TFrmConfProtocols;

// A line form as the real ones behave: it posts its parameter row when it opens and writes its
// binding when confirmed.
class FakeLineForm : public LineForm
{
public:
    FakeLineForm(platform::db::Connection &db, long long card, bool confirm, QWidget *owner)
        : LineForm(owner), m_db(db), m_card(card), m_confirm(confirm)
    {}
    void LoadProtocol(long long lineId, int) override
    {
        m_line = lineId;
        m_db.execute("INSERT INTO PARMS_MODBUS (ID_PROT) VALUES (?)", {lineId});
        QTimer::singleShot(0, this, [this] { done(m_confirm ? Accepted : Rejected); });
    }
    void done(int r) override
    {
        if (r == Accepted)
            m_db.execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (?, ?, 1)",
                         {m_line, m_card});
        LineForm::done(r);
    }

private:
    platform::db::Connection &m_db;
    long long m_card, m_line = 0;
    bool m_confirm;
};

class Hub : public LinesFixture
{
protected:
    void TearDown() override
    {
        if (m_hub) {
            m_hub->setAttribute(Qt::WA_DeleteOnClose, false);
            delete m_hub;
        }
        LinesFixture::TearDown();
    }
    TFrmConfProtocols *open()
    {
        m_hub = new TFrmConfProtocols(db(), &m_forms);
        m_hub->setAttribute(Qt::WA_DeleteOnClose, false);
        activate(m_hub);
        return m_hub;
    }
    void registerForm(int type, long long card, bool confirm)
    {
        m_forms.add(type, [card, confirm](platform::db::Connection &db, LineFormHost &,
                                          QWidget *owner) -> LineForm * {
            return new FakeLineForm(db, card, confirm, owner);
        });
    }
    QTreeWidget *list() { return find<QTreeWidget>(m_hub, QStringLiteral("ListViewProts")); }
    QStringList listed()
    {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out << list()->topLevelItem(i)->text(0) + QStringLiteral(" | ") +
                       list()->topLevelItem(i)->text(1);
        return out;
    }
    void select(int row)
    {
        list()->setCurrentItem(list()->topLevelItem(row));
        list()->topLevelItem(row)->setSelected(true);
    }
    void trigger(const QString &name) { find<QAction>(m_hub, name)->trigger(); }
    TFrameEditIp *ip(const QString &name) { return find<TFrameEditIp>(m_hub, name); }
    // What the close left: true when the hub went.
    bool closeWith(const char *button)
    {
        click(m_hub, QLatin1String(button));
        return !m_hub->isVisible();
    }

    LineFormRegistry m_forms;
    QPointer<TFrmConfProtocols> m_hub;
};

// --- line list --------------------------------------------------------------------------------

TEST_F(Hub, AddingALineWritesOnlyWhenItsFormIsConfirmed)
{
    const long long modbusCard = card(23, 0, 2);
    registerForm(11, modbusCard, false);
    open();
    EXPECT_FALSE(find<QPushButton>(m_hub, QStringLiteral("BtnCnf"))->isEnabled());
    trigger(QStringLiteral("AddProt11"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROTOCOLS"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_MODBUS"), 0) << "the row the form posted stays";
    EXPECT_TRUE(listed().isEmpty());

    registerForm(11, modbusCard, true);
    trigger(QStringLiteral("AddProt11"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROTOCOLS"), 1);
    EXPECT_EQ(count("SELECT TYPE FROM PROTOCOLS"), 11);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Modbus Master | SUB: 0; P.C.: 3; Line: 2")});
    EXPECT_TRUE(find<QPushButton>(m_hub, QStringLiteral("BtnCnf"))->isEnabled());
    // A type without a form opens nothing, so the new line goes again.
    trigger(QStringLiteral("AddProt15"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROTOCOLS"), 1);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Hub, DeletingALineTakesItsRowsAndTheBlockedSpontaneousPointsOfItsCentre)
{
    const long long frenn = card(29, 0, 3);
    const long long second = card(29, 0, 4);
    db().execute("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_ADDR, NET_MASK, DEF_GTW) "
                 "VALUES (?, '10.0.0.5', '255.0.0.0', '10.0.0.1'), (?, '10.0.0.6', '255.0.0.0', "
                 "'10.0.0.1')",
                 {frenn, second});
    const long long slaveA = line(1), slaveB = line(2), master = line(15);
    db().execute("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (?, 0), (?, 1)",
                 {slaveA, slaveB});
    db().execute("INSERT INTO PARMS_104 (ID_PROT, PORT) VALUES (?, 3)", {slaveB});
    db().execute("INSERT INTO PARMS_104_MST (ID_PROT) VALUES (?)", {master});
    db().execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (?, ?, 0)",
                 {master, frenn});
    db().execute("INSERT INTO FRONTEND_104_MST (LINE_ID, SLAVE_INDX, REM_IP_ADDR) VALUES (?, 1, "
                 "'10.0.0.9')",
                 {master});
    for (int tipo : {11, 12}) {
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO) VALUES (?, ?)",
                     {500 + tipo, tipo});
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR) VALUES (?, 0, ?)",
                     {500 + tipo, 500 + tipo});
    }
    line(7); // a type the hub does not list
    open();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("IEC 870-5-101 Slave | Center A"),
                                     QStringLiteral("IEC 870-5-104 Slave | Center B"),
                                     QStringLiteral("IEC 870-5-104 Master | SUB: 0; P.C.: 4; Eth: 1")}));
    select(2);
    click(m_hub, QStringLiteral("BtnDel"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROTOCOLS WHERE ID = " + std::to_string(master)), 0);
    for (const char *table : {"PARMS_104_MST", "PARMS_BIND_Frenn_ETH", "FRONTEND_104_MST"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    // The card of a type 29 takes two slots: both address rows are cleared.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ParametriScheda_GruppoFrennETH WHERE IP_ADDR = '0.0.0.0' "
                    "AND NET_MASK = '0.0.0.0' AND DEF_GTW = '0.0.0.0'"),
              2);
    select(1);
    click(m_hub, QStringLiteral("BtnDel"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_104"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_CENT WHERE CENTR_BIND = 1"), 0);
    // Centre B has no line now: its blocked-spontaneous point goes with its addresses.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 12"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 512"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 11"), 1);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("IEC 870-5-101 Slave | Center A")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROTOCOLS WHERE TYPE = 7"), 1);
}

TEST_F(Hub, TheFilterHidesALineTypeAndItsAddItem)
{
    line(11);
    line(12);
    open();
    ASSERT_EQ(listed().size(), 2);
    trigger(QStringLiteral("FilterProt11"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Modbus Slave | ")});
    EXPECT_FALSE(find<QAction>(m_hub, QStringLiteral("AddProt11"))->isEnabled());
    trigger(QStringLiteral("FilterProt11"));
    EXPECT_EQ(listed().size(), 2);
    EXPECT_TRUE(find<QAction>(m_hub, QStringLiteral("AddProt11"))->isEnabled());
}

// --- local addresses ------------------------------------------------------------------------

struct LocalIpCase
{
    const char *name;
    const char *plant; // SQL run before the hub opens; empty for none
    std::vector<std::pair<const char *, const char *>> typed; // frame -> keys
    const char *ipcp;    // IPCP box ticked after typing; empty for none
    const char *message; // empty: accepted
    const char *focus;   // the frame that receives the focus
};

TEST_F(Hub, LocalAddressChecksRefuseWithTheirMessageAndFocus)
{
    const LocalIpCase cases[] = {
        {"104 slave on port A with IPCP", "INSERT INTO PARMS_104 (ID_PROT, PORT) VALUES (1, 0)",
         {{"FrameEditIpPortA1", "10.0.0.1"}}, "CBIpAssignPortA1",
         "IP Address for port A must be configured", ""},
        {"104 slave on port B", "INSERT INTO PARMS_104 (ID_PROT, PORT) VALUES (1, 1)", {}, "",
         "IP Address for port B must be configured", ""},
        {"104 slave on ETH 2 only, single CPU", "INSERT INTO PARMS_104 (ID_PROT, PORT) VALUES (1, 2)",
         {{"FrameEditIpPortC1B", "10.0.0.1"}}, "", "", ""},
        {"104 slave on Ethernet, redundant CPU without UC2",
         "INSERT INTO PARMS_104 (ID_PROT, PORT) VALUES (1, 2); "
         "UPDATE CONFIGHW_CELLA SET CPU_ridondata = True",
         {{"FrameEditIpPortC1B", "10.0.0.1"}}, "", "IP Address for ethernet must be configured", ""},
        {"one subnet on UC1", "",
         {{"FrameEditIpPortA1", "10.0.0.1"}, {"FrameEditIpMaskA1", "255.255.255.0"},
          {"FrameEditIpPortC1A", "10.0.0.2"}, {"FrameEditIpMaskC1A", "255.255.255.0"}},
         "", "IP Address is already used", "FrameEditIpPortA1"},
        {"addresses without masks are no subnet", "",
         {{"FrameEditIpPortA1", "10.0.0.1"}, {"FrameEditIpPortC1A", "192.168.0.2"}}, "", "", ""},
        {"one address on both ETH 0", "",
         {{"FrameEditIpPortC1_ETH0", "172.16.0.1"}, {"FrameEditIpPortC2_ETH0", "172.16.000.001"}},
         "", "IP Address is already used", "FrameEditIpPortC1_ETH0"},
        {"UC2 address of a Modbus TCP slave written with leading zeros",
         "INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, REM_IP_ADDR) VALUES (1, 1, '10.1.1.010')",
         {{"FrameEditIpPortB2", "10.1.1.10"}}, "", "IP Address is already used",
         "FrameEditIpPortB2"},
        {"a cleared card address takes no part", 
         "INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_ADDR) VALUES (9, '0.0.0.0')",
         {{"FrameEditIpPortB2", "10.1.1.10"}}, "", "", ""},
    };
    for (const LocalIpCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (*c.plant)
            db().executeScript(c.plant);
        open();
        for (auto [frame, keys] : c.typed)
            typeIp(ip(QLatin1String(frame)), QLatin1String(keys));
        if (*c.ipcp)
            find<QCheckBox>(m_hub, QLatin1String(c.ipcp))->setChecked(true);
        boxes.clear();
        click(m_hub, QStringLiteral("ButtonOk"));
        const bool refused = *c.message != 0;
        EXPECT_EQ(boxTexts(), refused ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(m_hub->isVisible(), refused);
        if (*c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), ip(QLatin1String(c.focus))->Edit(0));
        }
        if (refused) {
            EXPECT_EQ(text("SELECT COALESCE(IP_ADDR_PORT_A1, '') || COALESCE(IP_ADDR_PORT_C1B, '') "
                           "FROM Comunications"),
                      "")
                << "a refused Ok writes nothing";
        }
        TearDown();
    }
    SetUp();
}

TEST_F(Hub, OkStoresTheAddressesAndServicesAsTyped)
{
    db().execute("UPDATE Comunications SET IP_ADDR_PORT_A1 = '1.2.3.4', GTW_PORT_A1 = '1.2.3.1', "
                 "VelocitàStp = 7, BitDatiStp = 7, ParitàStp = 1");
    open();
    EXPECT_EQ(ip(QStringLiteral("FrameEditIpPortA1"))->GetIpText(), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(find<QComboBox>(m_hub, QStringLiteral("ComboBoxBaudPrint"))->currentIndex(), -1);
    EXPECT_TRUE(find<QRadioButton>(m_hub, QStringLiteral("RBBit7Print"))->isChecked());
    EXPECT_TRUE(find<QRadioButton>(m_hub, QStringLiteral("RBParOddPrint"))->isChecked());
    find<QCheckBox>(m_hub, QStringLiteral("CBIpAssignPortA1"))->setChecked(true);
    EXPECT_FALSE(ip(QStringLiteral("FrameEditIpPortA1"))->isEnabled());
    typeIp(ip(QStringLiteral("FrameEditIpPortC1A")), QStringLiteral("010.000.000.005"));
    typeIp(ip(QStringLiteral("FrameEditIpMaskC1A")), QStringLiteral("255.0.0.0"));
    find<QComboBox>(m_hub, QStringLiteral("ComboBoxBaudGps"))->setCurrentIndex(2);
    find<QRadioButton>(m_hub, QStringLiteral("RBStop2Gps"))->setChecked(true);
    find<QRadioButton>(m_hub, QStringLiteral("RBParEvenGps"))->setChecked(true);
    find<QComboBox>(m_hub, QStringLiteral("ComboBoxBaudTesup"))->setCurrentIndex(1);
    EXPECT_TRUE(closeWith("ButtonOk")) << boxTexts().size();
    platform::db::Statement row = db().prepare("SELECT * FROM Comunications");
    ASSERT_TRUE(row.step());
    auto col = [&](const char *c) { return row.column(c).toText(); };
    EXPECT_EQ(row.column("IP_PORT_A1_ASSIGNED").toInt(), -1);
    EXPECT_TRUE(row.column("IP_ADDR_PORT_A1").isNull());
    EXPECT_TRUE(row.column("GTW_PORT_A1").isNull());
    EXPECT_EQ(col("MASK_PORT_A1"), "255.255.255.0");
    EXPECT_EQ(row.column("IP_PORT_B1_ASSIGNED").toInt(), 0);
    EXPECT_EQ(col("IP_ADDR_PORT_C1A"), "10.0.0.5");
    EXPECT_EQ(col("MASK_PORT_C1A"), "255.0.0.0");
    // A rate the list does not offer shows no item and is kept as stored.
    EXPECT_EQ(col("VelocitàStp"), "7");
    EXPECT_EQ(col("BitDatiStp"), "7");
    EXPECT_EQ(col("ParitàStp"), "1");
    EXPECT_EQ(col("VelocitàGPS"), "9600");
    EXPECT_EQ(col("BitDatiGPS"), "8");
    EXPECT_EQ(col("BitStopGPS"), "2");
    EXPECT_EQ(col("ParitàGPS"), "0");
    EXPECT_EQ(col("VelocitàPC"), "38400");
    EXPECT_EQ(col("BitDatiPC"), "8");
    EXPECT_EQ(col("ParitàPC"), "2");
    EXPECT_EQ(col("BitStopPC"), "1");
}

// --- static routes and routing -------------------------------------------------------------

TEST_F(Hub, StaticRoutesReachEthRouteOnOkWithOneDefaultRoutePerUnit)
{
    db().execute("INSERT INTO ETH_ROUTE (ETH_PORT, TYPE, DST, GTW, MSK) VALUES "
                 "(4, 2, '0.0.0.0', '10.0.0.1', '0.0.0.0')");
    open();
    typeIp(ip(QStringLiteral("FrameEditIpPortC1A")), QStringLiteral("10.0.0.2"));
    auto routeOnPort = [this](const char *button, const QString &dst, const QString &gtw) {
        support::whenModal<plantforge::TFormETHRouting>([&](plantforge::TFormETHRouting &d) {
            activate(&d);
            // The first free row of the port.
            for (int row = 1; row <= 9; ++row) {
                auto *f = d.findChild<TFrameEditIp *>(QStringLiteral("FrameEditIpDst%1").arg(row, 2, 10, QLatin1Char('0')));
                if (!f->GetIpText().isEmpty())
                    continue;
                d.findChild<QComboBox *>(QStringLiteral("ComboBoxDstType%1").arg(row, 2, 10, QLatin1Char('0')))
                    ->setCurrentIndex(1);
                typeIp(f, dst);
                typeIp(d.findChild<TFrameEditIp *>(QStringLiteral("FrameEditIpGtw%1").arg(row, 2, 10, QLatin1Char('0'))), gtw);
                break;
            }
            EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("TextDest"))->text().isEmpty(),
                      QLatin1String(button) != QLatin1String("ButtonAddRouteC1A"));
            d.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
        });
        click(m_hub, QLatin1String(button));
    };
    // A second default route on UC1 (ETH 1 besides ETH 0) is refused.
    routeOnPort("ButtonAddRouteC1A", QStringLiteral("0.0.0.0"), QStringLiteral("10.0.0.1"));
    click(m_hub, QStringLiteral("ButtonOk"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"UC1 error: Default gateway is set on port ETH0/ETH1/ETH2"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ETH_ROUTE"), 1);
    ASSERT_TRUE(m_hub->isVisible());
    // Cancel in the dialog keeps the list; the extra default route is then moved to UC2.
    support::whenModal<plantforge::TFormETHRouting>([](plantforge::TFormETHRouting &d) {
        d.findChild<TFrameEditIp *>(QStringLiteral("FrameEditIpDst01"))->Edit(0)->clear();
        d.reject();
    });
    click(m_hub, QStringLiteral("ButtonAddRouteC1A"));
    EXPECT_EQ(m_hub->EthRoutes().size(), 2u);
    support::whenModal<plantforge::TFormETHRouting>([](plantforge::TFormETHRouting &d) {
        d.findChild<TFrameEditIp *>(QStringLiteral("FrameEditIpDst01"))->Edit(0)->clear();
        d.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
    });
    click(m_hub, QStringLiteral("ButtonAddRouteC1A"));
    routeOnPort("ButtonAddRouteC2B", QStringLiteral("0.0.0.0"), QStringLiteral("10.9.0.1"));
    boxes.clear();
    EXPECT_TRUE(closeWith("ButtonOk")) << boxTexts().size();
    std::string stored;
    platform::db::Statement st = db().prepare("SELECT ETH_PORT, TYPE, DST, GTW, MSK FROM ETH_ROUTE ORDER BY rowid");
    while (st.step())
        stored += std::to_string(st.column(0).toInt()) + "," + std::to_string(st.column(1).toInt()) +
                  "," + st.column(2).toText() + "," + st.column(3).toText() + "," +
                  st.column(4).toText() + ";";
    EXPECT_EQ(stored, "4,2,0.0.0.0,10.0.0.1,0.0.0.0;3,2,0.0.0.0,10.9.0.1,0.0.0.0;");
}

class Routing : public Hub
{
protected:
    void SetUp() override
    {
        Hub::SetUp();
        const long long serialCard = card(18, 0, 2), ethCard = card(27, 0, 4);
        m_101 = line(3);
        m_104 = line(15);
        db().execute("INSERT INTO [PARMS_101-Elkan] (ID_PROT) VALUES (?)", {m_101});
        db().execute("INSERT INTO PARMS_104_MST (ID_PROT) VALUES (?)", {m_104});
        db().execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (?, ?, 1)",
                     {m_101, serialCard});
        db().execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (?, ?, 0)",
                     {m_104, ethCard});
        db().execute("INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR, ROUTER) VALUES (?, 7, True)",
                     {m_101});
        m_remote101 = db().lastInsertId();
        db().execute("INSERT INTO FRONTEND_104_MST (LINE_ID, SLAVE_INDX, REM_IP_ADDR, ROUTER) VALUES "
                     "(?, 1, '10.2.0.9', True)",
                     {m_104});
        m_remote104 = db().lastInsertId();
        open();
        find<QTabWidget>(m_hub, QStringLiteral("PageControl"))
            ->setCurrentWidget(find<QWidget>(m_hub, QStringLiteral("TabSheetRouting")));
    }
    QComboBox *remote() { return find<QComboBox>(m_hub, QStringLiteral("ComboBoxRouteDst")); }
    void route(int destination, const QString &commonAddress)
    {
        remote()->setCurrentIndex(destination);
        emit remote()->activated(destination);
        auto *edit = find<QLineEdit>(m_hub, QStringLiteral("EditCommAddr"));
        edit->clear();
        edit->setFocus();
        typeKeys(commonAddress);
    }
    std::string stored()
    {
        std::string out;
        platform::db::Statement st = db().prepare(
            "SELECT LINE_ID, FRONTEND_ID, COMM_ADDR FROM ROUTING_Elkan_Frenn_ETH ORDER BY ID");
        while (st.step())
            out += std::to_string(st.column(0).toInt()) + "/" + std::to_string(st.column(1).toInt()) +
                   "=" + std::to_string(st.column(2).toInt()) + " ";
        return out;
    }
    long long m_101 = 0, m_104 = 0, m_remote101 = 0, m_remote104 = 0;
};

TEST_F(Routing, RoutesAreCheckedAndWrittenInListOrder)
{
    EXPECT_EQ(remote()->count(), 2);
    EXPECT_EQ(remote()->itemText(0), QStringLiteral("Subtel:0 - Slot:3 - Line:2 - Link Addr:7"));
    EXPECT_EQ(remote()->itemText(1), QStringLiteral("Subtel:0 - Slot:5 - IP Addr:10.2.0.9"));
    EXPECT_FALSE(remote()->isEnabled());
    click(m_hub, QStringLiteral("ButtonAddRoute"));
    click(m_hub, QStringLiteral("ButtonAddRoute")); // the shown route has no remote yet
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Remote and Common address must be not empty"});
    route(0, QStringLiteral("70000"));
    boxes.clear();
    click(m_hub, QStringLiteral("ButtonAddRoute"));
    route(0, QStringLiteral("0"));
    click(m_hub, QStringLiteral("ButtonAddRoute"));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Common address must be 1 to 65535",
                                                    "Common address must be 1 to 65535"}));
    route(0, QStringLiteral("5x"));
    click(m_hub, QStringLiteral("ButtonAddRoute"));
    route(1, QStringLiteral("5"));
    boxes.clear();
    click(m_hub, QStringLiteral("ButtonApplyRoute"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Duplicated Common Address"});
    EXPECT_EQ(stored(), "");
    route(1, QStringLiteral("6"));
    click(m_hub, QStringLiteral("ButtonApplyRoute"));
    const std::string both = std::to_string(m_101) + "/" + std::to_string(m_remote101) + "=5 " +
                             std::to_string(m_104) + "/" + std::to_string(m_remote104) + "=6 ";
    EXPECT_EQ(stored(), both);
    EXPECT_EQ(find<QLabel>(m_hub, QStringLiteral("StaticTextRouteIndex"))->text(), QStringLiteral("2"));
    EXPECT_FALSE(find<QPushButton>(m_hub, QStringLiteral("ButtonApplyRoute"))->isEnabled());
    // Removing both leaves the page empty; Apply deletes the rows.
    click(m_hub, QStringLiteral("ButtonRemoveRoute"));
    click(m_hub, QStringLiteral("ButtonRemoveRoute"));
    EXPECT_EQ(find<QLabel>(m_hub, QStringLiteral("StaticTextRouteIndex"))->text(), QStringLiteral("0"));
    EXPECT_FALSE(remote()->isEnabled());
    click(m_hub, QStringLiteral("ButtonApplyRoute"));
    EXPECT_EQ(stored(), "");
}

TEST_F(Routing, ClosingDropsTheRoutesOfARemoteThatIsNoRouterAnyMore)
{
    db().execute("INSERT INTO ROUTING_Elkan_Frenn_ETH (LINE_ID, FRONTEND_ID, COMM_ADDR) VALUES "
                 "(?, ?, 5), (?, ?, 6)",
                 {m_101, m_remote101, m_104, m_remote104});
    db().execute("UPDATE FRONTEND_104_MST SET ROUTER = False");
    EXPECT_TRUE(closeWith("ButtonCancel"));
    EXPECT_EQ(stored(), std::to_string(m_101) + "/" + std::to_string(m_remote101) + "=5 ");
}

// --- close pass -----------------------------------------------------------------------------

class ClosePass : public Hub
{
protected:
    void SetUp() override
    {
        Hub::SetUp();
        m_modbus = line(11);
        m_iec103 = line(17);
        m_plain = line(12); // a line without devices
        db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR) VALUES (?, 3), (?, 7)",
                     {m_modbus, m_modbus});
        m_slave3 = count("SELECT ID FROM SLAVES_MODBUS WHERE SLV_ADDR = 3");
        db().execute("INSERT INTO FRONTEND_103_MST (LINE_ID, LINK_ADDR) VALUES (?, 5), (?, 6)",
                     {m_iec103, m_iec103});
        db().execute("INSERT INTO [PARMS_101-Elkan] (ID_PROT) VALUES (?)", {m_iec103});
        for (auto [table, lineId, address] :
             {std::tuple{"BRIX_M_SP", m_modbus, 3}, std::tuple{"BRIX_M_SP", m_modbus, 7},
              std::tuple{"BRIX_C_SC", m_modbus, 3}, std::tuple{"BRIX_M_SP", m_plain, 3},
              std::tuple{"TI_1_103", m_iec103, 5}, std::tuple{"TI_1_103", m_iec103, 6},
              std::tuple{"ME_I_103", m_iec103, 6}})
            db().execute(std::string("INSERT INTO ") + table +
                             " (ID_LINEA, SLAVE_ADDR) VALUES (?, ?)",
                         {lineId, address});
        // Slave lines: 101 dial-up on centre C, 101 leased and 104 on centre A.
        const long long dialUp = line(1), leased = line(1), tcp = line(2);
        db().execute("INSERT INTO PARMS_101 (ID_PROT, LINE_TYPE, COM_ADDR_ASDU) VALUES "
                     "(?, 1, 3), (?, 0, 5)",
                     {dialUp, leased});
        db().execute("INSERT INTO PARMS_104 (ID_PROT, COMM_ADDR, PORT) VALUES (?, 9, 3)", {tcp});
        db().execute("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (?, 2), (?, 0), (?, 0)",
                     {dialUp, leased, tcp});
        // A point of the RTU's automation, which no clean-up removes.
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO) VALUES (1, 10)");
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, COMM_ADDR) VALUES (1, 0, 1), (1, 1, 1)");
        db().execute("UPDATE PARAMETRI_GENERALI SET TIPO_IDENTIFICAZIONE = 0");
        open();
        // While the hub is open the line forms renumber slave 3 and delete remote 6.
        db().execute("UPDATE SLAVES_MODBUS SET SLV_ADDR = 9 WHERE SLV_ADDR = 3");
        db().execute("DELETE FROM FRONTEND_103_MST WHERE LINK_ADDR = 6");
    }
    std::string points(const char *table)
    {
        std::string out;
        platform::db::Statement st = db().prepare(std::string("SELECT ID_LINEA, SLAVE_ADDR FROM ") +
                                                  table + " ORDER BY rowid");
        while (st.step())
            out += (st.column(0).toInt() == m_plain ? "plain:" : "") +
                   std::to_string(st.column(1).toInt()) + " ";
        return out;
    }
    long long m_modbus = 0, m_iec103 = 0, m_plain = 0, m_slave3 = 0;
};

TEST_F(ClosePass, PointsFollowTheirDevicesAndAFailedCloseLosesNothing)
{
    // A clean-up statement that fails: the whole pass is rolled back and the hub stays open.
    db().execute("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, SLAVE_ADDR) VALUES (9999, 1)");
    db().execute("CREATE TRIGGER refuse BEFORE DELETE ON TABELLA_ALLIND_BRIX "
                 "BEGIN SELECT RAISE(ABORT, 'locked by the test'); END");
    EXPECT_FALSE(closeWith("ButtonCancel"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.indexOf(QStringLiteral("locked by the test")), -1);
    EXPECT_EQ(points("BRIX_M_SP"), "3 7 plain:3 ");
    EXPECT_EQ(points("TI_1_103"), "5 6 ");
    EXPECT_EQ(count("SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 0"), 1);

    db().execute("DROP TRIGGER refuse");
    boxes.clear();
    EXPECT_TRUE(closeWith("ButtonCancel"));
    EXPECT_TRUE(boxes.boxes().empty());
    // Slave 3 became 9 and took its points; the line without devices kept its 3.
    EXPECT_EQ(points("BRIX_M_SP"), "9 7 plain:3 ");
    EXPECT_EQ(points("BRIX_C_SC"), "9 ");
    // The deleted 103 remote lost its points.
    EXPECT_EQ(points("TI_1_103"), "5 ");
    EXPECT_EQ(points("ME_I_103"), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TABELLA_ALLIND_BRIX"), 0);
    // The 104 slave line of centre A gives its common address; centre B has no line.
    EXPECT_EQ(count("SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 0"), 9);
    EXPECT_EQ(count("SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 1"), 1);
    EXPECT_EQ(plantforge::SessionValues::centreMask(), 4);
}

TEST_F(ClosePass, SwappedAddressesSwapThePoints)
{
    db().execute("UPDATE SLAVES_MODBUS SET SLV_ADDR = 3 WHERE SLV_ADDR = 7");
    db().execute("UPDATE SLAVES_MODBUS SET SLV_ADDR = 7 WHERE ID = ?", {m_slave3});
    // Measurements the Modbus form wrote while the hub was open keep the address it gave them.
    db().execute("INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES (?, 3, 77), (?, 3, 78)",
                 {m_modbus, m_modbus});
    m_hub->KeepBackMeasurement(77);
    EXPECT_TRUE(closeWith("ButtonOk"));
    EXPECT_EQ(points("BRIX_M_SP"), "7 3 plain:3 ");
    EXPECT_EQ(points("BRIX_M_ME"), "3 7 ");
}

// --- screen -----------------------------------------------------------------------------

TEST_F(Hub, FitsASmallScreen)
{
    line(11);
    auto *hub = new TFrmConfProtocols(db(), &m_forms);
    m_hub = hub;
    auto *pages = find<QTabWidget>(hub, QStringLiteral("PageControl"));
    for (const char *page : {"TabSheetProtocols", "TabSheetServices", "TabSheetLocalIp1", "TabSheetRouting"}) {
        SCOPED_TRACE(page);
        pages->setCurrentWidget(find<QWidget>(hub, QLatin1String(page)));
        const support::Shot shot =
            support::grabInScreen(hub, QStringLiteral("communications-%1-1024x600").arg(QLatin1String(page)));
        ASSERT_FALSE(shot.path.isEmpty());
        for (const char *name : {"ButtonOk", "ButtonCancel"}) {
            auto *b = find<QPushButton>(hub, QLatin1String(name));
            EXPECT_TRUE(shot.visible.contains(QRect(b->mapTo(hub, QPoint()), b->size()))) << name;
        }
        // Nothing is cut off: the pages need no more room than the screen gives them.
        QWidget *client = find<QWidget>(hub, QStringLiteral("ClientArea"));
        QWidget *scroll = find<QWidget>(hub, QStringLiteral("ScrollClientArea"));
        EXPECT_LE(client->minimumSizeHint().width(), scroll->width());
        EXPECT_LE(client->minimumSizeHint().height(), scroll->height());
    }
}

} // namespace
} // namespace linestest
