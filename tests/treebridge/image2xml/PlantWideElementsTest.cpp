// The elements around the points: the three centres with their IEC 104 and PPP settings, file
// transfer, data sets and the boolean expressions turned back into text.
#include "OlderImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace image2xml_test;
using Strings = std::vector<std::string>;

namespace {

// Expression tokens {kind, LE32 value}.
void pwToken(Bytes &b, std::uint8_t kind, std::int32_t v)
{
    b.push_back(kind);
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
}

constexpr std::int32_t kAssign = -1, kOr = -2, kAnd = -3, kXor = -4, kNot = -5;

// A data-set record (little-endian fields) of the image.
void pwDataSet(Bytes &b, std::int32_t kind, std::int32_t index, std::uint8_t priority,
               std::int32_t time)
{
    const auto le32 = [&](std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
    };
    le32(kind), le32(index), b.push_back(priority), le32(time), le32(3 * index + kind);
}

} // namespace

TEST(CenterElements, Iec104CentresWithTheirPppLinesAndLogins)
{
    OlderImage img;
    Bytes &b = img.first;
    // Centre A: IEC 104 on PPP port B.
    b[517] = 1, b[518] = 1;
    be16(b, 517 + 2, 2), be16(b, 517 + 4, 3), be16(b, 517 + 8, 1);
    be32(b, 517 + 10, 0x0A000001), be32(b, 517 + 18, 0x0A000003);
    be32(b, 2943 + 4, 0xC0A80105); // address 5
    be32(b, 517 + 22, 300);
    be32(b, 517 + 27, 30), be32(b, 517 + 39, 20), be32(b, 517 + 43, 12), be32(b, 517 + 47, 8);
    be16(b, 1939, 19200), be16(b, 1939 + 2, 8), be16(b, 1939 + 4, 1), be16(b, 1939 + 6, 2);
    put(b, 2016 + 68 + 0, "operator");
    put(b, 2016 + 68 + 30, "s3cr3t-ppp");
    // Centre B: declared without protocol. Centre C: IEC 104 on Ethernet, channel closed on the
    // slave CPU.
    b[517 + 464] = 2;
    b[517 + 928] = 1, b[517 + 929] = 3;
    b[2015] = 0x08;
    be16(b, 1939 + 28 + 4, 7); // parity code 7: none written
    put(b, 2016 + 3 * 68, "eth");
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(Attributes(NthChild(c.root(), "Center", 1)), Strings{"Center=B"});
    EXPECT_TRUE(ChildNames(NthChild(c.root(), "Center", 1)).empty());
    EXPECT_EQ(Subtree(NthChild(c.root(), "Center", 0)),
              SortedSubtree("Prot104(IPAddress1=10.0.0.1 IPAddress3=10.0.0.3 IPAddress5=192.168.1.5 "
                            "OrigAddrUsed=true CommAddr=300 CommAddrLen=2 ObjAddrLen=3 "
                            "CPUSlaveChClose=false t0=30 t3=20 k=12 w=8 "
                            "PPPParms(Port=B Baud=19200 Parity=Odd StopBits=2 NumDataBit=8 "
                            "Login(Password=s3cr3t-ppp User=operator )))"));
    EXPECT_EQ(Subtree(NthChild(c.root(), "Center", 2)),
              SortedSubtree("Prot104(OrigAddrUsed=false CPUSlaveChClose=true "
                            "PPPParms(Port=ETH Login(Password= User=eth )))"));
}

// Protocol 0 is both an IEC 101 centre and one the XML never configured: an empty Prot101
// makes the XML conversion store 0 again, where a bare Center would store 2.
TEST(CenterElements, ACentreOfProtocolZeroGetsAnEmptyProt101)
{
    OlderImage img;
    img.first[517] = 2; // A declared, B and C left at 0
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_TRUE(ChildNames(NthChild(c.root(), "Center", 0)).empty());
    for (int centre : {1, 2}) {
        SCOPED_TRACE(centre);
        EXPECT_EQ(Subtree(NthChild(c.root(), "Center", centre)), SortedSubtree("Prot101()"));
    }
}

TEST(CenterElements, PasswordsReachTheXmlButNoMessage)
{
    OlderImage img;
    img.first[517] = 1;
    put(img.first, 2016 + 30, "s3cr3t-ppp");
    put(img.first, 2560 + 10, "userpw01");
    img.pointTable(1, 91, 1, 5); // a point on no card: messages are shown
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    ASSERT_FALSE(c.messages.empty());
    for (const std::string &m : c.messages) {
        EXPECT_EQ(m.find("s3cr3t"), std::string::npos) << m;
        EXPECT_EQ(m.find("userpw01"), std::string::npos) << m;
    }
    EXPECT_NE(c.text.find("s3cr3t-ppp"), std::string::npos);
}

