// IEC 104 slave line form. The line's PARMS_104 row and its centre binding are bound columns of
// the record editor, checked before any write and saved in one transaction together with the
// shown load's triggers when they were changed. "&Apply" of the arming tab and the CSV import
// write the triggers in transactions of their own.
#include "plantforge/lines/TFrmCnfProt104.h"
#include "plantforge/lines/LineFormCommon.h"

#include "plantforge/core/Ipv4Address.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/core/ReadCsvFile.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/RowSetBinding.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <set>
#include <tuple>

namespace plantforge {

namespace {

using platform::db::Value;

constexpr int kCommonAddressKind = 27; // Struct_Addr_CommAdd
constexpr int kMsgWindowRule = 55;
constexpr int kMsgClose = 500;
constexpr int kMsgCentreBound = 1002;
constexpr int kMsgIpInvalid = 1020;
constexpr int kMsgIpDuplicated = 1030;
constexpr int kMsgCommonAddress = 1060;
constexpr int kMsgInvalidValue = 1079;
constexpr int kMsgCa = 1124;
constexpr int kMsgIoa = 1125;
constexpr int kMsgListener = 1126;
constexpr int kMsgImportError = 1128;
constexpr int kMsgImportDone = 1129;
constexpr int kMsgExportDone = 1130;
constexpr int kMsgAutomIdDuplicated = 1131;
constexpr int kMsgAutomIdInvalid = 1132;

constexpr int kAutomationSinglePoint = 10; // TIPOPUNTO
constexpr int kCentres = 6;

// Grid columns (the row numbers are the vertical header).
enum RemoteColumn { kColIp, kColCa, kColIoa, kColType, kColAnomaly, kColDescr, kColumns };

const char *const kTextPermanent = "Permanente";
const char *const kTextBound = "Vincolato";

const int kPortCodes[] = {3, 4};
const int kCommonAddrLengths[] = {2};
const int kCauseLengths[] = {2};
const int kObjAddrLengths[] = {3};
const int kYesNoCodes[] = {0, -1};

const Binding kCentreBinding[] = {
    {"ComboBoxCent", u"Center", code("CENTR_BIND")},
};

Value textValue(const QString &s)
{
    return Value(s.toStdString());
}

// Listener addresses are taken only as four decimal octets, so what the grid or a file holds is
// exactly what the download program compiles.
std::optional<std::uint32_t> listenerAddress(const QString &text)
{
    return Ipv4Address::parseStored(text);
}

bool hasOctet(std::uint32_t address, std::uint32_t octet)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (((address >> shift) & 0xFFu) == octet)
            return true;
    return false;
}

// The in-place editor of the grid: it passes only the keys of its column, up to the column's
// width, and hands every keystroke to the grid at once.
class TriggerCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("StringGridLoadsEditor"));
        QString pattern;
        switch (index.column()) {
        case kColIp:
            pattern = QStringLiteral("[0-9.]{0,15}");
            break;
        case kColCa:
        case kColAnomaly:
            pattern = QStringLiteral("[0-9]{0,5}");
            break;
        case kColIoa:
            pattern = QStringLiteral("[0-9]{0,8}");
            break;
        default:
            return nullptr;
        }
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(pattern), edit));
        auto *self = const_cast<TriggerCellDelegate *>(this);
        connect(edit, &QLineEdit::textEdited, self, [self, edit] { emit self->commitData(edit); });
        return edit;
    }
};

} // namespace

bool TConfigArmamento::operator<(const TConfigArmamento &o) const
{
    const QByteArray a = IP_LISTENER.toUtf8(), b = o.IP_LISTENER.toUtf8();
    return std::tie(a, CA, IOA) < std::tie(b, o.CA, o.IOA);
}

// --- construction ---------------------------------------------------------------------------

TFrmCnfProt104::TFrmCnfProt104(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{QStringLiteral("PARMS_104"), false, false}, parent)
{
    setObjectName(QStringLiteral("FrmCnfProt104"));
    setWindowTitle(QStringLiteral("Protocol IEC870-104 Parameters"));
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("ButtonOk")))
        ok->setObjectName(QStringLiteral("BtnOk"));
    // The record's own Apply stays hidden; the name is the arming tab's.
    if (auto *apply = findChild<QPushButton *>(QStringLiteral("ButtonApply")))
        apply->setObjectName(QStringLiteral("ButtonApplyRecord"));
    if (auto *cancel = findChild<QPushButton *>(QStringLiteral("ButtonCancel")))
        cancel->setObjectName(QStringLiteral("BtnCanc"));

    QWidget *area = ClientArea();
    auto *outer = new QVBoxLayout(area);
    auto *top = new QHBoxLayout;
    auto *centreLabel = new QLabel(QStringLiteral("Center"), area);
    centreLabel->setObjectName(QStringLiteral("LabelCent"));
    m_centre = new QComboBox(area);
    m_centre->setObjectName(QStringLiteral("ComboBoxCent"));
    for (const char *c : {"Center A", "Center B", "Center C", "Center D", "Center E", "Center F"})
        m_centre->addItem(QLatin1String(c));
    centreLabel->setBuddy(m_centre);
    top->addWidget(centreLabel);
    top->addWidget(m_centre);
    top->addStretch();
    outer->addLayout(top);

    m_pages = new QTabWidget(area);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    auto *protocol = new QWidget;
    protocol->setObjectName(QStringLiteral("TabSheet1"));
    m_portTab = new QWidget;
    m_portTab->setObjectName(QStringLiteral("TabSheet2"));
    m_armingTab = new QWidget;
    m_armingTab->setObjectName(QStringLiteral("TabSheet3"));
    m_pages->addTab(protocol, QStringLiteral("Protocol"));
    m_pages->addTab(m_portTab, QStringLiteral("Port params"));
    m_pages->addTab(m_armingTab, QStringLiteral("Configurazione Armamenti"));
    outer->addWidget(m_pages, 1);
    buildProtocolTab(protocol);
    buildPortTab(m_portTab);
    buildArmingTab(m_armingTab);
    bindColumns();
}

