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
        r.m_ID = RoundedLong(row, "ID");
        r.m_TYPE = RoundedLong(row, "TYPE");
        r.m_ID_SK = RoundedLong(row, "ID_SK");
        r.m_LINE_Elkan = RoundedLong(row, "LINE_Elkan");
        r.m_BACKUP = RoundedLong(row, "BACKUP");
        r.m_BAUD = RoundedLong(row, "BAUD");
        r.m_PARITY = RoundedLong(row, "PARITY");
        r.m_STOP = RoundedLong(row, "STOP");
        r.m_DATA = RoundedLong(row, "DATA");
        r.m_IndiceSubtelaio = RoundedLong(row, "IndiceSubtelaio");
        r.m_PostoCarta = RoundedLong(row, "PostoCarta");
        r.m_SER_TYPE = RoundedLong(row, "SER_TYPE");
        rows.push_back(r);
    });
}

} // namespace dbpush
