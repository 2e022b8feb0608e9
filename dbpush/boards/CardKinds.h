// The card kinds of dbpush: the catalogue's cards that carry a board blob, with their blob.
#pragma once

#include "dbpush/compiler/CardKind.h"

#include <span>
#include <string>
#include <vector>

namespace dbpush {

// The kinds in the order the board compile compares them.
std::span<const CardKind> CardKinds();

// The types of dbpush's own rows (the catalogue's blob cards; held by a test).
std::vector<int> CardKindProgramTypes();

// The row whose blob carries the tag; null for an unknown tag.
const CardKind *CardKindOfTag(const std::string &tag);

} // namespace dbpush
