// One kind of point as the image and the plant know it: a row of the point-kind table
// (dbpush/points/PointKinds.cpp). The point-table directory takes its compile steps and its
// image order from these rows, the treatment its plant table and key column, the section
// wiring and the read-back their compiler.
#pragma once

#include "dbpush/compiler/TableDirectory.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CommandPointCompiler;
class MonitorPointCompiler;

using PointCompilerMaker = std::unique_ptr<MonitorPointCompiler> (*)(platform::db::Connection &);
using CommandCompilerMaker = std::unique_ptr<CommandPointCompiler> (*)(platform::db::Connection &);

struct PointKind
{
    enum class Direction { Monitor, Command };

    Direction direction;
    std::uint8_t typeCode;    // the plain table
    std::uint8_t typeCodeWtt; // the time-tagged (or variant 1) table; 0 for none
    std::uint16_t recordSize;
    std::uint16_t recordSizeWtt; // 0 for none
    const char *table;           // the plant table of the points
    const char *keyColumn;       // its key column (IndiceSPI, ...)
    // Directory step labels, shown as they stand (trailing blanks included).
    const char *label;
    const char *labelWtt;
    // The variant flag the second step passes: -1 for the time tag, 1 for the set points.
    int variantWtt;
    // The compiler of a monitor kind, or of a command kind (the command frame: questions,
    // claimed ending points); null while this build has none: the kind refuses a plant with
    // points.
    PointCompilerMaker compiler;
    CommandCompilerMaker commandCompiler = nullptr;

    bool hasWtt() const { return typeCodeWtt != 0; }
    std::uint8_t codeOf(bool wtt) const { return wtt && hasWtt() ? typeCodeWtt : typeCode; }
    std::uint16_t sizeOf(bool wtt) const { return wtt && hasWtt() ? recordSizeWtt : recordSize; }
    bool holds(std::uint8_t code) const
    {
        return code == typeCode || (hasWtt() && code == typeCodeWtt);
    }
};

// The row of kinds whose plain or second table has the code; null for none.
const PointKind *FindPointKind(std::span<const PointKind> kinds, std::uint8_t code);

// The point tables of kinds in the order of the image's directory: each monitor kind plain
// then time-tagged, then the command kinds' plain tables, then their second tables by code.
std::vector<TableKind> DirectoryKinds(std::span<const PointKind> kinds);

} // namespace dbpush
