#include "dbpush/compiler/EquationSet.h"

#include <cmath>

namespace dbpush {

bool EquationOperandList::add(std::uint32_t operand, std::int32_t pointNumber, std::int16_t e)
{
    const auto it = m_index.find(pointNumber);
    if (it == m_index.end()) {
        Entry entry;
        entry.operand = operand;
        entry.pointNumber = pointNumber;
        entry.equations.fill(-1);
        entry.equations[0] = e;
        m_index.emplace(pointNumber, m_entries.size());
        m_entries.push_back(entry);
        return true;
    }
    for (std::int16_t &slot : m_entries[it->second].equations) {
        if (slot == e)
            return true;
        if (slot == -1) {
            slot = e;
            return true;
        }
    }
    return false;
}

EquationOperandList::Numbers EquationOperandList::equationsOf(std::int32_t pointNumber) const
{
    Numbers out;
    out.fill(0xFFFF);
    if (const Entry *e = find(pointNumber))
        for (std::size_t i = 0; i < kSlots; ++i)
            out[i] = static_cast<std::uint16_t>(e->equations[i]);
    return out;
}

const EquationOperandList::Entry *EquationOperandList::find(std::int32_t pointNumber) const
{
    const auto it = m_index.find(pointNumber);
    return it == m_index.end() ? nullptr : &m_entries[it->second];
}

void EquationOperandList::clear()
{
    m_entries.clear();
    m_index.clear();
}

namespace {

bool isBitstringOutput(std::uint32_t operand)
{
    const std::uint8_t t = operand & 0xFF;
    return t == 17 || t == 26;
}

bool isSinglePoint(std::uint32_t operand)
{
    const std::uint8_t t = operand & 0xFF;
    return t == 1 || t == 7;
}

// One equation as the cycle search sees it: its target and its operands' point numbers.
struct Node
{
    std::int32_t target = 0;
    std::vector<std::int32_t> operands;
};

// From each start a, follows forward chains (equation r feeds a later q whose target is one
// of r's operands) looking for a's own target among the operands. An equation searched once
// from a start is not searched again from it, so each start costs at most one visit per
// equation and operand.
bool findCrossReference(const std::vector<Node> &nodes, std::string &message)
{
    std::unordered_map<std::int32_t, std::vector<std::size_t>> byTarget;
    for (std::size_t q = 0; q < nodes.size(); ++q)
        byTarget[nodes[q].target].push_back(q);
    std::vector<std::size_t> seen(nodes.size(), 0); // start + 1 that searched it
    for (std::size_t a = 0; a < nodes.size(); ++a) {
        const std::int32_t key = nodes[a].target;
        // Depth first, in item order, with an explicit stack: (equation, next operand).
        std::vector<std::pair<std::size_t, std::size_t>> stack{{a, 0}};
        seen[a] = a + 1;
        while (!stack.empty()) {
            auto &[r, k] = stack.back();
            if (k == nodes[r].operands.size()) {
                stack.pop_back();
                continue;
            }
            const std::int32_t p = nodes[r].operands[k];
            if (p == key) {
                message = "Cross Reference: eq:" + std::to_string(a + 1) +
                          " and eq:" + std::to_string(r + 1);
                return true;
            }
            // The later equations writing p, each once per start, then this operand is done.
            // Visit them in order: push the first unvisited one and come back to p after.
            const auto it = byTarget.find(p);
            std::size_t found = nodes.size();
            if (it != byTarget.end())
                for (std::size_t q : it->second)
                    if (q > r && seen[q] != a + 1) {
                        found = q;
                        break;
                    }
            if (found == nodes.size()) {
                ++k;
                continue;
            }
            seen[found] = a + 1;
            stack.emplace_back(found, 0);
        }
    }
    return false;
}

} // namespace

EquationSet CompileEquations(const std::vector<std::string> &texts,
                             const EquationOperandLookup &lookup,
                             const EquationOperandNumber &number)
{
    EquationSet set;
    std::vector<Node> nodes;
    std::size_t copies = 0;
    int blocks = 0;
    long long samples = 0;
    auto failed = [&set, &texts, &copies](std::string message) {
        set.message = std::move(message);
        set.length = -1;
        set.program.clear();
        set.operands.clear();
        set.count = static_cast<std::uint32_t>(texts.size() - copies);
        return std::move(set);
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t s = nodes.size();
        EquationParse parse = CompileEquation(texts[i], lookup);
        if (!parse.ok())
            return failed(parse.message + " -- eq: " + std::to_string(s + 1));
        const std::vector<image::EquationItem> &items = parse.items;
        bool hasOr = false, hasAnd = false;
        for (const image::EquationItem &it : items) {
            hasOr |= it.code == image::EquationCode::kOr;
            hasAnd |= it.code == image::EquationCode::kAnd;
        }
        if (hasOr && hasAnd)
            return failed("'Or' and 'And' operator must not be present in same expression "
                          "(exp num: " +
                          std::to_string(i + 1) + ")");
        if (items.size() == 4 && isBitstringOutput(items[0].operand) && items[1].code > 0 &&
            isSinglePoint(items[1].operand) && items[2].code == image::EquationCode::kAssign &&
            items[3].code == image::EquationCode::kEnd) {
            set.copyMap[items[1].code] = items[0].code;
            ++copies;
            continue;
        }
        for (std::size_t k = 1; k < items.size(); ++k) {
            const std::int32_t c = items[k].code;
            if (c != image::EquationCode::kMedia && c != image::EquationCode::kRitardo)
                continue;
            ++blocks;
            // Truncated toward zero after each addition; held well short of overflow.
            const double length = items[k - 1].code == image::EquationCode::kConstant
                                      ? std::trunc(double(image::EquationConstant(items[k - 1])))
                                      : 0.0;
            samples = static_cast<long long>(
                std::min(double(samples) + length, double(kMaxDelaySamples) * 1e6));
        }
        Node node;
        node.target = items[0].code;
        for (std::size_t k = 1; k < items.size() && items[k].code != image::EquationCode::kEnd;
             ++k) {
            if (items[k].code <= 0)
                continue;
            node.operands.push_back(items[k].code);
            if (!set.operands.add(items[k].operand, items[k].code, static_cast<std::int16_t>(s)))
                return failed("More than " + std::to_string(EquationOperandList::kSlots) +
                              " equations for point " +
                              std::to_string(number(items[k].operand, items[k].code)));
        }
        nodes.push_back(std::move(node));
        set.program.insert(set.program.end(), items.begin(), items.end());
    }
    set.count = static_cast<std::uint32_t>(nodes.size());
    if (blocks > kMaxDelayBlocks)
        return failed("Too many means e/o delay blocs");
    if (samples > kMaxDelaySamples)
        return failed("Too many samples in means e/o delay blocs");
    std::string cross;
    if (findCrossReference(nodes, cross))
        return failed(cross);
    set.length = static_cast<std::int32_t>(set.program.size() * 8);
    return set;
}

} // namespace dbpush
