// The Modbus P/B blob: Modbus lines without DATA_RED, slaves with their range items and the 16
// point sections of digital and plain records, compiled and restored.
#include "SerialBlobChecks.h"

#include <array>

namespace boards_test {
namespace {

// Card 50 (subrack 1, slot 2). Modbus DCS line 11 on port 2; slave 6 with single-point,
// double-point and measurement ranges and address-alarm point SPI 76; a time-tagged single
// point, a double point, a step position (no range), a trend measurement and a single command.
void modbusPlant(BoardFixture &f, bool numbered, int kind = 21)
{
    addCard(f, 50, 1, 2, kind);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (11, 10)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (11, 50, 2, 9600, 1, 2, 1, 0)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT, POLL, DATA_RED) VALUES (11, 500, 7)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI, "
           "RANGE_MDP_LW, RANGE_MDP_HI, RANGE_MME_LW, RANGE_MME_HI) VALUES (11, 6, '1', '50', "
           "'60', '70', '100', '200')");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (701, 71, -1), "
           "(702, 76, 0)");
    f.exec("INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, WTT) VALUES (711, 72, 0)");
    f.exec("INSERT INTO STEPPOSITIONINFORMATION (ID, INDICESTPI, WTT) VALUES (721, 73, 0)");
    f.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT) VALUES (731, 74, -1)");
    f.exec("INSERT INTO SINGLECOMMAND (ID, INDICESC) VALUES (741, 75)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, BYTE, NEGATO) VALUES "
           "(11, 701, 6, 10, 3, -1)");
    f.exec("INSERT INTO BRIX_M_DP (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, BYTE, NEGATO) VALUES "
           "(11, 711, 6, 65, 1, 0)");
    f.exec("INSERT INTO BRIX_M_ST (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR) VALUES "
           "(11, 721, 6, 500)");
    f.exec("INSERT INTO BRIX_M_ME (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, TREND) VALUES "
           "(11, 731, 6, 150, -1)");
    f.exec("INSERT INTO BRIX_C_SC (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR) VALUES "
           "(11, 741, 6, 0)");
    f.exec("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, ID_PT, SLAVE_ADDR) VALUES (11, 702, 6)");
    for (int index = 71; index <= 76; ++index)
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

const Bytes kLines = cat({
    hex("00 01 00 01 00 08 00 80"),
    hex("02 00 25 80 01 02 01 00"), zeros(10), // port 2, 9600, stop 2, parity 1, interface 0
    hex("01 F4"), zeros(10),                   // POLL 500
    hex("00 00 00"), zeros(95),                // DATA_RED stays 0 on these cards
});

const Bytes kSlaves = cat({
    hex("00 01"),
    hex("00 01 00 01 00 00 00 B0 00 00 00 32"), // alarm SPI 76 -> 176, no time tag
    hex("06 03 00 01 00 01 00 32 00 02 00 3C 00 46 00 04 00 64 00 C8"), zeros(30), zeros(206),
});

const Bytes kPoints = cat({
    hex("00 10"),
    emptySections({0}),
    section(1, hex("00 01 00 01 00 0A 00 03 00 AB 01 00 00 00")),
    emptySections({15, 16}),
    section(13, hex("00 01 00 01 00 41 00 01 00 AC 00 00 00 00")),
    emptySections({14, 2, 3}),
    section(4, hex("00 01 00 01 01 F4 00 00 00 AD 00 00 00 00")),
    emptySections({5}),
    section(6, hex("00 01 00 01 00 96 00 00 00 AE 00 00 00 00")),
    emptySections({7, 8}),
    section(10, hex("00 01 00 01 00 00 00 00 00 AF 00 00 00 00")),
    emptySections({11, 12}),
});

TEST(ModbusPBBlob, CardGivesTheHandWorkedBytes)
{
    BoardFixture f;
    modbusPlant(f, true);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes diag = cat({hex("00 14"), zeros(18)});
    expectBytes(cat({ascii("MODP", 4), diag, kLines, kSlaves, kPoints}), boards.blobs()[0]);
    // The step position at 500 has no range to be checked against.
    EXPECT_TRUE(f.messages.empty()) << f.messages.lines()[0];
}

