// The one way a program adds a row: names quoted by the db layer, every value bound, and the
// row checked as written, also where a saved query's INSTEAD OF trigger does the writing.
#pragma once

#include "platform/db/Value.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::db {

class Connection;

// Columns of a row to add: names of the program's own, values bound. Columns not listed take
// their defaults.
using ColumnValues = std::vector<std::pair<std::string, Value>>;

// Inserts the row into a table or a written-through saved query and gives the connection's
// last rowid (the AutoNumber ID where the table has one). DbError "the insert added no row"
// when nothing was written, as when a view's trigger skips the row; the database's error
// otherwise.
long long insertRow(Connection &db, std::string_view table, const ColumnValues &columns);

// The rows one insert wrote into base tables, in the order written: through a saved query, the
// rows its trigger wrote, whose keys the connection's last rowid does not show.
struct WrittenRows
{
    std::vector<std::pair<std::string, long long>> rows; // table as the schema spells it, rowid

    // Rowid of the first row written into that table (compared without regard to case); 0 when
    // none was.
    long long rowidIn(std::string_view table) const;
};

// insertRow, also giving every row it wrote.
WrittenRows insertRowWritten(Connection &db, std::string_view table, const ColumnValues &columns);

} // namespace platform::db
