// Serial cards' remote stations and point groups: the skElkan:Remotes elements under each line
// and the links the points served by the card are written from.
#include "OlderImage.h"

#include <gtest/gtest.h>

using namespace image2xml_test;
using Strings = std::vector<std::string>;

namespace {

Bytes srLine(std::uint16_t lineId, std::uint16_t kind, std::uint16_t protocol)
{
    Bytes r(266, 0);
    be16(r, 0, 266);
    be16(r, 2, lineId);
    be16(r, 4, kind);
    be16(r, 6, protocol);
    return r;
}

struct SrRemote
{
    std::uint16_t line, onLine;
    std::uint32_t number;
    std::uint8_t routing;
    std::uint32_t address, redundancy;
    std::uint16_t commonAddress, redundancyCommonAddress;
};

Bytes srRemote(const SrRemote &s, std::uint16_t length = 36)
{
    Bytes r(std::max<std::uint16_t>(length, 32), 0xEE);
    be16(r, 0, length);
    be16(r, 2, s.line);
    be16(r, 4, s.onLine);
    be32(r, 6, s.number);
    r[12] = s.routing;
    be32(r, 16, s.address);
    be32(r, 20, s.redundancy);
    be16(r, 28, s.commonAddress);
    be16(r, 30, s.redundancyCommonAddress);
    r.resize(length);
    return r;
}

struct SrEntry
{
    std::uint16_t line, remote, commonAddress;
    std::uint32_t pointIndex;
    std::uint16_t point;
};

Bytes srGroup(std::int8_t kind, std::size_t entrySize, const std::vector<SrEntry> &entries)
{
    Bytes g = {std::uint8_t(kind), 0, 0, 0xEE, 0xEE, 0xEE, 0xEE};
    be16(g, 1, std::uint16_t(entries.size()));
    for (const SrEntry &e : entries) {
        Bytes b(entrySize, 0xEE);
        be16(b, 0, e.line), be16(b, 2, e.remote), be16(b, 4, e.commonAddress);
        be32(b, 6, e.pointIndex), be16(b, 10, e.point);
        g.insert(g.end(), b.begin(), b.end());
    }
    return g;
}

Bytes srBlob(const std::string &tag, const std::vector<Bytes> &lines, const std::vector<Bytes> &remotes,
             std::uint16_t skipped, const std::vector<Bytes> &groups)
{
    Bytes d(tag.begin(), tag.end());
    Bytes block(32, 0);
    be16(block, 0, 32);
    be16(block, 6, std::uint16_t(lines.size()));
    be16(block, 8, std::uint16_t(remotes.size()));
    be16(block, 10, std::uint16_t(groups.size()));
    be16(block, 30, skipped);
    d.insert(d.end(), block.begin(), block.end());
    for (const auto *part : {&lines, &remotes}) {
        for (const Bytes &b : *part)
            d.insert(d.end(), b.begin(), b.end());
        if (part == &remotes)
            d.insert(d.end(), 4 * std::size_t(skipped), 0xEE);
    }
    for (const Bytes &g : groups)
        d.insert(d.end(), g.begin(), g.end());
    return d;
}

// A transfer record of the image for the card in the slot and the sub-RTU's common address.
Bytes srTransfer(std::uint8_t slot, std::uint16_t commonAddress, std::uint32_t first)
{
    Bytes r(42, 0);
    for (std::size_t c = 0; c < 3; ++c) {
        be32(r, 10 * c, first + std::uint32_t(c));
        be32(r, 10 * c + 4, first + 100 + std::uint32_t(c));
        be16(r, 10 * c + 8, std::uint16_t(20 + c));
    }
    be32(r, 30, first + 50), be32(r, 34, first + 60), be16(r, 38, commonAddress);
    r[41] = slot;
    return r;
}

// A point served by the serial card at position 4.
void srSerialPoint(Bytes &r, std::size_t codeAt, std::uint8_t alarm = 0)
{
    std::fill(r.begin(), r.end(), 0);
    r[codeAt] = 23;
    be16(r, codeAt + 1, 4);
    r[codeAt + 3] = alarm;
}

const platform::xml::DOMElement *srSerial(const Converted &c, std::size_t point)
{
    return NthChild(NthChild(c.root(), "Point", point), "Serial");
}

} // namespace

