// A configuration converted into an image by the XML conversion and back by the image
// conversion gives the same plant, card and serial card elements, compared as XML structure
// (element names in order, attributes as sets).
#include "treebridge/Exports.h"
#include "treebridge/image2xml/ImageToDocument.h"
#include "treebridge/xml2image/Converter.h"

#include "platform/core/Notice.h"
#include "platform/xml/Xml.h"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

using platform::xml::DOMElement;

// Name, sorted attributes and children of the element, in one text.
std::string structure(const DOMElement *e)
{
    std::vector<std::string> attributes;
    const xercesc::DOMNamedNodeMap *map = e->getAttributes();
    for (XMLSize_t i = 0; i < map->getLength(); ++i) {
        const std::string name = platform::xml::toUtf8(map->item(i)->getNodeName());
        if (name.rfind("xmlns", 0) != 0)
            attributes.push_back(name + "=" + platform::xml::toUtf8(map->item(i)->getNodeValue()));
    }
    std::sort(attributes.begin(), attributes.end());
    std::string out = platform::xml::toUtf8(e->getLocalName() ? e->getLocalName() : e->getTagName());
    out += "[";
    for (const std::string &a : attributes)
        out += a + " ";
    out += "]";
    for (auto *c = platform::xml::firstChildElement(e); c; c = platform::xml::nextSiblingElement(c))
        out += "(" + structure(c) + ")";
    return out;
}

// The structures of the root's children with those names, in document order.
std::vector<std::string> elements(const DOMElement *root, const std::vector<std::string> &names)
{
    std::vector<std::string> out;
    for (auto *c = platform::xml::firstChildElement(root); c; c = platform::xml::nextSiblingElement(c))
        if (std::find(names.begin(), names.end(), platform::xml::nodeName(c)) != names.end())
            out.push_back(structure(c));
    return out;
}

