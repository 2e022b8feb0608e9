// Xml2Bin, GetCSVName and XMLReportVer as dbpush calls them: 8-bit paths, the image
// "provaupl.bin" and the log "<name>.log" in the current folder.
#include "ConversionFixture.h"

#include "support/Xml2BinWithoutIdent.h"
#include "treebridge/Exports.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace treebridge_test;

class ExportsTest : public ConversionFixture
{
};

// The image numbers the points in its tables' reading order: a command after the monitor
// points, whatever its place in the document. Xml2BinPointId gives back the document's ID of
// each number of the last conversion, and none for a point without ID or past the last one.
TEST_F(ExportsTest, Xml2BinPointIdGivesTheDocumentsIdOfEachPointNumber)
{
    const std::string xml = writeXml(rtu(
        "<Point xsi:type=\"SingleCommand\" Wtt=\"false\" ID=\"24\"><Automation/></Point>"
        "<Point xsi:type=\"DoublePoint\" Wtt=\"false\" ID=\"-3\"><Automation/></Point>"
        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"7\"><Automation/></Point>"
        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\"><Automation/></Point>"));
    ASSERT_EQ(Xml2Bin(xml.c_str()), 1) << ::testing::PrintToString(notices);
    const auto idOf = [](int number) {
        int id = 12345;
        return Xml2BinPointId(number, &id) == 1 ? std::to_string(id) : "none";
    };
    EXPECT_EQ(idOf(1), "7");  // the single points first, in document order
    EXPECT_EQ(idOf(2), "none");
    EXPECT_EQ(idOf(3), "-3"); // then the double point
    EXPECT_EQ(idOf(4), "24"); // the command last
    EXPECT_EQ(idOf(5), "none");
    EXPECT_EQ(Xml2BinPointId(1, nullptr), 0);
}

TEST_F(ExportsTest, AConfigurationWithOnePointGivesItsImageAndDropsTheLog)
{
    const std::string xml = writeXml(rtu(kOnePoint));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1)
        << ::testing::PrintToString(notices);
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(exists("plant1.log"));
    const std::vector<std::uint8_t> b = image();
    // Blocks, one kind entry and its 91-byte record, blob count, 4 address rows of 6, the
    // all-zero data set of key 0 (centres without treatment), CRC.
    ASSERT_EQ(b.size(), 3015u + 2194 + 5 + 91 + 2 + 24 + 17 + 2);
    EXPECT_EQ(support::referenceCrc16(b.data(), b.size()), 0); // the trailer closes the CRC
    EXPECT_EQ(hexAt(b, 5209, 5), "01 00 5B 00 01");
    EXPECT_EQ(hexAt(b, 5214, 4), "00 00 00 01");           // point index 1
    EXPECT_EQ(hexAt(b, 5214 + 71, 20), hexAt(std::vector<std::uint8_t>(20, 0xFF), 0, 20)); // no expression
    EXPECT_EQ(hexAt(b, 5305, 2), "00 00");                  // no card blobs
    EXPECT_EQ(hexAt(b, 221, 2), "00 01");                   // one point table
    EXPECT_EQ(hexAt(b, 2629, 4), "00 00 00 01");            // one Point element
    EXPECT_EQ(hexAt(b, 3015 + 8, 2), "00 00");              // no GeneralParms: no card count
}

TEST_F(ExportsTest, AFailedConversionLeavesNoImageAndKeepsTheLog)
{
    struct Case
    {
        const char *name, *xml, *notice;
    };
    const Case cases[] = {
        // No point stored and none counted: the walk gives 0 without a word.
        {"no point", "<Ident Plant=\"x\"/>", nullptr},
        {"empty root", "", "Non è stato trovato nessun elemento\n Binario non compilato"},
        {"point of no table", "<Point xsi:type=\"SinglePoint\" Wtt=\"TRUE\"/>",
         "Il Numero di Punti nel database non coincide con il numero di Punti Salvati nel Binario."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        std::ofstream(folder / "provaupl.bin") << "an earlier image";
        const std::string xml = writeXml(rtu(c.xml));
        EXPECT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), -1);
        EXPECT_FALSE(exists("provaupl.bin"));
        if (c.notice)
            EXPECT_NE(std::find(notices.begin(), notices.end(), c.notice), notices.end())
                << ::testing::PrintToString(notices);
        else
            EXPECT_TRUE(notices.empty()) << ::testing::PrintToString(notices);
        const std::string log = logText();
        EXPECT_NE(log.find("Loaded configuration XML database =\r\n\t " + xml + "\r\n"),
                  std::string::npos)
            << log;
    }
}

