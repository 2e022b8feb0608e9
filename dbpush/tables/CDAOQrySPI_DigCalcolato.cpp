// Binding of the saved query QuerySPI_DigitaleCalcolato, one member per column.
#include "dbpush/tables/CDAOQrySPI_DigCalcolato.h"

namespace dbpush {

CDAOQrySPI_DigCalcolato::CDAOQrySPI_DigCalcolato(platform::db::Connection &db)
    : CDaoRecordset(db, "[QuerySPI_DigitaleCalcolato]")
{}

void CDAOQrySPI_DigCalcolato::DoFieldExchange(FieldExchange &fx)
{
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Long("Gruppo", m_Gruppo);
    fx.Long("ID", m_ID);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceDigCalc", m_IndiceDigCalc);
    fx.Long("IndiceSeq", m_IndiceSeq);
    fx.Long("IndiceSPI", m_IndiceSPI);
    fx.Long("OperatoreBool", m_OperatoreBool);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("WTT", m_WTT);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
