// Communications hub. Line actions write at once, each in one transaction; the pages of the
// Comunications row, the routes and the static routes wait for Ok, whose checks all run before
// its one transaction; the close pass runs on every close.
#include "plantforge/lines/TFrmConfProtocols.h"

#include "plant/LineTypes.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/lines/FormatLineNumber.h"
#include "plantforge/lines/HubIedPage.h"
#include "plantforge/core/Ipv4Address.h"
#include "plantforge/lines/TFormETHRouting.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plantforge {

namespace {

const QString kComunicationsTable = QStringLiteral("Comunications");

constexpr int kPortAMissing = 35;
constexpr int kPortBMissing = 36;
constexpr int kEthernetMissing = 37;
constexpr int kIpUsed = 53;
constexpr int kDuplicatedCommonAddress = 89;
constexpr int kRouteEmpty = 90;
constexpr int kRouteCommonAddress = 91;
constexpr int kUc1DefaultGateways = 1122;
constexpr int kUc2DefaultGateways = 1123;
constexpr int kLineTypeNames = 2000;

// Indexes of the local addresses (FocusLocalIp).
enum LocalIndex { kPortA1, kPortB1, kEth0_1, kEth1_1, kEth2_1, kPortA2, kPortB2, kEth0_2, kEth1_2,
                  kEth2_2 };

// The tables of a line's own rows: parameters, bindings and remote devices.
constexpr const char *kLineTablesByIdProt[] = {
    "PARMS_101",      "[PARMS_101-Elkan]", "PARMS_104",        "PARMS_104_GPRS",
    "PARMS_104_MST",  "PARMS_BRIX",        "PARMS_MODBUS",     "PARMS_VOLPEN",
    "PARMS_BIND_CENT", "PARMS_BIND_Elkan", "PARMS_BIND_Frenn_ETH", "SLAVES_MODBUS"};
constexpr const char *kLineTablesByLineId[] = {"FRONTEND_101_MST", "FRONTEND_101_PSTN",
                                               "FRONTEND_103_MST", "FRONTEND_104_MST"};

QComboBox *comboOf(QWidget *parent, const char *name, std::initializer_list<const char *> items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (const char *i : items)
        box->addItem(QLatin1String(i));
    return box;
}

// Baud rates as the lists offer them; the stored value is the rate.
constexpr int kPrinterBauds[] = {300, 600, 1200, 2400, 4800, 9600, 19200};
constexpr int kGpsBauds[] = {2400, 4800, 9600, 19200};
constexpr int kMaintenanceBauds[] = {19200, 38400, 57600};
constexpr plantforge::RadioCode kPrinterData[] = {{"RBBit7Print", 7}, {"RBBit8Print", 8}};
constexpr plantforge::RadioCode kPrinterStop[] = {{"RBStop1Print", 1}, {"RBStop2Print", 2}};
constexpr plantforge::RadioCode kPrinterParity[] = {
    {"RBParEvenPrint", 0}, {"RBParOddPrint", 1}, {"RBParNonePrint", 2}};
constexpr plantforge::RadioCode kGpsData[] = {{"RBBit7Gps", 7}, {"RBBit8Gps", 8}};
constexpr plantforge::RadioCode kGpsStop[] = {{"RBStop1Gps", 1}, {"RBStop2Gps", 2}};
constexpr plantforge::RadioCode kGpsParity[] = {
    {"RBParEvenGps", 0}, {"RBParOddGps", 1}, {"RBParNoneGps", 2}};

// The Services page and the IPCP boxes of the local address pages.
const plantforge::Binding kServiceBindings[] = {
    {"ComboBoxBaudPrint", u"Baud Rate", plantforge::code("VelocitàStp", kPrinterBauds)},
    {"RBBit7Print", u"", plantforge::radioCodes("BitDatiStp", kPrinterData)},
    {"RBStop1Print", u"", plantforge::radioCodes("BitStopStp", kPrinterStop)},
    {"RBParEvenPrint", u"", plantforge::radioCodes("ParitàStp", kPrinterParity)},
    {"ComboBoxBaudGps", u"Baud Rate", plantforge::code("VelocitàGPS", kGpsBauds)},
    {"RBBit7Gps", u"", plantforge::radioCodes("BitDatiGPS", kGpsData)},
    {"RBStop1Gps", u"", plantforge::radioCodes("BitStopGPS", kGpsStop)},
    {"RBParEvenGps", u"", plantforge::radioCodes("ParitàGPS", kGpsParity)},
    {"ComboBoxBaudTesup", u"Baud Rate", plantforge::code("VelocitàPC", kMaintenanceBauds)},
    {"CBIpAssignPortA1", u"", plantforge::yesNo("IP_PORT_A1_ASSIGNED")},
    {"CBIpAssignPortB1", u"", plantforge::yesNo("IP_PORT_B1_ASSIGNED")},
    {"CBIpAssignPortA2", u"", plantforge::yesNo("IP_PORT_A2_ASSIGNED")},
    {"CBIpAssignPortB2", u"", plantforge::yesNo("IP_PORT_B2_ASSIGNED")},
};

// Each address frame holds its whole dotted text. A port whose address the link peer assigns
// (IPCP) keeps no address or gateway of its own.
constexpr auto address = member<&TFrameEditIp::GetIpText, &TFrameEditIp::SetIpText>;
const Binding kAddressBindings[] = {
    {"FrameEditIpPortA1", u"", onlyWhileOff(address("IP_ADDR_PORT_A1"), "CBIpAssignPortA1")},
    {"FrameEditIpGtwA1", u"", onlyWhileOff(address("GTW_PORT_A1"), "CBIpAssignPortA1")},
    {"FrameEditIpMaskA1", u"",
     onlyWhileOff(address("MASK_PORT_A1"), "CBIpAssignPortA1", "255.255.255.0")},
    {"FrameEditIpPortB1", u"", onlyWhileOff(address("IP_ADDR_PORT_B1"), "CBIpAssignPortB1")},
    {"FrameEditIpGtwB1", u"", onlyWhileOff(address("GTW_PORT_B1"), "CBIpAssignPortB1")},
    {"FrameEditIpMaskB1", u"",
     onlyWhileOff(address("MASK_PORT_B1"), "CBIpAssignPortB1", "255.255.255.0")},
    {"FrameEditIpPortA2", u"", onlyWhileOff(address("IP_ADDR_PORT_A2"), "CBIpAssignPortA2")},
    {"FrameEditIpGtwA2", u"", onlyWhileOff(address("GTW_PORT_A2"), "CBIpAssignPortA2")},
    {"FrameEditIpMaskA2", u"",
     onlyWhileOff(address("MASK_PORT_A2"), "CBIpAssignPortA2", "255.255.255.0")},
    {"FrameEditIpPortB2", u"", onlyWhileOff(address("IP_ADDR_PORT_B2"), "CBIpAssignPortB2")},
    {"FrameEditIpGtwB2", u"", onlyWhileOff(address("GTW_PORT_B2"), "CBIpAssignPortB2")},
    {"FrameEditIpMaskB2", u"",
     onlyWhileOff(address("MASK_PORT_B2"), "CBIpAssignPortB2", "255.255.255.0")},
    {"FrameEditIpPortC1_ETH0", u"", address("IP_ADDR_PORT_C1_ETH0")},
    {"FrameEditIpMaskC1_ETH0", u"", address("MASK_PORT_C1_ETH0")},
    {"FrameEditIpPortC1A", u"", address("IP_ADDR_PORT_C1A")},
    {"FrameEditIpMaskC1A", u"", address("MASK_PORT_C1A")},
    {"FrameEditIpPortC1B", u"", address("IP_ADDR_PORT_C1B")},
    {"FrameEditIpMaskC1B", u"", address("MASK_PORT_C1B")},
    {"FrameEditIpPortC2_ETH0", u"", address("IP_ADDR_PORT_C2_ETH0")},
    {"FrameEditIpMaskC2_ETH0", u"", address("MASK_PORT_C2_ETH0")},
    {"FrameEditIpPortC2A", u"", address("IP_ADDR_PORT_C2A")},
    {"FrameEditIpMaskC2A", u"", address("MASK_PORT_C2A")},
    {"FrameEditIpPortC2B", u"", address("IP_ADDR_PORT_C2B")},
    {"FrameEditIpMaskC2B", u"", address("MASK_PORT_C2B")},
};

// The maintenance port's other settings are fixed.
const Binding kFixedBindings[] = {
    {nullptr, u"", fixed("BitDatiPC", "8")},
    {nullptr, u"", fixed("BitStopPC", "1")},
    {nullptr, u"", fixed("ParitàPC", "2")},
};

} // namespace

