// The MPXL and QRNS blobs: bytes worked out by hand, the device address checks, and the road
// back through the restore.
#include "RebuildFixture.h"

#include "dbpush/boards/PexoltBlob.h"
#include "support/RowTexts.h"

#include <string>
#include <utility>
#include <vector>

namespace boards_test {
namespace {

const Bytes kHeader = hex("56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01");

Bytes slice(const Bytes &b, std::size_t from, std::size_t n)
{
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

// An "MPXL" card (60, slot 1) with one Pexolt line (10) and two slaves: slave 1 with an
// oscillography description, a single point, a measurement and a counter; slave 2 with an
// address-alarm point, a bitstring and a time-tagged measurement.
void pexoltPlant(BoardFixture &f, int kind = 37)
{
    addCard(f, 60, 0, 1, kind);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (10, 19)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
           "SER_TYPE, BACKUP) VALUES (10, 60, 0, 9600, 0, 1, 8, 2, 0)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, END_CH, TMO_CH, PORTANTE, PREAMBLE, "
           "RTS_TX, TX_RTS, TMO_RX, RETRY, TMO_RETRY, POLL, STATUS_WORD, SP_EV_BUFFER, "
           "DP_EV_BUFFER, RCE_BUFFER, TMO_SEND, POLL_MIS, SWITCH_TMO) VALUES (10, 0, 0, 3, 0, 0, "
           "0, 0, 2, 1, 1, 250, 0, 0, 0, -1, 0, 0, 99)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, FUN_READ_DIG, FUN_READ_ANA, "
           "READ_EXC_REG, OSC, DESCR_OSC, OSC_DESCR_DIG1, OSC_REST_DIG1, OSC_DESCR_DIG2, "
           "OSC_CURR_FACT_A, OSC_CURR_FACT_SR, OSC_VOLT_FACT_B) VALUES (10, 1, 3, 4, 1, -1, "
           "'Pexolt 1', 'Trip', -1, 'Start', 1.5, 2.0, 0.25), (10, 2, 1, 2, 0, 0, NULL, NULL, 0, "
           "NULL, 0, 0, 0)");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (601, 61, -1), "
           "(701, 71, 0)");
    f.exec("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES (10, 2, 601)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, BYTE, POINT_ADDR, ID_PT) VALUES "
           "(10, 1, 3, 7000, 701)");
    f.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT, STATOCENTROB, SPONTA) VALUES "
           "(721, 91, 0, 1, -1), (722, 92, -1, 0, 0)");
    f.exec("INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, POINT_ADDR, DATA_RED, LOW_FS, TREND, "
           "ID_PT) VALUES (10, 1, 150, 7, 0, 0, 721), (10, 2, 12, 0, -32000, 0, 722)");
    f.exec("INSERT INTO INTEGRATEDTOTALS (ID, INDICEIT, WTT) VALUES (741, 21, -1)");
    f.exec("INSERT INTO BRIX_M_IT (ID_LINEA, SLAVE_ADDR, POINT_ADDR, ID_PT) VALUES "
           "(10, 1, 500, 741)");
    f.exec("INSERT INTO BITSTRING32BIT (ID, INDICEBITS, WTT) VALUES (731, 41, 0)");
    f.exec("INSERT INTO BRIX_M_BO (ID_LINEA, SLAVE_ADDR, POINT_ADDR, ID_PT) VALUES (10, 2, 0, 731)");
    for (int index : {21, 41, 61, 71, 91, 92})
        f.mapPoint(index, index);
}

Bytes slaveRecord(const std::string &head, const std::string &part)
{
    return cat({hex(head), hex("0038"), hex(part.substr(0, 5)), zeros(48), hex(part.substr(5)),
                zeros(200)});
}

