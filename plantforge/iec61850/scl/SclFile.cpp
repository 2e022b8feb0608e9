#include "plantforge/iec61850/scl/SclFile.h"

#include "platform/xml/Xml.h"

#include <xercesc/dom/DOM.hpp>

namespace plantforge::scl {

namespace {

using platform::xml::attribute;
using platform::xml::hasName;
using xercesc::DOMElement;
using xercesc::DOMNode;

// Calls f for every child element, in document order.
template <typename F>
void forEachChild(const DOMElement *parent, F &&f)
{
    for (DOMNode *c = parent->getFirstChild(); c; c = c->getNextSibling())
        if (c->getNodeType() == DOMNode::ELEMENT_NODE)
            f(static_cast<const DOMElement *>(c));
}

std::vector<SclP> readAddress(const DOMElement *address)
{
    std::vector<SclP> out;
    forEachChild(address, [&](const DOMElement *p) {
        if (hasName(p, u"P"))
            out.push_back({attribute(p, u"type"), platform::xml::textContent(p)});
    });
    return out;
}

class Reader
{
public:
    explicit Reader(SclReadResult &result) : m_result(result), m_file(result.file) {}

    void read(const DOMElement *root)
    {
        m_file.rootName = platform::xml::nodeName(root);
        if (m_file.rootName != "SCL")
            warn("the root element is " + m_file.rootName + ", not SCL: its parts are looked for all the same");
        forEachChild(root, [&](const DOMElement *e) {
            if (hasName(e, u"Header")) {
                if (m_file.hasHeader)
                    return; // the first one counts
                m_file.hasHeader = true;
                m_file.header = {attribute(e, u"id"), attribute(e, u"toolID"),
                                 attribute(e, u"version"), attribute(e, u"revision")};
            } else if (hasName(e, u"Communication")) {
                if (m_file.hasCommunication)
                    return;
                m_file.hasCommunication = true;
                readCommunication(e);
            } else if (hasName(e, u"IED")) {
                readIed(e);
            } else if (hasName(e, u"DataTypeTemplates")) {
                if (m_file.hasTemplates)
                    return;
                m_file.hasTemplates = true;
                readTemplates(e);
            }
        });
        if (!m_file.hasHeader)
            warn("the file has no Header: its identity is read as empty");
    }

private:
    void warn(std::string text)
    {
        if (m_result.warnings.size() < 200)
            m_result.warnings.push_back(std::move(text));
    }

    void readCommunication(const DOMElement *comm)
    {
        forEachChild(comm, [&](const DOMElement *sn) {
            if (!hasName(sn, u"SubNetwork"))
                return;
            SclSubNetwork &net = m_file.subNetworks.emplace_back();
            net.name = attribute(sn, u"name");
            net.type = attribute(sn, u"type");
            forEachChild(sn, [&](const DOMElement *cap) {
                if (!hasName(cap, u"ConnectedAP"))
                    return;
                SclConnectedAp &ap = net.connectedAps.emplace_back();
                ap.iedName = attribute(cap, u"iedName");
                ap.apName = attribute(cap, u"apName");
                if (ap.iedName.empty())
                    warn("a ConnectedAP of subnetwork " + net.name + " names no IED");
                forEachChild(cap, [&](const DOMElement *e) {
                    if (hasName(e, u"Address")) {
                        if (ap.hasAddress)
                            return;
                        ap.hasAddress = true;
                        ap.address = readAddress(e);
                    } else if (hasName(e, u"GSE")) {
                        SclGse &gse = ap.gse.emplace_back();
                        gse.ldInst = attribute(e, u"ldInst");
                        gse.cbName = attribute(e, u"cbName");
                        if (const DOMElement *a = platform::xml::firstChildElement(e, u"Address")) {
                            gse.hasAddress = true;
                            gse.address = readAddress(a);
                        }
                    }
                });
            });
        });
    }

    void readIed(const DOMElement *iedElement)
    {
        SclIed &ied = m_file.ieds.emplace_back();
        ied.name = attribute(iedElement, u"name");
        if (ied.name.empty())
            warn("an IED has no name");
        forEachChild(iedElement, [&](const DOMElement *apElement) {
            if (!hasName(apElement, u"AccessPoint"))
                return;
            SclAccessPoint &ap = ied.accessPoints.emplace_back();
            ap.name = attribute(apElement, u"name");
            const DOMElement *server = platform::xml::firstChildElement(apElement, u"Server");
            if (!server)
                return;
            ap.hasServer = true;
            forEachChild(server, [&](const DOMElement *ldElement) {
                if (hasName(ldElement, u"LDevice"))
                    readLDevice(ied, ap.lDevices.emplace_back(), ldElement);
            });
        });
    }

