// The equipment of the RTU: one row of the table Equipaggiamento per card.
#include "dbpush/tables/CEquipaggiamento.h"

#include "dbpush/tables/PlantTable.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <string>

namespace dbpush {

namespace {

constexpr const char *kTable = "Equipaggiamento";

CEquipaggiamento cardOf(const PlantRow &row)
{
    CEquipaggiamento card;
    card.m_Id_scheda = row.integer("Id_scheda");
    card.m_IndiceCella = row.integer("IndiceCella");
    card.m_IndiceSubtelaio = row.integer("IndiceSubtelaio");
    card.m_idTipoScheda = row.integer("idTipoScheda");
    card.m_PostoCarta = row.integer("PostoCarta");
    return card;
}

constexpr const char *kSelect = "SELECT [Id_scheda], [IndiceCella], [IndiceSubtelaio], "
                                "[idTipoScheda], [PostoCarta] FROM [Equipaggiamento]";

} // namespace

bool CEquipaggiamento::OpenByKey(platform::db::Connection &db, int cell,
                                 std::vector<CEquipaggiamento> &cards)
{
    cards.clear();
    std::string sql = kSelect;
    std::vector<platform::db::Value> params;
    if (cell != -1) {
        sql += " WHERE [indiceCella] = ?";
        params.emplace_back(cell);
    }
    // Table order: the cell record lists the cards as the table holds them.
    sql += " ORDER BY rowid";
    const bool read =
        ReadPlantRows(db, sql, params, [&](const PlantRow &row) { cards.push_back(cardOf(row)); });
    return read && !cards.empty();
}

std::int32_t CEquipaggiamento::FindCardId(platform::db::Connection &db, int cell, int subrack,
                                          int slot)
{
    std::int32_t id = 0;
    ReadPlantRows(db,
                  std::string(kSelect) +
                      " WHERE [indiceCella] = ? AND [IndiceSubtelaio] = ? AND [PostoCarta] = ?"
                      " ORDER BY rowid LIMIT 1",
                  {cell, subrack, slot},
                  [&](const PlantRow &row) { id = cardOf(row).m_Id_scheda; });
    return id;
}

int CEquipaggiamento::CountIoCards(std::span<const CEquipaggiamento> cards)
{
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const auto &c) {
        return c.m_idTipoScheda == 6 || c.m_idTipoScheda == 8 || c.m_idTipoScheda == 9 ||
               c.m_idTipoScheda == 13;
    }));
}

int CEquipaggiamento::CountRows(std::span<const CEquipaggiamento> cards)
{
    return static_cast<int>(cards.size());
}

bool CEquipaggiamento::StoreCellCards(platform::db::Connection &db, int cell,
                                      std::span<const CardRow> cards)
{
    if (!CanStoreInto(db, kTable, "Can't UPDATE record of Equipment Configuration\n"))
        return false;
    try {
        platform::db::Transaction transaction(db);
        for (const CardRow &card : cards) {
            RestoreRow row{{"IndiceCella", cell},
                           {"IndiceSubtelaio", card.subrack},
                           {"PostoCarta", card.slot}};
            if (card.type)
                row.emplace_back("idTipoScheda", *card.type);
            platform::db::insertRow(db, kTable, row);
        }
        if (cell > 1) {
            // A further cell's own CPU card: type 1 in rack 0, slot 7.
            platform::db::insertRow(db, kTable,
                              {{"IndiceCella", cell},
                               {"IndiceSubtelaio", 0},
                               {"PostoCarta", 7},
                               {"idTipoScheda", 1}});
        }
        transaction.commit();
        return true;
    } catch (const platform::DbError &e) {
        ReportDaoError(e);
        return false;
    }
}

} // namespace dbpush
