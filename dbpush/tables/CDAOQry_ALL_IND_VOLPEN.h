// One row of the saved query QRY_ALL_IND_VOLPEN: a Volpen line with its address-alarm single
// point, the card and port of the line and its Volpen parameters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CDAOQry_ALL_IND_VOLPEN
{
public:
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_IndiceSPI = 0;
    bool m_WTT = false;
    std::int32_t m_Gruppo = 0;
    std::string m_Descrizione;
    std::int32_t m_TipoPunto = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    bool m_EventoCentroC = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::int32_t m_LINE_Elkan = 0;
    std::int32_t m_BAUD = 0;
    std::int32_t m_PARITY = 0;
    std::int32_t m_STOP = 0;
    std::int32_t m_DATA = 0;
    std::int32_t m_SER_TYPE = 0;
    std::int32_t m_TMO_POLL = 0;
    std::int32_t m_TMO_SEND = 0;
    std::int32_t m_VOLPEN_ADDR = 0;
    std::int32_t m_SEND_SEQ_TOUT = 0;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

    // Every row, in the query's order. False after the database's warning when the query
    // cannot be read; an empty query is true with no rows.
    static bool Load(platform::db::Connection &db, std::vector<CDAOQry_ALL_IND_VOLPEN> &rows);
};

} // namespace dbpush
