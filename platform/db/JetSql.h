// The Jet conventions the programs' SQL relies on, applied before SQLite sees a statement,
// and the few schema helpers that keep those conventions in one place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

// Declared type of a Yes/No column in the plant database.
inline constexpr std::string_view kYesNoType = "YESNO";

// True for a declared type that means a Yes/No column (YESNO, BIT, BOOLEAN, BOOL, LOGICAL).
bool isYesNoType(std::string_view declaredType);

// True/False literals become -1/0 and "DELETE * FROM" becomes "DELETE FROM"; quoted strings,
// quoted or bracketed identifiers, comments and parameter names are left as they are.
std::string translateJetSql(std::string_view sql);

// A table or column name as an SQL identifier: "name" with inner quotes doubled.
std::string quoteName(std::string_view name);

// Triggers that store any non-zero value written to the Yes/No columns as -1 and the text
// "False" as 0, whether it comes from SQL text, a bound value or a check box's "1".
std::string yesNoTriggersSql(std::string_view table, const std::vector<std::string> &yesNoColumns);

} // namespace platform::db
