// The board restores on arbitrary bytes (a cell record and the blob area after it), into a
// scratch copy of the template with a communication card at the positions the seeds name.
#include "FuzzSupport.h"

#include "dbpush/boards/BoardRestore.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <vector>

namespace {

constexpr std::size_t kCellRecordSize = 2194;

void addCards(platform::db::Connection &db)
{
    // The cards the seeds' blobs belong to: a Frenn card at slot 2 and a serial card at slot 3.
    db.execute("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
               "idTipoScheda) VALUES (50, 1, 0, 2, 27), (20, 1, 0, 3, 18)");
    db.execute("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA) VALUES (50)");
    db.execute("INSERT INTO ParametriScheda_GruppoElkanC (ID_SCHEDA) VALUES (20)");
}

long long rows(platform::db::Connection &db)
{
    long long n = 0;
    for (const char *table : {"PROTOCOLS", "FRONTEND_101_MST", "FRONTEND_104_MST",
                              "FRONTEND_101_PSTN", "ROUTING_Elkan_Frenn_ETH", "PARMS_BIND_Elkan"})
        n += db.scalar(std::string("SELECT COUNT(*) FROM [") + table + "]").toInt();
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static fuzz::ScratchPlant plant(addCards);
    static const long long before = rows(plant.db());
    platform::db::Connection &db = plant.db();

    fuzz::Input in(data, size);
    std::vector<std::uint8_t> cell(kCellRecordSize, 0);
    const auto head = in.take(kCellRecordSize);
    std::copy(head.begin(), head.end(), cell.begin());
    const auto area = in.rest();
    dbpush::BoardRestoreContext ctx{db};
    try {
        // Each blob in a transaction of its own; one that does not hold together is rolled
        // back and reported.
        dbpush::BoardRestore::RestoreBoards(ctx, cell, area);
    } catch (const platform::Error &) {
        // Database errors end the rebuild, whose own transaction then rolls back.
    }
    fuzz::require(!db.inTransaction(), "every blob's transaction is closed");
    if (rows(db) != before)
        plant.reset();
    return 0;
}
