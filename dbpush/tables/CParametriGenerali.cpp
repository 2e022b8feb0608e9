// The general parameters of the plant: the one row of the table Parametri_Generali.
#include "dbpush/tables/CParametriGenerali.h"

#include <cmath>

namespace dbpush {

namespace {

constexpr char kSelect[] =
    "SELECT [101Indirizzo_ASDU], [101Indirizzo_DL], [101LindASDU], [101LindirizzoDL],"
    " [101PrTrasmissione], [104Indirizzo_ASDU], [104indirizzoTCP_IP], [104Lung_indirizzoASDU],"
    " [104Lung_max_trama], [Colonne_Stampa], [Freq_rete], [Fuso_Orario], [IndirizzoIP_ScadaLoc],"
    " [IndirizzoIP_Server], [IndirizzoIP_ServerStampa], [IndirizzoIP_TermLoc], [NumCelle],"
    " [ProtVers], [Rid_LAN], [Scada_locale], [Sincr_centro], [Sincr_orario], [GPS_TYPE],"
    " [stampante_presente], [Tipo_Protocollo], [Tipo_stampante], [TipoConfigurazione],"
    " [TREND_SCADA], [InvioCiclicoMisure], [TmCiclicoMisure], [InitSpont], [Rtu_line_type],"
    " [Rtu_type], [TmoDeselect], [CSV_Anno], [CSV_Mese], [CSV_Giorno], [CSV_Ora], [CSV_Minuti],"
    " [CSV_Secondi] FROM [Parametri_Generali] LIMIT 1";

} // namespace

bool CParametriGenerali::OpenByKey(int, int)
{
    return ReadFirstRow(m_db, kSelect, {}, [&](const PlantRow &row) {
        using std::int16_t, std::int32_t, std::uint8_t;
        m_101Indirizzo_ASDU = row.integer("101Indirizzo_ASDU");
        m_101Indirizzo_DL = row.integer("101Indirizzo_DL");
        m_101LindASDU = row.integerAs<uint8_t>("101LindASDU");
        m_101LindirizzoDL = row.integerAs<uint8_t>("101LindirizzoDL");
        m_101PrTrasmissione = row.integerAs<int16_t>("101PrTrasmissione");
        m_104Indirizzo_ASDU = row.integer("104Indirizzo_ASDU");
        m_104indirizzoTCP_IP = row.text("104indirizzoTCP_IP");
        m_104Lung_indirizzoASDU = row.integerAs<uint8_t>("104Lung_indirizzoASDU");
        m_104Lung_max_trama = row.integerAs<int16_t>("104Lung_max_trama");
        m_Colonne_Stampa = row.integerAs<int16_t>("Colonne_Stampa");
        m_Freq_rete = row.integer("Freq_rete");
        m_Fuso_Orario = row.real("Fuso_Orario");
        m_IndirizzoIP_ScadaLoc = row.text("IndirizzoIP_ScadaLoc");
        m_IndirizzoIP_Server = row.text("IndirizzoIP_Server");
        m_IndirizzoIP_ServerStampa = row.text("IndirizzoIP_ServerStampa");
        m_IndirizzoIP_TermLoc = row.text("IndirizzoIP_TermLoc");
        m_NumCelle = row.integerAs<int16_t>("NumCelle");
        m_ProtVers = row.integer("ProtVers");
        m_Rid_LAN = row.flag("Rid_LAN");
        m_Scada_locale = row.integer("Scada_locale");
        m_Sincr_centro = row.flag("Sincr_centro");
        m_Sincr_orario = row.integer("Sincr_orario");
        m_GPS_TYPE = row.integer("GPS_TYPE");
        m_stampante_presente = row.flag("stampante_presente");
        m_Tipo_Protocollo = row.integer("Tipo_Protocollo");
        m_Tipo_stampante = row.integer("Tipo_stampante");
        m_TipoConfigurazione = row.integer("TipoConfigurazione");
        m_TREND_SCADA = row.integer("TREND_SCADA");
        m_InvioCiclicoMisure = row.flag("InvioCiclicoMisure");
        m_TmCiclicoMisure = row.integer("TmCiclicoMisure");
        m_InitSpont = row.flag("InitSpont");
        m_Rtu_line_type = row.integer("Rtu_line_type");
        m_Rtu_type = row.integer("Rtu_type");
        m_TmoDeselect = row.integer("TmoDeselect");
        m_CSV_Anno = row.integer("CSV_Anno");
        m_CSV_Mese = row.integer("CSV_Mese");
        m_CSV_Giorno = row.integer("CSV_Giorno");
        m_CSV_Ora = row.integer("CSV_Ora");
        m_CSV_Minuti = row.integer("CSV_Minuti");
        m_CSV_Secondi = row.integer("CSV_Secondi");
    });
}

void CParametriGenerali::SplitTimeZone()
{
    m_timeZoneHours = static_cast<int>(m_Fuso_Orario);
    const float fraction = m_Fuso_Orario - static_cast<float>(m_timeZoneHours);
    // 100.01 rather than 100: a fraction such as .3 is held just below its decimal value.
    m_timeZoneMinutes = static_cast<int>(std::fabs(static_cast<double>(fraction) * 100.01));
}

bool CParametriGenerali::StoreRow(const RestoreRow &row)
{
    return ReplaceOnlyRow(m_db, "Parametri_Generali", row,
                          "Can't UPDATE record of general paramater\n");
}

} // namespace dbpush
