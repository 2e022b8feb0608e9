// The IEC 103 blob, its relays, point sections and oscillography description, compiled and
// restored.
#include "RebuildFixture.h"

namespace boards_test {
namespace {

const Bytes kHeader = hex("56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01");
const Bytes kEmptySections = hex("1E 000000000000 20 000000000000 21 000000000000 "
                                 "23 000000000000 1F 000000000000 22 000000000000 "
                                 "24 000000000000");

TEST(Iec103Blob, CardWithoutLinesSkipsOtherCardsRelays)
{
    BoardFixture f;
    addCard(f, 30, 0, 5, 33);
    f.exec("INSERT INTO FRONTEND_103_MST (LINE_ID, LINK_ADDR, COMM_ADDR) VALUES (99, 4, 4)");
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectBytes(cat({kHeader, ascii("I103", 4), hex("00 20 00 00 00 00 00 00 00 00 00 07"),
                     zeros(20), kEmptySections}),
                boards.blobs()[0]);
    EXPECT_EQ(99u, boards.blobs()[0].size());
    EXPECT_EQ(0u, boards.GetOscDescriptionCount());
}

// A "103M" card (30, slot 5; partner 31) with one line on port 0 and one relay with COMTRADE
// transfer; three time-tagged messages (two marked), one relative-time message (marked), one
// measurands-I object, one general command.
void iec103Plant(BoardFixture &f)
{
    addCard(f, 30, 0, 5, 35);
    addCard(f, 31, 0, 6, 36);
    f.exec("INSERT INTO ParametriScheda_GruppoElkanC (ID_SCHEDA) VALUES (30)");
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (8, 17)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE) VALUES (8, 30, 0, 19200, 2, 1, 8, 0)");
    f.exec("INSERT INTO [PARMS_101-Elkan] (ID_PROT, FIX_CARR, LINK_ADDR_LEN, COM_ADDR_LEN, "
           "CAUSE_LEN, OBJ_ADDR_LEN, N_RETRY, POLL_CYCLE, GI_ACT_TERM_TMO, SWITCH_TMO) VALUES "
           "(8, 0, 1, 1, 1, 2, 2, 1, 60, 45)");
    f.exec("INSERT INTO FRONTEND_103_MST (LINE_ID, LINK_ADDR, COMM_ADDR, RTU_INDX, SELECT_RESP, "
           "EXECUTE_RESP, TIME_SYNC_RESP, CONF_CLOCK_SYNC, COMTRADE_TRANSF_ACTIVE, "
           "COMTRADE_DESCR, TMO_FTRANSF, EOI) VALUES (8, 4, 4, 200, 1, 2, 1, -1, -1, 'Relay A', "
           "30, 1)");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT, Descrizione) VALUES "
           "(701, 71, -1, 'Trip'), (702, 72, -1, 'Start'), (703, 73, -1, 'Other')");
    f.exec("INSERT INTO TI_1_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER, ID_PT, "
           "GI, COMTRADE, REST_STATE) VALUES (8, 4, 4, 160, 90, 701, -1, -1, -1), "
           "(8, 4, 4, 160, 91, 702, 0, -1, 0), (8, 4, 4, 160, 92, 703, 0, 0, 0)");
    f.exec("INSERT INTO EVENTOFPROTECTIONEQUIP (IndiceEPE, Descrizione) VALUES (81, 'Fault')");
    f.exec("INSERT INTO EPE_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER, ID_PT, "
           "GI, COMTRADE, REST_STATE) VALUES (8, 4, 4, 160, 93, 81, 0, -1, -1)");
    f.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT) VALUES (801, 51, 0), "
           "(802, 52, 0)");
    f.exec("INSERT INTO ME_I_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER, "
           "ASDU_TYPE, ID_PT_1, ID_PT_2, GI) VALUES (8, 4, 4, 160, 145, 1, 51, 52, -1)");
    f.exec("INSERT INTO DOUBLECOMMAND (ID, INDICEDC) VALUES (901, 15)");
    f.exec("INSERT INTO GC_1_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER, ID_PT) "
           "VALUES (8, 4, 4, 160, 94, 901)");
    for (int index : {71, 72, 73, 81, 51, 52, 15})
        f.mapPoint(index, index);
}

