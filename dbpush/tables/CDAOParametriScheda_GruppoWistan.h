// Parameters of the Wistan relay output cards with eight sections: one row of the table
// ParametriScheda_GruppoWistan per card.
#pragma once

#include "dbpush/tables/PlantTable.h"

#include <cstdint>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CDAOParametriScheda_GruppoWistan
{
public:
    bool m_AbilitaImpCaricoSez1 = false;
    bool m_AbilitaImpCaricoSez2 = false;
    bool m_AbilitaImpCaricoSez3 = false;
    bool m_AbilitaImpCaricoSez4 = false;
    bool m_AbilitaImpCaricoSez5 = false;
    bool m_AbilitaImpCaricoSez6 = false;
    bool m_AbilitaImpCaricoSez7 = false;
    bool m_AbilitaImpCaricoSez8 = false;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_Guasto1n = false;
    bool m_GuastoGenerico = false;
    bool m_GuastoImpCarico = false;
    std::int32_t m_Id_scheda = 0;
    std::int32_t m_ImpedenzaCaricoSez1 = 0;
    std::int32_t m_ImpedenzaCaricoSez2 = 0;
    std::int32_t m_ImpedenzaCaricoSez3 = 0;
    std::int32_t m_ImpedenzaCaricoSez4 = 0;
    std::int32_t m_ImpedenzaCaricoSez5 = 0;
    std::int32_t m_ImpedenzaCaricoSez6 = 0;
    std::int32_t m_ImpedenzaCaricoSez7 = 0;
    std::int32_t m_ImpedenzaCaricoSez8 = 0;
    std::int32_t m_TipoPilotaggioSez1 = 0;
    std::int32_t m_TipoPilotaggioSez2 = 0;
    std::int32_t m_TipoPilotaggioSez3 = 0;
    std::int32_t m_TipoPilotaggioSez4 = 0;
    std::int32_t m_TipoPilotaggioSez5 = 0;
    std::int32_t m_TipoPilotaggioSez6 = 0;
    std::int32_t m_TipoPilotaggioSez7 = 0;
    std::int32_t m_TipoPilotaggioSez8 = 0;
    bool m_TrattLogLocale = false;
    bool m_TrattStampaLocale = false;

    // Reads the card's row into the members; true when it has one. Card -1 is refused without
    // reading anything; a database error is shown as a warning and gives false.
    bool OpenByKey(platform::db::Connection &db, int card);
    // Adds the card's row: Id_scheda and the columns of `row` (set with AssignColumn).
    bool StoreRow(platform::db::Connection &db, int card, RestoreRow row);
    // The settings read of one section, 0 to 7; any other section gives 0.
    bool GetAbilitaImpCarico(int section) const;
    std::uint16_t GetImpedenzaCarico(int section) const;
    std::int32_t GetTipoPilotaggio(int section) const;
    // The members of section 0-7, for AssignColumn; another section throws.
    bool &AbilitaImpCaricoOf(int section);
    std::int32_t &ImpedenzaCaricoOf(int section);
    std::int32_t &TipoPilotaggioOf(int section);
};

} // namespace dbpush
