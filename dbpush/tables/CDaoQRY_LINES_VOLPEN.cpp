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
        r.m_BAUD = row.integer("BAUD");
        r.m_DATA = row.integer("DATA");
        r.m_idTipoScheda = row.integer("idTipoScheda");
        r.m_IndiceCella = row.integer("IndiceCella");
        r.m_IndiceSubtelaio = row.integer("IndiceSubtelaio");
        r.m_LINE_Elkan = row.integer("LINE_Elkan");
        r.m_PARITY = row.integer("PARITY");
        r.m_PostoCarta = row.integer("PostoCarta");
        r.m_VOLPEN_ADDR = row.integer("VOLPEN_ADDR");
        r.m_SEND_SEQ_TOUT = row.integer("SEND_SEQ_TOUT");
        r.m_SER_TYPE = row.integer("SER_TYPE");
        r.m_STOP = row.integer("STOP");
        r.m_TMO_POLL = row.integer("TMO_POLL");
        r.m_TMO_SEND = row.integer("TMO_SEND");
        rows.push_back(r);
    });
}

} // namespace dbpush
