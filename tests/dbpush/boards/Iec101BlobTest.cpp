// The IEC 101 blob: board block, line, front-end, routing and point sections, compiled and
// restored.
#include "RebuildFixture.h"

namespace boards_test {
namespace {

// An "I101" card (id 20, subrack 0, slot 3) with one leased line on port 1, one remote and
// one single point; scan and switch-over commands 55 and 56.
void iec101Plant(BoardFixture &f, int kind = 18)
{
    addCard(f, 20, 0, 3, kind);
    f.exec("INSERT INTO SINGLECOMMAND (ID, INDICESC) VALUES (301, 55), (302, 56)");
    f.exec("INSERT INTO ParametriScheda_GruppoElkanC (ID_SCHEDA, ID_TC_SCAN, ID_TC_SW) VALUES "
           "(20, 301, 302)");
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (7, 3)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (7, 20, 1, 9600, 2, 1, 8, 0)");
    f.exec("INSERT INTO [PARMS_101-Elkan] (ID_PROT, FIX_CARR, LINK_PROT, LINK_ADDR_LEN, DIR_BIT, "
           "COM_ADDR_LEN, ORIG_ADDR_USED, CAUSE_LEN, OBJ_ADDR_LEN, N_RETRY, POLL_CYCLE, "
           "MODEM_TYPE, PREAM, TX_TOUT, RTS_TX, TX_RTS, INIT_STR, SECURITY_PROC, PASSWORD, "
           "TS_LINE_STATUS_PSTN, GI_ACT_TERM_TMO, SWITCH_TMO) VALUES (7, 0, 1, 1, -1, 2, 0, 1, "
           "3, 3, 5, 0, 0, 10, 4, 6, 'AT', -1, 'pw', 0, 300, 30)");
    f.exec("INSERT INTO FRONTEND_101_MST (ID, LINE_ID, LINK_ADDR, COMM_ADDR, RTU_INDX, ROUTER, "
           "HAS_SUBRTUS, CLOCK_SYNC, SELECT_RESP, EXECUTE_RESP, TIME_SYNC_RESP, CYCLE_TC_TEST) "
           "VALUES (1, 7, 3, 5, 2, 0, 0, -1, 1, 3, 0, 0)");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (501, 42, 0)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, NEGATO) "
           "VALUES (7, 501, 3, 5, 1001, -1)");
    f.mapPoint(55, 9);
    f.mapPoint(56, 10);
    f.mapPoint(42, 11);
}

// The rebuild gives each point the index that equals its running number in the image.
void identityPoints(BoardFixture &f)
{
    for (int index : {42, 55, 56})
        f.mapPoint(index, index);
}

Bytes emptySections(std::initializer_list<int> codes)
{
    Bytes out;
    for (int c : codes)
        out = cat({out, Bytes{static_cast<std::uint8_t>(c)}, zeros(6)});
    return out;
}

const Bytes kHeader = hex("56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01");

const Bytes kLine = cat({
    hex("01 0A 00 01 00 01 00 07 01 00"),
    hex("25 80 01 02 01 01"),                      // baud, stop, parity, port 1, interface 1
    hex("01 01 02 00 01 03 03 05 00 00 0A 04 06"), // link-layer bytes 6-18
    zeros(4), ascii("AT", 49), zeros(17), hex("00 FF"), zeros(8),
    ascii("pw", 8),                    // hang-up mode, security on, password
    zeros(5), hex("00 00"), zeros(38), // no line-status point
    hex("01 2C 00 00 00"), zeros(99),  // GI time-out 300, single card
});

const Bytes kFrontend = cat({
    hex("00 90 00 01 00 01 00 00 00 00 00 00 02 00 00 46"), hex("00 00 00 03"), zeros(8),
    hex("00 05"), zeros(28),                              // link 3, common address 5
    zeros(5), hex("02"), zeros(21), hex("1C"), zeros(58), // RTU_INDX 2, SELECT/EXECUTE flags
});

const Bytes kRouting = hex("00 00 00 05");

const Bytes kSections = cat({
    hex("00 00 01 00 00 00 0E 00 01 00 01 00 05 00 00 03 E9 00 0B 01 00"),
    emptySections({1, 15, 16, 13, 14, 2, 3, 19, 20, 4, 5, 6, 7, 8, 9, 10, 17, 18, 11, 21, 12}),
});

TEST(Iec101Blob, CardWithOneLineGivesTheHandWorkedBytes)
{
    BoardFixture f;
    iec101Plant(f);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes block =
        cat({hex("00 20 00 09 00 0A 00 01 00 01 00 16"), zeros(16), hex("00 00 00 01")});
    expectBytes(cat({kHeader, ascii("I101", 4), block, kLine, kFrontend, kRouting, kSections}),
                boards.blobs()[0]);
    EXPECT_TRUE(f.messages.empty());
}