TEST(PexoltBlob, MpxlCardGivesTheHandWorkedBytes)
{
    BoardFixture f;
    pexoltPlant(f);
    auto boards = f.compile();
    ASSERT_TRUE(f.messages.lines().empty()) << f.messages.lines().front();
    ASSERT_EQ(1, boards.GetBlobCount());
    const Bytes line = cat({hex("0088 0001 000A 0080"),
                            hex("00 00 2580 08 01 00 05 00 03 01 00 0000 0000 02 01 01 00 00FA "
                                "0000 0000 0000 FFFF 0000 00 00 00"),
                            zeros(93)});
    const Bytes sections = hex("00 0001 0000000C 0001 0001 0003 1B58 0047 0000"
                               "01 0000 00000000"
                               "02 0001 00000010 0001 0001 0000 0096 005B 0007 FFFF 8000"
                               "03 0001 00000010 0001 0002 0000 000C 005C 0000 7FFF 0000"
                               "07 0000 00000000"
                               "08 0001 0000000C 0001 0001 0000 01F4 0015 0000"
                               "0F 0001 0000000C 0001 0002 0000 0000 0029 0000"
                               "10 0000 00000000");
    const Bytes expected =
        cat({kHeader, ascii("MPXL", 4),
             cat({hex("001E 0000 0000 0000 0001 0002 0008"), zeros(16)}), line,
             slaveRecord("010E 0001 0001 00000000 00 00", "01 00 03 04 01 01 0000"),
             slaveRecord("010E 0001 0002 0000003D 01 00", "02 00 01 02 00 00 0000"), sections});
    expectBytes(expected, boards.blobs()[0]);
    ASSERT_EQ(184u, expected.size() - sections.size() - 2 * 270);

    // Slave 1's description: seven digital channels, the current and voltage factors.
    ASSERT_EQ(1u, boards.GetOscDescriptionCount());
    platform::ByteWriter osc;
    boards.WriteOscDescriptions(osc);
    Bytes unnamed;
    for (int i = 0; i < 5; ++i)
        unnamed = cat({unnamed, zeros(81)});
    expectBytes(cat({ascii("Pexolt 1", 64), hex("02 0000033E 07 02"), ascii("Trip", 80), hex("01"),
                     ascii("Start", 80), hex("00"), unnamed, ascii("Current", 80),
                     hex("3FC00000 00000000 00000000 40000000"), ascii("Voltage", 80),
                     hex("00000000 3E800000 00000000 00000000")}),
                osc.data());
}

struct AddressCase
{
    const char *name;
    int lineType;
    int qrnsType;
    const char *point; // INSERT of one point of slave 5 on line 10
    const char *message;
};

const AddressCase kAddressCases[] = {
    {"QRNS 148 has 48", 20, 148,
     "INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, BYTE, POINT_ADDR, ID_PT) VALUES (10, 5, 0, 48, 701)",
     nullptr},
    {"QRNS 148 lacks 49", 20, 148,
     "INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, BYTE, POINT_ADDR, ID_PT) VALUES (10, 5, 0, 49, 701)",
     "Invalid qrns address\r\n"},
    {"QRNS checks register 0 too", 20, 148,
     "INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, BYTE, POINT_ADDR, ID_PT) VALUES (10, 5, 0, 0, 701)",
     "Invalid qrns address\r\n"},
    {"QRNS 132 has 139", 20, 132,
     "INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, POINT_ADDR, LOW_FS, TREND, ID_PT) VALUES "
     "(10, 5, 139, 0, 0, 721)",
     nullptr},
    {"QRNS 132 lacks 49", 20, 132,
     "INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, POINT_ADDR, LOW_FS, TREND, ID_PT) VALUES "
     "(10, 5, 49, 0, 0, 721)",
     "Invalid qrns address\r\n"},
    {"Pexolt bit 112003", 19, 0,
     "INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, BYTE, POINT_ADDR, ID_PT) VALUES (10, 5, 3, 7000, 701)",
     nullptr},
    {"Pexolt bit 112008", 19, 0,
     "INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, BYTE, POINT_ADDR, ID_PT) VALUES (10, 5, 8, 7000, 701)",
     "Invalid pexolt address\n\r"},
    {"Pexolt bitstring 5", 19, 0,
     "INSERT INTO BRIX_M_BO (ID_LINEA, SLAVE_ADDR, POINT_ADDR, ID_PT) VALUES (10, 5, 5, 731)",
     "Invalid pexolt address\n\r"},
    {"Pexolt register 0 is not checked", 19, 0,
     "INSERT INTO BRIX_M_BO (ID_LINEA, SLAVE_ADDR, POINT_ADDR, ID_PT) VALUES (10, 5, 0, 731)",
     nullptr},
    {"Pexolt counter 3418", 19, 0,
     "INSERT INTO BRIX_M_IT (ID_LINEA, SLAVE_ADDR, POINT_ADDR, ID_PT) VALUES (10, 5, 3418, 741)",
     nullptr},
    {"QRNS type 10 takes the Pexolt ranges", 20, 10,
     "INSERT INTO BRIX_M_ME (ID_LINEA, SLAVE_ADDR, POINT_ADDR, LOW_FS, TREND, ID_PT) VALUES "
     "(10, 5, 151, 0, 0, 721)",
     "Invalid pexolt address\n\r"},
};

