// The import of one IED's SCL model and selection into the plant database: EXP_FCDA rows,
// points of newly selected variables with their IEC_ADDR_LIST rows, control blocks and LN types.
#pragma once

#include "plantforge/iec61850/scl/SclModel.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::db {
class Connection;
}

namespace plantforge::iec61850 {

using scl::TextMap;
using scl::TIedConfig;
using TextSet = std::set<std::string>;

// A point table the import writes, with its index column and the point-kind code.
struct ImportPointTable
{
    const char *kind;        // "M_SP", ...
    int code;                // EXP_FCDA.TIPO_PT
    const char *table;
    const char *indexColumn;
    bool command;
    bool hasWtt;             // SETPOINTCOMMAND has no WTT column
};

const std::vector<ImportPointTable> &ImportPointTables();
// The table row of a kind text; null for a kind outside the table.
const ImportPointTable *ImportPointTableOf(const std::string &kind);
// Point-kind code of a kind text; 0 outside the table.
int PointKindCode(const std::string &kind);

// Position of the variable, or of its longest prefix cut back at "." or "$", in the members;
// -1 when none. matched gets the last text tried.
int MatchFcdaPrefix(const std::string &variable, const std::vector<std::string> &members,
                    std::string &matched);

std::string QualityPathOf(const std::string &variable);
std::string TimePathOf(const std::string &variable);
std::string TransIndPathOf(const std::string &variable);

// What the import tells the window while it runs. step() is called once per variable of the
// model; returning false stops the import, which then leaves the plant as it was.
class ImportProgress
{
public:
    virtual ~ImportProgress() = default;
    virtual void start(const std::string &iedName, int maximum) = 0;
    virtual bool step(int position) = 0;
};

struct ImportOutcome
{
    enum class Status { Done, Failed, Cancelled };
    Status status = Status::Done;
    std::string error; // the database's message when Failed
    bool ok() const { return status == Status::Done; }
};

// Several IEDs imported one after the other (the IEDs of one save): the statements are prepared
// once for the whole run and everything is committed once, at commit(). Each IED runs in a
// savepoint of the run: one that fails is undone alone, so its previous import stays, and the
// IEDs before it stay in the run. A stop asked for by the progress cancels the whole run and
// leaves the plant as it was; later calls then do nothing and return Cancelled. Destroyed
// without commit(), the run is rolled back.
class IedImportRun
{
public:
    explicit IedImportRun(platform::db::Connection &db);
    ~IedImportRun();
    IedImportRun(const IedImportRun &) = delete;
    IedImportRun &operator=(const IedImportRun &) = delete;

    ImportOutcome importIed(const std::string &iedName, int iedId, const TIedConfig &model,
                            TextMap selection, TextSet reportBlocks, TextSet gooseBlocks,
                            TextSet timeTagged, ImportProgress *progress = nullptr);
    // Done when the run's IEDs are in the plant; Failed (nothing of the run stays) when the
    // commit fails; the outcome that ended the run when it was cancelled or lost before.
    // importIed after the commit imports nothing and fails.
    ImportOutcome commit();
    // False once the run was committed, cancelled or undone by the database.
    bool open() const;

private:
    struct State;
    void end(ImportOutcome outcome);
    std::unique_ptr<State> m;
};

// Imports one IED in one transaction (a run of one): a database error or a stop asked for by
// the progress rolls everything back, so the IED's previous import stays as it was.
ImportOutcome ImportIedIntoPlant(platform::db::Connection &db, const std::string &iedName, int iedId,
                                 const TIedConfig &model, TextMap selection, TextSet reportBlocks,
                                 TextSet gooseBlocks, TextSet timeTagged,
                                 ImportProgress *progress = nullptr);

// The writers of control blocks and LN types; each replaces what an earlier import stored.
void WriteRcbReports(platform::db::Connection &db, int iedId,
                     const std::map<std::string, scl::TRcbInfo> &reports, const TextSet &enabled);
void WriteRcbGoose(platform::db::Connection &db, int iedId, const std::string &iedName,
                   const std::map<std::string, scl::TGseInfo> &gseControls,
                   const std::map<std::string, scl::TGseAddrInfo> &gseAddresses,
                   const TextSet &enabled);
void WriteLnTypes(platform::db::Connection &db, int iedId, const TextMap &lnTypes);
// Inserts only; the import deletes the IED's LN_STRUCT rows once before the three calls.
void WriteLnStructs(platform::db::Connection &db, int iedId, const std::string &fc,
                    const TextMap &texts);

// Point numbering as the import uses it, exposed for tests and the FCDA selection.
int NextImportPointIndex(platform::db::Connection &db);
int NextImportIecAddress(platform::db::Connection &db, int centre, const ImportPointTable &table,
                         bool wtt);
int ImportCommonAddress(platform::db::Connection &db, int centre, int pointIndex);

} // namespace plantforge::iec61850
