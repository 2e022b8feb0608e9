// An SCL file read into plain structs: the parts of it that the IED list, the FCDA selection and
// the import read. Elements keep document order; absent attributes read as empty texts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plantforge::scl {

struct SclHeader
{
    std::string id, toolId, version, revision;
};

// A P element of an Address: its "type" and its text.
struct SclP
{
    std::string type, text;
};

struct SclGse
{
    std::string ldInst, cbName;
    bool hasAddress = false;
    std::vector<SclP> address;
};

struct SclConnectedAp
{
    std::string iedName, apName;
    bool hasAddress = false;
    std::vector<SclP> address;
    std::vector<SclGse> gse;
};

struct SclSubNetwork
{
    std::string name, type;
    std::vector<SclConnectedAp> connectedAps;
};

struct SclFcda
{
    std::string ldInst, prefix, lnClass, lnInst, doName, daName, fc;
};

struct SclDataSet
{
    std::string name;
    std::vector<SclFcda> fcdas;
};

struct SclReportControl
{
    std::string name, datSet, rptId, buffered;
    bool hasRptEnabled = false;
    std::string rptMax; // "max" of RptEnabled
};

struct SclGseControl
{
    std::string name, datSet, appId, confRev;
};

// An LN0 or LN element.
struct SclLn
{
    bool isLn0 = false;
    std::string prefix, lnClass, inst, lnType;
    std::vector<SclReportControl> reports;
    std::vector<SclGseControl> gseControls;
    std::vector<SclDataSet> dataSets;
    // prefix + lnClass + inst
    std::string name() const { return prefix + lnClass + inst; }
};

struct SclLDevice
{
    std::string inst;
    std::vector<SclLn> lns; // LN0 and LN children in document order
};

struct SclAccessPoint
{
    std::string name;
    bool hasServer = false;
    std::vector<SclLDevice> lDevices;
};

struct SclIed
{
    std::string name;
    std::vector<SclAccessPoint> accessPoints;
};

// A child of a DOType: DA, SDO or anything else (kept so that document order holds).
struct SclDoChild
{
    enum class Kind { Da, Sdo, Other };
    Kind kind = Kind::Other;
    std::string name, type, bType, fc, count;
};

struct SclDoType
{
    std::string id, cdc;
    std::vector<SclDoChild> children;
};

struct SclBda
{
    std::string name, type, bType;
};

struct SclDaType
{
    std::string id;
    std::vector<SclBda> bdas;
};

struct SclDo
{
    std::string name, type;
};

struct SclLNodeType
{
    std::string id, lnClass;
    std::vector<SclDo> dos;
};

struct SclTemplates
{
    std::vector<SclLNodeType> lNodeTypes;
    std::vector<SclDoType> doTypes;
    std::vector<SclDaType> daTypes;
};

struct SclFile
{
    std::string rootName;
    bool hasHeader = false;
    SclHeader header;
    bool hasCommunication = false;
    std::vector<SclSubNetwork> subNetworks;
    std::vector<SclIed> ieds;
    bool hasTemplates = false;
    SclTemplates templates;

    // The first IED of that name, or null.
    const SclIed *findIed(const std::string &name) const;
};

// What reading a file gave: ok false with the reason in error when the file cannot be used at
// all (unreadable, not well-formed XML, too large or deep); warnings for what departs from the
// SCL schema but leaves the rest readable.
struct SclReadResult
{
    bool ok = false;
    std::string error;
    std::vector<std::string> warnings;
    SclFile file;
};

SclReadResult readSclBytes(const char *data, std::size_t size);
SclReadResult readSclFile(const std::string &path);

} // namespace plantforge::scl
