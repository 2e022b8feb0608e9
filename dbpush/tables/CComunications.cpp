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
    return ReadFirstRow(m_db, kSelect, {}, [&](const PlantRow &row) {
        m_Automazione = row.integer("Automazione");
        m_BitDatiGPS = row.integer("BitDatiGPS");
        m_BitDatiStp = row.integer("BitDatiStp");
        m_BitStopGPS = row.integer("BitStopGPS");
        m_BitStopStp = row.integer("BitStopStp");
        m_ConfVisualEth = row.integer("ConfVisualEth");
        m_ControlloFlussoStp = row.integer("ControlloFlussoStp");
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
        m_LocalScada = row.integer("LocalScada");
        m_ParitaGPS = row.integer("Parit\u00e0GPS");
        m_ParitaStp = row.integer("Parit\u00e0Stp");
        m_Stampante = row.integer("Stampante");
        m_Telecontrollo = row.integer("Telecontrollo");
        m_VelocitaGPS = row.integer("Velocit\u00e0GPS");
        m_VelocitaStp = row.integer("Velocit\u00e0Stp");
        m_BitDatiPC = row.integer("BitDatiPC");
        m_BitStopPC = row.integer("BitStopPC");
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
        m_ParitaPC = row.integer("Parit\u00e0PC");
        m_VelocitaPC = row.integer("Velocit\u00e0PC");
    });
}

bool CComunications::StoreRow(const RestoreRow &row)
{
    return ReplaceOnlyRow(m_db, "Comunications", row,
                          "Can't UPDATE record of communications paramater\n");
}

} // namespace dbpush
