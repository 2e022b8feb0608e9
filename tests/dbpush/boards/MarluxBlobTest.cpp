// The Marlux blob: diagnostic points, Modbus lines, slaves with their range items, the 11 point
// sections and the address checks, compiled and restored.
#include "SerialBlobChecks.h"

namespace boards_test {
namespace {

// Card 40 (subrack 0, slot 3) and card 41 after it. Marlux line 9 on port 0 with backup;
// slave 4 with single-point, measurement and single-command ranges; a single point, a
// time-tagged measurement, a counter at register 0 and a single command. Diagnostic points:
// SPI 61 (time-tagged, fault 1000 of card 40) and SPI 62 (fault 1001 of card 41).
void marluxPlant(BoardFixture &f, bool numbered)
{
    addCard(f, 40, 0, 3, 25);
    addCard(f, 41, 0, 4, 6);
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (601, 61, -1), "
           "(602, 62, 0), (603, 63, 0)");
    f.exec("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES "
           "(601, 40, 1000), (602, 41, 1001)");
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (9, 13)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE, BACKUP) VALUES (9, 40, 0, 19200, 0, 1, 1, 2, 1)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT, END_CH, TMO_CH, PORTANTE, PREAMBLE, RTS_TX, "
           "TX_RTS, TMO_RX, RETRY, TMO_RETRY, TIPO_SLAVE, POLL, STATUS_WORD, SP_EV_BUFFER, "
           "DP_EV_BUFFER, RCE_BUFFER, TMO_SEND, POLL_MIS, DATA_RED) VALUES (9, 1, 2, 3, 4, 5, 6, "
           "7, 8, 9, 200, 1000, -1, 100, -1, 0, 3000, 250, 7)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, SLV_ADDR_BCK, RANGE_MSP_LW, "
           "RANGE_MSP_HI, RANGE_MME_LW, RANGE_MME_HI, RANGE_CSC_LW, RANGE_CSC_HI, FUN_READ_DIG, "
           "FUN_READ_ANA, READ_EXC_REG) VALUES (9, 4, 5, '10', '20', '100', '110', '300', '310', "
           "2, 4, 1)");
    f.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT) VALUES (621, 64, -1)");
    f.exec("INSERT INTO SINGLECOMMAND (ID, INDICESC) VALUES (631, 65)");
    f.exec("INSERT INTO INTEGRATEDTOTALS (ID, INDICEIT, WTT) VALUES (641, 66, 0)");
    f.exec("INSERT INTO MARLUX_M_SP (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, PT_BIT) VALUES "
           "(9, 603, 4, 12, 3)");
    f.exec("INSERT INTO MARLUX_M_ME (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, DATARED) VALUES "
           "(9, 621, 4, 105, 9)");
    f.exec("INSERT INTO MARLUX_M_IT (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR) VALUES "
           "(9, 641, 4, 0)");
    f.exec("INSERT INTO MARLUX_C_SC (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, PT_BIT) VALUES "
           "(9, 631, 4, 305, 1)");
    for (int index = 61; index <= 66; ++index)
        f.mapPoint(index, numbered ? index + 100 : index);
}

Bytes emptySections(std::initializer_list<int> codes)
{
    Bytes out;
    for (int c : codes)
        out = cat({out, Bytes{static_cast<std::uint8_t>(c)}, zeros(6)});
    return out;
}

Bytes section(std::uint8_t code, const Bytes &record)
{
    return cat({Bytes{code, 0, 1, 0, 0, 0, static_cast<std::uint8_t>(record.size())}, record});
}

const Bytes kDiag = hex("00 14  01 00 00 A1 01  00 00 00 00  00 00 00 00  01 00 A2 00  00");

const Bytes kLines = cat({
    hex("00 01 00 01 00 08 00 80"),
    hex("00 00 4B 00 01 01 00 02"),                         // port 0, 19200, 1, stop, parity, 2
    hex("01 02 03 04 05 06 07 08 09 C8"),                   // END_CH .. TIPO_SLAVE
    hex("03 E8 FF FF 00 64 FF FF 00 00 0B B8"),             // POLL .. TMO_SEND
    hex("FA 07 01"), zeros(95),                             // POLL_MIS, DATA_RED, BACKUP
});

