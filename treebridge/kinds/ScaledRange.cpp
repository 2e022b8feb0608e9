// Scaled fields: the XML conversion's scaling and the texts that survive it.
#include "treebridge/kinds/ScaledRange.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace treebridge {
namespace {

std::string fixed(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

} // namespace

std::int64_t TruncToward0(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

float ScaleSingle(float inLow, float inHigh, int outLow, int outHigh, float x)
{
    return float(outLow) + (x - inLow) * float(outHigh - outLow) / (inHigh - inLow);
}

std::int64_t StoredScaled(const ScaledRange &r, double x)
{
    return TruncToward0(ScaleSingle(r.inLow, r.inHigh, r.outLow, r.outHigh, float(x)));
}

std::string ScaledText(const ScaledRange &range, double nominal, std::int64_t stored,
                       unsigned bits, double divisor)
{
    const std::uint64_t mask = bits >= 64 ? ~0ull : (1ull << bits) - 1;
    // As the XML conversion reads the text back.
    const auto readsBack = [&](const std::string &text) {
        double x = 0;
        std::from_chars(text.data(), text.data() + text.size(), x);
        return (std::uint64_t(StoredScaled(range, x / divisor)) & mask) ==
               (std::uint64_t(stored) & mask);
    };
    constexpr int kMostDecimals = 6, kFurthestSteps = 20;
    for (int decimals = 1; decimals <= kMostDecimals; ++decimals) {
        const double step = std::pow(10.0, -decimals);
        const double base = std::round(nominal / step);
        for (int k = 0; k <= kFurthestSteps; ++k)
            for (const int side : {1, -1}) {
                if (k == 0 && side < 0)
                    continue;
                const std::string text = fixed((base + side * k) * step, decimals);
                if (readsBack(text))
                    return text;
            }
    }
    return fixed(nominal, 1);
}

} // namespace treebridge
