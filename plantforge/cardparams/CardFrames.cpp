// Queries over the frames of one card form.
#include "plantforge/cardparams/CardFrames.h"

#include "plantforge/cardparams/TFrameServiceTc.h"
#include "plantforge/cardparams/Tframe_generic_fault.h"

#include <algorithm>

namespace plantforge {

long long CardFrames::highestHeld(int centre) const
{
    long long highest = 0;
    for (const Tframe_generic_fault *f : faults)
        highest = std::max(highest, f->IecAddressOf(centre));
    for (const TFrameServiceTc *s : services)
        highest = std::max(highest, s->IecAddressOf(centre));
    return highest;
}

bool CardFrames::anyFaultUsed() const
{
    return std::any_of(faults.begin(), faults.end(),
                       [](const Tframe_generic_fault *f) { return f->IsUsed(); });
}

} // namespace plantforge
