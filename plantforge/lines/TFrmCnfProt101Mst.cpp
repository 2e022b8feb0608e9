// The serial master line form: line parameters, binding, remote devices and their points.
//
// Everything the engineer edits stays in the controls and in the remote slots until "&Ok"; the
// save checks all of it first (Validate) and only then writes the parameter row, the binding,
// the pending points and the remote rows in the record editor's one transaction.
#include "plantforge/lines/TFrmCnfProt101Mst.h"
#include "plantforge/lines/LineFormCommon.h"

#include "plant/LineTypes.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/CentreRows.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TFrameDataProc.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/lines/FormatLineNumber.h"
#include "plantforge/lines/MasterRemoteCleanup.h"
#include "plantforge/lines/TFrameBindElkan.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <set>

namespace plantforge {

namespace {

const QString kParms101Mst = QStringLiteral("PARMS_101-Elkan");

enum Page {
    kPageParams,
    kPageModem,
    kPagePstnParams,
    kPagePstnRemote,
    kPageLineStatus,
    kPageRemote,
    kPageLinkStatus,
    kPageStartScan,
    kPageStopScan,
    kPageScanState,
    kPageGi,
    kPageClockSync,
    kPageTestCommand,
    kPageTestState,
};

// The tab of each point of a 101 remote.
constexpr int kPointPage[kMasterPoints] = {kPageStartScan, kPageStopScan,  kPageScanState,
                                           kPageGi,        kPageClockSync, kPageTestCommand,
                                           kPageTestState};
constexpr const char *kPointColumn[kMasterPoints] = {
    "ID_TC_START_SCAN", "ID_TC_STOP_SCAN", "ID_TS_SCAN_STATE", "ID_TC_GEN_INT",
    "ID_TC_CLOCK_SYNC", "ID_TC_TEST",      "ID_TS_TEST"};
// The order in which the frames write their pending points.
constexpr MasterPoint kWriteOrder[] = {
    kStartScan,        kScanState,  kTestState, kStopScan, kGeneralInterrogation,
    kClockSyncCommand, kTestCommand};

constexpr int kOwnerRemotePoint = 7;
constexpr int kOwnerRemoteCommand = 11;
constexpr int kOwnerLinePoint = 14;

constexpr int kMsgGiTimeout = 70;
constexpr int kMsgPortUsed = 1003;
constexpr int kMsgPassword = 1052;
constexpr int kMsgCommonNull = 1054;
constexpr int kMsgLinkNullPstn = 1057;
constexpr int kMsgDuplicateTelephone = 1065;
constexpr int kMsgLinkNull = 1066;
constexpr int kMsgDuplicateLink = 1067;
constexpr int kMsgBalancedOne = 1068;
constexpr int kMsgCommon255 = 1069;
constexpr int kMsgCommon65535 = 1070;
constexpr int kMsgLink254 = 1071;
constexpr int kMsgLink65534 = 1072;
constexpr int kMsgOneSlave = 1081;
constexpr int kMsgLinkLength = 1088;
constexpr int kMsgGatewaysOrProxies = 1089;
constexpr int kMsgCauseLength = 1090;
constexpr int kMsgComtrade = 1098;
constexpr int kMsgFileTimeout = 1102;
constexpr int kMsgTelephone = 1104;

constexpr int kCodes012[] = {0, 1, 2};
constexpr int kCodes12[] = {1, 2};
constexpr int kCodes123[] = {1, 2, 3};
constexpr int kPollCodes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                              11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr RadioCode kHangupRadiosMst[] = {{"RBHangupDtr", 0}, {"RBHangupEscape", 1}};

constexpr Binding kBindings[] = {
    {"EditSWTmo", u"", range("SWITCH_TMO")},
    {"EditGiTmo", u"", number("GI_ACT_TERM_TMO")},
    {"CBLinkProt", u"", code("LINK_PROT")},
    {"CBLinkAddrLen", u"", code("LINK_ADDR_LEN", kCodes012)},
    {"CBCommAddrLen", u"", code("COM_ADDR_LEN", kCodes12)},
    {"CBObjAddrLen", u"", code("OBJ_ADDR_LEN", kCodes123)},
    {"ComboBoxCauseLen", u"", code("CAUSE_LEN", kCodes12)},
    {"ComboBoxIECPollCycle", u"", code("POLL_CYCLE", kPollCodes)},
    {"ComboBoxFxCarr", u"", code("FIX_CARR")},
    {"ComboBoxPream", u"", code("PREAM")},
    {"EditNRetry", u"", range("N_RETRY")},
    {"EditRTxTout", u"", range("TX_TOUT")},
    {"EditRTSTx", u"", range("RTS_TX")},
    {"EditTxRTS", u"", range("TX_RTS")},
    {"EditRetryDelay", u"", range("RECALL_DELAY")},
    {"EditNRetryCall", u"", range("RECALL_RETRY")},
    {"EditTmaxConn", u"", range("TMAX_CONN")},
    {"EditTmaxCall", u"", range("TMAX_CALL")},
    {"EditCallDelay", u"", range("DELAY_CALL")},
    {"EditHangupTmo", u"", range("HANGUP_TMO")},
    {"CheckBoxDCD", u"", yesNo("DCD_PRESENT")},
    {"EditInitStr", u"", text("INIT_STR", 48)},
    {"EditDialStr", u"", text("DIAL_STR", 16)},
    {"ComboBoxPollCycle", u"", code("DIAG_CALL_CYCLE")},
    {"RBHangupDtr", u"", radioCodes("HANGUP_MODE", kHangupRadiosMst)},
    {"CheckBoxSecProc", u"", yesNo("SECURITY_PROC")},
};

// Two telephone numbers collide when the shorter is the beginning of the longer.
bool ltnumtel(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    return a.left(n) == b.left(n);
}

bool sameAddress(const QString &a, const QString &b)
{
    bool okA = false, okB = false;
    const long long x = a.toLongLong(&okA), y = b.toLongLong(&okB);
    return okA && okB ? x == y : a == b;
}

long long trimmedNumber(const QString &t)
{
    return t.trimmed().toLongLong();
}

QLabel *label(QWidget *parent, const char *name, const QString &caption)
{
    return makeNamed<QLabel>(parent, QLatin1String(name), caption);
}

QComboBox *comboList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = makeNamed<QComboBox>(parent, QLatin1String(name));
    c->addItems(items);
    return c;
}

QLineEdit *edit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = makeNamed<QLineEdit>(parent, QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

template <class F> void guard(F &&action)
{
    try {
        action();
    } catch (const platform::SilentAbort &) {
    } catch (const platform::Error &error) {
        platform::ui::Application::showError(error);
    }
}

QString defaultPassword()
{
    // The password a new dial-up line proposes is a setting, not a constant of the program.
    try {
        const platform::Settings settings(QStringLiteral("plantforge"));
        return settings
            .value(QStringLiteral("IEC101Master/DefaultPassword"), QStringLiteral("KLUVERAN"))
            .toString();
    } catch (const platform::Error &) {
        return QStringLiteral("KLUVERAN");
    }
}

} // namespace

TFrmCnfProt101Mst::TFrmCnfProt101Mst(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{kParms101Mst, false, false}, parent), m_slots(kSlots)
{
    setObjectName(QStringLiteral("FrmCnfProt101Mst"));
    buildDesign();
    bindParams();
}

TFrmCnfProt101Mst::~TFrmCnfProt101Mst() = default;

// --- design ------------------------------------------------------------------------------

QSize TFrmCnfProt101Mst::PreferredSize() const
{
    // A point frame is hidden until its point exists, so the tabs' hints leave it out.
    const QSize frame = m_points[kStartScan].frame->sizeHint() + QSize(40, 140);
    return ClientArea()->sizeHint().expandedTo(frame) + QSize(40, 70);
}

TGestRange *TFrmCnfProt101Mst::spin(QWidget *parent, QGridLayout *grid, int row, const char *name,
                                    const QString &caption, int minimum, int maximum, int step,
                                    int width)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QLatin1String(name) + QStringLiteral("Row"));
    auto *h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 0, 0, 0);
    auto *l = makeNamed<QLabel>(holder, QStringLiteral("Label") + QLatin1String(name + 4), caption);
    auto *e = edit(holder, name, width);
    e->setFixedWidth(60);
    auto *up =
        makeSpinButton(holder, QLatin1String(name) + QStringLiteral("Up"), QStringLiteral("+"));
    auto *down =
        makeSpinButton(holder, QLatin1String(name) + QStringLiteral("Down"), QStringLiteral("-"));
    l->setBuddy(e);
    h->addWidget(l, 1);
    h->addWidget(e);
    h->addWidget(up);
    h->addWidget(down);
    grid->addWidget(holder, row / 2, row % 2);
    return new TGestRange(e, up, down, minimum, maximum, step, 1);
}

void TFrmCnfProt101Mst::buildDesign()
{
    auto *outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(4, 4, 4, 4);
    PageControl = makeNamed<QTabWidget>(ClientArea(), QStringLiteral("PageControl"));
    outer->addWidget(PageControl);
    PageControl->addTab(buildParamsPage(), QStringLiteral("101 Params"));
    PageControl->addTab(buildModemPage(), QStringLiteral("Modem Params"));
    PageControl->addTab(buildPstnParamsPage(), QStringLiteral("PSTN Par.s"));
    PageControl->addTab(buildPstnRemotePage(), QStringLiteral("Remote"));
    PageControl->addTab(buildLineStatusPage(), QStringLiteral("Line Status"));
    PageControl->addTab(buildRemotePage(), QStringLiteral("Remote"));
    PageControl->addTab(buildLinkStatusPage(), QStringLiteral("Link Status"));
    PageControl->addTab(buildPointPage(kStartScan, "TabSheetStartScan", "FrameDataProcStartScan",
                                       "CheckBoxStartScan", QStringLiteral("TC Start Scan"),
                                       "TC Start Scan"),
                        QStringLiteral("Start Scan Command"));
    PageControl->addTab(buildPointPage(kStopScan, "TabSheetStopScan", "FrameDataProcStopScan",
                                       "CheckBoxStopScan", QStringLiteral("TC Stop Scan"),
                                       "TC Stop Scan"),
                        QStringLiteral("Stop Scan Command"));
    PageControl->addTab(buildPointPage(kScanState, "TabSheetScanState", "FrameDataTsScanState",
                                       "RBTsScan", {}, "Remote n.%1 scan state"),
                        QStringLiteral("Scan State"));
    PageControl->addTab(buildPointPage(kGeneralInterrogation, "TabSheetGI", "FrameDataProcGI",
                                       "CheckBoxGI", QStringLiteral("TC GI"), "TC GI"),
                        QStringLiteral("GI Command"));
    PageControl->addTab(buildPointPage(kClockSyncCommand, "TabSheetClockSync",
                                       "FrameDataProcClockSync", "CheckBoxClockSyncCmd",
                                       QStringLiteral("TC Clock Sync"), "TC Clock Sync"),
                        QStringLiteral("Clock Sync Command"));
    PageControl->addTab(buildPointPage(kTestCommand, "TabSheetTestCmd", "FrameDataProcTest",
                                       "CheckBoxTestCmd", QStringLiteral("TC Test"), "TC Test"),
                        QStringLiteral("Test Command"));
    PageControl->addTab(buildPointPage(kTestState, "TabSheetTestState", "FrameDataTsTest",
                                       "RBTsTest", {}, "Remote n.%1 test"),
                        QStringLiteral("Test State"));

    auto *buttons = new QHBoxLayout;
    outer->addLayout(buttons);
}

