#include "dbpush/points/DoublePointRecord.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

std::vector<std::uint8_t> DoublePointRecord::bytes() const
{
    platform::ByteWriter out;
    head.write(out);
    out.bytes(datasetPriority);
    for (const std::uint16_t v : datasetId)
        out.u16be(v);
    for (const std::uint16_t v : datasetTime)
        out.u16be(v);
    for (const std::uint16_t v : equations)
        out.u16be(v);
    out.zeros(81);
    return out.take();
}

DoublePointRecord DoublePointRecord::read(std::span<const std::uint8_t> record)
{
    platform::ByteReader in(record);
    DoublePointRecord r;
    r.head = PointRecordHead::read(in);
    for (auto &v : r.datasetPriority)
        v = in.u8("DatasetPriority");
    for (auto &v : r.datasetId)
        v = in.u16be("DatasetId");
    for (auto &v : r.datasetTime)
        v = in.u16be("DatasetTime");
    for (auto &v : r.equations)
        v = in.u16be("Equations");
    in.skip(81, "Spare");
    in.expectEnd("DoublePointRecord");
    return r;
}

} // namespace dbpush
