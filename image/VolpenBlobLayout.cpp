#include "image/VolpenBlobLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>

namespace image {
namespace {

using platform::ByteReader;
using platform::ByteWriter;

using VolpenWriter = layout_io::FieldWriter;
using VolpenReader = layout_io::FieldReader;

// Each entry's layout, field by field in offset order: one walk for both directions (Io is
// VolpenWriter with const fields, or VolpenReader).
template <class Io, class Line> void walkVolpenLine(Io &io, Line &l)
{
    io.u16(l.port, "LINE_Elkan");
    io.u16(l.baud, "BAUD");
    io.u16(l.parity, "PARITY");
    io.u16(l.serType, "SER_TYPE");
    io.u16(l.address, "VOLPEN_ADDR");
    io.u16(l.sendTimeout, "TMO_SEND");
    io.u16(l.pollTimeout, "TMO_POLL");
    io.u16(l.sequenceTimeout, "SEND_SEQ_TOUT");
}

template <class Io, class Point> void walkVolpenPoint(Io &io, Point &p)
{
    io.u16(p.port, "point line");
    io.u16(p.point, "point number");
}

// A section: head (code, byte length, entry size, count), then its entries.
template <class T, class Walk>
void writeVolpenSection(ByteWriter &out, std::uint16_t code, std::uint16_t entrySize,
                  const std::vector<T> &entries, Walk walk)
{
    const auto count = static_cast<std::uint16_t>(entries.size());
    out.u16be(code).u16be(static_cast<std::uint16_t>(count * entrySize)).u16be(entrySize);
    out.u16be(count);
    VolpenWriter io(out);
    for (const T &e : entries)
        walk(io, e);
}

template <class T, class Walk>
std::vector<T> readVolpenSection(ByteReader &in, std::uint16_t code, std::uint16_t entrySize, Walk walk)
{
    const std::size_t at = in.offset();
    if (in.u16be("section code") != code)
        throw platform::FormatError(at, "section code", "is not " + std::to_string(code));
    const std::uint16_t length = in.u16be("section length");
    if (in.u16be("entry size") != entrySize)
        throw platform::FormatError(at + 4, "entry size", "is not " + std::to_string(entrySize));
    const std::uint16_t count = in.u16be("entry count");
    if (length != std::size_t{count} * entrySize)
        throw platform::FormatError(at + 2, "section length", "does not match the entry count");
    in.checkCount(count, entrySize, "section entries");
    std::vector<T> entries(count);
    VolpenReader io(in);
    for (T &e : entries)
        walk(io, e);
    return entries;
}

} // namespace

std::vector<std::uint8_t> VolpenBlobLayout::Write(const VolpenBlobFields &f)
{
    ByteWriter out;
    out.fixedText(kTag, kTag.size());
    out.u16le(kVersion);
    writeVolpenSection(out, kLineSection, kLineSize, f.lines,
                 [](VolpenWriter &io, const VolpenBlobFields::Line &l) { walkVolpenLine(io, l); });
    writeVolpenSection(out, kPointSection, kPointSize, f.points,
                 [](VolpenWriter &io, const VolpenBlobFields::Point &p) { walkVolpenPoint(io, p); });
    return out.take();
}

VolpenBlobFields VolpenBlobLayout::Read(std::span<const std::uint8_t> body, std::size_t baseOffset)
{
    ByteReader in(body, baseOffset);
    in.u16le("version");
    VolpenBlobFields f;
    f.lines = readVolpenSection<VolpenBlobFields::Line>(
        in, kLineSection, kLineSize,
        [](VolpenReader &io, VolpenBlobFields::Line &l) { walkVolpenLine(io, l); });
    f.points = readVolpenSection<VolpenBlobFields::Point>(
        in, kPointSection, kPointSize,
        [](VolpenReader &io, VolpenBlobFields::Point &p) { walkVolpenPoint(io, p); });
    // What follows the point section is not the card's: it is left unread.
    return f;
}

} // namespace image
