// Oscillography description records of both kinds, the collection's keys and the read-back.
#include "RebuildFixture.h"

#include "dbpush/boards/OscDescriptions.h"

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"

namespace boards_test {
namespace {

image::OscDescription relay(int line, int address, std::string name, int digital)
{
    image::OscDescription d;
    d.kind = 1;
    d.lineId = line;
    d.deviceAddress = address;
    d.name = std::move(name);
    for (int i = 0; i < digital; ++i)
        d.digital.push_back({"C" + std::to_string(i + 1), i % 2 == 0});
    d.analog = {"IL1"};
    return d;
}

TEST(OscDescriptions, PexoltRecordCarriesCurrentAndVoltageFactors)
{
    dbpush::OscDescriptions all;
    image::OscDescription d;
    d.kind = 2;
    d.lineId = 3;
    d.deviceAddress = 1;
    d.name = "Pexolt 1";
    d.digital = {{"D1", true}, {"D2", false}};
    d.currentFactors = {1.5, 0, 0, 0};
    d.voltageFactors = {2.0, 0, 0, 0};
    EXPECT_EQ(0, all.add(d));
    platform::ByteWriter out;
    all.Write(out);
    expectBytes(cat({ascii("Pexolt 1", 64), hex("02 00 00 01 A9 02 02"), ascii("D1", 80), hex("01"),
                     ascii("D2", 80), hex("00"), ascii("Current", 80), hex("3F C0 00 00"),
                     zeros(12), ascii("Voltage", 80), hex("40 00 00 00"), zeros(12)}),
                out.data());

    platform::ByteReader in(out.data());
    dbpush::OscReadBack back;
    dbpush::OscDescriptions::Read(in, 1, back);
    ASSERT_EQ(1u, back.records.count(0));
    EXPECT_EQ("Pexolt 1", back.records[0].name);
    EXPECT_DOUBLE_EQ(1.5, back.records[0].currentFactors[0]);
    EXPECT_DOUBLE_EQ(2.0, back.records[0].voltageFactors[0]);
    ASSERT_EQ(2u, back.records[0].digital.size());
    EXPECT_TRUE(back.records[0].digital[0].rest);
}

TEST(OscDescriptions, KnownKeyReusesItsIndexAndRecordsStandInIndexOrder)
{
    dbpush::OscDescriptions all;
    EXPECT_EQ(0, all.add(relay(9, 1, "late key, first made", 0)));
    EXPECT_EQ(0, all.add(relay(9, 1, "same key again", 3)));
    EXPECT_EQ(1, all.add(relay(2, 1, "early key, second made", 0)));
    EXPECT_EQ(2u, all.count());
    platform::ByteWriter out;
    all.Write(out);
    platform::ByteReader in(out.data());
    dbpush::OscReadBack back;
    dbpush::OscDescriptions::Read(in, 2, back);
    EXPECT_EQ("late key, first made", back.names[0]);
    EXPECT_EQ("early key, second made", back.names[1]);
}

TEST(OscDescriptions, LongNameIsCutAndRestFlagsBeyondTheChannelsAreFalse)
{
    dbpush::OscDescriptions all;
    all.add(relay(1, 1, std::string(70, 'N'), 5));
    platform::ByteWriter out;
    all.Write(out);
    EXPECT_EQ(71u + 5 * 81 + 80, out.pos());
    platform::ByteReader in(out.data());
    dbpush::OscReadBack back;
    dbpush::OscDescriptions::Read(in, 1, back);
    EXPECT_EQ(std::string(64, 'N'), back.names[0]);
    const auto &flags = back.restStates[0];
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(i < 5 && i % 2 == 0, flags[static_cast<std::size_t>(i)]) << "flag " << i + 1;
}

TEST(OscDescriptions, MoreChannelsThanACountByteHoldsAreReported)
{
    dbpush::OscDescriptions all;
    all.add(relay(1, 1, "big", 256));
    dbpush::CompileMessageList list;
    dbpush::PlantProblems problems(list);
    all.Check(problems);
    ASSERT_EQ(1u, list.lines().size());
    EXPECT_NE(std::string::npos, list.lines()[0].find("256 digital channels"));
}

TEST(OscDescriptions, DamagedRecordsAreRefusedWithAMessage)
{
    dbpush::OscDescriptions all;
    all.add(relay(1, 1, "one", 2));
    platform::ByteWriter out;
    all.Write(out);
    const Bytes good = out.data();
    Bytes badType = good;
    badType[64] = 7;
    struct Case
    {
        const char *name;
        Bytes data;
        std::uint32_t count;
    };
    const Case cases[] = {
        {"cut in the head", Bytes(good.begin(), good.begin() + 40), 1},
        {"cut in a channel", Bytes(good.begin(), good.end() - 100), 1},
        {"count past the end", good, 1000000},
        {"unknown record type", badType, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        dbpush::BoardRestoreContext ctx{*f.db};
        EXPECT_FALSE(dbpush::BoardRestore::ReadOscDescriptions(ctx, c.data, c.count));
        ASSERT_EQ(1u, ctx.messages.size());
        EXPECT_TRUE(ctx.osc.names.empty());
    }
}

} // namespace
} // namespace boards_test
