// Binding of the saved query QuerySTPI_TapCDigitale, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQrySTPI_TapCDigitale : public CDaoRecordset
{
public:
    explicit CDAOQrySTPI_TapCDigitale(platform::db::Connection &db);

    std::int32_t m_IndiceSTPI = 0;
    bool m_WTT = false;
    std::int32_t m_Gruppo = 0;
    std::string m_Descrizione;
    std::int32_t m_TipoPunto = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::int32_t m_TCD_Tipo = 0;
    std::int32_t m_NumCifreOrBit = 0;
    std::int32_t m_Posizione = 0;
    std::int32_t m_FiltroAntiR = 0;
    std::int32_t m_CriterioOrgMoto = 0;
    std::int32_t m_OrgMotoStatoRiposoImpulso = 0;
    std::int32_t m_OrgMotoStatoRiposoStato = 0;
    std::int32_t m_OrgMotoDurMinImpulso = 0;
    std::int32_t m_DurTempoAttesa = 0;
    std::int32_t m_StatoIngressi = 0;
    std::int32_t m_CriterioErrore = 0;
    std::int32_t m_ErroreStatoRiposoImpulso = 0;
    std::int32_t m_ErroreStatoRiposoStato = 0;
    std::int32_t m_ErroreDurMinImpulso = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_FormatoCriterio = 0;
    bool m_CentroC = false;
    bool m_EventoCentroC = false;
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
