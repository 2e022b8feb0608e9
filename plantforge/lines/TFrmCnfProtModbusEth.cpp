// The Modbus TCP line form. Addresses are compared as 32-bit values (stored texts may differ
// in notation), and the card being bound may keep the address it has.
#include "plantforge/lines/TFrmCnfProtModbusEth.h"
#include "plantforge/lines/LineFormCommon.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/OrphanCleanup.h"
#include "plantforge/framework/TFrameDataProc.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/core/Ipv4Address.h"
#include "plantforge/lines/ModbusSlaveCleanup.h"
#include "plantforge/lines/TFrameBindFrenn_ETH.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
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
#include <map>

namespace plantforge {

namespace {

const QString kParmsModbusEth = QStringLiteral("PARMS_MODBUS");
constexpr int kMsgSlaveRange = 1108;
constexpr int kMsgSlaveIpMissing = 1005;
constexpr int kBackupCard = 45;
constexpr int kExcKind = 0;

} // namespace

TFrmCnfProtModbusEth::TFrmCnfProtModbusEth(platform::db::Connection &db, QWidget *parent)
    : LineRowForm(db, "FrmCnfProtModbusEth", QStringLiteral("Protocol Modbus Ethernet Parameters"),
                  kParmsModbusEth, parent),
      m_slots(kSlots)
{
    buildDesign();
}

TFrmCnfProtModbusEth::~TFrmCnfProtModbusEth() = default;

QSize TFrmCnfProtModbusEth::PreferredSize() const
{
    QSize area = ClientArea()->sizeHint();
    area.setWidth(std::max(area.width(), PageControl1->tabBar()->sizeHint().width() + 16));
    return area + QSize(24, 60);
}

void TFrmCnfProtModbusEth::buildDesign()
{
    auto *outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(4, 4, 4, 4);
    FrameBindFrenn_ETH1 = new TFrameBindFrenn_ETH(Database(), ClientArea());
    FrameBindFrenn_ETH1->setObjectName(QStringLiteral("FrameBindFrenn_ETH1"));
    outer->addWidget(FrameBindFrenn_ETH1);
    connect(FrameBindFrenn_ETH1, &CardPortFrame::cardChanged, this,
            [this] { FrameBindFrenn_ETH1ComboBoxLineeChange(); });
    PageControl1 = makeNamed<QTabWidget>(ClientArea(), QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1, 1);

    auto spin = [](QWidget *page, QGridLayout *grid, int row, const char *name,
                       const char *caption, int minimum, int maximum, int step, QLabel **label,
                       QWidget **boxOut) {
        auto *box = new QWidget(page);
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        auto *edit = makeNamed<QLineEdit>(box, QLatin1String(name));
        edit->setMaxLength(5);
        QPushButton *up = makeSpinButton(box, QLatin1String(name) + QStringLiteral("Up"),
                                         QStringLiteral("+"));
        QPushButton *down = makeSpinButton(box, QLatin1String(name) + QStringLiteral("Down"),
                                           QStringLiteral("-"));
        line->addWidget(edit);
        line->addWidget(up);
        line->addWidget(down);
        line->addStretch();
        auto *l = new QLabel(QLatin1String(caption), page);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row, 1);
        if (label)
            *label = l;
        if (boxOut)
            *boxOut = box;
        return new TGestRange(edit, up, down, minimum, maximum, step, 1);
    };
    auto ipRow = [](QWidget *page, QGridLayout *grid, int row, const char *name,
                    const char *caption, QLabel **label) {
        auto *frame = new TFrameEditIp(QLatin1String(name), page);
        auto *l = new QLabel(QLatin1String(caption), page);
        grid->addWidget(l, row, 0);
        grid->addWidget(frame, row, 1);
        if (label)
            *label = l;
        return frame;
    };

