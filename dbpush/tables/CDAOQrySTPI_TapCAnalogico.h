// Binding of the saved query QuerySTPI_TapCAnalogico, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQrySTPI_TapCAnalogico : public CDaoRecordset
{
public:
    explicit CDAOQrySTPI_TapCAnalogico(platform::db::Connection &db);

    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    std::string m_Descrizione;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_EventoCentroC = false;
    std::int32_t m_Fds_Corrente = 0;
    std::int32_t m_Fds_Tensione = 0;
    std::int32_t m_Gruppo = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSTPI = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_Max_Count_Range = 0;
    std::int32_t m_Posizione = 0;
    std::int32_t m_PostoCarta = 0;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    float m_Supervis0 = 0;
    std::int32_t m_TipoFondoscala = 0;
    std::int32_t m_TipoPunto = 0;
    bool m_TrattLogLocale = false;
    bool m_TrattStampaLocale = false;
    bool m_WTT = false;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
