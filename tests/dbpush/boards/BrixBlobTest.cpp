// The BRIX blob: lines, slaves with their address ranges and the 15 point sections, compiled
// and restored.
#include "SerialBlobChecks.h"

namespace boards_test {
namespace {

// Card 30 (subrack 0, slot 5): BRIX master line 7 on ports 1 and 2 (backup), BRIX slave line 8
// on port 3. Slave 3 of line 7 has a single, a double point, a measurement, a trend measurement,
// a counter, a trend counter and a set point, and address-alarm point SPI 49.
// numbered: point index n has running number n + 100, else n.
void brixPlant(BoardFixture &f, bool numbered)
{
    addCard(f, 30, 0, 5, 5);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (7, 4), (8, 9)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (7, 30, 1, 9600, 2, 1, 1, 0), (7, 30, 2, 9600, 2, 1, 1, 0), "
           "(8, 30, 3, 19200, 1, 1, 1, 1)");
    f.exec("INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC, LOC_ADDR) VALUES (7, 50, 0), (8, 0, 12)");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (501, 42, 0), "
           "(502, 49, -1)");
    f.exec("INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, WTT) VALUES (511, 43, -1)");
    f.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT) VALUES (521, 44, 0), "
           "(522, 45, -1)");
    f.exec("INSERT INTO INTEGRATEDTOTALS (ID, INDICEIT, WTT) VALUES (531, 46, 0), (532, 47, -1)");
    f.exec("INSERT INTO SETPOINTCOMMAND (ID, INDICESPC) VALUES (541, 48)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, NEGATO) "
           "VALUES (7, 501, 3, 2, 5, -1)");
    f.exec("INSERT INTO BRIX_M_DP (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, "
           "POINT_ADDR_2, TMO_FILT, NEGATO) VALUES (7, 511, 3, 2, 6, 7, 2, 0)");
    f.exec("INSERT INTO BRIX_M_ME (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, HI_FS, "
           "LOW_FS, DATA_RED, TREND) VALUES (7, 521, 3, 2, 5, 100, -100, 3, 0), "
           "(7, 522, 3, 2, 70, 5, 0, 0, -1)");
    f.exec("INSERT INTO BRIX_M_IT (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, "
           "FREEZE_TIME, TREND) VALUES (7, 531, 3, 2, 5, 15, 0), (7, 532, 3, 2, 6, 0, -1)");
    f.exec("INSERT INTO BRIX_C_SE (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, HI_FS, "
           "LOW_FS) VALUES (7, 541, 3, 2, 9, 1000, 0)");
    f.exec("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, ID_PT, SLAVE_ADDR) VALUES (7, 502, 3)");
    for (int index = 42; index <= 49; ++index)
        f.mapPoint(index, numbered ? index + 100 : index);
}

Bytes emptySections(std::initializer_list<int> codes)
{
    Bytes out;
    for (int c : codes)
        out = cat({out, Bytes{static_cast<std::uint8_t>(c)}, zeros(6)});
    return out;
}

// Head of a point record on line 1, slave 1, common address 2.
Bytes head(std::uint32_t address, std::uint16_t number)
{
    return cat({hex("00 01 00 01 00 02"),
                Bytes{static_cast<std::uint8_t>(address >> 24),
                      static_cast<std::uint8_t>(address >> 16),
                      static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)},
                Bytes{static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)}});
}

Bytes section(std::uint8_t code, const Bytes &record)
{
    return cat({Bytes{code, 0, 1, 0, 0, 0, static_cast<std::uint8_t>(record.size())}, record});
}

const Bytes kLines = cat({
    hex("00 02"),
    // line 1, kind 1: 9600, stop 1, parity 2, port 1, backup port 2, interface 0, poll 50
    hex("00 01 00 01 00 80 25 80 01 02 01 02 00 00 00 32"), zeros(118),
    // line 2, kind 4: 19200, stop 1, parity 1, port 3, interface 1, 1, local address 12
    hex("00 02 00 04 00 80 4B 00 01 01 03 01 01 0C 00 00"), zeros(118),
});