template <class F> bool TFrmConfProtocols::guardedAction(F &&action)
{
    try {
        action();
        return true;
    } catch (const platform::SilentAbort &) {
    } catch (const platform::Error &error) {
        platform::ui::Application::showError(error);
    } catch (const std::exception &error) {
        platform::ui::errorBox(this, ProgramFileName(), QString::fromStdString(error.what()));
    }
    return false;
}

const std::vector<int> &TFrmConfProtocols::KnownLineTypes()
{
    // The types the catalogue offers in the hub's menus, in TYPE order.
    static const std::vector<int> kTypes = [] {
        std::vector<int> types;
        for (const plant::LineType &t : plant::kLineTypes)
            if (t.hubMenu)
                types.push_back(t.type);
        return types;
    }();
    return kTypes;
}

QString TFrmConfProtocols::LineTypeName(int type)
{
    return LoadMessage(kLineTypeNames + type);
}

TFrmConfProtocols::TFrmConfProtocols(platform::db::Connection &db,
                                     const LineFormRegistry *lineForms, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{kComunicationsTable, false, false}, parent), m_lineForms(lineForms)
{
    setObjectName(QStringLiteral("FrmConfProtocols"));
    setWindowTitle(QStringLiteral("Communications"));
    auto *layout = new QVBoxLayout(ClientArea());
    m_pages = new QTabWidget(ClientArea());
    m_pages->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(m_pages);
    auto page = [this](const char *name, const char *caption) {
        auto *p = new QWidget(m_pages);
        p->setObjectName(QLatin1String(name));
        m_pages->addTab(p, QLatin1String(caption));
        return p;
    };
    buildPortsPage(page("TabSheetPorts", "TCP/IP Ports"));
    buildProtocolsPage(page("TabSheetProtocols", "Protocols"));
    buildServicesPage(page("TabSheetServices", "Services"));
    buildLocalIpPage(m_unitPages[0] = page("TabSheetLocalIp1", "Local IP Addresses UC1"), 1);
    buildLocalIpPage(m_unitPages[1] = page("TabSheetLocalIp2", "Local IP Addresses UC2"), 2);
    buildRoutingPage(m_routingPage = page("TabSheetRouting", "Routing"));
    // The IED list comes from the IEC 61850 engineering (InstallIedPage).
    m_iedTab = page("TabSheet61850", "IEC61850");
    new QVBoxLayout(m_iedTab);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int i) {
        if (m_pages->widget(i) == m_routingPage)
            guardedAction([this] { LoadRouting(); }); // unsaved route edits are dropped
    });

    for (int type : KnownLineTypes())
        m_lineTypeFilter.insert(type);
    bindComunications();
    guardedAction([this] {
        RefreshLineList();
        LoadSingleRow();
        m_opening = SnapshotRemotes(Database());
        m_ethRoutes.clear();
        platform::db::Statement st =
            Database().prepare("SELECT ETH_PORT, TYPE, DST, GTW, MSK FROM ETH_ROUTE");
        while (st.step())
            m_ethRoutes.push_back({int(st.column(0).toInt()), int(st.column(1).toInt()),
                                   QString::fromStdString(st.column(2).toText()),
                                   QString::fromStdString(st.column(3).toText()),
                                   QString::fromStdString(st.column(4).toText())});
    });
    m_keptBack.clear();
}

TFrmConfProtocols::~TFrmConfProtocols() = default;

void TFrmConfProtocols::InstallIedPage(HubIedPage *page)
{
    if (!page || m_iedPage)
        return;
    m_iedPage = page;
    page->setParent(m_iedTab);
    m_iedTab->layout()->addWidget(page);
    connect(page, &HubIedPage::edited, this, [this] { SetModified(); });
    guardedAction([page] { page->OpenPage(); });
}

// --- pages ---------------------------------------------------------------------------------

