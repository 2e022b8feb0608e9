// Binding of the saved query QuerySPC_SPDigitale, one member per column.
#include "dbpush/tables/CDAOQrySPC_SPDigitale.h"

namespace dbpush {

CDAOQrySPC_SPDigitale::CDAOQrySPC_SPDigitale(platform::db::Connection &db)
    : CDaoRecordset(db, "[QuerySPC_SPDigitale]")
{}

void CDAOQrySPC_SPDigitale::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceSPC", m_IndiceSPC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("SPD_Tipo", m_SPD_Tipo);
    fx.Long("NumCifreBCD", m_NumCifreBCD);
    fx.Long("NumBitBINARIO", m_NumBitBINARIO);
    fx.Long("SPD_StatoUscite", m_SPD_StatoUscite);
    fx.Long("SPD_TimeoutAggLinea", m_SPD_TimeoutAggLinea);
    fx.Long("SPD_VarMaxAcc", m_SPD_VarMaxAcc);
    fx.Long("SPD_CriterioConvalida", m_SPD_CriterioConvalida);
    fx.Long("SPD_CriterioDatoValido", m_SPD_CriterioDatoValido);
    fx.Long("SPD_DurMinImpulsoDato", m_SPD_DurMinImpulsoDato);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("Posizione", m_Posizione);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("SPD_UsaTimeout", m_SPD_UsaTimeout);
    fx.Bool("CentroC", m_CentroC);
    fx.Long("Zona", m_Zona);
    fx.Long("IEC_Type", m_IEC_Type);
    fx.Text("DescrUnitTecno", m_DescrUnitTecno);
    fx.Long("FondoScalaSupUnitTecno", m_FondoScalaSupUnitTecno);
    fx.Long("FondoScalaInfUnitTecno", m_FondoScalaInfUnitTecno);
    fx.Long("Modalita", m_Modalita);
}

} // namespace dbpush
