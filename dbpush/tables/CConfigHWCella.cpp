// The hardware options of each cell: one row of the table ConfigHW_Cella per cell.
#include "dbpush/tables/CConfigHWCella.h"

#include "dbpush/tables/ImageFields.h"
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

namespace {

// Cell record fields read back by the store.
constexpr std::size_t kCellIp = 0;
constexpr std::size_t kCellFlags = 4;
constexpr std::size_t kSupplyControl = 5;
constexpr std::size_t kCpuTimeout = 6;
constexpr std::size_t kCellFieldsSize = 8;

constexpr std::uint8_t kNotGpsSynchronised = 0x80;
constexpr std::uint8_t kCpuRedundancy = 0x20;
constexpr std::uint8_t kSupplyRedundancy = 0x10;
constexpr std::uint8_t kUsAvailable = 0x08;
constexpr std::uint8_t kProtocolVersion2 = 0x04;

} // namespace

bool CConfigHWCella::OpenByKey(int cell, int)
{
    return OpenByCell(cell, "IndiceCella");
}

bool CConfigHWCella::StoreFromImage(std::span<const std::uint8_t> record, int cell, int racks)
{
    using namespace image;
    requireSize(record, kCellFieldsSize, "CellRecord");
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

    const std::uint8_t flags = u8At(record, kCellFlags, "CellFlags");
    Assign(m_IndiceCella, cell);
    Assign(m_Alimentazione_ridondata, (flags & kSupplyRedundancy) != 0);
    Assign(m_US_Presente, (flags & kUsAvailable) != 0);
    GetDatabase().execute("UPDATE PARAMETRI_GENERALI SET PROTVERS = ?",
                          {(flags & kProtocolVersion2) ? 2 : 1});
    const std::uint8_t supply = u8At(record, kSupplyControl, "TipoRidndanzaAlim");
    Assign(m_TipoRidndanzaAlim, (supply & 0x01) ? 1 : (supply & 0x02) ? 2 : 0);
    if (flags & kCpuRedundancy) {
        Assign(m_CPU_ridondata, true);
        Assign(m_TimeoutScambioCPU, u16beAt(record, kCpuTimeout, "TimeoutScambioCPU"));
    } else {
        Assign(m_CPU_ridondata, false);
    }
    Assign(m_IndirizzoIPCella, ipv4At(record, kCellIp, "IndirizzoIPCella"));
    Assign(m_SincronismoGPS, (flags & kNotGpsSynchronised) == 0);
    Assign(m_NumSubtelai, racks);
    Update();

    if (flags & kCpuRedundancy) {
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
