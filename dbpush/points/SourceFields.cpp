#include "dbpush/points/SourceFields.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

std::uint16_t CardPositionOf(const PlantRow &row)
{
    return static_cast<std::uint16_t>(
        SlotPosition(row.integer("IndiceSubtelaio"), row.integer("PostoCarta")));
}

void WriteLineFields(platform::ByteWriter &f, const PlantRow &row, int lineKind, bool ids)
{
    f.u16be(CardPositionOf(row)).u8(static_cast<std::uint8_t>(lineKind));
    if (ids) {
        f.u16be(static_cast<std::uint16_t>(row.integer("ID_LINEA"))).zeros(2);
        f.u16be(static_cast<std::uint16_t>(row.integer("SLAVE_ADDR")));
    }
}

void WriteLanFields(platform::ByteWriter &f, const PlantRow &row)
{
    f.bytes(ipv4OrZero(row.text("IP_ADDR")));
    f.u32be(static_cast<std::uint32_t>(row.integer("POINT_ADDR")));
}

} // namespace dbpush
