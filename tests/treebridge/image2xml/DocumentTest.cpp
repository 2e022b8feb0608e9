// The document of an image: the root, the order of its children, and the plant parameter
// elements of the first and second blocks, each against values worked out by hand.
#include "OlderImage.h"

#include <gtest/gtest.h>

using namespace image2xml_test;
using platform::xml::attribute;
using platform::xml::firstChildElement;
using platform::xml::hasAttribute;
using Strings = std::vector<std::string>;

namespace {

const std::string kVersionMessage =
    "La versione del File Bianario %s, deve essere uguale a quella di treebridge.dll 08.04";

std::string versionMessage(const std::string &version)
{
    std::string m = kVersionMessage;
    return m.replace(m.find("%s"), 2, version);
}

} // namespace

TEST(ImageDocument, AnEmptyImageGivesTheRootWithItsNamespacesAndTheAlwaysPresentChildren)
{
    const Converted c = Convert(OlderImage().bytes(), "");
    ASSERT_TRUE(c.parsed && c.parsed->ok()) << c.text;
    EXPECT_TRUE(c.messages.empty());
    const auto *rtu = c.root();
    EXPECT_EQ(platform::xml::nodeName(rtu), "Rtu");
    EXPECT_EQ(platform::xml::toUtf8(rtu->getNamespaceURI()), "urn:vrno:rtu-configuration");
    EXPECT_EQ(Attributes(rtu),
              Sorted((Strings{"xmlns=urn:vrno:rtu-configuration",
                       "xmlns:skElkan=urn:vrno:rtu-configuration:skElkan",
                       "xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance",
                       "xsi:schemaLocation=urn:vrno:rtu-configuration "})));
    // No date, no port address, no printer or GPS baud, no card, no point, no transfer index.
    EXPECT_EQ(ChildNames(rtu), (Strings{"Ident", "GeneralParms", "Authentication", "Center",
                                        "Center", "Center", "Card", "DataSet"}));
    EXPECT_EQ(Attributes(NthChild(rtu, "Card")),
              Sorted((Strings{"xsi:type=CardIlvar", "CardID=0", "Subrack=0", "Slot=7"})));
}

TEST(ImageDocument, TheSchemaTextIsCopiedUnchanged)
{
    const Converted c = Convert(OlderImage().bytes(), "C:\\Schema\\rtu 100%s.xsd");
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(attribute(c.root(), u"xsi:schemaLocation"),
              "urn:vrno:rtu-configuration C:\\Schema\\rtu 100%s.xsd");
}

TEST(ImageDocument, EveryOptionalChildKeepsItsPlaceInTheOrder)
{
    OlderImage img;
    img.first[2873] = 3;                    // a CSV date
    be32(img.first, 485, 0x0A000001);       // first unit port A 10.0.0.1
    be32(img.first, 501 + 12, 0xC0A80001);  // second unit Ethernet 192.168.0.1
    be16(img.first, 1995, 9600);            // printer
    be16(img.first, 1981, 4800);            // GPS
    img.card(0, 3, 1);
    img.pointTable(13, 86, 1, 40);
    img.pointTable(1, 91, 1, 41);
    be16(img.first, 2856, 1); // a COMTRADE index
    // 41 := 41 ; in tokens
    img.expressions = {1, 41, 0, 0, 0, 1, 41, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0};
    img.expressionBytes = std::int32_t(img.expressions.size());
    img.expressionCount = 1;
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed) << (c.messages.empty() ? "" : c.messages[0]);
    EXPECT_EQ(ChildNames(c.root()),
              (Strings{"Ident", "GeneralParms", "CSVParms", "Authentication", "LocalIPAddrsUC1",
                       "LocalIPAddrsUC2", "Center", "Center", "Center", "PrinterPort", "GPSPort",
                       "Card", "Card", "Point", "Point", "FileTransfer", "BooleanExpressions",
                       "DataSet"}));
}

TEST(ImageDocument, AnotherVersionTextStopsTheConversionWithItsMessage)
{
    for (const char *version : {"08.05", "24.01", "8.04 "}) {
        SCOPED_TRACE(version);
        OlderImage img;
        put(img.first, 212, version);
        const Converted c = Convert(img.bytes());
        EXPECT_FALSE(c.parsed);
        EXPECT_EQ(c.messages, Strings{versionMessage(version)});
    }
}