// What both directions write: the plant parameters in the image conversion's own forms (texts
// without trailing blanks, a two-digit year, every user), and cards numbered as the image
// conversion numbers them (CPU first, then the card list in order).
const char *kConfiguration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:skElkan=\"urn:vrno:rtu-configuration:skElkan\">"
    "<Ident Plant=\"Cabina Nord\" Owner=\"Enel\" Serial=\"SN-0042\" Place=\"Lago\" "
    "CreationDate=\"2026-12-18\" Author=\"Ada\" NominalVoltage=\"132kV\"/>"
    "<GeneralParms AmendmentVer=\"2\" LocalScada=\"B\" TrendDest=\"None\" NetworkFreq=\"60Hz\" "
    "SyncLoseInterval=\"300\" TimeZone=\"1.5\" PwSupplyRedundancy=\"1:2\" MeasCiclicSend=\"61\" "
    "SpontOnInit=\"true\" IdentType=\"Line_CA_IOA\" AutoCommDeselect=\"45\">"
    "<StructuredAddress><StructAdd TypeSA=\"SPT\" ValueSA=\"8\"/>"
    "<StructAdd TypeSA=\"CommAdd\" ValueSA=\"3\"/></StructuredAddress>"
    "<Printer Columns=\"132\"/><CpuRedundancy Tmo=\"2500\"/></GeneralParms>"
    "<CSVParms><CreationDate Day=\"14\" Year=\"26\" Month=\"12\" Minutes=\"3\" Hour=\"14\" "
    "Seconds=\"27\"/><CSVName Name=\"Not_Imported\"/></CSVParms>"
    "<Authentication>"
    "<USER1 UserName=\"admin\" Password=\"pw1\" Level=\"Privileged\"/>"
    "<USER2 UserName=\"operatore\" Password=\"segreto\" Level=\"Normal\"/>"
    "<USER3 UserName=\"\" Password=\"\" Level=\"Normal\"/></Authentication>"
    "<LocalIPAddrsUC1><PortA IPAddr=\"10.0.0.1\" NetMask=\"255.255.255.0\" "
    "GtwIP=\"10.0.0.254\" IPCP=\"true\"/><Ethernet IPAddr=\"192.168.1.5\" "
    "NetMask=\"255.255.0.0\" GtwIP=\"192.168.1.1\"/></LocalIPAddrsUC1>"
    "<LocalIPAddrsUC2><PortB IPAddr=\"10.0.1.2\" NetMask=\"255.0.0.0\" GtwIP=\"10.0.1.254\" "
    "IPCP=\"false\"/></LocalIPAddrsUC2>"
    "<PrinterPort Baud=\"9600\" Parity=\"Even\" StopBits=\"1\" NumDataBit=\"8\"/>"
    "<GPSPort Baud=\"4800\" Parity=\"None\" StopBits=\"2\" NumDataBit=\"7\"/>"
    // CpuRedundancy: a second CPU card.
    "<Card xsi:type=\"CardIlvar\" CardID=\"0\" Subrack=\"0\" Slot=\"7\"/>"
    "<Card xsi:type=\"CardIlvar\" CardID=\"1\" Subrack=\"0\" Slot=\"8\"/>"
    "<Card xsi:type=\"CardHaspel\" CardID=\"2\" Subrack=\"0\" Slot=\"2\"/>"
    "<Card xsi:type=\"CardVelmar1Pole\" CardID=\"3\" Subrack=\"1\" Slot=\"13\" ImpMeasure=\"300\"/>"
    "<Card xsi:type=\"CardZamrel\" CardID=\"4\" Subrack=\"2\" Slot=\"1\" ContactsCheck=\"true\" "
    "ExpansionAvailable=\"true\" Filter50Hz=\"false\"><MovingDevCrit InputNum=\"4\">"
    "<Pulse MinPulseDuration=\"9\" RestState=\"Close\"/></MovingDevCrit></Card>"
    "<Card xsi:type=\"CardDunsel\" CardID=\"5\" Subrack=\"0\" Slot=\"6\"/>"
    // A serial card with a leased, a dial-up and an IEC 104 line, each in the forms the image
    // conversion writes (every parameter present, LineID = line number, 104 port "ETH", a
    // Remotes element under every line, also one without remotes).
    "<Card xsi:type=\"CardElkan_101\" CardID=\"6\" Subrack=\"0\" Slot=\"4\"><ServiceCommand/>"
    "<skElkan:LineConfiguration>"
    "<skElkan:Protocol LineID=\"1\" xsi:type=\"skElkan:IEC870_5_101_MASTER\" ComInterface=\"RS485\" "
    "Port=\"B\" Baud=\"9600\" Parity=\"Even\" StopBits=\"1\">"
    "<skElkan:IEC10XParms DataLinkProcedure=\"Balanced\" LinkAddrLen=\"1\" DirectionBit=\"0\" "
    "CommAddrLen=\"2\" ObjAddrLen=\"3\" CauseLen=\"1\" PollingCycle=\"2.5\" GI_ActTerm_Tmo=\"30\"/>"
    "<skElkan:ModemParms FixedCarrier=\"true\" LineType=\"Leased\" NumOfRetry=\"3\" "
    "Re_Tx_Tout=\"20\" Rx_Tx_Delay=\"5\" Tx_Rx_Delay=\"6\"/><skElkan:Remotes/></skElkan:Protocol>"
    "<skElkan:Protocol LineID=\"2\" xsi:type=\"skElkan:IEC870_5_101_MASTER_PSTN\" "
    "ComInterface=\"RS232\" Port=\"C\" Baud=\"1200\" Parity=\"Odd\" StopBits=\"2\">"
    "<skElkan:IEC10XParms DataLinkProcedure=\"Unbalanced\" LinkAddrLen=\"2\" DirectionBit=\"1\" "
    "CommAddrLen=\"1\" ObjAddrLen=\"2\" CauseLen=\"2\" PollingCycle=\"10.0\" GI_ActTerm_Tmo=\"0\"/>"
    "<skElkan:ModemParms FixedCarrier=\"false\" LineType=\"GSM\" NumOfRetry=\"2\" "
    "Re_Tx_Tout=\"10\" Rx_Tx_Delay=\"1\" Tx_Rx_Delay=\"2\"/>"
    "<skElkan:PSTNParms DCDPresent=\"true\" RetryDelay=\"30\" MaxRetry=\"4\" TmaxConn=\"90\" "
    "HangUp_Tout=\"15\" InitString=\"ATZ\" DialString=\"ATDT0612\" HangUp_Mode=\"1\" "
    "SecurityProcFlag=\"1\" SecurityProc=\"KEY\" DiagPollCycle=\"60\"/><skElkan:Remotes/>"
    "</skElkan:Protocol>"
    "<skElkan:Protocol LineID=\"3\" xsi:type=\"skElkan:IEC870_5_104_MASTER\" Port=\"ETH\">"
    "<skElkan:Protocol104 CauseLen=\"2\" CommAddr=\"2\" GI_ActTerm_Tmo=\"60\" k=\"12\" t0=\"30\" "
    "t1=\"15\" t2=\"10\" t3=\"20\" w=\"8\" OrigAddrUsed=\"true\" ObjAddrLen=\"3\" "
    "LocalIP=\"10.1.2.3\"/><skElkan:Remotes/></skElkan:Protocol>"
    "</skElkan:LineConfiguration></Card>"
    "<Point xsi:type=\"SinglePoint\" Wtt=\"false\"/>"
    "</Rtu>\n";

