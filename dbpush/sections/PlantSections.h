// The section compilers of a full build of dbpush: the monitor-point kinds in the point-table
// directory, the calculated points in the automation directory, and the board blobs.
#pragma once

#include "dbpush/compiler/ImageSections.h"

#include <memory>

namespace dbpush {

struct EndingPointSets;

SectionFactories PlantSections();

// The point-table directory of PlantSections(); ending is filled by each of its compiles.
std::unique_ptr<PointTableDirectory> PlantPointTables(std::shared_ptr<EndingPointSets> ending);

} // namespace dbpush
