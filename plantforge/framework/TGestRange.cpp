// Range editor: values are held as integers; the edit shows them divided by the divisor.
#include "plantforge/framework/TGestRange.h"

#include "plantforge/core/MessageCatalogue.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plantforge {
namespace {

constexpr int kMaximumWarning = 1077;
constexpr int kMinimumWarning = 1078;
constexpr int kFirstRepeatMs = 300;
constexpr int kRepeatMs = 120;
constexpr int kFastRepeatMs = 50;
constexpr int kSlowRepeats = 10;

// Numbers are read and shown with a decimal point whatever the desktop's locale, so the
// texts stored in the plant read back the same everywhere.
bool toNumber(const QString &text, double &out)
{
    bool ok = false;
    out = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(out);
}

int toIntSaturated(double x)
{
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

QString generalText(double x)
{
    return QString::number(x, 'g', 15);
}

} // namespace

TGestRange::TGestRange(QLineEdit *edit, QAbstractButton *up, QAbstractButton *down, int minimum,
                       int maximum, int step, int divisor)
    : QObject(edit), m_edit(edit), m_up(up), m_down(down), m_minimum(minimum), m_maximum(maximum),
      m_step(step > 0 ? step : 1), m_divisor(divisor > 0 ? divisor : 1), m_timer(new QTimer(this))
{
    hook();
    ShowValue(m_minimum);
}

TGestRange::TGestRange(QLineEdit *edit, QAbstractButton *up, QAbstractButton *down, int minimum,
                       int maximum, int step, int divisor, int nullValue,
                       const QString &storedNullText, const QString &shownNullText)
    : TGestRange(edit, up, down, minimum, maximum, step, divisor)
{
    if (nullValue < minimum || nullValue > maximum)
        throw platform::Error("TGestRange: Il valore nullo deve essere compreso tra min e max");
    m_nullValue = nullValue;
    m_storedNullText = storedNullText;
    m_shownNullText = shownNullText;
    m_nullAllowed = true;
    ShowValue(m_minimum);
}

TGestRange::~TGestRange() = default;

void TGestRange::hook()
{
    m_timer->setInterval(100);
    m_timer->stop();
    connect(m_timer, &QTimer::timeout, this, &TGestRange::RepeatTick);
    if (m_up) {
        connect(m_up, &QAbstractButton::clicked, this, &TGestRange::UpClick);
        connect(m_up, &QAbstractButton::pressed, this, [this] { ButtonMouseDown(true); });
    }
    if (m_down) {
        connect(m_down, &QAbstractButton::clicked, this, &TGestRange::DownClick);
        connect(m_down, &QAbstractButton::pressed, this, [this] { ButtonMouseDown(false); });
    }
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_typedLength > 0 && text.size() <= m_typedLength)
            narrowEdit();
    });
}

void TGestRange::ShowValue(int value)
{
    if (m_nullAllowed && value == m_nullValue)
        showText(m_shownNullText);
    else if (m_divisor == 1)
        showText(QString::number(value));
    else
        showText(generalText(static_cast<double>(value) / m_divisor));
}

// The edit's length limit is for typing: a value shown here is never cut. While the text is
// longer, the limit is widened to it and comes back once the user's text fits again.
void TGestRange::showText(const QString &text)
{
    const int length = static_cast<int>(text.size());
    if (m_typedLength > 0) {
        if (length <= m_typedLength) {
            m_edit->setText(text);
            narrowEdit();
            return;
        }
        m_edit->setMaxLength(std::max(length, m_edit->maxLength()));
    } else if (length > m_edit->maxLength()) {
        m_typedLength = m_edit->maxLength();
        m_edit->setMaxLength(length);
    }
    m_edit->setText(text);
}

void TGestRange::narrowEdit()
{
    const int cursor = m_edit->cursorPosition();
    m_edit->setMaxLength(m_typedLength);
    m_edit->setCursorPosition(cursor);
    m_typedLength = 0;
}

int TGestRange::ReadEdit() const
{
    const QString text = m_edit->text();
    if (m_nullAllowed && text.isEmpty())
        return m_nullValue;
    if (text == m_shownNullText)
        return m_nullAllowed ? m_nullValue : 0;
    double number = 0;
    if (!toNumber(text, number))
        return m_minimum;
    // The 0.1 nudge keeps 12.5 * 10 from truncating to 124 by rounding error.
    const double x = number * m_divisor + (number > 0 ? 0.1 : -0.1);
    return toIntSaturated(std::trunc(x));
}

