// The remote table of the IEC 104 master line form: the Remote tab and the seven point tabs,
// moving, adding and deleting remotes, their checks at the save and their FRONTEND_104_MST
// writes.
#include "plantforge/lines/TFrmCnfProt104_Mst.h"
#include "plantforge/lines/LineFormCommon.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/framework/TFrameDataProc.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/core/Ipv4Address.h"
#include "plantforge/lines/TFrameBindFrenn_ETH.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "plantforge/framework/CentreRows.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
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

#include <functional>
#include <map>

namespace plantforge {
namespace {

using platform::db::Value;
using Remote = TFrontEnds104Parms;

constexpr int kMsgCommonRange = 1060;
constexpr int kLargestCommonAddress = 65534;

// The special points: their tab, the names of their controls and how a new one is made.
struct PointDesign
{
    const char *tab;
    const char *suffix; // of "StaticTextNSlv", "BtnPrevSlave" and "BtnNextSlave"
    const char *frame;
    const char *choice; // a command's check box, or the prefix of a state's radio buttons
    const char *caption;
    bool state;
    const char *description;
};
const PointDesign kPointDesign[Remote::kPoints] = {
    {"TabSheetStartScan", "StartCmd", "FrameDataProcStartScan", "CheckBoxStartScan",
     "TC Start Scan", false, "TC Start Scan"},
    {"TabSheetStopScan", "StopScan", "FrameDataProcStopScan", "CheckBoxStopScan", "TC Stop Scan",
     false, "TC Stop Scan"},
    {"TabSheetScanState", "ScanState", "FrameDataTsScanState", "RBTsScan", nullptr, true,
     "Remote n.%1 scan state"},
    {"TabSheetGI", "GI", "FrameDataProcGI", "CheckBoxGI", "TC GI", false, "TC GI"},
    {"TabSheetClockSync", "ClockSync", "FrameDataProcClockSync", "CheckBoxClockSyncCmd",
     "TC Clock Sync", false, "TC Clock Sync"},
    {"TabSheetTestCmd", "TestCmd", "FrameDataProcTest", "CheckBoxTestCmd", "TC Test", false,
     "TC Test"},
    {"TabSheetTestState", "TestState", "FrameDataTsTest", "RBTsTest", nullptr, true,
     "Remote n.%1 test"},
};
constexpr int kCommandKind = 11;
constexpr int kStateKind = 7;
const QString kCommandTable = QStringLiteral("SINGLECOMMAND");
const QString kStateTable = QStringLiteral("SINGLEPOINTINFORMATION");

// The columns of a remote's row, each with its field: read by the load, written by the
// update and the insert.
struct Column
{
    const char *name;
    std::function<Value(const Remote &)> get;
    std::function<void(Remote &, const Value &)> set;
};
template <int Remote::*M> Column intColumn(const char *name)
{
    return {name, [](const Remote &r) { return Value(r.*M); },
            [](Remote &r, const Value &v) { r.*M = int(v.toInt()); }};
}
template <bool Remote::*M> Column boolColumn(const char *name)
{
    return {name, [](const Remote &r) { return Value(r.*M); },
            [](Remote &r, const Value &v) { r.*M = v.toBool(); }};
}
template <QString Remote::*M> Column textColumn(const char *name)
{
    return {name, [](const Remote &r) { return Value((r.*M).toStdString()); },
            [](Remote &r, const Value &v) { r.*M = textOf(v); }};
}
Column pointColumn(const char *name, int point)
{
    return {name, [point](const Remote &r) { return Value(r.points[point]); },
            [point](Remote &r, const Value &v) { r.points[point] = int(v.toInt()); }};
}
const std::vector<Column> &columns()
{
    static const std::vector<Column> all = {
        textColumn<&Remote::address>("REM_IP_ADDR"),
        {"COMM_ADDR", [](const Remote &r) { return Value(r.commonAddress); },
         [](Remote &r, const Value &v) {
             r.commonAddress = int(v.toInt());
             r.commonAddressAsRead = r.commonAddress;
         }},
        boolColumn<&Remote::redundant>("IsRedundant"),
        textColumn<&Remote::redundantAddress>("REM_IP_ADDR_REDUNDANT"),
        intColumn<&Remote::redundantCommonAddress>("COMM_ADDR_REDUNDANT"),
        intColumn<&Remote::reconnectionTime>("TMO_RECONN"),
        intColumn<&Remote::eoi>("EOI"),
        intColumn<&Remote::selectResp>("SELECT_RESP"),
        intColumn<&Remote::executeResp>("EXECUTE_RESP"),
        intColumn<&Remote::timeResp>("TIME_SYNC_RESP"),
        boolColumn<&Remote::proxy>("ROUTER"),
        pointColumn("ID_TC_START_SCAN", Remote::StartScan),
        pointColumn("ID_TC_STOP_SCAN", Remote::StopScan),
        pointColumn("ID_TS_SCAN_STATE", Remote::ScanState),
        pointColumn("ID_TC_GEN_INT", Remote::GenInt),
        pointColumn("ID_TC_CLOCK_SYNC", Remote::ClockSyncCmd),
        pointColumn("ID_TC_TEST", Remote::TestCmd),
        {"CYCLE_TC_TEST", [](const Remote &r) { return Value(int(r.testCycle)); },
         [](Remote &r, const Value &v) { r.testCycle = std::uint8_t(v.toInt() & 0xFF); }},
        pointColumn("ID_TS_TEST", Remote::TestState),
        boolColumn<&Remote::hasSubRtus>("HAS_SUBRTUS"),
        boolColumn<&Remote::clockSync>("CLOCK_SYNC"),
    };
    return all;
}

std::string updateSql()
{
    std::string sql = "UPDATE FRONTEND_104_MST SET ";
    for (const Column &c : columns())
        sql += std::string(c.name) + " = ?, ";
    return sql + "TIME_STAMP_CP56 = ? WHERE LINE_ID = ? AND SLAVE_INDX = ?";
}

std::string insertSql()
{
    std::string names = "LINE_ID, SLAVE_INDX, TIME_STAMP_CP56";
    std::string marks = "?, ?, ?";
    for (const Column &c : columns()) {
        names += std::string(", ") + c.name;
        marks += ", ?";
    }
    return "INSERT INTO FRONTEND_104_MST (" + names + ") VALUES (" + marks + ")";
}

// The points tied to one slave of one line, by the tables that map them; each statement takes
// the slave number and the line id.
const char *const kRemotePointCleanupSql[] = {
    "DELETE FROM SinglePointInformation AS X WHERE exists(select ID_PT from BRIX_M_SP where "
    "ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
    "DELETE FROM DoublePointInformation AS X WHERE exists(select ID_PT from BRIX_M_DP where "
    "ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
    "DELETE FROM BITSTRING32BIT AS X WHERE exists(select ID_PT from BRIX_M_BO where "
    "ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
    "DELETE FROM STEPPOSITIONINFORMATION AS X WHERE exists(select ID_PT from BRIX_M_ST where "
    "ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
    "DELETE FROM INTEGRATEDTOTALS AS X WHERE exists(select ID_PT from BRIX_M_IT where "
    "ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
    "DELETE FROM MEASUREDNORMALIZEDVALUE AS X WHERE exists(select ID_PT from BRIX_M_ME where "
    "ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
    "DELETE FROM SINGLECOMMAND AS X WHERE exists(select ID_PT from BRIX_C_SC where "
    "ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
    "DELETE FROM DOUBLECOMMAND AS X WHERE exists(select ID_PT from BRIX_C_DC where "
    "ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
    "DELETE FROM REGULATINGSTEPCOMMAND AS X WHERE exists(select ID_PT from BRIX_C_RC where "
    "ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
    "DELETE FROM SETPOINTCOMMAND AS X WHERE exists(select ID_PT from BRIX_C_SE where "
    "ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
    "DELETE FROM SinglePointInformation AS X WHERE exists(select ID_PT from "
    "TABELLA_ALLIND_BRIX where ID_PT = X.ID AND slave_addr = ? AND ID_LINEA = ?)",
};

// A handler's edge: a refused check has shown its message, a failure shows its own.
template <class F> void guardedHandler(QWidget *form, F &&action)
{
    try {
        action();
    } catch (const platform::SilentAbort &) {
    } catch (const std::exception &error) {
        platform::ui::errorBox(form, ProgramFileName(), QString::fromStdString(error.what()));
    }
}

// All of the text: one that only begins with a number is none.
bool inCommonRange(const QString &text)
{
    return WholeNumber::parse(text, 1, kLargestCommonAddress).has_value();
}

bool addressUsable(const QString &text)
{
    const std::optional<std::uint32_t> v = Ipv4Address::parseStored(text);
    return v && *v != 0;
}

} // namespace

// --- layout ---------------------------------------------------------------------------------

QWidget *TFrmCnfProt104_Mst::buildRemoteTab()
{
    auto *tab = makeNamed<QWidget>(PageControl1, QStringLiteral("TabSheet2"));
    auto *grid = new QGridLayout(tab);
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")),
                                                   tab);
    auto label = [&](const char *name, const char *caption) {
        auto *l = makeNamed<QLabel>(tab, QLatin1String(name), QLatin1String(caption));
        return l;
    };
    // The remote's number and the moves.
    auto *slotRow = new QHBoxLayout;
    slotRow->addWidget(label("LabelNumSlvAl", "Remote Indx"));
    auto *number = makeNamed<QLabel>(tab, QStringLiteral("StaticTextNumSlvAl"),
                                     QStringLiteral("1"));
    m_slotNumbers.push_back(number);
    auto *prev = makeSpinButton(tab, QStringLiteral("ButtonPrevSlave"), QStringLiteral("-"));
    auto *next = makeSpinButton(tab, QStringLiteral("ButtonNextSlave"), QStringLiteral("+"));
    m_moveButtons.push_back(prev);
    m_moveButtons.push_back(next);
    slotRow->addWidget(prev);
    slotRow->addWidget(number);
    slotRow->addWidget(next);
    BtAdd = makeNamed<QPushButton>(tab, QStringLiteral("BtAdd"), QStringLiteral("Add"));
    BtDeleteRem =
        makeNamed<QPushButton>(tab, QStringLiteral("BtDeleteRem"), QStringLiteral("Delete"));
    BtAdd->setAutoDefault(false);
    BtDeleteRem->setAutoDefault(false);
    BtDeleteRem->setEnabled(false);
    slotRow->addSpacing(20);
    slotRow->addWidget(BtAdd);
    slotRow->addWidget(BtDeleteRem);
    slotRow->addStretch();
    grid->addLayout(slotRow, 0, 0, 1, 4);

