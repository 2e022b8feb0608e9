#include "plantforge/iec61850/scl/SclModel.h"

#include "platform/core/Error.h"
#include "support/SclSamples.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plantforge::scl;

namespace {

SclFile read(const std::string &text, std::vector<std::string> *warnings = nullptr)
{
    SclReadResult r = readSclBytes(text.data(), text.size());
    EXPECT_TRUE(r.ok) << r.error;
    if (warnings)
        *warnings = r.warnings;
    return r.file;
}

TIedConfig model(const std::string &text, const std::string &ied = "E1", Warnings *w = nullptr)
{
    SclFile f = read(text);
    TIedConfig m;
    ReadSclIedModel(f, ied, m, w);
    return m;
}

bool mentions(const std::vector<std::string> &warnings, const std::string &part)
{
    return std::any_of(warnings.begin(), warnings.end(),
                       [&](const std::string &w) { return w.find(part) != std::string::npos; });
}

// One IED E1 with the given LDevice contents and templates.
std::string iedFile(const std::string &lDevices, const std::string &templates)
{
    return "<?xml version='1.0'?><SCL><Header id='x'/><IED name='E1'><AccessPoint name='P1'><Server>" +
           lDevices + "</Server></AccessPoint></IED><DataTypeTemplates>" + templates +
           "</DataTypeTemplates></SCL>";
}

// The Parts' Pos example: stVal, q, t of ST and Oper of CO with its components.
const std::string kPosTemplates =
    "<LNodeType id='L1' lnClass='XCBR'><DO name='Pos' type='D1'/></LNodeType>"
    "<DOType id='D1' cdc='DPC'><DA name='stVal' fc='ST' bType='Dbpos'/><DA name='q' fc='ST' bType='Quality'/>"
    "<DA name='t' fc='ST' bType='Timestamp'/><DA name='Oper' fc='CO' bType='Struct' type='O1'/></DOType>"
    "<DAType id='O1'><BDA name='ctlVal' bType='BOOLEAN'/><BDA name='origin' bType='Struct' type='Or'/>"
    "<BDA name='ctlNum' bType='INT8U'/><BDA name='T' bType='Timestamp'/><BDA name='Test' bType='BOOLEAN'/>"
    "<BDA name='Check' bType='Check'/></DAType>"
    "<DAType id='Or'><BDA name='orCat' bType='Enum' type='orCatKind'/><BDA name='orIdent' bType='Octet64'/></DAType>";

} // namespace

TEST(SclHeader, ReadsIdentityAndNumbers)
{
    struct Case
    {
        std::string attributes;
        std::string id;
        int version, revision;
        bool warned;
    } cases[] = {
        {"id='A' toolID='T' version='2'", "A", 2, 0, false},
        {"revision='3'", "", 0, 3, false},
        {"version='0x10' revision='$1F'", "", 16, 31, false},
        {"version='-4'", "", -4, 0, false},
        {"id='" + std::string(60, 'i') + "'", std::string(50, 'i'), 0, 0, false},
        {"version='1.0' revision='B'", "", 0, 0, true},
        {"version='99999999999'", "", 0, 0, true},
    };
    for (const Case &c : cases) {
        SclFile f = read("<SCL><Header " + c.attributes + "/></SCL>");
        TIcdFileInfo info;
        info.Version = 77;
        Warnings w;
        ReadSclHeader(f, info, &w);
        EXPECT_EQ(info.Id, c.id) << c.attributes;
        EXPECT_EQ(info.Version, c.version) << c.attributes;
        EXPECT_EQ(info.Revision, c.revision) << c.attributes;
        EXPECT_EQ(!w.empty(), c.warned) << c.attributes;
    }
    std::vector<std::string> fileWarnings;
    SclFile none = read("<SCL/>", &fileWarnings);
    TIcdFileInfo info;
    ReadSclHeader(none, info);
    EXPECT_EQ(info.Id, "");
    EXPECT_EQ(info.Version, 0);
    EXPECT_TRUE(mentions(fileWarnings, "no Header"));
}

