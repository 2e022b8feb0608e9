// Parameters of the Velmar double-command output cards and the Yorvel card: one row of the
// table ParametriScheda_GruppoVelmar per card.
#include "dbpush/tables/CDAOParametriScheda_GruppoVelmar.h"


namespace dbpush {

CDAOParametriScheda_GruppoVelmar::CDAOParametriScheda_GruppoVelmar(platform::db::Connection &db)
    : CGenericTable(db, "[ParametriScheda_GruppoVelmar]")
{}

void CDAOParametriScheda_GruppoVelmar::DoFieldExchange(FieldExchange &fx)
{
    fx.Bool("Guasto1n", m_Guasto1n);
    fx.Bool("GuastoGenerico", m_GuastoGenerico);
    fx.Bool("GuastoImpCarico", m_GuastoImpCarico);
    fx.Long("Id_scheda", m_Id_scheda);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("AbilitaImpCarico", m_AbilitaImpCarico);
    fx.Long("ImpedenzaCarico", m_ImpedenzaCarico);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
}

bool CDAOParametriScheda_GruppoVelmar::OpenByKey(int card, int)
{
    return OpenByCard(card, "id_scheda");
}

bool CDAOParametriScheda_GruppoVelmar::StoreRow(int card, const std::function<void()> &fill)
{
    return AddOneRow("Can't UPDATE record of ParametriScheda_GruppoVelmar\n", [&] {
        Assign(m_Id_scheda, card);
        fill();
    });
}

} // namespace dbpush
