// Fixed-point texts through std::to_chars, which never looks at the locale.
#include "platform/text/NumberText.h"

#include <charconv>
#include <cfloat>

namespace platform::text {

std::string fixedText(double v, int decimals)
{
    if (decimals < 0)
        decimals = 6; // as printf takes a negative precision
    // Sign, every integer digit of the largest double, the point and the decimals.
    std::string text(1 + DBL_MAX_10_EXP + 1 + 1 + std::size_t(decimals), '\0');
    const std::to_chars_result r = std::to_chars(text.data(), text.data() + text.size(), v,
                                                 std::chars_format::fixed, decimals);
    text.resize(std::size_t(r.ptr - text.data()));
    return text;
}

} // namespace platform::text
