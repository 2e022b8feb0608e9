#include "dbpush/boards/Iec101Blob.h"

#include "dbpush/imagefile/BoardBlob.h"
#include "dbpush/boards/BoardBlock.h"
#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/FrontendSection.h"
#include "dbpush/boards/IecLineSection.h"
#include "dbpush/boards/LinePointSections.h"
#include "dbpush/boards/RoutingSection.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

std::vector<std::uint8_t> Iec101Blob::Build(BoardBuild &b, bool frenn, bool doubleCard)
{
    platform::ByteWriter out;
    BoardBlob::WriteHeader(out);
    out.fixedText(frenn ? (doubleCard ? "FRNM" : "FRNE") : (doubleCard ? "101M" : "I101"), 4);
    const std::size_t block = out.pos();
    BoardBlock::Write(b, out, doubleCard, frenn ? CardFamily::Frenn : CardFamily::Elkan);
    const std::uint16_t lines = frenn ? IecLineSection::WriteLinesFrenn(b, out, doubleCard)
                                      : IecLineSection::WriteLines101(b, out, doubleCard);
    out.patchU16be(block + BoardBlock::kLineCount, lines);
    if (doubleCard)
        out.patchU16be(block + BoardBlock::kSwitchTimeout,
                       static_cast<std::uint16_t>(b.switchTimeout));
    out.patchU16be(block + BoardBlock::kFrontendCount, FrontendSection::Write(b, out));
    out.patchU16be(block + BoardBlock::kRoutingCount, RoutingSection::Write(b, out));
    out.patchU16be(block + BoardBlock::kSectionCount, LinePointSections::kSectionCount);
    LinePointSections::Write(b, out);
    return out.take();
}

void Iec101Blob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                         std::size_t baseOffset, int cardId, bool frenn, bool doubleCard)
{
    platform::ByteReader in(body, baseOffset);
    const BoardBlock::Counts c = BoardBlock::Restore(
        ctx, in, cardId, frenn ? CardFamily::Frenn : CardFamily::Elkan, doubleCard);
    IecLineSection::RestoreLines(ctx, in, cardId, c.lines, false);
    FrontendSection::Restore(ctx, in, c.frontends);
    RoutingSection::Restore(ctx, in, c.routing);
    LinePointSections::Restore(ctx, in, c.sections);
}

} // namespace dbpush
