// The equipment of the RTU: one row of the table Equipaggiamento per card.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

// One card's row.
class CEquipaggiamento
{
public:
    std::int32_t m_Id_scheda = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;

    // Reads one cell's cards (every cell's for -1) into `cards`, in table order; true when
    // there is a card. A database error is shown as a warning and gives false.
    static bool OpenByKey(platform::db::Connection &db, int cell,
                          std::vector<CEquipaggiamento> &cards);
    // Id_scheda of the card at that position; 0 when there is none or on a database error
    // (after its warning).
    static std::int32_t FindCardId(platform::db::Connection &db, int cell, int subrack, int slot);
    // Input/output cards among `cards` (card types 6, 8, 9 and 13), and all of them.
    static int CountIoCards(std::span<const CEquipaggiamento> cards);
    static int CountRows(std::span<const CEquipaggiamento> cards);

    // A card as the rebuild adds it; without a type the row takes the column's default.
    struct CardRow
    {
        int subrack = 0;
        int slot = 0;
        std::optional<std::int32_t> type;
    };
    // Adds the cards of one cell, in order, in one transaction; a cell after the first also
    // gets its CPU card. False after its message when the table is missing, cannot take rows
    // or refuses one (nothing is stored then).
    static bool StoreCellCards(platform::db::Connection &db, int cell,
                               std::span<const CardRow> cards);
};

} // namespace dbpush
