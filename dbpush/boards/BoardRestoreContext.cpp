#include "dbpush/boards/BoardRestoreContext.h"

#include "dbpush/boards/BoardSql.h"
#include "dbpush/compiler/CardPosition.h"
#include "platform/db/Connection.h"

namespace dbpush {

int BoardRestoreContext::cardAtPosition(int position)
{
    if (cardAt)
        return cardAt(cell, position);
    const int subrack = SubrackOfPosition(position);
    const auto id =
        BoardSql::First(db,
                        "SELECT Id_scheda FROM EQUIPAGGIAMENTO WHERE IndiceCella = ? "
                        "AND INDICESUBTELAIO = ? AND POSTOCARTA = ?",
                        "Id_scheda", {cell, subrack, SlotOfPosition(subrack, position)});
    return id ? static_cast<int>(id->toInt()) : 0;
}

} // namespace dbpush
