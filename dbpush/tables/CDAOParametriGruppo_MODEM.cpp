// Parameters of the modem cards, one row per card of the table ParametriScheda_GruppoMODEM.
#include "dbpush/tables/CDAOParametriGruppo_MODEM.h"

namespace dbpush {

CDAOParametriGruppo_MODEM::CDAOParametriGruppo_MODEM(platform::db::Connection &db)
    : CGenericTable(db, "[ParametriScheda_GruppoMODEM]")
{}

void CDAOParametriGruppo_MODEM::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("Canalizzazione", m_Canalizzazione);
    fx.Bool("TrattEvento", m_TrattEvento);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("Id_scheda", m_Id_scheda);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
}

bool CDAOParametriGruppo_MODEM::OpenByKey(int card, int)
{
    return OpenByCard(card, "id_scheda");
}

} // namespace dbpush
