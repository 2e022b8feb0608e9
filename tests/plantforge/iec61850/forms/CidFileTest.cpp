// The RTU's CID file written from a hand-made template and a small plant: the structure of the
// output against what was worked out by hand, read back by the project's SCL reader and checked
// by xmllint; the template's failures and an output that cannot be written.
#include "plantforge/iec61850/CidFile.h"

#include "plantforge/core/ProgramFolders.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/iec61850/scl/SclModel.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/BuildPaths.h"
#include "support/Prerequisite.h"
#include "support/TemplateCopy.h"

#include <xercesc/dom/DOM.hpp>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace plantforge::iec61850;

namespace {

// CR LF line ends, as a template written on the engineering PC has them.
std::string cidTemplate()
{
    std::string t = R"(<?xml version="1.0" encoding="UTF-8"?>
<SCL xmlns="http://www.iec.ch/61850/2003/SCL" version="2007" revision="B">
<Header id="template" version="1" revision="0"/>
<Communication>
<SubNetwork name="LAN" type="8-MMS">
<ConnectedAP iedName="TEMPLATE" apName="S1">
<Address>
<P type="IP">192.168.1.1</P>
<P type="OSI-PSEL">00000009</P>
<P type="IP-SUBNET">255.255.255.0</P>
</Address>
<GSE ldInst="LDev" cbName="old"><Address><P type="MAC-Address">01-0C-CD-01-00-FF</P></Address></GSE>
</ConnectedAP>
</SubNetwork>
</Communication>
<IED name="TEMPLATE" manufacturer="VRNO">
<Private type="x">p</Private>
<AccessPoint name="S1">
<Server>
<Authentication/>
<LDevice inst="Other"><LN0 lnClass="LLN0" inst="" lnType="LLN0_T"/></LDevice>
<LDevice inst="LDev">
<LN0 lnClass="LLN0" inst="" lnType="LLN0_T">
<DataSet name="old"><FCDA ldInst="LDev" lnClass="GGIO" lnInst="9" fc="ST" doName="Ind1" daName="stVal"/></DataSet>
<ReportControl name="rc" datSet="old"/>
<GSEControl name="oldg" datSet="old" appID="x"/>
</LN0>
<LN lnClass="LPHD" inst="1" lnType="LPHD00"/>
<LN lnClass="GGIO" inst="9" lnType="GGIO01"/>
</LDevice>
</Server>
</AccessPoint>
<AccessPoint name="S2"/>
</IED>
<IED name="SECOND"/>
<DataTypeTemplates>
<LNodeType id="LLN0_T" lnClass="LLN0"><DO name="Mod" type="INC_T"/></LNodeType>
<LNodeType id="LPHD00" lnClass="LPHD"><DO name="PhyHealth" type="INS_T"/></LNodeType>
<LNodeType id="GGIO01" lnClass="GGIO"><DO name="Ind1" type="SPS_T"/></LNodeType>
<DOType id="INC_T" cdc="INC"><DA name="stVal" fc="ST" bType="INT32"/></DOType>
<DOType id="INS_T" cdc="INS"><DA name="stVal" fc="ST" bType="INT32"/></DOType>
<DOType id="SPS_T" cdc="SPS"><DA name="stVal" fc="ST" bType="BOOLEAN"/><DA name="q" fc="ST" bType="Quality"/><DA name="t" fc="ST" bType="Timestamp"/><DA name="d" fc="DC" bType="VisString255"/></DOType>
</DataTypeTemplates>
</SCL>
)";
    std::string crlf;
    for (char c : t)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

// Every element below `node` as "path attr=value ..." and its own text, in document order.
void outline(const xercesc::DOMNode *node, const std::string &path, std::vector<std::string> &out)
{
    for (const xercesc::DOMElement *e = platform::xml::firstChildElement(node); e;
         e = platform::xml::nextSiblingElement(e)) {
        const std::string here = path + "/" + platform::xml::nodeName(e);
        std::string line = here;
        // Attributes in name order: their order carries no meaning in XML.
        std::vector<std::string> attributes;
        const xercesc::DOMNamedNodeMap *map = e->getAttributes();
        for (XMLSize_t i = 0; i < map->getLength(); ++i)
            attributes.push_back(platform::xml::nodeName(map->item(i)) + "=" +
                                 platform::xml::toUtf8(map->item(i)->getNodeValue()));
        std::sort(attributes.begin(), attributes.end());
        for (const std::string &a : attributes)
            line += " " + a;
        if (!platform::xml::firstChildElement(e) && e->getFirstChild())
            line += " '" + platform::xml::textContent(e) + "'";
        out.push_back(line);
        outline(e, here, out);
    }
}

std::vector<std::string> outlineOf(const std::string &path, const std::string &under)
{
    auto doc = platform::xml::XmlDocument::parseFile(path);
    EXPECT_TRUE(doc.ok()) << doc.firstError();
    std::vector<std::string> all, out;
    if (doc.ok())
        outline(doc.document(), "", all);
    for (const std::string &l : all)
        if (l.rfind(under, 0) == 0)
            out.push_back(l);
    return out;
}

// Every element named `name` below `node`, in document order.
void elementsNamed(const xercesc::DOMNode *node, const std::string &name, std::vector<const xercesc::DOMElement *> &out)
{
    for (const xercesc::DOMElement *e = platform::xml::firstChildElement(node); e;
         e = platform::xml::nextSiblingElement(e)) {
        if (platform::xml::nodeName(e) == name)
            out.push_back(e);
        elementsNamed(e, name, out);
    }
}

std::vector<const xercesc::DOMElement *> elementsNamed(const xercesc::DOMNode *node, const std::string &name)
{
    std::vector<const xercesc::DOMElement *> out;
    elementsNamed(node, name, out);
    return out;
}

std::string attr(const xercesc::DOMElement *e, const char16_t *name)
{
    return platform::xml::attribute(e, name);
}

// What the file's nodes and data sets name that its type templates do not define: the
// lnType of each node, the DO types, each FCDA's data attribute with its functional constraint
// and each DAI's attribute. Empty when every reference resolves.
std::vector<std::string> unresolvedReferences(const std::string &path)
{
    auto doc = platform::xml::XmlDocument::parseFile(path);
    if (!doc.ok())
        return {doc.firstError()};
    std::map<std::string, std::map<std::string, std::string>> nodeTypes; // id -> DO -> DOType
    std::map<std::string, std::set<std::string>> doTypes;                // id -> "DA fc"
    for (const auto *t : elementsNamed(doc.document(), "LNodeType"))
        for (const auto *d : elementsNamed(t, "DO"))
            nodeTypes[attr(t, u"id")][attr(d, u"name")] = attr(d, u"type");
    for (const auto *t : elementsNamed(doc.document(), "DOType"))
        for (const auto *a : elementsNamed(t, "DA"))
            doTypes[attr(t, u"id")].insert(attr(a, u"name") + " " + attr(a, u"fc"));
    std::vector<std::string> missing;
    for (const auto &[id, dos] : nodeTypes)
        for (const auto &[name, type] : dos)
            if (!doTypes.count(type))
                missing.push_back("DOType " + type);
    std::map<std::string, std::string> ggioByInst;
    for (const char *kind : {"LN0", "LN"})
        for (const auto *ln : elementsNamed(doc.document(), kind)) {
            const std::string type = attr(ln, u"lnType");
            if (!nodeTypes.count(type))
                missing.push_back("LNodeType " + type);
            if (attr(ln, u"lnClass") == "GGIO")
                ggioByInst[attr(ln, u"inst")] = type;
            for (const auto *doi : elementsNamed(ln, "DOI"))
                for (const auto *dai : elementsNamed(doi, "DAI")) {
                    const std::string doType = nodeTypes[type][attr(doi, u"name")];
                    if (!doTypes[doType].count(attr(dai, u"name") + " DC"))
                        missing.push_back("DAI " + attr(doi, u"name") + "." + attr(dai, u"name"));
                }
        }
    for (const auto *f : elementsNamed(doc.document(), "FCDA")) {
        const auto node = ggioByInst.find(attr(f, u"lnInst"));
        const std::string what = "FCDA GGIO" + attr(f, u"lnInst") + "." + attr(f, u"doName") + "." + attr(f, u"daName");
        if (node == ggioByInst.end()) {
            missing.push_back(what);
            continue;
        }
        const std::string doType = nodeTypes[node->second][attr(f, u"doName")];
        if (!doTypes[doType].count(attr(f, u"daName") + " " + attr(f, u"fc")))
            missing.push_back(what);
    }
    return missing;
}

class CidFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db().executeScript(
            "UPDATE PARAMETRI_GENERALI SET IED_NAME = 'RTU1', AP_NAME = 'AP1';"
            "UPDATE Comunications SET IP_ADDR_PORT_C1B = NULL, MASK_PORT_C1B = '255.0.0.0', "
            "  IP_ADDR_PORT_C1A = '10.1.2.3', MASK_PORT_C1A = '255.255.0.0';"
            "INSERT INTO GOOSE_OUT_61850 (ID, GOOSECONTROLBLOCK, NAME, MACADDRESS, APPID, VLAN, VLANID, VLANPRIO, "
            "  STR_APPID, CONFREV, DESCRIZIONE) VALUES "
            "  (1, 'GCBP', 'GP', '01-0C-CD-01-00-04', 0, 0, 7, 7, 'APPP', '1', 'test'),"
            "  (2, 'GCB3', 'G3', '01-0C-CD-01-00-03', 1, -1, 100, 4, 'APP3', '2', 'three'),"
            "  (3, 'GCB12', 'G12', '01-0C-CD-01-00-0C', 2, 0, 0, 4, 'APP12', '1', 'unused');"
            // Positions by ID: 1 off, 2 and 5 on GCB3, 3 on GCBP, 4 on a block no row has,
            // 6 names GCB12 but is not enabled.
            "INSERT INTO ARMAMENTI (ID, ABIL_GOOSE, GOOSE_CONTROL_BLOCK) VALUES (10, 0, 'GCB3'), (11, -1, 'GCB3'),"
            "  (12, -1, 'GCBP'), (13, -1, 'GCB9'), (14, -1, 'GCB3'), (15, 0, 'GCB12');"
            "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, Descrizione) VALUES (900001, 'Distacco carico 3'),"
            "  (900002, 'Distacco carico 1'), (900003, 'on centre 1'), (900004, 'past the range');"
            "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (900001, 0, 200003), (900002, 0, 200001),"
            "  (900003, 1, 200004), (900004, 0, 200065);");
        templatePath = dir.filePath(QStringLiteral("template_goose.cid"));
        writeTemplate(cidTemplate());
        output = dir.filePath(QStringLiteral("rtu.cid"));
    }
    void writeTemplate(const std::string &bytes)
    {
        QFile f(templatePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    platform::db::Connection &db() { return plant.db(); }

    support::TemplateCopy plant;
    QTemporaryDir dir;
    QString templatePath, output;
};

TEST_F(CidFile, TheTemplateTakesThePlantsAddressBlocksAndLoadPoints)
{
    platform::ui::MessageBoxHook boxes;
    const long long changes = db().totalChanges();
    ASSERT_EQ(GenerateCidFile(db(), templatePath, output, nullptr), 1);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(db().totalChanges(), changes) << "the plant is only read";
    const std::string out = output.toStdString();

    EXPECT_EQ(outlineOf(out, "/SCL/Communication"),
              (std::vector<std::string>{
                  "/SCL/Communication",
                  "/SCL/Communication/SubNetwork name=LAN type=8-MMS",
                  "/SCL/Communication/SubNetwork/ConnectedAP apName=AP1 iedName=RTU1",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address/P type=IP '10.1.2.3'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address/P type=OSI-PSEL '00000009'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address/P type=IP-SUBNET '255.255.0.0'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address/P type=IP-GATEWAY '0.0.0.0'",
                  // Rows in the database's order: GCBP (id 1) before GCB3 (id 2); GCB12 unused.
                  "/SCL/Communication/SubNetwork/ConnectedAP/GSE cbName=GP ldInst=LDev",
                  "/SCL/Communication/SubNetwork/ConnectedAP/GSE/Address",
                  "/SCL/Communication/SubNetwork/ConnectedAP/GSE/Address/P type=MAC-Address '01-0C-CD-01-00-04'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/GSE/Address/P type=APPID '00'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/GSE cbName=G3 ldInst=LDev",
                  "/SCL/Communication/SubNetwork/ConnectedAP/GSE/Address",
                  "/SCL/Communication/SubNetwork/ConnectedAP/GSE/Address/P type=MAC-Address '01-0C-CD-01-00-03'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/GSE/Address/P type=APPID '01'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/GSE/Address/P type=VLAN-ID '100'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/GSE/Address/P type=VLAN-PRIORITY '4'",
              }));
    std::vector<std::string> ied = {
        "/SCL/IED manufacturer=VRNO name=RTU1",
        "/SCL/IED/AccessPoint name=AP1",
        "/SCL/IED/AccessPoint/Server",
        "/SCL/IED/AccessPoint/Server/Authentication",
        "/SCL/IED/AccessPoint/Server/LDevice inst=LDev",
        "/SCL/IED/AccessPoint/Server/LDevice/LN0 inst= lnClass=LLN0 lnType=LLN0_T",
        // Blocks in text order: GCB3 before GCBP; GCB3 carries loads 2 and 5.
        "/SCL/IED/AccessPoint/Server/LDevice/LN0/DataSet desc= name=ZEKB_Apertura3"};
    for (const char *inst : {"2", "5"})
        for (const char *da : {"stVal", "q", "t"})
            ied.push_back(std::string("/SCL/IED/AccessPoint/Server/LDevice/LN0/DataSet/FCDA daName=") + da +
                          " doName=Ind1 fc=ST ldInst=LDev lnClass=GGIO lnInst=" + inst + " prefix=");
    ied.push_back("/SCL/IED/AccessPoint/Server/LDevice/LN0/DataSet desc= name=ZEKB_Prova");
    for (const char *da : {"stVal", "q", "t"})
        ied.push_back(std::string("/SCL/IED/AccessPoint/Server/LDevice/LN0/DataSet/FCDA daName=") + da +
                      " doName=Ind1 fc=ST ldInst=LDev lnClass=GGIO lnInst=3 prefix=");
    for (const char *line :
         {"/SCL/IED/AccessPoint/Server/LDevice/LN0/GSEControl appID=APP3 confRev=2 datSet=ZEKB_Apertura3 "
          "desc=three name=G3 type=GOOSE",
          "/SCL/IED/AccessPoint/Server/LDevice/LN0/GSEControl appID=APPP confRev=1 datSet=ZEKB_Prova desc=test "
          "name=GP type=GOOSE",
          "/SCL/IED/AccessPoint/Server/LDevice/LN inst=1 lnClass=LPHD lnType=LPHD00"})
        ied.push_back(line);
    // One node per load-shedding point of centre 0 within 200001..200064, by index.
    for (auto [inst, text] : {std::pair{"1", "Distacco carico 1"}, std::pair{"3", "Distacco carico 3"}}) {
        ied.push_back(std::string("/SCL/IED/AccessPoint/Server/LDevice/LN desc= inst=") + inst +
                      " lnClass=GGIO lnType=GGIO01 prefix=");
        ied.push_back("/SCL/IED/AccessPoint/Server/LDevice/LN/DOI name=Ind1");
        ied.push_back("/SCL/IED/AccessPoint/Server/LDevice/LN/DOI/DAI name=d");
        ied.push_back(std::string("/SCL/IED/AccessPoint/Server/LDevice/LN/DOI/DAI/Val '") + text + "'");
    }
    EXPECT_EQ(outlineOf(out, "/SCL/IED"), ied);
    // What the generation does not edit is the template's.
    for (const char *part : {"/SCL/Header", "/SCL/DataTypeTemplates"})
        EXPECT_EQ(outlineOf(out, part), outlineOf(templatePath.toStdString(), part)) << part;

    // The project's reader agrees.
    auto read = plantforge::scl::readSclFile(out);
    ASSERT_TRUE(read.ok) << read.error;
    std::map<std::string, plantforge::scl::TIedAddInfo> ieds;
    std::map<std::string, plantforge::scl::TGseAddrInfo> gse;
    plantforge::scl::ReadSclCommunication(read.file, ieds, gse);
    ASSERT_EQ(ieds.count("RTU1"), 1u);
    EXPECT_EQ(ieds["RTU1"].IpAddress, "10.1.2.3");
    EXPECT_EQ(ieds["RTU1"].PSel, 9);
    plantforge::scl::TIedConfig model;
    plantforge::scl::ReadSclIedModel(read.file, "RTU1", model);
    ASSERT_EQ(model.GseControls.size(), 2u);
    EXPECT_EQ(model.DataSets.at("LDev/LLN0$ZEKB_Apertura3").size(), 6u);
    EXPECT_TRUE(model.Reports.empty());

    // An independent parser reads it as well-formed XML.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        EXPECT_FALSE(support::inCi()) << "xmllint is not installed";
    } else {
        QProcess p;
        p.start(xmllint, {QStringLiteral("--xpath"), QStringLiteral("count(//*[local-name()='FCDA'])"), output});
        ASSERT_TRUE(p.waitForFinished());
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("9"));
    }
}

