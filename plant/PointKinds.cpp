// Look-ups over the point-kind table.
#include "plant/PointKinds.h"

#include <cctype>

namespace plant {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

int PointKind::tipoPuntoOf(Source source) const
{
    for (const SourceCode &s : sources)
        if (s.source == source)
            return s.tipoPunto;
    return -1;
}

std::span<const char *const> PointKind::detailTablesOf(Source source) const
{
    for (const SourceCode &s : sources)
        if (s.source == source)
            return s.detailTables;
    return {};
}

const PointKind *PointKindOfTable(std::string_view table)
{
    for (const PointKind &k : kPointKinds)
        if (sameName(k.table, table))
            return &k;
    return nullptr;
}

} // namespace plant
