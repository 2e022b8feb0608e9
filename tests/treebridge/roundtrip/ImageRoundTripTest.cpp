// XML -> image (the XML conversion) -> XML (the image conversion) -> image: the second image is
// the first, byte for byte, but for the fields the image conversion does not write back.
#include "treebridge/image2xml/ImageToDocument.h"
#include "treebridge/xml2image/Converter.h"

#include "support/ConvertWithoutIdent.h"

#include "platform/core/Notice.h"
#include "platform/xml/Xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>

namespace {

using ImageBytes = std::vector<std::uint8_t>;

// The image the XML conversion makes of the text, with the notices it gave.
ImageBytes xmlToImage(const std::string &xml, std::vector<std::string> &notices)
{
    const auto previous = std::filesystem::current_path();
    char pattern[] = "/tmp/imageroundtrip-XXXXXX";
    if (!mkdtemp(pattern))
        return {};
    const std::filesystem::path dir = pattern;
    std::filesystem::current_path(dir);
    platform::NoticeEdge edge([&](const platform::Notice &n) {
        notices.push_back(n.text);
        return false;
    });
    std::ofstream(dir / "plant.xml", std::ios::binary) << xml;
    ImageBytes image;
    if (support::convertAlsoWithoutIdent(treebridge::ConvertXmlToImage, dir / "plant.xml") == 1) {
        std::ifstream in(dir / "provaupl.bin", std::ios::binary);
        image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    return image;
}

std::string imageToXml(const ImageBytes &image)
{
    platform::xml::XmlPlatform xml;
    const auto doc = image2xml::ImageToDocument("", image, "provaupl.bin");
    return doc ? platform::xml::serializeDocument(*doc) : std::string();
}

const char *kPlantWide =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<Ident Plant=\"Cabina Sud\"/>"
    // With a child, as the image conversion always writes it (the CPU time-out follows it).
    "<GeneralParms><StructuredAddress/></GeneralParms>"
    "<Authentication><USER1 UserName=\"admin\" Password=\"pw1\" Level=\"Privileged\"/>"
    "</Authentication>"
    "<Center Center=\"A\"><Prot104 IPAddress1=\"10.0.0.1\" IPAddress5=\"10.0.0.5\" "
    "OrigAddrUsed=\"true\" CommAddr=\"300\" CommAddrLen=\"2\" ObjAddrLen=\"3\" "
    "CPUSlaveChClose=\"true\" t0=\"30\" t1=\"15\" t2=\"10\" t3=\"20\" k=\"12\" w=\"8\">"
    "<PPPParms Port=\"B\" Baud=\"19200\" Parity=\"Odd\" StopBits=\"1\" NumDataBit=\"8\">"
    "<Login Password=\"ppp-secret\" User=\"dialer\"/></PPPParms></Prot104></Center>"
    "<Center Center=\"B\"/>"
    "<Center Center=\"C\"><Prot104 IPAddress2=\"192.168.7.2\" OrigAddrUsed=\"false\">"
    "<PPPParms Port=\"ETH\"><Login Password=\"\" User=\"eth\"/></PPPParms></Prot104></Center>"
    "<Card xsi:type=\"CardIlvar\" CardID=\"0\" Subrack=\"0\" Slot=\"7\"/>"
    "<Point xsi:type=\"SinglePoint\" ID=\"1\" Wtt=\"false\"><Automation/></Point>"
    "<DataSet><Buffered DataSetIndex=\"1\" BackScanTime=\"25\"/><Buffered DataSetIndex=\"2\"/>"
    "<BufferedWithPriority DataSetIndex=\"3\" BackScanTime=\"5\" Priority=\"7\"/>"
    "<UnBuffered DataSetIndex=\"4\" CyclicInterval=\"60\"/></DataSet>"
    "</Rtu>\n";

// The second image of the round trip is the first, byte for byte.
void expectSameImageBack(const char *source, const std::vector<const char *> &written)
{
    std::vector<std::string> notices;
    const ImageBytes first = xmlToImage(source, notices);
    ASSERT_FALSE(first.empty()) << ::testing::PrintToString(notices);
    const std::string xml = imageToXml(first);
    ASSERT_FALSE(xml.empty());
    for (const char *text : written)
        EXPECT_NE(xml.find(text), std::string::npos) << text;
    const ImageBytes second = xmlToImage(xml, notices);
    ASSERT_FALSE(second.empty()) << ::testing::PrintToString(notices);
    ASSERT_EQ(second.size(), first.size()) << ::testing::PrintToString(notices) << "\n" << xml;
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(int(second[i]), int(first[i])) << "image byte " << i << "\n" << xml;
}

// Three centres' addresses, events and spontaneous flags of a monitor point.
std::string monitorCentres(int index)
{
    const std::string i = std::to_string(index);
    return "<Treatment Center=\"A\" IECIndex=\"" + i + "\" CommonAddress=\"7\" Event=\"true\" "
           "Spont=\"false\"/><Treatment Center=\"B\" IECIndex=\"" + std::to_string(index + 1000) +
           "\" CommonAddress=\"8\" Event=\"false\" Spont=\"true\"/><Treatment Center=\"C\" "
           "IECIndex=\"0\" CommonAddress=\"0\" Event=\"false\" Spont=\"false\"/>";
}

std::string commandCentres(int index)
{
    const std::string i = std::to_string(index);
    return "<Treatment Center=\"A\" IECIndex=\"" + i + "\" CommonAddress=\"7\"/>"
           "<Treatment Center=\"B\" IECIndex=\"0\" CommonAddress=\"0\"/>"
           "<Treatment Center=\"C\" IECIndex=\"" + std::to_string(index + 2000) +
           "\" CommonAddress=\"9\"/>";
}

// A Point element: head attributes, centres, then the body.
std::string point(const std::string &type, int id, const std::string &wtt, bool command,
                  const std::string &body, const std::string &more = "")
{
    return "<Point xsi:type=\"" + type + "\" ID=\"" + std::to_string(id) + "\" AutomIndex=\"" +
           std::to_string(100 + id) + "\" Descr=\"P" + std::to_string(id) + "\" Wtt=\"" + wtt +
           "\"" + more + ">" + (command ? commandCentres(500 + id) : monitorCentres(500 + id)) +
           body + "</Point>";
}

const std::string kHaspel = " CardID=\"1\" Pin=\"C\" Conn=\"A\"";
const std::string kLog = "<LocalTreatment LocalLog=\"true\" LocalPrint=\"false\"/>";

std::string everyKind()
{
    std::string x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<Ident Plant=\"Every kind\"/><GeneralParms><StructuredAddress/></GeneralParms>"
        "<Authentication/>"
        "<Center Center=\"A\"/><Center Center=\"B\"/><Center Center=\"C\"/>"
        "<Card xsi:type=\"CardIlvar\" CardID=\"0\" Subrack=\"0\" Slot=\"7\"/>"
        "<Card xsi:type=\"CardHaspel\" CardID=\"1\" Subrack=\"0\" Slot=\"2\"/>";
    // Monitor points.
    x += point("SinglePoint", 1, "false", false,
               kLog + "<Local" + kHaspel + " RestState=\"Close\" BumplessFilter=\"30\">"
               "<OscSuppr StableStateDur=\"2\" NumbOfVar=\"3\"/></Local>", " Group=\"4\"");
    x += point("SinglePoint", 2, "true", false,
               "<ForRce" + kHaspel + " RestState=\"Open\" BumplessFilter=\"20\" TransFilter=\"70\" "
               "Priority=\"2\" TriggerOpen=\"true\" TriggerClosed=\"false\"/>");
    x += point("DoublePoint", 3, "false", false,
               "<Local" + kHaspel + " BumplessFilter=\"40\" RestState1=\"Close\" RestState2=\"Open\" "
               "TransSupFilt=\"1.0\"/>");
    x += point("DoublePoint", 4, "true", false, "<Automation/>");
    x += point("MeasureValue", 5, "false", false,
               "<Digital" + kHaspel + " LocalLog=\"None\" LocalPrint=\"None\" OneInputState=\"Close\" "
               "BumplessFilter=\"20\"><BCD NumDigits=\"4\"/><MovingDevCrit><TimeOut IdleTime=\"200\"/>"
               "</MovingDevCrit></Digital>",
               " Scaled=\"false\" Bipolar=\"true\" TechUnitDescr=\"kV\" FsSup=\"10.0\" FsInf=\"-10.0\" "
               "NumCifreInt=\"3\" NumCifreDec=\"1\"");
    x += point("MeasureValue", 6, "true", false, "<Automation/>");
    x += point("Bitstring", 7, "false", false,
               "<Local" + kHaspel + " NumBits=\"8\" OneInputState=\"Close\" BumplessFilter=\"10\">"
               "<TriggerCriterion><Pulse RestState=\"Close\" MinPulseDuration=\"200\"/>"
               "</TriggerCriterion></Local>");
    x += point("StepPosition", 8, "false", false,
               "<Digital" + kHaspel + " OneInputState=\"Open\" BumplessFilter=\"10\"><BCD NumDigits=\"2\"/>"
               "<ErrorCriterion/></Digital>");
    x += point("IntegratedTotal", 9, "false", false,
               "<Local" + kHaspel + " BumplessFilter=\"20\"><IntegrPer Period=\"15\"/></Local>");
    x += point("ProtectionEquipment", 10, "false", false, "<Automation/>");
    x += point("MeasureFloat", 11, "false", false, "<Automation/>");
    x += point("MeasureFloat", 12, "true", false, "<Automation/>");
    // Command points.
    x += point("SingleCommand", 13, "false", true,
               kLog + "<Local" + kHaspel + " Contacts=\"2\" ShortPulseDur=\"2\" LongPulseDur=\"5\"/>");
    x += point("SingleCommand", 14, "true", true, "<Automation/>");
    x += point("DoubleCommand", 15, "false", true,
               "<Local" + kHaspel + " ShortPulseDur=\"2\"/>"
               "<TriggerPointOn><SinglePoint PointID=\"101\" TriggerLevel=\"On\" Wtt=\"false\"/>"
               "</TriggerPointOn><TriggerPointOff><DoublePoint PointID=\"104\" TriggerLevel=\"Off\" "
               "Wtt=\"true\"/></TriggerPointOff>");
    x += point("DoubleCommand", 16, "true", true, "<Local" + kHaspel + "/>");
    x += point("StepCommand", 17, "false", true,
               "<Local" + kHaspel + " ShortPulseDur=\"2.0\"/><TriggerPointOn><StepPosition PointID=\"108\" "
               "TriggerLevel=\"Higher\" Wtt=\"false\"/></TriggerPointOn>");
    x += point("StepCommand", 18, "true", true, "<Automation/>");
    x += point("SetPointCommand", 19, "false", true,
               "<Digital" + kHaspel + " OneState=\"Close\"><BCD NumDigits=\"3\"/>"
               "<AlarmCriterion DataTxFailureTmo=\"5\" MaxVarPerc=\"10\"><Pulse PulseDur=\"200\"/>"
               "</AlarmCriterion></Digital>");
    x += point("SetPointCommandScaled", 20, "false", true, "<Automation/>");
    x += point("SetPointCommandFloat", 21, "false", true, "<Automation/>");
    x += point("BitstringCommand", 22, "false", true,
               "<Local" + kHaspel + " NumBits=\"16\" OneState=\"Close\"><ValidationCriterion>"
               "<Pulse PulseDur=\"200\"/></ValidationCriterion></Local>");
    x += point("BitstringCommand", 23, "true", true, "<Local" + kHaspel + "/>");
    // 102 := (101 + 103) ; and 103 := ~(101) ; over the single and double points.
    x += "<BooleanExpressions><Expression Index=\"1\" Expression=\"102 := (101 + 103) ;\"/>"
         "<Expression Index=\"2\" Expression=\"103 := ~(101) ;\"/></BooleanExpressions>"
         "</Rtu>\n";
    return x;
}

// ---- a plant with serial cards in several racks, its centres and its date ----

// The XML namespace of the serial cards' elements.
const char *kSkNamespace = "xmlns:skElkan=\"urn:vrno:rtu-configuration:skElkan\"";

// An IEC 101 master card with two lines, each with two remotes; every remote has its sub-RTU
// transfer intervals. Remote addresses are id * 10 + 1 .. 4.
std::string iecMasterCard(const char *type, int id, int rack, int slot)
{
    const std::string i = std::to_string(id);
    const auto remote = [&](int n) {
        const std::string a = std::to_string(id * 10 + n);
        // The first remote of a card carries the fields the image conversion does not write;
        // the first of the first card a common address other than its link address.
        const std::string commAddr = " CommAddr=\"" + (id == 3 && n == 1 ? "77" : a) + "\"";
        return "<skElkan:Remote LinkAddress=\"" + a + "\"" + commAddr +
               (n == 1 ? "@retry@@id@" : " RemoteID=\"" + std::to_string(n) + "\"") +
               " Routing=\"GatewayWithSubRtus\"><skElkan:FileTransferTarn>"
               "<skElkan:CenterA IecIntervalStart=\"" + a + "00\" IecIntervalEnd=\"" + a +
               "99\" CommonAddres=\"" + a + "\"/><skElkan:CenterB IecIntervalStart=\"1\" "
               "IecIntervalEnd=\"2\" CommonAddres=\"3\"/><skElkan:CenterC IecIntervalStart=\"4\" "
               "IecIntervalEnd=\"5\" CommonAddres=\"6\"/><skElkan:SubRtu IecIntervalStart=\"" + a +
               "0\" IecIntervalEnd=\"" + a + "9\" CommonAddres=\"" + a +
               "\"/></skElkan:FileTransferTarn></skElkan:Remote>";
    };
    const auto line = [&](int n, const std::string &remotes) {
        return "<skElkan:Protocol LineID=\"" + std::to_string(n) +
               "\" xsi:type=\"skElkan:IEC870_5_101_MASTER\" ComInterface=\"RS485\" Port=\"" +
               (n == 1 ? "B" : "C") + "\" Baud=\"9600\" Parity=\"Even\" StopBits=\"1\">"
               "<skElkan:IEC10XParms DataLinkProcedure=\"Balanced\" LinkAddrLen=\"1\" "
               "DirectionBit=\"0\" CommAddrLen=\"2\" ObjAddrLen=\"3\" CauseLen=\"1\" "
               "PollingCycle=\"2.5\" GI_ActTerm_Tmo=\"30\"/>"
               "<skElkan:ModemParms FixedCarrier=\"true\" "
               "LineType=\"Leased\" NumOfRetry=\"3\" Re_Tx_Tout=\"20\" Rx_Tx_Delay=\"5\" "
               "Tx_Rx_Delay=\"6\"/><skElkan:Remotes>" + remotes +
               "</skElkan:Remotes></skElkan:Protocol>";
    };
    return "<Card xsi:type=\"" + std::string(type) + "\" CardID=\"" + i + "\" Subrack=\"" +
           std::to_string(rack) + "\" Slot=\"" + std::to_string(slot) + "\"><ServiceCommand/>"
           "<skElkan:LineConfiguration>" + line(1, remote(1) + remote(2)) +
           line(2, remote(3) + remote(4)) + "</skElkan:LineConfiguration></Card>";
}

// A point served by remote n of the card.
std::string serialPoint(const std::string &type, int id, int card, int n, int index)
{
    const std::string a = std::to_string(card * 10 + n);
    return "<Point xsi:type=\"" + type + "\" ID=\"" + std::to_string(id) + "\" Descr=\"S" +
           std::to_string(id) + "\" Wtt=\"false\">" + monitorCentres(700 + id) +
           "<Serial CardID=\"" + std::to_string(card) + "\" LineID=\"" + (n <= 2 ? "1" : "2") +
           "\" LinkAddress=\"" + a + "\" CommAddr=\"" + a + "\" PointIndex_1=\"" +
           std::to_string(index) + "\"/></Point>";
}

std::string keptPlant()
{
    std::string x = everyKind();
    x.replace(x.find("<Rtu ") + 5, 0, std::string(kSkNamespace) + " ");
    // The plant's date, its GPS synchronisation and printer.
    x.replace(x.find("<Ident Plant=\"Every kind\"/><GeneralParms><StructuredAddress/>"
                     "</GeneralParms><Authentication/>"),
              std::string("<Ident Plant=\"Every kind\"/><GeneralParms><StructuredAddress/>"
                          "</GeneralParms><Authentication/>").size(),
              "<Ident Plant=\"Kept Sud\" CreationDate=\"2026-12-18\" Author=\"Ada\"/>"
              "<GeneralParms LocalScada=\"A\" TimeZone=\"1.5\"><StructuredAddress>"
              "<StructAdd TypeSA=\"SPT\" ValueSA=\"8\"/></StructuredAddress>"
              "<Printer Columns=\"132\"/><Pemko TimeSync=\"Gps\" CellGPSSyncronism=\"true\"/>"
              "<CpuRedundancy Tmo=\"2500\"/></GeneralParms>"
              "<CSVParms><CreationDate Day=\"18\" Month=\"12\" Year=\"2026\" Hour=\"14\" "
              "Minutes=\"3\" Seconds=\"27\"/><CSVName Name=\"Kept\"/></CSVParms>"
              "<Authentication><USER1 UserName=\"admin\" Password=\"pw1\" Level=\"Privileged\"/>"
              "</Authentication>");
    // Centre A over IEC 104, B declared without protocol, C not configured.
    const std::string declared =
        "<Center Center=\"A\"/><Center Center=\"B\"/><Center Center=\"C\"/>";
    x.replace(x.find(declared), declared.size(),
              "<Center Center=\"A\"@centre@><Prot104 IPAddress1=\"10.0.0.1\" CommAddr=\"300\" "
              "CommAddrLen=\"2\" ObjAddrLen=\"3\" OrigAddrUsed=\"true\" CPUSlaveChClose=\"true\" "
              "t0=\"30\" t1=\"15\" t2=\"10\" t3=\"20\" k=\"12\" w=\"8\"><PPPParms Port=\"ETH\">"
              "<Login Password=\"pw\" User=\"eth\"/></PPPParms></Prot104></Center>"
              "<Center Center=\"B\"/>");
    // A second CPU, an analog input card, and IEC master cards in the main rack and in two
    // extension racks.
    const std::string cards =
        "<Card xsi:type=\"CardIlvar\" CardID=\"100\" Subrack=\"0\" Slot=\"8\"/>"
        "<Card xsi:type=\"CardRostig\" CardID=\"2\" Subrack=\"0\" Slot=\"3\"/>" +
        iecMasterCard("CardElkan_101", 3, 0, 4) + iecMasterCard("CardElkan_101", 4, 1, 2) +
        iecMasterCard("CardElkan_101", 5, 2, 9);
    x.replace(x.find("<Point "), 0, cards);
    // Measured values with thresholds and hysteresis, analog and digital; points on the
    // remotes of both lines of each card.
    std::string points =
        point("MeasureValue", 30, "false", false,
              "<Analog CardID=\"2\" Pin=\"LL\" Conn=\"A\" FondoScala=\"4-20mA\" Isteresi=\"20\" "
              "SogliaHH=\"90\" SogliaH=\"80\" SogliaL=\"20\" SogliaLL=\"10\" AlarmFilter=\"1\" "
              "DataRed=\"50\" SupZeroVal=\"1\" GruppoSogliaH=\"2\" GruppoSogliaL=\"3\" "
              "EventGenCentA=\"Both\" LocalLog=\"Alarm\"/>",
              " Scaled=\"true\" Bipolar=\"false\" TechUnitDescr=\"A\" FsSup=\"100.0@scale@\" "
              "FsInf=\"0.0\" "
              "NumCifreInt=\"3\" NumCifreDec=\"1\"");
    points += point("MeasureValue", 31, "true", false,
                    "<Analog CardID=\"2\" Pin=\"JJ\" Conn=\"A\" FondoScala=\"10V\"@zero@/>");
    points += point("MeasureValue", 32, "false", false,
                    "<Digital" + kHaspel + " Isteresi=\"30\" SogliaHH=\"95.5\" SogliaL=\"12.3\" "
                    "OneInputState=\"Close\" BumplessFilter=\"20\"><Gray NumBits=\"12\"/>"
                    "</Digital>");
    int id = 40;
    for (int card = 3; card <= 5; ++card)
        for (int n = 1; n <= 4; ++n) {
            points += serialPoint("SinglePoint", id, card, n, 1000 + id);
            points += serialPoint("MeasureValue", id + 1, card, n, 2000 + id);
            id += 2;
        }
    x.replace(x.find("<BooleanExpressions>"), 0, points);
    // File transfer towards the centres, naming points by their IDs.
    x.replace(x.find("</Rtu>"), 0,
              "<FileTransfer InterFrameTime=\"5\" OverWriteEnable=\"true\" LenOfSect=\"1024\" "
              "LenOfSegm=\"256\"><FTParms Center=\"A\" TranspIndex=\"1\" ComTradeIndex=\"2\">"
              "<Transparent CommAddress=\"7\" IecStart=\"100\" IecEnd=\"200\" RAR=\"true\"/>"
              "<Rce CommAddress=\"8\" IecStart=\"300\" IecEnd=\"400\" MaxEvents=\"5\" "
              "TmoPosTrigger=\"6\" TmoMaxReg=\"7\" RAR=\"false\"/><RceElkan CommAddress=\"9\" "
              "IecStart=\"500\" IecEnd=\"600\" RAR=\"true\"/></FTParms></FileTransfer>"
              "<DataSet><Buffered DataSetIndex=\"1\" BackScanTime=\"25\"/>"
              "<UnBuffered DataSetIndex=\"4\" CyclicInterval=\"60\"/></DataSet>");
    return x;
}

// What the XML conversion stores and the image conversion does not write back: the text that
// puts it into the configuration at its marker, and the marker's text without it.
struct NotWrittenBack
{
    const char *marker;
    const char *text, *without;
    const char *why;
};

const NotWrittenBack kNotWrittenBack[] = {
    {"@retry@", " RetryTmo=\"3\" TelNum=\"0612\"", "",
     "a remote station record is read only up to its common addresses (byte 31)"},
    {"@id@", " RemoteID=\"9\"", " RemoteID=\"1\"",
     "RemoteID is written as the remote's place among the card's remote records"},
    {"@centre@", " EndOfInit=\"LinkUp\" TimeTagInterval=\"7\"", "",
     "a Center is written with its IEC 104 settings only, no answer options or intervals"},
    {"@zero@", " SupZeroVal=\"20\"", "", "zero suppression is written up to 12.7 %"},
    {"@scale@", "25", "", "the ends of scale are written with one decimal"},
};

// The configuration with the rows' texts at their markers, and the other markers' texts
// without them.
std::string withRows(std::string x, const std::vector<const NotWrittenBack *> &rows)
{
    for (const NotWrittenBack &row : kNotWrittenBack) {
        const bool with = std::find(rows.begin(), rows.end(), &row) != rows.end();
        for (std::size_t at; (at = x.find(row.marker)) != std::string::npos;)
            x.replace(at, std::strlen(row.marker), with ? row.text : row.without);
    }
    return x;
}

} // namespace

// Sub-RTU transfer intervals of IEC master cards in three racks with remotes on two lines each,
// points on every remote, thresholds and hysteresis, the three centres (one never configured,
// so without protocol, as one declared without a protocol child),
// the plant's GPS synchronisation and CSV date: the second image is the first, byte for byte,
// but for the fields the image conversion does not write back, each found by converting the
// configuration with and without it.
TEST(ImageRoundTrip, APlantWithSerialCardsInSeveralRacksGivesTheSameImage)
{
    const std::string plant = keptPlant();
    std::vector<std::string> notices;
    const ImageBytes plain = xmlToImage(withRows(plant, {}), notices);
    ASSERT_FALSE(plain.empty()) << ::testing::PrintToString(notices);
    std::vector<bool> unwritten(plain.size());
    std::vector<const NotWrittenBack *> all;
    for (const NotWrittenBack &row : kNotWrittenBack) {
        SCOPED_TRACE(row.why);
        const ImageBytes with = xmlToImage(withRows(plant, {&row}), notices);
        ASSERT_EQ(with.size(), plain.size()) << ::testing::PrintToString(notices);
        bool stored = false;
        // The CRC differs with any field.
        for (std::size_t i = 0; i + 2 < plain.size(); ++i)
            if (with[i] != plain[i])
                unwritten[i] = stored = true;
        EXPECT_TRUE(stored) << "the XML conversion stores the field";
        all.push_back(&row);
    }

    const std::vector<std::pair<std::string, std::vector<const NotWrittenBack *>>> sources = {
        {"without the fields", {}}, {"with them", all}};
    for (const auto &[name, rows] : sources) {
        SCOPED_TRACE(name);
        notices.clear();
        const ImageBytes first = xmlToImage(withRows(plant, rows), notices);
        ASSERT_FALSE(first.empty()) << ::testing::PrintToString(notices);
        const std::string xml = imageToXml(first);
        ASSERT_FALSE(xml.empty());
        for (const char *text : {"Year=\"2026\"", "<Us ", "<skElkan:FileTransferXSC>",
                                 "<Center Center=\"C\"/>", "Plant=\"Kept Sud\""})
            EXPECT_NE(xml.find(text), std::string::npos) << text;
        const ImageBytes second = xmlToImage(xml, notices);
        EXPECT_EQ(notices, std::vector<std::string>{});
        ASSERT_EQ(second.size(), first.size()) << "\n" << xml;
        for (std::size_t i = 0; i + 2 < first.size(); ++i) {
            if (rows.empty() || !unwritten[i]) {
                ASSERT_EQ(int(second[i]), int(first[i])) << "image byte " << i << "\n" << xml;
            }
        }
        if (rows.empty()) {
            EXPECT_EQ(second, first) << "the CRC too";
        }
    }
}

TEST(ImageRoundTrip, EveryPointAndCommandKindTriggersAndExpressionsGiveTheSameImage)
{
    expectSameImageBack(everyKind().c_str(),
                        {"xsi:type=\"SetPointCommandFloat\"", "TriggerOpen=\"true\"",
                         "PointID=\"104\"", "Expression=\"102 := (101 + 103) ;\""});
}

TEST(ImageRoundTrip, CentresAndDataSetsGiveTheSameImage)
{
    std::vector<std::string> notices;
    const ImageBytes first = xmlToImage(kPlantWide, notices);
    ASSERT_FALSE(first.empty()) << ::testing::PrintToString(notices);
    const std::string xml = imageToXml(first);
    ASSERT_FALSE(xml.empty());
    // What the first image carries comes back as elements.
    for (const char *text : {"IPAddress5=\"10.0.0.5\"", "Password=\"ppp-secret\"", "Port=\"ETH\"",
"CyclicInterval=\"60\"", "Priority=\"7\""})
        EXPECT_NE(xml.find(text), std::string::npos) << text;
    const ImageBytes second = xmlToImage(xml, notices);
    ASSERT_FALSE(second.empty()) << ::testing::PrintToString(notices);
    ASSERT_EQ(second.size(), first.size()) << ::testing::PrintToString(notices) << "\n" << xml;
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(int(second[i]), int(first[i])) << "image byte " << i;
}

// Negative 32-bit centre and file-transfer values (all their bits set, the sign bit alone)
// come back as they were stored.
TEST(ImageRoundTrip, ThirtyTwoBitCentreAndTransferValuesWithTheirTopBitSet)
{
    std::string x = kPlantWide;
    x.replace(x.find("CommAddr=\"300\""), std::strlen("CommAddr=\"300\""),
              "CommAddr=\"-1\"");
    x.replace(x.find("t0=\"30\""), std::strlen("t0=\"30\""), "t0=\"-2147483648\"");
    x.replace(x.find("<DataSet>"), 0,
              "<FileTransfer InterFrameTime=\"-10\" LenOfSect=\"-2\" OverWriteEnable=\"false\">"
              "<FTParms Center=\"A\" ComTradeIndex=\"1\"><Transparent IecStart=\"-5\" "
              "IecEnd=\"-1\" RAR=\"false\"/><Rce MaxEvents=\"-3\" TmoMaxReg=\"-7\" "
              "RAR=\"true\"/><RceElkan IecEnd=\"-2147483647\" RAR=\"false\"/></FTParms>"
              "</FileTransfer>");
    expectSameImageBack(x.c_str(), {"CommAddr=\"-1\"", "InterFrameTime=\"-10\"",
                                    "MaxEvents=\"-3\""});
}

// An unbuffered data set whose cyclic interval is 0 keeps its index, and the point that
// belongs to it keeps its data set.
TEST(ImageRoundTrip, AnUnbufferedDataSetWithoutIntervalKeepsItsIndex)
{
    std::string x = kPlantWide;
    const std::string set = "<UnBuffered DataSetIndex=\"4\" CyclicInterval=\"60\"/>";
    x.replace(x.find(set), set.size(), "<UnBuffered DataSetIndex=\"4\" CyclicInterval=\"0\"/>");
    const std::string point = "<Point xsi:type=\"SinglePoint\" ID=\"1\" Wtt=\"false\">";
    x.replace(x.find(point) + point.size(), 0,
              "<Treatment Center=\"A\" IECIndex=\"10\" CommonAddress=\"1\" Event=\"true\" "
              "Spont=\"true\" DataSetIndex=\"4\" DataSet=\"UnBuffered\"/>");
    expectSameImageBack(x.c_str(), {"<UnBuffered CyclicInterval=\"0\" DataSetIndex=\"4\"/>"});
}
