#include "dbpush/boards/RoutingSection.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/BoardBlob.h"
#include "image/IecRoutingRecordLayout.h"

#include "platform/db/Recordset.h"

namespace dbpush {
namespace {

struct Pass
{
    const char *sql;
    const char *key;
};

const Pass kPasses[] = {
    {"SELECT * FROM ROUTING_Elkan_Frenn_ETH", "FRONTEND_ID"},
    {"SELECT * FROM FRONTEND_101_MST WHERE ROUTER=False", "ID"},
    {"SELECT * FROM FRONTEND_101_PSTN", "RTU_INDX"},
    {"SELECT * FROM FRONTEND_104_MST WHERE ROUTER=False", "ID"},
};

} // namespace

std::vector<image::IecRoutingRecordFields> RoutingSection::Records(BoardBuild &b)
{
    std::vector<image::IecRoutingRecordFields> routes;
    for (const Pass &pass : kPasses) {
        platform::db::Recordset rs(b.db, pass.sql);
        for (; !rs.eof(); rs.moveNext()) {
            const int line = BoardSql::Int(rs, "LINE_ID");
            if (!b.ownsLine(line))
                continue;
            if (routes.size() == 0xFFFF) {
                b.problems.report("ROUTING_Elkan_Frenn_ETH", "line " + std::to_string(line),
                                  "more routes than a card can hold");
                return routes;
            }
            const auto it = b.frontendIndexes.find({line, BoardSql::Int(rs, pass.key)});
            routes.push_back(
                {it == b.frontendIndexes.end() ? std::uint16_t{0}
                                               : static_cast<std::uint16_t>(it->second),
                 static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR"))});
        }
    }
    return routes;
}

void RoutingSection::Restore(BoardRestoreContext &ctx,
                             std::span<const image::IecRoutingRecordFields> routes)
{
    // The older image numbers a card's remotes from 1, where the front-end section counts
    // from 0.
    const int first = ctx.imageVariant == image::BoardBlob::kOlder ? 1 : 0;
    for (const image::IecRoutingRecordFields &route : routes) {
        const int index = route.frontend - first;
        const int comm = route.commAddr;
        const auto kind = ctx.frontendKinds.find(index);
        if (kind == ctx.frontendKinds.end() || kind->second != 4)
            continue;
        platform::db::insertRow(ctx.db, "ROUTING_Elkan_Frenn_ETH",
                         {{"LINE_ID", ctx.frontendLineIds[index]},
                          {"FRONTEND_ID", ctx.frontendIds[index]},
                          {"COMM_ADDR", comm}});
    }
}

} // namespace dbpush
