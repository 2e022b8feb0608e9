// The schema tests' plants: private copies of the built template.
#pragma once

#include "support/TemplateCopy.h"

namespace schema::test {

using PlantCopy = support::TemplateCopy;
using support::templatePath;

} // namespace schema::test
