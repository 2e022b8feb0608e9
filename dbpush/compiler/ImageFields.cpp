// Fixed-offset reads over the bounds-checked byte reader.
#include "dbpush/compiler/ImageFields.h"

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"

namespace dbpush::fields {

namespace {

platform::ByteReader at(Block block, std::size_t offset, std::string_view field)
{
    platform::ByteReader r(block);
    r.skip(offset, field);
    return r;
}

} // namespace

std::uint8_t u8At(Block block, std::size_t offset, std::string_view field)
{
    return at(block, offset, field).u8(field);
}

std::int8_t i8At(Block block, std::size_t offset, std::string_view field)
{
    return at(block, offset, field).i8(field);
}

std::uint16_t u16beAt(Block block, std::size_t offset, std::string_view field)
{
    return at(block, offset, field).u16be(field);
}

std::int16_t i16beAt(Block block, std::size_t offset, std::string_view field)
{
    return at(block, offset, field).i16be(field);
}

std::uint32_t u32beAt(Block block, std::size_t offset, std::string_view field)
{
    return at(block, offset, field).u32be(field);
}

std::string ipv4At(Block block, std::size_t offset, std::string_view field)
{
    platform::ByteReader r = at(block, offset, field);
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            text += '.';
        text += std::to_string(r.u8(field));
    }
    return text;
}

std::string textAt(Block block, std::size_t offset, std::size_t width, std::string_view field)
{
    return at(block, offset, field).fixedText(width, field);
}

void requireSize(Block block, std::size_t size, std::string_view field)
{
    if (block.size() < size)
        throw platform::FormatError(block.size(), std::string(field),
                                    "block of " + std::to_string(block.size())
                                        + " bytes, " + std::to_string(size) + " expected");
}

} // namespace dbpush::fields
