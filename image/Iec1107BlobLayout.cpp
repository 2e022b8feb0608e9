#include "image/Iec1107BlobLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>

namespace image {
namespace {

using L = Iec1107BlobLayout;
using platform::ByteReader;
using platform::ByteWriter;
using layout_io::FieldReader;
using layout_io::FieldWriter;
using layout_io::lengthAtLeast;

// Each record's layout after its leading words, field by field in offset order: one walk for
// both directions (Io is FieldWriter with const fields, or FieldReader).

// Line record from offset 6.
template <class Io, class Line> void walkLine(Io &io, Line &l)
{
    io.i8(l.port, "LINE_Elkan");
    io.spare(1);
    io.u16(l.baud, "BAUD");
    io.i8(l.data, "DATA");
    io.i8(l.stop, "STOP");
    io.i8(l.parity, "PARITY");
    io.u8(l.interfaceCode, "interface code");
    io.i8(l.endCh, "END_CH");
    io.i8(l.tmoCh, "TMO_CH");
    io.i8(l.portante, "PORTANTE");
    io.spare(1);
    io.u16(l.rtsTx, "RTS_TX");
    io.u16(l.txRts, "TX_RTS");
    io.i8(l.tmoRx, "TMO_RX");
    io.i8(l.retry, "RETRY");
    io.i8(l.tmoRetry, "TMO_RETRY");
    io.spare(1);
    io.u16(l.poll, "POLL");
    io.i32(l.restTimer, "REST_TIMER");
    io.i32(l.interframeTimer, "INTERFRAME_TIMER");
}

// Meter record from offset 2.
template <class Io, class Meter> void walkMeter(Io &io, Meter &m)
{
    io.u16(m.line, "meter line");
    io.u16(m.number, "meter number");
    io.u32(m.alarmPoint, "alarm point");
    io.u8(m.alarmWtt, "alarm WTT");
    io.spare(1);
    io.text(m.address, 12, "SLV_ADDR_107");
    io.u8(m.maskAlarmReg, "MASK_ALARM_REG");
    io.endedText(m.counterId, 17, "COUNTER_ID");
    io.u16(m.registerPoint, "alarm register point");
    io.u8(m.registerWtt, "alarm register WTT");
    io.u8(m.counterCount, "counter count");
    io.u16(m.firstCounter, "first counter");
}

template <class Io, class Counter> void walkCounter(Io &io, Counter &c)
{
    io.u16(c.line, "counter line");
    io.u16(c.meter, "counter meter");
    io.spare(4);
    io.u16(c.point, "counter point");
    io.text(c.id, 16, "COUNTER_ID");
    io.u8(c.period, "PERIOD");
    io.spare(1);
}

template <class T> std::uint16_t count(const std::vector<T> &v)
{
    return static_cast<std::uint16_t>(v.size());
}

} // namespace

std::vector<std::uint8_t> Iec1107BlobLayout::Write(const Iec1107BlobFields &f,
                                                   const BoardBlobVariant &variant)
{
    ByteWriter out;
    FieldWriter io(out);
    BoardBlob::WriteHeader(out, variant);
    out.fixedText(kTag, kTag.size());
    out.u16be(kBlockSize).u16be(f.faultPoint).u16be(count(f.lines)).u16be(count(f.meters));
    out.u16be(count(f.sections));
    for (const Iec1107BlobFields::Line &l : f.lines) {
        out.u16be(kLineSize).u16be(l.number).u16be(kLineKind);
        walkLine(io, l);
    }
    for (const Iec1107BlobFields::Meter &m : f.meters) {
        out.u16be(kMeterSize);
        walkMeter(io, m);
    }
    for (const Iec1107BlobFields::PointSection &s : f.sections) {
        out.u8(s.code);
        if (s.code != kCounterSection)
            continue;
        out.u16be(count(s.counters));
        out.u32be(static_cast<std::uint32_t>(s.counters.size() * kCounterSize));
        for (const Iec1107BlobFields::Counter &c : s.counters)
            walkCounter(io, c);
    }
    return out.take();
}

Iec1107BlobFields Iec1107BlobLayout::Read(std::span<const std::uint8_t> body,
                                          std::size_t baseOffset)
{
    ByteReader in(body, baseOffset);
    Iec1107BlobFields f;
    const std::size_t start = in.offset();
    const std::uint16_t length = in.u16be("board block length");
    if (length != kBlockSize)
        throw platform::FormatError(start, "board block length",
                                    "is " + std::to_string(length) + ", not 10");
    f.faultPoint = in.u16be("fault point");
    const std::uint16_t lines = in.u16be("line count");
    const std::uint16_t meters = in.u16be("meter count");
    const std::uint16_t sections = in.u16be("point section count");

    in.checkCount(lines, 8, "line records");
    for (std::uint16_t i = 0; i < lines; ++i) {
        const std::uint16_t size = lengthAtLeast(in, 8, "line record length");
        const std::uint16_t number = in.u16be("line number");
        const std::uint16_t kind = in.u16be("line kind");
        ByteReader rec = in.sub(size - 6, "line record");
        if (kind != kLineKind)
            continue;
        Iec1107BlobFields::Line &l = f.lines.emplace_back();
        l.number = number;
        FieldReader io(rec);
        walkLine(io, l);
    }

    in.checkCount(meters, kMeterSize, "meter records");
    for (std::uint16_t i = 0; i < meters; ++i) {
        const std::uint16_t size = lengthAtLeast(in, kMeterSize, "meter record length");
        ByteReader rec = in.sub(size - 2, "meter record");
        FieldReader io(rec);
        walkMeter(io, f.meters.emplace_back());
    }

    in.checkCount(sections, 1, "point sections");
    for (std::uint16_t i = 0; i < sections; ++i) {
        Iec1107BlobFields::PointSection &s = f.sections.emplace_back();
        s.code = in.u8("point section code");
        if (s.code != kCounterSection)
            continue;
        const std::uint16_t counters = in.u16be("counter count");
        in.u32be("counter section length");
        in.checkCount(counters, kCounterSize, "counter records");
        for (std::uint16_t k = 0; k < counters; ++k) {
            ByteReader rec = in.sub(kCounterSize, "counter record");
            FieldReader io(rec);
            walkCounter(io, s.counters.emplace_back());
        }
    }
    return f;
}

} // namespace image