TFrmCnfProt104::~TFrmCnfProt104() = default;

QSize TFrmCnfProt104::PreferredSize() const
{
    // The client area scrolls, so the form's own hint leaves most of it out.
    return ClientArea()->sizeHint() + QSize(48, 96);
}

TGestRange *TFrmCnfProt104::addRange(QWidget *parent, QGridLayout *grid, int row,
                                     const char *name, const QString &caption, const QString &unit,
                                     int minimum, int maximum, int step)
{
    const QString base = QLatin1String(name);
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("Label") + base);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Edit") + base);
    edit->setMaxLength(4);
    // Digits and Backspace only.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")),
                                                       edit));
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    label->setBuddy(edit);
    auto *up = new QToolButton(parent);
    up->setObjectName(QStringLiteral("BtnUp") + base);
    up->setText(QStringLiteral("+"));
    auto *down = new QToolButton(parent);
    down->setObjectName(QStringLiteral("BtnDw") + base);
    down->setText(QStringLiteral("-"));
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(up, row, 2);
    grid->addWidget(down, row, 3);
    if (!unit.isEmpty()) {
        auto *u = new QLabel(unit, parent);
        u->setObjectName(QStringLiteral("LabelUnit") + base);
        grid->addWidget(u, row, 4);
    }
    return new TGestRange(edit, up, down, minimum, maximum, step, 1);
}

void TFrmCnfProt104::buildProtocolTab(QWidget *tab)
{
    auto *columns = new QHBoxLayout(tab);

    // Line parameters.
    auto *left = new QGridLayout;
    int row = 0;
    auto addCombo = [&](const char *name, const QString &caption, const QStringList &items) {
        auto *label = new QLabel(caption, tab);
        label->setObjectName(QStringLiteral("Label") + QLatin1String(name));
        auto *combo = new QComboBox(tab);
        combo->setObjectName(QLatin1String(name));
        combo->addItems(items);
        label->setBuddy(combo);
        left->addWidget(label, row, 0);
        left->addWidget(combo, row++, 1);
        return combo;
    };
    m_port = addCombo("CBPort", QStringLiteral("Port"), {QStringLiteral("ETH 1"),
                                                         QStringLiteral("ETH 2")});
    m_comAddrLen = addCombo("ComboBoxCommAddrLen", QStringLiteral("Common Addr. Length"),
                            {QStringLiteral("2")});
    m_causeLen = addCombo("ComboBoxCauseLen", QStringLiteral("Cause Length"), {QStringLiteral("2")});
    m_origAddr = addCombo("ComboBoxOrigAddr", QStringLiteral("Orig. Address Used"),
                          {QStringLiteral("No"), QStringLiteral("Yes")});
    m_objAddrLen = addCombo("ComboBoxObjAddrLen", QStringLiteral("Info Object Addr. Length"),
                            {QStringLiteral("3")});
    for (QComboBox *fixed : {m_comAddrLen, m_causeLen, m_objAddrLen})
        fixed->setEnabled(false);

    auto *caLabel = new QLabel(QStringLiteral("Common Address"), tab);
    caLabel->setObjectName(QStringLiteral("LabelCommonAddr"));
    m_structCommAddr = new QLineEdit(tab);
    m_structCommAddr->setObjectName(QStringLiteral("EditStructCommAddr"));
    m_commonAddr = new QLineEdit(tab);
    m_commonAddr->setObjectName(QStringLiteral("EditCommonAddr"));
    m_commonAddr->setMaxLength(8);
    m_commonAddr->setVisible(false);
    caLabel->setBuddy(m_structCommAddr);
    left->addWidget(caLabel, row, 0);
    left->addWidget(m_structCommAddr, row++, 1);
    left->addWidget(m_commonAddr, row++, 1);
    m_structAddr = new TStructAddrEdit(Database(), this, m_commonAddr, m_structCommAddr);
    m_structAddr->SetPointKind(kCommonAddressKind);
    connect(m_commonAddr, &QLineEdit::textChanged, this, &TFrmCnfProt104::EditCommonAddrChange);

    m_cpuSlaveOpen = new QCheckBox(QStringLiteral("CPU Slave Channel Close"), tab);
    m_cpuSlaveOpen->setObjectName(QStringLiteral("CheckBoxCPUSlaveOpen"));
    m_cpuSlaveOpen->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    left->addWidget(m_cpuSlaveOpen, row++, 0, 1, 2);
    left->setRowStretch(row, 1);
    columns->addLayout(left);

    // Timers and window.
    auto *timers = new QGridLayout;
    const QString sec = QStringLiteral("sec.");
    m_t0 = addRange(tab, timers, 0, "_t0", QStringLiteral("Tmo. Conn. Established  (t0)"), sec, 1,
                    100, 1);
    m_t1 = addRange(tab, timers, 1, "_t1", QStringLiteral("Tmo. Test/Send  (t1)"), sec, 1, 100, 1);
    m_t2 = addRange(tab, timers, 2, "_t2", QStringLiteral("Tmo. Acknowledge  (t2)"), sec, 1, 100,
                    1);
    m_t3 = addRange(tab, timers, 3, "_t3", QStringLiteral("Tmo. Idle State  (t3)"), sec, 1, 100,
                    1);
    m_k = addRange(tab, timers, 4, "_k", QStringLiteral("Max. Diff. Seq. Number  (k)"), {}, 1, 60,
                   1);
    m_w = addRange(tab, timers, 5, "_w", QStringLiteral("Last Ack After PDU  (w)"), {}, 1, 40, 1);
    m_tcf = addRange(tab, timers, 6, "_Tcf", QStringLiteral("Tcf"), QStringLiteral("min."), 0, 60,
                     5);
    m_editW = findChild<QLineEdit *>(QStringLiteral("Edit_w"));
    timers->setRowStretch(7, 1);
    columns->addLayout(timers);

    // Remote addresses.
    auto *remotes = new QGridLayout;
    for (int i = 0; i < kRemoteAddresses; ++i) {
        m_remoteLabels[i] = new QLabel(QStringLiteral("Remote IP Address %1").arg(i + 1), tab);
        m_remoteLabels[i]->setObjectName(QStringLiteral("LabelRemIp%1").arg(i + 1));
        m_remote[i] = new TFrameEditIp(QStringLiteral("FrameEditRemIp%1").arg(i + 1), tab);
        remotes->addWidget(m_remoteLabels[i], i, 0);
        remotes->addWidget(m_remote[i], i, 1);
        if (i > 0) {
            // Until a port is chosen, as designed.
            m_remote[i]->setEnabled(false);
            m_remoteLabels[i]->setEnabled(false);
        }
    }
    remotes->setRowStretch(kRemoteAddresses, 1);
    columns->addLayout(remotes);
    connect(m_port, &QComboBox::activated, this, [this] { CBPortChange(); });
}

