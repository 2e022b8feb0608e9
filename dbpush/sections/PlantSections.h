// The section compilers of a full build of dbpush: the monitor-point kinds in the point-table
// directory, the calculated points in the automation directory, and the board blobs.
#pragma once

#include "dbpush/compiler/ImageSections.h"

namespace dbpush {

SectionFactories PlantSections();

} // namespace dbpush
