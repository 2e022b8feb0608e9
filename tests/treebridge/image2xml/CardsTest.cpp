// Card elements from the second block and the board blobs, the pin labels of a point's card and
// the value scaling, each against values worked out by hand.
#include "OlderImage.h"

#include "treebridge/image2xml/Conversion.h"
#include "treebridge/image2xml/PinLabels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace image2xml_test;
using platform::xml::firstChildElement;
using Strings = std::vector<std::string>;

namespace {

std::vector<Strings> cardAttributes(const Converted &c)
{
    std::vector<Strings> out;
    for (std::size_t i = 0; auto *card = NthChild(c.root(), "Card", i); ++i)
        out.push_back(Attributes(card));
    return out;
}

std::vector<Strings> sortedEach(std::vector<Strings> cards)
{
    std::vector<Strings> out;
    for (Strings &c : cards)
        out.push_back(Sorted(std::move(c)));
    return out;
}

} // namespace

TEST(CardElements, CpuCardsThenTheListInOrderWithoutGapsInTheIds)
{
    OlderImage img;
    img.second[4] = 0x20;    // a second CPU
    img.card(0, 10, 3);      // Dunsel at subrack 0 slot 3
    img.card(2, 21, 21);     // entry 1 is free; Yorvel at subrack 2 slot 0
    img.card(3, 99, 219);    // a type with no name
    img.card(4, 11, 218);
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_TRUE(c.messages.empty());
    EXPECT_EQ(cardAttributes(c),
              sortedEach({
                  {"xsi:type=CardIlvar", "CardID=0", "Subrack=0", "Slot=7"},
                  {"xsi:type=CardIlvar", "CardID=1", "Subrack=0", "Slot=8"},
                  {"CardID=2", "Subrack=0", "Slot=3", "xsi:type=CardDunsel"},
                  {"CardID=3", "Subrack=2", "Slot=0", "xsi:type=CardYorvel"},
                  {"CardID=4", "Subrack=0", "Slot=8"},
                  {"CardID=5", "Subrack=0", "Slot=7", "xsi:type=CardSallem"},
              }));
}

namespace {

struct SlotCase
{
    const char *what;
    std::uint8_t type;
    Bytes slot;
    Strings attributes;            // after CardID, Subrack, Slot
    std::string children;          // the card's subtree, names and attributes
    Strings messages;
};

// Names and attributes of the element's descendants, depth first.
std::string subtree(const platform::xml::DOMElement *e)
{
    std::string out;
    for (auto *c = firstChildElement(e); c; c = platform::xml::nextSiblingElement(c)) {
        out += platform::xml::nodeName(c) + "(";
        for (const std::string &a : Attributes(c))
            out += a + " ";
        out += subtree(c) + ")";
    }
    return out;
}

} // namespace

TEST(CardElements, TheParametersOfEachCardTypeFromItsSlotRecord)
{
    const SlotCase cases[] = {
        {"Rostig, no filter, no criteria", 6, {0x40, 5, 0x00, 12, 6, 0x80, 3},
         {"xsi:type=CardRostig", "ExpansionAvailable=false", "Filter50Hz=false"}, "", {}},
        {"Rostig, expansion, a pulse and a state criterion", 6, {0x80, 5, 0xE0, 12, 9, 0x20, 0},
         {"xsi:type=CardRostig", "ExpansionAvailable=true", "Filter50Hz=true"},
         "MovingDevCrit1(InputNum=5 Pulse(MinPulseDuration=12 RestState=Close ))"
         "MovingDevCrit2(InputNum=9 State(RestState=Open ))",
         {}},
        {"Tumbek, contacts check", 17, {0, 200, 0xA0, 255, 0, 0, 0, 0x80},
         {"xsi:type=CardTumbek", "ContactsCheck=true", "ExpansionAvailable=true",
          "Filter50Hz=true"},
         "MovingDevCrit(InputNum=200 Pulse(MinPulseDuration=255 RestState=Open ))", {}},
        {"Zamrel, nothing set", 23, {},
         {"xsi:type=CardZamrel", "ContactsCheck=false", "ExpansionAvailable=false",
          "Filter50Hz=true"},
         "", {}},
        {"Velmar two poles with an impulse measure", 8, {0x90, 0x01, 0x2C},
         {"xsi:type=CardVelmar2Poles", "ImpMeasure=300"}, "", {}},
        {"Velmar one pole wins over the others", 8, {0x70, 0x01, 0x2C},
         {"xsi:type=CardVelmar1Pole"}, "", {}},
        {"Velmar one and a half poles", 8, {0x20}, {"xsi:type=CardVelmar1HalfPole"}, "", {}},
        {"Velmar without a configuration bit", 8, {0x80, 0x00, 0x07},
         {"ImpMeasure=7"}, "", {"Errore nella scrittura di una scheda Velmar"}},
        {"a serial card whose blob is not there", 5, {0}, {}, "", {}},
    };
    for (const SlotCase &t : cases) {
        SCOPED_TRACE(t.what);
        OlderImage img;
        img.card(0, t.type, 2, t.slot);
        const Converted c = Convert(img.bytes());
        ASSERT_TRUE(c.parsed);
        auto *card = NthChild(c.root(), "Card", 1);
        Strings expected = {"CardID=1", "Subrack=0", "Slot=2"};
        expected.insert(expected.end(), t.attributes.begin(), t.attributes.end());
        EXPECT_EQ(Attributes(card), Sorted(expected));
        EXPECT_EQ(subtree(card), t.children);
        EXPECT_EQ(c.messages, t.messages);
    }
}