void TFrmCnfProt104::buildPortTab(QWidget *tab)
{
    auto *grid = new QGridLayout(tab);
    struct Combo
    {
        const char *name;
        const char *caption;
        QStringList items;
    };
    const Combo combos[] = {
        {"ComboBoxBaud",
         "Baud",
         {"50", "100", "110", "150", "200", "300", "400", "600", "1200", "2400", "4800", "9600",
          "19200"}},
        {"ComboBoxParity", "Parity", {"NONE", "EVEN", "ODD"}},
        {"ComboBoxStop", "Stop Bits", {"1", "2"}},
        {"ComboBoxDataBits", "Data Bits", {"8"}},
    };
    int row = 0;
    for (const Combo &c : combos) {
        auto *label = new QLabel(QLatin1String(c.caption), tab);
        label->setObjectName(QStringLiteral("Label") + QLatin1String(c.name));
        auto *combo = new QComboBox(tab);
        combo->setObjectName(QLatin1String(c.name));
        combo->addItems(c.items);
        label->setBuddy(combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
        m_portParams[row++] = combo;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
}

void TFrmCnfProt104::buildArmingTab(QWidget *tab)
{
    auto *layout = new QVBoxLayout(tab);
    auto *head = new QHBoxLayout;
    auto *load = new QLabel(QStringLiteral("Carico"), tab);
    load->setObjectName(QStringLiteral("LabelCarico"));
    head->addWidget(load);
    auto *idLabel = new QLabel(QStringLiteral("Automation ID"), tab);
    idLabel->setObjectName(QStringLiteral("LabelLoadID"));
    m_loadId = new QLineEdit(tab);
    m_loadId->setObjectName(QStringLiteral("EditLoadID"));
    m_loadId->setReadOnly(true);
    m_loadId->setMaximumWidth(80);
    auto *descrLabel = new QLabel(QStringLiteral("Description"), tab);
    descrLabel->setObjectName(QStringLiteral("LabelLoadDescr"));
    m_loadDescr = new QLineEdit(tab);
    m_loadDescr->setObjectName(QStringLiteral("EditLoadDescr"));
    m_loadDescr->setReadOnly(true);
    idLabel->setBuddy(m_loadId);
    descrLabel->setBuddy(m_loadDescr);
    auto button = [tab](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, tab);
        b->setObjectName(QLatin1String(name));
        b->setEnabled(false);
        return b;
    };
    m_prevLoad = button("ButtonPrevLoad", QStringLiteral("<<"));
    m_nextLoad = button("ButtonNextLoad", QStringLiteral(">>"));
    head->addWidget(idLabel);
    head->addWidget(m_loadId);
    head->addWidget(descrLabel);
    head->addWidget(m_loadDescr, 1);
    head->addWidget(m_prevLoad);
    head->addWidget(m_nextLoad);
    layout->addLayout(head);

    m_grid = new QTableWidget(kTriggerRows, kColumns, tab);
    m_grid->setObjectName(QStringLiteral("StringGridLoads"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("IP Listener"), QStringLiteral("CA"),
                                       QStringLiteral("IOA"), QStringLiteral("Type"),
                                       QStringLiteral("Autom. SP Anom"), QStringLiteral("Descr.")});
    QStringList numbers;
    for (int r = 1; r <= kTriggerRows; ++r)
        numbers << QString::number(r);
    m_grid->setVerticalHeaderLabels(numbers);
    m_grid->verticalHeader()->setFixedWidth(30);
    const int widths[kColumns] = {120, 60, 80, 80, 100, 150};
    for (int c = 0; c < kColumns; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->setItemDelegate(new TriggerCellDelegate(m_grid));
    for (int r = 0; r < kTriggerRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto *item = new QTableWidgetItem;
            if (c == kColType || c == kColDescr)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, c, item);
        }
    m_grid->setEnabled(false);
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    auto *foot = new QHBoxLayout;
    m_apply = button("ButtonApply", QStringLiteral("&Apply"));
    m_delete = button("ButtonDelete", QStringLiteral("&Delete"));
    m_exp = button("ButtonExp", QStringLiteral("Export"));
    m_imp = button("ButtonImp", QStringLiteral("Import"));
    for (QPushButton *b : {m_apply, m_delete, m_exp, m_imp})
        foot->addWidget(b);
    foot->addStretch();
    layout->addLayout(foot);

    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { StringGridLoadsSelectCell(column, row); });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_showing)
            StringGridLoadsSetEditText(item->column(), item->row(), item->text());
    });
    connect(m_delete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(m_prevLoad, &QPushButton::clicked, this, [this] { ButtonPrevLoadClick(); });
    connect(m_nextLoad, &QPushButton::clicked, this, [this] { ButtonNextLoadClick(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });
    connect(m_exp, &QPushButton::clicked, this, [this] { ButtonExpClick(); });
    connect(m_imp, &QPushButton::clicked, this, [this] { ButtonImpClick(); });
}

void TFrmCnfProt104::bindColumns()
{
    const QString table = QStringLiteral("PARMS_104");
    // Defaults of a new line.
    static constexpr Binding kBindings[] = {
        {nullptr, u"", member<&TFrmCnfProt104::LineIdText, &TFrmCnfProt104::KeepLineId>("ID_PROT")},
        {"CBPort", u"Port", withDefault(code("PORT", kPortCodes), "3")},
        {"ComboBoxCommAddrLen", u"Common Addr. Length",
         withDefault(code("COM_ADDR_LEN", kCommonAddrLengths), "2")},
        {"ComboBoxCauseLen", u"Cause Length", withDefault(code("CAUSE_LEN", kCauseLengths), "2")},
        {"ComboBoxOrigAddr", u"Orig. Address Used",
         withDefault(code("ORIG_ADD_USED", kYesNoCodes), "0")},
        {"ComboBoxObjAddrLen", u"Info Object Addr. Length",
         withDefault(code("OBJ_ADDR_LEN", kObjAddrLengths), "3")},
        {"EditCommonAddr", u"Common Address", text("COMM_ADDR", 8)},
        {"Edit_Tcf", u"Tcf", withDefault(range("TMO_TCF", false), "30")},
        {"Edit_t0", u"Tmo. Conn. Established  (t0)", withDefault(range("T0", false), "30")},
        {"Edit_t1", u"Tmo. Test/Send  (t1)", withDefault(range("T1", false), "15")},
        {"Edit_t2", u"Tmo. Acknowledge  (t2)", withDefault(range("T2", false), "10")},
        {"Edit_t3", u"Tmo. Idle State  (t3)", withDefault(range("T3", false), "20")},
        {"Edit_k", u"Max. Diff. Seq. Number  (k)", withDefault(range("K", false), "12")},
        {"Edit_w", u"Last Ack After PDU  (w)", withDefault(range("W", false), "8")},
    };
    BindControls(table, kBindings);
    // The remote addresses, each frame's whole dotted text.
    constexpr auto address = member<&TFrameEditIp::GetIpText, &TFrameEditIp::SetIpText>;
    static constexpr Binding kRemotes[kRemoteAddresses] = {
        {"FrameEditRemIp1", u"", address("REM_IP_ADDR_1")},
        {"FrameEditRemIp2", u"", address("REM_IP_ADDR_2")},
        {"FrameEditRemIp3", u"", address("REM_IP_ADDR_3")},
        {"FrameEditRemIp4", u"", address("REM_IP_ADDR_4")},
        {"FrameEditRemIp5", u"", address("REM_IP_ADDR_5")},
        {"FrameEditRemIp6", u"", address("REM_IP_ADDR_6")},
        {"FrameEditRemIp7", u"", address("REM_IP_ADDR_7")},
        {"FrameEditRemIp8", u"", address("REM_IP_ADDR_8")},
        {"FrameEditRemIp9", u"", address("REM_IP_ADDR_9")},
        {"FrameEditRemIp10", u"", address("REM_IP_ADDR_10")},
    };
    BindControls(table, kRemotes);
    static constexpr Binding kSlave[] = {{"CheckBoxCPUSlaveOpen", u"", check("CPU_SLAVE_OPEN")}};
    BindControls(table, kSlave);
    // The serial parameters are shown as stored but never written: a stored value goes back
    // unchanged and a new line gets none.
    static constexpr Binding kSerial[] = {
        {"ComboBoxBaud", u"", untracked(shownOnly(itemText("BAUD")))},
        {"ComboBoxParity", u"", untracked(shownOnly(code("PARITY")))},
        {"ComboBoxStop", u"", untracked(shownOnly(itemText("STOP")))},
        {"ComboBoxDataBits", u"", untracked(shownOnly(itemText("DATA")))},
    };
    BindControls(table, kSerial);
}

// --- line -----------------------------------------------------------------------------------

void TFrmCnfProt104::LoadProtocol(long long lineId)
{
    if (m_binding)
        throw platform::Error("the form holds a line already");
    m_lineId = lineId;
    // The binding row is the line's.
    m_binding = std::make_unique<RowSetBinding>(*this, QStringLiteral("PARMS_BIND_CENT"),
                                                QStringLiteral("ID_PROT"),
                                                std::vector<long long>{lineId},
                                                RowSetBinding::Write::EveryRow);
    m_binding->bind(kCentreBinding);
    FillQuietly([this] {
        m_centre->setCurrentIndex(0);
        m_portParams[0]->setCurrentIndex(12);
        for (int i = 1; i < 4; ++i)
            m_portParams[i]->setCurrentIndex(0);
    });
    LoadSingleRow();
}

QString TFrmCnfProt104::GetSelectSql() const
{
    const QString whole = Tfrm_base_db_table::GetSelectSql();
    const qsizetype order = whole.lastIndexOf(QLatin1String(" ORDER BY"));
    // The line ID is the program's own number.
    return (order < 0 ? whole : whole.left(order)) + QStringLiteral(" WHERE ID_PROT = ") +
           QString::number(m_lineId) + (order < 0 ? QString() : whole.mid(order));
}

void TFrmCnfProt104::AfterLoadRecord()
{
    // An existing line (both rows present) shows the ports of an Ethernet line.
    if (!CurrentKeyText().isEmpty() && m_binding && m_binding->presentAtLoad(0))
        CBPortChange();
    m_structAddr->Refresh();
    LoadLoads();
    m_currentLoad = 0;
    if (!m_loads.empty())
        showLoad(0);
    else
        setArmingButtons(false);
}

void TFrmCnfProt104::CBPortChange()
{
    m_pages->setTabVisible(m_pages->indexOf(m_portTab), false);
    for (int i = 1; i < kRemoteAddresses; ++i) {
        m_remote[i]->setEnabled(true);
        m_remoteLabels[i]->setEnabled(true);
    }
}

void TFrmCnfProt104::EditCommonAddrChange()
{
    m_structAddr->Refresh();
    m_structCommAddr->setToolTip(m_commonAddr->text());
}

bool TFrmCnfProt104::refuse(int number, QWidget *focus)
{
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->isAncestorOf(focus))
            m_pages->setCurrentIndex(i);
    platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(number));
    focus->setFocus();
    return false;
}

