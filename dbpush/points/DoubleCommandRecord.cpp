#include "dbpush/points/DoubleCommandRecord.h"

#include "image/OlderRecordLayout.h"
#include "dbpush/points/OlderRecordParts.h"
#include "dbpush/points/CommandRecordFields.h"

namespace dbpush {

static_assert(OlderCommandPlacesFollow(14, DoubleCommandRecord::kSpecificWidth, 2, 0));
static_assert(OlderCommandPlacesFollow(22, DoubleCommandRecord::kSpecificWidth, 2, 6));
static_assert(OlderCommandPlacesFollow(15, DoubleCommandRecord::kSpecificWidth, 2, 0));
static_assert(OlderCommandPlacesFollow(23, DoubleCommandRecord::kSpecificWidth, 2, 6));
static_assert(CommandRecordHead::kSize(DoubleCommandRecord::kSpecificWidth) + 4 ==
              DoubleCommandRecord::kOnOffset);
static_assert(DoubleCommandRecord::kOnOffset + EndingBlock::kSize ==
              DoubleCommandRecord::kOffOffset);
static_assert(DoubleCommandRecord::kOffOffset + EndingBlock::kSize + 1 + 20 + 80 ==
              DoubleCommandRecord::kSize);
static_assert(DoubleCommandRecord::kOffOffset + EndingBlock::kSize + 1 + 16 + 20 + 80 ==
              DoubleCommandRecord::kSizeWtt);

std::vector<std::uint8_t> DoubleCommandRecord::bytes(bool wtt) const
{
    platform::ByteWriter out;
    head.write(out, kSpecificWidth);
    out.u32be(zone);
    on.write(out);
    off.write(out);
    out.u8(modalita);
    if (wtt)
        WriteWords(out, validity);
    WriteWords(out, equations);
    out.zeros(80);
    return out.take();
}

DoubleCommandRecord DoubleCommandRecord::read(std::span<const std::uint8_t> record, bool wtt)
{
    platform::ByteReader in(record);
    DoubleCommandRecord r;
    r.head = CommandRecordHead::read(in, kSpecificWidth);
    r.zone = in.u32be("Zona");
    r.on = EndingBlock::read(in, "EndingOn");
    r.off = EndingBlock::read(in, "EndingOff");
    r.modalita = in.u8("Modalita");
    if (wtt)
        ReadWords(in, r.validity, "Validity");
    ReadWords(in, r.equations, "Equations");
    in.skip(80, "Spare");
    in.expectEnd("DoubleCommandRecord");
    return r;
}

DoubleCommandRecord DoubleCommandRecord::readOlder(std::span<const std::uint8_t> record,
                                                   bool wtt)
{
    ExpectOlderSize(record, image::older::OlderRecordSizeOf(wtt ? 22 : 14), "older double command");
    platform::ByteReader in(record);
    DoubleCommandRecord r;
    r.head = ReadOlderCommandHead(in, kSpecificWidth);
    if (r.head.origin == 18 || r.head.origin == 19) { // a card's contacts
        const int kind = r.head.origin == 18 ? 14 : 15;
        for (const char *pulse : {"ShortPulse", "LongPulse"})
            RescaleOlderDuration(r.head.specific,
                                 image::OriginFieldOf(kind, image::FieldSet::Contacts, pulse), 10);
    }
    r.zone = in.u32be("Zona");
    r.on = EndingBlock::read(in, "EndingOn");
    r.off = EndingBlock::read(in, "EndingOff");
    r.modalita = in.u8("Modalita");
    if (wtt)
        ReadOlderValidity(in, r.validity);
    ReadWords(in, r.equations, "Equations");
    in.expectEnd("older double command");
    return r;
}

} // namespace dbpush
