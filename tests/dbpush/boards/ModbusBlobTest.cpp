// The Modbus serial and Modbus-over-Ethernet blobs: bytes worked out by hand, the poll table,
// the threshold words, and the road back through the restore.
#include "RebuildFixture.h"

#include "dbpush/boards/ModbusBlob.h"
#include "dbpush/boards/ModbusPointSections.h"

#include <cstdio>
#include <string>

namespace boards_test {
namespace {

using dbpush::ModbusBlob;
using dbpush::ModbusPointSections;

const Bytes kHeader = hex("56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01");

Bytes slice(const Bytes &b, std::size_t from, std::size_t n)
{
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

// Point sections of these kinds without records: the kind, a count of 0, a length of 0.
Bytes emptySectionsOf(std::initializer_list<int> kinds)
{
    Bytes out;
    for (int k : kinds)
        out = cat({out, Bytes{static_cast<std::uint8_t>(k)}, zeros(6)});
    return out;
}

// A "MDBS" card (40, slot 4) with one master line (5, port 1, backup) and two slaves, 17 and
// 18; slave 17 has an address-alarm point and one point of every section kind but the
// time-tagged bitstring and double point and the bitstring output.
void serialPlant(BoardFixture &f, int kind = 23)
{
    addCard(f, 40, 0, 4, kind);
    addCard(f, 41, 0, 5, 0);
    f.exec("INSERT INTO SINGLECOMMAND (ID, INDICESC) VALUES (901, 31), (902, 32), (903, 33)");
    f.exec("INSERT INTO ParametriScheda_GruppoElkanC (ID_SCHEDA, ID_TC_SCAN, ID_TC_SW) VALUES "
           "(40, 901, 902)");
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (5, 11)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE, BACKUP) VALUES (5, 40, 1, 9600, 2, 1, 8, 1, 1)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, END_CH, TMO_CH, PORTANTE, PREAMBLE, "
           "RTS_TX, TX_RTS, TMO_RX, RETRY, TMO_RETRY, POLL, STATUS_WORD, SP_EV_BUFFER, "
           "DP_EV_BUFFER, RCE_BUFFER, TMO_SEND, POLL_MIS, SWITCH_TMO) VALUES (5, 0, 3, 4, 0, 2, "
           "10, 20, 5, 3, 2, 1000, 100, 200, 300, -1, 30, 7, 45)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID, ID_PROT, SLV_ADDR, READ_EXC_REG, DISABLE_EXC_REPLY, "
           "FUN_READ_DIG, FUN_READ_ANA) VALUES (1, 5, 17, 1, -1, 15, 16), (2, 5, 18, 0, 0, 2, 4)");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (601, 61, -1), "
           "(701, 71, 0), (702, 72, -1)");
    f.exec("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES (5, 17, 601)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, READ_FUNC, BYTE, POINT_ADDR, ID_PT) "
           "VALUES (5, 17, 3, 4, 100, 701), (5, 17, 1, 2, 10, 702)");
    f.exec("INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, WTT) VALUES (711, 81, 0)");
    f.exec("INSERT INTO BRIX_M_DP (ID_LINEA, SLAVE_ADDR, READ_FUNC, BYTE, BYTE_2, POINT_ADDR, "
           "POINT_ADDR_2, TMO_FILT, ID_PT) VALUES (5, 17, 2, 0, 0, 20, 21, 0, 711)");
    f.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT, STATOCENTROA) VALUES "
           "(721, 91, 0, 1), (722, 92, -1, 0)");
    f.exec("INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, READ_FUNC, POINT_ADDR, DATA_RED, LOW_FS, "
           "HI_FS, TMSF, TREND, TMA_AllarmeAltoValore, TMA_PreAllarmeAltoValore, "
           "TMA_PreAllarmeBassoValore, TMA_AllarmeBassoValore, ID_PT) VALUES "
           "(5, 17, 3, 100, 5, 0, 1000, 0, 0, 800, -1, -1, 200, 721)");
    f.exec("INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, READ_FUNC, POINT_ADDR, LOW_FS, TMSF, "
           "TREND, TMSF_DATA_RED, TMA_Isteresi, TMSF_SupZeroVal, TMA_AllarmeAltoValore, ID_PT) "
           "VALUES (5, 17, 4, 200, -32000, -1, 0, 1.5, 0.5, 0.25, 90.0, 722)");
    f.exec("INSERT INTO BITSTRING32BIT (ID, INDICEBITS, WTT) VALUES (731, 41, 0)");
    f.exec("INSERT INTO BRIX_M_BO (ID_LINEA, SLAVE_ADDR, POINT_ADDR, ID_PT) VALUES "
           "(5, 17, 300, 731)");
    f.exec("INSERT INTO BRIX_C_SC (ID_LINEA, SLAVE_ADDR, POINT_ADDR, ID_PT) VALUES (5, 17, 50, 903)");
    f.exec("INSERT INTO SETPOINTCOMMAND (ID, INDICESPC) VALUES (904, 34)");
    f.exec("INSERT INTO BRIX_C_SE (ID_LINEA, SLAVE_ADDR, POINT_ADDR, LOW_FS, HI_FS, ID_PT) VALUES "
           "(5, 17, 60, 0, 100, 904)");
    for (int index : {31, 32, 33, 34, 41, 61, 71, 72, 81, 91, 92})
        f.mapPoint(index, index);
}

