// The TCP/IP ports of the RTU services: one row of the table PorteTCP/IP.
#include "dbpush/tables/CPorteServizi.h"

namespace dbpush {

CPorteServizi::CPorteServizi(platform::db::Connection &db)
    : CGenericTable(db, "[PorteTCP/IP]")
{}

void CPorteServizi::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("Telecontrollo", m_Telecontrollo);
    fx.Long("Stampante", m_Stampante);
    fx.Long("ConfVisualEth", m_ConfVisualEth);
    fx.Long("LocalScada", m_LocalScada);
    fx.Long("Automazione", m_Automazione);
}

bool CPorteServizi::OpenByKey(int, int)
{
    return OpenWholeTable();
}

bool CPorteServizi::OpenForWrite()
{
    OpenOrReport(OpenType::Table, {}, kNoOptions);
    return true;
}

} // namespace dbpush
