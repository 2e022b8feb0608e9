// The real SCL files written by other tools (tests/plantforge/iec61850/samples, copied into
// the build folder when it is configured).
#pragma once

#include "support/BuildPaths.h"

#include <string>
#include <vector>

namespace support {

inline std::string sclSample(const std::string &name)
{
    return binaryDir() + "/tests-data/scl/" + name;
}

inline const std::vector<std::string> &sclSampleNames()
{
    static const std::vector<std::string> names = {"valid2007B4.scd", "valid2003.scd",
                                                   "valid-addresses.scd", "templates.scd",
                                                   "missingCommunication.scd", "invalid2007B.scd"};
    return names;
}

// An SCL file of one IED (E1 unless named) with `doctype` before its root, `inside` within its
// Private element and `templates` as its data types; its logical node GGIO1 is of LNodeType L.
// The hostile files of the import's tests and fuzz seeds are made from it.
inline std::string hostileScl(const std::string &doctype, const std::string &inside,
                              const std::string &templates = {}, const std::string &iedName = "E1")
{
    return "<?xml version='1.0'?>" + doctype +
           "<SCL><Header id='h'/><Communication><SubNetwork name='N'><ConnectedAP iedName='E1' "
           "apName='P1'>"
           "<Address><P type='IP'>10.1.1.1</P></Address></ConnectedAP></SubNetwork></Communication>"
           "<Private>" +
           inside + "</Private><IED name='" + iedName +
           "'><AccessPoint name='P1'><Server><LDevice inst='LD0'>"
           "<LN0 lnClass='LLN0' inst='' lnType='L0'/><LN lnClass='GGIO' inst='1' lnType='L'/>"
           "</LDevice></Server></AccessPoint></IED><DataTypeTemplates>" +
           templates + "</DataTypeTemplates></SCL>";
}

// Two IEDs, E1 and E2, on one set of data types, with what some tools write where a number
// belongs: a version and a revision that are no integers, a selector of E1 that is no octet
// string and a count that is no integer (on the MV's mag, which then reads as one attribute and
// gives the variable LD0/MMXU1$MX$Hz$mag.f). The version quotes markup.
inline const char *kNumbersAmissScl = R"(<?xml version="1.0"?>
<SCL>
<Header id="amiss" toolID="T" version="&lt;b&gt;1.0&lt;/b&gt;" revision="B"/>
<Communication><SubNetwork name="N">
<ConnectedAP iedName="E1" apName="P1">
<Address><P type="IP">10.1.1.1</P><P type="OSI-PSEL">zz</P></Address></ConnectedAP>
<ConnectedAP iedName="E2" apName="P1"><Address><P type="IP">10.1.1.2</P></Address></ConnectedAP>
</SubNetwork></Communication>
<IED name="E1"><AccessPoint name="P1"><Server><LDevice inst="LD0"><LN0 lnClass="LLN0" inst=""/>
<LN lnClass="MMXU" inst="1" lnType="MMXU_T"/></LDevice></Server></AccessPoint></IED>
<IED name="E2"><AccessPoint name="P1"><Server><LDevice inst="LD0"><LN0 lnClass="LLN0" inst=""/>
<LN lnClass="MMXU" inst="1" lnType="MMXU_T"/></LDevice></Server></AccessPoint></IED>
<DataTypeTemplates>
<LNodeType id="MMXU_T" lnClass="MMXU"><DO name="Hz" type="MV_T"/></LNodeType>
<DOType id="MV_T" cdc="MV"><DA name="mag" fc="MX" bType="Struct" type="AV_T" count="one"/>
<DA name="q" fc="MX" bType="Quality"/></DOType>
<DAType id="AV_T"><BDA name="f" bType="FLOAT32"/></DAType>
</DataTypeTemplates>
</SCL>
)";

// The warnings of kNumbersAmissScl, in the order the import reads them: header, addresses, the
// models (the same for either IED).
inline const std::vector<std::string> &numbersAmissWarnings()
{
    static const std::vector<std::string> warnings = {
        "the Header's version \"<b>1.0</b>\" is no integer: read as 0",
        "the Header's revision \"B\" is no integer: read as 0",
        "the OSI-PSEL of IED E1 (\"zz\") is no octet string that fits in 32 bits: the value read "
        "before, or 1, is kept",
        "the count \"one\" of DA mag of DOType MV_T is no integer: read as a single attribute",
    };
    return warnings;
}

// Data types for hostileScl's LNodeType L, each type holding the one before twice: the LN
// structure text of its one data attribute doubles at each of the 48 levels.
inline std::string doublingDataTypes()
{
    std::string types = "<DAType id='T0'><BDA name='a' bType='INT32'/></DAType>";
    for (int i = 1; i <= 48; ++i)
        types += "<DAType id='T" + std::to_string(i) + "'><BDA name='a' bType='Struct' type='T" +
                 std::to_string(i - 1) + "'/><BDA name='b' bType='Struct' type='T" +
                 std::to_string(i - 1) + "'/></DAType>";
    return types +
           "<LNodeType id='L' lnClass='GGIO'><DO name='D' type='DO1'/></LNodeType>"
           "<DOType id='DO1' cdc='SPS'><DA name='s' fc='ST' bType='Struct' type='T48'/></DOType>";
}

} // namespace support
