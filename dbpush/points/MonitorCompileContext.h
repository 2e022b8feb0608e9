// What a monitor-point compiler reads and fills during one compile.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>

namespace platform::db {
class Connection;
}

namespace dbpush {

class AutomationKeys;
class CompileMaps;
class PlantProblems;
class PointIndexRegistry;

// Point numbers that the command compilers may take as ending points, per kind and time tag.
struct EndingPointSets
{
    std::set<std::uint32_t> EndingSinglePoints, EndingSinglePointsWtt;
    std::set<std::uint32_t> EndingDoublePoints, EndingDoublePointsWtt;
    std::set<std::uint32_t> EndingTelemeasures, EndingTelemeasuresWtt;
    std::set<std::uint32_t> EndingStepPositions, EndingStepPositionsWtt;

    void clear() { *this = EndingPointSets{}; }
};

using EquationNumbers = std::array<std::uint16_t, 10>;
// The equation numbers that reference a point number; empty slots 0xFFFF.
using EquationLookup = std::function<EquationNumbers(std::uint32_t pointNumber)>;

struct MonitorCompileContext
{
    platform::db::Connection &db;
    const CompileMaps &maps;
    PlantProblems &problems;
    PointIndexRegistry &registry;
    AutomationKeys &automation;
    EndingPointSets &ending;
    // Unset: no equation references any point.
    EquationLookup equations;
};

EquationNumbers NoEquations();

} // namespace dbpush
