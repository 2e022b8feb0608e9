// A number's bytes, most significant first, taken apart and put together, by hand.
#include "platform/bytes/ByteOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ByteOrder, TakesNumbersApartAndPutsThemTogether)
{
    EXPECT_EQ(platform::highByte(0xA1B2), 0xA1);
    EXPECT_EQ(platform::lowByte(0xA1B2), 0xB2);
    EXPECT_EQ(platform::u16FromBytes(0xA1, 0xB2), 0xA1B2);
    EXPECT_EQ(platform::u16FromBytes(0xFF, 0x00), 0xFF00);
    // The CRC trailer's bytes in file order, read as one number.
    EXPECT_EQ(platform::swapBytes(0x12F0), 0xF012);
    EXPECT_EQ(platform::swapBytes(platform::swapBytes(0x8001)), 0x8001);

    const std::array<std::uint8_t, 4> address = {192, 168, 1, 254};
    EXPECT_EQ(platform::u32FromBeBytes(address), 0xC0A801FEu);
    EXPECT_EQ(platform::u32beBytes(0xC0A801FEu), address);
    EXPECT_EQ(platform::u32beBytes(0xFFFFFFFFu), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    static_assert(platform::u32FromBeBytes({0, 0, 1, 0}) == 256);
}

TEST(ByteOrder, FourBytesEitherWayRoundAndInPlace)
{
    using Four = std::array<std::uint8_t, 4>;
    const struct
    {
        std::uint32_t v;
        Four le;     // the number's bytes, least significant first
        std::uint32_t swapped;
    } cases[] = {
        {0x00000000u, {0x00, 0x00, 0x00, 0x00}, 0x00000000u},
        {0x12345678u, {0x78, 0x56, 0x34, 0x12}, 0x78563412u},
        {0x000000FFu, {0xFF, 0x00, 0x00, 0x00}, 0xFF000000u},
        {0x80000001u, {0x01, 0x00, 0x00, 0x80}, 0x01000080u},
        {0xFFFFFFFEu, {0xFE, 0xFF, 0xFF, 0xFF}, 0xFEFFFFFFu},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(platform::u32leBytes(c.v), c.le);
        EXPECT_EQ(platform::u32FromLeBytes(c.le), c.v);
        EXPECT_EQ(platform::swapBytes32(c.v), c.swapped);
        EXPECT_EQ(platform::swapBytes32(c.swapped), c.v);
        // The same bytes read where they stand, two bytes into a longer buffer.
        const std::vector<std::uint8_t> b = {0xAA, 0xBB, c.le[0], c.le[1], c.le[2], c.le[3], 0xCC};
        EXPECT_EQ(platform::u32leAt(b, 2), c.v);
        EXPECT_EQ(platform::u32beAt(b, 2), c.swapped);
    }
    const std::vector<std::uint8_t> b = {0x01, 0xA1, 0xB2, 0x03};
    EXPECT_EQ(platform::u16beAt(b, 1), 0xA1B2);
    EXPECT_EQ(platform::u16beAt(b, 0), 0x01A1);
    static_assert(platform::u32leAt(std::array<std::uint8_t, 4>{0, 1, 0, 0}, 0) == 256);
}

TEST(ByteOrder, AddressesAsDottedText)
{
    const struct
    {
        std::uint32_t address;
        const char *text;
    } cases[] = {
        {0x00000000u, "0.0.0.0"},
        {0xC0A801FEu, "192.168.1.254"},
        {0x7F000001u, "127.0.0.1"},
        {0x0A00FF10u, "10.0.255.16"},
        {0xFFFFFFFFu, "255.255.255.255"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::ipv4Text(c.address), c.text);
}

} // namespace
