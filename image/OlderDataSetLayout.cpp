#include "image/OlderDataSetLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace image {

void OlderDataSetLayout::Write(platform::ByteWriter &out, const OlderDataSetFields &f)
{
    out.u32le(static_cast<std::uint32_t>(f.kind))
        .u32le(static_cast<std::uint32_t>(f.index))
        .u8(f.priority)
        .u32le(static_cast<std::uint32_t>(f.time))
        .u32le(static_cast<std::uint32_t>(f.key));
}

OlderDataSetFields OlderDataSetLayout::Read(platform::ByteReader &in)
{
    OlderDataSetFields f;
    f.kind = static_cast<std::int32_t>(in.u32le("data set kind"));
    f.index = static_cast<std::int32_t>(in.u32le("data set index"));
    f.priority = in.u8("data set priority");
    f.time = static_cast<std::int32_t>(in.u32le("data set time"));
    f.key = static_cast<std::int32_t>(in.u32le("data set key"));
    return f;
}

std::vector<OlderDataSetFields> OlderDataSetLayout::ReadArea(std::span<const std::uint8_t> area)
{
    platform::ByteReader in(area.first(area.size() - area.size() % kSize));
    std::vector<OlderDataSetFields> out;
    while (!in.atEnd())
        out.push_back(Read(in));
    return out;
}

} // namespace image