TEST(ImageDocument, ANegativeExpressionLengthIsToldAndTheRestIsWritten)
{
    OlderImage img;
    img.expressionBytes = -1;
    img.expressionCount = 3;
    img.pointTable(1, 91, 1, 7, [](Bytes &r) {
        std::fill(r.begin(), r.end(), 0);
        r[42] = 30; // from the automation: no card to look up
    });
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(c.messages, Strings{"Le Boolean Expression non verrano scritte."});
    const Strings names = ChildNames(c.root());
    EXPECT_EQ(std::vector(names.end() - 2, names.end()), (Strings{"Point", "DataSet"}));
}

TEST(IdentElement, TextsKeepTheirInnerBlanksAndLoseTrailingOnes)
{
    OlderImage img;
    put(img.first, 8, "SN 0042   ");                       // serial, all 10 bytes
    put(img.first, 18, "Cabina Nord");                     // plant
    put(img.first, 48, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"); // place: 30, no NUL
    put(img.first, 93, "Rossi  ");
    put(img.first, 153, "15 kV");
    img.first[60] = 0x20; // a blank inside the 30 place bytes is kept
    put(img.first, 153 + 5, "\xE8");                       // Windows-1252 e grave
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(Attributes(firstChildElement(c.root(), u"Ident")),
              Sorted((Strings{"Plant=Cabina Nord", "Owner=", "Serial=SN 0042",
                       "Place=ABCDEFGHIJKL NOPQRSTUVWXYZ0123", "Author=Rossi",
                       "NominalVoltage=15 kV\u00E8"})));
}

TEST(IdentElement, ACreationDateIsWrittenOnlyWhenItHasText)
{
    OlderImage img;
    put(img.first, 78, "12/03/2007     ");
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(attribute(firstChildElement(c.root(), u"Ident"), u"CreationDate"), "12/03/2007");
}

TEST(IdentElement, ControlBytesInATextBecomeQuestionMarksSoTheDocumentStaysWellFormed)
{
    OlderImage img;
    put(img.first, 18, "A\x01\x1F" "B");
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed && c.parsed->ok()) << c.text;
    EXPECT_EQ(attribute(firstChildElement(c.root(), u"Ident"), u"Plant"), "A??B");
}

