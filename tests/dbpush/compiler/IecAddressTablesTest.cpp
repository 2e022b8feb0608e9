// The IEC address table (nine columns of six-byte rows by running point number) and the
// little-endian dataset table, from the maps and from a compiled fixture plant.
#include "dbpush/compiler/IecAddressTables.h"
#include "dbpush/compiler/LogicBlock.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/PlantProblems.h"

#include "CompiledPlant.h"
#include "ImageBytes.h"
#include "PlantFixture.h"

#include "platform/bytes/ByteWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dbpush;
using namespace testing_image;
using namespace testing_plant;

namespace {

const std::string kZeroRow = "00 00 00 00 00 00 ";

// Points ID_PT 7, 12 and 40 get the numbers 1, 2 and 3.
const std::vector<IecAddrRow> kRows{
    // centro, iecAddr, commAddr, automIndx, idPt
    {0, 100, 1, 5, 7},  {2, 102, 70000, 5, 7},  {1, 200, 2, 6, 12},
    {0, 300, 3, 7, 40}, {1, 301, 65535, 7, 40}, {7, -2, 0x12345, 7, 40},
};

std::string repeat(const std::string &s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Column by column, rows in point-number order.
const std::string kAddressTable =
    "00 01 00 00 00 64 " + kZeroRow + "00 03 00 00 01 2C " + // centre 0
    kZeroRow + "00 02 00 00 00 C8 " + "FF FF 00 00 01 2D " + // centre 1
    "11 70 00 00 00 66 " + repeat(kZeroRow, 2) +             // centre 2: 70000 -> 0x1170
    repeat(kZeroRow, 12) +                                   // centres 3-6
    repeat(kZeroRow, 2) + "23 45 FF FF FF FE " +             // centre 7
    "00 00 00 00 00 05 00 00 00 00 00 06 00 00 00 00 00 07"; // automation indexes

// Datasets 3, 5, 9, whatever order they come in.
const std::vector<DatasetRow> kDatasets{
    // id, type, indx, priority, datasetTime
    {9, 1, 2, 0, -1},
    {3, 2, 0x0102, 2, 1000},
    {5, 3, 7, 255, 0},
};
const std::string kDatasetTable = "02 00 00 00 02 01 00 00 03 E8 03 00 00 03 00 00 00 "
                                  "03 00 00 00 07 00 00 00 00 00 00 00 00 05 00 00 00 "
                                  "01 00 00 00 02 00 00 00 01 00 00 00 00 09 00 00 00";

TEST(IecAddressTables, WritesTheMapsColumnByColumnAndDatasetsByIdLittleEndian)
{
    CompileMessageList list;
    PlantProblems problems(list);
    CompileMaps maps;
    maps.LoadIecAddrMap(kRows, problems);
    maps.LoadDatasetMap(kDatasets);
    IecAddressTables tables;
    platform::ByteWriter addr, sets;
    tables.WriteIecAddrTable(addr, maps);
    tables.WriteDatasetTable(sets, maps);
    ASSERT_EQ(addr.data().size(), 162u);
    EXPECT_EQ(toHex(addr.data()), toHex(fromHex(kAddressTable)));
    // The rows the layout names: centre 1 and automation of ID_PT 40 (number 3).
    EXPECT_EQ(hexAt(addr.data(), 30, 6), "FF FF 00 00 01 2D");
    EXPECT_EQ(hexAt(addr.data(), 156, 6), "00 00 00 00 00 07");
    EXPECT_EQ(toHex(sets.data()), toHex(fromHex(kDatasetTable)));
}

TEST(IecAddressTables, EmptyMapsWriteNothing)
{
    CompileMaps maps;
    IecAddressTables tables;
    platform::ByteWriter out;
    tables.WriteIecAddrTable(out, maps);
    tables.WriteDatasetTable(out, maps);
    EXPECT_EQ(out.pos(), 0u);
}

TEST(IecAddressTables, ACompiledPlantCarriesBothTables)
{
    PlantFixture plant;
    // Rows in no particular order; the compile sorts by ID_PT and CENTRO.
    const int order[] = {5, 2, 3, 0, 4, 1};
    for (int i : order) {
        const IecAddrRow &r = kRows[std::size_t(i)];
        plant.exec("INSERT INTO IEC_ADDR_LIST (CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX, ID_PT) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {r.centro, r.iecAddr, r.commAddr, r.automIndx, r.idPt});
    }
    for (const DatasetRow &d : kDatasets)
        plant.exec("INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {d.id, d.type, d.indx, d.priority, d.datasetTime});
    SectionFactories s;
    s.pointTables = [] { return std::make_unique<IgnoringPointTables>(); };
    auto db = compilePlant(plant, s);
    EXPECT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    const std::vector<std::uint8_t> image = db->WriteImage(false);
    EXPECT_EQ(hexAt(image, 5473, 4), "00 00 00 03");
    EXPECT_EQ(hexAt(image, 5550, 4), "00 00 00 33");
    const SectionOffsets at = locateSections(image);
    EXPECT_EQ(hexAt(image, at.iecAddr, 162), toHex(fromHex(kAddressTable)));
    EXPECT_EQ(hexAt(image, at.dataset, 51), toHex(fromHex(kDatasetTable)));
    EXPECT_EQ(at.osc, image.size());
}

// A logic block that adds a point after the general block was filled.
class AddingLogicBlock : public ImageSection
{
public:
    explicit AddingLogicBlock(std::int32_t number) : m_number(number) {}
    bool Compile(CompileContext &ctx) override
    {
        IecAddrEntry e;
        e.pointNumber = m_number;
        ctx.maps.IecAddrMap[99] = e;
        return true;
    }
    void Write(CompileContext &, platform::ByteWriter &out) override
    {
        out.zeros(AutomationLogicBlock::kSize);
    }
    void Read(SectionReadContext &, platform::ByteReader &) override {}

private:
    std::int32_t m_number;
};

TEST(IecAddressTables, RefusesMapsTheImageCannotFrame)
{
    struct Case
    {
        const char *name;
        std::int32_t addedNumber;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"NextNumberWithoutCount",
         2,
         {"IEC_ADDR_LIST, all rows: the general block counts 1 points, the address table has "
          "2"}},
        {"GapInTheNumbers",
         4,
         {"IEC_ADDR_LIST, all rows: the point numbers are not 1 to 4, each once",
          "IEC_ADDR_LIST, all rows: the general block counts 1 points, the address table has "
          "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) "
                   "VALUES (1, 0, 1, 1)");
        SectionFactories s;
        s.pointTables = [] { return std::make_unique<IgnoringPointTables>(); };
        const std::int32_t n = c.addedNumber;
        s.logicBlock = [n] { return std::make_unique<AddingLogicBlock>(n); };
        auto db = compilePlant(plant, s);
        EXPECT_EQ(db->CompileMessageList().lines(), c.messages);
    }
}

} // namespace