    int row = 1;
    QLabel *ipLabel = label("LabelIpAddr", "IP Address");
    FrameEditIpAddr = new TFrameEditIp(QStringLiteral("FrameEditIpAddr"), tab);
    grid->addWidget(ipLabel, row, 0);
    grid->addWidget(FrameEditIpAddr, row++, 1);
    QLabel *commLabel = label("LabelCommAddr", "Common Address");
    EditCommAddr = makeNamed<QLineEdit>(tab, QStringLiteral("EditCommAddr"));
    EditCommAddr->setMaxLength(5);
    EditCommAddr->setValidator(digits);
    grid->addWidget(commLabel, row, 0);
    grid->addWidget(EditCommAddr, row++, 1);
    m_remoteLabels = {ipLabel, commLabel};

    // The responses kept as read: hidden.
    const struct
    {
        const char *label, *caption, *name;
        QStringList items;
        QComboBox **combo;
    } hidden[] = {
        {"LabelEoi", "End Of Initialization", "ComboBoxEoi",
         {QStringLiteral("Only Restart"), QStringLiteral("Linkup"), QStringLiteral("Never")},
         &ComboBoxEoi},
        {"LabelSelect", "Select Responde", "ComboBoxSelect",
         {QStringLiteral("Ackpos"), QStringLiteral("Ackpos,Ackneg")}, &ComboBoxSelect},
        {"LabelExecute", "Execute Responde", "ComboBoxExecute",
         {QStringLiteral("Ackpos"), QStringLiteral("Ackpos,Acterm"),
          QStringLiteral("Ackpos,Ackneg,Acterm"), QStringLiteral("Never")},
         &ComboBoxExecute},
        {"LabelTime", "Time Responde", "ComboBoxTime",
         {QStringLiteral("Ackpos"), QStringLiteral("Never")}, &ComboBoxTime},
    };
    for (const auto &h : hidden) {
        QLabel *l = label(h.label, h.caption);
        auto *combo = makeNamed<QComboBox>(tab, QLatin1String(h.name));
        combo->addItems(h.items);
        l->setVisible(false);
        combo->setVisible(false);
        *h.combo = combo;
    }
    auto *stamps = new QHBoxLayout;
    auto *cp56 = makeNamed<QRadioButton>(tab, QStringLiteral("RBCP56"),
                                         QStringLiteral("Time Stamp CP56"));
    auto *cp24 = makeNamed<QRadioButton>(tab, QStringLiteral("RBCP24"),
                                         QStringLiteral("Time Stamp CP24"));
    cp56->setChecked(true);
    cp56->setEnabled(false);
    cp24->setEnabled(false);
    stamps->addWidget(cp56);
    stamps->addWidget(cp24);
    stamps->addStretch();
    grid->addLayout(stamps, row++, 0, 1, 2);

