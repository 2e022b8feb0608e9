// The status store: records kept as received, and the states derived from a status record.
#include "linkwatch/core/CRtuStatusStore.h"

#include <gtest/gtest.h>

#include <vector>

using linkwatch::CRtuStatusStore;
namespace st = linkwatch::UnitState;

namespace {

// An 880-byte status record: slots as (card, configured, equipped, flags), then the tail bytes.
std::vector<std::uint8_t> status(std::initializer_list<std::array<int, 4>> cells, int cpuA = 0x60,
                                 int cpuB = 0x40, int power = 0x3C)
{
    std::vector<std::uint8_t> r(880, 0);
    for (const auto &s : cells) {
        r[static_cast<std::size_t>(4 * s[0])] = static_cast<std::uint8_t>(s[1]);
        r[static_cast<std::size_t>(4 * s[0] + 1)] = static_cast<std::uint8_t>(s[2]);
        r[static_cast<std::size_t>(4 * s[0] + 2)] = static_cast<std::uint8_t>(s[3] >> 8);
        r[static_cast<std::size_t>(4 * s[0] + 3)] = static_cast<std::uint8_t>(s[3] & 0xFF);
    }
    r[868] = static_cast<std::uint8_t>(cpuA);
    r[869] = static_cast<std::uint8_t>(cpuB);
    r[870] = static_cast<std::uint8_t>(power);
    return r;
}

struct SlotCase
{
    const char *name;
    int configured;
    int equipped;
    int flags;
    std::int16_t state;
};

class SlotStates : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(SlotStates, DeriveFromTypesAndFlags)
{
    const SlotCase &c = GetParam();
    CRtuStatusStore store;
    store.StoreStatus(status({{9, c.configured, c.equipped, c.flags}}));
    store.UpdateStates();
    EXPECT_EQ(store.State(linkwatch::StateIndex::FirstCard + 9), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, SlotStates,
    ::testing::Values(SlotCase{"WistanNeedsNoCard", 9, 0, 0, st::Ok},
                      SlotCase{"ModemNeedsNoCard", 13, 0, 0, st::Ok},
                      SlotCase{"NothingAtAll", 0, 0, 0, st::Absent},
                      SlotCase{"EquippedButNotConfigured", 0, 3, 3, st::Mismatch},
                      SlotCase{"ConfiguredButNotEquipped", 3, 0, 3, st::Fault},
                      SlotCase{"OtherCardEquipped", 5, 22, 3, st::Mismatch},
                      SlotCase{"VelmarLoadFault", 8, 8, 0x0103, st::Fault},
                      SlotCase{"VelmarLacksBit1", 8, 8, 0x0001, st::Mismatch},
                      SlotCase{"VelmarWithoutConfiguration", 8, 8, 0x000B, st::NotConfigured},
                      SlotCase{"VelmarSound", 8, 8, 0x0003, st::Ok},
                      SlotCase{"HaspelTimeFault", 3, 3, 0x0023, st::Fault},
                      SlotCase{"HaspelIgnoresLoadBit", 3, 3, 0x0103, st::Ok},
                      SlotCase{"SallemAdFault", 11, 11, 0x0203, st::Fault},
                      SlotCase{"FrennHasNoFaultBits", 22, 22, 0x00F7 & ~0x0008, st::Ok}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RackStates, FollowTheirSlotsCpusAndSupplies)
{
    struct Case
    {
        const char *name;
        std::vector<std::uint8_t> record;
        int rack;
        std::int16_t state;
    };
    // Extension rack 2 holds cards 21..34.
    const Case cases[] = {
        {"ExtensionWithOneUnconfiguredCard", status({{21, 8, 8, 0x000B}}), 2, st::Ok},
        {"ExtensionEmpty", status({}), 2, st::Absent},
        {"ExtensionWithMismatch", status({{34, 3, 4, 3}}), 2, st::Mismatch},
        {"ExtensionFaultBeatsMismatch", status({{21, 3, 4, 3}, {22, 3, 0, 3}}), 2, st::Fault},
        {"BaseEmptyWithSoundCpus", status({}), 0, st::Ok},
        {"BaseWithCpuBNotEquipped", status({}, 0x60, 0x40 | 0x80), 0, st::Fault},
        {"BaseWithSupply1Failed", status({}, 0x60, 0x40, 0x20 | 0x0C), 0, st::Fault},
        {"BaseIgnoresCardOfRack1", status({{7, 3, 0, 3}}), 0, st::Ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CRtuStatusStore store;
        store.StoreStatus(c.record);
        store.UpdateStates();
        EXPECT_EQ(store.State(linkwatch::StateIndex::FirstRack + c.rack), c.state);
    }
}

TEST(StatusStore, KeepsWhatTheRtuSentAndChecksItsLength)
{
    CRtuStatusStore store;
    EXPECT_EQ(store.State(linkwatch::StateIndex::FirstCard + 5), st::Absent);
    EXPECT_EQ(store.State(linkwatch::StateIndex::FirstRack + 15), st::Absent);

    // Flag words are big-endian on the wire.
    store.StoreStatus(status({{216, 3, 3, 0x1234}}, 0x40 | 0x80, 0x40, 0x08));
    EXPECT_EQ(store.SlotFlags(216), 0x1234);
    EXPECT_EQ(store.ConfiguredType(216), 3);
    store.UpdateStates();
    EXPECT_EQ(store.State(linkwatch::StateIndex::CpuA), st::Fault);
    EXPECT_EQ(store.State(linkwatch::StateIndex::CpuB), st::Ok);
    EXPECT_EQ(store.State(linkwatch::StateIndex::PowerSupply1), st::Absent);
    EXPECT_EQ(store.State(linkwatch::StateIndex::PowerSupply2), st::Fault);

    // A status reply shorter than its record leaves the rest zero rather than stale.
    store.StoreStatus(std::vector<std::uint8_t>{5, 5, 0x00, 0x03});
    EXPECT_EQ(store.ConfiguredType(0), 5);
    EXPECT_EQ(store.SlotFlags(216), 0);
    EXPECT_EQ(store.GetStatus()[868], 0);

    // Card data: the type's size is kept, no more; a reply without data clears it.
    store.StoreStatus(status({{8, 11, 11, 3}, {9, 0, 0, 0}}));
    std::vector<std::uint8_t> big(300, 0xAB);
    store.StoreCardData(8, big);
    EXPECT_EQ(store.GetCardData(8)[0], 11);
    EXPECT_EQ(store.GetCardData(8)[53], 0xAB);
    EXPECT_EQ(store.GetCardData(8)[54], 0x00);
    store.StoreCardData(8, {});
    EXPECT_EQ(store.GetCardData(8)[1], 0);
    EXPECT_EQ(store.GetCardData(8)[53], 0);
    store.StoreCardData(8, std::vector<std::uint8_t>{1, 2});
    EXPECT_EQ(store.GetCardData(8)[2], 2);
    EXPECT_EQ(store.GetCardData(8)[3], 0) << "a short reply leaves nothing of the last one";
    store.StoreCardData(217, big); // out of range: ignored
    store.StoreCardData(-1, big);

    store.StoreCpuDetail('A', std::vector<std::uint8_t>(40, 'x'));
    EXPECT_EQ(store.GetCpuDetail('A')[18], 'x');
    store.StoreCpuDetail('C', std::vector<std::uint8_t>(4, 'y'));
    EXPECT_EQ(store.GetCpuDetail('B')[0], 0);
}

} // namespace
