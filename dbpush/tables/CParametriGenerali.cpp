// The general parameters of the plant: the one row of the table Parametri_Generali.
#include "dbpush/tables/CParametriGenerali.h"

#include "dbpush/tables/ImageFields.h"
#include "platform/db/Transaction.h"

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

namespace {

// General block fields read back by the store (offsets from the start of the block).
constexpr std::size_t kGeneralBlockSize = 7395;
constexpr std::size_t kRtuKindText = 0;
constexpr std::size_t kScadaLocale = 227;
constexpr std::size_t kTrendScada = 228;
constexpr std::size_t kConfigurationType = 4405;
constexpr std::size_t kCellCount = 4406;
constexpr std::size_t kCellServerIp = 4407;
constexpr std::size_t kPrinterFlags = 4411;
constexpr std::size_t kPrintServerIp = 4412;
constexpr std::size_t kLanFlags = 4416;
constexpr std::size_t kNetworkFrequency = 4421;
constexpr std::size_t kTimeSyncFlags = 4422;
constexpr std::size_t kTimeZoneHours = 4423;
constexpr std::size_t kTimeZoneMinutes = 4424;
constexpr std::size_t kCyclicFlags = 4575;
constexpr std::size_t kCyclicTime = 4576;
constexpr std::size_t kDeselectTimeout = 5471;
constexpr std::size_t kStampHour = 5999;
constexpr std::size_t kStampMinute = 6000;
constexpr std::size_t kStampSecond = 6001;
constexpr std::size_t kStampDay = 6002;
constexpr std::size_t kStampMonth = 6003;
constexpr std::size_t kStampYear = 6004;

// The image gives "no centre" as 8, the table as 6.
int centreOf(std::uint8_t code)
{
    return code == 8 ? 6 : code;
}

} // namespace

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

bool CParametriGenerali::StoreFromImage(std::span<const std::uint8_t> block)
{
    using namespace image;
    requireSize(block, kGeneralBlockSize, "GeneralBlock");
    if (!OpenOrReport(OpenType::Table, {}, kNoOptions))
        return false;
    if (!CanUpdate()) {
        ShowBindingMessage("Can't UPDATE record of general paramater\n");
        Close();
        return false;
    }
    platform::db::Transaction transaction(GetDatabase());
    if (!IsEOF())
        DeleteAll();
    AddNew();

    const std::uint8_t configurationType = u8At(block, kConfigurationType, "TipoConfigurazione");
    Assign(m_TipoConfigurazione, configurationType);
    if (configurationType == 1) {
        Assign(m_NumCelle, u8At(block, kCellCount, "NumCelle"));
        Assign(m_IndirizzoIP_Server, ipv4At(block, kCellServerIp, "IndirizzoIP_Server"));
    } else {
        Assign(m_NumCelle, 1);
    }
    Assign(m_Scada_locale, centreOf(u8At(block, kScadaLocale, "Scada_locale")));
    Assign(m_TREND_SCADA, centreOf(u8At(block, kTrendScada, "TREND_SCADA")));
    Assign(m_Freq_rete, u8At(block, kNetworkFrequency, "Freq_rete"));

    const std::uint8_t printer = u8At(block, kPrinterFlags, "stampante_presente");
    if (printer & 0x80) {
        Assign(m_stampante_presente, true);
        if (printer & 0x40) {
            Assign(m_Tipo_stampante, 1);
            Assign(m_IndirizzoIP_ServerStampa,
                   ipv4At(block, kPrintServerIp, "IndirizzoIP_ServerStampa"));
        }
        Assign(m_Colonne_Stampa, (printer & 0x20) ? 132 : 80);
    } else {
        Assign(m_stampante_presente, false);
    }
    Assign(m_Rid_LAN, (u8At(block, kLanFlags, "Rid_LAN") & 0x80) != 0);

    const std::uint8_t sync = u8At(block, kTimeSyncFlags, "Sincr_orario");
    if (sync & 0x80) {
        Assign(m_Sincr_orario, 1);
        if (sync & 0x04)
            Assign(m_GPS_TYPE, 1);
    } else {
        Assign(m_Sincr_orario, 0);
    }
    // Inverse of the compiler's one-bit-per-source coding; the last bit set wins.
    if (sync & 0x40)
        Assign(m_Sincr_orario, 2);
    if (sync & 0x20)
        Assign(m_Sincr_orario, 3);
    if (sync & 0x10)
        Assign(m_Sincr_orario, 4);
    if (sync & 0x08)
        Assign(m_Sincr_orario, 5);

    if (u8At(block, kCyclicFlags, "InvioCiclicoMisure") & 0x80) {
        Assign(m_InvioCiclicoMisure, true);
        Assign(m_TmCiclicoMisure,
               static_cast<std::int32_t>(u32beAt(block, kCyclicTime, "TmCiclicoMisure")));
    } else {
        Assign(m_InvioCiclicoMisure, false);
        Assign(m_TmCiclicoMisure, 0);
    }

    const int hours = i8At(block, kTimeZoneHours, "Fuso_Orario");
    const int minutes = u8At(block, kTimeZoneMinutes, "Fuso_Orario");
    const float fraction = static_cast<float>(minutes) / 100.0f;
    Assign(m_Fuso_Orario, static_cast<float>(hours) + (hours < 0 ? -fraction : fraction));

    m_smallRtuImage = textAt(block, kRtuKindText, 8, "Rtu_type") != "VRNOVOLQ";
    Assign(m_Rtu_type, m_smallRtuImage ? 2 : 1);
    Assign(m_Rtu_line_type, 2);
    Assign(m_TmoDeselect, u16beAt(block, kDeselectTimeout, "TmoDeselect"));

    int year = u16beAt(block, kStampYear, "CSV_Anno");
    if (year >= 2000)
        year %= 100;
    Assign(m_CSV_Anno, year);
    Assign(m_CSV_Mese, u8At(block, kStampMonth, "CSV_Mese"));
    Assign(m_CSV_Giorno, u8At(block, kStampDay, "CSV_Giorno"));
    Assign(m_CSV_Ora, u8At(block, kStampHour, "CSV_Ora"));
    Assign(m_CSV_Minuti, u8At(block, kStampMinute, "CSV_Minuti"));
    Assign(m_CSV_Secondi, u8At(block, kStampSecond, "CSV_Secondi"));

    Update();
    transaction.commit();
    Close();
    return true;
}

} // namespace dbpush
