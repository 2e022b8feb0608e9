// Restoring blobs into a second plant made from the template, holding what the rebuild has
// restored before the boards: the cards, the point rows and the card parameter rows.
#pragma once

#include "BoardFixture.h"

#include "dbpush/boards/BoardRestore.h"
#include "dbpush/boards/BoardRestoreContext.h"

namespace boards_test {

struct Rebuilt
{
    std::unique_ptr<platform::db::Connection> db;
    std::unique_ptr<dbpush::BoardRestoreContext> ctx;
};

inline const char *const kCopiedTables[] = {
    "SINGLEPOINTINFORMATION",  "DOUBLEPOINTINFORMATION", "BITSTRING32BIT",
    "STEPPOSITIONINFORMATION", "INTEGRATEDTOTALS",       "MEASUREDNORMALIZEDVALUE",
    "MeasuredFloatingValue",   "EVENTOFPROTECTIONEQUIP", "SINGLECOMMAND",
    "DOUBLECOMMAND",           "REGULATINGSTEPCOMMAND",  "SETPOINTCOMMAND",
    "BITSTRING32BIT_OUTPUT"};

// A fresh plant with the source plant's cards and points; card parameter rows without commands.
inline Rebuilt rebuiltPlant(BoardFixture &f, const std::string &name = "rebuilt.mdb")
{
    Rebuilt r;
    const std::string path = f.newPlant(name);
    r.db = std::make_unique<platform::db::Connection>(platform::db::Connection::open(path));
    auto &db = *r.db;
    db.execute("ATTACH DATABASE ? AS src", {(f.dir() / "plant.mdb").string()});
    db.execute("DELETE FROM Equipaggiamento");
    db.execute("INSERT INTO Equipaggiamento SELECT * FROM src.Equipaggiamento");
    for (const char *t : kCopiedTables)
        db.execute(std::string("INSERT INTO [") + t + "] SELECT * FROM src.[" + t + "]");
    for (const char *t : {"ParametriScheda_GruppoElkanC", "ParametriScheda_GruppoFrennETH"})
        db.execute(std::string("INSERT INTO [") + t + "] (ID_SCHEDA) SELECT ID_SCHEDA FROM src.[" +
                   t + "]");
    db.execute("DETACH DATABASE src");
    r.ctx = std::make_unique<dbpush::BoardRestoreContext>(dbpush::BoardRestoreContext{db});
    return r;
}

// A cell record whose entry n is (kind, position) with blob index blob.
struct CellEntry
{
    int kind, position, blob;
};
inline Bytes cellRecord(std::initializer_list<CellEntry> entries)
{
    Bytes rec(2194, 0);
    rec[9] = 84;
    std::size_t n = 0;
    for (const CellEntry &e : entries) {
        rec[10 + 2 * n] = static_cast<std::uint8_t>(e.kind);
        rec[11 + 2 * n] = static_cast<std::uint8_t>(e.position);
        rec[178 + 24 * n] = static_cast<std::uint8_t>(e.blob);
        ++n;
    }
    return rec;
}

inline long long count(platform::db::Connection &db, const std::string &sql)
{
    return db.scalar(sql).toInt();
}

} // namespace boards_test
