// IEC procedure options per control centre. Rows are matched to centres by Centro (1 = A),
// never by their order in the table.
#include "plantforge/plantparams/Tfrm_conf_proc.h"

#include "plantforge/framework/TGestRange.h"
#include "plantforge/plantparams/FormControls.h"
#include "plantforge/plantparams/RangeControl.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace plantforge {

namespace {

constexpr int kScanTimeWithoutBackground = 30;
constexpr int kValidityOnCheck = 10;

QComboBox *combo(QWidget *parent, const char *name, std::initializer_list<const char *> items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char *item : items)
        box->addItem(QString::fromLatin1(item));
    return box;
}

} // namespace

Tfrm_conf_proc::Tfrm_conf_proc(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{QStringLiteral("CONF_PROC")}, parent)
{
    setObjectName(QStringLiteral("frm_conf_proc"));
    setWindowTitle(QStringLiteral("IEC Procedure"));
    QWidget *area = ClientArea();
    auto *layout = new QVBoxLayout(area);
    m_tabs = new QTabBar(area);
    m_tabs->setObjectName(QStringLiteral("TabControl"));
    for (int c = 0; c < kCentres; ++c)
        m_tabs->addTab(c == 0 ? QStringLiteral("Center A") : QString(QChar(u'A' + c)));
    layout->addWidget(m_tabs);

    auto *form = new QFormLayout;
    m_eoi = combo(area, "ComboBoxEoi", {"Only Restart", "Linkup", "Never"});
    m_select = combo(area, "ComboBoxSelect", {"Ackpos", "Ackpos,Ackneg"});
    m_execute = combo(area, "ComboBoxExecute",
                      {"Ackpos", "Ackpos,Acterm", "Ackpos,Ackneg,Acterm", "Never"});
    m_time = combo(area, "ComboBoxTime", {"Ackpos", "Never"});
    form->addRow(QStringLiteral("End Of Initialization"), m_eoi);
    form->addRow(QStringLiteral("Select Responde"), m_select);
    form->addRow(QStringLiteral("Execute Responde"), m_execute);
    form->addRow(QStringLiteral("Time Responde"), m_time);
    m_cp56 = controls::radio(area, QStringLiteral("RBCP56"), QStringLiteral("Time Stamp CP56"));
    m_cp24 = controls::radio(area, QStringLiteral("RBCP24"), QStringLiteral("Time Stamp CP24"));
    form->addRow(m_cp56, m_cp24);
    m_background = controls::checkBox(area, QStringLiteral("CBBckgroundScan"),
                                      QStringLiteral("Background Scan"));
    m_background->setVisible(false);
    form->addRow(m_background);
    RangeControl scan = makeRangeControl(area, QStringLiteral("EditScanTime"), 0, true);
    m_scanLabel =
        controls::label(area, QStringLiteral("LabelScanTime"), QStringLiteral("Scan Time"));
    m_scanUnit = controls::label(area, QStringLiteral("LabelScanTimeUnit"), QStringLiteral("min"));
    scan.row->addWidget(m_scanUnit);
    form->addRow(m_scanLabel, scan.row);
    m_notTagged = controls::checkBox(area, QStringLiteral("CheckBoxNotTaggedEvent"),
                                     QStringLiteral("Not Tagged Events handled"));
    m_allowSync =
        controls::checkBox(area, QStringLiteral("CheckBoxAllowSync"), QStringLiteral("Allow Sync"));
    m_allowReset = controls::checkBox(area, QStringLiteral("CheckBoxAllowReset"),
                                      QStringLiteral("Allow Reset"));
    form->addRow(m_notTagged);
    form->addRow(m_allowSync);
    form->addRow(m_allowReset);
    m_timeTag = controls::checkBox(area, QStringLiteral("CBTimeTagControl"),
                                   QStringLiteral("Time Tagged Control"));
    form->addRow(m_timeTag);
    RangeControl validity = makeRangeControl(area, QStringLiteral("EditTTCommand"), 2, true);
    m_validityLabel = controls::label(area, QStringLiteral("LabelTTCommand"),
                                      QStringLiteral("Time Tagged Commands Validity Interval [s]"));
    form->addRow(m_validityLabel, validity.row);
    RangeControl delay = makeRangeControl(area, QStringLiteral("EditReportDelay"), 7, true);
    form->addRow(QStringLiteral("Buffer Report Delay [msec]"), delay.row);
    layout->addLayout(form);

    m_scanTime = new TGestRange(scan.edit, scan.up, scan.down, 5, 1440, 5, 1);
    m_validity = new TGestRange(validity.edit, validity.up, validity.down, 1, 60, 1, 1);
    m_delay = new TGestRange(delay.edit, delay.up, delay.down, 0, 3600000, 100, 1);

    auto modifiedNow = [this] {
        if (!m_showing && !IsFilling())
            SetModified();
    };
    for (QComboBox *box : {m_eoi, m_select, m_execute, m_time})
        connect(box, &QComboBox::currentIndexChanged, this, modifiedNow);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{m_cp56, m_cp24, m_notTagged,
                                                                       m_allowSync, m_allowReset})
        connect(b, &QAbstractButton::clicked, this, modifiedNow);
    connect(validity.edit, &QLineEdit::textChanged, this, modifiedNow);
    connect(delay.edit, &QLineEdit::textChanged, this, modifiedNow);
    connect(m_timeTag, &QCheckBox::clicked, this, [this, modifiedNow](bool on) {
        m_validity->SetValue(kValidityOnCheck);
        m_validityLabel->setVisible(on);
        m_validity->SetVisible(on);
        modifiedNow();
    });
    connect(m_background, &QCheckBox::clicked, this, [this, modifiedNow](bool on) {
        m_scanLabel->setVisible(on);
        m_scanUnit->setVisible(on);
        m_scanTime->SetVisible(on);
        modifiedNow();
    });
    connect(m_tabs, &QTabBar::currentChanged, this, &Tfrm_conf_proc::tabChanged);
    LoadSingleRow();
}