const Bytes kSlaves = cat({
    hex("00 01"),
    hex("00 01 00 01 00 00 00 00 00 00 00 38"),
    hex("04 05 03 00 00 01 00 0A 00 14 00 04 00 64 00 6E 00 64 01 2C 01 36"), zeros(30),
    hex("02 04 01 00"), zeros(200),
});

const Bytes kPoints = cat({
    hex("00 0B"),
    section(0, hex("00 01 00 01 00 0C 03 00 00 A3")),
    emptySections({1, 13, 14, 2}),
    section(3, hex("00 01 00 01 00 69 00 00 00 A4 00 09")),
    section(7, hex("00 01 00 01 00 00 00 00 00 A6")),
    emptySections({8}),
    section(10, hex("00 01 00 01 01 31 01 00 00 A5")),
    emptySections({17, 11}),
});

TEST(MarluxBlob, CardGivesTheHandWorkedBytes)
{
    BoardFixture f;
    marluxPlant(f, true);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectBytes(cat({ascii("ATSD", 4), kDiag, kLines, kSlaves, kPoints}), boards.blobs()[0]);
    EXPECT_TRUE(f.messages.empty()) << f.messages.lines()[0];
}

// Without any serial line in the plant the card still gets its blob, so that the image names
// the card: no diagnostic point, no line, no slave, the 11 sections empty.
TEST(MarluxBlob, PlantWithoutSerialLinesGivesAnEmptyBlob)
{
    BoardFixture f;
    addCard(f, 40, 0, 3, 25);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectBytes(cat({ascii("ATSD", 4), hex("00 14"), zeros(18), hex("00 00"), hex("00 00"),
                     hex("00 0B"), emptySections({0, 1, 13, 14, 2, 3, 7, 8, 10, 17, 11})}),
                boards.blobs()[0]);
    EXPECT_EQ(0, boards.BoardPositionMap().at(3));
    EXPECT_TRUE(f.messages.empty());
}

TEST(MarluxBlob, AddressChecksAndBodyLimitsReport)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> sql;
        const char *message; // the only message expected
    };
    const Case cases[] = {
        {"measurement at the top of its range", {"UPDATE MARLUX_M_ME SET POINT_ADDR = 110"}, ""},
        {"measurement above its range",
         {"UPDATE MARLUX_M_ME SET POINT_ADDR = 111"},
         "Bad modbus address for Telemeasurements with time-tag from serial. IEC Index 64.\r\n"
         "Modbus address must be 100 to 110.\r\n"},
        {"single point without a single-point range",
         {"UPDATE SLAVES_MODBUS SET RANGE_MSP_LW = NULL"},
         "Bad modbus address for Single TS from serial. IEC Index 63.\r\n"
         "Modbus address must be 0 to 0.\r\n"},
        {"slave without its SLAVES_MODBUS row",
         {"DELETE FROM SLAVES_MODBUS", "DELETE FROM MARLUX_M_ME", "DELETE FROM MARLUX_C_SC"},
         "Bad slave address for Single TS from serial. IEC index 63.\r\n"},
        {"two bits of one register with different time tags",
         {"INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, WTT) VALUES (651, 67, 0), "
          "(652, 68, -1)",
          "UPDATE SLAVES_MODBUS SET RANGE_MDP_LW = '1', RANGE_MDP_HI = '99'",
          "INSERT INTO MARLUX_M_DP (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, PT_BIT) VALUES "
          "(9, 651, 4, 30, 0), (9, 652, 4, 30, 1)"},
         "TS 67 and 68 must be of same type, for consecutive Double TS from Modbus MARLUX."},
        {"nine range items",
         {"UPDATE SLAVES_MODBUS SET RANGE_MDP_LW = '1', RANGE_MDP_HI = '2', RANGE_MBO_LW = '3', "
          "RANGE_MBO_HI = '4', RANGE_MIT_LW = '5', RANGE_MIT_HI = '6', RANGE_CDC_LW = '7', "
          "RANGE_CDC_HI = '8', RANGE_CBO_LW = '9', RANGE_CBO_HI = '10', RANGE_CSE_LW = '11', "
          "RANGE_CSE_HI = '12'"},
         "more address ranges than the 8 a Marlux slave holds"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        marluxPlant(f, false);
        for (const std::string &sql : c.sql)
            f.exec(sql);
        auto boards = f.compile();
        ASSERT_EQ(1, boards.GetBlobCount());
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(f.messages.empty()) << f.messages.lines()[0];
            continue;
        }
        ASSERT_EQ(1u, f.messages.lines().size());
        EXPECT_NE(std::string::npos, f.messages.lines()[0].find(c.message)) << f.messages.lines()[0];
    }
}

