// Cards into the card table and records of block 2, with the position checks and their
// messages; points into the point tables in reading order, written in the image's order.
#include "ConversionFixture.h"

#include "support/Xml2BinWithoutIdent.h"
#include "treebridge/Exports.h"

#include <algorithm>

namespace {

using namespace treebridge_test;

constexpr std::size_t kBlock2 = 3015;
constexpr std::size_t entryAt(int n) { return kBlock2 + 10 + 2 * std::size_t(n); }
constexpr std::size_t recordAt(int n) { return kBlock2 + 178 + 24 * std::size_t(n); }

class CardsTest : public ConversionFixture
{
};

TEST_F(CardsTest, CardsFillTheTableAndTheirRecords)
{
    const std::string xml = writeXml(rtu(
        "<Card xsi:type=\"CardIlvar\" CardID=\"1\" Slot=\"0\"/>"
        "<Card xsi:type=\"CardHaspel\" CardID=\"10\" Subrack=\"0\" Slot=\"2\"/>"
        "<Card xsi:type=\"CardElkan_101_Double\" CardID=\"11\" Slot=\"3\"/>"
        "<Card xsi:type=\"CardRostig\" CardID=\"12\" Subrack=\"1\" Slot=\"0\" "
        "ExpansionAvailable=\"true\" Filter=\"false\"><MovingDevCrit1 InputNum=\"5\">"
        "<Pulse RestState=\"Close\" MinPulseDuration=\"20\"/></MovingDevCrit1>"
        "<MovingDevCrit2 InputNum=\"0\"><State RestState=\"Close\"/></MovingDevCrit2></Card>"
        "<Card xsi:type=\"CardVelmar1Pole\" CardID=\"13\" Subrack=\"1\" Slot=\"13\" ImpMeasure=\"300\"/>"
        "<Card xsi:type=\"CardTumbek\" CardID=\"14\" Subrack=\"2\" Slot=\"0\" ContactsCheck=\"true\" "
        "Filter50Hz=\"false\"><Crit InputNum=\"3\"/></Card>"
        "<Card xsi:type=\"CardZamrel\" CardID=\"15\" Subrack=\"2\" Slot=\"1\" Filter50Hz=\"false\"/>"
        "<Card xsi:type=\"CardOfNoKind\" CardID=\"16\" Slot=\"5\"/>"
        "<Rack><Card xsi:type=\"CardDunsel\" CardID=\"17\" Slot=\"6\"/></Rack>" +
        std::string(kOnePoint)));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
        << ::testing::PrintToString(notices);
    const std::vector<std::uint8_t> b = image();
    // The CPU card takes no entry; an unknown one an empty entry; a nested one counts too.
    EXPECT_EQ(hexAt(b, entryAt(0), 18), "03 02 12 03 06 07 08 14 11 15 17 16 00 00 0A 06 00 00");
    EXPECT_EQ(hexAt(b, recordAt(0), 24), hexAt(std::vector<std::uint8_t>(24), 0, 24));
    EXPECT_EQ(hexAt(b, recordAt(1), 2), "FF 00"); // serial card without its blob yet
    EXPECT_EQ(hexAt(b, recordAt(2), 11), "C0 05 E0 14 00 40 00 00 00 00 00");
    EXPECT_EQ(hexAt(b, recordAt(3), 4), "C0 01 2C 00");
    EXPECT_EQ(hexAt(b, recordAt(4), 8), "00 03 20 00 00 00 00 80");
    EXPECT_EQ(hexAt(b, recordAt(5), 8), "00 00 00 00 00 00 00 40");
}

TEST_F(CardsTest, PositionErrorsGiveTheirMessages)
{
    const auto card = [](const char *type, int id, int rack, int slot) {
        return std::string("<Card xsi:type=\"") + type + "\" CardID=\"" + std::to_string(id) +
               "\" Subrack=\"" + std::to_string(rack) + "\" Slot=\"" + std::to_string(slot) + "\"/>";
    };
    const struct
    {
        const char *name;
        std::string cards;
        const char *notice;
        int result;
    } cases[] = {
        {"overlap", card("CardHaspel", 20, 0, 2) + card("CardDunsel", 21, 0, 2),
         "Sovrapposizione della posizione della scheda con CardID = 21", 1},
        {"double on an even position", card("CardElkan_101_Double", 30, 0, 2),
         "La scheda deve essere '30' messa in una posizione con Slot Dispari", 1},
        {"double over a card", card("CardHaspel", 40, 0, 4) + card("CardElkan_101_Double", 41, 0, 3),
         "Sovrapposizione della posizione della scheda Doppia con CardID = 41", 1},
        {"slot past the main rack", card("CardHaspel", 50, 0, 7),
         "Errore nella posizione slot della scheda 50", -1},
        {"double past its last slot", card("CardElkan_101_Double", 51, 1, 12),
         "Errore nella posizione slot della scheda 51", -1},
        {"negative rack", card("CardHaspel", 52, -1, 0),
         "Errore nella posizione slot della scheda 52 (Subrack -1, Slot 0)", -1},
        {"rack past the position byte", card("CardHaspel", 53, 19, 0),
         "Errore nella posizione slot della scheda 53 (Subrack 19, Slot 0)", -1},
        {"negative slot", card("CardHaspel", 54, 1, -2),
         "Errore nella posizione slot della scheda 54 (Subrack 1, Slot -2)", -1},
        {"same CardID", card("CardHaspel", 60, 0, 1) + card("CardDunsel", 60, 0, 2),
         "CardID 60 is given to more than one card", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        const std::string xml = writeXml(rtu(c.cards + kOnePoint));
        EXPECT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), c.result);
        EXPECT_EQ(notices, std::vector<std::string>{c.notice});
        EXPECT_EQ(exists("provaupl.bin"), c.result == 1);
    }
}

