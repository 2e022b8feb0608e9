#include "image/GenericBoardBlockLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>

namespace image {

void GenericBoardBlockLayout::Write(platform::ByteWriter &out, const GenericBoardBlockFields &f,
                                    bool shortForm)
{
    out.u16be(static_cast<std::uint16_t>(shortForm ? kShortSize : kSize)).u16be(0);
    out.u16be(f.scanCommand).u16be(f.switchCommand);
    out.u16be(f.lineCount).u16be(f.slaveCount).u16be(f.sectionCount);
    IecBoardBlockLayout::WriteDiagnostics(out, f.diagnostics);
    if (!shortForm)
        out.u16be(f.switchTimeout).u16be(f.pollBytes);
}

GenericBoardBlockFields GenericBoardBlockLayout::Read(platform::ByteReader &in, bool shortForm)
{
    const std::size_t start = in.offset();
    const std::size_t expected = shortForm ? kShortSize : kSize;
    const std::uint16_t length = in.u16be("board block length");
    if (length != expected)
        throw platform::FormatError(start, "board block length",
                                    "is " + std::to_string(length) + ", not " +
                                        std::to_string(expected));
    in.u16be("board block word 1");
    GenericBoardBlockFields f;
    f.scanCommand = in.u16be("scan command");
    f.switchCommand = in.u16be("switch-over command");
    f.lineCount = in.u16be("line count");
    f.slaveCount = in.u16be("slave count");
    f.sectionCount = in.u16be("point section count");
    f.diagnostics = IecBoardBlockLayout::ReadDiagnostics(in);
    if (!shortForm) {
        f.switchTimeout = in.u16be("switch time-out");
        f.pollBytes = in.u16be("poll table size");
    }
    return f;
}

} // namespace image
