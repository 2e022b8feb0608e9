// Base of the bindings that their users open by a key: the parameter tables, the equipment,
// the cell and card parameter tables and two queries.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <functional>

namespace dbpush {

class CGenericTable : public CDaoRecordset
{
public:
    using CDaoRecordset::CDaoRecordset;

    // Opens the binding for its user; false when the open failed (after its warning box) or
    // the key was refused. Key -1 stands for all rows where a binding accepts it.
    virtual bool OpenByKey(int key, int option) = 0;
    // Deletes every row of the open, updatable recordset.
    virtual bool DeleteAll();

    // The rebuild's stores: fill gives the new row's members with Assign. Both are false, after
    // their message, when the table would not open or take rows.
    // Replaces the only row of a one-row table in one transaction; a refusal given is shown
    // once the table is open, and nothing is stored.
    bool ReplaceOnlyRow(const char *cannotUpdate, const std::function<void()> &fill,
                        const char *refusal = nullptr);
    // Adds one row.
    bool AddOneRow(const char *cannotUpdate, const std::function<void()> &fill);

protected:
    // The keyed opens shared by the bindings; each is true exactly when a row was found and
    // leaves the recordset on it.
    // The whole table, read-only; key and option play no part.
    bool OpenWholeTable();
    // A read-only dynaset of one cell's rows (all cells for -1), filtered on column.
    bool OpenByCell(int cell, const char *column);
    // A read-only dynaset of one card's row; card -1 is refused before anything is opened.
    bool OpenByCard(int card, const char *column);
};

} // namespace dbpush
