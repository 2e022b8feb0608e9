// The slave table of the serial Modbus line form (32 records, one shown at a time), its checks,
// the register-range rule, the removal of emptied slaves, and the slaves' diagnostic points.
#include "plantforge/lines/TFrmCnfProtModbus.h"
#include "plantforge/lines/LineFormCommon.h"

#include "plant/PexoltSlaveDefaults.h"
#include "plant/PointKinds.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/OrphanCleanup.h"
#include "plantforge/framework/TFrameDataProc.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/ModbusSlaveCleanup.h"
#include "plantforge/lines/TFrameBindElkan.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace plantforge {

namespace {

constexpr int kMsgBackupNull = 1050;
constexpr int kMsgBackupDuplicated = 1051;
constexpr int kMsgFactor = 1101;
constexpr int kMsgIecAddress = 1044;
constexpr int kMsgIecNotUnique = 1023;
// The catalogue's text for an address outside 1..247 names another range; these are shown.
const QString kAddressRange = QStringLiteral("Slave Address must be 1 to 247");
const QString kMeterZero = QStringLiteral("Meter address can't be 0");

constexpr const char *kRangeColumns[18] = {
    "RANGE_MSP_LW", "RANGE_MSP_HI", "RANGE_MDP_LW", "RANGE_MDP_HI", "RANGE_MBO_LW",
    "RANGE_MBO_HI", "RANGE_MME_LW", "RANGE_MME_HI", "RANGE_MIT_LW", "RANGE_MIT_HI",
    "RANGE_CSC_LW", "RANGE_CSC_HI", "RANGE_CDC_LW", "RANGE_CDC_HI", "RANGE_CSE_LW",
    "RANGE_CSE_HI", "RANGE_CBO_LW", "RANGE_CBO_HI"};
constexpr const char *kFactorColumns[8] = {
    "OSC_CURR_FACT_A", "OSC_CURR_FACT_B", "OSC_CURR_FACT_PR", "OSC_CURR_FACT_SR",
    "OSC_VOLT_FACT_A", "OSC_VOLT_FACT_B", "OSC_VOLT_FACT_PR", "OSC_VOLT_FACT_SR"};
// The columns the slave table reads, besides the ranges and the oscillography factors.
constexpr const char *kSlaveColumns[] = {
    "NUM_SLV", "SLV_ADDR", "SLV_ADDR_107", "QRNS_TYPE", "SLV_ADDR_BCK", "FUN_READ_DIG",
    "FUN_READ_ANA", "READ_EXC_REG", "DISABLE_EXC_REPLY", "OSC", "DESCR_OSC",
    "OSC_DESCR_DIG1", "OSC_DESCR_DIG2", "OSC_DESCR_DIG3", "OSC_DESCR_DIG4", "OSC_DESCR_DIG5",
    "OSC_DESCR_DIG6", "OSC_DESCR_DIG7", "OSC_REST_DIG1", "OSC_REST_DIG2", "OSC_REST_DIG3",
    "OSC_REST_DIG4", "OSC_REST_DIG5", "OSC_REST_DIG6", "OSC_REST_DIG7"};

QString factorText(const platform::db::Value &v)
{
    if (v.isNull())
        return {};
    return QString::number(v.toDouble(), 'g', 7);
}

// A conversion factor, stored single-precision: "inf", "nan" and a number past that range are
// no factor the device can scale by.
bool factorValid(const QString &text)
{
    bool ok = false;
    const double f = text.toDouble(&ok);
    return ok && std::isfinite(f) && std::fabs(f) <= std::numeric_limits<float>::max();
}

// A link-status point's IEC index; none unless all of its text is one number of 1..16777215.
std::optional<long long> linkIecIndex(const QString &text)
{
    return WholeNumber::parse(text, 1, 16777215);
}

// A slave address; 0, which no range takes, when any of its text is no digit (a number
// followed by a pasted NUL included).
long long numberOf(const QString &text)
{
    return WholeNumber::parseAny(text).value_or(0);
}

// The row of point `index` of `table` once written (the frame's pending record keeps the 0 of a
// new point until the save commits).
int rowIdOf(platform::db::Connection &db, const char *table, const char *indexColumn, int index)
{
    return intOf(db.scalar(std::string("SELECT ID FROM ") + table + " WHERE " + indexColumn +
                               " = ?",
                           {index}));
}

// The slave's own column of its address.
const char *addressColumn(int type)
{
    return type == 18 ? "SLV_ADDR_107" : "SLV_ADDR";
}

} // namespace

void TFrmCnfProtModbus::InitSlaveArrays()
{
    for (ModbusSlaveRecord &r : m_slaves) {
        r = ModbusSlaveRecord();
        r.factors.fill(QString::number(plant::kPexoltConversionFactor));
        for (int d = 0; d < 7; ++d)
            r.digitalDescr[d] = QLatin1String(plant::kPexoltDigitalChannelNames[d]);
    }
}