TEST_F(CardsTest, TheCardTableHoldsEightyFourCards)
{
    const auto cards = [](int n) {
        std::string s = "<Card xsi:type=\"CardIlvar\"/>";
        for (int i = 0; i < n; ++i)
            s += "<Card xsi:type=\"CardOfNoKind\"/>";
        return s;
    };
    std::string xml = writeXml(rtu(cards(84) + kOnePoint));
    EXPECT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1);
    EXPECT_TRUE(notices.empty());
    xml = writeXml(rtu(cards(85) + kOnePoint));
    EXPECT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), -1);
    EXPECT_EQ(notices, std::vector<std::string>{"More than 84 cards: the card table has no room for more"});
}

// Kind code, record size and (xsi:type, Wtt) of the 26 tables in the image's write order, as
// the layout gives them.
struct Table
{
    int code, size;
    const char *type, *wtt;
};
constexpr Table kWriteOrder[] = {
    {1, 91, "SinglePoint", "false"},          {7, 91, "SinglePoint", "true"},
    {2, 90, "DoublePoint", "false"},          {8, 90, "DoublePoint", "true"},
    {3, 125, "MeasureValue", "false"},        {9, 125, "MeasureValue", "true"},
    {5, 90, "Bitstring", "false"},            {11, 90, "Bitstring", "true"},
    {4, 92, "StepPosition", "false"},         {10, 92, "StepPosition", "true"},
    {6, 80, "IntegratedTotal", "false"},      {12, 80, "IntegratedTotal", "true"},
    {27, 89, "ProtectionEquipment", "false"}, {29, 89, "MeasureFloat", "false"},
    {28, 54, "MeasureFloat", "true"},         {13, 86, "SingleCommand", "false"},
    {14, 91, "DoubleCommand", "false"},       {16, 85, "SetPointCommand", "false"},
    {17, 75, "BitstringCommand", "false"},    {15, 91, "StepCommand", "false"},
    {21, 92, "SingleCommand", "true"},        {22, 97, "DoubleCommand", "true"},
    {23, 97, "StepCommand", "true"},          {26, 81, "BitstringCommand", "true"},
    {24, 93, "SetPointCommandScaled", "false"}, {25, 93, "SetPointCommandFloat", "false"},
};
// The reading order that numbers the points, by kind code.
constexpr int kReadingOrder[] = {1,  7,  2,  8,  3,  9,  5,  11, 4,  10, 6,  12, 27,
                                 28, 29, 13, 14, 16, 24, 25, 17, 15, 23, 21, 22, 26};

class PointTablesTest : public ConversionFixture
{
};