// A tab, CR or LF is text XML carries (the writer escapes it in an attribute): the plant
// texts, the users and the PPP logins keep them; only what XML cannot carry becomes '?'.
TEST(TextFields, TabsAndLineEndsReachTheXmlAsTheyStand)
{
    const struct
    {
        const char *name;
        std::size_t at;
        const char *element, *attr;
        const char16_t *attr16;
        std::string bytes, written;
    } cases[] = {
        {"plant with a tab", 18, "Ident", "Plant", u"Plant", "Cabina\tNord", "Cabina\tNord"},
        {"owner over two lines", 123, "Ident", "Owner", u"Owner", "Enel\r\nSud", "Enel\r\nSud"},
        {"lone LF and CR", 93, "Ident", "Author", u"Author", "A\nB\rC", "A\nB\rC"},
        {"vertical tab", 48, "Ident", "Place", u"Place", "A\x0B" "B", "A?B"},
        {"user name", 2560, "USER1", "UserName", u"UserName", "op\t1", "op\t1"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        OlderImage img;
        put(img.first, k.at, k.bytes);
        const Converted c = Convert(img.bytes());
        ASSERT_TRUE(c.parsed && c.parsed->ok()) << c.text;
        const auto *e = firstChildElement(c.root(), u"Ident");
        if (std::string(k.element) == "USER1")
            e = firstChildElement(firstChildElement(c.root(), u"Authentication"), u"USER1");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(attribute(e, k.attr16), k.written) << k.attr;
    }
}

namespace {

struct GeneralCase
{
    const char *what;
    void (*set)(OlderImage &);
    Strings attributes;
};

} // namespace

TEST(GeneralParmsElement, EachFieldMapsToItsAttributeInOrder)
{
    const GeneralCase cases[] = {
        {"all zero", [](OlderImage &) {},
         {"LocalScada=A", "TrendDest=A", "TimeZone=0.0", "SpontOnInit=false", "IdentType=IOA"}},
        {"every optional attribute",
         [](OlderImage &i) {
             i.second[4] = 0x04 | 0x10;
             i.second[5] = 2;
             i.first[227] = 2;
             i.first[228] = 7;
             i.first[1925] = 60;
             be16(i.first, 2617, 300);
             i.first[1927] = 1;
             i.first[1928] = 50;
             i.first[2009] = 0x80;
             // Stored 00 80 01 74: as little-endian 0x74018000, shifted 0xE8030000, reversed 1000.
             i.first[2010] = 0x00, i.first[2011] = 0x80, i.first[2012] = 0x01, i.first[2013] = 0x74;
             i.first[2015] = 0x81;
             be16(i.first, 2627, 45);
         },
         {"AmendmentVer=2", "LocalScada=C", "TrendDest=None", "NetworkFreq=60Hz",
          "SyncLoseInterval=300", "TimeZone=1.5", "PwSupplyRedundancy=2:2",
          "MeasCiclicSend=1000", "SpontOnInit=true", "IdentType=Line_CA_IOA",
          "AutoCommDeselect=45"}},
        {"time zone 1 and 5 hundredths, 50 Hz, local SCADA B",
         [](OlderImage &i) {
             i.first[1927] = 1;
             i.first[1928] = 5;
             i.first[1925] = 50;
             i.first[227] = 1;
         },
         {"LocalScada=B", "TrendDest=A", "NetworkFreq=50Hz", "TimeZone=1.05",
          "SpontOnInit=false", "IdentType=IOA"}},
        {"time zone -1, an unknown frequency, a supply code without its bit",
         [](OlderImage &i) {
             i.first[1927] = 255;
             i.first[1925] = 55;
             i.second[5] = 1;
         },
         {"LocalScada=A", "TrendDest=A", "TimeZone=-1.0", "SpontOnInit=false", "IdentType=IOA"}},
        {"a supply code with no text",
         [](OlderImage &i) {
             i.second[4] = 0x10;
             i.second[5] = 3;
         },
         {"LocalScada=A", "TrendDest=A", "TimeZone=0.0", "SpontOnInit=false", "IdentType=IOA"}},
    };
    for (const GeneralCase &t : cases) {
        SCOPED_TRACE(t.what);
        OlderImage img;
        t.set(img);
        const Converted c = Convert(img.bytes());
        ASSERT_TRUE(c.parsed);
        EXPECT_EQ(Attributes(firstChildElement(c.root(), u"GeneralParms")), Sorted(t.attributes));
    }
}

// The time zone's two bytes, whole hours and hundredths, each signed as the zone is (as the XML
// conversion stores them): the text gives both back. One decimal where it is enough, two where
// the hundredths need them, more where the value in hundredths is no double (1.15 x 100 is
// 114.99...); the sign comes from the hundredths when the hours are 0.
TEST(GeneralParmsElement, TheTimeZoneTextGivesBackBothBytes)
{
    const struct
    {
        std::uint8_t whole, hundredths;
        const char *text;
    } cases[] = {
        {0x00, 0x00, "0.0"},     {0x01, 0x32, "1.5"},    {0x0C, 0x00, "12.0"},
        {0xF4, 0x00, "-12.0"},   {0xFD, 0xCE, "-3.5"},   {0xF7, 0xCE, "-9.5"},
        {0x00, 0xCE, "-0.5"},    {0x05, 0x2D, "5.45"},   {0x05, 0x4B, "5.75"},
        {0xFB, 0xD3, "-5.45"},   {0x00, 0x01, "0.01"},   {0x00, 0xFF, "-0.01"},
        {0x01, 0x0F, "1.151"},   {0xFF, 0xF1, "-1.151"}, {0x0D, 0x63, "13.99"},
        // A positive fraction past 127 hours (Xml2Bin keeps 200.5 so), a negative one on a
        // byte below 128 (-251.5).
        {0xC8, 0x32, "200.5"},   {0x05, 0xCE, "-251.5"},
        // Hundredths that no XML gives (past 99) come back as the hours and a tenth of the byte.
        {0x02, 0x78, "2.12"},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.text);
        OlderImage img;
        img.first[1927] = t.whole;
        img.first[1928] = t.hundredths;
        const Converted c = Convert(img.bytes());
        ASSERT_TRUE(c.parsed);
        EXPECT_EQ(attribute(firstChildElement(c.root(), u"GeneralParms"), u"TimeZone"), t.text);
    }
}