void TFrmConfProtocols::buildPortsPage(QWidget *page)
{
    auto *form = new QFormLayout(page);
    const std::pair<const char *, const char *> ports[] = {
        {"Remote Control general services", "6001"},
        {"Printer service", "6002"},
        {"Config/Viewer services on ethernet", "6003"},
        {"Local scada services", "6004"},
        {"Distributed automation services", "6005"}};
    int n = 0;
    for (auto [caption, port] : ports) {
        auto *edit = new QLineEdit(QLatin1String(port), page);
        edit->setObjectName(QStringLiteral("EditTcpPort") + QString::number(++n));
        edit->setReadOnly(true);
        edit->setEnabled(false);
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
        form->addRow(makeNamed<QLabel>(page, QStringLiteral("LabelTcpPort") + QString::number(n),
                                       QLatin1String(caption)),
                     edit);
    }
}

void TFrmConfProtocols::buildProtocolsPage(QWidget *page)
{
    auto *layout = new QHBoxLayout(page);
    m_list = new QTreeWidget(page);
    m_list->setObjectName(QStringLiteral("ListViewProts"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Further binding descriptions of a line are kept in columns the list does not show.
    m_list->setHeaderLabels({QStringLiteral("Type"), QStringLiteral("Description..."),
                             QString(), QString()});
    m_list->setColumnWidth(0, 180);
    m_list->setColumnWidth(1, 260);
    m_list->setColumnHidden(2, true);
    m_list->setColumnHidden(3, true);
    layout->addWidget(m_list, 1);
    auto *buttons = new QVBoxLayout;
    QPushButton *add =
        makeNamed<QPushButton>(page, QStringLiteral("BtnAdd"), QStringLiteral("&Add"));
    m_btnCnf = makeNamed<QPushButton>(page, QStringLiteral("BtnCnf"), QStringLiteral("&Configure"));
    m_btnDel = makeNamed<QPushButton>(page, QStringLiteral("BtnDel"), QStringLiteral("&Delete"));
    QPushButton *filter =
        makeNamed<QPushButton>(page, QStringLiteral("BtnFilt"), QStringLiteral("&Filter"));
    for (QPushButton *b : {add, m_btnCnf, m_btnDel, filter})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_addMenu = new QMenu(this);
    m_addMenu->setObjectName(QStringLiteral("PopupMenuAdd"));
    m_filterMenu = new QMenu(this);
    m_filterMenu->setObjectName(QStringLiteral("PopupMenuFilt"));
    for (int type : KnownLineTypes()) {
        QAction *a = m_addMenu->addAction(LineTypeName(type));
        a->setObjectName(QStringLiteral("AddProt%1").arg(type));
        a->setData(type);
        connect(a, &QAction::triggered, this, [this, type] { AddProtClick(type); });
        m_addItems[type] = a;
        QAction *f = m_filterMenu->addAction(LineTypeName(type));
        f->setObjectName(QStringLiteral("FilterProt%1").arg(type));
        f->setData(type);
        f->setCheckable(true);
        f->setChecked(true);
        connect(f, &QAction::triggered, this, [this, type] { ChangeFilterClick(type); });
        m_filterItems[type] = f;
    }
    auto popup = [](QMenu *menu, QPushButton *at) {
        menu->popup(at->mapToGlobal(QPoint(at->rect().left() - 1, at->rect().bottom() - 1)));
    };
    connect(add, &QPushButton::clicked, this, [this, popup, add] { popup(m_addMenu, add); });
    connect(filter, &QPushButton::clicked, this,
            [this, popup, filter] { popup(m_filterMenu, filter); });
    connect(m_btnCnf, &QPushButton::clicked, this, &TFrmConfProtocols::BtnCnfClick);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &TFrmConfProtocols::BtnCnfClick);
    connect(m_btnDel, &QPushButton::clicked, this, &TFrmConfProtocols::BtnDelClick);
}

void TFrmConfProtocols::buildServicesPage(QWidget *page)
{
    auto *layout = new QHBoxLayout(page);
    auto group = [page](const char *name, const char *caption) {
        auto *g = new QGroupBox(QLatin1String(caption), page);
        g->setObjectName(QLatin1String(name));
        return g;
    };
    // Data bits, stop bits and parity of one port, each a group of its own.
    auto serialGroup = [&](QGroupBox *g, const char *suffix, QComboBox *baud) {
        auto *form = new QFormLayout(g);
        form->addRow(makeNamed<QLabel>(g, QStringLiteral("LabelBaud") + QLatin1String(suffix),
                                       QStringLiteral("Baud Rate")),
                     baud);
        auto choice = [&](const char *caption, std::initializer_list<std::pair<const char *,
                                                                                const char *>>
                                                        items) {
            auto *box = new QGroupBox(QLatin1String(caption), g);
            box->setObjectName(QStringLiteral("GroupBox") + QString(QLatin1String(caption))
                                   .remove(u' ') + QLatin1String(suffix));
            auto *row = new QHBoxLayout(box);
            for (auto [name, text] : items)
                row->addWidget(
                    makeNamed<QRadioButton>(box, (std::string(name) + suffix).c_str(), text));
            form->addRow(box);
        };
        choice("Data Bit", {{"RBBit7", "7"}, {"RBBit8", "8"}});
        choice("Stop Bit", {{"RBStop1", "1"}, {"RBStop2", "2"}});
        choice("Parity", {{"RBParEven", "Even"}, {"RBParOdd", "Odd"}, {"RBParNone", "None"}});
    };
    QGroupBox *printer = group("GroupBoxPrinter", "Printer Serial Port");
    serialGroup(printer, "Print",
                comboOf(printer, "ComboBoxBaudPrint",
                     {"300", "600", "1200", "2400", "4800", "9600", "19200"}));
    {
        auto *flow = new QGroupBox(QStringLiteral("Stream Control"), printer);
        flow->setObjectName(QStringLiteral("GroupBoxStreamControl"));
        auto *row = new QHBoxLayout(flow);
        QRadioButton *xon = makeNamed<QRadioButton>(flow, "RBXonXoff", "X-ON/X-OFF");
        xon->setChecked(true);
        QRadioButton *hw = makeNamed<QRadioButton>(flow, "RBFlowHw", "Hw");
        QRadioButton *none = makeNamed<QRadioButton>(flow, "RBFlowNone", "None");
        hw->setEnabled(false);
        none->setEnabled(false);
        for (QRadioButton *r : {xon, hw, none})
            row->addWidget(r);
        static_cast<QFormLayout *>(printer->layout())->addRow(flow);
    }
    QGroupBox *gps = group("GroupBoxGps", "GPS Serial Port");
    serialGroup(gps, "Gps", comboOf(gps, "ComboBoxBaudGps", {"2400", "4800", "9600", "19200"}));
    QGroupBox *pc = group("GroupBoxTesup", "Maintenance PC Serial Port");
    {
        auto *form = new QFormLayout(pc);
        form->addRow(
            makeNamed<QLabel>(pc, QStringLiteral("LabelBaudTesup"), QStringLiteral("Baud Rate")),
            comboOf(pc, "ComboBoxBaudTesup", {"19200", "38400", "57600"}));
        form->addRow(QStringLiteral("Data Bit"),
                     makeNamed<QLabel>(pc, QStringLiteral("LabelDataPC"), "8"));
        form->addRow(QStringLiteral("Parity"),
                     makeNamed<QLabel>(pc, QStringLiteral("LabelParityPC"), "None"));
        form->addRow(QStringLiteral("Stop Bit"),
                     makeNamed<QLabel>(pc, QStringLiteral("LabelStopPC"), "1"));
    }
    for (QGroupBox *g : {printer, gps, pc})
        layout->addWidget(g, 0, Qt::AlignTop);
    layout->addStretch();
}

void TFrmConfProtocols::buildLocalIpPage(QWidget *page, int unit)
{
    const QString u = QString::number(unit);
    auto *outer = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch();
    const int base = unit == 1 ? 0 : 5;
    auto frame = [page](const QString &name) { return new TFrameEditIp(name, page); };
    // Ports A and B: IPCP, address, mask, gateway.
    for (int p = 0; p < 2; ++p) {
        const QString letter = p == 0 ? QStringLiteral("A") : QStringLiteral("B");
        LocalPort &port = m_local[base + p];
        port.ipcp = new QCheckBox(QStringLiteral("IPCP"), page);
        port.ipcp->setObjectName(QStringLiteral("CBIpAssignPort") + letter + u);
        QLabel *name = makeNamed<QLabel>(page, QStringLiteral("LabelPort") + letter + u,
                                         QStringLiteral("Port ") + letter);
        port.ip = frame(QStringLiteral("FrameEditIpPort") + letter + u);
        QLabel *maskLabel = makeNamed<QLabel>(page, QStringLiteral("LabelMask") + letter + u,
                                              QStringLiteral("Mask"));
        port.mask = frame(QStringLiteral("FrameEditIpMask") + letter + u);
        QLabel *gtwLabel = makeNamed<QLabel>(page, QStringLiteral("LabelGtw") + letter + u,
                                             QStringLiteral("Gateway"));
        port.gtw = frame(QStringLiteral("FrameEditIpGtw") + letter + u);
        port.ruled = {name, maskLabel, gtwLabel, port.ip, port.mask, port.gtw};
        const int row = p;
        grid->addWidget(port.ipcp, row, 0);
        grid->addWidget(name, row, 1);
        grid->addWidget(port.ip, row, 2);
        grid->addWidget(maskLabel, row, 3);
        grid->addWidget(port.mask, row, 4);
        grid->addWidget(gtwLabel, row, 5);
        grid->addWidget(port.gtw, row, 6);
        connect(port.ipcp, &QCheckBox::toggled, this, [this, &port] { ipcpClick(port); });
    }
    // The Ethernet rows: ETH 2, ETH 1, ETH 0, each with the "ADD" button of its static routes.
    struct Eth
    {
        int index;
        const char *suffix;
        const char *caption;
        int ethPort;
    };
    const Eth rows[] = {{base + 4, "B", "ETH 2", unit == 1 ? 1 : 3},
                        {base + 3, "A", "ETH 1", unit == 1 ? 0 : 2},
                        {base + 2, "_ETH0", "ETH 0 (Teleoperazione)", unit == 1 ? 4 : 5}};
    int row = 2;
    for (const Eth &e : rows) {
        const QString id = QStringLiteral("C") + u + QLatin1String(e.suffix);
        LocalPort &port = m_local[e.index];
        grid->addWidget(
            makeNamed<QLabel>(page, QStringLiteral("LabelPort") + id, QLatin1String(e.caption)),
            row, 1);
        port.ip = frame(QStringLiteral("FrameEditIpPort") + id);
        port.mask = frame(QStringLiteral("FrameEditIpMask") + id);
        grid->addWidget(port.ip, row, 2);
        grid->addWidget(
            makeNamed<QLabel>(page, QStringLiteral("LabelMask") + id, QStringLiteral("Mask")), row,
            3);
        grid->addWidget(port.mask, row, 4);
        QPushButton *add = makeNamed<QPushButton>(page, QStringLiteral("ButtonAddRoute") + id,
                                                  QStringLiteral("ADD"));
        add->setProperty("ethPort", e.ethPort);
        add->setToolTip(QStringLiteral("Static routes"));
        grid->addWidget(add, row, 5);
        const int ethPort = e.ethPort;
        connect(add, &QPushButton::clicked, this,
                [this, ethPort] { guardedAction([&] { ButtonAddRouteClick(ethPort); }); });
        ++row;
    }
    // Maintenance port: shown for information only.
    grid->addWidget(
        makeNamed<QLabel>(page, QStringLiteral("LabelManut") + u, QStringLiteral("Manutenzione")),
        row, 1);
    TFrameEditIp *manut = frame(QStringLiteral("FrameEditIpManut") + u);
    TFrameEditIp *manutMask = frame(QStringLiteral("FrameEditIpManutMask") + u);
    manut->SetIpText(QStringLiteral("192.168.0.1"));
    manutMask->SetIpText(QStringLiteral("255.255.255.0"));
    manut->setEnabled(false);
    manutMask->setEnabled(false);
    grid->addWidget(manut, row, 2);
    grid->addWidget(
        makeNamed<QLabel>(page, QStringLiteral("LabelManutMask") + u, QStringLiteral("Mask")), row,
        3);
    grid->addWidget(manutMask, row, 4);
    grid->setColumnStretch(7, 1);
}

void TFrmConfProtocols::ipcpClick(LocalPort &port)
{
    const bool assigned = port.ipcp->isChecked();
    for (QWidget *w : port.ruled)
        w->setEnabled(!assigned);
    if (assigned)
        for (TFrameEditIp *f : {port.ip, port.mask, port.gtw})
            f->SetIpText({});
}

void TFrmConfProtocols::bindComunications()
{
    BindControls(kComunicationsTable, kAddressBindings);
    BindControls(kComunicationsTable, kServiceBindings);
    // The design's choices, which a stored code of no button leaves checked.
    for (const char *name : {"RBBit8Print", "RBStop1Print", "RBParNonePrint", "RBBit8Gps",
                             "RBStop1Gps", "RBParNoneGps"})
        findChild<QRadioButton *>(QLatin1String(name))->setChecked(true);
    BindControls(kComunicationsTable, kFixedBindings);
}

// --- lines ---------------------------------------------------------------------------------

void TFrmConfProtocols::RefreshLineList()
{
    platform::db::Connection &db = Database();
    m_list->clear();
    platform::db::Statement centre =
        db.prepare("SELECT CENTR_BIND FROM PARMS_BIND_CENT WHERE ID_PROT = ? ORDER BY ID LIMIT 1");
    platform::db::Statement serial = db.prepare(
        "SELECT E.IndiceSubtelaio, E.PostoCarta, B.LINE_Elkan FROM PARMS_BIND_Elkan B "
        "JOIN Equipaggiamento E ON E.Id_scheda = B.ID_SK WHERE B.ID_PROT = ? ORDER BY B.ID LIMIT 1");
    platform::db::Statement ethernet = db.prepare(
        "SELECT E.IndiceSubtelaio, E.PostoCarta, B.LINE_Frenn FROM PARMS_BIND_Frenn_ETH B "
        "JOIN Equipaggiamento E ON E.Id_scheda = B.ID_SK WHERE B.ID_PROT = ? LIMIT 1");
    const QIcon lineIcon = style()->standardIcon(QStyle::SP_DriveNetIcon);
    const QIcon centreIcon = style()->standardIcon(QStyle::SP_ComputerIcon);
    platform::db::Statement lines = db.prepare("SELECT ID, TYPE FROM PROTOCOLS ORDER BY ID");
    while (lines.step()) {
        const long long id = lines.column(0).toInt();
        const int type = int(lines.column(1).toInt());
        if (!m_lineTypeFilter.contains(type))
            continue;
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, LineTypeName(type));
        item->setData(0, Qt::UserRole, id);
        int column = 1;
        for (platform::db::Statement *st : {&centre, &serial, &ethernet}) {
            st->bind(1, id);
            if (st->step()) {
                QString text;
                if (st == &centre) {
                    text = QStringLiteral("Center %1").arg(QChar(u'A' + int(st->column(0).toInt())));
                    item->setIcon(0, centreIcon);
                } else {
                    text = QStringLiteral("SUB: %1; P.C.: %2")
                               .arg(st->column(0).toInt())
                               .arg(st->column(1).toInt() + 1);
                    const int port = int(st->column(2).toInt());
                    text += st == &serial ? QStringLiteral("; Line: ") + FormatLineNumber(port)
                                          : QStringLiteral("; Eth: %1").arg(port + 1);
                    item->setIcon(0, lineIcon);
                }
                item->setText(column++, text);
            }
            st->reset();
        }
    }
    const bool any = m_list->topLevelItemCount() > 0;
    m_btnCnf->setEnabled(any);
    m_btnDel->setEnabled(any);
}

