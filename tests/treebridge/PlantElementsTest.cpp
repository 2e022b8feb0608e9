// The bytes that the plant, centre and port elements put into the image, worked out by hand
// from the image layout, and the same image read back by dbpush's rebuild.
#include "ConversionFixture.h"

#include "support/Xml2BinWithoutIdent.h"
#include "treebridge/Exports.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/rebuild/ImageReadBack.h"

#include <algorithm>

namespace {

using namespace treebridge_test;

std::string hexText(const std::string &text, std::size_t width)
{
    std::vector<std::uint8_t> b(text.begin(), text.end());
    b.resize(width, 0);
    return hexAt(b, 0, width);
}

struct Golden
{
    std::size_t offset;
    std::string hex;
    const char *what;
};

void expectGolden(const std::vector<std::uint8_t> &b, const std::vector<Golden> &rows)
{
    for (const Golden &g : rows) {
        const std::size_t n = (g.hex.size() + 1) / 3;
        EXPECT_EQ(hexAt(b, g.offset, n), g.hex) << g.what << " at " << g.offset;
    }
}

const char *kPlant =
    "<Ident Serial=\"SN-0042\" Plant=\"Nord\" Place=\"Lago\" CreationDate=\"2026-12-18\" "
    "Author=\"Ada\" Owner=\"Enel\" NominalVoltage=\"132kV\" Notes=\"not kept\"/>"
    "<GeneralParms AmendmentVer=\"2\" LocalScada=\"B\" TrendDest=\"None\" NetworkFreq=\"60Hz\" "
    "SyncLoseInterval=\"300\" TimeZone=\"-3.5\" PwSupplyRedundancy=\"1:2\" MeasCiclicSend=\"61\" "
    "SpontOnInit=\"true\" IdentType=\"Line_CA_IOA\" AutoCommDeselect=\"45\">"
    "<Printer Columns=\"132\"/><Pemko TimeSync=\"Gps\" CellGPSSyncronism=\"true\"/>"
    "<CpuRedundancy Tmo=\"2500\"/>"
    "<StructuredAddress><StructAdd TypeSA=\"CommAdd\" ValueSA=\"3\"/>"
    "<StructAdd ValueSA=\"8\" TypeSA=\"SPT\"/></StructuredAddress></GeneralParms>"
    "<CSVParms><CreationDate Hour=\"14\" Minutes=\"3\" Seconds=\"27\" Day=\"14\" Month=\"12\" "
    "Year=\"2026\"/><CSVName Name=\"nord\"/></CSVParms>"
    "<Authentication><USER2 UserName=\"operatore\" Password=\"segreto\" Level=\"Privileged\"/>"
    "</Authentication>"
    "<DataSet><Buffered DataSetIndex=\"2\" Priority=\"5\" BackScanTime=\"600\"/>"
    "<UnBuffered DataSetIndex=\"1\" CyclicInterval=\"10\"/></DataSet>"
    "<FileTransfer InterFrameTime=\"100\" OverWriteEnable=\"true\" LenOfSect=\"4096\" "
    "LenOfSegm=\"512\"><FTParms Center=\"B\" TranspIndex=\"77\"><Rce CommAddress=\"9\" "
    "IecStart=\"1000\" IecEnd=\"1999\" MaxEvents=\"50\" TmoPosTrigger=\"7\" TmoMaxReg=\"8\" "
    "RAR=\"true\"/></FTParms></FileTransfer>";

class PlantElementsTest : public ConversionFixture
{
};

TEST_F(PlantElementsTest, PlantIdentificationAndGeneralParametersLandAtTheirOffsets)
{
    const std::string xml = writeXml(rtu(std::string(kPlant) + kOnePoint));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
        << ::testing::PrintToString(notices);
    const std::vector<std::uint8_t> b = image();
    const std::size_t b2 = 3015;
    expectGolden(b, {
        {0, hexText("VRNO/RTU", 8), "identity"},
        {8, hexText("SN-0042", 10), "Serial"},
        {18, hexText("Nord", 30), "Plant"},
        {48, hexText("Lago", 30), "Place"},
        {78, hexText("2026-12-18", 15), "CreationDate"},
        {93, hexText("Ada", 30), "Author"},
        {123, hexText("Enel", 30), "Owner"},
        {153, hexText("132kV", 10), "NominalVoltage"},
        {163, hexText("provaupl.bin", 24), "image name"},
        {187, hexText("VRNO-RTU", 15) + " " + hexText("", 10) + " " + hexText("08.04", 5), "fixed texts"},
        {217, "00 00 13 76", "bytes after offset 227"},
        {221, "00 01", "point tables"},
        {225, "00 00", "card blobs"},
        {227, "01 03", "LocalScada B, TrendDest None"},
        {1915, "A0", "printer, 132 columns"},
        {1925, "3C 80 FD CE", "60 Hz, GPS, time zone -3.5"},
        {1935, "17 74 17 75", "6004, 6005"},
        {2009, "80 00 00 80 1E", "MeasCiclicSend 61"},
        {2015, "81", "SpontOnInit, Line_CA_IOA"},
        {2579, hexText("operatore", 10) + " " + hexText("segreto", 8) + " 01", "USER2"},
        {2560, hexText("", 19), "USER1 untouched"},
        {2617, "01 2C", "SyncLoseInterval"},
        {2627, "00 2D", "AutoCommDeselect"},
        {2629, "00 00 00 01", "Point elements"},
        {2633, "08", "SPT"},
        {2660, "03", "CommAdd"},
        {2686, "00 00 00 33", "two data sets and the point's key 0"},
        {2747 + 11, "00 09 00 00 03 E8 00 00 07 CF 00 00 00 32 00 00 00 07 00 00 00 08 01",
         "Rce of centre B"},
        {2837, "00 00 00 64 01 00 00 10 00 00 00 02 00", "file transfer"},
        {2852, "00 00", "TranspIndex of an ID no point carries"},
        {2862, "00 00 00 00 00 00 00 00", "no expression program"},
        {2870, "0E 03 1B 0E 0C 07 EA", "CSV stamp"},
        {2877, "00 00", "no file-transfer records"},
        {b2 + 4, "7C 01 09 C4 00 54", "RTU options, 1:2, Tmo 2500, 84 cards"},
    });
    // Data sets in key order, little-endian: the all-zero key 0 that the point's centres
    // without treatment name, UnBuffered 1 (key 6), Buffered 2 (key 7).
    const std::size_t sets = 5209 + 5 + 91 + 2 + 24;
    expectGolden(b, {
        {sets, hexAt(std::vector<std::uint8_t>(17), 0, 17), "key 0"},
        {sets + 17, "03 00 00 00 01 00 00 00 00 0A 00 00 00 06 00 00 00", "UnBuffered 1"},
        {sets + 34, "01 00 00 00 02 00 00 00 05 58 02 00 00 07 00 00 00", "Buffered 2"},
    });
    EXPECT_EQ(b.size(), sets + 51 + 2);
    EXPECT_EQ(support::referenceCrc16(b.data(), b.size()), 0);
}

// The unit synchronisation element is read under its name and under the one the image
// conversion writes it with.
TEST_F(PlantElementsTest, TheUnitSynchronisationIsReadAsPemkoOrUs)
{
    for (const char *name : {"Pemko", "Us"}) {
        SCOPED_TRACE(name);
        const std::string xml = writeXml(rtu(std::string("<GeneralParms><") + name +
                                             " TimeSync=\"DistributedGps\" "
                                             "CellGPSSyncronism=\"false\"/></GeneralParms>" +
                                             kOnePoint));
        ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
            << ::testing::PrintToString(notices);
        const std::vector<std::uint8_t> b = image();
        expectGolden(b, {{1926, "40", "distributed GPS"},
                         {3015 + 4, "88", "unit synchronisation, cell GPS synchronism off"}});
    }
}

const char *kCentresAndPorts =
    "<Center Center=\"B\" EndOfInit=\"LinkUp\" SelectResp=\"AckNAck\" ExecResp=\"Never\" "
    "TimeResp=\"Never\" NoUntagEv=\"true\" TimeStamp=\"CP24\" BufferDelay=\"20\" "
    "TimeTagInterval=\"300\"><Prot101 Port=\"B\" Procedure=\"Unbalanced\" DataLinkLen=\"2\" "
    "DataLinkAddr=\"513\" ObjAddrLen=\"3\" CommAddrASDU=\"258\" Preamble=\"true\" "
    "LineType=\"PSTN\" Baud=\"9600\" Parity=\"Even\" StopBits=\"1\" NumDataBit=\"8\" "
    "NumOfRetry=\"3\" TimeOut=\"1500\" FixedCarrier=\"true\" DelayRxTx=\"4\" DelayTxRx=\"5\" "
    "SingleCharUse=\"NACK\"><Dial><PhoneNumber>0212345</PhoneNumber>"
    "<PhoneNumber>0398765</PhoneNumber><NumMaxRecall>4</NumMaxRecall></Dial></Prot101></Center>"
    "<Center Center=\"C\"><Prot104onGPRS IPAddress1=\"10.1.2.3\" IPAddress2=\"10.1.2.4\" "
    "IPAddress3=\"10.9.9.9\" IPAddress4=\"192.168.0.4\" CommAddr=\"70000\" CommAddrLen=\"2\" "
    "ObjAddrLen=\"3\" CPUSlaveChClose=\"true\" t0=\"30\" k=\"12\" w=\"8\" StandbyConn=\"true\" "
    "ConnString=\"*99#\" DHCP1=\"true\"><PPPParms Port=\"ETH\" Baud=\"19200\" Parity=\"None\">"
    "<Login User=\"ppp\" Password=\"pw\"/></PPPParms>"
    "<GprsKTZ LCPMask=\"1\" IPCPMask=\"2\" AsynMaskMap=\"3\"/></Prot104onGPRS></Center>"
    "<Center Center=\"A\"/>"
    "<LocalIPAddrsUC2><Ethernet IPAddr=\"10.0.0.7\" NetMask=\"255.255.255.0\" GtwIP=\"10.0.0.1\" "
    "IPCP=\"true\"/><PortA IPAddr=\"10.0.0\" IPCP=\"true\"/></LocalIPAddrsUC2>"
    "<PrinterPort Baud=\"1200\"/>"
    "<GPSPort Baud=\"4800\" Parity=\"Odd\" StopBits=\"2\" NumDataBit=\"7\"/>";

TEST_F(PlantElementsTest, CentresAndPortsLandAtTheirOffsets)
{
    const std::string xml = writeXml(rtu(std::string(kCentresAndPorts) + kOnePoint));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
        << ::testing::PrintToString(notices);
    const std::vector<std::uint8_t> b = image();
    const std::size_t B = 517 + 464, C = 517 + 2 * 464;
    expectGolden(b, {
        {517, "02", "centre A without protocol"},
        {517 + 451, "00", "centre A answers"},
        {B, "00 01 01 02 02 01 03 01 02 80 82 02", "centre B IEC 101 head"},
        {B + 12, hexText("0212345", 41) + " " + hexText("0398765", 41) + " " + hexText("", 41),
         "phone numbers"},
        {B + 137, "00 04", "NumMaxRecall"},
        {B + 451, "BD", "centre B answers"},
        {1939 + 14, "25 80 00 08 00 00 00 01 03 05 DC 83 04 05", "centre B line"},
        {2015, "28", "CP24 of B, CPUSlaveChClose of C"},
        {2673, "08", "NACK of centre B"},
        {2678, "00 00 00 14", "BufferDelay of B"},
        {2694, "00 00 01 2C", "TimeTagInterval of B"},
        {C, "01 03 00 02 00 03", "centre C IEC 104 head, PPP on Ethernet"},
        {C + 8, "00 01 0A 01 02 03 0A 01 02 04 00 00 00 00 00 01 11 70 01",
         "OrigAddrUsed, addresses 1-3 (no third on GPRS), CommAddr, GPRS"},
        {C + 27, "00 00 00 1E", "t0"},
        {C + 43, "00 00 00 0C 00 00 00 08 01 00 00 01", "k, w, DHCP1, GPRS"},
        {C + 55, hexText("*99#", 41), "ConnString"},
        {C + 439, "00 00 00 03 00 00 00 01 00 00 00 02", "GPRS masks"},
        {C + 451, "40", "StandbyConn"},
        {1939 + 28, "4B 00 00 00 00 02 00 00 00 00 00 03", "centre C PPP line"},
        {1933, "11 70", "CommAddr of centre C"},
        {2943 + 24, "C0 A8 00 04", "IPAddress4 of centre C"},
        {2016 + 3 * 68, hexText("ppp", 30) + " " + hexText("pw", 30), "PPP login, unit 1"},
        {2288 + 3 * 68, hexText("ppp", 30) + " " + hexText("pw", 30) + " FF FF FF 00 0A 00 00 01",
         "PPP login, mask and gateway, unit 2"},
        {501, "FF FF FF FF", "unit 2 port A: no address"},
        {513, "0A 00 00 07", "unit 2 Ethernet"},
        {2623, "01 00 00 00", "IPCP of unit 2: port A only"},
        {1981, "12 C0 00 07 00 01 00 02 00 00 00 00 00 00", "GPS port"},
        {1995, "04 B0 00 00 00 00 00 00 00 00 00 02 00 00", "printer port"},
    });
}

// Outside input that has no place in the image: a message, and the conversion fails.
TEST_F(PlantElementsTest, ReferencesWithoutAPlaceFailTheConversion)
{
    struct Case
    {
        const char *name, *xml, *notice;
    };
    const Case cases[] = {
        {"centre", "<Center Center=\"D\" BufferDelay=\"5\"/>",
         "Center element without Center A, B or C: not read"},
        {"structured address", "<GeneralParms><StructuredAddress><StructAdd TypeSA=\"XYZ\" "
                               "ValueSA=\"3\"/></StructuredAddress></GeneralParms>",
         "StructAdd with TypeSA \"XYZ\": not a structured address type"},
        {"fourth phone", "<Center Center=\"A\"><Prot101><D><PhoneNumber>1</PhoneNumber>"
                         "<PhoneNumber>2</PhoneNumber><PhoneNumber>3</PhoneNumber>"
                         "<PhoneNumber>4</PhoneNumber></D></Prot101></Center>",
         "More than three phone numbers for centre A"},
        {"file transfer", "<FileTransfer><FTParms TranspIndex=\"4\"/></FileTransfer>",
         "FTParms without Center A, B or C"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        const std::string xml = writeXml(rtu(std::string(c.xml) + kOnePoint));
        EXPECT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), -1);
        EXPECT_EQ(notices, std::vector<std::string>{c.notice});
        EXPECT_FALSE(exists("provaupl.bin"));
    }
}

