// Parameters of the Velmar double-command output cards and the Yorvel card: one row of the
// table ParametriScheda_GruppoVelmar per card.
#pragma once

#include "dbpush/tables/PlantTable.h"

#include <cstdint>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CDAOParametriScheda_GruppoVelmar
{
public:
    bool m_Guasto1n = false;
    bool m_GuastoGenerico = false;
    bool m_GuastoImpCarico = false;
    std::int32_t m_Id_scheda = 0;
    bool m_TrattLogLocale = false;
    bool m_TrattStampaLocale = false;
    bool m_AbilitaImpCarico = false;
    std::int32_t m_ImpedenzaCarico = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;

    // Reads the card's row into the members; true when it has one. Card -1 is refused without
    // reading anything; a database error is shown as a warning and gives false.
    bool OpenByKey(platform::db::Connection &db, int card);
    // Adds the card's row: Id_scheda and the columns of `row` (set with AssignColumn).
    bool StoreRow(platform::db::Connection &db, int card, RestoreRow row);
};

} // namespace dbpush
