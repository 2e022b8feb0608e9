#include "image/IecPointSectionLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace image {
namespace {

using layout_io::FieldReader;
using layout_io::FieldWriter;

using Kind = IecPointRecordKind;

template <class Io, class Rec> void walkRecord(Io &io, Rec &r, Kind kind)
{
    io.u16(r.line, "point line");
    io.u16(r.frontend, "point front-end");
    io.u16(r.commAddr, "point common address");
    io.u32(r.pointAddr, "point address");
    io.u16(r.point, "point number");
    switch (kind) {
    case Kind::Point:
        io.u8(r.negated, "NEGATO");
        io.spare(1);
        break;
    case Kind::Double:
        io.u8(r.negated, "NEGATO");
        io.spare(1);
        io.u16(r.filter, "TMO_FILT");
        io.u16(r.commAddr2, "second common address");
        io.u32(r.pointAddr2, "POINT_ADDR_2");
        break;
    case Kind::Counter:
        io.u16(r.freeze, "FREEZE_TIME");
        break;
    case Kind::Measure:
        io.u16(r.halfSpan, "half span");
        io.u16(r.dataRed, "DATA_RED");
        break;
    case Kind::Unit:
        io.i32(r.unitLow, "FondoScalaInfUnitTecno");
        io.i32(r.unitHigh, "FondoScalaSupUnitTecno");
        io.spare(2);
        break;
    }
}

} // namespace

std::uint16_t IecPointSectionLayout::RecordSize(IecPointRecordKind kind)
{
    switch (kind) {
    case Kind::Double:
    case Kind::Unit:
        return 22;
    case Kind::Measure:
        return 16;
    default:
        return 14;
    }
}

void IecPointSectionLayout::Write(platform::ByteWriter &out, std::uint8_t code,
                                  IecPointRecordKind kind,
                                  const std::vector<IecPointRecordFields> &records)
{
    out.u8(code);
    out.u16be(static_cast<std::uint16_t>(records.size()));
    out.u32be(static_cast<std::uint32_t>(records.size() * RecordSize(kind)));
    FieldWriter io(out);
    for (const IecPointRecordFields &r : records)
        walkRecord(io, r, kind);
}

std::vector<IecPointRecordFields> IecPointSectionLayout::Read(platform::ByteReader &in,
                                                              IecPointRecordKind kind)
{
    const std::uint16_t count = in.u16be("point section count");
    in.u32be("point section length");
    const std::uint16_t stride = RecordSize(kind);
    in.checkCount(count, stride, "point section records");
    std::vector<IecPointRecordFields> records(count);
    for (IecPointRecordFields &r : records) {
        platform::ByteReader rec = in.sub(stride, "point record");
        FieldReader io(rec);
        walkRecord(io, r, kind);
    }
    return records;
}

} // namespace image
