// Image sections 8 and 9: the IEC address table and the dataset table, copies of the maps the
// compile builds from IEC_ADDR_LIST and DATASET_LIST.
//
// IEC address table: 9 columns of N rows of 6 bytes, N the highest point number; the row of
// point number p in column c starts at byte (c x N + p - 1) x 6.
//
// OFFSET  SIZE  FIELD (one row)
//   0     2     columns 0-7: common address of centre c, low 16 bits, BE; column 8: 0
//   2     4     columns 0-7: IEC address of centre c, BE; column 8: automation index, BE
//
// Dataset table: one 17-byte record per dataset in ascending ID, little-endian.
//
// OFFSET  SIZE  FIELD
//   0     4     TYPE
//   4     4     INDX
//   8     1     PRIORITY + 1, low byte
//   9     4     DATASETTIME, -1 stored as 0
//  13     4     ID
#pragma once

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/ImageSections.h"

#include <span>
#include <vector>

namespace dbpush {

class IecAddressTables : public AddressTables
{
public:
    static constexpr std::size_t kRowSize = 6;
    static constexpr std::size_t kColumns = 9;
    static constexpr std::size_t kDatasetSize = 17;

    // Refuses maps the tables cannot frame: point numbers that are not exactly 1 to N, or
    // general-block counts that differ from the maps.
    void Check(CompileContext &ctx) override;
    void WriteIecAddrTable(platform::ByteWriter &out, const CompileMaps &maps) override;
    void WriteDatasetTable(platform::ByteWriter &out, const CompileMaps &maps) override;

    // The read halves, for the rebuild. Row r (0-based) of a column of rows rows; a row or a
    // record outside the bytes throws FormatError.
    static IecAddrEntry ReadIecAddrRow(std::span<const std::uint8_t> table, std::size_t rows,
                                       std::size_t r);
    // The records of a dataset table (a length that is not whole records throws).
    static std::vector<DatasetEntry> ReadDatasetTable(std::span<const std::uint8_t> table);
};

} // namespace dbpush
