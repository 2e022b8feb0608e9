// The hardware options of each cell: one row of the table ConfigHW_Cella per cell.
#pragma once

#include "dbpush/tables/PlantTable.h"

#include <cstdint>
#include <string>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CConfigHWCella
{
public:
    std::int32_t m_IndiceCella = 0;
    std::string m_IndirizzoIPCella;
    std::int32_t m_NumSubtelai = 0;
    bool m_CPU_ridondata = false;
    std::int32_t m_TimeoutScambioCPU = 0;
    bool m_Alimentazione_ridondata = false;
    std::int32_t m_TipoRidndanzaAlim = 0;
    bool m_SincronismoGPS = false;
    bool m_US_Presente = false;

    // Reads the cell's row (the table's first row for -1) into the members; true when there is
    // one. A database error is shown as a warning and gives false.
    bool OpenByKey(platform::db::Connection &db, int cell);
    // Writes the cell's row: IndiceCella and the columns of `row` (set with AssignColumn),
    // editing the cell's first row or adding one. Also sets the plant's ProtVers and, when
    // m_CPU_ridondata is set, adds the cell's second CPU card to Equipaggiamento. False after
    // its message when the table is missing or cannot take rows; a database error while
    // writing throws platform::DbError, with nothing written.
    bool StoreRow(platform::db::Connection &db, int cell, int protocolVersion, RestoreRow row);
};

} // namespace dbpush