const std::vector<std::string> kCompared = {
    "Ident",           "GeneralParms", "CSVParms", "Authentication", "LocalIPAddrsUC1",
    "LocalIPAddrsUC2", "PrinterPort",  "GPSPort",  "Card"};

// A fresh folder, made current (the conversions write "provaupl.bin" into the current folder),
// with the notices the conversions give; the previous folder is current again after leave() or
// at the end, when the folder goes.
class ConversionFolder
{
public:
    ConversionFolder()
    {
        char pattern[] = "/tmp/roundtrip-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temporary folder");
        m_dir = pattern;
        std::filesystem::current_path(m_dir);
    }
    ~ConversionFolder()
    {
        leave();
        std::filesystem::remove_all(m_dir);
    }
    void leave() { std::filesystem::current_path(m_previous); }
    const std::filesystem::path &dir() const { return m_dir; }
    std::vector<std::uint8_t> bytes(const char *name) const
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    }

    std::vector<std::string> notices;

private:
    std::filesystem::path m_previous = std::filesystem::current_path();
    std::filesystem::path m_dir;
    platform::NoticeEdge m_edge{[this](const platform::Notice &n) {
        notices.push_back(n.text);
        return false;
    }};
};

} // namespace

TEST(RoundTrip, PlantAndCardElementsComeBackAsTheyWere)
{
    ConversionFolder folder;
    std::ofstream(folder.dir() / "plant.xml", std::ios::binary) << kConfiguration;
    const int converted = treebridge::ConvertXmlToImage((folder.dir() / "plant.xml").string());
    const std::vector<std::uint8_t> image = folder.bytes("provaupl.bin");
    ASSERT_EQ(converted, 1) << ::testing::PrintToString(folder.notices);

    platform::xml::XmlPlatform xml;
    const auto back = image2xml::ImageToDocument("", image, "provaupl.bin");
    ASSERT_TRUE(back) << ::testing::PrintToString(folder.notices);
    const platform::xml::XmlDocument source = platform::xml::XmlDocument::parse(kConfiguration);
    ASSERT_TRUE(source.ok());
    const platform::xml::XmlDocument written =
        platform::xml::XmlDocument::parse(platform::xml::serializeDocument(*back));
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(elements(written.root(), kCompared), elements(source.root(), kCompared));
}

TEST(RoundTrip, Bin2XmlWritesTheXmlBesideTheImageOrNothing)
{
    ConversionFolder folder;
    const std::filesystem::path &dir = folder.dir();
    std::vector<std::string> &notices = folder.notices;
    std::ofstream(dir / "plant.xml", std::ios::binary) << kConfiguration;
    ASSERT_EQ(Xml2Bin((dir / "plant.xml").string().c_str()), 1) << ::testing::PrintToString(notices);
    std::filesystem::rename(dir / "provaupl.bin", dir / "nord.bin");
    folder.leave();

    EXPECT_EQ(Bin2Xml((dir / "nord.bin").string().c_str()), 1) << ::testing::PrintToString(notices);
    const platform::xml::XmlDocument back =
        platform::xml::XmlDocument::parseFile((dir / "nord.xml").string());
    ASSERT_TRUE(back.ok()) << back.firstError();
    const platform::xml::XmlDocument source = platform::xml::XmlDocument::parse(kConfiguration);
    EXPECT_EQ(elements(back.root(), kCompared), elements(source.root(), kCompared));
    EXPECT_EQ(platform::xml::attribute(back.root(), u"xsi:schemaLocation"),
              "urn:vrno:rtu-configuration ");

    notices.clear();
    EXPECT_EQ(Bin2Xml((dir / "none.bin").string().c_str()), -1);
    EXPECT_EQ(notices, std::vector<std::string>{"The image " + (dir / "none.bin").string() +
                                                " cannot be opened."});
    EXPECT_FALSE(std::filesystem::exists(dir / "none.xml"));
    EXPECT_EQ(Bin2Xml(nullptr), -1);
}