TEST(FileTransferElement, PartsStayFromTheFirstCentreWithAnIndexOn)
{
    OlderImage none;
    const Converted noIndex = Convert(none.bytes());
    ASSERT_TRUE(noIndex.parsed);
    EXPECT_EQ(NthChild(noIndex.root(), "FileTransfer"), nullptr);

    OlderImage img;
    Bytes &b = img.first;
    be32(b, 2837, 40), b[2841] = 0x01, be32(b, 2846, 512);
    be16(b, 2850 + 2, 0), be16(b, 2856 + 2, 9); // centre B: COMTRADE index 9
    const std::size_t ftB = 2702 + 45, ftC = 2702 + 90;
    be16(b, ftB, 5), be32(b, ftB + 2, 100), be32(b, ftB + 6, 199), b[ftB + 10] = 1;
    be32(b, ftB + 13, 300), be32(b, ftB + 21, 0), be32(b, ftB + 25, 15), b[ftB + 33] = 0;
    be32(b, ftB + 40, 77), b[ftB + 44] = 1;
    be16(b, ftC + 11, 6);
    be16(b, 2702, 4); // centre A's parts are left out: no index yet
    be16(b, 2850 + 4, 41); // centre C: the transparent index names point 41, written as ID 1
    img.pointTable(1, 91, 1, 41, [](Bytes &r) {
        std::fill(r.begin(), r.end(), 0);
        r[42] = 30;
    });
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    const auto *ft = NthChild(c.root(), "FileTransfer");
    ASSERT_NE(ft, nullptr);
    EXPECT_EQ(Attributes(ft), Sorted({"InterFrameTime=40", "LenOfSegm=512", "OverWriteEnable=true"}));
    EXPECT_EQ(Subtree(ft),
              SortedSubtree("FTParms(Center=A )"
                            "FTParms(Center=B ComTradeIndex=9 "
                            "Transparent(IecStart=100 IecEnd=199 CommAddress=5 RAR=true )"
                            "Rce(IecStart=300 RAR=false TmoPosTrigger=15 MaxEvents=0 )"
                            "RceElkan(IecEnd=77 RAR=true ))"
                            "FTParms(Center=C TranspIndex=1 Transparent(RAR=false )"
                            "Rce(CommAddress=6 RAR=false MaxEvents=0 )RceElkan(RAR=false ))"));
}

// The 32-bit fields of the centres and of file transfer are written as signed numbers, which
// is also how the XML conversion reads them back (a text above 2^31 - 1 it would cut).
TEST(PlantWideElements, ThirtyTwoBitFieldsAreWrittenSigned)
{
    OlderImage img;
    Bytes &b = img.first;
    b[517] = 1;
    be32(b, 517 + 22, 0xFFFFFFFF);        // common address
    be32(b, 517 + 27, 0x80000000);        // t0
    be32(b, 517 + 47, 0xFFFFFFFE);        // w
    be32(b, 2837, 0xFFFFFFF6);            // inter-frame time
    be32(b, 2842, 0x7FFFFFFF);            // section length: the largest positive
    be16(b, 2850, 3);                     // centre A has a transparent index
    be32(b, 2702 + 6, 0xFFFFFFFF);        // transparent last address
    be32(b, 2702 + 21, 0xFFFFFFFD);       // fault recorder: events
    be32(b, 2702 + 36, 0x80000001);       // serial-card fault recorder: first address
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(Subtree(NthChild(c.root(), "Center", 0)),
              SortedSubtree("Prot104(OrigAddrUsed=false CommAddr=-1 CPUSlaveChClose=false "
                            "t0=-2147483648 w=-2 "
                            "PPPParms(Port=A Parity=Even Login(Password= User= )))"));
    const auto *ft = NthChild(c.root(), "FileTransfer");
    ASSERT_NE(ft, nullptr);
    EXPECT_EQ(Attributes(ft), Sorted({"InterFrameTime=-10", "LenOfSect=2147483647",
                                      "OverWriteEnable=false"}));
    EXPECT_EQ(Subtree(NthChild(ft, "FTParms")),
              SortedSubtree("Transparent(IecEnd=-1 RAR=false )Rce(RAR=false MaxEvents=-3 )"
                            "RceElkan(IecStart=-2147483647 RAR=false )"));
}

