// The IEC 1107 blob: bytes worked out by hand, the polling cycle, and the road back through
// the restore.
#include "RebuildFixture.h"

namespace boards_test {
namespace {

const Bytes kHeader = hex("56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01");

Bytes slice(const Bytes &b, std::size_t from, std::size_t n)
{
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

// A "1107" card (70, slot 2) with a fault point and one line (20) of two meters: "7" with an
// address-alarm point, an alarm-register measurement and three counters; "12" with two.
void iec1107Plant(BoardFixture &f)
{
    addCard(f, 70, 0, 2, 34);
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (801, 85, -1), "
           "(802, 86, 0)");
    f.exec("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES "
           "(801, 70, 1004)");
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (20, 18)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (20, 70, 2, 2400, 1, 1, 7, 0)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT, END_CH, TMO_CH, PORTANTE, RTS_TX, TX_RTS, TMO_RX, "
           "RETRY, TMO_RETRY, POLL, REST_TIMER, INTERFRAME_TIMER) VALUES (20, 10, 5, 1, 3, 4, 6, "
           "2, 1, 5, 1000, 200)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID, ID_PROT, SLV_ADDR_107) VALUES (1, 20, '7'), "
           "(2, 20, '12')");
    f.exec("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES (20, 7, 802)");
    f.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT, STATOCENTROA, STATOLOGLOCALE) "
           "VALUES (821, 95, -1, 4, 1)");
    f.exec("INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, POINT_ADDR, MASK_ALARM_REG, COUNTER_ID, "
           "ID_PT) VALUES (20, 7, 0, 15, 'ALARMREG', 821)");
    f.exec("INSERT INTO INTEGRATEDTOTALS (ID, INDICEIT, WTT) VALUES (831, 61, -1), (832, 62, -1), "
           "(833, 63, -1), (834, 64, -1), (835, 65, -1)");
    f.exec("INSERT INTO BRIX_M_IT (ID_LINEA, SLAVE_ADDR, COUNTER_ID, PERIOD, ID_PT) VALUES "
           "(20, 12, '1.8.0', 60, 834), (20, 7, '1.8.0', 15, 831), (20, 7, '1.8.1', 15, 832), "
           "(20, 12, 'ABCDEFGHIJKLMNOPQ', 60, 835), (20, 7, '2.8.0', 15, 833)");
    for (int index : {61, 62, 63, 64, 65, 85, 86, 95})
        f.mapPoint(index, index);
}

TEST(Iec1107Blob, LineWithTwoMetersGivesTheHandWorkedBytes)
{
    BoardFixture f;
    iec1107Plant(f);
    auto boards = f.compile();
    ASSERT_TRUE(f.messages.lines().empty()) << f.messages.lines().front();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes counter = hex("0001 0001 0000 0000");
    const Bytes counter2 = hex("0001 0002 0000 0000");
    expectBytes(
        cat({kHeader, ascii("1107", 4), hex("000A 0055 0001 0002 0001"),
             // POLL 5 travels as 300.
             hex("0024 0001 0009 02 00 0960 07 01 01 01 0A 05 01 00 0003 0004 06 02 01 00 012C "
                 "000003E8 000000C8"),
             hex("0030 0001 0001 00000056 00 00"), ascii("7", 12), hex("0F"),
             ascii("ALARMREG", 17), hex("005F FF 03 0000"),
             hex("0030 0001 0002 00000000 00 00"), ascii("12", 12), zeros(21), hex("02 0003"),
             hex("13 0005 0000008C"),
             counter, hex("003D"), ascii("1.8.0", 16), hex("0F 00"),
             counter, hex("003E"), ascii("1.8.1", 16), hex("0F 00"),
             counter, hex("003F"), ascii("2.8.0", 16), hex("0F 00"),
             counter2, hex("0040"), ascii("1.8.0", 16), hex("3C 00"),
             counter2, hex("0041"), ascii("ABCDEFGHIJKLMNOP", 16), hex("3C 00")}),
        boards.blobs()[0]);
}

TEST(Iec1107Blob, MetersOfTwoLinesAreNumberedPerLine)
{
    BoardFixture f;
    iec1107Plant(f);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (21, 18)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (21, 70, 3)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT) VALUES (21)");
    f.exec("UPDATE SLAVES_MODBUS SET ID_PROT = 21 WHERE ID = 2");
    f.exec("UPDATE BRIX_M_IT SET ID_LINEA = 21 WHERE SLAVE_ADDR = 12");
    auto boards = f.compile();
    const Bytes &blob = boards.blobs()[0];
    expectBytes(hex("0002 0002 0001"), slice(blob, 22, 6));
    expectBytes(hex("0030 0001 0001"), slice(blob, 28 + 72, 6));
    expectBytes(hex("0030 0002 0001"), slice(blob, 28 + 72 + 48, 6));
    // The counters of line 2 name meter 1 of line 2.
    expectBytes(hex("0002 0001"), slice(blob, 28 + 72 + 96 + 7 + 3 * 28, 4));
}

TEST(Iec1107Blob, CardWithoutItsLinesIsTheBlockAlone)
{
    BoardFixture f;
    addCard(f, 70, 0, 2, 34);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (20, 11)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (20, 70, 0)");
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectBytes(cat({kHeader, ascii("1107", 4), hex("000A 0000 0000 0000 0000")}),
                boards.blobs()[0]);
}

