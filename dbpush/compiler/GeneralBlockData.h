// The plant values the general-block steps write, as plain structs filled by the plant reader.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dbpush {

// The Parametri_Generali columns of the structured-address lengths, in the order of their
// format-code bytes (general-block offset 5477).
inline constexpr std::array<const char *, 28> kStructAddrColumns = {
    "Struct_Addr_SPT",       "Struct_Addr_SPN",   "Struct_Addr_DPT",      "Struct_Addr_DPN",
    "Struct_Addr_MET",       "Struct_Addr_MEN",   "Struct_Addr_STT",      "Struct_Addr_STN",
    "Struct_Addr_BOT",       "Struct_Addr_BON",   "Struct_Addr_ITT",      "Struct_Addr_ITN",
    "Struct_Addr_SC",        "Struct_Addr_DC",    "Struct_Addr_RC",       "Struct_Addr_SE",
    "Struct_Addr_CBO",       "Struct_Addr_TTMsg", "Struct_Addr_TTMsgWRT", "Struct_Addr_MeasI",
    "Struct_Addr_TTMeasWRT", "Struct_Addr_IdMsg", "Struct_Addr_MeasII",   "Struct_Addr_SCT",
    "Struct_Addr_DCT",       "Struct_Addr_RCT",   "Struct_Addr_CBOT",     "Struct_Addr_CommAdd",
};

// CSV_* of Parametri_Generali.
struct ConfigurationStampData
{
    int anno = 0, mese = 0, giorno = 0, ora = 0, minuti = 0, secondi = 0;
    std::string csvName;
};

// The stamp as the image uses it (2000-01-01 00:00:00 when no day is set).
struct CsvStamp
{
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::string name;
};

struct IdentificationData
{
    int rtuType = 0;
    std::string matricolaApp, impianto, localita, dataCreaz, autore, aziendaDip, tensione;
};

struct UserAccount
{
    std::string name;
    std::string password; // RTU account password: goes into the image only, never into a log
    int privNorm = 0;
};

struct GeneralParametersData
{
    int scadaLocale = 0, trendScada = 0;
    int numCelle = 1;
    std::string ipServer, ipServerStampa, ipScadaLoc;
    bool stampantePresente = false;
    int tipoStampante = 0, colonneStampa = 0;
    bool ridLan = false;
    int freqRete = 0, sincrOrario = 0, gpsType = 0;
    float fusoOrario = 0.0f;
    bool invioCiclicoMisure = false;
    int tmCiclicoMisure = 0;
    std::string snptAddr;
    int snptPer = 0, noLocalSntp = 0;
    bool ptpv2Eth1 = false, ptpv2Eth2 = false;
    int ptpv2Vlan1 = 0, ptpv2Vlan2 = 0, ptpv2TmoRx = 0, ptpv2MaxPps = 0, ptpv2PollTmo = 0;
    std::array<UserAccount, 3> users;
    std::array<int, 28> structAddr{};
    int syncLoseInt = 0, tmoDeselect = 0, tipoIdentificazione = 0;
    bool initSpont = false;
};

// A COMP_PROT104S row as the general-parameters step reads it.
struct RemoteAddressesRow
{
    int centrBind = 0;
    std::array<std::string, 7> remIpAddr4to10;
    int tmoTcf = 0;
    int commAddr = 0;
};

// A row of the GPRS / 104 login union.
struct PortLoginRow
{
    int port = 0, centrBind = 0;
    std::string login, pwd; // GPRS credentials: image only
    bool cpuSlaveOpen = false;
    bool gprs = false;
};

struct ConfProcRow
{
    int centro = 0;
    int eoi = 0, selectResp = 0, executeResp = 0, timeSyncResp = 0;
    bool timeStampCp56 = false, bckgrndScan = false, notTagEvent = false;
    bool allowSync = false, allowReset = false;
    int scanTime = 0, timeTaggedCommValidity = 0, bufferReportDelay = 0;
    bool standbyProt = false; // STANDBY_PROT of the PARMS_104_GPRS row with PORT = Centro - 1
};

struct BindCentRow
{
    int centrBind = 0;
    bool routingUsed = false;
    std::array<int, 10> origAddr{};
};

struct CentreFlagRow
{
    int centrBind = 0;
    bool set = false;
};

struct AckE5Row
{
    int ackE5Use = 0, centrBind = 0;
};

// ZONE row with its two points already turned into running point numbers (or kept as the
// automation index when it names no point of the right table).
struct ZoneRow
{
    int zona = 0;
    std::uint32_t commandPoint = 0, singlePoint = 0;
};

struct SerialPortData
{
    int baud = 0, dataBits = 0, parity = 0, stopBits = 0, flowControl = 0;
};

// COMUNICATIONS, first row. Slots: 0 port A, 1 port B, 3 port C ETH0, 4 port C A, 5 port C B.
struct ComunicationsData
{
    int localScada = 0, automazione = 0;
    SerialPortData gps, printer;
    std::array<std::array<std::string, 6>, 2> address, mask, gateway;
    std::array<std::array<bool, 2>, 2> assigned{};
};

struct EthRouteRow
{
    int ethPort = 0, type = 0;
    std::string dst, gtw, msk;
};

struct FileTransferGeneralData
{
    int interframe = 0, lenOfSection = 0, lenOfSegment = 0;
    bool overWriteEnable = false;
};

struct FileTransferCentreRow
{
    int center = 0;
    int caTrasparent = 0, iecStartTrasparent = 0, iecEndTrasparent = 0;
    bool rarTrasparent = false;
    int caRce = 0, iecStartRce = 0, iecEndRce = 0, maxEvents = 0, tmoPostTrigger = 0, tmoMaxReg = 0;
    bool rarRce = false;
    int caRceElkan = 0, iecStartRceElkan = 0, iecEndRceElkan = 0;
    bool rarRceElkan = false;
};

struct CentrePointRow
{
    int center = 0;
    std::uint32_t pointNumber = 0;
};

struct FaultRecorderRangeData
{
    int start = 0, end = 0;
};

// Everything the general-parameters step reads, gathered before any byte is written.
struct GeneralBlockInput
{
    ConfigurationStampData stamp;
    IdentificationData identification;
    std::string imageFileName;
    GeneralParametersData general;
    ComunicationsData comunications;
    std::vector<RemoteAddressesRow> remoteAddresses;
    std::vector<PortLoginRow> portLogins;
    std::vector<ConfProcRow> confProc;
    std::vector<BindCentRow> bindCent;
    std::vector<CentreFlagRow> causeLength101; // CAUSE_LEN = 2
    std::vector<CentreFlagRow> origAddrUsed104;
    std::vector<AckE5Row> ackE5;
    std::vector<ZoneRow> zones;
    std::vector<EthRouteRow> ethRoutes;
    std::optional<FileTransferGeneralData> fileTransferGeneral;
    std::vector<FileTransferCentreRow> fileTransferCentres;
    std::vector<CentrePointRow> fileReadyPoints, comtradePoints;
    std::array<std::array<std::uint32_t, 3>, 8> diagnosticGroups{};
    std::optional<FaultRecorderRangeData> faultRecorder;
    std::uint32_t iecAddrRows = 0;
    std::size_t datasetCount = 0;
};

} // namespace dbpush