// A refused expression list fails the conversion with its one message: the equations are not
// compiled after it (these read an automation index no point carries, which a compile would
// tell in a box of its own), and no image is written.
TEST_F(ExportsTest, ARefusedExpressionListIsOneMessageAndNoCompile)
{
    const auto expressions = [](const std::string &first, int more) {
        std::string out = "<BooleanExpressions>";
        if (!first.empty())
            out += "<Expression Expression=\"" + first + "\"/>";
        for (int i = 0; i < more; ++i)
            out += "<Expression Expression=\"" + std::to_string(100 + i) + " := 7 ;\"/>";
        return out + "</BooleanExpressions>";
    };
    struct Case
    {
        const char *name;
        std::string body;
        const char *notice;
    };
    const Case cases[] = {
        {"51 expressions", expressions("", 51), "More than 50 boolean expressions"},
        {"a text above 255 characters", expressions("1 := " + std::string(255, '2') + " ;", 3),
         "A boolean expression is longer than 255 characters"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        std::ofstream(folder / "provaupl.bin") << "an earlier image";
        const std::string xml = writeXml(rtu(std::string(kOnePoint) + c.body));
        EXPECT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), -1);
        EXPECT_EQ(notices, std::vector<std::string>{c.notice});
        EXPECT_FALSE(exists("provaupl.bin"));
    }
    // The same equations within the bounds do reach the compile, which refuses them.
    notices.clear();
    const std::string xml = writeXml(rtu(std::string(kOnePoint) + expressions("", 50)));
    EXPECT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices.front().find("Index Not Found: 100"), std::string::npos) << notices.front();
}

TEST_F(ExportsTest, ParserDiagnosticsFailTheConversionAndGoToTheLog)
{
    struct Case
    {
        const char *name, *xml, *type;
    };
    const Case cases[] = {
        // An external entity is never read: the parser warns, and a warning fails too.
        {"warning", "<!DOCTYPE Rtu [<!ENTITY ext SYSTEM \"secret.txt\">]>", "Warning"},
        {"not well formed", "<Rtu><Point></Rtu>", "Fatal Error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        std::ofstream(folder / "secret.txt") << "TOPSECRET";
        const std::string text =
            std::string(c.type) == "Warning"
                ? std::string(c.xml) + "<Rtu " + kXsi + "><Ident>&ext;</Ident>" + kOnePoint + "</Rtu>"
                : std::string(c.xml);
        const std::string xml = writeXml(text);
        EXPECT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), -1);
        EXPECT_FALSE(exists("provaupl.bin"));
        EXPECT_FALSE(notices.empty());
        const std::string log = logText();
        EXPECT_NE(log.find(xml + "\r\n\tLine:"), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("\r\n") + c.type + "\r\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("TOPSECRET"), std::string::npos);
    }
}

TEST_F(ExportsTest, TheLogStampNamesTheTimeInEnglish)
{
    const std::string xml = writeXml(rtu(""));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), -1);
    const std::string log = logText();
    const std::size_t end = log.find("\r\n");
    ASSERT_NE(end, std::string::npos);
    const std::string stamp = log.substr(0, end);
    // "14:03:27 Monday, December 14, 2026"
    ASSERT_GE(stamp.size(), 20u) << stamp;
    EXPECT_EQ(stamp[2], ':');
    EXPECT_EQ(stamp[5], ':');
    bool day = false;
    for (const char *d : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
        day = day || stamp.compare(9, std::strlen(d), d) == 0;
    EXPECT_TRUE(day) << stamp;
}

