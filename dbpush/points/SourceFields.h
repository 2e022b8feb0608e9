// Origin-specific fields that several kinds write alike: the card position of a row, the line
// fields of a communication-card point and the address fields of a LAN point.
#pragma once

#include <cstdint>

namespace platform {
class ByteWriter;
}

namespace dbpush {

class PlantRow;

std::uint16_t CardPositionOf(const PlantRow &row);
// Card position, line kind, and with ids ID_LINEA at +3 and SLAVE_ADDR at +7.
void WriteLineFields(platform::ByteWriter &f, const PlantRow &row, int lineKind, bool ids);
// IP_ADDR as four bytes (0.0.0.0 when it is no address or all ones), POINT_ADDR as BE32.
void WriteLanFields(platform::ByteWriter &f, const PlantRow &row);

} // namespace dbpush