TEST(PexoltBlob, RegistersAreCheckedAgainstTheDeviceAddressMap)
{
    for (const AddressCase &c : kAddressCases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        addCard(f, 60, 0, 1, 40);
        f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (10, ?)", {c.lineType});
        f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (10, 60, 0)");
        f.exec("INSERT INTO PARMS_MODBUS (ID_PROT) VALUES (10)");
        f.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, QRNS_TYPE) VALUES (10, 5, ?)",
               {c.qrnsType});
        f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (701, 71, 0)");
        f.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV, WTT) VALUES (721, 91, 0)");
        f.exec("INSERT INTO INTEGRATEDTOTALS (ID, INDICEIT, WTT) VALUES (741, 21, 0)");
        f.exec("INSERT INTO BITSTRING32BIT (ID, INDICEBITS, WTT) VALUES (731, 41, 0)");
        f.exec(c.point);
        auto boards = f.compile();
        ASSERT_EQ(1, boards.GetBlobCount());
        EXPECT_EQ(std::string("QRNS"), std::string(boards.blobs()[0].begin() + 14,
                                                   boards.blobs()[0].begin() + 18));
        EXPECT_EQ(c.lineType == 19 ? 10 : 11, boards.blobs()[0][48 + 5]);
        if (!c.message) {
            EXPECT_TRUE(f.messages.lines().empty()) << f.messages.lines().front();
            continue;
        }
        ASSERT_EQ(1u, f.messages.lines().size());
        EXPECT_EQ(c.message, f.messages.lines()[0]);
    }
}

TEST(PexoltBlob, QrnsAddressTableHoldsEachTypesRegisters)
{
    const std::pair<int, int> counts[] = {{132, 72}, {147, 51}, {148, 48}, {10, 0}};
    for (const auto &[type, expected] : counts) {
        int n = 0;
        for (std::uint32_t a = 0; a < 1000; ++a)
            n += dbpush::PexoltBlob::QrnsHasRegister(type, a) ? 1 : 0;
        EXPECT_EQ(expected, n) << type;
    }
    EXPECT_TRUE(dbpush::PexoltBlob::QrnsHasRegister(132, 50));
    EXPECT_FALSE(dbpush::PexoltBlob::QrnsHasRegister(132, 51));
    EXPECT_TRUE(dbpush::PexoltBlob::QrnsHasRegister(147, 139));
    EXPECT_FALSE(dbpush::PexoltBlob::QrnsHasRegister(147, 91));
}

// A card whose only line is of another protocol still gets its blob, so that the image names
// the card: the 30-byte block counts no line, no slave and 8 sections, each empty.
TEST(PexoltBlob, CardWithoutPexoltOrQrnsLineGetsAnEmptyBlob)
{
    for (const auto &[type, tag] : {std::pair{37, "MPXL"}, std::pair{40, "QRNS"}}) {
        SCOPED_TRACE(tag);
        BoardFixture f;
        addCard(f, 60, 0, 1, type);
        f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (10, 11)");
        f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (10, 60, 0)");
        auto boards = f.compile();
        ASSERT_EQ(1, boards.GetBlobCount());
        Bytes sections;
        for (int code : {0, 1, 2, 3, 7, 8, 15, 16})
            sections = cat({sections, Bytes{static_cast<std::uint8_t>(code)}, zeros(6)});
        expectBytes(cat({hex("56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01"), ascii(tag, 4),
                         hex("00 1E 00 00 00 00 00 00 00 00 00 00 00 08"), zeros(16), sections}),
                    boards.blobs()[0]);
        EXPECT_EQ(0, boards.BoardPositionMap().at(1));
        EXPECT_TRUE(f.messages.lines().empty());
    }
}