TEST_F(ExportsTest, GetCsvNameCopiesAtMostTheBufferAndKeepsTheLog)
{
    const std::string named =
        writeXml(rtu("<CSVParms><CSVName Name=\"nord_132kV\"/></CSVParms>"), "north.xml");
    const std::string unnamed = writeXml(rtu(kOnePoint), "bare.xml");
    struct Case
    {
        std::string path;
        int size;
        const char *name;
        int result;
    };
    const Case cases[] = {
        {named, 20, "nord_132kV", 10},
        {named, 5, "nord", 4},
        {named, 1, "", 0},
        {unnamed, 20, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(GetCSVName(buffer, c.size, c.path.c_str()), c.result);
        EXPECT_STREQ(buffer, c.name);
        EXPECT_EQ(buffer[c.size], 'x'); // nothing past the caller's size
    }
    EXPECT_TRUE(exists("north.log"));
    EXPECT_TRUE(exists("bare.log"));
    EXPECT_FALSE(exists("provaupl.bin"));
}

TEST_F(ExportsTest, EachConversionStartsFromEmptyBlocks)
{
    const std::string first = writeXml(
        rtu("<Ident Plant=\"Nord\"/><GeneralParms LocalScada=\"C\"/>" + std::string(kOnePoint)),
        "first.xml");
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(first.c_str()), 1);
    EXPECT_EQ(hexAt(image(), 212, 5), "30 38 2E 30 34");
    const std::string second = writeXml(rtu(kOnePoint), "second.xml");
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(second.c_str()), 1);
    const std::vector<std::uint8_t> b = image();
    // Without Ident the image carries no identity, but the fixed texts all the same: the
    // product in 15 bytes, two empty 5-byte texts and the version, which every reader asks.
    EXPECT_EQ(hexAt(b, 0, 30), hexAt(std::vector<std::uint8_t>(30), 0, 30));
    EXPECT_EQ(hexAt(b, 187, 30), "56 52 4E 4F 2D 52 54 55 00 00 00 00 00 00 00 "
                                 "00 00 00 00 00 00 00 00 00 00 30 38 2E 30 34");
    EXPECT_EQ(hexAt(b, 227, 1), "00");
}

// The image the library writes turns back into XML beside it, as the image's own Parts say.
TEST_F(ExportsTest, Bin2XmlVbWritesTheXmlBesideTheImageAndNamesIt)
{
    const std::string xml =
        writeXml(rtu("<Ident Plant=\"Nord\" Serial=\"S1\"/>" + std::string(kOnePoint)));
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(xml.c_str()), 1);
    std::filesystem::create_directory(folder / "plants");
    std::filesystem::rename(folder / "provaupl.bin", folder / "plants" / "a.bin");
    const std::string bin = (folder / "plants" / "a.bin").string();
    char16_t *written = Bin2XmlVB(bin.c_str(), "rtu.xsd");
    ASSERT_NE(written, nullptr);
    const std::u16string path(written);
    std::free(written);
    const std::string expected = (folder / "plants" / "a.xml").string();
    EXPECT_EQ(path, std::u16string(expected.begin(), expected.end()));
    const std::vector<std::uint8_t> b = readFile(expected);
    const std::string text(b.begin(), b.end());
    EXPECT_NE(text.find("<Rtu"), std::string::npos) << text;
    EXPECT_NE(text.find("Plant=\"Nord\""), std::string::npos) << text;
    EXPECT_NE(text.find(" rtu.xsd\""), std::string::npos) << text;

    // An image that cannot be read gives a message and no XML.
    notices.clear();
    const std::string missing = (folder / "plants" / "none.bin").string();
    EXPECT_EQ(Bin2Xml(missing.c_str()), -1);
    EXPECT_FALSE(notices.empty());
    EXPECT_FALSE(exists("plants/none.xml"));
}

TEST_F(ExportsTest, XmlReportVerGivesTheImageVersion)
{
    char16_t *v = XMLReportVer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::u16string(v), u"08.04");
    std::free(v);
}

} // namespace
