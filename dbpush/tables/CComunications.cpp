// The communication settings of the RTU: the one row of the table Comunications.
#include "dbpush/tables/CComunications.h"

namespace dbpush {

namespace {

constexpr char kSelect[] =
    "SELECT [Automazione], [BitDatiGPS], [BitDatiStp], [BitStopGPS], [BitStopStp], "
    "[ConfVisualEth], [ControlloFlussoStp], [IP_PORT_A1_ASSIGNED], [IP_PORT_A2_ASSIGNED], "
    "[IP_PORT_B1_ASSIGNED], [IP_PORT_B2_ASSIGNED], [IP_ADDR_PORT_A1], [IP_ADDR_PORT_A2], "
    "[IP_ADDR_PORT_B1], [IP_ADDR_PORT_B2], [IP_ADDR_PORT_C1_ETH0], [IP_ADDR_PORT_C2_ETH0], "
    "[IP_ADDR_PORT_C1A], [IP_ADDR_PORT_C2A], [IP_ADDR_PORT_C1B], [IP_ADDR_PORT_C2B], "
    "[LocalScada], [Parit\u00e0GPS], [Parit\u00e0Stp], [Stampante], [Telecontrollo], "
    "[Velocit\u00e0GPS], [Velocit\u00e0Stp], [BitDatiPC], [BitStopPC], [GTW_PORT_A1], "
    "[GTW_PORT_A2], [GTW_PORT_B1], [GTW_PORT_B2], [MASK_PORT_A1], [MASK_PORT_A2], "
    "[MASK_PORT_B1], [MASK_PORT_B2], [MASK_PORT_C1_ETH0], [MASK_PORT_C2_ETH0], "
    "[MASK_PORT_C1A], [MASK_PORT_C2A], [MASK_PORT_C1B], [MASK_PORT_C2B], [Parit\u00e0PC], "
    "[Velocit\u00e0PC] FROM [Comunications] LIMIT 1";

} // namespace

bool CComunications::OpenByKey(int, int)
{
    bool found = false;
    const bool read = ReadPlantRows(m_db, kSelect, {}, [&](const PlantRow &row) {
        m_Automazione = RoundedInteger<std::int32_t>(row, "Automazione");
        m_BitDatiGPS = RoundedInteger<std::int32_t>(row, "BitDatiGPS");
        m_BitDatiStp = RoundedInteger<std::int32_t>(row, "BitDatiStp");
        m_BitStopGPS = RoundedInteger<std::int32_t>(row, "BitStopGPS");
        m_BitStopStp = RoundedInteger<std::int32_t>(row, "BitStopStp");
        m_ConfVisualEth = RoundedInteger<std::int32_t>(row, "ConfVisualEth");
        m_ControlloFlussoStp = RoundedInteger<std::int32_t>(row, "ControlloFlussoStp");
        m_IP_PORT_A1_ASSIGNED = row.flag("IP_PORT_A1_ASSIGNED");
        m_IP_PORT_A2_ASSIGNED = row.flag("IP_PORT_A2_ASSIGNED");
        m_IP_PORT_B1_ASSIGNED = row.flag("IP_PORT_B1_ASSIGNED");
        m_IP_PORT_B2_ASSIGNED = row.flag("IP_PORT_B2_ASSIGNED");
        m_IP_ADDR_PORT_A1 = row.text("IP_ADDR_PORT_A1");
        m_IP_ADDR_PORT_A2 = row.text("IP_ADDR_PORT_A2");
        m_IP_ADDR_PORT_B1 = row.text("IP_ADDR_PORT_B1");
        m_IP_ADDR_PORT_B2 = row.text("IP_ADDR_PORT_B2");
        m_IP_ADDR_PORT_C1_ETH0 = row.text("IP_ADDR_PORT_C1_ETH0");
        m_IP_ADDR_PORT_C2_ETH0 = row.text("IP_ADDR_PORT_C2_ETH0");
        m_IP_ADDR_PORT_C1A = row.text("IP_ADDR_PORT_C1A");
        m_IP_ADDR_PORT_C2A = row.text("IP_ADDR_PORT_C2A");
        m_IP_ADDR_PORT_C1B = row.text("IP_ADDR_PORT_C1B");
        m_IP_ADDR_PORT_C2B = row.text("IP_ADDR_PORT_C2B");
        m_LocalScada = RoundedInteger<std::int32_t>(row, "LocalScada");
        m_ParitaGPS = RoundedInteger<std::int32_t>(row, "Parit\u00e0GPS");
        m_ParitaStp = RoundedInteger<std::int32_t>(row, "Parit\u00e0Stp");
        m_Stampante = RoundedInteger<std::int32_t>(row, "Stampante");
        m_Telecontrollo = RoundedInteger<std::int32_t>(row, "Telecontrollo");
        m_VelocitaGPS = RoundedInteger<std::int32_t>(row, "Velocit\u00e0GPS");
        m_VelocitaStp = RoundedInteger<std::int32_t>(row, "Velocit\u00e0Stp");
        m_BitDatiPC = RoundedInteger<std::int32_t>(row, "BitDatiPC");
        m_BitStopPC = RoundedInteger<std::int32_t>(row, "BitStopPC");
        m_GTW_PORT_A1 = row.text("GTW_PORT_A1");
        m_GTW_PORT_A2 = row.text("GTW_PORT_A2");
        m_GTW_PORT_B1 = row.text("GTW_PORT_B1");
        m_GTW_PORT_B2 = row.text("GTW_PORT_B2");
        m_MASK_PORT_A1 = row.text("MASK_PORT_A1");
        m_MASK_PORT_A2 = row.text("MASK_PORT_A2");
        m_MASK_PORT_B1 = row.text("MASK_PORT_B1");
        m_MASK_PORT_B2 = row.text("MASK_PORT_B2");
        m_MASK_PORT_C1_ETH0 = row.text("MASK_PORT_C1_ETH0");
        m_MASK_PORT_C2_ETH0 = row.text("MASK_PORT_C2_ETH0");
        m_MASK_PORT_C1A = row.text("MASK_PORT_C1A");
        m_MASK_PORT_C2A = row.text("MASK_PORT_C2A");
        m_MASK_PORT_C1B = row.text("MASK_PORT_C1B");
        m_MASK_PORT_C2B = row.text("MASK_PORT_C2B");
        m_ParitaPC = RoundedInteger<std::int32_t>(row, "Parit\u00e0PC");
        m_VelocitaPC = RoundedInteger<std::int32_t>(row, "Velocit\u00e0PC");
        found = true;
    });
    return read && found;
}

bool CComunications::StoreRow(const RestoreRow &row)
{
    return ReplaceOnlyRow(m_db, "Comunications", row,
                          "Can't UPDATE record of communications paramater\n");
}

} // namespace dbpush
