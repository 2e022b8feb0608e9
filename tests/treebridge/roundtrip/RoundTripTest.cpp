// A configuration converted into an image by the XML conversion and back by the image
// conversion gives the same plant, card and serial card elements, compared as XML structure
// (element names in order, attributes as sets).
#include "support/Xml2BinWithoutIdent.h"
#include "dbpush/link/EverySourceConfiguration.h"
#include "treebridge/Exports.h"
#include "treebridge/image2xml/ImageToDocument.h"
#include "treebridge/xml2image/Converter.h"

#include "platform/core/Notice.h"
#include "platform/xml/Xml.h"

#include "support/CommaLocale.h"
#include "support/Prerequisite.h"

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
    const int converted =
        support::convertAlsoWithoutIdent(treebridge::ConvertXmlToImage, folder.dir() / "plant.xml");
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
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent((dir / "plant.xml").string().c_str()), 1)
        << ::testing::PrintToString(notices);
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
    const int first = support::xml2BinAlsoWithoutIdent((dir / "source.xml").string().c_str());
    std::filesystem::rename(dir / "provaupl.bin", dir / "words.bin");
    const int written = Bin2Xml((dir / "words.bin").string().c_str());
    const int second = support::xml2BinAlsoWithoutIdent((dir / "words.xml").string().c_str());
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

