// The IEC 104 master line form: its layout, the line's parameters and card addresses, and the
// order of a save. The remote table is in TFrmCnfProt104_MstRemotes.cpp.
#include "plantforge/lines/TFrmCnfProt104_Mst.h"
#include "plantforge/lines/LineFormCommon.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TFrameDataProc.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/lines/TFrameBindFrenn_ETH.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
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
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace plantforge {
namespace {

const QString kParms104Mst = QStringLiteral("PARMS_104_MST");

constexpr int kMsgT2 = 54;
constexpr int kMsgW = 55;
constexpr int kMsgGiTmo = 70;
constexpr int kMsgMixedKinds = 1089;
constexpr int kMsgProxyOrig = 1103;

constexpr int kLengthTwo[] = {2};
constexpr int kLengthThree[] = {3};
constexpr int kNoYesCodesMst[] = {0, -1};

// The line's row: one binding per control, with the value a line without a row shows.
constexpr Binding kParams[] = {
    {"ComboBoxCommAddrLen", u"Common Addr. Length", withDefault(code("COM_ADDR_LEN", kLengthTwo), "2")},
    {"ComboBoxCauseLen", u"Cause Length", withDefault(code("CAUSE_LEN", kLengthTwo), "2")},
    {"ComboBoxOrigAddr", u"Orig. Address Used", withDefault(code("ORIG_ADD_USED", kNoYesCodesMst), "0")},
    {"ComboBoxObjAddrLen", u"Info Object Addr. Length",
     withDefault(code("OBJ_ADDR_LEN", kLengthThree), "3")},
    {"Edit_t0", u"Tmo. Conn. Established  (t0)", withDefault(range("T0"), "30")},
    {"Edit_t1", u"Tmo. Test/Send  (t1)", withDefault(range("T1"), "15")},
    {"Edit_t2", u"Tmo. Acknowledge  (t2)", withDefault(range("T2"), "10")},
    {"Edit_t3", u"Tmo. Idle State  (t3)", withDefault(range("T3"), "20")},
    {"Edit_k", u"Max. Diff. Seq. Number  (k)", withDefault(range("K"), "12")},
    {"Edit_w", u"Last Ack After PDU  (w)", withDefault(range("W"), "8")},
    {"EditGiTmo", u"TC Act_Term Tmo (s)", withDefault(number("GI_ACT_TERM_TMO"), "10")},
    {"EditSWTmo", u"Switch Tmo [s]", withDefault(range("SWITCH_TMO"), "120")},
};

// The spins of the Protocol tab: edit, "+" and "-" buttons, range.
struct Spin
{
    const char *edit, *up, *down;
    int minimum, maximum;
};
const Spin kProtocolSpins[] = {
    {"Edit_t0", "BtnUp_t0", "BtnDw_t0", 1, 100},   {"Edit_t1", "BtnUp_t1", "BtnDw_t1", 1, 100},
    {"Edit_t2", "BtnUp_t2", "BtnDw_t2", 1, 100},   {"Edit_t3", "BtnUp_t3", "BtnDw_t3", 1, 100},
    {"Edit_k", "BtnUp_k", "BtnDw_k", 1, 60},       {"Edit_w", "BtnUp_w", "BtnDw_w", 1, 40},
    {"EditSWTmo", "BtnUpSwTmo", "BtnDwSwTmo", 60, 300},
};

const char *const kLengthItems[] = {"2", "2", nullptr, "3"};

} // namespace

TFrmCnfProt104_Mst::TFrmCnfProt104_Mst(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{kParms104Mst, false, false}, parent), m_remotes(kSlots)
{
    setObjectName(QStringLiteral("FrmCnfProt104_Mst"));
    setWindowTitle(QStringLiteral("Protocol IEC870-104 Master Parameters"));
    buildDesign();
    // The base's buttons carry this form's names.
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("ButtonOk")))
        ok->setObjectName(QStringLiteral("BtnOk"));
    if (auto *cancel = findChild<QPushButton *>(QStringLiteral("ButtonCancel")))
        cancel->setObjectName(QStringLiteral("BtnCanc"));

    static constexpr Binding kKey[] = {
        {nullptr, u"",
         member<&TFrmCnfProt104_Mst::LineIdText, &TFrmCnfProt104_Mst::KeepLineId>("ID_PROT")}};
    BindControls(kParms104Mst, kKey);
    BindControls(kParms104Mst, kParams);
}

