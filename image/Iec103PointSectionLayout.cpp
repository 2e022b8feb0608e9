#include "image/Iec103PointSectionLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

#include <utility>

namespace image {
namespace {

using layout_io::FieldReader;
using layout_io::FieldWriter;

template <class Io, class Rec> void walkHead(Io &io, Rec &r)
{
    io.u16(r.line, "103 line");
    io.u16(r.relay, "103 relay");
    io.u16(r.commAddr, "103 COMM_ADDR");
    io.u16(r.funType, "FUN_TYPE");
    io.u16(r.info, "INFO_NUMBER");
}

// A record from its offset 10; a multi record's slots are already sized to the section's n.
template <class Io, class Rec> void walkRecord(Io &io, Rec &r, std::size_t slots)
{
    walkHead(io, r);
    if (slots == 0) {
        io.u16(r.point, "103 point");
        io.u8(r.gi, "GI");
        io.u8(r.channel, "COMTRADE channel");
        return;
    }
    io.u8(r.gi, "GI");
    io.spare(1);
    for (auto &n : r.slots)
        io.u16(n, "103 slot");
}

} // namespace

std::size_t Iec103PointSectionLayout::RecordSize(std::size_t slots)
{
    return slots == 0 ? 14 : 12 + 2 * slots;
}

void Iec103PointSectionLayout::Write(platform::ByteWriter &out, std::uint8_t code,
                                     std::size_t slots,
                                     const std::vector<Iec103PointRecordFields> &records)
{
    out.u8(code);
    out.u16be(static_cast<std::uint16_t>(records.size()));
    out.u32be(static_cast<std::uint32_t>(records.size() * RecordSize(slots)));
    FieldWriter io(out);
    for (const Iec103PointRecordFields &r : records) {
        if (slots == 0 || r.slots.size() == slots) {
            walkRecord(io, r, slots);
            continue;
        }
        Iec103PointRecordFields sized = r;
        sized.slots.resize(slots);
        walkRecord(io, std::as_const(sized), slots);
    }
}

std::vector<Iec103PointRecordFields> Iec103PointSectionLayout::Read(platform::ByteReader &in,
                                                                    std::size_t slots)
{
    const std::uint16_t count = in.u16be("103 section count");
    in.u32be("103 section length");
    const std::size_t stride = RecordSize(slots);
    in.checkCount(count, stride, "103 section records");
    std::vector<Iec103PointRecordFields> records(count);
    for (Iec103PointRecordFields &r : records) {
        platform::ByteReader rec = in.sub(stride, "103 record");
        FieldReader io(rec);
        r.slots.resize(slots);
        walkRecord(io, r, slots);
    }
    return records;
}

} // namespace image
