// The controls and bindings of one moving-device criterion.
#include "plantforge/cardparams/MovingDeviceCriterion.h"

#include "plantforge/cardparams/CardParamForm.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace plantforge {

namespace {

QLineEdit *readOnlyEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFixedWidth(60);
    return e;
}

} // namespace

MovingDeviceCriterion::MovingDeviceCriterion(QWidget *parent, const QString &suffix,
                                             const QString &title)
    : QObject(parent)
{
    setObjectName(QStringLiteral("Criterion") + suffix);
    m_box = new QGroupBox(title, parent);
    m_box->setObjectName(QStringLiteral("GroupBoxCriterion") + suffix);
    auto *grid = new QGridLayout(m_box);
    auto *inputLabel = new QLabel(QStringLiteral("Related Analog Input Index"), m_box);
    m_input = readOnlyEdit(m_box, QStringLiteral("EditRelInp") + suffix);
    QPushButton *up = makeSpinButton(m_box, QStringLiteral("BtnUpRelInp") + suffix, "+");
    QPushButton *down = makeSpinButton(m_box, QStringLiteral("BtnDwRelInp") + suffix, "-");
    m_inputRange =
        new TGestRange(m_input, up, down, 0, 32, 1, 1, 0, QStringLiteral("0"), QString());
    auto *inputRow = new QHBoxLayout;
    inputRow->addWidget(m_input);
    inputRow->addWidget(up);
    inputRow->addWidget(down);
    inputRow->addStretch();
    grid->addWidget(inputLabel, 0, 0);
    grid->addLayout(inputRow, 0, 1);

    auto *types = new QGroupBox(m_box);
    types->setObjectName(QStringLiteral("RadioGroupType") + suffix);
    auto *tl = new QHBoxLayout(types);
    m_state = makeNamed<QRadioButton>(
        types, QStringLiteral("RadioGroupType") + suffix + QStringLiteral("_0"), "State");
    m_pulse = makeNamed<QRadioButton>(
        types, QStringLiteral("RadioGroupType") + suffix + QStringLiteral("_1"), "Pulse");
    m_state->setChecked(true);
    tl->addWidget(m_state);
    tl->addWidget(m_pulse);
    auto *rest = new QGroupBox(m_box);
    auto *rl = new QHBoxLayout(rest);
    m_open = makeNamed<QRadioButton>(rest, QStringLiteral("RBOpen") + suffix, "Open");
    m_close = makeNamed<QRadioButton>(rest, QStringLiteral("RBClose") + suffix, "Close");
    m_open->setChecked(true);
    rl->addWidget(m_open);
    rl->addWidget(m_close);
    grid->addWidget(types, 1, 0);
    grid->addWidget(rest, 1, 1);

    m_durationLabel = new QLabel(QStringLiteral("Min. Pulse Duration (ms)"), m_box);
    m_durationLabel->setObjectName(QStringLiteral("LabelDur") + suffix);
    m_duration = readOnlyEdit(m_box, QStringLiteral("EditDur") + suffix);
    m_durationUp = makeSpinButton(m_box, QStringLiteral("BtnUpDur") + suffix, "+");
    m_durationDown = makeSpinButton(m_box, QStringLiteral("BtnDwDur") + suffix, "-");
    m_durationRange = new TGestRange(m_duration, m_durationUp, m_durationDown, 50, 300, 50, 1);
    auto *durationRow = new QHBoxLayout;
    durationRow->addWidget(m_duration);
    durationRow->addWidget(m_durationUp);
    durationRow->addWidget(m_durationDown);
    durationRow->addStretch();
    grid->addWidget(m_durationLabel, 2, 0);
    grid->addLayout(durationRow, 2, 1);
    QObject::connect(m_pulse, &QRadioButton::toggled, m_box, [this] { typeClick(); });
    typeClick();
}

void MovingDeviceCriterion::typeClick()
{
    const bool pulse = m_pulse->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_durationLabel, m_duration, m_durationUp,
                                                       m_durationDown})
        w->setVisible(pulse);
}

void MovingDeviceCriterion::bind(CardParamForm &form, std::span<const Binding> bindings)
{
    form.BindControls(form.ParamTable(), bindings);
    for (QRadioButton *r : {m_open, m_close})
        QObject::connect(r, &QRadioButton::toggled, &form, [&form] {
            if (!form.IsFilling())
                form.SetModified();
        });
}

QString MovingDeviceCriterion::RestText() const
{
    return m_open->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
}

void MovingDeviceCriterion::showRestState()
{
    const QString &stored = m_pulse->isChecked() ? m_storedPulse : m_storedState;
    if (stored == QLatin1String("0") || stored.isEmpty())
        m_open->setChecked(true);
    else if (stored == QLatin1String("1"))
        m_close->setChecked(true);
    else {
        // Neither: no button chosen, written back as "Close".
        for (QRadioButton *b : {m_open, m_close})
            b->setAutoExclusive(false), b->setChecked(false), b->setAutoExclusive(true);
    }
    typeClick();
}

} // namespace plantforge
