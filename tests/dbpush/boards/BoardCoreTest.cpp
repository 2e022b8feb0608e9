// The blob store, the card dispatcher, the frame and its size limits, and the Volpen blob.
#include "BoardFixture.h"

#include "image/BoardBlob.h"

namespace boards_test {
namespace {

void addVolpenLine(BoardFixture &f, int line, int card, int port, int baud, int parity, int ser,
                   int pointId, int addr, int seqTout, int poll, int send)
{
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (?, 6)", {line});
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, SER_TYPE, "
           "STOP, DATA) VALUES (?, ?, ?, ?, ?, ?, 1, 8)",
           {line, card, port, baud, parity, ser});
    f.exec("INSERT INTO PARMS_VOLPEN (ID_PROT, ID_PT, VOLPEN_ADDR, SEND_SEQ_TOUT, TMO_POLL, "
           "TMO_SEND) VALUES (?, ?, ?, ?, ?, ?)",
           {line, pointId, addr, seqTout, poll, send});
}

TEST(BoardCore, PlantWithoutCommunicationCardHasNoBlob)
{
    BoardFixture f;
    addCard(f, 2, 0, 1, 6);  // Rostig input card
    addCard(f, 3, 0, 4, 32); // second slot of a double card
    auto boards = f.compile();
    EXPECT_EQ(0, boards.GetBlobCount());
    EXPECT_EQ(0u, boards.GetBlobsSize());
    EXPECT_TRUE(boards.BoardPositionMap().empty());
    EXPECT_TRUE(BoardFixture::framedBlobs(boards).empty());
    EXPECT_TRUE(f.messages.empty());
}

TEST(BoardCore, VolpenCardWithoutRowsIsTwentyTwoBytes)
{
    BoardFixture f;
    addCard(f, 10, 1, 3, 19);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes data = hex("56 4F 4C 50 02 00 00 64 00 00 00 10 00 00 00 65 00 00 00 04 00 00");
    expectBytes(data, boards.blobs()[0]);
    EXPECT_EQ(26u, boards.GetBlobsSize());
    expectBytes(cat({hex("00 16 02 20"), data}), BoardFixture::framedBlobs(boards));
    EXPECT_EQ(0, boards.BoardPositionMap().at(103));
}

TEST(BoardCore, VolpenBlobHoldsOnlyItsOwnCardsLinesAndPoints)
{
    BoardFixture f;
    addCard(f, 10, 1, 3, 19);
    addCard(f, 11, 1, 4, 19);
    addVolpenLine(f, 101, 10, 2, 9600, 1, 1, 501, 7, 300, 1000, 2000);
    addVolpenLine(f, 102, 11, 0, 1200, 0, 0, 502, 9, 10, 20, 30);
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (501, 42, 0)");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (502, 43, 0)");
    f.mapPoint(42, 5); // 43 is not compiled: point number 0

    auto boards = f.compile();
    ASSERT_EQ(2, boards.GetBlobCount());
    expectBytes(hex("56 4F 4C 50 02 00"
                    "00 64 00 10 00 10 00 01"
                    "00 02 25 80 00 01 00 01 00 07 07 D0 03 E8 01 2C"
                    "00 65 00 04 00 04 00 01"
                    "00 02 00 05"),
                boards.blobs()[0]);
    expectBytes(hex("56 4F 4C 50 02 00"
                    "00 64 00 10 00 10 00 01"
                    "00 00 04 B0 00 00 00 00 00 09 00 1E 00 14 00 0A"
                    "00 65 00 04 00 04 00 01"
                    "00 00 00 00"),
                boards.blobs()[1]);
    EXPECT_EQ(0, boards.BoardPositionMap().at(103));
    EXPECT_EQ(1, boards.BoardPositionMap().at(104));
}

// A card without a line yet builds its blob all the same: it takes its index, and the cards
// after it take the next ones, so blob indexes and builder calls agree.
TEST(BoardCore, CardWithoutALineTakesItsIndexWithItsBlob)
{
    BoardFixture f;
    addCard(f, 10, 0, 1, 19);
    addCard(f, 11, 0, 2, 23); // a Modbus serial card without lines
    addCard(f, 12, 0, 3, 19);
    auto boards = f.compile();
    ASSERT_EQ(3, boards.GetBlobCount());
    EXPECT_EQ(0, boards.BoardPositionMap().at(1));
    EXPECT_EQ(1, boards.BoardPositionMap().at(2));
    EXPECT_EQ(2, boards.BoardPositionMap().at(3));
    EXPECT_EQ(hex("4D 44 42 53"), Bytes(boards.blobs()[1].begin() + 14, boards.blobs()[1].begin() + 18));
    EXPECT_TRUE(f.messages.lines().empty());
}

