#include "dbpush/boards/Iec101Blob.h"

#include "dbpush/boards/BoardBlock.h"
#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/FrontendSection.h"
#include "dbpush/boards/IecLineSection.h"
#include "dbpush/boards/LinePointSections.h"
#include "dbpush/boards/RoutingSection.h"
#include "image/Iec101BlobLayout.h"

namespace dbpush {

std::vector<std::uint8_t> Iec101Blob::Build(BoardBuild &b, bool frenn, bool doubleCard)
{
    image::Iec101BlobFields f;
    f.frenn = frenn;
    f.doubleCard = doubleCard;
    f.block = BoardBlock::Fields(b, doubleCard, frenn ? CardFamily::Frenn : CardFamily::Elkan);
    f.lines = frenn ? IecLineSection::LinesFrenn(b, doubleCard)
                    : IecLineSection::Lines101(b, doubleCard);
    // The lines' parameter rows carry the switch-over time-out.
    if (doubleCard)
        f.block.switchTimeout = static_cast<std::uint16_t>(b.switchTimeout);
    // The front-ends first: the routes name them by their place in the section.
    f.frontends = FrontendSection::Records(b);
    f.routes = RoutingSection::Records(b);
    f.sections = LinePointSections::Sections(b);
    return image::Iec101BlobLayout::Write(f);
}

void Iec101Blob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                         std::size_t baseOffset, int cardId, bool frenn, bool doubleCard)
{
    const image::Iec101BlobFields f =
        image::Iec101BlobLayout::Read(body, baseOffset, frenn, doubleCard);
    BoardBlock::Restore(ctx, f.block, cardId, frenn ? CardFamily::Frenn : CardFamily::Elkan,
                        doubleCard);
    IecLineSection::RestoreLines(ctx, f.lines, cardId, false);
    FrontendSection::Restore(ctx, f.frontends);
    RoutingSection::Restore(ctx, f.routes);
    LinePointSections::Restore(ctx, f.sections);
}

} // namespace dbpush