void TFrmCnfProtModbus::LoadSlaves()
{
    platform::db::Statement st =
        Database().prepare("SELECT * FROM SLAVES_MODBUS WHERE ID_PROT = ? ORDER BY ID");
    st.bind(1, LineId());
    std::map<std::string, int> col;
    for (int c = 0; c < st.columnCount(); ++c) {
        std::string name = st.columnName(c);
        for (char &ch : name)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        col[name] = c;
    }
    // A plant whose table lacks a column shows the slaves without it and is not saved over.
    m_missingSlaveColumns.clear();
    auto need = [&](const char *name) {
        if (!col.count(name))
            m_missingSlaveColumns << QLatin1String(name);
    };
    for (const char *name : kSlaveColumns)
        need(name);
    for (const char *name : kRangeColumns)
        need(name);
    for (const char *name : kFactorColumns)
        need(name);
    if (!m_missingSlaveColumns.isEmpty())
        reportMissingSlaveColumns();
    while (st.step()) {
        auto v = [&](const char *name) {
            const auto c = col.find(name);
            return c == col.end() ? platform::db::Value() : st.column(c->second);
        };
        const int n = intOf(v("NUM_SLV"));
        if (n < 0 || n >= kSlaves)
            continue; // no slot of this form
        ModbusSlaveRecord &r = m_slaves[n];
        r.address = textOf(v(addressColumn(LineType())));
        r.slaveType = intOf(v("QRNS_TYPE"));
        r.loaded = true;
        r.backupAddress = textOf(v("SLV_ADDR_BCK"));
        for (int i = 0; i < 18; ++i)
            r.ranges[i] = textOf(v(kRangeColumns[i]));
        r.funReadDig = intOf(v("FUN_READ_DIG"));
        r.funReadAna = intOf(v("FUN_READ_ANA"));
        r.readExcReg = intOf(v("READ_EXC_REG"));
        r.disableExcReply = intOf(v("DISABLE_EXC_REPLY")) != 0;
        r.osc = intOf(v("OSC")) != 0;
        r.oscDescr = textOf(v("DESCR_OSC"));
        for (int i = 0; i < 8; ++i)
            r.factors[i] = factorText(v(kFactorColumns[i]));
        for (int d = 0; d < 7; ++d) {
            r.digitalDescr[d] = textOf(v(("OSC_DESCR_DIG" + std::to_string(d + 1)).c_str()));
            r.restOn[d] = intOf(v(("OSC_REST_DIG" + std::to_string(d + 1)).c_str())) != 0;
        }
    }
}

void TFrmCnfProtModbus::reportMissingSlaveColumns()
{
    platform::ui::errorBox(this, QStringLiteral("ERROR"),
                           missingSlaveColumnsText(m_missingSlaveColumns));
}

void TFrmCnfProtModbus::ShowSlave(int n)
{
    const FlagScope filling(m_showing);
    const ModbusSlaveRecord &r = m_slaves[n];
    for (QLabel *l : m_slaveNumbers)
        l->setText(QString::number(n + 1));
    if (EditSlaveAddr->text() != r.address)
        EditSlaveAddr->setText(r.address);
    ComboBoxSlaveType->setCurrentIndex(ComboBoxSlaveType->findData(r.slaveType));
    EditSlaveAddrBck->setText(r.backupAddress);
    for (int i = 0; i < 18; ++i)
        m_rangeEdits[i]->setText(r.ranges[i]);
    auto pick = [](QComboBox *box, int value, const char *otherwise) {
        int i = box->findText(QString::number(value));
        box->setCurrentIndex(i >= 0 ? i : box->findText(QLatin1String(otherwise)));
    };
    pick(ComboBoxFunReadSt, r.funReadDig, "2");
    pick(ComboBoxFunReadReg, r.funReadAna, "4");
    ComboBoxExcReg->setCurrentIndex(std::clamp(r.readExcReg, 0, 1));
    CheckBoxDisExc->setChecked(r.disableExcReply);
    CheckBoxOsc->setChecked(r.osc);
    CheckBoxOscClick();
    EditDescrOsc->setText(r.oscDescr);
    for (int i = 0; i < 8; ++i)
        m_factorEdits[i]->setText(r.factors[i]);
    for (int d = 0; d < 7; ++d) {
        m_digitalEdits[d]->setText(r.digitalDescr[d]);
        (r.restOn[d] ? m_restOn[d] : m_restOff[d])->setChecked(true);
    }
    const TSlaveLinkAlarms &l = r.link;
    (l.used ? (l.timeTagged ? RBAlarmWTTag : RBAlarmUsed) : RBNotAlarm)->setChecked(true);
    PanelAlarm->setVisible(!RBNotAlarm->isChecked());
    EditIecAddrPortA->setText(l.iecPortA);
    EditIecAddrPortB->setText(l.iecPortB);
    DescriptionAlPortA->setText(l.descrPortA);
    DescriptionAlPortB->setText(l.descrPortB);
    for (int c = 0; c < 3; ++c) {
        m_centreBoxes[c]->setChecked(l.centre[c]);
        m_eventBoxes[c]->setChecked(l.event[c]);
        m_eventBoxes[c]->setVisible(l.centre[c]);
    }
    CkBoxLocLog->setChecked(l.localLog);
    CkBoxLocPrint->setChecked(l.localPrint);
    auto showPoint = [](TFrameDataProc *frame, int point, QRadioButton *notUsed,
                        QRadioButton *used, QRadioButton *wtt) {
        if (point != 0 && frame->LoadPoint(point)) {
            (frame->GetTimeTagged() ? wtt : used)->setChecked(true);
            frame->show();
        } else {
            notUsed->setChecked(true);
            frame->hide();
        }
    };
    showPoint(FrameDataProcExcpReg, r.excPoint, RBExcpNotUsed, RBExcpUsed, RBExcpWtt);
    ComboBoxExcRegChange();
    showPoint(FrameAlarmReg, r.alarmPoint, RBAlarmRegNU, RBAlarmRegUsed, RBAlarmRegWtt);
    for (int i = 0; i < 4; ++i)
        m_errorBoxes[i]->setChecked((r.errorMask >> i) & 1);
    EditAlarmRegAddr->setText(r.alarmRegAddr);
}

