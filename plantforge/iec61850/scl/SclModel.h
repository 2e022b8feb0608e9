// The IED models read from an SCL file: the file's identity, the IEDs' addresses, the control
// blocks and datasets, the LN structure texts and the variables that can become RTU points.
#pragma once

#include "plantforge/iec61850/scl/SclFile.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace plantforge::scl {

using TextMap = std::map<std::string, std::string>;

struct TIcdFileInfo
{
    std::string Id;      // at most 50 characters
    std::string ToolId;  // at most 50 characters
    std::int32_t Version = 0;
    std::int32_t Revision = 0;
};

// The OSI selectors keep the hexadecimal octet strings the file holds (empty when it holds
// none); the numbers are those octets read as one big-endian value, 1 when there is none.
struct TIedAddInfo
{
    std::string IpAddress;
    std::int32_t PSel = 1;
    std::int32_t SSel = 1;
    std::int32_t TSel = 1;
    std::string PSelText, SSelText, TSelText;
};

struct TGseAddrInfo
{
    std::string MacAddress;
    std::string AppId;
};

struct TRcbInfo
{
    std::string LdInst, LnName, DataSet, Name, RptId;
    bool Buffered = false;
    std::int32_t EnabledIndex = 1;
    std::int32_t EnabledMax = 1;
    std::int32_t IntegrityPeriod = 20;
    std::int32_t TriggerOptions = 0;
    bool operator==(const TRcbInfo &) const = default;
};

struct TGseInfo
{
    std::string LdInst, LnName, DataSet, Name, AppId, ConfRev;
    bool operator==(const TGseInfo &) const = default;
};

struct TIedConfig
{
    std::vector<std::string> VarNames;
    TextMap VarCdc;
    TextMap VarKind;
    TextMap FcdaDataSet;
    TextMap LnStructMx;
    TextMap LnStructSt;
    TextMap LnStructCo;
    TextMap LnStructSp;
    TextMap LnTypes;
    std::map<std::string, TRcbInfo> Reports;
    std::map<std::string, TGseInfo> GseControls;
    std::map<std::string, std::vector<std::string>> DataSets;
    std::map<std::string, TGseAddrInfo> GseAddresses;
};

// What the readers met that departs from the schema and was read around; may be null.
using Warnings = std::vector<std::string>;

// Integer conversion of SCL texts: optional blanks, sign, decimal or "$"/"0x" hexadecimal.
// False for anything else or a value outside 32 bits.
bool parseSclInteger(const std::string &text, std::int32_t &value);

void ReadSclHeader(const SclFile &file, TIcdFileInfo &info, Warnings *warnings = nullptr);
void ReadSclCommunication(const SclFile &file, std::map<std::string, TIedAddInfo> &ieds,
                          std::map<std::string, TGseAddrInfo> &gse, Warnings *warnings = nullptr);

void ReadSclReportsAndDataSets(const SclIed &ied, TextMap &fcdaDataSet,
                               std::map<std::string, TRcbInfo> &reports,
                               std::map<std::string, TGseInfo> &gseControls,
                               std::map<std::string, std::vector<std::string>> &dataSets);

std::string SclBasicTypeName(const std::string &attributeName, const std::string &bType);
// templates may be null (the file has none): no texts. Throws platform::Error when the texts
// of one build would pass 32 MiB (data types that each use the one before more than once).
void BuildLnStructTexts(const SclIed &ied, const SclTemplates *templates, const std::string &fc,
                        TextMap &out, bool typed);

// CDC -> (path suffix -> kind text).
using CdcPathTableType = std::map<std::string, TextMap>;
const CdcPathTableType &CdcPathTable();

void ReadSclLnTypeMap(const SclIed &ied, TextMap &lnTypes);
void ReadSclLnTypes(const SclIed &ied, const SclTemplates *templates, const CdcPathTableType &table,
                    std::vector<std::string> &varNames, TextMap &varCdc, TextMap &varKind,
                    Warnings *warnings = nullptr);
// Throws platform::Error as BuildLnStructTexts does, or when the IED would have more than
// 200000 variables; the model is then not to be used.
void ReadSclIedModel(const SclFile &file, const std::string &iedName, TIedConfig &model,
                     Warnings *warnings = nullptr);

// The control block key and the dataset key of a block.
std::string blockKey(const std::string &ldInst, const std::string &lnName, const std::string &name);

} // namespace plantforge::scl
