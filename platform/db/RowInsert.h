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

} // namespace platform::db
