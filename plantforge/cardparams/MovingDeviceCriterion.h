// One moving-device criterion of the Rostig and Tumbek cards: the related analog input, the
// state or pulse type, the rest state and the minimum pulse duration, bound to the card's row.
#pragma once

#include "plantforge/framework/FormBinding.h"

#include <QObject>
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

// A part of its form named "Criterion" + suffix, so that the form's rows can bind its rest
// state: both rest-state columns store the one open/close choice, and which one is shown
// depends on the type, so the choice is made once the whole row is shown (showRestState).
class MovingDeviceCriterion : public QObject
{
public:
    // `suffix` names the controls ("1", "2"); `columnSuffix` the columns ("1", "2" or "").
    MovingDeviceCriterion(QWidget *parent, const QString &suffix, const QString &title);

    // Binds the criterion's `bindings` (controls EditRelInp<n>, RadioGroupType<n>_0/_1,
    // EditDur<n>, and its rest-state columns as rows of the part).
    void bind(CardParamForm &form, std::span<const Binding> bindings);
    // The rest state shown by the type the row holds; run once the row is shown.
    void showRestState();
    // The choice both rest-state columns store, and the texts they hold.
    QString RestText() const;
    void KeepRestState(const QString &t) { m_storedState = t; }
    void KeepRestPulse(const QString &t) { m_storedPulse = t; }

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

// The rows of a criterion's two rest-state columns, bound to the part "Criterion" + suffix.
constexpr BindingColumn restState(const char *column)
{
    return withDefault(
        member<&MovingDeviceCriterion::RestText, &MovingDeviceCriterion::KeepRestState>(column),
        "0");
}
constexpr BindingColumn restPulse(const char *column)
{
    return withDefault(
        member<&MovingDeviceCriterion::RestText, &MovingDeviceCriterion::KeepRestPulse>(column),
        "0");
}

} // namespace plantforge
