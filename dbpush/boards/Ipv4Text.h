// Dotted IPv4 text and the 4 address bytes that the blobs carry, first octet first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dbpush {

class Ipv4Text
{
public:
    // The address with its first octet in the high byte; 0 for a text that is no address,
    // and for 255.255.255.255, which the card programs cannot tell from one.
    static std::uint32_t Parse(std::string_view text);
    static std::string Format(std::uint32_t address);
};

} // namespace dbpush