void TFrmCnfProtModbus::StoreSlave(int n)
{
    ModbusSlaveRecord &r = m_slaves[n];
    r.address = EditSlaveAddr->text();
    r.slaveType = shownOnItsPage(ComboBoxSlaveType) && ComboBoxSlaveType->currentIndex() >= 0
                      ? ComboBoxSlaveType->currentData().toInt()
                      : 0;
    r.backupAddress = EditSlaveAddrBck->text();
    for (int i = 0; i < 18; ++i)
        r.ranges[i] = m_rangeEdits[i]->text();
    r.funReadDig = ComboBoxFunReadSt->currentText().toInt();
    r.funReadAna = ComboBoxFunReadReg->currentText().toInt();
    r.readExcReg = ComboBoxExcReg->currentIndex();
    r.disableExcReply = CheckBoxDisExc->isChecked();
    TSlaveLinkAlarms &l = r.link;
    l.used = !RBNotAlarm->isChecked() && !r.address.isEmpty();
    l.iecPortA = EditIecAddrPortA->text();
    l.iecPortB = EditIecAddrPortB->text();
    l.descrPortA = DescriptionAlPortA->text();
    l.descrPortB = DescriptionAlPortB->text();
    for (int c = 0; c < 3; ++c) {
        l.centre[c] = m_centreBoxes[c]->isChecked();
        l.event[c] = m_eventBoxes[c]->isChecked();
    }
    l.localLog = CkBoxLocLog->isChecked();
    l.localPrint = CkBoxLocPrint->isChecked();
    r.osc = CheckBoxOsc->isChecked();
    r.oscDescr = EditDescrOsc->text();
    for (int i = 0; i < 8; ++i)
        r.factors[i] = m_factorEdits[i]->text();
    for (int d = 0; d < 7; ++d) {
        r.digitalDescr[d] = m_digitalEdits[d]->text();
        r.restOn[d] = m_restOn[d]->isChecked();
    }
    FrameDataProcExcpReg->StoreShownCentre();
    FrameAlarmReg->StoreShownCentre();
    auto keep = [this](TFrameDataProc *frame, QRadioButton *used, QRadioButton *wtt,
                       int page) {
        if (!used->isChecked() && !wtt->isChecked())
            return;
        if (!frame->ValidateCurrentPoint()) {
            PageControl->setCurrentIndex(page);
            throw platform::SilentAbort();
        }
        frame->StoreCurrentPoint();
    };
    if (r.excPoint != 0 && (r.address.isEmpty() || ComboBoxExcReg->currentIndex() == 0)) {
        r.excPoint = 0;
        FrameDataProcExcpReg->MarkCurrentPointDeleted();
    } else if (r.excPoint != 0) {
        keep(FrameDataProcExcpReg, RBExcpUsed, RBExcpWtt, ExcPage);
    }
    if (r.alarmPoint != 0 && r.address.isEmpty()) {
        r.alarmPoint = 0;
        FrameAlarmReg->MarkCurrentPointDeleted();
    } else if (r.alarmPoint != 0) {
        keep(FrameAlarmReg, RBAlarmRegUsed, RBAlarmRegWtt, AlarmPage);
    }
    r.errorMask = 0;
    for (int i = 0; i < 4; ++i)
        r.errorMask |= m_errorBoxes[i]->isChecked() ? 1 << i : 0;
    r.alarmRegAddr = EditAlarmRegAddr->text();
}

void TFrmCnfProtModbus::ButtonNextSlaveClick()
{
    try {
        StoreSlave(m_current);
    } catch (const platform::SilentAbort &) {
        return;
    }
    if (m_current + 1 < slaveLimit())
        ++m_current;
    ShowSlave(m_current);
}

void TFrmCnfProtModbus::ButtonPrevSlaveClick()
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

