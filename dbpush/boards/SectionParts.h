// Pieces shared by the point sections of the board blobs.
#pragma once

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
#include "platform/db/Recordset.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dbpush {

// Reads the code at the reader's place and returns the table row that carries it; a code the
// table does not know is a broken blob, reported at the code's offset under `field`.
template <class Row, std::size_t N>
const Row &ReadSectionCode(platform::ByteReader &in, const Row (&table)[N], const char *field)
{
    const std::size_t at = in.offset();
    const std::uint8_t code = in.u8(field);
    for (const Row &row : table)
        if (row.code == code)
            return row;
    throw platform::FormatError(at, field, "unknown code " + std::to_string(code));
}

// Runs `sql` and hands each row on one of the card's own lines to `write` (row, line id); a
// section counts in 16 bits, so past 0xFFFF rows it stops with a problem under `table`.
// Returns the rows written.
template <class Write>
std::uint16_t WriteOwnedRows(BoardBuild &b, std::string_view sql, std::string_view table,
                             Write write)
{
    std::uint32_t count = 0;
    platform::db::Recordset rs(b.db, sql);
    for (; !rs.eof(); rs.moveNext()) {
        const int line = BoardSql::Int(rs, "ID_LINEA");
        if (!b.ownsLine(line))
            continue;
        if (count == 0xFFFF) {
            b.problems.report(table, "line " + std::to_string(line),
                              "more points than a section can count");
            break;
        }
        write(rs, line);
        ++count;
    }
    return static_cast<std::uint16_t>(count);
}

} // namespace dbpush
