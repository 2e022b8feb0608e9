#include "plantforge/lines/ModbusRangeRule.h"

#include "plantforge/core/WholeNumber.h"

#include <limits>
#include <set>

namespace plantforge {

namespace {

constexpr int kMsgOverlap = 1035;
constexpr int kMsgInvalid = 1036;
constexpr int kMsgFromAboveTo = 1037;
constexpr int kMsgTooLong = 1038;
constexpr int kMsgToTooHigh = 1039;

// A range may span 4096 registers (to - from = 4095); one more is refused.
constexpr long long kLongestSpan = 4095;

// A register number only when all of the text is digits: a conversion that stops at a pasted
// NUL would pass "20" followed by anything, and the slave row would keep that text.
long long valueOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        return -1;
    return WholeNumber::parse(t, 0, std::numeric_limits<long long>::max()).value_or(-1);
}

bool isNumber(const QString &text)
{
    return valueOf(text) >= 0;
}

TModbusRange kindRange(const SlaveRanges &ranges, RangeKind kind)
{
    const auto &r = ranges[static_cast<int>(kind)];
    return {r[0], r[1], RangeLabel(kind)};
}

void addBlock(std::vector<TModbusRange> &group, int address, int size, const char *label)
{
    if (address < 0)
        return;
    group.emplace_back(QString::number(address), QString::number(address + size - 1),
                       QLatin1String(label));
}

} // namespace

bool TModbusRange::operator<(const TModbusRange &other) const
{
    const long long a = valueOf(from), b = valueOf(to), c = valueOf(other.from),
                    d = valueOf(other.to);
    const auto within = [](long long x, long long lo, long long hi) { return lo <= x && x <= hi; };
    if (within(a, c, d) || within(b, c, d) || within(c, a, b) || within(d, a, b))
        return false;
    return b < c;
}

QString RangeLabel(RangeKind kind)
{
    static const char *const kLabels[kRangeKinds] = {
        "Range Single TS",       "Range Double TS",      "Range Multiple Telesignal",
        "Range Telemeasurements", "Range Integrated Totals", "Range Single Command",
        "Range Double Command",  "Range Set Point",      "Range Output Signal"};
    return QLatin1String(kLabels[static_cast<int>(kind)]);
}

std::optional<RangeRefusal> CheckRangeGroup(const std::vector<TModbusRange> &group)
{
    std::set<TModbusRange> accepted;
    for (const TModbusRange &r : group) {
        const bool noFrom = r.from.isEmpty(), noTo = r.to.isEmpty();
        if (noFrom != noTo)
            return RangeRefusal{kMsgInvalid, r.label};
        if (noFrom)
            continue;
        // Pasted text that is no register number is as malformed as a half range.
        if (!isNumber(r.from) || !isNumber(r.to))
            return RangeRefusal{kMsgInvalid, r.label};
        const long long from = valueOf(r.from), to = valueOf(r.to);
        if (from > to)
            return RangeRefusal{kMsgFromAboveTo, r.label};
        if (to > 65535)
            return RangeRefusal{kMsgToTooHigh, r.label};
        if (to - from > kLongestSpan)
            return RangeRefusal{kMsgTooLong, r.label};
        if (accepted.contains(r))
            return RangeRefusal{kMsgOverlap, r.label};
        accepted.insert(r);
    }
    return std::nullopt;
}

std::optional<RangeRefusal> CheckSlaveRanges(int lineType, bool dcs, const SlaveRanges &ranges,
                                             const FixedBlocks &blocks)
{
    using K = RangeKind;
    std::vector<std::vector<TModbusRange>> groups;
    auto group = [&](std::initializer_list<K> kinds) {
        std::vector<TModbusRange> g;
        for (K k : kinds)
            g.push_back(kindRange(ranges, k));
        return g;
    };
    switch (lineType) {
    case 10: {
        std::vector<TModbusRange> g;
        if (dcs)
            g = group({K::Sp, K::Dp, K::Bo, K::It, K::Me, K::CSc, K::CDc, K::CBo, K::CSe});
        addBlock(g, blocks.statusWord, 4, "Status Word Address");
        addBlock(g, blocks.spEventBuffer, 60, "Sp Event Buffer Address");
        addBlock(g, blocks.dpEventBuffer, 60, "Dp Event Buffer Address");
        addBlock(g, blocks.rceBuffer, 108, "RCE Event Buffer Address");
        groups.push_back(std::move(g));
        break;
    }
    case 11:
        groups = {group({K::Sp, K::Dp, K::Bo}), group({K::It, K::Me}),
                  group({K::CSc, K::CDc, K::CBo}), group({K::CSe})};
        break;
    case 13:
        groups = {group({K::Sp, K::Dp, K::Bo, K::It, K::Me}), group({K::CSc, K::CDc, K::CSe})};
        break;
    default:
        break;
    }
    for (const auto &g : groups)
        if (auto refusal = CheckRangeGroup(g))
            return refusal;
    return std::nullopt;
}

} // namespace plantforge
