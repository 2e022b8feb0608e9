// A serial card's Card element from its board blob: xsi:type by the blob's tag, ServiceCommand,
// and skElkan:LineConfiguration with one skElkan:Protocol per line record.
//
// Card descriptions: blobs of {BE16 L, BE16 sum (not read), L data}, as many as first-block 225
// counts. Blob data: ["VRNO-RTU" + 6 bytes] tag(4) board-block line-records ...
// Board block (BE16): 0 its length, 2 general-interrogation point, 4 switch-card point,
// 6 line records, 8 remote records, 10 point groups, 30 skip count.
// Line record: 0 BE16 length, 2 BE16 LineID, 4 BE16 kind (0 fixed-carrier serial, 1 serial,
// 3 dial-up, 7 Ethernet), 6 BE16 protocol (5 101 unbalanced, 7 101 balanced, 8 104), 10 body.
// Body (signed bytes unless named):
//   0 BE16 baud   2 u8 stop bits   3 u8 parity (0 none, 1 even, 2 odd)   4 port   5 u8 interface   6 link address length
//   7 direction bit   8 common address length   9 originator address used   10 cause length
//  11 object address length   12 retries   13 polling cycle (half-seconds)   14 line type
//  16 retransmission time-out   17 rx-tx delay   18 tx-rx delay   19 dial retries
//  20 retry delay   21 max connection time   22 hang-up time-out   23 init text (49)
//  72 dial text (17)   89 hang-up mode   90 security flag   99 security text (8)
// 107 diagnostic polling cycle   110 carrier detect   116 IPv4 local address
// 140-152 BE16 t0, t1, t2, t3, k, w, general-interrogation termination time-out
// The remote records and point groups that follow the lines: SerialRemotes.cpp.
#include "treebridge/image2xml/ElementWriters.h"

