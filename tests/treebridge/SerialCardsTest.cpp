// Serial communication cards into their board blobs: every byte of an IEC 101, a double Frenn
// IEC 104, an IEC 103, an IEC 1107, a double Modbus DCS, a standard Modbus and a BRIX/BRAX card
// worked out from the layout, the frame's length and byte sum, the
// card record's blob number, the remotes' file-transfer records, and the messages for lines and
// remotes that cannot be found.
#include "ConversionFixture.h"

#include "support/Xml2BinWithoutIdent.h"
#include "treebridge/Exports.h"

#include "image/Iec101BlobLayout.h"
#include "image/Iec103BlobLayout.h"
#include "image/Iec1107BlobLayout.h"
#include "image/ModbusBlobLayout.h"
#include "image/ModbusDcsBlobLayout.h"
#include "platform/bytes/ByteReader.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace treebridge_test;

constexpr std::size_t kSecondBlock = 3015;
constexpr std::size_t cardRecordAt(int n) { return kSecondBlock + 178 + 24 * std::size_t(n); }
constexpr std::size_t kTransferCount = 2912;

const char *kSk = "xmlns:skElkan=\"urn:vrno:rtu-configuration:skElkan\"";

std::string rtuSk(const std::string &body)
{
    std::string out = rtu(body);
    out.replace(out.find("<Rtu ") + 5, 0, std::string(kSk) + " ");
    return out;
}

// The blobs of the image: the data behind each frame whose data start with the mark (the blob
// identity, or the tag of a blob without one), past the two blocks (the first carries the
// product text too).
struct Blob
{
    std::size_t at; // offset of the data in the image
    std::uint16_t length, sum;
    std::vector<std::uint8_t> data;
};

std::vector<Blob> blobsOf(const std::vector<std::uint8_t> &image, std::string_view kMark = "VRNO-RTU")
{
    std::vector<Blob> out;
    constexpr std::ptrdiff_t kBlocks = kSecondBlock + 2194;
    for (auto it = image.begin() + std::min<std::ptrdiff_t>(kBlocks, std::ssize(image));
         (it = std::search(it, image.end(), kMark.begin(), kMark.end())) != image.end(); ++it) {
        const std::size_t at = std::size_t(it - image.begin());
        const std::uint16_t length = std::uint16_t(image[at - 4] << 8 | image[at - 3]);
        const std::uint16_t sum = std::uint16_t(image[at - 2] << 8 | image[at - 1]);
        out.push_back({at, length, sum, {it, it + std::min<std::ptrdiff_t>(length, image.end() - it)}});
    }
    return out;
}

std::uint16_t byteSum(const std::vector<std::uint8_t> &d)
{
    unsigned sum = 0;
    for (std::uint8_t b : d)
        sum += b;
    return std::uint16_t(sum);
}

std::string zeros(std::size_t n)
{
    return hexAt(std::vector<std::uint8_t>(n), 0, n);
}

// "hex" and "hex" joined by one blank (either may be empty).
std::string cat(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const std::string &p : parts)
        if (!p.empty())
            out += (out.empty() ? "" : " ") + p;
    return out;
}

std::string emptySections(std::initializer_list<int> codes)
{
    std::string out;
    for (int c : codes)
        out = cat({out, hexAt({std::uint8_t(c)}, 0, 1) + " 00 00 00 00 00 00"});
    return out;
}

class SerialCardsTest : public ConversionFixture
{
protected:
    // The data of the one blob a configuration gives (empty when it gives none, or a frame
    // whose byte sum is wrong); notices holds what was shown on the way.
    std::vector<std::uint8_t> onlyBlob(const std::string &body, std::string_view mark = "VRNO-RTU")
    {
        notices.clear();
        if (support::xml2BinAlsoWithoutIdent(writeXml(rtuSk(body)).c_str()) != 1)
            return {};
        const std::vector<Blob> blobs = blobsOf(image(), mark);
        if (blobs.size() != 1 || blobs[0].sum != byteSum(blobs[0].data))
            return {};
        return blobs[0].data;
    }
};