void TFrmCnfProtModbus::EditSlaveAddrChange()
{
    const int type = LineType();
    const bool a = !EditSlaveAddr->text().isEmpty();
    const int t = FrameBindElkan->GetSelectedBoardType();
    const bool radios = a && (type == 10 || type == 11 || type == 13);
    for (QRadioButton *b : {RBNotAlarm, RBAlarmUsed, RBAlarmWTTag})
        b->setVisible(radios);
    PanelAlarm->setVisible(radios && !RBNotAlarm->isChecked());
    ComboBoxSlaveType->hide();
    LabelSlaveType->hide();
    // Only the master and slave lines choose their read functions.
    PanelReadFunc->hide();
    switch (type) {
    case 11:
    case 12:
        PanelRange->hide();
        PanelReadFunc->setVisible(a);
        break;
    case 19:
        PanelRange->hide();
        PanelPexolt->setVisible(a);
        break;
    case 20:
        PanelRange->hide();
        ComboBoxSlaveType->setVisible(a);
        LabelSlaveType->setVisible(a);
        break;
    case 18:
        PanelRange->hide();
        break;
    default:
        PanelRange->setVisible(a);
        break;
    }
    LabelSlaveAddrBck->hide();
    EditSlaveAddrBck->hide();
    if ((t == 24 || t == 21) && (type == 10 || type == 11)) {
        LabelSlaveAddrBck->setVisible(a);
        EditSlaveAddrBck->setVisible(a);
    }
    if (type == 13 && a) {
        LabelSlaveAddrBck->show();
        EditSlaveAddrBck->show();
        ButtonNextSlave->hide();
        ButtonPrevSlave->hide();
    }
    if (shownOnItsPage(EditSlaveAddrBck) && m_slaves[m_current].backupAddress.isEmpty())
        EditSlaveAddrBck->setText(EditSlaveAddr->text());
    for (QWidget *w : m_alarmControls)
        w->setEnabled(a);
    if (!a) {
        FrameDataProcExcpReg->hide();
        FrameAlarmReg->hide();
        for (QCheckBox *b : m_errorBoxes)
            b->setChecked(false);
        RBAlarmRegNU->setChecked(true);
    }
}

// Shown by the rules, whichever page is in front.
bool TFrmCnfProtModbus::shownOnItsPage(const QWidget *w) const
{
    return w->isVisibleTo(m_pages[ChannelsPage]);
}

void TFrmCnfProtModbus::CheckBoxOscClick()
{
    PanelPexoltOsc->setVisible(CheckBoxOsc->isChecked());
}

// --- checks ---------------------------------------------------------------------------------

void TFrmCnfProtModbus::slaveError(int message, int n, const QString &text)
{
    if (n >= 0) {
        m_current = n;
        ShowSlave(n);
        EditSlaveAddrChange();
    }
    platform::ui::errorBox(this, QStringLiteral("ERROR"), text.isEmpty() ? LoadMessage(message) : text);
    throw platform::SilentAbort();
}

bool TFrmCnfProtModbus::backupRequired() const
{
    const int type = LineType();
    const int t = FrameBindElkan->GetSelectedBoardType();
    return (type == 10 || type == 11 || type == 13) && (t == 24 || t == 21);
}

void TFrmCnfProtModbus::CheckSlaves()
{
    const int type = LineType();
    if (type == 19) {
        for (int n = 0; n < kSlaves; ++n) {
            if (m_slaves[n].address.isEmpty())
                continue;
            for (const QString &f : m_slaves[n].factors) {
                if (!factorValid(f)) {
                    PageControl->setCurrentIndex(PexoltPage);
                    slaveError(kMsgFactor, n);
                }
            }
        }
    }
    const bool withBackup = backupRequired();
    bool any = false;
    if (type != 18) {
        for (int n = 0; n < kSlaves; ++n) {
            const ModbusSlaveRecord &r = m_slaves[n];
            if (r.address.isEmpty())
                continue;
            any = true;
            const long long v = numberOf(r.address);
            if (v < 1 || v > 247)
                slaveError(0, n, kAddressRange);
            for (int j = 0; j < n; ++j)
                if (!m_slaves[j].address.isEmpty() && numberOf(m_slaves[j].address) == v)
                    slaveError(kMsgDuplicatedSlave, n);
            if (!withBackup)
                continue;
            if (r.backupAddress.isEmpty())
                slaveError(kMsgBackupNull, n);
            const long long b = numberOf(r.backupAddress);
            if (b < 1 || b > 247)
                slaveError(0, n, kAddressRange);
            for (int j = 0; j < n; ++j)
                if (!m_slaves[j].address.isEmpty() && !m_slaves[j].backupAddress.isEmpty() &&
                    numberOf(m_slaves[j].backupAddress) == b)
                    slaveError(kMsgBackupDuplicated, n);
        }
    } else {
        for (int n = 0; n < kMeters; ++n) {
            const ModbusSlaveRecord &r = m_slaves[n];
            if (r.address.isEmpty())
                continue;
            any = true;
            if (r.address == u"0") {
                PageControl->setCurrentIndex(ModemPage);
                slaveError(0, n, kMeterZero);
            }
            for (int j = 0; j < n; ++j)
                if (m_slaves[j].address == r.address) {
                    PageControl->setCurrentIndex(ModemPage);
                    slaveError(kMsgDuplicatedSlave, n);
                }
        }
    }
    if (!any) {
        PageControl->setCurrentIndex(type == 18 ? ModemPage : ChannelsPage);
        slaveError(kMsgNoSlave, -1);
    }
}

void TFrmCnfProtModbus::CheckRegisterRanges()
{
    const int type = LineType();
    const FixedBlocks blocks{m_statusWord.range->GetValue(false), m_spEvBuffer.range->GetValue(false),
                             m_dpEvBuffer.range->GetValue(false), m_rceBuffer.range->GetValue(false)};
    const bool dcs = CBProtType->currentIndex() == 1;
    for (int n = 0; n < kSlaves; ++n) {
        const ModbusSlaveRecord &r = m_slaves[n];
        if (r.address.isEmpty())
            continue;
        if (type == 20) {
            if (r.slaveType == 0) {
                platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(kMsgSlaveType));
                throw platform::SilentAbort();
            }
            continue;
        }
        SlaveRanges ranges;
        for (int k = 0; k < kRangeKinds; ++k)
            ranges[k] = {r.ranges[2 * k], r.ranges[2 * k + 1]};
        const std::optional<RangeRefusal> refusal = CheckSlaveRanges(type, dcs, ranges, blocks);
        if (!refusal)
            continue;
        if (type == 11 && refusal->message == 1036)
            PageControl->setCurrentIndex(ChannelsPage);
        m_current = n;
        ShowSlave(n);
        EditSlaveAddrChange();
        if (type == 11)
            PageControl->setCurrentIndex(ChannelsPage);
        platform::ui::errorBox(this, QStringLiteral("ERROR"),
                               LoadMessage(refusal->message) + refusal->label);
        throw platform::SilentAbort();
    }
}