const Bytes kSlaves = cat({
    hex("00 01"),
    hex("00 01 00 01 00 00 00 95 01 00 00 7C"), // line 1, slave 1, alarm SPI 149 WTT
    hex("00 03 00 04"),                               // address 3, four ranges
    hex("00 01 00 05 00 07"),                         // single and double points 5-7
    hex("00 02 00 05 00 05 00 02 00 46 00 46"),       // measurements 5 and 70: 70 - 5 >= 55
    hex("00 03 00 05 00 06"),                         // counters 5-6
    zeros(96), zeros(132),
});

const Bytes kPoints = cat({
    hex("00 0F"),
    section(0, cat({head(5, 142), hex("01 00")})),
    emptySections({1, 13}),
    section(14, cat({head(6, 143), hex("00 00 07 D0 00 02 00 00 00 07")})),
    section(2, cat({head(5, 144), hex("00 64 00 00 00 03")})), // half span 100, mid 0
    emptySections({3, 4, 5}),
    section(6, cat({head(70, 145), hex("00 02 00 02 00 00")})), // 5..0: 2 and 2
    section(7, cat({head(5, 146), hex("00 0F")})),
    emptySections({8}),
    section(9, cat({head(6, 147), hex("00 00")})),
    emptySections({10}),
    section(11, cat({head(9, 148), hex("01 F4 01 F4 00 00")})), // set point: no DATA_RED
    emptySections({12}),
});

TEST(BrixBlob, CardGivesTheHandWorkedBytes)
{
    BoardFixture f;
    brixPlant(f, true);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectBytes(cat({ascii("BRIX", 4), kLines, kSlaves, kPoints}), boards.blobs()[0]);
    EXPECT_TRUE(f.messages.empty());
}

TEST(BrixBlob, LineWithoutSlavesOrPointsIsTheShortestBlob)
{
    BoardFixture f;
    addCard(f, 30, 0, 5, 5);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (7, 8)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, "
           "SER_TYPE) VALUES (7, 30, 0, 1200, 0, 2, 3)");
    f.exec("INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC) VALUES (7, 258)");
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    // BRAX master: never a backup port.
    const Bytes line = cat({hex("00 01 00 01 00 03 00 80 04 B0 02 00 00 FF 03 00 01 02"),
                            zeros(118)});
    const Bytes points = cat({hex("00 0F"), emptySections({0, 1, 13, 14, 2, 3, 4, 5, 6, 7, 8, 9,
                                                           10, 11, 12})});
    expectBytes(cat({ascii("BRIX", 4), line, hex("00 00"), points}), boards.blobs()[0]);
    EXPECT_EQ(249u, boards.blobs()[0].size());
}

// Compile messages of the slave body, and a body that never grows past its 124 bytes.
TEST(BrixBlob, SlaveBodyReportsSharedAddressesAndTooManyRanges)
{
    BoardFixture f;
    brixPlant(f, true);
    // Double point's second address on the single point's register.
    f.exec("UPDATE BRIX_M_DP SET POINT_ADDR_2 = 5");
    // Twenty more counters, 39 apart: 21 counter ranges, 24 in all.
    for (int n = 1; n <= 20; ++n) {
        f.exec("INSERT INTO INTEGRATEDTOTALS (ID, INDICEIT, WTT) VALUES (?, ?, 0)",
               {900 + n, 900 + n});
        f.exec("INSERT INTO BRIX_M_IT (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, TREND) VALUES "
               "(7, ?, 3, ?, 0)",
               {900 + n, 100 + 39 * n});
    }
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    ASSERT_EQ(2u, f.messages.lines().size());
    EXPECT_EQ("Double Point 511: Brix address 5 already used by Single Point 501.\r\n",
              f.messages.lines()[0]);
    EXPECT_EQ("Too many brix address configured on remote 3 line 1 card  6 sub 1\r\n",
              f.messages.lines()[1]);
    const Bytes &blob = boards.blobs()[0];
    const std::size_t body = 4 + 2 + 2 * 134 + 2 + 12;
    EXPECT_EQ(20, blob[body + 3]);
    // The last slot holds a counter range; the slave record ends with its zero padding.
    EXPECT_EQ(3, blob[body + 4 + 19 * 6 + 1]);
    EXPECT_EQ(zeros(132), Bytes(blob.begin() + body + 124, blob.begin() + body + 256));
}

