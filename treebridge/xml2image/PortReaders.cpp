// The ports of the two CPU units and the GPS and printer serial ports.
#include "treebridge/xml2image/Readers.h"

namespace treebridge {

namespace o = image::older;

int ReadLocalIPAddrs(const DOMElement *e, Block b1, int unit)
{
    const std::size_t ips = o::kCpuPortIps + 16 * unit;
    const std::size_t records = o::kPortRecords + o::kPortsPerUnit * o::kPortRecordSize * unit;
    const std::size_t ipcp = o::kIpcpFlags + o::kPortsPerUnit * unit;
    for (const DOMElement *port : ChildElements(e)) {
        const std::string name = NameOf(port);
        const int p = name == "PortA" ? 0 : name == "PortB" ? 1 : name == "Ethernet" ? 3 : -1;
        if (p < 0)
            continue;
        const std::size_t rec = records + o::kPortRecordSize * p;
        for (const Attribute &a : Attributes(port)) {
            if (a.name == "IPAddr")
                PutBytes(b1, ips + 4 * p, ToIpv4(a.value));
            else if (a.name == "NetMask")
                PutBytes(b1, rec + 60, ToIpv4(a.value));
            else if (a.name == "GtwIP")
                PutBytes(b1, rec + 64, ToIpv4(a.value));
            else if (a.name == "IPCP" && a.value == "true" && p < 2)
                Put8(b1, ipcp + p, 1);
        }
    }
    return 1;
}

int ReadGpsPort(const DOMElement *e, Block b1)
{
    for (const Attribute &a : Attributes(e))
        ReadSerialPortAttribute(a, b1, o::kGpsPort);
    return 1;
}

int ReadPrinterPort(const DOMElement *e, Block b1)
{
    for (const Attribute &a : Attributes(e)) {
        ReadSerialPortAttribute(a, b1, o::kPrinterPort);
        Put8(b1, o::kPrinterPort + 11, 2);
    }
    return 1;
}

} // namespace treebridge