const Bytes kSerialLine = cat({hex("00 88 00 01 00 08 00 80"),
                               hex("01 00 25 80 08 01 02 03 03 04 01 02 00 0A 00 14 05 03 02 00 "
                                   "03 E8 00 64 00 C8 01 2C FF FF 00 1E 07 00 01"),
                               zeros(93)});

const Bytes kSerialSections =
    hex("00 0001 0000000C 0001 0001 0304 0064 0047 0000"
        "01 0001 0000000C 0001 0001 0100 000A 0048 0000"
        "0F 0001 0000000C 0001 0001 0000 012C 0029 0000"
        "10 0000 00000000"
        "0D 0001 00000012 0001 0001 0200 0014 0200 0015 0051 0000 0000"
        "0E 0000 00000000"
        "02 0001 00000018 0001 0001 0300 0064 005B 0005 FFFF B333 B333 4CCC 4CCC 19 00"
        "03 0000 00000000"
        "16 0000 00000000"
        "17 0001 00000028 0001 0001 0400 00C8 005C 3FC00000 3F000000 3E800000 00000000 00000000 "
        "00000000 42B40000 08 00"
        "0A 0001 0000000C 0001 0001 0000 0032 0021 0000"
        "0B 0001 00000018 0001 0001 0000 003C 0022 0000 FFFF 0000 0000 0000 0000 0000"
        "0C 0000 00000000");

TEST(ModbusBlob, SerialCardGivesTheHandWorkedBytes)
{
    BoardFixture f;
    serialPlant(f);
    auto boards = f.compile();
    ASSERT_TRUE(f.messages.lines().empty()) << f.messages.lines().front();
    ASSERT_EQ(1, boards.GetBlobCount());
    // Block: scan 31, switch 32, one line, two slaves, 13 sections, single card: no switch
    // time-out; a poll table of four entries.
    const Bytes block = cat({hex("00 22 00 00 00 1F 00 20 00 01 00 02 00 0D"), zeros(16),
                             hex("00 00 00 30")});
    // Slave 17: alarm point 61 time-tagged, four poll entries from 0, both exception bits;
    // slave 18: no entry, its first index is where its next would be.
    const Bytes slaves = hex("0012 0001 0001 0000003D 01 00 11 04 03 00 0000"
                             "0012 0001 0002 00000000 00 00 12 00 00 00 0004");
    // Function 1: register 10; 2: the double point's two; 3: register 100 is a measurement
    // register, though a single point reads it too; 4: the short float's two registers.
    const Bytes poll = hex("01 01 000A 000A 0001 00000000"
                           "02 02 0014 0015 0002 00000000"
                           "04 03 0064 0064 0001 00000000"
                           "06 04 00C8 00C9 0002 00000000");
    expectBytes(cat({kHeader, ascii("MDBS", 4), block, kSerialLine, slaves, poll, kSerialSections}),
                boards.blobs()[0]);
}

TEST(ModbusBlob, EachCardNumbersItsOwnLinesSlavesAndPollEntries)
{
    BoardFixture f;
    serialPlant(f);
    addCard(f, 43, 0, 6, 23);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (9, 11)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (9, 43, 0)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT, POLL) VALUES (9, 100)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID, ID_PROT, SLV_ADDR) VALUES (3, 9, 3)");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (703, 73, 0), "
           "(704, 74, 0)");
    // One point of the second card; one of the first card's line whose slave has no record.
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, READ_FUNC, BYTE, POINT_ADDR, ID_PT) "
           "VALUES (9, 3, 1, 0, 5, 703), (5, 99, 1, 0, 7, 704)");
    f.mapPoint(73, 73);
    f.mapPoint(74, 74);
    auto boards = f.compile();
    ASSERT_EQ(2, boards.GetBlobCount());
    const Bytes &second = boards.blobs()[1];
    expectBytes(hex("0012 0001 0001 00000000 00 00 03 01 00 00 0000"
                    "01 01 0005 0005 0001 00000000"
                    "00 0001 0000000C 0001 0001 0100 0005 0049 0000"),
                slice(second, 188, 18 + 12 + 19));
    expectBytes(hex("00 0002 00000018 0001 0001 0304 0064 0047 0000 0001 0000 0100 0007 004A 0000"),
                slice(boards.blobs()[0], 272, 31));
}