    auto *proxy = makeNamed<QGroupBox>(tab, QStringLiteral("RadioGroupProxy"));
    auto *proxyRow = new QHBoxLayout(proxy);
    RadioGateway = makeNamed<QRadioButton>(proxy, QStringLiteral("RadioGroupProxy_0"),
                                           QStringLiteral("Gateway"));
    RadioProxy = makeNamed<QRadioButton>(proxy, QStringLiteral("RadioGroupProxy_1"),
                                         QStringLiteral("Proxy"));
    RadioGateway->setChecked(true);
    proxyRow->addWidget(RadioGateway);
    proxyRow->addWidget(RadioProxy);
    grid->addWidget(proxy, row++, 0, 1, 2);
    CheckBoxSubrtu = makeNamed<QCheckBox>(tab, QStringLiteral("CheckBoxSubrtu"),
                                          QStringLiteral("Sub Rtus"));
    CheckBoxClockSync = makeNamed<QCheckBox>(tab, QStringLiteral("CheckBoxClockSync"),
                                             QStringLiteral("Clock Sync"));
    auto *gatewayRow = new QHBoxLayout;
    gatewayRow->addWidget(CheckBoxSubrtu);
    gatewayRow->addWidget(CheckBoxClockSync);
    gatewayRow->addStretch();
    grid->addLayout(gatewayRow, row++, 0, 1, 2);