TFrmCnfProt104_Mst::~TFrmCnfProt104_Mst() = default;

QSize TFrmCnfProt104_Mst::PreferredSize() const
{
    // The client area scrolls, so the form's own hint leaves most of it out.
    QSize area = ClientArea()->sizeHint();
    area.setWidth(std::max(area.width(), PageControl1->tabBar()->sizeHint().width() + 16));
    return area + QSize(24, 60);
}

// --- layout ---------------------------------------------------------------------------------

void TFrmCnfProt104_Mst::buildDesign()
{
    auto *outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(4, 4, 4, 4);
    FrameBindFrenn_ETH1 = new TFrameBindFrenn_ETH(db(), ClientArea());
    FrameBindFrenn_ETH1->setObjectName(QStringLiteral("FrameBindFrenn_ETH1"));
    outer->addWidget(FrameBindFrenn_ETH1);
    connect(FrameBindFrenn_ETH1, &CardPortFrame::cardChanged, this,
            &TFrmCnfProt104_Mst::FrameBindFrenn_ETH1ComboBoxLineeChange);

    PageControl1 = makeNamed<QTabWidget>(ClientArea(), QStringLiteral("PageControl1"));
    PageControl1->setUsesScrollButtons(true);
    outer->addWidget(PageControl1, 1);
    TabSheet1 = buildProtocolTab();
    PageControl1->addTab(TabSheet1, QStringLiteral("Protocol"));
    TabSheet2 = buildRemoteTab();
    PageControl1->addTab(TabSheet2, QStringLiteral("Remote"));
    static const char *const kTabCaptions[] = {
        "Start Scan Command", "Stop Scan Command",  "Scan State", "GI Command",
        "Clock Sync Command", "Test Command", "Test State"};
    for (int p = 0; p < TFrontEnds104Parms::kPoints; ++p)
        PageControl1->addTab(buildPointTab(p), QString::fromLatin1(kTabCaptions[p]));
}

