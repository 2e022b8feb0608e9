// The SCL reader on arbitrary bytes: a refusal has a reason, a file that reads gives every IED's
// model, and every variable of a model has a kind.
#include "FuzzSupport.h"

#include "plantforge/iec61850/scl/SclModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace plantforge::scl;
    SclReadResult r = readSclBytes(reinterpret_cast<const char *>(data), size);
    if (!r.ok) {
        fuzz::require(!r.error.empty(), "a refused file says why");
        return 0;
    }
    Warnings warnings;
    TIcdFileInfo info;
    ReadSclHeader(r.file, info, &warnings);
    fuzz::require(info.Id.size() <= 50 && info.ToolId.size() <= 50, "identity texts are cut to 50");
    std::map<std::string, TIedAddInfo> ieds;
    std::map<std::string, TGseAddrInfo> gse;
    ReadSclCommunication(r.file, ieds, gse, &warnings);
    for (const SclIed &ied : r.file.ieds) {
        fuzz::require(ieds.count(ied.name) == 1, "every IED has an address entry");
        TIedConfig model;
        ReadSclIedModel(r.file, ied.name, model, &warnings);
        fuzz::require(model.VarKind.size() == model.VarNames.size(), "variables are unique");
        for (const std::string &v : model.VarNames)
            fuzz::require(model.VarKind.count(v) == 1 && model.VarCdc.count(v) == 1,
                          "every variable has a kind and a CDC");
    }
    return 0;
}
