#include "dbpush/tables/CDAO_ConfLineElkanBRIX.h"

#include "dbpush/tables/PlantTable.h"

namespace dbpush {

namespace {

const char *const kSelect =
    "SELECT [ID], [TYPE], [ID_SK], [LINE_Elkan], [BACKUP], [BAUD], [PARITY], [STOP], [DATA],"
    " [IndiceSubtelaio], [PostoCarta], [SER_TYPE] FROM [COMP_LINES_ElkanBRIX]";

} // namespace

bool CDAO_ConfLineElkanBRIX::Load(platform::db::Connection &db,
                                  std::vector<CDAO_ConfLineElkanBRIX> &rows)
{
    rows.clear();
    return ReadPlantRows(db, kSelect, {}, [&rows](const PlantRow &row) {
        CDAO_ConfLineElkanBRIX r;
        r.m_ID = row.integer("ID");
        r.m_TYPE = row.integer("TYPE");
        r.m_ID_SK = row.integer("ID_SK");
        r.m_LINE_Elkan = row.integer("LINE_Elkan");
        r.m_BACKUP = row.integer("BACKUP");
        r.m_BAUD = row.integer("BAUD");
        r.m_PARITY = row.integer("PARITY");
        r.m_STOP = row.integer("STOP");
        r.m_DATA = row.integer("DATA");
        r.m_IndiceSubtelaio = row.integer("IndiceSubtelaio");
        r.m_PostoCarta = row.integer("PostoCarta");
        r.m_SER_TYPE = row.integer("SER_TYPE");
        rows.push_back(r);
    });
}

} // namespace dbpush
