// Point numbering, address proposals and default common addresses of card points.
#include "plantforge/cardparams/CardPointRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <string>

namespace plantforge::cardpoints {

long long NextPointIndex(platform::db::Connection &db)
{
    const auto v = db.scalar("SELECT MAX(INDICE_IEC) AS MAX_IEC FROM QUERY_INDICI_IEC");
    return (v.isNull() ? 0 : v.toInt()) + 1;
}

long long HighestStoredAddress(platform::db::Connection &db, int centre, int protVers,
                               const char *table, const char *indexColumn, bool wtt,
                               bool excludeReserved)
{
    platform::db::Value v;
    if (protVers == 2) {
        v = db.scalar("SELECT MAX(IEC_ADDR) FROM IEC_ADDR_LIST WHERE CENTRO = ? AND "
                      "(IEC_ADDR < 200001 OR IEC_ADDR > 200064)",
                      {centre});
        excludeReserved = true;
    } else {
        std::string sql = std::string("SELECT MAX(L.IEC_ADDR) FROM IEC_ADDR_LIST AS L, ") + table +
                          " AS P WHERE L.ID_PT = P." + indexColumn +
                          " AND L.CENTRO = ? AND P.WTT = ?";
        if (excludeReserved)
            sql += " AND (L.IEC_ADDR < 200001 OR L.IEC_ADDR > 200064)";
        v = db.scalar(sql, {centre, wtt});
    }
    const long long highest = v.isNull() ? 0 : v.toInt();
    return excludeReserved && highest == 200000 ? 200064 : highest;
}

long long DefaultCommonAddress(platform::db::Connection &db, int centre, long long pointIndex)
{
    {
        auto own = db.prepare("SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = ? AND ID_PT = ?");
        own.bindAll({centre, pointIndex});
        if (own.step())
            return own.column(0).toInt();
    }
    {
        auto last = db.prepare(
            "SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = ? ORDER BY rowid DESC LIMIT 1");
        last.bindAll({centre});
        if (last.step() && last.column(0).toInt() != 0)
            return last.column(0).toInt();
    }
    auto line = db.prepare(
        "SELECT A.COMM_ADDR FROM PARMS_104 AS A, PARMS_BIND_CENT AS B WHERE A.ID_PROT = "
        "B.ID_PROT AND B.CENTR_BIND = ? UNION ALL SELECT A.COM_ADDR_ASDU FROM PARMS_101 AS A, "
        "PARMS_BIND_CENT AS B WHERE A.ID_PROT = B.ID_PROT AND B.CENTR_BIND = ? UNION ALL SELECT "
        "A.COMM_ADDR FROM PARMS_104_GPRS AS A, PARMS_BIND_CENT AS B WHERE A.ID_PROT = "
        "B.ID_PROT AND B.CENTR_BIND = ?");
    line.bindAll({centre, centre, centre});
    if (line.step())
        return line.column(0).toInt();
    return 0;
}

int PlantProtocolVersion(platform::db::Connection &db)
{
    return static_cast<int>(db.scalar("SELECT PROTVERS FROM PARAMETRI_GENERALI").toInt());
}

int PlantIdentificationType(platform::db::Connection &db)
{
    return static_cast<int>(
        db.scalar("SELECT Tipo_Identificazione FROM PARAMETRI_GENERALI").toInt());
}

} // namespace plantforge::cardpoints