namespace {

// The middle of the XML values a field stores as v (truncated toward zero): a text the XML
// conversion stores as v for certain.
std::string storing(double inLow, double inHigh, long long outLow, long long outHigh, long long v)
{
    const double step = (inHigh - inLow) / double(outHigh - outLow);
    char text[64];
    std::snprintf(text, sizeof text, "%.7f",
                  inLow + (double(v - outLow) + (v < 0 ? -0.5 : 0.5)) * step);
    return text;
}
std::string percentWord(long long v) { return storing(0, 100, 0, 65535, v); }
std::string filterWord(long long v) { return storing(0.1, 255, 0, 25500, v); }

// The big-endian words at offset at of the records of an image, by table kind and input code
// (byte 42), in record order.
std::vector<unsigned> wordsOf(const std::vector<std::uint8_t> &b, int kind, int input,
                              std::size_t at)
{
    const auto u16 = [&](std::size_t i) { return unsigned(b.at(i) << 8 | b.at(i + 1)); };
    std::vector<unsigned> words;
    std::size_t table = 3015 + 2194;
    for (unsigned entry = 0, entries = u16(221); entry < entries; ++entry) {
        const unsigned size = u16(table + 1), count = u16(table + 3);
        for (unsigned i = 0; i < count; ++i) {
            const std::size_t record = table + 5 + std::size_t(i) * size;
            if (b.at(table) == kind && b.at(record + 42) == input)
                words.push_back(u16(record + at));
        }
        table += 5 + std::size_t(count) * size;
    }
    return words;
}

} // namespace