TEST(DataSetElement, BufferedThenWithPriorityThenUnbufferedAndTheMapForThePoints)
{
    OlderImage empty;
    empty.dataSets = Bytes(16, 0); // no whole record
    const Converted none = Convert(empty.bytes());
    ASSERT_TRUE(none.parsed);
    EXPECT_EQ(Subtree(NthChild(none.root(), "DataSet")),
              "Buffered()BufferedWithPriority()UnBuffered()");

    OlderImage img;
    pwDataSet(img.dataSets, 3, 1, 0, 0);   // unbuffered, interval 0: its index all the same
    pwDataSet(img.dataSets, 2, 2, 7, 0);
    pwDataSet(img.dataSets, 1, 3, 0, 25);
    pwDataSet(img.dataSets, 3, 4, 0, 60);
    pwDataSet(img.dataSets, 1, 5, 0, 0);
    pwDataSet(img.dataSets, 9, 6, 0, 0);   // no such kind: in the map only
    pwDataSet(img.dataSets, 1, 3, 0, 99);  // the same key again: written, and the map's
    // A point of the automation in data sets 3 x 3 + 1 and 3 x 6 + 9.
    img.pointTable(1, 91, 1, 5, [](Bytes &r) {
        std::fill(r.begin(), r.end(), 0);
        r[42] = 30;
        be16(r, 59, 10), be16(r, 61, 27);
    });
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_TRUE(c.messages.empty());
    EXPECT_EQ(Subtree(NthChild(c.root(), "DataSet")),
              SortedSubtree("Buffered(DataSetIndex=3 BackScanTime=25 )Buffered(DataSetIndex=5 )"
                            "Buffered(DataSetIndex=3 BackScanTime=99 )"
                            "BufferedWithPriority(DataSetIndex=2 Priority=7 )"
                            "UnBuffered(DataSetIndex=1 CyclicInterval=0 )"
                            "UnBuffered(DataSetIndex=4 CyclicInterval=60 )"));
    const auto *point = NthChild(c.root(), "Point");
    EXPECT_EQ(Attributes(NthChild(point, "Treatment", 0)),
              Sorted({"Center=A", "CommonAddress=0", "DataSet=Buffered", "DataSetIndex=3",
                      "Event=false", "IECIndex=0", "Spont=false"}));
    EXPECT_EQ(Attributes(NthChild(point, "Treatment", 1)),
              Sorted({"Center=B", "CommonAddress=0", "DataSetIndex=6", "Event=false", "IECIndex=0",
                      "Spont=false"}));
}

TEST(BooleanExpressions, TokensBackToTextNamedByAutomationIndex)
{
    OlderImage img;
    // Points 1-5 with automation indexes 12, 3, 4, 5 and 40.
    const std::int32_t automation[] = {12, 3, 4, 5, 40};
    for (std::uint32_t n = 1; n <= 5; ++n)
        img.address(n, 4, 0, automation[n - 1]);
    Bytes &x = img.expressions;
    // 12 := 3 + 4 * ~(5) ;  in postfix: P1 P2 P3 OR P4 NOT AND := END
    pwToken(x, 1, 1), pwToken(x, 1, 2), pwToken(x, 1, 3), pwToken(x, 0, kOr), pwToken(x, 2, 4);
    pwToken(x, 0, kNot), pwToken(x, 0, kAnd), pwToken(x, 0, kAssign), pwToken(x, 0, 0);
    // 40 := ~(3 ^ 4) + P9 ;  NOT of a bracketed operand; point 9 has no automation entry
    pwToken(x, 7, 5), pwToken(x, 1, 2), pwToken(x, 1, 3), pwToken(x, 0, kXor), pwToken(x, 0, kNot);
    pwToken(x, 1, 9), pwToken(x, 0, kOr), pwToken(x, 0, kAssign), pwToken(x, 0, 0);
    img.expressionBytes = std::int32_t(x.size());
    img.expressionCount = 2;
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(Subtree(NthChild(c.root(), "BooleanExpressions")),
              "Expression(Expression=12 := ((3 + 4) * ~(5)) ; Index=1 )"
              "Expression(Expression=40 := (~(3 ^ 4) + -1) ; Index=2 )");
}

TEST(BooleanExpressions, MoreThanFiftyExpressionsAreAllWritten)
{
    OlderImage img;
    img.address(1, 4, 0, 7);
    for (int i = 0; i < 60; ++i) {
        pwToken(img.expressions, 1, 1), pwToken(img.expressions, 1, 1);
        pwToken(img.expressions, 0, kAssign), pwToken(img.expressions, 0, 0);
    }
    img.expressionBytes = std::int32_t(img.expressions.size());
    img.expressionCount = 60;
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    const auto *e = NthChild(c.root(), "BooleanExpressions");
    EXPECT_EQ(ChildNames(e).size(), 60u);
    EXPECT_EQ(Attributes(NthChild(e, "Expression", 59)), Sorted({"Expression=7 := 7 ;", "Index=60"}));
}

