// The register ranges of a Modbus slave: which ranges a line type checks together, and the
// message (with the range's caption) of the first that is refused.
#include "plantforge/lines/ModbusRangeRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using plantforge::CheckSlaveRanges;
using plantforge::FixedBlocks;
using plantforge::RangeKind;
using plantforge::RangeRefusal;
using plantforge::SlaveRanges;

struct Range
{
    RangeKind kind;
    const char *from, *to;
};

struct Case
{
    const char *name;
    int type;
    bool dcs;
    std::vector<Range> ranges;
    FixedBlocks blocks;
    int message; // 0: accepted
    const char *label;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

constexpr FixedBlocks kNoBlocks{};
using K = RangeKind;

const Case kCases[] = {
    {"NoRangeAtAll", 10, true, {}, kNoBlocks, 0, ""},
    {"StdChecksNoKindRanges", 10, false, {{K::Sp, "0", "10"}, {K::Dp, "5", "6"}}, kNoBlocks, 0, ""},
    {"DcsOverlapNamesTheLaterRange", 10, true, {{K::Sp, "0", "10"}, {K::Dp, "5", "6"}},
     kNoBlocks, 1035, "Range Double TS"},
    {"StatusWordCoversFourRegisters", 10, false, {}, {100, 103, -1, -1}, 1035,
     "Sp Event Buffer Address"},
    {"StatusWordJustBeforeABuffer", 10, false, {}, {100, 104, -1, -1}, 0, ""},
    {"StatusWordPastTheLastRegister", 10, false, {}, {65533, -1, -1, -1}, 1039,
     "Status Word Address"},
    {"DcsKindRangeIntoABuffer", 10, true, {{K::Me, "150", "200"}}, {-1, -1, -1, 100}, 1035,
     "RCE Event Buffer Address"},
    {"AnUnusedBlockIsNotChecked", 10, true, {{K::Sp, "0", "10"}}, {-1, -1, -1, -1}, 0, ""},
    {"TouchingRangesAreDisjoint", 13, false, {{K::Sp, "10", "19"}, {K::Dp, "20", "29"}},
     kNoBlocks, 0, ""},
    {"ASharedEndpointOverlaps", 13, false, {{K::Sp, "10", "20"}, {K::Dp, "20", "29"}},
     kNoBlocks, 1035, "Range Double TS"},
    {"HalfARangeIsInvalid", 13, false, {{K::Me, "5", ""}}, kNoBlocks, 1036,
     "Range Telemeasurements"},
    {"AnEmptyRangeIsIgnored", 13, false, {{K::Sp, "", ""}, {K::Dp, "0", "1"}}, kNoBlocks, 0, ""},
    {"OverlapOfTwoEarlierIsReportedOnce", 13, false,
     {{K::Sp, "0", "9"}, {K::Dp, "20", "29"}, {K::Bo, "5", "25"}}, kNoBlocks, 1035,
     "Range Multiple Telesignal"},
    {"FromAboveTo", 11, false, {{K::CSc, "20", "10"}}, kNoBlocks, 1037, "Range Single Command"},
    {"OneRegisterIsARange", 11, false, {{K::CSc, "20", "20"}}, kNoBlocks, 0, ""},
    {"ToPast65535", 11, false, {{K::CSe, "65000", "65536"}}, kNoBlocks, 1039, "Range Set Point"},
    {"FourThousandNinetySixRegisters", 11, false, {{K::Me, "0", "4095"}}, kNoBlocks, 0, ""},
    {"OneRegisterTooMany", 11, false, {{K::Me, "0", "4096"}}, kNoBlocks, 1038,
     "Range Telemeasurements"},
    {"TextThatIsNoNumber", 11, false, {{K::Sp, "1a", "5"}}, kNoBlocks, 1036, "Range Single TS"},
    {"MasterGroupsMayOverlapEachOther", 11, false, {{K::Sp, "0", "10"}, {K::CSc, "0", "10"}},
     kNoBlocks, 0, ""},
    {"MasterSinglePointsAndBitstrings", 11, false, {{K::Sp, "0", "10"}, {K::Bo, "5", "6"}},
     kNoBlocks, 1035, "Range Multiple Telesignal"},
    {"MasterOutputsAndCommands", 11, false, {{K::CDc, "0", "10"}, {K::CBo, "10", "12"}},
     kNoBlocks, 1035, "Range Output Signal"},
    {"MarluxMeasuresAndSinglePoints", 13, false, {{K::Sp, "0", "10"}, {K::Me, "10", "12"}},
     kNoBlocks, 1035, "Range Telemeasurements"},
    {"MarluxSetPointsAndSinglePoints", 13, false, {{K::Sp, "0", "10"}, {K::CSe, "5", "6"}},
     kNoBlocks, 0, ""},
    {"MarluxSetPointsAndCommands", 13, false, {{K::CSc, "0", "10"}, {K::CSe, "5", "6"}},
     kNoBlocks, 1035, "Range Set Point"},
    {"ASlaveLineHasNoRule", 12, false, {{K::Sp, "9", "1"}}, kNoBlocks, 0, ""},
};

class RangeRule : public testing::TestWithParam<Case>
{};

TEST_P(RangeRule, RefusesTheFirstBadRangeWithItsCaption)
{
    const Case &c = GetParam();
    SlaveRanges ranges;
    for (const Range &r : c.ranges)
        ranges[int(r.kind)] = {QLatin1String(r.from), QLatin1String(r.to)};
    const std::optional<RangeRefusal> got = CheckSlaveRanges(c.type, c.dcs, ranges, c.blocks);
    if (c.message == 0) {
        EXPECT_FALSE(got.has_value()) << got->message << " " << got->label.toStdString();
    } else {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->message, c.message);
        EXPECT_EQ(got->label.toStdString(), c.label);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeRule, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