bool TFrmConfProtocols::OpenLineForm(int type, long long id)
{
    const LineFormFactory *factory = m_lineForms ? m_lineForms->find(type) : nullptr;
    if (!factory)
        return false;
    std::unique_ptr<LineForm> form((*factory)(Database(), *this, this));
    if (!form)
        return false;
    form->LoadProtocol(id, type);
    return form->exec() == QDialog::Accepted;
}

long long TFrmConfProtocols::selectedLineId() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

void TFrmConfProtocols::AddProtClick(int type)
{
    guardedAction([&] {
        platform::db::Connection &db = Database();
        // Checked before the row is written, so a refused type leaves nothing behind.
        if (std::find(KnownLineTypes().begin(), KnownLineTypes().end(), type) ==
            KnownLineTypes().end())
            throw platform::Error("Protocol not configurable!");
        db.execute("INSERT INTO PROTOCOLS (TYPE) VALUES (?)", {type});
        const long long id = db.lastInsertId();
        m_currentLineType = type;
        // A line exists only when its form was closed with Ok; rows a form posted when it
        // opened go with the line, also when the form failed.
        auto dropLine = [&] {
            platform::db::Transaction t(db);
            removeLineRows(id);
            t.commit();
        };
        bool ok = false;
        try {
            ok = OpenLineForm(type, id);
        } catch (const platform::Error &) {
            dropLine();
            RefreshLineList();
            throw;
        }
        if (!ok)
            dropLine();
        RefreshLineList();
    });
}