QWidget *TFrmCnfProt101Mst::buildParamsPage()
{
    auto *page = makeNamed<QWidget>(PageControl, QStringLiteral("TabSheet101Params"));
    auto *grid = new QGridLayout(page);
    int row = 0;
    auto add = [&](QLabel *l, QWidget *w) {
        l->setBuddy(w);
        grid->addWidget(l, row / 2, (row % 2) * 2);
        grid->addWidget(w, row / 2, (row % 2) * 2 + 1);
        ++row;
    };
    CBLinkProt =
        comboList(page, "CBLinkProt", {QStringLiteral("Unbalanced"), QStringLiteral("Balanced")});
    add(label(page, "LabelLinkProt", QStringLiteral("Data Link Procedure")), CBLinkProt);
    CBLinkAddrLen = comboList(page, "CBLinkAddrLen",
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    add(label(page, "LabelLinkAddrLen", QStringLiteral("Link Addr. Len.")), CBLinkAddrLen);
    ComboBoxDirBit = comboList(page, "ComboBoxDirBit", {QStringLiteral("0"), QStringLiteral("1")});
    LabelDirBit = label(page, "LabelDirBit", QStringLiteral("Direction Bit"));
    add(LabelDirBit, ComboBoxDirBit);
    CBCommAddrLen = comboList(page, "CBCommAddrLen", {QStringLiteral("1"), QStringLiteral("2")});
    add(label(page, "LabelCommAddrLen", QStringLiteral("Comm. Addr. Len.")), CBCommAddrLen);
    CBObjAddrLen =
        comboList(page, "CBObjAddrLen", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    add(label(page, "LabelObjAddrLen", QStringLiteral("Obj. Addr. Len.")), CBObjAddrLen);
    ComboBoxCauseLen = comboList(page, "ComboBoxCauseLen", {QStringLiteral("1"), QStringLiteral("2")});
    add(label(page, "LabelCauseLen", QStringLiteral("Cause Len.")), ComboBoxCauseLen);
    ComboBoxOrigAddr =
        comboList(page, "ComboBoxOrigAddr", {QStringLiteral("No"), QStringLiteral("Yes")});
    LabelOrigAddr = label(page, "LabelOrigAddr", QStringLiteral("Orig. Addr. Used"));
    add(LabelOrigAddr, ComboBoxOrigAddr);
    QStringList cycles;
    for (int half = 1; half <= 20; ++half)
        cycles << (half % 2 ? QStringLiteral("%1,5").arg(half / 2) : QString::number(half / 2));
    ComboBoxIECPollCycle = comboList(page, "ComboBoxIECPollCycle", cycles);
    add(label(page, "LabelIECPollCycle", QStringLiteral("Polling Cycle (s)")),
        ComboBoxIECPollCycle);
    EditGiTmo = edit(page, "EditGiTmo", 5);
    digitsOnly(EditGiTmo);
    add(label(page, "LabelGiTmo", QStringLiteral("TC Act_Term Tmo (s)")), EditGiTmo);
    ComboBoxLineType = comboList(page, "ComboBoxLineType", {});
    add(label(page, "LabelLineType", QStringLiteral("Line Type")), ComboBoxLineType);

    FrameBindElkan = new TFrameBindElkan(Database(), page);
    grid->addWidget(FrameBindElkan, (row + 1) / 2, 0, 1, 4);
    auto *switchGrid = new QGridLayout;
    m_switchTmo =
        spin(page, switchGrid, 0, "EditSWTmo", QStringLiteral("Switch Tmo [s]"), 60, 300, 1, 4);
    m_switchTmoRow = page->findChild<QWidget *>(QStringLiteral("EditSWTmoRow"));
    grid->addLayout(switchGrid, (row + 1) / 2 + 1, 0, 1, 2);
    grid->setRowStretch((row + 1) / 2 + 2, 1);

    connect(CBLinkProt, &QComboBox::activated, this, [this] { CBLinkProtChange(); });
    connect(CBLinkAddrLen, &QComboBox::activated, this, [this] { CBLinkAddrLenChange(); });
    connect(ComboBoxCauseLen, &QComboBox::currentIndexChanged, this,
            [this] { ComboBoxCauseLenChange(); });
    connect(FrameBindElkan, &CardPortFrame::cardChanged, this,
            [this] { FrameBindElkanComboBoxLineeChange(); });
    connect(FrameBindElkan, &CardPortFrame::portClicked, this,
            [this] { FrameBindElkanComboBoxLineeChange(); });
    connect(FrameBindElkan->ComboBoxTipoInt(), &QComboBox::currentIndexChanged, this,
            [this] { FrameBindElkanComboBoxTipoIntChange(); });
    return page;
}

QWidget *TFrmCnfProt101Mst::buildModemPage()
{
    auto *page = makeNamed<QWidget>(PageControl, QStringLiteral("TabSheetModem"));
    auto *v = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    v->addLayout(grid);
    m_nRetry = spin(page, grid, 0, "EditNRetry", QStringLiteral("Number of Retry"), 1, 10, 1, 4);
    m_txTout = spin(page, grid, 1, "EditRTxTout", QStringLiteral("Re-trasmission Tout (s)"), 10,
                    100, 10, 4);
    m_rtsTx =
        spin(page, grid, 2, "EditRTSTx", QStringLiteral("RTS-->Tx Delay (ms)"), 10, 500, 10, 4);
    m_txRts =
        spin(page, grid, 3, "EditTxRTS", QStringLiteral("Tx-->RTS Delay (ms)"), 10, 500, 10, 4);
    m_rtsRow = page->findChild<QWidget *>(QStringLiteral("EditRTSTxRow"));
    m_txRtsRow = page->findChild<QWidget *>(QStringLiteral("EditTxRTSRow"));
    auto *more = new QGridLayout;
    v->addLayout(more);
    LabelFxCarr = label(page, "LabelFxCarr", QStringLiteral("Fixed Carrier"));
    ComboBoxFxCarr = comboList(page, "ComboBoxFxCarr", {QStringLiteral("No"), QStringLiteral("Yes")});
    LabelPream = label(page, "LabelPream", QStringLiteral("Preamble"));
    ComboBoxPream = comboList(page, "ComboBoxPream", {QStringLiteral("No"), QStringLiteral("Yes")});
    LabelPream->hide();
    ComboBoxPream->hide();
    more->addWidget(LabelFxCarr, 0, 0);
    more->addWidget(ComboBoxFxCarr, 0, 1);
    more->addWidget(LabelPream, 0, 2);
    more->addWidget(ComboBoxPream, 0, 3);
    v->addStretch(1);
    return page;
}

QWidget *TFrmCnfProt101Mst::buildPstnParamsPage()
{
    auto *page = makeNamed<QWidget>(PageControl, QStringLiteral("TabSheetPstnParams"));
    auto *v = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    v->addLayout(grid);
    m_retryDelay =
        spin(page, grid, 0, "EditRetryDelay", QStringLiteral("Retry Delay (s)"), 10, 255, 1, 4);
    m_nRetryCall = spin(page, grid, 1, "EditNRetryCall", QStringLiteral("Max Retry"), 0, 255, 1, 4);
    m_tmaxConn =
        spin(page, grid, 2, "EditTmaxConn", QStringLiteral("Tmax Conn. (s)"), 10, 255, 1, 4);
    m_hangupTmo =
        spin(page, grid, 3, "EditHangupTmo", QStringLiteral("Hang-Up Tmo (s)"), 10, 120, 1, 4);
    m_tmaxCall = spin(page, grid, 4, "EditTmaxCall", QStringLiteral("Tmax Call (m)"), 1, 120, 1, 4);
    m_callDelay =
        spin(page, grid, 5, "EditCallDelay", QStringLiteral("Call Delay (s)"), 30, 240, 1, 4);

    auto *more = new QGridLayout;
    v->addLayout(more);
    auto *dcd = new QGroupBox(QStringLiteral("DCD"), page);
    dcd->setObjectName(QStringLiteral("GroupBoxDCD"));
    auto *dcdLayout = new QHBoxLayout(dcd);
    CheckBoxDCD =
        makeNamed<QCheckBox>(dcd, QStringLiteral("CheckBoxDCD"), QStringLiteral("DCD Present"));
    CheckBoxDCD->setChecked(true);
    dcdLayout->addWidget(CheckBoxDCD);
    more->addWidget(dcd, 0, 0, 2, 1);
    EditInitStr = edit(page, "EditInitStr", 48);
    EditInitStr->setText(QStringLiteral("AT"));
    EditDialStr = edit(page, "EditDialStr", 16);
    EditDialStr->setText(QStringLiteral("ATDT"));
    more->addWidget(label(page, "LabelInitStr", QStringLiteral("Init String")), 0, 1);
    more->addWidget(EditInitStr, 0, 2);
    more->addWidget(label(page, "LabelDialStr", QStringLiteral("Dial String")), 1, 1);
    more->addWidget(EditDialStr, 1, 2);
    ComboBoxPollCycle = comboList(page, "ComboBoxPollCycle",
                             {QStringLiteral("15'"), QStringLiteral("30'"), QStringLiteral("1h"),
                              QStringLiteral("2h"), QStringLiteral("4h"), QStringLiteral("8h"),
                              QStringLiteral("12h"), QStringLiteral("24h"), QStringLiteral("48h")});
    more->addWidget(label(page, "LabelPollCycle", QStringLiteral("Diagnostic Poll Cycle")), 2, 1);
    more->addWidget(ComboBoxPollCycle, 2, 2);
    auto *hangup = new QGroupBox(QStringLiteral("Hang-Up Mode"), page);
    hangup->setObjectName(QStringLiteral("RadioGroupHangup"));
    auto *hl = new QHBoxLayout(hangup);
    RBHangupDtr =
        makeNamed<QRadioButton>(hangup, QStringLiteral("RBHangupDtr"), QStringLiteral("DTR"));
    RBHangupEscape =
        makeNamed<QRadioButton>(hangup, QStringLiteral("RBHangupEscape"), QStringLiteral("Escape"));
    RBHangupEscape->setChecked(true);
    hl->addWidget(RBHangupDtr);
    hl->addWidget(RBHangupEscape);
    more->addWidget(hangup, 2, 0);
    CheckBoxSecProc = makeNamed<QCheckBox>(page, QStringLiteral("CheckBoxSecProc"),
                                           QStringLiteral("Security Procedure"));
    CheckBoxSecProc->setChecked(true);
    LabelSecProc = label(page, "LabelSecProc", QStringLiteral("Password"));
    EditSecProc = edit(page, "EditSecProc", 8);
    // A password is never shown as typed.
    EditSecProc->setEchoMode(QLineEdit::Password);
    EditSecProc->setText(defaultPassword());
    LabelSecProc->setBuddy(EditSecProc);
    more->addWidget(CheckBoxSecProc, 3, 0);
    more->addWidget(LabelSecProc, 3, 1);
    more->addWidget(EditSecProc, 3, 2);
    v->addStretch(1);
    connect(CheckBoxSecProc, &QCheckBox::toggled, this, [this] { CheckBoxSecProcClick(); });
    return page;
}

QWidget *TFrmCnfProt101Mst::buildPstnRemotePage()
{
    auto *page = makeNamed<QWidget>(PageControl, QStringLiteral("TabSheetPstnRemote"));
    auto *grid = new QGridLayout(page);
    LabelPstnRemote = label(page, "LabelPstnRemote", QStringLiteral("1"));
    ButtonPrevSlave = makeSpinButton(page, QStringLiteral("ButtonPrevSlave"), QStringLiteral("-"));
    ButtonNextSlave = makeSpinButton(page, QStringLiteral("ButtonNextSlave"), QStringLiteral("+"));
    ButtonAddPstnRemote =
        makeNamed<QPushButton>(page, QStringLiteral("ButtonAddPstnRemote"), QStringLiteral("Add"));
    ButtonDelPstnRemote = makeNamed<QPushButton>(page, QStringLiteral("ButtonDelPstnRemote"),
                                                 QStringLiteral("Delete"));
    auto *nav = new QHBoxLayout;
    nav->addWidget(label(page, "LabelPstnRemoteIndx", QStringLiteral("Remote Indx")));
    nav->addWidget(LabelPstnRemote);
    nav->addWidget(ButtonPrevSlave);
    nav->addWidget(ButtonNextSlave);
    nav->addWidget(ButtonAddPstnRemote);
    nav->addWidget(ButtonDelPstnRemote);
    nav->addStretch(1);
    grid->addLayout(nav, 0, 0, 1, 4);
    EditRtuName = edit(page, "EditRtuName", 34);
    EditNumtel = edit(page, "EditNumtel", 20);
    EditPstnLinkAddr = edit(page, "EditPstnLinkAddr", 3);
    EditPstnCommAddr = edit(page, "EditPstnCommAddr", 5);
    for (QLineEdit *e : {EditNumtel, EditPstnLinkAddr, EditPstnCommAddr})
        digitsOnly(e);
    grid->addWidget(label(page, "LabelRtuName", QStringLiteral("RTU Name")), 1, 0);
    grid->addWidget(EditRtuName, 1, 1);
    grid->addWidget(label(page, "LabelNumtel", QStringLiteral("Telephone Number")), 1, 2);
    grid->addWidget(EditNumtel, 1, 3);
    grid->addWidget(label(page, "LabelPstnLinkAddr", QStringLiteral("Link Address")), 2, 0);
    grid->addWidget(EditPstnLinkAddr, 2, 1);
    grid->addWidget(label(page, "LabelPstnCommAddr", QStringLiteral("Common Address")), 2, 2);
    grid->addWidget(EditPstnCommAddr, 2, 3);
    CheckBoxEoi = makeNamed<QCheckBox>(page, QStringLiteral("CheckBoxEoi"),
                                       QStringLiteral("End of Initialization"));
    CheckBoxTCCall =
        makeNamed<QCheckBox>(page, QStringLiteral("CheckBoxTCCall"), QStringLiteral("TC Call"));
    grid->addWidget(CheckBoxEoi, 3, 0, 1, 2);
    grid->addWidget(CheckBoxTCCall, 3, 2, 1, 2);
    FrameDataProcTCCall = new TFrameDataProc(Database(), page);
    FrameDataProcTCCall->setObjectName(QStringLiteral("FrameDataProcTCCall"));
    FrameDataProcTCCall->hide();
    grid->addWidget(FrameDataProcTCCall, 4, 0, 1, 4);
    grid->setRowStretch(5, 1);
    connect(ButtonPrevSlave, &QPushButton::clicked, this,
            [this] { guard([this] { ButtonPrevSlaveClick(); }); });
    connect(ButtonNextSlave, &QPushButton::clicked, this,
            [this] { guard([this] { ButtonNextSlaveClick(); }); });
    connect(ButtonAddPstnRemote, &QPushButton::clicked, this,
            [this] { guard([this] { ButtonAddPstnRemoteClick(); }); });
    connect(ButtonDelPstnRemote, &QPushButton::clicked, this,
            [this] { guard([this] { ButtonDelPstnRemoteClick(); }); });
    connect(CheckBoxTCCall, &QCheckBox::toggled, this, [this] { CheckBoxTCCallClick(); });
    connect(EditRtuName, &QLineEdit::textChanged, this, [this] { EditRtuNameChange(); });
    return page;
}

QWidget *TFrmCnfProt101Mst::buildLineStatusPage()
{
    auto *page = makeNamed<QWidget>(PageControl, QStringLiteral("TabSheetLineStatus"));
    auto *v = new QVBoxLayout(page);
    auto *box = new QGroupBox(QStringLiteral("Line Status"), page);
    box->setObjectName(QStringLiteral("GroupBoxLineStatus"));
    auto *h = new QHBoxLayout(box);
    RBLineNu =
        makeNamed<QRadioButton>(box, QStringLiteral("RBLineStatusNu"), QStringLiteral("Not Used"));
    RBLineUsed =
        makeNamed<QRadioButton>(box, QStringLiteral("RBLineStatusUsed"), QStringLiteral("Used"));
    RBLineWtt =
        makeNamed<QRadioButton>(box, QStringLiteral("RBLineStatusWtt"), QStringLiteral("Wtt"));
    RBLineNu->setChecked(true);
    for (QRadioButton *r : {RBLineNu, RBLineUsed, RBLineWtt}) {
        h->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                CheckBoxLineStatusClick();
        });
    }
    v->addWidget(box);
    FrameLineStatus = new TFrameDataProc(Database(), page);
    FrameLineStatus->setObjectName(QStringLiteral("FrameLineStatus"));
    FrameLineStatus->hide();
    v->addWidget(FrameLineStatus);
    v->addStretch(1);
    return page;
}

