#include "dbpush/compiler/PointKind.h"

#include <algorithm>

namespace dbpush {

const PointKind *FindPointKind(std::span<const PointKind> kinds, std::uint8_t code)
{
    for (const PointKind &kind : kinds)
        if (kind.holds(code))
            return &kind;
    return nullptr;
}

std::vector<TableKind> DirectoryKinds(std::span<const PointKind> kinds)
{
    std::vector<TableKind> out;
    for (const PointKind &kind : kinds) {
        if (kind.direction != PointKind::Direction::Monitor)
            continue;
        out.push_back({kind.typeCode, kind.recordSize});
        if (kind.hasWtt())
            out.push_back({kind.typeCodeWtt, kind.recordSizeWtt});
    }
    std::vector<TableKind> second;
    for (const PointKind &kind : kinds) {
        if (kind.direction != PointKind::Direction::Command)
            continue;
        out.push_back({kind.typeCode, kind.recordSize});
        if (kind.hasWtt())
            second.push_back({kind.typeCodeWtt, kind.recordSizeWtt});
    }
    std::sort(second.begin(), second.end(),
              [](const TableKind &a, const TableKind &b) { return a.typeCode < b.typeCode; });
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

} // namespace dbpush