QWidget *TFrmCnfProt104_Mst::buildProtocolTab()
{
    auto *tab = makeNamed<QWidget>(PageControl1, QStringLiteral("TabSheet1"));
    auto *grid = new QGridLayout(tab);
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")),
                                                   tab);
    int row = 0;
    auto label = [&](const char *name, const char16_t *caption, int column) {
        auto *l = makeNamed<QLabel>(tab, QLatin1String(name), QString::fromUtf16(caption));
        grid->addWidget(l, row, column);
        return l;
    };
    // The three lengths and the originator address.
    const struct
    {
        const char *label, *name;
        const char16_t *caption;
        QComboBox **combo;
    } lists[] = {
        {"LabelCommAddrLen", "ComboBoxCommAddrLen", u"Common Addr. Length", &ComboBoxCommAddrLen},
        {"LabelCauseLen", "ComboBoxCauseLen", u"Cause Length", &ComboBoxCauseLen},
        {"LabelOrigAddr", "ComboBoxOrigAddr", u"Orig. Address Used", &ComboBoxOrigAddr},
        {"LabelObjAddrLen", "ComboBoxObjAddrLen", u"Info Object Addr. Length",
         &ComboBoxObjAddrLen},
    };
    for (int i = 0; i < 4; ++i) {
        label(lists[i].label, lists[i].caption, 0);
        auto *combo = makeNamed<QComboBox>(tab, QLatin1String(lists[i].name));
        if (kLengthItems[i]) {
            combo->addItem(QLatin1String(kLengthItems[i]));
            combo->setEnabled(false);
        } else {
            combo->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
        }
        *lists[i].combo = combo;
        grid->addWidget(combo, row++, 1);
    }
    // The timers below the lengths; the window, the switch time and the command time-out in the
    // second column, below the card's addresses, so the page stays low.
    const char16_t *const captions[] = {u"Tmo. Conn. Established  (t0)", u"Tmo. Test/Send  (t1)",
                                        u"Tmo. Acknowledge  (t2)",       u"Tmo. Idle State  (t3)",
                                        u"Max. Diff. Seq. Number  (k)",  u"Last Ack After PDU  (w)",
                                        u"Switch Tmo [s]"};
    const char *const labels[] = {"Label_t0", "Label_t1", "Label_t2", "Label_t3",
                                  "Label_k",  "Label_w",  "LabelSwTmo"};
    std::array<TGestRange *, 7> spins{};
    constexpr int kTimers = 4;
    constexpr int kAddressRows = 4;
    for (int i = 0; i < 7; ++i) {
        const Spin &s = kProtocolSpins[i];
        const int column = i < kTimers ? 0 : 2;
        if (i == kTimers)
            row = kAddressRows;
        QLabel *l = label(labels[i], captions[i], column);
        auto *edit = makeNamed<QLineEdit>(tab, QLatin1String(s.edit));
        edit->setMaxLength(4);
        if (i < 6) // the switch time has no key filter
            edit->setValidator(digits);
        QPushButton *up = makeSpinButton(tab, QLatin1String(s.up), QStringLiteral("+"));
        QPushButton *down = makeSpinButton(tab, QLatin1String(s.down), QStringLiteral("-"));
        auto *box = new QHBoxLayout;
        box->addWidget(edit);
        box->addWidget(up);
        box->addWidget(down);
        box->addStretch();
        grid->addLayout(box, row++, column + 1);
        spins[i] = new TGestRange(edit, up, down, s.minimum, s.maximum, 1, 1);
        if (i == 2)
            Edit_t2 = edit;
        if (i == 5)
            Edit_w = edit;
        if (i == 6)
            LabelSwTmo = l;
    }
    m_t1 = spins[1];
    m_t2 = spins[2];
    m_k = spins[4];
    m_w = spins[5];
    m_switchTmo = spins[6];
    label("LabelGiTmo", u"TC Act_Term Tmo (s)", 2);
    EditGiTmo = makeNamed<QLineEdit>(tab, QStringLiteral("EditGiTmo"));
    EditGiTmo->setMaxLength(5);
    grid->addWidget(EditGiTmo, row++, 3, Qt::AlignLeft);

    // The card's addresses, beside the lengths.
    row = 0;
    const struct
    {
        const char *label, *frame;
        const char16_t *caption;
        TFrameEditIp **edit;
    } ips[] = {
        {"LabelLocIP", "FrameEditLocIpAddr", u"Local IP Address", &FrameEditLocIpAddr},
        {"LabelNetmask", "FrameEditIpNetmask", u"Netmask", &FrameEditIpNetmask},
        {"LabelDefGtw", "FrameEditIpDefGtw", u"Default Gateway", &FrameEditIpDefGtw},
        {"LabelBckIP", "FrameEditBckIpAddr", u"Backup IP Address", &FrameEditBckIpAddr},
    };
    for (const auto &ip : ips) {
        QLabel *l = label(ip.label, ip.caption, 2);
        *ip.edit = new TFrameEditIp(QLatin1String(ip.frame), tab);
        grid->addWidget(*ip.edit, row++, 3);
        if (ip.edit == &FrameEditBckIpAddr)
            LabelBckIP = l;
    }
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    // Shown only for a card with a companion card.
    m_switchTmo->SetVisible(false);
    LabelSwTmo->setVisible(false);
    LabelBckIP->setVisible(false);
    FrameEditBckIpAddr->setVisible(false);
    return tab;
}