QWidget *TFrmCnfProt101Mst::buildRemotePage()
{
    auto *page = makeNamed<QWidget>(PageControl, QStringLiteral("TabSheetRemote"));
    auto *grid = new QGridLayout(page);
    LabelRemoteIndx = label(page, "LabelRemoteNumber", QStringLiteral("1"));
    Button2 = makeSpinButton(page, QStringLiteral("Button2"), QStringLiteral("-"));
    Button1 = makeSpinButton(page, QStringLiteral("Button1"), QStringLiteral("+"));
    BtAdd = makeNamed<QPushButton>(page, QStringLiteral("BtAdd"), QStringLiteral("Add"));
    BtDeleteRem =
        makeNamed<QPushButton>(page, QStringLiteral("BtDeleteRem"), QStringLiteral("Delete"));
    auto *nav = new QHBoxLayout;
    nav->addWidget(label(page, "LabelRemoteIndx", QStringLiteral("Remote Indx")));
    nav->addWidget(LabelRemoteIndx);
    nav->addWidget(Button2);
    nav->addWidget(Button1);
    nav->addWidget(BtAdd);
    nav->addWidget(BtDeleteRem);
    nav->addStretch(1);
    grid->addLayout(nav, 0, 0, 1, 4);
    LabelDataLinkAddr = label(page, "LabelDataLinkAddr", QStringLiteral("Link Address"));
    EditDataLinkAddr = edit(page, "EditDataLinkAddr");
    LabelCommAddr = label(page, "LabelCommonAddr", QStringLiteral("Common Address"));
    EditCommAddr = edit(page, "EditCommonAddr");
    grid->addWidget(LabelDataLinkAddr, 1, 0);
    grid->addWidget(EditDataLinkAddr, 1, 1);
    grid->addWidget(LabelCommAddr, 1, 2);
    grid->addWidget(EditCommAddr, 1, 3);
    auto *cp56 = makeNamed<QComboBox>(page, QStringLiteral("ComboBoxTimeStamp"));
    cp56->addItems({QStringLiteral("Time Stamp CP56"), QStringLiteral("Time Stamp CP24")});
    cp56->setEnabled(false);
    grid->addWidget(cp56, 2, 0, 1, 2);

    m_gatewayBox = new QWidget(page);
    m_gatewayBox->setObjectName(QStringLiteral("PanelGateway"));
    auto *gw = new QGridLayout(m_gatewayBox);
    gw->setContentsMargins(0, 0, 0, 0);
    auto *proxy = new QGroupBox(QStringLiteral("Gateway/Proxy"), m_gatewayBox);
    proxy->setObjectName(QStringLiteral("RadioGroupProxy"));
    auto *pl = new QHBoxLayout(proxy);
    RBGateway =
        makeNamed<QRadioButton>(proxy, QStringLiteral("RBGateway"), QStringLiteral("Gateway"));
    RBProxy = makeNamed<QRadioButton>(proxy, QStringLiteral("RBProxy"), QStringLiteral("Proxy"));
    RBGateway->setChecked(true);
    pl->addWidget(RBGateway);
    pl->addWidget(RBProxy);
    CheckBoxSubRtus = makeNamed<QCheckBox>(m_gatewayBox, QStringLiteral("CheckBoxSubRtus"),
                                           QStringLiteral("With Sub Rtus"));
    CheckBoxClockSync = makeNamed<QCheckBox>(m_gatewayBox, QStringLiteral("CheckBoxClockSync"),
                                             QStringLiteral("Clock Sync"));
    gw->addWidget(proxy, 0, 0, 2, 1);
    gw->addWidget(CheckBoxSubRtus, 0, 1);
    gw->addWidget(CheckBoxClockSync, 1, 1);
    grid->addWidget(m_gatewayBox, 3, 0, 1, 4);

    m_fileTransferBox = new QWidget(page);
    m_fileTransferBox->setObjectName(QStringLiteral("PanelFileTransfer"));
    auto *ft = new QGridLayout(m_fileTransferBox);
    ft->setContentsMargins(0, 0, 0, 0);
    CheckBoxFileTrans = makeNamed<QCheckBox>(m_fileTransferBox, QStringLiteral("CheckBoxFileTrans"),
                                             QStringLiteral("File transfer active"));
    CheckBoxConfClockSync =
        makeNamed<QCheckBox>(m_fileTransferBox, QStringLiteral("CheckBoxConfClockSync"),
                             QStringLiteral("Time syncronization at specific address"));
    LabelComtradeDescr = label(m_fileTransferBox, "LabelComtradeDescr",
                               QStringLiteral("Remote Comtrade Description"));
    EditComtradeDescr = edit(m_fileTransferBox, "EditComtradeDescr", 50);
    ft->addWidget(CheckBoxFileTrans, 0, 0);
    ft->addWidget(CheckBoxConfClockSync, 0, 1);
    ft->addWidget(LabelComtradeDescr, 1, 0);
    ft->addWidget(EditComtradeDescr, 1, 1);
    auto *tmoGrid = new QGridLayout;
    m_tmoFTransf = spin(m_fileTransferBox, tmoGrid, 0, "EditTmoFTransf",
                        QStringLiteral("Timeout file transfer (s)"), 5, 255, 1, 3);
    LabelTmoFTransf = m_fileTransferBox->findChild<QLabel *>(QStringLiteral("LabelTmoFTransf"));
    digitsOnly(m_fileTransferBox->findChild<QLineEdit *>(QStringLiteral("EditTmoFTransf")));
    ft->addLayout(tmoGrid, 2, 0, 1, 2);
    grid->addWidget(m_fileTransferBox, 4, 0, 1, 4);
    grid->setRowStretch(5, 1);

    connect(Button1, &QPushButton::clicked, this, [this] { guard([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guard([this] { Button2Click(); }); });
    connect(BtAdd, &QPushButton::clicked, this, [this] { guard([this] { BtAddClick(); }); });
    connect(BtDeleteRem, &QPushButton::clicked, this,
            [this] { guard([this] { BtDeleteRemClick(); }); });
    connect(RBGateway, &QRadioButton::toggled, this, [this] { RadioGroupProxyClick(); });
    connect(CheckBoxFileTrans, &QCheckBox::toggled, this, [this] { CheckBoxFileTransClick(); });
    connect(EditDataLinkAddr, &QLineEdit::textChanged, this, [this] { EditDataLinkAddrChange(); });
    return page;
}

QWidget *TFrmCnfProt101Mst::buildLinkStatusPage()
{
    auto *page = makeNamed<QWidget>(PageControl, QStringLiteral("TabSheetLinkStatus"));
    auto *v = new QVBoxLayout(page);
    auto *nav = new QHBoxLayout;
    LabelLinkRemote = label(page, "LabelLinkRemote", QStringLiteral("1"));
    ButtonPrevSlaveLink =
        makeSpinButton(page, QStringLiteral("ButtonPrevSlaveLink"), QStringLiteral("-"));
    ButtonNextSlaveLink =
        makeSpinButton(page, QStringLiteral("ButtonNextSlaveLink"), QStringLiteral("+"));
    EditRtuNameLink = edit(page, "EditRtuNameLink");
    EditRtuNameLink->setReadOnly(true);
    nav->addWidget(label(page, "LabelLinkRemoteIndx", QStringLiteral("Remote Indx")));
    nav->addWidget(LabelLinkRemote);
    nav->addWidget(ButtonPrevSlaveLink);
    nav->addWidget(ButtonNextSlaveLink);
    nav->addWidget(EditRtuNameLink);
    nav->addStretch(1);
    v->addLayout(nav);
    auto *box = new QGroupBox(QStringLiteral("Link Status"), page);
    box->setObjectName(QStringLiteral("GroupBoxLinkStatus"));
    auto *h = new QHBoxLayout(box);
    RBTsLinkNu =
        makeNamed<QRadioButton>(box, QStringLiteral("RBTsLinkNu"), QStringLiteral("Not Used"));
    RBTsLinkUsed =
        makeNamed<QRadioButton>(box, QStringLiteral("RBTsLinkUsed"), QStringLiteral("Used"));
    RBTsLinkWtt =
        makeNamed<QRadioButton>(box, QStringLiteral("RBTsLinkWtt"), QStringLiteral("Wtt"));
    RBTsLinkNu->setChecked(true);
    for (QRadioButton *r : {RBTsLinkNu, RBTsLinkUsed, RBTsLinkWtt}) {
        h->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RBTsLinkNuClick();
        });
    }
    v->addWidget(box);
    FrameDataTsLink = new TFrameDataProc(Database(), page);
    FrameDataTsLink->setObjectName(QStringLiteral("FrameDataTsLink"));
    FrameDataTsLink->hide();
    v->addWidget(FrameDataTsLink);
    v->addStretch(1);
    connect(ButtonPrevSlaveLink, &QPushButton::clicked, this,
            [this] { guard([this] { ButtonPrevSlaveClick(); }); });
    connect(ButtonNextSlaveLink, &QPushButton::clicked, this,
            [this] { guard([this] { ButtonNextSlaveClick(); }); });
    return page;
}

