// The equipment of the RTU: one row of the table Equipaggiamento per card.
#include "dbpush/tables/CEquipaggiamento.h"

#include "platform/db/Transaction.h"

namespace dbpush {

CEquipaggiamento::CEquipaggiamento(platform::db::Connection &db)
    : CGenericTable(db, "[Equipaggiamento]")
{}

void CEquipaggiamento::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("Id_scheda", m_Id_scheda);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
}

bool CEquipaggiamento::OpenByKey(int cell, int)
{
    return OpenByCell(cell, "indiceCella");
}

std::int32_t CEquipaggiamento::FindCardId(int cell, int subrack, int slot)
{
    m_strFilter = "[indiceCella] = ? and [IndiceSubtelaio] = ? and [PostoCarta] = ?";
    m_filterParams = {cell, subrack, slot};
    if (!OpenOrReport(OpenType::Dynaset, {}, kNoOptions))
        return 0;
    const std::int32_t id = IsEOF() ? 0 : m_Id_scheda;
    Close();
    return id;
}

int CEquipaggiamento::CountIoCards()
{
    int count = 0;
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        if (m_idTipoScheda == 6 || m_idTipoScheda == 8 || m_idTipoScheda == 9
            || m_idTipoScheda == 13)
            ++count;
    }
    return count;
}

int CEquipaggiamento::CountRows()
{
    int count = 0;
    for (MoveFirst(); !IsEOF(); MoveNext())
        ++count;
    return count;
}

bool CEquipaggiamento::StoreCellCards(int cell, std::span<const CardRow> cards)
{
    if (!OpenOrReport(OpenType::Dynaset, {}, kNoOptions))
        return false;
    if (!CanUpdate()) {
        ShowBindingMessage("Can't UPDATE record of Equipment Configuration\n");
        Close();
        return false;
    }
    platform::db::Transaction transaction(GetDatabase());
    for (const CardRow &card : cards) {
        AddNew();
        Assign(m_IndiceCella, cell);
        Assign(m_IndiceSubtelaio, card.subrack);
        Assign(m_PostoCarta, card.slot);
        if (card.type)
            Assign(m_idTipoScheda, *card.type);
        Update();
    }
    if (cell > 1) {
        AddNew();
        Assign(m_IndiceCella, cell);
        Assign(m_IndiceSubtelaio, 0);
        Assign(m_PostoCarta, 7);
        Assign(m_idTipoScheda, 1);
        Update();
    }
    transaction.commit();
    Close();
    return true;
}

} // namespace dbpush
