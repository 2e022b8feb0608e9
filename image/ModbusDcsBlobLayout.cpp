#include "image/ModbusDcsBlobLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace image {
namespace {
namespace dcs {

using Slave = ModbusDcsSlaveFields;
using L = ModbusDcsBlobLayout;
using layout_io::FieldReader;
using layout_io::FieldWriter;

// The record up to its body, field by field: one walk for both directions.
template <class Io, class S> void walkSlaveHead(Io &io, S &s, std::uint16_t &bodyLength)
{
    io.u16(s.line, "slave line");
    io.u16(s.number, "slave number");
    io.u32(s.alarmPoint, "alarm point");
    io.u8(s.alarmWtt, "alarm WTT");
    io.spare(1);
    io.u16(bodyLength, "slave body length");
}

template <class Io, class R> void walkRange(Io &io, R &r)
{
    io.u16(r.kind, "range kind");
    io.u16(r.low, "range low");
    io.u16(r.high, "range high");
}

template <class Io, class P> void walkPoint(Io &io, P &p)
{
    io.u16(p.line, "point line");
    io.u16(p.slave, "point slave");
    io.u16(p.address, "point address");
    io.u16(p.byte, "BYTE");
    io.u16(p.number, "point number");
    io.u8(p.negated, "NEGATO");
    io.spare(3);
}

// Address, count, ranges, zeros to 50.
void writeSlaveBody(platform::ByteWriter &out, const Slave &s)
{
    if (s.ranges.size() > L::kRanges)
        throw std::invalid_argument("a Modbus DCS slave holds at most 8 ranges");
    FieldWriter io(out);
    const std::size_t start = out.pos();
    io.u8(s.address, "SLAVE_ADDR");
    io.u8(static_cast<std::uint8_t>(s.ranges.size()), "range count");
    for (const Slave::Range &r : s.ranges)
        walkRange(io, r);
    out.zeros(L::kSlaveBody - (out.pos() - start));
}

bool knownSection(std::uint8_t code)
{
    return std::find(L::kSectionCodes.begin(), L::kSectionCodes.end(), code) !=
           L::kSectionCodes.end();
}

template <class T> std::uint16_t count(const std::vector<T> &v)
{
    return static_cast<std::uint16_t>(v.size());
}

// Code, BE16 count, BE32 length: the least a section takes.
constexpr std::size_t kSectionHead = 7;
// The older form after its slave records: slave count, zero word, section count.
constexpr std::size_t kOlderTail = 6;

void readSlaves(platform::ByteReader &in, std::uint16_t count, ModbusDcsBlobFields &f)
{
    in.checkCount(count, L::kSlaveRecord, "slave records");
    for (std::uint16_t i = 0; i < count; ++i) {
        platform::ByteReader rec = in.sub(L::kSlaveRecord, "slave record");
        f.slaves.push_back(L::ReadSlave(rec));
    }
}

// The count comes after the records, so the records are what the tail leaves.
void readOlderSlavesAndSections(platform::ByteReader &in, ModbusDcsBlobFields &f)
{
    const std::size_t left = in.remaining();
    if (left < kOlderTail || (left - kOlderTail) % L::kSlaveRecord != 0)
        throw platform::FormatError(in.offset(), "slave records",
                                    std::to_string(left) + " bytes left are no whole number of " +
                                        "slave records and the 6-byte tail");
    // A blob's length is one word, so its record count fits one too.
    const auto slaves = static_cast<std::uint16_t>((left - kOlderTail) / L::kSlaveRecord);
    readSlaves(in, slaves, f);
    const std::size_t at = in.offset();
    const std::uint16_t count = in.u16be("slave count");
    if (count != slaves)
        throw platform::FormatError(at, "slave count",
                                    std::to_string(count) + " for " + std::to_string(slaves) +
                                        " slave records");
    if (in.u16be("word after the slave count") != 0)
        throw platform::FormatError(at + 2, "word after the slave count", "not 0");
    const std::uint16_t sections = in.u16be("point section count");
    if (sections > L::kSectionCodes.size())
        throw platform::FormatError(at + 4, "point section count",
                                    std::to_string(sections) + " sections, the blob knows 16");
    for (std::uint16_t i = 0; i < sections; ++i)
        f.sections.push_back({L::kSectionCodes[i], {}});
}

} // namespace dcs
} // namespace