#include "image/BoardBlob.h"

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace image2xml {
namespace {

// Fields of one record at fixed offsets; a field past the record's end refuses the image.
class RecordFields
{
public:
    RecordFields(std::span<const std::uint8_t> bytes, std::size_t offset, const char *what)
        : m_bytes(bytes), m_offset(offset), m_what(what)
    {}
    std::uint8_t u8(std::size_t at) const { return need(at, 1)[0]; }
    int i8(std::size_t at) const { return std::int8_t(need(at, 1)[0]); }
    std::uint16_t be16(std::size_t at) const { return u16beAt(need(at, 2), 0); }
    std::string text(std::size_t at, std::size_t width) const { return Text(need(at, width), 0, width); }
    std::string ipv4(std::size_t at) const { return Ipv4(need(at, 4), 0); }

private:
    std::span<const std::uint8_t> need(std::size_t at, std::size_t n) const
    {
        if (at + n > m_bytes.size())
            throw platform::FormatError(m_offset + at, m_what,
                                        "the record is " + std::to_string(m_bytes.size()) +
                                            " bytes long, too short for its fields");
        return m_bytes.subspan(at, n);
    }
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset;
    const char *m_what;
};

const char *tagType(std::string_view tag)
{
    if (tag == "I101") return "CardElkan_101";
    if (tag == "101M") return "CardElkan_101_Double";
    if (tag == "FRNE") return "CardFrennEth";
    if (tag == "FRNM") return "CardFrennEth_Double";
    return nullptr;
}

void writeSerialPortAttributes(const RecordFields &body, DOMElement *protocol)
{
    const std::uint8_t iface = body.u8(5);
    Attr(protocol, "ComInterface", iface == 3 ? "RS485" : iface == 5 ? "RS422" : "RS232");
    static const char *const ports[] = {"A", "B", "C", "D"};
    if (const int port = body.i8(4); port >= 0 && port <= 3)
        Attr(protocol, "Port", ports[port]);
    if (const std::uint16_t baud = body.be16(0))
        Attr(protocol, "Baud", baud);
    const std::uint8_t parity = body.u8(3);
    // The line's own coding, as the XML conversion and dbpush write it: 0 none, 1 even, 2 odd.
    Attr(protocol, "Parity", parity == 0 ? "None" : parity == 2 ? "Odd" : "Even");
    if (const std::uint8_t stop = body.u8(2))
        Attr(protocol, "StopBits", stop);
}

void writeIec10xParms(const RecordFields &body, DOMElement *protocol, bool balanced)
{
    DOMElement *e = Child(protocol, "skElkan:IEC10XParms");
    Attr(e, "DataLinkProcedure", balanced ? "Balanced" : "Unbalanced");
    Attr(e, "LinkAddrLen", body.i8(6));
    Attr(e, "DirectionBit", body.i8(7));
    Attr(e, "CommAddrLen", body.i8(8));
    Attr(e, "ObjAddrLen", body.i8(11));
    Attr(e, "CauseLen", body.i8(10));
    // Half-seconds as seconds with one decimal.
    const int half = body.i8(13);
    Attr(e, "PollingCycle", std::string(half < 0 ? "-" : "") + std::to_string(std::abs(half) / 2) +
                                (half % 2 ? ".5" : ".0"));
    Attr(e, "GI_ActTerm_Tmo", body.be16(152));
}

void writeModemParms(const RecordFields &body, DOMElement *protocol, bool fixedCarrier)
{
    DOMElement *e = Child(protocol, "skElkan:ModemParms");
    Attr(e, "FixedCarrier", Bool(fixedCarrier));
    static const char *const types[] = {"Leased", "Leased", "PSTN", "ISDN", "GSM"};
    const int type = body.i8(14);
    Attr(e, "LineType", type >= 1 && type <= 4 ? types[type] : "Leased");
    Attr(e, "NumOfRetry", body.i8(12));
    Attr(e, "Re_Tx_Tout", body.i8(16));
    Attr(e, "Rx_Tx_Delay", body.i8(17));
    Attr(e, "Tx_Rx_Delay", body.i8(18));
}

void writePstnParms(const RecordFields &body, DOMElement *protocol)
{
    DOMElement *e = Child(protocol, "skElkan:PSTNParms");
    Attr(e, "DCDPresent", Bool(body.i8(110) == 1));
    Attr(e, "RetryDelay", body.i8(20));
    Attr(e, "MaxRetry", body.i8(19));
    Attr(e, "TmaxConn", body.i8(21));
    Attr(e, "HangUp_Tout", body.i8(22));
    Attr(e, "InitString", body.text(23, 49));
    Attr(e, "DialString", body.text(72, 17));
    Attr(e, "HangUp_Mode", body.i8(89));
    Attr(e, "SecurityProcFlag", body.i8(90));
    Attr(e, "SecurityProc", body.text(99, 8));
    Attr(e, "DiagPollCycle", body.i8(107));
}

void writeProtocol104(const RecordFields &body, DOMElement *protocol)
{
    DOMElement *e = Child(protocol, "skElkan:Protocol104");
    const auto nonZero = [&](const char *name, long long v) {
        if (v != 0)
            Attr(e, name, v);
    };
    nonZero("CauseLen", body.i8(10));
    nonZero("CommAddr", body.i8(8));
    nonZero("GI_ActTerm_Tmo", body.be16(152));
    nonZero("k", body.be16(148));
    nonZero("t0", body.be16(140));
    nonZero("t1", body.be16(142));
    nonZero("t2", body.be16(144));
    nonZero("t3", body.be16(146));
    nonZero("w", body.be16(150));
    Attr(e, "OrigAddrUsed", Bool(body.i8(9) == 1));
    nonZero("ObjAddrLen", body.i8(11));
    Attr(e, "LocalIP", body.ipv4(116));
}

// The next record, whose length is its first BE16 and at least minimum bytes.
Bytes lengthRecord(platform::ByteReader &in, std::size_t minimum, const char *what)
{
    const std::size_t at = in.offset();
    platform::ByteReader peek = in;
    const std::uint16_t length = peek.u16be(what);
    if (length < minimum)
        throw platform::FormatError(at, what, "a length of " + std::to_string(length) + " bytes");
    return in.bytes(length, what);
}

// The line records; the sum of their lengths. protocol becomes the last recognised line's.
std::size_t writeLineConfiguration(platform::ByteReader &in, std::size_t lines, DOMElement *card,
                                   std::string &protocolText)
{
    if (lines == 0)
        return 0;
    DOMElement *configuration = Child(card, "skElkan:LineConfiguration");
    std::size_t walked = 0;
    for (std::size_t i = 0; i < lines; ++i) {
        const std::size_t at = in.offset();
        const Bytes record = lengthRecord(in, 10, "line record");
        const RecordFields head(record, at, "line record");
        const RecordFields body(std::span<const std::uint8_t>(record).subspan(10), at + 10,
                                "line record");
        walked += record.size();

        DOMElement *protocol = Child(configuration, "skElkan:Protocol");
        Attr(protocol, "LineID", head.be16(2));
        const std::uint16_t kind = head.be16(4), code = head.be16(6);
        const bool iec101 = code == 5 || code == 7;
        if ((kind == 0 || kind == 1) && iec101) {
            Attr(protocol, "xsi:type", "skElkan:IEC870_5_101_MASTER");
            writeSerialPortAttributes(body, protocol);
            writeIec10xParms(body, protocol, code == 7);
            writeModemParms(body, protocol, kind == 0);
            protocolText = "IEC_101";
        } else if (kind == 3 && iec101) {
            Attr(protocol, "xsi:type", "skElkan:IEC870_5_101_MASTER_PSTN");
            writeSerialPortAttributes(body, protocol);
            writeIec10xParms(body, protocol, code == 7);
            writeModemParms(body, protocol, false);
            writePstnParms(body, protocol);
            protocolText = "IEC_101";
        } else if (kind == 7 && code == 8) {
            Attr(protocol, "xsi:type", "skElkan:IEC870_5_104_MASTER");
            Attr(protocol, "Port", "ETH");
            writeProtocol104(body, protocol);
            protocolText = "IEC_104";
        }
    }
    return walked;
}

void writeSerialCardElement(Conversion &c, platform::ByteReader &data, DOMElement *card)
{
    static constexpr std::string_view kMark = "VRNO-RTU";
    if (data.remaining() >= kMark.size()) {
        platform::ByteReader peek = data;
        const Bytes mark = peek.bytes(kMark.size(), "blob header");
        if (std::equal(kMark.begin(), kMark.end(), mark.begin()))
            data.skip(14, "blob header");
    }
    const Bytes tag = data.bytes(4, "blob tag");
    const char *type = tagType(std::string_view(reinterpret_cast<const char *>(tag.data()), 4));
    if (!type) {
        const auto place = [card](const char16_t *name) {
            return platform::xml::attribute(card, name);
        };
        c.bareCards.push_back("CardID " + place(u"CardID") + " (subrack " + place(u"Subrack") +
                              ", slot " + place(u"Slot") + "), blob " + Text(tag, 0, 4));
        return;
    }
    Attr(card, "xsi:type", type);

    const std::size_t blockAt = data.offset();
    const Bytes block = lengthRecord(data, 2, "board block");
    const RecordFields board(block, blockAt, "board block");
    const std::uint16_t lines = board.be16(6), remotes = board.be16(8), groups = board.be16(10);
    const std::uint16_t skipped = board.be16(30);
    c.serviceCommands.push_back({Child(card, "ServiceCommand"), board.be16(2), board.be16(4)});
    for (auto &line : c.lineRemotes)
        line.clear();
    std::string protocol;
    if (writeLineConfiguration(data, lines, card, protocol) == 0)
        return;
    WriteRemotes(c, data, remotes, protocol, card);
    data.skip(data.checkCount(skipped, 4, "skipped items") * 4, "skipped items");
    ReadSerialPointGroups(c, data, groups, protocol);
}

} // namespace

void WriteSerialCardOfSlot(Conversion &c, std::size_t blobIndex, DOMElement *card)
{
    if (blobIndex >= u16beAt(c.image.first, ImageSections::kCardCountAt))
        return;
    const image::BoardBlobFrames area =
        image::BoardBlob::ReadFrames(c.image.cardDescriptions, c.image.cardDescriptionsAt);
    if (blobIndex < area.frames.size()) {
        const image::BoardBlobFrame &frame = area.frames[blobIndex];
        platform::ByteReader data(frame.data, frame.dataAt());
        writeSerialCardElement(c, data, card);
        return;
    }
    if (area.damage)
        throw *area.damage;
    throw platform::FormatError(c.image.cardDescriptionsAt + c.image.cardDescriptions.size(),
                                "board blob " + std::to_string(blobIndex + 1) + " length",
                                "the card descriptions end before it");
}

void WriteServiceCommandAttributes(Conversion &c)
{
    for (const Conversion::ServiceCommand &s : c.serviceCommands) {
        // The XML names a point by the ID it was written with.
        const auto name = [&](const char *attribute, std::uint16_t number) {
            if (number == 0)
                return;
            if (const auto p = c.pointIds.find(number); p != c.pointIds.end())
                Attr(s.element, attribute, p->second);
        };
        name("GeneralInterrogation", s.generalInterrogation);
        name("SwitchCard", s.switchCard);
    }
}

} // namespace image2xml