namespace {

// Every field the image conversion writes with decimals: the ends of scale of measured values
// (scaled, bipolar, both) and of the floating set point, the percent and filter fields of
// analog and digital measured values and step positions (zero suppression past its 12.7 %
// too), the double point's transition filter and the pulse durations.
const char *kDecimalFields =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Ident Plant=\"Decimals\"/>"
    "<GeneralParms TimeZone=\"1.5\"><StructuredAddress/></GeneralParms><Authentication/>"
    "<Center Center=\"A\"/><Center Center=\"B\"/><Center Center=\"C\"/>"
    "<Card xsi:type=\"CardIlvar\" CardID=\"0\" Subrack=\"0\" Slot=\"7\"/>"
    "<Card xsi:type=\"CardHaspel\" CardID=\"1\" Subrack=\"0\" Slot=\"2\"/>"
    "<Card xsi:type=\"CardRostig\" CardID=\"2\" Subrack=\"0\" Slot=\"3\"/>"
    "<Point xsi:type=\"MeasureValue\" ID=\"1\" Descr=\"Analog\" Wtt=\"false\" Scaled=\"false\" "
    "Bipolar=\"true\" TechUnitDescr=\"kV\" FsSup=\"10.5\" FsInf=\"-3.8\" NumCifreInt=\"3\" "
    "NumCifreDec=\"1\"><Analog CardID=\"2\" Pin=\"LL\" Conn=\"A\" FondoScala=\"4-20mA\" "
    "Isteresi=\"200\" SogliaHH=\"80\" SogliaH=\"60\" SogliaL=\"40\" SogliaLL=\"20\" "
    "AlarmFilter=\"1.7\" DataRed=\"0.5\" SupZeroVal=\"1.3\"/></Point>"
    "<Point xsi:type=\"MeasureValue\" ID=\"2\" Descr=\"Scaled\" Wtt=\"true\" Scaled=\"true\" "
    "Bipolar=\"true\" TechUnitDescr=\"A\" FsSup=\"100.4\" FsInf=\"-20.2\" NumCifreInt=\"3\" "
    "NumCifreDec=\"1\"><Analog CardID=\"2\" Pin=\"JJ\" Conn=\"A\" FondoScala=\"10V\" "
    "SupZeroVal=\"20\"/></Point>"
    "<Point xsi:type=\"MeasureValue\" ID=\"3\" Descr=\"Digital\" Wtt=\"false\" Scaled=\"true\" "
    "Bipolar=\"false\" TechUnitDescr=\"MW\" FsSup=\"0.1\" FsInf=\"0.0\" NumCifreInt=\"3\" "
    "NumCifreDec=\"1\"><Digital CardID=\"1\" Pin=\"C\" Conn=\"A\" OneInputState=\"Close\" "
    "BumplessFilter=\"20\" Isteresi=\"40\" SogliaHH=\"100\" SogliaL=\"0\" "
    "AlarmFilter=\"12.5\" DataRed=\"7.7\"><Gray NumBits=\"12\"/></Digital></Point>"
    "<Point xsi:type=\"StepPosition\" ID=\"4\" Descr=\"Step\" Wtt=\"false\">"
    "<Analog CardID=\"2\" Pin=\"KK\" Conn=\"A\" FondoScala=\"20mA\" SupZeroVal=\"4.4\" "
    "MaxCountRange=\"33\"/></Point>"
    "<Point xsi:type=\"DoublePoint\" ID=\"5\" Descr=\"Double\" Wtt=\"false\">"
    "<Local CardID=\"1\" Pin=\"D\" Conn=\"A\" BumplessFilter=\"40\" RestState1=\"Close\" "
    "RestState2=\"Open\" TransSupFilt=\"3.0\"/></Point>"
    "<Point xsi:type=\"SetPointCommand\" ID=\"6\" Descr=\"Raise\" Wtt=\"false\">"
    "<UpDown CardID=\"1\" Pin=\"E\" Conn=\"A\" PulseDur=\"2.0\" AllarmIndex=\"5\" "
    "ExecutionIndex=\"5\"/></Point>"
    "<Point xsi:type=\"SetPointCommandFloat\" ID=\"7\" Descr=\"Float\" Wtt=\"false\" "
    "FsSup=\"3.8\" FsInf=\"-0.5\"/>"
    "<Point xsi:type=\"StepCommand\" ID=\"8\" Descr=\"Tap\" Wtt=\"false\">"
    "<Local CardID=\"1\" Pin=\"F\" Conn=\"A\" ShortPulseDur=\"1.0\" LongPulseDur=\"4.0\"/>"
    "</Point>"
    // Given a floating output code in the image below.
    "<Point xsi:type=\"SetPointCommand\" ID=\"9\" Descr=\"Floating\" Wtt=\"false\"/>"
    "</Rtu>\n";

std::string fileText(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

// A host whose locale writes a decimal comma (a Qt program takes it from the environment):
// Bin2Xml writes the bytes it writes in the C locale, and Xml2Bin reads every number of
// either XML as the C locale does.
TEST(RoundTrip, NumbersAreTheCLocalesUnderADecimalCommaLocale)
{
    ConversionFolder folder;
    const std::filesystem::path &dir = folder.dir();
    const std::vector<std::string> &notices = folder.notices;
    std::ofstream(dir / "source.xml", std::ios::binary) << kDecimalFields;
    const auto convert = [&](const char *xml, const char *image) {
        const int result = support::xml2BinAlsoWithoutIdent((dir / xml).string().c_str());
        if (result == 1)
            std::filesystem::rename(dir / "provaupl.bin", dir / image);
        return result;
    };
    ASSERT_EQ(convert("source.xml", "source.bin"), 1) << ::testing::PrintToString(notices);
    // The set point without an output gets the floating output code 25 and its ends of scale,
    // which only an image gives: BE floats 3.8 and -0.5 after the modality byte (64).
    std::vector<std::uint8_t> image = folder.bytes("source.bin");
    const auto u16 = [&](std::size_t i) { return std::size_t(image.at(i) << 8 | image.at(i + 1)); };
    bool patched = false;
    for (std::size_t table = 3015 + 2194, entry = 0; entry < u16(221); ++entry) {
        const std::size_t size = u16(table + 1), count = u16(table + 3);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t *r = image.data() + table + 5 + i * size;
            if (image[table] == 16 && r[41] == 0) {
                r[41] = 25;
                const std::uint8_t ends[] = {0x40, 0x73, 0x33, 0x33, 0xBF, 0x00, 0x00, 0x00};
                std::copy(std::begin(ends), std::end(ends), r + 65);
                patched = true;
            }
        }
        table += 5 + count * size;
    }
    ASSERT_TRUE(patched);
    for (const char *name : {"c.bin", "comma.bin"})
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char *>(image.data()), std::streamsize(image.size()));
    ASSERT_EQ(Bin2Xml((dir / "c.bin").string().c_str()), 1) << ::testing::PrintToString(notices);
    ASSERT_EQ(convert("c.xml", "c-again.bin"), 1) << ::testing::PrintToString(notices);
    {
        const support::CommaLocale comma;
        if (!comma.active())
            SKIP_UNLESS_CI() << "it_IT.UTF-8 is not installed";
        ASSERT_EQ(convert("source.xml", "comma-source.bin"), 1)
            << ::testing::PrintToString(notices);
        ASSERT_EQ(Bin2Xml((dir / "comma.bin").string().c_str()), 1)
            << ::testing::PrintToString(notices);
        ASSERT_EQ(convert("comma.xml", "comma-again.bin"), 1) << ::testing::PrintToString(notices);
    }
    EXPECT_EQ(notices, std::vector<std::string>{});