void TFrmConfProtocols::BtnCnfClick()
{
    guardedAction([&] {
        const long long id = selectedLineId();
        if (id == 0)
            return;
        const int type = int(
            Database().scalar("SELECT TYPE FROM PROTOCOLS WHERE ID = ?", {id}).toInt());
        if (std::find(KnownLineTypes().begin(), KnownLineTypes().end(), type) ==
            KnownLineTypes().end())
            throw platform::Error("Protocol not configurable!");
        m_currentLineType = type;
        OpenLineForm(type, id);
        const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
        RefreshLineList();
        if (QTreeWidgetItem *again = m_list->topLevelItem(row)) {
            m_list->setCurrentItem(again);
            again->setSelected(true);
        }
    });
}

void TFrmConfProtocols::BtnDelClick()
{
    guardedAction([&] {
        platform::db::Connection &db = Database();
        platform::db::Transaction t(db);
        if (const long long id = selectedLineId()) {
            ResetEthernetCardIp(id);
            removeLineRows(id);
        }
        // The blocked-spontaneous points of a centre (TIPOPUNTO 11, 12, 13 for A, B, C) go
        // when no line serves that centre any more.
        for (int centre = 0; centre < 3; ++centre) {
            if (db.scalar("SELECT COUNT(*) FROM PARMS_BIND_CENT WHERE CENTR_BIND = ?", {centre})
                    .toInt() > 0)
                continue;
            db.execute("DELETE FROM IEC_ADDR_LIST WHERE ID_PT IN (SELECT INDICESPI FROM "
                       "SINGLEPOINTINFORMATION WHERE TIPOPUNTO = ?)",
                       {11 + centre});
            db.execute("DELETE FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = ?", {11 + centre});
        }
        PruneOrphanRemotes();
        t.commit();
        RefreshLineList();
    });
}

