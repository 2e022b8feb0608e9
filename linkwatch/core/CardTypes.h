// Card type codes of the RTU and their names.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace linkwatch {

// The short name shown under a rack position and in card window captions. Flag bit 0x0400
// marks a serial card (types 5 and 22) as master.
QString CardTypeName(std::uint8_t type, std::uint16_t flags);
// The long names of the incongruence window; none for a code without a name.
std::optional<QString> ConfiguredCardText(std::uint8_t type);
std::optional<QString> EquippedCardText(std::uint8_t type);

} // namespace linkwatch
