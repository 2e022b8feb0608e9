// The main dialog: link set-up and tear-down, rack buttons, and the lists of open windows.
#include "linkwatch/ui/CLinkwatchDlg.h"

#include "linkwatch/ui/CAboutDlg.h"

#include "linkwatch/ui/CCardStatusDlg.h"
#include "linkwatch/ui/CCommSetupDlg.h"
#include "linkwatch/ui/CCpuDlg.h"
#include "linkwatch/ui/CRackDlg.h"
#include "linkwatch/ui/CSerialCardDlg.h"
#include "linkwatch/ui/LinkwatchStrings.h"
#include "linkwatch/ui/RackArt.h"
#include "platform/ras/Dialer.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace linkwatch {

namespace {

struct RackControl
{
    int button;
    int label;
    const char *text;
};

constexpr RackControl kRackControls[16] = {
    {1006, 1043, "BASE"},   {1007, 1044, "Ext 1"},  {1004, 1045, "Ext 2"},
    {1005, 1046, "Ext 3"},  {1002, 1047, "Ext 4"},  {1061, 1063, "Ext 5"},
    {1062, 1064, "Ext 6"},  {1059, 1065, "Ext 7"},  {1060, 1066, "Ext 8"},
    {1058, 1067, "Ext 9"},  {1081, 1083, "Ext 10"}, {1082, 1084, "Ext 11"},
    {1079, 1085, "Ext 12"}, {1080, 1086, "Ext 13"}, {1078, 1087, "Ext 14"},
    {1091, 1093, "Ext 15"},
};

const QSize kRackPicture(120, 60);
const QString kRasEntry = QStringLiteral("SLIP RTU");

void bringForward(QWidget *w)
{
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
}

} // namespace

CLinkwatchDlg::CLinkwatchDlg(platform::ras::Dialer &dialer, LinkwatchConfig config,
                             QWidget *parent)
    : QDialog(parent), m_dialer(dialer), m_config(std::move(config)), m_session(m_store)
{
    setObjectName(QStringLiteral("CLinkwatchDlg"));
    setWindowTitle(QStringLiteral("linkwatch v 4.0.0.3"));
    m_session.setWatchdogPeriod(m_config.watchdogMs);
    m_rackWindows.assign(kRackWindows, nullptr);

    auto *group = new QGroupBox(QStringLiteral("RTU"), this);
    group->setObjectName(QStringLiteral("RTU"));
    auto *grid = new QGridLayout(group);
    for (int rack = 0; rack < 16; ++rack) {
        const RackControl &c = kRackControls[rack];
        auto *button = new QPushButton(group);
        button->setObjectName(QString::number(c.button));
        button->setIconSize(kRackPicture);
        button->setFixedSize(kRackPicture + QSize(8, 8));
        button->setIcon(Picture(154, kRackPicture));
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, rack] { OnRackButton(rack); });
        auto *label = new QLabel(QString::fromLatin1(c.text), group);
        label->setObjectName(QString::number(c.label));
        m_rackButtons[static_cast<std::size_t>(rack)] = button;
        m_shownRackStates[static_cast<std::size_t>(rack)] = UnitState::Absent;
        // Rack 0 alone at the left, then three columns of five.
        const int column = rack == 0 ? 0 : 1 + (rack - 1) / 5;
        const int row = rack == 0 ? 0 : (rack - 1) % 5;
        grid->addWidget(button, row, 2 * column);
        grid->addWidget(label, row, 2 * column + 1);
    }
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("1"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &CLinkwatchDlg::accept);
    auto *help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("9"));
    // No help file is shipped with this build.
    help->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // Qt dialogs have no system menu: the About entry is the dialog's context menu, and only
    // while its text is in the string table.
    const QString aboutText = LoadString(101);
    if (!aboutText.isEmpty()) {
        auto *about = new QAction(aboutText, this);
        about->setObjectName(QStringLiteral("AboutLinkwatch"));
        connect(about, &QAction::triggered, this, [this] {
            CAboutDlg box(this);
            box.exec();
        });
        addAction(about);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    connect(&m_session, &MonitorSession::statusUpdated, this, &CLinkwatchDlg::RefreshRacks);
    connect(&m_session, &MonitorSession::cardNotified, this, &CLinkwatchDlg::NotifyCardWindows);
    connect(&m_session, &MonitorSession::cpuNotified, this, &CLinkwatchDlg::NotifyCpuWindows);
    connect(&m_session, &MonitorSession::linkBroken, this, [this] { Disconnect(true); });
    connect(&m_session, &MonitorSession::unitBecameSlave, this, [this] {
        if (m_ending)
            return;
        platform::ui::infoBox(this, windowTitle(), LoadString(108));
        Disconnect(true);
    });
    connect(&m_session, &MonitorSession::peerClosed, this, [this] {
        if (m_linkState != kLinkDown) {
            m_linkState = kLinkDown;
            Disconnect(false);
        }
    });
}

