// Parameters of the modem cards, one row per card of the table ParametriScheda_GruppoMODEM.
#pragma once

#include "dbpush/tables/CGenericTable.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOParametriGruppo_MODEM : public CGenericTable
{
public:
    explicit CDAOParametriGruppo_MODEM(platform::db::Connection &db);

    std::int32_t m_Canalizzazione = 0;
    bool m_TrattEvento = false;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::int32_t m_Id_scheda = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;

    // The card's row, read-only; card -1 is refused without opening anything.
    bool OpenByKey(int card, int option) override;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