void ModbusDcsBlobLayout::WriteSlave(platform::ByteWriter &out, const ModbusDcsSlaveFields &s)
{
    using namespace dcs;
    FieldWriter io(out);
    const std::size_t start = out.pos();
    std::uint16_t bodyLength = s.body ? kSlaveBody : 0;
    walkSlaveHead(io, s, bodyLength);
    if (s.body)
        writeSlaveBody(out, s);
    out.zeros(kSlaveRecord - (out.pos() - start));
}

ModbusDcsSlaveFields ModbusDcsBlobLayout::ReadSlave(platform::ByteReader &rec)
{
    using namespace dcs;
    FieldReader io(rec);
    Slave s;
    std::uint16_t bodyLength = 0;
    walkSlaveHead(io, s, bodyLength);
    io.u8(s.address, "SLV_ADDR");
    s.body = bodyLength != 0;
    if (!s.body)
        return s;
    std::uint8_t items = 0;
    io.u8(items, "range count");
    if (items > kRanges)
        throw platform::FormatError(rec.offset() - 1, "range count",
                                    std::to_string(items) + " items do not fit");
    for (std::uint8_t n = 0; n < items; ++n)
        walkRange(io, s.ranges.emplace_back());
    return s;
}

void ModbusDcsBlobLayout::WritePoint(platform::ByteWriter &out, const ModbusDcsPointFields &p)
{
    dcs::FieldWriter io(out);
    dcs::walkPoint(io, p);
}

ModbusDcsPointFields ModbusDcsBlobLayout::ReadPoint(platform::ByteReader &rec)
{
    dcs::FieldReader io(rec);
    ModbusDcsPointFields p;
    dcs::walkPoint(io, p);
    return p;
}

std::string_view ModbusDcsBlobLayout::Tag(bool doubleCard)
{
    return doubleCard ? "MODP" : "MODB";
}

std::vector<std::uint8_t> ModbusDcsBlobLayout::Write(const ModbusDcsBlobFields &f,
                                                     const BoardBlobVariant &variant)
{
    using namespace dcs;
    const bool older = variant == BoardBlob::kOlder;
    platform::ByteWriter out;
    const std::string_view tag = Tag(f.doubleCard);
    out.fixedText(tag, tag.size());
    MarluxBlobLayout::WriteDiagBlock(out, f.diag);
    MarluxBlobLayout::WriteLines(out, f.lines);
    if (!older)
        out.u16be(dcs::count(f.slaves));
    for (const Slave &s : f.slaves)
        WriteSlave(out, s);
    if (older)
        out.u16be(dcs::count(f.slaves)).u16be(0);
    out.u16be(dcs::count(f.sections));
    for (const ModbusDcsBlobFields::PointSection &s : f.sections) {
        if (!knownSection(s.code))
            throw std::invalid_argument("no Modbus DCS point section of code " +
                                        std::to_string(s.code));
        if (older) {
            if (!s.points.empty())
                throw std::invalid_argument("the older Modbus DCS blob carries no points");
            continue;
        }
        out.u8(s.code).u16be(dcs::count(s.points));
        out.u32be(static_cast<std::uint32_t>(s.points.size() * kPointRecord));
        for (const ModbusDcsPointFields &p : s.points)
            WritePoint(out, p);
    }
    return out.take();
}

ModbusDcsBlobFields ModbusDcsBlobLayout::Read(std::span<const std::uint8_t> body,
                                              std::size_t baseOffset,
                                              const BoardBlobVariant &variant)
{
    using namespace dcs;
    platform::ByteReader in(body, baseOffset);
    ModbusDcsBlobFields f;
    f.diag = MarluxBlobLayout::ReadDiagBlock(in);
    f.lines = MarluxBlobLayout::ReadLines(in);
    if (variant == BoardBlob::kOlder) {
        readOlderSlavesAndSections(in, f);
        return f;
    }
    readSlaves(in, in.u16be("slave count"), f);

    const std::uint16_t sections = in.u16be("point section count");
    in.checkCount(sections, kSectionHead, "point sections");
    for (std::uint16_t i = 0; i < sections; ++i) {
        const std::size_t at = in.offset();
        ModbusDcsBlobFields::PointSection &s = f.sections.emplace_back();
        s.code = in.u8("point section code");
        if (!knownSection(s.code))
            throw platform::FormatError(at, "point section code",
                                        "unknown code " + std::to_string(s.code));
        const std::uint16_t points = in.u16be("point section count");
        in.u32be("point section length");
        in.checkCount(points, kPointRecord, "point section records");
        for (std::uint16_t k = 0; k < points; ++k) {
            platform::ByteReader rec = in.sub(kPointRecord, "point record");
            s.points.push_back(ReadPoint(rec));
        }
    }
    return f;
}

} // namespace image