Bytes slice(const Bytes &b, std::size_t from, std::size_t n)
{
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

TEST(Iec103Blob, RelayRecordSectionsAndDescriptionGiveTheHandWorkedBytes)
{
    BoardFixture f;
    iec103Plant(f);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes &blob = boards.blobs()[0];
    // Lines 1, relays 1, 7 sections; switch-over time-out 45 from the port-0 line.
    expectBytes(hex("00 01 00 01 00 07"), slice(blob, 24, 6));
    expectBytes(hex("00 2D"), slice(blob, 46, 2));
    EXPECT_EQ(1, blob[50 + 10 + 156]);
    const Bytes relay =
        cat({hex("00 90 00 01 00 01 00 00 00 00 00 00 00 01 00 46"), hex("00 00 00 04"), zeros(8),
             hex("00 04"), zeros(10), hex("00 00 00 00"), zeros(17), hex("1E 00 C8"), zeros(21),
             hex("B5"), zeros(58)});
    expectBytes(relay, slice(blob, 316, 144));
    // Section 30: three messages, COMTRADE channels 1, 2 and none.
    expectBytes(hex("1E 00 03 00 00 00 2A"
                    "00 01 00 01 00 04 00 A0 00 5A 00 47 01 01"
                    "00 01 00 01 00 04 00 A0 00 5B 00 48 00 02"
                    "00 01 00 01 00 04 00 A0 00 5C 00 49 00 00"),
                slice(blob, 460, 49));
    // Section 32: ASDU variant 1 fills slots 1 and 2.
    expectBytes(hex("20 00 01 00 00 00 18 00 01 00 01 00 04 00 A0 00 91 01 00 00 33 00 34"
                    "00 00 00 00 00 00 00 00"),
                slice(blob, 509, 31));
    // Section 31 continues the channel numbering: 3.
    expectBytes(hex("1F 00 01 00 00 00 0E 00 01 00 01 00 04 00 A0 00 5D 00 51 00 03"),
                slice(blob, 554, 21));
    // Section 36 never carries GI.
    expectBytes(hex("24 00 01 00 00 00 0E 00 01 00 01 00 04 00 A0 00 5E 00 0F 00 00"),
                slice(blob, blob.size() - 21, 21));

    ASSERT_EQ(1u, boards.GetOscDescriptionCount());
    platform::ByteWriter osc;
    boards.WriteOscDescriptions(osc);
    Bytes analog;
    for (const char *n : {"IL1", "IL2", "IL3", "IN", "VL1E", "VL2E", "VL3E", "VEN"})
        analog = cat({analog, ascii(n, 80)});
    expectBytes(cat({ascii("Relay A", 64), hex("01 00 00 03 BA 03 08"),
                     ascii("00160_00090_Trip", 80), hex("01"), ascii("00160_00091_Start", 80),
                     hex("00"), ascii("00160_00093_Fault", 80), hex("01"), analog}),
                osc.data());
}

TEST(Iec103Blob, CompileRebuildCompileGivesTheSameBlobAndDescription)
{
    BoardFixture f;
    iec103Plant(f);
    auto first = f.compile();
    platform::ByteWriter osc;
    first.WriteOscDescriptions(osc);

    Rebuilt r = rebuiltPlant(f);
    ASSERT_TRUE(dbpush::BoardRestore::ReadOscDescriptions(*r.ctx, osc.data(), 1));
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 5, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ(
        36, r.db->scalar("SELECT idTipoScheda FROM Equipaggiamento WHERE Id_scheda = 31").toInt());
    EXPECT_EQ(200, r.db->scalar("SELECT RTU_INDX FROM FRONTEND_103_MST").toInt());
    EXPECT_EQ(45, r.db->scalar("SELECT SWITCH_TMO FROM [PARMS_101-Elkan]").toInt());

    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
    platform::ByteWriter osc2;
    second.WriteOscDescriptions(osc2);
    expectBytes(osc.data(), osc2.data());
}

TEST(Iec103Blob, RelayWithoutComtradeIsNotRestoredAsComtradeActive)
{
    BoardFixture f;
    iec103Plant(f);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (9, 17)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, SER_TYPE) VALUES "
           "(9, 30, 1, 0)");
    f.exec("INSERT INTO [PARMS_101-Elkan] (ID_PROT) VALUES (9)");
    f.exec("INSERT INTO FRONTEND_103_MST (LINE_ID, LINK_ADDR, COMM_ADDR) VALUES (9, 6, 6)");
    auto first = f.compile();
    platform::ByteWriter osc;
    first.WriteOscDescriptions(osc);
    Rebuilt r = rebuiltPlant(f);
    ASSERT_TRUE(dbpush::BoardRestore::ReadOscDescriptions(*r.ctx, osc.data(), 1));
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{18, 5, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_EQ(1, count(*r.db, "SELECT COUNT(*) FROM FRONTEND_103_MST WHERE "
                              "COMTRADE_TRANSF_ACTIVE <> 0"));
    EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM FRONTEND_103_MST WHERE LINK_ADDR = 6 AND "
                              "COMTRADE_TRANSF_ACTIVE <> 0"));
}

TEST(Iec103Blob, MeasurandSlotNamingNoMeasuredValueIsReported)
{
    BoardFixture f;
    iec103Plant(f);
    f.exec("UPDATE ME_I_103 SET ID_PT_2 = 59");
    f.mapPoint(59, 59);
    auto boards = f.compile();
    ASSERT_EQ(1u, f.messages.lines().size());
    EXPECT_NE(std::string::npos, f.messages.lines()[0].find("names no measured value"));
    expectBytes(hex("00 33 00 00"), slice(boards.blobs()[0], 509 + 7 + 12, 4));
}

TEST(Iec103Blob, DamagedBlobEndsItsRestoreCleanly)
{
    BoardFixture f;
    iec103Plant(f);
    auto boards = f.compile();
    const Bytes blob = boards.blobs()[0];
    Bytes hugeRelays = blob;
    hugeRelays[18 + 8] = 0x7F;
    const Bytes cuts[] = {slice(blob, 0, 40), slice(blob, 0, 330), slice(blob, 0, 470),
                          slice(blob, 0, blob.size() - 1), hugeRelays};
    int n = 0;
    for (const Bytes &data : cuts) {
        SCOPED_TRACE(n);
        Rebuilt r = rebuiltPlant(f, "cut-" + std::to_string(n++) + ".mdb");
        dbpush::BoardRestore::RestoreBoardBlob(*r.ctx, data, 5);
        ASSERT_EQ(1u, r.ctx->messages.size());
        EXPECT_NE(std::string::npos, r.ctx->messages[0].find("damaged"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM FRONTEND_103_MST"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM TI_1_103"));
    }
}

} // namespace
} // namespace boards_test
