#include "dbpush/compiler/GeneralBlock.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <string>

namespace dbpush {
namespace {

void checkRange(std::size_t offset, std::size_t n)
{
    if (offset > GeneralBlock::kSize || n > GeneralBlock::kSize - offset)
        throw platform::Error("general block field at " + std::to_string(offset) + " (+" +
                              std::to_string(n) + ") passes the end of the block");
}

} // namespace

void GeneralBlock::put(std::size_t offset, const platform::ByteWriter &field, std::size_t width)
{
    if (field.pos() != width)
        throw platform::Error("general block field at " + std::to_string(offset) + " is " +
                              std::to_string(field.pos()) + " bytes, expected " +
                              std::to_string(width));
    checkRange(offset, width);
    std::copy(field.data().begin(), field.data().end(), m_bytes.begin() + offset);
}

void GeneralBlock::zero(std::size_t offset, std::size_t n)
{
    checkRange(offset, n);
    std::fill_n(m_bytes.begin() + offset, n, 0);
}

void GeneralBlock::putU8(std::size_t offset, std::uint8_t v)
{
    platform::ByteWriter w;
    w.u8(v);
    put(offset, w, 1);
}

void GeneralBlock::putBe16(std::size_t offset, std::uint16_t v)
{
    platform::ByteWriter w;
    w.u16be(v);
    put(offset, w, 2);
}

void GeneralBlock::putBe32(std::size_t offset, std::uint32_t v)
{
    platform::ByteWriter w;
    w.u32be(v);
    put(offset, w, 4);
}

void GeneralBlock::putIpv4(std::size_t offset, const std::array<std::uint8_t, 4> &ip)
{
    platform::ByteWriter w;
    w.bytes(ip);
    put(offset, w, 4);
}

void GeneralBlock::putText(std::size_t offset, std::string_view utf8, std::size_t width)
{
    platform::ByteWriter w;
    w.fixedText(utf8, width);
    put(offset, w, width);
}

std::uint8_t GeneralBlock::u8(std::size_t offset) const
{
    checkRange(offset, 1);
    return m_bytes[offset];
}

std::uint16_t GeneralBlock::be16(std::size_t offset) const
{
    checkRange(offset, 2);
    platform::ByteReader r(std::span<const std::uint8_t>(m_bytes).subspan(offset, 2), offset);
    return r.u16be("general block word");
}

GeneralBlock GeneralBlock::FromImage(std::span<const std::uint8_t> image)
{
    platform::ByteReader in(image);
    const std::vector<std::uint8_t> bytes = in.bytes(kSize, "general block");
    GeneralBlock block;
    std::copy(bytes.begin(), bytes.end(), block.m_bytes.begin());
    return block;
}

std::uint32_t GeneralBlock::be32(std::size_t offset) const
{
    checkRange(offset, 4);
    platform::ByteReader r(std::span<const std::uint8_t>(m_bytes).subspan(offset, 4), offset);
    return r.u32be("general block word");
}

} // namespace dbpush
