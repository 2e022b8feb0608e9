// Binding of the saved query QryDPI_TSDoppio, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQryDPI_TSDoppio : public CDaoRecordset
{
public:
    explicit CDAOQryDPI_TSDoppio(platform::db::Connection &db);

    std::int32_t m_IndiceDPI = 0;
    std::int32_t m_Gruppo = 0;
    std::string m_Descrizione;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_PosizioneC1 = 0;
    std::int32_t m_TSD_C1_StatoRiposo = 0;
    std::int32_t m_PosizioneC2 = 0;
    std::int32_t m_TSD_C2_StatoRiposo = 0;
    std::int32_t m_TSD_FiltroAntiR = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_WTT = false;
    float m_TSD_FiltroSopStInter = 0;
    bool m_CentroC = false;
    bool m_EventoCentroC = false;
    std::int32_t m_ContribuenteCH = 0;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
