// XML -> image (the XML conversion) -> XML (the image conversion) -> image: the second image is
// the first, byte for byte, for the centres and data sets. File transfer is left out: the image
// conversion writes it only when a centre has a transfer index, and the XML conversion does not
// yet turn the indexes' point IDs into point numbers (they reach the image as 0).
#include "treebridge/image2xml/ImageToDocument.h"
#include "treebridge/xml2image/Converter.h"

#include "platform/core/Notice.h"
#include "platform/xml/Xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    if (treebridge::ConvertXmlToImage((dir / "plant.xml").string()) == 1) {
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

} // namespace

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
