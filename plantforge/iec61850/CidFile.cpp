#include "plantforge/iec61850/CidFile.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/SessionValues.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <xercesc/dom/DOM.hpp>

#include <QApplication>
#include <QFile>

#include <filesystem>
#include <map>
#include <vector>

namespace plantforge::iec61850 {

namespace {

using platform::xml::DOMElement;
using platform::xml::DOMNode;
using platform::xml::fromUtf8;

constexpr int kCreationFailed = 1382;
constexpr int kTemplateMissing = 1393;
constexpr int kTemplateEmpty = 1394;
constexpr int kTemplateShort = 1395;

// Block name -> 1-based positions of the GOOSE-enabled loads (ARMAMENTI by ID) it publishes.
using GooseLoadMap = std::map<std::string, std::vector<int>>;

std::vector<DOMElement *> childElements(DOMNode *parent, const char16_t *name)
{
    std::vector<DOMElement *> out;
    for (DOMElement *e = platform::xml::firstChildElement(parent, name); e;
         e = platform::xml::nextSiblingElement(e, name))
        out.push_back(e);
    return out;
}

// Detaches the elements; the document keeps them until it goes.
void removeChildren(DOMNode *parent, const char16_t *name)
{
    for (DOMElement *e : childElements(parent, name))
        parent->removeChild(e);
}

void setAttribute(DOMElement *e, const char16_t *name, const std::string &value)
{
    e->setAttribute(name, fromUtf8(value).c_str());
}

DOMElement *appendElement(DOMNode *parent, const char16_t *name,
                          std::initializer_list<std::pair<const char16_t *, std::string>> attributes = {})
{
    // In the parent's namespace (and with its prefix): an element made without one would be
    // written with xmlns="" and fall out of the SCL namespace.
    std::u16string qualified = name;
    if (const XMLCh *prefix = parent->getPrefix(); prefix && *prefix)
        qualified = std::u16string(prefix) + u":" + qualified;
    DOMElement *e = parent->getOwnerDocument()->createElementNS(parent->getNamespaceURI(), qualified.c_str());
    for (const auto &[attribute, value] : attributes)
        setAttribute(e, attribute, value);
    parent->appendChild(e);
    return e;
}

void appendText(DOMNode *parent, const std::string &text)
{
    parent->appendChild(parent->getOwnerDocument()->createTextNode(fromUtf8(text).c_str()));
}

void AddAddressParam(DOMElement *address, const std::string &type, const std::string &value)
{
    appendText(appendElement(address, u"P", {{u"type", type}}), value);
}

void SetAddressParam(DOMElement *address, const std::string &type, const std::string &value)
{
    for (DOMElement *p : childElements(address, u"P")) {
        if (platform::xml::attribute(p, u"type") == type) {
            p->setTextContent(fromUtf8(value).c_str());
            return;
        }
    }
    AddAddressParam(address, type, value);
}

struct Names
{
    std::string ied, ap;
};

Names readNames(platform::db::Connection &db)
{
    auto row = db.prepare("SELECT IED_NAME, AP_NAME FROM Parametri_Generali");
    if (!row.step())
        return {};
    return {row.column(0).toText(), row.column(1).toText()};
}

struct GooseOut
{
    std::string block, name, mac, strAppId, confRev, descr;
    long long appId = 0, vlanId = 0, vlanPrio = 0;
    bool vlan = false;
};

std::vector<GooseOut> readGooseOut(platform::db::Connection &db, const char *order)
{
    std::vector<GooseOut> out;
    auto rows = db.prepare(std::string("SELECT GOOSECONTROLBLOCK, NAME, MACADDRESS, APPID, VLAN, VLANID, VLANPRIO, "
                                       "STR_APPID, CONFREV, DESCRIZIONE FROM GOOSE_OUT_61850") + order);
    while (rows.step()) {
        GooseOut g;
        g.block = rows.column(0).toText();
        g.name = rows.column(1).toText();
        g.mac = rows.column(2).toText();
        g.appId = rows.column(3).toInt();
        g.vlan = rows.column(4).toBool();
        g.vlanId = rows.column(5).toInt();
        g.vlanPrio = rows.column(6).toInt();
        g.strAppId = rows.column(7).toText();
        g.confRev = rows.column(8).toText();
        g.descr = rows.column(9).toText();
        out.push_back(std::move(g));
    }
    return out;
}

bool AddGseEntries(platform::db::Connection &db, DOMElement *connectedAp, GooseLoadMap &loads)
{
    loads.clear();
    auto arming = db.prepare("SELECT ABIL_GOOSE, GOOSE_CONTROL_BLOCK FROM ARMAMENTI ORDER BY ID");
    for (int position = 1; arming.step(); ++position)
        if (arming.column(0).toBool())
            loads[arming.column(1).toText()].push_back(position);
    for (const GooseOut &g : readGooseOut(db, "")) {
        if (!loads.count(g.block))
            continue;
        DOMElement *gse = appendElement(connectedAp, u"GSE", {{u"ldInst", "LDev"}, {u"cbName", g.name}});
        DOMElement *address = appendElement(gse, u"Address");
        AddAddressParam(address, "MAC-Address", g.mac);
        char appId[32];
        std::snprintf(appId, sizeof appId, "%02lld", g.appId);
        AddAddressParam(address, "APPID", appId);
        if (g.vlan) {
            AddAddressParam(address, "VLAN-ID", std::to_string(g.vlanId));
            AddAddressParam(address, "VLAN-PRIORITY", std::to_string(g.vlanPrio));
        }
    }
    return true;
}

bool UpdateConnectedAP(platform::db::Connection &db, DOMElement *communication, GooseLoadMap &loads)
{
    DOMElement *subNetwork = platform::xml::firstChildElement(communication, u"SubNetwork");
    if (!subNetwork)
        return false;
    std::string ip, mask;
    {
        auto row = db.prepare("SELECT IP_ADDR_PORT_C1B, MASK_PORT_C1B, IP_ADDR_PORT_C1A, MASK_PORT_C1A "
                              "FROM COMUNICATIONS");
        if (row.step()) {
            ip = row.column(0).toText();
            mask = row.column(1).toText();
            if (ip.empty()) {
                ip = row.column(2).toText();
                mask = row.column(3).toText();
            }
        }
    }
    if (ip.empty()) {
        ip = "0.0.0.0";
        mask = "255.255.255.0";
    }
    const Names names = readNames(db);
    DOMElement *ap = platform::xml::firstChildElement(subNetwork, u"ConnectedAP");
    if (ap) {
        platform::xml::setExistingAttribute(ap, u"iedName", names.ied);
        platform::xml::setExistingAttribute(ap, u"apName", names.ap);
    } else {
        ap = appendElement(subNetwork, u"ConnectedAP", {{u"iedName", names.ied}, {u"apName", names.ap}});
    }
    if (DOMElement *address = platform::xml::firstChildElement(ap, u"Address")) {
        SetAddressParam(address, "IP", ip);
        SetAddressParam(address, "IP-SUBNET", mask);
        SetAddressParam(address, "IP-GATEWAY", "0.0.0.0");
    } else {
        address = appendElement(ap, u"Address");
        const std::pair<const char *, std::string> params[] = {
            {"IP", ip}, {"IP-SUBNET", mask}, {"IP-GATEWAY", "0.0.0.0"},
            {"OSI-TSEL", "0001"}, {"OSI-PSEL", "00000001"}, {"OSI-SSEL", "0001"}};
        for (const auto &[type, value] : params)
            AddAddressParam(address, type, value);
    }
    removeChildren(ap, u"GSE");
    return AddGseEntries(db, ap, loads);
}

bool AddGgioLogicalNodes(platform::db::Connection &db, DOMElement *lDevice)
{
    for (DOMElement *ln : childElements(lDevice, u"LN"))
        if (platform::xml::attribute(ln, u"lnType") == "GGIO01")
            lDevice->removeChild(ln);
    auto point = db.prepare("SELECT S.DESCRIZIONE FROM SINGLEPOINTINFORMATION AS S, IEC_ADDR_LIST AS A "
                            "WHERE A.ID_PT = S.INDICESPI AND A.CENTRO = 0 AND A.AUTOM_INDX = ?");
    for (int i = 1; i <= 64; ++i) {
        point.reset();
        point.bind(1, 200000 + i);
        if (!point.step())
            continue;
        DOMElement *ln = appendElement(lDevice, u"LN",
                                       {{u"lnType", "GGIO01"}, {u"lnClass", "GGIO"}, {u"desc", ""},
                                        {u"prefix", ""}, {u"inst", std::to_string(i)}});
        DOMElement *dai = appendElement(appendElement(ln, u"DOI", {{u"name", "Ind1"}}), u"DAI", {{u"name", "d"}});
        appendText(appendElement(dai, u"Val"), point.column(0).toText());
    }
    return true;
}

std::string dataSetName(const std::string &block)
{
    if (block == "GCBP")
        return "ZEKB_Prova";
    // The number after "GCB", in decimal.
    return "ZEKB_Apertura" + std::to_string(std::atoi(block.size() > 3 ? block.c_str() + 3 : ""));
}

bool RebuildLn0ControlBlocks(platform::db::Connection &db, DOMElement *ln0, const GooseLoadMap &loads)
{
    for (const char16_t *name : {u"DataSet", u"GSEControl", u"ReportControl"})
        removeChildren(ln0, name);
    std::vector<GooseOut> blocks = readGooseOut(db, " ORDER BY GOOSECONTROLBLOCK");
    std::erase_if(blocks, [&](const GooseOut &g) { return !loads.count(g.block); });
    for (const GooseOut &g : blocks) {
        DOMElement *set = appendElement(ln0, u"DataSet", {{u"name", dataSetName(g.block)}, {u"desc", ""}});
        for (int position : loads.at(g.block))
            for (const char *da : {"stVal", "q", "t"})
                appendElement(set, u"FCDA",
                              {{u"ldInst", "LDev"}, {u"lnClass", "GGIO"}, {u"lnInst", std::to_string(position)},
                               {u"prefix", ""}, {u"fc", "ST"}, {u"doName", "Ind1"}, {u"daName", da}});
    }
    for (const GooseOut &g : blocks)
        appendElement(ln0, u"GSEControl",
                      {{u"name", g.name}, {u"appID", g.strAppId}, {u"type", "GOOSE"},
                       {u"datSet", dataSetName(g.block)}, {u"confRev", g.confRev}, {u"desc", g.descr}});
    return true;
}

bool UpdateIedSection(platform::db::Connection &db, DOMElement *root, const GooseLoadMap &loads)
{
    const Names names = readNames(db);
    std::vector<DOMElement *> ieds = childElements(root, u"IED");
    if (ieds.empty())
        return false;
    DOMElement *ied = ieds.front();
    platform::xml::setExistingAttribute(ied, u"name", names.ied);
    removeChildren(ied, u"Private");
    for (std::size_t i = 1; i < ieds.size(); ++i)
        root->removeChild(ieds[i]);
    std::vector<DOMElement *> aps = childElements(ied, u"AccessPoint");
    if (aps.empty())
        return false;
    platform::xml::setExistingAttribute(aps.front(), u"name", names.ap);
    for (std::size_t i = 1; i < aps.size(); ++i)
        ied->removeChild(aps[i]);
    std::vector<DOMElement *> servers = childElements(aps.front(), u"Server");
    if (servers.empty())
        return false;
    for (std::size_t i = 1; i < servers.size(); ++i)
        aps.front()->removeChild(servers[i]);
    DOMElement *lDevice = nullptr;
    for (DOMElement *ld : childElements(servers.front(), u"LDevice")) {
        if (platform::xml::attribute(ld, u"inst") == "LDev")
            lDevice = ld;
        else
            servers.front()->removeChild(ld);
    }
    if (!lDevice)
        return false;
    bool lphd = false;
    for (DOMElement *ln : childElements(lDevice, u"LN"))
        lphd = lphd || platform::xml::attribute(ln, u"lnType") == "LPHD00";
    if (!lphd)
        return false;
    AddGgioLogicalNodes(db, lDevice);
    DOMElement *ln0 = platform::xml::firstChildElement(lDevice, u"LN0");
    return ln0 && RebuildLn0ControlBlocks(db, ln0, loads);
}

void errorBox(QWidget *parent, const QString &text)
{
    platform::ui::errorBox(parent, QStringLiteral("ERROR"), text);
}

} // namespace

bool UpdateCidFromPlant(platform::db::Connection &db, DOMElement *root)
{
    DOMElement *communication = platform::xml::firstChildElement(root, u"Communication");
    GooseLoadMap loads;
    return communication && UpdateConnectedAP(db, communication, loads) && UpdateIedSection(db, root, loads);
}

bool WriteCidFromTemplate(platform::db::Connection &db, const char *bytes, std::size_t count,
                          const std::string &outputPath)
{
    platform::xml::XmlDocument document = platform::xml::XmlDocument::parse(bytes, count);
    if (!document.ok() || !document.root() || !UpdateCidFromPlant(db, document.root()))
        return false;
    // Written beside the target and moved over it, so a failed write leaves no half file and
    // an existing file as it was.
    const std::string part = outputPath + ".part";
    try {
        platform::xml::writeDocumentToFile(document, part);
    } catch (const platform::Error &) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return false; // reported by the caller
    }
    std::error_code error;
    std::filesystem::rename(part, outputPath, error);
    if (error) {
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

int GenerateCidFile(platform::db::Connection &db, const QString &outputPath, QWidget *parent)
{
    return GenerateCidFile(db, SessionValues::cidTemplatePath(), outputPath, parent);
}

int GenerateCidFile(platform::db::Connection &db, const QString &templatePath, const QString &outputPath,
                    QWidget *parent)
{
    const QByteArray path = templatePath.toUtf8();
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly)) {
        errorBox(parent, QString::asprintf(LoadMessage(kTemplateMissing).toUtf8().constData(), path.constData()));
        return 0;
    }
    const qint64 size = file.size();
    if (size <= 0) {
        errorBox(parent, QString::asprintf(LoadMessage(kTemplateEmpty).toUtf8().constData(), path.constData()));
        return 0;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < size) {
        errorBox(parent, QString::asprintf(LoadMessage(kTemplateShort).toUtf8().constData(), int(size),
                                           int(bytes.size()), path.constData()));
        return 0;
    }
    file.close();
    bool written = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore
        {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        try {
            written = WriteCidFromTemplate(db, bytes.constData(), std::size_t(bytes.size()),
                                           outputPath.toStdString());
        } catch (const platform::DbError &) {
            written = false;
        }
    }
    if (!written) {
        errorBox(parent, LoadMessage(kCreationFailed));
        return 0;
    }
    return 1;
}

} // namespace plantforge::iec61850