TEST_F(CidFile, TheShippedTemplateGivesAFileWhoseNodesAndDataSetsResolve)
{
    // Where the program looks for it: beside its folder, as the shell sets it at start.
    const QString shipped = plantforge::ProgramFolders(QString::fromStdString(support::stageDir() + "/bin"))
                                .cidTemplatePath();
    ASSERT_TRUE(QFile::exists(shipped)) << shipped.toStdString();
    plantforge::SessionValues::setCidTemplatePath(shipped);
    // Loads 1 and 3, the places with a load-shedding point, both on GCBP.
    db().executeScript("UPDATE ARMAMENTI SET ABIL_GOOSE = 0;"
                       "UPDATE ARMAMENTI SET ABIL_GOOSE = -1, GOOSE_CONTROL_BLOCK = 'GCBP' WHERE ID IN (10, 12);");
    platform::ui::MessageBoxHook boxes;
    ASSERT_EQ(GenerateCidFile(db(), output), 1);
    plantforge::SessionValues::setCidTemplatePath(QString());
    EXPECT_TRUE(boxes.boxes().empty());
    const std::string out = output.toStdString();

    const std::string ap = "/SCL/Communication/SubNetwork/ConnectedAP";
    EXPECT_EQ(outlineOf(out, "/SCL/Communication"),
              (std::vector<std::string>{
                  "/SCL/Communication", "/SCL/Communication/SubNetwork name=LAN1 type=8-MMS",
                  ap + " apName=AP1 iedName=RTU1", ap + "/Address", ap + "/Address/P type=IP '10.1.2.3'",
                  ap + "/Address/P type=IP-SUBNET '255.255.0.0'", ap + "/Address/P type=IP-GATEWAY '0.0.0.0'",
                  ap + "/Address/P type=OSI-TSEL '0001'", ap + "/Address/P type=OSI-PSEL '00000001'",
                  ap + "/Address/P type=OSI-SSEL '0001'", ap + "/GSE cbName=GP ldInst=LDev", ap + "/GSE/Address",
                  ap + "/GSE/Address/P type=MAC-Address '01-0C-CD-01-00-04'", ap + "/GSE/Address/P type=APPID '00'"}));
    const std::string ld = "/SCL/IED/AccessPoint/Server/LDevice";
    std::vector<std::string> ied = {"/SCL/IED configVersion=1.0 manufacturer=VRNO name=RTU1 type=RTU",
                                    "/SCL/IED/Services",
                                    "/SCL/IED/Services/ConfDataSet max=64 maxAttributes=192",
                                    "/SCL/IED/Services/GOOSE max=64",
                                    "/SCL/IED/AccessPoint name=AP1",
                                    "/SCL/IED/AccessPoint/Server",
                                    "/SCL/IED/AccessPoint/Server/Authentication none=true",
                                    ld + " inst=LDev",
                                    ld + "/LN0 inst= lnClass=LLN0 lnType=LLN0_T",
                                    ld + "/LN0/DataSet desc= name=ZEKB_Prova"};
    for (const char *inst : {"1", "3"})
        for (const char *da : {"stVal", "q", "t"})
            ied.push_back(ld + "/LN0/DataSet/FCDA daName=" + da + " doName=Ind1 fc=ST ldInst=LDev lnClass=GGIO lnInst=" +
                          inst + " prefix=");
    ied.push_back(ld + "/LN0/GSEControl appID=APPP confRev=1 datSet=ZEKB_Prova desc=test name=GP type=GOOSE");
    ied.push_back(ld + "/LN inst=1 lnClass=LPHD lnType=LPHD00 prefix=");
    for (auto [inst, text] : {std::pair{"1", "Distacco carico 1"}, std::pair{"3", "Distacco carico 3"}}) {
        ied.push_back(ld + "/LN desc= inst=" + inst + " lnClass=GGIO lnType=GGIO01 prefix=");
        ied.push_back(ld + "/LN/DOI name=Ind1");
        ied.push_back(ld + "/LN/DOI/DAI name=d");
        ied.push_back(ld + "/LN/DOI/DAI/Val '" + text + "'");
    }
    EXPECT_EQ(outlineOf(out, "/SCL/IED"), ied);
    for (const char *part : {"/SCL/Header", "/SCL/DataTypeTemplates", "/SCL/IED/Services"})
        EXPECT_EQ(outlineOf(out, part), outlineOf(shipped.toStdString(), part)) << part;
    // Every node type, data object and data attribute the file names is defined in it.
    EXPECT_EQ(unresolvedReferences(out), std::vector<std::string>{});

    auto read = plantforge::scl::readSclFile(out);
    ASSERT_TRUE(read.ok) << read.error;
    std::map<std::string, plantforge::scl::TIedAddInfo> ieds;
    std::map<std::string, plantforge::scl::TGseAddrInfo> gse;
    plantforge::scl::ReadSclCommunication(read.file, ieds, gse);
    ASSERT_EQ(ieds.count("RTU1"), 1u);
    EXPECT_EQ(ieds["RTU1"].IpAddress, "10.1.2.3");
    plantforge::scl::TIedConfig model;
    plantforge::scl::ReadSclIedModel(read.file, "RTU1", model);
    EXPECT_EQ(model.GseControls.size(), 1u);
    EXPECT_EQ(model.DataSets.at("LDev/LLN0$ZEKB_Prova").size(), 6u);
}

