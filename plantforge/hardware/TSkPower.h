// One row of the power consumption report: currents per unit on the four rails and a count.
#pragma once

#include <string>

namespace plantforge {

struct TSkPower
{
    TSkPower() = default;
    // Currents in mA per unit, in the order +5 V, +12 V, -12 V, +24 V; drawn currents are
    // negative, a supply's capacity positive.
    TSkPower(int group, std::string name, double plus5, double plus12, double minus12,
             double plus24)
        : CurrentPlus12(plus12), CurrentPlus5(plus5), CurrentPlus24(plus24),
          CurrentMinus12(minus12), Group(group), Name(std::move(name))
    {}

    // Same group: the counts add up. Another group: its currents, weighted by its count, add to
    // this entry's currents.
    void Accumulate(const TSkPower &other)
    {
        if (other.Group == Group) {
            Count += other.Count;
            return;
        }
        CurrentPlus12 += other.Count * other.CurrentPlus12;
        CurrentPlus5 += other.Count * other.CurrentPlus5;
        CurrentPlus24 += other.Count * other.CurrentPlus24;
        CurrentMinus12 += other.Count * other.CurrentMinus12;
    }

    bool operator<(const TSkPower &other) const { return Group < other.Group; }

    double CurrentPlus12 = 0;
    double CurrentPlus5 = 0;
    double CurrentPlus24 = 0;
    double CurrentMinus12 = 0;
    int Count = 1;
    int Group = 0;
    std::string Name;
};

} // namespace plantforge
