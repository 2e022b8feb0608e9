#include "dbpush/boards/BoardRestoreContext.h"

#include "dbpush/boards/BoardSql.h"
#include "dbpush/compiler/CardPosition.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <cctype>

namespace dbpush {

int BoardRestoreContext::cardAtPosition(int position)
{
    if (cardAt)
        return cardAt(cell, position);
    const int subrack = SubrackOfPosition(position);
    const auto id =
        BoardSql::First(db,
                        "SELECT Id_scheda FROM EQUIPAGGIAMENTO WHERE IndiceCella = ? "
                        "AND INDICESUBTELAIO = ? AND POSTOCARTA = ?",
                        "Id_scheda", {cell, subrack, SlotOfPosition(subrack, position)});
    return id ? static_cast<int>(id->toInt()) : 0;
}

namespace {

bool isName(std::string_view s)
{
    if (s.empty())
        return false;
    for (const char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// The whole table's answers of a look-up "SELECT ID FROM table WHERE column = ?[ AND ...]":
// the same rows, keyed by the column, in rowid order, the order the look-up finds them in.
// Empty for a text of another shape.
std::string wholeTableLookup(platform::db::Connection &db, const std::string &lookup)
{
    static constexpr std::string_view kHead = "SELECT ID FROM ", kWhere = " WHERE ",
                                      kEquals = " = ?";
    if (lookup.compare(0, kHead.size(), kHead) != 0)
        return {};
    const std::size_t where = lookup.find(kWhere, kHead.size());
    const std::size_t equals = where == std::string::npos ? where : lookup.find(kEquals, where);
    if (equals == std::string::npos)
        return {};
    const std::string table = lookup.substr(kHead.size(), where - kHead.size());
    const std::string column = lookup.substr(where + kWhere.size(), equals - where - kWhere.size());
    const std::string rest = lookup.substr(equals + kEquals.size());
    std::string upper;
    for (const char c : rest)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A further parameter, or an OR the key's condition would not bind first, keeps the
    // look-up as it is.
    if (!isName(table) || !isName(column) || !db.hasTable(table) ||
        rest.find('?') != std::string::npos || upper.find(" OR ") != std::string::npos ||
        (!rest.empty() && upper.compare(0, 5, " AND ") != 0))
        return {};
    return "SELECT " + column + ", ID FROM " + table + " WHERE " + column + " IS NOT NULL" + rest +
           " ORDER BY rowid";
}

} // namespace

std::optional<long long> BoardRestoreContext::idByLookup(const std::string &lookup,
                                                         long long number)
{
    auto it = lookedUp.find(lookup);
    if (it == lookedUp.end()) {
        const std::string whole = wholeTableLookup(db, lookup);
        if (whole.empty()) {
            const auto id = BoardSql::First(db, lookup, "ID", {number});
            return id ? std::optional<long long>(id->toInt()) : std::nullopt;
        }
        it = lookedUp.emplace(lookup, std::map<long long, long long>{}).first;
        platform::db::Statement rows = db.prepare(whole);
        while (rows.step())
            it->second.emplace(rows.column(0).toInt(), rows.column(1).toInt());
    }
    const auto found = it->second.find(number);
    return found == it->second.end() ? std::nullopt : std::optional<long long>(found->second);
}

} // namespace dbpush
