// The general parameters of the plant: the one row of the table Parametri_Generali.
#pragma once

#include "dbpush/tables/PlantTable.h"

#include <cstdint>
#include <string>

namespace platform::db {
class Connection;
}

namespace dbpush {

class CParametriGenerali
{
public:
    explicit CParametriGenerali(platform::db::Connection &db) : m_db(db) {}
    CParametriGenerali(const CParametriGenerali &) = delete;
    CParametriGenerali &operator=(const CParametriGenerali &) = delete;

    std::int32_t m_101Indirizzo_ASDU = 0;
    std::int32_t m_101Indirizzo_DL = 0;
    std::uint8_t m_101LindASDU = 0;
    std::uint8_t m_101LindirizzoDL = 0;
    std::int16_t m_101PrTrasmissione = 0;
    std::int32_t m_104Indirizzo_ASDU = 0;
    std::string m_104indirizzoTCP_IP;
    std::uint8_t m_104Lung_indirizzoASDU = 0;
    std::int16_t m_104Lung_max_trama = 0;
    std::int16_t m_Colonne_Stampa = 0;
    std::int32_t m_Freq_rete = 0;
    float m_Fuso_Orario = 0;
    std::string m_IndirizzoIP_ScadaLoc;
    std::string m_IndirizzoIP_Server;
    std::string m_IndirizzoIP_ServerStampa;
    std::string m_IndirizzoIP_TermLoc;
    std::int16_t m_NumCelle = 0;
    std::int32_t m_ProtVers = 0;
    bool m_Rid_LAN = false;
    std::int32_t m_Scada_locale = 0;
    bool m_Sincr_centro = false;
    std::int32_t m_Sincr_orario = 0;
    std::int32_t m_GPS_TYPE = 0;
    bool m_stampante_presente = false;
    std::int32_t m_Tipo_Protocollo = 0;
    std::int32_t m_Tipo_stampante = 0;
    std::int32_t m_TipoConfigurazione = 0;
    std::int32_t m_TREND_SCADA = 0;
    bool m_InvioCiclicoMisure = false;
    std::int32_t m_TmCiclicoMisure = 0;
    bool m_InitSpont = false;
    std::int32_t m_Rtu_line_type = 0;
    std::int32_t m_Rtu_type = 0;
    std::int32_t m_TmoDeselect = 0;
    std::int32_t m_CSV_Anno = 0;
    std::int32_t m_CSV_Mese = 0;
    std::int32_t m_CSV_Giorno = 0;
    std::int32_t m_CSV_Ora = 0;
    std::int32_t m_CSV_Minuti = 0;
    std::int32_t m_CSV_Secondi = 0;

    // Filled by SplitTimeZone from Fuso_Orario.
    int m_timeZoneHours = 0;
    int m_timeZoneMinutes = 0;
    // Set by StoreFromImage when the image's RTU kind text is not "VRNOVOLQ".
    bool m_smallRtuImage = false;

    // Reads the table's first row into the members (key and option play no part); true when
    // there is one. A database error, a missing column included, is a warning and false.
    bool OpenByKey(int key, int option);
    // Fuso_Orario holds whole hours with the minutes as its two decimal digits.
    void SplitTimeZone();
    bool IsProtVers2() const { return m_ProtVers == 2; }
    // Replaces the table's row with `row` (the columns not in it take their defaults).
    bool StoreRow(const RestoreRow &row);

private:
    platform::db::Connection &m_db;
};

} // namespace dbpush