TEST_F(CidFile, NoEnabledLoadLeavesNoBlocksAndBothAddressesEmptyGiveTheDefault)
{
    db().executeScript("UPDATE ARMAMENTI SET ABIL_GOOSE = 0;"
                       "UPDATE Comunications SET IP_ADDR_PORT_C1A = '', IP_ADDR_PORT_C1B = '';");
    // Without an Address the six parameters are made with the fixed selectors.
    std::string t = cidTemplate();
    const auto from = t.find("<Address>"), to = t.find("</Address>") + 10;
    t.erase(from, to - from);
    writeTemplate(t);
    ASSERT_EQ(GenerateCidFile(db(), templatePath, output, nullptr), 1);
    const std::string out = output.toStdString();
    EXPECT_EQ(outlineOf(out, "/SCL/Communication/SubNetwork/ConnectedAP/"),
              (std::vector<std::string>{
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address/P type=IP '0.0.0.0'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address/P type=IP-SUBNET '255.255.255.0'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address/P type=IP-GATEWAY '0.0.0.0'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address/P type=OSI-TSEL '0001'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address/P type=OSI-PSEL '00000001'",
                  "/SCL/Communication/SubNetwork/ConnectedAP/Address/P type=OSI-SSEL '0001'"}));
    EXPECT_TRUE(outlineOf(out, "/SCL/IED/AccessPoint/Server/LDevice/LN0/").empty());
    EXPECT_EQ(outlineOf(out, "/SCL/IED/AccessPoint/Server/LDevice/LN desc=").size(), 2u);
}