    const std::string written = fileText(dir / "c.xml");
    // The fields are there, each with its decimals, as worked out from the stored values.
    // Attributes in the order the document writes them.
    for (const char *text : {
             "TimeZone=\"1.5\"",
             "FsInf=\"-3.8\" FsSup=\"10.5\"",
             "AlarmFilter=\"1.7\" CardID=\"2\" Conn=\"A\" DataRed=\"0.5\"",
             "Isteresi=\"200.0\"",
             "SogliaH=\"60.0\" SogliaHH=\"80.0\" SogliaL=\"40.0\" SogliaLL=\"20.0\" "
             "SupZeroVal=\"1.3\"",
             "FsInf=\"0.0\" FsSup=\"0.1\"",
             "AlarmFilter=\"12.5\" BumplessFilter=\"20\" CardID=\"1\" Conn=\"A\" DataRed=\"7.7\" "
             "Isteresi=\"40.0\"",
             "SogliaHH=\"100.0\" SogliaL=\"0.0\"",
             "FsInf=\"-20.2\" FsSup=\"100.4\"",
             "SupZeroVal=\"12.7\"", // past its 12.7 %
             "SupZeroVal=\"4.4\"",
             "TransSupFilt=\"3.0\"",
             "PulseDur=\"2.0\"",
             "FsInf=\"-0.5\" FsSup=\"3.8\"",
             "LongPulseDur=\"4.0\" Pin=\"F\" ShortPulseDur=\"1.0\"",
         })
        EXPECT_NE(written.find(text), std::string::npos) << text << "\n" << written;
    EXPECT_EQ(fileText(dir / "comma.xml"), written);
    EXPECT_TRUE(folder.bytes("comma-source.bin") == folder.bytes("source.bin"));
    EXPECT_TRUE(folder.bytes("comma-again.bin") == folder.bytes("c-again.bin"));
}