    TabSheet1 = makeNamed<QWidget>(PageControl1, QStringLiteral("TabSheet1"));
    auto *g1 = new QGridLayout(TabSheet1);
    FrameEditLocIpAddr = ipRow(TabSheet1, g1, 0, "FrameEditLocIpAddr", "Local IP Address", nullptr);
    FrameEditBckIpAddr = ipRow(TabSheet1, g1, 1, "FrameEditBckIpAddr", "Backup IP Address", &LabelBckIP);
    LabelBckIP->setObjectName(QStringLiteral("LabelBckIP"));
    m_switchTmo = spin(TabSheet1, g1, 2, "EditSWTmo", "Switch Tmo [s]", 60, 300, 1, &LabelSwTmo,
                       &m_switchBox);
    LabelSwTmo->setObjectName(QStringLiteral("LabelSwTmo"));
    FrameEditIpNetmask = ipRow(TabSheet1, g1, 3, "FrameEditIpNetmask", "Netmask", nullptr);
    FrameEditIpDefGtw = ipRow(TabSheet1, g1, 4, "FrameEditIpDefGtw", "Default Gateway", nullptr);
    m_poll = spin(TabSheet1, g1, 5, "EditPoll", "Poll. Cycle (ms)", 100, 60000, 100, nullptr, nullptr);
    m_tmoRx = spin(TabSheet1, g1, 6, "EditTmoRx", "Rx Timeout (s)", 1, 255, 1, nullptr, nullptr);
    m_retry = spin(TabSheet1, g1, 7, "EditNRetry", "Number of Retry", 1, 3, 1, nullptr, nullptr);
    g1->setRowStretch(8, 1);
    g1->setColumnStretch(2, 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Modbus Params"));

    auto slotRow = [this](QWidget *page, const char *number, const char *next, const char *prev) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Slave N\u00b0"), page));
        auto *n = makeNamed<QLabel>(page, QLatin1String(number), QStringLiteral("1"));
        m_slotNumbers.push_back(n);
        row->addWidget(n);
        QPushButton *plus = makeSpinButton(page, QLatin1String(next), QStringLiteral("+"));
        QPushButton *minus = makeSpinButton(page, QLatin1String(prev), QStringLiteral("-"));
        connect(plus, &QPushButton::clicked, this, [this] { ButtonNextSlaveClick(); });
        connect(minus, &QPushButton::clicked, this, [this] { ButtonPrevSlaveClick(); });
        row->addWidget(plus);
        row->addWidget(minus);
        row->addStretch();
        return row;
    };

    TabSheet2 = makeNamed<QWidget>(PageControl1, QStringLiteral("TabSheet2"));
    auto *v2 = new QVBoxLayout(TabSheet2);
    v2->addLayout(slotRow(TabSheet2, "StaticTextNumSlv", "ButtonNextSlave", "ButtonPrevSlave"));
    auto *g2 = new QGridLayout;
    g2->addWidget(new QLabel(QStringLiteral("Unit Identifier"), TabSheet2), 0, 0);
    EditUnitId = makeNamed<QLineEdit>(TabSheet2, QStringLiteral("EditUnitId"));
    EditUnitId->setMaxLength(3);
    g2->addWidget(EditUnitId, 0, 1);
    FrameEditIpAddr = ipRow(TabSheet2, g2, 1, "FrameEditIpAddr", "IP Address", nullptr);
    LabelBckAddr = makeNamed<QLabel>(TabSheet2, QStringLiteral("LabelBckAddr"),
                                     QStringLiteral("Backup Unit Identifier"));
    EditBckUnitId = makeNamed<QLineEdit>(TabSheet2, QStringLiteral("EditBckUnitId"));
    g2->addWidget(LabelBckAddr, 2, 0);
    g2->addWidget(EditBckUnitId, 2, 1);
    FrameEditBckIpAddrSlv =
        ipRow(TabSheet2, g2, 3, "FrameEditBckIpAddrSlv", "Backup IP Address", &LabelBckIpAddr);
    LabelBckIpAddr->setObjectName(QStringLiteral("LabelBckIpAddr"));
    g2->setColumnStretch(2, 1);
    v2->addLayout(g2);
    PanelReadFunc = makeNamed<QWidget>(TabSheet2, QStringLiteral("PanelReadFunc"));
    auto *g3 = new QGridLayout(PanelReadFunc);
    g3->setContentsMargins(0, 0, 0, 0);
    auto combo = [&](int row, const char *name, const char *caption, QStringList items) {
        g3->addWidget(new QLabel(QLatin1String(caption), PanelReadFunc), row, 0);
        auto *box = makeNamed<QComboBox>(PanelReadFunc, QLatin1String(name));
        box->addItems(items);
        g3->addWidget(box, row, 1);
        return box;
    };
    ComboBoxFunReadSt = combo(0, "ComboBoxFunReadSt", "Read Status Function", {"1", "2"});
    ComboBoxFunReadReg = combo(1, "ComboBoxFunReadReg", "Read Register Function", {"3", "4"});
    ComboBoxExcReg = combo(2, "ComboBoxExcReg", "Read Exception Register", {"N", "Y"});
    g3->setColumnStretch(2, 1);
    v2->addWidget(PanelReadFunc);
    v2->addStretch();
    PageControl1->addTab(TabSheet2, QStringLiteral("Modbus Channels"));

