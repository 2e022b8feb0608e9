// Parameters of the Rostig analog input cards: one row of the table
// ParametriScheda_GruppoRostig per card.
#include "dbpush/tables/CDAOParametriScheda_GruppoRostig.h"

namespace dbpush {

bool CDAOParametriScheda_GruppoRostig::OpenByKey(platform::db::Connection &db, int card)
{
    if (card == -1)
        return false;
    return ReadFirstRow(
        db,
        "SELECT [Espansione_16OAI_presente], [NumIngresso1], [TipoStato1], "
        "[StatoRiposo_stato1], [DurataMinimaImpulso1], [NumIngresso2], [TipoStato2], "
        "[StatoRiposo_stato2], [DurataMinimaImpulso2], [GuastoGenerico], [TrattStampaLocale], "
        "[TrattLogLocale], [Id_scheda], [StatoRiposo_impulso1], [StatoRiposo_impulso2], "
        "[CentroA], [CentroB], [EventoCentroA], [EventoCentroB], [GuastoCircConversione], "
        "[CentroC], [EnableFilter50Hz], [EventoCentroC] FROM [ParametriScheda_GruppoRostig] "
        "WHERE [Id_scheda] = ? ORDER BY rowid LIMIT 1",
        {card}, [&](const PlantRow &row) {
            m_Espansione_16OAI_presente = row.integer("Espansione_16OAI_presente");
            m_NumIngresso1 = row.integer("NumIngresso1");
            m_TipoStato1 = row.integer("TipoStato1");
            m_StatoRiposo_stato1 = row.integer("StatoRiposo_stato1");
            m_DurataMinimaImpulso1 = row.integer("DurataMinimaImpulso1");
            m_NumIngresso2 = row.integer("NumIngresso2");
            m_TipoStato2 = row.integer("TipoStato2");
            m_StatoRiposo_stato2 = row.integer("StatoRiposo_stato2");
            m_DurataMinimaImpulso2 = row.integer("DurataMinimaImpulso2");
            m_GuastoGenerico = row.flag("GuastoGenerico");
            m_TrattStampaLocale = row.flag("TrattStampaLocale");
            m_TrattLogLocale = row.flag("TrattLogLocale");
            m_Id_scheda = row.integer("Id_scheda");
            m_StatoRiposo_impulso1 = row.integer("StatoRiposo_impulso1");
            m_StatoRiposo_impulso2 = row.integer("StatoRiposo_impulso2");
            m_CentroA = row.flag("CentroA");
            m_CentroB = row.flag("CentroB");
            m_EventoCentroA = row.flag("EventoCentroA");
            m_EventoCentroB = row.flag("EventoCentroB");
            m_GuastoCircConversione = row.flag("GuastoCircConversione");
            m_CentroC = row.flag("CentroC");
            m_EnableFilter50Hz = row.flag("EnableFilter50Hz");
            m_EventoCentroC = row.flag("EventoCentroC");
        });
}

bool CDAOParametriScheda_GruppoRostig::StoreRow(platform::db::Connection &db, int card,
                                                RestoreRow row)
{
    RestoreRow written;
    AssignColumn(written, "Id_scheda", m_Id_scheda, card);
    written.insert(written.end(), row.begin(), row.end());
    return AddOneRow(db, "ParametriScheda_GruppoRostig", written,
                     "Can't UPDATE record of ParametriScheda_GruppoRostig\n");
}

} // namespace dbpush