CLinkwatchDlg::~CLinkwatchDlg()
{
    m_ending = true;
    // The windows are children of this dialog; forget them before they go.
    m_rackWindows.clear();
    m_cardWindows.clear();
    m_cpuWindows.clear();
}

bool CLinkwatchDlg::OnInitDialog()
{
    show();
    if (!Connect())
        return false;
    m_session.StartSession();
    return true;
}

bool CLinkwatchDlg::Connect()
{
    m_linkState = kLinkDown;
    CCommSetupDlg setup(m_config, this);
    setup.exec();
    const bool slip = setup.IsSlip();
    m_peer = setup.GetAddress();
    if (slip) {
        const int code = m_dialer.dial(kRasEntry);
        if (code != platform::ras::kSuccess) {
            platform::ui::errorBox(this, QStringLiteral("Dial..."), m_dialer.errorText(code));
            m_dialer.hangUp();
        }
    }
    const bool up = ConnectWithRetry();
    m_linkState = up ? kLinkUp : kLinkDown;
    return up;
}

bool CLinkwatchDlg::ConnectWithRetry()
{
    m_linkState = kLinkDown;
    while (m_connectionAttempts > 0) {
        if (OpenSocket()) {
            m_linkState = kLinkUp;
            m_connectionAttempts = 0;
            break;
        }
        m_linkState = kLinkDown;
        --m_connectionAttempts;
    }
    return m_linkState == kLinkUp;
}

bool CLinkwatchDlg::OpenSocket()
{
    m_linkState = kLinkConnecting;
    QString error;
    if (!m_session.Connect(m_peer, m_config.port, &error)) {
        platform::ui::errorBox(this, windowTitle(), error);
        platform::ui::errorBox(this, windowTitle(), QStringLiteral("CONNECTION FAILED"));
        return false;
    }
    return true;
}

bool CLinkwatchDlg::CloseSocket()
{
    if (m_linkState == kLinkDown && !m_session.IsUp())
        return true;
    m_session.CloseSocket();
    m_linkState = kLinkDown;
    return true;
}

void CLinkwatchDlg::Disconnect(bool report)
{
    if (m_ending)
        return;
    const int found = m_dialer.findConnection(kRasEntry);
    if (found == platform::ras::kSuccess) {
        const int code = m_dialer.hangUp();
        if (code != platform::ras::kSuccess)
            platform::ui::errorBox(this, QStringLiteral("HangUp..."), m_dialer.errorText(code));
    } else if (found != platform::ras::kNoActiveConnection) {
        platform::ui::errorBox(this, QStringLiteral("HangUp..."), m_dialer.errorText(found));
    }
    m_session.StopWatchdog();
    CloseSocket();
    if (report) {
        platform::ui::errorBox(this, windowTitle(), LoadString(104));
        accept();
    }
}

void CLinkwatchDlg::EndDialog(int result)
{
    m_ending = true;
    QDialog::done(result);
}

void CLinkwatchDlg::accept()
{
    if (m_linkState != kLinkDown)
        Disconnect(false);
    EndDialog(QDialog::Accepted);
}

void CLinkwatchDlg::reject()
{
    if (m_linkState != kLinkDown)
        Disconnect(false);
    EndDialog(QDialog::Rejected);
}

void CLinkwatchDlg::UpdateRackButton(int rack)
{
    const std::int16_t state = m_store.State(StateIndex::FirstRack + rack);
    std::int16_t &shown = m_shownRackStates[static_cast<std::size_t>(rack)];
    if (state == shown)
        return;
    shown = state;
    QPushButton *button = m_rackButtons[static_cast<std::size_t>(rack)];
    int picture = 154;
    switch (state) {
    case UnitState::Ok: picture = rack == 0 ? 130 : 132; break;
    case UnitState::Fault: picture = rack == 0 ? 150 : 133; break;
    case UnitState::Mismatch: picture = rack == 0 ? 135 : 134; break;
    default: break;
    }
    button->setIcon(Picture(picture, kRackPicture));
    button->setProperty("picture", picture);
    button->setEnabled(picture != 154);
    button->show();
}

void CLinkwatchDlg::RefreshRacks()
{
    if (m_ending)
        return;
    for (int rack = 0; rack < 16; ++rack)
        UpdateRackButton(rack);
    for (CRackDlg *w : m_rackWindows)
        if (w && !w->isMinimized())
            w->Refresh();
}