    TabSheetExcpReg = makeNamed<QWidget>(PageControl1, QStringLiteral("TabSheetExcpReg"));
    auto *v3 = new QVBoxLayout(TabSheetExcpReg);
    v3->addLayout(slotRow(TabSheetExcpReg, "StaticTextNumSlvExc", "Button3", "Button4"));
    auto *radios = new QHBoxLayout;
    RBExcpNotUsed = makeNamed<QRadioButton>(TabSheetExcpReg, QStringLiteral("RBExcpNotUsed"),
                                            QStringLiteral("Not Used"));
    RBExcpUsed = makeNamed<QRadioButton>(TabSheetExcpReg, QStringLiteral("RBExcpUsed"),
                                         QStringLiteral("Used"));
    RBExcpWtt = makeNamed<QRadioButton>(TabSheetExcpReg, QStringLiteral("RBExcpWtt"),
                                        QStringLiteral("Wtt"));
    for (QRadioButton *b : {RBExcpNotUsed, RBExcpUsed, RBExcpWtt}) {
        radios->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] { excChoiceClick(); });
    }
    radios->addStretch();
    v3->addLayout(radios);
    FrameDataProcExcpReg = new TFrameDataProc(Database(), TabSheetExcpReg);
    FrameDataProcExcpReg->setObjectName(QStringLiteral("FrameDataProcExcpReg"));
    FrameDataProcExcpReg->hide();
    v3->addWidget(FrameDataProcExcpReg);
    v3->addStretch();
    PageControl1->addTab(TabSheetExcpReg, QStringLiteral("Excp. Reg."));

    // Unit identifiers take digits only.
    for (QLineEdit *e : {EditUnitId, EditBckUnitId})
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    connect(EditUnitId, &QLineEdit::textChanged, this, [this] { EditUnitIdChange(); });
    connect(ComboBoxExcReg, &QComboBox::currentIndexChanged, this,
            [this] { ComboBoxExcRegChange(); });
}

// --- loading --------------------------------------------------------------------------------

void TFrmCnfProtModbusEth::BeforeLoadLine(bool hasRow)
{
    const FlagScope filling(m_showing);
    platform::db::Connection &db = Database();
    FrameBindFrenn_ETH1->CheckBoxBackup()->hide();
    FrameBindFrenn_ETH1->LoadBinding(LineId(), {44, 45});
    FrameBindFrenn_ETH1ComboBoxLineeChange();
    m_current = 0;
    PageControl1->setTabVisible(2, false);
    m_poll->SetValue(5000);
    m_tmoRx->SetValue(5);
    m_switchTmo->SetValue(120);
    InitSlaveArrays();
    LoadExceptionRegPoints();
    LoadSlaves();
    ShowSlave(0);
    EditUnitIdChange();
    if (!hasRow) {
        m_cardAtLoad = 0;
        return;
    }
    {
        platform::db::Statement st = db.prepare(
            "SELECT SWITCH_TMO, TMO_RX, POLL, RETRY FROM PARMS_MODBUS WHERE ID_PROT = ? LIMIT 1");
        st.bind(1, LineId());
        if (st.step()) {
            TGestRange *spins[] = {m_switchTmo, m_tmoRx, m_poll, m_retry};
            for (int c = 0; c < 4; ++c)
                if (!st.column(c).isNull())
                    spins[c]->SetValue(intOf(st.column(c)));
        }
    }
    platform::db::Statement card = db.prepare(
        "SELECT P.IP_ADDR, B.ID_SK, P.NET_MASK, P.DEF_GTW FROM PARMS_BIND_Frenn_ETH B JOIN "
        "PARAMETRISCHEDA_GRUPPOFrennETH P ON B.ID_SK = P.ID_SCHEDA WHERE B.ID_PROT = ? LIMIT 1");
    card.bind(1, LineId());
    if (card.step()) {
        m_cardAtLoad = card.column(1).toInt();
        FrameEditLocIpAddr->SetIpText(textOf(card.column(0)));
        FrameEditIpNetmask->SetIpText(textOf(card.column(2)));
        FrameEditIpDefGtw->SetIpText(textOf(card.column(3)));
        const int type = intOf(db.scalar(
            "SELECT IdTipoScheda FROM EQUIPAGGIAMENTO WHERE ID_SCHEDA = ?", {m_cardAtLoad}));
        if (type == kBackupCard) {
            FrameEditBckIpAddr->SetEditsEnabled(true);
            const long long partner = partnerCard(m_cardAtLoad);
            FrameEditBckIpAddr->SetIpText(
                partner == 0 ? QString()
                             : textOf(db.scalar("SELECT IP_ADDR FROM "
                                                "PARAMETRISCHEDA_GRUPPOFrennETH WHERE ID_SCHEDA = ?",
                                                {partner})));
        }
    }
    const bool backup = FrameBindFrenn_ETH1->GetSelectedBoardType() == kBackupCard;
    LabelSwTmo->setVisible(backup);
    m_switchBox->setVisible(backup);
}

