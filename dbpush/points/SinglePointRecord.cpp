#include "dbpush/points/SinglePointRecord.h"

#include "image/OlderRecordLayout.h"
#include "dbpush/points/OlderRecordParts.h"
#include "dbpush/points/RecordArrays.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

static_assert(OlderMonitorPlacesFollow(1, SinglePointRecord::kSpecificWidth, true, true,
                                       OlderMonitorExtra::RceFlags));
static_assert(OlderMonitorPlacesFollow(7, SinglePointRecord::kSpecificWidth, true, true,
                                       OlderMonitorExtra::RceFlags));

std::vector<std::uint8_t> SinglePointRecord::bytes() const
{
    platform::ByteWriter out;
    // One record per point: its whole size at once.
    out.reserve(plant::FindPointKind(1)->recordSize);
    head.write(out);
    out.u8(rceFlags);
    WriteDatasets(out, *this);
    WriteEquations(out, equations);
    out.fixedText(gooseReference, 80);
    return out.take();
}

SinglePointRecord SinglePointRecord::read(std::span<const std::uint8_t> record)
{
    platform::ByteReader in(record);
    SinglePointRecord r;
    r.head = PointRecordHead::read(in);
    r.rceFlags = in.u8("RceFlags");
    ReadDatasets(in, r);
    ReadEquations(in, r.equations);
    r.gooseReference = in.fixedText(80, "GooseReference");
    in.expectEnd("SinglePointRecord");
    return r;
}

SinglePointRecord SinglePointRecord::readOlder(std::span<const std::uint8_t> record)
{
    ExpectOlderSize(record, image::older::OlderRecordSizeOf(1), "older single point");
    platform::ByteReader in(record);
    SinglePointRecord r;
    r.head = ReadOlderMonitorHead(in, kSpecificWidth);
    r.rceFlags = in.u8("RceFlags");
    ReadOlderCentreDatasets(in, r);
    ReadEquations(in, r.equations);
    in.expectEnd("older single point");
    return r;
}

} // namespace dbpush
