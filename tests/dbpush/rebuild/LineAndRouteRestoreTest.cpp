// Lines per centre record; procedure options, routing, cause length and Ethernet routes.
#include "RestoreFixture.h"

using namespace rebuild_test;

namespace {

std::size_t record(int i)
{
    return 533 + 484 * std::size_t(i);
}

void serialRecord(RestoreFixture &f, int n, std::uint16_t baud, std::uint16_t parity)
{
    const std::size_t s = 4435 + 14 * std::size_t(n);
    f.be16(s, baud);
    f.be16(s + 2, 8);
    f.be16(s + 4, parity);
    f.be16(s + 6, 1);
    f.u8(s + 8, 3);
    f.be16(s + 9, 700);
    f.u8(s + 11, 0x80);
    f.u8(s + 12, 2);
    f.u8(s + 13, 4);
}

// Every centre record starts as "no line".
void noLines(RestoreFixture &f)
{
    for (int i = 0; i < 8; ++i)
        f.u8(record(i), 0xFF);
}

} // namespace

TEST(LineRestore, Iec101RecordsBecomeLinesBoundToTheirCentre)
{
    struct Case
    {
        const char *what;
        void (*fill)(RestoreFixture &, std::size_t r);
        const char *row; // PORT, LINK_ADDR, COM_ADDR_ASDU, PREAM, LINE_TYPE, NUMTEL1, NUMTEL2,
                         // BAUD, PARITY, FIX_CARR, RTS_TX, TMO_HANGH_UP, PASSWD_PROC_SIC
    };
    const Case cases[] = {
        {"leased",
         [](RestoreFixture &f, std::size_t r) {
             f.u8(r + 9, 0x82);
             f.be16(r + 4, 0x0102);
             f.be16(r + 7, 0x0304);
         },
         "1|258|772|1|0|NULL|NULL|9600|1|1|100|0|"},
        {"dial-up with two numbers",
         [](RestoreFixture &f, std::size_t r) {
             f.u8(r + 10, 130);
             f.u8(r + 11, 2);
             f.text(r + 12, "0039021", 41);
             f.text(r + 53, "0039022", 41);
             f.text(r + 94, "0039023", 41);
             f.be32(r + 269, 70000);
             f.text(r + 274, "12345678", 8);
         },
         "1|0|0|0|1|0039021|0039022|9600|1|1|100|70000|12345678"},
        {"two numbers on a line type 129",
         [](RestoreFixture &f, std::size_t r) {
             f.u8(r + 10, 129);
             f.u8(r + 11, 2);
             f.text(r + 12, "0039021", 41);
         },
         "1|0|0|0|0|NULL|NULL|9600|1|1|100|0|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RestoreFixture f;
        noLines(f);
        f.u8(record(1), 0);
        serialRecord(f, 1, 9600, 0);
        c.fill(f, record(1));
        f.restore().RestoreIec101Lines();
        EXPECT_EQ(f.rows("SELECT PORT, LINK_ADDR, COM_ADDR_ASDU, PREAM, LINE_TYPE, NUMTEL1, "
                         "NUMTEL2, BAUD, PARITY, FIX_CARR, RTS_TX, TMO_HANGH_UP, PASSWD_PROC_SIC "
                         "FROM PARMS_101"),
                  (std::vector<std::string>{c.row}));
        EXPECT_EQ(f.rows("SELECT P.TYPE, B.CENTR_BIND FROM PROTOCOLS P JOIN PARMS_BIND_CENT B ON "
                         "B.ID_PROT = P.ID JOIN PARMS_101 L ON L.ID_PROT = P.ID"),
                  (std::vector<std::string>{"1|1"}));
    }
}

TEST(LineRestore, Iec104RecordsTakeTheirAddressesPortsAndSerialSettings)
{
    RestoreFixture f;
    noLines(f);
    // Centre 0: plain, port kind 0 (serial record 0), common address from 4425.
    f.u8(record(0), 2);
    f.u8(record(0) + 1, 0);
    f.be32(record(0) + 22, 0x00012345);
    f.be16(4425, 0x0777);
    f.ip(record(0) + 10, 10, 0, 0, 1);
    f.ip(6137 + 4, 10, 0, 0, 5); // remote address 5 of centre 0
    f.be32(7363, 15);
    f.be32(record(0) + 27, 30); // t0
    f.be32(record(0) + 47, 8);  // w
    serialRecord(f, 0, 19200, 1);
    // Centre 3: plain, port kind 3 (no serial settings), keeps its 32-bit common address.
    f.u8(record(3), 2);
    f.u8(record(3) + 1, 3);
    f.be32(record(3) + 22, 0x00012345);
    f.be32(4580, 1u << 4); // the RTU opens centre 3's connection
    // Centre 4: kind 1, a GPRS line, port kind 2: no PORT, serial record 0.
    f.u8(record(4), 1);
    f.u8(record(4) + 1, 2);
    f.u8(record(4) + 26, 1);
    f.ip(record(4) + 14, 10, 9, 9, 9);
    f.text(record(4) + 55, "AT+CGDCONT", 64);
    f.restore().RestoreIec104Lines();
    EXPECT_EQ(f.rows("SELECT B.CENTR_BIND, P.TYPE, L.COMM_ADDR, L.PORT, L.BAUD, L.PARITY, "
                     "L.REM_IP_ADDR_1, L.REM_IP_ADDR_2, L.REM_IP_ADDR_5, L.TMO_TCF, L.T0, L.W, "
                     "L.CPU_SLAVE_OPEN, L.CAUSE_LEN FROM PARMS_104 L JOIN PROTOCOLS P ON P.ID = "
                     "L.ID_PROT JOIN PARMS_BIND_CENT B ON B.ID_PROT = P.ID ORDER BY 1"),
              (std::vector<std::string>{"0|2|1911|0|19200|2|10.0.0.1||10.0.0.5|15|30|8|0|2",
                                        "3|2|74565|2|NULL|NULL||||0|0|0|1|2"}));
    EXPECT_EQ(f.rows("SELECT B.CENTR_BIND, P.TYPE, L.PORT, L.BAUD, L.REM_IP_ADDR_1, "
                     "L.STNDBY_IP_ADDR, L.STANDBY_PROT, L.MODEM_CONN_STR FROM PARMS_104_GPRS L "
                     "JOIN PROTOCOLS P ON P.ID = L.ID_PROT JOIN PARMS_BIND_CENT B ON B.ID_PROT = "
                     "P.ID"),
              (std::vector<std::string>{"4|16|NULL|19200| |10.9.9.9|1|AT+CGDCONT"}));
}

// What the compile writes from the form's settings comes back as it was set: the common
// address length beside the preamble bit of an IEC 101 record (byte 9), and the originator
// address flag of a GPRS record (bytes 8-9).
TEST(LineRestore, LengthsAndFlagsComeBackAsTheRecordHoldsThem)
{
    struct Case
    {
        std::uint8_t byte9;
        const char *row; // COM_ADDR_LEN, PREAM
    };
    for (const Case &c : {Case{0x01, "1|0"}, Case{0x81, "1|1"}, Case{0x02, "2|0"},
                          Case{0x82, "2|1"}}) {
        SCOPED_TRACE(c.byte9);
        RestoreFixture f;
        noLines(f);
        f.u8(record(0), 0);
        f.u8(record(0) + 9, c.byte9);
        f.restore().RestoreIec101Lines();
        EXPECT_EQ(f.rows("SELECT COM_ADDR_LEN, PREAM FROM PARMS_101"),
                  (std::vector<std::string>{c.row}));
    }

    RestoreFixture f;
    noLines(f);
    for (int i : {0, 1}) {
        f.u8(record(i), 1);
        f.u8(record(i) + 1, std::uint8_t(i));
        f.u8(record(i) + 26, 1);
        f.be16(record(i) + 8, std::uint16_t(i)); // port B's line uses the originator address
    }
    f.restore().RestoreIec104Lines();
    EXPECT_EQ(f.rows("SELECT B.CENTR_BIND, L.PORT, L.ORIG_ADD_USED FROM PARMS_104_GPRS L JOIN "
                     "PARMS_BIND_CENT B ON B.ID_PROT = L.ID_PROT ORDER BY 1"),
              (std::vector<std::string>{"0|0|0", "1|1|-1"}));
}

TEST(LineRestore, AModemTextWithoutEndRefusesTheLinesAndWritesNothing)
{
    RestoreFixture f;
    noLines(f);
    f.u8(record(0), 2);
    f.u8(record(2), 1);
    for (std::size_t k = 0; k < 64; ++k)
        f.u8(record(2) + 247 + k, 'A');
    EXPECT_THROW(f.restore().RestoreIec104Lines(), platform::FormatError);
    EXPECT_EQ(f.count("PROTOCOLS"), 0);
    EXPECT_EQ(f.count("PARMS_104"), 0);
}

TEST(ProcedureRestore, FlagsBecomeTheCentresProcedureOptions)
{
    RestoreFixture f;
    f.u8(record(0) + 451, 0x18 | 0x04 | 0x01 | 0x80);
    f.be32(record(0) + 452, 250);
    f.u8(record(1) + 451, 0x08 | 0x20 | 0x02);
    f.be32(4580, 1u << 10); // centre 1 without CP56 time tags
    f.be32(5554 + 4, 33);
    f.be32(5518 + 4, 44);
    f.u8(6107, 3);
    f.restore().RestoreProcedureOptions();
    EXPECT_EQ(f.rows("SELECT Centro, EOI, SELECT_RESP, EXECUTE_RESP, TIME_SYNC_RESP, "
                     "TIME_STAMP_CP56, BCKGRND_SCAN, SCAN_TIME, NOT_TAG_EVENT, "
                     "TimeTaggedCommValidity, BufferReportDelay, ALLOW_SYNC, ALLOW_RESET FROM "
                     "CONF_PROC WHERE Centro <= 2 ORDER BY Centro"),
              (std::vector<std::string>{"1|1|1|3|0|-1|-1|250|-1|0|0|0|0",
                                        "2|2|0|1|1|0|0|0|0|33|44|-1|-1"}));
}

TEST(RoutingRestore, RoutedCentresTakeTheirTenOriginatorsAndCauseLength)
{
    RestoreFixture f;
    noLines(f);
    f.u8(record(0), 0);
    f.u8(record(1), 0);
    f.u8(6008 + 11, 1); // centre 1 routed
    for (int j = 0; j < 10; ++j)
        f.u8(6009 + 11 + j, std::uint8_t(j == 3 ? 0 : 20 + j));
    f.u8(6098 + 1, 1); // centre 1 carries the originator address
    auto r = f.restore();
    r.RestoreIec101Lines();
    r.RestoreCentreRouting();
    r.RestoreCauseLength();
    EXPECT_EQ(f.rows("SELECT CENTR_BIND, ROUTING_USED, ORIG_ADDR_1, ORIG_ADDR_4, ORIG_ADDR_10 "
                     "FROM PARMS_BIND_CENT ORDER BY CENTR_BIND"),
              (std::vector<std::string>{"0|0|NULL|NULL|NULL", "1|-1|20|0|29"}));
    EXPECT_EQ(f.rows("SELECT B.CENTR_BIND, L.CAUSE_LEN FROM PARMS_101 L JOIN PARMS_BIND_CENT B ON "
                     "B.ID_PROT = L.ID_PROT ORDER BY 1"),
              (std::vector<std::string>{"0|1", "1|2"}));
}

TEST(EthernetRouteRestore, RouteEntriesBecomeRowsOfTheirPort)
{
    RestoreFixture f;
    const auto route = [&](int e, int g, int k, std::uint8_t kindLo, std::uint8_t kindHi,
                           std::array<std::uint8_t, 4> dst, std::array<std::uint8_t, 4> gtw,
                           std::array<std::uint8_t, 4> msk) {
        const std::size_t at = 6457 + 444 * std::size_t(e) + 148 * std::size_t(g) + 8 + 14 * std::size_t(k);
        f.u8(at, kindLo);
        f.u8(at + 1, kindHi);
        f.image.general.putIpv4(at + 2, dst);
        f.image.general.putIpv4(at + 6, gtw);
        f.image.general.putIpv4(at + 10, msk);
    };
    route(0, 0, 0, 1, 0, {10, 1, 0, 0}, {10, 1, 0, 254}, {255, 255, 0, 0});
    route(0, 2, 9, 2, 0, {10, 2, 0, 0}, {0, 0, 0, 0}, {255, 255, 255, 255});
    route(1, 1, 3, 0, 1, {10, 3, 0, 0}, {10, 3, 0, 1}, {255, 0, 0, 0}); // kind 256
    route(1, 2, 0, 0, 0, {10, 4, 0, 0}, {10, 4, 0, 1}, {255, 0, 0, 0}); // empty entry
    f.restore().RestoreEthernetRoutes();
    EXPECT_EQ(f.rows("SELECT ETH_PORT, TYPE, DST, GTW, MSK FROM ETH_ROUTE ORDER BY rowid"),
              (std::vector<std::string>{"4|2|10.1.0.0|10.1.0.254|255.255.0.0",
                                        "1|1|10.2.0.0|NULL|NULL", "2|1|10.3.0.0|10.3.0.1|255.0.0.0"}));
}

// The older image keeps a record per centre, the port at byte 1 and no common address length
// (byte 9 holds the preamble bit only): the line keeps its port and its centre, and gets the
// length the form proposes.
TEST(LineRestore, AnOlderImagesIec101RecordKeepsItsPortAndGetsTheProposedLength)
{
    RestoreFixture f;
    noLines(f);
    f.image.olderVariant = true;
    f.u8(record(0), 0);
    f.u8(record(0) + 1, 1); // centre A on port B
    f.u8(record(0) + 9, 0x80);
    f.u8(record(1), 0);
    f.u8(record(1) + 1, 0); // centre B on port A
    f.restore().RestoreIec101Lines();
    EXPECT_EQ(f.rows("SELECT B.CENTR_BIND, L.PORT, L.COM_ADDR_LEN, L.PREAM FROM PARMS_101 L JOIN "
                     "PARMS_BIND_CENT B ON B.ID_PROT = L.ID_PROT ORDER BY 1"),
              (std::vector<std::string>{"0|1|2|1", "1|0|2|0"}));
}

// A GPRS record sits at its port; the "CPU Slave Channel Close" bit of the flag word (bit 25 +
// centre, from 4580 least significant byte first) names the centre it served, unless that
// centre has a line record of its own.
TEST(LineRestore, AGprsLineGoesToTheCentreItsSlaveCloseBitNames)
{
    struct Case
    {
        const char *what;
        int flagCentre; // -1: no bit
        bool slaveOnThatCentre;
        const char *row; // CENTR_BIND, PORT, CPU_SLAVE_OPEN
    };
    const Case cases[] = {
        {"no bit", -1, false, "0|0|0"},
        {"the bit of its port's centre", 0, false, "0|0|1"},
        {"the bit of centre C", 2, false, "2|0|1"},
        {"the bit of centre C, which has an IEC 104 slave line", 2, true, "0|0|0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RestoreFixture f;
        noLines(f);
        f.u8(record(0), 1);
        f.u8(record(0) + 1, 0);
        f.u8(record(0) + 26, 1);
        if (c.slaveOnThatCentre) {
            f.u8(record(c.flagCentre), 2);
            f.u8(record(c.flagCentre) + 1, 3);
        }
        if (c.flagCentre >= 0)
            f.be32(4580, 1u << (c.flagCentre + 1));
        f.restore().RestoreIec104Lines();
        EXPECT_EQ(f.rows("SELECT B.CENTR_BIND, L.PORT, L.CPU_SLAVE_OPEN FROM PARMS_104_GPRS L "
                         "JOIN PARMS_BIND_CENT B ON B.ID_PROT = L.ID_PROT"),
                  std::vector<std::string>{c.row});
        if (c.slaveOnThatCentre)
            EXPECT_EQ(f.rows("SELECT B.CENTR_BIND, L.CPU_SLAVE_OPEN FROM PARMS_104 L JOIN "
                             "PARMS_BIND_CENT B ON B.ID_PROT = L.ID_PROT"),
                      std::vector<std::string>{"2|1"});
    }
}