long long TFrmCnfProtModbusEth::partnerCard(long long card)
{
    return Database()
        .scalar("SELECT N.ID_SCHEDA FROM EQUIPAGGIAMENTO C JOIN EQUIPAGGIAMENTO N ON "
                "N.INDICESUBTELAIO = C.INDICESUBTELAIO AND N.POSTOCARTA = C.POSTOCARTA + 1 WHERE "
                "C.ID_SCHEDA = ? LIMIT 1",
                {card})
        .toInt();
}

void TFrmCnfProtModbusEth::InitSlaveArrays()
{
    for (ModbusEthSlaveRecord &r : m_slots)
        r = ModbusEthSlaveRecord();
}

void TFrmCnfProtModbusEth::LoadSlaves()
{
    platform::db::Statement st =
        Database().prepare("SELECT * FROM SLAVES_MODBUS WHERE ID_PROT = ? ORDER BY ID");
    st.bind(1, LineId());
    // A plant whose table lacks a column shows the slaves without it and is not saved over.
    std::map<QString, int> col;
    for (int c = 0; c < st.columnCount(); ++c)
        col[QString::fromStdString(st.columnName(c)).toUpper()] = c;
    m_missingSlaveColumns.clear();
    for (const char *name : {"NUM_SLV", "SLV_ADDR", "SLV_ADDR_BCK", "FUN_READ_DIG",
                             "FUN_READ_ANA", "READ_EXC_REG", "REM_IP_ADDR"})
        if (!col.count(QLatin1String(name)))
            m_missingSlaveColumns << QLatin1String(name);
    if (!m_missingSlaveColumns.isEmpty())
        platform::ui::errorBox(this, QStringLiteral("ERROR"),
                               missingSlaveColumnsText(m_missingSlaveColumns));
    while (st.step()) {
        auto v = [&](const char *name) {
            const auto c = col.find(QLatin1String(name));
            return c == col.end() ? platform::db::Value() : st.column(c->second);
        };
        const int slot = intOf(v("NUM_SLV"));
        if (slot < 0 || slot >= kSlots)
            continue; // no slot of this form
        ModbusEthSlaveRecord &r = m_slots[slot];
        r.unitId = textOf(v("SLV_ADDR"));
        r.loaded = true;
        r.backupUnitId = textOf(v("SLV_ADDR_BCK"));
        r.funReadDig = intOf(v("FUN_READ_DIG"));
        r.funReadAna = intOf(v("FUN_READ_ANA"));
        r.readExcReg = intOf(v("READ_EXC_REG"));
        r.remoteIp = textOf(v("REM_IP_ADDR"));
    }
}

void TFrmCnfProtModbusEth::LoadExceptionRegPoints()
{
    platform::db::Statement st = Database().prepare(
        "SELECT B.SLAVE_ADDR, P.INDICEBITS FROM BITSTRING32BIT P JOIN BRIX_M_BO B ON B.ID_PT = "
        "P.ID WHERE B.POINT_ADDR = 0 AND B.ID_LINEA = ? ORDER BY B.ID_PT");
    st.bind(1, LineId());
    while (st.step()) {
        const int slot = intOf(st.column(0));
        if (slot < 0 || slot >= kSlots)
            continue;
        m_slots[slot].excPoint = intOf(st.column(1));
        FrameDataProcExcpReg->LoadPoint(m_slots[slot].excPoint);
    }
}

void TFrmCnfProtModbusEth::ShowSlave(int slot)
{
    const FlagScope filling(m_showing);
    const ModbusEthSlaveRecord &r = m_slots[slot];
    for (QLabel *l : m_slotNumbers)
        l->setText(QString::number(slot + 1));
    EditUnitId->setText(r.unitId);
    EditBckUnitId->setText(r.backupUnitId);
    FrameEditIpAddr->SetIpText(r.remoteIp);
    FrameEditBckIpAddrSlv->SetIpText(r.backupRemoteIp);
    auto pick = [](QComboBox *box, int value, const char *otherwise) {
        const int i = box->findText(QString::number(value));
        box->setCurrentIndex(i >= 0 ? i : box->findText(QLatin1String(otherwise)));
    };
    pick(ComboBoxFunReadSt, r.funReadDig, "2");
    pick(ComboBoxFunReadReg, r.funReadAna, "4");
    ComboBoxExcReg->setCurrentIndex(std::clamp(r.readExcReg, 0, 1));
    if (r.excPoint != 0 && FrameDataProcExcpReg->LoadPoint(r.excPoint)) {
        (FrameDataProcExcpReg->GetTimeTagged() ? RBExcpWtt : RBExcpUsed)->setChecked(true);
        FrameDataProcExcpReg->show();
    } else {
        RBExcpNotUsed->setChecked(true);
        FrameDataProcExcpReg->hide();
    }
    ComboBoxExcRegChange();
}