TEST_F(SerialCardsTest, Iec101CardBlobByteForByte)
{
    const std::string xml = writeXml(rtuSk(
        "<Card xsi:type=\"CardElkan_101\" CardID=\"20\" Subrack=\"0\" Slot=\"3\">"
        "<ServiceCommand GeneralInterrogation=\"5\" SwitchCard=\"6\"/>"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"1\" xsi:type=\"skElkan:IEC870_5_101_MASTER\" Baud=\"9600\" "
        "StopBits=\"1\" Parity=\"Even\" Port=\"B\" ComInterface=\"RS485\">"
        "<skElkan:IEC10XParms DataLinkProcedure=\"Balanced\" LinkAddrLen=\"1\" CommAddrLen=\"2\" "
        "CauseLen=\"1\" ObjAddrLen=\"3\" PollingCycle=\"2.5\" GI_ActTerm_Tmo=\"30\" Switch_Tmo=\"9\"/>"
        "<skElkan:ModemParms FixedCarrier=\"true\" NumOfRetry=\"3\"/>"
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"7\" CommAddr=\"300\" RetryTmo=\"3\" "
        "RemoteID=\"2\" TelNum=\"0612\"><FileTransferTarn><CenterA IecIntervalStart=\"100\" "
        "IecIntervalEnd=\"200\" CommonAddres=\"5\"/></FileTransferTarn></skElkan:Remote>"
        "</skElkan:Remotes></skElkan:Protocol>"
        // A line of no type this card takes: its number, no record, not counted.
        "<skElkan:Protocol LineID=\"2\" xsi:type=\"skElkan:OTHER\"/>"
        "</skElkan:LineConfiguration></Card>"
        // Indexes in reading order: 10 -> 1, 13 -> 2, 11 -> 3, 12 -> 4, 5 -> 5, 6 -> 6.
        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"10\"><Serial CardID=\"20\" LineID=\"1\" "
        "LinkAddress=\"7\" CommAddr=\"300\" PointIndex_1=\"1001\" Neg=\"true\"/></Point>"
        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"13\"><Serial CardID=\"20\" LineID=\"1\" "
        "LinkAddress=\"8\" CommAddr=\"300\" PointIndex_1=\"1002\"/></Point>"
        "<Point xsi:type=\"SinglePoint\" Wtt=\"true\" ID=\"11\"><Serial xsi:type=\"AddressAlarm\" "
        "CardID=\"20\" LineID=\"1\" LinkAddress=\"7\"/></Point>"
        "<Point xsi:type=\"MeasureValue\" Wtt=\"false\" ID=\"12\"><Serial CardID=\"20\" LineID=\"1\" "
        "LinkAddress=\"7\" CommAddr=\"300\" PointIndex_1=\"2000\"/></Point>"
        "<Point xsi:type=\"SingleCommand\" Wtt=\"false\" ID=\"5\"/>"
        "<Point xsi:type=\"DoubleCommand\" Wtt=\"false\" ID=\"6\"/>"));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
        << ::testing::PrintToString(notices);
    EXPECT_EQ(notices, (std::vector<std::string>{
                           "Nessun Switch Card Service Telecommand Correttamente Configurato \n\n"
                           "sulla scheda con CardID = 20. L'indice verrà posto a zero",
                           "Il Punto con indice 13 non ha nessuna corrispondenza con i remoti."}));
    const std::vector<std::uint8_t> b = image();
    const std::vector<Blob> blobs = blobsOf(b);
    ASSERT_EQ(blobs.size(), 1u);
    const Blob &blob = blobs[0];
    // 14 + 4 + 32 + 266 (one kept line) + 144 (one remote) + 4 (one entry) + 184 (sections).
    EXPECT_EQ(blob.length, 648);
    ASSERT_EQ(blob.data.size(), 648u);
    EXPECT_EQ(blob.sum, byteSum(blob.data));
    EXPECT_EQ(hexAt(b, blob.at - 6, 2), "02 8C"); // the blob area: 648 + 4
    EXPECT_EQ(hexAt(b, cardRecordAt(0), 1), "00");    // blob number 0

    const auto &d = blob.data;
    EXPECT_EQ(hexAt(d, 0, 18), "56 52 4E 4F 2D 52 54 55 30 38 2E 30 34 30 49 31 30 31");
    // Length, GI 5 -> index 5, switch refused, 1 line, 1 remote, 22 sections, no diagnostics
    // or switch time-out on a single card, 1 entry.
    EXPECT_EQ(hexAt(d, 18, 32), cat({"00 20 00 05 00 00 00 01 00 01 00 16", zeros(18), "00 01"}));
    // Line 1: fixed carrier 0, balanced 7; 9600, 1 stop, Even 1, port B, RS485, lengths,
    // 3 retries, 2.5 s -> 5, GI termination 30 at 152.
    EXPECT_EQ(hexAt(d, 50, 266),
              cat({"01 0A 00 01 00 00 00 07 01 00",
                   "25 80 01 01 01 03 01 00 02 00 01 03 03 05", zeros(138), "00 1E", zeros(4),
                   zeros(98)}));
    // The remote: line 1, first on it, alarm point 11 -> index 3 with time tag, gateway, 70;
    // link 7, 3 s -> 3000 ms, CommAddr 300, the fixed 1, RemoteID 2, "0612".
    EXPECT_EQ(hexAt(d, 316, 144),
              cat({"00 90 00 01 00 01 00 00 00 03 01 00 02 00 00 46",
                   "00 00 00 07 00 00 00 00 00 00 0B B8 01 2C 00 00", zeros(28), "01 00 00 02",
                   "30 36 31 32", zeros(17), "00", zeros(58)}));
    EXPECT_EQ(hexAt(d, 460, 4), "00 01 01 2C");
    // Section 0: point 10 (13 names no remote); section 2: point 12; the rest empty.
    EXPECT_EQ(hexAt(d, 464, 184),
              cat({"00 00 01 00 00 00 0E 00 01 00 01 01 2C 00 00 03 E9 00 01 01 00",
                   emptySections({1, 15, 16, 13, 14}),
                   "02 00 01 00 00 00 10 00 01 00 01 01 2C 00 00 07 D0 00 04 FF 7F 00 02",
                   emptySections({3, 19, 20, 4, 5, 6, 7, 8, 9, 10, 17, 18, 11, 21, 12})}));

    // File transfer: one remote; its 5-byte key then its 42-byte record, before the CRC.
    EXPECT_EQ(hexAt(b, kTransferCount, 2), "00 01");
    EXPECT_EQ(hexAt(b, b.size() - 49, 47),
              cat({"01 2C 02 03 00", "00 00 00 64 00 00 00 C8 00 05", zeros(28), "01 2C 02 03"}));
}