// A card whose only line is of another protocol, and one with no line at all, still get
// their blobs, so that the image names each card: the block counts no line, no slave and the
// sections of the card (13 serial, 11 Ethernet, each empty), no poll table.
TEST(ModbusBlob, CardWithoutModbusLinesGetsAnEmptyBlob)
{
    struct Case
    {
        int type;
        const char *tag;
        Bytes sections;
    };
    const Bytes serial = cat({hex("00 0D"), zeros(16), hex("00 00 00 00"),
                              emptySectionsOf({0, 1, 15, 16, 13, 14, 2, 3, 22, 23, 10, 11, 12})});
    const Bytes ethernet = cat({hex("00 0B"), zeros(16), hex("00 00 00 00"),
                                emptySectionsOf({0, 1, 15, 16, 13, 14, 2, 3, 10, 11, 12})});
    const Case cases[] = {
        {23, "MDBS", serial}, {24, "MDBD", serial}, {44, "METH", ethernet}, {45, "METD", ethernet}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        BoardFixture f;
        addCard(f, 40, 0, 4, c.type);
        f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (5, 3)");
        f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (5, 40, 0)");
        auto boards = f.compile();
        ASSERT_EQ(1, boards.GetBlobCount());
        // Header, tag, block of 34 bytes: no command, no line, no slave, then the sections.
        expectBytes(cat({kHeader, ascii(c.tag, 4), hex("00 22 00 00 00 00 00 00 00 00 00 00"),
                         c.sections}),
                    boards.blobs()[0]);
        EXPECT_EQ(0, boards.BoardPositionMap().at(4));
        EXPECT_TRUE(f.messages.lines().empty());
    }
}

// Poll entries of one function code over a slave's registers.
struct PollCase
{
    const char *name;
    std::map<std::uint32_t, int> registers;
    int function;
    std::vector<ModbusBlob::PollEntry> entries;
};

std::map<std::uint32_t, int> run(std::uint32_t from, std::uint32_t to, int kind)
{
    std::map<std::uint32_t, int> r;
    for (std::uint32_t a = from; a <= to; ++a)
        r[a] = kind;
    return r;
}

TEST(ModbusBlob, PollEntriesSplitAtKindAndSpanButNotAtGaps)
{
    const PollCase cases[] = {
        {"gaps do not split", {{10, 4}, {12, 4}, {40, 4}}, 3, {{10, 40, 3, 4}}},
        {"span of 32 starts anew", {{10, 4}, {12, 4}, {40, 4}, {42, 4}}, 3,
         {{10, 40, 3, 4}, {42, 42, 3, 4}}},
        {"kind change", {{1, 1}, {2, 1}, {3, 2}, {4, 1}}, 1, {{1, 2, 1, 1}, {3, 3, 1, 2}, {4, 4, 1, 1}}},
        {"function 6 spans 32", run(0, 32, 4), 6, {{0, 31, 6, 4}, {32, 32, 6, 4}}},
        {"function 5 spans 512", run(1, 513, 1), 5, {{1, 512, 5, 1}, {513, 513, 5, 1}}},
        {"other codes: one per register", {{7, 102}, {8, 102}}, 0, {{7, 7, 0, 102}, {8, 8, 0, 102}}},
        {"no register, no entry", {}, 1, {}},
    };
    for (const PollCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ModbusBlob::PollEntry> got;
        ModbusBlob::BuildPollEntries(c.registers, c.function, got);
        EXPECT_EQ(c.entries, got);
    }
}