void TFrmCnfProtModbusEth::StoreSlave(int slot)
{
    ModbusEthSlaveRecord &r = m_slots[slot];
    r.unitId = EditUnitId->text();
    r.backupUnitId = EditBckUnitId->text();
    r.remoteIp = FrameEditIpAddr->GetIpText();
    r.backupRemoteIp = FrameEditBckIpAddrSlv->GetIpText();
    r.funReadDig = ComboBoxFunReadSt->currentText().toInt();
    r.funReadAna = ComboBoxFunReadReg->currentText().toInt();
    r.readExcReg = ComboBoxExcReg->currentIndex();
    if (r.excPoint != 0 && (EditUnitId->text().isEmpty() || ComboBoxExcReg->currentIndex() == 0)) {
        r.excPoint = 0;
        FrameDataProcExcpReg->MarkCurrentPointDeleted();
        return;
    }
    if (!RBExcpUsed->isChecked() && !RBExcpWtt->isChecked())
        return;
    FrameDataProcExcpReg->StoreShownCentre();
    if (!FrameDataProcExcpReg->ValidateCurrentPoint()) {
        PageControl1->setCurrentWidget(TabSheetExcpReg);
        throw platform::SilentAbort();
    }
    FrameDataProcExcpReg->StoreCurrentPoint();
}

// --- handlers -------------------------------------------------------------------------------

void TFrmCnfProtModbusEth::ButtonNextSlaveClick()
{
    try {
        StoreSlave(m_current);
    } catch (const platform::SilentAbort &) {
        return;
    }
    if (m_current < kSlots - 1)
        ++m_current;
    ShowSlave(m_current);
}

void TFrmCnfProtModbusEth::ButtonPrevSlaveClick()
{
    try {
        StoreSlave(m_current);
    } catch (const platform::SilentAbort &) {
        return;
    }
    if (m_current > 0)
        --m_current;
    ShowSlave(m_current);
}

void TFrmCnfProtModbusEth::EditUnitIdChange()
{
    const bool a = !EditUnitId->text().isEmpty();
    PanelReadFunc->setVisible(a);
    for (QWidget *w : std::initializer_list<QWidget *>{EditBckUnitId, LabelBckAddr,
                                                        FrameEditBckIpAddrSlv, LabelBckIpAddr})
        w->hide();
    if (!a)
        FrameDataProcExcpReg->hide();
}

void TFrmCnfProtModbusEth::ComboBoxExcRegChange()
{
    PageControl1->setTabVisible(2, ComboBoxExcReg->currentIndex() != 0);
}

void TFrmCnfProtModbusEth::FrameBindFrenn_ETH1ComboBoxLineeChange()
{
    const bool backup = FrameBindFrenn_ETH1->GetSelectedBoardType() == kBackupCard;
    FrameEditBckIpAddr->setVisible(backup);
    FrameEditBckIpAddr->SetEditsEnabled(backup);
    LabelBckIP->setVisible(backup);
    LabelSwTmo->setVisible(backup);
    m_switchBox->setVisible(backup);
}

void TFrmCnfProtModbusEth::excChoiceClick()
{
    ModbusEthSlaveRecord &r = m_slots[m_current];
    if (RBExcpNotUsed->isChecked()) {
        if (r.excPoint != 0) {
            FrameDataProcExcpReg->LoadPoint(r.excPoint);
            FrameDataProcExcpReg->MarkCurrentPointDeleted();
            r.excPoint = 0;
        }
        FrameDataProcExcpReg->hide();
        return;
    }
    const bool wtt = RBExcpWtt->isChecked();
    if (r.excPoint != 0) {
        FrameDataProcExcpReg->LoadPoint(r.excPoint);
        if (FrameDataProcExcpReg->GetTimeTagged() != wtt) {
            FrameDataProcExcpReg->MarkCurrentPointDeleted();
            r.excPoint = 0;
        }
    }
    if (r.excPoint == 0) {
        r.excPoint =
            FrameDataProcExcpReg->NewPoint(QStringLiteral("BITSTRING32BIT"), wtt, kExcKind, QString());
        FrameDataProcExcpReg->LoadPoint(r.excPoint);
    }
    FrameDataProcExcpReg->show();
}