namespace {

// Xml2Bin, then Bin2Xml of its image, then Xml2Bin of what Bin2Xml wrote; the XML Bin2Xml wrote
// in written. Each result must be 1.
struct ThereAndBack
{
    std::vector<std::uint8_t> first, second;
    std::string written;
};

ThereAndBack thereAndBack(const std::string &configuration)
{
    ConversionFolder folder;
    const std::filesystem::path &dir = folder.dir();
    std::ofstream(dir / "source.xml", std::ios::binary) << configuration;
    ThereAndBack r;
    EXPECT_EQ(support::xml2BinAlsoWithoutIdent((dir / "source.xml").string().c_str()), 1)
        << ::testing::PrintToString(folder.notices);
    r.first = folder.bytes("provaupl.bin");
    std::filesystem::rename(dir / "provaupl.bin", dir / "back.bin");
    EXPECT_EQ(Bin2Xml((dir / "back.bin").string().c_str()), 1)
        << ::testing::PrintToString(folder.notices);
    std::ifstream in(dir / "back.xml", std::ios::binary);
    r.written.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (r.written.empty())
        return r;
    EXPECT_EQ(support::xml2BinAlsoWithoutIdent((dir / "back.xml").string().c_str()), 1)
        << ::testing::PrintToString(folder.notices);
    r.second = folder.bytes("provaupl.bin");
    return r;
}

// The Point elements of the document with that xsi:type, each as its structure.
std::vector<std::string> pointsOfType(const std::string &xml, const std::string &type)
{
    const platform::xml::XmlDocument d = platform::xml::XmlDocument::parse(xml);
    std::vector<std::string> out;
    if (!d.ok())
        return out;
    for (auto *c = platform::xml::firstChildElement(d.root()); c;
         c = platform::xml::nextSiblingElement(c))
        if (platform::xml::nodeName(c) == "Point" &&
            platform::xml::attribute(c, u"xsi:type") == type)
            out.push_back(structure(c));
    return out;
}

// An IEC 101 master card with one remote and a scaled and a floating set point on its line: the
// image lists both in the line's set-point section, which Bin2Xml reads whole (the section of
// code 21, which it takes for its head alone, stays empty). Each comes back of its own kind with
// its line address, and Xml2Bin of that XML writes the same image.
TEST(RoundTrip, SetPointsOnAnIec101MasterLineComeBackOfTheirKind)
{
    const std::string configuration =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:skElkan=\"urn:vrno:rtu-configuration:skElkan\"><Ident Plant=\"Linea\"/>"
        "<Card xsi:type=\"CardIlvar\" CardID=\"0\" Subrack=\"0\" Slot=\"7\"/>"
        "<Card xsi:type=\"CardElkan_101\" CardID=\"6\" Subrack=\"0\" Slot=\"4\">"
        "<skElkan:LineConfiguration>"
        "<skElkan:Protocol LineID=\"1\" xsi:type=\"skElkan:IEC870_5_101_MASTER\" Port=\"A\" "
        "Baud=\"9600\" Parity=\"Even\" StopBits=\"1\" ComInterface=\"RS232\">"
        "<skElkan:IEC10XParms DataLinkProcedure=\"Unbalanced\" LinkAddrLen=\"1\" "
        "CommAddrLen=\"2\" ObjAddrLen=\"2\" CauseLen=\"1\"/>"
        "<skElkan:Remotes><skElkan:Remote LinkAddress=\"3\" CommAddr=\"5\"/></skElkan:Remotes>"
        "</skElkan:Protocol></skElkan:LineConfiguration></Card>"
        "<Point xsi:type=\"SetPointCommandScaled\" Wtt=\"false\" ID=\"31\" Descr=\"Scalato\">"
        "<Treatment Center=\"A\" IECIndex=\"31\" CommonAddress=\"1\"/>"
        "<Serial CardID=\"6\" LineID=\"1\" LinkAddress=\"3\" CommAddr=\"5\" PointIndex_1=\"3301\"/>"
        "</Point>"
        "<Point xsi:type=\"SetPointCommandFloat\" Wtt=\"false\" ID=\"32\" Descr=\"Virgola\">"
        "<Treatment Center=\"A\" IECIndex=\"32\" CommonAddress=\"1\"/>"
        "<Serial CardID=\"6\" LineID=\"1\" LinkAddress=\"3\" CommAddr=\"5\" PointIndex_1=\"3302\"/>"
        "</Point></Rtu>\n";
    const ThereAndBack r = thereAndBack(configuration);
    ASSERT_FALSE(r.written.empty());
    const auto serial = [](const std::string &point) {
        // Bin2Xml numbers the cards after the CPU it adds.
        return "Serial[CardID=1 CommAddr=5 LineID=1 LinkAddress=3 PointIndex_1=" + point +
               " xsi:type=IEC_101 ]";
    };
    const std::vector<std::string> scaled = pointsOfType(r.written, "SetPointCommandScaled");
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_NE(scaled[0].find("(" + serial("3301") + ")"), std::string::npos) << scaled[0];
    const std::vector<std::string> floating = pointsOfType(r.written, "SetPointCommandFloat");
    ASSERT_EQ(floating.size(), 1u);
    EXPECT_NE(floating[0].find("(" + serial("3302") + ")"), std::string::npos) << floating[0];
    EXPECT_FALSE(r.second.empty());
}

// The project's configuration of a point of every kind from every source: Bin2Xml writes the
// XML of its image, with as many points of each kind as the configuration holds, and Xml2Bin
// takes that XML.
TEST(RoundTrip, Bin2XmlWritesEveryPointOfTheEverySourceConfiguration)
{
    const std::string configuration = linktest::EverySourceConfiguration();
    const ThereAndBack r = thereAndBack(configuration);
    ASSERT_FALSE(r.written.empty());
    EXPECT_FALSE(r.second.empty());
    for (const char *type :
         {"SinglePoint", "DoublePoint", "MeasureValue", "Bitstring", "StepPosition",
          "IntegratedTotal", "ProtectionEquipment", "MeasureFloat", "SingleCommand",
          "DoubleCommand", "StepCommand", "SetPointCommand", "SetPointCommandScaled",
          "SetPointCommandFloat", "BitstringCommand"}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(pointsOfType(r.written, type).size(), pointsOfType(configuration, type).size());
    }
}

namespace {

// A named stretch of an image: a block, a point record (named by its table's kind code and the
// point's description), a card blob, a transfer key or record.
struct Stretch
{
    std::string name;
    std::size_t begin, end;
};

std::vector<Stretch> stretches(const std::vector<std::uint8_t> &b)
{
    const auto u16 = [&](std::size_t i) { return std::size_t(b.at(i) << 8 | b.at(i + 1)); };
    const auto u32 = [&](std::size_t i) { return u16(i) << 16 | u16(i + 2); };
    std::vector<Stretch> out = {{"block 1", 0, 3015}, {"block 2", 3015, 3015 + 2194}};
    std::size_t at = out.back().end;
    for (std::size_t entry = 0, entries = u16(221); entry < entries; ++entry) {
        const std::size_t size = u16(at + 1), count = u16(at + 3);
        const std::string kind = "kind " + std::to_string(b.at(at));
        out.push_back({kind + " entry", at, at + 5});
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t record = at + 5 + i * size;
            std::string description;
            for (std::size_t c = record + 5; c < record + 41 && b.at(c) != 0; ++c)
                if (b[c] >= 0x20)
                    description += char(b[c]);
            out.push_back({kind + " '" + description + "'", record, record + size});
        }
        at += 5 + count * size;
    }
    const std::size_t blobsEnd = at + 2 + u16(at);
    out.push_back({"card blob section length", at, at + 2});
    for (std::size_t blob = at + 2, n = 0; blob < blobsEnd; ++n) {
        out.push_back({"card blob " + std::to_string(n), blob, blob + 4 + u16(blob)});
        blob = out.back().end;
    }
    at = blobsEnd;
    const std::size_t program = u32(2862) < 0x80000000u ? u32(2862) : 0;
    for (const auto &[name, size] : std::vector<std::pair<const char *, std::size_t>>{
             {"address table", 24 * u32(2629)}, {"data sets", u32(2686)}, {"program", program}}) {
        out.push_back({name, at, at + size});
        at += size;
    }
    const std::size_t transfers = u16(2877);
    for (const auto &[name, size] :
         std::vector<std::pair<const char *, std::size_t>>{{"transfer key ", 5},
                                                            {"transfer record ", 42}})
        for (std::size_t i = 0; i < transfers; ++i, at += size)
            out.push_back({name + std::to_string(i), at, at + size});
    out.push_back({"CRC", at, at + 2});
    return out;
}

// Bytes of a stretch (offsets from its start, first to last) that the second image of the
// every-source configuration may hold differently, each for a loss the README names.
struct Excepted
{
    std::string name;
    std::size_t first, last;
};

const std::vector<Excepted> &everySourceExceptions()
{
    static const std::vector<Excepted> kExcepted = {
        // The IEC 103 card comes back bare: no blob of its own (count at 225-226, counts of
        // transfer records at 2877 and 2912), its remote's transfer key and record are gone
        // (dropped from the first image below), the card blob section is shorter, its card
        // table entry (block 2, 18-19: Bin2Xml writes it without a type, as its code is shared
        // by several serial kinds) and the blob numbers of its card record and of the IEC 104
        // card's after it (274, 298) change...
        {"block 1", 225, 226},
        {"card blob section length", 0, 1},
        {"block 1", 2877, 2878},
        {"block 1", 2912, 2913},
        {"block 2", 18, 19},
        {"block 2", 274, 274},
        {"block 2", 298, 298},
        // ...and the relay's points lose their source fields: card position, address-alarm
        // kind, line and link address (43-49, or 42-48 in the records of the later layout).
        {"kind 7 'SPt relay'", 43, 49},  {"kind 3 'MV relay'", 43, 49},
        {"kind 27 'EPE relay'", 42, 48}, {"kind 29 'MFV relay'", 42, 48},
        {"kind 28 'MFVt relay'", 42, 48}, {"kind 14 'DC relay'", 42, 48},
        // The IEC 104 line's LineID 2 comes back as 1, its place among its card's lines, which
        // is all the card's blob keeps: its points' line (low byte 47) follows.
        {"kind 1 'SP iec104'", 47, 47},  {"kind 7 'SPt iec104'", 47, 47},
        {"kind 2 'DP iec104'", 47, 47},  {"kind 8 'DPt iec104'", 47, 47},
        {"kind 3 'MV iec104'", 47, 47},  {"kind 9 'MVt iec104'", 47, 47},
        {"kind 5 'BS iec104'", 47, 47},  {"kind 11 'BSt iec104'", 47, 47},
        {"kind 4 'ST iec104'", 47, 47},  {"kind 10 'STt iec104'", 47, 47},
        {"kind 6 'IT iec104'", 47, 47},  {"kind 12 'ITt iec104'", 47, 47},
        // Centre A's answer options (ExecResp, record byte 451) are not written back.
        {"block 1", 517 + 451, 517 + 451},
        // Centre B's IEC 101 link comes back as an empty Prot101: its record (port to
        // CommAddrASDU, bytes 1-8) and its serial settings (block 1, 1953-1966) are zero.
        {"block 1", 517 + 464 + 1, 517 + 464 + 8},
        {"block 1", 1939 + 14, 1939 + 27},
        // Bin2Xml always writes a child of GeneralParms, which gives the CPU redundancy time-out
        // its default of 1000.
        {"block 2", 6, 7},
        // An IEC 104 line's measured values come back with the Serial type "ME_IEC_104", which
        // Xml2Bin reads as an address-alarm kind (byte 45).
        {"kind 3 'MV iec104'", 45, 45},  {"kind 9 'MVt iec104'", 45, 45},
        // A double point's transient suppression comes back in whole seconds (byte 51).
        {"kind 2 'DP card'", 51, 51},    {"kind 8 'DPt card'", 51, 51},
        // Protection events and floating measures of an IEC 101 line come back with their card
        // only: no line or address (bytes 46-48).
        {"kind 27 'EPE iec101'", 46, 48}, {"kind 29 'MFV iec101'", 46, 48},
        {"kind 28 'MFVt iec101'", 46, 48},
        // A time-tagged double command of a card loses its pulse durations (46-49), a
        // time-tagged bitstring command its number of bits (46).
        {"kind 22 'DCt card'", 46, 49},  {"kind 26 'BOt card'", 46, 46},
        // A time-tagged step command and a scaled or floating set point of a card come back
        // without their output: output code, card, pin and output fields.
        {"kind 23 'RSCt card'", 41, 49}, {"kind 24 'SPCs card'", 41, 51},
        {"kind 25 'SPCf card'", 41, 50},
        // The IEC 101 line without ModemParms comes back "Leased" (line byte, blob 78); its
        // remote loses RetryTmo (346-347) and gains the RemoteID it is written with (383), as
        // does the IEC 104 card's remote; the blob checksums (2-3) follow.
        {"card blob 0", 2, 3},           {"card blob 0", 78, 78},
        {"card blob 0", 346, 347},       {"card blob 0", 383, 383},
        {"card blob 1", 2, 3},           {"card blob 1", 383, 383},
        {"CRC", 0, 1},
    };
    return kExcepted;
}

// Where the second image differs from the first but for the excepted bytes, one line per
// changed byte (the first 30): the stretch, the offset in it, both values.
std::vector<std::string> differencesBeyond(const std::vector<std::uint8_t> &first,
                                           const std::vector<std::uint8_t> &second,
                                           std::vector<Stretch> firstStretches,
                                           const std::vector<Excepted> &excepted)
{
    std::vector<std::string> out;
    const std::vector<Stretch> secondStretches = stretches(second);
    if (firstStretches.size() != secondStretches.size())
        return {"the images have " + std::to_string(firstStretches.size()) + " and " +
                std::to_string(secondStretches.size()) + " stretches"};
    for (std::size_t s = 0; s < firstStretches.size() && out.size() < 30; ++s) {
        const Stretch &a = firstStretches[s], &b = secondStretches[s];
        if (a.name != b.name || a.end - a.begin != b.end - b.begin) {
            out.push_back("stretch " + a.name + " (" + std::to_string(a.end - a.begin) +
                          " bytes) comes back as " + b.name + " (" +
                          std::to_string(b.end - b.begin) + " bytes)");
            continue;
        }
        for (std::size_t i = 0; i < a.end - a.begin && out.size() < 30; ++i) {
            if (first[a.begin + i] == second[b.begin + i])
                continue;
            const bool allowed =
                std::any_of(excepted.begin(), excepted.end(), [&](const Excepted &e) {
                    return e.name == a.name && i >= e.first && i <= e.last;
                });
            if (!allowed)
                out.push_back(a.name + " byte " + std::to_string(i) + ": " +
                              std::to_string(first[a.begin + i]) + " comes back as " +
                              std::to_string(second[b.begin + i]));
        }
    }
    return out;
}

// The first image's stretches without those of the IEC 103 card, which comes back bare: its
// blob (the second) and its remote's transfer key and record (the second of each); the
// later blob takes its number.
std::vector<Stretch> withoutTheBareCard(const std::vector<std::uint8_t> &first)
{
    std::vector<Stretch> out;
    for (Stretch s : stretches(first)) {
        if (s.name == "card blob 1" || s.name == "transfer key 1" || s.name == "transfer record 1")
            continue;
        if (s.name == "card blob 2")
            s.name = "card blob 1";
        if (s.name == "transfer key 2")
            s.name = "transfer key 1";
        if (s.name == "transfer record 2")
            s.name = "transfer record 1";
        out.push_back(s);
    }
    return out;
}

} // namespace

