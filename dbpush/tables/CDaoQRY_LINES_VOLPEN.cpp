#include "dbpush/tables/CDaoQRY_LINES_VOLPEN.h"

#include "dbpush/tables/PlantTable.h"

namespace dbpush {

namespace {

const char *const kSelect =
    "SELECT [BAUD], [DATA], [idTipoScheda], [IndiceCella], [IndiceSubtelaio], [LINE_Elkan],"
    " [PARITY], [PostoCarta], [VOLPEN_ADDR], [SEND_SEQ_TOUT], [SER_TYPE], [STOP], [TMO_POLL],"
    " [TMO_SEND] FROM [QRY_LINES_VOLPEN]";

} // namespace

bool CDaoQRY_LINES_VOLPEN::Load(platform::db::Connection &db,
                                std::vector<CDaoQRY_LINES_VOLPEN> &rows)
{
    rows.clear();
    return ReadPlantRows(db, kSelect, {}, [&rows](const PlantRow &row) {
        CDaoQRY_LINES_VOLPEN r;
        r.m_BAUD = RoundedLong(row, "BAUD");
        r.m_DATA = RoundedLong(row, "DATA");
        r.m_idTipoScheda = RoundedLong(row, "idTipoScheda");
        r.m_IndiceCella = RoundedLong(row, "IndiceCella");
        r.m_IndiceSubtelaio = RoundedLong(row, "IndiceSubtelaio");
        r.m_LINE_Elkan = RoundedLong(row, "LINE_Elkan");
        r.m_PARITY = RoundedLong(row, "PARITY");
        r.m_PostoCarta = RoundedLong(row, "PostoCarta");
        r.m_VOLPEN_ADDR = RoundedLong(row, "VOLPEN_ADDR");
        r.m_SEND_SEQ_TOUT = RoundedLong(row, "SEND_SEQ_TOUT");
        r.m_SER_TYPE = RoundedLong(row, "SER_TYPE");
        r.m_STOP = RoundedLong(row, "STOP");
        r.m_TMO_POLL = RoundedLong(row, "TMO_POLL");
        r.m_TMO_SEND = RoundedLong(row, "TMO_SEND");
        rows.push_back(r);
    });
}

} // namespace dbpush