TEST(CardPositions, SubrackAndSlotOfEachKindOfCode)
{
    const int cases[][3] = {{0, 0, 0},  {6, 0, 6},  {7, 1, 0},   {20, 1, 13},
                            {21, 2, 0}, {218, 0, 7}, {219, 0, 8}, {217, 16, 0}};
    for (const auto &t : cases) {
        EXPECT_EQ(image2xml::SubrackOfPosition(t[0]), t[1]) << t[0];
        EXPECT_EQ(image2xml::SlotOfPosition(t[0]), t[2]) << t[0];
    }
}

namespace {

struct PinCase
{
    int type; // 0: no card at the position
    unsigned pin;
    int selector;
    Strings attributes;
    Strings messages;
};

} // namespace

TEST(PinAttributes, ConnectorAndLabelByCardTypeAndSelector)
{
    const std::string noCard = "Errore nell'associazione di un punto con la scheda";
    const std::string noPin = "Errore nell'assegnazione del PIN o del connettore";
    const PinCase cases[] = {
        {3, 0, 0, {"CardID=4", "Pin=NN", "Conn=A"}, {}},
        {3, 31, 0, {"CardID=4", "Pin=C", "Conn=A"}, {}},
        {3, 32, 0, {"CardID=4", "Pin=NN", "Conn=B"}, {}},
        {10, 47, 1, {"CardID=4", "Pin=D", "Conn=B"}, {}},
        {11, 8, 3, {"CardID=4", "Pin=NN-LL", "Conn=B"}, {}},
        {6, 15, 2, {"CardID=4", "Pin=E-C", "Conn=A"}, {}},
        {21, 16, 1, {"CardID=4", "Pin=NN", "Conn=B"}, {}},
        {17, 3, 0, {"CardID=4", "Pin=FF", "Conn=B"}, {}},
        {17, 3, 1, {"CardID=4", "Pin=FF", "Conn=A"}, {}},
        {17, 0, 2, {"CardID=4", "Pin=MM-KK", "Conn=A"}, {}},
        {23, 7, 3, {"CardID=4", "Pin=E-C", "Conn=A"}, {}},
        {23, 0, 5, {"CardID=4", "Pin=", "Conn=B"}, {}},
        {12, 0, 0, {"CardID=4", "Pin=", "Conn=B"},
         {"Errore nell'assegnazione del PIN o del Connettore"}},
        // Past the labels of the card: no label, and said.
        {3, 64, 0, {"CardID=4", "Pin=", "Conn=B"}, {noPin}},
        {17, 8, 2, {"CardID=4", "Pin=", "Conn=A"}, {noPin}},
        {0, 1, 0, {"Pin=", "Conn="}, {noCard, noPin}},
    };
    platform::xml::XmlDocument doc = platform::xml::XmlDocument::create("", "Rtu");
    const image2xml::ImageSections image;
    for (const PinCase &t : cases) {
        SCOPED_TRACE(std::to_string(t.type) + " pin " + std::to_string(t.pin) + " selector " +
                     std::to_string(t.selector));
        image2xml::Conversion c{image};
        if (t.type) {
            c.cardIds[40] = 4;
            c.cardTypes[40] = t.type;
        }
        Strings messages;
        platform::NoticeEdge edge([&](const platform::Notice &n) {
            messages.push_back(n.text);
            return false;
        });
        auto *e = platform::xml::appendElement(doc.root(), "Local");
        image2xml::WritePinAttributes(c, 40, t.pin, t.selector, e);
        EXPECT_EQ(Attributes(e), Sorted(t.attributes));
        EXPECT_EQ(messages, t.messages);
    }
}

TEST(ValueScaling, CutToOneDecimalAfterTheBias)
{
    struct Case
    {
        float a, b;
        int c, d;
        float v, result;
    };
    const Case cases[] = {
        {0, 100, 0, 4095, 4095, 100.0f},  {0, 100, 0, 4095, 0, 0.0f},
        {0, 1226, 0, 100, 1, 12.2f},      {0, 12.296f, 0, 1, 1, 12.3f},
        {0, -1.26f, 0, 1, 1, -1.2f},      {-50, 50, -2048, 2047, 0, 0.0f},
        {5, 5, 3, 3, 3, 0.0f}, // an empty raw range
    };
    for (const Case &t : cases)
        EXPECT_FLOAT_EQ(image2xml::ScaleLinear(t.a, t.b, t.c, t.d, t.v), t.result)
            << t.a << " " << t.b << " " << t.c << " " << t.d << " " << t.v;
    EXPECT_FLOAT_EQ(image2xml::MidValue(-3.0f, 10.0f), 3.5f);

    float f = 12.5f;
    std::uint8_t before[4], after[4];
    std::memcpy(before, &f, 4);
    image2xml::SwapFloatBytes(&f);
    std::memcpy(after, &f, 4);
    EXPECT_EQ((std::array<std::uint8_t, 4>{after[0], after[1], after[2], after[3]}),
              (std::array<std::uint8_t, 4>{before[3], before[2], before[1], before[0]}));
    EXPECT_FLOAT_EQ(*image2xml::SwapFloatBytes(&f), 12.5f);
}
