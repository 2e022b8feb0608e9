#include "dbpush/boards/CConfElkan.h"

#include "dbpush/imagefile/BoardBlob.h"
#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/CardKinds.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Recordset.h"

#include <optional>
#include <string>

namespace dbpush {
namespace {

std::string cardName(const BoardCard &c)
{
    return "card " + std::to_string(c.idScheda) + " (subrack " + std::to_string(c.subrack) +
           ", slot " + std::to_string(c.slot) + ")";
}

} // namespace

void CConfElkan::Build(CompileContext &ctx)
{
    m_blobs.clear();
    m_positions.clear();
    m_osc = OscDescriptions();

    platform::db::Recordset rs(
        ctx.db, "SELECT * FROM Equipaggiamento ORDER BY IndiceSubtelaio, PostoCarta");
    for (; !rs.eof(); rs.moveNext()) {
        BoardCard card;
        card.idScheda = static_cast<int>(rs.field("Id_scheda").toInt());
        card.subrack = static_cast<int>(rs.field("IndiceSubtelaio").toInt()) & 0xFFFF;
        card.slot = static_cast<int>(rs.field("PostoCarta").toInt()) & 0xFFFF;
        card.kind = static_cast<int>(rs.field("idTipoScheda").toInt());
        const CardKind *kind = FindCardKind(CardKinds(), card.kind);
        if (!kind)
            continue;
        if (!kind->build) {
            ctx.problems.report("Equipaggiamento", cardName(card),
                                "this build cannot compile the board of card kind " +
                                    std::to_string(card.kind));
            continue;
        }
        BoardBuild build{ctx.db, ctx.maps, ctx.problems, m_osc, card, {}, {}, {}, {}, 0};
        std::optional<std::vector<std::uint8_t>> blob = kind->build(build);
        if (!blob)
            continue;
        if (blob->size() > BoardBlob::kMaxData)
            ctx.problems.report("Equipaggiamento", cardName(card),
                                "its board configuration takes " + std::to_string(blob->size()) +
                                    " bytes, at most 32763 fit");
        m_positions[card.subrack * 100 + card.slot] = static_cast<int>(m_blobs.size());
        m_blobs.push_back(std::move(*blob));
    }
    if (GetBlobsSize() > BoardBlob::kMaxArea)
        ctx.problems.report("Equipaggiamento", "all cards",
                            "the board configurations take " + std::to_string(GetBlobsSize()) +
                                " bytes, the image holds at most 65535");
    m_osc.Check(ctx.problems);
}

std::uint16_t CConfElkan::GetBlobCount() const
{
    return static_cast<std::uint16_t>(m_blobs.size());
}

std::size_t CConfElkan::GetBlobsSize() const
{
    std::size_t total = 0;
    for (const auto &b : m_blobs)
        total += b.size() + 4;
    return total;
}

void CConfElkan::WriteBlobs(platform::ByteWriter &out)
{
    for (const auto &b : m_blobs)
        BoardBlob::WriteFramed(out, b);
}

void CConfElkan::Write(CompileContext &, platform::ByteWriter &out)
{
    const std::size_t blobs = GetBlobsSize();
    if (blobs > BoardBlob::kMaxArea)
        throw platform::CheckFailed("The board configurations take " + std::to_string(blobs) +
                                    " bytes; the image holds at most 65535");
    out.u16be(static_cast<std::uint16_t>(blobs));
    const std::size_t blobStart = out.pos();
    WriteBlobs(out);
    if (out.pos() - blobStart != blobs)
        throw platform::Error("board blobs differ from their announced size");
}

void CConfElkan::Read(SectionReadContext &ctx, platform::ByteReader &in)
{
    const std::uint16_t size = in.u16be("board blob size");
    platform::ByteReader area = in.sub(size, "board blobs");
    std::vector<std::vector<std::uint8_t>> blobs;
    while (!area.atEnd()) {
        const std::string field = "board blob " + std::to_string(blobs.size() + 1);
        const std::size_t at = area.offset();
        const std::uint16_t length = area.u16be(field + " length");
        const std::uint16_t sum = area.u16be(field + " sum");
        std::vector<std::uint8_t> data = area.bytes(length, field + " data");
        if (BoardBlob::ByteSum(data) != sum)
            throw platform::FormatError(at, field, "its sum does not match its data");
        blobs.push_back(std::move(data));
    }
    const std::uint16_t counted = ctx.block.fields().boardBlobCount;
    if (blobs.size() != counted)
        throw platform::FormatError(area.offset(), "board blobs",
                                    "the image holds " + std::to_string(blobs.size()) +
                                        ", its general block counts " + std::to_string(counted));
    m_blobs = std::move(blobs);
    m_positions.clear();
}

OscDescriptionSection::OscDescriptionSection(std::function<const OscDescriptions *()> boards)
    : m_boards(std::move(boards))
{}

std::uint32_t OscDescriptionSection::Count(std::size_t) const
{
    const OscDescriptions *osc = m_boards ? m_boards() : nullptr;
    return osc ? osc->count() : 0u;
}

void OscDescriptionSection::Write(CompileContext &, platform::ByteWriter &out)
{
    if (const OscDescriptions *osc = m_boards ? m_boards() : nullptr)
        osc->Write(out);
}

void OscDescriptionSection::Read(SectionReadContext &ctx, platform::ByteReader &in)
{
    OscReadBack back;
    OscDescriptions::Read(in, ctx.block.fields().oscDescriptionCount, back);
    m_read = std::move(back);
}

} // namespace dbpush