TEST_F(PointTablesTest, EveryKindHasItsTableInWriteOrderAndItsIndexInReadingOrder)
{
    std::string points;
    // Reversed, so that document order is not the reading order.
    for (auto t = std::rbegin(kWriteOrder); t != std::rend(kWriteOrder); ++t)
        points += std::string("<Point xsi:type=\"") + t->type + "\" Wtt=\"" + t->wtt + "\"/>";
    const std::string xml = writeXml(rtu(points));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
        << ::testing::PrintToString(notices);
    const std::vector<std::uint8_t> b = image();
    EXPECT_EQ(hexAt(b, 221, 2), "00 1A");
    EXPECT_EQ(hexAt(b, 2629, 4), "00 00 00 1A");
    std::size_t at = 5209;
    for (const Table &t : kWriteOrder) {
        SCOPED_TRACE(t.code);
        const int index = int(std::find(std::begin(kReadingOrder), std::end(kReadingOrder), t.code) -
                              std::begin(kReadingOrder)) + 1;
        const std::vector<std::uint8_t> entry{std::uint8_t(t.code), 0, std::uint8_t(t.size), 0, 1};
        const std::vector<std::uint8_t> head{0, 0, 0, std::uint8_t(index)};
        EXPECT_EQ(hexAt(b, at, 5), hexAt(entry, 0, 5));
        EXPECT_EQ(hexAt(b, at + 5, 4), hexAt(head, 0, 4));
        // The equation slots close every record but the 54-byte one: no expression, 0xFFFF.
        if (t.size != 54)
            EXPECT_EQ(hexAt(b, at + 5 + t.size - 20, 20), hexAt(std::vector<std::uint8_t>(20, 0xFF), 0, 20));
        else
            EXPECT_EQ(hexAt(b, at + 5 + 34, 20), "00 00 00 00 00 00 00 1C " + hexAt(std::vector<std::uint8_t>(12), 0, 12));
        at += 5 + t.size;
    }
    EXPECT_EQ(hexAt(b, at, 2), "00 00");            // card blobs
    EXPECT_EQ(b.size(), at + 2 + 24 * 26 + 17 + 2); // address table, data set of key 0, CRC
    EXPECT_EQ(support::referenceCrc16(b.data(), b.size()), 0);
}

TEST_F(PointTablesTest, PointsOutsideTheTablesFailTheCount)
{
    const struct
    {
        const char *name, *points;
        int result;
    } cases[] = {
        {"no table for Wtt TRUE", "<Point xsi:type=\"SinglePoint\" Wtt=\"TRUE\"/>", -1},
        {"no time-tagged protection event", "<Point xsi:type=\"ProtectionEquipment\" Wtt=\"true\"/>", -1},
        {"no time-tagged set point", "<Point xsi:type=\"SetPointCommand\" Wtt=\"true\"/>", -1},
        {"a Point below another element", "<Group><Point xsi:type=\"SinglePoint\"/></Group>", -1},
        // Identification messages belong to serial cards: neither stored nor counted.
        {"identification message", "<Point xsi:type=\"IdentificationMessage\"/>", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        const std::string xml = writeXml(rtu(std::string(c.points) + kOnePoint));
        EXPECT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), c.result);
        if (c.result == -1) {
            EXPECT_EQ(notices, (std::vector<std::string>{
                                   "Errore nella memorizzazione dei punti",
                                   "Il Numero di Punti nel database non coincide con il numero "
                                   "di Punti Salvati nel Binario."}));
        } else {
            EXPECT_TRUE(notices.empty());
            // The address table holds a row per stored point: an identification message's
            // row would name no point.
            EXPECT_EQ(hexAt(image(), 2629, 4), "00 00 00 01");
        }
    }
}

TEST_F(PointTablesTest, AMissingWttIsFalse)
{
    const std::string xml = writeXml(rtu("<Point xsi:type=\"MeasureFloat\" Wtt=\"false\"/>"
                                         "<Point xsi:type=\"MeasureFloat\" Wtt=\"true\"/>"
                                         "<Point xsi:type=\"DoublePoint\"/>"));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1);
    const std::vector<std::uint8_t> b = image();
    // Double point (read third, index 1), then 29 (index 3) before 28 (index 2).
    EXPECT_EQ(hexAt(b, 5209, 9), "02 00 5A 00 01 00 00 00 01");
    EXPECT_EQ(hexAt(b, 5209 + 95, 9), "1D 00 59 00 01 00 00 00 03");
    EXPECT_EQ(hexAt(b, 5209 + 95 + 94, 9), "1C 00 36 00 01 00 00 00 02");
}

} // namespace
