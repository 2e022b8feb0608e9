// The card position of a row (IndiceSubtelaio, PostoCarta) as the records carry it. The origin
// fields of each kind are laid out in OriginFields.h.
#pragma once

#include <cstdint>

namespace dbpush {

class PlantRow;

std::uint16_t CardPositionOf(const PlantRow &row);

} // namespace dbpush