TEST(ModbusBlob, SixHundredSinglePointsWithOneFunctionCodeGiveTwoEntries)
{
    BoardFixture f;
    serialPlant(f);
    f.exec("DELETE FROM BRIX_M_SP");
    f.exec("DELETE FROM BRIX_M_DP");
    f.exec("DELETE FROM BRIX_M_ME");
    f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
           "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) SELECT 10000 + i, 1000 + i, 0 "
           "FROM n");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, READ_FUNC, POINT_ADDR, ID_PT) SELECT 5, "
           "17, 1, ID - 10000, ID FROM SINGLEPOINTINFORMATION WHERE ID > 10000");
    // A short float at register 200 of the serial card reads two registers.
    f.exec("INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, READ_FUNC, POINT_ADDR, LOW_FS, TMSF, "
           "TREND, ID_PT) VALUES (5, 17, 3, 200, 0, -1, 0, 722)");
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes &blob = boards.blobs()[0];
    expectBytes(hex("00 24"), slice(blob, 18 + 32, 2));
    expectBytes(hex("0012 0001 0001 0000003D 01 00 11 03 03 00 0000"), slice(blob, 188, 18));
    expectBytes(hex("01 01 0001 0200 0200 00000000"
                    "01 01 0201 0258 0058 00000000"
                    "06 03 00C8 00C9 0002 00000000"),
                slice(blob, 224, 36));
}

TEST(ModbusBlob, SlaveLineCommandsTakeTheSlavesFunctionCodes)
{
    BoardFixture f;
    serialPlant(f);
    f.exec("UPDATE PROTOCOLS SET TYPE = 12");
    f.exec("UPDATE PARMS_MODBUS SET TIPO_SLAVE = 1");
    f.exec("UPDATE SLAVES_MODBUS SET FUN_READ_DIG = 0 WHERE SLV_ADDR = 17");
    f.exec("UPDATE BRIX_M_SP SET READ_FUNC = 5");
    f.exec("INSERT INTO BITSTRING32BIT_OUTPUT (ID, INDICEBITOUT) VALUES (905, 35), (906, 36)");
    f.exec("INSERT INTO BRIX_C_BO (ID_LINEA, SLAVE_ADDR, POINT_ADDR, ID_PT) VALUES "
           "(5, 17, 400, 905), (5, 17, 401, 906)");
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes &blob = boards.blobs()[0];
    EXPECT_EQ(1, blob[52 + 8 + 19]);
    // Function 5: registers 10 and 100; the bitstring outputs with FUN_READ_DIG 0 one entry
    // per register; the set point with FUN_READ_ANA 16.
    expectBytes(hex("01 05 000A 0064 005B 00000000"
                    "66 00 0190 0190 0001 00000000"
                    "66 00 0191 0191 0001 00000000"
                    "65 10 003C 003C 0001 00000000"),
                slice(blob, 224, 48));
}

TEST(ModbusBlob, ThresholdWordsComeBackExactly)
{
    const std::pair<int, std::uint16_t> words[] = {
        {1000, 0x7FFF}, {0, 0x8000}, {500, 0xFFFF}, {800, 0x4CCC}, {200, 0xB333}};
    for (const auto &[t, w] : words) {
        EXPECT_EQ(w, ModbusPointSections::EncodeThreshold(t)) << t;
        EXPECT_EQ(t, ModbusPointSections::DecodeThreshold(w)) << t;
    }
    for (int t = 0; t <= 1000; ++t)
        ASSERT_EQ(t, ModbusPointSections::DecodeThreshold(ModbusPointSections::EncodeThreshold(t)));
}

// A set threshold may hold the value the compile gives an unset one (a low alarm of 0, a
// pre-alarm equal to its alarm, a high alarm of 1000): the record's bits tell them apart, and
// the rebuilt point compiles to the same bits.
TEST(ModbusBlob, SetThresholdsAtTheirDefaultsComeBackSet)
{
    // High alarm, high pre-alarm, low pre-alarm, low alarm.
    const char *const cases[] = {"0 0 0 0",       "1000 -1 -1 -1", "700 700 300 300", "-1 -1 -1 0",
                                 "1000 1000 0 0", "800 -1 -1 200", "-1 -1 -1 -1"};
    for (const char *thresholds : cases) {
        SCOPED_TRACE(thresholds);
        int t[4];
        ASSERT_EQ(4, std::sscanf(thresholds, "%d %d %d %d", &t[0], &t[1], &t[2], &t[3]));
        BoardFixture f;
        serialPlant(f);
        f.exec("UPDATE BRIX_M_ME SET TMA_AllarmeAltoValore = " + std::to_string(t[0]) +
               ", TMA_PreAllarmeAltoValore = " + std::to_string(t[1]) +
               ", TMA_PreAllarmeBassoValore = " + std::to_string(t[2]) +
               ", TMA_AllarmeBassoValore = " + std::to_string(t[3]) + " WHERE POINT_ADDR = 100");
        auto first = f.compile();
        ASSERT_EQ(1, first.GetBlobCount());
        Rebuilt r = rebuiltPlant(f);
        dbpush::BoardRestore::RestoreBoardBlob(*r.ctx, first.blobs()[0], 4);
        ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
        EXPECT_EQ(thresholds,
                  r.db->scalar("SELECT CAST(TMA_AllarmeAltoValore AS INTEGER) || ' ' || "
                               "CAST(TMA_PreAllarmeAltoValore AS INTEGER) || ' ' || "
                               "CAST(TMA_PreAllarmeBassoValore AS INTEGER) || ' ' || "
                               "CAST(TMA_AllarmeBassoValore AS INTEGER) FROM BRIX_M_ME WHERE "
                               "POINT_ADDR = 100")
                      .toText());
        auto second = f.compileOn(*r.db);
        ASSERT_EQ(1, second.GetBlobCount());
        expectBytes(first.blobs()[0], second.blobs()[0]);
    }
}

