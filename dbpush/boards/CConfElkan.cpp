#include "dbpush/boards/CConfElkan.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/CardKinds.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/BoardBlob.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Recordset.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dbpush {
namespace {

std::string cardName(const BoardCard &c)
{
    return "card " + std::to_string(c.idScheda) + " (subrack " + std::to_string(c.subrack) +
           ", slot " + std::to_string(c.slot) + ")";
}

std::vector<std::span<const std::uint8_t>> spansOf(const std::vector<std::vector<std::uint8_t>> &v)
{
    return {v.begin(), v.end()};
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
        if (blob->size() > image::BoardBlob::kMaxData)
            ctx.problems.report("Equipaggiamento", cardName(card),
                                "its board configuration takes " + std::to_string(blob->size()) +
                                    " bytes, at most 32763 fit");
        m_positions[card.subrack * 100 + card.slot] = static_cast<int>(m_blobs.size());
        m_blobs.push_back(std::move(*blob));
    }
    if (GetBlobsSize() > image::BoardBlob::kMaxArea)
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
    return image::BoardBlob::FramedSize(spansOf(m_blobs));
}

void CConfElkan::WriteBlobs(platform::ByteWriter &out)
{
    for (const auto &b : m_blobs)
        image::BoardBlob::WriteFramed(out, b);
}

void CConfElkan::Write(CompileContext &, platform::ByteWriter &out)
{
    image::BoardBlob::WriteArea(out, spansOf(m_blobs));
}

void CConfElkan::Read(SectionReadContext &ctx, platform::ByteReader &in)
{
    const std::uint16_t size = in.u16be("board blob size");
    const std::size_t at = in.offset();
    const std::vector<std::uint8_t> area = in.bytes(size, "board blobs");
    const image::BoardBlobFrames read = image::BoardBlob::ReadFrames(area, at);
    if (read.damage)
        throw *read.damage;
    std::vector<std::vector<std::uint8_t>> blobs;
    for (const image::BoardBlobFrame &f : read.frames) {
        if (!f.sumHolds())
            throw platform::FormatError(f.at, "board blob " + std::to_string(blobs.size() + 1),
                                        "its sum does not match its data");
        blobs.emplace_back(f.data.begin(), f.data.end());
    }
    const std::uint16_t counted = ctx.block.fields().boardBlobCount;
    if (blobs.size() != counted)
        throw platform::FormatError(at + size, "board blobs",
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
