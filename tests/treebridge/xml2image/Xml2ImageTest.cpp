#include "treebridge/xml2image/CConvContext.h"
#include "treebridge/xml2image/CardLookup.h"
#include "treebridge/xml2image/ImageWriter.h"
#include "treebridge/xml2image/PointTables.h"
#include "treebridge/xml2image/Readers.h"
#include "treebridge/kinds/OriginNames.h"

#include "plant/Coverage.h"
#include "plant/PointKinds.h"
#include "platform/core/Error.h"
#include "platform/core/Notice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <xercesc/dom/DOM.hpp>

namespace {

using namespace treebridge;

platform::xml::XmlDocument parsed(const std::string &body)
{
    return platform::xml::XmlDocument::parse(
        "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" + body + "</Rtu>");
}

class Xml2ImageTest : public ::testing::Test
{
protected:
    void SetUp() override { Tables() = ConversionTables{}; }
    void TearDown() override { CConvContext::Release(); }

    platform::xml::XmlPlatform xml;
    std::vector<std::string> notices;
    platform::NoticeEdge edge{[this](const platform::Notice &n) {
        notices.push_back(n.text);
        return false;
    }};
};

// Every line end of the log is one CR LF: a parser message may bring its own CR.
TEST_F(Xml2ImageTest, TheLogWritesEachLineEndAsOneCrLf)
{
    const struct
    {
        const char *name;
        std::vector<std::string> writes;
        std::string logged;
    } cases[] = {
        {"line feed", {"a\nb\n"}, "a\r\nb\r\n"},
        {"CR LF kept", {"a\r\nb"}, "a\r\nb"},
        {"CR LF over two writes", {"a\r", "\nb"}, "a\r\nb"},
        {"empty lines", {"\n\r\n\n"}, "\r\n\r\n\r\n"},
        {"a lone CR stays", {"a\rb"}, "a\rb"},
    };
    char pattern[] = "/tmp/xml2image-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CConvContext &ctx = CConvContext::Instance();
        ctx.SetXmlPath(dir + "/plant.xml");
        ASSERT_TRUE(ctx.OpenLog());
        for (const std::string &w : c.writes)
            ctx.WriteLog(w);
        ctx.CloseLog();
        std::ifstream in(ctx.GetLogName(), std::ios::binary);
        const std::string logged((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        EXPECT_EQ(logged, c.logged);
        std::remove(ctx.GetLogName().c_str());
    }
    std::remove(dir.c_str());
}

TEST_F(Xml2ImageTest, PinsMapToTheChannelsOfTheirCard)
{
    ConversionTables &t = Tables();
    t.cardTypeMap = {{1, 3}, {2, 6}, {3, 21}, {4, 11}, {5, 17}, {6, 23}, {7, 8}};
    const struct
    {
        int connector;
        const char *pin;
        int card, channel;
    } cases[] = {
        {1, "NN", 1, 32},     // 32 channels per connector
        {1, "LL", 2, 17},     // Rostig: 16
        {1, "DD", 3, 18},     // Yorvel: sparse list
        {1, "JJ", 3, 18},     // not sparse: the full list
        {0, "NN-LL", 1, 0},   // a pair on a card of no pairs
        {1, "C", 4, 31},      // Sallem: no channels per connector
        {0, "MM-KK", 5, 0},   // Tumbek pairs from MM-KK
        {1, "E-C", 6, 7},     // Zamrel, whatever the connector
        {0, "NN-LL", 6, -8},
        {1, "C", 7, 63},
        {0, "nn", 1, -1},
        {0, "NN ", 1, -1},
        {0, "LL", 99, 1},     // no such card: type 0, numbered as on connector A
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pin);
        EXPECT_EQ(PinToChannel(c.connector, c.pin, c.card), c.channel);
    }
    EXPECT_EQ(CardPositionOf(99), 0);
}

TEST_F(Xml2ImageTest, ChannelAttributesKeepTheirLastValue)
{
    std::string pin;
    int card = 0, connector = 0;
    ReadChannelAttribute("CardID", "12", pin, card, connector);
    ReadChannelAttribute("Conn", "B", pin, card, connector);
    ReadChannelAttribute("Pin", "DD", pin, card, connector);
    ReadChannelAttribute("Conn", "Z", pin, card, connector);
    ReadChannelAttribute("Other", "9", pin, card, connector);
    EXPECT_EQ(card, 12);
    EXPECT_EQ(connector, 1);
    EXPECT_EQ(pin, "DD");
}

TEST_F(Xml2ImageTest, ScalingAndMirroring)
{
    float r = 1;
    ScaleLinear(0, 100, -128, 127, 50, r);
    EXPECT_FLOAT_EQ(r, -0.5f);
    ScaleLinear(0, 100, 0, 65535, 100, r);
    EXPECT_FLOAT_EQ(r, 65535.0f);
    ScaleLinear(0.1f, 255, 0, 25500, 0.1f, r);
    EXPECT_FLOAT_EQ(r, 0.0f);
    EXPECT_FLOAT_EQ(MirrorValue(10, 3), 17.0f);
    std::uint16_t v = 0x1234;
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(HtonsInPlace(&v));
    EXPECT_EQ(bytes[0], 0x12);
    EXPECT_EQ(bytes[1], 0x34);
}

TEST_F(Xml2ImageTest, TheKindTableMatchesTheCatalogueOfKinds)
{
    ASSERT_EQ(PointTableKinds().size(), 26u);
    ASSERT_EQ(PointTableWriteOrder().size(), 26u);
    for (const PointTableKind &k : PointTableKinds()) {
        SCOPED_TRACE(int(k.code));
        const std::uint16_t size = OlderRecordSize(k.code);
        ASSERT_GT(size, 20);
        EXPECT_EQ(EquationSlotsOf(k.code), k.code == 28 ? 0 : size - 20); // the last 20 bytes
        EXPECT_EQ(std::count(PointTableWriteOrder().begin(), PointTableWriteOrder().end(), k.code), 1);
    }
}

// A table code the catalogue gains, or one treebridge names without it, shows here first.
TEST_F(Xml2ImageTest, EveryOlderTableOfTheCatalogueHasItsElementNameAndReader)
{
    std::vector<int> catalogue, named, written;
    for (const plant::PointKind &k : plant::kPointKinds)
        for (const plant::OlderTable &t : k.older)
            if (t.code != 0)
                catalogue.push_back(t.code);
    for (const PointElementKind &k : PointElementKinds()) {
        named.push_back(k.code);
        EXPECT_NE(PointKindReaderOf(k.code), nullptr) << int(k.code);
        EXPECT_EQ(FindPointElementKind(k.code), &k);
    }
    for (const std::uint8_t code : PointTableWriteOrder())
        written.push_back(code);
    EXPECT_TRUE(plant::CompareCodes(catalogue, named).complete());
    EXPECT_TRUE(plant::CompareCodes(catalogue, written).complete());
    // Each (type, Wtt) pair picks one table.
    for (const PointElementKind &a : PointElementKinds())
        for (const PointElementKind &b : PointElementKinds())
            if (&a != &b) {
                EXPECT_FALSE(std::string(a.type) == b.type && std::string(a.wtt) == b.wtt)
                    << int(a.code) << " " << int(b.code);
            }
}

TEST_F(Xml2ImageTest, EveryXmlNameOfACommandFieldNamesAFieldOfItsSet)
{
    for (const OriginAttribute &a : OriginAttributes()) {
        SCOPED_TRACE(std::string(a.element) + " " + a.attribute);
        // The shared rows hold for every command kind.
        for (const int kind : {13, 14, 15, 16, 17})
            if (a.kind == 0 || a.kind == kind) {
                const image::OriginField &f =
                    OriginFieldOfAttribute(kind, a.set, a.element, a.attribute);
                EXPECT_STREQ(f.name, a.field);
            }
    }
    EXPECT_THROW(OriginFieldOfAttribute(13, image::FieldSet::Contacts, "Local", "NumBits"),
                 platform::Error);
    // Double and step contacts have pulses but no contact count.
    EXPECT_THROW(OriginFieldOfAttribute(14, image::FieldSet::Contacts, "Local", "Contacts"),
                 platform::Error);
    EXPECT_EQ(
        OriginFieldOfAttribute(14, image::FieldSet::Contacts, "Local", "LongPulseDur").offset, 6);
    // Each older table's kind, the floating set points among the set points.
    const std::pair<int, int> kinds[] = {{13, 13}, {21, 13}, {22, 14}, {23, 15}, {24, 16},
                                         {25, 16}, {26, 17}, {28, 29}, {99, 0}};
    for (const auto &[table, kind] : kinds)
        EXPECT_EQ(KindOfOlderTable(std::uint8_t(table)), kind) << table;
}

// Monitor points and commands name their fields in the one table both directions read.
TEST_F(Xml2ImageTest, EveryXmlNameOfAnOriginFieldNamesAFieldOfItsSet)
{
    const int kinds[] = {1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17};
    std::set<int> named;
    for (const OriginAttribute &a : OriginAttributes()) {
        SCOPED_TRACE(std::to_string(a.kind) + " " + a.element + " " + a.attribute);
        for (const int kind : kinds) {
            if (a.kind != 0 && a.kind != kind)
                continue;
            named.insert(a.kind);
            // Its set has the field, and the XML names give it back.
            EXPECT_STREQ(image::OriginFieldsOf(kind, a.set).field(a.field)->name, a.field);
            EXPECT_STREQ(OriginFieldOfAttribute(kind, a.set, a.element, a.attribute).name, a.field);
            EXPECT_STREQ(NamedOriginSet(kind, a.set).of(a.element, a.attribute).name, a.field);
        }
        // An element's attribute names one field of a set (a shared row stands for every kind).
        for (const OriginAttribute &b : OriginAttributes()) {
            if (&a != &b) {
                const bool sameKind = a.kind == b.kind || a.kind == 0 || b.kind == 0;
                EXPECT_FALSE(sameKind && a.set == b.set && std::string(a.element) == b.element &&
                             std::string(a.attribute) == b.attribute);
            }
        }
    }
    // Every monitor and command kind with local fields has its rows, and the shared ones.
    EXPECT_EQ(named, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17}));
    // The same attribute goes to the set's own field: a single point's rest state into its
    // local or its forced-change set, a digital measure's coding count whatever the coding.
    using image::FieldSet;
    EXPECT_EQ(OriginFieldOfAttribute(1, FieldSet::LocalSingle, "Local", "RestState").offset, 4);
    EXPECT_STREQ(OriginFieldOfAttribute(3, FieldSet::DigitalMeasure, "Gray", "NumBits").name,
                 OriginFieldOfAttribute(3, FieldSet::DigitalMeasure, "BCD", "NumDigits").name);
    EXPECT_THROW(OriginFieldOfAttribute(1, FieldSet::SingleEvents, "Local", "RestState"),
                 platform::Error);
    EXPECT_THROW(OriginFieldOfAttribute(3, FieldSet::AnalogMeasure, "Analog", "OneInputState"),
                 platform::Error);
    // A card-wired element's pin is its set's channel field: the first contact's for a double.
    EXPECT_STREQ(OriginFieldOfAttribute(2, FieldSet::LocalDouble, "Local", "Pin").name,
                 "PosizioneC1");
    EXPECT_EQ(OriginFieldOfAttribute(16, FieldSet::UpDownSetPoint, "UpDown", "CardID").offset, 0);
}

