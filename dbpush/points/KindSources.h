// The sources of a kind from its source declarations: each declaration's SQL and id column,
// its sets flag when it has one, and the kind's encoder for its rows.
#pragma once

#include "dbpush/points/MonitorPointCompiler.h"

#include <utility>
#include <vector>

namespace dbpush {

template <class Decl, class Encoder>
std::vector<PointSource> KindSources(MonitorCompileContext &ctx, const std::vector<Decl> &decls,
                                     Encoder encode)
{
    std::vector<PointSource> sources;
    for (const Decl &decl : decls) {
        PointSource s;
        s.sql = decl.sql;
        s.idColumn = decl.idColumn;
        if constexpr (requires { decl.sets; })
            s.sets = decl.sets;
        s.encode = [&ctx, decl, encode](const PlantRow &row, KeyedPointRecord &entry) {
            encode(ctx, decl, row, entry);
        };
        sources.push_back(std::move(s));
    }
    return sources;
}

} // namespace dbpush
