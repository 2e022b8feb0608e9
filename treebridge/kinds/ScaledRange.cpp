// Scaled fields: the XML conversion's scaling and the texts that survive it.
#include "treebridge/kinds/ScaledRange.h"

#include "platform/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace treebridge {

using platform::text::fixedText;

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
    const std::string given = fixedText(nominal, 1);
    if (readsBack(given))
        return given;
    // What stored stands for on the XML's scale, and one stored step there: the texts that
    // read back lie within a step of it (truncation takes them toward zero).
    const double step = (double(range.inHigh) - double(range.inLow)) * divisor /
                        double(std::int64_t(range.outHigh) - range.outLow);
    const double exact = double(range.inLow) * divisor + double(stored - range.outLow) * step;
    constexpr int kMostDecimals = 9;
    constexpr double kFurthestSteps = 1000;
    for (int decimals = 1; decimals <= kMostDecimals; ++decimals) {
        const double unit = std::pow(10.0, decimals);
        const double centre = std::round(exact * unit);
        const double reach = std::min(kFurthestSteps, std::ceil(std::abs(step) * unit) + 2);
        // Outward from the nearest text, so the first that reads back is the nearest one.
        for (double k = 0; k <= reach; ++k) {
            std::string best;
            double bestDistance = 0;
            for (const double m : {centre - k, centre + k}) {
                const double x = m == 0 ? 0.0 : m / unit; // no "-0.0"
                const std::string text = fixedText(x, decimals);
                const double distance = std::abs(x - exact);
                if ((best.empty() || distance < bestDistance) && readsBack(text)) {
                    best = text;
                    bestDistance = distance;
                }
                if (k == 0)
                    break;
            }
            if (!best.empty())
                return best;
        }
    }
    return given;
}

} // namespace treebridge
