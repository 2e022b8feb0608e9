#include "dbpush/compiler/PlantReader.h"

#include "dbpush/compiler/PlantProblems.h"

#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CEquipaggiamento.h"
#include "dbpush/tables/CParametriIdentificazione.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <cstdio>

namespace dbpush {
namespace {

using platform::db::Statement;

int intOf(const Statement &s, const char *column)
{
    return static_cast<int>(s.column(column).toInt());
}

bool boolOf(const Statement &s, const char *column)
{
    return s.column(column).toBool();
}

std::string textOf(const Statement &s, const char *column)
{
    const auto v = s.column(column);
    return v.isNull() ? std::string() : v.toText();
}

std::string numbered(const char *format, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

int intOf(const Statement &s, const std::string &column)
{
    return intOf(s, column.c_str());
}

bool boolOf(const Statement &s, const std::string &column)
{
    return boolOf(s, column.c_str());
}

std::string textOf(const Statement &s, const std::string &column)
{
    return textOf(s, column.c_str());
}

// The GPRS logins and the slave-open flags of both 104 kinds; the 104 rows carry no login.
constexpr const char *kPortLoginSql =
    "SELECT A.PORT AS PORT, B.CENTR_BIND AS CENTR_BIND, A.LOGIN AS LOGIN, A.PWD AS PWD, "
    "A.CPU_SLAVE_OPEN AS CPU_SLAVE_OPEN, 1 AS GPRS FROM PARMS_104_GPRS A, PARMS_BIND_CENT B "
    "WHERE A.ID_PROT = B.ID_PROT UNION "
    "SELECT A.PORT, B.CENTR_BIND, '', '', A.CPU_SLAVE_OPEN, 0 FROM PARMS_104 A, "
    "PARMS_BIND_CENT B WHERE A.ID_PROT = B.ID_PROT";

} // namespace

std::optional<std::string> PlantReader::productCode()
{
    if (!m_db.hasTable("CNFRTU_DB_VERS") || !m_db.hasColumn("CNFRTU_DB_VERS", "COD_PROD"))
        return std::nullopt;
    Statement s = m_db.prepare("SELECT COD_PROD FROM CNFRTU_DB_VERS");
    if (!s.step())
        return std::nullopt;
    return textOf(s, "COD_PROD");
}

bool PlantReader::hasRow(const char *table)
{
    Statement s = m_db.prepare(std::string("SELECT 1 FROM [") + table + "] LIMIT 1");
    return s.step();
}

bool PlantReader::hasCellRow(const char *table, int cell)
{
    Statement s = m_db.prepare(std::string("SELECT 1 FROM [") + table +
                               "] WHERE IndiceCella = ? LIMIT 1");
    s.bind(1, cell);
    return s.step();
}

int PlantReader::numCelle()
{
    Statement s = m_db.prepare("SELECT NumCelle FROM Parametri_Generali");
    return s.step() ? intOf(s, "NumCelle") : 1;
}

std::vector<IecAddrRow> PlantReader::iecAddrRows()
{
    std::vector<IecAddrRow> rows;
    // Row order breaks ties between repeated (ID_PT, CENTRO) rows: the later one wins.
    Statement s = m_db.prepare("SELECT CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX, ID_PT, TREAT, "
                               "DATASET_ID, INVERT FROM IEC_ADDR_LIST "
                               "ORDER BY ID_PT, CENTRO, rowid");
    while (s.step())
        rows.push_back({intOf(s, "CENTRO"), intOf(s, "IEC_ADDR"), intOf(s, "COMM_ADDR"),
                        intOf(s, "AUTOM_INDX"), intOf(s, "ID_PT"), intOf(s, "TREAT"),
                        intOf(s, "DATASET_ID"), s.column("INVERT").toBool()});
    return rows;
}

std::vector<DatasetRow> PlantReader::datasetRows()
{
    std::vector<DatasetRow> rows;
    Statement s = m_db.prepare("SELECT ID, TYPE, INDX, PRIORITY, DATASETTIME FROM DATASET_LIST");
    while (s.step())
        rows.push_back({intOf(s, "ID"), intOf(s, "TYPE"), intOf(s, "INDX"), intOf(s, "PRIORITY"),
                        intOf(s, "DATASETTIME")});
    return rows;
}

ConfigurationStampData PlantReader::configurationStamp()
{
    ConfigurationStampData d;
    Statement s = m_db.prepare("SELECT CSV_Anno, CSV_Mese, CSV_Giorno, CSV_Ora, CSV_Minuti, "
                               "CSV_Secondi, CSV_Name FROM Parametri_Generali");
    if (!s.step())
        return d;
    d.anno = intOf(s, "CSV_Anno");
    d.mese = intOf(s, "CSV_Mese");
    d.giorno = intOf(s, "CSV_Giorno");
    d.ora = intOf(s, "CSV_Ora");
    d.minuti = intOf(s, "CSV_Minuti");
    d.secondi = intOf(s, "CSV_Secondi");
    d.csvName = textOf(s, "CSV_Name");
    return d;
}

GeneralParametersData PlantReader::generalParameters()
{
    GeneralParametersData g;
    Statement s = m_db.prepare("SELECT * FROM PARAMETRI_GENERALI");
    if (!s.step())
        return g;
    g.scadaLocale = intOf(s, "Scada_locale");
    g.trendScada = intOf(s, "TREND_SCADA");
    g.numCelle = intOf(s, "NumCelle");
    g.ipServer = textOf(s, "IndirizzoIP_Server");
    g.ipServerStampa = textOf(s, "IndirizzoIP_ServerStampa");
    g.ipScadaLoc = textOf(s, "IndirizzoIP_ScadaLoc");
    g.stampantePresente = boolOf(s, "stampante_presente");
    g.tipoStampante = intOf(s, "Tipo_stampante");
    g.colonneStampa = intOf(s, "Colonne_Stampa");
    g.ridLan = boolOf(s, "Rid_LAN");
    g.freqRete = intOf(s, "Freq_rete");
    g.sincrOrario = intOf(s, "Sincr_orario");
    g.gpsType = intOf(s, "GPS_TYPE");
    g.fusoOrario = static_cast<float>(s.column("Fuso_Orario").toDouble());
    g.invioCiclicoMisure = boolOf(s, "InvioCiclicoMisure");
    g.tmCiclicoMisure = intOf(s, "TmCiclicoMisure");
    g.snptAddr = textOf(s, "SNPT_ADDR");
    g.snptPer = intOf(s, "SNPT_PER");
    g.noLocalSntp = intOf(s, "NO_LOCAL_SNTP");
    g.ptpv2Eth1 = boolOf(s, "PTPV2_ETH1");
    g.ptpv2Eth2 = boolOf(s, "PTPV2_ETH2");
    g.ptpv2Vlan1 = intOf(s, "PTPV2_VLAN1");
    g.ptpv2Vlan2 = intOf(s, "PTPV2_VLAN2");
    g.ptpv2TmoRx = intOf(s, "PTPV2_TMORX");
    g.ptpv2MaxPps = intOf(s, "PTPV2_MAXPPS");
    g.ptpv2PollTmo = intOf(s, "PTPV2_POLLTMO");
    for (int u = 1; u <= 3; ++u) {
        UserAccount &a = g.users[static_cast<std::size_t>(u - 1)];
        a.name = textOf(s, numbered("USER%d", u));
        a.password = textOf(s, numbered("PWD_USER%d", u));
        a.privNorm = intOf(s, numbered("PRIV_NORM_USER%d", u));
    }
    for (std::size_t i = 0; i < 28; ++i)
        g.structAddr[i] = intOf(s, kStructAddrColumns[i]);
    g.syncLoseInt = intOf(s, "Sync_lose_int");
    g.tmoDeselect = intOf(s, "TmoDeselect");
    g.tipoIdentificazione = intOf(s, "TIPO_IDENTIFICAZIONE");
    g.initSpont = boolOf(s, "InitSpont");
    return g;
}

ComunicationsData PlantReader::comunications()
{
    ComunicationsData c;
    Statement s = m_db.prepare("SELECT * FROM COMUNICATIONS");
    if (!s.step())
        return c;
    c.localScada = intOf(s, "LocalScada");
    c.automazione = intOf(s, "Automazione");
    c.gps = {intOf(s, "VelocitàGPS"), intOf(s, "BitDatiGPS"), intOf(s, "ParitàGPS"),
             intOf(s, "BitStopGPS"), 0};
    c.printer = {intOf(s, "VelocitàStp"), intOf(s, "BitDatiStp"), intOf(s, "ParitàStp"),
                 intOf(s, "BitStopStp"), intOf(s, "ControlloFlussoStp")};
    // Port slots 0, 1, 3, 4, 5 of each CPU; slot 2 has no columns.
    static constexpr const char *kAddress[2][6] = {
        {"IP_ADDR_PORT_A1", "IP_ADDR_PORT_B1", nullptr, "IP_ADDR_PORT_C1_ETH0", "IP_ADDR_PORT_C1A",
         "IP_ADDR_PORT_C1B"},
        {"IP_ADDR_PORT_A2", "IP_ADDR_PORT_B2", nullptr, "IP_ADDR_PORT_C2_ETH0", "IP_ADDR_PORT_C2A",
         "IP_ADDR_PORT_C2B"}};
    static constexpr const char *kMask[2][6] = {
        {"MASK_PORT_A1", "MASK_PORT_B1", nullptr, "MASK_PORT_C1_ETH0", "MASK_PORT_C1A",
         "MASK_PORT_C1B"},
        {"MASK_PORT_A2", "MASK_PORT_B2", nullptr, "MASK_PORT_C2_ETH0", "MASK_PORT_C2A",
         "MASK_PORT_C2B"}};
    static constexpr const char *kGateway[2][2] = {{"GTW_PORT_A1", "GTW_PORT_B1"},
                                                   {"GTW_PORT_A2", "GTW_PORT_B2"}};
    static constexpr const char *kAssigned[2][2] = {{"IP_PORT_A1_ASSIGNED", "IP_PORT_B1_ASSIGNED"},
                                                    {"IP_PORT_A2_ASSIGNED", "IP_PORT_B2_ASSIGNED"}};
    for (std::size_t cpu = 0; cpu < 2; ++cpu) {
        for (std::size_t p = 0; p < 6; ++p) {
            if (!kAddress[cpu][p])
                continue;
            c.address[cpu][p] = textOf(s, kAddress[cpu][p]);
            c.mask[cpu][p] = textOf(s, kMask[cpu][p]);
        }
        for (std::size_t p = 0; p < 2; ++p) {
            c.gateway[cpu][p] = textOf(s, kGateway[cpu][p]);
            c.assigned[cpu][p] = boolOf(s, kAssigned[cpu][p]);
        }
    }
    return c;
}

std::int32_t PlantReader::AutomIndexToPoint(const CompileMaps &maps, std::int32_t automIndex,
                                            int kind)
{
    if (kind == -1)
        return 0;
    Statement s = m_db.prepare("SELECT ID_PT FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ? ");
    s.bind(1, automIndex);
    if (!s.step())
        return 0;
    const int id = intOf(s, "ID_PT");
    return id == 0 ? 0 : maps.pointNumberOf(id);
}

bool PlantReader::AutomIndexInTable(std::int32_t automIndex, const char *table, const char *column,
                                    bool onlyKind10)
{
    std::string sql = std::string("SELECT * FROM IEC_ADDR_LIST AS A, ") + table +
                      " AS B WHERE A.ID_PT = B." + column +
                      " AND A.CENTRO = 0 AND WTT = False AND AUTOM_INDX = ?";
    if (onlyKind10)
        sql += " AND TIPOPUNTO = 10";
    Statement s = m_db.prepare(sql);
    s.bind(1, automIndex);
    return s.step();
}

std::vector<ZoneRow> PlantReader::zones(const CompileMaps &maps, PlantProblems &problems)
{
    std::vector<ZoneRow> out;
    Statement s = m_db.prepare("SELECT * FROM ZONE");
    while (s.step()) {
        ZoneRow z;
        z.zona = intOf(s, "ZONA");
        int c = intOf(s, "ID_TC");
        int p = intOf(s, "ID_TS");
        char text[160];
        if (c != 0) {
            if (AutomIndexInTable(c, "SINGLECOMMAND", "INDICESC", true)) {
                c = AutomIndexToPoint(maps, c, 0);
            } else {
                std::snprintf(text, sizeof text,
                              "Automation Index %d doesn't correspond to a %s\r\n", c,
                              "Single Command");
                problems.message(text);
            }
        }
        if (p != 0) {
            if (AutomIndexInTable(p, "SINGLEPOINTINFORMATION", "INDICESPI", false)) {
                p = AutomIndexToPoint(maps, p, 0);
            } else {
                std::snprintf(text, sizeof text,
                              "Automation Index %d doesn't correspond to a %s\r\n", p,
                              "Single Point");
                problems.message(text);
            }
        }
        z.commandPoint = static_cast<std::uint32_t>(c);
        z.singlePoint = static_cast<std::uint32_t>(p);
        out.push_back(z);
    }
    return out;
}

GeneralBlockInput PlantReader::generalBlockInput(const CompileMaps &maps, PlantProblems &problems)
{
    GeneralBlockInput in;
    in.stamp = configurationStamp();
    in.general = generalParameters();
    in.comunications = comunications();
    {
        Statement s = m_db.prepare(
            "SELECT CENTR_BIND, REM_IP_ADDR_4, REM_IP_ADDR_5, REM_IP_ADDR_6, REM_IP_ADDR_7, "
            "REM_IP_ADDR_8, REM_IP_ADDR_9, REM_IP_ADDR_10, TMO_TCF, COMM_ADDR FROM COMP_PROT104S");
        while (s.step()) {
            RemoteAddressesRow r;
            r.centrBind = intOf(s, "CENTR_BIND");
            for (int i = 4; i <= 10; ++i)
                r.remIpAddr4to10[static_cast<std::size_t>(i - 4)] =
                    textOf(s, numbered("REM_IP_ADDR_%d", i));
            r.tmoTcf = intOf(s, "TMO_TCF");
            r.commAddr = intOf(s, "COMM_ADDR");
            in.remoteAddresses.push_back(std::move(r));
        }
    }
    {
        Statement s = m_db.prepare(kPortLoginSql);
        while (s.step()) {
            PortLoginRow r;
            r.port = intOf(s, "PORT");
            r.centrBind = intOf(s, "CENTR_BIND");
            r.login = textOf(s, "LOGIN");
            r.pwd = textOf(s, "PWD");
            r.cpuSlaveOpen = intOf(s, "CPU_SLAVE_OPEN") != 0;
            r.gprs = intOf(s, "GPRS") != 0;
            in.portLogins.push_back(std::move(r));
        }
    }
    {
        Statement s = m_db.prepare("SELECT * FROM CONF_PROC");
        Statement standby = m_db.prepare("SELECT STANDBY_PROT FROM PARMS_104_GPRS WHERE PORT = ?");
        while (s.step()) {
            ConfProcRow r;
            r.centro = intOf(s, "Centro");
            r.eoi = intOf(s, "EOI");
            r.selectResp = intOf(s, "SELECT_RESP");
            r.executeResp = intOf(s, "EXECUTE_RESP");
            r.timeSyncResp = intOf(s, "TIME_SYNC_RESP");
            r.timeStampCp56 = boolOf(s, "TIME_STAMP_CP56");
            r.bckgrndScan = boolOf(s, "BCKGRND_SCAN");
            r.scanTime = intOf(s, "SCAN_TIME");
            r.notTagEvent = boolOf(s, "NOT_TAG_EVENT");
            r.allowSync = boolOf(s, "ALLOW_SYNC");
            r.allowReset = boolOf(s, "ALLOW_RESET");
            r.timeTaggedCommValidity = intOf(s, "TimeTaggedCommValidity");
            r.bufferReportDelay = intOf(s, "BufferReportDelay");
            standby.reset();
            standby.bind(1, r.centro - 1);
            r.standbyProt = standby.step() && boolOf(standby, "STANDBY_PROT");
            in.confProc.push_back(r);
        }
    }
    {
        Statement s = m_db.prepare("SELECT * FROM PARMS_BIND_CENT");
        while (s.step()) {
            BindCentRow r;
            r.centrBind = intOf(s, "CENTR_BIND");
            r.routingUsed = boolOf(s, "ROUTING_USED");
            for (int i = 1; i <= 10; ++i)
                r.origAddr[static_cast<std::size_t>(i - 1)] = intOf(s, numbered("ORIG_ADDR_%d", i));
            in.bindCent.push_back(r);
        }
    }
    {
        Statement s =
            m_db.prepare("SELECT B.CENTR_BIND AS CENTR_BIND, A.CAUSE_LEN AS CAUSE_LEN "
                         "FROM PARMS_BIND_CENT B, PARMS_101 A WHERE B.ID_PROT = A.ID_PROT");
        while (s.step())
            in.causeLength101.push_back({intOf(s, "CENTR_BIND"), intOf(s, "CAUSE_LEN") == 2});
    }
    {
        Statement s =
            m_db.prepare("SELECT B.CENTR_BIND AS CENTR_BIND, A.ORIG_ADD_USED AS ORIG_ADD_USED "
                         "FROM PARMS_BIND_CENT B, PARMS_104 A WHERE B.ID_PROT = A.ID_PROT");
        while (s.step())
            in.origAddrUsed104.push_back({intOf(s, "CENTR_BIND"), boolOf(s, "ORIG_ADD_USED")});
    }
    {
        Statement s = m_db.prepare(
            "SELECT A.ACK_E5_USE AS ACK_E5_USE, B.CENTR_BIND AS CENTR_BIND FROM PARMS_101 AS A, "
            "PARMS_BIND_CENT AS B WHERE A.ID_PROT = B.ID_PROT");
        while (s.step())
            in.ackE5.push_back({intOf(s, "ACK_E5_USE"), intOf(s, "CENTR_BIND")});
    }
    in.zones = zones(maps, problems);
    {
        Statement s = m_db.prepare("SELECT * FROM ETH_ROUTE");
        while (s.step())
            in.ethRoutes.push_back({intOf(s, "ETH_PORT"), intOf(s, "TYPE"), textOf(s, "DST"),
                                    textOf(s, "GTW"), textOf(s, "MSK")});
    }
    {
        Statement s = m_db.prepare("SELECT * FROM FILETRANSFER_GENPARMS");
        if (s.step()) {
            FileTransferGeneralData f;
            f.interframe = intOf(s, "Interframe");
            f.overWriteEnable = boolOf(s, "OverWriteEnable");
            f.lenOfSection = intOf(s, "LenOfSection");
            f.lenOfSegment = intOf(s, "LenOfSegment");
            in.fileTransferGeneral = f;
        }
    }
    {
        Statement s = m_db.prepare("SELECT * FROM FILETRANSFER_PARMS");
        while (s.step()) {
            FileTransferCentreRow r;
            r.center = intOf(s, "Center");
            r.caTrasparent = intOf(s, "CATrasparent");
            r.iecStartTrasparent = intOf(s, "IecStartTrasparent");
            r.iecEndTrasparent = intOf(s, "IecEndTrasparent");
            r.rarTrasparent = boolOf(s, "RARTrasparent");
            r.caRce = intOf(s, "CA_RCE");
            r.iecStartRce = intOf(s, "IecStartRCE");
            r.iecEndRce = intOf(s, "IecEndRCE");
            r.maxEvents = intOf(s, "MaxEvents");
            r.tmoPostTrigger = intOf(s, "TmoPostTrigger");
            r.tmoMaxReg = intOf(s, "TmoMaxReg");
            r.rarRce = boolOf(s, "RARRCE");
            r.caRceElkan = intOf(s, "CA_RCE_Elkan");
            r.iecStartRceElkan = intOf(s, "IecStartRCEElkan");
            r.iecEndRceElkan = intOf(s, "IecEndRCEElkan");
            r.rarRceElkan = boolOf(s, "RARRCEElkan");
            in.fileTransferCentres.push_back(r);
        }
    }
    auto centrePoints = [&](const char *column, std::vector<CentrePointRow> &out) {
        Statement s = m_db.prepare(
            std::string("SELECT B.INDICESPI AS INDICESPI, A.Center AS Center FROM "
                        "FILETRANSFER_PARMS AS A, SINGLEPOINTINFORMATION AS B WHERE A.") +
            column + " = B.ID");
        while (s.step())
            out.push_back({intOf(s, "Center"),
                           static_cast<std::uint32_t>(maps.pointNumberOf(intOf(s, "INDICESPI")))});
    };
    centrePoints("ID_PT_ComTrade", in.comtradePoints);
    centrePoints("ID_PT_FileReady", in.fileReadyPoints);
    {
        Statement s = m_db.prepare(
            "SELECT B.INDICESPI AS INDICESPI FROM DIGITALEDIAGNOSTICA AS A, "
            "SINGLEPOINTINFORMATION AS B WHERE A.INDICESPI = B.ID AND A.TIPOGUASTO = ?");
        // Bytes 0-3, 4-7, 8-11 of group g hold the codes 507, 509 and 508 + 3g.
        static constexpr int kCodeOffset[3] = {0, 2, 1};
        for (int g = 0; g < 8; ++g) {
            for (std::size_t i = 0; i < 3; ++i) {
                s.reset();
                s.bind(1, 507 + 3 * g + kCodeOffset[i]);
                if (s.step())
                    in.diagnosticGroups[static_cast<std::size_t>(g)][i] =
                        static_cast<std::uint32_t>(maps.pointNumberOf(intOf(s, "INDICESPI")));
            }
        }
    }
    in.iecAddrRows = maps.highestPointNumber();
    in.datasetCount = maps.DatasetMap.size();
    return in;
}

std::optional<FaultRecorderRangeData> PlantReader::faultRecorderRange()
{
    Statement s = m_db.prepare("SELECT * FROM FileTransfer_GenParms");
    if (!s.step())
        return std::nullopt;
    return FaultRecorderRangeData{intOf(s, "FAULT_REC_INDEX_START"),
                                  intOf(s, "FAULT_REC_INDEX_END")};
}

LineRecordsInput PlantReader::lineRecords()
{
    LineRecordsInput in;
    auto timers = [](const Statement &s) {
        return IecTimers{intOf(s, "T0"), intOf(s, "T1"), intOf(s, "T2"),
                         intOf(s, "T3"), intOf(s, "K"),  intOf(s, "W")};
    };
    {
        Statement s = m_db.prepare("SELECT * FROM COMP_PROT104GPRS");
        while (s.step()) {
            Line104Gprs l;
            l.port = intOf(s, "PORT");
            l.comAddrLen = intOf(s, "COM_ADDR_LEN");
            l.objAddrLen = intOf(s, "OBJ_ADDR_LEN");
            l.origAddUsed = boolOf(s, "ORIG_ADD_USED");
            l.remIpAddr1 = textOf(s, "REM_IP_ADDR_1");
            l.stndbyIpAddr = textOf(s, "STNDBY_IP_ADDR");
            l.ipRem1Assigned = boolOf(s, "IP_REM_1_ASSIGNED");
            l.ipStdbyAssigned = boolOf(s, "IP_STDBY_ASSIGNED");
            l.standbyProt = boolOf(s, "STANDBY_PROT");
            l.commAddr = intOf(s, "COMM_ADDR");
            l.timers = timers(s);
            l.modemConnStr = textOf(s, "MODEM_CONN_STR");
            l.modemInitStr = textOf(s, "MODEM_INIT_STR");
            l.modemHngUpStr = textOf(s, "MODEM_HNG_UP_STR");
            l.asynMaskMap = intOf(s, "ASYN_MASK_MAP");
            l.lcpMask = intOf(s, "LCP_MASK");
            l.ipcpMask = intOf(s, "IPCP_MASK");
            l.baud = intOf(s, "BAUD");
            l.data = intOf(s, "DATA");
            l.parity = intOf(s, "PARITY");
            l.stop = intOf(s, "STOP");
            in.gprs.push_back(std::move(l));
        }
    }
    {
        Statement s = m_db.prepare("SELECT * FROM COMP_PROT101S");
        while (s.step()) {
            Line101Slave l;
            l.port = intOf(s, "PORT");
            l.linkProt = intOf(s, "LINK_PROT");
            l.linkAddrLen = intOf(s, "LINK_ADDR_LEN");
            l.linkAddr = intOf(s, "LINK_ADDR");
            l.objAddrLen = intOf(s, "OBJ_ADDR_LEN");
            l.comAddrAsdu = intOf(s, "COM_ADDR_ASDU");
            l.comAddrLen = intOf(s, "COM_ADDR_LEN");
            l.pream = intOf(s, "PREAM") != 0;
            l.lineType = intOf(s, "LINE_TYPE");
            for (int i = 1; i <= 3; ++i)
                l.numTel[static_cast<std::size_t>(i - 1)] = textOf(s, numbered("NUMTEL%d", i));
            l.tmoRetrySpont = intOf(s, "TMO_RETRY_SPONT");
            l.numRetrySpont = intOf(s, "NUM_RETRY_SPONT");
            l.modemInitStr = textOf(s, "MODEM_INIT_STR");
            l.modemDialStr = textOf(s, "MODEM_DIAL_STR");
            l.hangModem = intOf(s, "HANG_MODEM");
            l.tmoSpontCall = intOf(s, "TMO_SPONT_CALL");
            l.tmoHangUp = intOf(s, "TMO_HANGH_UP");
            l.abilProcSic = boolOf(s, "ABIL_PROC_SIC");
            l.passwdProcSic = textOf(s, "PASSWD_PROC_SIC");
            l.baud = intOf(s, "BAUD");
            l.parity = intOf(s, "PARITY");
            l.stop = intOf(s, "STOP");
            l.nRetry = intOf(s, "N_RETRY");
            l.txTout = intOf(s, "TX_TOUT");
            l.fixCarr = intOf(s, "FIX_CARR") != 0;
            l.rtsTx = intOf(s, "RTS_TX");
            l.txRts = intOf(s, "TX_RTS");
            in.slave101.push_back(std::move(l));
        }
    }
    {
        Statement s = m_db.prepare("SELECT * FROM COMP_PROT104S");
        while (s.step()) {
            Line104Slave l;
            l.centrBind = intOf(s, "CENTR_BIND");
            l.port = intOf(s, "PORT");
            l.comAddrLen = intOf(s, "COM_ADDR_LEN");
            l.objAddrLen = intOf(s, "OBJ_ADDR_LEN");
            for (int i = 1; i <= 3; ++i)
                l.remIpAddr[static_cast<std::size_t>(i - 1)] =
                    textOf(s, numbered("REM_IP_ADDR_%d", i));
            l.commAddr = intOf(s, "COMM_ADDR");
            l.timers = timers(s);
            l.baud = intOf(s, "BAUD");
            l.parity = intOf(s, "PARITY");
            l.stop = intOf(s, "STOP");
            in.slave104.push_back(std::move(l));
        }
    }
    return in;
}

IdentificationData PlantReader::identification(const CParametriIdentificazione &id, int rtuType)
{
    IdentificationData d;
    d.rtuType = rtuType;
    d.matricolaApp = id.m_MatricolaApp;
    d.impianto = id.m_Impianto;
    d.localita = id.m_Localita;
    d.dataCreaz = id.m_Data_Creaz;
    d.autore = id.m_Autore;
    d.aziendaDip = id.m_Azienda_Dip;
    d.tensione = id.m_Tensione;
    return d;
}

CellRecordInput PlantReader::cellRecordInput(CConfigHWCella &cell, CEquipaggiamento &cards,
                                             const std::map<int, int> &boardPositions)
{
    CellRecordInput in;
    in.cell.indiceCella = cell.m_IndiceCella;
    {
        Statement s = m_db.prepare("SELECT * FROM PARAMETRI_GENERALI");
        if (s.step()) {
            in.rtuType = intOf(s, "Rtu_type");
            in.protVers = intOf(s, "ProtVers");
        }
    }
    in.cell.indirizzoIpCella = cell.m_IndirizzoIPCella;
    in.cell.sincronismoGps = cell.m_SincronismoGPS;
    in.cell.cpuRidondata = cell.m_CPU_ridondata;
    in.cell.alimentazioneRidondata = cell.m_Alimentazione_ridondata;
    in.cell.usPresente = cell.m_US_Presente;
    in.cell.tipoRidndanzaAlim = cell.m_TipoRidndanzaAlim;
    in.cell.timeoutScambioCpu = cell.m_TimeoutScambioCPU;
    Statement rostig =
        m_db.prepare("SELECT * FROM ParametriScheda_GruppoRostig WHERE Id_scheda = ?");
    Statement velmar =
        m_db.prepare("SELECT * FROM ParametriScheda_GruppoVelmar WHERE Id_scheda = ?");
    Statement wistan =
        m_db.prepare("SELECT * FROM ParametriScheda_GruppoWistan WHERE Id_scheda = ?");
    Statement modem = m_db.prepare("SELECT * FROM ParametriScheda_GruppoMODEM WHERE Id_scheda = ?");
    Statement tumbek =
        m_db.prepare("SELECT * FROM PARAMETRISCHEDA_GRUPPOTumbek WHERE ID_SCHEDA = ?");
    auto find = [](Statement &s, int id) {
        s.reset();
        s.bind(1, id);
        return s.step();
    };
    for (cards.MoveFirst(); !cards.IsEOF(); cards.MoveNext()) {
        CardData c;
        c.idScheda = cards.m_Id_scheda;
        c.indiceSubtelaio = cards.m_IndiceSubtelaio;
        c.postoCarta = cards.m_PostoCarta;
        c.idTipoScheda = cards.m_idTipoScheda;
        const auto blob = boardPositions.find(c.indiceSubtelaio * 100 + c.postoCarta);
        if (blob != boardPositions.end())
            c.boardBlob = blob->second;
        switch (c.idTipoScheda) {
        case 6:
            if (find(rostig, c.idScheda)) {
                RostigParams p;
                p.espansioneMorvetPresente = intOf(rostig, "Espansione_16OAI_presente");
                p.enableFilter50Hz = boolOf(rostig, "EnableFilter50Hz");
                for (int gi = 1; gi <= 2; ++gi) {
                    RostigGroup &g = p.groups[static_cast<std::size_t>(gi - 1)];
                    g.numIngresso = intOf(rostig, numbered("NumIngresso%d", gi));
                    g.tipoStato = intOf(rostig, numbered("TipoStato%d", gi));
                    g.statoRiposoStato = intOf(rostig, numbered("StatoRiposo_stato%d", gi));
                    g.statoRiposoImpulso = intOf(rostig, numbered("StatoRiposo_impulso%d", gi));
                    g.durataMinimaImpulso = intOf(rostig, numbered("DurataMinimaImpulso%d", gi));
                }
                c.rostig = p;
            }
            break;
        case 8:
        case 15:
        case 16:
            if (find(velmar, c.idScheda))
                c.velmar = VelmarParams{boolOf(velmar, "AbilitaImpCarico"),
                                        intOf(velmar, "ImpedenzaCarico")};
            break;
        case 9:
            if (find(wistan, c.idScheda)) {
                WistanParams p;
                for (int j = 1; j <= 8; ++j) {
                    WistanSection &sec = p.sections[static_cast<std::size_t>(j - 1)];
                    sec.tipoPilotaggio = intOf(wistan, numbered("TipoPilotaggioSez%d", j));
                    sec.abilitaImpCarico = boolOf(wistan, numbered("AbilitaImpCaricoSez%d", j));
                    sec.impedenzaCarico = intOf(wistan, numbered("ImpedenzaCaricoSez%d", j));
                }
                c.wistan = p;
            }
            break;
        case 13:
            if (find(modem, c.idScheda))
                c.modem = ModemParams{intOf(modem, "Canalizzazione")};
            break;
        case 17:
        case 28:
        case 41:
            if (find(tumbek, c.idScheda)) {
                TumbekParams p;
                p.enableFilter50Hz = intOf(tumbek, "EnableFilter50Hz");
                p.numIngresso = intOf(tumbek, "NUMINGRESSO");
                p.tipoStato = intOf(tumbek, "TIPOSTATO");
                p.statoRiposoStato = intOf(tumbek, "STATORIPOSO_STATO");
                p.statoRiposoImpulso = intOf(tumbek, "STATORIPOSO_IMPULSO");
                p.durataMinimaImpulso = intOf(tumbek, "DURATAMINIMAIMPULSO");
                p.contactCheck = intOf(tumbek, "CONTACTCHECK");
                c.tumbek = p;
            }
            break;
        default:
            break;
        }
        in.cards.push_back(std::move(c));
    }
    return in;
}

} // namespace dbpush
