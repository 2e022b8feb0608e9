// The IEC 104 over GPRS line form. Nothing is written for a new line until it is saved; every
// check runs before the first write and the line's row and centre binding go in one
// transaction. The login and password are masked and never logged.
#include "plantforge/lines/TFrmCnfProt104_GPRS_Pass.h"
#include "plantforge/lines/LineFormCommon.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr const char *kParmsGprs = "PARMS_104_GPRS";
constexpr int kAddressUsed = 53, kTimeouts = 54, kWindow = 55;

constexpr int kEight[] = {8};
constexpr int kOnlyTwo[] = {2};
constexpr int kOnlyThree[] = {3};
constexpr int kNoYesCodes[] = {0, -1};

// The async map the modem always uses.
const char *const kAsyncMap = "0x000A0000";

const LineRowForm::Field kFieldsGprs[] = {
    {{"ComboBoxCommAddrLen", u"Common Addr. Length", code("COM_ADDR_LEN", kOnlyTwo)}, "2"},
    {{"ComboBoxCauseLen", u"Cause Length", code("CAUSE_LEN", kOnlyTwo)}, "2"},
    {{"ComboBoxObjAddrLen", u"Info Object Addr. Length", code("OBJ_ADDR_LEN", kOnlyThree)}, "3"},
    {{"CBPort", u"Port", code("PORT")}, "0"},
    {{"EditCommAddr", u"Common Address", text("COMM_ADDR", 5)}, ""},
    {{"ComboBoxOrigAddr", u"Orig. Address Used", code("ORIG_ADD_USED", kNoYesCodes)}, "0"},
    {{"CheckBoxIP1Assigned", u"DHCP", yesNo("IP_REM_1_ASSIGNED")}, "0"},
    {{"CheckBoxIP2Assigned", u"DHCP", yesNo("IP_STDBY_ASSIGNED")}, "0"},
    {{"Edit_t0", u"Tmo. Conn. Established (t0)", range("T0", false)}, "30"},
    {{"Edit_t1", u"Tmo. Test/Send (t1)", range("T1", false)}, "15"},
    {{"Edit_t2", u"Tmo. Acknowledge (t2)", range("T2", false)}, "10"},
    {{"Edit_t3", u"Tmo. Idle State (t3)", range("T3", false)}, "20"},
    {{"Edit_k", u"Max. Diff. Seq. Number (k)", range("K", false)}, "1"},
    {{"Edit_w", u"Latest Ack After PDU (w)", range("W", false)}, "1"},
    {{"ComboBoxBaud", u"Baud", code("BAUD", kBauds)}, "9600"},
    {{"ComboBoxParity", u"Parity", code("PARITY")}, "1"},
    {{"ComboBoxStop", u"Stop Bits", code("STOP", kStops)}, "1"},
    {{"ComboBoxDataBits", u"Data Bits", code("DATA", kEight)}, "8"},
};


QPlainTextEdit *addMemo(QWidget *page, QFormLayout *rows, const char *name, const QString &caption)
{
    auto *memo = makeNamed<QPlainTextEdit>(page, QLatin1String(name));
    memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
    // At most 64 characters, as the modem's command buffer takes.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString t = memo->toPlainText();
        if (t.size() > 64) {
            memo->setPlainText(t.left(64));
            memo->moveCursor(QTextCursor::End);
        }
    });
    auto *label = makeNamed<QLabel>(page, QStringLiteral("Label") + QLatin1String(name), caption);
    label->setBuddy(memo);
    rows->addRow(label, memo);
    return memo;
}

QCheckBox *addCheck(QWidget *page, QFormLayout *rows, const char *name, const QString &caption)
{
    auto *c = makeNamed<QCheckBox>(page, QLatin1String(name), caption);
    rows->addRow(c);
    return c;
}

} // namespace

TFrmCnfProt104_GPRS_Pass::TFrmCnfProt104_GPRS_Pass(platform::db::Connection &db, QWidget *parent)
    : LineRowForm(db, "FrmCnfProt104_GPRS_Pass",
                  QStringLiteral("IEC870-104 Passive on GPRS Parameters"), QLatin1String(kParmsGprs),
                  parent)
{
    buildDesign();
    BindFields(kFieldsGprs);
    bindSpecialColumns();
}

