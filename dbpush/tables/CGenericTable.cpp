// The keyed opens and the delete-all shared by the keyed bindings.
#include "dbpush/tables/CGenericTable.h"

#include "platform/db/Transaction.h"

namespace dbpush {

bool CGenericTable::DeleteAll()
{
    MoveFirst();
    while (!IsEOF()) {
        Delete();
        MoveNext();
    }
    return true;
}

bool CGenericTable::OpenWholeTable()
{
    return OpenOrReport(OpenType::Table, {}, kReadOnly) && !IsEOF();
}

namespace {

void setKeyFilter(CDaoRecordset &rs, const char *column, int key)
{
    rs.m_strFilter = std::string("[") + column + "] = ?";
    rs.m_filterParams = {key};
}

} // namespace

bool CGenericTable::OpenByCell(int cell, const char *column)
{
    if (cell != -1)
        setKeyFilter(*this, column, cell);
    return OpenOrReport(OpenType::Dynaset, {}, kReadOnly) && !IsEOF();
}

bool CGenericTable::OpenByCard(int card, const char *column)
{
    if (card == -1)
        return false;
    setKeyFilter(*this, column, card);
    return OpenOrReport(OpenType::Dynaset, {}, kReadOnly) && !IsEOF();
}

bool CGenericTable::ReplaceOnlyRow(const char *cannotUpdate, const std::function<void()> &fill,
                                   const char *refusal)
{
    if (!OpenOrReport(OpenType::Table, {}, kNoOptions))
        return false;
    if (refusal) {
        ShowBindingMessage(refusal);
        Close();
        return false;
    }
    if (!CanUpdate()) {
        ShowBindingMessage(cannotUpdate);
        Close();
        return false;
    }
    platform::db::Transaction transaction(GetDatabase());
    if (!IsEOF())
        DeleteAll();
    AddNew();
    fill();
    Update();
    transaction.commit();
    Close();
    return true;
}

bool CGenericTable::AddOneRow(const char *cannotUpdate, const std::function<void()> &fill)
{
    if (!OpenOrReport(OpenType::Dynaset, {}, kNoOptions))
        return false;
    if (!CanUpdate()) {
        ShowBindingMessage(cannotUpdate);
        Close();
        return false;
    }
    AddNew();
    fill();
    Update();
    Close();
    return true;
}

} // namespace dbpush