// --- writing --------------------------------------------------------------------------------

void TFrmCnfProtModbus::SaveSlaves()
{
    const int type = LineType();
    platform::db::Connection &db = Database();
    // Emptied slaves first: their points and rows go before any slave is written.
    struct Row
    {
        long long id;
        int n;
        QString address;
    };
    std::vector<Row> rows;
    {
        platform::db::Statement st = db.prepare(std::string("SELECT ID, NUM_SLV, ") +
                                                addressColumn(type) +
                                                " FROM SLAVES_MODBUS WHERE ID_PROT = ? ORDER BY ID");
        st.bind(1, LineId());
        while (st.step())
            rows.push_back({st.column(0).toInt(), intOf(st.column(1)), textOf(st.column(2))});
    }
    for (const Row &row : rows) {
        const bool inForm = row.n >= 0 && row.n < kSlaves;
        if (inForm && !m_slaves[row.n].address.isEmpty())
            continue;
        if (inForm && m_slaves[row.n].loaded) {
            PageControl->setCurrentIndex(ParamsPage);
            const QString question = LoadMessage(kMsgDeleteNamedRemote).replace(QStringLiteral("%s"), row.address);
            if (!platform::ui::askYesNo(this, ProgramFileName(), question))
                throw platform::SilentAbort();
            DeleteSlave(row.n);
        }
        db.execute("DELETE FROM SLAVES_MODBUS WHERE ID = ?", {row.id});
    }
    for (int n = 0; n < kSlaves; ++n) {
        const ModbusSlaveRecord &r = m_slaves[n];
        if (r.address.isEmpty())
            continue;
        const platform::db::Value id = db.scalar(
            "SELECT ID FROM SLAVES_MODBUS WHERE ID_PROT = ? AND NUM_SLV = ? ORDER BY ID LIMIT 1",
            {LineId(), n});
        long long rowId = 0;
        if (id.isNull()) {
            db.execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV) VALUES (?, ?)", {LineId(), n});
            rowId = db.lastInsertId();
        } else {
            rowId = id.toInt();
        }
        std::string sql = std::string("UPDATE SLAVES_MODBUS SET ") + addressColumn(type) +
                          " = ?, QRNS_TYPE = ?, SLV_ADDR_BCK = ?";
        // A meter's address is text; a slave's is the number the checks read.
        std::vector<platform::db::Value> params = {
            type == 18 ? storedText(r.address) : storedNumber(r.address),
            std::to_string(r.slaveType), storedNumber(r.backupAddress)};
        for (int i = 0; i < 18; ++i) {
            sql += std::string(", ") + kRangeColumns[i] + " = ?";
            params.push_back(storedText(r.ranges[i]));
        }
        sql += ", FUN_READ_DIG = ?, FUN_READ_ANA = ?, READ_EXC_REG = ?, DISABLE_EXC_REPLY = ?, "
               "OSC = ?, DESCR_OSC = ?";
        params.push_back(std::to_string(r.funReadDig));
        params.push_back(std::to_string(r.funReadAna));
        params.push_back(r.readExcReg);
        params.push_back(r.disableExcReply ? 1 : 0);
        params.push_back(r.osc ? 1 : 0);
        params.push_back(storedText(r.oscDescr));
        for (int i = 0; i < 8; ++i) {
            sql += std::string(", ") + kFactorColumns[i] + " = ?";
            bool ok = false;
            const double f = r.factors[i].toDouble(&ok);
            params.emplace_back(ok ? platform::db::Value(f) : storedText(r.factors[i]));
        }
        for (int d = 0; d < 7; ++d) {
            sql += ", OSC_DESCR_DIG" + std::to_string(d + 1) + " = ?, OSC_REST_DIG" +
                   std::to_string(d + 1) + " = ?";
            params.emplace_back(storedText(r.digitalDescr[d]));
            params.emplace_back(r.restOn[d] ? 1 : 0);
        }
        sql += " WHERE ID = ?";
        params.emplace_back(rowId);
        db.execute(sql, params);
    }
}

void TFrmCnfProtModbus::DeleteSlave(int n)
{
    platform::db::Connection &db = Database();
    const platform::db::Value address =
        db.scalar(std::string("SELECT ") + addressColumn(LineType()) +
                      " FROM SLAVES_MODBUS WHERE ID_PROT = ? AND NUM_SLV = ? ORDER BY ID LIMIT 1",
                  {LineId(), n});
    if (LineType() == 18)
        RunCleanupList(db, MeterPointCleanupSql(), {textOf(address).toStdString(), LineId()});
    else
        RunCleanupList(db, SlavePointCleanupSql(), {address.isNull() ? 0 : address.toInt(), LineId()});
}