// A "METD" card (50, slot 2; companion 51 at slot 3) with a serial slave line and two Modbus TCP
// lines; the TCP slave is named by NUM_SLV 3.
void ethernetPlant(BoardFixture &f)
{
    addCard(f, 50, 0, 2, 45);
    addCard(f, 51, 0, 3, 0);
    f.exec("INSERT INTO ParametriScheda_GruppoElkanC (ID_SCHEDA) VALUES (50)");
    f.exec("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_addr, NET_MASK, DEF_GTW) "
           "VALUES (50, '10.0.0.5', '255.255.255.0', '10.0.0.1'), (51, '10.0.0.6', '', '')");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (651, 51, -1), "
           "(652, 52, 0), (653, 53, 0), (654, 54, 0), (601, 61, 0), (701, 71, 0)");
    f.exec("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES "
           "(651, 50, 1000), (652, 51, 1000), (653, 50, 1001), (654, 51, 1001)");
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (6, 12), (7, 21), (8, 21)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (6, 50, 0, 19200, 0, 1, 8, 0)");
    f.exec("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (7, 50, 0), "
           "(8, 50, 0)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT, END_CH, TMO_CH, PORTANTE, PREAMBLE, RTS_TX, "
           "TX_RTS, TMO_RX, RETRY, TMO_RETRY, POLL, SWITCH_TMO, TIPO_SLAVE, STATUS_WORD) VALUES "
           "(6, 1, 2, 1, 0, 5, 6, 7, 8, 9, 500, 20, 1, 77), "
           "(7, 0, 0, 0, 0, 0, 0, 4, 2, 0, 2000, 30, 0, 0), "
           "(8, 0, 0, 0, 0, 0, 0, 6, 1, 0, 3000, 60, 0, 0)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID, ID_PROT, NUM_SLV, SLV_ADDR, REM_IP_ADDR, READ_EXC_REG, "
           "FUN_READ_DIG, FUN_READ_ANA) VALUES (1, 7, 3, 9, '192.168.1.20', 3, 2, 4), "
           "(2, 6, 0, 4, '', 0, 2, 4)");
    f.exec("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES (7, 3, 601)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, READ_FUNC, BYTE, POINT_ADDR, ID_PT) "
           "VALUES (7, 3, 2, 0, 30, 701)");
    f.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT, STATOLOGLOCALE) VALUES "
           "(721, 91, 0, 2)");
    f.exec("INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, READ_FUNC, POINT_ADDR, DATA_RED, LOW_FS, "
           "TMSF, TREND, TMA_AllarmeAltoValore, TMA_PreAllarmeAltoValore, "
           "TMA_PreAllarmeBassoValore, TMA_AllarmeBassoValore, ID_PT) VALUES "
           "(7, 3, 4, 200, 0, -32000, -1, 0, 500, -1, -1, -1, 721)");
    for (int index : {51, 52, 53, 54, 61, 71, 91})
        f.mapPoint(index, index);
}

