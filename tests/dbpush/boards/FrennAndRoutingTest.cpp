// Frenn line records, front-end numbering and the routing section, compiled and restored.
#include "RebuildFixture.h"

namespace boards_test {
namespace {

const Bytes kHeader = hex("56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01");

Bytes emptyLineSections()
{
    Bytes out;
    for (int c : {0, 1, 15, 16, 13, 14, 2, 3, 19, 20, 4, 5, 6, 7, 8, 9, 10, 17, 18, 11, 21, 12})
        out = cat({out, Bytes{static_cast<std::uint8_t>(c)}, zeros(6)});
    return out;
}

TEST(FrennBlob, TwoSerialLinesAndAn104LineGiveTheHandWorkedBytes)
{
    BoardFixture f;
    addCard(f, 50, 0, 2, 27);
    f.exec("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_addr, NET_MASK, DEF_GTW) "
           "VALUES (50, '10.0.0.5', '255.255.255.255', '10.0.0.1')");
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (11, 3), (12, 14), (13, 15)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, "
           "SER_TYPE) VALUES (11, 50, 0, 1200, 0, 1, 2), (12, 50, 1, 2400, 1, 2, 0)");
    f.exec("INSERT INTO [PARMS_101-Elkan] (ID_PROT, FIX_CARR, LINK_PROT, SWITCH_TMO) VALUES "
           "(11, 0, 0, 10)");
    f.exec("INSERT INTO [PARMS_101-Elkan] (ID_PROT, LINK_PROT, DIAL_STR, SECURITY_PROC, "
           "PASSWORD) VALUES (12, -1, '0123', 0, 'secret')");
    f.exec("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (13, 50, 0)");
    f.exec("INSERT INTO PARMS_104_MST (ID_PROT, ORIG_ADD_USED, T0, T1, T2, T3, K, W, "
           "GI_ACT_TERM_TMO, SWITCH_TMO) VALUES (13, -1, 30, 15, 10, 20, 12, 8, 120, 99)");
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes block = cat({hex("00 20 00 00 00 00 00 03 00 00 00 16"), zeros(20)});
    // SER_TYPE 2 makes the leased line kind 0 whatever FIX_CARR says.
    const Bytes lineA = cat({hex("01 0A 00 01 00 00 00 05 01 00 04 B0 01 00 00 05"), zeros(250)});
    // Dial-up line; no password without the security procedure.
    const Bytes lineB = cat({hex("01 0A 00 02 00 03 00 07 01 00 09 60 02 01 01 01"), zeros(66),
                             ascii("0123", 17), zeros(167)});
    // The all-ones mask travels as 0.
    const Bytes line104 =
        cat({hex("01 0A 00 03 00 07 00 08 01 00"), hex("00 00 00 00 02 00 00 00 02 01 02 03"),
             zeros(104), hex("0A 00 00 05 00 00 00 00 00 00 00 00 00 00 00 00"),
             hex("0A 00 00 01 00 00 00 00"),
             hex("00 1E 00 0F 00 0A 00 14 00 0C 00 08 00 78 00 00 00"), zeros(99)});
    expectBytes(cat({kHeader, ascii("FRNE", 4), block, lineA, lineB, line104, emptyLineSections()}),
                boards.blobs()[0]);
}

// An "I101" card with two lines of two remotes each; remote 2 is a router with two routes.
void routedPlant(BoardFixture &f)
{
    addCard(f, 20, 0, 3, 18);
    f.exec("INSERT INTO ParametriScheda_GruppoElkanC (ID_SCHEDA) VALUES (20)");
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (7, 3), (8, 3)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, SER_TYPE) VALUES "
           "(7, 20, 0, 0), (8, 20, 1, 0)");
    f.exec("INSERT INTO [PARMS_101-Elkan] (ID_PROT, FIX_CARR) VALUES (7, -1), (8, -1)");
    f.exec("INSERT INTO FRONTEND_101_MST (ID, LINE_ID, LINK_ADDR, COMM_ADDR, ROUTER, CLOCK_SYNC) "
           "VALUES (1, 7, 1, 11, 0, -1), (2, 7, 2, 12, -1, -1), (3, 8, 3, 13, 0, -1), "
           "(4, 8, 4, 14, 0, -1)");
    f.exec("INSERT INTO ROUTING_Elkan_Frenn_ETH (LINE_ID, FRONTEND_ID, COMM_ADDR) VALUES "
           "(7, 2, 100), (7, 2, 101)");
}

