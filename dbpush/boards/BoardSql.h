// Small helpers over platform/db for the board compile and its restores: first-row lookups,
// typed column reads.
#pragma once

#include "platform/db/RowInsert.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
class Recordset;
} // namespace platform::db

namespace dbpush {

class BoardSql
{
public:
    using Values = std::vector<platform::db::Value>;
    using Columns = platform::db::ColumnValues;

    // A column of the recordset's current row as a 32-bit integer; Null reads 0.
    static int Int(const platform::db::Recordset &rs, std::string_view column);
    static bool Bool(const platform::db::Recordset &rs, std::string_view column);
    static double Real(const platform::db::Recordset &rs, std::string_view column);
    static std::string Text(const platform::db::Recordset &rs, std::string_view column);
    // The low byte of a value, as a record's byte field carries it; signed for the fields the
    // restores read back signed.
    static std::uint8_t Byte(const platform::db::Recordset &rs, std::string_view column);
    static std::int8_t SignedByte(const platform::db::Recordset &rs, std::string_view column);
    static std::int8_t SignedByte(long long value);

    // One column of the first row of sql; empty when there is no row.
    static std::optional<platform::db::Value> First(platform::db::Connection &db,
                                                    std::string_view sql, std::string_view column,
                                                    const Values &params = {});
};

} // namespace dbpush