TEST(ModbusBlob, DoubleEthernetCardWithTwoTcpLinesGivesTheHandWorkedBytes)
{
    BoardFixture f;
    ethernetPlant(f);
    auto boards = f.compile();
    ASSERT_TRUE(f.messages.lines().empty()) << f.messages.lines().front();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes &blob = boards.blobs()[0];
    // Three lines, two slaves, 11 sections, the four diagnostic points, the switch time-out
    // of the last line compiled (60), two poll entries.
    expectBytes(cat({kHeader, ascii("METD", 4),
                     hex("00 22 00 00 00 00 00 00 00 03 00 02 00 0B 01 01 00 33 01 00 00 34 01 00 "
                         "00 35 01 00 00 36 00 3C 00 18")}),
                slice(blob, 0, 52));
    // The serial slave line: kind 9, no TIPO_SLAVE, nothing after POLL.
    expectBytes(cat({hex("0088 0001 0009 0080 00 00 4B00 08 01 00 01 01 02 01 00 0005 0006 07 08 "
                         "09 00 01F4"),
                     zeros(106)}),
                slice(blob, 52, 136));
    const Bytes tcp1 = cat({hex("0088 0002 000A 0080 0A000005 0A000006 FFFFFF00 0A000001 04 02 00 "
                                "00 07D0"),
                            zeros(106)});
    const Bytes tcp2 = cat({hex("0088 0003 000A 0080 0A000005 0A000006 FFFFFF00 0A000001 06 01 00 "
                                "00 0BB8"),
                            zeros(106)});
    expectBytes(cat({tcp1, tcp2}), slice(blob, 188, 272));
    // TCP slave: its remote address, alarm 61, register 30 (function 2) and the short float at
    // 200 as one measurement register (function 4); the serial slave has no remote address.
    expectBytes(hex("0016 0002 0001 C0A80114 0000003D 00 00 09 02 03 00 0000"
                    "0016 0001 0002 00000000 00000000 00 00 04 00 00 00 0002"
                    "01 02 001E 001E 0001 00000000"
                    "04 04 00C8 00C8 0001 00000000"),
                slice(blob, 460, 68));
    // The short float travels as a 24-byte measurement in section 2; a high alarm of 500.
    expectBytes(hex("02 0001 00000018 0002 0001 0400 00C8 005B 0000 7FFF 8000 8000 FFFF FFFF 28 00"),
                slice(blob, 528 + 19 + 7 * 5, 31));
    EXPECT_EQ(528u + 19 + 7 * 5 + 31 + 7 * 4, blob.size());
}

TEST(ModbusBlob, EthernetCardWithoutPointsCarriesElevenEmptySections)
{
    BoardFixture f;
    ethernetPlant(f);
    f.exec("DELETE FROM BRIX_M_SP");
    f.exec("DELETE FROM BRIX_M_ME");
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes &blob = boards.blobs()[0];
    ASSERT_EQ(460u + 44 + 77, blob.size());
    expectBytes(hex("00 000000000000 01 000000000000 0F 000000000000 10 000000000000 "
                    "0D 000000000000 0E 000000000000 02 000000000000 03 000000000000 "
                    "0A 000000000000 0B 000000000000 0C 000000000000"),
                slice(blob, 504, 77));
}