// --- checks ---------------------------------------------------------------------------------

void TFrmCnfProtModbusEth::slaveError(int message, int slot, QWidget *focus)
{
    if (slot >= 0) {
        m_current = slot;
        ShowSlave(slot);
        EditUnitIdChange();
    }
    if (focus)
        focus->setFocus();
    platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(message));
    throw platform::SilentAbort();
}

bool TFrmCnfProtModbusEth::portAddressTaken(std::uint32_t address)
{
    platform::db::Statement st = Database().prepare("SELECT * FROM Comunications");
    if (!st.step())
        return false;
    auto value = [&st](const char *column) {
        const platform::db::Value v = st.column(column);
        return v.isNull() ? 0u : Ipv4Address::value(QString::fromStdString(v.toText()));
    };
    auto yes = [&st](const char *column) { return st.column(column).toBool(); };
    bool taken = false;
    // A port pair whose addresses both come through IPCP has no address of its own here.
    if (!(yes("IP_PORT_A1_ASSIGNED") && yes("IP_PORT_B1_ASSIGNED")))
        for (const char *c : {"IP_ADDR_PORT_A1", "IP_ADDR_PORT_B1", "IP_ADDR_PORT_C1A",
                              "IP_ADDR_PORT_C1B"})
            taken = taken || value(c) == address;
    if (!(yes("IP_PORT_A2_ASSIGNED") && yes("IP_PORT_B2_ASSIGNED")))
        for (const char *c : {"IP_ADDR_PORT_A2", "IP_ADDR_PORT_B2", "IP_ADDR_PORT_C2A",
                              "IP_ADDR_PORT_C2B"})
            taken = taken || value(c) == address;
    return taken;
}

bool TFrmCnfProtModbusEth::CheckBoardIp(const QString &address, bool partner)
{
    platform::db::Connection &db = Database();
    const std::uint32_t value = Ipv4Address::value(address);
    const long long bound = FrameBindFrenn_ETH1->GetSelectedBoardId();
    // The card that may hold this address already: the card being bound, or its partner.
    const long long own = partner ? (bound ? partnerCard(bound) : 0) : bound;
    bool result = true;
    auto conflict = [&] {
        PageControl1->setCurrentWidget(TabSheet1);
        ShowErrorMessage(kMsgIpUsed, this);
        result = false;
    };
    auto anyRow = [&](const char *sql, bool skipOwn) {
        platform::db::Statement st = db.prepare(sql);
        while (st.step())
            if (!st.column(0).isNull() &&
                Ipv4Address::value(QString::fromStdString(st.column(0).toText())) == value &&
                !(skipOwn && own != 0 && st.column(1).toInt() == own))
                return true;
        return false;
    };
    // A new line takes no address any card has, its own card's included; a line bound at
    // load keeps the addresses of its card and of the partner.
    if (anyRow("SELECT IP_ADDR, ID_SCHEDA FROM PARAMETRISCHEDA_GRUPPOFrennETH", m_cardAtLoad != 0))
        conflict();
    if (anyRow("SELECT REM_IP_ADDR, 0 FROM FRONTEND_104_MST", false))
        conflict();
    if (anyRow("SELECT REM_IP_ADDR, 0 FROM SLAVES_MODBUS", false))
        conflict();
    if (portAddressTaken(value))
        conflict();
    return result;
}

bool TFrmCnfProtModbusEth::CheckLineIps()
{
    const bool backup = LabelBckIP->isVisibleTo(this);
    auto refuse = [this](int message) {
        PageControl1->setCurrentWidget(TabSheet1);
        ShowErrorMessage(message, this);
        return false;
    };
    if (FrameEditLocIpAddr->GetIpText().isEmpty() ||
        (backup && FrameEditBckIpAddr->GetIpText().isEmpty()))
        return refuse(kMsgIpMissing);
    if (FrameEditIpNetmask->GetIpText().isEmpty())
        return refuse(kMsgMaskMissing);
    if (FrameEditIpDefGtw->GetIpText().isEmpty())
        return refuse(kMsgGatewayMissing);
    bool result = true;
    if (backup && FrameEditBckIpAddr->GetIpValue() == FrameEditLocIpAddr->GetIpValue()) {
        refuse(kMsgIpUsed);
        FrameEditBckIpAddr->Edit(0)->setFocus();
        result = false;
    }
    if (!CheckBoardIp(FrameEditLocIpAddr->GetIpText(), false))
        result = false;
    if (backup && !CheckBoardIp(FrameEditBckIpAddr->GetIpText(), true))
        result = false;
    return result;
}

