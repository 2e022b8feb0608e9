// The point-table directory of the image: runs the point-table compilers in their fixed order,
// collects their tables and writes the non-empty ones in directory order; on the way back it
// checks and reads the entries of an image.
#pragma once

#include "dbpush/compiler/DirectorySteps.h"
#include "dbpush/compiler/ImageSections.h"
#include "dbpush/compiler/TableDirectory.h"

#include <functional>
#include <string>
#include <vector>

namespace dbpush {

class PointIndexRegistry;

// The compilers of the point kinds; an unset one refuses a plant that has points of its kind.
struct PointTableCompilers
{
    PointTableCompile singlePoints;      // codes 1, 7
    PointTableCompile doublePoints;      // codes 2, 8
    PointTableCompile measuredValues;    // codes 3, 9
    PointTableCompile bitStrings;        // codes 5, 11
    PointTableCompile stepPositions;     // codes 4, 10
    PointTableCompile integratedTotals;  // codes 6, 12
    PointTableCompile protectionEvents;  // code 27 (variant not used)
    PointTableCompile floatMeasures;     // code 29 (variant not used)
    PointTableCompile singleCommands;    // codes 13, 21
    PointTableCompile doubleCommands;    // codes 14, 22
    PointTableCompile setPoints;         // codes 16 (variant 0), 24 (variant 1)
    PointTableCompile bitStringCommands; // codes 17, 26
    PointTableCompile stepCommands;      // codes 15, 23

    bool any() const;
};

class CASDUU : public PointTableDirectory
{
public:
    explicit CASDUU(PointTableCompilers compilers = {});

    // Runs the 24 steps; at the first table that cannot be loaded tells message 161 with the
    // step's label and returns false, later steps not run.
    bool Compile(CompileContext &ctx, int cell) override;
    std::uint16_t GetTableCount() const override { return m_directory.tableCount(); }
    void WriteTables(platform::ByteWriter &out) override { m_directory.write(out); }

    const TableDirectory &directory() const { return m_directory; }

    // Reads the count entries of an image's point-table directory (see TableDirectory::read),
    // after resetting the registry's type slots; reserves each table's count under its code.
    static std::vector<ImageTableEntry> ReadTables(platform::ByteReader &in, std::size_t count,
                                                   PointIndexRegistry &registry);

private:
    PointTableCompilers m_compilers;
    TableDirectory m_directory;
};

} // namespace dbpush
