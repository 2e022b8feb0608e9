#include "dbpush/points/SourceFields.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/tables/PlantRow.h"

namespace dbpush {

std::uint16_t CardPositionOf(const PlantRow &row)
{
    return static_cast<std::uint16_t>(
        SlotPosition(row.integer("IndiceSubtelaio"), row.integer("PostoCarta")));
}

} // namespace dbpush
