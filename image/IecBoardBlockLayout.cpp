#include "image/IecBoardBlockLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>

namespace image {

void IecBoardBlockLayout::WriteDiagnostics(platform::ByteWriter &out,
                                           const BoardDiagnostics &entries)
{
    for (const BoardDiagnostic &e : entries)
        out.u8(e.present).u8(e.wtt).u16be(e.point);
}

BoardDiagnostics IecBoardBlockLayout::ReadDiagnostics(platform::ByteReader &in)
{
    BoardDiagnostics entries;
    for (BoardDiagnostic &e : entries) {
        e.present = in.u8("diagnostic present");
        e.wtt = in.u8("diagnostic WTT");
        e.point = in.u16be("diagnostic point");
    }
    return entries;
}

void IecBoardBlockLayout::Write(platform::ByteWriter &out, const IecBoardBlockFields &f)
{
    out.u16be(kSize).u16be(f.scanCommand).u16be(f.switchCommand);
    out.u16be(f.lineCount).u16be(f.frontendCount).u16be(f.sectionCount);
    WriteDiagnostics(out, f.diagnostics);
    out.u16be(f.switchTimeout).u16be(f.routingCount);
}

IecBoardBlockFields IecBoardBlockLayout::Read(platform::ByteReader &in)
{
    const std::size_t start = in.offset();
    const std::uint16_t length = in.u16be("board block length");
    if (length != kSize)
        throw platform::FormatError(start, "board block length",
                                    "is " + std::to_string(length) + ", not 32");
    IecBoardBlockFields f;
    f.scanCommand = in.u16be("scan command");
    f.switchCommand = in.u16be("switch-over command");
    f.lineCount = in.u16be("line count");
    f.frontendCount = in.u16be("front-end count");
    f.sectionCount = in.u16be("point section count");
    f.diagnostics = ReadDiagnostics(in);
    f.switchTimeout = in.u16be("switch-over time-out");
    f.routingCount = in.u16be("routing count");
    return f;
}

} // namespace image