TEST_F(PlantElementsTest, TooLongLoginTextsAreCutWithAMessage)
{
    const std::string xml = writeXml(rtu(
        "<Authentication><USER1 UserName=\"amministratore\" Password=\"parolalunga\"/>"
        "</Authentication>" + std::string(kOnePoint)));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1);
    std::sort(notices.begin(), notices.end()); // attributes come in the parser's order
    EXPECT_EQ(notices, (std::vector<std::string>{
                           "The password of USER1 is longer than 7 characters: cut to 7",
                           "The user name of USER1 is longer than 9 characters: cut to 9"}));
    const std::vector<std::uint8_t> b = image();
    EXPECT_EQ(hexAt(b, 2560, 19), hexText("amministr", 10) + " " + hexText("parolal", 8) + " 00");
    for (const std::string &n : notices)
        EXPECT_EQ(n.find("parola"), std::string::npos) << "a password shown";
}

// What treebridge writes is what dbpush's rebuild reads: the older image taken back whole.
TEST_F(PlantElementsTest, DbpushReadsTheImageBackAsTheOlderVariant)
{
    const std::string xml = writeXml(rtu(std::string(kPlant) + kCentresAndPorts + kOnePoint));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
        << ::testing::PrintToString(notices);
    dbpush::PointIndexRegistry registry;
    const dbpush::ImageReadResult read =
        dbpush::ReadImageFile((folder / "provaupl.bin").string(), dbpush::PointKinds(), registry);
    ASSERT_TRUE(read) << read.failure.detail;
    const dbpush::ImageReadBack &r = *read.image;
    using G = dbpush::GeneralBlock;
    EXPECT_TRUE(r.olderVariant);
    EXPECT_EQ(r.general.be16(G::kSyncLose), 300);
    EXPECT_EQ(r.general.u8(G::kUsers + G::kUserSize + 18), 1);
    EXPECT_EQ(r.general.u8(G::kCentreRecords + G::kCentreRecordSize), 0); // B: IEC 101
    EXPECT_EQ(r.general.u8(G::kCentreRecords + 2 * G::kCentreRecordSize), 1); // C: GPRS
    EXPECT_EQ(r.general.be16(G::kSerialLines + G::kSerialLineSize), 9600);
    EXPECT_EQ(r.general.u8(G::kStamp), 14);
    EXPECT_EQ(r.addressRows, 1u);
    EXPECT_EQ(r.datasets.size(), 51u);
    ASSERT_EQ(r.pointTables.size(), 1u);
}

} // namespace
