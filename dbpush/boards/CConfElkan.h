// The board compiler: one configuration blob per communication card of the plant, kept in
// card position order until the image writer asks for them, and the oscillography
// descriptions that the same compile collects.
#pragma once

#include "dbpush/boards/OscDescriptions.h"
#include "dbpush/compiler/ImageSections.h"

#include <cstdint>
#include <map>
#include <vector>

namespace dbpush {

class CConfElkan : public BoardCompiler
{
public:
    // Builds every blob afresh; problems in the plant data go to ctx.problems.
    void Build(CompileContext &ctx) override;
    // Position key (IndiceSubtelaio x 100 + PostoCarta) -> index of the blob stored for the
    // card; a card without a blob has no entry.
    const std::map<int, int> &BoardPositionMap() const override { return m_positions; }
    std::uint16_t GetBlobCount() const override;
    std::size_t GetBlobsSize() const override;
    void WriteBlobs(platform::ByteWriter &out) override;
    std::uint32_t GetOscDescriptionCount() const override { return m_osc.count(); }
    void WriteOscDescriptions(platform::ByteWriter &out) override { m_osc.Write(out); }

    // The data of each stored blob (without its frame), by index.
    const std::vector<std::vector<std::uint8_t>> &blobs() const { return m_blobs; }
    const OscDescriptions &oscDescriptions() const { return m_osc; }

private:
    std::vector<std::vector<std::uint8_t>> m_blobs;
    std::map<int, int> m_positions;
    OscDescriptions m_osc;
};

} // namespace dbpush