TEST(SerialRemotes, Iec101RemotesByLineWithTransferRecordsAndPointLinks)
{
    OlderImage img;
    const std::vector<Bytes> remotes = {
        srRemote({1, 1, 700, 2, 3, 0, 11, 0}),
        srRemote({2, 1, 0, 3, 4, 0, 12, 0}),
        srRemote({1, 2, 0, 7, 5, 0, 13, 0}, 40),
    };
    const std::vector<Bytes> groups = {
        // Entries name a remote by its number on its line, as the XML conversion counts them.
        srGroup(13, 22, {{1, 1, 30, 4001, 800}, {2, 9, 31, 4002, 801}, {2, 1, 33, 4004, 802}}),
        srGroup(20, 0, {}),
        srGroup(0, 14, {{1, 2, 32, 4003, 702}}),
    };
    img.blob(srBlob("I101", {srLine(1, 1, 5), srLine(2, 1, 7)}, remotes, 2, groups));
    img.card(0, 18, 4, {0});
    img.remotes = {srTransfer(4, 11, 1000), srTransfer(5, 11, 2000), srTransfer(4, 11, 3000),
                   srTransfer(4, 99, 4000)};
    img.pointTable(1, 91, 1, 700, [](Bytes &r) { srSerialPoint(r, 42); });
    img.pointTable(1, 91, 1, 702, [](Bytes &r) { srSerialPoint(r, 42, 2); });
    img.pointTable(2, 90, 3, 800, [](Bytes &r) { srSerialPoint(r, 42); });
    img.pointTable(14, 91, 1, 703, [](Bytes &r) { srSerialPoint(r, 41); });
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_EQ(c.messages, Strings{"Errore punto Control 703; 0"});

    const auto *lines =
        NthChild(NthChild(c.root(), "Card", 1), "skElkan:LineConfiguration");
    const std::string transfer = [] {
        std::string t;
        for (std::uint32_t first : {1000u, 3000u})
            t += "skElkan:FileTransferXSC(skElkan:SubRtu(CommonAddres=11 IecIntervalEnd=" +
                 std::to_string(first + 60) + " IecIntervalStart=" + std::to_string(first + 50) +
                 " )skElkan:CenterA(CommonAddres=20 IecIntervalEnd=" + std::to_string(first + 100) +
                 " IecIntervalStart=" + std::to_string(first) +
                 " )skElkan:CenterB(CommonAddres=21 IecIntervalEnd=" + std::to_string(first + 101) +
                 " IecIntervalStart=" + std::to_string(first + 1) +
                 " )skElkan:CenterC(CommonAddres=22 IecIntervalEnd=" + std::to_string(first + 102) +
                 " IecIntervalStart=" + std::to_string(first + 2) + " ))";
        return t;
    }();
    EXPECT_EQ(Subtree(NthChild(NthChild(lines, "skElkan:Protocol", 0), "skElkan:Remotes")),
              "skElkan:Remote(CommAddr=11 LinkAddress=3 RemoteID=1 Routing=Gateway " + transfer +
                  ")skElkan:Remote(CommAddr=13 LinkAddress=5 RemoteID=3 Routing=Proxy )");
    EXPECT_EQ(Subtree(NthChild(NthChild(lines, "skElkan:Protocol", 1), "skElkan:Remotes")),
              "skElkan:Remote(CommAddr=12 LinkAddress=4 RemoteID=2 Routing=GatewayWithSubRtus )");

    // Points in the writer's order: 700, 702 (single), 800-802 (double), 703 (command).
    // 700: the remote's link, no addresses of its own.
    EXPECT_EQ(Attributes(srSerial(c, 0)),
              Sorted({"CardID=1", "LineID=1", "LinkAddress=3", "xsi:type="}));
    // 702: an address alarm of a single point loses its addresses.
    EXPECT_EQ(Attributes(srSerial(c, 1)),
              Sorted({"CardID=1", "LineID=1", "LinkAddress=5", "xsi:type=AddressAlarm"}));
    EXPECT_EQ(Attributes(srSerial(c, 2)),
              Sorted({"CardID=1", "CommAddr=30", "LineID=1", "LinkAddress=3", "PointIndex_1=4001",
                      "xsi:type=DP_IEC_101"}));
    // 801: its remote was not stored on its line.
    EXPECT_EQ(Attributes(srSerial(c, 3)),
              Sorted({"CardID=1", "CommAddr=31", "LineID=2", "LinkAddress=-1", "PointIndex_1=4002",
                      "xsi:type=DP_IEC_101"}));
    // 802: the first remote of line 2, the card's second record.
    EXPECT_EQ(Attributes(srSerial(c, 4)),
              Sorted({"CardID=1", "CommAddr=33", "LineID=2", "LinkAddress=4", "PointIndex_1=4004",
                      "xsi:type=DP_IEC_101"}));
    EXPECT_EQ(Attributes(srSerial(c, 5)), Strings{"CardID=1"});
}

