// The equipment of the RTU: one row of the table Equipaggiamento per card.
#include "dbpush/tables/CEquipaggiamento.h"

#include "dbpush/tables/ImageFields.h"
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

namespace {

constexpr int kCardEntries = 84;
constexpr std::size_t kDescriptorSize = 24;

// The compile's single card position for a subrack and slot, taken apart again.
int subrackOfPosition(int position)
{
    if (position <= 6 || position == 218 || position == 219)
        return 0;
    return (position + 7) / 14;
}

int slotOfPosition(int position)
{
    if (position == 218)
        return 7;
    if (position == 219)
        return 8;
    if (position <= 6)
        return position;
    return (position - 7) % 14;
}

} // namespace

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

bool CEquipaggiamento::StoreCellCards(int cell, std::span<const std::uint8_t> cardTable,
                                      std::span<const std::uint8_t> descriptors)
{
    using namespace image;
    requireSize(cardTable, kCardEntries * 2, "CardTable");
    requireSize(descriptors, kCardEntries * kDescriptorSize, "CardDescriptors");
    if (!OpenOrReport(OpenType::Dynaset, {}, kNoOptions))
        return false;
    if (!CanUpdate()) {
        ShowBindingMessage("Can't UPDATE record of Equipment Configuration\n");
        Close();
        return false;
    }
    platform::db::Transaction transaction(GetDatabase());
    for (int i = 0; i < kCardEntries; ++i) {
        const std::uint8_t code = u8At(cardTable, 2 * i, "CardCode");
        if (code == 0)
            continue;
        const int position = u8At(cardTable, 2 * i + 1, "CardPosition");
        const int subrack = subrackOfPosition(position);
        const int slot = slotOfPosition(position);
        AddNew();
        Assign(m_IndiceCella, cell);
        Assign(m_IndiceSubtelaio, subrack);
        Assign(m_PostoCarta, slot);
        switch (code) {
        case 8: {
            // One card code for the three pole kinds; the descriptor tells them apart.
            const std::uint8_t flags = u8At(descriptors, i * kDescriptorSize, "CardFlags");
            if (flags & 0x40)
                Assign(m_idTipoScheda, 8);
            else if (flags & 0x20)
                Assign(m_idTipoScheda, 15);
            else if (flags & 0x10)
                Assign(m_idTipoScheda, 16);
            break;
        }
        case 21:
            Assign(m_idTipoScheda, 26);
            break;
        case 22:
            Assign(m_idTipoScheda, 27);
            break;
        case 23:
            Assign(m_idTipoScheda, 28);
            break;
        case 26:
            Assign(m_idTipoScheda, 41);
            break;
        default:
            Assign(m_idTipoScheda, code);
            break;
        }
        Update();
        if (code == 18 || code == 24) {
            // These cards take the next slot too, with a card of type 22.
            AddNew();
            Assign(m_IndiceCella, cell);
            Assign(m_IndiceSubtelaio, subrack);
            Assign(m_idTipoScheda, 22);
            Assign(m_PostoCarta, slot + 1);
            Update();
        }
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
