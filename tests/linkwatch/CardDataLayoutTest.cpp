// Decoding of card data and the connector maps, worked out by hand from the layouts.
#include "linkwatch/core/CardDataLayout.h"
#include "linkwatch/core/CardTypes.h"

#include <gtest/gtest.h>

using namespace linkwatch;

namespace {

CardRecord record(std::uint8_t type, std::initializer_list<std::pair<int, int>> bytes)
{
    CardRecord r{};
    r[0] = type;
    for (const auto &[k, v] : bytes)
        r[static_cast<std::size_t>(k + 1)] = static_cast<std::uint8_t>(v);
    return r;
}

// Pin of the cell where a type shows a point or channel.
std::string pinOfPoint(std::uint8_t type, int p)
{
    const int cell = ConnectorMapOf(type).pointCells.at(static_cast<std::size_t>(p));
    return std::string(cell / 32 == 0 ? "A" : "B") + std::to_string(cell % 32 / 16 + 1) + ":" +
           ConnectorCells()[static_cast<std::size_t>(cell)].pin;
}

TEST(CardData, DecodesPointsChannelsAndMasks)
{
    const CardRecord haspel = record(3, {{43, 0x02}, {35, 0x02}});
    EXPECT_TRUE(IsDigitalPointConfigured(9, haspel));
    EXPECT_EQ(DigitalPointValue(9, haspel), 1);
    EXPECT_FALSE(IsDigitalPointConfigured(8, haspel));
    EXPECT_EQ(DigitalPointValue(10, haspel), 0);

    const CardRecord rostig = record(6, {{34 + 2 * 5, 0x38}, {35 + 2 * 5, 0xFF}, {98, 0x20}});
    EXPECT_EQ(AnalogChannelValue(5, rostig), -200);
    EXPECT_TRUE(IsAnalogChannelConfigured(5, rostig));
    EXPECT_FALSE(IsAnalogChannelConfigured(4, rostig));

    const CardRecord quiben = record(12, {{50, 0xFF}});
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(IsAnalogChannelConfigured(i, quiben));

    const CardRecord tumbek = record(17, {{103, 0x80}, {104, 0x80}, {98, 0x01}, {34, 0x10}});
    EXPECT_EQ(DigitalPointValue(7, tumbek), 1);
    EXPECT_TRUE(IsDigitalPointConfigured(7, tumbek));
    EXPECT_EQ(AnalogChannelValue(0, tumbek), 16);

    const CardRecord zamrel = record(23, {{36, 0x10}, {59, 0x10}, {55, 0x02}, {63, 0x02}});
    EXPECT_EQ(ZamrelInputValue(20, zamrel), 1);
    EXPECT_TRUE(IsZamrelInputConfigured(20, zamrel));
    EXPECT_EQ(ZamrelOutputValue(9, zamrel), 1);
    EXPECT_TRUE(IsZamrelOutputConfigured(9, zamrel));

    EXPECT_FALSE(IsDigitalPointConfigured(0, record(9, {{42, 0xFF}})));
}

TEST(CardData, PlacesPointsOnTheirPins)
{
    struct Case
    {
        std::uint8_t type;
        int point;
        const char *pin;
    };
    const Case cases[] = {{3, 40, "B1:V"}, {3, 16, "A2:MM"}, {3, 0, "A1:NN"}, {3, 63, "B2:C"},
                          {21, 2, "A1:DD "}, {21, 17, "B1:LL"}, {21, 8, "A2:MM"},
                          {17, 0, "B1:NN"}, {23, 9, "A1:T"}, {23, 32, "B1:NN"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.point));
        EXPECT_EQ(pinOfPoint(c.type, c.point), c.pin);
    }
    EXPECT_EQ(ConnectorMapOf(11).channelCells.size(), 8u);
    EXPECT_EQ(ConnectorMapOf(6).channelCells.at(16), CellIndex(1, 0, 0));
    EXPECT_EQ(ConnectorMapOf(23).channelCells.at(3), CellIndex(0, 1, 6));
}

TEST(CardTypes, NameTheCards)
{
    EXPECT_EQ(CardTypeName(5, 0x0400), "Elkan Master");
    EXPECT_EQ(CardTypeName(22, 0), "Frenn+ETH");
    EXPECT_EQ(CardTypeName(3, 0x0400), "Haspel");
    EXPECT_EQ(CardTypeName(1, 0), " ");
    EXPECT_EQ(CardTypeName(200, 0), " ");
    EXPECT_EQ(ConfiguredCardText(5).value(), "CARD_Elkan");
    EXPECT_EQ(EquippedCardText(22).value(), "CARD Frenn+ETH");
    EXPECT_FALSE(ConfiguredCardText(18).has_value());
    EXPECT_EQ(EquippedCardText(3).value(), "CARD Haspel");
}

} // namespace
