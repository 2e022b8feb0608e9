// Base of the bindings that their users open by a key: the parameter tables, the equipment,
// the cell and card parameter tables and two queries.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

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