// The MPXL plant with a QRNS line (11, port 1) on the same card: a slave of type 148.
void mixedPlant(BoardFixture &f, int kind)
{
    pexoltPlant(f, kind);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (11, 20)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, SER_TYPE, BACKUP) "
           "VALUES (11, 60, 1, 19200, 0, 1)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, POLL, STATUS_WORD, RCE_BUFFER) VALUES "
           "(11, 1, 100, 12, 9)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, QRNS_TYPE, FUN_READ_DIG, FUN_READ_ANA, "
           "READ_EXC_REG) VALUES (11, 5, 148, 1, 3, 2)");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (702, 72, -1)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, BYTE, POINT_ADDR, ID_PT) VALUES "
           "(11, 5, 2, 10, 702)");
    f.mapPoint(72, 72);
    // The block's scan command, which the restore brings back as well.
    f.exec("INSERT INTO SINGLECOMMAND (ID, INDICESC) VALUES (901, 31)");
    f.exec("INSERT INTO ParametriScheda_GruppoElkanC (ID_SCHEDA, ID_TC_SCAN) VALUES (60, 901)");
    f.mapPoint(31, 31);
}

// The card's one blob compiled without a message, then restored with its oscillography
// descriptions into a new plant; a failed check leaves the plant without a database.
Rebuilt compileAndRestore(BoardFixture &f, dbpush::CConfElkan &first)
{
    first = f.compile();
    Rebuilt r;
    EXPECT_TRUE(f.messages.lines().empty()) << f.messages.lines().front();
    if (first.GetBlobCount() != 1) {
        ADD_FAILURE() << first.GetBlobCount() << " blobs";
        return r;
    }
    platform::ByteWriter osc;
    first.WriteOscDescriptions(osc);
    r = rebuiltPlant(f);
    EXPECT_TRUE(dbpush::BoardRestore::ReadOscDescriptions(*r.ctx, osc.data(), 1));
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 1, 0}}),
                                        BoardFixture::framedBlobs(first));
    EXPECT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    return r;
}

// A QRNS slave the line form saved without points is in the blob as well, and comes back on
// its line with its device type, beside the slave that has one.
TEST(PexoltBlob, QrnsSlaveWithoutPointsComesBack)
{
    BoardFixture f;
    mixedPlant(f, 37);
    f.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, QRNS_TYPE, FUN_READ_DIG, "
           "FUN_READ_ANA) VALUES (11, 1, 6, 132, 1, 3)");
    dbpush::CConfElkan first;
    const Rebuilt r = compileAndRestore(f, first);
    ASSERT_TRUE(r.db);
    EXPECT_EQ((std::vector<std::string>{"0 5 148", "1 6 132"}),
              support::rowTexts(*r.db, "SELECT S.NUM_SLV || ' ' || S.SLV_ADDR || ' ' || "
                                       "S.QRNS_TYPE FROM SLAVES_MODBUS S JOIN PROTOCOLS P ON "
                                       "P.ID = S.ID_PROT WHERE P.TYPE = 20 ORDER BY S.NUM_SLV"));
    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