// Id and tool id are cut to 50 characters, whatever bytes each character takes in UTF-8.
TEST(SclHeader, CutsIdAndToolIdByCharacters)
{
    const auto times = [](const std::string &s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    struct Case
    {
        std::string text, cut;
    } cases[] = {
        {times("i", 60), times("i", 50)},
        {times("\xC3\xA9", 60), times("\xC3\xA9", 50)}, // é: two bytes
        {times("i", 49) + "\xE2\x82\xAC\xE2\x82\xAC", times("i", 49) + "\xE2\x82\xAC"}, // €
        {times("\xF0\x9F\x94\x8C", 51), times("\xF0\x9F\x94\x8C", 50)}, // four bytes
        {times("\xC3\xA9", 50), times("\xC3\xA9", 50)},
    };
    for (const Case &c : cases) {
        SclFile f = read("<SCL><Header id='" + c.text + "' toolID='" + c.text + "'/></SCL>");
        TIcdFileInfo info;
        ReadSclHeader(f, info);
        EXPECT_EQ(info.Id, c.cut) << c.text;
        EXPECT_EQ(info.ToolId, c.cut) << c.text;
    }
}

TEST(SclCommunication, ReadsAddressesSelectorsAndGooseAddresses)
{
    SclFile f = read(
        "<SCL><IED name='A'/><IED name='B'/><IED name='Lonely'/><Communication>"
        "<SubNetwork name='S1' type='8-MMS'><ConnectedAP iedName='A' apName='P1'><Address>"
        "<P type='IP'>10.0.0.1</P><P type='OSI-PSEL'>00000001</P><P type='OSI-SSEL'>0A</P>"
        "<P type='OSI-TSEL'>0001</P><P type='IP-SUBNET'>255.0.0.0</P></Address>"
        "<GSE ldInst='LD0' cbName='G1'><Address><P type='MAC-Address'>01-0C-CD-01-00-01</P>"
        "<P type='APPID'>0001</P><P type='APPID'>0002</P></Address></GSE>"
        "<GSE ldInst='LD0' cbName='NoAddress'/></ConnectedAP>"
        "<ConnectedAP iedName='B'><GSE ldInst='LD0' cbName='G9'><Address><P type='APPID'>9</P>"
        "</Address></GSE></ConnectedAP></SubNetwork>"
        "<SubNetwork name='S2' type='other'><ConnectedAP iedName='A'><Address><P type='IP'>10.0.0.2</P>"
        "<P type='OSI-TSEL'>zz</P></Address></ConnectedAP>"
        "<ConnectedAP iedName='Ghost'><Address><P type='IP'>10.9.9.9</P></Address></ConnectedAP>"
        "</SubNetwork></Communication></SCL>");
    std::map<std::string, TIedAddInfo> ieds;
    std::map<std::string, TGseAddrInfo> gse;
    Warnings w;
    ReadSclCommunication(f, ieds, gse, &w);

    ASSERT_EQ(ieds.size(), 4u);
    const TIedAddInfo &a = ieds["A"];
    EXPECT_EQ(a.IpAddress, "10.0.0.2"); // the subnetwork read last wins
    EXPECT_EQ(a.PSel, 1);
    EXPECT_EQ(a.PSelText, "00000001");
    EXPECT_EQ(a.SSel, 10); // octets in hexadecimal
    EXPECT_EQ(a.SSelText, "0A");
    EXPECT_EQ(a.TSel, 1);     // "zz" is no octet string: the value read before stays
    EXPECT_EQ(a.TSelText, "zz");
    EXPECT_TRUE(mentions(w, "OSI-TSEL"));
    EXPECT_EQ(ieds["Lonely"].IpAddress, "");
    EXPECT_EQ(ieds["Lonely"].PSel, 1);
    EXPECT_EQ(ieds["Lonely"].PSelText, "");
    EXPECT_EQ(ieds["Ghost"].IpAddress, "10.9.9.9");

    ASSERT_EQ(gse.size(), 1u); // B's ConnectedAP has no Address: its GSE is not read
    EXPECT_EQ(gse["A/LD0/G1"].MacAddress, "01-0C-CD-01-00-01");
    EXPECT_EQ(gse["A/LD0/G1"].AppId, "0002");

    std::map<std::string, TIedAddInfo> none;
    std::map<std::string, TGseAddrInfo> gseNone = {{"kept", {}}};
    ReadSclCommunication(read("<SCL><IED name='X'/></SCL>"), none, gseNone);
    EXPECT_EQ(none.size(), 1u);
    EXPECT_EQ(gseNone.size(), 1u);
}

TEST(SclControlBlocks, ReadsReportsGooseBlocksAndTheDatasetsTheyUse)
{
    const std::string file = iedFile(
        "<LDevice inst='LD0'><LN0 lnClass='LLN0' inst=''>"
        "<DataSet name='DS1'><FCDA ldInst='LD0' lnClass='XCBR' lnInst='1' doName='Pos' daName='stVal' fc='ST'/>"
        "<FCDA ldInst='LD0' prefix='Q' lnClass='MMXU' lnInst='1' doName='PhV.phsA' daName='cVal.mag.f' fc='MX'/></DataSet>"
        "<DataSet name='Unused'><FCDA ldInst='LD0' lnClass='X' lnInst='1' fc='ST'/></DataSet>"
        "<DataSet name='DS3'><FCDA ldInst='LD0' lnClass='XCBR' lnInst='1' doName='Pos' fc='ST'/>"
        "<FCDA ldInst='LD0' lnClass='XCBR' lnInst='1' daName='stVal' fc='ST'/></DataSet>"
        "<ReportControl name='brcbA' datSet='DS1' rptID='R1' buffered='true'><RptEnabled max='5'/></ReportControl>"
        "<ReportControl name='urcb' datSet='DS3' buffered='True'><RptEnabled max=' +7x'/></ReportControl>"
        "<ReportControl name='r0' datSet='DS4'><RptEnabled max='0'/></ReportControl>"
        "<ReportControl name='rn' datSet='DS4'><RptEnabled max='n'/></ReportControl>"
        "<GSEControl name='gcb' datSet='DS4' appID='AP1' confRev='3'/></LN0>"
        "<LN lnClass='GGIO' inst='1'><DataSet name='DS4'><FCDA ldInst='LD0' lnClass='GGIO' lnInst='1' doName='Ind1' daName='stVal' fc='ST'/></DataSet></LN>"
        "</LDevice>"
        "<LDevice inst='LD9'><LN lnClass='GGIO' inst='1'/><LN0 lnClass='LLN0' inst=''>"
        "<ReportControl name='late' datSet='DS'/><DataSet name='DS'/></LN0></LDevice>"
        "<LDevice inst='LD8'><LN lnClass='GGIO' inst='1'><ReportControl name='lost' datSet='DS'/>"
        "<DataSet name='DS'/></LN></LDevice>",
        "");
    std::vector<std::string> warnings;
    SclFile f = read(file, &warnings);
    EXPECT_TRUE(mentions(warnings, "LD8"));
    EXPECT_FALSE(mentions(warnings, "LD9"));
    TIedConfig m;
    ReadSclIedModel(f, "E1", m);

    // LD9's LN0 comes after an LN and is read all the same; LD8 has none and gives nothing.
    ASSERT_EQ(m.Reports.size(), 5u);
    EXPECT_EQ(m.Reports.count("LD9/LLN0$late"), 1u);
    const TRcbInfo &a = m.Reports.at("LD0/LLN0$brcbA");
    EXPECT_EQ(a, (TRcbInfo{"LD0", "LLN0", "DS1", "brcbA", "R1", true, 1, 5, 20, 0}));
    EXPECT_FALSE(m.Reports.at("LD0/LLN0$urcb").Buffered);
    EXPECT_EQ(m.Reports.at("LD0/LLN0$urcb").EnabledMax, 7);
    EXPECT_EQ(m.Reports.at("LD0/LLN0$r0").EnabledMax, 1);
    EXPECT_EQ(m.Reports.at("LD0/LLN0$rn").EnabledMax, 1);
    ASSERT_EQ(m.GseControls.size(), 1u);
    EXPECT_EQ(m.GseControls.at("LD0/LLN0$gcb"), (TGseInfo{"LD0", "LLN0", "DS4", "gcb", "AP1", "3"}));

    ASSERT_EQ(m.DataSets.size(), 4u);
    EXPECT_EQ(m.DataSets.at("LD9/LLN0$DS"), std::vector<std::string>{});
    EXPECT_EQ(m.DataSets.at("LD0/LLN0$DS1"),
              (std::vector<std::string>{"LD0/XCBR1$ST$Pos$stVal", "LD0/QMMXU1$MX$PhV.phsA$cVal.mag.f"}));
    EXPECT_EQ(m.DataSets.at("LD0/LLN0$DS3"),
              (std::vector<std::string>{"LD0/XCBR1$ST$Pos", "LD0/XCBR1$ST"}));
    // A dataset of a later LN named by a block of LN0 is read, under its own LN.
    EXPECT_EQ(m.DataSets.at("LD0/GGIO1$DS4"), (std::vector<std::string>{"LD0/GGIO1$ST$Ind1$stVal"}));
    EXPECT_EQ(m.DataSets.count("LD0/LLN0$Unused"), 0u);
    EXPECT_EQ(m.FcdaDataSet.at("LD0/XCBR1$ST$Pos$stVal"), "LD0/LLN0.DS1");
    EXPECT_EQ(m.FcdaDataSet.at("LD0/QMMXU1$MX$PhV.phsA$cVal.mag.f"), "LD0/LLN0.DS1");
    EXPECT_EQ(m.FcdaDataSet.at("LD0/GGIO1$ST$Ind1$stVal"), "LD0/LLN0.DS4");
}

// "max" of RptEnabled: the decimal number its text begins with; only 0, no number or no
// RptEnabled leave 1, so a negative maximum is kept.
TEST(SclControlBlocks, EnabledMaxIsTheLeadingNumberUnlessZero)
{
    struct Case
    {
        const char *rptEnabled;
        int max;
    } cases[] = {
        {"<RptEnabled max='5'/>", 5},   {"<RptEnabled max=' +7x'/>", 7},
        {"<RptEnabled max='-3'/>", -3}, {"<RptEnabled max=' -12a'/>", -12},
        {"<RptEnabled max='0'/>", 1},   {"<RptEnabled max='-0'/>", 1},
        {"<RptEnabled max='n'/>", 1},   {"<RptEnabled max=''/>", 1},
        {"<RptEnabled/>", 1},           {"", 1},
    };
    for (const Case &c : cases) {
        const TIedConfig m =
            model(iedFile("<LDevice inst='LD0'><LN0 lnClass='LLN0' inst=''>"
                          "<ReportControl name='r' datSet='D'>" +
                              std::string(c.rptEnabled) + "</ReportControl></LN0></LDevice>",
                          ""));
        ASSERT_EQ(m.Reports.count("LD0/LLN0$r"), 1u) << c.rptEnabled;
        EXPECT_EQ(m.Reports.at("LD0/LLN0$r").EnabledMax, c.max) << c.rptEnabled;
    }
}

// A small file whose nodes, data objects and harmonic arrays multiply into more variables than
// any IED has, and one whose data types double their structure text at every level: each is
// refused with the project's error instead of being built.
TEST(SclModelBounds, ModelsThatWouldGrowPastTheirBoundAreRefused)
{
    std::string nodes, objects, doubling = "<DAType id='T0'><BDA name='a' bType='INT32'/></DAType>";
    for (int i = 1; i <= 30; ++i)
        nodes += "<LN lnClass='MHAI' inst='" + std::to_string(i) + "' lnType='H'/>";
    for (int i = 1; i <= 30; ++i)
        objects += "<DO name='Hw" + std::to_string(i) + "' type='HW'/>";
    std::string arrays;
    for (const char *p : {"phsAHar", "phsBHar", "phsCHar", "neutHar", "netHar", "resHar"})
        arrays +=
            std::string("<DA name='") + p + "' fc='MX' bType='Struct' type='CV' count='128'/>";
    for (int i = 1; i <= 48; ++i)
        doubling += "<DAType id='T" + std::to_string(i) + "'><BDA name='a' bType='Struct' type='T" +
                    std::to_string(i - 1) + "'/><BDA name='b' bType='Struct' type='T" +
                    std::to_string(i - 1) + "'/></DAType>";
    struct Case
    {
        const char *name;
        std::string file;
        const char *message;
    } cases[] = {
        {"MultipliedVariables",
         iedFile(
             "<LDevice inst='LD0'>" + nodes + "</LDevice>",
             "<LNodeType id='H' lnClass='MHAI'>" + objects +
                 "</LNodeType><DOType id='HW' "
                 "cdc='HWYE'>" +
                 arrays +
                 "</DOType><DAType id='CV'><BDA name='mag' bType='Struct' "
                 "type='AV'/></DAType><DAType id='AV'><BDA name='f' bType='FLOAT32'/></DAType>"),
         "more than 200000 variables"},
        {"DoublingTypes",
         iedFile("<LDevice inst='LD0'><LN lnClass='GGIO' inst='1' lnType='L'/></LDevice>",
                 doubling + "<LNodeType id='L' lnClass='GGIO'><DO name='D' type='DO1'/></LNodeType>"
                            "<DOType id='DO1' cdc='SPS'><DA name='s' fc='ST' bType='Struct' "
                            "type='T48'/></DOType>"),
         "grow past 33554432 bytes"},
    };
    for (const Case &c : cases) {
        ASSERT_LT(c.file.size(), 12000u) << c.name;
        SclFile f = read(c.file);
        TIedConfig m;
        try {
            ReadSclIedModel(f, "E1", m);
            ADD_FAILURE() << c.name << ": built " << m.VarNames.size() << " variables";
        } catch (const platform::Error &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(SclLnStruct, WritesThePartsPosExampleInBothForms)
{
    const std::string file = iedFile("<LDevice inst='LD0'><LN0 lnClass='LLN0' inst='' lnType='L0'/>"
                                     "<LN lnClass='XCBR' inst='1' lnType='L1'/></LDevice>",
                                     kPosTemplates + "<LNodeType id='L0'><DO name='Pos' type='D1'/></LNodeType>");
    TIedConfig m = model(file);
    EXPECT_EQ(m.LnStructCo.at("L1"), "Pos{(Oper){(ctlVal)Bool,(origin){(orCat)Byte,(orIdent)OVstring64},"
                                     "(ctlNum)Ubyte,(T)Utctime,(Test)Bool,(Check)BVstring2}}");
    EXPECT_EQ(m.LnStructSt.at("L1"), "Pos{stVal,q,t}");
    EXPECT_EQ(m.LnStructMx.count("L1"), 0u);
    EXPECT_EQ(m.LnStructSt.count("L0"), 0u); // used by LN0 only
    EXPECT_EQ(m.LnTypes, (TextMap{{"LD0/XCBR1", "L1"}}));
}

TEST(SclLnStruct, CountsMissingTypesNestingAndCircles)
{
    const std::string templates =
        "<LNodeType id='L1'><DO name='H' type='Harm'/><DO name='S' type='Bare'/><DO name='A' type='A'/>"
        "<DO name='C' type='Cyc'/></LNodeType>"
        "<DOType id='Harm' cdc='HMV'><DA name='har' fc='MX' bType='Struct' type='Cv' count='64'/>"
        "<DA name='lost' fc='MX' bType='Struct' type='Nowhere'/><DA name='one' fc='MX' bType='FLOAT32' count='0'/>"
        "<DA name='ctlModel' fc='MX' bType='Enum'/><DA name='orCat' fc='MX' bType='Enum'/></DOType>"
        "<DOType id='Bare' cdc='SPS'><DA name='stVal' fc='ST' bType='BOOLEAN'/></DOType>"
        // A, B, C, D: A uses B, B uses C, C uses D, written in that order.
        "<DOType id='A' cdc='WYE'><SDO name='b' type='B'/></DOType>"
        "<DOType id='B' cdc='WYE'><SDO name='c' type='C'/></DOType>"
        "<DOType id='C' cdc='WYE'><SDO name='d' type='D'/><DA name='x' fc='MX' bType='INT8'/></DOType>"
        "<DOType id='D' cdc='WYE'><DA name='y' fc='MX' bType='INT8'/></DOType>"
        "<DOType id='Cyc' cdc='MV'><DA name='p' fc='MX' bType='Struct' type='P'/></DOType>"
        "<DAType id='Cv'><BDA name='mag' bType='Struct' type='Av'/></DAType>"
        "<DAType id='Av'><BDA name='f' bType='FLOAT32'/></DAType>"
        "<DAType id='P'><BDA name='q' bType='Struct' type='Q'/></DAType>"
        "<DAType id='Q'><BDA name='p' bType='Struct' type='P'/></DAType>";
    const std::string file = iedFile("<LDevice inst='LD0'><LN0 lnClass='LLN0' inst=''/>"
                                     "<LN lnClass='MHAI' inst='1' lnType='L1'/></LDevice>", templates);
    SclFile f = read(file);
    TextMap plain, typed;
    BuildLnStructTexts(f.ieds[0], &f.templates, "MX", plain, false);
    BuildLnStructTexts(f.ieds[0], &f.templates, "MX", typed, true);
    // S has no MX attribute and is left out; A lacks D's item inside C (three passes only);
    // the circle P <-> Q ends without text, so p shows empty braces.
    EXPECT_EQ(plain.at("L1"), "H{har[64]{mag{f}},lost{},one,ctlModel,orCat},A{b{c{x}}},C{p{}}");
    EXPECT_EQ(typed.at("L1"), "H{(har[64]){(mag){(f)Float}},(lost){},(one),(ctlModel),(orCat)},"
                              "A{b{c{(x)}}},C{(p){}}");

    // Written in the order D, C, B, A the chain is complete.
    const std::string reversed =
        "<LNodeType id='L1'><DO name='A' type='A'/></LNodeType>"
        "<DOType id='D' cdc='WYE'><DA name='y' fc='MX' bType='INT8'/></DOType>"
        "<DOType id='C' cdc='WYE'><SDO name='d' type='D'/><DA name='x' fc='MX' bType='INT8'/></DOType>"
        "<DOType id='B' cdc='WYE'><SDO name='c' type='C'/></DOType>"
        "<DOType id='A' cdc='WYE'><SDO name='b' type='B'/></DOType>";
    SclFile g = read(iedFile("<LDevice inst='LD0'><LN lnClass='X' inst='1' lnType='L1'/></LDevice>", reversed));
    TextMap out;
    BuildLnStructTexts(g.ieds[0], &g.templates, "MX", out, false);
    EXPECT_EQ(out.at("L1"), "A{b{c{d{y},x}}}");
}

TEST(SclBasicTypes, NamesEveryBasicTypeAndTheOriginFallbacks)
{
    const std::pair<std::pair<const char *, const char *>, const char *> cases[] = {
        {{"x", "BOOLEAN"}, "Bool"},     {{"x", "INT8"}, "Byte"},         {{"x", "INT16"}, "Short"},
        {{"x", "INT32"}, "Long"},       {{"x", "INT64"}, "Int64"},       {{"x", "INT8U"}, "Ubyte"},
        {{"x", "INT16U"}, "Ushort"},    {{"x", "INT32U"}, "Ulong"},      {{"x", "INT64U"}, "Uint64"},
        {{"x", "FLOAT32"}, "Float"},    {{"x", "FLOAT64"}, "Double"},    {{"x", "VisString32"}, "Vstring32"},
        {{"x", "VisString64"}, "Vstring64"}, {{"x", "VisString65"}, "Vstring65"},
        {{"x", "VisString128"}, "Vstring128"}, {{"x", "VisString129"}, "Vstring129"},
        {{"x", "VisString255"}, "Vstring255"}, {{"x", "Timestamp"}, "Utctime"},
        {{"x", "Tcmd"}, "Bstring2"},    {{"x", "Dbpos"}, "BVstring2"},   {{"x", "Check"}, "BVstring2"},
        {{"x", "Quality"}, "Bstring13"}, {{"orCat", "Enum"}, "Byte"},    {{"orIdent", "Octet64"}, "OVstring64"},
        {{"orCat", "BOOLEAN"}, "Bool"}, {{"ctlModel", "Enum"}, "Enum"},  {{"x", "boolean"}, "boolean"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(SclBasicTypeName(in.first, in.second), out) << in.first << " " << in.second;
}

TEST(SclVariables, FollowTheCdcTableThroughTheIedsOwnTypes)
{
    const std::string templates =
        kPosTemplates +
        "<LNodeType id='M'><DO name='Hz' type='Mv'/><DO name='PhV' type='Wye'/><DO name='H' type='Hmv'/>"
        "<DO name='Ctl' type='Apc'/><DO name='Bad' type='Unknown'/><DO name='Gone' type='Missing'/></LNodeType>"
        "<LNodeType id='Z'><DO name='Pos' type='D1'/><DO name='Cnt' type='Ins0'/></LNodeType>"
        "<DOType id='Mv' cdc='MV'><DA name='mag' fc='MX' bType='Struct' type='AvF'/></DOType>"
        "<DOType id='Wye' cdc='WYE'><SDO name='phsA' type='Cmv'/></DOType>"
        "<DOType id='Cmv' cdc='CMV'><DA name='cVal' fc='MX' bType='Struct' type='Vec'/></DOType>"
        "<DOType id='Hmv' cdc='HMV'><DA name='har' fc='MX' bType='Struct' type='Vec' count='64'/></DOType>"
        "<DOType id='Apc' cdc='APC'><DA name='stVal' fc='ST' bType='BOOLEAN'/></DOType>"
        "<DOType id='Unknown' cdc='XYZ'><DA name='stVal' fc='ST' bType='BOOLEAN'/></DOType>"
        "<DOType id='Ins0' cdc='INS'><DA name='stVal' fc='ST' bType='INT32' count='0'/></DOType>"
        "<DAType id='AvF'><BDA name='f' bType='FLOAT32'/></DAType>"
        "<DAType id='Vec'><BDA name='mag' bType='Struct' type='AvF'/></DAType>";
    const std::string file =
        "<SCL><IED name='E1'><AccessPoint name='P'><Server><LDevice inst='LD0'>"
        "<LN0 lnClass='LLN0' inst='' lnType='Z'/><LN lnClass='XCBR' inst='1' lnType='L1'/>"
        "<LN lnClass='MMXU' inst='1' lnType='M'/><LN lnClass='GGIO' inst='1' lnType='Z'/>"
        "</LDevice></Server></AccessPoint></IED>"
        "<IED name='E1'><AccessPoint name='P'><Server><LDevice inst='LD9'><LN0 lnClass='LLN0' inst=''/>"
        "<LN lnClass='XCBR' inst='1' lnType='L1'/></LDevice></Server></AccessPoint></IED>"
        "<DataTypeTemplates>" + templates + "</DataTypeTemplates></SCL>";
    TIedConfig m = model(file);
    std::vector<std::string> expected = {
        "LD0/GGIO1$ST$Cnt$stVal", "LD0/GGIO1$CO$Pos$Oper.ctlVal", "LD0/GGIO1$ST$Pos$stVal",
    };
    for (int i = 0; i < 64; ++i) {
        char v[64];
        std::snprintf(v, sizeof v, "LD0/MMXU1$MX$H$har[%03d].mag.f", i);
        expected.push_back(v);
    }
    for (const char *v : {"LD0/MMXU1$MX$Hz$mag.f", "LD0/MMXU1$MX$PhV.phsA$cVal.mag.f",
                          "LD0/XCBR1$CO$Pos$Oper.ctlVal", "LD0/XCBR1$ST$Pos$stVal"})
        expected.push_back(v);
    EXPECT_EQ(m.VarNames, expected);
    EXPECT_EQ(m.VarKind.at("LD0/XCBR1$CO$Pos$Oper.ctlVal"), "C_DC");
    EXPECT_EQ(m.VarKind.at("LD0/XCBR1$ST$Pos$stVal"), "M_DP");
    EXPECT_EQ(m.VarKind.at("LD0/MMXU1$MX$Hz$mag.f"), "M_MF");
    EXPECT_EQ(m.VarKind.at("LD0/MMXU1$MX$H$har[063].mag.f"), "M_ME");
    EXPECT_EQ(m.VarCdc.at("LD0/MMXU1$MX$PhV.phsA$cVal.mag.f"), "WYE");
    EXPECT_EQ(m.VarKind.at("LD0/GGIO1$ST$Cnt$stVal"), "M_ME");
    EXPECT_EQ(m.VarKind.size(), expected.size());
}

TEST(SclVariables, BoundsCountsAndReadsBadCountsAsSingleAttributes)
{
    const std::string file = iedFile(
        "<LDevice inst='LD0'><LN0 lnClass='LLN0' inst=''/><LN lnClass='MHAI' inst='1' lnType='L'/></LDevice>",
        "<LNodeType id='L'><DO name='H' type='Hmv'/><DO name='G' type='Hmv2'/><DO name='N' type='Hmv3'/></LNodeType>"
        "<DOType id='Hmv' cdc='HMV'><DA name='har' fc='MX' bType='Struct' type='Vec' count='2000000000'/></DOType>"
        "<DOType id='Hmv2' cdc='HMV'><DA name='har' fc='MX' bType='Struct' type='Vec' count='many'/></DOType>"
        "<DOType id='Hmv3' cdc='HMV'><DA name='har' fc='MX' bType='Struct' type='Vec' count='-3'/></DOType>"
        "<DAType id='Vec'><BDA name='mag' bType='Struct' type='AvF'/></DAType>"
        "<DAType id='AvF'><BDA name='f' bType='FLOAT32'/></DAType>");
    Warnings w;
    TIedConfig m = model(file, "E1", &w);
    EXPECT_EQ(m.VarNames.size(), 128u); // H: the 128 suffixes; G: no element; N: none
    EXPECT_EQ(m.VarNames.front(), "LD0/MHAI1$MX$H$har[000].mag.f");
    EXPECT_EQ(m.VarNames.back(), "LD0/MHAI1$MX$H$har[127].mag.f");
    EXPECT_TRUE(mentions(w, "many"));
}

TEST(SclFileReading, RefusesBrokenXmlAndWarnsOnOtherRoots)
{
    SclReadResult broken = readSclBytes("<SCL><IED>", 10);
    EXPECT_FALSE(broken.ok);
    EXPECT_FALSE(broken.error.empty());
    SclReadResult missing = readSclFile("/nonexistent/file.scd");
    EXPECT_FALSE(missing.ok);

    const std::string other = "<?xml version='1.0'?><?pi?><!DOCTYPE SCL><scl:SCL xmlns:scl='urn:x'><IED name='A'/></scl:SCL>";
    SclReadResult r = readSclBytes(other.data(), other.size());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.file.rootName, "scl:SCL");
    EXPECT_EQ(r.file.ieds.size(), 1u);
    EXPECT_TRUE(mentions(r.warnings, "root element"));
}

// The read never builds the document: the parts it skips, the first of each single part, and a
// text that comes in pieces (character data, CDATA, an entity, a nested element) are as a
// document walk sees them.
TEST(SclFileReading, KeepsFirstPartsSkipsTheRestAndJoinsTextPieces)
{
    std::vector<std::string> warnings;
    const SclFile f = read(
        "<!DOCTYPE SCL [<!ENTITY n '3'>]><SCL><Header id='h1'/><Header id='h2'/>"
        "<Communication><SubNetwork name='S'><ConnectedAP iedName='E1' apName='P1'>"
        "<Address><P type='IP'>10.<![CDATA[0]]>.<x>0</x>.&n;</P></Address>"
        "<Address><P type='IP'>9.9.9.9</P></Address>"
        "<GSE ldInst='LD0' cbName='G'><Other><P type='X'>x</P></Other><Address><P type='APPID'>1</P>"
        "</Address><Address><P type='APPID'>2</P></Address></GSE></ConnectedAP></SubNetwork>"
        "</Communication><Communication><SubNetwork name='late'/></Communication>"
        "<IED name='E1'><AccessPoint name='P1'><Server><LDevice inst='A'><LN0 lnClass='LLN0' inst=''>"
        "<ReportControl name='r'><RptEnabled max='5'/><RptEnabled max='9'/></ReportControl>"
        "<DataSet name='d'><FCDA doName='Pos' fc='ST'><FCDA doName='inner'/></FCDA></DataSet>"
        "</LN0></LDevice></Server><Server><LDevice inst='B'/></Server></AccessPoint></IED>"
        "<IED name='E1'><AccessPoint name='P2'><Server><LDevice inst='C'><LN lnClass='GGIO'>"
        "<GSEControl name='g'/></LN></LDevice></Server></AccessPoint></IED>"
        "<DataTypeTemplates><DAType id='A1'/></DataTypeTemplates>"
        "<DataTypeTemplates><DAType id='late'/></DataTypeTemplates></SCL>",
        &warnings);
    EXPECT_EQ(f.header.id, "h1");
    ASSERT_EQ(f.subNetworks.size(), 1u);
    ASSERT_EQ(f.subNetworks[0].connectedAps.size(), 1u);
    const SclConnectedAp &ap = f.subNetworks[0].connectedAps[0];
    ASSERT_EQ(ap.address.size(), 1u);
    EXPECT_EQ(ap.address[0].text, "10.0.0.3");
    ASSERT_EQ(ap.gse.size(), 1u);
    ASSERT_EQ(ap.gse[0].address.size(), 1u);
    EXPECT_EQ(ap.gse[0].address[0].type, "APPID");
    EXPECT_EQ(ap.gse[0].address[0].text, "1");
    ASSERT_EQ(f.ieds.size(), 2u);
    ASSERT_EQ(f.ieds[0].accessPoints[0].lDevices.size(), 1u);
    const SclLn &ln0 = f.ieds[0].accessPoints[0].lDevices[0].lns[0];
    EXPECT_EQ(ln0.reports[0].rptMax, "5");
    ASSERT_EQ(ln0.dataSets[0].fcdas.size(), 1u);
    EXPECT_EQ(ln0.dataSets[0].fcdas[0].doName, "Pos");
    ASSERT_EQ(f.templates.daTypes.size(), 1u);
    EXPECT_EQ(f.templates.daTypes[0].id, "A1");
    // The second IED's LDevice has blocks and no LN0: it is named after its own IED.
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "LDevice E1/C has no LN0: its control blocks and datasets are not read"});
}

// The real files of other tools: each reads, and what it holds comes out as the file says.
TEST(SclRealSamples, EveryFileReads)
{
    for (const std::string &name : support::sclSampleNames()) {
        SclReadResult r = readSclFile(support::sclSample(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.error;
        TIcdFileInfo info;
        ReadSclHeader(r.file, info);
        std::map<std::string, TIedAddInfo> ieds;
        std::map<std::string, TGseAddrInfo> gse;
        ReadSclCommunication(r.file, ieds, gse);
        EXPECT_EQ(ieds.size(), r.file.ieds.size()) << name;
        for (const SclIed &ied : r.file.ieds) {
            TIedConfig m;
            ReadSclIedModel(r.file, ied.name, m);
            for (const std::string &v : m.VarNames)
                EXPECT_EQ(m.VarKind.count(v), 1u) << name << " " << v;
        }
    }
}

TEST(SclRealSamples, Edition2SubstationHoldsItsIedsAddressesAndModels)
{
    SclReadResult r = readSclFile(support::sclSample("valid2007B4.scd"));
    ASSERT_TRUE(r.ok);
    TIcdFileInfo info;
    ReadSclHeader(r.file, info);
    EXPECT_EQ(info.Id, "TrainingIEC61850");
    EXPECT_EQ(info.ToolId, "IEC 61850 System Configurator, Version: V5.90 ");
    EXPECT_EQ(info.Version, 1);
    EXPECT_EQ(info.Revision, 143);

    std::map<std::string, TIedAddInfo> ieds;
    std::map<std::string, TGseAddrInfo> gse;
    ReadSclCommunication(r.file, ieds, gse);
    EXPECT_EQ(ieds["IED1"].IpAddress, "192.168.210.111");
    EXPECT_EQ(ieds["IED3"].IpAddress, "192.168.0.113");
    EXPECT_EQ(ieds["IED1"].PSelText, "00000001");
    EXPECT_EQ(ieds["IED1"].SSelText, "0001");
    EXPECT_EQ(ieds["IED1"].SSel, 1);
    ASSERT_EQ(gse.size(), 1u); // IED3's SMV address is no GSE
    EXPECT_EQ(gse["IED1/CircuitBreaker_CB1/GCB"].MacAddress, "01-0C-CD-01-00-10");
    EXPECT_EQ(gse["IED1/CircuitBreaker_CB1/GCB"].AppId, "0010");

    TIedConfig m;
    ReadSclIedModel(r.file, "IED1", m);
    EXPECT_EQ(m.VarNames.size(), 44u);
    EXPECT_EQ(m.VarKind.at("CircuitBreaker_CB1/XCBR1$ST$Pos$stVal"), "M_DP");
    EXPECT_EQ(m.VarKind.at("Disconnectors/CILO3$ST$EnaOpn$stVal"), "M_SP");
    EXPECT_EQ(m.GseControls.at("CircuitBreaker_CB1/LLN0$GCB").AppId, "0001");
    EXPECT_EQ(m.GseControls.at("CircuitBreaker_CB1/LLN0$GCB2").DataSet, "");
    EXPECT_EQ(m.DataSets.at("CircuitBreaker_CB1/LLN0$GooseDataSet1").size(), 5u);
    EXPECT_EQ(m.LnTypes.size(), 12u);
    EXPECT_EQ(m.LnStructSt.at("Dummy.XCBR1"),
              "Beh{stVal,q,t},Loc{stVal,q,t},OpCnt{stVal,q,t},Pos{stVal,q,t},BlkOpn{stVal,q,t},BlkCls{stVal,q,t}");
}

TEST(SclRealSamples, AddressesFileGivesMeasurementsHarmonicsAndSettings)
{
    SclReadResult r = readSclFile(support::sclSample("valid-addresses.scd"));
    ASSERT_TRUE(r.ok);
    TIedConfig m;
    ReadSclIedModel(r.file, "B1", m);
    EXPECT_EQ(m.VarKind.at("LD0/MMXU1$MX$PPV.phsBC$cVal.mag.f"), "M_MF");
    EXPECT_EQ(m.VarKind.at("LD0/GGIO1$ST$CntVal1$actVal"), "M_IT");
    EXPECT_EQ(m.VarKind.at("LD0/GAPC1$ST$Str$dirPhsA"), "M_ME");
    EXPECT_EQ(m.LnStructMx.at("SE_MMXU_SET_V001"),
              "Hz{mag{f},q,t},A{phsA{cVal{mag{f}},q,t},phsB{cVal{mag{f}},q,t},phsC{cVal{mag{f}},q,t},"
              "neut{cVal{mag{f}},q,t}},PPV{phsAB{cVal{mag{f}},q,t},phsBC{cVal{mag{f}},q,t},phsCA{cVal{mag{f}},q,t}}");
    EXPECT_EQ(m.LnStructSp.at("SE_TCTR_SET_V001"),
              "ARtg{(setMag){(i)Long}},HzRtg{(setMag){(i)Long}},CorCrv{(numPts),(crvPts){(xVal)Float,(yVal)Float}}");

    SclReadResult none = readSclFile(support::sclSample("missingCommunication.scd"));
    ASSERT_TRUE(none.ok);
    std::map<std::string, TIedAddInfo> ieds;
    std::map<std::string, TGseAddrInfo> gse;
    ReadSclCommunication(none.file, ieds, gse);
    EXPECT_EQ(ieds.size(), 3u);
    EXPECT_EQ(ieds["IED2"].IpAddress, "");
    EXPECT_TRUE(gse.empty());
}
