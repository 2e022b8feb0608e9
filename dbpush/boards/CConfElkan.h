// The board compiler: one configuration blob per communication card of the plant, kept in
// card position order until the image writer asks for them, and the oscillography
// descriptions that the same compile collects. As an image section: a BE16 byte count of the
// framed blobs, then the frames (BoardBlob.h); the general block counts the blobs.
#pragma once

#include "dbpush/boards/OscDescriptions.h"
#include "dbpush/compiler/ImageSections.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace dbpush {

class CConfElkan : public ImageSection
{
public:
    // Builds every blob afresh; problems in the plant data go to ctx.problems.
    void Build(CompileContext &ctx);
    bool Compile(CompileContext &ctx) override
    {
        Build(ctx);
        return true;
    }
    // Position key (IndiceSubtelaio x 100 + PostoCarta) -> index of the blob stored for the
    // card; a card without a blob has no entry.
    const std::map<int, int> &BoardPositionMap() const { return m_positions; }
    std::uint16_t GetBlobCount() const;
    std::size_t GetBlobsSize() const;
    void WriteBlobs(platform::ByteWriter &out);
    std::uint32_t GetOscDescriptionCount() const { return m_osc.count(); }
    void WriteOscDescriptions(platform::ByteWriter &out) { m_osc.Write(out); }

    std::uint32_t Count(std::size_t) const override { return GetBlobCount(); }
    // The size word and the framed blobs; more than the size word holds is refused.
    void Write(CompileContext &ctx, platform::ByteWriter &out) override;
    // Reads the size word and the frames into blobs(): each frame's length and sum checked,
    // the frames filling the announced size exactly, as many as the general block counts.
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;

    // The data of each stored blob (without its frame), by index.
    const std::vector<std::vector<std::uint8_t>> &blobs() const { return m_blobs; }
    const OscDescriptions &oscDescriptions() const { return m_osc; }

private:
    std::vector<std::vector<std::uint8_t>> m_blobs;
    std::map<int, int> m_positions;
    OscDescriptions m_osc;
};

// The oscillography descriptions at the end of the image, collected by the board compile that
// wrote the blobs of the same image (boards gives it; null: no descriptions). The general block
// counts the records.
class OscDescriptionSection : public ImageSection
{
public:
    explicit OscDescriptionSection(std::function<const OscDescriptions *()> boards = {});

    bool Compile(CompileContext &) override { return true; }
    std::uint32_t Count(std::size_t) const override;
    void Write(CompileContext &ctx, platform::ByteWriter &out) override;
    // Reads the counted records into readBack() (OscDescriptions::Read).
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;
    const OscReadBack &readBack() const { return m_read; }

private:
    std::function<const OscDescriptions *()> m_boards;
    OscReadBack m_read;
};

} // namespace dbpush
