// The communication settings of the RTU: the one row of the table Comunications.
#include "dbpush/tables/CComunications.h"


namespace dbpush {

CComunications::CComunications(platform::db::Connection &db)
    : CGenericTable(db, "[Comunications]")
{}

void CComunications::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("Automazione", m_Automazione);
    fx.Long("BitDatiGPS", m_BitDatiGPS);
    fx.Long("BitDatiStp", m_BitDatiStp);
    fx.Long("BitStopGPS", m_BitStopGPS);
    fx.Long("BitStopStp", m_BitStopStp);
    fx.Long("ConfVisualEth", m_ConfVisualEth);
    fx.Long("ControlloFlussoStp", m_ControlloFlussoStp);
    fx.Bool("IP_PORT_A1_ASSIGNED", m_IP_PORT_A1_ASSIGNED);
    fx.Bool("IP_PORT_A2_ASSIGNED", m_IP_PORT_A2_ASSIGNED);
    fx.Bool("IP_PORT_B1_ASSIGNED", m_IP_PORT_B1_ASSIGNED);
    fx.Bool("IP_PORT_B2_ASSIGNED", m_IP_PORT_B2_ASSIGNED);
    fx.Text("IP_ADDR_PORT_A1", m_IP_ADDR_PORT_A1);
    fx.Text("IP_ADDR_PORT_A2", m_IP_ADDR_PORT_A2);
    fx.Text("IP_ADDR_PORT_B1", m_IP_ADDR_PORT_B1);
    fx.Text("IP_ADDR_PORT_B2", m_IP_ADDR_PORT_B2);
    fx.Text("IP_ADDR_PORT_C1_ETH0", m_IP_ADDR_PORT_C1_ETH0);
    fx.Text("IP_ADDR_PORT_C2_ETH0", m_IP_ADDR_PORT_C2_ETH0);
    fx.Text("IP_ADDR_PORT_C1A", m_IP_ADDR_PORT_C1A);
    fx.Text("IP_ADDR_PORT_C2A", m_IP_ADDR_PORT_C2A);
    fx.Text("IP_ADDR_PORT_C1B", m_IP_ADDR_PORT_C1B);
    fx.Text("IP_ADDR_PORT_C2B", m_IP_ADDR_PORT_C2B);
    fx.Long("LocalScada", m_LocalScada);
    fx.Long("Parit\u00e0GPS", m_ParitaGPS);
    fx.Long("Parit\u00e0Stp", m_ParitaStp);
    fx.Long("Stampante", m_Stampante);
    fx.Long("Telecontrollo", m_Telecontrollo);
    fx.Long("Velocit\u00e0GPS", m_VelocitaGPS);
    fx.Long("Velocit\u00e0Stp", m_VelocitaStp);
    fx.Long("BitDatiPC", m_BitDatiPC);
    fx.Long("BitStopPC", m_BitStopPC);
    fx.Text("GTW_PORT_A1", m_GTW_PORT_A1);
    fx.Text("GTW_PORT_A2", m_GTW_PORT_A2);
    fx.Text("GTW_PORT_B1", m_GTW_PORT_B1);
    fx.Text("GTW_PORT_B2", m_GTW_PORT_B2);
    fx.Text("MASK_PORT_A1", m_MASK_PORT_A1);
    fx.Text("MASK_PORT_A2", m_MASK_PORT_A2);
    fx.Text("MASK_PORT_B1", m_MASK_PORT_B1);
    fx.Text("MASK_PORT_B2", m_MASK_PORT_B2);
    fx.Text("MASK_PORT_C1_ETH0", m_MASK_PORT_C1_ETH0);
    fx.Text("MASK_PORT_C2_ETH0", m_MASK_PORT_C2_ETH0);
    fx.Text("MASK_PORT_C1A", m_MASK_PORT_C1A);
    fx.Text("MASK_PORT_C2A", m_MASK_PORT_C2A);
    fx.Text("MASK_PORT_C1B", m_MASK_PORT_C1B);
    fx.Text("MASK_PORT_C2B", m_MASK_PORT_C2B);
    fx.Long("Parit\u00e0PC", m_ParitaPC);
    fx.Long("Velocit\u00e0PC", m_VelocitaPC);
}

bool CComunications::OpenByKey(int, int)
{
    return OpenWholeTable();
}

bool CComunications::StoreRow(const std::function<void()> &fill)
{
    return ReplaceOnlyRow("Can't UPDATE record of communications paramater\n", fill);
}

} // namespace dbpush
