// After the last migration step: the template's saved queries into the plant, the template's
// column defaults, indexes and triggers onto the tables the plant has, then the check of what
// still differs, written to the upgrade log.
#pragma once

#include "dbupgrade/upgrade/SchemaEditing.h"

#include <string_view>

namespace platform::db {
struct IndexInfo;
}

namespace dbupgrade {

class UpgradeLog;

// Every saved query of the template, re-created in the plant in the template's order.
void CopyTemplateQueryDefs(Databases &db);
// Brings each plant table the template's column defaults, indexes and triggers. An item that
// cannot be brought (a unique index the rows break) is left as it was, table by table; the
// comparison then reports it.
void AlignWithTemplate(Databases &db);
// True when the plant holds every table, field (with the template's type and default), index
// and trigger of the template; every difference is logged. A table that cannot be compared
// counts as a difference.
bool CompareWithTemplate(Databases &db, UpgradeLog &log);
bool CompareTableWithTemplate(Databases &db, UpgradeLog &log, std::string_view table);
// True when the plant's index holds every field of the template's, names compared exactly.
bool CompareIndexFields(UpgradeLog &log, std::string_view table,
                        const platform::db::IndexInfo &templateIndex,
                        const platform::db::IndexInfo &plantIndex);

} // namespace dbupgrade