    // The redundant connection, beside the main one.
    CheckBoxRedundant = makeNamed<QCheckBox>(tab, QStringLiteral("CheckBoxRedundant"),
                                             QStringLiteral("Redundancy"));
    grid->addWidget(CheckBoxRedundant, 1, 2);
    GroupBoxRedundancy = makeNamed<QGroupBox>(tab, QStringLiteral("GroupBoxRedundancy"));
    auto *red = new QGridLayout(GroupBoxRedundancy);
    QLabel *ipRedLabel = makeNamed<QLabel>(GroupBoxRedundancy, QStringLiteral("LabelIpAddrRed"),
                                           QStringLiteral("IP Address"));
    FrameEditIpAddrRed = new TFrameEditIp(QStringLiteral("FrameEditIpAddrRed"), GroupBoxRedundancy);
    QLabel *commRedLabel = makeNamed<QLabel>(
        GroupBoxRedundancy, QStringLiteral("LabelCommAddrRed"), QStringLiteral("Common Address"));
    EditCommAddrRed = makeNamed<QLineEdit>(GroupBoxRedundancy, QStringLiteral("EditCommAddrRed"));
    EditCommAddrRed->setMaxLength(5);
    EditCommAddrRed->setValidator(digits);
    auto *reconn = makeNamed<QLineEdit>(GroupBoxRedundancy, QStringLiteral("EditTmoReconn"));
    reconn->setMaxLength(4);
    reconn->setValidator(digits);
    auto *up = makeSpinButton(GroupBoxRedundancy, QStringLiteral("BtnUp_Reconn"),
                              QStringLiteral("+"));
    auto *down = makeSpinButton(GroupBoxRedundancy, QStringLiteral("BtnDw_Reconn"),
                                QStringLiteral("-"));
    m_reconn = new TGestRange(reconn, up, down, 0, 60, 1, 1);
    red->addWidget(ipRedLabel, 0, 0);
    red->addWidget(FrameEditIpAddrRed, 0, 1);
    red->addWidget(commRedLabel, 1, 0);
    red->addWidget(EditCommAddrRed, 1, 1);
    red->addWidget(makeNamed<QLabel>(GroupBoxRedundancy, QStringLiteral("LabelTmoReconn"),
                                     QStringLiteral("Retry Tmo (s)")),
                   2, 0);
    auto *spin = new QHBoxLayout;
    spin->addWidget(reconn);
    spin->addWidget(up);
    spin->addWidget(down);
    spin->addStretch();
    red->addLayout(spin, 2, 1);
    GroupBoxRedundancy->setVisible(false);
    grid->addWidget(GroupBoxRedundancy, 2, 2, 4, 2);
    m_remoteLabels.push_back(ipRedLabel);
    m_remoteLabels.push_back(commRedLabel);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);

    auto guard = [this](void (TFrmCnfProt104_Mst::*handler)()) {
        return [this, handler] { guardedHandler(this, [&] { (this->*handler)(); }); };
    };
    connect(prev, &QPushButton::clicked, this, guard(&TFrmCnfProt104_Mst::ButtonPrevSlaveClick));
    connect(next, &QPushButton::clicked, this, guard(&TFrmCnfProt104_Mst::ButtonNextSlaveClick));
    connect(BtAdd, &QPushButton::clicked, this, guard(&TFrmCnfProt104_Mst::BtAddClick));
    connect(BtDeleteRem, &QPushButton::clicked, this,
            guard(&TFrmCnfProt104_Mst::BtDeleteRemClick));
    connect(CheckBoxRedundant, &QCheckBox::toggled, this,
            guard(&TFrmCnfProt104_Mst::CheckBoxRedundantClick));
    connect(RadioGateway, &QRadioButton::toggled, this,
            guard(&TFrmCnfProt104_Mst::RadioGroupProxyClick));
    return tab;
}

