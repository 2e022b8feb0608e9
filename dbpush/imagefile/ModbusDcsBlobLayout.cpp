#include "dbpush/imagefile/ModbusDcsBlobLayout.h"

#include "dbpush/imagefile/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <stdexcept>
#include <string>

namespace dbpush {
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

} // namespace dcs
} // namespace

void ModbusDcsBlobLayout::WriteSlaveBody(platform::ByteWriter &out, const ModbusDcsSlaveFields &s)
{
    using namespace dcs;
    if (s.ranges.size() > kRanges)
        throw std::invalid_argument("a Modbus DCS slave holds at most 8 ranges");
    FieldWriter io(out);
    const std::size_t start = out.pos();
    io.u8(s.address, "SLAVE_ADDR");
    io.u8(static_cast<std::uint8_t>(s.ranges.size()), "range count");
    for (const Slave::Range &r : s.ranges)
        walkRange(io, r);
    out.zeros(kSlaveBody - (out.pos() - start));
}

void ModbusDcsBlobLayout::WriteSlave(platform::ByteWriter &out, const ModbusDcsSlaveFields &s)
{
    using namespace dcs;
    FieldWriter io(out);
    const std::size_t start = out.pos();
    std::uint16_t bodyLength = s.body ? kSlaveBody : 0;
    walkSlaveHead(io, s, bodyLength);
    if (s.body)
        WriteSlaveBody(out, s);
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

} // namespace dbpush
