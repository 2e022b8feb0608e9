// A plant row reads alike over a recordset and over a stepped statement: the same values, Null
// as 0 / "" / false, names without regard to case, and a missing column refused.
#include "TestDatabase.h"

#include "dbpush/tables/PlantRow.h"
#include "platform/core/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using dbpush::PlantRow;
using dbpush::test::TestDatabase;

namespace {

const char *kRows = R"(
CREATE TABLE P (N INTEGER, R REAL, T TEXT, B INTEGER, Yes TEXT);
INSERT INTO P VALUES (-7, 2.75, 'abc', -1, 'True');
INSERT INTO P VALUES (NULL, NULL, NULL, NULL, NULL);
INSERT INTO P VALUES ('65535', -0.5, '', 0, 'False');
)";

struct Expected
{
    std::int32_t n;
    double r;
    std::string t;
    bool b, yes;
};

// Row by row as the compile reads them.
const Expected kExpected[] = {
    {-7, 2.75, "abc", true, true},
    {0, 0.0, "", false, false},
    {65535, -0.5, "", false, false},
};

void check(const PlantRow &row, const Expected &e)
{
    EXPECT_EQ(row.integer("N"), e.n);
    EXPECT_DOUBLE_EQ(row.number("r"), e.r);
    EXPECT_FLOAT_EQ(row.real("R"), static_cast<float>(e.r));
    EXPECT_EQ(row.text("t"), e.t);
    EXPECT_EQ(row.flag("B"), e.b);
    EXPECT_EQ(row.flag("YES"), e.yes);
    EXPECT_THROW(row.integer("Missing"), platform::DbError);
}

TEST(PlantRow, ReadsARecordsetAndAStatementAlike)
{
    TestDatabase db = TestDatabase::fixture(kRows);
    {
        SCOPED_TRACE("recordset");
        platform::db::Recordset rs(db.conn(), "SELECT * FROM P ORDER BY rowid");
        const PlantRow row(rs);
        std::size_t i = 0;
        for (; !rs.eof(); rs.moveNext(), ++i) {
            SCOPED_TRACE(i);
            ASSERT_LT(i, std::size(kExpected));
            check(row, kExpected[i]);
        }
        EXPECT_EQ(i, std::size(kExpected));
    }
    {
        SCOPED_TRACE("statement");
        platform::db::Statement s = db.conn().prepare("SELECT * FROM P ORDER BY rowid");
        const PlantRow row(s);
        std::size_t i = 0;
        for (; s.step(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_LT(i, std::size(kExpected));
            check(row, kExpected[i]);
        }
        EXPECT_EQ(i, std::size(kExpected));
    }
}

} // namespace