TEST(MarluxBlob, NineRangeItemsKeepTheReadFunctionBytes)
{
    BoardFixture f;
    marluxPlant(f, false);
    f.exec("UPDATE SLAVES_MODBUS SET RANGE_MDP_LW = '1', RANGE_MDP_HI = '2', RANGE_MBO_LW = '3', "
           "RANGE_MBO_HI = '4', RANGE_MIT_LW = '5', RANGE_MIT_HI = '6', RANGE_CDC_LW = '7', "
           "RANGE_CDC_HI = '8', RANGE_CBO_LW = '9', RANGE_CBO_HI = '10', RANGE_CSE_LW = '11', "
           "RANGE_CSE_HI = '12'");
    auto boards = f.compile();
    const Bytes &blob = boards.blobs()[0];
    const std::size_t body = 4 + 20 + 2 + 134 + 2 + 12;
    EXPECT_EQ(8, blob[body + 2]);
    expectBytes(hex("02 04 01 00"), Bytes(blob.begin() + body + 52, blob.begin() + body + 56));
}

TEST(MarluxBlob, CompileRebuildCompileGivesTheSameBlob)
{
    BoardFixture f;
    marluxPlant(f, false);
    // A double-command range and a double command, which only the Marlux body carries.
    f.exec("UPDATE SLAVES_MODBUS SET RANGE_CDC_LW = '400', RANGE_CDC_HI = '401'");
    f.exec("INSERT INTO DOUBLECOMMAND (ID, INDICEDC) VALUES (661, 69)");
    f.exec("INSERT INTO MARLUX_C_DC (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, PT_BIT) VALUES "
           "(9, 661, 4, 400, 2)");
    f.mapPoint(69, 69);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());
    ASSERT_TRUE(f.messages.empty()) << f.messages.lines()[0];

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 3, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    auto &db = *r.db;
    EXPECT_EQ(25, count(db, "SELECT IDTIPOSCHEDA FROM Equipaggiamento WHERE Id_scheda = 40"));
    EXPECT_EQ(2, count(db, "SELECT COUNT(*) FROM PARMS_BIND_Elkan"));
    EXPECT_EQ(-1, count(db, "SELECT STATUS_WORD FROM PARMS_MODBUS"));
    EXPECT_EQ(0, count(db, "SELECT NUM_SLV FROM SLAVES_MODBUS"));
    EXPECT_EQ(1, count(db, "SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = 41 AND "
                           "TIPOGUASTO = 1001 AND INDICESPI = 602"));

    auto second = f.compileOn(db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

// A second Marlux line on a later port with a lower id: its slave comes first, and keeps its
// number through the rebuild.
TEST(MarluxBlob, SlavesKeepTheirNumbersWhenTheLinesIdsRunAgainstTheirPorts)
{
    BoardFixture f;
    marluxPlant(f, false);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (8, 13)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (8, 40, 2, 9600, 0, 1, 1, 2)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT, POLL) VALUES (8, 500)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI) VALUES "
           "(8, 7, '10', '20')");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (604, 67, 0)");
    f.exec("INSERT INTO MARLUX_M_SP (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, PT_BIT) VALUES "
           "(8, 604, 7, 11, 0)");
    f.mapPoint(67, 67);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());
    ASSERT_TRUE(f.messages.empty()) << f.messages.lines()[0];

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 3, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ(2, count(*r.db, "SELECT COUNT(*) FROM PROTOCOLS WHERE TYPE = 13"));
    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

TEST(MarluxBlob, CutBlobEndsItsRestoreCleanly)
{
    BoardFixture f;
    marluxPlant(f, false);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectCutBlobsRestoreCleanly(f, boards.blobs()[0], 18, 3);
}

} // namespace
} // namespace boards_test