void TFrmCnfProt104_GPRS_Pass::buildDesign()
{
    QWidget *area = ClientArea();
    auto *outer = new QVBoxLayout(area);
    auto *top = new QFormLayout;
    ComboBoxCent =
        addCombo(area, top, "ComboBoxCent", QStringLiteral("Center"),
                 {QStringLiteral("Center A"), QStringLiteral("Center B"), QStringLiteral("Center C")});
    WatchForChanges(ComboBoxCent);
    outer->addLayout(top);
    m_pages = makeNamed<QTabWidget>(area, QStringLiteral("PageControl"));
    outer->addWidget(m_pages, 1);

    // "Protocol": three columns, so the page fits a small screen.
    auto *protocol = makeNamed<QWidget>(m_pages, QStringLiteral("TabSheetProtocol"));
    auto *columns = new QHBoxLayout(protocol);
    auto *left = new QFormLayout;
    auto *middle = new QFormLayout;
    auto *right = new QFormLayout;
    for (QFormLayout *column : {left, middle, right})
        columns->addLayout(column);
    m_pages->addTab(protocol, QStringLiteral("Protocol"));
    QWidget *p = protocol;
    for (const char *name : {"ComboBoxCommAddrLen", "ComboBoxCauseLen", "ComboBoxObjAddrLen"}) {
        const QString n = QLatin1String(name);
        QComboBox *c = addCombo(p, left, name,
                                n == QLatin1String("ComboBoxCommAddrLen") ? QStringLiteral("Common Addr. Length")
                                : n == QLatin1String("ComboBoxCauseLen")  ? QStringLiteral("Cause Length")
                                                                     : QStringLiteral("Info Object Addr. Length"),
                                {n == QLatin1String("ComboBoxObjAddrLen") ? QStringLiteral("3")
                                                                          : QStringLiteral("2")});
        c->setEnabled(false);
    }
    CBPort = addCombo(p, left, "CBPort", QStringLiteral("Port"),
                      {QStringLiteral("Port A"), QStringLiteral("Port B")});
    EditCommAddr = addEdit(p, left, "EditCommAddr", QStringLiteral("Common Address"), 5);
    EditCommAddr->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), EditCommAddr));
    addCombo(p, left, "ComboBoxOrigAddr", QStringLiteral("Orig. Address Used"),
             {QStringLiteral("No"), QStringLiteral("Yes")});
    CheckBoxCPUSlaveOpen =
        addCheck(p, left, "CheckBoxCPUSlaveOpen", QStringLiteral("CPU Slave Channel Close"));
    EditLogin = addEdit(p, left, "EditLogin", QStringLiteral("Login"), 10);
    EditPasswd = addEdit(p, left, "EditPasswd", QStringLiteral("Password"), 10);
    // The modem's credentials are never shown in the clear.
    EditLogin->setEchoMode(QLineEdit::Password);
    EditPasswd->setEchoMode(QLineEdit::Password);
    FrameEditRemIp1 = new TFrameEditIp(QStringLiteral("FrameEditRemIp1"), p);
    LabelRemIp1 = makeNamed<QLabel>(p, QStringLiteral("LabelRemIp1"),
                                    QStringLiteral("Remote IP Address 1"));
    middle->addRow(LabelRemIp1, FrameEditRemIp1);
    CheckBoxIP1Assigned = addCheck(p, middle, "CheckBoxIP1Assigned", QStringLiteral("DHCP"));
    CheckBoxStandby =
        addCheck(p, middle, "CheckBoxStandby", QStringLiteral("Standby connection"));
    FrameEditStndByIp = new TFrameEditIp(QStringLiteral("FrameEditStndByIp"), p);
    LabelStndByIp = makeNamed<QLabel>(p, QStringLiteral("LabelStndByIp"),
                                      QStringLiteral("Remote IP Address 2"));
    middle->addRow(LabelStndByIp, FrameEditStndByIp);
    FrameEditStndByIp->setEnabled(false);
    LabelStndByIp->setEnabled(false);
    CheckBoxIP2Assigned = addCheck(p, middle, "CheckBoxIP2Assigned", QStringLiteral("DHCP"));

    m_t0 = addSpin(p, right, "Edit_t0", QStringLiteral("Tmo. Conn. Established (t0)"), 1, 100, 1);
    m_t1 = addSpin(p, right, "Edit_t1", QStringLiteral("Tmo. Test/Send (t1)"), 1, 100, 1);
    m_t2 = addSpin(p, right, "Edit_t2", QStringLiteral("Tmo. Acknowledge (t2)"), 1, 100, 1);
    m_t3 = addSpin(p, right, "Edit_t3", QStringLiteral("Tmo. Idle State (t3)"), 1, 100, 1);
    m_k = addSpin(p, right, "Edit_k", QStringLiteral("Max. Diff. Seq. Number (k)"), 1, 60, 1);
    m_w = addSpin(p, right, "Edit_w", QStringLiteral("Latest Ack After PDU (w)"), 1, 40, 1);
    for (const char *name : {"Edit_t0", "Edit_t1", "Edit_t2", "Edit_t3", "Edit_k", "Edit_w"}) {
        auto *e = findChild<QLineEdit *>(QLatin1String(name));
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    }
    auto *ipcp = makeNamed<QGroupBox>(p, QStringLiteral("GroupBoxIpcp"));
    ipcp->setTitle(QStringLiteral("Internet Protocol Control Protocol mask"));
    auto *ipcpRows = new QVBoxLayout(ipcp);
    CheckBoxNegAddr = makeNamed<QCheckBox>(ipcp, QStringLiteral("CheckBoxNegAddr"),
                                           QStringLiteral("Negotiate IPCP address"));
    CheckBoxNegIpComp = makeNamed<QCheckBox>(ipcp, QStringLiteral("CheckBoxNegIpComp"),
                                             QStringLiteral("Negotiate IPCP compression"));
    for (QCheckBox *c : {CheckBoxNegAddr, CheckBoxNegIpComp}) {
        c->setEnabled(false);
        ipcpRows->addWidget(c);
    }
    middle->addRow(ipcp);
    auto *lcp = makeNamed<QGroupBox>(p, QStringLiteral("GroupBoxLcp"));
    lcp->setTitle(QStringLiteral("Link Control Protocol mask"));
    auto *lcpRows = new QGridLayout(lcp);
    const std::pair<const char *, const char *> lcpBoxes[] = {
        {"CheckBoxNegMru", "Negotiate MRU"},
        {"CheckBoxNegAsyncMap", "Negotiate async map"},
        {"CheckBoxNegMagic", "Negotiate magic number"},
        {"CheckBoxNegProtComp", "Negotiate protocol comp"},
        {"CheckBoxNegAddrComp", "Negotiate address/control comp"}};
    int box = 0;
    for (auto [name, caption] : lcpBoxes) {
        auto *c = makeNamed<QCheckBox>(lcp, QLatin1String(name), QLatin1String(caption));
        c->setChecked(true);
        c->setEnabled(false);
        lcpRows->addWidget(c, box / 2, box % 2);
        ++box;
    }
    right->addRow(lcp);
    EditAsyncMap = addEdit(p, middle, "EditAsyncMap", QStringLiteral("Async character map"), 0);
    EditAsyncMap->setText(QLatin1String(kAsyncMap));
    EditAsyncMap->setEnabled(false);

    auto *modem = makeNamed<QWidget>(m_pages, QStringLiteral("TabSheetModem"));
    auto *modemRows = new QFormLayout(modem);
    m_pages->addTab(modem, QStringLiteral("GPRS Modem Params"));
    MemoInitStr = addMemo(modem, modemRows, "MemoInitStr", QStringLiteral("Init String"));
    EditConnStr = addMemo(modem, modemRows, "EditConnStr", QStringLiteral("Connection String"));
    EditHangUpStr = addMemo(modem, modemRows, "EditHangUpStr", QStringLiteral("Hangup String"));

    auto *port = makeNamed<QWidget>(m_pages, QStringLiteral("TabSheetPort"));
    auto *portRows = new QFormLayout(port);
    m_pages->addTab(port, QStringLiteral("Port params"));
    addCombo(port, portRows, "ComboBoxBaud", QStringLiteral("Baud"), numberTexts(kBauds));
    addCombo(port, portRows, "ComboBoxParity", QStringLiteral("Parity"),
             {QStringLiteral("NONE"), QStringLiteral("EVEN"), QStringLiteral("ODD")});
    addCombo(port, portRows, "ComboBoxStop", QStringLiteral("Stop Bits"), numberTexts(kStops));
    addCombo(port, portRows, "ComboBoxDataBits", QStringLiteral("Data Bits"), numberTexts(kEight));

    connect(CheckBoxIP1Assigned, &QCheckBox::toggled, this,
            &TFrmCnfProt104_GPRS_Pass::CheckBoxIP1AssignedClick);
    connect(CheckBoxIP2Assigned, &QCheckBox::toggled, this,
            &TFrmCnfProt104_GPRS_Pass::CheckBoxIP2AssignedClick);
    connect(CheckBoxStandby, &QCheckBox::toggled, this,
            &TFrmCnfProt104_GPRS_Pass::CheckBoxStandbyClick);
    for (TFrameEditIp *frame : {FrameEditRemIp1, FrameEditStndByIp})
        connect(frame, &TFrameEditIp::ipChanged, this, [this] {
            if (!IsFilling())
                SetModified();
        });
}

