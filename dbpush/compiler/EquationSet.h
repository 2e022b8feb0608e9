// The rules over all equations of a plant: the texts compiled one after another into one
// program, the copy equations (a single point copied into a bitstring command output) kept
// apart, the operands' equation numbers for the point records, the means and delay block
// limits and the cross references (no equation may feed back into one before it).
#pragma once

#include "dbpush/compiler/EquationLanguage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace dbpush {

// The number that stands for a point in messages and rebuilt texts (its automation index);
// -1 when the point is not known.
using EquationOperandNumber =
    std::function<std::int64_t(std::uint32_t operand, std::int32_t pointNumber)>;

// The equations that read each point (at most kSlots per point, each once).
class EquationOperandList
{
public:
    static constexpr std::size_t kSlots = 10;
    using Numbers = std::array<std::uint16_t, kSlots>; // 0xFFFF = free

    struct Entry
    {
        std::uint32_t operand = 0;
        std::int32_t pointNumber = 0;
        std::array<std::int16_t, kSlots> equations{};
    };

    // Records equation e for the point; false when the point already has kSlots others.
    bool add(std::uint32_t operand, std::int32_t pointNumber, std::int16_t e);
    // The equation numbers of a point; all 0xFFFF for a point that is no operand.
    Numbers equationsOf(std::int32_t pointNumber) const;
    const Entry *find(std::int32_t pointNumber) const;
    std::size_t size() const { return m_entries.size(); }
    void clear();

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::int32_t, std::size_t> m_index;
};

struct EquationSet
{
    std::vector<image::EquationItem> program;
    // Bytes of the program, -1 after a failure.
    std::int32_t length = 0;
    // Equations the program holds.
    std::uint32_t count = 0;
    std::string message;
    EquationOperandList operands;
    // Single point's point number -> bitstring command output's point number.
    std::map<std::int32_t, std::int32_t> copyMap;

    bool ok() const { return length >= 0; }
};

constexpr std::size_t kMaxEquations = 200;
constexpr int kMaxDelayBlocks = 20;
constexpr long long kMaxDelaySamples = 1000;

EquationSet CompileEquations(const std::vector<std::string> &texts,
                             const EquationOperandLookup &lookup,
                             const EquationOperandNumber &number);

} // namespace dbpush
