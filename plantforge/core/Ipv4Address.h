// IPv4 addresses as the plant stores them: canonical dotted decimal, compared as 32-bit values.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace plantforge {

class Ipv4Address
{
public:
    // The notations of the sockets library's address parser: one to four parts separated by
    // dots, each decimal, octal (leading 0) or hexadecimal (0x); the last part fills the bytes
    // that remain ("10.1" is 10.0.0.1). None for a text that is no address.
    static std::optional<std::uint32_t> parse(const QString &text);
    // "a.b.c.d" in decimal without leading zeros, the first octet from the high byte.
    static QString format(std::uint32_t address);
    // A stored text as the download program compiles it: four decimal octets, leading zeros
    // allowed ("010" is ten). None for anything else.
    static std::optional<std::uint32_t> parseStored(const QString &text);
    // The canonical form of a stored text; the text itself when it is no address, so a bad
    // stored value is never silently turned into another.
    static QString canonical(const QString &text);
    // The 32-bit value of a stored text; 0 for empty text or a text that is no address.
    static std::uint32_t value(const QString &text);
};

} // namespace plantforge
