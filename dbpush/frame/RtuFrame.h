// One message of the RTU link: code, sequence number and at most 1024 data bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace dbpush {

struct RtuFrame
{
    std::uint16_t code = 0;
    std::uint16_t sequence = 0;
    std::vector<std::uint8_t> data;
};

} // namespace dbpush