void Tfrm_conf_proc::AfterLoadRecord()
{
    auto rows = Database().prepare(
        "SELECT Centro, EOI, SELECT_RESP, EXECUTE_RESP, TIME_SYNC_RESP, TIME_STAMP_CP56, "
        "BCKGRND_SCAN, SCAN_TIME, NOT_TAG_EVENT, ALLOW_SYNC, ALLOW_RESET, "
        "TimeTaggedCommValidity, BufferReportDelay FROM CONF_PROC "
        "WHERE Centro BETWEEN 1 AND 6 ORDER BY Centro");
    while (rows.step()) {
        Record &r = m_records[rows.column(0).toInt() - 1];
        r.eoi = int(rows.column(1).toInt());
        r.selectResp = int(rows.column(2).toInt());
        r.executeResp = int(rows.column(3).toInt());
        r.timeSyncResp = int(rows.column(4).toInt());
        r.cp56 = rows.column(5).toBool();
        r.backgroundScan = rows.column(6).toBool();
        // Without background scan the RTU takes 30, whatever the row held.
        r.scanTime = r.backgroundScan ? int(rows.column(7).toInt()) : kScanTimeWithoutBackground;
        r.notTaggedEvent = rows.column(8).toBool();
        r.allowSync = rows.column(9).toBool();
        r.allowReset = rows.column(10).toBool();
        r.timeTaggedValidity = int(rows.column(11).toInt());
        r.reportDelay = int(rows.column(12).toInt());
    }
    showRecord(m_records[0]);
}