QWidget *TFrmCnfProt101Mst::buildPointPage(MasterPoint point, const char *pageName,
                                           const char *frameName, const char *control,
                                           const QString &caption, const char *description)
{
    PointTab &t = m_points[point];
    t.description = description;
    auto *page = makeNamed<QWidget>(PageControl, QLatin1String(pageName));
    t.page = page;
    auto *v = new QVBoxLayout(page);
    auto *nav = new QHBoxLayout;
    t.remoteNumber = makeNamed<QLabel>(
        page, QStringLiteral("LabelRemNum") + QLatin1String(pageName + 8), QStringLiteral("1"));
    t.prev = makeSpinButton(page, QStringLiteral("ButtonPrev") + QLatin1String(pageName + 8),
                            QStringLiteral("-"));
    t.next = makeSpinButton(page, QStringLiteral("ButtonNext") + QLatin1String(pageName + 8),
                            QStringLiteral("+"));
    t.linkCopyLabel =
        makeNamed<QLabel>(page, QStringLiteral("LabelLinkCopy") + QLatin1String(pageName + 8),
                          QStringLiteral("Link Address"));
    t.linkCopy = edit(page, (std::string("EditLinkCopy") + (pageName + 8)).c_str());
    t.linkCopy->setReadOnly(true);
    t.linkCopy->setMaximumWidth(80);
    nav->addWidget(makeNamed<QLabel>(page,
                                     QStringLiteral("LabelRemIndx") + QLatin1String(pageName + 8),
                                     QStringLiteral("Remote Indx")));
    nav->addWidget(t.remoteNumber);
    nav->addWidget(t.prev);
    nav->addWidget(t.next);
    nav->addWidget(t.linkCopyLabel);
    nav->addWidget(t.linkCopy);
    nav->addStretch(1);
    v->addLayout(nav);
    if (!caption.isEmpty()) {
        t.box = makeNamed<QCheckBox>(page, QLatin1String(control), caption);
        v->addWidget(t.box);
        connect(t.box, &QCheckBox::toggled, this, [this, point] { pointControlClick(point); });
    } else {
        auto *box = new QGroupBox(page);
        box->setObjectName(QStringLiteral("GroupBox") + QLatin1String(control));
        auto *h = new QHBoxLayout(box);
        const QString base = QLatin1String(control);
        t.nu =
            makeNamed<QRadioButton>(box, base + QStringLiteral("Nu"), QStringLiteral("Not Used"));
        t.used =
            makeNamed<QRadioButton>(box, base + QStringLiteral("Used"), QStringLiteral("Used"));
        t.wtt = makeNamed<QRadioButton>(box, base + QStringLiteral("Wtt"), QStringLiteral("Wtt"));
        t.nu->setChecked(true);
        for (QRadioButton *r : {t.nu, t.used, t.wtt}) {
            h->addWidget(r);
            connect(r, &QRadioButton::toggled, this, [this, point](bool on) {
                if (on)
                    pointControlClick(point);
            });
        }
        v->addWidget(box);
    }
    if (point == kTestCommand) {
        auto *grid = new QGridLayout;
        m_cycleTest = spin(page, grid, 0, "EditCycleTestCmd",
                           QStringLiteral("Cycle Time (0-60 min)"), 0, 60, 1, 0);
        v->addLayout(grid);
    }
    t.frame = new TFrameDataProc(Database(), page);
    t.frame->setObjectName(QLatin1String(frameName));
    t.frame->hide();
    v->addWidget(t.frame);
    v->addStretch(1);
    connect(t.next, &QPushButton::clicked, this, [this] { guard([this] { Button1Click(); }); });
    connect(t.prev, &QPushButton::clicked, this, [this] { guard([this] { Button2Click(); }); });
    return page;
}

void TFrmCnfProt101Mst::bindParams()
{
    static constexpr Binding kKey[] = {
        {nullptr, u"",
         member<&TFrmCnfProt101Mst::LineIdText, &TFrmCnfProt101Mst::KeepLineId>("ID_PROT")}};
    BindControls(kParms101Mst, kBindings);
    BindControls(kParms101Mst, kKey);
    using Form = TFrmCnfProt101Mst;
    static constexpr Binding kRuled[] = {
        {"ComboBoxDirBit", u"", untracked(withDefault(yesNo("DIR_BIT"), "-1"))},
        // Read and written only while the cause length is 2; otherwise the stored value stays.
        {"ComboBoxOrigAddr", u"",
         untracked(withDefault(onlyWhile<&Form::CauseLenIsTwo>(yesNo("ORIG_ADDR_USED"), nullptr),
                               "0"))},
        {nullptr, u"",
         withDefault(member<&Form::ModemTypeText, &Form::ShowModemType>("MODEM_TYPE"), "0")},
        {"EditSecProc", u"", untracked(onlyWhile(text("PASSWORD"), "CheckBoxSecProc"))},
        {nullptr, u"",
         withDefault(member<&Form::LineStatusText, &Form::KeepLineStatus>("TS_LINE_STATUS_PSTN"),
                     "0")},
    };
    BindControls(kParms101Mst, kRuled);
}

bool TFrmCnfProt101Mst::CauseLenIsTwo() const
{
    return ComboBoxCauseLen->currentText() == QLatin1String("2");
}

// The line-type list of a PSTN line starts at modem type 1.
QString TFrmCnfProt101Mst::ModemTypeText()
{
    const int i = ComboBoxLineType->currentIndex();
    return QString::number(m_pstnLine ? i + 1 : std::max(i, 0));
}

void TFrmCnfProt101Mst::ShowModemType(const QString &t)
{
    const int v = int(trimmedNumber(t));
    const int i = m_pstnLine ? v - 1 : v;
    ComboBoxLineType->setCurrentIndex(i >= 0 && i < ComboBoxLineType->count() ? i : -1);
}

QString TFrmCnfProt101Mst::LineStatusText()
{
    return QString::number(m_lineStatusIndex);
}

void TFrmCnfProt101Mst::KeepLineStatus(const QString &t)
{
    m_lineStatusIndex = int(trimmedNumber(t));
}

// --- load --------------------------------------------------------------------------------

QString TFrmCnfProt101Mst::GetSelectSql() const
{
    const QString whole = Tfrm_base_db_table::GetSelectSql();
    const qsizetype order = whole.lastIndexOf(QLatin1String(" ORDER BY"));
    return (order < 0 ? whole : whole.left(order)) + QStringLiteral(" WHERE ID_PROT = ") +
           QString::number(m_lineId);
}

void TFrmCnfProt101Mst::presetControls(bool newRow)
{
    CBLinkProt->setCurrentIndex(0);
    EditGiTmo->setText(QStringLiteral("10"));
    const bool l103 = is103();
    CBLinkAddrLen->setCurrentIndex(l103 ? 1 : 2);
    ComboBoxCauseLen->setCurrentIndex(0);
    CBCommAddrLen->setCurrentIndex(l103 ? 0 : 1);
    for (QComboBox *c : {CBLinkProt, CBLinkAddrLen, ComboBoxCauseLen, CBCommAddrLen, CBObjAddrLen})
        c->setEnabled(!l103);
    ComboBoxDirBit->setVisible(!l103);
    LabelDirBit->setVisible(!l103);
    CBLinkProtChange();
    CBObjAddrLen->setCurrentIndex(1);
    ComboBoxDirBit->setCurrentIndex(1);
    ComboBoxOrigAddr->setCurrentIndex(0);
    ComboBoxFxCarr->setCurrentIndex(1);
    ComboBoxPream->setCurrentIndex(0);
    ComboBoxLineType->setCurrentIndex(0);
    ComboBoxIECPollCycle->setCurrentIndex(0);
    CheckBoxDCD->setChecked(true);
    m_lineStatusIndex = 0;
    if (!newRow)
        return;
    // A line without a parameter row yet starts from these.
    EditInitStr->setText(QStringLiteral("AT"));
    EditDialStr->setText(QStringLiteral("ATDT"));
    ComboBoxPollCycle->setCurrentIndex(7);
    m_retryDelay->SetValue(30);
    m_nRetryCall->SetValue(3);
    m_tmaxConn->SetValue(60);
    m_tmaxCall->SetValue(10);
    m_callDelay->SetValue(30);
    for (TGestRange *r : {m_nRetry, m_txTout, m_rtsTx, m_txRts, m_hangupTmo, m_switchTmo})
        r->SetValue(r->minimum());
    if (l103) {
        m_nRetry->SetValue(3);
        m_switchTmo->SetValue(120);
    }
    if (m_pstnLine)
        FrameBindElkan->ComboBoxParity()->setCurrentIndex(0);
    RBHangupEscape->setChecked(true);
    CheckBoxSecProc->setChecked(true);
    EditSecProc->setText(defaultPassword());
}

