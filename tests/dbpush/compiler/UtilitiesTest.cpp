// CRC-16, card positions, scaling, the ACK_E5 flag byte, the point index registry and the maps.
#include "image/CCrc16.h"
#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "support/ReferenceCrc.h"

#include <gtest/gtest.h>

#include <array>

#include <string>
#include <vector>

using namespace dbpush;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string &s)
{
    return {s.begin(), s.end()};
}

TEST(CCrc16, CheckValueOfDigitsIsBB3DStoredLowByteFirst)
{
    std::vector<std::uint8_t> buffer = bytesOf("123456789");
    buffer.resize(11, 0); // the two spare bytes that take the CRC
    image::CCrc16 crc;
    crc.Update(buffer);
    EXPECT_EQ(crc.GetValue(), 0xBB3D);
    // Little-endian trailer 3D BB; read in file order as one number, as the log prints it.
    const unsigned fileOrder = (crc.GetValue() & 0xFFu) * 256u + (crc.GetValue() >> 8);
    EXPECT_EQ(fileOrder, 0x3DBBu);
}

TEST(CCrc16, TableEntriesAreTheReflectedCrcOfEachByte)
{
    struct Case
    {
        std::uint8_t byte;
        std::uint16_t entry;
    };
    for (const Case c : {Case{0, 0x0000}, Case{1, 0xC0C1}, Case{128, 0xA001}, Case{255, 0x4040}}) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(image::CCrc16::UpdateByte(0, c.byte), c.entry);
    }
}

// Runs of any length, cut anywhere, give the CRC worked out bit by bit: the eight-byte steps,
// the bytes left over and a run continued from a value that is not zero.
TEST(CCrc16, AnyRunCutAnywhereGivesTheBitwiseCrc)
{
    const auto bitwise = [](std::uint16_t crc, const std::vector<std::uint8_t> &data) {
        return support::referenceCrc16(data.data(), data.size(), crc);
    };
    std::vector<std::uint8_t> data;
    std::uint32_t seed = 47;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        data.push_back(static_cast<std::uint8_t>(seed >> 16));
    }
    for (std::size_t n = 0; n <= data.size(); ++n) {
        const std::vector<std::uint8_t> run(data.begin(), data.begin() + static_cast<long>(n));
        for (std::size_t cut = 0; cut <= n; ++cut) {
            SCOPED_TRACE("length " + std::to_string(n) + ", cut at " + std::to_string(cut));
            image::CCrc16 crc;
            crc.UpdateData(std::span(run).first(cut));
            crc.UpdateData(std::span(run).subspan(cut));
            EXPECT_EQ(crc.GetValue(), bitwise(0, run));
        }
    }
}

TEST(CCrc16, UpdateSkipsTheSlotAndContinuesWithoutReset)
{
    image::CCrc16 crc;
    const std::vector<std::uint8_t> slotOnly{0xAA, 0x55};
    crc.Update(slotOnly);
    EXPECT_EQ(crc.GetValue(), 0);
    std::vector<std::uint8_t> first = bytesOf("1234"), second = bytesOf("56789");
    first.resize(6, 0);
    second.resize(7, 0);
    crc.Update(first);
    crc.Update(second);
    EXPECT_EQ(crc.GetValue(), 0xBB3D);
    EXPECT_THROW(crc.Update(std::vector<std::uint8_t>{1}), std::exception);
}

TEST(CardPosition, PositionsAndTheirInverse)
{
    struct Case
    {
        int subrack, slot, position;
    };
    const Case cases[] = {{0, 0, 0}, {0, 3, 3},   {0, 6, 6},  {0, 7, 218}, {0, 8, 219},
                          {1, 0, 7}, {1, 13, 20}, {2, 0, 21}, {3, 5, 40}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.subrack) + "/" + std::to_string(c.slot));
        EXPECT_EQ(SlotPosition(c.subrack, c.slot), c.position);
        EXPECT_EQ(SubrackOfPosition(c.position), c.subrack);
        EXPECT_EQ(SlotOfPosition(99, c.position), c.slot);
    }
}

TEST(CardPosition, ScalingWorkedExamples)
{
    EXPECT_FLOAT_EQ(ScaleLinear(0, 100, 0, 32767, 50), 16383.5f);
    float out = 0;
    EXPECT_EQ(UnscaleRounded(0, 100, 0, 1000, 123, out), 123);
    EXPECT_FLOAT_EQ(out, 12.3f);
    EXPECT_EQ(UnscaleRounded(0, 100, 0, 1000, 127, out), 127);
    EXPECT_FLOAT_EQ(out, 12.7f);
    EXPECT_EQ(UnscaleRounded(0, 100, 0, 100, 12.2999f, out), 123);
    EXPECT_FLOAT_EQ(MirrorAround(10, 4), 16);
    EXPECT_FLOAT_EQ(MidValue(4, 16), 10);
}

