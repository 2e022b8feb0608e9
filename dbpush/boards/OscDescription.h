// One oscillography description of a recording device, as the compile collects it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace dbpush {

struct OscChannel
{
    std::string name;
    bool rest = false;
};

struct OscDescription
{
    // 1: channel names (IEC 103 relay); 2: current and voltage factors (Pexolt slave).
    int kind = 0;
    int lineId = 0;
    int deviceAddress = 0;
    int index = 0;
    std::string name;
    std::vector<OscChannel> digital;
    std::vector<std::string> analog;
    std::array<double, 4> currentFactors{};
    std::array<double, 4> voltageFactors{};
};

} // namespace dbpush