TEST(Iec1107Blob, PollingCycleBeyondItsWordIsAMessage)
{
    const std::pair<int, const char *> cases[] = {
        {1092, nullptr},
        {1100, "PARMS_MODBUS, line 20: POLL 1100 gives the polling count 66000, which does not "
               "fit its 16-bit field (POLL 0 to 1092)"},
    };
    for (const auto &[poll, message] : cases) {
        SCOPED_TRACE(poll);
        BoardFixture f;
        iec1107Plant(f);
        f.exec("UPDATE PARMS_MODBUS SET POLL = ?", {poll});
        auto boards = f.compile();
        if (!message) {
            EXPECT_TRUE(f.messages.lines().empty());
            expectBytes(hex("FF F0"), slice(boards.blobs()[0], 28 + 26, 2));
            continue;
        }
        ASSERT_EQ(1u, f.messages.lines().size());
        EXPECT_EQ(message, f.messages.lines()[0]);
    }
}

TEST(Iec1107Blob, CompileRestoreCompileGivesTheSameBlob)
{
    BoardFixture f;
    iec1107Plant(f);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());
    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 2, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    auto &db = *r.db;
    EXPECT_EQ(34, db.scalar("SELECT idTipoScheda FROM Equipaggiamento WHERE Id_scheda = 70").toInt());
    EXPECT_EQ(1, count(db, "SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE INDICESPI = 801 AND "
                           "ID_SCHEDA = 70 AND TIPOGUASTO = 1004"));
    EXPECT_EQ("5 7 2400", db.scalar("SELECT POLL || ' ' || DATA || ' ' || BAUD FROM PARMS_MODBUS, "
                                    "PARMS_BIND_Elkan").toText());
    EXPECT_EQ("0 7 1 12", db.scalar("SELECT GROUP_CONCAT(NUM_SLV || ' ' || SLV_ADDR_107, ' ') FROM "
                                    "(SELECT * FROM SLAVES_MODBUS ORDER BY ID)").toText());
    EXPECT_EQ(1, count(db, "SELECT COUNT(*) FROM BRIX_M_ME WHERE SLAVE_ADDR = 7 AND CENTROA <> 0 "
                           "AND EVENTOCENTROA <> 0 AND TRATTLOGLOCALE <> 0"));
    EXPECT_EQ(5, count(db, "SELECT COUNT(*) FROM BRIX_M_IT"));
    auto second = f.compileOn(db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

// Texts travel as Windows-1252, cut to their field after the conversion, and come back as
// UTF-8: the same blob on the second compile.
TEST(Iec1107Blob, TextsOutsideAsciiComeBackAsTheyWere)
{
    BoardFixture f;
    iec1107Plant(f);
    f.exec("UPDATE BRIX_M_ME SET COUNTER_ID = 'Spitzé'");
    f.exec("UPDATE BRIX_M_IT SET COUNTER_ID = 'Zähler' WHERE ID_PT = 831");
    f.exec("UPDATE BRIX_M_IT SET COUNTER_ID = 'ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ' WHERE ID_PT = 835");
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());
    const Bytes &blob = first.blobs()[0];
    const std::size_t meter = 28 + 36, counters = meter + 2 * 48 + 7;
    expectBytes(cat({hex("53 70 69 74 7A E9"), zeros(11)}), slice(blob, meter + 25, 17));
    expectBytes(cat({hex("5A E4 68 6C 65 72"), zeros(10)}), slice(blob, counters + 10, 16));
    expectBytes(Bytes(16, 0xC4), slice(blob, counters + 4 * 28 + 10, 16));

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 2, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ("Spitzé", r.db->scalar("SELECT COUNTER_ID FROM BRIX_M_ME").toText());
    EXPECT_EQ("1.8.0 1.8.1 2.8.0 Zähler ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ",
              r.db->scalar("SELECT GROUP_CONCAT(COUNTER_ID, ' ') FROM (SELECT COUNTER_ID FROM "
                           "BRIX_M_IT ORDER BY COUNTER_ID)")
                  .toText());
    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

TEST(Iec1107Blob, DamagedBlobEndsItsRestoreCleanly)
{
    BoardFixture f;
    iec1107Plant(f);
    auto boards = f.compile();
    const Bytes blob = boards.blobs()[0];
    Bytes hugeMeters = blob;
    hugeMeters[18 + 6] = 0xFF;
    Bytes hugeCounters = blob;
    hugeCounters[160 + 1] = 0xFF;
    const Bytes cuts[] = {slice(blob, 0, 24), slice(blob, 0, 50), slice(blob, 0, 100),
                          slice(blob, 0, blob.size() - 1), hugeMeters, hugeCounters};
    int n = 0;
    for (const Bytes &data : cuts) {
        SCOPED_TRACE(n);
        Rebuilt r = rebuiltPlant(f, "cut-" + std::to_string(n++) + ".mdb");
        dbpush::BoardRestore::RestoreBoardBlob(*r.ctx, data, 2);
        ASSERT_EQ(1u, r.ctx->messages.size()) << r.ctx->messages.front();
        EXPECT_NE(std::string::npos, r.ctx->messages[0].find("damaged"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM PROTOCOLS"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM BRIX_M_IT"));
    }
}

} // namespace
} // namespace boards_test
