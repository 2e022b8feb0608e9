#include "dbpush/points/PointRecordLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

std::vector<std::uint8_t> LayoutPointRecord::bytes(const PointRecordLayout &layout) const
{
    platform::ByteWriter out;
    PointRecordHead h = head;
    h.specific.resize(layout.specificWidth);
    h.write(out);
    if (layout.datasets) {
        out.bytes(datasetPriority);
        for (const std::uint16_t v : datasetId)
            out.u16be(v);
        for (const std::uint16_t v : datasetTime)
            out.u16be(v);
    }
    for (const std::uint16_t v : equations)
        out.u16be(v);
    out.zeros(layout.tail);
    return out.take();
}

LayoutPointRecord LayoutPointRecord::read(std::span<const std::uint8_t> record,
                                          const PointRecordLayout &layout)
{
    platform::ByteReader in(record);
    LayoutPointRecord r;
    r.head = PointRecordHead::read(in, layout.specificWidth);
    if (layout.datasets) {
        for (auto &v : r.datasetPriority)
            v = in.u8("DatasetPriority");
        for (auto &v : r.datasetId)
            v = in.u16be("DatasetId");
        for (auto &v : r.datasetTime)
            v = in.u16be("DatasetTime");
    }
    for (auto &v : r.equations)
        v = in.u16be("Equations");
    in.skip(layout.tail, "Spare");
    in.expectEnd("PointRecord");
    return r;
}

} // namespace dbpush