QWidget *TFrmCnfProt104_Mst::buildPointTab(int point)
{
    const PointDesign &d = kPointDesign[point];
    PointTab &p = m_points[point];
    p.tab = makeNamed<QWidget>(PageControl1, QLatin1String(d.tab));
    auto *outer = new QVBoxLayout(p.tab);
    auto *slotRow = new QHBoxLayout;
    slotRow->addWidget(makeNamed<QLabel>(p.tab, QStringLiteral("LabelNSlv") +
                                                    QLatin1String(d.suffix),
                                         QStringLiteral("Remote Indx")));
    auto *prev = makeSpinButton(p.tab, QStringLiteral("BtnPrevSlave") + QLatin1String(d.suffix),
                                QStringLiteral("-"));
    auto *number = makeNamed<QLabel>(p.tab, QStringLiteral("StaticTextNSlv") +
                                                QLatin1String(d.suffix),
                                     QStringLiteral("1"));
    auto *next = makeSpinButton(p.tab, QStringLiteral("BtnNextSlave") + QLatin1String(d.suffix),
                                QStringLiteral("+"));
    m_slotNumbers.push_back(number);
    m_moveButtons.push_back(prev);
    m_moveButtons.push_back(next);
    slotRow->addWidget(prev);
    slotRow->addWidget(number);
    slotRow->addWidget(next);
    slotRow->addSpacing(20);
    auto handler = [this, point] {
        guardedHandler(this, [&] {
            if (kPointDesign[point].state)
                stateChoiceClick(point);
            else
                commandBoxClick(point);
        });
    };
    if (!d.state) {
        p.command = makeNamed<QCheckBox>(p.tab, QLatin1String(d.choice),
                                         QLatin1String(d.caption));
        p.command->setEnabled(false);
        slotRow->addWidget(p.command);
        connect(p.command, &QCheckBox::toggled, this, handler);
        if (point == Remote::TestCmd) {
            LabelCycleTestCmd = makeNamed<QLabel>(p.tab, QStringLiteral("LabelCycleTestCmd"),
                                                  QStringLiteral("Cycle Time (0-60 min)"));
            auto *edit = makeNamed<QLineEdit>(p.tab, QStringLiteral("EditCycleTestCmd"));
            auto *up = makeSpinButton(p.tab, QStringLiteral("ButtonUpCycleTestCmd"),
                                      QStringLiteral("+"));
            auto *down = makeSpinButton(p.tab, QStringLiteral("ButtonDownCycleTestCmd"),
                                        QStringLiteral("-"));
            m_cycle = new TGestRange(edit, up, down, 0, 60, 1, 1);
            slotRow->addSpacing(20);
            slotRow->addWidget(LabelCycleTestCmd);
            slotRow->addWidget(edit);
            slotRow->addWidget(up);
            slotRow->addWidget(down);
            m_cycle->SetEnabled(false);
            LabelCycleTestCmd->setEnabled(false);
        }
    } else {
        const QString prefix = QLatin1String(d.choice);
        p.notUsed = makeNamed<QRadioButton>(p.tab, prefix + QStringLiteral("Nu"),
                                            QStringLiteral("Not Used"));
        p.used = makeNamed<QRadioButton>(p.tab, prefix + QStringLiteral("Used"),
                                         QStringLiteral("Used"));
        p.wtt = makeNamed<QRadioButton>(p.tab, prefix + QStringLiteral("Wtt"),
                                        QStringLiteral("Wtt"));
        p.notUsed->setChecked(true);
        for (QRadioButton *b : {p.notUsed, p.used, p.wtt}) {
            b->setEnabled(false);
            slotRow->addWidget(b);
            connect(b, &QRadioButton::toggled, this, [handler](bool on) {
                if (on)
                    handler();
            });
        }
    }
    slotRow->addStretch();
    outer->addLayout(slotRow);
    p.frame = new TFrameDataProc(db(), p.tab);
    p.frame->setObjectName(QLatin1String(d.frame));
    p.frame->setVisible(false);
    outer->addWidget(p.frame);
    outer->addStretch();
    connect(prev, &QPushButton::clicked, this, [this] {
        guardedHandler(this, [this] { ButtonPrevSlaveClick(); });
    });
    connect(next, &QPushButton::clicked, this, [this] {
        guardedHandler(this, [this] { ButtonNextSlaveClick(); });
    });
    return p.tab;
}

// --- the remote table -----------------------------------------------------------------------

void TFrmCnfProt104_Mst::LoadRemotes(long long lineId)
{
    m_remotes.assign(kSlots, Remote{});
    m_addressSet.clear();
    m_currentSlot = -1;
    m_heldCount = 0;
    platform::db::Statement st =
        db().prepare("SELECT * FROM FRONTEND_104_MST WHERE LINE_ID = ? ORDER BY ID");
    st.bind(1, lineId);
    std::vector<int> at;
    for (const Column &c : columns())
        at.push_back(st.columnIndex(c.name));
    const int slaveColumn = st.columnIndex("SLAVE_INDX");
    while (st.step()) {
        const long long slave = st.column(slaveColumn).toInt();
        // A slave number without a slot is left in the table as it is; so is a second row
        // of one slave.
        if (slave < 1 || slave > kSlots || m_remotes[slave - 1].inDatabase)
            continue;
        Remote &r = m_remotes[slave - 1];
        r.inDatabase = true;
        for (std::size_t i = 0; i < columns().size(); ++i)
            if (at[i] >= 0)
                columns()[i].set(r, st.column(at[i]));
        ++m_heldCount;
        if (m_currentSlot < 0 || slave - 1 < m_currentSlot)
            m_currentSlot = int(slave - 1);
    }
}

void TFrmCnfProt104_Mst::ShowRemote(int slot)
{
    const QString number = m_heldCount != 0 ? QString::number(slot + 1) : QStringLiteral("1");
    for (QLabel *l : m_slotNumbers)
        l->setText(number);
    if (slot < 0)
        return;
    const Remote shown = m_remotes[slot];
    FrameEditIpAddr->SetIpText(shown.address);
    EditCommAddr->setText(QString::number(shown.commonAddress));
    ComboBoxEoi->setCurrentIndex(shown.eoi);
    ComboBoxSelect->setCurrentIndex(shown.selectResp);
    ComboBoxExecute->setCurrentIndex(shown.executeResp);
    ComboBoxTime->setCurrentIndex(shown.timeResp);
    (shown.proxy ? RadioProxy : RadioGateway)->setChecked(true);
    RadioGroupProxyClick();
    CheckBoxSubrtu->setChecked(shown.hasSubRtus);
    CheckBoxClockSync->setChecked(shown.clockSync);
    CheckBoxRedundant->setChecked(shown.redundant);
    CheckBoxRedundantClick();
    FrameEditIpAddrRed->SetIpText(shown.redundantAddress);
    EditCommAddrRed->setText(QString::number(shown.redundantCommonAddress));
    m_reconn->SetValue(shown.reconnectionTime);

    Remote &r = m_remotes[slot];
    for (int p = 0; p < Remote::kPoints; ++p) {
        PointTab &tab = m_points[p];
        int &id = r.points[p];
        if (id != 0 && !tab.frame->LoadPoint(id))
            id = 0;
        if (tab.command) {
            tab.command->setChecked(id != 0);
            commandBoxClick(p);
            if (p == Remote::TestCmd) {
                if (id == 0)
                    r.testCycle = 0;
                m_cycle->SetValue(r.testCycle);
            }
        } else if (id != 0) {
            (tab.frame->GetTimeTagged() ? tab.wtt : tab.used)->setChecked(true);
        } else {
            tab.notUsed->setChecked(true);
        }
    }
}