TEST(Iec101Blob, DoubleCardCarriesDiagnosticsPortZeroFlagAndItsOwnSwitchTimeout)
{
    BoardFixture f;
    iec101Plant(f, 31);
    addCard(f, 21, 0, 4, 32);
    f.exec("UPDATE PARMS_BIND_Elkan SET LINE_Elkan = 0");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (601, 61, -1), "
           "(602, 62, 0)");
    f.exec("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES "
           "(601, 20, 1000), (602, 21, 1001)");
    f.mapPoint(61, 21);
    f.mapPoint(62, 22);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes &blob = boards.blobs()[0];
    ASSERT_GT(blob.size(), 316u);
    expectBytes(ascii("101M", 4), Bytes(blob.begin() + 14, blob.begin() + 18));
    // Entries: 1000 own slot, 1000 next slot (none), 1001 own slot (none), 1001 next slot.
    expectBytes(cat({hex("01 01 00 15"), zeros(8), hex("01 00 00 16"), hex("00 1E")}),
                Bytes(blob.begin() + 30, blob.begin() + 48));
    EXPECT_EQ(0, blob[50 + 10 + 4]);   // port 0
    EXPECT_EQ(1, blob[50 + 10 + 156]); // double-card flag
}

Bytes framedAll(dbpush::CConfElkan &boards)
{
    return BoardFixture::framedBlobs(boards);
}

TEST(Iec101Blob, CompileRebuildCompileGivesTheSameBlob)
{
    BoardFixture f;
    iec101Plant(f);
    identityPoints(f);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 3, 0}}), framedAll(first));
    EXPECT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ("pw", r.db->scalar("SELECT PASSWORD FROM [PARMS_101-Elkan]").toText());
    EXPECT_EQ(3, r.db->scalar("SELECT EXECUTE_RESP FROM FRONTEND_101_MST").toInt());
    EXPECT_EQ(301, r.db->scalar("SELECT ID_TC_SCAN FROM ParametriScheda_GruppoElkanC").toInt());

    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

TEST(Iec101Blob, DamagedBlobEndsItsRestoreCleanly)
{
    BoardFixture f;
    iec101Plant(f);
    identityPoints(f);
    auto boards = f.compile();
    const Bytes blob = boards.blobs()[0];
    struct Case
    {
        const char *name;
        Bytes data;
    };
    Bytes hugeLines = blob;
    hugeLines[18 + 6] = 0xFF;
    hugeLines[18 + 7] = 0xFF;
    Bytes badCode = blob;
    badCode[blob.size() - 7] = 0x63; // last section code
    const Case cases[] = {
        {"cut inside the board block", Bytes(blob.begin(), blob.begin() + 30)},
        {"cut inside the line record", Bytes(blob.begin(), blob.begin() + 200)},
        {"cut inside the front-end record", Bytes(blob.begin(), blob.begin() + 400)},
        {"cut inside the point sections", Bytes(blob.begin(), blob.end() - 3)},
        {"line count past the end", hugeLines},
        {"unknown section code", badCode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rebuilt r = rebuiltPlant(f, std::string("rebuilt-") + std::to_string(&c - cases) + ".mdb");
        dbpush::BoardRestore::RestoreBoardBlob(*r.ctx, c.data, 3);
        ASSERT_EQ(1u, r.ctx->messages.size());
        EXPECT_NE(std::string::npos, r.ctx->messages[0].find("damaged"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM PROTOCOLS"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM BRIX_M_SP"));
    }
}

} // namespace
} // namespace boards_test

