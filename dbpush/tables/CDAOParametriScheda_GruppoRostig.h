// Parameters of the Rostig analog input cards: one row of the table
// ParametriScheda_GruppoRostig per card.
#pragma once

#include "dbpush/tables/PlantTable.h"

#include <cstdint>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CDAOParametriScheda_GruppoRostig
{
public:
    std::int32_t m_Espansione_16OAI_presente = 0;
    std::int32_t m_NumIngresso1 = 0;
    std::int32_t m_TipoStato1 = 0;
    std::int32_t m_StatoRiposo_stato1 = 0;
    std::int32_t m_DurataMinimaImpulso1 = 0;
    std::int32_t m_NumIngresso2 = 0;
    std::int32_t m_TipoStato2 = 0;
    std::int32_t m_StatoRiposo_stato2 = 0;
    std::int32_t m_DurataMinimaImpulso2 = 0;
    bool m_GuastoGenerico = false;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::int32_t m_Id_scheda = 0;
    std::int32_t m_StatoRiposo_impulso1 = 0;
    std::int32_t m_StatoRiposo_impulso2 = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_GuastoCircConversione = false;
    bool m_CentroC = false;
    bool m_EnableFilter50Hz = false;
    bool m_EventoCentroC = false;

    // Reads the card's row into the members; true when it has one. Card -1 is refused without
    // reading anything; a database error is shown as a warning and gives false.
    bool OpenByKey(platform::db::Connection &db, int card);
    // Adds the card's row: Id_scheda and the columns of `row` (set with AssignColumn).
    bool StoreRow(platform::db::Connection &db, int card, RestoreRow row);
};

} // namespace dbpush
