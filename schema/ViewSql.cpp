// The SQL of the saved queries and the triggers of the queries that rows are written through.
#include "schema/Definition.h"

#include "platform/db/JetSql.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace schema {

namespace {

struct ViewSql
{
    const char *name;
    const char *select;
    const char *triggers = "";
};

// In dependency order: a query that reads another comes after it.
const ViewSql kViewSql[] = {
    {"QueryZONE",
     "SELECT Z.ID_TC AS ID_TC, Z.ID_TS AS ID_TS FROM ZONE AS Z"},
};

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A query whose SQL is not written yet presents its columns with no row.
std::string emptySelect(const ViewColumns &v)
{
    std::string sql = "SELECT ";
    bool first = true;
    for (const ColumnDef &c : v.columns) {
        if (!first)
            sql += ", ";
        first = false;
        sql += "CAST(NULL AS " + sqlType(c.type) + ") AS " + platform::db::quoteName(c.name);
    }
    if (first)
        sql += "NULL AS ID";
    return sql + " WHERE 0";
}

} // namespace

const std::vector<ViewDef> &views()
{
    static const std::vector<ViewDef> kViews = [] {
        std::map<std::string, const ViewColumns *> columns;
        for (const ViewColumns &v : viewColumns())
            columns[lower(v.name)] = &v;
        std::vector<ViewDef> out;
        for (const ViewSql &s : kViewSql) {
            auto it = columns.find(lower(s.name));
            if (it == columns.end())
                continue;
            out.push_back({it->second->name, it->second->columns, s.select, s.triggers});
            columns.erase(it);
        }
        for (const ViewColumns &v : viewColumns())
            if (columns.count(lower(v.name)))
                out.push_back({v.name, v.columns, emptySelect(v), {}});
        return out;
    }();
    return kViews;
}

} // namespace schema