void TFrmCnfProt101Mst::LoadProtocol(long long lineId, int lineType)
{
    m_lineId = lineId;
    m_type = lineType;
    // The dial-up tabs follow the stored TYPE, whatever the hub passed.
    const int stored =
        int(Database().scalar("SELECT TYPE FROM PROTOCOLS WHERE ID = ?", {lineId}).toInt());
    if (stored == 3 || stored == 14 || stored == 17)
        m_type = stored;
    m_pstnLine = m_type == 14;

    FrameBindElkan->CheckBoxBackup()->hide();
    std::set<int> cards;
    if (m_type == 17) {
        setWindowTitle(QStringLiteral("Protocol IEC870-103 Parameters"));
        PageControl->setTabText(kPageParams, QStringLiteral("103 Params"));
        cards = {33, 35};
    } else {
        setWindowTitle(m_pstnLine ? QStringLiteral("Protocol IEC870-101 PSTN Parameters")
                                  : QStringLiteral("Protocol IEC870-101 Parameters"));
        cards = m_pstnLine ? std::set<int>{18, 27} : std::set<int>{18, 27, 29, 31};
    }
    m_gatewayBox->setVisible(m_type == 3);
    m_fileTransferBox->setVisible(m_type == 17);
    FrameBindElkan->LoadBinding(lineId, cards, m_pstnLine);
    if (!FrameBindElkan->GetSelectedBoardId()) {
        FrameBindElkan->ComboBoxParity()->setCurrentIndex(1);
        if (m_type != 17)
            FrameBindElkan->ComboBoxBaud()->setCurrentIndex(11);
    }

    ComboBoxLineType->clear();
    if (m_pstnLine)
        ComboBoxLineType->addItems({LoadMessage(2100), LoadMessage(2101), LoadMessage(2102)});
    else
        ComboBoxLineType->addItem(LoadMessage(2103));
    ComboBoxLineType->setEnabled(m_pstnLine);

    for (int p = 0; p < PageControl->count(); ++p) {
        bool shown = p == kPageParams || p == kPageModem;
        if (m_pstnLine)
            shown = shown || p == kPagePstnParams || p == kPagePstnRemote || p == kPageLineStatus ||
                    p == kPageLinkStatus;
        else if (m_type == 3)
            shown = shown || p == kPageRemote || p >= kPageStartScan;
        else
            shown = shown || p == kPageRemote;
        PageControl->setTabVisible(p, shown);
    }
    presetControls(false);
    LoadSingleRow();
}

void TFrmCnfProt101Mst::AfterLoadRecord()
{
    if (CurrentKeyText().isEmpty())
        presetControls(true);
    ComboBoxCauseLenChange();
    CheckBoxSecProcClick();
    // The line status point: one that no longer exists is dropped.
    if (m_lineStatusIndex != 0 && !FrameLineStatus->LoadPoint(m_lineStatusIndex))
        m_lineStatusIndex = 0;
    {
        QRadioButton *r = m_lineStatusIndex == 0             ? RBLineNu
                          : FrameLineStatus->GetTimeTagged() ? RBLineWtt
                                                             : RBLineUsed;
        r->setChecked(true);
        FrameLineStatus->setVisible(m_lineStatusIndex != 0);
    }
    if (m_pstnLine) {
        LoadPstnRemotes();
        ShowPstnRemote(m_pstnCurrent);
    } else {
        LoadRemotes();
        EnableRemoteControls(m_live > 0);
        ShowRemote(m_current);
    }
    CBLinkAddrLenChange();
    ComboBoxDirBit->setEnabled(balanced() && !is103());
    FrameBindElkanComboBoxTipoIntChange();
    FrameBindElkanComboBoxLineeChange();
}

void TFrmCnfProt101Mst::LoadRemotes()
{
    m_slots.assign(kSlots, TRemote101Master{});
    m_current = -1;
    m_live = 0;
    m_deletedCount = 0;
    const bool l103 = is103();
    platform::db::Statement st = Database().prepare(
        l103 ? "SELECT RTU_INDX, LINK_ADDR, COMM_ADDR, EOI, SELECT_RESP, EXECUTE_RESP, "
               "TIME_SYNC_RESP, COMTRADE_TRANSF_ACTIVE, CONF_CLOCK_SYNC, COMTRADE_DESCR, "
               "TMO_FTRANSF FROM FRONTEND_103_MST WHERE LINE_ID = ? ORDER BY RTU_INDX"
             : "SELECT RTU_INDX, LINK_ADDR, COMM_ADDR, EOI, SELECT_RESP, EXECUTE_RESP, "
               "TIME_SYNC_RESP, ROUTER, HAS_SUBRTUS, CLOCK_SYNC, ID_TC_START_SCAN, "
               "ID_TC_STOP_SCAN, ID_TS_SCAN_STATE, ID_TC_GEN_INT, ID_TC_CLOCK_SYNC, ID_TC_TEST, "
               "ID_TS_TEST, CYCLE_TC_TEST FROM FRONTEND_101_MST WHERE LINE_ID = ? "
               "ORDER BY RTU_INDX");
    st.bindAll({m_lineId});
    while (st.step()) {
        const long long index = st.column(0).toInt();
        // Rows outside the 32 slots have no place in the form and are left as they are.
        if (index < 1 || index > kSlots)
            continue;
        TRemote101Master &s = m_slots[index - 1];
        s.inDatabase = true;
        s.linkAddr = s.linkAddrLoaded = QString::number(st.column(1).toInt());
        s.commAddr = s.commAddrLoaded = QString::number(st.column(2).toInt());
        s.eoi = int(st.column(3).toInt());
        s.selectResp = int(st.column(4).toInt());
        s.executeResp = int(st.column(5).toInt());
        s.timeSyncResp = int(st.column(6).toInt());
        if (l103) {
            s.fileTransfer = st.column(7).toInt() != 0;
            s.clockSyncAtAddr = st.column(8).toInt() != 0;
            s.comtradeDescr = QString::fromStdString(st.column(9).toText());
            s.tmoFileTransfer = int(st.column(10).toInt());
        } else {
            s.proxy = st.column(7).toInt() != 0;
            s.subRtus = st.column(8).toInt() != 0;
            s.clockSync = st.column(9).toInt() != 0;
            for (int p = 0; p < kMasterPoints; ++p)
                s.points[p] = int(st.column(10 + p).toInt());
            s.cycleTest = int(st.column(17).toInt());
        }
        ++m_live;
        if (m_current < 0)
            m_current = int(index - 1);
    }
}

void TFrmCnfProt101Mst::LoadPstnRemotes()
{
    m_pstn.clear();
    m_pstnRemoved.clear();
    platform::db::Statement st = Database().prepare(
        "SELECT RTU_INDX, TELEPHON_NUMBER, LINK_ADDR, COMM_ADDR, ID_TC_CALL, EOI, "
        "ID_TS_CALL_ALARM FROM FRONTEND_101_PSTN WHERE LINE_ID = ? ORDER BY rowid");
    st.bindAll({m_lineId});
    while (st.step()) {
        TFrontEndsParms r;
        // The plant's remote table has no column for the RTU name: it lives in the form only.
        r.rtuIndex = int(st.column(0).toInt());
        r.telephone = r.telephoneLoaded = QString::fromStdString(st.column(1).toText());
        const long long link = st.column(2).toInt();
        r.linkAddr = link == 0 ? QString() : QString::number(link);
        r.commAddr = QString::number(st.column(3).toInt());
        r.tcCall = int(st.column(4).toInt());
        r.eoi = st.column(5).toInt() != 0;
        r.linkStatus = int(st.column(6).toInt());
        r.inDatabase = true;
        m_pstn.push_back(r);
    }
    m_pstnCurrent = 0;
}

// --- handlers that keep the controls consistent -------------------------------------------

bool TFrmCnfProt101Mst::balanced() const
{
    return CBLinkProt->currentIndex() == 1;
}

int TFrmCnfProt101Mst::linkAddrLength() const
{
    return std::max(CBLinkAddrLen->currentIndex(), 0);
}

void TFrmCnfProt101Mst::CheckBoxSecProcClick()
{
    LabelSecProc->setEnabled(CheckBoxSecProc->isChecked());
    EditSecProc->setEnabled(CheckBoxSecProc->isChecked());
}

void TFrmCnfProt101Mst::ComboBoxCauseLenChange()
{
    const bool two = ComboBoxCauseLen->currentText() == QLatin1String("2");
    LabelOrigAddr->setVisible(two);
    ComboBoxOrigAddr->setVisible(two);
}

void TFrmCnfProt101Mst::CBLinkProtChange()
{
    ComboBoxDirBit->setEnabled(balanced());
    CBLinkAddrLenChange();
}

void TFrmCnfProt101Mst::CBLinkAddrLenChange()
{
    const bool shown = linkAddrLength() != 0;
    LabelDataLinkAddr->setVisible(shown);
    EditDataLinkAddr->setVisible(shown);
    for (PointTab &t : m_points) {
        t.linkCopy->setVisible(shown);
        t.linkCopyLabel->setVisible(shown);
    }
    m_cycleTest->SetVisible(shown);
}

void TFrmCnfProt101Mst::FrameBindElkanComboBoxLineeChange()
{
    const int type = FrameBindElkan->GetSelectedBoardType();
    m_switchTmoRow->setVisible((type == 29 || type == 31 || type == 35) &&
                               FrameBindElkan->IsPortChosen(0));
}

void TFrmCnfProt101Mst::FrameBindElkanComboBoxTipoIntChange()
{
    const int i = FrameBindElkan->ComboBoxTipoInt()->currentIndex();
    const bool hide = m_pstnLine || (is103() ? i == 0 : (i == 1 || i == 2));
    for (QWidget *w : {static_cast<QWidget *>(LabelFxCarr), static_cast<QWidget *>(ComboBoxFxCarr),
                       m_rtsRow, m_txRtsRow})
        w->setVisible(!hide);
    if (hide)
        ComboBoxFxCarr->setCurrentIndex(1);
}

void TFrmCnfProt101Mst::RadioGroupProxyClick()
{
    const bool gateway = RBGateway->isChecked();
    CheckBoxSubRtus->setVisible(gateway);
    CheckBoxClockSync->setVisible(gateway);
}

void TFrmCnfProt101Mst::CheckBoxFileTransClick()
{
    const bool on = CheckBoxFileTrans->isChecked() && CheckBoxFileTrans->isEnabled();
    LabelComtradeDescr->setEnabled(on);
    EditComtradeDescr->setEnabled(on);
    m_tmoFTransf->SetEnabled(on);
}

void TFrmCnfProt101Mst::EditDataLinkAddrChange()
{
    for (PointTab &t : m_points)
        t.linkCopy->setText(EditDataLinkAddr->text());
}

