// Serial communication cards: the Card element completed from its board blob (type by tag,
// ServiceCommand, one skElkan:Protocol per line record with its parameter elements).
#include "OlderImage.h"

#include <gtest/gtest.h>

using namespace image2xml_test;
using platform::xml::firstChildElement;
using Strings = std::vector<std::string>;

namespace {

constexpr std::size_t kLineRecord = 266, kBody = 10;

// A line record of the image writer's size; body fields set by the caller.
Bytes lineRecord(std::uint16_t lineId, std::uint16_t kind, std::uint16_t protocol)
{
    Bytes r(kLineRecord, 0);
    be16(r, 0, kLineRecord);
    be16(r, 2, lineId);
    be16(r, 4, kind);
    be16(r, 6, protocol);
    be16(r, 8, 256);
    return r;
}

Bytes blobData(const std::string &tag, const std::vector<Bytes> &lines, bool header = true,
               std::uint16_t gi = 0, std::uint16_t sw = 0)
{
    Bytes d;
    if (header) {
        const std::string h = "VRNO-RTU08.04";
        d.insert(d.end(), h.begin(), h.end());
        d.push_back(1);
    }
    d.insert(d.end(), tag.begin(), tag.end());
    Bytes block(32, 0);
    be16(block, 0, 32);
    be16(block, 2, gi);
    be16(block, 4, sw);
    be16(block, 6, std::uint16_t(lines.size()));
    d.insert(d.end(), block.begin(), block.end());
    for (const Bytes &l : lines)
        d.insert(d.end(), l.begin(), l.end());
    d.insert(d.end(), 8, 0xEE); // what follows the lines is not read here
    return d;
}

// The image with one serial card (type 18, position 4) whose slot names blob `index`.
OlderImage serialCardImage(const std::vector<Bytes> &blobs, std::uint8_t index = 0)
{
    OlderImage img;
    for (const Bytes &b : blobs)
        img.blob(b);
    img.card(0, 18, 4, {index});
    return img;
}

std::string subtree(const platform::xml::DOMElement *e)
{
    std::string out;
    for (auto *c = firstChildElement(e); c; c = platform::xml::nextSiblingElement(c)) {
        out += platform::xml::nodeName(c) + "(";
        for (const std::string &a : Attributes(c))
            out += a + " ";
        out += subtree(c) + ")";
    }
    return out;
}

platform::xml::DOMElement *serialCard(const Converted &c)
{
    return NthChild(c.root(), "Card", 1);
}

} // namespace

TEST(SerialCardElement, TheTagNamesTheTypeWithOrWithoutTheHeader)
{
    const Bytes line = lineRecord(3, 1, 5);
    for (const auto &[tag, type] : std::vector<std::pair<std::string, std::string>>{
             {"I101", "CardElkan_101"},
             {"101M", "CardElkan_101_Double"},
             {"FRNE", "CardFrennEth"},
             {"FRNM", "CardFrennEth_Double"}}) {
        SCOPED_TRACE(tag);
        const Converted with = Convert(serialCardImage({blobData(tag, {line}, true)}).bytes());
        const Converted without = Convert(serialCardImage({blobData(tag, {line}, false)}).bytes());
        ASSERT_TRUE(with.parsed && without.parsed);
        EXPECT_EQ(Attributes(serialCard(with)),
                  Sorted((Strings{"CardID=1", "Subrack=0", "Slot=4", "xsi:type=" + type})));
        EXPECT_EQ(subtree(serialCard(with)), subtree(serialCard(without)));
        EXPECT_EQ(ChildNames(serialCard(with)),
                  (Strings{"ServiceCommand", "skElkan:LineConfiguration"}));
        EXPECT_EQ(with.messages, Strings{});
    }
    // Another tag leaves the card with its three attributes.
    const Converted other = Convert(serialCardImage({blobData("MODB", {line})}).bytes());
    ASSERT_TRUE(other.parsed);
    EXPECT_EQ(Attributes(serialCard(other)), Sorted((Strings{"CardID=1", "Subrack=0", "Slot=4"})));
    EXPECT_TRUE(ChildNames(serialCard(other)).empty());
}