// --- diagnostic points ----------------------------------------------------------------------

void TFrmCnfProtModbus::CollectUsedIecIndexes()
{
    m_usedIec.clear();
    m_usedIecWtt.clear();
    if (m_protVers == 1) {
        if (LineType() != 10)
            return;
        platform::db::Statement st =
            Database().prepare("SELECT INDICESPI, WTT FROM SINGLEPOINTINFORMATION");
        while (st.step())
            (intOf(st.column(1)) != 0 ? m_usedIecWtt : m_usedIec).insert(intOf(st.column(0)));
        return;
    }
    platform::db::Statement st = Database().prepare("SELECT INDICE_IEC FROM QUERY_INDICI_IEC");
    while (st.step()) {
        m_usedIec.insert(intOf(st.column(0)));
        m_usedIecWtt.insert(intOf(st.column(0)));
    }
}

int TFrmCnfProtModbus::NextFreeIecIndex(bool timeTagged) const
{
    const std::set<int> &used = timeTagged ? m_usedIecWtt : m_usedIec;
    long long m = used.empty() ? 0 : *used.rbegin();
    for (const ModbusSlaveRecord &r : m_slaves) {
        if (!r.link.used || r.link.timeTagged != timeTagged)
            continue;
        // An index the engineer cleared or mistyped does not count.
        for (const QString &t : {r.link.iecPortA, r.link.iecPortB})
            if (const std::optional<long long> v = linkIecIndex(t))
                m = std::max(m, *v);
    }
    return int(m + 1);
}

void TFrmCnfProtModbus::RBNotAlarmClick()
{
    ModbusSlaveRecord &r = m_slaves[m_current];
    PanelAlarm->setVisible(!RBNotAlarm->isChecked());
    auto propose = [&](bool wtt) {
        const int a = NextFreeIecIndex(wtt);
        EditIecAddrPortA->setText(QString::number(a));
        EditIecAddrPortB->setText(QString::number(a + 1));
        r.link.used = true;
        r.link.timeTagged = wtt;
    };
    if (RBAlarmUsed->isChecked() && (!r.link.used || r.link.timeTagged))
        propose(false);
    else if (RBAlarmWTTag->isChecked() && (!r.link.used || !r.link.timeTagged))
        propose(true);
    else if (RBNotAlarm->isChecked() && r.link.used) {
        EditIecAddrPortA->clear();
        EditIecAddrPortB->clear();
        r.link.used = false;
    }
}

void TFrmCnfProtModbus::CkBoxCentAClick()
{
    for (int c = 0; c < 3; ++c) {
        m_eventBoxes[c]->setVisible(m_centreBoxes[c]->isChecked());
        if (!m_centreBoxes[c]->isChecked())
            m_eventBoxes[c]->setChecked(false);
    }
}

// Link-status points are known by their mapping row: register 0 and an IEC address of their
// own, which the serial point editors never write; an ordinary point at register 0 stays.
static constexpr const char *kLinkStatusRows =
    "FROM SINGLEPOINTINFORMATION P JOIN BRIX_M_SP B ON B.ID_PT = P.ID WHERE B.POINT_ADDR = 0 "
    "AND B.IEC_ADDR IS NOT NULL AND B.ID_LINEA = ?";

void TFrmCnfProtModbus::LoadLinkStatusPoints()
{
    platform::db::Statement st = Database().prepare(
        std::string("SELECT B.SLAVE_ADDR, P.WTT, B.BYTE, P.INDICESPI, P.DESCRIZIONE, P.CENTROA, "
                    "P.CENTROB, P.CENTROC, P.EVENTOCENTROA, P.EVENTOCENTROB, P.EVENTOCENTROC, "
                    "P.TRATTLOGLOCALE, P.TRATTSTAMPALOCALE ") +
        kLinkStatusRows + " ORDER BY B.ID_PT");
    st.bind(1, LineId());
    while (st.step()) {
        const QString slave = textOf(st.column(0));
        for (ModbusSlaveRecord &r : m_slaves) {
            if (r.address.isEmpty() || r.address != slave)
                continue;
            TSlaveLinkAlarms &l = r.link;
            l.used = true;
            l.timeTagged = intOf(st.column(1)) != 0;
            if (intOf(st.column(2)) == 0) {
                l.iecPortA = textOf(st.column(3));
                l.descrPortA = textOf(st.column(4));
            } else {
                l.iecPortB = textOf(st.column(3));
                l.descrPortB = textOf(st.column(4));
            }
            for (int c = 0; c < 3; ++c) {
                l.centre[c] = intOf(st.column(5 + c)) != 0;
                l.event[c] = intOf(st.column(8 + c)) != 0;
            }
            l.localLog = intOf(st.column(11)) != 0;
            l.localPrint = intOf(st.column(12)) != 0;
        }
    }
}