TEST(FrontendSection, RemotesAreNumberedAcrossTheCardsLinesAndRoutedByIndex)
{
    BoardFixture f;
    routedPlant(f);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes &blob = boards.blobs()[0];
    EXPECT_EQ(4, blob[18 + 9]);  // front-end count
    EXPECT_EQ(5, blob[18 + 31]); // routing count
    const std::size_t first = 50 + 2 * 266;
    struct Expect
    {
        int line, number, kind;
    };
    const Expect records[] = {{1, 1, 2}, {1, 2, 4}, {2, 3, 2}, {2, 4, 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::size_t at = first + 144 * i;
        EXPECT_EQ(records[i].line, blob[at + 3]);
        EXPECT_EQ(records[i].number, blob[at + 5]);
        EXPECT_EQ(records[i].kind, blob[at + 12]);
    }
    // The router's routes first (index 1), then the own address of each other remote.
    expectBytes(hex("00 01 00 64 00 01 00 65 00 00 00 0B 00 02 00 0D 00 03 00 0E"),
                Bytes(blob.begin() + first + 576, blob.begin() + first + 596));
}

TEST(FrontendSection, RouterRoutesComeBackAfterARebuild)
{
    BoardFixture f;
    routedPlant(f);
    auto first = f.compile();
    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 3, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ(4, count(*r.db, "SELECT COUNT(*) FROM FRONTEND_101_MST"));
    EXPECT_EQ(2, count(*r.db, "SELECT COUNT(*) FROM ROUTING_Elkan_Frenn_ETH AS R, "
                              "FRONTEND_101_MST AS F WHERE R.FRONTEND_ID = F.ID AND "
                              "F.LINK_ADDR = 2 AND F.ROUTER <> 0"));
    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

TEST(FrontendSection, EachRemoteIsRestoredByItsOwnLineKind)
{
    // A Frenn card with remotes on a leased 101 line, a dial-up 101 line and an 104 line; the
    // line ids follow the line numbers, as a rebuild gives them.
    BoardFixture f;
    addCard(f, 50, 0, 2, 27);
    f.exec("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_addr) VALUES "
           "(50, '10.0.0.5')");
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (11, 3), (12, 14), (13, 15)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (11, 50, 0), "
           "(12, 50, 1)");
    f.exec("INSERT INTO [PARMS_101-Elkan] (ID_PROT) VALUES (11), (12)");
    f.exec("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (13, 50, 0)");
    f.exec("INSERT INTO PARMS_104_MST (ID_PROT) VALUES (13)");
    f.exec("INSERT INTO FRONTEND_101_MST (ID, LINE_ID, LINK_ADDR, COMM_ADDR, CLOCK_SYNC) VALUES "
           "(1, 11, 5, 21, -1)");
    f.exec("INSERT INTO FRONTEND_104_MST (ID, LINE_ID, SLAVE_INDX, COMM_ADDR, REM_IP_ADDR, "
           "CLOCK_SYNC, IsRedundant) VALUES (2, 13, 6, 22, '10.0.0.9', -1, 0)");
    f.exec("INSERT INTO FRONTEND_101_PSTN (LINE_ID, LINK_ADDR, COMM_ADDR, RTU_INDX, "
           "TELEPHON_NUMBER, EOI) VALUES (12, 7, 23, 9, '5551234', 1)");
    auto first = f.compile();
    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{22, 2, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ(21, r.db->scalar("SELECT COMM_ADDR FROM FRONTEND_101_MST").toInt());
    EXPECT_EQ("10.0.0.9", r.db->scalar("SELECT REM_IP_ADDR FROM FRONTEND_104_MST").toText());
    EXPECT_EQ("5551234", r.db->scalar("SELECT TELEPHON_NUMBER FROM FRONTEND_101_PSTN").toText());
    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

} // namespace
} // namespace boards_test