void TFrmCnfProtModbusEth::CheckSlaves()
{
    bool any = false;
    for (int i = 0; i < kSlots; ++i) {
        const ModbusEthSlaveRecord &r = m_slots[i];
        if (r.unitId.isEmpty())
            continue;
        any = true;
        // A number followed by a pasted NUL, or any text that is not all digits, is refused.
        const long long v = WholeNumber::parse(r.unitId, 0, 247).value_or(-1);
        if (v < 0)
            slaveError(kMsgSlaveRange, i);
        const std::uint32_t ip = Ipv4Address::value(r.remoteIp);
        for (int j = 0; j < kSlots; ++j) {
            const ModbusEthSlaveRecord &o = m_slots[j];
            if (j == i || o.unitId.isEmpty())
                continue;
            if (WholeNumber::parse(o.unitId, 0, 247) == v && !r.remoteIp.isEmpty() &&
                Ipv4Address::value(o.remoteIp) == ip) {
                PageControl1->setCurrentWidget(TabSheet2);
                slaveError(kMsgDuplicatedSlave, i);
            }
        }
        if (r.remoteIp.isEmpty() || ip == 0) {
            PageControl1->setCurrentWidget(TabSheet2);
            m_current = i;
            ShowSlave(i);
            slaveError(kMsgSlaveIpMissing, -1, FrameEditIpAddr->Edit(0));
        }
    }
    if (!any) {
        PageControl1->setCurrentWidget(TabSheet2);
        slaveError(kMsgNoSlave, -1);
    }
}

bool TFrmCnfProtModbusEth::CheckSlaveIp(const QString &address)
{
    if (address.isEmpty())
        return true;
    const std::uint32_t value = Ipv4Address::value(address);
    platform::db::Statement st =
        Database().prepare("SELECT IP_ADDR FROM PARAMETRISCHEDA_GRUPPOFrennETH");
    while (st.step())
        if (!st.column(0).isNull() &&
            Ipv4Address::value(QString::fromStdString(st.column(0).toText())) == value)
            return false;
    return !portAddressTaken(value);
}

void TFrmCnfProtModbusEth::CheckSlaveIps()
{
    for (const ModbusEthSlaveRecord &r : m_slots) {
        if (r.unitId.isEmpty() || CheckSlaveIp(r.remoteIp))
            continue;
        PageControl1->setCurrentWidget(TabSheet2);
        slaveError(kMsgIpUsed, -1);
    }
}

// --- saving ---------------------------------------------------------------------------------

bool TFrmCnfProtModbusEth::Validate()
{
    if (!m_missingSlaveColumns.isEmpty()) {
        platform::ui::errorBox(this, QStringLiteral("ERROR"),
                               missingSlaveColumnsText(m_missingSlaveColumns));
        return false;
    }
    try {
        StoreSlave(m_current);
        if (!spinsValid({m_tmoRx, m_retry}))
            return false;
        PageControl1->setCurrentWidget(TabSheet1);
        if (!CheckLineIps())
            return false;
        CheckSlaves();
        CheckSlaveIps();
    } catch (const platform::SilentAbort &) {
        return false;
    }
    return true;
}

void TFrmCnfProtModbusEth::AfterSave()
{
    platform::db::Connection &db = Database();
    const int switchTmo = m_switchTmo->GetValue(true);
    const int poll = m_poll->GetValue(true);
    db.execute("UPDATE PARMS_MODBUS SET SWITCH_TMO = ?, POLL = ?, TMO_RX = ?, RETRY = ? WHERE "
               "ID_PROT = ?",
               {switchTmo, poll, m_tmoRx->GetValue(false), m_retry->GetValue(false), LineId()});
    FrameBindFrenn_ETH1->SaveBinding(LineId());
    const long long card =
        db.scalar("SELECT ID_SK FROM PARMS_BIND_Frenn_ETH WHERE ID_PROT = ? LIMIT 1",
                  {LineId()})
            .toInt();
    db.execute("UPDATE PARAMETRISCHEDA_GRUPPOFrennETH SET IP_ADDR = ?, NET_MASK = ?, DEF_GTW = ? "
               "WHERE ID_SCHEDA = ?",
               {FrameEditLocIpAddr->GetIpText().toStdString(),
                FrameEditIpNetmask->GetIpText().toStdString(),
                FrameEditIpDefGtw->GetIpText().toStdString(), card});
    if (LabelBckIP->isVisibleTo(this))
        if (const long long partner = partnerCard(card))
            db.execute("UPDATE PARAMETRISCHEDA_GRUPPOFrennETH SET IP_ADDR = ? WHERE ID_SCHEDA = ?",
                       {FrameEditBckIpAddr->GetIpText().toStdString(), partner});
    SaveSlaves();
    SaveExceptionRegPoints();
}

