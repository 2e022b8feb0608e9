// The IEC_ADDR_LIST rows as the compile reads them: in the database's order of (ID_PT, CENTRO),
// rows of one key in table order (the later one wins in the maps), whatever order the rows were
// written in and whatever the keys hold.
#include "dbpush/compiler/PlantReader.h"

#include "PlantFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace dbpush;
using testing_plant::PlantFixture;

namespace {

struct Case
{
    const char *name;
    // (ID_PT, CENTRO, IEC_ADDR) in the order written.
    std::vector<std::vector<platform::db::Value>> rows;
};

TEST(IecAddrRows, ComeInKeyOrderThenTableOrder)
{
    using platform::db::Value;
    const Case cases[] = {
        {"already in order", {{1, 0, 11}, {1, 1, 12}, {2, 0, 21}}},
        {"written backwards", {{3, 1, 31}, {3, 0, 30}, {2, 5, 25}, {1, 0, 10}}},
        {"repeated keys keep their table order",
         {{2, 0, 201}, {1, 0, 101}, {2, 0, 202}, {1, 0, 102}, {2, 0, 203}}},
        {"negative and large keys", {{5000000000LL, 0, 1}, {-4, 2, 2}, {7, -1, 3}, {-4, 1, 4}}},
        // Keys that are no integers: null first, then numbers, then text, as the database
        // orders values.
        {"a null key", {{4, 0, 40}, {Value(), 0, 99}, {2, 0, 20}}},
        {"a fractional key", {{2, 0, 20}, {1.5, 0, 15}, {2, Value(), 21}, {1, 0, 10}}},
        {"a text key", {{"7", 0, 70}, {9, 0, 90}, {"x", 1, 1}, {3, 0, 30}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        auto db = platform::db::Connection::open(plant.path());
        for (const auto &r : c.rows)
            db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR) VALUES (?, ?, ?)", r);

        std::vector<long long> expected;
        platform::db::Statement order =
            db.prepare("SELECT rowid FROM IEC_ADDR_LIST ORDER BY ID_PT, CENTRO, rowid");
        while (order.step())
            expected.push_back(order.column(0).toInt());

        const std::vector<IecAddrRow> rows = PlantReader(db).iecAddrRows();
        std::vector<long long> got;
        for (const IecAddrRow &r : rows)
            got.push_back(r.rowid);
        EXPECT_EQ(got, expected);
        // Each row keeps its own columns through the sort.
        for (const IecAddrRow &r : rows) {
            const auto &written = c.rows.at(static_cast<std::size_t>(r.rowid - 1));
            EXPECT_EQ(r.iecAddr, written[2].toInt()) << "rowid " << r.rowid;
        }
    }
}

} // namespace

namespace {

// The points the Marlux card carries, each by the point index of its row: they get their
// numbers without IEC_ADDR_LIST rows. An integrated total too, though no editor makes one (a
// rebuilt or converted plant holds it); a BRIX row names no Marlux point.
TEST(MarluxPointIds, EveryMarluxTableNamesItsPoint)
{
    PlantFixture plant;
    auto db = platform::db::Connection::open(plant.path());
    struct Row
    {
        const char *points, *index, *detail;
        int value;
    };
    const Row rows[] = {
        {"SINGLEPOINTINFORMATION", "INDICESPI", "MARLUX_M_SP", 501},
        {"DOUBLEPOINTINFORMATION", "INDICEDPI", "MARLUX_M_DP", 502},
        {"MEASUREDNORMALIZEDVALUE", "INDICEMNV", "MARLUX_M_ME", 503},
        {"INTEGRATEDTOTALS", "INDICEIT", "MARLUX_M_IT", 504},
        {"SINGLECOMMAND", "INDICESC", "MARLUX_C_SC", 505},
        {"DOUBLECOMMAND", "INDICEDC", "MARLUX_C_DC", 506},
        {"SETPOINTCOMMAND", "INDICESPC", "MARLUX_C_SE", 507},
        {"INTEGRATEDTOTALS", "INDICEIT", "BRIX_M_IT", 508},
    };
    for (const Row &r : rows) {
        db.execute(std::string("INSERT INTO ") + r.points + " (" + r.index + ") VALUES (?)",
                   {r.value});
        db.execute(std::string("INSERT INTO ") + r.detail +
                       " (ID_PT, ID_LINEA, SLAVE_ADDR) SELECT MAX(ID), 1, 5 FROM " + r.points,
                   {});
    }
    std::vector<std::int32_t> ids = PlantReader(db).marluxPointIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{501, 502, 503, 504, 505, 506, 507}));
}

} // namespace