void TFrmConfProtocols::removeLineRows(long long id)
{
    platform::db::Connection &db = Database();
    db.execute("DELETE FROM PROTOCOLS WHERE ID = ?", {id});
    for (const char *table : kLineTablesByIdProt)
        db.execute(std::string("DELETE FROM ") + table + " WHERE ID_PROT = ?", {id});
    for (const char *table : kLineTablesByLineId)
        db.execute(std::string("DELETE FROM ") + table + " WHERE LINE_ID = ?", {id});
}

void TFrmConfProtocols::ResetEthernetCardIp(long long id)
{
    platform::db::Connection &db = Database();
    const platform::db::Value card =
        db.scalar("SELECT ID_SK FROM PARMS_BIND_Frenn_ETH WHERE ID_PROT = ? LIMIT 1", {id});
    if (card.isNull())
        return;
    // Cleared addresses are stored as the address 0 in dotted form, as every address is.
    auto clear = [&db](long long cardId) {
        db.execute("UPDATE ParametriScheda_GruppoFrennETH SET IP_ADDR = '0.0.0.0', "
                   "NET_MASK = '0.0.0.0', DEF_GTW = '0.0.0.0' WHERE Id_scheda = ?",
                   {cardId});
    };
    clear(card.toInt());
    platform::db::Statement st = db.prepare(
        "SELECT idTipoScheda, IndiceSubtelaio, PostoCarta FROM Equipaggiamento WHERE Id_scheda = ?");
    st.bind(1, card.toInt());
    // A card of type 29 takes two slots, and its second slot has an address row of its own.
    if (st.step() && st.column(0).toInt() == 29) {
        const platform::db::Value next = db.scalar(
            "SELECT Id_scheda FROM Equipaggiamento WHERE IndiceSubtelaio = ? AND PostoCarta = ?",
            {st.column(1).toInt(), st.column(2).toInt() + 1});
        if (!next.isNull())
            clear(next.toInt());
    }
}

void TFrmConfProtocols::PruneOrphanRemotes()
{
    platform::db::Connection &db = Database();
    if (db.scalar("SELECT COUNT(*) FROM PARMS_104_MST").toInt() == 0)
        db.execute("DELETE * FROM FRONTEND_104_MST");
    else
        db.execute("DELETE FROM FRONTEND_104_MST WHERE NOT EXISTS (SELECT * FROM PARMS_104_MST "
                   "WHERE PARMS_104_MST.ID_PROT = FRONTEND_104_MST.LINE_ID )");
    db.execute("DELETE FROM PARMS_BIND_Frenn_ETH WHERE NOT EXISTS (SELECT * FROM PARMS_104_MST "
               "WHERE PARMS_104_MST.ID_PROT = PARMS_BIND_Frenn_ETH.ID_PROT ) AND NOT EXISTS "
               "(SELECT * FROM PARMS_MODBUS WHERE PARMS_MODBUS.ID_PROT = "
               "PARMS_BIND_Frenn_ETH.ID_PROT )");
    if (db.scalar("SELECT COUNT(*) FROM [PARMS_101-Elkan]").toInt() == 0) {
        db.execute("DELETE * FROM FRONTEND_101_MST");
        db.execute("DELETE * FROM FRONTEND_103_MST");
    } else {
        db.execute("DELETE FROM FRONTEND_101_MST WHERE NOT EXISTS (SELECT * FROM "
                   "[PARMS_101-Elkan] WHERE [PARMS_101-Elkan].ID_PROT = FRONTEND_101_MST.LINE_ID )");
        db.execute("DELETE FROM FRONTEND_103_MST WHERE NOT EXISTS (SELECT * FROM "
                   "[PARMS_101-Elkan] WHERE [PARMS_101-Elkan].ID_PROT = FRONTEND_103_MST.LINE_ID )");
    }
}

void TFrmConfProtocols::ChangeFilterClick(int type)
{
    // The action's own trigger has toggled its check mark already.
    m_lineTypeFilter.clear();
    for (auto [t, item] : m_filterItems) {
        m_addItems[t]->setEnabled(item->isChecked());
        if (item->isChecked())
            m_lineTypeFilter.insert(t);
    }
    Q_UNUSED(type);
    guardedAction([this] { RefreshLineList(); });
}

// --- local addresses -----------------------------------------------------------------------

void TFrmConfProtocols::FocusLocalIp(int index)
{
    m_pages->setCurrentWidget(m_unitPages[index < 5 ? 0 : 1]);
    m_local[index].ip->Edit(0)->setFocus(Qt::OtherFocusReason);
}

