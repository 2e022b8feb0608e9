// The hardware options of each cell: one row of the table ConfigHW_Cella per cell.
#pragma once

#include "dbpush/tables/CGenericTable.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CConfigHWCella : public CGenericTable
{
public:
    explicit CConfigHWCella(platform::db::Connection &db);

    std::int32_t m_IndiceCella = 0;
    std::string m_IndirizzoIPCella;
    std::int32_t m_NumSubtelai = 0;
    bool m_CPU_ridondata = false;
    std::int32_t m_TimeoutScambioCPU = 0;
    bool m_Alimentazione_ridondata = false;
    std::int32_t m_TipoRidndanzaAlim = 0;
    bool m_SincronismoGPS = false;
    bool m_US_Presente = false;

    // One cell's row (every cell's for -1), read-only; true when a row is found.
    bool OpenByKey(int cell, int option) override;
    // Writes the cell's row (IndiceCella and what fill assigns), sets the plant's ProtVers
    // and, for a cell with CPU redundancy, adds its second CPU card to Equipaggiamento.
    bool StoreRow(int cell, int protocolVersion, const std::function<void()> &fill);

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
