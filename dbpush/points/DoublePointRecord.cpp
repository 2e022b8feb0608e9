#include "dbpush/points/DoublePointRecord.h"

#include "image/OlderRecordLayout.h"
#include "dbpush/points/OlderRecordParts.h"
#include "dbpush/points/RecordArrays.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

static_assert(OlderMonitorPlacesFollow(2, DoublePointRecord::kSpecificWidth, true, true));
static_assert(OlderMonitorPlacesFollow(8, DoublePointRecord::kSpecificWidth, true, true));

std::vector<std::uint8_t> DoublePointRecord::bytes() const
{
    platform::ByteWriter out;
    // One record per point: its whole size at once.
    out.reserve(plant::FindPointKind(2)->recordSize);
    head.write(out);
    WriteDatasets(out, *this);
    WriteEquations(out, equations);
    out.zeros(81);
    return out.take();
}

DoublePointRecord DoublePointRecord::read(std::span<const std::uint8_t> record)
{
    platform::ByteReader in(record);
    DoublePointRecord r;
    r.head = PointRecordHead::read(in);
    ReadDatasets(in, r);
    ReadEquations(in, r.equations);
    in.skip(81, "Spare");
    in.expectEnd("DoublePointRecord");
    return r;
}

DoublePointRecord DoublePointRecord::readOlder(std::span<const std::uint8_t> record)
{
    ExpectOlderSize(record, image::older::OlderRecordSizeOf(2), "older double point");
    platform::ByteReader in(record);
    DoublePointRecord r;
    r.head = ReadOlderMonitorHead(in, kSpecificWidth);
    ReadOlderCentreDatasets(in, r);
    ReadEquations(in, r.equations);
    in.expectEnd("older double point");
    return r;
}

} // namespace dbpush
