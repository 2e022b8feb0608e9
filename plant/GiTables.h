// The (function type, information number) pairs that a protection device reports in its
// general interrogation over IEC 60870-5-103. They give the default of an object's
// "Included in GI" flag; plantforge's editors and anything compiled from the plant read them here.
#pragma once

#include <span>

namespace plant {

// Every information number from firstInf to lastInf of one function type.
struct GiRange {
    int fun;
    int firstInf;
    int lastInf;
};

// Time-tagged messages, and time-tagged messages with relative time.
std::span<const GiRange> TimeTaggedGiRanges();
std::span<const GiRange> RelTimeGiRanges();

// Membership of exactly this pair; function type first, as the editors pass them.
bool IsTimeTaggedGi(int fun, int inf);
bool IsRelTimeGi(int fun, int inf);

} // namespace plant
