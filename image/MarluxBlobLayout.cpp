#include "image/MarluxBlobLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <stdexcept>
#include <string>

namespace image {
namespace {
namespace marlux {

using Fields = MarluxBlobFields;
using L = MarluxBlobLayout;
using platform::ByteReader;
using platform::ByteWriter;

using Writer = layout_io::FieldWriter;
using Reader = layout_io::FieldReader;

// Each record's layout, field by field in offset order: one walk for both directions (Io is
// Writer with const fields, or Reader).

// The diagnostic block after its length word.
template <class Io, class Diag> void walkDiag(Io &io, Diag &d)
{
    for (std::size_t i = 0; i < d.size(); ++i) {
        io.u8(d[i].present, "diagnostic present");
        if (i == 0)
            io.spare(1);
        io.u16(d[i].point, "diagnostic point");
        io.u8(d[i].wtt, "diagnostic WTT");
    }
    io.spare(1);
}

template <class Io, class Line> void walkLineBody(Io &io, Line &l)
{
    io.i8(l.port, "LINE_Elkan");
    io.spare(1);
    io.u16(l.baud, "BAUD");
    io.i8(l.data, "DATA");
    io.i8(l.stop, "STOP");
    io.i8(l.parity, "PARITY");
    io.i8(l.serType, "SER_TYPE");
    io.i8(l.endCh, "END_CH");
    io.i8(l.tmoCh, "TMO_CH");
    io.i8(l.portante, "PORTANTE");
    io.i8(l.preamble, "PREAMBLE");
    io.i8(l.rtsTx, "RTS_TX");
    io.i8(l.txRts, "TX_RTS");
    io.i8(l.tmoRx, "TMO_RX");
    io.i8(l.retry, "RETRY");
    io.i8(l.tmoRetry, "TMO_RETRY");
    io.u8(l.tipoSlave, "TIPO_SLAVE");
    io.u16(l.poll, "POLL");
    io.u16(l.statusWord, "STATUS_WORD");
    io.u16(l.spEvBuffer, "SP_EV_BUFFER");
    io.u16(l.dpEvBuffer, "DP_EV_BUFFER");
    io.u16(l.rceBuffer, "RCE_BUFFER");
    io.u16(l.tmoSend, "TMO_SEND");
    io.u8(l.pollMis, "POLL_MIS");
    io.u8(l.dataRed, "DATA_RED");
    io.u8(l.backup, "BACKUP");
}

// Slave record from its start up to the body's first byte.
template <class Io, class Slave> void walkSlaveHead(Io &io, Slave &s, std::uint16_t &bodyLength)
{
    io.u16(s.line, "slave line");
    io.u16(s.number, "slave number");
    io.u32(s.alarmPoint, "alarm point");
    io.u8(s.alarmWtt, "alarm WTT");
    io.spare(1);
    io.u16(bodyLength, "slave body length");
    io.u8(s.address, "SLV_ADDR");
}

template <class Io, class Range> void walkRange(Io &io, Range &r)
{
    io.u16(r.kind, "range kind");
    io.u16(r.low, "range low");
    io.u16(r.high, "range high");
}

// The body's read-function bytes, after the eight range slots.
template <class Io, class Slave> void walkSlaveTail(Io &io, Slave &s)
{
    io.u8(s.funReadDig, "FUN_READ_DIG");
    io.u8(s.funReadAna, "FUN_READ_ANA");
    io.u8(s.readExcReg, "READ_EXC_REG");
    io.spare(1);
}

template <class Io, class Point> void walkPoint(Io &io, Point &p, bool measure)
{
    io.u16(p.line, "point line");
    io.u16(p.slave, "point slave");
    io.u16(p.address, "point address");
    io.u8(p.bit, "PT_BIT");
    io.spare(1);
    io.u16(p.number, "point number");
    if (measure)
        io.u16(p.dataRed, "DATARED");
}

template <class T> std::uint16_t count(const std::vector<T> &v)
{
    return static_cast<std::uint16_t>(v.size());
}

// Slot bytes from the body's start to the read-function bytes.
constexpr std::size_t kTailAt = 4 + 6 * L::kRangeSlots;

} // namespace marlux
} // namespace

std::size_t MarluxBlobLayout::RecordSize(std::uint8_t code)
{
    switch (code) {
    case 2:
    case 3:
        return 12;
    case 0:
    case 1:
    case 7:
    case 8:
    case 10:
    case 11:
    case 13:
    case 14:
    case 17:
        return 10;
    default:
        return 0;
    }
}

void MarluxBlobLayout::WriteLineBody(platform::ByteWriter &out, const MarluxBlobFields::Line &l)
{
    marlux::Writer io(out);
    marlux::walkLineBody(io, l);
}

void MarluxBlobLayout::ReadLineBody(platform::ByteReader &body, MarluxBlobFields::Line &l)
{
    marlux::Reader io(body);
    marlux::walkLineBody(io, l);
}

void MarluxBlobLayout::WriteDiagBlock(platform::ByteWriter &out, const Diag &diag)
{
    marlux::Writer io(out);
    out.u16be(kDiagBlock);
    marlux::walkDiag(io, diag);
}

MarluxBlobLayout::Diag MarluxBlobLayout::ReadDiagBlock(platform::ByteReader &in)
{
    const std::size_t at = in.offset();
    const std::uint16_t length = in.u16be("diagnostic block length");
    if (length != kDiagBlock)
        throw platform::FormatError(at, "diagnostic block length",
                                    "is " + std::to_string(length) + ", not 20");
    platform::ByteReader block = in.sub(kDiagBlock - 2, "diagnostic block");
    marlux::Reader io(block);
    Diag diag{};
    marlux::walkDiag(io, diag);
    return diag;
}

void MarluxBlobLayout::WriteLines(platform::ByteWriter &out,
                                  const std::vector<MarluxBlobFields::Line> &lines)
{
    out.u16be(marlux::count(lines));
    for (const MarluxBlobFields::Line &l : lines) {
        out.u16be(l.number).u16be(l.kind).u16be(kLineBody);
        const std::size_t start = out.pos();
        WriteLineBody(out, l);
        out.zeros(kLineBody - (out.pos() - start));
    }
}

std::vector<MarluxBlobFields::Line> MarluxBlobLayout::ReadLines(platform::ByteReader &in)
{
    const std::uint16_t count = in.u16be("line count");
    in.checkCount(count, kLineRecord, "line records");
    std::vector<MarluxBlobFields::Line> lines;
    for (std::uint16_t i = 0; i < count; ++i) {
        platform::ByteReader rec = in.sub(kLineRecord, "line record");
        MarluxBlobFields::Line &l = lines.emplace_back();
        l.number = rec.u16be("line number");
        l.kind = rec.u16be("line kind");
        rec.u16be("line body length");
        ReadLineBody(rec, l);
    }
    return lines;
}

std::vector<std::uint8_t> MarluxBlobLayout::Write(const MarluxBlobFields &f)
{
    using namespace marlux;
    ByteWriter out;
    Writer io(out);
    out.fixedText(kTag, kTag.size());
    WriteDiagBlock(out, f.diag);
    WriteLines(out, f.lines);

    out.u16be(marlux::count(f.slaves));
    for (const Fields::Slave &s : f.slaves) {
        if (s.ranges.size() > kRangeSlots)
            throw std::invalid_argument("a Marlux slave holds at most 8 ranges");
        const std::size_t start = out.pos();
        std::uint16_t bodyLength = s.marluxBody ? kSlaveBody : 0;
        walkSlaveHead(io, s, bodyLength);
        if (s.marluxBody) {
            const std::size_t body = out.pos() - 1;
            out.u8(s.addressBackup);
            out.u8(static_cast<std::uint8_t>(s.ranges.size())).u8(0);
            for (const Fields::Range &r : s.ranges)
                walkRange(io, r);
            out.zeros(kTailAt - (out.pos() - body));
            walkSlaveTail(io, s);
        }
        out.zeros(kSlaveRecord - (out.pos() - start));
    }

    out.u16be(marlux::count(f.sections));
    for (const Fields::PointSection &s : f.sections) {
        const std::size_t size = RecordSize(s.code);
        if (size == 0)
            throw std::invalid_argument("no Marlux point section of code " +
                                        std::to_string(s.code));
        out.u8(s.code).u16be(marlux::count(s.points));
        out.u32be(static_cast<std::uint32_t>(s.points.size() * size));
        for (const Fields::Point &p : s.points)
            walkPoint(io, p, size == 12);
    }
    return out.take();
}

MarluxBlobFields MarluxBlobLayout::Read(std::span<const std::uint8_t> body, std::size_t baseOffset)
{
    using namespace marlux;
    ByteReader in(body, baseOffset);
    Fields f;

    f.diag = ReadDiagBlock(in);
    f.lines = ReadLines(in);

    const std::uint16_t slaves = in.u16be("slave count");
    in.checkCount(slaves, kSlaveRecord, "slave records");
    for (std::uint16_t i = 0; i < slaves; ++i) {
        ByteReader rec = in.sub(kSlaveRecord, "slave record");
        Reader io(rec);
        Fields::Slave &s = f.slaves.emplace_back();
        std::uint16_t bodyLength = 0;
        walkSlaveHead(io, s, bodyLength);
        s.marluxBody = bodyLength != 0;
        if (!s.marluxBody)
            continue;
        const std::size_t bodyAt = rec.pos() - 1;
        s.addressBackup = rec.u8("SLV_ADDR_BCK");
        const std::size_t at = rec.offset();
        const std::uint8_t ranges = rec.u8("range count");
        rec.u8("spare");
        if (ranges > kRangeSlots)
            throw platform::FormatError(at, "range count",
                                        std::to_string(ranges) + " items do not fit");
        for (std::uint8_t k = 0; k < ranges; ++k)
            walkRange(io, s.ranges.emplace_back());
        rec.skip(bodyAt + kTailAt - rec.pos(), "range slots");
        walkSlaveTail(io, s);
    }

    const std::uint16_t sections = in.u16be("point section count");
    for (std::uint16_t i = 0; i < sections; ++i) {
        const std::size_t at = in.offset();
        Fields::PointSection &s = f.sections.emplace_back();
        s.code = in.u8("point section code");
        const std::size_t size = RecordSize(s.code);
        if (size == 0)
            throw platform::FormatError(at, "point section code",
                                        "unknown code " + std::to_string(s.code));
        const std::uint16_t points = in.u16be("point section count");
        in.u32be("point section length");
        in.checkCount(points, size, "point section records");
        for (std::uint16_t k = 0; k < points; ++k) {
            ByteReader rec = in.sub(size, "point record");
            Reader io(rec);
            walkPoint(io, s.points.emplace_back(), size == 12);
        }
    }
    return f;
}

} // namespace image