bool TFrmCnfProtModbus::CheckLinkStatusPoints()
{
    const auto refuse = [this](int message, int n) {
        try {
            slaveError(message, n);
        } catch (const platform::SilentAbort &) {
        }
        return false;
    };
    // The plant does not keep single points' indexes unique: a link point's index must be
    // no other single point's and no other link point's of this save. The line's stored link
    // points are replaced by the save and hold none.
    std::set<long long> taken;
    for (int n = 0; n < kSlaves; ++n) {
        const TSlaveLinkAlarms &l = m_slaves[n].link;
        if (!l.used)
            continue;
        long long iec[2] = {};
        for (int port = 0; port < 2; ++port) {
            // All of the text: a number followed by a pasted NUL is no index.
            const std::optional<long long> v = linkIecIndex(port == 0 ? l.iecPortA : l.iecPortB);
            if (!v)
                return refuse(kMsgIecAddress, n);
            iec[port] = *v;
        }
        for (const long long v : iec) {
            const bool held =
                Database()
                    .scalar(std::string("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE "
                                        "INDICESPI = ? AND ID NOT IN (SELECT P.ID ") +
                                kLinkStatusRows + ")",
                            {v, LineId()})
                    .toInt() > 0;
            if (held || !taken.insert(v).second)
                return refuse(kMsgIecNotUnique, n);
        }
    }
    return true;
}

void TFrmCnfProtModbus::SaveLinkStatusPoints()
{
    platform::db::Connection &db = Database();
    std::vector<long long> ids;
    {
        platform::db::Statement st =
            db.prepare(std::string("SELECT P.ID ") + kLinkStatusRows);
        st.bind(1, LineId());
        while (st.step())
            ids.push_back(st.column(0).toInt());
    }
    for (long long id : ids) {
        db.execute("DELETE FROM BRIX_M_SP WHERE ID_PT = ?", {id});
        db.execute("DELETE FROM SINGLEPOINTINFORMATION WHERE ID = ?", {id});
    }
    for (int n = 0; n < kSlaves; ++n) {
        const ModbusSlaveRecord &r = m_slaves[n];
        const TSlaveLinkAlarms &l = r.link;
        if (!l.used)
            continue;
        try {
            for (int port = 0; port < 2; ++port) {
                const long long iec =
                    linkIecIndex(port == 0 ? l.iecPortA : l.iecPortB).value_or(0);
                const QString &descr = port == 0 ? l.descrPortA : l.descrPortB;
                db.execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, DESCRIZIONE, TIPOPUNTO, "
                           "CENTROA, CENTROB, CENTROC, EVENTOCENTROA, EVENTOCENTROB, "
                           "EVENTOCENTROC, TRATTSTAMPALOCALE, TRATTLOGLOCALE, WTT) VALUES (?, ?, 3, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {iec, storedText(descr), l.centre[0] ? 1 : 0, l.centre[1] ? 1 : 0,
                            l.centre[2] ? 1 : 0, l.event[0] ? 1 : 0, l.event[1] ? 1 : 0,
                            l.event[2] ? 1 : 0, l.localPrint ? 1 : 0, l.localLog ? 1 : 0,
                            l.timeTagged ? 1 : 0});
                const long long point = db.lastInsertId();
                db.execute("INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, BYTE, "
                           "IEC_ADDR) VALUES (?, ?, ?, 0, ?, ?)",
                           {point, LineId(), numberOf(r.address), port, iec});
            }
        } catch (const platform::DbError &) {
            slaveError(kMsgIecNotUnique, n);
        }
    }
}

void TFrmCnfProtModbus::LoadExceptionRegPoints()
{
    platform::db::Statement st = Database().prepare(
        "SELECT B.SLAVE_ADDR, P.INDICEBITS FROM BITSTRING32BIT P JOIN BRIX_M_BO B ON B.ID_PT = "
        "P.ID WHERE B.POINT_ADDR = 0 AND B.ID_LINEA = ? ORDER BY B.ID_PT");
    st.bind(1, LineId());
    while (st.step()) {
        const QString slave = textOf(st.column(0));
        for (ModbusSlaveRecord &r : m_slaves)
            if (!r.address.isEmpty() && r.address == slave) {
                r.excPoint = intOf(st.column(1));
                FrameDataProcExcpReg->LoadPoint(r.excPoint);
            }
    }
}

void TFrmCnfProtModbus::LoadAlarmRegPoints()
{
    platform::db::Statement st = Database().prepare(
        "SELECT B.SLAVE_ADDR, P.INDICEMNV, B.MASK_ALARM_REG, B.COUNTER_ID FROM "
        "MEASUREDNORMALIZEDVALUE P JOIN BRIX_M_ME B ON B.ID_PT = P.ID WHERE B.POINT_ADDR = 0 AND "
        "B.ID_LINEA = ? ORDER BY B.ID_PT");
    st.bind(1, LineId());
    while (st.step()) {
        const QString slave = textOf(st.column(0));
        for (ModbusSlaveRecord &r : m_slaves)
            if (!r.address.isEmpty() && r.address == slave) {
                r.alarmPoint = intOf(st.column(1));
                r.errorMask = intOf(st.column(2));
                r.alarmRegAddr = textOf(st.column(3));
                FrameAlarmReg->LoadPoint(r.alarmPoint);
            }
    }
}

void TFrmCnfProtModbus::ComboBoxExcRegChange()
{
    PageControl->setTabVisible(ExcPage, LineType() == 11 && ComboBoxExcReg->currentIndex() == 1);
}

