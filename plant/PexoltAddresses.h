// The Pexolt devices' single points, as bit addresses (register x 16 + bit), inclusive runs:
// the bits 0-7 of register 7000 and 0-2 of register 7500. The single-point editor checks an
// address against them and the compile its point, so both programs read this one list.
#pragma once

#include <cstdint>

namespace plant {

struct AddressRun
{
    std::uint32_t lowest, highest;
};

inline constexpr AddressRun kPexoltSinglePointBits[] = {{112000, 112007}, {120000, 120002}};

} // namespace plant