TEST_F(SerialCardsTest, DoubleFrennCardWith104LineDiagnosticsAndIpRemote)
{
    const std::string xml = writeXml(rtuSk(
        "<Card xsi:type=\"CardFrennEth_Double\" CardID=\"4\" Subrack=\"0\" Slot=\"3\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"9\" xsi:type=\"skElkan:IEC870_5_104_MASTER\" Port=\"ETH\">"
        "<skElkan:Protocol104 CommAddr=\"7\" CauseLen=\"1\" ObjAddrLen=\"3\" OrigAddrUsed=\"true\" "
        "LocalIP=\"10.1.2.3\" t0=\"30\" t1=\"15\" t2=\"10\" t3=\"20\" k=\"12\" w=\"8\" "
        "GI_ActTerm_Tmo=\"60\"/>"
        "<skElkan:IEC10XParms Switch_Tmo=\"40\"/>"
        "<skElkan:Remotes><skElkan:Remote IPAddress=\"10.1.2.9\" CommAddr=\"17\" "
        "RedundancyIPAddr=\"10.1.2.10\" RedundancyCommAddr=\"18\" Routing=\"Proxy\" "
        "TC_Call=\"30\"/></skElkan:Remotes>"
        "</skElkan:Protocol></skElkan:LineConfiguration></Card>"
        // 21 -> 1 (master/slave A, no time tag), 22 -> 2 (line diagnostic B, time tag), 40 -> 3,
        // 30 -> 4.
        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"21\"><Diag Type=\"Elkan_MasterSlave_A\"/></Point>"
        "<Point xsi:type=\"SinglePoint\" Wtt=\"true\" ID=\"22\"><Diag Type=\"Elkan_LineDiagnostic_B\"/></Point>"
        "<Point xsi:type=\"SingleCommand\" Wtt=\"false\" ID=\"30\"/>"
        "<Point xsi:type=\"DoublePoint\" Wtt=\"true\" ID=\"40\"><Serial CardID=\"4\" LineID=\"9\" "
        "IPAddress=\"10.1.2.9\" CommAddr=\"17\" PointIndex_1=\"500\" PointIndex_2=\"501\" "
        "Filter=\"0.25\"/></Point>"));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
        << ::testing::PrintToString(notices);
    EXPECT_EQ(notices, std::vector<std::string>{});
    const std::vector<std::uint8_t> b = image();
    const std::vector<Blob> blobs = blobsOf(b);
    ASSERT_EQ(blobs.size(), 1u);
    const auto &d = blobs[0].data;
    // 18 + 32 + 266 + 144 + 4 + 21 x 7 + (7 + 22).
    ASSERT_EQ(d.size(), 640u);
    EXPECT_EQ(blobs[0].sum, byteSum(d));
    EXPECT_EQ(hexAt(d, 14, 4), "46 52 4E 4D");
    EXPECT_EQ(hexAt(d, 18, 32), cat({"00 20 00 00 00 00 00 01 00 01 00 16",
                                     "01 00 00 01", zeros(8), "01 01 00 02", "00 28 00 01"}));
    // Line mode 7, code 8; "ETH" is no port letter, the 104 parameters set port 2 and the mask;
    // CommAddr and CauseLen stay 2 whatever their value.
    EXPECT_EQ(hexAt(d, 50, 266),
              cat({"01 0A 00 01 00 07 00 08 01 00", "00 00 00 00 02 00 00 00 02 01 02 03",
                   zeros(104), "0A 01 02 03", zeros(4), "FF FF FF 00", zeros(12),
                   "00 1E 00 0F 00 0A 00 14 00 0C 00 08 00 3C", zeros(4), zeros(98)}));
    // Redundant, proxy; IP, redundant IP, CommAddr 17/18, TC_Call 30 -> index 4.
    EXPECT_EQ(hexAt(d, 316, 32),
              cat({"00 90 00 01 00 01 00 00 00 00 00 01 04 00 00 46",
                   "0A 01 02 09 0A 01 02 0A 00 00 00 00 00 11 00 12"}));
    EXPECT_EQ(hexAt(d, 348, 4), "00 00 00 04");
    EXPECT_EQ(hexAt(d, 460, 4), "00 01 00 11");
    // Section 5 (code 14): double point 40 -> index 3, filter 0.25 s -> 250, second address.
    EXPECT_EQ(hexAt(d, 464 + 5 * 7, 29),
              "0E 00 01 00 00 00 16 00 01 00 01 00 11 00 00 01 F4 00 03 00 00 00 FA 00 11 00 00 01 F5");
}

// A remote's sub-RTU transfer intervals, under their name or the one the image conversion
// writes them with, for a card in rack 1 slot 2 (position 9): its key, then its record.
TEST_F(SerialCardsTest, SubRtuTransferIntervalsAreReadAsFileTransferTarnOrXsc)
{
    for (const char *name : {"FileTransferTarn", "skElkan:FileTransferXSC"}) {
        SCOPED_TRACE(name);
        const std::string element = name;
        notices.clear();
        const std::string xml = writeXml(rtuSk(
            "<Card xsi:type=\"CardElkan_101\" CardID=\"20\" Subrack=\"1\" Slot=\"2\">"
            "<skElkan:LineConfiguration>"
            "<skElkan:Protocol LineID=\"1\" xsi:type=\"skElkan:IEC870_5_101_MASTER\">"
            "<skElkan:Remotes><skElkan:Remote LinkAddress=\"7\" CommAddr=\"300\"><" + element +
            "><CenterA IecIntervalStart=\"100\" IecIntervalEnd=\"200\" CommonAddres=\"5\"/>"
            "<SubRtu IecIntervalStart=\"10\" IecIntervalEnd=\"20\" CommonAddres=\"6\"/></" +
            element + "></skElkan:Remote></skElkan:Remotes></skElkan:Protocol>"
            "</skElkan:LineConfiguration></Card>" + kOnePoint));
        ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
            << ::testing::PrintToString(notices);
        const std::vector<std::uint8_t> b = image();
        EXPECT_EQ(hexAt(b, kTransferCount, 2), "00 01");
        // The sub-RTU's common address is the remote's CommAddr.
        EXPECT_EQ(hexAt(b, b.size() - 49, 47),
                  cat({"01 2C 02 09 00", "00 00 00 64 00 00 00 C8 00 05", zeros(20),
                       "00 00 00 0A 00 00 00 14 01 2C 02 09"}));
    }
}

// The card's blob as dbpush's rebuild reads it: the fields treebridge filled, and the same
// bytes when they are written again.
TEST_F(SerialCardsTest, FrennCardReadsBackIntoTheBlobFieldsOfTheRebuild)
{
    const std::vector<std::uint8_t> d = onlyBlob(
        "<Card xsi:type=\"CardFrennEth\" CardID=\"4\" Subrack=\"0\" Slot=\"3\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"9\" xsi:type=\"skElkan:IEC870_5_104_MASTER\" Port=\"ETH\">"
        "<skElkan:Protocol104 LocalIP=\"10.1.2.3\" t1=\"15\"/>"
        "<skElkan:Remotes><skElkan:Remote IPAddress=\"10.1.2.9\" CommAddr=\"17\" "
        "Routing=\"GatewayWithSubRtus\"/><skElkan:Remote IPAddress=\"10.1.2.8\" CommAddr=\"19\"/>"
        "</skElkan:Remotes></skElkan:Protocol></skElkan:LineConfiguration></Card>"
        // 40 -> 1 on the second remote.
        "<Point xsi:type=\"MeasureValue\" Wtt=\"true\" ID=\"40\"><Serial CardID=\"4\" LineID=\"9\" "
        "IPAddress=\"10.1.2.8\" CommAddr=\"19\" PointIndex_1=\"700\"/></Point>");
    // 18 + 32 + 266 + 2 x 144 + 2 x 4 + 22 x 7 + 16.
    ASSERT_EQ(d.size(), 782u);
    const image::Iec101BlobFields f = image::Iec101BlobLayout::Read(
        std::span(d).subspan(image::Iec101BlobLayout::kBlockAt),
        image::Iec101BlobLayout::kBlockAt, true, false);
    EXPECT_EQ(f.block.lineCount, 1);
    EXPECT_EQ(f.block.frontendCount, 2);
    EXPECT_EQ(f.block.routingCount, 2);
    EXPECT_EQ(f.block.sectionCount, 22);
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0].kind, 7);
    EXPECT_EQ(f.lines[0].link, 8);
    EXPECT_EQ(f.lines[0].cardIp, 0x0A010203u);
    EXPECT_EQ(f.lines[0].timers[1], 15);
    ASSERT_EQ(f.frontends.size(), 2u);
    EXPECT_EQ(f.frontends[0].address, 0x0A010209u);
    EXPECT_EQ(f.frontends[0].kind, 3);
    EXPECT_EQ(f.frontends[1].number, 2);
    EXPECT_EQ(f.frontends[1].commAddr, 19);
    EXPECT_EQ(f.routes, (std::vector<image::IecRoutingRecordFields>{{1, 17}, {2, 19}}));
    ASSERT_EQ(f.sections.size(), 22u);
    // Code 3, the time-tagged measurements, seventh in the blob.
    EXPECT_EQ(f.sections[7].code, 3);
    image::IecPointRecordFields measure{1, 2, 19, 700, 1};
    measure.halfSpan = 0xFF7F;
    measure.dataRed = 2;
    EXPECT_EQ(f.sections[7].records, std::vector<image::IecPointRecordFields>{measure});
    const std::vector<std::uint8_t> again =
        image::Iec101BlobLayout::Write(f, image::BoardBlob::kOlder);
    EXPECT_EQ(hexAt(again, 0, again.size()), hexAt(d, 0, d.size()));
}

