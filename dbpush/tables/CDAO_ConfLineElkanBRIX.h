// One row of the saved query COMP_LINES_ElkanBRIX: a protocol line bound to a port of a
// communication card, with the card's rack position.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CDAO_ConfLineElkanBRIX
{
public:
    std::int32_t m_ID = 0;
    std::int32_t m_TYPE = 0;
    std::int32_t m_ID_SK = 0;
    std::int32_t m_LINE_Elkan = 0;
    std::int32_t m_BACKUP = 0;
    std::int32_t m_BAUD = 0;
    std::int32_t m_PARITY = 0;
    std::int32_t m_STOP = 0;
    std::int32_t m_DATA = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_SER_TYPE = 0;

    // Every row, in the query's order. False after the database's warning when the query
    // cannot be read; an empty query is true with no rows.
    static bool Load(platform::db::Connection &db, std::vector<CDAO_ConfLineElkanBRIX> &rows);
};

} // namespace dbpush
