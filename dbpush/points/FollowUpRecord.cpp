#include "dbpush/points/FollowUpRecord.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

static_assert(4 + 1 + 1 + 4 + 5 + 2 + 4 + 2 + 2 + 1 + 4 + 1 + 4 == FollowUpRecord::kSize);

std::vector<std::uint8_t> FollowUpRecord::bytes() const
{
    platform::ByteWriter out;
    out.u32be(key).u8(cell).u8(3).u32be(indiceSc & 0xFFFF).zeros(5).u16be(0).f32be(0.0f);
    out.u16be(followUpTime).u16be(feedbackTimeout).u8(commandTable);
    out.i32be(iecSc).u8(feedbackKind).i32be(feedbackPoint);
    return out.take();
}

FollowUpRecord FollowUpRecord::read(std::span<const std::uint8_t> record)
{
    platform::ByteReader in(record);
    FollowUpRecord r;
    r.key = in.u32be("Key");
    r.cell = in.u8("IndiceCella");
    in.skip(1, "Kind");
    r.indiceSc = in.u32be("IndiceSC");
    in.skip(5 + 2 + 4, "Spare");
    r.followUpTime = in.u16be("FollowUpTime");
    r.feedbackTimeout = in.u16be("TimeoutAttesaFBeek");
    r.commandTable = in.u8("CommandTable");
    r.iecSc = in.i32be("IEC_SC");
    r.feedbackKind = in.u8("FeedbackKind");
    r.feedbackPoint = in.i32be("FeedbackPoint");
    in.expectEnd("FollowUpRecord");
    return r;
}

} // namespace dbpush
