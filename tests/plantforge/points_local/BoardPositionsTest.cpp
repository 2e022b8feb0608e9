// Card capacities, position texts and the pickers' click rules.
#include "plantforge/framework/BoardPositions.h"
#include "plantforge/framework/Tfrm_base_punti.h"

#include <gtest/gtest.h>

namespace plantforge {
namespace {

struct PositionCase
{
    const char *name;
    int type;
    int section;
    int capacity;
    PickerKind picker;
    int position;
    const char *text;
};

const PositionCase kPositions[] = {
    {"Type3First", 3, 0, 64, PickerKind::P2x32, 0, " A - 1"},
    {"Type3LastOfA", 3, 0, 64, PickerKind::P2x32, 31, " A - 32"},
    {"Type3FirstOfB", 3, 0, 64, PickerKind::P2x32, 32, " B - 1"},
    {"Type16Last", 16, 0, 64, PickerKind::P2x32, 63, " B - 32"},
    {"Type6FirstOfB", 6, 0, 32, PickerKind::P2x16Dcc, 16, " B - 1"},
    {"Type26LastOfA", 26, 0, 32, PickerKind::P2x16Dcc, 15, " A - 16"},
    {"Listed2003", kListedAs2003, 0, 32, PickerKind::P2x16Dcc, 20, " B - 5"},
    {"Type9", 9, 0, 16, PickerKind::P2x8, 9, "10"},
    {"Type11", 11, 0, 8, PickerKind::P1x8, 0, "1"},
    {"Type17Commands", 17, 1, 8, PickerKind::P1x8, 2, " Aco - 3"},
    {"Type17Analog", 17, 0, 8, PickerKind::P1x8, 2, " Aai - 3"},
    {"Type28Digital", 28, 1, 32, PickerKind::P1x32, 4, " B - 5"},
    {"Type28Commands", 28, 2, 10, PickerKind::P1x10, 9, " A - 10"},
    {"Type28Analog", 28, 3, 4, PickerKind::P1x8, 3, " A - 4"},
    {"Type41Analog", 41, 3, 8, PickerKind::P1x8, 7, " A - 8"},
    {"Type41NoSection", 41, 0, 0, PickerKind::None, 0, ""},
    {"UnknownType", 1, 0, 0, PickerKind::None, 0, ""},
};

void PrintTo(const PositionCase &c, std::ostream *os)
{
    *os << c.name;
}

class BoardPositions : public testing::TestWithParam<PositionCase>
{
};

TEST_P(BoardPositions, GiveCapacityPickerAndText)
{
    const PositionCase &c = GetParam();
    const BoardLayout l = LayoutOfBoard(c.type, c.section);
    EXPECT_EQ(l.capacity, c.capacity);
    EXPECT_EQ(l.picker, c.picker);
    EXPECT_EQ(FormatBoardPosition(c.type, c.section, c.position).toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cards, BoardPositions, testing::ValuesIn(kPositions),
                         [](const auto &info) { return std::string(info.param.name); });

struct ClickCase
{
    const char *name;
    PickerKind kind;
    int type;
    int section;
    int count;
    int previous;
    std::set<int> occupied;
    int clicked;  // position whose cell is clicked
    int expected; // position chosen afterwards
};

const ClickCase kClicks[] = {
    {"PairOnOddTakesEvenBefore", PickerKind::P2x32, 3, 0, 2, -1, {}, 41, 40},
    {"PairOnOddOfDoubleContactDoesNothing", PickerKind::P2x16Dcc, 26, 0, 2, -1, {}, 5, -1},
    {"FourStartAtMultipleOfFour", PickerKind::P2x32, 3, 0, 4, -1, {}, 46, 44},
    {"PartlyTakenKeepsPrevious", PickerKind::P2x32, 3, 0, 2, 2, {11}, 10, 2},
    {"FreeSingleIsChosen", PickerKind::P2x32, 3, 0, 1, 2, {11}, 33, 33},
    {"Type28AnalogUpperHalfRefused", PickerKind::P1x8, 28, 3, 1, 1, {}, 5, 1},
    {"Type41AnalogUpperHalfUsable", PickerKind::P1x8, 41, 3, 1, 1, {}, 5, 5},
    {"GroupValueMarksItsBits", PickerKind::P1x8, 11, 0, 1, -1, {0x8003}, 1, -1},
    {"GroupValueLeavesOthersFree", PickerKind::P1x8, 11, 0, 1, -1, {0x8003}, 2, 2},
};

void PrintTo(const ClickCase &c, std::ostream *os)
{
    *os << c.name;
}

class PickerClicks : public testing::TestWithParam<ClickCase>
{
};

TEST_P(PickerClicks, ChooseByTheLayoutsRules)
{
    const ClickCase &c = GetParam();
    Tfrm_base_punti picker(c.kind, c.type, c.section);
    picker.SetPosition(c.previous, c.count);
    picker.SetOccupied(c.occupied);
    const QPoint o = picker.CellOrigin(c.clicked);
    picker.PaintBoxPuntiMouseDown(o.x() + 3, o.y() + 3);
    EXPECT_EQ(picker.GetPosition(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pickers, PickerClicks, testing::ValuesIn(kClicks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PickerLayouts, DrawTheSecondSectionBelowTheGap)
{
    Tfrm_base_punti p(PickerKind::P2x32, 3, 0);
    EXPECT_EQ(p.DrawnPositions(), 64);
    EXPECT_EQ(p.CellOrigin(9), QPoint(30, 48));
    EXPECT_EQ(p.CellOrigin(32), QPoint(0, 4 * 48 + 10));
    EXPECT_EQ(p.objectName(), QStringLiteral("Tform_2x32_punti"));
    EXPECT_EQ(p.TerminalNames().value(32), QStringLiteral("NN"));
    Tfrm_base_punti dcc(PickerKind::P2x16Dcc, 6, 0);
    EXPECT_EQ(dcc.CellOrigin(16), QPoint(0, 4 * 48 + 10));
    EXPECT_EQ(dcc.TerminalNames().value(1), QStringLiteral("JJ-FF"));
    Tfrm_base_punti analog(PickerKind::P1x8, 17, 0);
    EXPECT_EQ(analog.TerminalNames().value(0), QStringLiteral("MM-KK"));
    EXPECT_EQ(analog.CellOrigin(5), QPoint(60, 48));
}

} // namespace
} // namespace plantforge
