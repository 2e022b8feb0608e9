// The general-interrogation pairs: each table written out again as its INF lists per function
// type, with the number of pairs each list must give, and every pair of 0..255 asked of both.
#include "plant/GiTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FunList {
    int fun;
    int pairs;
    const char *infs;
};

const std::vector<FunList> kTimeTaggedLists = {
    {25, 6, "21-23, 71-73"},
    {28, 9, "11, 13, 17-20, 51-53"},
    {29, 16, "3, 6-10, 30-35, 40, 80, 81, 164"},
    {40, 14, "3, 32-40, 81, 83, 164, 173"},
    {41, 14, "31, 32, 34, 41-49, 51, 61"},
    {51, 2, "21, 22"},
    {64, 9, "4-6, 10, 30, 31, 51-53"},
    {70, 8, "176-183"},
    {73, 17, "15-31"},
    {93, 43, "135-145, 149, 154-181, 191-193"},
    {101, 4, "1, 2, 85, 86"},
    {128, 29, "16-18, 20-30, 32, 33, 35-39, 46-52, 130"},
    {130, 89, "0-31, 68-86, 161, 163, 167-187, 189, 190, 195-199, 224, 225, 228-230, 232, 233, 236"},
    {131, 19, "14, 16, 29-31, 36-38, 45-47, 56, 57, 82-86, 91"},
    {135, 37, "53, 54, 81, 136, 145, 164, 169, 171-178, 180-184, 186-188, 193, 195-197, 210, 211, "
              "230, 234-239, 245"},
    {150, 17, "1-3, 6, 7, 12, 35, 36, 66-68, 71, 78-81, 170"},
    {153, 6, "25-29, 45"},
    {160, 24, "16-18, 20-22, 27-30, 32, 33, 35, 36, 38, 39, 46-52, 130"},
    {166, 29, "5, 7-10, 13, 18-33, 81, 87, 88, 103, 151-153"},
    {176, 11, "18, 20-22, 27-30, 36, 46, 47"},
    {192, 13, "16, 18, 20-22, 27-30, 36, 39, 46, 47"},
    {240, 12, "160-164, 175, 181-186"},
};

const std::vector<FunList> kRelTimeLists = {
    {25, 6, "31, 46, 81-84"},
    {28, 5, "71-75"},
    {40, 29, "11-16, 22, 31, 41-47, 101, 118, 130, 148-151, 154, 155, 157-159, 165, 171"},
    {64, 9, "61-65, 91-93, 101"},
    {70, 8, "230-237"},
    {73, 59, "40-44, 47, 55-59, 62, 70, 71, 74, 80, 81, 84, 90, 91, 94, 100, 101, 104, 110-114, "
             "117, 125-129, 132-154, 156"},
    {128, 7, "64-67, 84, 85, 130"},
    {130, 1, "241"},
    {131, 15, "13, 15, 28, 32, 33, 39, 40, 43, 48-51, 58-60"},
    {135, 1, "231"},
    {160, 5, "64-67, 84"},
    {166, 6, "45, 62-65, 161"},
};

std::set<std::pair<int, int>> PairsOf(const std::vector<FunList> &lists)
{
    std::set<std::pair<int, int>> pairs;
    for (const FunList &l : lists) {
        std::set<int> infs;
        std::stringstream in(l.infs);
        std::string item;
        while (std::getline(in, item, ',')) {
            const std::size_t dash = item.find('-');
            const int first = std::atoi(item.substr(0, dash).c_str());
            const int last = dash == std::string::npos ? first : std::atoi(item.substr(dash + 1).c_str());
            for (int i = first; i <= last; ++i)
                infs.insert(i);
        }
        EXPECT_EQ(int(infs.size()), l.pairs) << "FUN " << l.fun;
        for (int i : infs)
            pairs.insert({l.fun, i});
    }
    return pairs;
}

TEST(GiTables, EachTableAnswersExactlyItsPairsOverAllFunctionTypesAndInformationNumbers)
{
    const auto timeTagged = PairsOf(kTimeTaggedLists);
    const auto relTime = PairsOf(kRelTimeLists);
    ASSERT_EQ(timeTagged.size(), 428u);
    ASSERT_EQ(relTime.size(), 151u);
    for (int fun = 0; fun <= 255; ++fun)
        for (int inf = 0; inf <= 255; ++inf) {
            EXPECT_EQ(plant::IsTimeTaggedGi(fun, inf), timeTagged.count({fun, inf}) == 1)
                << "FUN " << fun << " INF " << inf;
            EXPECT_EQ(plant::IsRelTimeGi(fun, inf), relTime.count({fun, inf}) == 1)
                << "FUN " << fun << " INF " << inf;
        }
}

TEST(GiTables, RangesAreOrderedAndDoNotOverlap)
{
    for (auto table : {plant::TimeTaggedGiRanges(), plant::RelTimeGiRanges()})
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_LE(table[i].firstInf, table[i].lastInf);
            if (i > 0) {
                const auto &p = table[i - 1];
                EXPECT_TRUE(p.fun < table[i].fun ||
                            (p.fun == table[i].fun && p.lastInf + 1 < table[i].firstInf))
                    << "row " << i;
            }
        }
}

struct Lookup {
    int fun;
    int inf;
    bool timeTagged;
    bool relTime;
};

class GiLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(GiLookup, AnswersThePair)
{
    const Lookup &c = GetParam();
    EXPECT_EQ(plant::IsTimeTaggedGi(c.fun, c.inf), c.timeTagged);
    EXPECT_EQ(plant::IsRelTimeGi(c.fun, c.inf), c.relTime);
}

INSTANTIATE_TEST_SUITE_P(GiTables, GiLookup,
                         ::testing::Values(Lookup{128, 16, true, false},  // member of one table only
                                           Lookup{128, 19, false, false}, // listed FUN, other INF
                                           Lookup{128, 64, false, true},
                                           Lookup{16, 128, false, false}, // a member's numbers swapped
                                           Lookup{130, 0, true, false},   // INF 0 is a member
                                           Lookup{130, 241, false, true},
                                           Lookup{73, 31, true, false},   // ends of one range
                                           Lookup{73, 32, false, false},
                                           Lookup{73, 40, false, true},
                                           Lookup{240, 186, true, false},
                                           Lookup{240, 187, false, false},
                                           Lookup{-128, 16, false, false}, // outside 0..255
                                           Lookup{128, -16, false, false},
                                           Lookup{128 + 256, 16, false, false},
                                           Lookup{128, 16 + 256, false, false},
                                           Lookup{0, 0, false, false}));

} // namespace
