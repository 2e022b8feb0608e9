// Binding of the saved query QRY_LINES_VOLPEN, one member per column.
#include "dbpush/tables/CDaoQRY_LINES_VOLPEN.h"

namespace dbpush {

CDaoQRY_LINES_VOLPEN::CDaoQRY_LINES_VOLPEN(platform::db::Connection &db)
    : CDaoRecordset(db, "[QRY_LINES_VOLPEN]")
{}

void CDaoQRY_LINES_VOLPEN::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("BAUD", m_BAUD);
    fx.Long("DATA", m_DATA);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("LINE_Elkan", m_LINE_Elkan);
    fx.Long("PARITY", m_PARITY);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("VOLPEN_ADDR", m_VOLPEN_ADDR);
    fx.Long("SEND_SEQ_TOUT", m_SEND_SEQ_TOUT);
    fx.Long("SER_TYPE", m_SER_TYPE);
    fx.Long("STOP", m_STOP);
    fx.Long("TMO_POLL", m_TMO_POLL);
    fx.Long("TMO_SEND", m_TMO_SEND);
}

} // namespace dbpush
