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
