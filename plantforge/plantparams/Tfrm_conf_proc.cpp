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

#include <string>

namespace plantforge {

namespace {

constexpr int kScanTimeWithoutBackground = 30;
constexpr int kValidityOnCheck = 10;
constexpr RadioCode kTimeStamps[] = {{"RBCP56", -1}, {"RBCP24", 0}};

// The columns of a centre's row that hold what one control shows.
const Binding kBindings[] = {
    {"ComboBoxEoi", u"", code("EOI")},
    {"ComboBoxSelect", u"", code("SELECT_RESP")},
    {"ComboBoxExecute", u"", code("EXECUTE_RESP")},
    {"ComboBoxTime", u"", code("TIME_SYNC_RESP")},
    {"RBCP56", u"", radioCodes("TIME_STAMP_CP56", kTimeStamps)},
    {"CheckBoxNotTaggedEvent", u"", yesNo("NOT_TAG_EVENT")},
    {"CheckBoxAllowSync", u"", yesNo("ALLOW_SYNC")},
    {"CheckBoxAllowReset", u"", yesNo("ALLOW_RESET")},
    {"EditReportDelay", u"", range("BufferReportDelay")},
    // Shown before the scan time, whose rule it decides.
    {"CBBckgroundScan", u"", yesNo("BCKGRND_SCAN")},
};

QComboBox *combo(QWidget *parent, const char *name, std::initializer_list<const char *> items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char *item : items)
        box->addItem(QString::fromLatin1(item));
    return box;
}

std::vector<long long> centres()
{
    std::vector<long long> keys;
    for (int c = 1; c <= Tfrm_conf_proc::kCentres; ++c)
        keys.push_back(c);
    return keys;
}

} // namespace

Tfrm_conf_proc::Tfrm_conf_proc(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{QStringLiteral("CONF_PROC")}, parent),
      m_centres(*this, QStringLiteral("CONF_PROC"), QStringLiteral("Centro"), centres(),
                RowSetBinding::Write::EveryRow)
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
    form->addRow(QStringLiteral("End Of Initialization"),
                 combo(area, "ComboBoxEoi", {"Only Restart", "Linkup", "Never"}));
    form->addRow(QStringLiteral("Select Responde"),
                 combo(area, "ComboBoxSelect", {"Ackpos", "Ackpos,Ackneg"}));
    form->addRow(QStringLiteral("Execute Responde"),
                 combo(area, "ComboBoxExecute",
                       {"Ackpos", "Ackpos,Acterm", "Ackpos,Ackneg,Acterm", "Never"}));
    form->addRow(QStringLiteral("Time Responde"), combo(area, "ComboBoxTime", {"Ackpos", "Never"}));
    form->addRow(
        controls::radio(area, QStringLiteral("RBCP56"), QStringLiteral("Time Stamp CP56")),
        controls::radio(area, QStringLiteral("RBCP24"), QStringLiteral("Time Stamp CP24")));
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
    form->addRow(controls::checkBox(area, QStringLiteral("CheckBoxNotTaggedEvent"),
                                    QStringLiteral("Not Tagged Events handled")));
    form->addRow(
        controls::checkBox(area, QStringLiteral("CheckBoxAllowSync"), QStringLiteral("Allow Sync")));
    form->addRow(controls::checkBox(area, QStringLiteral("CheckBoxAllowReset"),
                                    QStringLiteral("Allow Reset")));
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
        if (!IsFilling())
            SetModified();
    };
    connect(m_timeTag, &QCheckBox::clicked, this, [this, modifiedNow](bool on) {
        m_validity->SetValue(kValidityOnCheck);
        m_validityLabel->setVisible(on);
        m_validity->SetVisible(on);
        modifiedNow();
    });
    connect(m_background, &QCheckBox::clicked, this, [this](bool on) {
        m_scanLabel->setVisible(on);
        m_scanUnit->setVisible(on);
        m_scanTime->SetVisible(on);
    });
    connect(m_tabs, &QTabBar::currentChanged, this, &Tfrm_conf_proc::tabChanged);
    bindColumns();
    LoadSingleRow();
}

void Tfrm_conf_proc::bindColumns()
{
    m_centres.bind(kBindings);
    // Without background scan the RTU takes 30, whatever the row holds.
    m_centres.bind(
        {QStringLiteral("SCAN_TIME"),
         [this] {
             return QString::number(m_background->isChecked() ? m_scanTime->GetValue(false)
                                                              : kScanTimeWithoutBackground);
         },
         [this](const QString &t) {
             const bool on = m_background->isChecked();
             m_scanTime->SetValue(kScanTimeWithoutBackground);
             if (on)
                 m_scanTime->SetText(t);
             m_scanLabel->setVisible(on);
             m_scanUnit->setVisible(on);
             m_scanTime->SetVisible(on);
         },
         {}});
    // No validity interval is the time-tag control switched off.
    m_centres.bind(
        {QStringLiteral("TimeTaggedCommValidity"),
         [this] {
             return m_timeTag->isChecked() ? QString::number(m_validity->GetValue(true))
                                           : QStringLiteral("0");
         },
         [this](const QString &t) {
             const bool timed = !t.isEmpty() && t != QLatin1String("0");
             m_timeTag->setChecked(timed);
             m_validityLabel->setVisible(timed);
             m_validity->SetVisible(timed);
             if (timed)
                 m_validity->SetText(t);
         },
         {}});
}

void Tfrm_conf_proc::tabChanged(int index)
{
    m_centres.show(index);
}

} // namespace plantforge