void TFrmCnfProtModbusEth::SaveSlaves()
{
    platform::db::Connection &db = Database();
    struct Row
    {
        long long id;
        int slot;
        QString unitId;
    };
    std::vector<Row> rows;
    {
        platform::db::Statement st = db.prepare(
            "SELECT ID, NUM_SLV, SLV_ADDR FROM SLAVES_MODBUS WHERE ID_PROT = ? ORDER BY ID");
        st.bind(1, LineId());
        while (st.step())
            rows.push_back({st.column(0).toInt(), intOf(st.column(1)), textOf(st.column(2))});
    }
    for (const Row &row : rows) {
        const bool inForm = row.slot >= 0 && row.slot < kSlots;
        if (inForm && !m_slots[row.slot].unitId.isEmpty())
            continue;
        if (inForm && m_slots[row.slot].loaded) {
            PageControl1->setCurrentWidget(TabSheet1);
            const QString question =
                LoadMessage(kMsgDeleteNamedRemote).replace(QStringLiteral("%s"), row.unitId);
            if (!platform::ui::askYesNo(this, ProgramFileName(), question))
                throw platform::SilentAbort();
            DeleteSlave(row.slot);
        }
        db.execute("DELETE FROM SLAVES_MODBUS WHERE ID = ?", {row.id});
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        const ModbusEthSlaveRecord &r = m_slots[slot];
        if (r.unitId.isEmpty())
            continue;
        const platform::db::Value id = db.scalar(
            "SELECT ID FROM SLAVES_MODBUS WHERE ID_PROT = ? AND NUM_SLV = ? ORDER BY ID LIMIT 1",
            {LineId(), slot});
        long long rowId = 0;
        if (id.isNull()) {
            db.execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV) VALUES (?, ?)",
                       {LineId(), slot});
            rowId = db.lastInsertId();
        } else {
            rowId = id.toInt();
        }
        db.execute("UPDATE SLAVES_MODBUS SET SLV_ADDR = ?, SLV_ADDR_BCK = ?, REM_IP_ADDR = ?, "
                   "FUN_READ_DIG = ?, FUN_READ_ANA = ?, READ_EXC_REG = ? WHERE ID = ?",
                   {storedNumber(r.unitId), storedNumber(r.backupUnitId), storedText(r.remoteIp),
                    std::to_string(r.funReadDig), std::to_string(r.funReadAna), r.readExcReg,
                    rowId});
    }
}

void TFrmCnfProtModbusEth::DeleteSlave(int slot)
{
    // The line's points name their slave by its slot.
    RunCleanupList(Database(), SlavePointCleanupSql(), {slot, LineId()});
}

void TFrmCnfProtModbusEth::SaveExceptionRegPoints()
{
    std::vector<bool> isNew(kSlots);
    for (int s = 0; s < kSlots; ++s)
        isNew[s] = m_slots[s].excPoint != 0 &&
                   FrameDataProcExcpReg->GetPointRowId(m_slots[s].excPoint) == 0;
    FrameDataProcExcpReg->WritePendingPoints();
    platform::db::Connection &db = Database();
    for (int s = 0; s < kSlots; ++s) {
        const int point = m_slots[s].excPoint;
        if (point == 0)
            continue;
        // The frame's record keeps the 0 of a new point until the save commits.
        const long long rowId = intOf(
            db.scalar("SELECT ID FROM BITSTRING32BIT WHERE INDICEBITS = ?", {point}));
        if (isNew[s])
            db.execute("INSERT INTO BRIX_M_BO (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) VALUES "
                       "(?, ?, ?, 0)",
                       {rowId, LineId(), s});
        else
            db.execute("UPDATE BRIX_M_BO SET SLAVE_ADDR = ? WHERE ID_PT = ?", {s, rowId});
    }
}

void TFrmCnfProtModbusEth::AfterCommit()
{
    LineRowForm::AfterCommit();
    FrameDataProcExcpReg->ForgetWrittenPoints();
}

} // namespace plantforge