namespace boards_test {
namespace {

TEST(Iec101Blob, DoubleCardWithoutPortZeroLineDoesNotInheritAnotherCardsTimeout)
{
    BoardFixture f;
    iec101Plant(f, 31); // its line is on port 1
    addCard(f, 25, 0, 1, 31);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (9, 3)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (9, 25, 0)");
    f.exec("INSERT INTO [PARMS_101-Elkan] (ID_PROT, SWITCH_TMO) VALUES (9, 77)");
    auto boards = f.compile();
    ASSERT_EQ(2, boards.GetBlobCount());
    // Slot 1 comes first and sets 77 for itself; slot 3 has no port-0 line: 0.
    EXPECT_EQ(77, boards.blobs()[0][18 + 29]);
    EXPECT_EQ(0, boards.blobs()[1][18 + 28]);
    EXPECT_EQ(0, boards.blobs()[1][18 + 29]);
}

// Serial-line points of several kinds on the card's line, remote 3.
void pointKinds(BoardFixture &f)
{
    f.exec("INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, WTT) VALUES (511, 43, -1)");
    f.exec("INSERT INTO BRIX_M_DP (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, NEGATO, "
           "TMO_FILT, POINT_ADDR_2) VALUES (7, 511, 3, 5, 2001, 0, 3, 2002)");
    f.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT, IEC_Measure_Type) VALUES "
           "(521, 44, -1, 0), (522, 45, 0, 1)");
    f.exec("INSERT INTO BRIX_M_ME (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, HI_FS, "
           "LOW_FS, DATA_RED, TREND) VALUES (7, 521, 3, 5, 3001, 100, -100, 7, -1), "
           "(7, 522, 3, 5, 3002, 0, 0, 0, 0)");
    f.exec("UPDATE MEASUREDNORMALIZEDVALUE SET FondoScalaInfUnitTecno = -12, "
           "FondoScalaSupUnitTecno = 99 WHERE ID = 522");
    f.exec("INSERT INTO INTEGRATEDTOTALS (ID, INDICEIT, WTT) VALUES (531, 46, 0)");
    f.exec("INSERT INTO BRIX_M_IT (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, "
           "FREEZE_TIME, TREND) VALUES (7, 531, 3, 5, 4001, 15, 0)");
    f.exec("INSERT INTO SETPOINTCOMMAND (ID, INDICESPC, IEC_Type) VALUES (541, 47, 0)");
    f.exec("INSERT INTO BRIX_C_SE (ID_LINEA, ID_PT, SLAVE_ADDR, COMM_ADDR, POINT_ADDR, HI_FS, "
           "LOW_FS) VALUES (7, 541, 3, 5, 5001, 5, 0)");
    for (int index : {42, 43, 44, 45, 46, 47, 55, 56})
        f.mapPoint(index, index);
}

TEST(LinePointSections, RecordsOfEachKindGiveTheHandWorkedBytes)
{
    BoardFixture f;
    iec101Plant(f);
    pointKinds(f);
    auto boards = f.compile();
    const Bytes &blob = boards.blobs()[0];
    const std::size_t sections = 50 + 266 + 144 + 4;
    Bytes rest(blob.begin() + static_cast<long>(sections), blob.end());
    const Bytes head = hex("00 01 00 01 00 05");
    expectBytes(cat({
                    hex("00 00 01 00 00 00 0E"),
                    head,
                    hex("00 00 03 E9 00 2A 01 00"),
                    hex("01 000000000000 0F 000000000000 10 000000000000 0D 000000000000"),
                    // Time-tagged double point: 3 s filter as 3000 ms, second address.
                    hex("0E 00 01 00 00 00 16"),
                    head,
                    hex("00 00 07 D1 00 2B 00 00 0B B8 00 05 00 00 07 D2"),
                    hex("02 000000000000 03 000000000000"),
                    // Unit-scale measure: full scales as 32-bit integers.
                    hex("13 00 01 00 00 00 16"),
                    head,
                    hex("00 00 0B BA 00 2D FF FF FF F4 00 00 00 63 00 00"),
                    hex("14 000000000000 04 000000000000 05 000000000000"),
                    // Trend measure: half span 100, DATA_RED 7.
                    hex("06 00 01 00 00 00 10"),
                    head,
                    hex("00 00 0B B9 00 2C 00 64 00 07"),
                    hex("07 00 01 00 00 00 0E"),
                    head,
                    hex("00 00 0F A1 00 2E 00 0F"),
                    hex("08 000000000000 09 000000000000 0A 000000000000 11 000000000000"),
                    hex("12 000000000000"),
                    // Normalized set point: half span 2, no DATA_RED.
                    hex("0B 00 01 00 00 00 10"),
                    head,
                    hex("00 00 13 89 00 2F 00 02 00 00"),
                    hex("15 000000000000 0C 000000000000"),
                }),
                rest);
}

TEST(LinePointSections, CompileRebuildCompileGivesTheSameSections)
{
    BoardFixture f;
    iec101Plant(f);
    pointKinds(f);
    auto first = f.compile();
    Rebuilt r = rebuiltPlant(f);
    r.ctx->measuredValueTreatments[44] = 0x89;
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 3, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ(3, r.db->scalar("SELECT TMO_FILT FROM BRIX_M_DP").toInt());
    EXPECT_EQ(-1, r.db->scalar("SELECT CENTROA FROM BRIX_M_ME WHERE ID_PT = 521").toInt());
    EXPECT_EQ(0, r.db->scalar("SELECT CENTROB FROM BRIX_M_ME WHERE ID_PT = 521").toInt());
    EXPECT_EQ(-1,
              r.db->scalar("SELECT TrattStampaLocale FROM BRIX_M_ME WHERE ID_PT = 521").toInt());
    auto second = f.compileOn(*r.db);
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

} // namespace
} // namespace boards_test