// --- loading --------------------------------------------------------------------------------

void TFrmCnfProt104_Mst::LoadProtocol(long long lineId)
{
    m_lineId = lineId;
    FrameBindFrenn_ETH1->CheckBoxBackup()->hide();
    FrameBindFrenn_ETH1->LoadBinding(lineId, {27, 29});
    FrameBindFrenn_ETH1ComboBoxLineeChange();

    LoadRemotes(lineId);
    EnableRemoteControls(m_heldCount > 0);
    ShowRemote(m_currentSlot);

    LoadSingleRow();
    m_boundCard = 0;
    if (CurrentKeyText().isEmpty())
        return; // a new line: the card's addresses are read once the line has its row
    platform::db::Statement card = db().prepare(
        "SELECT B.ID_SK, P.IP_ADDR, P.NET_MASK, P.DEF_GTW FROM PARMS_BIND_Frenn_ETH AS B, "
        "ParametriScheda_GruppoFrennETH AS P WHERE B.ID_PROT = ? AND B.ID_SK = P.ID_SCHEDA");
    card.bind(1, lineId);
    if (!card.step())
        return;
    m_boundCard = card.column(0).toInt();
    auto textOf = [&card](int i) {
        return card.column(i).isNull() ? QString() : QString::fromStdString(card.column(i).toText());
    };
    FrameEditLocIpAddr->SetIpText(textOf(1));
    FrameEditIpNetmask->SetIpText(textOf(2));
    FrameEditIpDefGtw->SetIpText(textOf(3));
    const long long type =
        db().scalar("SELECT idTipoScheda FROM Equipaggiamento WHERE Id_scheda = ?", {m_boundCard})
            .toInt();
    if (type != 29)
        return;
    FrameEditBckIpAddr->SetEditsEnabled(true);
    if (const long long next = neighbourCard(m_boundCard)) {
        const platform::db::Value ip = db().scalar(
            "SELECT IP_ADDR FROM ParametriScheda_GruppoFrennETH WHERE ID_SCHEDA = ?", {next});
        FrameEditBckIpAddr->SetIpText(ip.isNull() ? QString() : QString::fromStdString(ip.toText()));
    }
}

long long TFrmCnfProt104_Mst::neighbourCard(long long card)
{
    // The card at the next position of the same subrack of the same cell.
    const platform::db::Value next = db().scalar(
        "SELECT B.Id_scheda FROM Equipaggiamento AS A, Equipaggiamento AS B WHERE "
        "A.Id_scheda = ? AND B.IndiceCella = A.IndiceCella AND "
        "B.IndiceSubtelaio = A.IndiceSubtelaio AND B.PostoCarta = A.PostoCarta + 1",
        {card});
    return next.isNull() ? 0 : next.toInt();
}

QString TFrmCnfProt104_Mst::GetSelectSql() const
{
    const QString whole = Tfrm_base_db_table::GetSelectSql();
    const qsizetype order = whole.lastIndexOf(QLatin1String(" ORDER BY"));
    return (order < 0 ? whole : whole.left(order)) + QStringLiteral(" WHERE ID_PROT = ") +
           QString::number(m_lineId) + QStringLiteral(" ORDER BY rowid LIMIT 1");
}

void TFrmCnfProt104_Mst::FrameBindFrenn_ETH1ComboBoxLineeChange()
{
    const int type = FrameBindFrenn_ETH1->GetSelectedBoardType();
    m_backupShown = type == 29 || type == 30;
    FrameEditBckIpAddr->setVisible(m_backupShown);
    FrameEditBckIpAddr->SetEditsEnabled(m_backupShown);
    LabelBckIP->setVisible(m_backupShown);
    LabelSwTmo->setVisible(m_backupShown);
    m_switchTmo->SetVisible(m_backupShown);
}

// --- checks ---------------------------------------------------------------------------------

