// The links towards control centres A-C: the centre record, its serial line, and the centre's
// fields elsewhere in block 1.
#include "treebridge/xml2image/Readers.h"

namespace treebridge {

namespace o = image::older;

namespace {

std::size_t recordOf(int c) { return o::kCentres + o::kCentreSize * c; }
std::size_t lineOf(int c) { return o::kSerialPorts + o::kSerialPortSize * c; }
constexpr std::size_t kAnswers = 451;

} // namespace

void ReadSerialPortAttribute(const Attribute &a, Block b1, std::size_t sp)
{
    const std::uint32_t v = static_cast<std::uint32_t>(ToInt(a.value));
    if (a.name == "Baud")
        Put16(b1, sp, v);
    else if (a.name == "NumDataBit")
        Put16(b1, sp + 2, v);
    else if (a.name == "Parity") {
        if (a.value == "None")
            Put16(b1, sp + 4, 2);
        else if (a.value == "Even")
            Put16(b1, sp + 4, 0);
        else if (a.value == "Odd")
            Put16(b1, sp + 4, 1);
    } else if (a.name == "StopBits")
        Put16(b1, sp + 6, v);
}

int ReadCenter(const DOMElement *e, Block b1)
{
    int c = -1;
    for (const Attribute &a : Attributes(e))
        if (a.name == "Center") {
            if (a.value == "A") c = 0;
            else if (a.value == "B") c = 1;
            else if (a.value == "C") c = 2;
        }
    if (c < 0) {
        Refuse("Center element without Center A, B or C: not read");
        return 1;
    }
    const std::size_t rec = recordOf(c);
    Put8(b1, rec + kAnswers, 0);
    Put8(b1, rec, 2);
    for (const Attribute &a : Attributes(e)) {
        const std::string &v = a.value;
        if (a.name == "EndOfInit") {
            if (v == "LinkUp") Or8(b1, rec + kAnswers, 0x01);
            else if (v == "Never") Or8(b1, rec + kAnswers, 0x02);
        } else if (a.name == "SelectResp") {
            if (v == "AckNAck") Or8(b1, rec + kAnswers, 0x04);
        } else if (a.name == "ExecResp") {
            if (v == "AckActerm") Or8(b1, rec + kAnswers, 0x08);
            else if (v == "AckNAckActerm") Or8(b1, rec + kAnswers, 0x10);
            else if (v == "Never") Or8(b1, rec + kAnswers, 0x18);
        } else if (a.name == "TimeResp") {
            if (v == "Never") Or8(b1, rec + kAnswers, 0x20);
        } else if (a.name == "NoUntagEv") {
            if (v == "true") Or8(b1, rec + kAnswers, 0x80);
        } else if (a.name == "TimeStamp") {
            if (v == "CP24") Or8(b1, o::kOptionBits, std::uint8_t(0x10 << c));
        } else if (a.name == "BufferDelay") {
            Put32(b1, o::kBufferDelay + 4 * c, ToInt(v));
        } else if (a.name == "TimeTagInterval") {
            const std::int32_t n = ToInt(v);
            Put32(b1, o::kTimeTagInterval + 4 * c, n);
            Tables().timeTagIntervalMap[c] = static_cast<std::uint16_t>(n);
        }
    }
    for (const DOMElement *p : ChildElements(e)) {
        const std::string name = NameOf(p);
        if (name == "Prot101")
            ReadProt101(p, b1, c);
        else if (name == "Prot104")
            ReadProt104(p, b1, c);
        else if (name == "Prot104onGPRS") {
            ReadProt104(p, b1, c);
            ReadGprs(p, b1, c);
        }
    }
    return 1;
}

int ReadProt101(const DOMElement *e, Block b1, int c)
{
    const std::size_t rec = recordOf(c), sp = lineOf(c);
    Put8(b1, rec, 0);
    Put8(b1, rec + 11, 0);
    for (const Attribute &a : Attributes(e)) {
        const std::string &v = a.value;
        const std::uint32_t n = static_cast<std::uint32_t>(ToInt(v));
        if (a.name == "Port") {
            if (v == "A") Put8(b1, rec + 1, 0);
            else if (v == "B") Put8(b1, rec + 1, 1);
        } else if (a.name == "Procedure") {
            if (v == "Balanced") Put8(b1, rec + 2, 0);
            else if (v == "Unbalanced") Put8(b1, rec + 2, 1);
        } else if (a.name == "DataLinkLen") Put8(b1, rec + 3, n);
        else if (a.name == "DataLinkAddr") Put16(b1, rec + 4, n);
        else if (a.name == "ObjAddrLen") Put8(b1, rec + 6, n);
        else if (a.name == "CommAddrASDU") Put16(b1, rec + 7, n);
        else if (a.name == "Preamble") {
            if (v == "true") Or8(b1, rec + 9, 0x80);
        } else if (a.name == "LineType") {
            if (v == "Leased") Put8(b1, rec + 10, 0);
            else if (v == "Radio") Put8(b1, rec + 10, 0x81);
            else if (v == "PSTN") Put8(b1, rec + 10, 0x82);
            else if (v == "GSM") Put8(b1, rec + 10, 0x83);
            else if (v == "ISDN") Put8(b1, rec + 10, 0x84);
        } else if (a.name == "NumOfRetry") Put8(b1, sp + 8, n);
        else if (a.name == "TimeOut") Put16(b1, sp + 9, n);
        else if (a.name == "FixedCarrier") Put8(b1, sp + 11, v == "true" ? 0x83 : 3);
        else if (a.name == "DelayRxTx") Put8(b1, sp + 12, n);
        else if (a.name == "DelayTxRx") Put8(b1, sp + 13, n);
        else if (a.name == "SingleCharUse") {
            if (v == "ACK") Or8(b1, o::kSingleCharUse, std::uint8_t(1u << (2 * c)));
            else if (v == "NACK") Or8(b1, o::kSingleCharUse, std::uint8_t(1u << (2 * c + 1)));
        } else
            ReadSerialPortAttribute(a, b1, sp);
    }
    int phones = 0;
    for (const DOMElement *group : ChildElements(e))
        for (const DOMElement *item : ChildElements(group)) {
            const std::string name = NameOf(item);
            if (name == "PhoneNumber") {
                if (phones == 3) {
                    Refuse(Format("More than three phone numbers for centre %c", 'A' + c));
                    continue;
                }
                if (!PutText(b1, rec + 12 + 41 * phones, 41,
                             platform::xml::textContent(item)))
                    Report(Format("A phone number of centre %c is longer than 41 characters: cut",
                                  'A' + c));
                Put8(b1, rec + 11, ++phones);
            } else if (name == "NumMaxRecall") {
                Put16(b1, rec + 137, ToInt(platform::xml::textContent(item)));
            }
        }
    return 1;
}

int ReadProt104(const DOMElement *e, Block b1, int c)
{
    const std::size_t rec = recordOf(c), sp = lineOf(c);
    Put8(b1, rec, 1);
    for (const DOMElement *ppp : ChildElements(e)) {
        if (NameOf(ppp) != "PPPParms")
            continue;
        int port = -1;
        for (const Attribute &a : Attributes(ppp)) {
            if (a.name == "Port") {
                if (a.value == "A") port = 0;
                else if (a.value == "B") port = 1;
                else if (a.value == "C") port = 2;
                else if (a.value == "ETH") port = 3;
                if (port >= 0)
                    Put8(b1, rec + 1, port);
            } else
                ReadSerialPortAttribute(a, b1, sp);
        }
        Put8(b1, sp + 11, 3);
        for (const DOMElement *login : ChildElements(ppp))
            for (const Attribute &a : Attributes(login)) {
                const bool user = a.name == "User";
                if (!user && a.name != "Password")
                    continue;
                if (port < 0) {
                    Refuse(Format("PPPParms of centre %c without Port A, B, C or ETH", 'A' + c));
                    continue;
                }
                for (const std::size_t unit : {o::kPortRecords,
                                               o::kPortRecords + o::kPortsPerUnit * o::kPortRecordSize})
                    if (!PutText(b1, unit + o::kPortRecordSize * port + (user ? 0 : 30), 30,
                                 a.value) &&
                        unit == o::kPortRecords)
                        Report(Format(user ? "The PPP user of centre %c is longer than 30 characters: cut to 30"
                                           : "The PPP password of centre %c is longer than 30 characters: cut to 30",
                                      'A' + c));
            }
    }
    Put16(b1, rec + 8, 1);
    for (const Attribute &a : Attributes(e)) {
        const std::string &v = a.value;
        const std::uint32_t n = static_cast<std::uint32_t>(ToInt(v));
        static const char *const ips[] = {"IPAddress1", "IPAddress2", "IPAddress3",
                                          "IPAddress4", "IPAddress5", "IPAddress6"};
        bool done = false;
        for (int i = 0; i < 6; ++i)
            if (a.name == ips[i]) {
                const std::size_t at = i < 3 ? rec + 10 + 4 * i : o::kRemoteIps + 12 * c + 4 * (i - 3);
                PutBytes(b1, at, ToIpv4(v));
                done = true;
            }
        if (done)
            continue;
        if (a.name == "OrigAddrUsed") {
            if (v == "true") Put16(b1, rec + 8, 1);
            else if (v == "false") Put16(b1, rec + 8, 0);
        } else if (a.name == "CommAddr") {
            Put32(b1, rec + 22, n);
            Put16(b1, o::kIec104CommonAddr + 2 * c, n);
        } else if (a.name == "CommAddrLen") Put16(b1, rec + 2, n);
        else if (a.name == "ObjAddrLen") Put16(b1, rec + 4, n);
        else if (a.name == "CPUSlaveChClose") {
            if (v == "true") Or8(b1, o::kOptionBits, std::uint8_t(0x02 << c));
        } else if (a.name == "t0") Put32(b1, rec + 27, n);
        else if (a.name == "t1") Put32(b1, rec + 31, n);
        else if (a.name == "t2") Put32(b1, rec + 35, n);
        else if (a.name == "t3") Put32(b1, rec + 39, n);
        else if (a.name == "k") Put32(b1, rec + 43, n);
        else if (a.name == "w") Put32(b1, rec + 47, n);
    }
    return 1;
}

int ReadGprs(const DOMElement *e, Block b1, int c)
{
    const std::size_t rec = recordOf(c);
    Put8(b1, rec + 26, 1);
    Put8(b1, rec + 54, 1);
    for (const DOMElement *k : ChildElements(e)) {
        if (NameOf(k) != "GprsKTZ")
            continue;
        for (const Attribute &a : Attributes(k)) {
            const std::uint32_t n = static_cast<std::uint32_t>(ToInt(a.value));
            if (a.name == "LCPMask") Put32(b1, rec + 443, n);
            else if (a.name == "IPCPMask") Put32(b1, rec + 447, n);
            else if (a.name == "AsynMaskMap") Put32(b1, rec + 439, n);
        }
    }
    const std::array<std::uint8_t, 4> none{};
    for (const Attribute &a : Attributes(e)) {
        const std::string &v = a.value;
        if (a.name == "DHCP1") {
            if (v == "true") Put8(b1, rec + 51, 1);
        } else if (a.name == "DHCP2") {
            if (v == "true") Put8(b1, rec + 52, 1);
        } else if (a.name == "StandbyConn") {
            if (v == "true") Or8(b1, rec + kAnswers, 0x40);
            else if (v == "false") PutBytes(b1, rec + 14, none);
        } else if (a.name == "InitString") {
            if (!PutText(b1, rec + 247, 64, v)) Report("InitString longer than 64 characters: cut to 64");
        } else if (a.name == "ConnString") {
            if (!PutText(b1, rec + 55, 41, v)) Report("ConnString longer than 41 characters: cut to 41");
        } else if (a.name == "HangupString") {
            if (!PutText(b1, rec + 375, 64, v)) Report("HangupString longer than 64 characters: cut to 64");
        }
        // A GPRS link never keeps a third address.
        PutBytes(b1, rec + 18, none);
    }
    return 1;
}

} // namespace treebridge