TEST_F(Xml2ImageTest, AnEmptyConfigurationIsTwoBlocksAndACount)
{
    const platform::xml::XmlDocument doc = parsed("");
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(ReadRtuDocument(doc.document()), 0);
    FillHeader();
    const std::vector<std::uint8_t> image = ImageBytes();
    EXPECT_EQ(image.size() + 2, 5213u); // with its CRC
    EXPECT_EQ(image[5209], 0);
    EXPECT_EQ(image[5210], 0);
    EXPECT_EQ(notices, std::vector<std::string>{"Non è stato trovato nessun elemento\n Binario non compilato"});
}

TEST_F(Xml2ImageTest, TheHeaderTurnsFileTransferPointIdsIntoIndexes)
{
    const platform::xml::XmlDocument doc = parsed(
        "<FileTransfer><FTParms Center=\"A\" TranspIndex=\"500\" ComTradeIndex=\"501\"/>"
        "<FTParms Center=\"C\" TranspIndex=\"502\"/></FileTransfer>"
        "<Point xsi:type=\"SinglePoint\"/>");
    ASSERT_TRUE(doc.ok());
    ASSERT_EQ(ReadRtuDocument(doc.document()), 1);
    // The common point reader fills the map; here it stands in.
    Tables().pointIdMap = {{500, 1}, {502, 0x0203}};
    FillHeader();
    const auto &b1 = CConvContext::Instance().block1();
    EXPECT_EQ(b1[2850], 0);
    EXPECT_EQ(b1[2851], 1);
    EXPECT_EQ(b1[2854], 2);
    EXPECT_EQ(b1[2855], 3);
    EXPECT_EQ(b1[2856], 0); // 501: no point carries it
    EXPECT_EQ(b1[2857], 0);
}

