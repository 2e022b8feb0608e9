// A number typed or pasted into an edit: an optional sign and decimal digits, nothing else.
#pragma once

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

namespace plantforge {

class WholeNumber
{
public:
    // The value of the text, surrounding blanks ignored; none when any character is neither
    // sign nor digit (a NUL, a tab or a letter inside, "1e3", "12,5"), when there are no
    // digits, or when the value lies outside [min, max]. Conversions that stop at the first
    // character they cannot read would take "1a" or "1\0002" for 1 and store the raw text.
    static std::optional<long long> parse(const QString &text,
                                          long long min = std::numeric_limits<std::int32_t>::min(),
                                          long long max = std::numeric_limits<std::int32_t>::max());
    // parse() over the whole 64-bit range: any whole number the text is.
    static std::optional<long long> parseAny(const QString &text)
    {
        return parse(text, std::numeric_limits<long long>::min(),
                     std::numeric_limits<long long>::max());
    }
    // The conversion error the editors show for a text parse() refuses.
    static QString notANumber(const QString &text);
};

} // namespace plantforge
