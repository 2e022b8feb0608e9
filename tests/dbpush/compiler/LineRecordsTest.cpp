// Control-centre line records and their serial settings in the general block.
#include "dbpush/compiler/LineRecords.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/GeneralBlockWriter.h"
#include "dbpush/compiler/PlantProblems.h"

#include "ImageBytes.h"
#include "PlantFixture.h"

#include "dbpush/compiler/PlantReader.h"
#include "support/OlderSavedQuery.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace dbpush;
using testing_image::hexAt;
using testing_image::textHex;

namespace {

std::size_t record(int index)
{
    return 533 + 484 * static_cast<std::size_t>(index);
}

std::size_t serial(int index)
{
    return 4435 + 14 * static_cast<std::size_t>(index);
}

struct LineRun
{
    GeneralBlock block;
    CompileMessageList list;
    PlantProblems problems{list};

    void write(const LineRecordsInput &in)
    {
        GeneralBlockFields fields = block.fields();
        GeneralBlockWriter(fields, problems).PresetLineKinds();
        WriteCentreProtocolRecords(fields, problems, in);
        block.assign(fields);
    }
};

Line101Slave leased101(int port)
{
    Line101Slave l;
    l.port = port;
    l.linkProt = 1;
    l.linkAddrLen = 1;
    l.linkAddr = 0x0102;
    l.objAddrLen = 3;
    l.comAddrAsdu = 0x0304;
    l.comAddrLen = 2;
    l.baud = 9600;
    l.parity = 0;
    l.stop = 1;
    l.nRetry = 3;
    l.txTout = 500;
    l.fixCarr = true;
    l.rtsTx = 120;
    l.txRts = 60;
    return l;
}

Line104Slave slave104(int centre, int port)
{
    Line104Slave l;
    l.centrBind = centre;
    l.port = port;
    l.comAddrLen = 2;
    l.objAddrLen = 3;
    l.remIpAddr = {"10.0.0.1", "10.0.0.2", ""};
    l.commAddr = 7;
    l.timers = {30, 15, 10, 20, 12, 8};
    l.baud = 19200;
    l.parity = 2;
    l.stop = 1;
    return l;
}

TEST(LineRecords, PlantWithoutSlaveLinesKeepsKindThreeEverywhere)
{
    LineRun r;
    r.write({});
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(hexAt(r.block.bytes(), record(k), 2), "03 00") << k;
    EXPECT_EQ(hexAt(r.block.bytes(), serial(0), 14), "00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(LineRecords, LeasedIec101LineAndSerialSettings)
{
    LineRun r;
    Line101Slave l = leased101(1);
    l.pream = true;
    r.write({{}, {l}, {}});
    EXPECT_EQ(hexAt(r.block.bytes(), record(1), 12), "00 01 01 01 01 02 03 03 04 82 00 00");
    EXPECT_EQ(hexAt(r.block.bytes(), serial(1), 14), "25 80 00 08 00 02 00 01 03 01 F4 83 02 01");
}

TEST(LineRecords, DialUpIec101PacksTheGivenPhoneNumbers)
{
    LineRun r;
    Line101Slave l = leased101(0);
    l.lineType = 1;
    l.numTel = {"", "0123", ""};
    l.tmoRetrySpont = 30;
    l.numRetrySpont = 2;
    l.modemInitStr = "ATZ";
    l.modemDialStr = "ATDT";
    l.hangModem = 1;
    l.tmoSpontCall = 9;
    l.tmoHangUp = 70000;
    l.abilProcSic = true;
    l.passwdProcSic = "12345678";
    r.write({{}, {l}, {}});
    const auto b = r.block.bytes();
    EXPECT_EQ(hexAt(b, record(0) + 10, 2), "82 01");
    EXPECT_EQ(hexAt(b, record(0) + 12, 41), textHex("0123", 41, '\0'));
    EXPECT_EQ(hexAt(b, record(0) + 135, 4), "00 1E 00 02");
    EXPECT_EQ(hexAt(b, record(0) + 139, 64), textHex("ATZ", 64, '\0'));
    EXPECT_EQ(hexAt(b, record(0) + 203, 64), textHex("ATDT", 64, '\0'));
    EXPECT_EQ(hexAt(b, record(0) + 267, 7), "01 09 00 01 11 70 01");
    EXPECT_EQ(hexAt(b, record(0) + 274, 8), textHex("12345678", 8, '\0'));
    EXPECT_EQ(hexAt(b, record(0) + 282, 2), "00 00");
}

TEST(LineRecords, Iec104SlaveRecordByteForByte)
{
    LineRun r;
    r.write({{}, {}, {slave104(0, 0)}});
    EXPECT_EQ(hexAt(r.block.bytes(), record(0), 51),
              "02 00 00 02 00 03 00 00 00 01 0A 00 00 01 0A 00 00 02 00 00 00 00 00 00 00 07 00 "
              "00 00 00 1E 00 00 00 0F 00 00 00 0A 00 00 00 14 00 00 00 0C 00 00 00 08");
    EXPECT_EQ(hexAt(r.block.bytes(), serial(0), 14), "4B 00 00 08 00 01 00 01 00 00 00 03 00 00");
}

TEST(LineRecords, PortCodesOfIec104Slaves)
{
    LineRun r;
    r.write({{}, {}, {slave104(5, 2), slave104(6, 7)}});
    EXPECT_EQ(hexAt(r.block.bytes(), record(5), 2), "02 03");
    EXPECT_EQ(hexAt(r.block.bytes(), serial(5), 2), "4B 00");
    EXPECT_EQ(hexAt(r.block.bytes(), record(6), 2), "02 02");
    EXPECT_EQ(hexAt(r.block.bytes(), serial(6), 2), "00 00"); // no serial port, no settings
}

Line104Gprs gprsOnPort1()
{
    Line104Gprs g;
    g.port = 1;
    g.comAddrLen = 2;
    g.objAddrLen = 3;
    g.origAddUsed = true;
    g.remIpAddr1 = "192.168.0.10";
    g.stndbyIpAddr = "192.168.0.11";
    g.standbyProt = true;
    g.commAddr = 0x0A0B;
    g.timers = {1, 2, 3, 4, 5, 6};
    g.modemConnStr = "CONNECT";
    g.modemInitStr = "INIT";
    g.modemHngUpStr = "ATH";
    g.asynMaskMap = 0x11;
    g.lcpMask = 0x22;
    g.ipcpMask = 0x33;
    g.baud = 9600;
    g.data = 7;
    g.parity = 1;
    g.stop = 2;
    return g;
}

TEST(LineRecords, GprsLineRecord)
{
    LineRun r;
    r.write({{gprsOnPort1()}, {}, {}});
    const auto b = r.block.bytes();
    EXPECT_EQ(hexAt(b, record(1), 27),
              "01 01 00 02 00 03 00 00 00 01 C0 A8 00 0A C0 A8 00 0B 00 00 00 00 00 00 0A 0B 01");
    EXPECT_EQ(
        hexAt(b, record(1) + 27, 28),
        "00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 01");
    EXPECT_EQ(hexAt(b, record(1) + 55, 64), textHex("CONNECT", 64, '\0'));
    EXPECT_EQ(hexAt(b, record(1) + 247, 64), textHex("INIT", 64, '\0'));
    EXPECT_EQ(hexAt(b, record(1) + 375, 64), textHex("ATH", 64, '\0'));
    EXPECT_EQ(hexAt(b, record(1) + 439, 12), "00 00 00 11 00 00 00 22 00 00 00 33");
    EXPECT_EQ(hexAt(b, serial(1), 14), "25 80 00 07 00 00 00 02 00 00 00 03 00 00");
}

TEST(LineRecords, LaterProtocolOnTheSameIndexWins)
{
    LineRun r;
    Line104Gprs g;
    g.port = 0;
    g.baud = 1200;
    r.write({{g}, {leased101(0)}, {}});
    EXPECT_EQ(hexAt(r.block.bytes(), record(0), 2), "00 00");
    EXPECT_EQ(hexAt(r.block.bytes(), serial(0), 2), "25 80");
}

// Two lines on one record: the writers keep the last one's bytes as before, and the compile is
// refused with a message per line beyond the first, naming both as the hub lists them.
TEST(LineRecords, LinesSharingARecordAreReportedByName)
{
    const auto gprs = [](int port, int centre) {
        Line104Gprs g = gprsOnPort1();
        g.port = port;
        g.centrBind = centre;
        return g;
    };
    struct Case
    {
        const char *what;
        LineRecordsInput in;
        std::vector<std::string> messages;
        int index;
        const char *kind; // what the shared record holds
    };
    const Case cases[] = {
        {"GPRS on port B for centre C beside the 104 slave of centre B",
         {{gprs(1, 2)}, {}, {slave104(1, 4)}},
         {"IEC 870-5-104 Slave on GPRS (port B, centre C) and IEC 870-5-104 Slave (centre B) "
          "share line record 1 of the image"},
         1,
         "02"},
        {"101 slave on port A beside the 104 slave of centre A",
         {{}, {leased101(0)}, {slave104(0, 4)}},
         {"IEC 870-5-101 Slave (port A) and IEC 870-5-104 Slave (centre A) share line record 0 "
          "of the image"},
         0,
         "02"},
        {"a GPRS line bound to no centre and a 101 slave, both on port A",
         {{gprs(0, -1)}, {leased101(0)}, {}},
         {"IEC 870-5-104 Slave on GPRS (port A) and IEC 870-5-101 Slave (port A) share line "
          "record 0 of the image"},
         0,
         "00"},
        {"three lines, two of them 104 slaves of one centre",
         {{gprs(1, 1)}, {}, {slave104(1, 4), slave104(1, 3)}},
         {"IEC 870-5-104 Slave on GPRS (port B, centre B) and IEC 870-5-104 Slave (centre B) "
          "share line record 1 of the image",
          "IEC 870-5-104 Slave on GPRS (port B, centre B) and IEC 870-5-104 Slave (centre B) "
          "share line record 1 of the image"},
         1,
         "02"},
        {"a GPRS line on port B for centre C alone",
         {{gprs(1, 2)}, {leased101(0)}, {slave104(2, 4)}},
         {},
         1,
         "01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LineRun r;
        r.write(c.in);
        EXPECT_EQ(r.list.lines(), c.messages);
        EXPECT_EQ(hexAt(r.block.bytes(), record(c.index), 1), c.kind);
    }
}

TEST(LineRecords, IndexOutsideTheEightRecordsIsRefused)
{
    LineRun r;
    r.write({{}, {leased101(8)}, {slave104(-1, 0)}});
    ASSERT_EQ(r.list.lines().size(), 2u);
    EXPECT_NE(r.list.lines()[0].find("COMP_PROT101S, row with PORT = 8"), std::string::npos);
    EXPECT_NE(r.list.lines()[1].find("COMP_PROT104S, row with CENTR_BIND = -1"), std::string::npos);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(hexAt(r.block.bytes(), record(k), 1), "03");
}

TEST(LineRecords, TextLongerThanItsFieldIsRefusedNotCut)
{
    LineRun r;
    Line101Slave l = leased101(2);
    l.lineType = 1;
    l.modemInitStr = std::string(64, 'A');
    r.write({{}, {l}, {}});
    ASSERT_EQ(r.list.lines().size(), 1u);
    EXPECT_NE(r.list.lines()[0].find("MODEM_INIT_STR"), std::string::npos);
    EXPECT_EQ(hexAt(r.block.bytes(), record(2), 1), "03");
}

using LineBytes = std::array<std::uint8_t, GeneralBlock::kLineRecordSize>;

// Each kind's record written from its fields reads back into the same fields; the bytes are the
// layout's, worked out by hand.
TEST(LineRecords, WrittenRecordsReadBackIntoTheirFields)
{
    LineRecord101 dial;
    dial.linkProt = 1;
    dial.linkAddrLen = 1;
    dial.linkAddr = 0x0102;
    dial.objAddrLen = 3;
    dial.comAddrAsdu = 0x0304;
    dial.comAddrLen = 2;
    dial.pream = true;
    dial.dialUp = true;
    dial.phones = {"0123", "456"};
    dial.tmoRetrySpont = 30;
    dial.numRetrySpont = 2;
    dial.modemInitStr = "ATZ";
    dial.modemDialStr = "ATDT";
    dial.hangModem = 1;
    dial.tmoSpontCall = 9;
    dial.tmoHangUp = 70000;
    dial.abilProcSic = 1;
    dial.passwdProcSic = "12345678";
    LineBytes b101{};
    WriteLine101(b101, dial);
    EXPECT_EQ(hexAt(b101, 0, 12), "00 00 01 01 01 02 03 03 04 82 82 02");
    EXPECT_EQ(hexAt(b101, 12, 41), textHex("0123", 41, '\0'));
    EXPECT_EQ(hexAt(b101, 53, 41), textHex("456", 41, '\0'));
    EXPECT_EQ(hexAt(b101, 135, 4), "00 1E 00 02");
    EXPECT_EQ(hexAt(b101, 139, 64), textHex("ATZ", 64, '\0'));
    EXPECT_EQ(hexAt(b101, 203, 64), textHex("ATDT", 64, '\0'));
    EXPECT_EQ(hexAt(b101, 267, 7), "01 09 00 01 11 70 01");
    EXPECT_EQ(hexAt(b101, 274, 8), textHex("12345678", 8, '\0'));
    EXPECT_EQ(LineRecordKind(b101), 0);
    EXPECT_EQ(ReadLine101(b101), dial);

    // A leased line leaves the dial-up bytes, and LINK_PROT when it has none, as they are.
    LineRecord101 leased;
    leased.port = 5;
    leased.linkAddr = 0x0A0B;
    leased.comAddrLen = 0x7F;
    LineBytes b101Leased{};
    b101Leased.fill(0xEE);
    WriteLine101(b101Leased, leased);
    EXPECT_EQ(hexAt(b101Leased, 0, 12), "00 05 EE 00 0A 0B 00 00 00 7F 00 EE");
    EXPECT_EQ(hexAt(b101Leased, 282, 1), "EE");
    leased.linkProt = 0;
    b101Leased.fill(0);
    WriteLine101(b101Leased, leased);
    EXPECT_EQ(ReadLine101(b101Leased), leased);

    LineRecord104 gprs;
    gprs.gprs = true;
    gprs.portCode = 1;
    gprs.comAddrLen = 2;
    gprs.objAddrLen = 3;
    gprs.origAddUsed = 1;
    gprs.remoteAddresses = {Ipv4{192, 168, 0, 10}, Ipv4{192, 168, 0, 11}, Ipv4{}};
    gprs.commAddr = 0x0A0B;
    gprs.timers = {1, 2, 3, 4, 5, 6};
    gprs.ipStdbyAssigned = 1;
    gprs.modemConnStr = "CONNECT";
    gprs.modemInitStr = "INIT";
    gprs.modemHngUpStr = "ATH";
    gprs.asynMaskMap = 0x11;
    gprs.lcpMask = 0x22;
    gprs.ipcpMask = 0x33;
    LineBytes bGprs{};
    WriteLine104(bGprs, gprs);
    EXPECT_EQ(hexAt(bGprs, 0, 27),
              "01 01 00 02 00 03 00 00 00 01 C0 A8 00 0A C0 A8 00 0B 00 00 00 00 00 00 0A 0B 01");
    EXPECT_EQ(hexAt(bGprs, 47, 8), "00 00 00 06 00 01 00 01");
    EXPECT_EQ(hexAt(bGprs, 55, 64), textHex("CONNECT", 64, '\0'));
    EXPECT_EQ(hexAt(bGprs, 439, 12), "00 00 00 11 00 00 00 22 00 00 00 33");
    EXPECT_EQ(LineRecordKind(bGprs), 1);
    EXPECT_EQ(ReadLine104(bGprs), gprs);

    LineRecord104 slave;
    slave.portCode = 4;
    slave.comAddrLen = 2;
    slave.objAddrLen = 3;
    slave.origAddUsed = 1;
    slave.remoteAddresses = {Ipv4{10, 0, 0, 1}, Ipv4{10, 0, 0, 2}, Ipv4{}};
    slave.commAddr = 7;
    slave.timers = {30, 15, 10, 20, 12, 8};
    LineBytes bSlave{};
    WriteLine104(bSlave, slave);
    EXPECT_EQ(hexAt(bSlave, 0, 55),
              "02 04 00 02 00 03 00 00 00 01 0A 00 00 01 0A 00 00 02 00 00 00 00 00 00 00 07 00 "
              "00 00 00 1E 00 00 00 0F 00 00 00 0A 00 00 00 14 00 00 00 0C 00 00 00 08 00 00 00 00");
    EXPECT_EQ(LineRecordKind(bSlave), 2);
    EXPECT_EQ(ReadLine104(bSlave), slave);
}

// A cut record or a text that fills its field is refused, not read past.
TEST(LineRecords, CutRecordOrUnendedTextIsRefused)
{
    LineBytes b{};
    LineRecord104 gprs;
    gprs.gprs = true;
    WriteLine104(b, gprs);
    EXPECT_THROW(ReadLine104(std::span<const std::uint8_t>(b).first(300)), platform::FormatError);
    std::fill(b.begin() + 55, b.begin() + 55 + 64, std::uint8_t{'A'});
    EXPECT_THROW(ReadLine104(b), platform::FormatError);
    EXPECT_THROW(ReadLine101(std::span<const std::uint8_t>(b).first(100)), platform::FormatError);
}

// The rebuild's read of each kind gives back what the write put in from the rows.
TEST(LineRecords, RowsReadBackIntoTheirFields)
{
    LineRun r;
    Line101Slave dial = leased101(0);
    dial.pream = true;
    dial.lineType = 1;
    dial.numTel = {"", "0123", "456"};
    dial.modemInitStr = "ATZ";
    dial.tmoHangUp = 70000;
    dial.abilProcSic = true;
    dial.passwdProcSic = "12345678";
    r.write({{gprsOnPort1()}, {dial}, {slave104(2, 3)}});
    const GeneralBlockFields f = r.block.fields();

    const LineRecord101 l = ReadLine101(f.centres[0].line);
    EXPECT_EQ(LineRecordKind(f.centres[0].line), 0);
    EXPECT_EQ(l.linkAddr, 0x0102);
    EXPECT_EQ(l.comAddrAsdu, 0x0304);
    EXPECT_TRUE(l.pream);
    EXPECT_TRUE(l.dialUp);
    EXPECT_EQ(l.phones, (std::vector<std::string>{"0123", "456"}));
    EXPECT_EQ(l.modemInitStr, "ATZ");
    EXPECT_EQ(l.tmoHangUp, 70000u);
    EXPECT_EQ(l.abilProcSic, 1);
    EXPECT_EQ(l.passwdProcSic, "12345678");

    const LineRecord104 gprs = ReadLine104(f.centres[1].line);
    EXPECT_TRUE(gprs.gprs);
    EXPECT_EQ(gprs.portCode, 1);
    EXPECT_EQ(gprs.remoteAddresses[1], (Ipv4{192, 168, 0, 11}));
    EXPECT_EQ(gprs.commAddr, 0x0A0Bu);
    EXPECT_EQ(gprs.timers[5], 6u);
    EXPECT_EQ(gprs.modemHngUpStr, "ATH");
    EXPECT_EQ(gprs.ipcpMask, 0x33u);

    const LineRecord104 slave = ReadLine104(f.centres[2].line);
    EXPECT_FALSE(slave.gprs);
    EXPECT_EQ(slave.portCode, 4);
    EXPECT_EQ(slave.remoteAddresses[1], (Ipv4{10, 0, 0, 2}));
    EXPECT_EQ(slave.commAddr, 7u);
    EXPECT_EQ(slave.timers[0], 30u);
}

} // namespace

// A leased and a dial-up IEC 101 slave line, read from a plant as the compile reads them: a plant
// that holds the older COMP_PROT101S, which took the dial-up lines only, gives both lines, with
// their rows, as a plant made from the template does.
TEST(LineRecords, APlantSavedWithTheOlderSavedQueryGivesItsLeasedIec101LinesToo)
{
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "the older saved query" : "the template's saved query");
        testing_plant::PlantFixture plant;
        auto db = platform::db::Connection::open(plant.path());
        db.executeScript("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (5, 1), (6, 1), (7, 2);"
                         "INSERT INTO PARMS_101 (ID_PROT, PORT, LINE_TYPE, LINK_ADDR, BAUD) "
                         "VALUES (5, 0, 0, 7, 9600), (6, 1, 1, 9, 19200);");
        if (older) {
            ASSERT_NO_FATAL_FAILURE(support::putBackOlderComProt101s(db));
        }
        const LineRecordsInput in = PlantReader(db).lineRecords();
        ASSERT_EQ(in.slave101.size(), 2u);
        EXPECT_EQ(in.slave101[0].port, 0);
        EXPECT_EQ(in.slave101[0].lineType, 0);
        EXPECT_EQ(in.slave101[0].linkAddr, 7);
        EXPECT_EQ(in.slave101[0].baud, 9600);
        EXPECT_EQ(in.slave101[1].port, 1);
        EXPECT_EQ(in.slave101[1].lineType, 1);
        EXPECT_EQ(in.slave101[1].linkAddr, 9);
        EXPECT_EQ(in.slave101[1].baud, 19200);
    }
}
