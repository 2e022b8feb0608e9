// A number's bytes, most significant first, taken apart and put together, by hand.
#include "platform/bytes/ByteOrder.h"

#include <gtest/gtest.h>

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

} // namespace
