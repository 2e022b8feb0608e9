// Pieces shared by the point sections of the board blobs.
#pragma once

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"

#include <cstddef>
#include <cstdint>
#include <string>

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

} // namespace dbpush