void TFrmCnfProtModbus::excChoiceClick(bool alarm)
{
    ModbusSlaveRecord &r = m_slaves[m_current];
    TFrameDataProc *frame = alarm ? FrameAlarmReg : FrameDataProcExcpReg;
    QRadioButton *notUsed = alarm ? RBAlarmRegNU : RBExcpNotUsed;
    QRadioButton *used = alarm ? RBAlarmRegUsed : RBExcpUsed;
    QRadioButton *wtt = alarm ? RBAlarmRegWtt : RBExcpWtt;
    int &point = alarm ? r.alarmPoint : r.excPoint;
    if (notUsed->isChecked()) {
        if (point != 0) {
            frame->LoadPoint(point);
            frame->MarkCurrentPointDeleted();
            point = 0;
        }
        frame->hide();
        return;
    }
    const bool timeTagged = wtt->isChecked();
    if (point != 0) {
        frame->LoadPoint(point);
        if (frame->GetTimeTagged() != timeTagged) {
            frame->MarkCurrentPointDeleted();
            point = 0;
        }
    }
    if (point == 0) {
        // The points of a serial device, as the close pass and the clean-up lists know them.
        const plant::PointKind &kind = *plant::FindPointKind(
            alarm ? plant::code::MeasuredValue : plant::code::BitString);
        point = frame->NewPoint(alarm ? QStringLiteral("MEASUREDNORMALIZEDVALUE")
                                      : QStringLiteral("BITSTRING32BIT"),
                                timeTagged,
                                kind.tipoPuntoOf(plant::Source::Serial), QString());
        frame->LoadPoint(point);
    }
    frame->setVisible(used->isChecked() || wtt->isChecked());
}

void TFrmCnfProtModbus::SaveExceptionRegPoint()
{
    std::vector<bool> isNew(kSlaves);
    for (int n = 0; n < kSlaves; ++n)
        isNew[n] = m_slaves[n].excPoint != 0 &&
                   FrameDataProcExcpReg->GetPointRowId(m_slaves[n].excPoint) == 0;
    FrameDataProcExcpReg->WritePendingPoints();
    platform::db::Connection &db = Database();
    for (int n = 0; n < kSlaves; ++n) {
        const ModbusSlaveRecord &r = m_slaves[n];
        if (r.excPoint == 0)
            continue;
        const int rowId = rowIdOf(db, "BITSTRING32BIT", "INDICEBITS", r.excPoint);
        const long long slave = numberOf(r.address);
        if (isNew[n])
            db.execute("INSERT INTO BRIX_M_BO (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) VALUES "
                       "(?, ?, ?, 0)",
                       {rowId, LineId(), slave});
        else
            db.execute("UPDATE BRIX_M_BO SET SLAVE_ADDR = ? WHERE ID_PT = ?", {slave, rowId});
    }
}

void TFrmCnfProtModbus::SaveAlarmRegPoint()
{
    std::vector<bool> isNew(kSlaves);
    std::vector<TDataprocRec> treatment(kSlaves);
    for (int n = 0; n < kSlaves; ++n) {
        const int p = m_slaves[n].alarmPoint;
        isNew[n] = p != 0 && FrameAlarmReg->GetPointRowId(p) == 0;
        if (p != 0)
            FrameAlarmReg->GetPointTreatment(p, treatment[n]);
    }
    FrameAlarmReg->WritePendingPoints();
    platform::db::Connection &db = Database();
    for (int n = 0; n < kSlaves; ++n) {
        const ModbusSlaveRecord &r = m_slaves[n];
        if (r.alarmPoint == 0)
            continue;
        const TDataprocRec &t = treatment[n];
        const int rowId = rowIdOf(db, "MEASUREDNORMALIZEDVALUE", "INDICEMNV", r.alarmPoint);
        std::vector<platform::db::Value> flags;
        for (int c = 0; c < 3; ++c)
            flags.emplace_back(t.treated[c] ? 1 : 0);
        for (int c = 0; c < 3; ++c)
            flags.emplace_back(t.event[c] ? 1 : 0);
        flags.emplace_back(t.localPrint ? 1 : 0);
        flags.emplace_back(t.localLog ? 1 : 0);
        // The register address is always a text: the serial measurement editors leave the
        // rows with a COUNTER_ID to their owners.
        std::vector<platform::db::Value> params = {numberOf(r.address), r.errorMask,
                                                   r.alarmRegAddr.toStdString()};
        params.insert(params.end(), flags.begin(), flags.end());
        params.emplace_back(rowId);
        if (isNew[n]) {
            params.emplace_back(LineId());
            db.execute("INSERT INTO BRIX_M_ME (SLAVE_ADDR, MASK_ALARM_REG, COUNTER_ID, CENTROA, "
                       "CENTROB, CENTROC, EVENTOCENTROA, EVENTOCENTROB, EVENTOCENTROC, "
                       "TRATTSTAMPALOCALE, TRATTLOGLOCALE, ID_PT, ID_LINEA, POINT_ADDR) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                       params);
        } else {
            db.execute("UPDATE BRIX_M_ME SET SLAVE_ADDR = ?, MASK_ALARM_REG = ?, COUNTER_ID = ?, "
                       "CENTROA = ?, CENTROB = ?, CENTROC = ?, EVENTOCENTROA = ?, "
                       "EVENTOCENTROB = ?, EVENTOCENTROC = ?, TRATTSTAMPALOCALE = ?, "
                       "TRATTLOGLOCALE = ? WHERE ID_PT = ?",
                       params);
        }
        m_host.KeepBackMeasurement(rowId);
    }
}

} // namespace plantforge
