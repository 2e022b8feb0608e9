// Base of every typed binding of the plant database: one member per column, bound by name,
// filled row by row as the recordset moves, and written back column by column.
#pragma once

#include "dbpush/tables/FieldExchange.h"
#include "dbpush/tables/PlantTable.h"
#include "platform/db/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DbError;
}
namespace platform::db {
class Connection;
}

namespace dbpush {

// Table opens a base table as such; Dynaset opens any table, saved query or SELECT.
enum class OpenType { Dynaset, Table };

// Open options: none, or read-only.
constexpr int kNoOptions = 0;
constexpr int kReadOnly = 1;

class CDaoRecordset
{
public:
    // defaultSql is the bracketed table or saved-query name, or a SELECT statement.
    CDaoRecordset(platform::db::Connection &db, std::string defaultSql);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset &) = delete;
    CDaoRecordset &operator=(const CDaoRecordset &) = delete;

    // Opens sql (the default SQL when empty) with m_strFilter as its WHERE condition and moves
    // to the first row. Throws platform::DbError on a database error, also when the source
    // lacks a bound column.
    void Open(OpenType type = OpenType::Dynaset, std::string_view sql = {},
              int options = kNoOptions);
    void Close();
    bool IsOpen() const;
    bool IsEOF() const;
    void MoveFirst();
    void MoveNext();
    // Rows of the open recordset.
    long GetRecordCount() const;

    // False when opened read-only or when the source cannot be written through.
    bool CanUpdate() const;
    // AddNew resets the members to their construction values; Update then writes only the
    // members that changed or were given with Assign, so the rest take the column defaults.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    // Deletes the current row; MoveNext goes on with the row after it.
    void Delete();

    // Sets a bound member and marks it for the next Update even when the value is unchanged.
    template<class Member, class V>
    void Assign(Member &member, const V &value)
    {
        member = static_cast<Member>(value);
        SetFieldDirty(&member);
    }
    void SetFieldDirty(const void *member);

    int GetFieldCount() const;
    std::vector<BoundField> GetBoundFields() const;
    const std::string &GetDefaultSQL() const;
    OpenType GetDefaultType() const { return OpenType::Dynaset; }
    platform::db::Connection &GetDatabase() const;

    // Condition of the next Open of a dynaset, as the binding's own operations set it; its
    // '?' placeholders take m_filterParams in order.
    std::string m_strFilter;
    std::vector<platform::db::Value> m_filterParams;

protected:
    virtual void DoFieldExchange(FieldExchange &fx) = 0;

    // Open as a binding's own operations do: a database error is shown in a warning box with
    // the database's message and gives false.
    bool OpenOrReport(OpenType type, std::string_view sql, int options);

private:
    struct Private;
    Private &collected() const;
    void load();

    std::unique_ptr<Private> d;
};


} // namespace dbpush