void TGestRange::SetValue(int value)
{
    if (value < m_minimum)
        value = m_minimum;
    if (value > m_maximum)
        value = m_maximum;
    value =
        static_cast<int>((static_cast<long long>(value) - m_minimum) / m_step * m_step + m_minimum);
    ShowValue(value);
}

int TGestRange::GetValue(bool warn)
{
    int value = ReadEdit();
    if (m_nullAllowed && value == m_nullValue) {
        showText(m_shownNullText);
        return m_nullValue;
    }
    if (value < m_minimum) {
        value = m_minimum;
        if (warn)
            WarnClamped(false);
    } else if (value > m_maximum) {
        value = m_maximum;
        if (warn)
            WarnClamped(true);
    }
    ShowValue(value);
    return value;
}

void TGestRange::WarnClamped(bool atMaximum)
{
    const int number = atMaximum ? kMaximumWarning : kMinimumWarning;
    const double limit = static_cast<double>(atMaximum ? m_maximum : m_minimum) / m_divisor;
    const QString text =
        QString::asprintf(MessageCatalogue::text(number).toLatin1().constData(), limit);
    platform::ui::warningBox(m_edit->window(), QStringLiteral("WARNING"), text);
}

bool TGestRange::IsValid()
{
    if (m_nullAllowed && m_edit->text().isEmpty())
        return true;
    double number = 0;
    if (!toNumber(m_edit->text(), number)) {
        m_edit->setFocus();
        return false;
    }
    const int value = ReadEdit();
    if (value >= m_minimum && value <= m_maximum)
        return true;
    m_edit->setFocus();
    return false;
}

void TGestRange::SetText(const QString &text)
{
    if (text.isEmpty() || (m_nullAllowed && text == m_storedNullText)) {
        SetValue(m_nullAllowed ? m_nullValue : 0);
        return;
    }
    double number = 0;
    if (!toNumber(text, number))
        throw platform::Error("'" + text.toStdString() + "' is not a valid number");
    const double x = number * m_divisor;
    // Truncate toward zero, but not a binary rounding error below a whole number
    // (1.15 * 100 must load as 115, not 114).
    const double nearest = std::round(x);
    const double whole = std::fabs(x - nearest) < 1e-9 ? nearest : std::trunc(x);
    SetValue(toIntSaturated(whole));
}

QString TGestRange::GetText(bool warn)
{
    const int value = GetValue(warn);
    if (m_nullAllowed && value == m_nullValue)
        return m_storedNullText;
    if (m_divisor == 1)
        return QString::number(value);
    return generalText(static_cast<double>(value) / m_divisor);
}

void TGestRange::SetEnabled(bool enabled)
{
    m_edit->setEnabled(enabled);
    if (m_up)
        m_up->setEnabled(enabled);
    if (m_down)
        m_down->setEnabled(enabled);
}

void TGestRange::SetVisible(bool visible)
{
    m_edit->setVisible(visible);
    if (m_up)
        m_up->setVisible(visible);
    if (m_down)
        m_down->setVisible(visible);
}

void TGestRange::stepBy(bool up)
{
    const long long next = static_cast<long long>(GetValue(false)) + (up ? m_step : -m_step);
    SetValue(static_cast<int>(std::clamp<long long>(next, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max())));
}

void TGestRange::UpClick()
{
    stepBy(true);
    m_timer->stop();
}

void TGestRange::DownClick()
{
    stepBy(false);
    m_timer->stop();
}

void TGestRange::ButtonMouseDown(bool up)
{
    m_repeatingUp = up;
    m_repeatCountdown = kSlowRepeats;
    m_timer->setInterval(kFirstRepeatMs);
    m_timer->start();
}

void TGestRange::RepeatTick()
{
    stepBy(m_repeatingUp);
    if (m_repeatCountdown <= 0) {
        m_timer->setInterval(kFastRepeatMs);
    } else {
        m_timer->setInterval(kRepeatMs);
        --m_repeatCountdown;
    }
}

bool TGestRange::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Up)
            stepBy(true);
        else if (key == Qt::Key_Down)
            stepBy(false);
        // A widened edit still takes no more typed characters than its limit.
        if (m_typedLength > 0) {
            QString typed = keyEvent->text();
            if (keyEvent->matches(QKeySequence::Paste))
                typed = QGuiApplication::clipboard()->text();
            else if (!typed.isEmpty() && !typed.front().isPrint())
                typed.clear();
            const qsizetype after =
                m_edit->text().size() - m_edit->selectedText().size() + typed.size();
            if (!typed.isEmpty() && after > m_typedLength)
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace plantforge
