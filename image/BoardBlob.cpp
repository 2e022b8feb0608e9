#include "image/BoardBlob.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

#include <algorithm>
#include <string>

namespace image {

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

bool BoardBlobFrame::sumHolds() const
{
    return BoardBlob::ByteSum(data) == sum;
}

std::size_t BoardBlob::FramedSize(std::span<const std::span<const std::uint8_t>> blobs)
{
    std::size_t total = 0;
    for (std::span<const std::uint8_t> b : blobs)
        total += b.size() + 4;
    return total;
}

void BoardBlob::WriteArea(platform::ByteWriter &out,
                          std::span<const std::span<const std::uint8_t>> blobs)
{
    const std::size_t size = FramedSize(blobs);
    if (size > kMaxArea)
        throw platform::CheckFailed("The board configurations take " + std::to_string(size) +
                                    " bytes; the image holds at most 65535");
    out.u16be(static_cast<std::uint16_t>(size));
    for (std::span<const std::uint8_t> b : blobs)
        WriteFramed(out, b);
}

BoardBlobFrames BoardBlob::ReadFrames(std::span<const std::uint8_t> frames, std::size_t baseOffset)
{
    BoardBlobFrames out;
    platform::ByteReader in(frames, baseOffset);
    try {
        while (!in.atEnd()) {
            const std::string field = "board blob " + std::to_string(out.frames.size() + 1);
            BoardBlobFrame f;
            f.at = in.offset();
            const std::uint16_t length = in.u16be(field + " length");
            f.sum = in.u16be(field + " sum");
            const std::size_t pos = in.pos();
            in.skip(length, field + " data");
            f.data = frames.subspan(pos, length);
            out.frames.push_back(f);
        }
    } catch (const platform::FormatError &e) {
        out.damage = e;
    }
    return out;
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

} // namespace image