// A blob of another kind (an IEC 103 card, a Modbus one) leaves its card as three attributes,
// its lines and its points' rows unwritten: one notice after the document names each such card
// by its CardID, place and blob tag; the cards of the four tags are written whole and named not.
TEST(SerialCardElement, OneNoticeNamesEachCardLeftWithoutItsLines)
{
    const Bytes line = lineRecord(3, 1, 5);
    OlderImage img;
    img.blob(blobData("I103", {line}));
    img.blob(blobData("I101", {line}));
    img.blob(blobData("MODB", {line}, false));
    img.card(0, 5, 4, {0});
    img.card(1, 18, 5, {1});
    img.card(2, 22, 23, {2});
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_TRUE(ChildNames(NthChild(c.root(), "Card", 1)).empty());
    EXPECT_FALSE(ChildNames(NthChild(c.root(), "Card", 2)).empty());
    EXPECT_TRUE(ChildNames(NthChild(c.root(), "Card", 3)).empty());
    EXPECT_EQ(Attributes(NthChild(c.root(), "Card", 3)),
              Sorted((Strings{"CardID=3", "Subrack=2", "Slot=2"})));
    EXPECT_EQ(c.messages,
              Strings{"These cards are written without their lines and points: the XML of an "
                      "image holds them only for the IEC 101 and Frenn cards.\n"
                      "CardID 1 (subrack 0, slot 4), blob I103\n"
                      "CardID 3 (subrack 2, slot 2), blob MODB"});
}