TEST_F(SerialCardsTest, Iec103CardSixSectionsWithoutEntryList)
{
    const std::string xml = writeXml(rtuSk(
        "<Card xsi:type=\"CardElkan_103\" CardID=\"8\" Subrack=\"0\" Slot=\"4\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"3\" xsi:type=\"skElkan:IEC870_5_103_MASTER\" Baud=\"19200\" "
        "Parity=\"Odd\" Port=\"A\" ComInterface=\"RS232\">"
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"5\" CommAddr=\"9\"/></skElkan:Remotes>"
        "</skElkan:Protocol></skElkan:LineConfiguration></Card>"
        // 50 -> 1, 52 -> 2 (measure), 51 -> 3 (bitstring).
        "<Point xsi:type=\"SinglePoint\" Wtt=\"true\" ID=\"50\"><Serial CardID=\"8\" LineID=\"3\" "
        "LinkAddress=\"5\" CommAddr=\"9\" FunctionType=\"160\" InformationNumber=\"90\"/></Point>"
        "<Point xsi:type=\"Bitstring\" Wtt=\"false\" ID=\"51\"/>"
        "<Point xsi:type=\"MeasureValue\" Wtt=\"false\" ID=\"52\"><Serial CardID=\"8\" LineID=\"3\" "
        "LinkAddress=\"5\" CommAddr=\"9\" FunctionType=\"160\" InformationNumber=\"146\"/></Point>"
        "<Point xsi:type=\"IdentificationMessage\" Wtt=\"true\" ID=\"53\">"
        "<BitString1 BitStringID=\"51\"/><BitString2 BitStringID=\"52\"/>"
        "<Serial CardID=\"8\" LineID=\"3\" LinkAddress=\"5\" CommAddr=\"9\" FunctionType=\"1\" "
        "InformationNumber=\"2\"/></Point>"));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
        << ::testing::PrintToString(notices);
    // BitString2 names a measured value, not a bitstring; BitString1 is named by the point
    // index of ID 51.
    EXPECT_EQ(notices, std::vector<std::string>{
                           "BitString 2 di Identification Message non trovato su 103 con CardID = 8"});
    const std::vector<Blob> blobs = blobsOf(image());
    ASSERT_EQ(blobs.size(), 1u);
    const auto &d = blobs[0].data;
    // 18 + 32 + 266 + 144, then 6 sections: 7+14, 7+24, 7+30, 7+18, 7, 7.
    ASSERT_EQ(d.size(), 460u + 128u);
    EXPECT_EQ(blobs[0].sum, byteSum(d));
    EXPECT_EQ(hexAt(d, 14, 4), "49 31 30 33");
    EXPECT_EQ(hexAt(d, 18, 32), cat({"00 20 00 00 00 00 00 01 00 01 00 06", zeros(20)}));
    EXPECT_EQ(hexAt(d, 50, 16), "01 0A 00 01 00 00 00 0B 01 00 4B 00 00 02 00 01");
    const std::string common50 = "00 01 00 01 00 09 00 A0 00 5A";
    const std::string common52 = "00 01 00 01 00 09 00 A0 00 92";
    EXPECT_EQ(hexAt(d, 460, 128),
              cat({"1E 00 01 00 00 00 0E", common50, "00 01 00 00",
                   // The measured value's point index (2) in the first measurand slot of both
                   // measurand sections.
                   "20 00 01 00 00 00 18", common52, "00 00 00 02", zeros(10),
                   "21 00 01 00 00 00 1E", common52, "00 00 00 02", zeros(16),
                   "23 00 01 00 00 00 12 00 01 00 01 00 09 00 01 00 02 00 00 00 03 00 00 00 00",
                   emptySections({31, 34})}));
}

