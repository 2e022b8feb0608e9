// Parameters of the Rostig analog input cards: one row of the table
// ParametriScheda_GruppoRostig per card.
#include "dbpush/tables/CDAOParametriScheda_GruppoRostig.h"


namespace dbpush {

CDAOParametriScheda_GruppoRostig::CDAOParametriScheda_GruppoRostig(platform::db::Connection &db)
    : CGenericTable(db, "[ParametriScheda_GruppoRostig]")
{}

void CDAOParametriScheda_GruppoRostig::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("Espansione_16OAI_presente", m_Espansione_16OAI_presente);
    fx.Long("NumIngresso1", m_NumIngresso1);
    fx.Long("TipoStato1", m_TipoStato1);
    fx.Long("StatoRiposo_stato1", m_StatoRiposo_stato1);
    fx.Long("DurataMinimaImpulso1", m_DurataMinimaImpulso1);
    fx.Long("NumIngresso2", m_NumIngresso2);
    fx.Long("TipoStato2", m_TipoStato2);
    fx.Long("StatoRiposo_stato2", m_StatoRiposo_stato2);
    fx.Long("DurataMinimaImpulso2", m_DurataMinimaImpulso2);
    fx.Bool("GuastoGenerico", m_GuastoGenerico);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("Id_scheda", m_Id_scheda);
    fx.Long("StatoRiposo_impulso1", m_StatoRiposo_impulso1);
    fx.Long("StatoRiposo_impulso2", m_StatoRiposo_impulso2);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("GuastoCircConversione", m_GuastoCircConversione);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EnableFilter50Hz", m_EnableFilter50Hz);
    fx.Bool("EventoCentroC", m_EventoCentroC);
}

bool CDAOParametriScheda_GruppoRostig::OpenByKey(int card, int)
{
    return OpenByCard(card, "Id_scheda");
}

bool CDAOParametriScheda_GruppoRostig::StoreRow(int card, const std::function<void()> &fill)
{
    return AddOneRow("Can't UPDATE record of ParametriScheda_GruppoRostig\n", [&] {
        Assign(m_Id_scheda, card);
        fill();
    });
}

} // namespace dbpush
