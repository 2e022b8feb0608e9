// Key filter and stored text of a number edit.
#include "plantforge/points_auto/NumberEdit.h"

#include "plantforge/core/WholeNumber.h"
#include "plantforge/points_auto/TFormBaseTsAutom.h"

#include <QKeyEvent>

namespace plantforge {

NumberEdit::NumberEdit(QWidget *parent, const QString &name, Keys keys, bool integer,
                       int maxLength)
    : QLineEdit(parent), m_keys(keys), m_integer(integer)
{
    setObjectName(name);
    if (maxLength > 0)
        setMaxLength(maxLength);
}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].isPrint()) {
        const QChar c = typed[0];
        const bool separator = c == u'.' || c == u',';
        bool allowed = c.isDigit() && c.unicode() < 128;
        if (m_keys != Keys::Digits && c == u'-')
            allowed = true;
        if (m_keys == Keys::Decimal && separator && !text().contains(u'.') &&
            !text().contains(u','))
            allowed = true;
        if (!allowed) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

std::optional<double> NumberEdit::Value() const
{
    if (m_integer) {
        const std::optional<long long> v = WholeNumber::parse(text());
        return v ? std::optional<double>(double(*v)) : std::nullopt;
    }
    return TFormBaseTsAutom::DecimalOf(text());
}

void NumberEdit::SetRange(double min, double max)
{
    m_min = min;
    m_max = max;
}

bool NumberEdit::HoldsNumber() const
{
    if (text().trimmed().isEmpty())
        return true;
    const std::optional<double> v = Value();
    return v && *v >= m_min && *v <= m_max;
}

QString NumberEdit::StoredText()
{
    if (text().trimmed().isEmpty())
        return {};
    // The forms refuse a text that holds no number before they save; should one slip
    // through, the column gets no value rather than the text as typed.
    if (m_integer) {
        const std::optional<long long> v = WholeNumber::parse(text());
        return v ? QString::number(*v) : QString();
    }
    const std::optional<double> v = Value();
    return v ? QString::number(*v, 'g', 15) : QString();
}

void NumberEdit::ShowText(const QString &text)
{
    setText(text);
}

} // namespace plantforge