TEST(ModbusPBBlob, KindTwentyIsTaggedModbAndChecksItsPoints)
{
    BoardFixture f;
    modbusPlant(f, true, 20);
    f.exec("UPDATE BRIX_M_SP SET POINT_ADDR = 51");
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectBytes(ascii("MODB", 4), Bytes(boards.blobs()[0].begin(), boards.blobs()[0].begin() + 4));
    ASSERT_EQ(1u, f.messages.lines().size());
    EXPECT_EQ("Bad modbus address for Single TS with time-tag from serial. IEC Index 701.\r\n"
              "Modbus address must be 1 to 50.\r\n",
              f.messages.lines()[0]);
}

// The kind-21 card is a double card, but its blob names only its own type: the card in the
// next slot keeps the type the card rows gave it (the rebuild gives a double card's entry its
// backup half, 22, itself).
TEST(ModbusPBBlob, RebuildLeavesTheNextSlotsCardAsTheCardRowsGaveIt)
{
    BoardFixture f;
    modbusPlant(f, false);
    addCard(f, 51, 1, 3, 3);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 9, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ(21, count(*r.db, "SELECT IDTIPOSCHEDA FROM Equipaggiamento WHERE Id_scheda = 50"));
    EXPECT_EQ(3, count(*r.db, "SELECT IDTIPOSCHEDA FROM Equipaggiamento WHERE Id_scheda = 51"));
}

TEST(ModbusPBBlob, CompileRebuildCompileGivesTheSameBlob)
{
    BoardFixture f;
    modbusPlant(f, false);
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (751, 77, 0)");
    f.exec("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES "
           "(751, 50, 1001)");
    f.mapPoint(77, 77);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());

    Rebuilt r = rebuiltPlant(f);
    r.ctx->measuredValueTreatments[74] = 0x88; // centre A, local print
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 9, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    auto &db = *r.db;
    EXPECT_EQ(21, count(db, "SELECT IDTIPOSCHEDA FROM Equipaggiamento WHERE Id_scheda = 50"));
    EXPECT_EQ(10, count(db, "SELECT TYPE FROM PROTOCOLS"));
    EXPECT_EQ(0, count(db, "SELECT COUNT(*) FROM PARMS_MODBUS WHERE DATA_RED IS NOT NULL"));
    EXPECT_EQ(702, count(db, "SELECT ID_PT FROM TABELLA_ALLIND_BRIX WHERE SLAVE_ADDR = 6"));
    EXPECT_EQ(731, count(db, "SELECT ID_PT FROM BRIX_M_ME WHERE TREND <> 0 AND CENTROA <> 0 AND "
                             "TrattStampaLocale <> 0 AND CENTROB = 0"));
    EXPECT_EQ(3, count(db, "SELECT BYTE FROM BRIX_M_SP WHERE NEGATO <> 0"));
    EXPECT_EQ(1, count(db, "SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = 50 AND "
                           "TIPOGUASTO = 1001"));

    auto second = f.compileOn(db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

// A second DCS line on a later port with a lower id: its slave comes first, and keeps its
// number through the rebuild.
TEST(ModbusPBBlob, SlavesKeepTheirNumbersWhenTheLinesIdsRunAgainstTheirPorts)
{
    BoardFixture f;
    modbusPlant(f, false);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (10, 10)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (10, 50, 3, 9600, 1, 2, 1, 0)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT, POLL) VALUES (10, 500)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI) VALUES "
           "(10, 8, '1', '50')");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (703, 78, 0)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, BYTE, NEGATO) VALUES "
           "(10, 703, 8, 20, 0, 0)");
    f.mapPoint(78, 78);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 9, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ(2, count(*r.db, "SELECT COUNT(*) FROM PROTOCOLS WHERE TYPE = 10"));
    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