void TFrmCnfProt101Mst::EditRtuNameChange()
{
    EditRtuNameLink->setText(EditRtuName->text());
}

bool TFrmCnfProt101Mst::pointActive(MasterPoint point) const
{
    const PointTab &t = m_points[point];
    return t.box ? t.box->isChecked() : (t.used->isChecked() || t.wtt->isChecked());
}

void TFrmCnfProt101Mst::pointControlClick(MasterPoint point)
{
    PointTab &t = m_points[point];
    const bool active = pointActive(point);
    t.frame->setVisible(active);
    if (point == kTestCommand)
        m_cycleTest->SetEnabled(active);
    if (!active || m_current < 0)
        return;
    int &index = m_slots[m_current].points[point];
    const bool state = t.box == nullptr;
    if (index == 0) {
        const QString description = state ? QString::fromLatin1(t.description).arg(m_current + 1)
                                          : QString::fromLatin1(t.description);
        index = t.frame->NewPoint(state ? QStringLiteral("SINGLEPOINTINFORMATION")
                                        : QStringLiteral("SINGLECOMMAND"),
                                  state && t.wtt->isChecked(),
                                  state ? kOwnerRemotePoint : kOwnerRemoteCommand, description);
        t.frame->LoadPoint(index);
    }
    if (state)
        t.frame->SetTimeTagged(t.wtt->isChecked());
}

void TFrmCnfProt101Mst::CheckBoxTCCallClick()
{
    const bool on = CheckBoxTCCall->isChecked();
    FrameDataProcTCCall->setVisible(on);
    if (!on || m_pstnCurrent >= int(m_pstn.size()))
        return;
    TFrontEndsParms &r = m_pstn[m_pstnCurrent];
    if (r.tcCall == 0) {
        r.tcCall = FrameDataProcTCCall->NewPoint(
            QStringLiteral("SINGLECOMMAND"), false, kOwnerRemoteCommand,
            QStringLiteral("TC Call remote %1").arg(r.rtuIndex));
        FrameDataProcTCCall->LoadPoint(r.tcCall);
    }
}

void TFrmCnfProt101Mst::RBTsLinkNuClick()
{
    const bool on = !RBTsLinkNu->isChecked();
    FrameDataTsLink->setVisible(on);
    if (!on || m_pstnCurrent >= int(m_pstn.size()))
        return;
    TFrontEndsParms &r = m_pstn[m_pstnCurrent];
    if (r.linkStatus == 0) {
        r.linkStatus = FrameDataTsLink->NewPoint(
            QStringLiteral("SINGLEPOINTINFORMATION"), RBTsLinkWtt->isChecked(), kOwnerRemotePoint,
            QStringLiteral("Remote n.%1 connected").arg(r.rtuIndex));
        FrameDataTsLink->LoadPoint(r.linkStatus);
    }
    FrameDataTsLink->SetTimeTagged(RBTsLinkWtt->isChecked());
}

void TFrmCnfProt101Mst::CheckBoxLineStatusClick()
{
    const bool on = !RBLineNu->isChecked();
    FrameLineStatus->setVisible(on);
    if (!on) {
        if (m_lineStatusIndex != 0) {
            FrameLineStatus->MarkPointDeleted(m_lineStatusIndex);
            m_lineStatusIndex = 0;
        }
        return;
    }
    if (m_lineStatusIndex == 0) {
        m_lineStatusIndex = FrameLineStatus->NewPoint(QStringLiteral("SINGLEPOINTINFORMATION"),
                                                      RBLineWtt->isChecked(), kOwnerLinePoint,
                                                      QStringLiteral("Modem failure"));
        FrameLineStatus->LoadPoint(m_lineStatusIndex);
    }
    FrameLineStatus->SetTimeTagged(RBLineWtt->isChecked());
}

// --- remotes: show, store, navigate -------------------------------------------------------

void TFrmCnfProt101Mst::refuse(int message, const QString &suffix, QWidget *focus)
{
    platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(message) + suffix);
    if (focus)
        focus->setFocus();
    throw platform::SilentAbort();
}

void TFrmCnfProt101Mst::showPage(int page)
{
    PageControl->setCurrentIndex(page);
}

void TFrmCnfProt101Mst::ShowRemote(int slot)
{
    const QString number = QString::number(m_live == 0 || slot < 0 ? 1 : slot + 1);
    LabelRemoteIndx->setText(number);
    for (PointTab &t : m_points)
        t.remoteNumber->setText(number);
    if (slot < 0)
        return;
    const TRemote101Master s = m_slots[slot];
    EditDataLinkAddr->setText(s.linkAddr);
    EditCommAddr->setText(s.commAddr);
    if (is103()) {
        CheckBoxFileTrans->setChecked(s.fileTransfer);
        CheckBoxConfClockSync->setChecked(s.clockSyncAtAddr);
        EditComtradeDescr->setText(s.comtradeDescr);
        m_tmoFTransf->SetValue(s.tmoFileTransfer);
        CheckBoxFileTransClick();
        return;
    }
    (s.proxy ? RBProxy : RBGateway)->setChecked(true);
    CheckBoxSubRtus->setChecked(s.subRtus);
    CheckBoxClockSync->setChecked(s.clockSync);
    ShowRemotePoints(slot);
}

void TFrmCnfProt101Mst::ShowRemotePoints(int slot)
{
    TRemote101Master &s = m_slots[slot];
    for (int p = 0; p < kMasterPoints; ++p) {
        PointTab &t = m_points[p];
        int &index = s.points[p];
        // A point that is gone leaves the remote without it.
        if (index != 0 && !t.frame->LoadPoint(index))
            index = 0;
        if (index == 0)
            t.frame->LoadPoint(0);
        if (t.box)
            t.box->setChecked(index != 0);
        else
            (index == 0 ? t.nu : t.frame->GetTimeTagged() ? t.wtt : t.used)->setChecked(true);
        t.frame->setVisible(index != 0);
    }
    if (s.points[kTestCommand] == 0)
        s.cycleTest = 0;
    m_cycleTest->SetValue(s.cycleTest);
    m_cycleTest->SetEnabled(s.points[kTestCommand] != 0);
}

void TFrmCnfProt101Mst::StoreRemote(int slot)
{
    const bool l103 = is103();
    const int length = linkAddrLength();
    // On a 103 line a refusal also brings the edit concerned to the front.
    auto fail = [&](int message, QWidget *focus) {
        if (l103)
            showPage(kPageRemote);
        refuse(message, {}, l103 ? focus : nullptr);
    };
    const QString link = EditDataLinkAddr->text().trimmed();
    const QString common = EditCommAddr->text().trimmed();
    if (length != 0) {
        if (link.isEmpty())
            fail(kMsgLinkNull, EditDataLinkAddr);
        const std::optional<long long> v = WholeNumber::parse(link, 1, length == 1 ? 254 : 65534);
        if (length == 1 && !v)
            fail(kMsgLink254, EditDataLinkAddr);
        if (length == 2 && !v)
            fail(kMsgLink65534, EditDataLinkAddr);
    }
    if (!common.isEmpty()) {
        const bool one = CBCommAddrLen->currentText() == QLatin1String("1");
        const std::optional<long long> v = WholeNumber::parse(common, 0, one ? 255 : 65535);
        if (one && !v)
            fail(kMsgCommon255, EditCommAddr);
        if (!one && !v)
            fail(kMsgCommon65535, EditCommAddr);
    } else if (!(l103 && balanced() && length == 0)) {
        fail(kMsgCommonNull, EditCommAddr);
    }
    if (l103 && CheckBoxFileTrans->isChecked()) {
        if (EditComtradeDescr->text().isEmpty()) {
            ShowErrorMessage(kMsgComtrade, this);
            throw platform::SilentAbort();
        }
        if (!m_tmoFTransf->IsValid()) {
            ShowErrorMessage(kMsgFileTimeout, this);
            throw platform::SilentAbort();
        }
    }
    if (slot < 0 || common.isEmpty() || m_slots[slot].commAddr.isEmpty())
        return;
    TRemote101Master &s = m_slots[slot];
    if (!l103)
        StoreRemotePoints(s); // may refuse: nothing of the slot is changed before it
    // Both were checked above: what is kept is the number, never the text.
    s.linkAddr =
        length == 0 ? QStringLiteral("0") : QString::number(*WholeNumber::parse(link, 1, 65534));
    s.commAddr = QString::number(*WholeNumber::parse(common, 0, 65535));
    if (l103) {
        s.fileTransfer = CheckBoxFileTrans->isChecked();
        s.clockSyncAtAddr = CheckBoxConfClockSync->isChecked();
        s.comtradeDescr = s.fileTransfer ? EditComtradeDescr->text() : QString();
        s.tmoFileTransfer = s.fileTransfer ? m_tmoFTransf->GetValue(false) : 5;
    } else {
        s.proxy = RBProxy->isChecked();
        s.subRtus = CheckBoxSubRtus->isChecked();
        s.clockSync = CheckBoxClockSync->isChecked();
    }
}

void TFrmCnfProt101Mst::StoreRemotePoints(TRemote101Master &s)
{
    for (PointTab &t : m_points)
        t.frame->StoreShownCentre();
    constexpr MasterPoint order[] = {
        kStartScan,        kStopScan,    kScanState, kGeneralInterrogation,
        kClockSyncCommand, kTestCommand, kTestState};
    // Validated first, so a refusal leaves the slot as it was.
    for (MasterPoint p : order) {
        if (pointActive(p) && s.points[p] != 0 && !m_points[p].frame->ValidateCurrentPoint()) {
            showPage(kPointPage[p]);
            throw platform::SilentAbort();
        }
    }
    for (MasterPoint p : order) {
        PointTab &t = m_points[p];
        int &index = s.points[p];
        if (!pointActive(p)) {
            if (index != 0) {
                t.frame->MarkPointDeleted(index);
                index = 0;
            }
            if (p == kTestCommand)
                s.cycleTest = 0;
        } else if (index != 0) {
            t.frame->StoreCurrentPoint();
            if (p == kTestCommand)
                s.cycleTest = m_cycleTest->GetValue(true);
        }
    }
}

int TFrmCnfProt101Mst::FirstFreeSlot() const
{
    for (int s = 0; s < kSlots; ++s)
        if (m_slots[s].commAddr.isEmpty() || m_slots[s].deleted)
            return s;
    return 0;
}

void TFrmCnfProt101Mst::EnableRemoteControls(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             EditCommAddr, EditDataLinkAddr, LabelCommAddr, LabelDataLinkAddr, CheckBoxSubRtus,
             RBGateway, RBProxy, CheckBoxClockSync, Button1, Button2, BtDeleteRem,
             CheckBoxFileTrans, CheckBoxConfClockSync})
        w->setEnabled(on);
    for (PointTab &t : m_points) {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 t.next, t.prev, t.linkCopy, t.linkCopyLabel, t.box, t.nu, t.used, t.wtt})
            if (w)
                w->setEnabled(on);
    }
    CheckBoxFileTransClick();
    if (on)
        return;
    for (PointTab &t : m_points) {
        if (t.box)
            t.box->setChecked(false);
        else
            t.nu->setChecked(true);
    }
    EditDataLinkAddr->clear();
    EditCommAddr->clear();
}

void TFrmCnfProt101Mst::Button1Click()
{
    if (m_current >= 0 && !m_slots[m_current].deleted)
        StoreRemote(m_current);
    for (int s = m_current + 1; s < kSlots; ++s) {
        if (m_slots[s].live()) {
            m_current = s;
            ShowRemote(s);
            return;
        }
    }
}

