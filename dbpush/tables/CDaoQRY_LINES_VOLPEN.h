// One row of the saved query QRY_LINES_VOLPEN: a Volpen line with its Elkan port, the port's
// settings, the card and the line's Volpen parameters.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CDaoQRY_LINES_VOLPEN
{
public:
    std::int32_t m_BAUD = 0;
    std::int32_t m_DATA = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_LINE_Elkan = 0;
    std::int32_t m_PARITY = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_VOLPEN_ADDR = 0;
    std::int32_t m_SEND_SEQ_TOUT = 0;
    std::int32_t m_SER_TYPE = 0;
    std::int32_t m_STOP = 0;
    std::int32_t m_TMO_POLL = 0;
    std::int32_t m_TMO_SEND = 0;

    // Every row, in the query's order. False after the database's warning when the query
    // cannot be read; an empty query is true with no rows.
    static bool Load(platform::db::Connection &db, std::vector<CDaoQRY_LINES_VOLPEN> &rows);
};

} // namespace dbpush
