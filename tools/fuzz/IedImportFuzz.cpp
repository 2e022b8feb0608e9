// The SCL import as Import IED runs it, on arbitrary file contents: the file read as the hub
// reads it, each of its IEDs merged into a new list entry, and the entry imported into a
// scratch plant with every variable, report and GOOSE block of its model. A refused file says
// why; a model that cannot be built is one of the project's errors and leaves the entry as it
// was; an import either commits or fails with the database's message and leaves the plant.
#include "FuzzSupport.h"

#include "plantforge/iec61850/IedListPage.h"
#include "plantforge/iec61850/TFormIedImport.h"
#include "plantforge/iec61850/import/IedImport.h"
#include "platform/core/Error.h"

#include <fstream>

namespace {

using namespace plantforge::iec61850;

long long importedRows(platform::db::Connection &db)
{
    return db
        .scalar("SELECT (SELECT COUNT(*) FROM EXP_FCDA) + (SELECT COUNT(*) FROM RCB_LIST) + "
                "(SELECT COUNT(*) FROM LN_TYPE) + (SELECT COUNT(*) FROM LN_STRUCT) + "
                "(SELECT COUNT(*) FROM IEC_ADDR_LIST)")
        .toInt();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::application();
    static fuzz::ScratchPlant plant([](platform::db::Connection &) {});
    static const long long emptyRows = importedRows(plant.db());
    static const std::string path = (fuzz::detail::scratchFolder() / "input.icd").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    const SclSource source = ReadSclSource(QString::fromStdString(path));
    if (!source.read.ok) {
        fuzz::require(!source.read.error.empty(), "a refused file says why");
        return 0;
    }
    plantforge::scl::TIcdFileInfo header;
    plantforge::scl::ReadSclHeader(source.read.file, header);
    AddressMap addresses;
    std::map<std::string, plantforge::scl::TGseAddrInfo> gse;
    plantforge::scl::ReadSclCommunication(source.read.file, addresses, gse);
    int id = 0;
    bool wrote = false;
    for (const auto &[name, address] : addresses) {
        TCnfIEDRec entry;
        entry.IedName = name;
        entry.Id = ++id;
        try {
            MergeSclIed(plant.db(), entry, source.read.file, source.textChars, header, gse);
        } catch (const platform::Error &) {
            fuzz::require(!entry.ToImport && entry.Model.VarNames.empty() && entry.IcdFileSz == 0,
                          "a model that cannot be built leaves the entry as it was");
            continue;
        }
        // Every variable, through the first dataset that lists it or else as a command.
        TextMap selection;
        TextSet reports, goose, timeTagged;
        for (const std::string &v : entry.Model.VarNames) {
            selection[v] = "-";
            for (const auto &[key, members] : entry.Model.DataSets) {
                std::string matched;
                if (MatchFcdaPrefix(v, members, matched) >= 0) {
                    selection[v] = key;
                    break;
                }
            }
            if (selection.size() % 2)
                timeTagged.insert(v);
        }
        for (const auto &[key, block] : entry.Model.Reports)
            reports.insert(key);
        for (const auto &[key, block] : entry.Model.GseControls)
            goose.insert(key);
        const long long before = importedRows(plant.db());
        const ImportOutcome outcome = ImportIedIntoPlant(plant.db(), name, entry.Id, entry.Model,
                                                         selection, reports, goose, timeTagged);
        fuzz::require(outcome.ok() || (outcome.status == ImportOutcome::Status::Failed &&
                                       !outcome.error.empty()),
                      "an import commits or fails with the database's message");
        if (!outcome.ok())
            fuzz::require(importedRows(plant.db()) == before, "a failed import leaves the plant");
        wrote = wrote || outcome.ok();
    }
    if (wrote || importedRows(plant.db()) != emptyRows)
        plant.reset();
    return 0;
}
