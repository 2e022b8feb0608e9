// Whether a program's table keyed by catalogue codes covers the catalogue, and only it.
#pragma once

#include <span>
#include <vector>

namespace plant {

struct Coverage
{
    std::vector<int> withoutProgramRow;   // catalogue codes the program table lacks
    std::vector<int> withoutCatalogueRow; // program codes the catalogue does not know
    std::vector<int> twice;               // program codes given more than once

    bool complete() const
    {
        return withoutProgramRow.empty() && withoutCatalogueRow.empty() && twice.empty();
    }
};

Coverage CompareCodes(std::span<const int> catalogue, std::span<const int> program);

// The codes of a catalogue table, by the member that keys it.
template <class Row, class Key> std::vector<int> CodesOf(std::span<const Row> rows, Key Row::*key)
{
    std::vector<int> codes;
    for (const Row &r : rows)
        codes.push_back(static_cast<int>(r.*key));
    return codes;
}

} // namespace plant