// Xml2Bin -> Bin2Xml -> Xml2Bin of the every-source configuration gives the first image again,
// stretch by stretch, but for the bytes of the losses the README names.
TEST(RoundTrip, TheEverySourceConfigurationGivesTheSameImageBack)
{
    const ThereAndBack r = thereAndBack(linktest::EverySourceConfiguration());
    ASSERT_FALSE(r.first.empty());
    ASSERT_FALSE(r.second.empty());
    EXPECT_EQ(differencesBeyond(r.first, r.second, withoutTheBareCard(r.first),
                                everySourceExceptions()),
              std::vector<std::string>{});

    // A byte changed anywhere else is reported, by stretch and offset: one beside an excepted
    // byte, one in a record with no exception, one in the IEC 101 remote's record.
    std::vector<std::uint8_t> changed = r.second;
    const std::vector<std::pair<std::string, std::size_t>> flipped = {
        {"kind 1 'SP card'", 47}, {"kind 2 'DP card'", 50}, {"card blob 0", 349}};
    for (const Stretch &s : stretches(changed))
        for (const auto &[name, offset] : flipped)
            if (s.name == name)
                changed[s.begin + offset] ^= 0x10;
    const std::vector<std::string> reported = differencesBeyond(
        r.first, changed, withoutTheBareCard(r.first), everySourceExceptions());
    ASSERT_EQ(reported.size(), 3u) << ::testing::PrintToString(reported);
    EXPECT_EQ(reported[0].rfind("kind 1 'SP card' byte 47: ", 0), 0u) << reported[0];
    EXPECT_EQ(reported[1].rfind("kind 2 'DP card' byte 50: ", 0), 0u) << reported[1];
    EXPECT_EQ(reported[2].rfind("card blob 0 byte 349: ", 0), 0u) << reported[2];
}

} // namespace
