#include "dbpush/points/PointRecordLayout.h"

#include "dbpush/points/OlderRecordParts.h"
#include "dbpush/points/RecordArrays.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

namespace {

// The older table's places are where readOlder below reads the layout.
constexpr bool olderFollows(std::uint8_t table, const PointRecordLayout &layout)
{
    return OlderMonitorPlacesFollow(table, layout.specificWidth, layout.datasets, true);
}
static_assert(olderFollows(5, kBitStringLayout) && olderFollows(11, kBitStringLayout));
static_assert(olderFollows(4, kStepPositionLayout) && olderFollows(10, kStepPositionLayout));
static_assert(olderFollows(6, kIntegratedTotalLayout) && olderFollows(12, kIntegratedTotalLayout));

} // namespace

std::vector<std::uint8_t> LayoutPointRecord::bytes(const PointRecordLayout &layout) const
{
    platform::ByteWriter out;
    PointRecordHead h = head;
    h.specific.resize(layout.specificWidth);
    h.write(out);
    if (layout.datasets) {
        WriteDatasets(out, *this);
    }
    WriteEquations(out, equations);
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
        ReadDatasets(in, r);
    }
    ReadEquations(in, r.equations);
    in.skip(layout.tail, "Spare");
    in.expectEnd("PointRecord");
    return r;
}

LayoutPointRecord LayoutPointRecord::readOlder(std::span<const std::uint8_t> record,
                                               const PointRecordLayout &layout,
                                               std::size_t olderSize, const char *kind)
{
    ExpectOlderSize(record, olderSize, kind);
    platform::ByteReader in(record);
    LayoutPointRecord r;
    r.head = ReadOlderMonitorHead(in, layout.specificWidth);
    if (layout.datasets)
        ReadOlderCentreDatasets(in, r);
    ReadEquations(in, r.equations);
    in.expectEnd(kind);
    return r;
}

} // namespace dbpush