void Tfrm_conf_proc::showRecord(const Record &r)
{
    const bool wasShowing = std::exchange(m_showing, true);
    auto select = [](QComboBox *box, int index) {
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    };
    select(m_eoi, r.eoi);
    select(m_select, r.selectResp);
    select(m_execute, r.executeResp);
    select(m_time, r.timeSyncResp);
    (r.cp56 ? m_cp56 : m_cp24)->setChecked(true);
    m_scanTime->SetValue(kScanTimeWithoutBackground);
    m_background->setChecked(r.backgroundScan);
    if (r.backgroundScan)
        m_scanTime->SetValue(r.scanTime);
    m_scanLabel->setVisible(r.backgroundScan);
    m_scanUnit->setVisible(r.backgroundScan);
    m_scanTime->SetVisible(r.backgroundScan);
    m_notTagged->setChecked(r.notTaggedEvent);
    m_allowSync->setChecked(r.allowSync);
    m_allowReset->setChecked(r.allowReset);
    const bool timed = r.timeTaggedValidity != 0;
    m_timeTag->setChecked(timed);
    m_validityLabel->setVisible(timed);
    m_validity->SetVisible(timed);
    if (timed)
        m_validity->SetValue(r.timeTaggedValidity);
    m_delay->SetValue(r.reportDelay);
    m_showing = wasShowing;
}

Tfrm_conf_proc::Record Tfrm_conf_proc::takeControls()
{
    // A stored code the list does not offer shows no item and is written back unchanged.
    const Record &shown = m_records[m_tab];
    auto index = [](QComboBox *box, int unchanged) {
        return box->currentIndex() < 0 ? unchanged : box->currentIndex();
    };
    Record r;
    r.eoi = index(m_eoi, shown.eoi);
    r.selectResp = index(m_select, shown.selectResp);
    r.executeResp = index(m_execute, shown.executeResp);
    r.timeSyncResp = index(m_time, shown.timeSyncResp);
    r.cp56 = m_cp56->isChecked();
    r.backgroundScan = m_background->isChecked();
    r.scanTime = r.backgroundScan ? m_scanTime->GetValue(false) : kScanTimeWithoutBackground;
    r.notTaggedEvent = m_notTagged->isChecked();
    r.allowSync = m_allowSync->isChecked();
    r.allowReset = m_allowReset->isChecked();
    r.timeTaggedValidity = m_timeTag->isChecked() ? m_validity->GetValue(true) : 0;
    r.reportDelay = m_delay->GetValue(true);
    return r;
}

void Tfrm_conf_proc::tabChanged(int index)
{
    m_records[m_tab] = takeControls();
    m_tab = index;
    showRecord(m_records[m_tab]);
}

bool Tfrm_conf_proc::Validate()
{
    m_records[m_tab] = takeControls();
    return true;
}

void Tfrm_conf_proc::AfterSave()
{
    platform::db::Connection &db = Database();
    for (int c = 0; c < kCentres; ++c) {
        const Record &r = m_records[c];
        const std::vector<platform::db::Value> values{
            r.eoi,       r.selectResp,     r.executeResp,        r.timeSyncResp,
            r.cp56,      r.backgroundScan, r.scanTime,           r.notTaggedEvent,
            r.allowSync, r.allowReset,     r.timeTaggedValidity, r.reportDelay,
            c + 1};
        const long long changed =
            db.execute("UPDATE CONF_PROC SET EOI = ?, SELECT_RESP = ?, EXECUTE_RESP = ?, "
                       "TIME_SYNC_RESP = ?, TIME_STAMP_CP56 = ?, BCKGRND_SCAN = ?, SCAN_TIME = ?, "
                       "NOT_TAG_EVENT = ?, ALLOW_SYNC = ?, ALLOW_RESET = ?, "
                       "TimeTaggedCommValidity = ?, BufferReportDelay = ? WHERE Centro = ?",
                       values);
        // A centre without its row gets one, so what was edited on its tab is kept.
        if (changed == 0)
            db.execute("INSERT INTO CONF_PROC (EOI, SELECT_RESP, EXECUTE_RESP, "
                       "TIME_SYNC_RESP, TIME_STAMP_CP56, BCKGRND_SCAN, SCAN_TIME, "
                       "NOT_TAG_EVENT, ALLOW_SYNC, ALLOW_RESET, TimeTaggedCommValidity, "
                       "BufferReportDelay, Centro) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       values);
    }
}

} // namespace plantforge
