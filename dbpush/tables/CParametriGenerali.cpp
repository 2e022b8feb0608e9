// The general parameters of the plant: the one row of the table Parametri_Generali.
#include "dbpush/tables/CParametriGenerali.h"


#include <cmath>

namespace dbpush {

CParametriGenerali::CParametriGenerali(platform::db::Connection &db)
    : CGenericTable(db, "[Parametri_Generali]")
{}

void CParametriGenerali::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("101Indirizzo_ASDU", m_101Indirizzo_ASDU);
    fx.Long("101Indirizzo_DL", m_101Indirizzo_DL);
    fx.Byte("101LindASDU", m_101LindASDU);
    fx.Byte("101LindirizzoDL", m_101LindirizzoDL);
    fx.Short("101PrTrasmissione", m_101PrTrasmissione);
    fx.Long("104Indirizzo_ASDU", m_104Indirizzo_ASDU);
    fx.Text("104indirizzoTCP_IP", m_104indirizzoTCP_IP);
    fx.Byte("104Lung_indirizzoASDU", m_104Lung_indirizzoASDU);
    fx.Short("104Lung_max_trama", m_104Lung_max_trama);
    fx.Short("Colonne_Stampa", m_Colonne_Stampa);
    fx.Long("Freq_rete", m_Freq_rete);
    fx.Single("Fuso_Orario", m_Fuso_Orario);
    fx.Text("IndirizzoIP_ScadaLoc", m_IndirizzoIP_ScadaLoc);
    fx.Text("IndirizzoIP_Server", m_IndirizzoIP_Server);
    fx.Text("IndirizzoIP_ServerStampa", m_IndirizzoIP_ServerStampa);
    fx.Text("IndirizzoIP_TermLoc", m_IndirizzoIP_TermLoc);
    fx.Short("NumCelle", m_NumCelle);
    fx.Long("ProtVers", m_ProtVers);
    fx.Bool("Rid_LAN", m_Rid_LAN);
    fx.Long("Scada_locale", m_Scada_locale);
    fx.Bool("Sincr_centro", m_Sincr_centro);
    fx.Long("Sincr_orario", m_Sincr_orario);
    fx.Long("GPS_TYPE", m_GPS_TYPE);
    fx.Bool("stampante_presente", m_stampante_presente);
    fx.Long("Tipo_Protocollo", m_Tipo_Protocollo);
    fx.Long("Tipo_stampante", m_Tipo_stampante);
    fx.Long("TipoConfigurazione", m_TipoConfigurazione);
    fx.Long("TREND_SCADA", m_TREND_SCADA);
    fx.Bool("InvioCiclicoMisure", m_InvioCiclicoMisure);
    fx.Long("TmCiclicoMisure", m_TmCiclicoMisure);
    fx.Bool("InitSpont", m_InitSpont);
    fx.Long("Rtu_line_type", m_Rtu_line_type);
    fx.Long("Rtu_type", m_Rtu_type);
    fx.Long("TmoDeselect", m_TmoDeselect);
    fx.Long("CSV_Anno", m_CSV_Anno);
    fx.Long("CSV_Mese", m_CSV_Mese);
    fx.Long("CSV_Giorno", m_CSV_Giorno);
    fx.Long("CSV_Ora", m_CSV_Ora);
    fx.Long("CSV_Minuti", m_CSV_Minuti);
    fx.Long("CSV_Secondi", m_CSV_Secondi);
}

bool CParametriGenerali::OpenByKey(int, int)
{
    return OpenWholeTable();
}

void CParametriGenerali::SplitTimeZone()
{
    m_timeZoneHours = static_cast<int>(m_Fuso_Orario);
    const float fraction = m_Fuso_Orario - static_cast<float>(m_timeZoneHours);
    // 100.01 rather than 100: a fraction such as .3 is held just below its decimal value.
    m_timeZoneMinutes = static_cast<int>(std::fabs(static_cast<double>(fraction) * 100.01));
}

bool CParametriGenerali::StoreRow(const std::function<void()> &fill)
{
    return ReplaceOnlyRow("Can't UPDATE record of general paramater\n", fill);
}

} // namespace dbpush
