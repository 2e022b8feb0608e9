#include "dbpush/points/SinglePointRecord.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

std::vector<std::uint8_t> SinglePointRecord::bytes() const
{
    platform::ByteWriter out;
    head.write(out);
    out.u8(rceFlags).bytes(datasetPriority);
    for (const std::uint16_t v : datasetId)
        out.u16be(v);
    for (const std::uint16_t v : datasetTime)
        out.u16be(v);
    for (const std::uint16_t v : equations)
        out.u16be(v);
    out.fixedText(gooseReference, 80);
    return out.take();
}

SinglePointRecord SinglePointRecord::read(std::span<const std::uint8_t> record)
{
    platform::ByteReader in(record);
    SinglePointRecord r;
    r.head = PointRecordHead::read(in);
    r.rceFlags = in.u8("RceFlags");
    for (auto &v : r.datasetPriority)
        v = in.u8("DatasetPriority");
    for (auto &v : r.datasetId)
        v = in.u16be("DatasetId");
    for (auto &v : r.datasetTime)
        v = in.u16be("DatasetTime");
    for (auto &v : r.equations)
        v = in.u16be("Equations");
    r.gooseReference = in.fixedText(80, "GooseReference");
    in.expectEnd("SinglePointRecord");
    return r;
}

} // namespace dbpush
