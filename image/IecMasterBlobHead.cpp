#include "image/IecMasterBlobHead.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace image::iec_master {

void WriteHead(platform::ByteWriter &out, const BoardBlobVariant &variant, std::string_view tag,
               IecBoardBlockFields block, const std::vector<IecLineRecordFields> &lines,
               const std::vector<IecRemoteRecordFields> &remotes)
{
    BoardBlob::WriteHeader(out, variant);
    out.fixedText(tag, tag.size());
    block.lineCount = static_cast<std::uint16_t>(lines.size());
    block.frontendCount = static_cast<std::uint16_t>(remotes.size());
    IecBoardBlockLayout::Write(out, block);
    for (const IecLineRecordFields &l : lines)
        IecLineRecordLayout::Write(out, l);
    for (const IecRemoteRecordFields &r : remotes)
        IecRemoteRecordLayout::Write(out, r);
}

void ReadHead(platform::ByteReader &in, IecBoardBlockFields &block,
              std::vector<IecLineRecordFields> &lines, std::vector<IecRemoteRecordFields> &remotes,
              const std::string &remote)
{
    block = IecBoardBlockLayout::Read(in);
    in.checkCount(block.lineCount, IecLineRecordLayout::kSize, "line records");
    for (std::uint16_t i = 0; i < block.lineCount; ++i)
        lines.push_back(IecLineRecordLayout::Read(in));
    in.checkCount(block.frontendCount, IecRemoteRecordLayout::kSize, remote + " records");
    for (std::uint16_t i = 0; i < block.frontendCount; ++i)
        remotes.push_back(IecRemoteRecordLayout::Read(in, remote));
}

} // namespace image::iec_master
