// The hardware options of each cell: one row of the table ConfigHW_Cella per cell.
#include "dbpush/tables/CConfigHWCella.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace dbpush {

CConfigHWCella::CConfigHWCella(platform::db::Connection &db)
    : CGenericTable(db, "[ConfigHW_Cella]")
{}

void CConfigHWCella::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Text("IndirizzoIPCella", m_IndirizzoIPCella);
    fx.Long("NumSubtelai", m_NumSubtelai);
    fx.Bool("CPU_ridondata", m_CPU_ridondata);
    fx.Long("TimeoutScambioCPU", m_TimeoutScambioCPU);
    fx.Bool("Alimentazione_ridondata", m_Alimentazione_ridondata);
    fx.Long("TipoRidndanzaAlim", m_TipoRidndanzaAlim);
    fx.Bool("SincronismoGPS", m_SincronismoGPS);
    fx.Bool("US_Presente", m_US_Presente);
}

bool CConfigHWCella::OpenByKey(int cell, int)
{
    return OpenByCell(cell, "IndiceCella");
}

bool CConfigHWCella::StoreRow(int cell, int protocolVersion, const std::function<void()> &fill)
{
    if (!OpenOrReport(OpenType::Dynaset, {}, kNoOptions))
        return false;
    if (!CanUpdate()) {
        ShowBindingMessage("Can't UPDATE record of Hw Cella Configuration\n");
        Close();
        return false;
    }
    platform::db::Transaction transaction(GetDatabase());
    bool found = false;
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        if (m_IndiceCella == cell) {
            found = true;
            break;
        }
    }
    if (found)
        Edit();
    else
        AddNew();

    Assign(m_IndiceCella, cell);
    fill();
    GetDatabase().execute("UPDATE PARAMETRI_GENERALI SET PROTVERS = ?", {protocolVersion});
    Update();

    if (m_CPU_ridondata) {
        // The second CPU card: type 1 in rack 0, slot 8.
        GetDatabase().execute("insert into Equipaggiamento (IndiceCella,IndiceSubtelaio,"
                              "idTipoScheda,PostoCarta) values (?,?,?,?)",
                              {cell, 0, 1, 8});
    }
    transaction.commit();
    Close();
    return true;
}

} // namespace dbpush
