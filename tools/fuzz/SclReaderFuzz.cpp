// The SCL reader on arbitrary bytes: a refusal has a reason, a file that reads gives every IED's
// model or one of the project's errors when the model would grow past its bound, and every
// variable of a model has a kind.
#include "FuzzSupport.h"

#include "plantforge/iec61850/scl/SclModel.h"
#include "platform/core/Error.h"

namespace {

std::size_t characters(const std::string &utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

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
    fuzz::require(characters(info.Id) <= 50 && characters(info.ToolId) <= 50,
                  "identity texts are cut to 50 characters");
    std::map<std::string, TIedAddInfo> ieds;
    std::map<std::string, TGseAddrInfo> gse;
    ReadSclCommunication(r.file, ieds, gse, &warnings);
    for (const SclIed &ied : r.file.ieds) {
        fuzz::require(ieds.count(ied.name) == 1, "every IED has an address entry");
        TIedConfig model;
        try {
            ReadSclIedModel(r.file, ied.name, model, &warnings);
        } catch (const platform::Error &e) {
            fuzz::require(*e.what() != 0, "a model past its bound says why");
            continue;
        }
        fuzz::require(model.VarKind.size() == model.VarNames.size(), "variables are unique");
        for (const std::string &v : model.VarNames)
            fuzz::require(model.VarKind.count(v) == 1 && model.VarCdc.count(v) == 1,
                          "every variable has a kind and a CDC");
    }
    return 0;
}