TEST(BoardCore, ByteSumIsKeptToSixteenBits)
{
    struct Case
    {
        const char *name;
        Bytes data;
        std::uint16_t sum;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"300 bytes of 0xFF", Bytes(300, 0xFF), 0x2AD4},
        {"bytes taken unsigned", hex("80 80"), 0x0100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sum, image::BoardBlob::ByteSum(c.data));
    }
}

// Volpen cards with n points each: 22 + 4 n data bytes per blob.
void addBigVolpenCards(BoardFixture &f, int cards, int points)
{
    f.db->begin();
    for (int c = 0; c < cards; ++c) {
        const int card = 10 + c;
        addCard(f, card, 0, 1 + c, 19);
        for (int p = 0; p < points; ++p) {
            const int id = 100000 * (c + 1) + p;
            f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (?, ?, 0)",
                   {id, id});
            f.exec("INSERT INTO PARMS_VOLPEN (ID_PROT, ID_PT) VALUES (?, ?)", {card, id});
        }
        f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (?, ?, 0)",
               {card, card});
    }
    f.db->commit();
}

TEST(BoardCore, BlobBeyondTheFrameLimitIsReported)
{
    // Each row of PARMS_VOLPEN is a line and a point: 22 + 20 x 1700 = 34022 data bytes.
    BoardFixture f;
    addBigVolpenCards(f, 1, 1700);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    EXPECT_GT(boards.blobs()[0].size(), image::BoardBlob::kMaxData);
    ASSERT_FALSE(f.messages.empty());
    EXPECT_NE(std::string::npos, f.messages.lines()[0].find("at most 32763"));
}

TEST(BoardCore, BlobAreaOfSixtyFiveThousandBytesIsReported)
{
    // 3 x (22 + 20 x 1100 + 4) = 66078 bytes, each blob below the frame limit.
    BoardFixture f;
    addBigVolpenCards(f, 3, 1100);
    auto boards = f.compile();
    for (const auto &b : boards.blobs())
        EXPECT_LE(b.size(), image::BoardBlob::kMaxData);
    EXPECT_GT(boards.GetBlobsSize(), image::BoardBlob::kMaxArea);
    ASSERT_EQ(1u, f.messages.lines().size());
    EXPECT_NE(std::string::npos, f.messages.lines()[0].find("at most 65535"));
}

} // namespace
} // namespace boards_test

#include "dbpush/boards/BoardProgramVersions.h"

namespace boards_test {
namespace {

// Each builder family's card program: lowest firmware version and product code.
TEST(BoardProgramVersions, EveryFamilyNamesItsProgram)
{
    using Getter = std::string (*)();
    struct Case
    {
        const char *family;
        Getter fw, code;
        const char *fwText, *codeText;
    };
    const Case kCases[] = {
        {"IEC 101/104 and 103", &dbpush::GetIecBoardFwVersion, &dbpush::GetIecBoardProductCode,
         "3.09.20", "917403251"},
        {"Modbus serial", &dbpush::GetModbusBoardFwVersion, &dbpush::GetModbusBoardProductCode,
         "2.04.01", "917403288"},
        {"BRIX/BRAX", &dbpush::GetBrixBoardFwVersion, &dbpush::GetBrixBoardProductCode, "2.0.5",
         "917402915"},
        {"Modbus over Ethernet", &dbpush::GetModbusEthBoardFwVersion,
         &dbpush::GetModbusEthBoardProductCode, "2.04.00", "917403288"},
        {"IEC 1107", &dbpush::GetIec1107BoardFwVersion, &dbpush::GetIec1107BoardProductCode,
         "1.0.6", "917403277"},
        {"MPXL/QRNS", &dbpush::GetPexoltBoardFwVersion, &dbpush::GetPexoltBoardProductCode,
         "1.00.00", "917403277"},
        {"Marlux", &dbpush::GetMarluxBoardFwVersion, &dbpush::GetMarluxBoardProductCode,
         "1.02.02", "917403251"},
        {"Modbus P/B", &dbpush::GetModbusPBBoardFwVersion, &dbpush::GetModbusPBBoardProductCode,
         "1.04.02", "917403264"},
        {"board compiler", &dbpush::GetBoardCompilerFwVersion,
         &dbpush::GetBoardCompilerProductCode, "1.1.4", "917403240"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.family);
        EXPECT_EQ(c.fw(), c.fwText);
        EXPECT_EQ(c.code(), c.codeText);
    }
}

} // namespace
} // namespace boards_test
