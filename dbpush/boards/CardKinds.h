// The card-kind table of dbpush: every communication card kind, one row each.
#pragma once

#include "dbpush/compiler/CardKind.h"

#include <span>
#include <string>

namespace dbpush {

// The kinds in the order the board compile compares them.
std::span<const CardKind> CardKinds();

// The row whose blob carries the tag; null for an unknown tag.
const CardKind *CardKindOfTag(const std::string &tag);

} // namespace dbpush
