// An integer within a range, edited in a line edit with "+" and "-" buttons, optionally shown
// scaled by a divisor and with a null value of its own text. It belongs to its edit (created
// with new, freed with the edit); destroying it earlier unhooks it cleanly.
#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QTimer;

namespace plantforge {

class TGestRange : public QObject
{
    Q_OBJECT
public:
    TGestRange(QLineEdit *edit, QAbstractButton *up, QAbstractButton *down, int minimum,
               int maximum, int step, int divisor);
    // Throws platform::Error when the null value lies outside minimum..maximum.
    TGestRange(QLineEdit *edit, QAbstractButton *up, QAbstractButton *down, int minimum,
               int maximum, int step, int divisor, int nullValue, const QString &storedNullText,
               const QString &shownNullText);
    ~TGestRange() override;

    // Clamps, snaps to minimum + k * step and shows.
    void SetValue(int value);
    // Reads the edit, clamps (with warn: message 1077/1078) and shows the result unsnapped.
    int GetValue(bool warn);
    // The edit holds a value within the range (or is empty while a null value exists).
    bool IsValid();
    // Writer of a bound column: a column text (empty or the stored null text = null value).
    void SetText(const QString &text);
    // Reader of a bound column: the stored null text, or value / divisor; the value read as
    // GetValue(warn) reads it.
    QString GetText(bool warn = true);
    void SetEnabled(bool enabled);
    void SetVisible(bool visible);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hook();
    void ShowValue(int value);
    void showText(const QString &text);
    void narrowEdit();
    int ReadEdit() const;
    void WarnClamped(bool atMaximum);
    void stepBy(bool up);
    void UpClick();
    void DownClick();
    void ButtonMouseDown(bool up);
    void RepeatTick();

    QLineEdit *m_edit;
    QAbstractButton *m_up;
    QAbstractButton *m_down;
    int m_minimum;
    int m_maximum;
    int m_step;
    int m_divisor;
    int m_repeatCountdown = 0;
    int m_typedLength = 0; // the edit's typing limit while a longer value is shown; 0: none
    int m_nullValue = 0;
    QString m_storedNullText;
    QString m_shownNullText;
    bool m_nullAllowed = false;
    bool m_repeatingUp = false;
    QTimer *m_timer;
};

} // namespace plantforge