TEST_F(Xml2ImageTest, EquationSlotsListTheExpressionsOfThePoint)
{
    const platform::xml::XmlDocument doc =
        parsed("<Point xsi:type=\"SinglePoint\"/><Point xsi:type=\"SinglePoint\"/>");
    ASSERT_TRUE(doc.ok());
    ASSERT_EQ(ReadPointTables(doc.document()->getDocumentElement()), 3);
    PointUsageNode used;
    used.pointIndex = 2;
    used.expressions[0] = 0;
    used.expressions[1] = 3;
    Tables().pointUsage = {used};
    FillEquationSlots();
    const std::vector<std::uint8_t> &second = Tables().pointTables[1][2];
    const std::vector<std::uint8_t> expected{0, 0, 0, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<std::uint8_t>(second.begin() + 71, second.end()), expected);
    const std::vector<std::uint8_t> &first = Tables().pointTables[1][1];
    EXPECT_EQ(std::count(first.begin() + 71, first.end(), 0xFF), 20);
}

TEST_F(Xml2ImageTest, ExpressionTextsAreBounded)
{
    std::string many = "<BooleanExpressions>";
    for (int i = 0; i < 51; ++i)
        many += "<Expression Expression=\"P" + std::to_string(i) + "\"/>";
    many += "</BooleanExpressions><Other><BooleanExpressions><Expression Expression=\"" +
            std::string(256, 'x') + "\"/></BooleanExpressions></Other>";
    const platform::xml::XmlDocument doc = parsed(many);
    ASSERT_TRUE(doc.ok());
    CConvContext::Instance().ClearError();
    const std::vector<std::string> texts = GatherExpressionTexts(doc.document());
    EXPECT_EQ(texts.size(), 50u);
    EXPECT_EQ(texts.front(), "P0");
    EXPECT_EQ(texts.back(), "P49");
    EXPECT_EQ(notices, std::vector<std::string>{"More than 50 boolean expressions"});
    EXPECT_EQ(CConvContext::Instance().GetError(), -1);
}

TEST_F(Xml2ImageTest, LogNamesComeFromTheBaseName)
{
    EXPECT_EQ(LogNameOf("C:\\cfg\\plant1.xml"), "plant1.log");
    EXPECT_EQ(LogNameOf("/plants/north"), "north.log");
    EXPECT_EQ(LogNameOf("a.b.xml"), "a.b.log");
}

} // namespace