// Measured values and step positions whose word fields hold values finer than one decimal of
// their scale, up to zero suppression's 12.7 %: Bin2Xml, then Xml2Bin on what it wrote, gives
// the image back byte for byte.
TEST(RoundTrip, WordFieldsOfMeasuredValuesAndStepPositionsComeBackThroughTheExports)
{
    std::vector<unsigned> values;
    for (unsigned v = 1; v <= 60; ++v)
        values.push_back(v);
    for (unsigned v : {2549u, 7647u, 8318u, 8319u, 8320u, 8321u, 8322u, 10198u, 32767u, 32768u,
                       65534u, 65535u})
        values.push_back(v);
    for (unsigned v = 61; v < 65535; v += 211)
        values.push_back(v);
    std::vector<unsigned> zeroSuppression;
    for (unsigned v : values)
        zeroSuppression.push_back((v - 1) % 8322 + 1); // at most 12.7 %

    std::string points;
    int id = 1;
    const auto head = [&](const char *type, const char *wtt) {
        return std::string("<Point xsi:type=\"") + type + "\" ID=\"" + std::to_string(id++) +
               "\" Descr=\"W\" Wtt=\"" + wtt + "\" Scaled=\"false\" Bipolar=\"true\" "
               "TechUnitDescr=\"kV\" FsSup=\"10.0\" FsInf=\"-10.0\" NumCifreInt=\"3\" "
               "NumCifreDec=\"1\">";
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        const unsigned v = values[i];
        const long long signedWord = v < 32768 ? v : (long long)v - 65536;
        points += head("MeasureValue", "false") +
                  "<Analog CardID=\"2\" Pin=\"LL\" Conn=\"A\" FondoScala=\"10V\" Isteresi=\"20\" "
                  "DataRed=\"" + percentWord(v) + "\" AlarmFilter=\"" + filterWord(v) +
                  "\" SupZeroVal=\"" + percentWord(zeroSuppression[i]) + "\"/></Point>";
        // Time-tagged, in a table of its own: the two tables hold up to 65535 points each.
        points += head("MeasureValue", "true") +
                  "<Digital CardID=\"1\" Pin=\"C\" Conn=\"A\" OneInputState=\"Close\" "
                  "BumplessFilter=\"20\" DataRed=\"" + percentWord(v) + "\" AlarmFilter=\"" +
                  filterWord(v) + "\" Isteresi=\"" + storing(0, 100, -128, 127, signedWord) +
                  "\"><BCD NumDigits=\"4\"/></Digital></Point>";
        points += head("StepPosition", "false") +
                  "<Analog CardID=\"2\" Pin=\"JJ\" Conn=\"A\" FondoScala=\"20mA\" SupZeroVal=\"" +
                  percentWord(zeroSuppression[i]) + "\" MaxCountRange=\"33\"/></Point>";
    }
    const std::string configuration =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Ident Plant=\"Words\"/>"
        "<GeneralParms><StructuredAddress/></GeneralParms><Authentication/>"
        "<Center Center=\"A\"/><Center Center=\"B\"/><Center Center=\"C\"/>"
        "<Card xsi:type=\"CardIlvar\" CardID=\"0\" Subrack=\"0\" Slot=\"7\"/>"
        "<Card xsi:type=\"CardHaspel\" CardID=\"1\" Subrack=\"0\" Slot=\"2\"/>"
        "<Card xsi:type=\"CardRostig\" CardID=\"2\" Subrack=\"0\" Slot=\"3\"/>" +
        points + "</Rtu>\n";

    ConversionFolder folder;
    const std::filesystem::path &dir = folder.dir();
    const std::vector<std::string> &notices = folder.notices;
    std::ofstream(dir / "source.xml", std::ios::binary) << configuration;
    const int first = Xml2Bin((dir / "source.xml").string().c_str());
    std::filesystem::rename(dir / "provaupl.bin", dir / "words.bin");
    const int written = Bin2Xml((dir / "words.bin").string().c_str());
    const int second = Xml2Bin((dir / "words.xml").string().c_str());
    const std::vector<std::uint8_t> before = folder.bytes("words.bin");
    const std::vector<std::uint8_t> after = folder.bytes("provaupl.bin");
    std::ifstream xmlIn(dir / "words.xml", std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(xmlIn)),
                          std::istreambuf_iterator<char>());
    ASSERT_EQ(first, 1) << ::testing::PrintToString(notices);
    ASSERT_EQ(written, 1) << ::testing::PrintToString(notices);
    ASSERT_EQ(second, 1) << ::testing::PrintToString(notices);
    EXPECT_EQ(notices, std::vector<std::string>{});
    // 14 of 0..65535 is 0.0214 %: with one decimal it would be 0 %, no data reduction at all.
    EXPECT_NE(xml.find("DataRed=\"0.022\""), std::string::npos);

    // The first image holds the words the configuration names (kinds 3, 9, 4: measured values
    // without and with time tag, step positions; input codes 3 analog, 12 digital with time
    // tag, 5 analog step).
    const struct
    {
        const char *name;
        int kind, input;
        std::size_t at;
        const std::vector<unsigned> &words;
    } fields[] = {
        {"analog DataRed", 3, 3, 59, values},           {"analog AlarmFilter", 3, 3, 55, values},
        {"analog SupZeroVal", 3, 3, 57, zeroSuppression}, {"digital DataRed", 9, 12, 62, values},
        {"digital AlarmFilter", 9, 12, 60, values},     {"digital Isteresi", 9, 12, 58, values},
        {"step SupZeroVal", 4, 5, 49, zeroSuppression},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(wordsOf(before, f.kind, f.input, f.at), f.words);
        const std::vector<unsigned> back = wordsOf(after, f.kind, f.input, f.at);
        ASSERT_EQ(back.size(), f.words.size());
        int changed = 0;
        for (std::size_t i = 0; i < back.size(); ++i)
            if (back[i] != f.words[i] && ++changed <= 3)
                ADD_FAILURE() << f.words[i] << " comes back as " << back[i];
        EXPECT_EQ(changed, 0) << "of " << back.size() << " values";
    }
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the second image differs from the first";
}
