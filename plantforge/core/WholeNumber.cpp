#include "plantforge/core/WholeNumber.h"

namespace plantforge {

std::optional<long long> WholeNumber::parse(const QString &text, long long min, long long max)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+')) {
        negative = trimmed[i] == u'-';
        ++i;
    }
    if (i == trimmed.size())
        return std::nullopt;
    // Accumulated as a negative magnitude, so the most negative value fits; any value past
    // the range is refused as soon as it is reached, however many digits follow.
    const long long floor = negative ? min : -max;
    long long value = 0;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (floor > 0 || value < (floor + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
        if (value < floor)
            return std::nullopt;
    }
    const long long result = negative ? value : -value;
    if (result < min || result > max)
        return std::nullopt;
    return result;
}

QString WholeNumber::notANumber(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

} // namespace plantforge