void CLinkwatchDlg::OnRackButton(int rack)
{
    for (CRackDlg *w : m_rackWindows) {
        if (w && w->GetRack() == rack) {
            bringForward(w);
            return;
        }
    }
    // The higher-numbered place first.
    auto place = std::find(m_rackWindows.rbegin(), m_rackWindows.rend(), nullptr);
    if (place == m_rackWindows.rend())
        return;
    auto *w = new CRackDlg(this, rack == 0);
    w->show();
    *place = w;
    w->SetRack(rack);
    w->FillCardLabels();
}

void CLinkwatchDlg::RemoveRackWindow(CRackDlg *window)
{
    std::replace(m_rackWindows.begin(), m_rackWindows.end(), window, static_cast<CRackDlg *>(nullptr));
}

CCardDlgBase *CLinkwatchDlg::FindCardWindow(int card) const
{
    for (CCardDlgBase *w : m_cardWindows)
        if (w->GetCardIndex() == card)
            return w;
    return nullptr;
}

bool CLinkwatchDlg::FocusCardWindow(int card)
{
    CCardDlgBase *w = FindCardWindow(card);
    if (!w)
        return false;
    bringForward(w);
    return true;
}

bool CLinkwatchDlg::OpenCardWindow(int card)
{
    if (FindCardWindow(card))
        return FocusCardWindow(card);
    if (static_cast<int>(m_cardWindows.size()) >= kCardWindows)
        return false;
    return CreateCardWindow(card);
}

bool CLinkwatchDlg::CreateCardWindow(int card)
{
    const std::uint8_t type = m_store.ConfiguredType(card);
    CCardDlgBase *w = nullptr;
    if (type == 5 || type == 22)
        w = new CSerialCardDlg(this, type);
    else
        w = new CCardStatusDlg(this);
    w->show();
    m_cardWindows.push_back(w);
    w->SetCardIndex(card);
    w->SetTitle();
    w->Layout();
    m_session.AddRequest(MonitorCode::CardData, static_cast<std::uint8_t>(card), w,
                         MonitorSession::CardPollPeriod(type));
    return true;
}

void CLinkwatchDlg::RemoveCardWindow(CCardDlgBase *window)
{
    const auto it = std::find(m_cardWindows.begin(), m_cardWindows.end(), window);
    if (it == m_cardWindows.end())
        return;
    m_cardWindows.erase(it);
    m_session.RemoveRequest(window);
}

bool CLinkwatchDlg::OpenCpuWindow(char letter)
{
    for (CCpuDlg *w : m_cpuWindows) {
        if (w->GetCpuLetter() == letter) {
            bringForward(w);
            return true;
        }
    }
    if (static_cast<int>(m_cpuWindows.size()) >= kCpuWindows)
        return false;
    return CreateCpuWindow(letter);
}

bool CLinkwatchDlg::CreateCpuWindow(char letter)
{
    const bool master = IsCpuMaster(letter);
    auto *w = new CCpuDlg(this, master);
    w->show();
    m_cpuWindows.push_back(w);
    w->SetCpuLetter(letter);
    w->SetMaster(master);
    m_session.AddRequest(MonitorCode::CpuDetail, static_cast<std::uint8_t>(letter), w, 0);
    return true;
}

void CLinkwatchDlg::RemoveCpuWindow(CCpuDlg *window)
{
    const auto it = std::find(m_cpuWindows.begin(), m_cpuWindows.end(), window);
    if (it == m_cpuWindows.end())
        return;
    m_cpuWindows.erase(it);
    m_session.RemoveRequest(window);
}

bool CLinkwatchDlg::IsCpuMaster(char letter) const
{
    const int at = letter == 'A' ? CRtuStatusStore::kCpuAByte : CRtuStatusStore::kCpuBByte;
    return m_store.GetStatus()[static_cast<std::size_t>(at)] & 0x20;
}

bool CLinkwatchDlg::IsCpuMissing(char letter) const
{
    const int at = letter == 'A' ? CRtuStatusStore::kCpuAByte : CRtuStatusStore::kCpuBByte;
    return m_store.GetStatus()[static_cast<std::size_t>(at)] & 0x80;
}

void CLinkwatchDlg::NotifyCardWindows(int card, int code)
{
    if (m_ending)
        return;
    const std::vector<CCardDlgBase *> windows = m_cardWindows;
    for (CCardDlgBase *w : windows)
        if (w->GetCardIndex() == card)
            w->OnCardData(card, code);
}

void CLinkwatchDlg::NotifyCpuWindows(char letter)
{
    if (m_ending)
        return;
    const std::vector<CCpuDlg *> windows = m_cpuWindows;
    for (CCpuDlg *w : windows)
        if (w->GetCpuLetter() == letter)
            w->Refresh(letter);
}

} // namespace linkwatch