TEST(PexoltBlob, CompileRestoreCompileGivesTheSameBlobs)
{
    for (const int kind : {37, 40}) {
        SCOPED_TRACE(kind);
        BoardFixture f;
        mixedPlant(f, kind);
        auto first = f.compile();
        ASSERT_TRUE(f.messages.lines().empty()) << f.messages.lines().front();
        ASSERT_EQ(1, first.GetBlobCount());
        platform::ByteWriter osc;
        first.WriteOscDescriptions(osc);

        Rebuilt r = rebuiltPlant(f);
        ASSERT_TRUE(dbpush::BoardRestore::ReadOscDescriptions(*r.ctx, osc.data(), 1));
        dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 1, 0}}),
                                            BoardFixture::framedBlobs(first));
        ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
        auto &db = *r.db;
        EXPECT_EQ(kind, db.scalar("SELECT idTipoScheda FROM Equipaggiamento WHERE Id_scheda = 60")
                            .toInt());
        EXPECT_EQ(31, first.blobs()[0][18 + 5]);
        EXPECT_EQ(901, db.scalar("SELECT ID_TC_SCAN FROM ParametriScheda_GruppoElkanC").toInt());
        EXPECT_EQ("19 20", db.scalar("SELECT GROUP_CONCAT(TYPE, ' ') FROM (SELECT TYPE FROM "
                                     "PROTOCOLS ORDER BY ID)").toText());
        EXPECT_EQ("Pexolt 1 Trip 1 Start 0 1.5 2.0 0.25",
                  db.scalar("SELECT DESCR_OSC || ' ' || OSC_DESCR_DIG1 || ' ' || "
                            "(OSC_REST_DIG1 <> 0) || ' ' || OSC_DESCR_DIG2 || ' ' || "
                            "(OSC_REST_DIG2 <> 0) || ' ' || OSC_CURR_FACT_A || ' ' || "
                            "OSC_CURR_FACT_SR || ' ' || OSC_VOLT_FACT_B FROM SLAVES_MODBUS WHERE "
                            "OSC <> 0").toText());
        EXPECT_EQ("148 0", db.scalar("SELECT QRNS_TYPE || ' ' || NUM_SLV FROM SLAVES_MODBUS "
                                     "WHERE SLV_ADDR = 5").toText());
        EXPECT_EQ(1, count(db, "SELECT COUNT(*) FROM TABELLA_ALLIND_BRIX WHERE SLAVE_ADDR = 2"));
        // The measurement copies its point's treatment.
        EXPECT_EQ("0 1 1 0 32000",
                  db.scalar("SELECT (A.CENTROA <> 0) || ' ' || (A.CENTROB <> 0) || ' ' || "
                            "(A.EVENTOCENTROA <> 0) || ' ' || A.LOW_FS || ' ' || B.HI_FS FROM "
                            "BRIX_M_ME AS A, BRIX_M_ME AS B WHERE A.POINT_ADDR = 150 AND "
                            "B.POINT_ADDR = 12").toText());

        auto second = f.compileOn(db);
        ASSERT_EQ(1, second.GetBlobCount());
        expectBytes(first.blobs()[0], second.blobs()[0]);
        platform::ByteWriter osc2;
        second.WriteOscDescriptions(osc2);
        expectBytes(osc.data(), osc2.data());
    }
}

TEST(PexoltBlob, DamagedBlobEndsItsRestoreCleanly)
{
    BoardFixture f;
    pexoltPlant(f);
    auto boards = f.compile();
    platform::ByteWriter osc;
    boards.WriteOscDescriptions(osc);
    const Bytes blob = boards.blobs()[0];
    Bytes hugeSlaves = blob;
    hugeSlaves[18 + 10] = 0xFF;
    Bytes hugeSection = blob;
    hugeSection[724 + 1] = 0xFF;
    const Bytes cuts[] = {slice(blob, 0, 40), slice(blob, 0, 300), slice(blob, 0, 730),
                          slice(blob, 0, blob.size() - 1), hugeSlaves, hugeSection};
    int n = 0;
    for (const Bytes &data : cuts) {
        SCOPED_TRACE(n);
        Rebuilt r = rebuiltPlant(f, "cut-" + std::to_string(n++) + ".mdb");
        ASSERT_TRUE(dbpush::BoardRestore::ReadOscDescriptions(*r.ctx, osc.data(), 1));
        dbpush::BoardRestore::RestoreBoardBlob(*r.ctx, data, 1);
        ASSERT_EQ(1u, r.ctx->messages.size()) << r.ctx->messages.front();
        EXPECT_NE(std::string::npos, r.ctx->messages[0].find("damaged"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM PROTOCOLS"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM SLAVES_MODBUS"));
    }
}

// A Pexolt line whose slaves sit in the line form's slots 0, 1 and 2, out of address order:
// slave 17 with a single point, slaves 5 and 9 without points, slave 9 without oscillography and
// with the factors and channel names the form proposes.
void slottedPlant(BoardFixture &f)
{
    addCard(f, 60, 0, 1, 37);
    f.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (10, 19)");
    f.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (10, 60, 0)");
    f.exec("INSERT INTO PARMS_MODBUS (ID_PROT) VALUES (10)");
    f.exec("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, FUN_READ_DIG, FUN_READ_ANA, "
           "OSC, DESCR_OSC, OSC_DESCR_DIG1) VALUES (10, 2, 9, 2, 4, 0, NULL, 'Breaker Status'), "
           "(10, 0, 17, 2, 4, -1, 'Feeder', 'Trip'), (10, 1, 5, 1, 3, 0, NULL, 'Breaker Status')");
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (701, 71, 0)");
    f.exec("INSERT INTO BRIX_M_SP (ID_LINEA, SLAVE_ADDR, BYTE, POINT_ADDR, ID_PT) VALUES "
           "(10, 17, 3, 7000, 701)");
    f.mapPoint(71, 71);
}

