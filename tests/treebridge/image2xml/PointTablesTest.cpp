// The point tables: identifiers in file order across tables, Point elements in the writer's
// table order, and the sections after them read by their counts.
#include "OlderImage.h"

#include "treebridge/image2xml/ElementWriters.h"
#include "treebridge/image2xml/ImageSections.h"
#include "treebridge/kinds/PointElementKinds.h"

#include <gtest/gtest.h>

using namespace image2xml_test;
using Strings = std::vector<std::string>;

namespace {

// "type:ID" of every Point element, in document order.
Strings points(const Converted &c)
{
    Strings out;
    for (std::size_t i = 0; auto *p = NthChild(c.root(), "Point", i); ++i)
        out.push_back(platform::xml::attribute(p, u"xsi:type") + ":" +
                      platform::xml::attribute(p, u"ID"));
    return out;
}

} // namespace

TEST(PointTables, IdentifiersFollowTheFileAndElementsTheWritersTableOrder)
{
    OlderImage img;
    img.pointTable(2, 90, 5, 100); // identifiers 1-5
    img.pointTable(1, 91, 3, 200); // 6-8
    img.pointTable(25, 93, 1, 300); // 9
    img.pointTable(6, 80, 0, 0);   // an empty table: nothing
    img.pointTable(7, 91, 1, 400); // 10
    img.pointTable(1, 91, 1, 500); // 11: the same table as 6-8
    img.pointTable(28, 54, 1, 600); // 12
    img.pointTable(29, 89, 1, 700); // 13
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed) << (c.messages.empty() ? "" : c.messages[0]);
    EXPECT_EQ(points(c),
              (Strings{"SinglePoint:6", "SinglePoint:7", "SinglePoint:8", "SinglePoint:11",
                       "SinglePoint:10", "DoublePoint:1", "DoublePoint:2", "DoublePoint:3",
                       "DoublePoint:4", "DoublePoint:5", "MeasureFloat:13", "MeasureFloat:12",
                       "SetPointCommandFloat:9"}));
}

TEST(PointTables, EveryKindWithItsRecordSizeAndType)
{
    struct Kind
    {
        std::uint8_t kind;
        std::uint16_t size;
        const char *type;
    };
    // In the order the writer puts them.
    const Kind kinds[] = {
        {1, 91, "SinglePoint"},        {7, 91, "SinglePoint"},
        {2, 90, "DoublePoint"},        {8, 90, "DoublePoint"},
        {3, 125, "MeasureValue"},      {9, 125, "MeasureValue"},
        {5, 90, "Bitstring"},          {11, 90, "Bitstring"},
        {4, 92, "StepPosition"},       {10, 92, "StepPosition"},
        {6, 80, "IntegratedTotal"},    {12, 80, "IntegratedTotal"},
        {27, 89, "ProtectionEquipment"}, {29, 89, "MeasureFloat"},
        {28, 54, "MeasureFloat"},      {13, 86, "SingleCommand"},
        {14, 91, "DoubleCommand"},     {16, 85, "SetPointCommand"},
        {17, 75, "BitstringCommand"},  {15, 91, "StepCommand"},
        {21, 92, "SingleCommand"},     {22, 97, "DoubleCommand"},
        {23, 97, "StepCommand"},       {26, 81, "BitstringCommand"},
        {24, 93, "SetPointCommandScaled"}, {25, 93, "SetPointCommandFloat"},
    };
    OlderImage img;
    Strings expected;
    // Stored in reverse, so every identifier differs from its place in the document.
    for (std::size_t i = std::size(kinds); i-- > 0;) {
        img.pointTable(kinds[i].kind, kinds[i].size, 1, 1000 + std::uint32_t(i));
        EXPECT_EQ(image2xml::PointRecordSize(kinds[i].kind), kinds[i].size);
    }
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        expected.push_back(std::string(kinds[i].type) + ":" +
                           std::to_string(std::size(kinds) - i));
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed) << (c.messages.empty() ? "" : c.messages[0]);
    EXPECT_EQ(points(c), expected);
    for (std::uint8_t none : {0, 18, 19, 20, 30, 255})
        EXPECT_EQ(image2xml::PointRecordSize(none), 0u) << int(none);
    for (const treebridge::PointElementKind &k : treebridge::PointElementKinds())
        EXPECT_NE(image2xml::PointWriterOf(k.code), nullptr) << int(k.code);
}

TEST(ImageSectionsRead, TheSectionsAfterThePointTablesComeByTheirCounts)
{
    OlderImage img;
    img.pointTable(1, 91, 1, 5);
    img.blob({'X', 'Y'});
    img.points = 2;
    platform::ByteWriter a;
    for (std::uint32_t t = 1; t <= 4; ++t)
        for (std::uint32_t j = 1; j <= 2; ++j)
            a.u16be(std::uint16_t(10 * t + j)).i32be(std::int32_t(t == 4 ? -int(j) : 1000 * t + j));
    img.addresses = a.take();
    img.dataSets = Bytes(34, 0x17);
    img.expressionBytes = 10;
    img.expressions = Bytes(10, 0xE5);
    img.expressionCount = 2;
    img.remoteIndexCount = 3;
    Bytes remote(42, 0);
    remote[0] = 0x42, remote[41] = 0x24;
    img.remotes = {remote, Bytes(42, 0x01)};

    const image2xml::ImageSections s = image2xml::ReadImageSections(img.bytes());
    ASSERT_EQ(s.pointTables.size(), 1u);
    EXPECT_EQ(s.pointTables.at(1).at(1).size(), 91u);
    EXPECT_EQ(s.cardDescriptions, (Bytes{0, 2, 0, 0, 'X', 'Y'}));
    EXPECT_EQ(s.cardDescriptionsAt, 3015u + 2194u + 5u + 91u + 2u);
    ASSERT_EQ(s.iecAddresses.size(), 8u);
    // Key 4(j - 1) + t.
    EXPECT_EQ(s.iecAddresses.at(1).commonAddress, 11);
    EXPECT_EQ(s.iecAddresses.at(1).index, 1001);
    EXPECT_EQ(s.iecAddresses.at(5).index, 1002);
    EXPECT_EQ(s.iecAddresses.at(7).commonAddress, 32);
    EXPECT_EQ(s.iecAddresses.at(7).index, 3002);
    EXPECT_EQ(s.iecAddresses.at(8).index, -2);
    EXPECT_EQ(s.dataSets, Bytes(34, 0x17));
    EXPECT_TRUE(s.expressionsRead);
    EXPECT_EQ(s.expressions, Bytes(10, 0xE5));
    EXPECT_EQ(s.expressionCount, 2);
    ASSERT_EQ(s.remotes.size(), 2u);
    EXPECT_EQ(s.remotes[0].bytes[0], 0x42);
    EXPECT_EQ(s.remotes[0].bytes[41], 0x24);
    EXPECT_EQ(s.remotes[1].bytes[20], 0x01);
    EXPECT_EQ(s.remotes[1].words[0], 0);
}
