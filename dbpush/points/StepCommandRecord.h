// The regulating-step command record of image tables 15 (180 bytes) and 23 (196 bytes): the
// layout of the double-command record (DoubleCommandRecord.h), origin 19 for a local card.
#pragma once

#include "dbpush/points/DoubleCommandRecord.h"

namespace dbpush {

using StepCommandRecord = DoubleCommandRecord;

} // namespace dbpush