namespace boards_test {
namespace {

TEST(Iec101Blob, DoubleCardDiagnosticsComeBackAfterARebuild)
{
    BoardFixture f;
    iec101Plant(f, 31);
    addCard(f, 21, 0, 4, 32);
    f.exec("UPDATE PARMS_BIND_Elkan SET LINE_Elkan = 0");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (601, 61, -1), "
           "(602, 62, 0)");
    f.exec("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES "
           "(601, 20, 1000), (602, 21, 1001)");
    for (int index : {42, 55, 56, 61, 62})
        f.mapPoint(index, index);
    auto first = f.compile();
    Rebuilt r = rebuiltPlant(f);
    r.db->execute("UPDATE Equipaggiamento SET idTipoScheda = 0 WHERE Id_scheda = 21");
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 3, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ(
        32, r.db->scalar("SELECT idTipoScheda FROM Equipaggiamento WHERE Id_scheda = 21").toInt());
    EXPECT_EQ(1, count(*r.db, "SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = 21 "
                              "AND TIPOGUASTO = 1001 AND INDICESPI = 602"));
    EXPECT_EQ(30, r.db->scalar("SELECT SWITCH_TMO FROM [PARMS_101-Elkan]").toInt());
    auto second = f.compileOn(*r.db);
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

// The rebuilt plant lacks the partner card: its diagnostic point is not hung on card 0, and
// both say what the plant would lack (which ends the rebuild).
TEST(Iec101Blob, DiagnosticsOfAMissingPartnerCardAreNotRestored)
{
    BoardFixture f;
    iec101Plant(f, 31);
    addCard(f, 21, 0, 4, 32);
    f.exec("UPDATE PARMS_BIND_Elkan SET LINE_Elkan = 0");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (601, 61, -1), "
           "(602, 62, 0)");
    f.exec("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES "
           "(601, 20, 1000), (602, 21, 1001)");
    for (int index : {42, 55, 56, 61, 62})
        f.mapPoint(index, index);
    auto first = f.compile();
    Rebuilt r = rebuiltPlant(f);
    r.db->execute("DELETE FROM Equipaggiamento WHERE Id_scheda = 21");
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 3, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_EQ(2u, r.ctx->messages.size());
    EXPECT_EQ(r.ctx->messages[0], "no card in the slot after image position 3 for the second "
                                  "half of its board");
    EXPECT_EQ(r.ctx->messages[1], "diagnostic point 62 belongs to the partner card of card 20, "
                                  "which the plant lacks; the point was not linked");
    EXPECT_EQ(r.ctx->unrestored, r.ctx->messages);
    EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = 0 "
                              "OR ID_SCHEDA IS NULL"));
    // The card's own diagnostic point is linked as before.
    EXPECT_EQ(1, count(*r.db, "SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = 20 "
                              "AND TIPOGUASTO = 1000 AND INDICESPI = 601"));
}

TEST(FrennBlob, DoubleCardCarriesAndRestoresThePartnersAddresses)
{
    BoardFixture f;
    addCard(f, 50, 0, 2, 29);
    addCard(f, 51, 0, 3, 30);
    f.exec("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_addr, NET_MASK, DEF_GTW) "
           "VALUES (50, '10.0.0.5', '255.255.255.0', '10.0.0.1'), (51, '10.0.0.6', "
           "'255.255.0.0', '10.0.0.2')");
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (13, 15)");
    f.exec("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (13, 50, 0)");
    f.exec("INSERT INTO PARMS_104_MST (ID_PROT, SWITCH_TMO) VALUES (13, 99)");
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());
    const Bytes &blob = first.blobs()[0];
    const std::size_t params = 50 + 10;
    // Own address, partner's address, own mask twice, own gateway twice.
    expectBytes(hex("0A 00 00 05 0A 00 00 06 FF FF FF 00 FF FF FF 00 0A 00 00 01 0A 00 00 01"),
                Bytes(blob.begin() + params + 116, blob.begin() + params + 140));
    EXPECT_EQ(1, blob[params + 156]);
    EXPECT_EQ(99, blob[18 + 29]); // the IEC 104 line's switch-over time-out

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{24, 2, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ("10.0.0.6", r.db->scalar("SELECT IP_addr FROM ParametriScheda_GruppoFrennETH "
                                       "WHERE ID_SCHEDA = 51")
                              .toText());
    auto second = f.compileOn(*r.db);
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

} // namespace
} // namespace boards_test