void TFrmCnfProt101Mst::Button2Click()
{
    if (m_current >= 0 && !m_slots[m_current].deleted)
        StoreRemote(m_current);
    for (int s = m_current - 1; s >= 0; --s) {
        if (m_slots[s].live()) {
            m_current = s;
            ShowRemote(s);
            return;
        }
    }
}

void TFrmCnfProt101Mst::BtAddClick()
{
    if (balanced() && m_live >= 1) {
        platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(kMsgBalancedOne));
        return;
    }
    if (!EditCommAddr->text().isEmpty() && m_current >= 0 && !m_slots[m_current].deleted) {
        // A refused store shows its message; the add goes on.
        try {
            StoreRemote(m_current);
        } catch (const platform::SilentAbort &) {
        }
    }
    if (m_live >= kMaxRemotes)
        return;
    ++m_live;
    m_current = FirstFreeSlot();
    TRemote101Master &s = m_slots[m_current];
    if (s.deleted) {
        // A slot taken again starts as a new remote; the stored row it held goes first.
        TRemote101Master fresh;
        fresh.replacesRow = s.inDatabase || s.replacesRow;
        fresh.replacedPoints = s.replacesRow && !s.inDatabase ? s.replacedPoints : s.points;
        s = fresh;
    }
    EnableRemoteControls(true);
    ShowRemote(m_current);
    s.commAddr = QStringLiteral("0");
    s.deleted = false;
}

void TFrmCnfProt101Mst::BtDeleteRemClick()
{
    if (m_current < 0 || !m_slots[m_current].live())
        return;
    if (!AskQuestion(kMsgDeleteRemote, this))
        return;
    TRemote101Master &s = m_slots[m_current];
    s.deleted = true;
    if (!is103())
        for (int p = 0; p < kMasterPoints; ++p)
            if (s.points[p] != 0)
                m_points[p].frame->MarkPointDeleted(s.points[p]);
    --m_live;
    ++m_deletedCount;
    EnableRemoteControls(m_live > 0);
    if (m_live == 0)
        return;
    // The nearest live remote is shown: the next one, else the one before.
    for (int d = 1; d < kSlots; ++d) {
        for (int s2 : {m_current + d, m_current - d}) {
            if (s2 >= 0 && s2 < kSlots && m_slots[s2].live()) {
                m_current = s2;
                ShowRemote(s2);
                return;
            }
        }
    }
}

void TFrmCnfProt101Mst::ShowPstnRemote(int p)
{
    const bool any = !m_pstn.empty();
    for (QWidget *w : std::initializer_list<QWidget *>{
             EditNumtel, EditRtuName, EditPstnLinkAddr, EditPstnCommAddr, CheckBoxTCCall,
             RBTsLinkNu, RBTsLinkUsed, RBTsLinkWtt, CheckBoxEoi, ButtonDelPstnRemote})
        w->setEnabled(any);
    if (!any) {
        EditNumtel->clear();
        CheckBoxTCCall->setChecked(false);
        RBTsLinkNu->setChecked(true);
        ButtonAddPstnRemote->setEnabled(true);
        return;
    }
    ButtonAddPstnRemote->setEnabled(m_pstn.size() < std::size_t(kMaxPstnRemotes));
    TFrontEndsParms &r = m_pstn[p];
    LabelPstnRemote->setText(QString::number(p + 1));
    LabelLinkRemote->setText(QString::number(p + 1));
    EditRtuName->setText(r.rtuName);
    EditNumtel->setText(r.telephone);
    EditPstnLinkAddr->setText(r.linkAddr);
    EditPstnCommAddr->setText(r.commAddr);
    CheckBoxEoi->setChecked(r.eoi);
    if (r.tcCall != 0 && !FrameDataProcTCCall->LoadPoint(r.tcCall))
        r.tcCall = 0;
    if (r.tcCall == 0)
        FrameDataProcTCCall->LoadPoint(0);
    CheckBoxTCCall->setChecked(r.tcCall != 0);
    FrameDataProcTCCall->setVisible(r.tcCall != 0);
    if (r.linkStatus != 0 && !FrameDataTsLink->LoadPoint(r.linkStatus))
        r.linkStatus = 0;
    if (r.linkStatus == 0)
        FrameDataTsLink->LoadPoint(0);
    (r.linkStatus == 0                  ? RBTsLinkNu
     : FrameDataTsLink->GetTimeTagged() ? RBTsLinkWtt
                                        : RBTsLinkUsed)
        ->setChecked(true);
    FrameDataTsLink->setVisible(r.linkStatus != 0);
}

void TFrmCnfProt101Mst::StorePstnRemote(int p)
{
    if (m_pstn.empty())
        return;
    if (EditNumtel->text().isEmpty()) {
        showPage(kPagePstnRemote);
        refuse(kMsgTelephone, {}, EditNumtel);
    }
    if (EditPstnCommAddr->text().isEmpty()) {
        showPage(kPagePstnRemote);
        refuse(kMsgCommonNull, {}, EditPstnCommAddr);
    }
    TFrontEndsParms &r = m_pstn[p];
    FrameDataProcTCCall->StoreShownCentre();
    FrameDataTsLink->StoreShownCentre();
    FrameLineStatus->StoreShownCentre();
    if (CheckBoxTCCall->isChecked() && r.tcCall != 0 &&
        !FrameDataProcTCCall->ValidateCurrentPoint()) {
        showPage(kPagePstnRemote);
        throw platform::SilentAbort();
    }
    if (!RBTsLinkNu->isChecked() && r.linkStatus != 0 && !FrameDataTsLink->ValidateCurrentPoint()) {
        showPage(kPageLinkStatus);
        throw platform::SilentAbort();
    }
    r.rtuName = EditRtuName->text();
    r.telephone = EditNumtel->text();
    r.linkAddr = EditPstnLinkAddr->text();
    r.commAddr = EditPstnCommAddr->text();
    r.eoi = CheckBoxEoi->isChecked();
    if (!CheckBoxTCCall->isChecked() && r.tcCall != 0) {
        FrameDataProcTCCall->MarkPointDeleted(r.tcCall);
        r.tcCall = 0;
    } else if (r.tcCall != 0) {
        FrameDataProcTCCall->StoreCurrentPoint();
    }
    if (RBTsLinkNu->isChecked() && r.linkStatus != 0) {
        FrameDataTsLink->MarkPointDeleted(r.linkStatus);
        r.linkStatus = 0;
    } else if (r.linkStatus != 0) {
        FrameDataTsLink->StoreCurrentPoint();
    }
}

void TFrmCnfProt101Mst::ButtonNextSlaveClick()
{
    StorePstnRemote(m_pstnCurrent);
    if (m_pstnCurrent + 1 < int(m_pstn.size()))
        ShowPstnRemote(++m_pstnCurrent);
}

void TFrmCnfProt101Mst::ButtonPrevSlaveClick()
{
    StorePstnRemote(m_pstnCurrent);
    if (m_pstnCurrent > 0)
        ShowPstnRemote(--m_pstnCurrent);
}

void TFrmCnfProt101Mst::ButtonAddPstnRemoteClick()
{
    StorePstnRemote(m_pstnCurrent);
    if (m_pstn.size() >= std::size_t(kMaxPstnRemotes))
        return;
    int highest = 0;
    for (const auto *list : {&m_pstn, &m_pstnRemoved})
        for (const TFrontEndsParms &r : *list)
            highest = std::max(highest, r.rtuIndex);
    TFrontEndsParms r;
    r.rtuIndex = highest + 1;
    m_pstn.push_back(r);
    m_pstnCurrent = int(m_pstn.size()) - 1;
    ShowPstnRemote(m_pstnCurrent);
}

void TFrmCnfProt101Mst::ButtonDelPstnRemoteClick()
{
    if (m_pstn.empty())
        return;
    TFrontEndsParms r = m_pstn[m_pstnCurrent];
    if (r.tcCall != 0)
        FrameDataProcTCCall->MarkPointDeleted(r.tcCall);
    if (r.linkStatus != 0)
        FrameDataTsLink->MarkPointDeleted(r.linkStatus);
    m_pstnRemoved.push_back(r);
    m_pstn.erase(m_pstn.begin() + m_pstnCurrent);
    if (m_pstnCurrent >= int(m_pstn.size()))
        m_pstnCurrent = std::max(0, int(m_pstn.size()) - 1);
    ShowPstnRemote(m_pstnCurrent);
    ButtonAddPstnRemote->setEnabled(true);
}

// --- save --------------------------------------------------------------------------------

void TFrmCnfProt101Mst::CheckRemotes()
{
    const bool l101 = is101();
    const bool checkLinks = linkAddrLength() != 0;
    int proxies = 0, gateways = 0;
    for (int s = 0; s < kSlots; ++s) {
        const TRemote101Master &r = m_slots[s];
        if (!r.live())
            continue;
        const QString n = QString::number(s + 1);
        if (l101)
            ++(r.proxy ? proxies : gateways);
        // Against the other live remotes as they are now, not the addresses read at load.
        if (checkLinks)
            for (int t = 0; t < s; ++t)
                if (m_slots[t].live() && sameAddress(m_slots[t].linkAddr, r.linkAddr))
                    refuse(kMsgDuplicateLink, n);
        if (l101 && r.points[kTestCommand] != 0 && r.points[kTestState] == 0) {
            showPage(kPageTestState);
            refuse(kMsgTestState, n);
        }
    }
    if (proxies && gateways)
        refuse(kMsgGatewaysOrProxies);
    if (proxies && ComboBoxCauseLen->currentText() == QLatin1String("1"))
        refuse(kMsgCauseLength);
}

void TFrmCnfProt101Mst::CheckPstnRemotes()
{
    for (std::size_t i = 0; i < m_pstn.size(); ++i) {
        const TFrontEndsParms &r = m_pstn[i];
        if (r.telephone.isEmpty())
            continue;
        const QString n = QString::number(i + 1);
        if (r.telephone != r.telephoneLoaded)
            for (std::size_t j = 0; j < i; ++j)
                if (!m_pstn[j].telephone.isEmpty() && ltnumtel(m_pstn[j].telephone, r.telephone))
                    refuse(kMsgDuplicateTelephone, n);
        if (r.linkAddr.isEmpty() && linkAddrLength() != 0)
            refuse(kMsgLinkNullPstn, n);
    }
}

void TFrmCnfProt101Mst::CheckBinding()
{
    const long long card = FrameBindElkan->GetSelectedBoardId();
    if (card == 0)
        refuse(kMsgSelectCard);
    std::set<int> chosen;
    for (int p = 0; p < 4; ++p)
        if (FrameBindElkan->IsPortChosen(p))
            chosen.insert(p);
    if (chosen.empty())
        refuse(kMsgSelectPort);
    // Taken by another line since the form opened: refused here, before anything is written.
    platform::db::Statement st = Database().prepare(
        "SELECT B.LINE_Elkan, E.idTipoScheda FROM PARMS_BIND_Elkan B LEFT JOIN Equipaggiamento E "
        "ON E.Id_scheda = B.ID_SK WHERE B.ID_SK = ? AND B.ID_PROT <> ?");
    st.bindAll({card, m_lineId});
    while (st.step()) {
        const int v = int(st.column(0).toInt());
        const int type = int(st.column(1).toInt());
        const bool wholeCard = type == 21 || type == 24 || type == 35 || type == 45;
        bool taken = wholeCard;
        if ((v & kPortSetBits) == 0)
            taken = taken || chosen.contains(v);
        else
            for (int p : chosen)
                taken = taken || (v & portSetBit(p));
        if (taken)
            refuse(kMsgPortUsed);
    }
}

