#include "plantforge/iec61850/scl/SclFile.h"

#include "platform/xml/Xml.h"

namespace plantforge::scl {

namespace {

using platform::xml::XmlAttributeList;

// No name, reference or address of an SCL file comes near this: a longer text kept from the
// file is an attack on the forms that show it, and the file is refused.
constexpr std::size_t kMaxKeptText = 4096;

struct TextTooLong
{
    std::string what;
};

bool same(const char16_t *a, const char16_t *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Builds the structs while the parser reads, one frame per open element; the parts of the
// file the structs do not hold are skipped with their whole subtree. The document is never
// built: for a large SCD that costs more than all the rest of the read.
class Reader : public platform::xml::XmlEventHandler
{
public:
    explicit Reader(SclFile &file) : m_file(file) { m_frames.reserve(16); }

    std::vector<std::string> warnings;

    // After a read that went through.
    void finish()
    {
        if (!m_file.hasHeader)
            warn("the file has no Header: its identity is read as empty");
    }

    void startElement(const char16_t *name, const XmlAttributeList &a) override
    {
        const Frame parent = m_frames.empty() ? Frame::Document : m_frames.back();
        m_frames.push_back(enter(parent, name, a));
    }

    void endElement(const char16_t *) override
    {
        const Frame f = m_frames.back();
        m_frames.pop_back();
        if (f == Frame::LDevice)
            endLDevice();
        else if (f == Frame::P && --m_inP == 0)
            m_address->back().text = platform::xml::toUtf8(m_text.c_str(), m_text.size());
    }

    void characters(const char16_t *text, std::size_t length) override
    {
        if (m_inP == 0)
            return;
        if (m_text.size() + length > kMaxKeptText)
            throw TextTooLong{"the text of a P element is longer than " +
                              std::to_string(kMaxKeptText) + " characters"};
        m_text.append(text, length);
    }

private:
    enum class Frame {
        Document, Root, Skip, Communication, SubNetwork, ConnectedAp, Address, P, Gse, Ied,
        AccessPoint, Server, LDevice, Ln, ReportControl, DataSet, Templates, LNodeType, DoType,
        DaType
    };

    static std::string value(const XmlAttributeList &a, const char16_t *name)
    {
        std::string v = a.value(name);
        if (v.size() > kMaxKeptText)
            throw TextTooLong{"the attribute " + platform::xml::toUtf8(name) + " is longer than " +
                              std::to_string(kMaxKeptText) + " bytes"};
        return v;
    }

    void warn(std::string text)
    {
        if (warnings.size() < 200)
            warnings.push_back(std::move(text));
    }

    Frame enter(Frame parent, const char16_t *name, const XmlAttributeList &a)
    {
        switch (parent) {
        case Frame::Document:
            m_file.rootName = platform::xml::toUtf8(name);
            if (m_file.rootName != "SCL")
                warn("the root element is " + m_file.rootName +
                     ", not SCL: its parts are looked for all the same");
            return Frame::Root;
        case Frame::Root:
            if (same(name, u"Header")) {
                if (!m_file.hasHeader) { // the first one counts
                    m_file.hasHeader = true;
                    m_file.header = {value(a, u"id"), value(a, u"toolID"), value(a, u"version"),
                                     value(a, u"revision")};
                }
            } else if (same(name, u"Communication")) {
                if (!m_file.hasCommunication) {
                    m_file.hasCommunication = true;
                    return Frame::Communication;
                }
            } else if (same(name, u"IED")) {
                m_ied = &m_file.ieds.emplace_back();
                m_ied->name = value(a, u"name");
                if (m_ied->name.empty())
                    warn("an IED has no name");
                return Frame::Ied;
            } else if (same(name, u"DataTypeTemplates")) {
                if (!m_file.hasTemplates) {
                    m_file.hasTemplates = true;
                    return Frame::Templates;
                }
            }
            return Frame::Skip;
        case Frame::Communication:
            if (!same(name, u"SubNetwork"))
                return Frame::Skip;
            m_net = &m_file.subNetworks.emplace_back();
            m_net->name = value(a, u"name");
            m_net->type = value(a, u"type");
            return Frame::SubNetwork;
        case Frame::SubNetwork:
            if (!same(name, u"ConnectedAP"))
                return Frame::Skip;
            m_ap = &m_net->connectedAps.emplace_back();
            m_ap->iedName = value(a, u"iedName");
            m_ap->apName = value(a, u"apName");
            if (m_ap->iedName.empty())
                warn("a ConnectedAP of subnetwork " + m_net->name + " names no IED");
            m_gse = nullptr;
            return Frame::ConnectedAp;
        case Frame::ConnectedAp:
            if (same(name, u"Address")) {
                if (m_ap->hasAddress)
                    return Frame::Skip;
                m_ap->hasAddress = true;
                m_address = &m_ap->address;
                return Frame::Address;
            }
            if (same(name, u"GSE")) {
                m_gse = &m_ap->gse.emplace_back();
                m_gse->ldInst = value(a, u"ldInst");
                m_gse->cbName = value(a, u"cbName");
                return Frame::Gse;
            }
            return Frame::Skip;
        case Frame::Gse:
            // The first Address of a GSE is its address.
            if (!same(name, u"Address") || m_gse->hasAddress)
                return Frame::Skip;
            m_gse->hasAddress = true;
            m_address = &m_gse->address;
            return Frame::Address;
        case Frame::Address:
            if (!same(name, u"P"))
                return Frame::Skip;
            m_address->push_back({value(a, u"type"), {}});
            m_text.clear();
            ++m_inP;
            return Frame::P;
        case Frame::P:
            // The text of a P is all the text below it.
            ++m_inP;
            return Frame::P;
        case Frame::Ied:
            if (!same(name, u"AccessPoint"))
                return Frame::Skip;
            m_accessPoint = &m_ied->accessPoints.emplace_back();
            m_accessPoint->name = value(a, u"name");
            return Frame::AccessPoint;
        case Frame::AccessPoint:
            // Only the first Server of an access point is read.
            if (!same(name, u"Server") || m_accessPoint->hasServer)
                return Frame::Skip;
            m_accessPoint->hasServer = true;
            return Frame::Server;
        case Frame::Server:
            if (!same(name, u"LDevice"))
                return Frame::Skip;
            m_ld = &m_accessPoint->lDevices.emplace_back();
            m_ld->inst = value(a, u"inst");
            return Frame::LDevice;
        case Frame::LDevice: {
            const bool ln0 = same(name, u"LN0");
            if (!ln0 && !same(name, u"LN"))
                return Frame::Skip;
            m_ln = &m_ld->lns.emplace_back();
            m_ln->isLn0 = ln0;
            m_ln->prefix = value(a, u"prefix");
            m_ln->lnClass = value(a, u"lnClass");
            m_ln->inst = value(a, u"inst");
            m_ln->lnType = value(a, u"lnType");
            return Frame::Ln;
        }
        case Frame::Ln:
            if (same(name, u"ReportControl")) {
                SclReportControl &rc = m_ln->reports.emplace_back();
                rc.name = value(a, u"name");
                rc.datSet = value(a, u"datSet");
                rc.rptId = value(a, u"rptID");
                rc.buffered = value(a, u"buffered");
                return Frame::ReportControl;
            }
            if (same(name, u"GSEControl")) {
                m_ln->gseControls.push_back({value(a, u"name"), value(a, u"datSet"),
                                             value(a, u"appID"), value(a, u"confRev")});
            } else if (same(name, u"DataSet")) {
                m_ln->dataSets.emplace_back().name = value(a, u"name");
                return Frame::DataSet;
            }
            return Frame::Skip;
        case Frame::ReportControl: {
            SclReportControl &rc = m_ln->reports.back();
            if (same(name, u"RptEnabled") && !rc.hasRptEnabled) { // the first one counts
                rc.hasRptEnabled = true;
                rc.rptMax = value(a, u"max");
            }
            return Frame::Skip;
        }
        case Frame::DataSet:
            if (same(name, u"FCDA"))
                m_ln->dataSets.back().fcdas.push_back({value(a, u"ldInst"), value(a, u"prefix"),
                                                       value(a, u"lnClass"), value(a, u"lnInst"),
                                                       value(a, u"doName"), value(a, u"daName"),
                                                       value(a, u"fc")});
            return Frame::Skip;
        case Frame::Templates: {
            SclTemplates &t = m_file.templates;
            if (same(name, u"LNodeType")) {
                SclLNodeType &lt = t.lNodeTypes.emplace_back();
                lt.id = value(a, u"id");
                lt.lnClass = value(a, u"lnClass");
                return Frame::LNodeType;
            }
            if (same(name, u"DOType")) {
                SclDoType &dt = t.doTypes.emplace_back();
                dt.id = value(a, u"id");
                dt.cdc = value(a, u"cdc");
                return Frame::DoType;
            }
            if (same(name, u"DAType")) {
                t.daTypes.emplace_back().id = value(a, u"id");
                return Frame::DaType;
            }
            return Frame::Skip;
        }
        case Frame::LNodeType:
            if (same(name, u"DO"))
                m_file.templates.lNodeTypes.back().dos.push_back(
                    {value(a, u"name"), value(a, u"type")});
            return Frame::Skip;
        case Frame::DoType:
            if (same(name, u"DA"))
                m_file.templates.doTypes.back().children.push_back(
                    {SclDoChild::Kind::Da, value(a, u"name"), value(a, u"type"), value(a, u"bType"),
                     value(a, u"fc"), value(a, u"count")});
            else if (same(name, u"SDO"))
                m_file.templates.doTypes.back().children.push_back(
                    {SclDoChild::Kind::Sdo, value(a, u"name"), value(a, u"type"), {}, {}, {}});
            return Frame::Skip;
        case Frame::DaType:
            if (same(name, u"BDA"))
                m_file.templates.daTypes.back().bdas.push_back(
                    {value(a, u"name"), value(a, u"type"), value(a, u"bType")});
            return Frame::Skip;
        case Frame::Skip:
            return Frame::Skip;
        }
        return Frame::Skip;
    }

    void endLDevice()
    {
        bool ln0 = false, blocks = false;
        for (const SclLn &ln : m_ld->lns) {
            ln0 = ln0 || ln.isLn0;
            blocks = blocks || !ln.reports.empty() || !ln.gseControls.empty();
        }
        if (!ln0 && blocks)
            warn("LDevice " + m_ied->name + "/" + m_ld->inst +
                 " has no LN0: its control blocks and datasets are not read");
    }

    SclFile &m_file;
    std::vector<Frame> m_frames;
    // The element of each kind being read; each points at the last of its parent's list.
    SclSubNetwork *m_net = nullptr;
    SclConnectedAp *m_ap = nullptr;
    SclGse *m_gse = nullptr;
    std::vector<SclP> *m_address = nullptr;
    SclIed *m_ied = nullptr;
    SclAccessPoint *m_accessPoint = nullptr;
    SclLDevice *m_ld = nullptr;
    SclLn *m_ln = nullptr;
    int m_inP = 0;
    std::u16string m_text;
};

SclReadResult fromEvents(const platform::xml::XmlEventResult &events, Reader &reader,
                         SclFile &file)
{
    SclReadResult result;
    if (!events.ok) {
        result.error = events.firstError();
        if (result.error.empty())
            result.error = "the file is not an XML document";
        return result;
    }
    // What the parser warns of (an external entity or DTD it did not load) leaves a document
    // that is not the one written: it is refused as a malformed one is.
    for (const auto &m : events.messages)
        if (m.level == platform::xml::XmlMessage::Level::Warning) {
            result.error = m.line ? m.describe() : m.text;
            return result;
        }
    reader.finish();
    for (std::string &w : reader.warnings) {
        if (result.warnings.size() >= 200)
            break;
        result.warnings.push_back(std::move(w));
    }
    result.file = std::move(file);
    result.ok = true;
    return result;
}

} // namespace

const SclIed *SclFile::findIed(const std::string &name) const
{
    for (const SclIed &ied : ieds)
        if (ied.name == name)
            return &ied;
    return nullptr;
}

namespace {

template <typename Read> SclReadResult readWith(Read &&read)
{
    SclFile file;
    Reader reader(file);
    try {
        const platform::xml::XmlEventResult events = read(reader);
        return fromEvents(events, reader, file);
    } catch (const TextTooLong &e) {
        SclReadResult refused;
        refused.error = e.what;
        return refused;
    }
}

} // namespace

SclReadResult readSclBytes(const char *data, std::size_t size)
{
    return readWith([&](Reader &reader) { return platform::xml::readEvents(data, size, reader); });
}

SclReadResult readSclFile(const std::string &path)
{
    return readWith([&](Reader &reader) { return platform::xml::readFileEvents(path, reader); });
}

} // namespace plantforge::scl
