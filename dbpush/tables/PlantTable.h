// Reading and writing plant tables by column name: the one way dbpush reads the plant, and the
// rows the rebuild writes, with every value bound.
#pragma once

#include "dbpush/tables/PlantRow.h"
#include "platform/db/RowInsert.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class DbError;
}
namespace platform::db {
class Connection;
}

namespace dbpush {

// A row to write: the column names are the program's own, every value is bound. Columns not
// listed take their defaults.
using RestoreRow = platform::db::ColumnValues;

// Runs sql (a SELECT of the columns read, '?' taking params in order) and gives each row to
// `each`. A database error, a missing column included, is shown as a warning with the
// database's message and gives false; rows given before it stay given.
bool ReadPlantRows(platform::db::Connection &db, std::string_view sql,
                   const std::vector<platform::db::Value> &params,
                   const std::function<void(const PlantRow &)> &each);
// The same for the first row only: true when there was one, false when there was none or after
// the warning of a database error (`failed`, where given, tells the two apart).
bool ReadFirstRow(platform::db::Connection &db, std::string_view sql,
                  const std::vector<platform::db::Value> &params,
                  const std::function<void(const PlantRow &)> &each, bool *failed = nullptr);

// Whether rows can be added to `table`: a base table, or a saved query the template gave an
// INSTEAD OF INSERT trigger.
bool CanAddRows(platform::db::Connection &db, const std::string &table);

// The rebuild's stores. Both are false after a message: the database's warning when the table
// is missing or refuses the row, `cannotUpdate` when it cannot take rows, `refusal` (when
// given, once the table is known to exist); nothing is stored then.
// Replaces every row of a one-row table by `row`, in one transaction.
bool ReplaceOnlyRow(platform::db::Connection &db, const std::string &table, const RestoreRow &row,
                    const char *cannotUpdate, const char *refusal = nullptr);
// Adds one row.
bool AddOneRow(platform::db::Connection &db, const std::string &table, const RestoreRow &row,
               const char *cannotUpdate);

// The checks of a store that writes rows itself: false, after its message, when the table is
// missing (the database's warning) or cannot take rows (`cannotUpdate`).
bool CanStoreInto(platform::db::Connection &db, const std::string &table, const char *cannotUpdate);

// Sets a member of a row the rebuild writes and lists its column with the member's value as
// the member's type holds it (a bool as -1/0); a column set again keeps its last value. The
// row names exactly the columns given, the others keep their defaults.
template <class Member, class V>
void AssignColumn(RestoreRow &row, const char *column, Member &member, const V &value)
{
    member = static_cast<Member>(value);
    for (auto &[name, held] : row)
        if (name == column) {
            held = platform::db::Value(member);
            return;
        }
    row.emplace_back(column, platform::db::Value(member));
}

// The warning a plant read or store gives for a database error, and its plain messages:
// notices, which the program's edge shows (a message box in the GUI programs).
void ReportDaoError(const platform::DbError &error);
void ShowBindingMessage(const char *text);

} // namespace dbpush