TEST(ModbusBlob, SerialCompileRestoreCompileGivesTheSameBlob)
{
    BoardFixture f;
    serialPlant(f, 24);
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (651, 51, -1), "
           "(652, 52, 0)");
    f.exec("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES "
           "(651, 40, 1000), (652, 41, 1001)");
    f.mapPoint(51, 51);
    f.mapPoint(52, 52);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());
    EXPECT_EQ(45, first.blobs()[0][18 + 30 + 1]);

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 4, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    auto &db = *r.db;
    EXPECT_EQ(24, db.scalar("SELECT idTipoScheda FROM Equipaggiamento WHERE Id_scheda = 40").toInt());
    EXPECT_EQ(901, db.scalar("SELECT ID_TC_SCAN FROM ParametriScheda_GruppoElkanC").toInt());
    EXPECT_EQ(2, count(db, "SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"));
    EXPECT_EQ(45, db.scalar("SELECT SWITCH_TMO FROM PARMS_MODBUS").toInt());
    EXPECT_EQ(-1, db.scalar("SELECT RCE_BUFFER FROM PARMS_MODBUS").toInt());
    EXPECT_EQ("1 1 1", db.scalar("SELECT BACKUP || ' ' || LINE_Elkan || ' ' || SER_TYPE FROM "
                                 "PARMS_BIND_Elkan").toText());
    EXPECT_EQ("0 17 2 4", db.scalar("SELECT NUM_SLV || ' ' || SLV_ADDR || ' ' || FUN_READ_DIG || "
                                      "' ' || FUN_READ_ANA FROM SLAVES_MODBUS ORDER BY ID").toText());
    // The thresholds come back exactly, the unset ones as -1.
    EXPECT_EQ("800 -1 -1 200",
              db.scalar("SELECT CAST(TMA_AllarmeAltoValore AS INTEGER) || ' ' || "
                        "CAST(TMA_PreAllarmeAltoValore AS INTEGER) || ' ' || "
                        "CAST(TMA_PreAllarmeBassoValore AS INTEGER) || ' ' || "
                        "CAST(TMA_AllarmeBassoValore AS INTEGER) FROM BRIX_M_ME WHERE POINT_ADDR = 100")
                  .toText());
    EXPECT_EQ(1, count(db, "SELECT COUNT(*) FROM BRIX_M_ME WHERE TMSF <> 0 AND "
                           "TMA_PreAllarmeAltoValore IS NULL"));

    auto second = f.compileOn(db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

TEST(ModbusBlob, EthernetCompileRestoreCompileGivesTheSameBlob)
{
    BoardFixture f;
    ethernetPlant(f);
    // The block's commands come from the Elkan parameter row, on the Ethernet card too, and go
    // back there.
    f.exec("INSERT INTO SINGLECOMMAND (ID, INDICESC) VALUES (905, 37)");
    f.exec("UPDATE ParametriScheda_GruppoElkanC SET ID_TC_SW = 905");
    f.mapPoint(37, 37);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());
    EXPECT_EQ(37, first.blobs()[0][18 + 7]);
    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{24, 2, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    auto &db = *r.db;
    EXPECT_EQ("10.0.0.5 255.255.255.0 10.0.0.1",
              db.scalar("SELECT IP_addr || ' ' || NET_MASK || ' ' || DEF_GTW FROM "
                        "ParametriScheda_GruppoFrennETH WHERE ID_SCHEDA = 50")
                  .toText());
    EXPECT_EQ("10.0.0.6", db.scalar("SELECT IP_addr FROM ParametriScheda_GruppoFrennETH WHERE "
                                    "ID_SCHEDA = 51").toText());
    // The blob restored alone, without the points' own records that name the slave's slot:
    // the TCP slave takes its line's first slot and its points name it so.
    EXPECT_EQ("0 192.168.1.20", db.scalar("SELECT NUM_SLV || ' ' || REM_IP_ADDR FROM "
                                          "SLAVES_MODBUS WHERE SLV_ADDR = 9").toText());
    EXPECT_EQ(0, db.scalar("SELECT SLAVE_ADDR FROM BRIX_M_SP").toInt());
    EXPECT_EQ(0, db.scalar("SELECT SLAVE_ADDR FROM TABELLA_ALLIND_BRIX").toInt());
    EXPECT_EQ(905, db.scalar("SELECT ID_TC_SW FROM ParametriScheda_GruppoElkanC").toInt());
    // A serial slave of the card gets no address: the hub knows a slave with one by its
    // number, and would drop the points that name this one by its address.
    EXPECT_TRUE(db.scalar("SELECT REM_IP_ADDR FROM SLAVES_MODBUS WHERE SLV_ADDR = 4").isNull());
    // The local states stay as the point's own record gave them back; the record's state bits
    // they already hold give no centre a state, on the Ethernet card too.
    EXPECT_EQ("0 2", db.scalar("SELECT STATOCENTROA || ' ' || STATOLOGLOCALE FROM "
                               "MEASUREDNORMALIZEDVALUE").toText());
    auto second = f.compileOn(db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

// The compile numbers the card's serial lines before its TCP lines, and each point's own record
// holds its line's id: restored in that numbering, a TCP line made before the serial line would
// take the later id and the next image would name another line. The lines take their new ids
// in the order of the ids their points name.
TEST(ModbusBlob, EthernetCardLinesTakeTheirNewIdsInTheOrderTheirPointsName)
{
    BoardFixture f;
    ethernetPlant(f);
    // The serial line made after the TCP lines, with a point of its own.
    for (const char *table : {"PARMS_BIND_Elkan", "PARMS_MODBUS", "SLAVES_MODBUS"})
        f.exec(std::string("UPDATE ") + table + " SET ID_PROT = 9 WHERE ID_PROT = 6");
    f.exec("UPDATE PROTOCOLS SET ID = 9 WHERE ID = 6");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (702, 72, 0)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, READ_FUNC, BYTE, POINT_ADDR, ID_PT) "
           "VALUES (9, 4, 2, 0, 31, 702)");
    f.mapPoint(72, 72);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());
    Rebuilt r = rebuiltPlant(f);
    // What the points' own records hold: 71 on TCP line 7, 72 on serial line 9.
    r.ctx->linePointRecords[71] = {3, 7};
    r.ctx->linePointRecords[72] = {4, 9};
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{24, 2, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    auto &db = *r.db;
    // The TCP line of point 71 first, then the serial line of point 72, then the TCP line
    // without points.
    EXPECT_EQ("21 71|12 72|21 ",
              db.scalar("SELECT GROUP_CONCAT(T, '|') FROM (SELECT P.TYPE || ' ' || "
                        "COALESCE((SELECT S.INDICESPI FROM BRIX_M_SP B JOIN "
                        "SINGLEPOINTINFORMATION S ON S.ID = B.ID_PT WHERE B.ID_LINEA = P.ID), '') "
                        "AS T FROM PROTOCOLS P ORDER BY P.ID)")
                  .toText());
    auto second = f.compileOn(db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

// Kept as the card programs have them: the inversion of a double point never travels, so it
// comes back 0; the TCP retry time-out travels but is not restored. The filter time comes back
// in the whole seconds the editor takes.
TEST(ModbusBlob, InversionAndTcpRetryAreNotRestoredTheFilterIs)
{
    BoardFixture f;
    serialPlant(f);
    f.exec("UPDATE BRIX_M_DP SET NEGATO = -1, TMO_FILT = 5");
    auto boards = f.compile();
    const Bytes &blob = boards.blobs()[0];
    // Section 13 is the fifth: after three 19-byte sections and one empty one.
    const std::size_t dp = 272 + 19 * 3 + 7;
    expectBytes(hex("0D 0001 00000012"), slice(blob, dp, 7));
    expectBytes(hex("00 00 13 88"), slice(blob, dp + 7 + 14, 4));
    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoardBlob(*r.ctx, blob, 4);
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ(0, r.db->scalar("SELECT NEGATO FROM BRIX_M_DP").toInt());
    EXPECT_EQ(5, r.db->scalar("SELECT TMO_FILT FROM BRIX_M_DP").toInt());

    BoardFixture e;
    ethernetPlant(e);
    e.exec("UPDATE PARMS_MODBUS SET TMO_RETRY = 9 WHERE ID_PROT = 7");
    auto eth = e.compile();
    EXPECT_EQ(9, eth.blobs()[0][188 + 8 + 18]);
    Rebuilt er = rebuiltPlant(e);
    dbpush::BoardRestore::RestoreBoardBlob(*er.ctx, eth.blobs()[0], 2);
    ASSERT_TRUE(er.ctx->messages.empty()) << er.ctx->messages.front();
    EXPECT_EQ(2, count(*er.db, "SELECT COUNT(*) FROM PARMS_MODBUS A JOIN PROTOCOLS P ON P.ID = "
                               "A.ID_PROT WHERE P.TYPE = 21 AND A.TMO_RETRY IS NULL"));
}

TEST(ModbusBlob, PollTimeBeyondItsWordIsAMessage)
{
    BoardFixture f;
    serialPlant(f);
    f.exec("UPDATE PARMS_MODBUS SET POLL = 70000");
    f.compile();
    ASSERT_EQ(1u, f.messages.lines().size());
    EXPECT_NE(std::string::npos,
              f.messages.lines()[0].find("POLL 70000 does not fit the 16-bit polling cycle field"));
}

TEST(ModbusBlob, DamagedBlobEndsItsRestoreCleanly)
{
    for (const bool ethernet : {false, true}) {
        SCOPED_TRACE(ethernet ? "Ethernet" : "serial");
        BoardFixture f;
        if (ethernet)
            ethernetPlant(f);
        else
            serialPlant(f);
        auto boards = f.compile();
        const Bytes blob = boards.blobs()[0];
        Bytes hugeSlaves = blob;
        hugeSlaves[18 + 10] = 0xFF;
        Bytes hugeLines = blob;
        hugeLines[18 + 8] = 0xFF;
        Bytes hugePoints = blob;
        hugePoints[blob.size() - 6] = 0xFF; // the last section's count
        Bytes hugePoll = blob;
        hugePoll[18 + 32] = 0xFF;
        const Bytes cuts[] = {slice(blob, 0, 30),          slice(blob, 0, 100),
                              slice(blob, 0, 200),         slice(blob, 0, blob.size() - 1),
                              hugeSlaves, hugeLines, hugePoints, hugePoll};
        int n = 0;
        for (const Bytes &data : cuts) {
            SCOPED_TRACE(n);
            Rebuilt r = rebuiltPlant(f, "cut-" + std::to_string(n++) + ".mdb");
            dbpush::BoardRestore::RestoreBoardBlob(*r.ctx, data, ethernet ? 2 : 4);
            ASSERT_EQ(1u, r.ctx->messages.size());
            EXPECT_NE(std::string::npos, r.ctx->messages[0].find("damaged"));
            EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM PROTOCOLS"));
            EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM SLAVES_MODBUS"));
            EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM BRIX_M_SP"));
        }
    }
}

} // namespace
} // namespace boards_test
