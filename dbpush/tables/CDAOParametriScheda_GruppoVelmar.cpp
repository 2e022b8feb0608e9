// Parameters of the Velmar double-command output cards and the Yorvel card: one row of the
// table ParametriScheda_GruppoVelmar per card.
#include "dbpush/tables/CDAOParametriScheda_GruppoVelmar.h"

namespace dbpush {

bool CDAOParametriScheda_GruppoVelmar::OpenByKey(platform::db::Connection &db, int card)
{
    if (card == -1)
        return false;
    return ReadFirstRow(
        db,
        "SELECT [Guasto1n], [GuastoGenerico], [GuastoImpCarico], [Id_scheda], [TrattLogLocale], "
        "[TrattStampaLocale], [AbilitaImpCarico], [ImpedenzaCarico], [CentroA], [CentroB], "
        "[EventoCentroA], [EventoCentroB] FROM [ParametriScheda_GruppoVelmar] "
        "WHERE [Id_scheda] = ? ORDER BY rowid LIMIT 1",
        {card}, [&](const PlantRow &row) {
            m_Guasto1n = row.flag("Guasto1n");
            m_GuastoGenerico = row.flag("GuastoGenerico");
            m_GuastoImpCarico = row.flag("GuastoImpCarico");
            m_Id_scheda = row.integer("Id_scheda");
            m_TrattLogLocale = row.flag("TrattLogLocale");
            m_TrattStampaLocale = row.flag("TrattStampaLocale");
            m_AbilitaImpCarico = row.flag("AbilitaImpCarico");
            m_ImpedenzaCarico = row.integer("ImpedenzaCarico");
            m_CentroA = row.flag("CentroA");
            m_CentroB = row.flag("CentroB");
            m_EventoCentroA = row.flag("EventoCentroA");
            m_EventoCentroB = row.flag("EventoCentroB");
        });
}

bool CDAOParametriScheda_GruppoVelmar::StoreRow(platform::db::Connection &db, int card,
                                                RestoreRow row)
{
    RestoreRow written;
    AssignColumn(written, "Id_scheda", m_Id_scheda, card);
    written.insert(written.end(), row.begin(), row.end());
    return AddOneRow(db, "ParametriScheda_GruppoVelmar", written,
                     "Can't UPDATE record of ParametriScheda_GruppoVelmar\n");
}

} // namespace dbpush