bool TFrmConfProtocols::CheckLocalIps()
{
    platform::db::Connection &db = Database();
    const bool redundant = db.scalar("SELECT CPU_ridondata FROM CONFIGHW_CELLA").toInt() != 0;
    auto has = [this](int i) { return !m_local[i].ip->GetIpText().isEmpty(); };
    platform::db::Statement slaves = db.prepare("SELECT PORT FROM PARMS_104");
    while (slaves.step()) {
        switch (slaves.column(0).toInt()) {
        case 0:
            if (!has(kPortA1) || (redundant && !has(kPortA2))) {
                ShowErrorMessage(kPortAMissing, this);
                return false;
            }
            break;
        case 1:
            if (!has(kPortB1) || (redundant && !has(kPortB2))) {
                ShowErrorMessage(kPortBMissing, this);
                return false;
            }
            break;
        case 2:
            if (!(has(kEth1_1) || has(kEth2_1)) ||
                (redundant && !(has(kEth1_2) || has(kEth2_2)))) {
                ShowErrorMessage(kEthernetMissing, this);
                return false;
            }
            break;
        default:
            break;
        }
    }
    auto refuse = [this](int index) {
        FocusLocalIp(index);
        ShowErrorMessage(kIpUsed, this);
        return false;
    };
    // Addresses configured elsewhere, compared as numbers so that one address written two
    // ways is still one address.
    std::set<std::uint32_t> elsewhere;
    for (const char *sql : {"SELECT REM_IP_ADDR_1 FROM PARMS_104_GPRS",
                            "SELECT STNDBY_IP_ADDR FROM PARMS_104_GPRS",
                            "SELECT REM_IP_ADDR FROM FRONTEND_104_MST",
                            "SELECT REM_IP_ADDR FROM SLAVES_MODBUS",
                            "SELECT IP_ADDR FROM PARAMETRISCHEDA_GRUPPOFrennETH"}) {
        platform::db::Statement st = db.prepare(sql);
        while (st.step())
            if (const std::uint32_t v =
                    Ipv4Address::value(QString::fromStdString(st.column(0).toText())))
                elsewhere.insert(v);
    }
    for (int i = 0; i < 10; ++i)
        if (has(i) && elsewhere.contains(m_local[i].ip->GetIpValue()))
            return refuse(i);
    // Two ports of one unit in one subnet; an address without mask has no subnet.
    for (int first : {0, 5}) {
        for (int i = first; i < first + 5; ++i) {
            for (int j = i + 1; j < first + 5; ++j) {
                const std::uint32_t ai = m_local[i].ip->GetIpValue(), aj = m_local[j].ip->GetIpValue();
                const std::uint32_t mi = m_local[i].mask->GetIpValue(),
                                    mj = m_local[j].mask->GetIpValue();
                if (ai && aj && mi && mj && (ai & mi) == (aj & mj))
                    return refuse(i);
            }
        }
    }
    for (int i = 0; i < 10; ++i)
        for (int j = i + 1; j < 10; ++j) {
            const std::uint32_t ai = m_local[i].ip->GetIpValue();
            if (ai && ai == m_local[j].ip->GetIpValue())
                return refuse(i);
        }
    return true;
}

// --- static routes -------------------------------------------------------------------------

void TFrmConfProtocols::ButtonAddRouteClick(int port)
{
    // The port's own address and mask as they stand in its row now.
    const int index[] = {kEth1_1, kEth2_1, kEth1_2, kEth2_2, kEth0_1, kEth0_2};
    const LocalPort &own = m_local[index[port]];
    TFormETHRouting dialog(this);
    dialog.InitRoutes(port, m_ethRoutes, own.ip->GetIpText(), own.mask->GetIpText());
    if (dialog.exec() == QDialog::Accepted)
        dialog.StoreRoutes(m_ethRoutes);
}

bool TFrmConfProtocols::CheckDefaultGateways()
{
    int uc1 = 0, uc2 = 0;
    for (const TEthRouteInfo &r : m_ethRoutes) {
        if (r.DST.isEmpty() || Ipv4Address::value(r.DST) != 0)
            continue;
        ++(portOfUc1(r.ETH_PORT) ? uc1 : uc2);
    }
    if (uc1 >= 2) {
        ShowErrorMessage(kUc1DefaultGateways, this);
        return false;
    }
    if (uc2 >= 2) {
        ShowErrorMessage(kUc2DefaultGateways, this);
        return false;
    }
    return true;
}

void TFrmConfProtocols::SaveEthRoutes()
{
    platform::db::Connection &db = Database();
    db.execute("DELETE * FROM ETH_ROUTE");
    platform::db::Statement insert =
        db.prepare("INSERT INTO ETH_ROUTE (ETH_PORT,TYPE,DST,GTW,MSK) VALUES (?,?,?,?,?)");
    for (const TEthRouteInfo &r : m_ethRoutes) {
        const QString mask = r.MSK.isEmpty() ? QStringLiteral("0.0.0.0") : r.MSK;
        insert.bindAll({r.ETH_PORT, r.TYPE, r.DST.toStdString(), r.GTW.toStdString(),
                        mask.toStdString()});
        insert.step();
        insert.reset();
    }
}

// --- routing page --------------------------------------------------------------------------

void TFrmConfProtocols::buildRoutingPage(QWidget *page)
{
    auto *outer = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    m_routeDst = new QComboBox(page);
    m_routeDst->setObjectName(QStringLiteral("ComboBoxRouteDst"));
    m_routeDst->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_routeDst->setMinimumContentsLength(40);
    m_commAddr = new QLineEdit(page);
    m_commAddr->setObjectName(QStringLiteral("EditCommAddr"));
    m_commAddr->setMaxLength(5);
    m_commAddr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_commAddr));
    m_commAddr->setMaximumWidth(m_commAddr->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    m_routeDstLabel =
        makeNamed<QLabel>(page, QStringLiteral("LabelRouteDst"), QStringLiteral("Remote"));
    m_commAddrLabel =
        makeNamed<QLabel>(page, QStringLiteral("LabelCommAddr"), QStringLiteral("Common Address"));
    form->addRow(m_routeDstLabel, m_routeDst);
    form->addRow(m_commAddrLabel, m_commAddr);
    outer->addLayout(form);
    auto *bar = new QHBoxLayout;
    QPushButton *down =
        makeNamed<QPushButton>(page, QStringLiteral("ButtonDwRoute"), QStringLiteral("-"));
    m_routeIndex =
        makeNamed<QLabel>(page, QStringLiteral("StaticTextRouteIndex"), QStringLiteral("0"));
    QPushButton *up =
        makeNamed<QPushButton>(page, QStringLiteral("ButtonUpRoute"), QStringLiteral("+"));
    QPushButton *add =
        makeNamed<QPushButton>(page, QStringLiteral("ButtonAddRoute"), QStringLiteral("Add"));
    m_routeRemove =
        makeNamed<QPushButton>(page, QStringLiteral("ButtonRemoveRoute"), QStringLiteral("Delete"));
    m_routeApply =
        makeNamed<QPushButton>(page, QStringLiteral("ButtonApplyRoute"), QStringLiteral("Apply"));
    m_routeApply->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{down, m_routeIndex, up, add, m_routeRemove,
                                                       m_routeApply})
        bar->addWidget(w);
    bar->addStretch();
    outer->addLayout(bar);
    outer->addStretch();

    auto edited = [this] { m_routeApply->setEnabled(true); };
    connect(m_routeDst, &QComboBox::activated, this, edited);
    connect(m_commAddr, &QLineEdit::textEdited, this, edited);
    connect(up, &QPushButton::clicked, this, [this] {
        if (StoreShownRoute() && m_shownRoute + 1 < int(m_routing.routes().size()))
            ++m_shownRoute;
        ShowRoute();
    });
    connect(down, &QPushButton::clicked, this, [this] {
        if (StoreShownRoute() && m_shownRoute > 0)
            --m_shownRoute;
        ShowRoute();
    });
    connect(add, &QPushButton::clicked, this, [this] {
        if (!StoreShownRoute())
            return;
        m_routing.routes().push_back({});
        m_shownRoute = int(m_routing.routes().size()) - 1;
        ShowRoute();
        m_routeApply->setEnabled(true);
    });
    connect(m_routeRemove, &QPushButton::clicked, this, [this] {
        auto &routes = m_routing.routes();
        if (routes.empty())
            return;
        m_routing.markDeleted(routes[m_shownRoute].id);
        routes.erase(routes.begin() + m_shownRoute);
        m_shownRoute = std::max(0, std::min(m_shownRoute, int(routes.size()) - 1));
        ShowRoute();
        m_routeApply->setEnabled(true);
    });
    connect(m_routeApply, &QPushButton::clicked, this, &TFrmConfProtocols::ButtonApplyRouteClick);
}