void TFrmCnfProt104_GPRS_Pass::bindSpecialColumns()
{
    using Form = TFrmCnfProt104_GPRS_Pass;
    static constexpr RadioCode kIpcpBits[] = {{"CheckBoxNegAddr", 1}, {"CheckBoxNegIpComp", 2}};
    static constexpr Binding kSpecial[] = {
        // Stored as the text "1" or "0", and read back as checked only for exactly "1".
        {"CheckBoxCPUSlaveOpen", u"", checkOne("CPU_SLAVE_OPEN")},
        {"CheckBoxStandby", u"", checkNonZero("STANDBY_PROT")},
        {"EditLogin", u"", trimmed(text("LOGIN"))},
        {"EditPasswd", u"", trimmed(text("PWD"))},
        // An address that is assigned by DHCP, or a standby that is off, keeps what the row
        // held.
        {nullptr, u"", member<&Form::RemoteIpText, &Form::KeepRemoteIp>("REM_IP_ADDR_1")},
        {nullptr, u"", member<&Form::StandbyIpText, &Form::KeepStandbyIp>("STNDBY_IP_ADDR")},
        // The compression bit cannot be changed: a line keeps the bits it was loaded with.
        {"CheckBoxNegAddr", u"",
         untracked(withDefault(emptyShows(checkBits("IPCP_MASK", kIpcpBits), "1"), "1"))},
        // The link options the modem always negotiates, and its async map 0x000A0000.
        {nullptr, u"", fixed("LCP_MASK", "31")},
        {nullptr, u"", fixed("ASYN_MASK_MAP", "655360")},
        {"MemoInitStr", u"", crlfLines(trimmed(memo("MODEM_INIT_STR")))},
        {"EditConnStr", u"", crlfLines(trimmed(memo("MODEM_CONN_STR")))},
        {"EditHangUpStr", u"", withDefault(crlfLines(trimmed(memo("MODEM_HNG_UP_STR"))), "ATH")},
    };
    BindControls(QLatin1String(kParmsGprs), kSpecial);
}

