// Time zone editor and its column encoding.
#include "plantforge/plantparams/TimeZoneEditor.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace plantforge {

TimeZoneEditor::TimeZoneEditor(QLineEdit *edit, QAbstractButton *up, QAbstractButton *down)
    : QObject(edit), m_edit(edit)
{
    m_edit->setEnabled(false);
    connect(up, &QAbstractButton::clicked, this, [this] { step(1); });
    connect(down, &QAbstractButton::clicked, this, [this] { step(-1); });
    setMinutes(0);
}

void TimeZoneEditor::setMinutes(int minutes)
{
    m_minutes = std::clamp(minutes, kMinimum, kMaximum);
    m_edit->setText(textOf(m_minutes));
    emit changed();
}

void TimeZoneEditor::step(int direction)
{
    // Snapped to the half-hour grid counted from the minimum, as the range editors do.
    int v = std::clamp(m_minutes + direction * kStep, kMinimum, kMaximum);
    v = (v - kMinimum) / kStep * kStep + kMinimum;
    setMinutes(v);
}

int TimeZoneEditor::minutesFromStored(double stored)
{
    if (!std::isfinite(stored))
        return 0;
    const double hours = std::trunc(stored);
    const int minutes = int(std::lround(std::fabs(stored - hours) * 100.0));
    const int total = int(std::fabs(hours)) * 60 + minutes;
    return std::clamp(stored < 0 ? -total : total, kMinimum, kMaximum);
}

double TimeZoneEditor::storedFromMinutes(int minutes)
{
    const int a = std::abs(minutes);
    const double v = a / 60 + (a % 60) / 100.0;
    return minutes < 0 ? -v : v;
}

QString TimeZoneEditor::textOf(int minutes)
{
    const int a = std::abs(minutes);
    const QString body = QStringLiteral("%1:%2").arg(a / 60).arg(a % 60, 2, 10, QChar(u'0'));
    if (minutes == 0)
        return body;
    return (minutes < 0 ? QStringLiteral("-") : QStringLiteral("+")) + body;
}

} // namespace plantforge
