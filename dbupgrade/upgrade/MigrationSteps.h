// The version chain's migration steps as data: each a fixed list of rows run in order.
#pragma once

#include "dbupgrade/upgrade/SchemaEditing.h"

#include <vector>

namespace dbupgrade {

enum class RowKind {
    Add,           // AddTemplateField (table, field)
    Retype,        // RetypeTemplateField (table, field)
    RetypeIndexed, // RetypeIndexedTemplateField (table, field)
    CreateTable,   // CopyTemplateTable (table)
    Sql            // a fixed statement run on the plant
};

struct StepRow
{
    RowKind kind;
    const char *table; // empty for Sql
    const char *text;  // the field, or the statement
};

// The rows of the step from version 260 to 266; for 267, the rows of its schema phase, which
// runs after the step's checks. Empty for any other version.
const std::vector<StepRow> &StepRows(int fromVersion);
void RunStepRows(Databases &db, const std::vector<StepRow> &rows);

} // namespace dbupgrade