TEST(GeneralParmsElement, ItsChildrenFollowTheFlagsOfBothBlocks)
{
    OlderImage img;
    img.first[2633 + 0] = 3;  // SPT
    img.first[2633 + 27] = 2; // CommAdd
    img.first[2633 + 30] = 9; // a type with no name: nothing
    img.first[1915] = 0x80 | 0x20;
    img.first[1926] = 0x40;
    img.second[4] = 0x08 | 0x20 | 0x40;
    be16(img.second, 6, 120);
    Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    auto *g = firstChildElement(c.root(), u"GeneralParms");
    EXPECT_EQ(ChildNames(g), (Strings{"StructuredAddress", "Printer", "Us", "CpuRedundancy"}));
    auto *sa = firstChildElement(g, u"StructuredAddress");
    EXPECT_EQ(ChildNames(sa), (Strings{"StructAdd", "StructAdd"}));
    EXPECT_EQ(Attributes(NthChild(sa, "StructAdd", 0)), Sorted((Strings{"TypeSA=SPT", "ValueSA=3"})));
    EXPECT_EQ(Attributes(NthChild(sa, "StructAdd", 1)), Sorted((Strings{"TypeSA=CommAdd", "ValueSA=2"})));
    EXPECT_EQ(Attributes(firstChildElement(g, u"Printer")), Sorted(Strings{"Columns=132"}));
    EXPECT_EQ(Attributes(firstChildElement(g, u"Us")),
              Sorted((Strings{"TimeSync=DistributedGps", "CellGPSSyncronism=true"})));
    EXPECT_EQ(Attributes(firstChildElement(g, u"CpuRedundancy")), Sorted(Strings{"Tmo=120"}));

    // Off wins over on; neither gives TimeSync alone; no time-out, no Tmo; 80 columns.
    img.first[1915] = 0x80;
    img.first[1926] = 0xC0;
    img.second[4] = 0x08 | 0x20 | 0x40 | 0x80;
    be16(img.second, 6, 0);
    c = Convert(img.bytes());
    g = firstChildElement(c.root(), u"GeneralParms");
    EXPECT_EQ(Attributes(firstChildElement(g, u"Printer")), Sorted(Strings{"Columns=80"}));
    EXPECT_EQ(Attributes(firstChildElement(g, u"Us")),
              Sorted((Strings{"TimeSync=Gps", "CellGPSSyncronism=false"})));
    EXPECT_TRUE(Attributes(firstChildElement(g, u"CpuRedundancy")).empty());
    img.first[1926] = 0;
    img.second[4] = 0x08;
    c = Convert(img.bytes());
    g = firstChildElement(c.root(), u"GeneralParms");
    EXPECT_EQ(Attributes(firstChildElement(g, u"Us")), Sorted(Strings{"TimeSync=Remote"}));
    EXPECT_EQ(ChildNames(g), (Strings{"StructuredAddress", "Printer", "Us"}));
}

TEST(CsvParmsElement, TheDateAttributesInTheirOrderAndTheYearWithItsCentury)
{
    OlderImage img;
    img.first[2870] = 14, img.first[2871] = 5, img.first[2872] = 0;
    img.first[2873] = 28, img.first[2874] = 2;
    be16(img.first, 2875, 2007);
    Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    auto *csv = firstChildElement(c.root(), u"CSVParms");
    EXPECT_EQ(ChildNames(csv), (Strings{"CreationDate", "CSVName"}));
    EXPECT_EQ(Attributes(firstChildElement(csv, u"CreationDate")),
              Sorted((Strings{"Day=28", "Year=2007", "Month=2", "Minutes=5", "Hour=14"})));
    EXPECT_EQ(Attributes(firstChildElement(csv, u"CSVName")), Sorted(Strings{"Name=Not_Imported"}));

    // The XML conversion stores the year it reads, so a year of whole hundreds keeps them.
    OlderImage century;
    be16(century.first, 2875, 2000);
    c = Convert(century.bytes());
    csv = firstChildElement(c.root(), u"CSVParms");
    ASSERT_TRUE(csv);
    EXPECT_EQ(Attributes(firstChildElement(csv, u"CreationDate")), Sorted(Strings{"Year=2000"}));
}

TEST(AuthenticationElement, ThreeUsersAlsoWhenEmpty)
{
    OlderImage img;
    put(img.first, 2560, "operatore1");     // 10 bytes, no NUL
    put(img.first, 2570, "pass1234");       // 8 bytes
    img.first[2578] = 1;
    put(img.first, 2560 + 19 * 2, "capo");
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    auto *a = firstChildElement(c.root(), u"Authentication");
    EXPECT_EQ(ChildNames(a), (Strings{"USER1", "USER2", "USER3"}));
    EXPECT_EQ(Attributes(NthChild(a, "USER1")),
              Sorted((Strings{"UserName=operatore1", "Password=pass1234", "Level=Privileged"})));
    EXPECT_EQ(Attributes(NthChild(a, "USER2")),
              Sorted((Strings{"UserName=", "Password=", "Level=Normal"})));
    EXPECT_EQ(Attributes(NthChild(a, "USER3")),
              Sorted((Strings{"UserName=capo", "Password=", "Level=Normal"})));
}