TEST_F(SerialCardsTest, LinesAndRemotesThatCannotBeFoundGiveTheirMessages)
{
    const auto card = [](const char *type, const char *protocol) {
        return std::string("<Card xsi:type=\"") + type +
               "\" CardID=\"6\" Subrack=\"0\" Slot=\"5\"><skElkan:LineConfiguration>" + protocol +
               "</skElkan:LineConfiguration></Card>";
    };
    const char *withoutLineId =
        "<skElkan:Protocol xsi:type=\"skElkan:IEC870_5_101_MASTER\"><skElkan:Remotes>"
        "<skElkan:Remote LinkAddress=\"1\"/></skElkan:Remotes></skElkan:Protocol>";
    const struct
    {
        const char *name;
        std::string body;
        std::vector<std::string> messages;
    } cases[] = {
        {"101 line without LineID", card("CardElkan_101", withoutLineId) + kOnePoint,
         {"Error Elkan id:001 CardID = 6"}},
        {"103 line without LineID", card("CardElkan_103", withoutLineId) + kOnePoint,
         {"Error Elkan id:002 CardID = 6"}},
        {"point on a line of no card",
         card("CardElkan_101", "<skElkan:Protocol LineID=\"1\" "
                               "xsi:type=\"skElkan:IEC870_5_101_MASTER\"/>") +
             "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"3\"><Serial CardID=\"6\" "
             "LineID=\"2\" LinkAddress=\"1\"/></Point>",
         {"Error Elkan id:001 CardID = 6",
          "Il Punto con indice 3 non ha nessuna corrispondenza con i remoti."}},
        {"TC_Call of no point",
         card("CardElkan_101", "<skElkan:Protocol LineID=\"1\" xsi:type=\"skElkan:IEC870_5_101_MASTER\">"
                               "<skElkan:Remotes><skElkan:Remote TC_Call=\"77\"/></skElkan:Remotes>"
                               "</skElkan:Protocol>") + kOnePoint,
         {"Error Elkan_101 id:002"}},
        {"address alarm on an unknown line",
         card("CardElkan_101", "<skElkan:Protocol LineID=\"1\" xsi:type=\"skElkan:IEC870_5_101_MASTER\">"
                               "<skElkan:Remotes><skElkan:Remote LinkAddress=\"4\"/></skElkan:Remotes>"
                               "</skElkan:Protocol>") +
             "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"3\"><Serial xsi:type=\"AddressAlarm\" "
             "CardID=\"6\" LineID=\"5\" LinkAddress=\"4\"/></Point>",
         {"Errore nell'associazione del LINE Id della scheda con CardID = 6 \n"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        ASSERT_EQ(support::xml2BinAlsoWithoutIdent(writeXml(rtuSk(c.body)).c_str()), 1);
        EXPECT_EQ(notices, c.messages);
        EXPECT_EQ(blobsOf(image()).size(), 1u);
    }

    // No LineConfiguration: no blob, the card keeps "no blob", nothing to tell.
    notices.clear();
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(
                  writeXml(rtuSk("<Card xsi:type=\"CardElkan_101\" CardID=\"6\" Slot=\"5\"/>" +
                                 std::string(kOnePoint)))
                      .c_str()),
              1);
    EXPECT_EQ(notices, std::vector<std::string>{});
    EXPECT_TRUE(blobsOf(image()).empty());
    EXPECT_EQ(hexAt(image(), cardRecordAt(0), 1), "FF");
}


TEST_F(SerialCardsTest, PointSearchFollowsChildOrderTimeTagAndTrend)
{
    const auto serial = [](int id, const char *extra = "") {
        return "<Serial CardID=\"6\" LineID=\"1\" LinkAddress=\"1\" PointIndex_1=\"" +
               std::to_string(10 * id) + "\"" + extra + "/>";
    };
    const std::vector<std::uint8_t> d = onlyBlob(
        "<Card xsi:type=\"CardElkan_101\" CardID=\"6\" Subrack=\"0\" Slot=\"5\">"
        "<skElkan:LineConfiguration><skElkan:Protocol LineID=\"1\" "
        "xsi:type=\"skElkan:IEC870_5_101_MASTER\"><skElkan:Remotes><skElkan:Remote LinkAddress=\"1\"/>"
        "</skElkan:Remotes></skElkan:Protocol></skElkan:LineConfiguration></Card>"
        // Children are read from the last: a Local after the Serial hides it.
        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"1\">" + serial(1) + "<Local/></Point>"
        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"2\"><Local/>" + serial(2) + "</Point>"
        // Once a point is found, a Diag after the Serial ends the search of the next ones.
        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"3\">" + serial(3) + "<Diag/></Point>"
        // Without Wtt: stored as without time tag, but not found for the wanted "false".
        "<Point xsi:type=\"SinglePoint\" ID=\"4\">" + serial(4) + "</Point>"
        // Time tag and trend: in the sections of codes 3 and 6.
        "<Point xsi:type=\"MeasureValue\" Wtt=\"true\" ID=\"5\">" + serial(5, " Trend=\"true\"") +
        "</Point>");
    EXPECT_EQ(notices, std::vector<std::string>{});
    ASSERT_EQ(d.size(), 464u + 22 * 7 + 14 + 2 * 16);
    const std::string measure5 = "00 01 00 01 00 00 00 00 00 32 00 05 FF 7F 00 02";
    EXPECT_EQ(hexAt(d, 464, d.size() - 464),
              cat({"00 00 01 00 00 00 0E 00 01 00 01 00 00 00 00 00 14 00 02 00 00",
                   emptySections({1, 15, 16, 13, 14, 2}), "03 00 01 00 00 00 10", measure5,
                   emptySections({19, 20, 4, 5}), "06 00 01 00 00 00 10", measure5,
                   emptySections({7, 8, 9, 10, 17, 18, 11, 21, 12})}));
}

TEST_F(SerialCardsTest, Iec1107CardLinesMetersAndEmptyTotals)
{
    const std::vector<std::uint8_t> d = onlyBlob(
        "<Card xsi:type=\"CardElkan_1107\" CardID=\"9\" Subrack=\"0\" Slot=\"5\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"1\" xsi:type=\"skElkan:IEC_1107\" Port=\"C\" Baud=\"2400\" "
        "StopBits=\"1\" Parity=\"Even\" ComInterface=\"OpticFiber\">"
        "<skElkan:ModemParms FixedCarrier=\"true\" NumOfRetry=\"3\" Rx_Tx_Delay=\"300\" Tx_Rx_Delay=\"20\"/>"
        "<skElkan:ModbusParms EndChar=\"13\"/>"
        "<skElkan:ModbusParms CharIdle=\"3\" RxTimeOut=\"50\" PollingCycle=\"900\"/>"
        "<skElkan:Remotes><skElkan:Remote RemoteID=\"1\" LinkAddress=\"12345\" EnergyType=\"A\"/>"
        "</skElkan:Remotes></skElkan:Protocol></skElkan:LineConfiguration></Card>"
        // 61 -> 1 (alarm), 60 -> 2 (digital polling), 62 -> 3 (energy counter).
        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"61\"><Serial xsi:type=\"AddressAlarm\" "
        "CardID=\"9\" LineID=\"1\" LinkAddress=\"12345\"/></Point>"
        "<Point xsi:type=\"SinglePoint\" Wtt=\"true\" ID=\"60\"><Diag Type=\"DigitalPolling\"/></Point>"
        "<Point xsi:type=\"MeasureValue\" Wtt=\"true\" ID=\"62\"><Serial CardID=\"9\" LineID=\"1\" "
        "LinkAddress=\"12345\"/></Point>");
    // An idle count after an end character is refused.
    EXPECT_EQ(notices, std::vector<std::string>{"Errore in XML EndChar già definito"});
    ASSERT_EQ(d.size(), 119u); // 14 + 4 + 10 + 36 + 48 + 7
    EXPECT_EQ(hexAt(d, 0, 28), "56 52 4E 4F 2D 52 54 55 30 38 2E 30 34 30 31 31 30 37 "
                               "00 0A 00 02 00 01 00 01 00 01");
    // Port C, 2400, 1 stop, Even 2, optic fibre 3, end 13, idle refused, delays 300/20,
    // time-out 50, 3 retries, cycle 900.
    EXPECT_EQ(hexAt(d, 28, 36), cat({"00 24 00 01 00 09 02 00 09 60 00 01 02 03 0D 00 00 00 "
                                     "01 2C 00 14 32 03 00 00 03 84",
                                     zeros(8)}));
    EXPECT_EQ(hexAt(d, 64, 48), cat({"00 30 00 01 00 01 00 00 00 01 00 00 31 32 33 34 35",
                                     zeros(25), "00 03", zeros(4)}));
    EXPECT_EQ(hexAt(d, 112, 7), "13 00 00 00 00 00 00");
}

// What the rebuild reads from the same card: the XML's settings in the line's fields, the
// meter's alarm and energy points, an empty counter section.
TEST_F(SerialCardsTest, Iec1107CardReadsBackIntoTheBlobFieldsOfTheRebuild)
{
    const std::vector<std::uint8_t> d = onlyBlob(
        "<Card xsi:type=\"CardElkan_1107\" CardID=\"9\" Subrack=\"0\" Slot=\"5\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"7\" xsi:type=\"skElkan:IEC_1107\" Port=\"B\" Baud=\"9600\" "
        "StopBits=\"2\" Parity=\"Odd\" ComInterface=\"RS232\">"
        "<skElkan:ModemParms NumOfRetry=\"4\" Rx_Tx_Delay=\"70000\" Tx_Rx_Delay=\"9\"/>"
        "<skElkan:ModbusParms CharIdle=\"6\" RxTimeOut=\"300\" PollingCycle=\"1200\" "
        "StatusWordAddress=\"5\"/>"
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"42\"/><skElkan:Remote LinkAddress=\"43\"/>"
        "</skElkan:Remotes></skElkan:Protocol></skElkan:LineConfiguration></Card>"
        // 61 -> 1 (alarm of remote 2, time-tagged), 62 -> 2 (energy counter of remote 1).
        "<Point xsi:type=\"SinglePoint\" Wtt=\"true\" ID=\"61\"><Serial xsi:type=\"AddressAlarm\" "
        "CardID=\"9\" LineID=\"7\" LinkAddress=\"43\"/></Point>"
        "<Point xsi:type=\"MeasureValue\" Wtt=\"true\" ID=\"62\"><Serial CardID=\"9\" LineID=\"7\" "
        "LinkAddress=\"42\"/></Point>");
    ASSERT_EQ(d.size(), 14u + 4 + 10 + 36 + 2 * 48 + 7);
    const image::Iec1107BlobFields f = image::Iec1107BlobLayout::Read(
        std::span(d).subspan(image::Iec1107BlobLayout::kBlockAt), 0);
    EXPECT_EQ(f.faultPoint, 0);
    ASSERT_EQ(f.lines.size(), 1u);
    const image::Iec1107BlobFields::Line &l = f.lines[0];
    EXPECT_EQ(l.number, 1);
    EXPECT_EQ(l.port, 1);
    EXPECT_EQ(l.baud, 9600);
    EXPECT_EQ(l.stop, 2);
    EXPECT_EQ(l.parity, 1);
    EXPECT_EQ(l.interfaceCode, 1);
    EXPECT_EQ(l.endCh, 0);
    EXPECT_EQ(l.tmoCh, 6);
    EXPECT_EQ(l.rtsTx, 70000 & 0xFFFF); // the low 16 bits, as the field holds them
    EXPECT_EQ(l.txRts, 9);
    EXPECT_EQ(l.tmoRx, 300 - 256);
    EXPECT_EQ(l.retry, 4);
    EXPECT_EQ(l.poll, 1200);
    EXPECT_EQ(f.meters,
              (std::vector<image::Iec1107BlobFields::Meter>{
                  {1, 1, 0, 0, "42", 0, "", 2, 0, 0, 0}, {1, 2, 1, 1, "43", 0, "", 0, 0, 0, 0}}));
    EXPECT_EQ(f.sections, (std::vector<image::Iec1107BlobFields::PointSection>{{19, {}}}));
}

// A line of another protocol between two IEC 1107 lines keeps its number but has no record:
// the block counts the two records written, so the reader finds the meters where they are.
TEST_F(SerialCardsTest, Iec1107CardWithALineOfAnotherProtocolCountsOnlyItsRecords)
{
    const std::vector<std::uint8_t> d = onlyBlob(
        "<Card xsi:type=\"CardElkan_1107\" CardID=\"9\" Subrack=\"0\" Slot=\"5\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"4\" xsi:type=\"skElkan:IEC_1107\" Port=\"A\" Baud=\"1200\">"
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"11\"/></skElkan:Remotes></skElkan:Protocol>"
        "<skElkan:Protocol LineID=\"5\" xsi:type=\"skElkan:MODBUS\" Port=\"B\" Baud=\"9600\"/>"
        "<skElkan:Protocol LineID=\"6\" xsi:type=\"skElkan:IEC_1107\" Port=\"C\" Baud=\"4800\">"
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"33\"/><skElkan:Remote LinkAddress=\"34\"/>"
        "</skElkan:Remotes></skElkan:Protocol></skElkan:LineConfiguration></Card>"
        // The energy counters of the meters: 70 -> 1 on line 1, 71 and 72 -> 2, 3 on line 3.
        "<Point xsi:type=\"MeasureValue\" Wtt=\"true\" ID=\"70\"><Serial CardID=\"9\" LineID=\"4\" "
        "LinkAddress=\"11\"/></Point>"
        "<Point xsi:type=\"MeasureValue\" Wtt=\"true\" ID=\"71\"><Serial CardID=\"9\" LineID=\"6\" "
        "LinkAddress=\"33\"/></Point>"
        "<Point xsi:type=\"MeasureValue\" Wtt=\"true\" ID=\"72\"><Serial CardID=\"9\" LineID=\"6\" "
        "LinkAddress=\"34\"/></Point>");
    EXPECT_EQ(notices, std::vector<std::string>{});
    ASSERT_EQ(d.size(), 14u + 4 + 10 + 2 * 36 + 3 * 48 + 7);
    // Fault point 0, L 2, S 3, one section.
    EXPECT_EQ(hexAt(d, 18, 10), "00 0A 00 00 00 02 00 03 00 01");
    // The second record is the third line's: number 3, kind 9.
    EXPECT_EQ(hexAt(d, 64, 6), "00 24 00 03 00 09");

    const image::Iec1107BlobFields f = image::Iec1107BlobLayout::Read(
        std::span(d).subspan(image::Iec1107BlobLayout::kBlockAt), 0);
    ASSERT_EQ(f.lines.size(), 2u);
    EXPECT_EQ(f.lines[0].number, 1);
    EXPECT_EQ(f.lines[0].port, 0);
    EXPECT_EQ(f.lines[0].baud, 1200);
    EXPECT_EQ(f.lines[1].number, 3);
    EXPECT_EQ(f.lines[1].port, 2);
    EXPECT_EQ(f.lines[1].baud, 4800);
    EXPECT_EQ(f.meters,
              (std::vector<image::Iec1107BlobFields::Meter>{{1, 1, 0, 0, "11", 0, "", 1, 0, 0, 0},
                                                             {3, 1, 0, 0, "33", 0, "", 2, 0, 0, 0},
                                                             {3, 2, 0, 0, "34", 0, "", 3, 0, 0, 0}}));
    EXPECT_EQ(f.sections, (std::vector<image::Iec1107BlobFields::PointSection>{{19, {}}}));
}

TEST_F(SerialCardsTest, ModbusDcsDoubleCardWithRegisterRanges)
{
    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += "<SinglePointRange RangeLow=\"" + std::to_string(10 * i) + "\" RangeHi=\"" +
                std::to_string(10 * i + 9) + "\"/>";
    const std::vector<std::uint8_t> d = onlyBlob(
        "<Card xsi:type=\"CardElkan_ModbusDCS_Double\" CardID=\"10\" Subrack=\"0\" Slot=\"1\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"4\" xsi:type=\"skElkan:MODBUS_DCS\" Port=\"A\" Baud=\"19200\" "
        "StopBits=\"1\" Parity=\"Odd\" ComInterface=\"RS485\">"
        "<skElkan:ModbusParms SendSeqTout=\"40\" StatusWordAddress=\"1000\" SP_EventBufferAddr=\"2000\" "
        "PollingCycle=\"5\" TelmeasPollCycle=\"7\"/>"
        "<skElkan:ModemParms Re_Tx_Tout=\"60\" Rx_Tx_Delay=\"2\" Tx_Rx_Delay=\"3\" NumOfRetry=\"4\"/>"
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"17\"><SinglePointRange RangeLow=\"1\" "
        "RangeHi=\"64\"/><SetpointRange RangeLow=\"100\" RangeHi=\"199\"/><Other RangeLow=\"5\" "
        "RangeHi=\"6\"/></skElkan:Remote><skElkan:Remote LinkAddress=\"18\">" + nine +
        "</skElkan:Remote></skElkan:Remotes></skElkan:Protocol></skElkan:LineConfiguration></Card>"
        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"70\"><Diag Type=\"Elkan_MasterSlave_B\"/></Point>",
        "MODP");
    EXPECT_EQ(notices, std::vector<std::string>{
                           "The Modbus DCS remote 2 of line 1 on the card with CardID = 10 has 9 "
                           "register ranges; at most 8 are written"});
    ASSERT_EQ(d.size(), 702u); // 4 + 20 + 2 + 134 + 2 x 268 + 6
    // No identity; master/slave B present, point 1, no time tag.
    EXPECT_EQ(hexAt(d, 0, 26), cat({"4D 4F 44 50 00 14 00 00 00 00 00 01 00 01 00", zeros(9), "00 01"}));
    // Odd 1; the retransmission time-out read after the sequence time-out wins (60).
    EXPECT_EQ(hexAt(d, 26, 134),
              cat({"00 01 00 08 00 80 00 00 4B 00 00 01 01 03 00 00 00 00 02 03 00 04 00 00 "
                   "00 05 03 E8 07 D0 00 00 00 00 00 3C 07",
                   zeros(97)}));
    EXPECT_EQ(hexAt(d, 160, 268), cat({"00 01 00 01", zeros(6),
                                       "00 32 11 03 00 01 00 01 00 40 00 65 00 64 00 C7 00 00 00 05 00 06",
                                       zeros(236)}));
    // The second remote: eight ranges, the ninth left out.
    EXPECT_EQ(hexAt(d, 428, 14), "00 01 00 02 00 00 00 00 00 00 00 32 12 08");
    EXPECT_EQ(hexAt(d, 428 + 56, 12), "00 01 00 46 00 4F 00 00 00 00 00 00");
    EXPECT_EQ(hexAt(d, 696, 6), "00 02 00 00 00 10");
    // dbpush's rebuild reads the remotes back with their ranges.
    platform::ByteReader first{std::span<const std::uint8_t>(d).subspan(160, 268)};
    const image::ModbusDcsSlaveFields one = image::ModbusDcsBlobLayout::ReadSlave(first);
    EXPECT_EQ(one.address, 17);
    EXPECT_EQ(one.ranges, (std::vector<image::ModbusDcsSlaveFields::Range>{
                              {1, 1, 64}, {101, 100, 199}, {0, 5, 6}}));
    platform::ByteReader second{std::span<const std::uint8_t>(d).subspan(428, 268)};
    EXPECT_EQ(image::ModbusDcsBlobLayout::ReadSlave(second).ranges.size(), 8u);
}

TEST_F(SerialCardsTest, ModbusStandardCardKeepsModbusLinesOnly)
{
    const std::vector<std::uint8_t> d = onlyBlob(
        "<Card xsi:type=\"CardElkan_ModbusSTD\" CardID=\"11\" Subrack=\"0\" Slot=\"5\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"1\" xsi:type=\"skElkan:MODBUS_SLAVE\" Port=\"D\" Baud=\"9600\" "
        "StopBits=\"2\" Parity=\"Even\" ComInterface=\"RS422\">"
        "<skElkan:ModbusParms CharIdle=\"4\" RxTimeOut=\"9\" PollingCycle=\"300\" StatusWordAddress=\"40001\"/>"
        "<skElkan:ModemParms NumOfRetry=\"2\" Re_Tx_Tout=\"250\" Rx_Tx_Delay=\"1\" Tx_Rx_Delay=\"2\"/>"
        "</skElkan:Protocol>"
        "<skElkan:Protocol LineID=\"2\" xsi:type=\"skElkan:OTHER\"/>"
        "<skElkan:Protocol LineID=\"3\" xsi:type=\"skElkan:MODBUS_MASTER\" Baud=\"4800\" Parity=\"None\"/>"
        "</skElkan:LineConfiguration></Card>" + std::string(kOnePoint));
    EXPECT_EQ(notices, std::vector<std::string>{});
    ASSERT_EQ(d.size(), 401u); // 129 + 2 x 136
    // Two lines: the foreign one between them keeps its number 2 but has no record.
    EXPECT_EQ(hexAt(d, 14, 38), cat({"4D 44 42 53 00 22", zeros(6), "00 02 00 00 00 0B", zeros(20)}));
    EXPECT_EQ(hexAt(d, 52, 136), cat({"00 88 00 01 00 08 00 80 03 00 25 80 00 02 02 05 00 04 00 00 "
                                      "00 01 00 02 09 02 00 01 01 2C 9C 41",
                                      zeros(6), "00 FA", zeros(96)}));
    EXPECT_EQ(hexAt(d, 188, 136), cat({"00 88 00 03 00 08 00 80 00 00 12 C0", zeros(124)}));
    EXPECT_EQ(hexAt(d, 324, 77), zeros(77));
}

// A line of a protocol the card does not take keeps its number but gets no record, and the
// block counts only the records: counted, the card and the rebuild would read what follows the
// last line record as one more line.
TEST_F(SerialCardsTest, ALineOfAnotherProtocolIsNotCountedSoTheBlobReadsBack)
{
    const std::string other = "<skElkan:Protocol LineID=\"2\" xsi:type=\"skElkan:OTHER\"/>";
    const std::string remote =
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"5\" CommAddr=\"9\"/></skElkan:Remotes>";
    const auto card = [&](const char *type, const char *protocol, bool withRemote) {
        return std::string("<Card xsi:type=\"") + type +
               "\" CardID=\"8\" Subrack=\"0\" Slot=\"4\"><skElkan:LineConfiguration>" + other +
               "<skElkan:Protocol LineID=\"3\" xsi:type=\"skElkan:" + protocol + "\">" +
               (withRemote ? remote : "") + "</skElkan:Protocol></skElkan:LineConfiguration></Card>" +
               kOnePoint;
    };
    using image::BoardBlob;
    const std::size_t body = BoardBlob::kHeaderSize + 4;
    {
        SCOPED_TRACE("IEC 101");
        const std::vector<std::uint8_t> d =
            onlyBlob(card("CardElkan_101", "IEC870_5_101_MASTER", true));
        const image::Iec101BlobFields f =
            image::Iec101BlobLayout::Read(std::span(d).subspan(body), body, false, false);
        EXPECT_EQ(f.block.lineCount, 1);
        ASSERT_EQ(f.lines.size(), 1u);
        EXPECT_EQ(f.lines[0].number, 2); // the foreign line took number 1
        ASSERT_EQ(f.frontends.size(), 1u);
        EXPECT_EQ(f.frontends[0].commAddr, 9);
    }
    {
        SCOPED_TRACE("IEC 103");
        const std::vector<std::uint8_t> d =
            onlyBlob(card("CardElkan_103", "IEC870_5_103_MASTER", true));
        const image::Iec103BlobFields f =
            image::Iec103BlobLayout::Read(std::span(d).subspan(body), body, false);
        EXPECT_EQ(f.block.lineCount, 1);
        ASSERT_EQ(f.lines.size(), 1u);
        EXPECT_EQ(f.lines[0].number, 2);
        ASSERT_EQ(f.relays.size(), 1u);
        EXPECT_EQ(f.relays[0].commAddr, 9);
    }
    {
        SCOPED_TRACE("Modbus");
        const std::vector<std::uint8_t> d = onlyBlob(card("CardElkan_ModbusSTD", "MODBUS_MASTER", false));
        const image::ModbusBlobFields f =
            image::ModbusBlobLayout::Read(std::span(d).subspan(body), body, false, false);
        EXPECT_EQ(f.block.lineCount, 1);
        ASSERT_EQ(f.lines.size(), 1u);
        EXPECT_EQ(f.lines[0].number, 2);
    }
}

TEST_F(SerialCardsTest, BrixCardMasterAndSlaveLines)
{
    const std::vector<std::uint8_t> d = onlyBlob(
        "<Card xsi:type=\"CardElkan_BrixBrax\" CardID=\"12\" Subrack=\"0\" Slot=\"5\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol xsi:type=\"skElkan:Quenlo_BRIX_MASTER\" Baud=\"9600\" StopBits=\"1\" "
        "Parity=\"Even\" Port=\"B\" ComInterface=\"RS485\" PollCycle=\"500\"/>"
        "<skElkan:Protocol xsi:type=\"skElkan:OTHER\" Baud=\"1\"/>"
        "<skElkan:Protocol xsi:type=\"skElkan:Quenlo_BRAX_SLAVE\" LocalAddr=\"5\" Baud=\"1200\" "
        "Parity=\"Odd\" Port=\"A\" ComInterface=\"RS232\"/>"
        "<skElkan:Protocol xsi:type=\"skElkan:Quenlo_BRIX_SLAVE\" LocalAddr=\"5\"/>"
        "</skElkan:LineConfiguration></Card>" + std::string(kOnePoint),
        "BRIX");
    EXPECT_EQ(notices, std::vector<std::string>{});
    ASSERT_EQ(d.size(), 515u); // 6 + 3 x 134 + 107
    EXPECT_EQ(hexAt(d, 0, 6), "42 52 49 58 00 03");
    // Master: Even 1 here, 255 at 5, the interface at 6, cycle 500.
    EXPECT_EQ(hexAt(d, 6, 134), cat({"00 01 00 01 00 80 25 80 01 01 01 FF 03 00 01 F4", zeros(118)}));
    // BRAX slave: its address is always 254.
    EXPECT_EQ(hexAt(d, 140, 134), cat({"00 02 00 02 00 80 04 B0 00 02 00 01 00 FE", zeros(120)}));
    EXPECT_EQ(hexAt(d, 274, 134), cat({"00 03 00 04 00 80 00 00 00 00 00 00 01 05", zeros(120)}));
    EXPECT_EQ(hexAt(d, 408, 107), zeros(107));
}

} // namespace
