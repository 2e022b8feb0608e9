#include "platform/bytes/ByteOrder.h"

namespace platform {

std::string ipv4Text(std::uint32_t address)
{
    const auto b = u32beBytes(address);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
}

} // namespace platform
