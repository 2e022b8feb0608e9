// Single fields at fixed offsets of a configuration image block, read for the store
// operations that rebuild tables from an image. Every read is bounds-checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dbpush::fields {

using Block = std::span<const std::uint8_t>;

std::uint8_t u8At(Block block, std::size_t offset, std::string_view field);
std::int8_t i8At(Block block, std::size_t offset, std::string_view field);
std::uint16_t u16beAt(Block block, std::size_t offset, std::string_view field);
std::int16_t i16beAt(Block block, std::size_t offset, std::string_view field);
std::uint32_t u32beAt(Block block, std::size_t offset, std::string_view field);
// Four bytes in network order as dotted text ("0.0.0.0" for zeros).
std::string ipv4At(Block block, std::size_t offset, std::string_view field);
// width bytes of Windows-1252 text as UTF-8, trailing blanks kept.
std::string textAt(Block block, std::size_t offset, std::size_t width, std::string_view field);
// Throws FormatError unless the block holds at least size bytes.
void requireSize(Block block, std::size_t size, std::string_view field);

} // namespace dbpush::fields
