// Binding of the saved query COMP_LINES_ElkanBRIX, one member per column.
#include "dbpush/tables/CDAO_ConfLineElkanBRIX.h"

namespace dbpush {

CDAO_ConfLineElkanBRIX::CDAO_ConfLineElkanBRIX(platform::db::Connection &db)
    : CDaoRecordset(db, "[COMP_LINES_ElkanBRIX]")
{}

void CDAO_ConfLineElkanBRIX::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("ID", m_ID);
    fx.Long("TYPE", m_TYPE);
    fx.Long("ID_SK", m_ID_SK);
    fx.Long("LINE_Elkan", m_LINE_Elkan);
    fx.Long("BACKUP", m_BACKUP);
    fx.Long("BAUD", m_BAUD);
    fx.Long("PARITY", m_PARITY);
    fx.Long("STOP", m_STOP);
    fx.Long("DATA", m_DATA);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("SER_TYPE", m_SER_TYPE);
}

} // namespace dbpush
