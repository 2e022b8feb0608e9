// The section compilers of a full build of dbpush: the monitor-point kinds in the point-table
// directory, the calculated points in the automation directory, the board blobs, the equation
// program and the automation logic block.
#pragma once

#include "dbpush/compiler/EquationSet.h"
#include "dbpush/compiler/ImageSections.h"

#include <memory>

namespace dbpush {

struct EndingPointSets;

SectionFactories PlantSections();

// The point-table directory of PlantSections(); ending is filled by each of its compiles, and
// the points carry the numbers of the equations of equations that read them.
std::unique_ptr<PointTableDirectory>
PlantPointTables(std::shared_ptr<EndingPointSets> ending,
                 std::shared_ptr<const EquationSet> equations = {});

} // namespace dbpush
