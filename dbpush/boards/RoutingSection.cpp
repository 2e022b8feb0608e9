#include "dbpush/boards/RoutingSection.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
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

std::uint16_t RoutingSection::Write(BoardBuild &b, platform::ByteWriter &out)
{
    std::uint32_t count = 0;
    for (const Pass &pass : kPasses) {
        platform::db::Recordset rs(b.db, pass.sql);
        for (; !rs.eof(); rs.moveNext()) {
            const int line = BoardSql::Int(rs, "LINE_ID");
            if (!b.ownsLine(line))
                continue;
            if (count == 0xFFFF) {
                b.problems.report("ROUTING_Elkan_Frenn_ETH", "line " + std::to_string(line),
                                  "more routes than a card can hold");
                return static_cast<std::uint16_t>(count);
            }
            const auto it = b.frontendIndexes.find({line, BoardSql::Int(rs, pass.key)});
            out.u16be(it == b.frontendIndexes.end() ? 0 : static_cast<std::uint16_t>(it->second));
            out.u16be(static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR")));
            ++count;
        }
    }
    return static_cast<std::uint16_t>(count);
}

void RoutingSection::Restore(BoardRestoreContext &ctx, platform::ByteReader &in,
                             std::uint16_t count)
{
    in.checkCount(count, 4, "routing records");
    for (std::uint16_t i = 0; i < count; ++i) {
        const int index = in.u16be("routing front-end index");
        const int comm = in.u16be("routing common address");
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
