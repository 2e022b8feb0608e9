#include "dbpush/points/EthernetCardLines.h"

#include "dbpush/tables/PlantRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <cstdint>
#include <set>

namespace dbpush {

bool ListsEthernetCardLines(const std::string &sql)
{
    static const std::set<std::string> queries = {
        "[QryM_SP_Elkan]",  "[Qry_ALL_IND_BRIX]", "[QRY_Elkan_M_DP]", "[Qry_Elkan_M_ST]",
        "[Qry_Elkan_M_IT]", "[QRY_Elkan_M_BO]",   "[QRY_Elkan_C_SC]", "[QRY_Elkan_C_DC]",
        "[QRY_Elkan_C_RC]", "[Qry_Elkan_C_SE]",   "[Qry_4S_C_BO]",
    };
    return queries.count(sql) != 0;
}

std::function<bool(const PlantRow &row)> SerialCardRows(platform::db::Connection &db)
{
    std::set<std::int32_t> lines;
    for (platform::db::Statement st =
             db.prepare("SELECT ID_PROT FROM PARMS_BIND_Frenn_ETH WHERE ID_PROT NOT IN "
                        "(SELECT ID_PROT FROM PARMS_BIND_Elkan WHERE ID_PROT IS NOT NULL)");
         st.step();)
        lines.insert(static_cast<std::int32_t>(st.column(0).toInt()));
    if (lines.empty())
        return {};
    return [lines = std::move(lines)](const PlantRow &row) {
        return lines.count(row.integer("ID_LINEA")) == 0;
    };
}

} // namespace dbpush