bool TFrmCnfProt104::remoteAddressOneSet()
{
    TFrameEditIp *first = m_remote[0];
    if (first->GetIpText().trimmed().isEmpty())
        return refuse(kMsgIpNull, first->Edit(0));
    if (first->GetIpValue() == 0)
        return refuse(kMsgIpInvalid, first->Edit(0));
    return true;
}

bool TFrmCnfProt104::ValidateProtocol()
{
    // All of the text: one that only begins with a number would be stored as the raw text.
    if (!WholeNumber::parse(m_commonAddr->text(), 1, 65534))
        return refuse(kMsgCommonAddress, m_structCommAddr);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < kRemoteAddresses; ++i) {
        const QString text = m_remote[i]->GetIpText().trimmed();
        if (text.isEmpty())
            continue;
        const std::uint32_t address = Ipv4Address::parse(text).value_or(0xFFFFFFFFu);
        if (i > 0 && seen.count(address))
            return refuse(kMsgIpDuplicated, m_remote[i]->Edit(0));
        seen.insert(address);
    }
    const int k = m_k->GetValue(false);
    const int w = m_w->GetValue(false);
    if (!(k == 1 || w == 1 || w <= (2 * k) / 3))
        return refuse(kMsgWindowRule, m_editW);
    if (m_pages->isTabVisible(m_pages->indexOf(m_portTab)))
        for (QComboBox *combo : m_portParams)
            if (combo->currentIndex() < 0)
                return refuse(kMsgInvalidValue, combo);
    if (!remoteAddressOneSet())
        return false;
    // A centre serves one line: checked here, so a refused binding writes nothing.
    const long long others =
        Database()
            .scalar("SELECT COUNT(*) FROM PARMS_BIND_CENT WHERE CENTR_BIND = ? AND ID_PROT <> ?",
                    {m_centre->currentIndex(), m_lineId})
            .toInt();
    if (others > 0)
        return refuse(kMsgCentreBound, m_centre);
    return true;
}

