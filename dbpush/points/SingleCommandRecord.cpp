#include "dbpush/points/SingleCommandRecord.h"

#include "image/OlderRecordLayout.h"
#include "dbpush/points/OlderRecordParts.h"
#include "dbpush/points/CommandRecordFields.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

static_assert(OlderCommandPlacesFollow(13, SingleCommandRecord::kSpecificWidth, 1, 0));
static_assert(OlderCommandPlacesFollow(21, SingleCommandRecord::kSpecificWidth, 1, 6));
static_assert(CommandRecordHead::kSize(SingleCommandRecord::kSpecificWidth) == 64);
static_assert(64 + 4 == SingleCommandRecord::kEndingOffset);
static_assert(SingleCommandRecord::kEndingOffset + EndingBlock::kSize + 1 + 20 + 81 ==
              SingleCommandRecord::kSize);
static_assert(SingleCommandRecord::kEndingOffset + EndingBlock::kSize + 1 + 16 + 20 + 80 ==
              SingleCommandRecord::kSizeWtt);

std::vector<std::uint8_t> SingleCommandRecord::bytes(bool wtt) const
{
    platform::ByteWriter out;
    head.write(out, kSpecificWidth);
    out.u32be(zone);
    ending.write(out);
    out.u8(modalita);
    if (wtt)
        WriteWords(out, validity);
    WriteWords(out, equations);
    out.zeros(wtt ? 80 : 81);
    return out.take();
}

SingleCommandRecord SingleCommandRecord::read(std::span<const std::uint8_t> record, bool wtt)
{
    platform::ByteReader in(record);
    SingleCommandRecord r;
    r.head = CommandRecordHead::read(in, kSpecificWidth);
    r.zone = in.u32be("Zona");
    r.ending = EndingBlock::read(in, "Ending");
    r.modalita = in.u8("Modalita");
    if (wtt)
        ReadWords(in, r.validity, "Validity");
    ReadWords(in, r.equations, "Equations");
    in.skip(wtt ? 80 : 81, "Spare");
    in.expectEnd("SingleCommandRecord");
    return r;
}

SingleCommandRecord SingleCommandRecord::readOlder(std::span<const std::uint8_t> record,
                                                   bool wtt)
{
    ExpectOlderSize(record, image::older::OlderRecordSizeOf(wtt ? 21 : 13), "older single command");
    platform::ByteReader in(record);
    SingleCommandRecord r;
    r.head = ReadOlderCommandHead(in, kSpecificWidth);
    if (r.head.origin == 17) { // contacts
        for (const char *pulse : {"ShortPulse", "LongPulse"})
            RescaleOlderDuration(r.head.specific,
                                 image::OriginFieldOf(13, image::FieldSet::Contacts, pulse), 10);
    }
    r.zone = in.u32be("Zona");
    r.ending = EndingBlock::read(in, "Ending");
    r.modalita = in.u8("Modalita");
    if (wtt)
        ReadOlderValidity(in, r.validity);
    ReadWords(in, r.equations, "Equations");
    in.expectEnd("older single command");
    return r;
}

} // namespace dbpush
