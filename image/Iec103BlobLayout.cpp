#include "image/Iec103BlobLayout.h"

#include "image/IecMasterBlobHead.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <stdexcept>
#include <string>

namespace image {

using platform::ByteReader;
using platform::ByteWriter;

std::string_view Iec103BlobLayout::Tag(bool doubleCard)
{
    return doubleCard ? "103M" : "I103";
}

void Iec103BlobLayout::WriteSections(ByteWriter &out,
                                     const std::vector<Iec103BlobFields::PointSection> &sections)
{
    for (const Iec103BlobFields::PointSection &s : sections) {
        const std::optional<std::size_t> slots = SlotsOf(s.code);
        if (!slots)
            throw std::invalid_argument("IEC 103 point section code " + std::to_string(s.code) +
                                        " is not known");
        Iec103PointSectionLayout::Write(out, s.code, *slots, s.records);
    }
}

std::vector<std::uint8_t> Iec103BlobLayout::Write(const Iec103BlobFields &f,
                                                  const BoardBlobVariant &variant)
{
    ByteWriter out;
    IecBoardBlockFields block = f.block;
    block.sectionCount = static_cast<std::uint16_t>(f.sections.size());
    iec_master::WriteHead(out, variant, Tag(f.doubleCard), block, f.lines, f.relays);
    WriteSections(out, f.sections);
    return out.take();
}

Iec103BlobFields Iec103BlobLayout::Read(std::span<const std::uint8_t> body, std::size_t baseOffset,
                                        bool doubleCard)
{
    ByteReader in(body, baseOffset);
    Iec103BlobFields f;
    f.doubleCard = doubleCard;
    iec_master::ReadHead(in, f.block, f.lines, f.relays, "relay");

    in.checkCount(f.block.sectionCount, kSectionHead, "103 point sections");
    for (std::uint16_t i = 0; i < f.block.sectionCount; ++i) {
        const std::size_t at = in.offset();
        Iec103BlobFields::PointSection &s = f.sections.emplace_back();
        s.code = in.u8("103 section code");
        const std::optional<std::size_t> slots = SlotsOf(s.code);
        if (!slots)
            throw platform::FormatError(at, "103 section code",
                                        "unknown code " + std::to_string(s.code));
        s.records = Iec103PointSectionLayout::Read(in, *slots);
    }
    return f;
}

} // namespace image
