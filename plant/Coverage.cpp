#include "plant/Coverage.h"

#include <algorithm>
#include <set>

namespace plant {

Coverage CompareCodes(std::span<const int> catalogue, std::span<const int> program)
{
    Coverage c;
    const std::set<int> known(catalogue.begin(), catalogue.end());
    std::set<int> seen;
    for (int code : program) {
        if (!seen.insert(code).second)
            c.twice.push_back(code);
        if (!known.count(code))
            c.withoutCatalogueRow.push_back(code);
    }
    for (int code : known)
        if (!seen.count(code))
            c.withoutProgramRow.push_back(code);
    return c;
}

} // namespace plant
