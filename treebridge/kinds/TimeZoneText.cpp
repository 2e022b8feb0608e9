// The first block's time zone in both directions.
#include "treebridge/kinds/TimeZoneText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

namespace treebridge {

TimeZoneBytes StoredTimeZone(double zone)
{
    const double hundredths = zone * 100;
    // Past the range of a 64-bit number (or not a number) nothing sensible is stored.
    if (!(hundredths > -1e12 && hundredths < 1e12))
        return {};
    const long long whole = static_cast<long long>(zone);
    const long long cents = static_cast<long long>(hundredths) % 100;
    return {static_cast<std::uint8_t>(whole), static_cast<std::uint8_t>(cents)};
}

std::string TimeZoneText(TimeZoneBytes stored)
{
    const std::string tenths = std::to_string(std::int8_t(stored.whole)) + "." +
                               std::to_string(stored.hundredths / 10);
    const int cents = std::int8_t(stored.hundredths);
    if (cents < -99 || cents > 99)
        return tenths;
    // The hours the byte stands for with the hundredths' sign: a positive fraction follows
    // 0..255 hours, a negative one -255..0 (0x05 0xCE is -251.5, all Xml2Bin keeps of it).
    int hours = std::int8_t(stored.whole);
    if (cents > 0)
        hours = stored.whole;
    else if (cents < 0)
        hours = stored.whole == 0 ? 0 : int(stored.whole) - 256;
    // The zone in hundredths, and the texts of d decimals that stand for it: those from
    // |zone| up to the next hundredth, which truncate to it, nearest first.
    const long long magnitude = std::llabs(hours * 100LL + cents);
    const char *sign = cents < 0 || hours < 0 ? "-" : "";
    const auto readsBack = [&stored](const std::string &text) {
        double x = 0;
        std::from_chars(text.data(), text.data() + text.size(), x);
        return StoredTimeZone(x) == stored;
    };
    const auto textOf = [sign](long long units, int decimals, long long unit) {
        std::string fraction = std::to_string(units % unit);
        fraction.insert(0, std::size_t(decimals) - fraction.size(), '0');
        return sign + std::to_string(units / unit) + "." + fraction;
    };
    if (magnitude % 10 == 0 && readsBack(textOf(magnitude / 10, 1, 10)))
        return textOf(magnitude / 10, 1, 10);
    constexpr int kMostDecimals = 9;
    constexpr long long kFurthestSteps = 20;
    long long unit = 100, first = magnitude;
    for (int decimals = 2; decimals <= kMostDecimals; ++decimals, unit *= 10, first *= 10) {
        const long long last = std::min(first + kFurthestSteps, first + unit / 100 - 1);
        for (long long units = first; units <= last; ++units)
            if (const std::string text = textOf(units, decimals, unit); readsBack(text))
                return text;
    }
    return tenths;
}

} // namespace treebridge
