#include "dbpush/boards/Ipv4Text.h"

#include "platform/bytes/ByteOrder.h"

#include <array>

namespace dbpush {

std::uint32_t Ipv4Text::Parse(std::string_view text)
{
    std::array<std::uint8_t, 4> octets{};
    int parts = 0;
    std::size_t i = 0;
    while (parts < 4) {
        std::size_t digits = 0;
        std::uint32_t octet = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            octet = octet * 10 + static_cast<std::uint32_t>(text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 3 || octet > 255)
            return 0;
        octets[static_cast<std::size_t>(parts)] = static_cast<std::uint8_t>(octet);
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.')
                return 0;
            ++i;
        }
    }
    const std::uint32_t address = platform::u32FromBeBytes(octets);
    if (i != text.size() || address == 0xFFFFFFFFu)
        return 0;
    return address;
}

std::string Ipv4Text::Format(std::uint32_t address)
{
    return platform::ipv4Text(address);
}

} // namespace dbpush