// Every slave of the line is in the blob, those without points too, in the order of the form's
// slots; the restore gives each its slot back, and a slave without oscillography the factors
// 1 and the channel names the line form proposes. The blob compiled again is the same.
TEST(PexoltBlob, SlavesComeBackInTheirSlotsThoseWithoutPointsToo)
{
    BoardFixture f;
    slottedPlant(f);
    auto first = f.compile();
    ASSERT_TRUE(f.messages.lines().empty()) << f.messages.lines().front();
    ASSERT_EQ(1, first.GetBlobCount());
    const Bytes &blob = first.blobs()[0];
    // Block word 5: three slave records, from 184 (one line record), slaves 1, 2 and 3 with
    // the addresses 17, 5 and 9; the single point names slave 1.
    EXPECT_EQ(hex("0003"), slice(blob, 18 + 10, 2));
    for (const auto &[at, head] : {std::pair{184, "010E 0001 0001 0000000000 00 0038 11"},
                                   std::pair{454, "010E 0001 0002 0000000000 00 0038 05"},
                                   std::pair{724, "010E 0001 0003 0000000000 00 0038 09"}})
        EXPECT_EQ(hex(head), slice(blob, std::size_t(at), 15)) << at;
    EXPECT_EQ(hex("00 0001 0000000C 0001 0001 0003 1B58"), slice(blob, 994, 15));

    platform::ByteWriter osc;
    first.WriteOscDescriptions(osc);
    Rebuilt r = rebuiltPlant(f);
    ASSERT_TRUE(dbpush::BoardRestore::ReadOscDescriptions(*r.ctx, osc.data(), 1));
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{5, 1, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    const char *slaves =
        "SELECT NUM_SLV || ' ' || SLV_ADDR || ' ' || (OSC <> 0) || ' ' || "
        "COALESCE(DESCR_OSC, '-') || ' ' || OSC_CURR_FACT_A || ' ' || OSC_VOLT_FACT_SR || ' ' || "
        "OSC_DESCR_DIG1 || ' ' || OSC_DESCR_DIG7 || ' ' || (OSC_REST_DIG1 <> 0) FROM "
        "SLAVES_MODBUS ORDER BY NUM_SLV";
    EXPECT_EQ((std::vector<std::string>{"0 17 1 Feeder 0.0 0.0 Trip  0",
                                        "1 5 0 - 1.0 1.0 Breaker Status I2T 0",
                                        "2 9 0 - 1.0 1.0 Breaker Status I2T 0"}),
              support::rowTexts(*r.db, slaves));
    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(blob, second.blobs()[0]);
}

// The blob has no section for these line points: the RTU could not take them, so the build
// names each one, and the blob goes without it.
TEST(PexoltBlob, LinePointsTheBlobHasNoSectionForAreNamed)
{
    struct Case
    {
        const char *table, *point, *message;
    };
    const Case cases[] = {
        {"BRIX_C_SE", "INSERT INTO SETPOINTCOMMAND (ID, INDICESPC) VALUES (801, 81)",
         "BRIX_C_SE, point 801 of line 10: a Pexolt or QRNS line takes no set point; the point "
         "cannot reach the RTU"},
        {"BRIX_M_DP", "INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, WTT) VALUES (801, 81, 0)",
         "BRIX_M_DP, point 801 of line 10: a Pexolt or QRNS line takes no double point; the "
         "point cannot reach the RTU"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        BoardFixture f;
        slottedPlant(f);
        f.exec(c.point);
        f.exec(std::string("INSERT INTO ") + c.table +
               " (ID_LINEA, SLAVE_ADDR, POINT_ADDR, ID_PT) VALUES (10, 17, 7000, 801)");
        auto boards = f.compile();
        ASSERT_EQ(1, boards.GetBlobCount());
        EXPECT_EQ(std::vector<std::string>{c.message}, f.messages.lines());
    }
}

} // namespace
} // namespace boards_test