void TFrmCnfProt104_Mst::StoreRemote(int slot)
{
    if (slot < 0 || m_remotes[slot].deleted)
        return; // a deleted remote keeps what it held
    auto fail = [this](int message, QWidget *focus) { remoteError(message, focus); };
    if (FrameEditIpAddr->GetIpText().isEmpty() || FrameEditIpAddr->GetIpValue() == 0)
        fail(kMsgIpNull, FrameEditIpAddr->Edit(0));
    if (!inCommonRange(EditCommAddr->text()))
        fail(kMsgCommonRange, EditCommAddr);
    if (CheckBoxRedundant->isChecked()) {
        if (FrameEditIpAddrRed->GetIpText().isEmpty())
            fail(kMsgIpNull, FrameEditIpAddrRed->Edit(0));
        if (!inCommonRange(EditCommAddrRed->text()))
            fail(kMsgCommonRange, EditCommAddrRed);
    }
    Remote &r = m_remotes[slot];
    if (r.address.isEmpty())
        return;
    r.address = FrameEditIpAddr->GetIpText();
    r.commonAddress = int(WholeNumber::parse(EditCommAddr->text()).value_or(0));
    r.eoi = ComboBoxEoi->currentIndex();
    r.selectResp = ComboBoxSelect->currentIndex();
    r.executeResp = ComboBoxExecute->currentIndex();
    r.timeResp = ComboBoxTime->currentIndex();
    r.proxy = RadioProxy->isChecked();
    r.hasSubRtus = CheckBoxSubrtu->isChecked();
    r.clockSync = CheckBoxClockSync->isChecked();
    r.redundant = CheckBoxRedundant->isChecked();
    r.redundantAddress = FrameEditIpAddrRed->GetIpText();
    r.redundantCommonAddress = int(WholeNumber::parse(EditCommAddrRed->text()).value_or(0));
    r.reconnectionTime = m_reconn->GetValue(false);
    for (PointTab &p : m_points)
        p.frame->StoreShownCentre();
    for (int p = 0; p < Remote::kPoints; ++p) {
        PointTab &tab = m_points[p];
        int &id = r.points[p];
        const bool chosen =
            tab.command ? tab.command->isChecked() : tab.used->isChecked() || tab.wtt->isChecked();
        if (!chosen && id != 0) {
            tab.frame->MarkPointDeleted(id);
            id = 0;
            if (p == Remote::TestCmd)
                r.testCycle = 0;
        } else if (chosen && id != 0) {
            if (!tab.frame->ValidateCurrentPoint()) {
                PageControl1->setCurrentWidget(tab.tab);
                throw platform::SilentAbort();
            }
            tab.frame->StoreCurrentPoint();
            if (p == Remote::TestCmd)
                r.testCycle = std::uint8_t(m_cycle->GetValue(true));
        }
    }
}

void TFrmCnfProt104_Mst::remoteError(int message, QWidget *focus)
{
    PageControl1->setCurrentWidget(TabSheet2);
    if (focus)
        focus->setFocus();
    platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(message));
    throw platform::SilentAbort();
}

void TFrmCnfProt104_Mst::EnableRemoteControls(bool enable)
{
    std::vector<QWidget *> controls = {FrameEditIpAddr, EditCommAddr,    CheckBoxRedundant,
                                       FrameEditIpAddrRed, EditCommAddrRed, CheckBoxClockSync,
                                       BtDeleteRem};
    controls.insert(controls.end(), m_remoteLabels.begin(), m_remoteLabels.end());
    controls.insert(controls.end(), m_moveButtons.begin(), m_moveButtons.end());
    for (PointTab &p : m_points)
        for (QWidget *w : std::initializer_list<QWidget *>{p.command, p.notUsed, p.used, p.wtt})
            if (w)
                controls.push_back(w);
    for (QWidget *w : controls)
        w->setEnabled(enable);
    if (enable)
        return;
    for (PointTab &p : m_points) {
        if (p.command)
            p.command->setChecked(false);
        else
            p.notUsed->setChecked(true);
    }
    FrameEditIpAddr->SetIpText(QString());
    FrameEditIpAddrRed->SetIpText(QString());
    EditCommAddr->clear();
    EditCommAddrRed->clear();
}

int TFrmCnfProt104_Mst::FirstFreeSlot() const
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (m_remotes[slot].address.isEmpty() || m_remotes[slot].deleted)
            return slot;
    return -1;
}

