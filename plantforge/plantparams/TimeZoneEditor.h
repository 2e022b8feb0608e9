// The time zone of the plant, stepped in half hours and shown as "+5:30". The column keeps the
// signed whole hours with the minutes as the two decimal digits (5.30 is +5 h 30 min), which is
// how the image compiler and the rebuild read it.
#pragma once

#include <QObject>

class QAbstractButton;
class QLineEdit;

namespace plantforge {

class TimeZoneEditor : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMinimum = -12 * 60;
    static constexpr int kMaximum = 12 * 60;
    static constexpr int kStep = 30;

    // The edit only shows the value; the buttons change it.
    TimeZoneEditor(QLineEdit *edit, QAbstractButton *up, QAbstractButton *down);

    // Minutes east of UTC; a value off the half-hour grid is kept until it is stepped.
    int minutes() const { return m_minutes; }
    void setMinutes(int minutes);
    void setStored(double stored) { setMinutes(minutesFromStored(stored)); }
    double stored() const { return storedFromMinutes(m_minutes); }

    static int minutesFromStored(double stored);
    static double storedFromMinutes(int minutes);
    static QString textOf(int minutes);

signals:
    void changed();

private:
    void step(int direction);

    QLineEdit *m_edit;
    int m_minutes = 0;
};

} // namespace plantforge