bool TFrmCnfProt101Mst::Validate()
{
    try {
        if (!m_pstnLine && balanced() && m_live > 1)
            refuse(kMsgBalancedOne);
        if (m_pstnLine)
            StorePstnRemote(m_pstnCurrent);
        bool present = m_live > 0;
        if (m_pstnLine) {
            present = false;
            for (const TFrontEndsParms &r : m_pstn)
                present = present || !r.telephone.isEmpty();
        }
        if (!present)
            refuse(kMsgOneSlave);
        showPage(kPageModem);
        for (TGestRange *r : {m_nRetry, m_txTout, m_rtsTx, m_txRts})
            if (!r->IsValid())
                return false;
        // All of the text is the number of seconds: "20" followed by a pasted NUL is none.
        if (!WholeNumber::parse(EditGiTmo->text(), 5, 2000)) {
            showPage(kPageParams);
            refuse(kMsgGiTimeout, {}, EditGiTmo);
        }
        if (m_pstnLine) {
            showPage(kPagePstnParams);
            for (TGestRange *r :
                 {m_retryDelay, m_nRetryCall, m_hangupTmo, m_tmaxConn, m_tmaxCall, m_callDelay})
                if (!r->IsValid())
                    return false;
            if (!balanced() && !CheckBoxSecProc->isChecked())
                refuse(kMsgSlaveType);
            if (CheckBoxSecProc->isChecked() && EditSecProc->text().isEmpty())
                refuse(kMsgPassword, {}, EditSecProc);
            showPage(kPagePstnRemote);
            StorePstnRemote(m_pstnCurrent);
            CheckPstnRemotes();
        } else {
            showPage(kPageRemote);
            if (m_current >= 0 && m_slots[m_current].live())
                StoreRemote(m_current);
            CheckRemotes();
        }
        showPage(kPageParams);
        if (!balanced() && linkAddrLength() == 0)
            refuse(kMsgLinkLength);
        CheckBinding();
        if (m_pstnLine && m_lineStatusIndex != 0) {
            showPage(kPageLineStatus);
            FrameLineStatus->StoreShownCentre();
            if (!FrameLineStatus->ValidateCurrentPoint())
                return false;
            FrameLineStatus->StoreCurrentPoint();
            showPage(kPageParams);
        }
    } catch (const platform::SilentAbort &) {
        return false;
    }
    return true;
}

void TFrmCnfProt101Mst::deleteRemoteRow(int slot, const std::array<int, kMasterPoints> &points)
{
    platform::db::Connection &db = Database();
    const char *table = is103() ? "FRONTEND_103_MST" : "FRONTEND_101_MST";
    const std::string where = " WHERE LINE_ID = ? AND RTU_INDX = ?";
    const platform::db::Value link =
        db.scalar("SELECT LINK_ADDR FROM " + std::string(table) + where, {m_lineId, slot + 1});
    db.execute("DELETE FROM " + std::string(table) + where, {m_lineId, slot + 1});
    const long long linkAddr = link.toInt();
    const plant::LineType *line = plant::FindLineType(m_type);
    if (line && line->remoteCleanup == plant::RemoteCleanup::Iec103Slave) {
        MasterRemoteCleanup::SlaveCleanup103Sql(db, linkAddr, m_lineId);
        return;
    }
    for (int p = 0; p < kMasterPoints; ++p) {
        if (points[p] == 0)
            continue;
        const bool command = p != kScanState && p != kTestState;
        db.execute(command ? "DELETE FROM SINGLECOMMAND WHERE INDICESC = ?"
                           : "DELETE FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?",
                   {points[p]});
        CentreRows::DeletePoint(db, points[p]);
    }
    MasterRemoteCleanup::SlaveCleanupSerialSql(db, linkAddr, m_lineId);
}

void TFrmCnfProt101Mst::writeRemotes()
{
    platform::db::Connection &db = Database();
    const bool l103 = is103();
    platform::db::Statement insert = db.prepare(
        l103 ? "INSERT INTO FRONTEND_103_MST (LINK_ADDR, COMM_ADDR, EOI, SELECT_RESP, "
               "EXECUTE_RESP, TIME_SYNC_RESP, TIME_STAMP_CP56, COMTRADE_TRANSF_ACTIVE, "
               "CONF_CLOCK_SYNC, COMTRADE_DESCR, TMO_FTRANSF, LINE_ID, RTU_INDX) "
               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"
             : "INSERT INTO FRONTEND_101_MST (LINK_ADDR, COMM_ADDR, EOI, SELECT_RESP, "
               "EXECUTE_RESP, TIME_SYNC_RESP, TIME_STAMP_CP56, ROUTER, HAS_SUBRTUS, CLOCK_SYNC, "
               "ID_TC_START_SCAN, ID_TC_STOP_SCAN, ID_TS_SCAN_STATE, ID_TC_GEN_INT, "
               "ID_TC_CLOCK_SYNC, ID_TC_TEST, ID_TS_TEST, CYCLE_TC_TEST, LINE_ID, RTU_INDX) "
               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    platform::db::Statement update = db.prepare(
        l103 ? "UPDATE FRONTEND_103_MST SET LINK_ADDR = ?, COMM_ADDR = ?, EOI = ?, "
               "SELECT_RESP = ?, EXECUTE_RESP = ?, TIME_SYNC_RESP = ?, TIME_STAMP_CP56 = ?, "
               "COMTRADE_TRANSF_ACTIVE = ?, CONF_CLOCK_SYNC = ?, COMTRADE_DESCR = ?, "
               "TMO_FTRANSF = ? WHERE LINE_ID = ? AND RTU_INDX = ?"
             : "UPDATE FRONTEND_101_MST SET LINK_ADDR = ?, COMM_ADDR = ?, EOI = ?, "
               "SELECT_RESP = ?, EXECUTE_RESP = ?, TIME_SYNC_RESP = ?, TIME_STAMP_CP56 = ?, "
               "ROUTER = ?, HAS_SUBRTUS = ?, CLOCK_SYNC = ?, ID_TC_START_SCAN = ?, "
               "ID_TC_STOP_SCAN = ?, ID_TS_SCAN_STATE = ?, ID_TC_GEN_INT = ?, "
               "ID_TC_CLOCK_SYNC = ?, ID_TC_TEST = ?, ID_TS_TEST = ?, CYCLE_TC_TEST = ? "
               "WHERE LINE_ID = ? AND RTU_INDX = ?");
    for (int slot = 0; slot < kSlots; ++slot) {
        const TRemote101Master &s = m_slots[slot];
        if (s.replacesRow)
            deleteRemoteRow(slot, s.replacedPoints);
        if (s.deleted) {
            if (s.inDatabase)
                deleteRemoteRow(slot, s.points);
            continue;
        }
        if (!s.live())
            continue;
        std::vector<platform::db::Value> values{
            trimmedNumber(s.linkAddr), trimmedNumber(s.commAddr), s.eoi, s.selectResp,
            s.executeResp,      s.timeSyncResp,     true};
        if (l103) {
            values.insert(values.end(), {s.fileTransfer, s.clockSyncAtAddr,
                                         s.comtradeDescr.toStdString(), s.tmoFileTransfer});
        } else {
            values.insert(values.end(), {s.proxy, s.subRtus, s.clockSync});
            for (MasterPoint p : {kStartScan, kStopScan, kScanState, kGeneralInterrogation,
                                  kClockSyncCommand, kTestCommand, kTestState})
                values.emplace_back(s.points[p]);
            values.emplace_back(s.points[kTestCommand] != 0 ? s.cycleTest : 0);
        }
        values.insert(values.end(), {m_lineId, slot + 1});
        platform::db::Statement &st = s.inDatabase && !s.replacesRow ? update : insert;
        st.reset();
        st.bindAll(values);
        st.step();
        if (!l103 && s.inDatabase && !s.replacesRow && !s.commAddrLoaded.isEmpty() &&
            s.commAddrLoaded != s.commAddr)
            db.execute("UPDATE FILE_TS_FROM_Elkan_PARMS SET SOE_COMM_ADDR_SUBRTU = ? "
                       "WHERE SOE_COMM_ADDR_SUBRTU = ?",
                       {trimmedNumber(s.commAddr), trimmedNumber(s.commAddrLoaded)});
    }
}

void TFrmCnfProt101Mst::writePstnRemotes()
{
    platform::db::Connection &db = Database();
    for (const TFrontEndsParms &r : m_pstn) {
        const std::vector<platform::db::Value> values{r.telephone.toStdString(),
                                                      trimmedNumber(r.linkAddr),
                                                      trimmedNumber(r.commAddr),
                                                      r.eoi ? 1 : 0,
                                                      r.tcCall,
                                                      r.linkStatus,
                                                      m_lineId,
                                                      r.rtuIndex};
        db.execute(r.inDatabase
                       ? "UPDATE FRONTEND_101_PSTN SET TELEPHON_NUMBER = ?, LINK_ADDR = ?, "
                         "COMM_ADDR = ?, EOI = ?, ID_TC_CALL = ?, ID_TS_CALL_ALARM = ? "
                         "WHERE LINE_ID = ? AND RTU_INDX = ?"
                       : "INSERT INTO FRONTEND_101_PSTN (TELEPHON_NUMBER, LINK_ADDR, COMM_ADDR, "
                         "EOI, ID_TC_CALL, ID_TS_CALL_ALARM, LINE_ID, RTU_INDX) "
                         "VALUES (?,?,?,?,?,?,?,?)",
                   values);
    }
    for (const TFrontEndsParms &r : m_pstnRemoved) {
        if (!r.inDatabase)
            continue;
        db.execute("DELETE FROM FRONTEND_101_PSTN WHERE LINE_ID = ? AND RTU_INDX = ?",
                   {m_lineId, r.rtuIndex});
        if (r.tcCall)
            db.execute("DELETE FROM SINGLECOMMAND WHERE INDICESC = ?", {r.tcCall});
        if (r.linkStatus)
            db.execute("DELETE FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?", {r.linkStatus});
    }
}

void TFrmCnfProt101Mst::AfterSave()
{
    FrameBindElkan->SaveBinding(m_lineId);
    if (m_pstnLine) {
        for (TFrameDataProc *f : {FrameDataProcTCCall, FrameDataTsLink, FrameLineStatus})
            f->WritePendingPoints();
        writePstnRemotes();
    } else {
        if (is101())
            for (MasterPoint p : kWriteOrder)
                m_points[p].frame->WritePendingPoints();
        else
            FrameLineStatus->WritePendingPoints();
        writeRemotes();
    }
}

void TFrmCnfProt101Mst::AfterCommit()
{
    for (PointTab &t : m_points)
        t.frame->ForgetWrittenPoints();
    for (TFrameDataProc *f : {FrameDataProcTCCall, FrameDataTsLink, FrameLineStatus})
        f->ForgetWrittenPoints();
    m_saved = true;
}

void TFrmCnfProt101Mst::closeEvent(QCloseEvent *event)
{
    Tfrm_base_db_table::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace plantforge
