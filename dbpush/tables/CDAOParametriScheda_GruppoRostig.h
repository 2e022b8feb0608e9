// Parameters of the Rostig analog input cards: one row of the table
// ParametriScheda_GruppoRostig per card.
#pragma once

#include "dbpush/tables/CGenericTable.h"

#include <cstdint>
#include <span>
#include <string>

namespace dbpush {

class CDAOParametriScheda_GruppoRostig : public CGenericTable
{
public:
    explicit CDAOParametriScheda_GruppoRostig(platform::db::Connection &db);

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

    // The card's row, read-only; card -1 is refused without opening anything.
    bool OpenByKey(int card, int option) override;
    // Adds the card's row: Id_scheda and what fill assigns.
    bool StoreRow(int card, const std::function<void()> &fill);

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