    void readLDevice(const SclIed &ied, SclLDevice &ld, const DOMElement *ldElement)
    {
        ld.inst = attribute(ldElement, u"inst");
        forEachChild(ldElement, [&](const DOMElement *lnElement) {
            const bool ln0 = hasName(lnElement, u"LN0");
            if (!ln0 && !hasName(lnElement, u"LN"))
                return;
            SclLn &ln = ld.lns.emplace_back();
            ln.isLn0 = ln0;
            ln.prefix = attribute(lnElement, u"prefix");
            ln.lnClass = attribute(lnElement, u"lnClass");
            ln.inst = attribute(lnElement, u"inst");
            ln.lnType = attribute(lnElement, u"lnType");
            forEachChild(lnElement, [&](const DOMElement *e) {
                if (hasName(e, u"ReportControl")) {
                    SclReportControl &rc = ln.reports.emplace_back();
                    rc.name = attribute(e, u"name");
                    rc.datSet = attribute(e, u"datSet");
                    rc.rptId = attribute(e, u"rptID");
                    rc.buffered = attribute(e, u"buffered");
                    if (const DOMElement *re = platform::xml::firstChildElement(e, u"RptEnabled")) {
                        rc.hasRptEnabled = true;
                        rc.rptMax = attribute(re, u"max");
                    }
                } else if (hasName(e, u"GSEControl")) {
                    ln.gseControls.push_back({attribute(e, u"name"), attribute(e, u"datSet"),
                                              attribute(e, u"appID"), attribute(e, u"confRev")});
                } else if (hasName(e, u"DataSet")) {
                    SclDataSet &ds = ln.dataSets.emplace_back();
                    ds.name = attribute(e, u"name");
                    forEachChild(e, [&](const DOMElement *f) {
                        if (hasName(f, u"FCDA"))
                            ds.fcdas.push_back({attribute(f, u"ldInst"), attribute(f, u"prefix"),
                                                attribute(f, u"lnClass"), attribute(f, u"lnInst"),
                                                attribute(f, u"doName"), attribute(f, u"daName"),
                                                attribute(f, u"fc")});
                    });
                }
            });
        });
        bool ln0 = false, blocks = false;
        for (const SclLn &ln : ld.lns) {
            ln0 = ln0 || ln.isLn0;
            blocks = blocks || !ln.reports.empty() || !ln.gseControls.empty();
        }
        if (!ln0 && blocks)
            warn("LDevice " + ied.name + "/" + ld.inst +
                 " has no LN0: its control blocks and datasets are not read");
    }

    void readTemplates(const DOMElement *templates)
    {
        SclTemplates &t = m_file.templates;
        forEachChild(templates, [&](const DOMElement *e) {
            if (hasName(e, u"LNodeType")) {
                SclLNodeType &lt = t.lNodeTypes.emplace_back();
                lt.id = attribute(e, u"id");
                lt.lnClass = attribute(e, u"lnClass");
                forEachChild(e, [&](const DOMElement *d) {
                    if (hasName(d, u"DO"))
                        lt.dos.push_back({attribute(d, u"name"), attribute(d, u"type")});
                });
            } else if (hasName(e, u"DOType")) {
                SclDoType &dt = t.doTypes.emplace_back();
                dt.id = attribute(e, u"id");
                dt.cdc = attribute(e, u"cdc");
                forEachChild(e, [&](const DOMElement *c) {
                    if (hasName(c, u"DA"))
                        dt.children.push_back({SclDoChild::Kind::Da, attribute(c, u"name"),
                                               attribute(c, u"type"), attribute(c, u"bType"),
                                               attribute(c, u"fc"), attribute(c, u"count")});
                    else if (hasName(c, u"SDO"))
                        dt.children.push_back({SclDoChild::Kind::Sdo, attribute(c, u"name"),
                                               attribute(c, u"type"), {}, {}, {}});
                });
            } else if (hasName(e, u"DAType")) {
                SclDaType &da = t.daTypes.emplace_back();
                da.id = attribute(e, u"id");
                forEachChild(e, [&](const DOMElement *b) {
                    if (hasName(b, u"BDA"))
                        da.bdas.push_back({attribute(b, u"name"), attribute(b, u"type"),
                                           attribute(b, u"bType")});
                });
            }
        });
    }

    SclReadResult &m_result;
    SclFile &m_file;
};

SclReadResult fromDocument(platform::xml::XmlDocument &doc)
{
    SclReadResult result;
    if (!doc.ok()) {
        result.error = doc.firstError();
        if (result.error.empty())
            result.error = "the file is not an XML document";
        return result;
    }
    for (const auto &m : doc.messages())
        if (m.level == platform::xml::XmlMessage::Level::Warning && result.warnings.size() < 20)
            result.warnings.push_back(m.describe());
    Reader(result).read(doc.root());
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

SclReadResult readSclBytes(const char *data, std::size_t size)
{
    auto doc = platform::xml::XmlDocument::parse(data, size);
    return fromDocument(doc);
}

SclReadResult readSclFile(const std::string &path)
{
    auto doc = platform::xml::XmlDocument::parseFile(path);
    return fromDocument(doc);
}

} // namespace plantforge::scl