bool TFrmCnfProt104::Validate()
{
    if (m_triggersModified && !m_loads.empty() &&
        !ValidateTriggers(m_lineId, currentKey()))
        return false;
    m_pages->setCurrentIndex(0);
    return ValidateProtocol();
}

void TFrmCnfProt104::AfterSave()
{
    if (m_triggersModified && !m_loads.empty())
        writeTriggers(m_lineId, currentKey());
}

void TFrmCnfProt104::AfterCommit()
{
    m_saved = true;
    if (m_triggersModified) {
        m_triggersModified = false;
        setArmingButtons(true);
    }
}

void TFrmCnfProt104::closeEvent(QCloseEvent *event)
{
    if (!m_saved && m_triggersModified && !AskQuestion(kMsgClose, this)) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

// --- arming tab -----------------------------------------------------------------------------

long long TFrmCnfProt104::currentKey() const
{
    return m_loads.empty() ? 0 : m_loads[m_currentLoad].bitstringKey;
}

void TFrmCnfProt104::LoadLoads()
{
    m_loads.clear();
    m_automationPoints.clear();
    platform::db::Connection &db = Database();
    platform::db::Statement loads = db.prepare(
        "SELECT SINGLECOMMAND.DESCRIZIONE AS DESCRIZIONE, BITSTRING32BIT_OUTPUT.INDICEBITOUT AS "
        "INDICEBITOUT, A.AUTOM_INDX AS AUTOM_INDX "
        "FROM IEC_ADDR_LIST AS A, IEC_ADDR_LIST AS B, SINGLECOMMAND, ARMAMENTI AS C, "
        "BITSTRING32BIT_OUTPUT WHERE C.OBJ_NUM_CARICO = A.AUTOM_INDX AND A.ID_PT = "
        "SINGLECOMMAND.INDICESC AND "
        "A.CENTRO = 0 AND C.OBJ_NUM_BITSTRING = B.AUTOM_INDX AND B.ID_PT = "
        "BITSTRING32BIT_OUTPUT.INDICEBITOUT AND "
        "B.CENTRO = 0 ORDER BY C.ID");
    while (loads.step())
        m_loads.push_back({QString::fromStdString(loads.column("DESCRIZIONE").toText()),
                           loads.column("AUTOM_INDX").toInt(),
                           loads.column("INDICEBITOUT").toInt()});
    platform::db::Statement points = db.prepare(
        "SELECT I.AUTOM_INDX, S.DESCRIZIONE FROM SINGLEPOINTINFORMATION AS S, IEC_ADDR_LIST AS I "
        "WHERE S.INDICESPI = I.ID_PT AND I.CENTRO = 0 AND S.TIPOPUNTO = ?");
    points.bind(1, kAutomationSinglePoint);
    while (points.step())
        m_automationPoints[points.column(0).toInt()] =
            QString::fromStdString(points.column(1).toText());
}

void TFrmCnfProt104::showLoad(int index)
{
    m_currentLoad = index;
    m_loadId->setText(QString::number(m_loads[index].automationId));
    m_loadDescr->setText(m_loads[index].description);
    LoadTriggers(m_lineId, m_loads[index].bitstringKey);
}

void TFrmCnfProt104::LoadTriggers(long long lineId, long long bitstringKey)
{
    m_triggers.clear();
    platform::db::Statement st = Database().prepare(
        "SELECT IP_LISTENER, CA, IOA, TYPE, AUT_ID_ANOMALIA FROM ARMAMENTI_CFG WHERE CENTRO = ? "
        "AND IDX_BITCMD_CARICO = ? ORDER BY rowid");
    st.bindAll({lineId, bitstringKey});
    while (st.step()) {
        TConfigArmamento t;
        t.IP_LISTENER = QString::fromStdString(st.column(0).toText());
        t.CA = int(st.column(1).toInt());
        t.IOA = int(st.column(2).toInt());
        t.TYPE = int(st.column(3).toInt());
        t.AUT_ID_ANOMALIA = int(st.column(4).toInt());
        m_triggers.push_back(t);
    }
    while (m_triggers.size() < kTriggerRows)
        m_triggers.push_back({});
    ShowTriggers();
    m_triggersModified = false;
    m_grid->setEnabled(true);
    setArmingButtons(true);
}

void TFrmCnfProt104::setArmingButtons(bool shown)
{
    const bool idle = shown && !m_triggersModified;
    m_prevLoad->setEnabled(idle);
    m_nextLoad->setEnabled(idle);
    m_exp->setEnabled(idle);
    m_imp->setEnabled(idle);
    m_apply->setEnabled(shown && m_triggersModified);
    if (!shown) {
        m_grid->setEnabled(false);
        m_delete->setEnabled(false);
    }
}

void TFrmCnfProt104::ShowTriggers()
{
    const bool was = m_showing;
    m_showing = true;
    for (int r = 0; r < kTriggerRows && r < int(m_triggers.size()); ++r) {
        const TConfigArmamento &t = m_triggers[r];
        m_grid->item(r, kColIp)->setText(t.IP_LISTENER);
        m_grid->item(r, kColCa)->setText(QString::number(t.CA));
        m_grid->item(r, kColIoa)->setText(QString::number(t.IOA));
        if (t.TYPE == 0 || t.TYPE == 1)
            m_grid->item(r, kColType)->setText(
                QLatin1String(t.TYPE == 0 ? kTextPermanent : kTextBound));
        m_grid->item(r, kColAnomaly)->setText(QString::number(t.AUT_ID_ANOMALIA));
        const auto p = m_automationPoints.find(t.AUT_ID_ANOMALIA);
        m_grid->item(r, kColDescr)->setText(p == m_automationPoints.end() ? QString() : p->second);
    }
    m_showing = was;
}

void TFrmCnfProt104::SetTriggersModified()
{
    m_triggersModified = true;
    setArmingButtons(true);
}

void TFrmCnfProt104::StringGridLoadsSelectCell(int, int row)
{
    if (row < 0 || row >= int(m_triggers.size())) {
        m_delete->setEnabled(false);
        return;
    }
    const TConfigArmamento &t = m_triggers[row];
    m_delete->setEnabled(!t.IP_LISTENER.isEmpty() || t.CA != 0 || t.IOA != 0 ||
                         t.AUT_ID_ANOMALIA != 0);
}

bool TFrmCnfProt104::StringGridLoadsKeyPress(int key)
{
    const int row = m_grid->currentRow();
    if (m_grid->currentColumn() != kColType || row < 0 || row >= int(m_triggers.size()))
        return false;
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    TConfigArmamento &t = m_triggers[row];
    t.TYPE = t.TYPE != 0 ? 0 : 1;
    const bool was = m_showing;
    m_showing = true;
    m_grid->item(row, kColType)->setText(QLatin1String(t.TYPE == 0 ? kTextPermanent : kTextBound));
    m_showing = was;
    SetTriggersModified();
    return true;
}

void TFrmCnfProt104::StringGridLoadsSetEditText(int column, int row, const QString &text)
{
    if (row < 0 || row >= int(m_triggers.size()))
        return;
    TConfigArmamento &t = m_triggers[row];
    if (column == kColIp) {
        t.IP_LISTENER = text;
    } else if (column == kColCa || column == kColIoa || column == kColAnomaly) {
        // All of the text: one that only begins with a number ("20" and a pasted NUL) is none.
        const std::optional<long long> number =
            text.isEmpty() ? std::optional<long long>(0) : WholeNumber::parse(text);
        if (!number) {
            // The entry stays as it was.
            platform::ui::errorBox(this, ProgramFileName(), WholeNumber::notANumber(text));
            return;
        }
        const int value = int(*number);
        if (column == kColCa)
            t.CA = value;
        else if (column == kColIoa)
            t.IOA = value;
        else {
            t.AUT_ID_ANOMALIA = value;
            const auto p = m_automationPoints.find(value);
            const bool was = m_showing;
            m_showing = true;
            m_grid->item(row, kColDescr)->setText(p == m_automationPoints.end() ? QString()
                                                                                 : p->second);
            m_showing = was;
        }
    } else {
        return;
    }
    SetTriggersModified();
}

bool TFrmCnfProt104::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        StringGridLoadsKeyPress(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return Tfrm_base_db_table::eventFilter(watched, event);
}

void TFrmCnfProt104::ButtonDeleteClick()
{
    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    const int row = ranges.isEmpty() ? m_grid->currentRow() : ranges.first().topRow();
    if (row < 0 || row >= int(m_triggers.size()))
        return;
    TConfigArmamento &t = m_triggers[row];
    if (t.IP_LISTENER.isEmpty() && t.CA == 0 && t.IOA == 0 && t.AUT_ID_ANOMALIA == 0)
        return;
    t.IP_LISTENER.clear();
    t.CA = t.IOA = t.AUT_ID_ANOMALIA = 0;
    ShowTriggers();
    m_delete->setEnabled(false);
    SetTriggersModified();
}

void TFrmCnfProt104::ButtonPrevLoadClick()
{
    if (m_currentLoad > 0)
        showLoad(m_currentLoad - 1);
}

void TFrmCnfProt104::ButtonNextLoadClick()
{
    if (m_currentLoad + 1 < int(m_loads.size()))
        showLoad(m_currentLoad + 1);
}

void TFrmCnfProt104::ButtonApplyClick()
{
    if (m_loads.empty())
        return;
    if (ValidateTriggers(m_lineId, currentKey()))
        SaveTriggers(m_lineId, currentKey());
}

bool TFrmCnfProt104::ValidateTriggers(long long lineId, long long bitstringKey)
{
    std::set<long long> inUse;
    platform::db::Statement st = Database().prepare(
        "SELECT AUT_ID_ANOMALIA FROM ARMAMENTI_CFG WHERE NOT (CENTRO = ? AND "
        "IDX_BITCMD_CARICO = ?) AND AUT_ID_ANOMALIA IS NOT NULL");
    st.bindAll({lineId, bitstringKey});
    while (st.step())
        inUse.insert(st.column(0).toInt());
    std::set<TConfigArmamento> seen;
    auto refuseRow = [this](int number, int i) {
        if (i < kTriggerRows) {
            m_grid->scrollToItem(m_grid->item(i, 0), i >= 1 ? QAbstractItemView::PositionAtTop
                                                              : QAbstractItemView::EnsureVisible);
            m_grid->clearSelection();
            m_grid->setRangeSelected(QTableWidgetSelectionRange(i, kColIp, i, kColType), true);
        }
        ShowErrorMessage(number, this);
        return false;
    };
    for (int i = 0; i < int(m_triggers.size()); ++i) {
        const TConfigArmamento &t = m_triggers[i];
        if (t.IP_LISTENER.isEmpty())
            continue;
        const auto address = listenerAddress(t.IP_LISTENER);
        if (!address || hasOctet(*address, 255))
            return refuseRow(kMsgListener, i);
        if (t.CA < 1 || t.CA > 65534)
            return refuseRow(kMsgCa, i);
        if (t.IOA < 1 || t.IOA > 16777214)
            return refuseRow(kMsgIoa, i);
        if (!seen.insert(t).second)
            return refuseRow(kMsgDuplicatedRecord, i);
        if (t.AUT_ID_ANOMALIA != 0) {
            if (!m_automationPoints.count(t.AUT_ID_ANOMALIA)) {
                ShowErrorMessage(kMsgAutomIdInvalid, this);
                return false;
            }
            if (!inUse.insert(t.AUT_ID_ANOMALIA).second) {
                ShowErrorMessage(kMsgAutomIdDuplicated, this);
                return false;
            }
        }
    }
    return true;
}

void TFrmCnfProt104::writeTriggers(long long lineId, long long bitstringKey)
{
    platform::db::Connection &db = Database();
    db.execute("DELETE FROM ARMAMENTI_CFG WHERE CENTRO = ? AND IDX_BITCMD_CARICO = ?",
               {lineId, bitstringKey});
    platform::db::Statement insert = db.prepare(
        "INSERT INTO ARMAMENTI_CFG (CENTRO, IDX_BITCMD_CARICO, IP_LISTENER, CA, IOA, TYPE, "
        "AUT_ID_ANOMALIA) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const TConfigArmamento &t : m_triggers) {
        if (t.IP_LISTENER.isEmpty())
            continue;
        insert.reset();
        insert.bindAll({lineId, bitstringKey, textValue(t.IP_LISTENER), t.CA, t.IOA, t.TYPE,
                        t.AUT_ID_ANOMALIA});
        while (insert.step()) {
        }
    }
}

void TFrmCnfProt104::SaveTriggers(long long lineId, long long bitstringKey)
{
    try {
        platform::db::Transaction transaction(Database());
        writeTriggers(lineId, bitstringKey);
        transaction.commit();
    } catch (const platform::DbError &error) {
        platform::ui::errorBox(this, ProgramFileName(), QString::fromStdString(error.message()));
        return;
    }
    m_triggersModified = false;
    setArmingButtons(true);
}

// --- CSV transfer ---------------------------------------------------------------------------

std::map<long long, long long> TFrmCnfProt104::automationAddresses(int centre, bool byAddress)
{
    std::map<long long, long long> out;
    platform::db::Statement st = Database().prepare(
        "SELECT I.AUTOM_INDX, I.IEC_ADDR FROM SINGLEPOINTINFORMATION AS S, IEC_ADDR_LIST AS I "
        "WHERE S.INDICESPI = I.ID_PT AND S.TIPOPUNTO = ? AND I.CENTRO = ?");
    st.bindAll({kAutomationSinglePoint, centre});
    while (st.step()) {
        const long long autom = st.column(0).toInt(), address = st.column(1).toInt();
        if (byAddress)
            out.emplace(address, autom);
        else
            out.emplace(autom, address);
    }
    return out;
}

QString TFrmCnfProt104::ImportLogPath(const QString &csvPath)
{
    const QFileInfo info(csvPath);
    if (info.suffix().isEmpty())
        return csvPath + QStringLiteral(".log");
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".log"));
}

