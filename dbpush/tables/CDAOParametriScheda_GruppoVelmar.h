// Parameters of the Velmar double-command output cards and the Yorvel card: one row of the
// table ParametriScheda_GruppoVelmar per card.
#pragma once

#include "dbpush/tables/CGenericTable.h"

#include <cstdint>
#include <span>
#include <string>

namespace dbpush {

class CDAOParametriScheda_GruppoVelmar : public CGenericTable
{
public:
    explicit CDAOParametriScheda_GruppoVelmar(platform::db::Connection &db);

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

    // The card's row, read-only; card -1 is refused without opening anything.
    bool OpenByKey(int card, int option) override;
    // Adds the card's row: Id_scheda and what fill assigns.
    bool StoreRow(int card, const std::function<void()> &fill);

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
