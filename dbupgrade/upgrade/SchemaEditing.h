// Schema edits that take every definition from the template: a migration step names only the
// table and the field, the template holds the type, the default and the indexes.
#pragma once

#include <string_view>

namespace platform::db {
class Connection;
}

namespace dbupgrade {

// The two databases of one upgrade: the template is only read.
struct Databases
{
    platform::db::Connection &tmpl;
    platform::db::Connection &plant;
};

// Adds the template's field to the plant table. A field the plant has already is left as it is,
// values included. Existing rows of a new numeric (Byte, Integer, Long) or Yes/No field take
// the template's default; those of any other type stay empty.
void AddTemplateField(Databases &db, std::string_view table, std::string_view field);
// Gives an existing plant field the template's type and default; every row keeps its value,
// converted to the new type.
void RetypeTemplateField(Databases &db, std::string_view table, std::string_view field);
// The same for a field that carries an index named like it: the plant's index is dropped and
// the template's, when it has one, created afterwards.
void RetypeIndexedTemplateField(Databases &db, std::string_view table, std::string_view field);
// Creates a table the plant lacks with the template's fields, indexes and triggers, without
// rows. False, with nothing changed, when the plant has the table.
bool CopyTemplateTable(Databases &db, std::string_view table);
// Re-creates the template's saved query (a view, with its write triggers) in the plant,
// replacing a plant query of that name.
void CopyTemplateQueryDef(Databases &db, std::string_view name);
// PROTVERS of the general parameters; 1 when it cannot be read.
int ReadProtocolVersion(platform::db::Connection &plant);

} // namespace dbupgrade