bool TFrmCnfProt104_Mst::Validate()
{
    auto errorBox = [this](int message) {
        platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(message));
        return false;
    };
    bool any = false;
    for (const TFrontEnds104Parms &r : m_remotes)
        any = any || r.holdsRemote();
    if (!any)
        return errorBox(kMsgNoSlave);
    try {
        StoreRemote(m_currentSlot);
    } catch (const platform::SilentAbort &) {
        return false;
    }
    int proxies = 0, gateways = 0;
    for (const TFrontEnds104Parms &r : m_remotes)
        if (r.holdsRemote())
            ++(r.proxy ? proxies : gateways);
    if (proxies > 0 && gateways > 0)
        return errorBox(kMsgMixedKinds);
    if (proxies > 0 && ComboBoxOrigAddr->currentIndex() != 1)
        return errorBox(kMsgProxyOrig);
    if (!CheckLocalAddresses())
        return false;
    if (!(m_t2->GetValue(false) < m_t1->GetValue(false))) {
        PageControl1->setCurrentWidget(TabSheet1);
        Edit_t2->setFocus();
        return errorBox(kMsgT2);
    }
    const int k = m_k->GetValue(false);
    const int w = m_w->GetValue(false);
    if (!(k == 1 || w == 1 || w <= (2 * k) / 3)) {
        PageControl1->setCurrentWidget(TabSheet1);
        Edit_w->setFocus();
        return errorBox(kMsgW);
    }
    // The edit takes any key: "20" followed by a pasted NUL is no number of seconds.
    if (!WholeNumber::parse(EditGiTmo->text(), 5, 2000)) {
        errorBox(kMsgGiTmo);
        PageControl1->setCurrentWidget(TabSheet1);
        EditGiTmo->setFocus();
        return false;
    }
    try {
        CheckRemotes();
    } catch (const platform::SilentAbort &) {
        return false;
    }
    // The binding's own refusals, before anything is written.
    if (FrameBindFrenn_ETH1->GetSelectedBoardId() == 0)
        return errorBox(kMsgSelectCard);
    if (!FrameBindFrenn_ETH1->IsPortChosen(0))
        return errorBox(kMsgSelectPort);
    return true;
}

bool TFrmCnfProt104_Mst::CheckLocalAddresses()
{
    auto fail = [this](int message) {
        PageControl1->setCurrentWidget(TabSheet1);
        ShowErrorMessage(message, this);
        return false;
    };
    const QString local = FrameEditLocIpAddr->GetIpText();
    const QString backup = FrameEditBckIpAddr->GetIpText();
    if (local.isEmpty() || (m_backupShown && backup.isEmpty()))
        return fail(kMsgIpMissing);
    if (FrameEditIpNetmask->GetIpText().isEmpty())
        return fail(kMsgMaskMissing);
    if (FrameEditIpDefGtw->GetIpText().isEmpty())
        return fail(kMsgGatewayMissing);
    bool result = true;
    if (m_backupShown && backup == local) {
        fail(kMsgIpUsed);
        FrameEditBckIpAddr->Edit(0)->setFocus();
        result = false;
    }
    if (!CheckIpAddressUnique(local, false))
        result = false;
    if (m_backupShown && !CheckIpAddressUnique(backup, true))
        result = false;
    return result;
}

bool TFrmCnfProt104_Mst::CheckIpAddressUnique(const QString &address, bool isBackup)
{
    bool result = true;
    auto conflict = [&] {
        PageControl1->setCurrentWidget(TabSheet1);
        ShowErrorMessage(kMsgIpUsed, this);
        result = false;
    };
    const long long card = FrameBindFrenn_ETH1->GetSelectedBoardId();
    {
        platform::db::Statement st = db().prepare(
            "SELECT IP_ADDR, ID_SCHEDA FROM ParametriScheda_GruppoFrennETH WHERE IP_ADDR = ?");
        st.bind(1, address.toStdString());
        // Every card holding the address counts, not only the first found.
        bool clash = false;
        while (st.step())
            if (!(card != 0 && (st.column(1).toInt() == card || isBackup)))
                clash = true;
        if (clash)
            conflict();
    }
    if (db().scalar("SELECT COUNT(*) FROM FRONTEND_104_MST WHERE REM_IP_ADDR = ?",
                    {address.toStdString()})
            .toInt() > 0)
        conflict();
    if (db().scalar("SELECT COUNT(*) FROM SLAVES_MODBUS WHERE REM_IP_ADDR = ?",
                    {address.toStdString()})
            .toInt() > 0)
        conflict();
    if (portAddressTaken(address))
        conflict();
    return result;
}

