// The maps the restores read once answer every number as the look-up they stand for would:
// the first row (lowest ID) of the number, of the time tag asked, with rows of no index or no
// time tag, repeated numbers and rows added after the read.
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/tables/PointRowIds.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace {

using platform::db::Value;

constexpr int kNumbers = 7;

// Number 1 twice untagged and once tagged, 2 tagged only (stored -1 and 1), 3 with no time
// tag, 4 of another IEC type, rows without a number, 6 none.
platform::db::Connection plant(const QTemporaryDir &dir)
{
    auto db = platform::db::Connection::create(dir.filePath("plant.mdb").toStdString());
    db.executeScript(
        "CREATE TABLE POINTS (ID INTEGER PRIMARY KEY AUTOINCREMENT, INDICE INTEGER, WTT INTEGER,"
        " IEC_TYPE INTEGER);"
        "INSERT INTO POINTS (ID, INDICE, WTT, IEC_TYPE) VALUES (5, 1, -1, 0), (7, 1, 0, 1),"
        " (9, 1, 0, 0), (3, 2, 1, 0), (4, 2, -1, 1), (11, 3, NULL, 0), (12, NULL, 0, 0),"
        " (13, 4, 0, 1), (2, 5, 0, 0), (1, NULL, -1, 1);"
        "CREATE VIEW QUERY_POINTS AS SELECT * FROM POINTS;");
    return db;
}

std::optional<long long> lookedUp(platform::db::Connection &db, const std::string &sql, int n)
{
    const auto id = dbpush::BoardSql::First(db, sql, "ID", {n});
    return id ? std::optional<long long>(id->toInt()) : std::nullopt;
}

TEST(LookupMaps, ALookUpReadOnceAnswersAsTheLookUp)
{
    QTemporaryDir dir;
    auto db = plant(dir);
    dbpush::BoardRestoreContext ctx{db};
    // The last three keep their statement: a view, an OR, a key that is no column.
    const char *lookups[] = {
        "SELECT ID FROM POINTS WHERE INDICE = ?",
        "SELECT ID FROM POINTS WHERE INDICE = ? AND WTT = TRUE",
        "SELECT ID FROM POINTS WHERE INDICE = ? AND WTT = FALSE",
        "SELECT ID FROM POINTS WHERE INDICE = ? AND WTT = FALSE AND IEC_TYPE = 1",
        "SELECT ID FROM QUERY_POINTS WHERE INDICE = ?",
        "SELECT ID FROM POINTS WHERE INDICE = ? AND WTT = TRUE OR IEC_TYPE = 1",
        "SELECT ID FROM POINTS WHERE INDICE + 0 = ?",
    };
    for (const char *sql : lookups)
        for (int n = 0; n < kNumbers; ++n) {
            SCOPED_TRACE(std::string(sql) + " for " + std::to_string(n));
            EXPECT_EQ(ctx.lookups.idOf(sql, n), lookedUp(db, sql, n));
        }
    // Read once per text: the texts of the table's shape are kept, the others are not.
    EXPECT_EQ(ctx.lookups.mapsRead(), 4u);
}

// The row as a recordset of the look-up shows it, every field; "none" when there is none.
std::string rowAsRun(platform::db::Connection &db, const std::string &sql, int n)
{
    platform::db::Recordset rs(db, sql, {n});
    if (rs.eof())
        return "none";
    std::string text;
    for (int i = 0; i < rs.fieldCount(); ++i)
        text += rs.fieldName(i) + "=" + rs.field(rs.fieldName(i)).toText() + ";";
    return text;
}

std::string rowRead(dbpush::BoardLookups &lookups, platform::db::Connection &db,
                    const std::string &sql, int n)
{
    const auto row = lookups.rowOf(sql, n);
    if (!row)
        return "none";
    // The field names as the recordset gives them, looked up in any case.
    platform::db::Recordset names(db, "SELECT * FROM POINTS WHERE 0");
    std::string text;
    for (int i = 0; i < names.fieldCount(); ++i) {
        std::string name = names.fieldName(i);
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        text += names.fieldName(i) + "=" + row->field(name).toText() + ";";
    }
    return text;
}

TEST(LookupMaps, ARowLookUpReadOnceGivesTheRowAsTheLookUpAlsoAfterTheRestoreWritesIt)
{
    QTemporaryDir dir;
    auto db = plant(dir);
    dbpush::BoardRestoreContext ctx{db};
    const char *lookups[] = {
        "SELECT * FROM POINTS WHERE INDICE = ?",
        "SELECT * FROM POINTS WHERE INDICE = ? AND WTT = TRUE",
        "SELECT * FROM POINTS WHERE INDICE = ? AND IEC_TYPE = 1",
        "SELECT * FROM QUERY_POINTS WHERE INDICE = ?", // run as it is
    };
    const auto expectAsTheLookUps = [&] {
        for (const char *sql : lookups)
            for (int n = 0; n < kNumbers; ++n) {
                SCOPED_TRACE(std::string(sql) + " for " + std::to_string(n));
                EXPECT_EQ(rowRead(ctx.lookups, db, sql, n), rowAsRun(db, sql, n));
            }
    };
    expectAsTheLookUps();
    // The restore writes a value of a kept row: every look-up of the table shows it.
    db.execute("UPDATE POINTS SET WTT = 0, IEC_TYPE = 9 WHERE ID = 5");
    ctx.lookups.setValue("points", 5, "wtt", 0);
    ctx.lookups.setValue("POINTS", 5, "IEC_TYPE", 9);
    EXPECT_EQ(ctx.lookups.rowOf(lookups[0], 1)->integer("IEC_TYPE"), 9);
    EXPECT_EQ(rowRead(ctx.lookups, db, lookups[0], 1), rowAsRun(db, lookups[0], 1));
    EXPECT_EQ(ctx.lookups.mapsRead(), 3u);
}

TEST(LookupMaps, PointRowIdsAnswerAsTheLookUpAlsoAfterRowsAdded)
{
    QTemporaryDir dir;
    auto db = plant(dir);
    dbpush::PointRowIds ids(db, "POINTS", "INDICE");
    const auto expectAsTheLookUps = [&] {
        for (int n = 0; n < kNumbers; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(ids.idOf(n),
                      lookedUp(db, "SELECT ID FROM POINTS WHERE INDICE = ?", n).value_or(0));
            EXPECT_EQ(
                ids.idOf(n, true),
                lookedUp(db, "SELECT ID FROM POINTS WHERE INDICE = ? AND WTT <> 0", n).value_or(0));
            EXPECT_EQ(
                ids.idOf(n, false),
                lookedUp(db, "SELECT ID FROM POINTS WHERE INDICE = ? AND WTT = 0", n).value_or(0));
        }
    };
    expectAsTheLookUps();
    // Rows the restore writes after the read: a new number, a new tag of a known one, and a
    // repeat that must not take the first place.
    for (const auto &[index, wtt] : {std::pair{6, false}, {3, true}, {1, false}}) {
        db.execute("INSERT INTO POINTS (INDICE, WTT, IEC_TYPE) VALUES (?, ?, 0)", {index, wtt});
        ids.add(index, wtt, db.lastInsertId());
    }
    expectAsTheLookUps();
}

} // namespace
