// The image form of a sequence-activation command.
#include "dbpush/tables/SequenceActivationRecord.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

namespace dbpush {

void SequenceActivationRecord::write(platform::ByteWriter &out) const
{
    const std::size_t start = out.pos();
    out.u32be(automationKey).u8(cell).u8(3).u32be(command).zeros(11);
    out.u16be(followUpTime).u16be(feedbackTimeout).u8(13).i32be(iecAddress);
    out.u8(feedbackType).i32be(feedbackPoint);
    if (out.pos() - start != kSize)
        throw platform::Error("sequence activation record of wrong size");
}

} // namespace dbpush