QString TFrmCnfProt104_GPRS_Pass::RemoteIpText()
{
    return CheckBoxIP1Assigned->isChecked() ? m_loadedRemote : FrameEditRemIp1->GetIpText();
}

void TFrmCnfProt104_GPRS_Pass::KeepRemoteIp(const QString &t)
{
    m_loadedRemote = t;
}

QString TFrmCnfProt104_GPRS_Pass::StandbyIpText()
{
    return CheckBoxStandby->isChecked() && !CheckBoxIP2Assigned->isChecked()
               ? FrameEditStndByIp->GetIpText()
               : m_loadedStandby;
}

void TFrmCnfProt104_GPRS_Pass::KeepStandbyIp(const QString &t)
{
    m_loadedStandby = t;
}

void TFrmCnfProt104_GPRS_Pass::AfterLoadLine(bool hadRow)
{
    m_pages->setCurrentIndex(0);
    if (!hadRow)
        return;
    if (!CheckBoxIP1Assigned->isChecked())
        FrameEditRemIp1->SetIpText(m_loadedRemote);
    CheckBoxStandbyClick();
    if (CheckBoxStandby->isChecked() && !CheckBoxIP2Assigned->isChecked())
        FrameEditStndByIp->SetIpText(m_loadedStandby);
    const int centre = StoredCentre();
    if (centre >= 0 && centre < ComboBoxCent->count())
        ComboBoxCent->setCurrentIndex(centre);
}

