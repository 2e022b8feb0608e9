#include "dbpush/compiler/DirectorySteps.h"

#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/TableDirectory.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace dbpush {
namespace {

bool hasRows(platform::db::Connection &db, const char *table)
{
    if (!db.hasTable(table))
        return false;
    platform::db::Statement s = db.prepare(std::string("SELECT * FROM [") + table + "]");
    return s.step();
}

} // namespace

std::string LoadFailureMessage(const std::string &label)
{
    return "Can't load from database and write in binary configuration: " + label + " ";
}

bool CompileDirectorySteps(CompileContext &ctx, int cell, std::span<const DirectoryStep> steps,
                           TableDirectory &out)
{
    for (const DirectoryStep &step : steps) {
        if (!step.compile || !*step.compile) {
            if (step.firstOfKind && hasRows(ctx.db, step.sourceTable))
                ctx.problems.report(step.sourceTable, "all rows",
                                    std::string("this build cannot compile the ") + out.name() +
                                        " of these rows");
            continue;
        }
        const std::uint16_t before = out.tableCount();
        if (!(*step.compile)(ctx, cell, step.variant, out)) {
            if (ctx.notify)
                ctx.notify(LoadFailureMessage(step.label));
            return false;
        }
        // A step adds at most its own table; anything else is a fault of its compiler.
        const std::uint16_t after = out.tableCount();
        if (after > before + 1 || (after == before + 1 && !out.find(step.code)))
            throw platform::Error(std::string("directory step \"") + step.label +
                                  "\" added a table of another code");
    }
    return true;
}

} // namespace dbpush
