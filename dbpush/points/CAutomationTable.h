// The points take their automation keys from the key table of the compile, so that a point
// record and the automation tables carry the same key for the same point.
#pragma once

#include "dbpush/compiler/AutomationKeys.h"

namespace dbpush {

using CAutomationTable = AutomationKeys;

} // namespace dbpush
