#include "image/PexoltBlobLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <string>

namespace image {
namespace {

using platform::ByteReader;
using platform::ByteWriter;
using Fields = PexoltBlobFields;

using PexoltWriter = layout_io::FieldWriter;
using PexoltReader = layout_io::FieldReader;

// Each record's layout, field by field in offset order: one walk for both directions (Io is
// PexoltWriter with const fields, or PexoltReader).

// Slave record from offset 2 up to the end of the device part's fields (offset 70).
template <class Io, class Slave> void walkPexoltSlave(Io &io, Slave &s)
{
    io.u16(s.line, "slave line");
    io.u16(s.number, "slave number");
    io.u32(s.alarmPoint, "alarm point");
    io.u8(s.alarmWtt, "alarm WTT");
    io.spare(1, "spare");
    std::uint16_t part = PexoltBlobLayout::kDevicePart;
    io.u16(part, "device part length");
    io.u8(s.address, "SLV_ADDR");
    io.u8(s.qrnsType, "QRNS_TYPE");
    io.spare(48, "device part spare");
    io.u8(s.funReadDig, "FUN_READ_DIG");
    io.u8(s.funReadAna, "FUN_READ_ANA");
    io.u8(s.readExcReg, "READ_EXC_REG");
    io.u8(s.osc, "oscillography");
    io.u16(s.oscIndex, "description index");
}

template <class Io, class Point> void walkPexoltPoint(Io &io, Point &p, bool measure)
{
    io.u16(p.line, "point line");
    io.u16(p.slave, "point slave");
    io.u16(p.byte, "BYTE");
    io.u16(p.address, "POINT_ADDR");
    io.u16(p.point, "point number");
    if (!measure) {
        io.spare(2, "spare");
        return;
    }
    io.u16(p.dataRed, "DATA_RED");
    io.u16(p.rawUpper, "raw upper limit");
    io.u16(p.rawLower, "raw lower limit");
}

// A record length word that must leave room for the record's fields.
} // namespace

std::optional<std::size_t> PexoltBlobLayout::RecordSize(std::uint8_t code)
{
    switch (code) {
    case 0: case 1: case 7: case 8: case 15: case 16:
        return kPointSize;
    case 2: case 3:
        return kMeasureSize;
    default:
        return std::nullopt;
    }
}

std::vector<std::uint8_t> PexoltBlobLayout::Write(const PexoltBlobFields &f,
                                                  const BoardBlobVariant &variant)
{
    ByteWriter out;
    PexoltWriter io(out);
    BoardBlob::WriteHeader(out, variant);
    const std::string_view tag = f.qrnsTag ? kQrnsTag : kMpxlTag;
    out.fixedText(tag, tag.size());
    GenericBoardBlockFields block = f.block;
    block.lineCount = static_cast<std::uint16_t>(f.lines.size());
    block.slaveCount = static_cast<std::uint16_t>(f.slaves.size());
    block.sectionCount = static_cast<std::uint16_t>(f.sections.size());
    GenericBoardBlockLayout::Write(out, block, true);
    for (const Fields::Line &l : f.lines)
        ModbusLineRecordLayout::WriteSerial(out, l.number, l.kind, l.params);
    for (const Fields::Slave &s : f.slaves) {
        out.u16be(kSlaveSize);
        walkPexoltSlave(io, s);
        out.zeros(kSlaveSize - 14 - kDevicePart);
    }
    for (const Fields::Section &s : f.sections) {
        out.u8(s.code);
        const std::optional<std::size_t> size = RecordSize(s.code);
        if (!size)
            continue;
        out.u16be(static_cast<std::uint16_t>(s.points.size()));
        out.u32be(static_cast<std::uint32_t>(s.points.size() * *size));
        for (const Fields::Point &p : s.points)
            walkPexoltPoint(io, p, *size == kMeasureSize);
    }
    return out.take();
}

PexoltBlobFields PexoltBlobLayout::Read(std::span<const std::uint8_t> body, std::size_t baseOffset)
{
    ByteReader in(body, baseOffset);
    Fields f;
    f.block = GenericBoardBlockLayout::Read(in, true);

    in.checkCount(f.block.lineCount, 8, "line records");
    for (std::uint16_t i = 0; i < f.block.lineCount; ++i) {
        const std::uint16_t length = layout_io::lengthAtLeast(in, 8, "line record length");
        const std::uint16_t number = in.u16be("line number");
        const std::uint16_t kind = in.u16be("line kind");
        ByteReader rec = in.sub(length - 6, "line record");
        if (kind != kPexoltKind && kind != kQrnsKind)
            continue;
        rec.u16be("parameter block length");
        ByteReader params = rec.sub(ModbusLineRecordLayout::kParams, "line parameter block");
        f.lines.push_back({number, kind, ModbusLineRecordLayout::ReadSerial(params)});
    }

    in.checkCount(f.block.slaveCount, kSlaveSize, "slave records");
    for (std::uint16_t i = 0; i < f.block.slaveCount; ++i) {
        const std::uint16_t length =
            layout_io::lengthAtLeast(in, 14 + kDevicePart, "slave record length");
        ByteReader rec = in.sub(length - 2, "slave record");
        PexoltReader io(rec);
        walkPexoltSlave(io, f.slaves.emplace_back());
    }

    in.checkCount(f.block.sectionCount, 1, "point sections");
    for (std::uint16_t i = 0; i < f.block.sectionCount; ++i) {
        Fields::Section &s = f.sections.emplace_back();
        s.code = in.u8("point section code");
        const std::optional<std::size_t> size = RecordSize(s.code);
        if (!size)
            continue;
        const std::uint16_t count = in.u16be("point section count");
        in.u32be("point section length");
        in.checkCount(count, *size, "point section records");
        for (std::uint16_t n = 0; n < count; ++n) {
            ByteReader rec = in.sub(*size, "point record");
            PexoltReader io(rec);
            walkPexoltPoint(io, s.points.emplace_back(), *size == kMeasureSize);
        }
    }
    return f;
}

} // namespace image
