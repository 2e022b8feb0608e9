// The register ranges of one slave of a serial Modbus line: per point kind a first and last
// register, and on a DCS line four fixed blocks of the line's own. Ranges of one group must be
// well formed and must not share a register.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace plantforge {

// A range as the engineer typed it: two decimal texts (empty = not set) and the caption that
// names it in a refusal.
struct TModbusRange
{
    TModbusRange(QString f, QString t, QString l)
        : from(std::move(f)), to(std::move(t)), label(std::move(l))
    {}
    QString from, to, label;

    // Ranges that share a register compare equivalent; disjoint ones by position.
    bool operator<(const TModbusRange &other) const;
};

// The nine point kinds, in the order of the slave row's range columns pairs.
enum class RangeKind { Sp, Dp, Bo, Me, It, CSc, CDc, CSe, CBo };
inline constexpr int kRangeKinds = 9;

// The texts of one slave's ranges, by kind: {from, to}.
using SlaveRanges = std::array<std::array<QString, 2>, kRangeKinds>;

// The fixed blocks of a DCS line, by address; -1 = not used.
struct FixedBlocks
{
    int statusWord = -1, spEventBuffer = -1, dpEventBuffer = -1, rceBuffer = -1;
};

struct RangeRefusal
{
    int message; // catalogue message; the label follows its text
    QString label;
    bool operator==(const RangeRefusal &) const = default;
};

// The caption of a kind's range on the slave page.
QString RangeLabel(RangeKind kind);

// The first refusal among the ranges of one slave of a line of `lineType` (10, 11 or 13; any
// other type has no range rule); `dcs`: the line's protocol type is "DCS".
std::optional<RangeRefusal> CheckSlaveRanges(int lineType, bool dcs, const SlaveRanges &ranges,
                                             const FixedBlocks &blocks);

// One group, in list order: the first refusal, or none.
std::optional<RangeRefusal> CheckRangeGroup(const std::vector<TModbusRange> &group);

} // namespace plantforge
