#include "dbpush/imagefile/Iec103BlobLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <stdexcept>
#include <string>

namespace dbpush {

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
    BoardBlob::WriteHeader(out, variant);
    const std::string_view tag = Tag(f.doubleCard);
    out.fixedText(tag, tag.size());
    IecBoardBlockFields block = f.block;
    block.lineCount = static_cast<std::uint16_t>(f.lines.size());
    block.frontendCount = static_cast<std::uint16_t>(f.relays.size());
    block.sectionCount = static_cast<std::uint16_t>(f.sections.size());
    IecBoardBlockLayout::Write(out, block);
    for (const IecLineRecordFields &l : f.lines)
        IecLineRecordLayout::Write(out, l);
    for (const IecRemoteRecordFields &r : f.relays)
        IecRemoteRecordLayout::Write(out, r);
    WriteSections(out, f.sections);
    return out.take();
}

Iec103BlobFields Iec103BlobLayout::Read(std::span<const std::uint8_t> body, std::size_t baseOffset,
                                        bool doubleCard)
{
    ByteReader in(body, baseOffset);
    Iec103BlobFields f;
    f.doubleCard = doubleCard;
    f.block = IecBoardBlockLayout::Read(in);

    in.checkCount(f.block.lineCount, IecLineRecordLayout::kSize, "line records");
    for (std::uint16_t i = 0; i < f.block.lineCount; ++i)
        f.lines.push_back(IecLineRecordLayout::Read(in));

    in.checkCount(f.block.frontendCount, IecRemoteRecordLayout::kSize, "relay records");
    for (std::uint16_t i = 0; i < f.block.frontendCount; ++i)
        f.relays.push_back(IecRemoteRecordLayout::Read(in, "relay"));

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

} // namespace dbpush
