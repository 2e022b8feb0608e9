// The point-table and automation-table sections of the program: every row of the point-kind
// table with a compiler (monitor or command) in the point-table directory, the calculated
// points and the command follow-ups in the automation directory.
#pragma once

#include "dbpush/compiler/EquationSet.h"
#include "dbpush/compiler/ImageSections.h"

#include <memory>

namespace dbpush {

struct EndingPointSets;

// The point-table directory; ending is filled by each of its compiles, and the points carry
// the numbers of the equations of equations that read them.
std::unique_ptr<ImageSection> PlantPointTables(std::shared_ptr<EndingPointSets> ending,
                                               std::shared_ptr<const EquationSet> equations = {});

// The automation directory, whose points carry their equation numbers as well.
std::unique_ptr<ImageSection>
PlantAutomationTables(std::shared_ptr<const EquationSet> equations = {});

} // namespace dbpush