TEST(CardPosition, AckE5UseOfEachLink)
{
    struct Case
    {
        std::uint8_t flags;
        int link, use;
    };
    for (const Case c : {Case{0x0F, 0, 1}, Case{0x0E, 0, 2}, Case{0x0C, 1, 1}, Case{0x08, 1, 2},
                         Case{0xFF, 2, 0}, Case{0x00, 0, 0}}) {
        SCOPED_TRACE(int(c.flags));
        EXPECT_EQ(AckE5UseOfLink(c.flags, c.link), c.use);
    }
}

TEST(FieldCodec, Ipv4Rules)
{
    struct Case
    {
        const char *text;
        Ipv4 orZero, orAllOnes;
    };
    const Case cases[] = {
        {"10.0.0.1", {10, 0, 0, 1}, {10, 0, 0, 1}},
        {"255.255.255.255", {0, 0, 0, 0}, {255, 255, 255, 255}},
        {"", {0, 0, 0, 0}, {255, 255, 255, 255}},
        {"192.168.1", {0, 0, 0, 0}, {255, 255, 255, 255}},
        {"1.2.3.256", {0, 0, 0, 0}, {255, 255, 255, 255}},
        {"1.2.3.4x", {0, 0, 0, 0}, {255, 255, 255, 255}},
        {" 172.16.0.9 ", {172, 16, 0, 9}, {172, 16, 0, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ipv4OrZero(c.text), c.orZero);
        EXPECT_EQ(ipv4OrAllOnes(c.text), c.orAllOnes);
    }
}

TEST(PointIndexRegistry, ReservationLimits)
{
    PointIndexRegistry r;
    EXPECT_TRUE(r.ReserveTypeSlots(1, 6000));
    EXPECT_TRUE(r.ReserveTypeSlots(7, 4000));
    EXPECT_FALSE(r.ReserveTypeSlots(2, 1));
    EXPECT_FALSE(r.ReserveTypeSlots(1, 0)); // code 1 already has a slice
    EXPECT_EQ(r.reserved(1), 6000);
    EXPECT_TRUE(r.ResetTypeSlots());
    EXPECT_TRUE(r.ReserveTypeSlots(2, 2));
    EXPECT_EQ(r.AppendTypeIndex(2, 11), 1);
    EXPECT_EQ(r.AppendTypeIndex(2, 12), 2);
    EXPECT_EQ(r.AppendTypeIndex(2, 13), 0);
    EXPECT_THROW(r.ReserveTypeSlots(30, 1), std::exception);
}

TEST(PointIndexRegistry, ZeroReservationMayBeRepeated)
{
    PointIndexRegistry r;
    EXPECT_TRUE(r.ReserveTypeSlots(3, 0));
    EXPECT_TRUE(r.ReserveTypeSlots(3, 5));
}

struct MapCase
{
    const char *name;
    std::vector<IecAddrRow> rows;             // centro, iec, comm, autom, idPt
    std::vector<std::pair<int, int>> numbers; // idPt -> running number
    int count;
    // Points that live without rows (the Marlux points), and the running number the map then
    // gives automation index 0.
    std::vector<std::int32_t> unlisted = {};
    int automZero = 0;
};

class IecAddrMapTest : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(IecAddrMapTest, GivesRunningNumbersInIdOrder)
{
    const MapCase &c = GetParam();
    CompileMessageList list;
    PlantProblems problems(list);
    CompileMaps maps;
    maps.LoadIecAddrMap(c.rows, problems, c.unlisted);
    EXPECT_EQ(maps.iecAddrCount, c.count);
    EXPECT_EQ(maps.IecAddrMap.size(), c.numbers.size());
    for (auto [id, number] : c.numbers)
        EXPECT_EQ(maps.pointNumberOf(id), number) << "ID_PT " << id;
    const auto zero = maps.AutomIndexMap.find(0);
    EXPECT_EQ(zero == maps.AutomIndexMap.end() ? 0 : zero->second, c.automZero);
    // A point without rows has no address and no centre rows.
    for (std::int32_t id : c.unlisted)
        if (maps.CentreRows.count(id) == 0) {
            EXPECT_EQ(maps.IecAddrMap.at(id).iecAddr, (std::array<std::int32_t, 8>{}));
            EXPECT_EQ(maps.IecAddrMap.at(id).automIndx, 0);
        }
    EXPECT_TRUE(list.empty());
}

std::vector<IecAddrRow> sixCentres(int id, int autom)
{
    std::vector<IecAddrRow> rows;
    for (int c = 0; c < 6; ++c)
        rows.push_back({c, 100 * id + c, 7, autom, id});
    return rows;
}

std::vector<IecAddrRow> concat(std::vector<std::vector<IecAddrRow>> parts)
{
    std::vector<IecAddrRow> all;
    for (auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IecAddrMapTest,
    ::testing::Values(
        MapCase{"Empty", {}, {}, 1},
        MapCase{"ThreePointsSixCentres",
                concat({sixCentres(10, 1), sixCentres(11, 2), sixCentres(20, 3)}),
                {{10, 1}, {11, 2}, {20, 3}},
                4},
        MapCase{"OneRowEach", {{0, 1, 1, 5, 10}, {0, 2, 1, 6, 11}}, {{10, 1}, {11, 2}}, 3},
        // Before, between and after the listed points, in ID_PT order; one given twice and
        // one that has rows of its own count once.
        MapCase{"PointsWithoutRowsAmongTheListed",
                concat({sixCentres(10, 1), sixCentres(20, 3)}),
                {{5, 1}, {10, 2}, {12, 3}, {20, 4}, {30, 5}},
                6,
                {30, 12, 5, 20, 12},
                5},
        MapCase{"OnlyPointsWithoutRows", {}, {{7, 1}, {8, 2}}, 3, {8, 7}, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CompileMaps, EntryColumnsAndLastAutomIndexWins)
{
    CompileMessageList list;
    PlantProblems problems(list);
    CompileMaps maps;
    maps.LoadIecAddrMap({{3, 300, 33, 0, 5}, {0, 100, 11, 0, 9}}, problems);
    const IecAddrEntry &e = maps.IecAddrMap.at(5);
    EXPECT_EQ(e.iecAddr[3], 300);
    EXPECT_EQ(e.commAddr[3], 33);
    for (int c : {0, 1, 2, 4, 5, 6, 7})
        EXPECT_EQ(e.iecAddr[static_cast<std::size_t>(c)], 0);
    EXPECT_EQ(maps.AutomIndexMap.at(0), 2); // the larger ID_PT
    EXPECT_EQ(maps.highestPointNumber(), 2u);
    EXPECT_EQ(maps.PointIndexOfId(1, 9), 2);
    EXPECT_EQ(maps.PointIndexOfId(1, 1234), 0);
    EXPECT_EQ(maps.IecAddrMap.size(), 2u); // the lookup adds nothing
}

TEST(CompileMaps, CentreOutsideEightColumnsIsReported)
{
    CompileMessageList list;
    PlantProblems problems(list);
    CompileMaps maps;
    maps.LoadIecAddrMap({{8, 1, 1, 1, 42}}, problems);
    ASSERT_EQ(list.lines().size(), 1u);
    EXPECT_NE(list.lines()[0].find("IEC_ADDR_LIST"), std::string::npos);
    EXPECT_NE(list.lines()[0].find("ID_PT = 42"), std::string::npos);
}

TEST(CompileMaps, DatasetEntries)
{
    CompileMaps maps;
    maps.LoadDatasetMap({{1, 1, 4, 2, -1}, {2, 3, 5, 255, 70}, {1, 2, 6, 0, 9}});
    ASSERT_EQ(maps.DatasetMap.size(), 2u);
    EXPECT_EQ(maps.DatasetMap.at(1).type, 2); // the later row with the same ID replaces
    EXPECT_EQ(maps.DatasetMap.at(1).priority, 1);
    EXPECT_EQ(maps.DatasetMap.at(2).priority, 0); // 255 + 1 in 8 bits
    EXPECT_EQ(maps.DatasetMap.at(2).datasetTime, 70);
    maps.LoadDatasetMap({{3, 1, 1, 2, -1}});
    EXPECT_EQ(maps.DatasetMap.at(3).priority, 3);
    EXPECT_EQ(maps.DatasetMap.at(3).datasetTime, 0);
}

TEST(CompileMaps, FillSetsEveryAddressByte)
{
    IecAddrEntry e;
    e.Fill(1);
    EXPECT_EQ(e.iecAddr[0], 16843009);
    EXPECT_EQ(e.commAddr[7], 16843009);
    EXPECT_EQ(e.pointNumber, 1);
}

TEST(CompileMessageList, CutsLinesToTheLogViewWidth)
{
    CompileMessageList list;
    list.AddCompileMessage(std::string(200, 'x'));
    EXPECT_EQ(list.lines()[0].size(), 123u);
}

} // namespace