TEST_F(CidFile, FailuresAreReportedAndWriteNothing)
{
    struct Case
    {
        const char *name;
        std::string templateBytes; // empty: no template file
        bool outputWritable;
        const char *message;
    };
    const std::string t = cidTemplate();
    const auto without = [&](const std::string &from, const std::string &to) {
        std::string s = t;
        const auto a = s.find(from);
        s.erase(a, s.find(to, a) + to.size() - a);
        return s;
    };
    const std::string path = templatePath.toStdString();
    const Case cases[] = {
        {"no template", "", true, nullptr},
        {"empty template", "\x01", true, nullptr},
        {"not well-formed", t.substr(0, t.size() / 2), true, "File creation failed"},
        {"no Communication", without("<Communication>", "</Communication>"), true, "File creation failed"},
        {"no LPHD00 node", without("<LN lnClass=\"LPHD\"", "/>"), true, "File creation failed"},
        {"no LDev device", without("<LDevice inst=\"LDev\">", "</LDevice>"), true, "File creation failed"},
        {"output cannot be written", t, false, "File creation failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(templatePath);
        if (c.templateBytes == "\x01")
            writeTemplate("");
        else if (!c.templateBytes.empty())
            writeTemplate(c.templateBytes);
        const QString target = c.outputWritable ? output : dir.filePath(QStringLiteral("missing/rtu.cid"));
        QFile::remove(target);
        platform::ui::MessageBoxHook boxes;
        EXPECT_EQ(GenerateCidFile(db(), templatePath, target, nullptr), 0);
        const QString expected =
            c.message ? QString::fromLatin1(c.message)
                      : QString::fromStdString((c.templateBytes.empty() ? "File CID Template not found: "
                                                                        : "File CID Template empty: ") + path);
        EXPECT_EQ(support::boxTexts(boxes), QStringList{expected});
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
        EXPECT_FALSE(QFile::exists(target));
    }
}

} // namespace
