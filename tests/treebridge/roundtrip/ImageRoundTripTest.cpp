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
    "<Point xsi:type=\"SinglePoint\" Wtt=\"false\"/>"
    "<DataSet><Buffered DataSetIndex=\"1\" BackScanTime=\"25\"/><Buffered DataSetIndex=\"2\"/>"
    "<BufferedWithPriority DataSetIndex=\"3\" BackScanTime=\"5\" Priority=\"7\"/>"
    "<UnBuffered DataSetIndex=\"4\" CyclicInterval=\"60\"/></DataSet>"
    "</Rtu>\n";

} // namespace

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
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(int(second[i]), int(first[i])) << "image byte " << i;
}
