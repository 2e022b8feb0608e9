// One moving-device criterion of the Rostig and Tumbek cards: the related analog input, the
// state or pulse type, the rest state and the minimum pulse duration, bound to the card's row.
#pragma once

#include "plantforge/framework/FormBinding.h"

#include <QString>

#include <span>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace plantforge {

class CardParamForm;
class TGestRange;

class MovingDeviceCriterion
{
public:
    // `suffix` names the controls ("1", "2"); `columnSuffix` the columns ("1", "2" or "").
    MovingDeviceCriterion(QWidget *parent, const QString &suffix, const QString &title);

    // Binds the criterion: `bindings` declare its input, type and duration columns (controls
    // EditRelInp<n>, RadioGroupType<n>_0/_1, EditDur<n>); the two rest-state columns store the
    // one open/close choice and are bound here.
    void bind(CardParamForm &form, std::span<const Binding> bindings, const QString &restState,
              const QString &restPulse);
    // The rest state shown by the type the row holds; run once the row is shown.
    void showRestState();

    QGroupBox *box() const { return m_box; }

private:
    void typeClick();

    QGroupBox *m_box;
    QLineEdit *m_input, *m_duration;
    QRadioButton *m_state, *m_pulse, *m_open, *m_close;
    QLabel *m_durationLabel;
    QPushButton *m_durationUp, *m_durationDown;
    TGestRange *m_inputRange, *m_durationRange;
    QString m_storedState, m_storedPulse;
};

} // namespace plantforge
