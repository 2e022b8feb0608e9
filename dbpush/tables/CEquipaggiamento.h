// The equipment of the RTU: one row of the table Equipaggiamento per card.
#pragma once

#include "dbpush/tables/CGenericTable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace dbpush {

class CEquipaggiamento : public CGenericTable
{
public:
    explicit CEquipaggiamento(platform::db::Connection &db);

    std::int32_t m_Id_scheda = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;

    // One cell's cards (every cell's for -1), read-only; true when there is a card.
    bool OpenByKey(int cell, int option) override;
    // Id_scheda of the card at that position; 0 when there is none or on a database error.
    std::int32_t FindCardId(int cell, int subrack, int slot);
    // Input/output cards of the open recordset (card types 6, 8, 9 and 13); leaves it at EOF.
    int CountIoCards();
    int CountRows();
    // A card as the rebuild adds it; without a type the row takes the column's default.
    struct CardRow
    {
        int subrack = 0;
        int slot = 0;
        std::optional<std::int32_t> type;
    };
    // Adds the cards of one cell, in order; a cell after the first also gets its CPU card.
    bool StoreCellCards(int cell, std::span<const CardRow> cards);

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
