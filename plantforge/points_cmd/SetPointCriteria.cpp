#include "plantforge/points_cmd/SetPointCriteria.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/framework/SpinControl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

// A code the buttons offer, or -1.
int codeOf(const QString &text, int count)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= 0 && v < count ? v : -1;
}

void checkOnly(QRadioButton *const *buttons, int count, int code)
{
    for (int i = 0; i < count; ++i) {
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(i == code);
        buttons[i]->setAutoExclusive(true);
    }
}

} // namespace

SetPointCriteria::SetPointCriteria(QWidget *parent, std::function<void()> changed)
    : QObject(parent), m_changed(std::move(changed))
{
    m_box = makeNamed<QGroupBox>(parent, "GroupBoxCriteria", QString());
    m_box->setTitle(QStringLiteral("Validation criterion"));
    auto *outer = new QVBoxLayout(m_box);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(2);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);
    const char *names[] = {"RadioButtonVNU", "RadioButtonAlarm", "RadioButtonVal"};
    const char *captions[] = {"Not Used", "Alarm", "Validation"};
    auto *group = new QButtonGroup(m_box);
    for (int i = 0; i < 3; ++i) {
        m_criterion[i] =
            makeNamed<QRadioButton>(m_box, QLatin1String(names[i]), QLatin1String(captions[i]));
        group->addButton(m_criterion[i]);
        row->addWidget(m_criterion[i]);
    }

    m_panelVal = makeNamed<QWidget>(m_box, "PanelVal");
    auto *val = new QGridLayout(m_panelVal);
    val->setContentsMargins(0, 0, 0, 0);
    m_state = makeNamed<QRadioButton>(m_panelVal, "RadioButtonState", QStringLiteral("State"));
    m_pulse = makeNamed<QRadioButton>(m_panelVal, "RadioButtonPulse", QStringLiteral("Pulse"));
    val->addWidget(m_state, 0, 0);
    val->addWidget(m_pulse, 0, 1);
    m_panelPulseDur = makeNamed<QWidget>(m_panelVal, "PanelPulseDur");
    auto *pulse = new QGridLayout(m_panelPulseDur);
    pulse->setContentsMargins(0, 0, 0, 0);
    pulse->addWidget(makeNamed<QLabel>(m_panelPulseDur, "LabelPulseDur",
                                       QStringLiteral("Pulse Duration (ms)")),
                     0, 0);
    const SpinControl p =
        MakeSpinControl(m_panelPulseDur, pulse, 0, 1, "EditPulseDur", "BtnUpPulseDur", "BtnDwPulseDur");
    val->addWidget(m_panelPulseDur, 1, 0, 1, 2);
    outer->addWidget(m_panelVal);

    m_panelAlarm = makeNamed<QWidget>(m_box, "PanelAlarm");
    auto *alarm = new QGridLayout(m_panelAlarm);
    alarm->setContentsMargins(0, 0, 0, 0);
    CheckBoxLineTmo = makeNamed<QCheckBox>(m_panelAlarm, "CheckBoxLineTmo",
                                           QStringLiteral("Line Update Timeout (s)"));
    alarm->addWidget(CheckBoxLineTmo, 0, 0);
    const SpinControl t =
        MakeSpinControl(m_panelAlarm, alarm, 0, 1, "EditLineTmo", "BtnUpLineTmo", "BtnDwLineTmo");
    alarm->addWidget(makeNamed<QLabel>(m_panelAlarm, "LabelMaxVar",
                                       QStringLiteral("Max. Accepted Variation (%)")),
                     1, 0);
    const SpinControl v =
        MakeSpinControl(m_panelAlarm, alarm, 1, 1, "EditMaxVar", "BtnUpMaxVar", "BtnDwMaxVar");
    outer->addWidget(m_panelAlarm);

    for (const SpinControl &s : {p, t, v})
        NarrowSpin(s);
    Pulse = new TGestRange(p.edit, p.up, p.down, 50, 300, 50, 1);
    LineTimeout = new TGestRange(t.edit, t.up, t.down, 1, 60, 1, 1);
    MaxVariation = new TGestRange(v.edit, v.up, v.down, 1, 100, 1, 1);
    Pulse->SetValue(100);
    LineTimeout->SetValue(10);
    MaxVariation->SetValue(100);
    m_criterion[2]->setChecked(true);
    m_state->setChecked(true);

    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             m_criterion[0], m_criterion[1], m_criterion[2], m_state, m_pulse, CheckBoxLineTmo})
        connect(b, &QAbstractButton::toggled, this, [this] {
            showApplying();
            m_changed();
        });
    for (QLineEdit *e : {p.edit, t.edit, v.edit})
        connect(e, &QLineEdit::textChanged, this, [this] { m_changed(); });
    showApplying();
}

void SetPointCriteria::showApplying()
{
    m_panelVal->setVisible(!m_criterion[0]->isChecked());
    m_panelPulseDur->setVisible(m_pulse->isChecked());
    LineTimeout->SetVisible(CheckBoxLineTmo->isChecked());
    m_panelAlarm->setVisible(m_criterion[1]->isChecked());
}

QString SetPointCriteria::CriterionText() const
{
    for (int i = 0; i < 3; ++i)
        if (m_criterion[i]->isChecked())
            return QString::number(i);
    return m_unknownCriterion;
}

void SetPointCriteria::SetCriterionText(const QString &text)
{
    const int code = codeOf(text, 3);
    m_unknownCriterion = code < 0 ? text : QString();
    checkOnly(m_criterion, 3, code);
    showApplying();
}

QString SetPointCriteria::ValidDataText() const
{
    if (m_state->isChecked())
        return QStringLiteral("0");
    if (m_pulse->isChecked())
        return QStringLiteral("1");
    return m_unknownValidData;
}

void SetPointCriteria::SetValidDataText(const QString &text)
{
    const int code = codeOf(text, 2);
    m_unknownValidData = code < 0 ? text : QString();
    QRadioButton *const buttons[] = {m_state, m_pulse};
    checkOnly(buttons, 2, code);
    showApplying();
}

void SetPointCriteria::NormaliseUnused()
{
    if (!m_criterion[1]->isChecked()) {
        LineTimeout->SetValue(10);
        MaxVariation->SetValue(100);
        CheckBoxLineTmo->setChecked(false);
    }
    if (m_criterion[0]->isChecked()) {
        Pulse->SetValue(100);
        m_state->setChecked(true);
    }
}

void NarrowSpin(const SpinControl &spin)
{
    spin.up->setFixedWidth(24);
    spin.down->setFixedWidth(24);
    spin.edit->setMaximumWidth(spin.edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
}

void MoveToLayout(QWidget *root, QWidget *w, QBoxLayout *to)
{
    for (QLayout *l : root->findChildren<QLayout *>())
        l->removeWidget(w);
    to->addWidget(w);
}

void SetPointCriteria::Enable(bool on)
{
    m_box->setEnabled(on);
}

} // namespace plantforge
