// Conversions of plant values into image fields that every section shares: dotted IPv4 texts
// and the Windows-1252 length of a text (what a fixed-width field must hold).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dbpush {

using Ipv4 = std::array<std::uint8_t, 4>;

// A dotted-quad text as four octets, first octet first; nothing for any other text.
std::optional<Ipv4> parseIpv4(std::string_view text);
// The usual image rule: a text that is no address, and the all-ones address, give 0.0.0.0.
Ipv4 ipv4OrZero(std::string_view text);
// The raw rule of route entries: a text that is no address gives all ones.
Ipv4 ipv4OrAllOnes(std::string_view text);
// Four octets as dotted text ("0.0.0.0" for zeros), the reverse of parseIpv4.
std::string dottedIpv4(const Ipv4 &address);

// Bytes the text takes once converted to Windows-1252.
std::size_t cp1252Length(std::string_view utf8);
// The text without trailing blanks (the table classes pad texts with them).
std::string_view trimRight(std::string_view text);

} // namespace dbpush