TEST(SerialCardElement, TheCardFindsItsOwnBlobByIndex)
{
    const Converted c = Convert(
        serialCardImage({blobData("FRNE", {}), blobData("I101", {lineRecord(9, 1, 5)})}, 1)
            .bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(platform::xml::attribute(serialCard(c), u"xsi:type"), "CardElkan_101");
    EXPECT_EQ(platform::xml::attribute(
                  firstChildElement(firstChildElement(serialCard(c), u"skElkan:LineConfiguration")),
                  u"LineID"),
              "9");
    // An index past the blob count: the three attributes only.
    const Converted past = Convert(serialCardImage({blobData("I101", {})}, 1).bytes());
    ASSERT_TRUE(past.parsed);
    EXPECT_EQ(Attributes(serialCard(past)), Sorted((Strings{"CardID=1", "Subrack=0", "Slot=4"})));
}

TEST(SerialCardElement, A101LineWithItsPortIecAndModemParameters)
{
    Bytes line = lineRecord(2, 0, 7);
    Bytes &b = line;
    be16(b, kBody + 0, 19200);
    b[kBody + 2] = 2;    // stop bits
    b[kBody + 3] = 2;    // odd
    b[kBody + 4] = 1;    // port B
    b[kBody + 5] = 3;    // RS485
    b[kBody + 6] = 1, b[kBody + 7] = 0, b[kBody + 8] = 2, b[kBody + 10] = 1, b[kBody + 11] = 3;
    b[kBody + 12] = 4;   // retries
    b[kBody + 13] = 5;   // 2.5 s
    b[kBody + 14] = 4;   // GSM
    b[kBody + 16] = 200; // signed: -56
    b[kBody + 17] = 10, b[kBody + 18] = 20;
    be16(b, kBody + 152, 30);
    const Converted c = Convert(serialCardImage({blobData("I101", {line})}).bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(subtree(serialCard(c)),
              "ServiceCommand()skElkan:LineConfiguration(skElkan:Protocol(Baud=19200 "
              "ComInterface=RS485 LineID=2 Parity=Odd Port=B StopBits=2 "
              "xsi:type=skElkan:IEC870_5_101_MASTER "
              "skElkan:IEC10XParms(CauseLen=1 CommAddrLen=2 DataLinkProcedure=Balanced "
              "DirectionBit=0 GI_ActTerm_Tmo=30 LinkAddrLen=1 ObjAddrLen=3 PollingCycle=2.5 )"
              "skElkan:ModemParms(FixedCarrier=true LineType=GSM NumOfRetry=4 Re_Tx_Tout=-56 "
              "Rx_Tx_Delay=10 Tx_Rx_Delay=20 )skElkan:Remotes()))");
}

TEST(SerialCardElement, OddFieldValuesTakeTheirDefaultTexts)
{
    Bytes line = lineRecord(1, 1, 5);
    line[kBody + 3] = 7;    // parity: Even
    line[kBody + 4] = 0xFF; // port -1: none
    line[kBody + 5] = 2;    // interface: RS232
    line[kBody + 13] = 4;   // 2.0 s
    line[kBody + 14] = 9;   // line type: Leased
    const Converted c = Convert(serialCardImage({blobData("I101", {line})}).bytes());
    ASSERT_TRUE(c.parsed);
    auto *protocol =
        firstChildElement(firstChildElement(serialCard(c), u"skElkan:LineConfiguration"));
    EXPECT_EQ(Attributes(protocol), Sorted((Strings{"LineID=1", "xsi:type=skElkan:IEC870_5_101_MASTER",
                                             "ComInterface=RS232", "Parity=Even"})));
    EXPECT_EQ(platform::xml::attribute(firstChildElement(protocol, u"skElkan:IEC10XParms"),
                                       u"DataLinkProcedure"),
              "Unbalanced");
    EXPECT_EQ(platform::xml::attribute(firstChildElement(protocol, u"skElkan:IEC10XParms"),
                                       u"PollingCycle"),
              "2.0");
    auto *modem = firstChildElement(protocol, u"skElkan:ModemParms");
    EXPECT_EQ(platform::xml::attribute(modem, u"FixedCarrier"), "false");
    EXPECT_EQ(platform::xml::attribute(modem, u"LineType"), "Leased");
}

TEST(SerialCardElement, ADialUpLineAddsItsPstnParameters)
{
    Bytes line = lineRecord(4, 3, 5);
    line[kBody + 19] = 3, line[kBody + 20] = 15, line[kBody + 21] = 60, line[kBody + 22] = 20;
    put(line, kBody + 23, "AT&F E0");
    put(line, kBody + 72, "ATDT 0612345678");
    line[kBody + 89] = 1, line[kBody + 90] = 1;
    put(line, kBody + 99, "SEC-PROC"); // all 8 bytes
    line[kBody + 107] = 12;
    line[kBody + 110] = 1;
    const Converted c = Convert(serialCardImage({blobData("I101", {line})}).bytes());
    ASSERT_TRUE(c.parsed);
    auto *protocol =
        firstChildElement(firstChildElement(serialCard(c), u"skElkan:LineConfiguration"));
    EXPECT_EQ(platform::xml::attribute(protocol, u"xsi:type"), "skElkan:IEC870_5_101_MASTER_PSTN");
    EXPECT_EQ(ChildNames(protocol),
              (Strings{"skElkan:IEC10XParms", "skElkan:ModemParms", "skElkan:PSTNParms",
                       "skElkan:Remotes"}));
    EXPECT_EQ(platform::xml::attribute(firstChildElement(protocol, u"skElkan:ModemParms"),
                                       u"FixedCarrier"),
              "false");
    EXPECT_EQ(Attributes(firstChildElement(protocol, u"skElkan:PSTNParms")),
              Sorted((Strings{"DCDPresent=true", "RetryDelay=15", "MaxRetry=3", "TmaxConn=60",
                       "HangUp_Tout=20", "InitString=AT&F E0", "DialString=ATDT 0612345678",
                       "HangUp_Mode=1", "SecurityProcFlag=1", "SecurityProc=SEC-PROC",
                       "DiagPollCycle=12"})));
}

// A modem command ends with its CR; the dial text may hold a tab. Both reach the XML.
TEST(SerialCardElement, ModemTextsKeepTheirCarriageReturns)
{
    Bytes line = lineRecord(4, 3, 5);
    put(line, kBody + 23, "AT&F E0\r");
    put(line, kBody + 72, "ATDT\t0612\r");
    const Converted c = Convert(serialCardImage({blobData("I101", {line})}).bytes());
    ASSERT_TRUE(c.parsed && c.parsed->ok()) << c.text;
    auto *pstn = firstChildElement(
        firstChildElement(firstChildElement(serialCard(c), u"skElkan:LineConfiguration")),
        u"skElkan:PSTNParms");
    ASSERT_NE(pstn, nullptr);
    EXPECT_EQ(platform::xml::attribute(pstn, u"InitString"), "AT&F E0\r");
    EXPECT_EQ(platform::xml::attribute(pstn, u"DialString"), "ATDT\t0612\r");
}

TEST(SerialCardElement, A104LineWritesOnlyItsNonZeroTimersAndOtherLinesTheirIdOnly)
{
    Bytes full = lineRecord(5, 7, 8);
    full[kBody + 8] = 2, full[kBody + 9] = 1, full[kBody + 10] = 2, full[kBody + 11] = 3;
    be16(full, kBody + 140, 30), be16(full, kBody + 142, 15), be16(full, kBody + 144, 10);
    be16(full, kBody + 146, 20), be16(full, kBody + 148, 12), be16(full, kBody + 150, 8);
    be16(full, kBody + 152, 60);
    full[kBody + 116] = 192, full[kBody + 117] = 168, full[kBody + 118] = 1, full[kBody + 119] = 20;
    Bytes bare = lineRecord(6, 7, 8);
    bare[kBody + 10] = 2;
    const Bytes dialUp104 = lineRecord(7, 3, 8);
    const Converted c =
        Convert(serialCardImage({blobData("FRNE", {full, bare, dialUp104})}).bytes());
    ASSERT_TRUE(c.parsed);
    auto *lines = firstChildElement(serialCard(c), u"skElkan:LineConfiguration");
    EXPECT_EQ(subtree(lines),
              "skElkan:Protocol(LineID=5 Port=ETH xsi:type=skElkan:IEC870_5_104_MASTER "
              "skElkan:Protocol104(CauseLen=2 CommAddr=2 GI_ActTerm_Tmo=60 "
              "LocalIP=192.168.1.20 ObjAddrLen=3 OrigAddrUsed=true k=12 t0=30 t1=15 t2=10 "
              "t3=20 w=8 )skElkan:Remotes())"
              "skElkan:Protocol(LineID=6 Port=ETH xsi:type=skElkan:IEC870_5_104_MASTER "
              "skElkan:Protocol104(CauseLen=2 LocalIP=0.0.0.0 OrigAddrUsed=false )"
              "skElkan:Remotes())"
              "skElkan:Protocol(LineID=7 skElkan:Remotes())");
}

TEST(SerialCardElement, AServiceCommandNamesThePointsWrittenForItsNumbers)
{
    OlderImage img = serialCardImage({blobData("I101", {}, true, 502, 777)});
    img.pointTable(1, 91, 2, 501); // point numbers 501 and 502: identifiers 1 and 2
    img.pointTable(13, 86, 1, 900);
    Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    // 777 is no written point.
    EXPECT_EQ(Attributes(firstChildElement(serialCard(c), u"ServiceCommand")),
              Sorted(Strings{"GeneralInterrogation=2"}));
    // No line records: ServiceCommand alone.
    EXPECT_EQ(ChildNames(serialCard(c)), Strings{"ServiceCommand"});

    img = serialCardImage({blobData("I101", {}, true, 0, 900)});
    img.pointTable(13, 86, 1, 900);
    c = Convert(img.bytes());
    EXPECT_EQ(Attributes(firstChildElement(serialCard(c), u"ServiceCommand")),
              Sorted(Strings{"SwitchCard=1"}));
}