TEST(BrixBlob, SlaveAddressOutsideOneToSixtyThreeIsWrittenAs254)
{
    for (const auto &[address, written] : {std::pair{0, 254}, {63, 63}, {64, 254}}) {
        SCOPED_TRACE(address);
        BoardFixture f;
        brixPlant(f, true);
        for (const char *t : {"BRIX_M_SP", "BRIX_M_DP", "BRIX_M_ME", "BRIX_M_IT", "BRIX_C_SE"})
            f.exec(std::string("UPDATE ") + t + " SET SLAVE_ADDR = ?", {address});
        auto boards = f.compile();
        const Bytes &blob = boards.blobs()[0];
        const std::size_t first = 4 + 2 + 2 * 134 + 2;
        EXPECT_EQ(written, blob[first + 12 + 1]);
    }
}

TEST(BrixBlob, CompileRebuildCompileGivesTheSameBlob)
{
    BoardFixture f;
    brixPlant(f, false);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 5, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    auto &db = *r.db;
    EXPECT_EQ(5, count(db, "SELECT IDTIPOSCHEDA FROM Equipaggiamento WHERE Id_scheda = 30"));
    EXPECT_EQ(3, count(db, "SELECT COUNT(*) FROM PARMS_BIND_Elkan"));
    EXPECT_EQ(12, count(db, "SELECT LOC_ADDR FROM PARMS_BRIX, PROTOCOLS WHERE ID_PROT = ID AND "
                            "TYPE = 9"));
    EXPECT_EQ(502, count(db, "SELECT ID_PT FROM TABELLA_ALLIND_BRIX WHERE SLAVE_ADDR = 3"));
    // The trend points come back as trend points of their own, time-tagged, rows.
    EXPECT_EQ(522, count(db, "SELECT ID_PT FROM BRIX_M_ME WHERE TREND <> 0"));
    EXPECT_EQ(532, count(db, "SELECT ID_PT FROM BRIX_M_IT WHERE TREND <> 0"));
    EXPECT_EQ(-100, count(db, "SELECT LOW_FS FROM BRIX_M_ME WHERE ID_PT = 521"));

    auto second = f.compileOn(db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

// The lines are numbered by port and the slaves in the order of their lines' ids: a line on
// a lower port with a higher id puts its slaves after those of the later line. The rebuilt
// lines keep that order, so the slaves keep their numbers.
TEST(BrixBlob, SlavesKeepTheirNumbersWhenTheLinesIdsRunAgainstTheirPorts)
{
    BoardFixture f;
    brixPlant(f, false);
    // Line 8 (BRIX slave) moves to port 0, before line 7, and gets a point of its own slave.
    f.exec("UPDATE PARMS_BIND_Elkan SET LINE_Elkan = 0 WHERE ID_PROT = 8");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (503, 50, 0)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, NEGATO) "
           "VALUES (8, 503, 1, 0, 9, 0)");
    f.mapPoint(50, 50);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());
    const Bytes &blob = first.blobs()[0];
    // Two line records, then the slaves: slave 1 is on line 2 (line 7), slave 2 on line 1.
    const std::size_t slaves = 4 + 2 + 2 * 134;
    expectBytes(hex("0002 0002 0001"), Bytes(blob.begin() + slaves, blob.begin() + slaves + 6));
    expectBytes(hex("0001 0002"),
                Bytes(blob.begin() + slaves + 2 + 268, blob.begin() + slaves + 2 + 268 + 4));

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 5, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(blob, second.blobs()[0]);
}

TEST(BrixBlob, BraxMasterSlavesKeepTheirAddress)
{
    BoardFixture f;
    brixPlant(f, false);
    f.exec("UPDATE PROTOCOLS SET TYPE = 8 WHERE ID = 7");
    auto first = f.compile();
    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 5, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_TRUE(r.ctx->messages.empty());
    EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM BRIX_M_SP WHERE SLAVE_ADDR <> 3"));
    EXPECT_EQ(1, count(*r.db, "SELECT COUNT(*) FROM BRIX_M_SP"));
}

TEST(BrixBlob, CutBlobEndsItsRestoreCleanly)
{
    BoardFixture f;
    brixPlant(f, false);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectCutBlobsRestoreCleanly(f, boards.blobs()[0], 5, 5);
}

} // namespace
} // namespace boards_test
