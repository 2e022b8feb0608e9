// What a monitor-point compiler reads and fills during one compile.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>

namespace platform::db {
class Connection;
class Recordset;
}

namespace dbpush {

class AutomationKeys;
struct CompileMaps;
class PlantProblems;
class PointIndexRegistry;
class PointTreatment;
struct MonitorCompileCache;

// Point numbers that the command compilers may take as ending points, per kind and time tag.
struct EndingPointSets
{
    std::set<std::uint32_t> EndingSinglePoints, EndingSinglePointsWtt;
    std::set<std::uint32_t> EndingDoublePoints, EndingDoublePointsWtt;
    std::set<std::uint32_t> EndingTelemeasures, EndingTelemeasuresWtt;
    std::set<std::uint32_t> EndingStepPositions, EndingStepPositionsWtt;

    void clear() { *this = EndingPointSets{}; }
    // The set of an ending kind's plain or second table (the catalogue's image code); null for
    // a code of no ending kind.
    std::set<std::uint32_t> *of(std::uint8_t code);
};

// How a command's ending block holds the row's trigger for a kind of ending point.
enum class EndingForm {
    SingleState, // value: the awaited state in the high byte
    DoubleState, // value: the awaited state in the high byte
    Threshold,   // parameter: the treatment, value: the trigger
    // parameter: the trigger; the point ends a two-block command both ways
    StepPosition,
};

// dbpush's columns of the catalogue's ending kinds, keyed by the kind's plain code: its two
// sets, its name in the compile messages and the form of its ending blocks.
struct EndingMember
{
    std::uint8_t code;
    std::set<std::uint32_t> EndingPointSets::*plain;
    std::set<std::uint32_t> EndingPointSets::*wtt;
    const char *messageName;
    EndingForm form;
};
std::span<const EndingMember> EndingMembers();
// The member of an ending AsduType (0-7: the catalogue's ending kinds in order, each plain then
// time-tagged); null outside.
const EndingMember *EndingMemberOfAsduType(int asduType);
// True for the AsduTypes of a kind whose ending point ends a two-block command both ways.
bool EndsBothWays(int asduType);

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
    // What the steps of one compile read once and share; made on first use. A context made
    // per step takes the compile's cache, so that no step reads a table again.
    std::shared_ptr<MonitorCompileCache> cache;

    // The treatment, datasets and invert bits of the compile's points.
    PointTreatment &treatment();
    // The rows of a point source, read once for both time-tag runs of its kind and kept until
    // released; positioned on the first row.
    platform::db::Recordset &sourceRows(const std::string &sql);
    void releaseRowsOf(const std::string &sql);
};

EquationNumbers NoEquations();
// An empty cache for the contexts of one compile's steps to share.
std::shared_ptr<MonitorCompileCache> NewMonitorCompileCache();

} // namespace dbpush
