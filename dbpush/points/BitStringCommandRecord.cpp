#include "dbpush/points/BitStringCommandRecord.h"

#include "image/OlderRecordLayout.h"
#include "dbpush/points/OlderRecordParts.h"
#include "dbpush/points/CommandRecordFields.h"

namespace dbpush {

static_assert(OlderCommandPlacesFollow(17, BitStringCommandRecord::kSpecificWidth, 0, 0));
static_assert(OlderCommandPlacesFollow(26, BitStringCommandRecord::kSpecificWidth, 0, 6));
static_assert(CommandRecordHead::kSize(BitStringCommandRecord::kSpecificWidth) + 1 + 20 + 80 ==
              BitStringCommandRecord::kSize);
static_assert(CommandRecordHead::kSize(BitStringCommandRecord::kSpecificWidth) + 1 + 16 + 20 + 80 ==
              BitStringCommandRecord::kSizeWtt);

std::vector<std::uint8_t> BitStringCommandRecord::bytes(bool wtt) const
{
    platform::ByteWriter out;
    head.write(out, kSpecificWidth);
    out.u8(modalita);
    if (wtt)
        out.zeros(16);
    WriteWords(out, equations);
    out.zeros(80);
    return out.take();
}

BitStringCommandRecord BitStringCommandRecord::read(std::span<const std::uint8_t> record, bool wtt)
{
    platform::ByteReader in(record);
    BitStringCommandRecord r;
    r.head = CommandRecordHead::read(in, kSpecificWidth);
    r.modalita = in.u8("Modalita");
    if (wtt)
        in.skip(16, "Spare");
    ReadWords(in, r.equations, "Equations");
    in.skip(80, "Spare");
    in.expectEnd("BitStringCommandRecord");
    return r;
}

BitStringCommandRecord BitStringCommandRecord::readOlder(std::span<const std::uint8_t> record,
                                                         bool wtt)
{
    ExpectOlderSize(record, image::older::OlderRecordSizeOf(wtt ? 26 : 17),
                    "older bitstring command");
    platform::ByteReader in(record);
    BitStringCommandRecord r;
    r.head = ReadOlderCommandHead(in, kSpecificWidth);
    r.modalita = in.u8("Modalita");
    if (wtt)
        in.skip(6, "Validity"); // the current record keeps no intervals for bitstrings
    ReadWords(in, r.equations, "Equations");
    in.expectEnd("older bitstring command");
    return r;
}

} // namespace dbpush