void TFrmConfProtocols::LoadRouting()
{
    m_routing.LoadRouting(Database());
    m_shownRoute = 0;
    m_routeDst->clear();
    m_routeDst->addItems(m_routing.destinationTexts());
    ShowRoute();
    m_routeApply->setEnabled(false);
}

void TFrmConfProtocols::ShowRoute()
{
    const auto &routes = m_routing.routes();
    const bool any = !routes.empty();
    for (QWidget *w : std::initializer_list<QWidget *>{m_routeDstLabel, m_routeDst, m_commAddrLabel,
                                                       m_commAddr, m_routeRemove})
        w->setEnabled(any);
    if (!any) {
        m_routeDst->setCurrentIndex(-1);
        m_commAddr->clear();
        m_routeIndex->setText(QStringLiteral("0"));
        return;
    }
    const HubRouting::Route &r = routes[m_shownRoute];
    m_routeDst->setCurrentIndex(m_routing.positionOf({r.LINE_ID, r.FRONTEND_ID}));
    m_commAddr->setText(r.COMM_ADDR == 0 ? QString() : QString::number(r.COMM_ADDR));
    m_routeIndex->setText(QString::number(m_shownRoute + 1));
}

bool TFrmConfProtocols::StoreShownRoute()
{
    auto &routes = m_routing.routes();
    if (routes.empty())
        return true;
    const int dst = m_routeDst->currentIndex();
    if (dst < 0 || m_commAddr->text().isEmpty()) {
        ShowErrorMessage(kRouteEmpty, this);
        return false;
    }
    const long long value = m_commAddr->text().toLongLong();
    if (value == 0 || value > 0xFFFF) {
        ShowErrorMessage(kRouteCommonAddress, this);
        return false;
    }
    HubRouting::Route &r = routes[m_shownRoute];
    const HubRouting::Destination d = m_routing.destinations()[dst];
    if (d != HubRouting::Destination{r.LINE_ID, r.FRONTEND_ID} || value != r.COMM_ADDR)
        m_routeApply->setEnabled(true);
    r.LINE_ID = d.first;
    r.FRONTEND_ID = d.second;
    r.COMM_ADDR = value;
    return true;
}

void TFrmConfProtocols::ButtonApplyRouteClick()
{
    guardedAction([this] {
        const int shown = m_shownRoute;
        if (!StoreShownRoute())
            return;
        if (m_routing.HasDuplicateCommonAddress()) {
            ShowErrorMessage(kDuplicatedCommonAddress, this);
            return;
        }
        {
            platform::db::Transaction t(Database());
            m_routing.SaveRouting(Database());
            t.commit();
        }
        LoadRouting();
        m_shownRoute = std::max(0, std::min(shown, int(m_routing.routes().size()) - 1));
        ShowRoute();
    });
}

// --- Ok and close ----------------------------------------------------------------------------

bool TFrmConfProtocols::Validate()
{
    // Every check runs before anything is written.
    m_saveRoutingOnOk = false;
    if (m_routeApply->isEnabled()) {
        if (!StoreShownRoute())
            return false;
        if (m_routing.HasDuplicateCommonAddress()) {
            m_pages->setCurrentWidget(m_routingPage);
            ShowErrorMessage(kDuplicatedCommonAddress, this);
            return false;
        }
        m_saveRoutingOnOk = true;
    }
    return CheckLocalIps() && CheckDefaultGateways();
}

void TFrmConfProtocols::AfterSave()
{
    if (m_saveRoutingOnOk)
        m_routing.SaveRouting(Database());
    SaveEthRoutes();
    PruneOrphanRemotes();
    if (m_iedPage)
        m_iedPage->SavePage();
}

void TFrmConfProtocols::AfterCommit()
{
    if (m_saveRoutingOnOk)
        guardedAction([this] { LoadRouting(); });
    m_saveRoutingOnOk = false;
    if (m_iedPage)
        m_iedPage->PageCommitted();
}

void TFrmConfProtocols::closeEvent(QCloseEvent *event)
{
    bool passed = false;
    guardedAction([&] {
        HubClosePass pass(Database(), m_opening, m_keptBack);
        if (pass.Run() == HubClosePass::Outcome::DuplicatedCommonAddress) {
            ShowErrorMessage(kDuplicatedCommonAddress, this);
            return;
        }
        SessionValues::setCentreMask(pass.centreMask());
        passed = true;
    });
    if (!passed) {
        // The pass was rolled back: the hub stays open and the next close starts afresh.
        event->ignore();
        return;
    }
    Tfrm_base_db_table::closeEvent(event);
}

} // namespace plantforge
