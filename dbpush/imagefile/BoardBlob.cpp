#include "dbpush/imagefile/BoardBlob.h"

#include "platform/bytes/ByteWriter.h"

#include <algorithm>

namespace dbpush {

std::uint16_t BoardBlob::ByteSum(std::span<const std::uint8_t> data)
{
    std::uint32_t sum = 0;
    for (std::uint8_t b : data)
        sum += b;
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

void BoardBlob::WriteFramed(platform::ByteWriter &out, std::span<const std::uint8_t> data)
{
    out.u16be(static_cast<std::uint16_t>(data.size()));
    out.u16be(ByteSum(data));
    out.bytes(data);
}

void BoardBlob::WriteHeader(platform::ByteWriter &out, const BoardBlobVariant &variant)
{
    out.fixedText(kHeaderMark, 8);
    out.fixedText(variant.version, 5);
    out.u8(variant.closing);
}

bool BoardBlob::StartsWithHeader(std::span<const std::uint8_t> data)
{
    return data.size() >= kHeaderMark.size() &&
           std::equal(kHeaderMark.begin(), kHeaderMark.end(), data.begin());
}

void BoardBlob::WriteSection(platform::ByteWriter &out, std::uint8_t code,
                             const platform::ByteWriter &records, std::uint16_t count)
{
    out.u8(code);
    out.u16be(count);
    out.u32be(static_cast<std::uint32_t>(records.pos()));
    out.bytes(records.data());
}

} // namespace dbpush