void TFrmCnfProt104_Mst::ButtonNextSlaveClick()
{
    StoreRemote(m_currentSlot);
    for (int slot = m_currentSlot + 1; slot < kSlots; ++slot)
        if (m_remotes[slot].holdsRemote()) {
            m_currentSlot = slot;
            ShowRemote(slot);
            return;
        }
}

void TFrmCnfProt104_Mst::ButtonPrevSlaveClick()
{
    StoreRemote(m_currentSlot);
    for (int slot = m_currentSlot - 1; slot >= 0; --slot)
        if (m_remotes[slot].holdsRemote()) {
            m_currentSlot = slot;
            ShowRemote(slot);
            return;
        }
}

void TFrmCnfProt104_Mst::BtAddClick()
{
    bool typed = false;
    for (int i = 0; i < 4; ++i)
        typed = typed || !FrameEditIpAddr->Edit(i)->text().isEmpty();
    if (typed)
        StoreRemote(m_currentSlot);
    if (m_heldCount >= kSlots)
        return;
    const int slot = FirstFreeSlot();
    if (slot < 0)
        return;
    Remote &r = m_remotes[slot];
    if (r.deleted) {
        // The stored remote of this slot still goes at the save; the new one starts afresh.
        const bool queue = r.oldRowQueued || r.inDatabase;
        const auto old = r.oldRowQueued ? r.oldPoints : r.points;
        r = Remote{};
        r.oldRowQueued = queue;
        r.oldPoints = old;
    }
    ++m_heldCount;
    m_currentSlot = slot;
    EnableRemoteControls(true);
    ShowRemote(slot);
    r.address = QStringLiteral("0");
}

void TFrmCnfProt104_Mst::BtDeleteRemClick()
{
    if (m_currentSlot < 0 || !m_remotes[m_currentSlot].holdsRemote())
        return;
    if (!AskQuestion(kMsgDeleteRemote, this))
        return;
    Remote &r = m_remotes[m_currentSlot];
    r.deleted = true;
    for (int p = 0; p < Remote::kPoints; ++p)
        if (r.points[p] != 0)
            m_points[p].frame->MarkPointDeleted(r.points[p]);
    --m_heldCount;
    EnableRemoteControls(m_heldCount > 0);
    if (m_heldCount == 0)
        return;
    // To the nearest remote above, else below: the deleted one is never left shown.
    const int deleted = m_currentSlot;
    ButtonNextSlaveClick();
    if (m_currentSlot == deleted)
        ButtonPrevSlaveClick();
}

void TFrmCnfProt104_Mst::CheckBoxRedundantClick()
{
    const bool on = CheckBoxRedundant->isChecked();
    GroupBoxRedundancy->setVisible(on);
    if (!on) {
        FrameEditIpAddrRed->SetIpText(QString());
        EditCommAddrRed->setText(QStringLiteral("0"));
    }
}

void TFrmCnfProt104_Mst::RadioGroupProxyClick()
{
    const bool gateway = RadioGateway->isChecked();
    CheckBoxSubrtu->setVisible(gateway);
    CheckBoxClockSync->setVisible(gateway);
}

void TFrmCnfProt104_Mst::commandBoxClick(int point)
{
    PointTab &p = m_points[point];
    const bool on = p.command->isChecked();
    p.frame->setVisible(on);
    if (point == Remote::TestCmd) {
        m_cycle->SetEnabled(on);
        LabelCycleTestCmd->setEnabled(on);
    }
    if (!on || m_currentSlot < 0)
        return;
    int &id = m_remotes[m_currentSlot].points[point];
    if (id == 0) {
        id = p.frame->NewPoint(kCommandTable, false, kCommandKind,
                               QLatin1String(kPointDesign[point].description));
        p.frame->LoadPoint(id);
    }
}

void TFrmCnfProt104_Mst::stateChoiceClick(int point)
{
    PointTab &p = m_points[point];
    const bool on = p.used->isChecked() || p.wtt->isChecked();
    p.frame->setVisible(on);
    if (!on || m_currentSlot < 0)
        return;
    int &id = m_remotes[m_currentSlot].points[point];
    const bool wtt = p.wtt->isChecked();
    if (id == 0) {
        id = p.frame->NewPoint(kStateTable, wtt, kStateKind,
                               QString::fromLatin1(kPointDesign[point].description)
                                   .arg(m_currentSlot));
        p.frame->LoadPoint(id);
    }
    p.frame->SetTimeTagged(wtt);
}

// --- checks at the save ---------------------------------------------------------------------

