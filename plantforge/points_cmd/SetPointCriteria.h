// The validation criterion of a set point put out on the RTU's own cards: "Not Used",
// "Alarm" or "Validation", the valid-data criterion (state or pulse) with its pulse
// duration, the line time-out and the largest accepted variation. The analog and digital
// set points share it; each binds the columns under its own prefix.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace plantforge {

class TGestRange;

class SetPointCriteria : public QObject
{
    Q_OBJECT
public:
    // `changed`: the engineer changed a control (the form marks its record modified).
    SetPointCriteria(QWidget *parent, std::function<void()> changed);

    QGroupBox *Box() const { return m_box; }
    // 0 "Not Used", 1 "Alarm", 2 "Validation"; a stored code of no button checks none
    // and is written back as it was.
    QString CriterionText() const;
    void SetCriterionText(const QString &text);
    // 0 "State", 1 "Pulse".
    QString ValidDataText() const;
    void SetValidDataText(const QString &text);
    // The controls that do not apply to the chosen criterion take their defaults.
    void NormaliseUnused();
    void Enable(bool on);

    TGestRange *Pulse = nullptr, *LineTimeout = nullptr, *MaxVariation = nullptr;
    QCheckBox *CheckBoxLineTmo = nullptr;

private:
    void showApplying();

    std::function<void()> m_changed;
    QGroupBox *m_box;
    QRadioButton *m_criterion[3];
    QRadioButton *m_state, *m_pulse;
    QWidget *m_panelVal, *m_panelPulseDur, *m_panelAlarm;
    QString m_unknownCriterion, m_unknownValidData;
};

struct SpinControl;
// An edit of a few digits with its two buttons, as narrow as they can be.
void NarrowSpin(const SpinControl &spin);

// Moves `w`, laid out somewhere under `root`, to the end of `to` (a set point shows the
// scaling choice beside its own controls, where the small screen has room for it).
void MoveToLayout(QWidget *root, QWidget *w, QBoxLayout *to);

} // namespace plantforge