namespace {

struct PortCase
{
    const char *what;
    std::uint32_t portA, portB, ethernet;
    Strings ports; // element names under LocalIPAddrsUC1; empty: the unit is removed
};

} // namespace

TEST(LocalIpAddrsElements, TheFirstUnitsPortsAndItsMaskPruning)
{
    constexpr std::uint32_t mask = 0xFFFFFF00, ten = 0x0A000001;
    const PortCase cases[] = {
        {"A the mask, B an address", mask, ten, 0, {"PortB"}},
        {"A an address, B the mask", ten, mask, 0, {"PortA", "PortB"}},
        {"only A, the mask", mask, 0, 0, {}},
        {"A and B the mask, Ethernet an address", mask, mask, ten, {"Ethernet"}},
        {"no address", 0, 0, 0, {}},
    };
    for (const PortCase &t : cases) {
        SCOPED_TRACE(t.what);
        OlderImage img;
        be32(img.first, 485, t.portA);
        be32(img.first, 489, t.portB);
        be32(img.first, 497, t.ethernet);
        const Converted c = Convert(img.bytes());
        ASSERT_TRUE(c.parsed);
        auto *unit = firstChildElement(c.root(), u"LocalIPAddrsUC1");
        if (t.ports.empty())
            EXPECT_FALSE(unit);
        else
            EXPECT_EQ(ChildNames(unit), t.ports);
    }
}

TEST(LocalIpAddrsElements, EachPortTakesTheMaskAndGatewayOfItsOwnRecord)
{
    OlderImage img;
    be32(img.first, 485, 0x0A000001);       // first unit A
    be32(img.first, 501 + 4, 0x0A000102);   // second unit B
    be32(img.first, 501 + 12, 0x0A000203);  // second unit Ethernet
    be32(img.first, 2076, 0xFF000000);      // record 0 mask
    be32(img.first, 2080, 0x0A0000FE);      // record 0 gateway
    be32(img.first, 2076 + 68 * 1, 0xFFFF0000); // record 1: first unit B, not used
    be32(img.first, 2076 + 68 * 5, 0xFFFFFF00); // record 5: second unit B
    be32(img.first, 2080 + 68 * 5, 0x0A0001FE);
    be32(img.first, 2080 + 68 * 7, 0x0A0002FE); // record 7: second unit Ethernet
    img.first[2619] = 1;                    // IPCP first unit A
    img.first[2624] = 1;                    // IPCP second unit B
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    auto *uc1 = firstChildElement(c.root(), u"LocalIPAddrsUC1");
    EXPECT_EQ(Attributes(NthChild(uc1, "PortA")),
              Sorted((Strings{"IPAddr=10.0.0.1", "NetMask=255.0.0.0", "GtwIP=10.0.0.254", "IPCP=true"})));
    auto *uc2 = firstChildElement(c.root(), u"LocalIPAddrsUC2");
    EXPECT_EQ(ChildNames(uc2), (Strings{"PortB", "Ethernet"}));
    EXPECT_EQ(Attributes(NthChild(uc2, "PortB")), Sorted((Strings{"IPAddr=10.0.1.2",
                                                           "NetMask=255.255.255.0",
                                                           "GtwIP=10.0.1.254", "IPCP=true"})));
    EXPECT_EQ(Attributes(NthChild(uc2, "Ethernet")),
              Sorted((Strings{"IPAddr=10.0.2.3", "NetMask=0.0.0.0", "GtwIP=10.0.2.254"})));
}

TEST(SerialPortElements, PrinterAndGpsFromTheirOwnRecords)
{
    OlderImage img;
    // GPS record 3 at 1981: 4800 baud, 8 bits, parity 2, stop 1.
    be16(img.first, 1981, 4800), be16(img.first, 1983, 8), be16(img.first, 1985, 2),
        be16(img.first, 1987, 1);
    // Printer record 4 at 1995: 9600 baud, parity 5 (no text), no stop or data bits.
    be16(img.first, 1995, 9600), be16(img.first, 1999, 5);
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(Attributes(firstChildElement(c.root(), u"GPSPort")),
              Sorted((Strings{"Baud=4800", "Parity=None", "StopBits=1", "NumDataBit=8"})));
    EXPECT_EQ(Attributes(firstChildElement(c.root(), u"PrinterPort")), Sorted(Strings{"Baud=9600"}));

    OlderImage noBaud;
    noBaud.first[1915] = 0x80; // printer flags alone do not make the port
    be16(noBaud.first, 1999, 1);
    const Converted none = Convert(noBaud.bytes());
    EXPECT_FALSE(firstChildElement(none.root(), u"PrinterPort"));
}