bool TFrmCnfProt104_Mst::portAddressTaken(const QString &address)
{
    platform::db::Statement st = db().prepare("SELECT * FROM Comunications");
    if (!st.step())
        return false;
    auto text = [&st](const char *column) {
        const platform::db::Value v = st.column(column);
        return v.isNull() ? QString() : QString::fromStdString(v.toText());
    };
    auto yes = [&st](const char *column) { return st.column(column).toBool(); };
    bool taken = false;
    // A port pair whose addresses both come through IPCP has no address of its own here.
    if (!(yes("IP_PORT_A1_ASSIGNED") && yes("IP_PORT_B1_ASSIGNED")))
        for (const char *c : {"IP_ADDR_PORT_A1", "IP_ADDR_PORT_B1", "IP_ADDR_PORT_C1A",
                              "IP_ADDR_PORT_C1B"})
            taken = taken || text(c) == address;
    if (!(yes("IP_PORT_A2_ASSIGNED") && yes("IP_PORT_B2_ASSIGNED")))
        for (const char *c : {"IP_ADDR_PORT_A2", "IP_ADDR_PORT_B2", "IP_ADDR_PORT_C2A",
                              "IP_ADDR_PORT_C2B"})
            taken = taken || text(c) == address;
    return taken;
}

// --- the save's writes after the line's row ---------------------------------------------------

void TFrmCnfProt104_Mst::AfterSave()
{
    FrameBindFrenn_ETH1->SaveBinding(m_lineId);
    const long long card = FrameBindFrenn_ETH1->GetSelectedBoardId();
    ExecSql(QStringLiteral("UPDATE ParametriScheda_GruppoFrennETH SET IP_ADDR = ?, NET_MASK = ?, "
                           "DEF_GTW = ? WHERE ID_SCHEDA = ?"),
            {FrameEditLocIpAddr->GetIpText().toStdString(),
             FrameEditIpNetmask->GetIpText().toStdString(),
             FrameEditIpDefGtw->GetIpText().toStdString(), card});
    if (m_backupShown) {
        if (const long long next = neighbourCard(card))
            ExecSql(QStringLiteral(
                        "UPDATE ParametriScheda_GruppoFrennETH SET IP_ADDR = ? WHERE ID_SCHEDA = ?"),
                    {FrameEditBckIpAddr->GetIpText().toStdString(), next});
    }
    for (const PointTab &p : m_points)
        p.frame->WritePendingPoints();
    for (int slot = 0; slot < kSlots; ++slot) {
        TFrontEnds104Parms &r = m_remotes[slot];
        if (r.oldRowQueued)
            DeleteRemoteRows(slot, r.oldPoints);
        if (r.holdsRemote()) {
            if (r.inDatabase)
                UpdateRemote(slot);
            else
                InsertRemote(slot);
        } else if (r.deleted && r.inDatabase) {
            DeleteRemoteRows(slot, r.points);
        }
    }
    renumberSubRtus();
}

void TFrmCnfProt104_Mst::AfterCommit()
{
    for (const PointTab &p : m_points)
        p.frame->ForgetWrittenPoints();
    m_saved = true;
}

void TFrmCnfProt104_Mst::closeEvent(QCloseEvent *event)
{
    Tfrm_base_db_table::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace plantforge
