// Cell record: header flags, position entries and the card blocks of each card kind.
#include "dbpush/boards/CardKinds.h"
#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/PlantProblems.h"

#include "ImageBytes.h"

#include <gtest/gtest.h>

using namespace dbpush;
using testing_image::hexAt;

namespace {

constexpr std::size_t kEntries = 10;
constexpr std::size_t kBlocks = 178;

CardData card(int id, int subrack, int slot, int type)
{
    CardData c;
    c.idScheda = id;
    c.indiceSubtelaio = subrack;
    c.postoCarta = slot;
    c.idTipoScheda = type;
    return c;
}

struct CardCase
{
    const char *name;
    CardData card;
    const char *entry; // kind, position
    std::string block; // 24 bytes
};

CardData withRostig()
{
    CardData c = card(5, 1, 2, 6);
    RostigParams p;
    p.enableFilter50Hz = true;
    p.groups[0] = {3, 1, 0, 1, 250};
    p.groups[1] = {4, 1, 0, 1, 250};
    c.rostig = p;
    return c;
}

CardData withRostigStates()
{
    CardData c = card(5, 1, 2, 6);
    RostigParams p;
    p.espansioneMorvetPresente = 1;
    p.enableFilter50Hz = false;
    p.groups[0] = {0, 0, 1, 0, 250}; // state input at rest 1, duration not used
    p.groups[1] = {2, 0, 0, 1, 100}; // state input, pulse rest value ignored
    c.rostig = p;
    return c;
}

CardData withVelmar(int type)
{
    CardData c = card(6, 0, 4, type);
    c.velmar = VelmarParams{true, 600};
    return c;
}

CardData withWistan()
{
    CardData c = card(7, 2, 0, 9);
    WistanParams p;
    p.sections[2] = {1, true, 470};
    p.sections[7] = {2, false, 999};
    c.wistan = p;
    return c;
}

CardData withTumbek(int type)
{
    CardData c = card(8, 1, 13, type);
    c.tumbek = TumbekParams{0, 2, 0, 1, 0, 30, 1};
    return c;
}

CardData withModem()
{
    CardData c = card(9, 0, 1, 13);
    c.modem = ModemParams{0x1234};
    return c;
}

CardData board(int type, std::optional<int> blob)
{
    CardData c = card(10, 1, 3, type);
    c.boardBlob = blob;
    return c;
}

const std::string kZeros23 =
    " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

class CardBlockTest : public ::testing::TestWithParam<CardCase>
{
};

TEST_P(CardBlockTest, WritesKindPositionAndBlock)
{
    const CardCase &c = GetParam();
    CompileMessageList list;
    PlantProblems problems(list);
    CellRecordInput in;
    in.rtuType = 1;
    in.cards = {c.card};
    in.cardKinds = CardKinds();
    std::vector<std::uint8_t> record;
    ASSERT_TRUE(CellRecord::Build(in, problems, record));
    ASSERT_EQ(record.size(), 2194u);
    EXPECT_EQ(hexAt(record, kEntries, 2), c.entry);
    EXPECT_EQ(hexAt(record, kBlocks, 24), c.block);
    EXPECT_EQ(hexAt(record, kEntries + 2, 2), "00 00");
    EXPECT_TRUE(list.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CardBlockTest,
    ::testing::Values(
        CardCase{"BoardWithThirdBlob", board(18, 2), "05 0A", "02" + kZeros23},
        CardCase{"BoardWithoutBlob", board(18, std::nullopt), "05 0A", "FF" + kZeros23},
        CardCase{"BoardKind24", board(45, 0), "18 0A", "00" + kZeros23},
        CardCase{"RostigPulseInputs", withRostig(), "06 09",
                 "00 03 E0 05 04 E0 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        CardCase{"RostigStateInputs", withRostigStates(), "06 09",
                 "C0 00 40 00 02 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        CardCase{"Velmar15", withVelmar(15), "08 04",
                 "A0 02 58 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        CardCase{"Velmar16", withVelmar(16), "08 04",
                 "90 02 58 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        CardCase{"WistanSection3", withWistan(), "09 15",
                 "40 40 A0 40 40 40 40 10 00 00 00 00 01 D6 00 00 00 00 00 00 00 00 00 00"},
        CardCase{"Modem", withModem(), "0D 01",
                 "12 34 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        CardCase{"Tumbek17", withTumbek(17), "11 14",
                 "40 02 60 1E 00 00 00 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        CardCase{"Tumbek41", withTumbek(41), "1A 14",
                 "40 02 60 1E 00 00 00 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        CardCase{"Yorvel", card(11, 0, 0, 26), "15 00", "00" + kZeros23},
        CardCase{"OtherKindKeepsItsType", card(12, 0, 2, 3), "03 02", "00" + kZeros23}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CellRecord, HeaderFlagsAndWords)
{
    CompileMessageList list;
    PlantProblems problems(list);
    CellRecordInput in;
    in.cell.indirizzoIpCella = "10.1.2.3";
    in.cell.cpuRidondata = true;
    in.cell.alimentazioneRidondata = true;
    in.cell.tipoRidndanzaAlim = 2;
    in.cell.timeoutScambioCpu = 500;
    in.protVers = 2;
    std::vector<std::uint8_t> record;
    ASSERT_TRUE(CellRecord::Build(in, problems, record));
    EXPECT_EQ(hexAt(record, 0, 10), "0A 01 02 03 B4 02 01 F4 00 54");

    CellRecordInput plain;
    plain.cell.indirizzoIpCella = "not an address";
    ASSERT_TRUE(CellRecord::Build(plain, problems, record));
    EXPECT_EQ(hexAt(record, 0, 10), "00 00 00 00 80 00 00 00 00 54");
}

TEST(CellRecord, CpuSlotsAndBlocklessCardsTakeNoPosition)
{
    struct Case
    {
        const char *name;
        int rtuType;
        std::vector<CardData> cards;
        const char *entries;
    };
    const Case cases[] = {
        {"Kind1MainRack",
         1,
         {card(1, 0, 0, 3), card(2, 0, 6, 3), card(3, 0, 7, 1), card(4, 0, 8, 1), card(5, 1, 0, 3)},
         "03 00 03 06 03 07 00 00"},
        {"Kind2MainRack",
         2,
         {card(1, 0, 2, 3), card(2, 0, 3, 1), card(3, 1, 1, 3)},
         "03 02 03 08 00 00 00 00"},
        {"CardsWithoutBlockMoveTheRestUp",
         1,
         {card(1, 0, 1, 22), card(2, 0, 2, 30), card(3, 0, 3, 32), card(4, 0, 4, 36),
          card(5, 0, 5, 3)},
         "03 05 00 00 00 00 00 00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CompileMessageList list;
        PlantProblems problems(list);
        CellRecordInput in;
        in.rtuType = c.rtuType;
        in.cards = c.cards;
        in.cardKinds = CardKinds(); // the double cards' second halves are its partner types
        std::vector<std::uint8_t> record;
        ASSERT_TRUE(CellRecord::Build(in, problems, record));
        EXPECT_EQ(hexAt(record, kEntries, 8), c.entries);
    }
}

// A card past the rack's card slots would have no entry, so the RTU would never learn of it:
// the build names it instead of leaving it out. The CPUs there are no such card.
TEST(CellRecord, RefusesACardInTheCpuSlots)
{
    struct Case
    {
        const char *name;
        int rtuType;
        CardData card;
        const char *text; // "" for a card the record may leave out
    };
    const Case cases[] = {
        {"ModbusEthernetInTheSecondCpuSlot", 1, card(44, 0, 8, 44),
         "Id_scheda = 44 (IndiceSubtelaio 0, PostoCarta 8): card type 44 in M9, past the card "
         "slots M1-M7"},
        {"InputCardInTheFirstCpuSlot", 1, card(6, 0, 7, 3), "card type 3 in M8,"},
        {"InputCardPastTheCpus", 1, card(7, 0, 9, 10), "card type 10 in M10,"},
        {"FrennBackupInASecondCpuSlot", 1, card(8, 0, 8, 30), "card type 30 in M9,"},
        {"SmallRackCpuSlot", 2, card(9, 0, 3, 33),
         "card type 33 in M4, past the card slots M1-M3"},
        {"SmallRackPastItsSlots", 2, card(10, 0, 6, 34), "card type 34 in M7,"},
        {"TheCpus", 1, card(11, 0, 8, 1), ""},
        {"TheSmallRackCpu", 2, card(12, 0, 3, 1), ""},
        {"ASubrackSlot", 1, card(13, 1, 9, 3), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CompileMessageList list;
        PlantProblems problems(list);
        CellRecordInput in;
        in.rtuType = c.rtuType;
        in.cardKinds = CardKinds();
        in.cards = {card(1, 0, 0, 3), c.card};
        std::vector<std::uint8_t> record;
        const bool built = CellRecord::Build(in, problems, record);
        if (*c.text == 0) {
            EXPECT_TRUE(built);
            EXPECT_TRUE(list.lines().empty());
            continue;
        }
        EXPECT_FALSE(built);
        ASSERT_EQ(list.lines().size(), 1u);
        EXPECT_NE(list.lines()[0].find(c.text), std::string::npos) << list.lines()[0];
    }
}

TEST(CellRecord, RefusesMissingParametersAndTooManyCards)
{
    CompileMessageList list;
    PlantProblems problems(list);
    CellRecordInput in;
    in.rtuType = 1;
    in.cards = {card(42, 1, 0, 6), card(43, 1, 1, 9)};
    std::vector<std::uint8_t> record;
    EXPECT_FALSE(CellRecord::Build(in, problems, record));
    ASSERT_EQ(list.lines().size(), 2u); // one run reports both cards
    EXPECT_NE(list.lines()[0].find("Card Rostig not configured."), std::string::npos);
    EXPECT_NE(list.lines()[0].find("Id_scheda = 42"), std::string::npos);
    EXPECT_NE(list.lines()[1].find("Card Wistan not configured."), std::string::npos);

    list.clear();
    CellRecordInput full;
    full.rtuType = 1;
    for (int i = 0; i < 85; ++i)
        full.cards.push_back(card(i, 1 + i / 14, i % 14, 3));
    EXPECT_FALSE(CellRecord::Build(full, problems, record));
    ASSERT_EQ(list.lines().size(), 1u);
    EXPECT_NE(list.lines()[0].find("Configured card higher than max admitted"), std::string::npos);

    list.clear();
    full.cards.pop_back();
    EXPECT_TRUE(CellRecord::Build(full, problems, record));
    EXPECT_EQ(hexAt(record, kEntries + 2 * 83, 2), "03 5A"); // subrack 6 slot 13 = 90
}

} // namespace
