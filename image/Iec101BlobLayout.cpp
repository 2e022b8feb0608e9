#include "image/Iec101BlobLayout.h"

#include "image/IecMasterBlobHead.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>

namespace image {

std::string_view Iec101BlobLayout::Tag(bool frenn, bool doubleCard)
{
    return frenn ? (doubleCard ? "FRNM" : "FRNE") : (doubleCard ? "101M" : "I101");
}

std::vector<std::uint8_t> Iec101BlobLayout::Write(const Iec101BlobFields &f,
                                                  const BoardBlobVariant &variant)
{
    const auto count = [](const auto &v) { return static_cast<std::uint16_t>(v.size()); };
    platform::ByteWriter out;
    IecBoardBlockFields block = f.block;
    block.routingCount = count(f.routes);
    block.sectionCount = count(f.sections);
    iec_master::WriteHead(out, variant, Tag(f.frenn, f.doubleCard), block, f.lines, f.frontends);
    IecRoutingRecordLayout::Write(out, f.routes);
    for (const IecPointSectionFields &s : f.sections) {
        const auto kind = IecPointSectionLayout::KindOf(s.code);
        if (!kind)
            throw platform::Error("IEC 101 point section code " + std::to_string(s.code) +
                                  " is not known");
        IecPointSectionLayout::Write(out, s.code, *kind, s.records);
    }
    return out.take();
}

Iec101BlobFields Iec101BlobLayout::Read(std::span<const std::uint8_t> body,
                                        std::size_t baseOffset, bool frenn, bool doubleCard)
{
    platform::ByteReader in(body, baseOffset);
    Iec101BlobFields f;
    f.frenn = frenn;
    f.doubleCard = doubleCard;
    iec_master::ReadHead(in, f.block, f.lines, f.frontends, "front-end");

    f.routes = IecRoutingRecordLayout::Read(in, f.block.routingCount);

    in.checkCount(f.block.sectionCount, IecPointSectionLayout::kHeadSize, "point sections");
    for (std::uint16_t i = 0; i < f.block.sectionCount; ++i) {
        const std::size_t at = in.offset();
        IecPointSectionFields &s = f.sections.emplace_back();
        s.code = in.u8("point section code");
        const auto kind = IecPointSectionLayout::KindOf(s.code);
        if (!kind)
            throw platform::FormatError(at, "point section code",
                                        "unknown code " + std::to_string(s.code));
        s.records = IecPointSectionLayout::Read(in, *kind);
    }
    return f;
}

} // namespace image