void TFrmCnfProt104_GPRS_Pass::CheckBoxIP1AssignedClick()
{
    const bool dhcp = CheckBoxIP1Assigned->isChecked();
    FrameEditRemIp1->setEnabled(!dhcp);
    LabelRemIp1->setEnabled(!dhcp);
    if (dhcp)
        FrameEditRemIp1->SetIpText(QString());
}

void TFrmCnfProt104_GPRS_Pass::CheckBoxIP2AssignedClick()
{
    if (CheckBoxIP2Assigned->isChecked())
        FrameEditStndByIp->SetIpText(QString());
    CheckBoxStandbyClick();
}

void TFrmCnfProt104_GPRS_Pass::CheckBoxStandbyClick()
{
    const bool on = CheckBoxStandby->isChecked() && !CheckBoxIP2Assigned->isChecked();
    FrameEditStndByIp->setEnabled(on);
    LabelStndByIp->setEnabled(on);
}

bool TFrmCnfProt104_GPRS_Pass::usedLocally(const QString &address)
{
    static constexpr const char *kLocal[] = {
        "IP_ADDR_PORT_A1",  "IP_ADDR_PORT_B1",  "IP_ADDR_PORT_C1A",     "IP_ADDR_PORT_C1B",
        "IP_ADDR_PORT_A2",  "IP_ADDR_PORT_B2",  "IP_ADDR_PORT_C2A",     "IP_ADDR_PORT_C2B",
        "IP_ADDR_PORT_C1_ETH0", "IP_ADDR_PORT_C2_ETH0"};
    platform::db::Statement st = Database().prepare("SELECT * FROM COMUNICATIONS");
    if (!st.step())
        return false;
    for (const char *column : kLocal) {
        const platform::db::Value v = st.column(column);
        // Compared as texts, as the hub compares them.
        if (!v.isNull() && QString::fromStdString(v.toText()) == address)
            return true;
    }
    return false;
}

bool TFrmCnfProt104_GPRS_Pass::checkAddresses()
{
    const bool dhcp1 = CheckBoxIP1Assigned->isChecked();
    const bool standby = CheckBoxStandby->isChecked() && !CheckBoxIP2Assigned->isChecked();
    const QString remote = FrameEditRemIp1->GetIpText();
    const QString second = FrameEditStndByIp->GetIpText();
    auto used = [this] {
        m_pages->setCurrentIndex(0);
        ShowErrorMessage(kAddressUsed, this);
        return false;
    };
    if (!dhcp1 && standby && second == remote)
        return used();
    if (!dhcp1) {
        if (remote.isEmpty())
            return refuse(1005, FrameEditRemIp1->Edit(0));
        if (FrameEditRemIp1->GetIpValue() == 0)
            return refuse(1020, FrameEditRemIp1->Edit(0));
        if (usedLocally(remote))
            return used();
    }
    if (standby && !second.isEmpty() && usedLocally(second))
        return used();
    return true;
}

bool TFrmCnfProt104_GPRS_Pass::Validate()
{
    m_pages->setCurrentIndex(0);
    // A number followed by a pasted NUL is no address: the column would keep the raw text.
    if (!WholeNumber::parse(EditCommAddr->text(), 1, 65534))
        return refuse(1060, EditCommAddr);
    if (!checkAddresses())
        return false;
    auto edit = [this](const char *name) { return findChild<QLineEdit *>(QLatin1String(name)); };
    if (!(m_t2->GetValue(false) < m_t1->GetValue(false)))
        return refuse(kTimeouts, edit("Edit_t2"));
    const int k = m_k->GetValue(false), w = m_w->GetValue(false);
    if (!(k == 1 || w == 1 || w <= (2 * k) / 3))
        return refuse(kWindow, edit("Edit_w"));
    if (Database()
            .scalar("SELECT COUNT(*) FROM PARMS_104_GPRS WHERE PORT = ? AND ID_PROT <> ?",
                    {CBPort->currentIndex(), LineId()})
            .toInt() > 0)
        return refuse(1003, CBPort);
    if (CentreTakenByOtherLine(ComboBoxCent->currentIndex()))
        return refuse(1002, ComboBoxCent);
    return true;
}

void TFrmCnfProt104_GPRS_Pass::AfterSave()
{
    WriteCentreBinding(ComboBoxCent->currentIndex());
}

} // namespace plantforge