void TFrmCnfProt104::LogImportError(const QString &path, int record, const QString &text)
{
    QFile log(ImportLogPath(path));
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return; // the import still ends with its error message
    log.write(QStringLiteral("%1[%2]: %3\n")
                  .arg(QFileInfo(path).absoluteFilePath())
                  .arg(record)
                  .arg(text)
                  .toUtf8());
}

void TFrmCnfProt104::ExportTriggers(const QString &path)
{
    m_pages->setCurrentIndex(0);
    if (!remoteAddressOneSet())
        return;
    m_pages->setCurrentWidget(m_armingTab);
    const int centre = m_centre->currentIndex();
    const std::map<long long, long long> mapA = automationAddresses(centre, false);
    const QString remote = m_remote[0]->GetIpText();
    QByteArray out;
    platform::db::Statement address = Database().prepare(
        "SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = ? AND CENTRO = ?");
    platform::db::Statement rows = Database().prepare(
        "SELECT IP_LISTENER, CA, IOA, TYPE, AUT_ID_ANOMALIA FROM ARMAMENTI_CFG WHERE CENTRO = ? "
        "AND IDX_BITCMD_CARICO = ? ORDER BY rowid");
    for (const Load &load : m_loads) {
        address.reset();
        address.bindAll({load.bitstringKey, centre});
        const long long loadAddress = address.step() ? address.column(0).toInt() : 0;
        rows.reset();
        rows.bindAll({m_lineId, load.bitstringKey});
        while (rows.step()) {
            const long long anomaly = rows.column(4).toInt();
            const auto a = anomaly == 0 ? mapA.end() : mapA.find(anomaly);
            out += QStringLiteral("TRIG;%1;%2;%3;%4;%5;%6;%7\n")
                       .arg(remote)
                       .arg(loadAddress)
                       .arg(QString::fromStdString(rows.column(0).toText()))
                       .arg(rows.column(1).toInt())
                       .arg(rows.column(2).toInt())
                       .arg(rows.column(3).toInt() == 0 ? QStringLiteral("P")
                                                        : QStringLiteral("V"))
                       .arg(a == mapA.end() ? 0 : a->second)
                       .toUtf8();
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        platform::ui::errorBox(this, ProgramFileName(),
                               QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
        return;
    }
    platform::ui::infoBox(this, ProgramFileName(), LoadMessage(kMsgExportDone));
}

void TFrmCnfProt104::ImportTriggers(const QString &path)
{
    m_pages->setCurrentIndex(0);
    if (!remoteAddressOneSet())
        return;
    m_pages->setCurrentWidget(m_armingTab);
    const int centre = m_centre->currentIndex();
    const std::map<long long, long long> mapB = automationAddresses(centre, true);
    std::map<long long, long long> mapC;
    {
        platform::db::Statement address = Database().prepare(
            "SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = ? AND CENTRO = ?");
        for (const Load &load : m_loads) {
            address.reset();
            address.bindAll({load.bitstringKey, centre});
            // A load without an address in the centre cannot be named by a record.
            if (address.step())
                mapC.emplace(address.column(0).toInt(), load.bitstringKey);
        }
    }
    CsvTable records;
    try {
        ReadCsvFile(path, records);
    } catch (const platform::Error &error) {
        platform::ui::errorBox(this, ProgramFileName(), QString::fromStdString(error.what()));
        return;
    }
    const QString remote = m_remote[0]->GetIpText();
    bool failed = false;
    try {
        platform::db::Transaction transaction(Database());
        Database().execute("DELETE FROM ARMAMENTI_CFG WHERE CENTRO = ?", {m_lineId});
        platform::db::Statement insert = Database().prepare(
            "INSERT INTO ARMAMENTI_CFG (CENTRO, IDX_BITCMD_CARICO, IP_LISTENER, CA, IOA, TYPE, "
            "AUT_ID_ANOMALIA) VALUES (?, ?, ?, ?, ?, ?, ?)");
        std::set<std::tuple<long long, std::uint32_t, long long, long long>> seen;
        for (int n = 0; n < int(records.size()); ++n) {
            const QStringList &f = records[n];
            if (f.size() < 8 || f[0] != QLatin1String("TRIG") || f[1] != remote)
                continue;
            auto log = [&](const char *text) {
                LogImportError(path, n + 1, QLatin1String(text));
                failed = true;
            };
            // All of a field or nothing: a NUL inside would cut it to its leading digits.
            const auto number = [](const QString &t) {
                return WholeNumber::parseAny(t);
            };
            const std::optional<long long> fields[] = {number(f[2]), number(f[4]), number(f[5]),
                                                       number(f[7])};
            if (!fields[0] || !fields[1] || !fields[2] || !fields[3]) {
                log("Formato record non valido");
                continue;
            }
            const long long loadAddress = *fields[0], ca = *fields[1], ioa = *fields[2],
                            anomaly = *fields[3];
            const QString &listener = f[3];
            const int type = f[6] == QLatin1String("P") ? 0 : 1;
            const auto address = listenerAddress(listener);
            if (!address || hasOctet(*address, 0) || hasOctet(*address, 255)) {
                log("Indirizzo IP Listener non corretto");
                continue;
            }
            if (ca < 1 || ca > 65534) {
                log("CA non corretto");
                continue;
            }
            if (ioa < 1 || ioa > 16777214) {
                log("IOA non corretto");
                continue;
            }
            if (anomaly != 0 && !mapB.count(anomaly)) {
                log("IOA Anomalia non corretto");
                continue;
            }
            if (!seen.insert({loadAddress, *address, ca, ioa}).second) {
                log("Record duplicato");
                continue;
            }
            const auto load = mapC.find(loadAddress);
            if (load == mapC.end())
                continue;
            insert.reset();
            insert.bindAll({m_lineId, load->second, textValue(listener), ca, ioa, type,
                            anomaly != 0 ? Value(mapB.at(anomaly)) : Value()});
            while (insert.step()) {
            }
        }
        transaction.commit();
    } catch (const platform::DbError &error) {
        platform::ui::errorBox(this, ProgramFileName(), QString::fromStdString(error.message()));
        return;
    }
    m_currentLoad = 0;
    if (!m_loads.empty())
        showLoad(0);
    if (failed)
        ShowErrorMessage(kMsgImportError, this);
    else
        platform::ui::infoBox(this, ProgramFileName(), LoadMessage(kMsgImportDone));
}

void TFrmCnfProt104::ButtonExpClick()
{
    QFileDialog dialog(this, QString(),
                       QDir::cleanPath(ProgramFolders::fromApplication().plantFolder()),
                       QStringLiteral("csv files (*.csv)"));
    dialog.setObjectName(QStringLiteral("SaveDialogCsvExp"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ExportTriggers(dialog.selectedFiles().first());
}

void TFrmCnfProt104::ButtonImpClick()
{
    QFileDialog dialog(this, QString(),
                       QDir::cleanPath(ProgramFolders::fromApplication().plantFolder()),
                       QStringLiteral("csv file (*.csv)"));
    dialog.setObjectName(QStringLiteral("OpenDialogCsvImp"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ImportTriggers(dialog.selectedFiles().first());
}

} // namespace plantforge