TEST(BooleanExpressions, AProgramThatDoesNotHoldTogetherRefusesTheImage)
{
    struct Bad
    {
        std::string what;
        std::vector<std::pair<std::uint8_t, std::int32_t>> tokens;
        std::int32_t count;
    };
    const Bad cases[] = {
        {"an end token only", {{0, 0}}, 1},
        {"no end token", {{1, 1}, {1, 2}, {0, kAssign}}, 1},
        {"an operator with one operand", {{1, 1}, {1, 2}, {0, kOr}, {0, kAssign}, {0, 0}}, 1},
        {"NOT of nothing", {{1, 1}, {0, kNot}, {0, kAssign}, {0, 0}}, 1},
        {"an assignment of two operands", {{1, 1}, {1, 2}, {1, 3}, {0, kAssign}, {0, 0}}, 1},
        {"a token past the assignment", {{1, 1}, {1, 2}, {0, kAssign}, {1, 3}, {0, 0}}, 1},
        {"an unknown operator", {{1, 1}, {1, 2}, {0, -6}, {0, kAssign}, {0, 0}}, 1},
        {"more expressions than the area holds", {{1, 1}, {1, 2}, {0, kAssign}, {0, 0}}, 2},
        {"a negative count", {{1, 1}, {1, 2}, {0, kAssign}, {0, 0}}, -1},
    };
    for (const Bad &t : cases) {
        SCOPED_TRACE(t.what);
        OlderImage img;
        for (const auto &[kind, v] : t.tokens)
            pwToken(img.expressions, kind, v);
        img.expressionBytes = std::int32_t(img.expressions.size());
        img.expressionCount = t.count;
        const Converted c = Convert(img.bytes());
        EXPECT_FALSE(c.parsed);
        ASSERT_EQ(c.messages.size(), 1u);
        EXPECT_EQ(c.messages[0].rfind("The image test.bin cannot be converted: offset ", 0), 0u)
            << c.messages[0];
    }

    // An expression longer than 256 tokens.
    OlderImage longOne;
    pwToken(longOne.expressions, 1, 1), pwToken(longOne.expressions, 1, 2);
    for (int i = 0; i < 300; ++i)
        pwToken(longOne.expressions, 0, kNot);
    pwToken(longOne.expressions, 0, kAssign), pwToken(longOne.expressions, 0, 0);
    longOne.expressionBytes = std::int32_t(longOne.expressions.size());
    longOne.expressionCount = 1;
    EXPECT_FALSE(Convert(longOne.bytes()).parsed);
}

TEST(BooleanExpressions, NoCountNoElement)
{
    OlderImage img;
    pwToken(img.expressions, 1, 1); // bytes without a count are not read
    img.expressionBytes = 5;
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(NthChild(c.root(), "BooleanExpressions"), nullptr);
}

TEST(PlantWideElements, ARichImageIsReadBackByXmllint)
{
    OlderImage img;
    img.first[517] = 1;
    be16(img.first, 2850, 3);
    put(img.first, 18, "Nord\tSud\r\n2"); // escaped in the attribute
    pwDataSet(img.dataSets, 1, 1, 0, 5);
    pwToken(img.expressions, 1, 1), pwToken(img.expressions, 1, 1);
    pwToken(img.expressions, 0, kAssign), pwToken(img.expressions, 0, 0);
    img.expressionBytes = 20;
    img.expressionCount = 1;
    img.card(0, 3, 1);
    img.pointTable(3, 125, 2, 1);
    img.pointTable(16, 85, 2, 3);
    const auto dir = std::filesystem::temp_directory_path() / "image2xml-plantwide";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto image = dir / "plant.bin";
    {
        std::ofstream out(image, std::ios::binary);
        const Bytes bytes = img.bytes();
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    platform::NoticeEdge quiet([](const platform::Notice &) { return false; });
    ASSERT_TRUE(image2xml::WriteXmlDocument("rtu.xsd", image.string()));
    const std::string command = "xmllint --noout " + (dir / "plant.xml").string() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const platform::xml::XmlDocument back =
        platform::xml::XmlDocument::parseFile((dir / "plant.xml").string());
    ASSERT_TRUE(back.ok());
    for (const char *name : {"Center", "Point", "FileTransfer", "BooleanExpressions", "DataSet"})
        EXPECT_NE(NthChild(back.root(), name), nullptr) << name;
    EXPECT_EQ(platform::xml::attribute(NthChild(back.root(), "Ident"), u"Plant"), "Nord\tSud\r\n2");
    std::filesystem::remove_all(dir);
}