void TFrmCnfProt104_Mst::CheckRemotes()
{
    m_addressSet.clear();
    auto showSlot = [this](int slot) {
        if (slot != m_currentSlot) {
            m_currentSlot = slot;
            ShowRemote(slot);
        }
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        const Remote &r = m_remotes[slot];
        if (!r.holdsRemote())
            continue;
        // Every held remote, not only the one shown: a remote added and never given its
        // address, or one read with a bad address, is refused here.
        if (!addressUsable(r.address)) {
            showSlot(slot);
            remoteError(kMsgIpNull, FrameEditIpAddr->Edit(0));
        }
        if (r.commonAddress < 1 || r.commonAddress > kLargestCommonAddress) {
            showSlot(slot);
            remoteError(kMsgCommonRange, EditCommAddr);
        }
        if (r.redundant && !addressUsable(r.redundantAddress)) {
            showSlot(slot);
            remoteError(kMsgIpNull, FrameEditIpAddrRed->Edit(0));
        }
        if (r.redundant &&
            (r.redundantCommonAddress < 1 || r.redundantCommonAddress > kLargestCommonAddress)) {
            showSlot(slot);
            remoteError(kMsgCommonRange, EditCommAddrRed);
        }
        if (!r.redundantAddress.isEmpty() &&
            Ipv4Address::canonical(r.redundantAddress) == Ipv4Address::canonical(r.address)) {
            showSlot(slot);
            remoteError(kMsgIpUsed);
        }
        CheckRemoteAddressUnique(r.address, slot);
        CheckRemoteAddressUnique(r.redundantAddress, slot);
        if (r.points[Remote::TestCmd] != 0 && r.points[Remote::TestState] == 0) {
            showSlot(slot);
            platform::ui::errorBox(this, QStringLiteral("ERROR"),
                                   LoadMessage(kMsgTestState) + QString::number(slot + 1));
            PageControl1->setCurrentWidget(m_points[Remote::TestState].tab);
            throw platform::SilentAbort();
        }
    }
}

void TFrmCnfProt104_Mst::CheckRemoteAddressUnique(const QString &address, int slot)
{
    if (address.isEmpty())
        return;
    const QString canonical = Ipv4Address::canonical(address);
    const bool taken =
        m_addressSet.count(canonical) != 0 ||
        db().scalar("SELECT COUNT(*) FROM ParametriScheda_GruppoFrennETH WHERE IP_ADDR = ?",
                    {address.toStdString()})
                .toInt() > 0 ||
        portAddressTaken(address);
    if (taken) {
        if (slot != m_currentSlot) {
            m_currentSlot = slot;
            ShowRemote(slot);
        }
        remoteError(kMsgIpUsed);
    }
    m_addressSet.insert(canonical);
}

// --- writes ---------------------------------------------------------------------------------

void TFrmCnfProt104_Mst::UpdateRemote(int slot)
{
    static const std::string sql = updateSql();
    const Remote &r = m_remotes[slot];
    std::vector<Value> values;
    for (const Column &c : columns())
        values.push_back(c.get(r));
    values.insert(values.end(), {Value(true), Value(m_lineId), Value(slot + 1)});
    db().execute(sql, values);
}

void TFrmCnfProt104_Mst::InsertRemote(int slot)
{
    static const std::string sql = insertSql();
    const Remote &r = m_remotes[slot];
    std::vector<Value> values{Value(m_lineId), Value(slot + 1), Value(true)};
    for (const Column &c : columns())
        values.push_back(c.get(r));
    db().execute(sql, values);
}

void TFrmCnfProt104_Mst::DeleteRemoteRows(int slot,
                                          const std::array<int, Remote::kPoints> &points)
{
    db().execute("DELETE FROM FRONTEND_104_MST WHERE LINE_ID = ? AND SLAVE_INDX = ?",
                 {m_lineId, slot + 1});
    // The remote's special points, by the point index its row keeps, with their addresses.
    for (int p = 0; p < Remote::kPoints; ++p) {
        if (points[p] == 0)
            continue;
        const QString &table = kPointDesign[p].state ? kStateTable : kCommandTable;
        CentreRows::DeletePoint(db(), points[p]);
        db().execute("DELETE FROM " + table.toStdString() + " WHERE " +
                         PointKindTable::IndexColumnOf(table).toStdString() + " = ?",
                     {points[p]});
    }
    for (const char *sql : kRemotePointCleanupSql)
        db().execute(sql, {slot + 1, m_lineId});
}

void TFrmCnfProt104_Mst::renumberSubRtus()
{
    // Every remote's old common address to its new one, applied in one pass so that
    // exchanging two addresses does not fold them into one.
    std::map<long long, long long> renumber;
    for (const Remote &r : m_remotes)
        if (r.holdsRemote() && r.inDatabase && r.commonAddressAsRead &&
            *r.commonAddressAsRead != r.commonAddress)
            renumber.emplace(*r.commonAddressAsRead, r.commonAddress);
    if (renumber.empty())
        return;
    std::vector<std::pair<long long, long long>> changes;
    {
        platform::db::Statement st = db().prepare(
            "SELECT rowid, SOE_COMM_ADDR_SUBRTU FROM FILE_TS_FROM_Elkan_PARMS");
        while (st.step()) {
            if (st.column(1).isNull())
                continue;
            const auto it = renumber.find(st.column(1).toInt());
            if (it != renumber.end())
                changes.emplace_back(st.column(0).toInt(), it->second);
        }
    }
    platform::db::Statement update = db().prepare(
        "UPDATE FILE_TS_FROM_Elkan_PARMS SET SOE_COMM_ADDR_SUBRTU = ? WHERE rowid = ?");
    for (const auto &[row, value] : changes) {
        update.bindAll({value, row});
        update.step();
        update.reset();
    }
}

} // namespace plantforge
