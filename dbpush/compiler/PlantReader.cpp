#include "dbpush/compiler/PlantReader.h"

#include "dbpush/compiler/PlantProblems.h"

#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CEquipaggiamento.h"
#include "dbpush/tables/CParametriIdentificazione.h"
#include "dbpush/tables/PlantRow.h"

#include "plant/PointKinds.h"
#include "platform/core/Error.h"
#include "schema/Definition.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace dbpush {
namespace {

using platform::db::Statement;

std::string numbered(const char *format, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// The columns format with 1..last, for a column list.
std::vector<std::string> numberedColumns(const char *format, int last)
{
    std::vector<std::string> columns;
    for (int n = 1; n <= last; ++n)
        columns.push_back(numbered(format, n));
    return columns;
}

// SELECT of the named columns of a table, the tail (WHERE ...) appended.
std::string selectOf(const char *table, std::initializer_list<std::vector<std::string>> groups,
                     const char *tail = "")
{
    std::string list;
    for (const std::vector<std::string> &group : groups)
        for (const std::string &column : group)
            list += (list.empty() ? "[" : ", [") + column + "]";
    return "SELECT " + list + " FROM " + table + tail;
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
    const PlantRow row(s);
    if (!s.step())
        return std::nullopt;
    return row.text("COD_PROD");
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
    const PlantRow row(s);
    return s.step() ? row.integer("NumCelle") : 1;
}

std::vector<std::int32_t> PlantReader::marluxPointIds()
{
    std::vector<std::int32_t> ids;
    const auto read = [&](const plant::PointKind &kind, const char *detail) {
        Statement s = m_db.prepare("SELECT P." + platform::db::quoteName(kind.keyColumn) +
                                   " FROM " + platform::db::quoteName(kind.table) +
                                   " AS P JOIN " + platform::db::quoteName(detail) +
                                   " AS X ON X.ID_PT = P.ID");
        while (s.step())
            if (const std::optional<long long> id = s.integerColumn(0))
                ids.push_back(static_cast<std::int32_t>(*id));
    };
    for (const plant::PointKind &kind : plant::kPointKinds)
        for (const char *detail : kind.detailTablesOf(plant::Source::Marlux))
            read(kind, detail);
    // No editor makes a Marlux integrated total, so the catalogue lists no such source; the
    // Marlux card still carries those a plant holds (a rebuilt or converted one), and each needs
    // its number like the other Marlux points.
    read(*plant::FindPointKind(plant::code::IntegratedTotal), "MARLUX_M_IT");
    return ids;
}

std::vector<IecAddrRow> PlantReader::iecAddrRows()
{
    // Row order breaks ties between repeated (ID_PT, CENTRO) rows: the later one wins. The
    // rows are read in table order and sorted here: walking the (ID_PT, CENTRO) index costs a
    // look-up of each row in the table, more than the sort. Where a key is not an integer the
    // database's own order of values is taken instead.
    const auto read = [this](const char *order, std::vector<IecAddrRow> &rows,
                             std::vector<std::pair<long long, long long>> *keys) {
        Statement s = m_db.prepare("SELECT CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX, ID_PT, TREAT, "
                                   "DATASET_ID, INVERT, rowid FROM IEC_ADDR_LIST ORDER BY " +
                                   std::string(order));
        // The largest table of a plant: its columns are taken by their place in the list above.
        const auto integer = [&s](int at) {
            const std::optional<long long> v = s.integerColumn(at);
            return static_cast<int>(v ? *v : RoundedInteger(s.column(at)));
        };
        while (s.step()) {
            if (keys) {
                const std::optional<long long> idPt = s.integerColumn(4);
                const std::optional<long long> centro = s.integerColumn(0);
                if (!idPt || !centro)
                    return false;
                keys->emplace_back(*idPt, *centro);
            }
            IecAddrRow &r = rows.emplace_back();
            r.centro = integer(0);
            r.iecAddr = integer(1);
            r.commAddr = integer(2);
            r.automIndx = integer(3);
            r.idPt = integer(4);
            r.treat = integer(5);
            r.datasetId = integer(6);
            if (const std::optional<long long> invert = s.integerColumn(7)) {
                r.invert = *invert != 0;
            } else {
                const platform::db::Value v = s.column(7);
                r.invert = !v.isNull() && v.toBool();
            }
            r.rowid = s.column(8).toInt();
        }
        return true;
    };

    std::vector<IecAddrRow> rows;
    std::vector<std::pair<long long, long long>> keys;
    // Room for all rows at once: growing a vector of this size costs more than the count.
    const auto count = static_cast<std::size_t>(
        std::max<long long>(0, m_db.scalar("SELECT count(*) FROM IEC_ADDR_LIST").toInt()));
    rows.reserve(count);
    keys.reserve(count);
    if (!read("rowid", rows, &keys)) {
        rows.clear();
        read("ID_PT, CENTRO, rowid", rows, nullptr);
        return rows;
    }
    if (std::is_sorted(keys.begin(), keys.end()))
        return rows;
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable: equal keys keep their rowid order.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<IecAddrRow> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order)
        sorted.push_back(rows[i]);
    return sorted;
}

std::vector<DatasetRow> PlantReader::datasetRows()
{
    std::vector<DatasetRow> rows;
    Statement s = m_db.prepare("SELECT ID, TYPE, INDX, PRIORITY, DATASETTIME FROM DATASET_LIST");
    const PlantRow row(s);
    while (s.step())
        rows.push_back({row.integer("ID"), row.integer("TYPE"), row.integer("INDX"),
                        row.integer("PRIORITY"), row.integer("DATASETTIME")});
    return rows;
}

ConfigurationStampData PlantReader::configurationStamp()
{
    ConfigurationStampData d;
    Statement s = m_db.prepare("SELECT CSV_Anno, CSV_Mese, CSV_Giorno, CSV_Ora, CSV_Minuti, "
                               "CSV_Secondi, CSV_Name FROM Parametri_Generali");
    const PlantRow row(s);
    if (!s.step())
        return d;
    d.anno = row.integer("CSV_Anno");
    d.mese = row.integer("CSV_Mese");
    d.giorno = row.integer("CSV_Giorno");
    d.ora = row.integer("CSV_Ora");
    d.minuti = row.integer("CSV_Minuti");
    d.secondi = row.integer("CSV_Secondi");
    d.csvName = row.text("CSV_Name");
    return d;
}

GeneralParametersData PlantReader::generalParameters()
{
    GeneralParametersData g;
    std::vector<std::string> structAddr(kStructAddrColumns.begin(), kStructAddrColumns.end());
    Statement s =
        m_db.prepare(selectOf("PARAMETRI_GENERALI", {{"Scada_locale",
                                                      "TREND_SCADA",
                                                      "NumCelle",
                                                      "IndirizzoIP_Server",
                                                      "IndirizzoIP_ServerStampa",
                                                      "IndirizzoIP_ScadaLoc",
                                                      "stampante_presente",
                                                      "Tipo_stampante",
                                                      "Colonne_Stampa",
                                                      "Rid_LAN",
                                                      "Freq_rete",
                                                      "Sincr_orario",
                                                      "GPS_TYPE",
                                                      "Fuso_Orario",
                                                      "InvioCiclicoMisure",
                                                      "TmCiclicoMisure",
                                                      "SNPT_ADDR",
                                                      "SNPT_PER",
                                                      "NO_LOCAL_SNTP",
                                                      "PTPV2_ETH1",
                                                      "PTPV2_ETH2",
                                                      "PTPV2_VLAN1",
                                                      "PTPV2_VLAN2",
                                                      "PTPV2_TMORX",
                                                      "PTPV2_MAXPPS",
                                                      "PTPV2_POLLTMO",
                                                      "Sync_lose_int",
                                                      "TmoDeselect",
                                                      "TIPO_IDENTIFICAZIONE",
                                                      "InitSpont"},
                                                     numberedColumns("USER%d", 3),
                                                     numberedColumns("PWD_USER%d", 3),
                                                     numberedColumns("PRIV_NORM_USER%d", 3),
                                                     structAddr}));
    const PlantRow row(s);
    if (!s.step())
        return g;
    g.scadaLocale = row.integer("Scada_locale");
    g.trendScada = row.integer("TREND_SCADA");
    g.numCelle = row.integer("NumCelle");
    g.ipServer = row.text("IndirizzoIP_Server");
    g.ipServerStampa = row.text("IndirizzoIP_ServerStampa");
    g.ipScadaLoc = row.text("IndirizzoIP_ScadaLoc");
    g.stampantePresente = row.flag("stampante_presente");
    g.tipoStampante = row.integer("Tipo_stampante");
    g.colonneStampa = row.integer("Colonne_Stampa");
    g.ridLan = row.flag("Rid_LAN");
    g.freqRete = row.integer("Freq_rete");
    g.sincrOrario = row.integer("Sincr_orario");
    g.gpsType = row.integer("GPS_TYPE");
    g.fusoOrario = row.real("Fuso_Orario");
    g.invioCiclicoMisure = row.flag("InvioCiclicoMisure");
    g.tmCiclicoMisure = row.integer("TmCiclicoMisure");
    g.snptAddr = row.text("SNPT_ADDR");
    g.snptPer = row.integer("SNPT_PER");
    g.noLocalSntp = row.integer("NO_LOCAL_SNTP");
    g.ptpv2Eth1 = row.flag("PTPV2_ETH1");
    g.ptpv2Eth2 = row.flag("PTPV2_ETH2");
    g.ptpv2Vlan1 = row.integer("PTPV2_VLAN1");
    g.ptpv2Vlan2 = row.integer("PTPV2_VLAN2");
    g.ptpv2TmoRx = row.integer("PTPV2_TMORX");
    g.ptpv2MaxPps = row.integer("PTPV2_MAXPPS");
    g.ptpv2PollTmo = row.integer("PTPV2_POLLTMO");
    for (int u = 1; u <= 3; ++u) {
        UserAccount &a = g.users[static_cast<std::size_t>(u - 1)];
        a.name = row.text(numbered("USER%d", u));
        a.password = row.text(numbered("PWD_USER%d", u));
        a.privNorm = row.integer(numbered("PRIV_NORM_USER%d", u));
    }
    for (std::size_t i = 0; i < 28; ++i)
        g.structAddr[i] = row.integer(kStructAddrColumns[i]);
    g.syncLoseInt = row.integer("Sync_lose_int");
    g.tmoDeselect = row.integer("TmoDeselect");
    g.tipoIdentificazione = row.integer("TIPO_IDENTIFICAZIONE");
    g.initSpont = row.flag("InitSpont");
    return g;
}

ComunicationsData PlantReader::comunications()
{
    ComunicationsData c;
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
    std::vector<std::string> ports;
    for (std::size_t cpu = 0; cpu < 2; ++cpu) {
        for (std::size_t p = 0; p < 6; ++p)
            if (kAddress[cpu][p])
                ports.insert(ports.end(), {kAddress[cpu][p], kMask[cpu][p]});
        for (std::size_t p = 0; p < 2; ++p)
            ports.insert(ports.end(), {kGateway[cpu][p], kAssigned[cpu][p]});
    }
    Statement s = m_db.prepare(selectOf(
        "COMUNICATIONS",
        {{"LocalScada", "Automazione", "VelocitàGPS", "BitDatiGPS", "ParitàGPS", "BitStopGPS",
          "VelocitàStp", "BitDatiStp", "ParitàStp", "BitStopStp", "ControlloFlussoStp"},
         ports}));
    const PlantRow row(s);
    if (!s.step())
        return c;
    for (std::size_t cpu = 0; cpu < 2; ++cpu) {
        for (std::size_t p = 0; p < 6; ++p) {
            if (!kAddress[cpu][p])
                continue;
            c.address[cpu][p] = row.text(kAddress[cpu][p]);
            c.mask[cpu][p] = row.text(kMask[cpu][p]);
        }
        for (std::size_t p = 0; p < 2; ++p) {
            c.gateway[cpu][p] = row.text(kGateway[cpu][p]);
            c.assigned[cpu][p] = row.flag(kAssigned[cpu][p]);
        }
    }
    return c;
}

std::vector<ZoneRow> PlantReader::zones(const CompileMaps &maps, PlantProblems &problems)
{
    std::vector<ZoneRow> out;
    // The point of an automation index: the first IEC_ADDR_LIST row that carries it, when that
    // row is the centre-0, untagged row of a point of the zone's kind.
    Statement pointOf = m_db.prepare("SELECT ID_PT FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ?");
    const PlantRow pointOfRow(pointOf);
    Statement command = m_db.prepare(
        "SELECT 1 FROM IEC_ADDR_LIST AS A, SINGLECOMMAND AS B WHERE A.ID_PT = B.INDICESC AND "
        "A.CENTRO = 0 AND WTT = False AND AUTOM_INDX = ? AND TIPOPUNTO = 10");
    Statement single = m_db.prepare(
        "SELECT 1 FROM IEC_ADDR_LIST AS A, SINGLEPOINTINFORMATION AS B WHERE A.ID_PT = "
        "B.INDICESPI AND A.CENTRO = 0 AND WTT = False AND AUTOM_INDX = ?");
    const auto found = [](Statement &s, int automIndex) {
        s.reset();
        s.bind(1, automIndex);
        return s.step();
    };
    const auto numberOf = [&](int automIndex) {
        if (!found(pointOf, automIndex))
            return 0;
        const int id = pointOfRow.integer("ID_PT");
        return id == 0 ? 0 : maps.pointNumberOf(id);
    };
    Statement s = m_db.prepare("SELECT ZONA, ID_TC, ID_TS FROM ZONE");
    const PlantRow row(s);
    while (s.step()) {
        ZoneRow z;
        z.zona = row.integer("ZONA");
        int c = row.integer("ID_TC");
        int p = row.integer("ID_TS");
        char text[160];
        if (c != 0) {
            if (found(command, c)) {
                c = numberOf(c);
            } else {
                std::snprintf(text, sizeof text,
                              "Automation Index %d doesn't correspond to a %s\r\n", c,
                              "Single Command");
                problems.message(text);
            }
        }
        if (p != 0) {
            if (found(single, p)) {
                p = numberOf(p);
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
        const PlantRow row(s);
        while (s.step()) {
            RemoteAddressesRow r;
            r.centrBind = row.integer("CENTR_BIND");
            for (int i = 4; i <= 10; ++i)
                r.remIpAddr4to10[static_cast<std::size_t>(i - 4)] =
                    row.text(numbered("REM_IP_ADDR_%d", i));
            r.tmoTcf = row.integer("TMO_TCF");
            r.commAddr = row.integer("COMM_ADDR");
            in.remoteAddresses.push_back(std::move(r));
        }
    }
    {
        Statement s = m_db.prepare(kPortLoginSql);
        const PlantRow row(s);
        while (s.step()) {
            PortLoginRow r;
            r.port = row.integer("PORT");
            r.centrBind = row.integer("CENTR_BIND");
            r.login = row.text("LOGIN");
            r.pwd = row.text("PWD");
            r.cpuSlaveOpen = row.integer("CPU_SLAVE_OPEN") != 0;
            r.gprs = row.integer("GPRS") != 0;
            in.portLogins.push_back(std::move(r));
        }
    }
    {
        Statement s = m_db.prepare(
            "SELECT Centro, EOI, SELECT_RESP, EXECUTE_RESP, TIME_SYNC_RESP, TIME_STAMP_CP56, "
            "BCKGRND_SCAN, SCAN_TIME, NOT_TAG_EVENT, ALLOW_SYNC, ALLOW_RESET, "
            "TimeTaggedCommValidity, BufferReportDelay FROM CONF_PROC");
        Statement standby = m_db.prepare("SELECT STANDBY_PROT FROM PARMS_104_GPRS WHERE PORT = ?");
        const PlantRow row(s), standbyRow(standby);
        while (s.step()) {
            ConfProcRow r;
            r.centro = row.integer("Centro");
            r.eoi = row.integer("EOI");
            r.selectResp = row.integer("SELECT_RESP");
            r.executeResp = row.integer("EXECUTE_RESP");
            r.timeSyncResp = row.integer("TIME_SYNC_RESP");
            r.timeStampCp56 = row.flag("TIME_STAMP_CP56");
            r.bckgrndScan = row.flag("BCKGRND_SCAN");
            r.scanTime = row.integer("SCAN_TIME");
            r.notTagEvent = row.flag("NOT_TAG_EVENT");
            r.allowSync = row.flag("ALLOW_SYNC");
            r.allowReset = row.flag("ALLOW_RESET");
            r.timeTaggedCommValidity = row.integer("TimeTaggedCommValidity");
            r.bufferReportDelay = row.integer("BufferReportDelay");
            standby.reset();
            standby.bind(1, r.centro - 1);
            r.standbyProt = standby.step() && standbyRow.flag("STANDBY_PROT");
            in.confProc.push_back(r);
        }
    }
    {
        Statement s =
            m_db.prepare(selectOf("PARMS_BIND_CENT", {{"CENTR_BIND", "ROUTING_USED"},
                                                      numberedColumns("ORIG_ADDR_%d", 10)}));
        const PlantRow row(s);
        while (s.step()) {
            BindCentRow r;
            r.centrBind = row.integer("CENTR_BIND");
            r.routingUsed = row.flag("ROUTING_USED");
            for (int i = 1; i <= 10; ++i)
                r.origAddr[static_cast<std::size_t>(i - 1)] =
                    row.integer(numbered("ORIG_ADDR_%d", i));
            in.bindCent.push_back(r);
        }
    }
    {
        Statement s =
            m_db.prepare("SELECT B.CENTR_BIND AS CENTR_BIND, A.CAUSE_LEN AS CAUSE_LEN "
                         "FROM PARMS_BIND_CENT B, PARMS_101 A WHERE B.ID_PROT = A.ID_PROT");
        const PlantRow row(s);
        while (s.step())
            in.causeLength101.push_back({row.integer("CENTR_BIND"), row.integer("CAUSE_LEN") == 2});
    }
    {
        Statement s =
            m_db.prepare("SELECT B.CENTR_BIND AS CENTR_BIND, A.ORIG_ADD_USED AS ORIG_ADD_USED "
                         "FROM PARMS_BIND_CENT B, PARMS_104 A WHERE B.ID_PROT = A.ID_PROT");
        const PlantRow row(s);
        while (s.step())
            in.origAddrUsed104.push_back({row.integer("CENTR_BIND"), row.flag("ORIG_ADD_USED")});
    }
    {
        Statement s = m_db.prepare(
            "SELECT A.ACK_E5_USE AS ACK_E5_USE, B.CENTR_BIND AS CENTR_BIND FROM PARMS_101 AS A, "
            "PARMS_BIND_CENT AS B WHERE A.ID_PROT = B.ID_PROT");
        const PlantRow row(s);
        while (s.step())
            in.ackE5.push_back({row.integer("ACK_E5_USE"), row.integer("CENTR_BIND")});
    }
    in.zones = zones(maps, problems);
    {
        Statement s = m_db.prepare("SELECT ETH_PORT, TYPE, DST, GTW, MSK FROM ETH_ROUTE");
        const PlantRow row(s);
        while (s.step())
            in.ethRoutes.push_back({row.integer("ETH_PORT"), row.integer("TYPE"), row.text("DST"),
                                    row.text("GTW"), row.text("MSK")});
    }
    {
        Statement s = m_db.prepare("SELECT Interframe, OverWriteEnable, LenOfSection, "
                                   "LenOfSegment FROM FILETRANSFER_GENPARMS");
        const PlantRow row(s);
        if (s.step()) {
            FileTransferGeneralData f;
            f.interframe = row.integer("Interframe");
            f.overWriteEnable = row.flag("OverWriteEnable");
            f.lenOfSection = row.integer("LenOfSection");
            f.lenOfSegment = row.integer("LenOfSegment");
            in.fileTransferGeneral = f;
        }
    }
    {
        Statement s = m_db.prepare(
            "SELECT Center, CATrasparent, IecStartTrasparent, IecEndTrasparent, RARTrasparent, "
            "CA_RCE, IecStartRCE, IecEndRCE, MaxEvents, TmoPostTrigger, TmoMaxReg, RARRCE, "
            "CA_RCE_Elkan, IecStartRCEElkan, IecEndRCEElkan, RARRCEElkan FROM FILETRANSFER_PARMS");
        const PlantRow row(s);
        while (s.step()) {
            FileTransferCentreRow r;
            r.center = row.integer("Center");
            r.caTrasparent = row.integer("CATrasparent");
            r.iecStartTrasparent = row.integer("IecStartTrasparent");
            r.iecEndTrasparent = row.integer("IecEndTrasparent");
            r.rarTrasparent = row.flag("RARTrasparent");
            r.caRce = row.integer("CA_RCE");
            r.iecStartRce = row.integer("IecStartRCE");
            r.iecEndRce = row.integer("IecEndRCE");
            r.maxEvents = row.integer("MaxEvents");
            r.tmoPostTrigger = row.integer("TmoPostTrigger");
            r.tmoMaxReg = row.integer("TmoMaxReg");
            r.rarRce = row.flag("RARRCE");
            r.caRceElkan = row.integer("CA_RCE_Elkan");
            r.iecStartRceElkan = row.integer("IecStartRCEElkan");
            r.iecEndRceElkan = row.integer("IecEndRCEElkan");
            r.rarRceElkan = row.flag("RARRCEElkan");
            in.fileTransferCentres.push_back(r);
        }
    }
    auto centrePoints = [&](const char *column, std::vector<CentrePointRow> &out) {
        Statement s = m_db.prepare(
            std::string("SELECT B.INDICESPI AS INDICESPI, A.Center AS Center FROM "
                        "FILETRANSFER_PARMS AS A, SINGLEPOINTINFORMATION AS B WHERE A.") +
            column + " = B.ID");
        const PlantRow row(s);
        while (s.step())
            out.push_back({row.integer("Center"), static_cast<std::uint32_t>(maps.pointNumberOf(
                                                      row.integer("INDICESPI")))});
    };
    centrePoints("ID_PT_ComTrade", in.comtradePoints);
    centrePoints("ID_PT_FileReady", in.fileReadyPoints);
    {
        Statement s = m_db.prepare(
            "SELECT B.INDICESPI AS INDICESPI FROM DIGITALEDIAGNOSTICA AS A, "
            "SINGLEPOINTINFORMATION AS B WHERE A.INDICESPI = B.ID AND A.TIPOGUASTO = ?");
        const PlantRow row(s);
        // Bytes 0-3, 4-7, 8-11 of group g hold the codes 507, 509 and 508 + 3g.
        static constexpr int kCodeOffset[3] = {0, 2, 1};
        for (int g = 0; g < 8; ++g) {
            for (std::size_t i = 0; i < 3; ++i) {
                s.reset();
                s.bind(1, 507 + 3 * g + kCodeOffset[i]);
                if (s.step())
                    in.diagnosticGroups[static_cast<std::size_t>(g)][i] =
                        static_cast<std::uint32_t>(maps.pointNumberOf(row.integer("INDICESPI")));
            }
        }
    }
    in.iecAddrRows = maps.highestPointNumber();
    in.datasetCount = maps.DatasetMap.size();
    return in;
}

std::optional<FaultRecorderRangeData> PlantReader::faultRecorderRange()
{
    Statement s = m_db.prepare(
        "SELECT FAULT_REC_INDEX_START, FAULT_REC_INDEX_END FROM FileTransfer_GenParms");
    const PlantRow row(s);
    if (!s.step())
        return std::nullopt;
    return FaultRecorderRangeData{row.integer("FAULT_REC_INDEX_START"),
                                  row.integer("FAULT_REC_INDEX_END")};
}

LineRecordsInput PlantReader::lineRecords()
{
    LineRecordsInput in;
    const std::vector<std::string> kTimerColumns = {"T0", "T1", "T2", "T3", "K", "W"};
    auto timers = [](const PlantRow &row) {
        return IecTimers{row.integer("T0"), row.integer("T1"), row.integer("T2"),
                         row.integer("T3"), row.integer("K"),  row.integer("W")};
    };
    {
        Statement s = m_db.prepare(selectOf("COMP_PROT104GPRS", {{"PORT",
                                                                  "CENTR_BIND",
                                                                  "COM_ADDR_LEN",
                                                                  "OBJ_ADDR_LEN",
                                                                  "ORIG_ADD_USED",
                                                                  "REM_IP_ADDR_1",
                                                                  "STNDBY_IP_ADDR",
                                                                  "IP_REM_1_ASSIGNED",
                                                                  "IP_STDBY_ASSIGNED",
                                                                  "STANDBY_PROT",
                                                                  "COMM_ADDR",
                                                                  "MODEM_CONN_STR",
                                                                  "MODEM_INIT_STR",
                                                                  "MODEM_HNG_UP_STR",
                                                                  "ASYN_MASK_MAP",
                                                                  "LCP_MASK",
                                                                  "IPCP_MASK",
                                                                  "BAUD",
                                                                  "DATA",
                                                                  "PARITY",
                                                                  "STOP"},
                                                                 kTimerColumns}));
        const PlantRow row(s);
        while (s.step()) {
            Line104Gprs l;
            l.port = row.integer("PORT");
            if (!row.value("CENTR_BIND").isNull())
                l.centrBind = row.integer("CENTR_BIND");
            l.comAddrLen = row.integer("COM_ADDR_LEN");
            l.objAddrLen = row.integer("OBJ_ADDR_LEN");
            l.origAddUsed = row.flag("ORIG_ADD_USED");
            l.remIpAddr1 = row.text("REM_IP_ADDR_1");
            l.stndbyIpAddr = row.text("STNDBY_IP_ADDR");
            l.ipRem1Assigned = row.flag("IP_REM_1_ASSIGNED");
            l.ipStdbyAssigned = row.flag("IP_STDBY_ASSIGNED");
            l.standbyProt = row.flag("STANDBY_PROT");
            l.commAddr = row.integer("COMM_ADDR");
            l.timers = timers(row);
            l.modemConnStr = row.text("MODEM_CONN_STR");
            l.modemInitStr = row.text("MODEM_INIT_STR");
            l.modemHngUpStr = row.text("MODEM_HNG_UP_STR");
            l.asynMaskMap = row.integer("ASYN_MASK_MAP");
            l.lcpMask = row.integer("LCP_MASK");
            l.ipcpMask = row.integer("IPCP_MASK");
            l.baud = row.integer("BAUD");
            l.data = row.integer("DATA");
            l.parity = row.integer("PARITY");
            l.stop = row.integer("STOP");
            in.gprs.push_back(std::move(l));
        }
    }
    {
        // The query as this program defines it, not as the plant holds it: a plant saved before
        // leased lines were compiled keeps a text that takes its dial-up lines only, until
        // dbupgrade re-creates it, and its leased lines would reach no centre record.
        const std::string comProt101s = "(" + schema::findView("COMP_PROT101S")->select + ")";
        Statement s = m_db.prepare(selectOf(comProt101s.c_str(), {{"PORT",
                                                                   "LINK_PROT",
                                                                   "LINK_ADDR_LEN",
                                                                   "LINK_ADDR",
                                                                   "OBJ_ADDR_LEN",
                                                                   "COM_ADDR_ASDU",
                                                                   "COM_ADDR_LEN",
                                                                   "PREAM",
                                                                   "LINE_TYPE",
                                                                   "TMO_RETRY_SPONT",
                                                                   "NUM_RETRY_SPONT",
                                                                   "MODEM_INIT_STR",
                                                                   "MODEM_DIAL_STR",
                                                                   "HANG_MODEM",
                                                                   "TMO_SPONT_CALL",
                                                                   "TMO_HANGH_UP",
                                                                   "ABIL_PROC_SIC",
                                                                   "PASSWD_PROC_SIC",
                                                                   "BAUD",
                                                                   "PARITY",
                                                                   "STOP",
                                                                   "N_RETRY",
                                                                   "TX_TOUT",
                                                                   "FIX_CARR",
                                                                   "RTS_TX",
                                                                   "TX_RTS"},
                                                                  numberedColumns("NUMTEL%d", 3)}));
        const PlantRow row(s);
        while (s.step()) {
            Line101Slave l;
            l.port = row.integer("PORT");
            l.linkProt = row.integer("LINK_PROT");
            l.linkAddrLen = row.integer("LINK_ADDR_LEN");
            l.linkAddr = row.integer("LINK_ADDR");
            l.objAddrLen = row.integer("OBJ_ADDR_LEN");
            l.comAddrAsdu = row.integer("COM_ADDR_ASDU");
            l.comAddrLen = row.integer("COM_ADDR_LEN");
            l.pream = row.integer("PREAM") != 0;
            l.lineType = row.integer("LINE_TYPE");
            for (int i = 1; i <= 3; ++i)
                l.numTel[static_cast<std::size_t>(i - 1)] = row.text(numbered("NUMTEL%d", i));
            l.tmoRetrySpont = row.integer("TMO_RETRY_SPONT");
            l.numRetrySpont = row.integer("NUM_RETRY_SPONT");
            l.modemInitStr = row.text("MODEM_INIT_STR");
            l.modemDialStr = row.text("MODEM_DIAL_STR");
            l.hangModem = row.integer("HANG_MODEM");
            l.tmoSpontCall = row.integer("TMO_SPONT_CALL");
            l.tmoHangUp = row.integer("TMO_HANGH_UP");
            l.abilProcSic = row.flag("ABIL_PROC_SIC");
            l.passwdProcSic = row.text("PASSWD_PROC_SIC");
            l.baud = row.integer("BAUD");
            l.parity = row.integer("PARITY");
            l.stop = row.integer("STOP");
            l.nRetry = row.integer("N_RETRY");
            l.txTout = row.integer("TX_TOUT");
            l.fixCarr = row.integer("FIX_CARR") != 0;
            l.rtsTx = row.integer("RTS_TX");
            l.txRts = row.integer("TX_RTS");
            in.slave101.push_back(std::move(l));
        }
    }
    {
        Statement s = m_db.prepare(
            selectOf("COMP_PROT104S", {{"CENTR_BIND", "PORT", "COM_ADDR_LEN", "OBJ_ADDR_LEN",
                                        "COMM_ADDR", "BAUD", "PARITY", "STOP"},
                                       numberedColumns("REM_IP_ADDR_%d", 3),
                                       kTimerColumns}));
        const PlantRow row(s);
        while (s.step()) {
            Line104Slave l;
            l.centrBind = row.integer("CENTR_BIND");
            l.port = row.integer("PORT");
            l.comAddrLen = row.integer("COM_ADDR_LEN");
            l.objAddrLen = row.integer("OBJ_ADDR_LEN");
            for (int i = 1; i <= 3; ++i)
                l.remIpAddr[static_cast<std::size_t>(i - 1)] =
                    row.text(numbered("REM_IP_ADDR_%d", i));
            l.commAddr = row.integer("COMM_ADDR");
            l.timers = timers(row);
            l.baud = row.integer("BAUD");
            l.parity = row.integer("PARITY");
            l.stop = row.integer("STOP");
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

CellRecordInput PlantReader::cellRecordInput(const CConfigHWCella &cell,
                                             std::span<const CEquipaggiamento> cards,
                                             const std::map<int, int> &boardPositions)
{
    CellRecordInput in;
    in.cell.indiceCella = cell.m_IndiceCella;
    {
        Statement s = m_db.prepare("SELECT Rtu_type, ProtVers FROM PARAMETRI_GENERALI");
        const PlantRow row(s);
        if (s.step()) {
            in.rtuType = row.integer("Rtu_type");
            in.protVers = row.integer("ProtVers");
        }
    }
    in.cell.indirizzoIpCella = cell.m_IndirizzoIPCella;
    in.cell.sincronismoGps = cell.m_SincronismoGPS;
    in.cell.cpuRidondata = cell.m_CPU_ridondata;
    in.cell.alimentazioneRidondata = cell.m_Alimentazione_ridondata;
    in.cell.usPresente = cell.m_US_Presente;
    in.cell.tipoRidndanzaAlim = cell.m_TipoRidndanzaAlim;
    in.cell.timeoutScambioCpu = cell.m_TimeoutScambioCPU;
    Statement rostig = m_db.prepare(selectOf("ParametriScheda_GruppoRostig",
                                             {{"Espansione_16OAI_presente", "EnableFilter50Hz"},
                                              numberedColumns("NumIngresso%d", 2),
                                              numberedColumns("TipoStato%d", 2),
                                              numberedColumns("StatoRiposo_stato%d", 2),
                                              numberedColumns("StatoRiposo_impulso%d", 2),
                                              numberedColumns("DurataMinimaImpulso%d", 2)},
                                             " WHERE Id_scheda = ?"));
    Statement velmar =
        m_db.prepare("SELECT AbilitaImpCarico, ImpedenzaCarico FROM ParametriScheda_GruppoVelmar "
                     "WHERE Id_scheda = ?");
    Statement wistan = m_db.prepare(selectOf("ParametriScheda_GruppoWistan",
                                             {numberedColumns("TipoPilotaggioSez%d", 8),
                                              numberedColumns("AbilitaImpCaricoSez%d", 8),
                                              numberedColumns("ImpedenzaCaricoSez%d", 8)},
                                             " WHERE Id_scheda = ?"));
    Statement modem =
        m_db.prepare("SELECT Canalizzazione FROM ParametriScheda_GruppoMODEM WHERE Id_scheda = ?");
    Statement tumbek = m_db.prepare(
        "SELECT EnableFilter50Hz, NUMINGRESSO, TIPOSTATO, STATORIPOSO_STATO, STATORIPOSO_IMPULSO, "
        "DURATAMINIMAIMPULSO, CONTACTCHECK FROM PARAMETRISCHEDA_GRUPPOTumbek WHERE ID_SCHEDA = ?");
    const PlantRow rostigRow(rostig), velmarRow(velmar), wistanRow(wistan), modemRow(modem),
        tumbekRow(tumbek);
    auto find = [](Statement &s, int id) {
        s.reset();
        s.bind(1, id);
        return s.step();
    };
    for (const CEquipaggiamento &card : cards) {
        CardData c;
        c.idScheda = card.m_Id_scheda;
        c.indiceSubtelaio = card.m_IndiceSubtelaio;
        c.postoCarta = card.m_PostoCarta;
        c.idTipoScheda = card.m_idTipoScheda;
        const auto blob = boardPositions.find(c.indiceSubtelaio * 100 + c.postoCarta);
        if (blob != boardPositions.end())
            c.boardBlob = blob->second;
        switch (c.idTipoScheda) {
        case 6:
            if (find(rostig, c.idScheda)) {
                RostigParams p;
                p.espansioneMorvetPresente = rostigRow.integer("Espansione_16OAI_presente");
                p.enableFilter50Hz = rostigRow.flag("EnableFilter50Hz");
                for (int gi = 1; gi <= 2; ++gi) {
                    RostigGroup &g = p.groups[static_cast<std::size_t>(gi - 1)];
                    g.numIngresso = rostigRow.integer(numbered("NumIngresso%d", gi));
                    g.tipoStato = rostigRow.integer(numbered("TipoStato%d", gi));
                    g.statoRiposoStato = rostigRow.integer(numbered("StatoRiposo_stato%d", gi));
                    g.statoRiposoImpulso = rostigRow.integer(numbered("StatoRiposo_impulso%d", gi));
                    g.durataMinimaImpulso =
                        rostigRow.integer(numbered("DurataMinimaImpulso%d", gi));
                }
                c.rostig = p;
            }
            break;
        case 8:
        case 15:
        case 16:
            if (find(velmar, c.idScheda))
                c.velmar = VelmarParams{velmarRow.flag("AbilitaImpCarico"),
                                        velmarRow.integer("ImpedenzaCarico")};
            break;
        case 9:
            if (find(wistan, c.idScheda)) {
                WistanParams p;
                for (int j = 1; j <= 8; ++j) {
                    WistanSection &sec = p.sections[static_cast<std::size_t>(j - 1)];
                    sec.tipoPilotaggio = wistanRow.integer(numbered("TipoPilotaggioSez%d", j));
                    sec.abilitaImpCarico = wistanRow.flag(numbered("AbilitaImpCaricoSez%d", j));
                    sec.impedenzaCarico = wistanRow.integer(numbered("ImpedenzaCaricoSez%d", j));
                }
                c.wistan = p;
            }
            break;
        case 13:
            if (find(modem, c.idScheda))
                c.modem = ModemParams{modemRow.integer("Canalizzazione")};
            break;
        case 17:
        case 28:
        case 41:
            if (find(tumbek, c.idScheda)) {
                TumbekParams p;
                p.enableFilter50Hz = tumbekRow.integer("EnableFilter50Hz");
                p.numIngresso = tumbekRow.integer("NUMINGRESSO");
                p.tipoStato = tumbekRow.integer("TIPOSTATO");
                p.statoRiposoStato = tumbekRow.integer("STATORIPOSO_STATO");
                p.statoRiposoImpulso = tumbekRow.integer("STATORIPOSO_IMPULSO");
                p.durataMinimaImpulso = tumbekRow.integer("DURATAMINIMAIMPULSO");
                p.contactCheck = tumbekRow.integer("CONTACTCHECK");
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
