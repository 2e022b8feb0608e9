#include "image/BrixBlobLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <stdexcept>
#include <string>

namespace image {
namespace {
namespace brix {

using Fields = BrixBlobFields;
using Form = BrixBlobLayout::Form;
using L = BrixBlobLayout;
using platform::ByteReader;
using platform::ByteWriter;

using Writer = layout_io::FieldWriter;
using Reader = layout_io::FieldReader;

// Each record's layout, field by field in offset order: one walk for both directions (Io is
// Writer with const fields, or Reader).

// Line body from its start; what follows up to 128 bytes is 0.
template <class Io, class Line> void walkLine(Io &io, Line &l)
{
    io.u16(l.baud, "BAUD");
    io.i8(l.stop, "STOP");
    io.i8(l.parity, "PARITY");
    io.i8(l.port, "LINE_Elkan");
    switch (l.kind) {
    case 1:
    case 3:
        io.u8(l.backupPort, "backup port");
        io.i8(l.serType, "SER_TYPE");
        io.spare(1);
        io.u16(l.pollCycle, "POLL_CYC");
        break;
    case 2:
        io.i8(l.serType, "SER_TYPE");
        io.spare(1);
        io.fixed(254, "BRAX slave address");
        break;
    default:
        io.i8(l.serType, "SER_TYPE");
        io.fixed(1, "BRIX slave mark");
        io.u8(l.localAddress, "LOC_ADDR");
        break;
    }
}

// Slave record from its start up to its body's ranges.
template <class Io, class Slave> void walkSlaveHead(Io &io, Slave &s, std::uint16_t &bodyLength)
{
    io.u16(s.line, "slave line");
    io.u16(s.number, "slave number");
    io.u32(s.alarmPoint, "alarm point");
    io.u8(s.alarmWtt, "alarm WTT");
    io.spare(1);
    io.u16(bodyLength, "slave body length");
    io.spare(1);
    io.u8(s.address, "slave address");
}

template <class Io, class Range> void walkRange(Io &io, Range &r)
{
    io.u16(r.kind, "range kind");
    io.u16(r.first, "range first address");
    io.u16(r.last, "range last address");
}

template <class Io, class Point> void walkPoint(Io &io, Point &p, Form form)
{
    io.u16(p.line, "point line");
    io.u16(p.slave, "point slave");
    io.u16(p.commonAddress, "point common address");
    io.u32(p.address, "point address");
    io.u16(p.number, "point number");
    switch (form) {
    case Form::Negated:
        io.u8(p.negated, "NEGATO");
        io.spare(1);
        break;
    case Form::Double:
        io.u8(p.negated, "NEGATO");
        io.spare(1);
        io.u16(p.filter, "TMO_FILT");
        io.u16(p.commonAddress2, "second common address");
        io.u32(p.address2, "POINT_ADDR_2");
        break;
    case Form::Counter:
        io.u16(p.freezeTime, "FREEZE_TIME");
        break;
    case Form::Measure:
    case Form::SetPoint:
        io.i16(p.halfSpan, "half span");
        io.i16(p.mid, "mid value");
        if (form == Form::Measure)
            io.u16(p.dataRed, "DATA_RED");
        else
            io.spare(2);
        break;
    default:
        io.spare(2);
        break;
    }
}

template <class T> std::uint16_t count(const std::vector<T> &v)
{
    return static_cast<std::uint16_t>(v.size());
}

} // namespace brix
} // namespace

std::optional<BrixBlobLayout::Form> BrixBlobLayout::FormOf(std::uint8_t code)
{
    switch (code) {
    case 0:
    case 1:
        return Form::Negated;
    case 13:
    case 14:
        return Form::Double;
    case 2:
    case 3:
    case 6:
        return Form::Measure;
    case 7:
    case 8:
        return Form::Counter;
    case 11:
        return Form::SetPoint;
    case 4:
    case 5:
    case 9:
    case 10:
    case 12:
    case 15:
    case 16:
    case 17:
    case 18:
        return Form::Point;
    default:
        return std::nullopt;
    }
}

std::size_t BrixBlobLayout::RecordSize(Form form)
{
    switch (form) {
    case Form::Double:
        return 22;
    case Form::Measure:
    case Form::SetPoint:
        return 18;
    default:
        return 14;
    }
}

std::vector<std::uint8_t> BrixBlobLayout::Write(const BrixBlobFields &f)
{
    using namespace brix;
    ByteWriter out;
    Writer io(out);
    out.fixedText(kTag, kTag.size());

    out.u16be(count(f.lines));
    for (const Fields::Line &l : f.lines) {
        out.u16be(l.number).u16be(l.kind).u16be(kLineBody);
        const std::size_t start = out.pos();
        walkLine(io, l);
        out.zeros(kLineBody - (out.pos() - start));
    }

    out.u16be(count(f.slaves));
    for (const Fields::Slave &s : f.slaves) {
        if (s.ranges.size() > kRangeSlots)
            throw std::invalid_argument("a BRIX slave holds at most 20 ranges");
        const std::size_t start = out.pos();
        std::uint16_t bodyLength = s.brixBody ? kSlaveBody : 0;
        walkSlaveHead(io, s, bodyLength);
        if (s.brixBody) {
            out.u16be(count(s.ranges));
            for (const Fields::Range &r : s.ranges)
                walkRange(io, r);
        }
        out.zeros(kSlaveRecord - (out.pos() - start));
    }

    out.u16be(count(f.sections));
    for (const Fields::PointSection &s : f.sections) {
        const std::optional<Form> form = FormOf(s.code);
        if (!form)
            throw std::invalid_argument("no BRIX point section of code " + std::to_string(s.code));
        out.u8(s.code).u16be(count(s.points));
        out.u32be(static_cast<std::uint32_t>(s.points.size() * RecordSize(*form)));
        for (const Fields::Point &p : s.points)
            walkPoint(io, p, *form);
    }
    return out.take();
}

BrixBlobFields BrixBlobLayout::Read(std::span<const std::uint8_t> body, std::size_t baseOffset)
{
    using namespace brix;
    ByteReader in(body, baseOffset);
    Fields f;

    const std::uint16_t lines = in.u16be("line count");
    in.checkCount(lines, kLineRecord, "line records");
    for (std::uint16_t i = 0; i < lines; ++i) {
        ByteReader rec = in.sub(kLineRecord, "line record");
        Fields::Line l;
        l.number = rec.u16be("line number");
        l.kind = rec.u16be("line kind");
        rec.u16be("line body length");
        if (l.kind < 1 || l.kind > 4)
            continue;
        Reader io(rec);
        walkLine(io, l);
        f.lines.push_back(l);
    }

    const std::uint16_t slaves = in.u16be("slave count");
    in.checkCount(slaves, kSlaveRecord, "slave records");
    for (std::uint16_t i = 0; i < slaves; ++i) {
        ByteReader rec = in.sub(kSlaveRecord, "slave record");
        Reader io(rec);
        Fields::Slave &s = f.slaves.emplace_back();
        std::uint16_t bodyLength = 0;
        walkSlaveHead(io, s, bodyLength);
        s.brixBody = bodyLength == kSlaveBody;
        if (!s.brixBody)
            continue;
        const std::size_t at = rec.offset();
        const std::uint16_t ranges = rec.u16be("range count");
        if (ranges > kRangeSlots)
            throw platform::FormatError(at, "range count",
                                        "is " + std::to_string(ranges) + ", above 20");
        for (std::uint16_t k = 0; k < ranges; ++k)
            walkRange(io, s.ranges.emplace_back());
    }

    const std::uint16_t sections = in.u16be("point section count");
    for (std::uint16_t i = 0; i < sections; ++i) {
        const std::size_t at = in.offset();
        Fields::PointSection &s = f.sections.emplace_back();
        s.code = in.u8("point section code");
        const std::optional<Form> form = FormOf(s.code);
        if (!form)
            throw platform::FormatError(at, "point section code",
                                        "unknown code " + std::to_string(s.code));
        const std::uint16_t points = in.u16be("point section count");
        in.u32be("point section length");
        const std::size_t size = RecordSize(*form);
        in.checkCount(points, size, "point section records");
        for (std::uint16_t k = 0; k < points; ++k) {
            ByteReader rec = in.sub(size, "point record");
            Reader io(rec);
            walkPoint(io, s.points.emplace_back(), *form);
        }
    }
    return f;
}

} // namespace image