// Slave 3, which has a range but no point yet, and slave 9, whose point rows go in before
// slave 6's were read: the blob holds every slave the line form made, numbered by line and
// address whatever order the rows came in, and the rebuild gives each back with its range.
TEST(ModbusPBBlob, EverySlaveOfTheLineComesBackInAddressOrder)
{
    BoardFixture f;
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (703, 78, 0)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, ID_PT, SLAVE_ADDR, POINT_ADDR, BYTE, NEGATO) VALUES "
           "(11, 703, 9, 30, 0, 0)");
    modbusPlant(f, false);
    f.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI) VALUES "
           "(11, 9, '20', '40'), (11, 3, '1', '8')");
    f.mapPoint(78, 78);
    auto first = f.compile();
    ASSERT_EQ(1, first.GetBlobCount());
    // After the tag, the diagnostic part and the line: the slave count, then 268-byte records
    // of line, number, alarm point and WTT, the body from offset 12 (its address first).
    const Bytes &blob = first.blobs()[0];
    const std::size_t at = 4 + 20 + kLines.size();
    ASSERT_EQ(hex("00 03"), Bytes(blob.begin() + long(at), blob.begin() + long(at + 2)));
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t record = at + 2 + 268 * k;
        EXPECT_EQ(k + 1, blob[record + 3]) << k;
        EXPECT_EQ((std::array<int, 3>{3, 6, 9})[k], blob[record + 12]) << k;
    }

    Rebuilt r = rebuiltPlant(f);
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 9, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ("0 3 1 8|1 6 1 50|2 9 20 40",
              r.db->scalar("SELECT group_concat(NUM_SLV || ' ' || SLV_ADDR || ' ' || "
                           "RANGE_MSP_LW || ' ' || RANGE_MSP_HI, '|') FROM (SELECT * FROM "
                           "SLAVES_MODBUS ORDER BY NUM_SLV)")
                  .toText());
    EXPECT_EQ(9, count(*r.db, "SELECT SLAVE_ADDR FROM BRIX_M_SP WHERE ID_PT = 703"));
    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

// A blob worked out by hand: a line record of another kind is stepped over, a range kind
// without columns is passed over and a later item of one kind wins.
TEST(ModbusPBBlob, RestoreSkipsForeignLinesAndRangeKinds)
{
    BoardFixture f;
    addCard(f, 50, 1, 2, 20);
    const Bytes data = cat({
        ascii("MODP", 4), hex("00 14"), zeros(18),
        hex("00 02 00 01 00 09 00 80"), zeros(128),                 // kind 9: no line
        hex("00 02 00 08 00 80 01 00 25 80 01 01 00 00"), zeros(120), // line 2, port 1
        hex("00 02"),
        hex("00 02 00 01 00 00 00 00 00 00 00 32 07 03"),
        hex("00 06 00 01 00 02 00 01 00 0A 00 14 00 01 00 1E 00 28"), zeros(30), zeros(206),
        hex("00 02 00 02 00 00 00 00 00 00 00 32 08 00"), zeros(48), zeros(206),
        hex("00 00"),
    });
    platform::ByteWriter area;
    image::BoardBlob::WriteFramed(area, data);
    dbpush::BoardRestoreContext ctx{*f.db};
    dbpush::BoardRestore::RestoreBoards(ctx, cellRecord({{5, 9, 0}}), area.data());
    EXPECT_TRUE(ctx.messages.empty()) << ctx.messages.front();
    EXPECT_EQ(21, count(*f.db, "SELECT IDTIPOSCHEDA FROM Equipaggiamento WHERE Id_scheda = 50"));
    EXPECT_EQ(1, count(*f.db, "SELECT COUNT(*) FROM PROTOCOLS"));
    EXPECT_EQ("7,0,30,40,;8,1,,,", f.db->scalar("SELECT group_concat(SLV_ADDR || ',' || NUM_SLV "
                                               "|| ',' || ifnull(RANGE_MSP_LW, '') || ',' || "
                                               "ifnull(RANGE_MSP_HI, '') || ',' || "
                                               "ifnull(RANGE_MDP_LW, ''), ';') FROM (SELECT * "
                                               "FROM SLAVES_MODBUS ORDER BY SLV_ADDR)")
                                       .toText());
}

TEST(ModbusPBBlob, CutBlobEndsItsRestoreCleanly)
{
    BoardFixture f;
    modbusPlant(f, false);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectCutBlobsRestoreCleanly(f, boards.blobs()[0], 18, 9);
}

} // namespace
} // namespace boards_test
