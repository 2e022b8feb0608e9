// The communication settings of the RTU: the one row of the table Comunications.
#pragma once

#include "dbpush/tables/PlantTable.h"

#include <cstdint>
#include <string>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CComunications
{
public:
    explicit CComunications(platform::db::Connection &db) : m_db(db) {}
    CComunications(const CComunications &) = delete;
    CComunications &operator=(const CComunications &) = delete;

    std::int32_t m_Automazione = 0;
    std::int32_t m_BitDatiGPS = 0;
    std::int32_t m_BitDatiStp = 0;
    std::int32_t m_BitStopGPS = 0;
    std::int32_t m_BitStopStp = 0;
    std::int32_t m_ConfVisualEth = 0;
    std::int32_t m_ControlloFlussoStp = 0;
    bool m_IP_PORT_A1_ASSIGNED = false;
    bool m_IP_PORT_A2_ASSIGNED = false;
    bool m_IP_PORT_B1_ASSIGNED = false;
    bool m_IP_PORT_B2_ASSIGNED = false;
    std::string m_IP_ADDR_PORT_A1;
    std::string m_IP_ADDR_PORT_A2;
    std::string m_IP_ADDR_PORT_B1;
    std::string m_IP_ADDR_PORT_B2;
    std::string m_IP_ADDR_PORT_C1_ETH0;
    std::string m_IP_ADDR_PORT_C2_ETH0;
    std::string m_IP_ADDR_PORT_C1A;
    std::string m_IP_ADDR_PORT_C2A;
    std::string m_IP_ADDR_PORT_C1B;
    std::string m_IP_ADDR_PORT_C2B;
    std::int32_t m_LocalScada = 0;
    std::int32_t m_ParitaGPS = 0;
    std::int32_t m_ParitaStp = 0;
    std::int32_t m_Stampante = 0;
    std::int32_t m_Telecontrollo = 0;
    std::int32_t m_VelocitaGPS = 0;
    std::int32_t m_VelocitaStp = 0;
    std::int32_t m_BitDatiPC = 0;
    std::int32_t m_BitStopPC = 0;
    std::string m_GTW_PORT_A1;
    std::string m_GTW_PORT_A2;
    std::string m_GTW_PORT_B1;
    std::string m_GTW_PORT_B2;
    std::string m_MASK_PORT_A1;
    std::string m_MASK_PORT_A2;
    std::string m_MASK_PORT_B1;
    std::string m_MASK_PORT_B2;
    std::string m_MASK_PORT_C1_ETH0;
    std::string m_MASK_PORT_C2_ETH0;
    std::string m_MASK_PORT_C1A;
    std::string m_MASK_PORT_C2A;
    std::string m_MASK_PORT_C1B;
    std::string m_MASK_PORT_C2B;
    std::int32_t m_ParitaPC = 0;
    std::int32_t m_VelocitaPC = 0;

    // Reads the table's first row into the members (key and option play no part); true when
    // there is one. A database error, a missing column included, is a warning and false.
    bool OpenByKey(int key, int option);
    // Replaces the table's row with `row` (the columns not in it take their defaults).
    bool StoreRow(const RestoreRow &row);

private:
    platform::db::Connection &m_db;
};

} // namespace dbpush