TEST(SerialRemotes, Iec104RemotesNameTheirPointsByAddress)
{
    OlderImage img;
    const std::vector<Bytes> remotes = {
        srRemote({1, 1, 900, 0, 0xC0A80107, 0, 40, 0}),
        srRemote({1, 2, 0, 2, 0xC0A80108, 0xC0A80109, 41, 42}),
    };
    const std::vector<Bytes> groups = {
        srGroup(2, 16, {{1, 1, 7, 5001, 901}}),
        srGroup(10, 14, {{1, 2, 8, 5002, 902}}),
    };
    img.blob(srBlob("FRNE", {srLine(1, 7, 8)}, remotes, 0, groups));
    img.card(0, 18, 4, {0});
    img.pointTable(1, 91, 1, 900, [](Bytes &r) { srSerialPoint(r, 42); });
    img.pointTable(3, 125, 1, 901, [](Bytes &r) { srSerialPoint(r, 42, 2); });
    img.pointTable(13, 86, 1, 902, [](Bytes &r) { srSerialPoint(r, 41); });
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    EXPECT_TRUE(c.messages.empty()) << c.messages[0];
    const auto *protocol = NthChild(NthChild(NthChild(c.root(), "Card", 1),
                                             "skElkan:LineConfiguration"),
                                    "skElkan:Protocol");
    EXPECT_EQ(Subtree(NthChild(protocol, "skElkan:Remotes")),
              "skElkan:Remote(CommAddr=40 IPAddress=192.168.1.7 RemoteID=1 Routing=Proxy )"
              "skElkan:Remote(CommAddr=41 IPAddress=192.168.1.8 RedundancyCommAddr=42 "
              "RedundancyIPAddr=192.168.1.9 RemoteID=2 Routing=Gateway )");
    EXPECT_EQ(Attributes(srSerial(c, 0)),
              Sorted({"CardID=1", "IPAddress=192.168.1.7", "LineID=1", "xsi:type=IEC_104"}));
    // A measured value keeps its type and addresses under an address alarm.
    EXPECT_EQ(Attributes(srSerial(c, 1)),
              Sorted({"CardID=1", "CommAddr=7", "IPAddress=192.168.1.7", "LineID=1",
                      "PointIndex_1=5001", "xsi:type=ME_IEC_104"}));
    EXPECT_EQ(Attributes(srSerial(c, 2)),
              Sorted({"CardID=1", "CommAddr=8", "IPAddress=192.168.1.8", "LineID=1",
                      "PointIndex_1=5002", "xsi:type=IEC_104"}));
}

// The transfer records name their card by its position code: rack 1 slot 2 is position 9,
// which a card in slot 9 of the main rack would also have; slot 2 alone names another card.
TEST(SerialRemotes, TransferRecordsOfACardInAnExtensionRackByItsPosition)
{
    OlderImage img;
    img.blob(srBlob("I101", {srLine(1, 1, 5)}, {srRemote({1, 1, 0, 2, 3, 0, 11, 0})}, 0, {}));
    img.card(0, 5, 9, {0});
    img.remotes = {srTransfer(2, 11, 1000), srTransfer(9, 11, 2000)};
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    const auto *card = NthChild(c.root(), "Card", 1);
    ASSERT_EQ(Attributes(card),
              Sorted({"CardID=1", "Slot=2", "Subrack=1", "xsi:type=CardElkan_101"}));
    const auto *remote = NthChild(NthChild(NthChild(NthChild(card, "skElkan:LineConfiguration"),
                                                    "skElkan:Protocol"),
                                           "skElkan:Remotes"),
                                  "skElkan:Remote");
    EXPECT_EQ(ChildNames(remote), Strings{"skElkan:FileTransferXSC"});
    EXPECT_EQ(Attributes(NthChild(NthChild(remote, "skElkan:FileTransferXSC"), "skElkan:SubRtu")),
              Sorted({"CommonAddres=11", "IecIntervalEnd=2060", "IecIntervalStart=2050"}));
}

TEST(SerialRemotes, LinesWithoutRemotesAndDamagedSections)
{
    OlderImage img;
    img.blob(srBlob("I101", {srLine(1, 1, 5), srLine(3, 1, 5)}, {}, 0, {}));
    img.card(0, 18, 4, {0});
    const Converted c = Convert(img.bytes());
    ASSERT_TRUE(c.parsed);
    const auto *lines = NthChild(NthChild(c.root(), "Card", 1), "skElkan:LineConfiguration");
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(ChildNames(NthChild(lines, "skElkan:Protocol", i)).back(), "skElkan:Remotes");

    struct Bad
    {
        std::string what;
        Bytes blob;
    };
    const Bad cases[] = {
        {"a remote shorter than its fields",
         srBlob("I101", {srLine(1, 1, 5)}, {srRemote({1, 1, 0, 0, 0, 0, 0, 0}, 30)}, 0, {})},
        {"more skipped items than the blob holds", [] {
             Bytes b = srBlob("I101", {srLine(1, 1, 5)}, {}, 9, {});
             b.resize(b.size() - 4);
             return b;
         }()},
        {"a group with more entries than it holds", [] {
             Bytes b = srBlob("I101", {srLine(1, 1, 5)}, {}, 0, {srGroup(0, 14, {{1, 1, 1, 1, 1}})});
             b.resize(b.size() - 1);
             return b;
         }()},
    };
    for (const Bad &t : cases) {
        SCOPED_TRACE(t.what);
        OlderImage bad;
        bad.blob(t.blob);
        bad.card(0, 18, 4, {0});
        const Converted refused = Convert(bad.bytes());
        EXPECT_FALSE(refused.parsed);
        ASSERT_EQ(refused.messages.size(), 1u);
        EXPECT_EQ(refused.messages[0].rfind("The image test.bin cannot be converted: offset ", 0), 0u)
            << refused.messages[0];
    }
}
