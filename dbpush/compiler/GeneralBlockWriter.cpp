#include "dbpush/compiler/GeneralBlockWriter.h"

#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"
#include "platform/text/NumberText.h"


#include <cmath>
#include <cstdlib>
#include <string>

namespace dbpush {
namespace {

constexpr int kMaxRoutesPerInterface = 10;

std::uint8_t low8(int v)
{
    return static_cast<std::uint8_t>(v & 0xFF);
}

std::uint16_t low16(int v)
{
    return static_cast<std::uint16_t>(v & 0xFFFF);
}

std::uint32_t u32(int v)
{
    return static_cast<std::uint32_t>(v);
}

std::string rowOf(const char *column, long long value)
{
    return std::string("row with ") + column + " = " + std::to_string(value);
}

} // namespace

CsvStamp GeneralBlockWriter::FillConfigurationStamp(const ConfigurationStampData &s)
{
    CsvStamp out;
    out.name = s.csvName;
    if (s.giorno != 0) {
        out.year = s.anno;
        out.month = s.mese;
        out.day = s.giorno;
        out.hour = s.ora;
        out.minute = s.minuti;
        out.second = s.secondi;
    }
    m_fields.stamp = {low8(out.hour), low8(out.minute), low8(out.second), low8(out.day),
                      low8(out.month), low16(out.year >= 2000 ? out.year : out.year + 2000)};
    return out;
}

void GeneralBlockWriter::FillIdentification(const IdentificationData &id,
                                            const std::string &imageFileName)
{
    static constexpr const char *kTable = "ParametriGenerali_Identificazione";
    if (id.rtuType == 1)
        m_fields.rtuKind = "VRNOVOLQ";
    else if (id.rtuType == 2)
        m_fields.rtuKind = "VRNO-S  ";

    struct Text
    {
        const char *column;
        const std::string &value;
        std::string &field;
        std::size_t width;
    };
    const Text texts[] = {
        {"MatricolaApp", id.matricolaApp, m_fields.matricolaApp, 10},
        {"Impianto", id.impianto, m_fields.impianto, 30},
        {"Localita", id.localita, m_fields.localita, 30},
        {"Data_Creaz", id.dataCreaz, m_fields.dataCreaz, 15},
        {"Autore", id.autore, m_fields.autore, 30},
        {"Azienda_Dip", id.aziendaDip, m_fields.aziendaDip, 30},
        {"Tensione", id.tensione, m_fields.tensione, 10},
    };
    for (const Text &t : texts) {
        // The table class pads these texts with blanks; only what is left counts.
        const std::string_view value = trimRight(t.value);
        if (!m_problems.textFits(kTable, "first row", t.column, value, t.width))
            continue;
        std::string padded(value);
        padded.append(t.width - cp1252Length(value), ' ');
        t.field = std::move(padded);
    }

    if (m_problems.textFits(kTable, "image file", "image file name", imageFileName, 24)) {
        std::string padded = imageFileName;
        padded.append(24 - cp1252Length(imageFileName), ' ');
        m_fields.imageFileName = std::move(padded);
    }
    m_fields.productCode = "913406285";
    m_fields.stars1 = "*****";
    m_fields.stars2 = "*****";
    m_fields.version = GeneralBlock::kCurrentVersion;
}

void GeneralBlockWriter::PresetLineKinds()
{
    for (GeneralBlockFields::Centre &c : m_fields.centres)
        c.line[0] = 3;
}

void GeneralBlockWriter::FillGeneralParameters(const GeneralBlockInput &in,
                                               std::array<std::uint16_t, 8> &validity)
{
    const GeneralParametersData &g = in.general;
    std::uint32_t flagWord = 0;

    for (const RemoteAddressesRow &r : in.remoteAddresses) {
        if (!m_problems.indexInRange("COMP_PROT104S", rowOf("CENTR_BIND", r.centrBind),
                                     "CENTR_BIND", r.centrBind, 0, 7))
            continue;
        const std::size_t k = static_cast<std::size_t>(r.centrBind);
        for (std::size_t i = 0; i < 7; ++i)
            m_fields.remoteAddresses[k][i] = ipv4OrZero(r.remIpAddr4to10[i]);
        m_fields.confirmTimeout[k] = u32(r.tmoTcf);
        if (k <= 2)
            m_fields.commonAddresses[k] = low16(r.commAddr);
    }

    FillAddresses(in.comunications, in.portLogins, flagWord);
    FillCentreProcedures(in.confProc, flagWord, validity);
    FillCentreRouting(in.bindCent);
    FillCauseLengthFlags(in.causeLength101, in.origAddrUsed104);
    FillZones(in.zones);
    FillCellsAndPrinter(g);

    auto scadaKind = [](int v) { return low8(v) == 6 ? std::uint8_t{8} : low8(v); };
    m_fields.scadaLocale = scadaKind(g.scadaLocale);
    m_fields.trendScada = scadaKind(g.trendScada);
    m_fields.mainsFrequency = low8(g.freqRete);
    m_fields.cyclicMeasurands = 1;

    std::uint8_t sync = 0;
    switch (g.sincrOrario) {
    case 1:
        sync = g.gpsType == 1 ? 0x84 : 0x80;
        break;
    case 2:
        sync = 0x40;
        break;
    case 3:
        sync = 0x20;
        FillSntp(g);
        break;
    case 4:
        sync = 0x10;
        break;
    case 5:
        sync = 0x08;
        FillPtpV2(g);
        break;
    default:
        break;
    }
    m_fields.timeSync = sync;
    MarkTimeSyncBlock();
    if (g.invioCiclicoMisure) {
        m_fields.cyclicMeasurands = 0x80;
        m_fields.cyclicPeriod = u32(g.tmCiclicoMisure);
    }

    FillTimeZone(g.fusoOrario);
    FillComunicationsWords(in.comunications);
    FillAuxSerialLine(in.comunications.gps, 2);
    FillAuxSerialLine(in.comunications.printer, 3);

    FillUsers(g.users);
    FillStructAddrFormats(g.structAddr);
    FillAckE5Flags(in.ackE5);
    m_fields.iecAddrRows = in.iecAddrRows;
    m_fields.datasetBytes = static_cast<std::uint32_t>(17 * in.datasetCount);
    FillFileTransfer(in);
    m_fields.syncLose = low16(g.syncLoseInt);
    if (g.initSpont)
        flagWord |= 1u << GeneralBlock::kInitSpontBit;
    if (g.tipoIdentificazione == 2)
        flagWord |= 1u << GeneralBlock::kIdentificationTwoBit;
    if (g.tipoIdentificazione == 1)
        flagWord |= 1u << GeneralBlock::kIdentificationOneBit;
    m_fields.deselect = low16(g.tmoDeselect);
    m_fields.flagWord = flagWord;

    FillEthRoutes(in.ethRoutes);
}

void GeneralBlockWriter::FillAddresses(const ComunicationsData &c,
                                       const std::vector<PortLoginRow> &logins,
                                       std::uint32_t &flagWord)
{
    static constexpr const char *kUnion = "PARMS_104_GPRS / PARMS_104";
    for (const PortLoginRow &r : logins) {
        const std::string row =
            rowOf("PORT", r.port) + ", CENTR_BIND = " + std::to_string(r.centrBind);
        if (r.gprs && m_problems.indexInRange(kUnion, row, "PORT", r.port, 0, 5)) {
            const bool loginFits = m_problems.textFits(kUnion, row, "LOGIN", r.login, 30);
            // The password itself is never part of a message: only its length is checked.
            const bool pwdFits = cp1252Length(r.pwd) <= 30;
            if (!pwdFits)
                m_problems.report(kUnion, row, "PWD is longer than the field of 30 characters");
            if (loginFits && pwdFits) {
                for (auto &cpuPorts : m_fields.ports) {
                    cpuPorts[static_cast<std::size_t>(r.port)].login = r.login;
                    cpuPorts[static_cast<std::size_t>(r.port)].password = r.pwd;
                }
            }
        }
        if (r.cpuSlaveOpen && r.centrBind >= 0 && r.centrBind <= 5)
            flagWord |= 1u << (GeneralBlock::kCpuSlaveOpenBit + r.centrBind);
    }

    static constexpr std::size_t kSlots[] = {0, 1, 3, 4, 5};
    for (std::size_t cpu = 0; cpu < 2; ++cpu) {
        for (std::size_t p : kSlots) {
            m_fields.portAddresses[cpu][p] = ipv4OrZero(c.address[cpu][p]);
            m_fields.ports[cpu][p].mask = ipv4OrZero(c.mask[cpu][p]);
            if (p <= 1)
                m_fields.ports[cpu][p].gateway = ipv4OrZero(c.gateway[cpu][p]);
        }
        for (std::size_t p = 0; p < 2; ++p)
            m_fields.assigned[cpu][p] = c.assigned[cpu][p] ? 1 : 0;
        for (std::size_t e = 0; e < 3; ++e) {
            m_fields.ethernet[cpu][e].address = ipv4OrZero(c.address[cpu][3 + e]);
            m_fields.ethernet[cpu][e].mask = ipv4OrZero(c.mask[cpu][3 + e]);
        }
    }
}

void GeneralBlockWriter::FillEthRoutes(const std::vector<EthRouteRow> &routes)
{
    // ETH_PORT -> (CPU, interface): 0 C A and 1 C B of CPU 1, 2 and 3 of CPU 2, 4 / 5 ETH0.
    static constexpr std::size_t kCpu[] = {0, 0, 1, 1, 0, 1};
    static constexpr std::size_t kInterface[] = {1, 2, 1, 2, 0, 0};
    std::array<int, 6> used{};
    for (const EthRouteRow &r : routes) {
        const std::string row = rowOf("ETH_PORT", r.ethPort) + ", DST = " + r.dst;
        if (!m_problems.indexInRange("ETH_ROUTE", row, "ETH_PORT", r.ethPort, 0, 5))
            continue;
        const int slot = used[r.ethPort]++;
        if (slot >= kMaxRoutesPerInterface) {
            m_problems.report("ETH_ROUTE", row,
                              "more than 10 routes on one interface; the image holds 10");
            continue;
        }
        m_fields.ethernet[kCpu[r.ethPort]][kInterface[r.ethPort]].routes[static_cast<std::size_t>(
            slot)] = {static_cast<std::uint16_t>(r.type == 1 ? 2 : 1), ipv4OrAllOnes(r.dst),
                      ipv4OrAllOnes(r.gtw), ipv4OrAllOnes(r.msk)};
    }
}

void GeneralBlockWriter::FillCentreProcedures(const std::vector<ConfProcRow> &rows,
                                              std::uint32_t &flagWord,
                                              std::array<std::uint16_t, 8> &validity)
{
    for (const ConfProcRow &r : rows) {
        if (!m_problems.indexInRange("CONF_PROC", rowOf("Centro", r.centro), "Centro", r.centro, 1,
                                     8))
            continue;
        const std::size_t n = static_cast<std::size_t>(r.centro);
        validity[n - 1] = low16(r.timeTaggedCommValidity);
        m_fields.commandValidity[n - 1] = low16(r.timeTaggedCommValidity);
        m_fields.reportDelay[n - 1] = u32(r.bufferReportDelay);

        std::uint8_t f = 0;
        if (r.eoi == 1)
            f |= 0x01;
        if (r.eoi == 2)
            f |= 0x02;
        if (r.selectResp == 1)
            f |= 0x04;
        if (r.executeResp == 1 || r.executeResp == 3)
            f |= 0x08;
        if (r.executeResp == 2 || r.executeResp == 3)
            f |= 0x10;
        if (r.timeSyncResp == 1)
            f |= 0x20;
        if (r.standbyProt)
            f |= 0x40;
        if (r.notTagEvent)
            f |= 0x80;
        GeneralBlockFields::Centre &centre = m_fields.centres[n - 1];
        centre.procedureFlags = f;
        // The RTU reads the scan time with a stride of 488, four bytes further per centre.
        centre.scanTime = r.bckgrndScan ? u32(r.scanTime) : 0;
        if (n <= 6 && !r.timeStampCp56)
            flagWord |= 1u << (GeneralBlock::kNoCp56Bit + n);
        std::uint8_t sync = 0;
        if (r.allowSync)
            sync |= 0x01;
        if (r.allowReset)
            sync |= 0x02;
        m_fields.procedureSync[n - 1] = sync;
    }
}

void GeneralBlockWriter::FillCentreRouting(const std::vector<BindCentRow> &rows)
{
    for (const BindCentRow &r : rows) {
        if (!r.routingUsed)
            continue;
        if (!m_problems.indexInRange("PARMS_BIND_CENT", rowOf("CENTR_BIND", r.centrBind),
                                     "CENTR_BIND", r.centrBind, 0, 7))
            continue;
        GeneralBlockFields::RoutingOrigin &origin =
            m_fields.routingOrigins[static_cast<std::size_t>(r.centrBind)];
        origin.used = 1;
        for (std::size_t i = 0; i < origin.addresses.size(); ++i)
            origin.addresses[i] = low8(r.origAddr[i]);
    }
}

void GeneralBlockWriter::FillCauseLengthFlags(const std::vector<CentreFlagRow> &rows101,
                                              const std::vector<CentreFlagRow> &rows104)
{
    for (const auto *rows : {&rows101, &rows104}) {
        const char *table = rows == &rows101 ? "PARMS_101" : "PARMS_104";
        for (const CentreFlagRow &r : *rows) {
            if (m_problems.indexInRange(table, rowOf("CENTR_BIND", r.centrBind), "CENTR_BIND",
                                        r.centrBind, 0, 7))
                m_fields.causeLength[static_cast<std::size_t>(r.centrBind)] = r.set ? 1 : 0;
        }
    }
}

void GeneralBlockWriter::FillZones(const std::vector<ZoneRow> &zones)
{
    m_fields.zones = {};
    for (const ZoneRow &z : zones) {
        if (!m_problems.indexInRange("ZONE", rowOf("ZONA", z.zona), "ZONA", z.zona, 0, 31))
            continue;
        m_fields.zones[static_cast<std::size_t>(z.zona)] = {z.commandPoint, z.singlePoint};
    }
}

void GeneralBlockWriter::FillCellsAndPrinter(const GeneralParametersData &g)
{
    const auto cells = static_cast<std::int16_t>(g.numCelle & 0xFFFF);
    if (cells > 255) {
        // The cell count is one byte: a larger plant cannot be described.
        m_problems.indexInRange("Parametri_Generali", "first row", "NumCelle", cells, 1, 255);
    } else if (cells < 2) {
        m_fields.distributed = 0;
    } else {
        m_fields.distributed = 1;
        m_fields.cellCount = low8(g.numCelle);
        m_fields.cellServer = ipv4OrZero(g.ipServer);
    }
    std::uint8_t printer = 0;
    if (g.stampantePresente) {
        printer |= 0x80;
        if (g.tipoStampante != 0)
            printer |= 0x40;
        if (g.colonneStampa == 132)
            printer |= 0x20;
    }
    m_fields.printerFlags = printer;
    m_fields.printServer = ipv4OrZero(g.ipServerStampa);
    std::uint8_t lan = 0;
    if (g.ridLan)
        lan |= 0x80;
    if (g.scadaLocale != 0)
        lan |= 0x40;
    m_fields.lanFlags = lan;
    m_fields.localScadaAddress = ipv4OrZero(g.ipScadaLoc);
}

void GeneralBlockWriter::FillSntp(const GeneralParametersData &g)
{
    m_fields.sntpFlags = g.noLocalSntp != 0 ? 0x03 : 0x01;
    m_fields.sntpServer = ipv4OrZero(g.snptAddr);
    m_fields.sntpPeriod = u32(g.snptPer);
}

void GeneralBlockWriter::MarkTimeSyncBlock()
{
    m_fields.sntpFlags |= 0x04;
}

void GeneralBlockWriter::FillPtpV2(const GeneralParametersData &g)
{
    m_fields.ptpReceiveTimeout = u32(g.ptpv2TmoRx);
    m_fields.ptpMaxPps = u32(g.ptpv2MaxPps);
    m_fields.ptpPollTimeout = u32(g.ptpv2PollTmo);
    if (g.ptpv2Eth1) {
        m_fields.ptpEth1 = 1;
        m_fields.ptpVlan1 = low16(g.ptpv2Vlan1);
    }
    if (g.ptpv2Eth2) {
        m_fields.ptpEth2 = 1;
        m_fields.ptpVlan2 = low16(g.ptpv2Vlan2);
    }
}

void GeneralBlockWriter::FillTimeZone(float fusoOrario)
{
    // Single precision as the column holds it; the minutes factor is nudged past 100 so that
    // 5.30 stored as 5.2999997 still gives 30.
    const float hours = std::trunc(fusoOrario);
    const double minutes = std::fabs(static_cast<double>(fusoOrario - hours) * 100.01);
    // A value the two bytes cannot hold is reported, never wrapped.
    if (!std::isfinite(fusoOrario) || hours < -128.0f || hours > 127.0f) {
        m_problems.report("Parametri_Generali", "first row",
                          "Fuso_Orario " + platform::text::fixedText(fusoOrario) +
                              " does not fit the time zone field (hours -128 to 127)");
        return;
    }
    m_fields.timeZoneHours = static_cast<std::int8_t>(hours);
    m_fields.timeZoneMinutes = static_cast<std::uint8_t>(minutes);
}

void GeneralBlockWriter::FillComunicationsWords(const ComunicationsData &c)
{
    m_fields.localScadaPort = low16(c.localScada);
    m_fields.automationPort = low16(c.automazione);
}

void GeneralBlockWriter::FillAuxSerialLine(const SerialPortData &port, int line)
{
    GeneralBlockFields::SerialLine &s = m_fields.serialLines[line == 2 ? 8 : 9];
    s.baud = low16(port.baud);
    s.dataBits = low16(port.dataBits);
    if (port.parity >= 0 && port.parity <= 2)
        s.parity = low16(port.parity);
    s.stopBits = low16(port.stopBits);
    std::uint8_t flow = 0;
    if (line == 3)
        flow = port.flowControl == 2 ? 0x02 : port.flowControl == 1 ? 0x01 : 0;
    s.flags = flow;
}

void GeneralBlockWriter::FillUsers(const std::array<UserAccount, 3> &users)
{
    for (std::size_t u = 0; u < 3; ++u) {
        const UserAccount &a = users[u];
        const std::string row = "user " + std::to_string(u + 1);
        const std::string column = "USER" + std::to_string(u + 1);
        bool fits = m_problems.textFits("PARAMETRI_GENERALI", row, column, a.name, 10);
        if (cp1252Length(a.password) > 8) {
            m_problems.report("PARAMETRI_GENERALI", row,
                              "PWD_USER" + std::to_string(u + 1) +
                                  " is longer than the field of 8 characters");
            fits = false;
        }
        if (!fits)
            continue;
        m_fields.users[u] = {a.name, a.password, static_cast<std::uint8_t>(a.privNorm == 0 ? 1 : 0)};
    }
}

void GeneralBlockWriter::FillStructAddrFormats(const std::array<int, 28> &codes)
{
    for (std::size_t i = 0; i < codes.size(); ++i)
        m_fields.structAddr[i] = low8(codes[i]);
}

void GeneralBlockWriter::FillAckE5Flags(const std::vector<AckE5Row> &rows)
{
    std::uint8_t flags = 0;
    for (const AckE5Row &r : rows) {
        if (r.ackE5Use == 1)
            flags |= r.centrBind == 0 ? 0x01 : 0x04;
        else if (r.ackE5Use == 2)
            flags |= r.centrBind == 0 ? 0x02 : 0x08;
    }
    m_fields.ackE5 = flags;
}

void GeneralBlockWriter::FillFileTransfer(const GeneralBlockInput &in)
{
    m_fields.fileTransfer = {};
    m_fields.interframe = m_fields.sectionLength = m_fields.segmentLength = 0;
    m_fields.overwrite = 0;
    m_fields.fileReadyPoints = {};
    m_fields.comtradePoints = {};
    if (in.fileTransferGeneral) {
        const FileTransferGeneralData &f = *in.fileTransferGeneral;
        m_fields.interframe = u32(f.interframe);
        m_fields.overwrite = f.overWriteEnable ? 1 : 0;
        m_fields.sectionLength = u32(f.lenOfSection);
        m_fields.segmentLength = u32(f.lenOfSegment);
    }
    for (const FileTransferCentreRow &r : in.fileTransferCentres) {
        if (!m_problems.indexInRange("FILETRANSFER_PARMS", rowOf("Center", r.center), "Center",
                                     r.center, 0, 7))
            continue;
        m_fields.fileTransfer[static_cast<std::size_t>(r.center)] = {
            low16(r.caTrasparent),
            u32(r.iecStartTrasparent),
            u32(r.iecEndTrasparent),
            static_cast<std::uint8_t>(r.rarTrasparent ? 1 : 0),
            low16(r.caRce),
            u32(r.iecStartRce),
            u32(r.iecEndRce),
            u32(r.maxEvents),
            u32(r.tmoPostTrigger),
            u32(r.tmoMaxReg),
            static_cast<std::uint8_t>(r.rarRce ? 1 : 0),
            low16(r.caRceElkan),
            u32(r.iecStartRceElkan),
            u32(r.iecEndRceElkan),
            static_cast<std::uint8_t>(r.rarRceElkan ? 1 : 0),
        };
    }
    auto points = [&](const std::vector<CentrePointRow> &rows, std::array<std::uint16_t, 8> &base,
                      const char *column) {
        for (const CentrePointRow &p : rows) {
            if (m_problems.indexInRange("FILETRANSFER_PARMS",
                                        rowOf("Center", p.center) + " (" + column + ")", "Center",
                                        p.center, 0, 7))
                base[static_cast<std::size_t>(p.center)] =
                    static_cast<std::uint16_t>(p.pointNumber & 0xFFFF);
        }
    };
    points(in.comtradePoints, m_fields.comtradePoints, "ID_PT_ComTrade");
    points(in.fileReadyPoints, m_fields.fileReadyPoints, "ID_PT_FileReady");
    m_fields.diagnosticGroups = in.diagnosticGroups;
}

void GeneralBlockWriter::FillFaultRecorderRange(const std::optional<FaultRecorderRangeData> &range)
{
    m_fields.faultRecorderStart = range ? u32(range->start) : 0;
    m_fields.faultRecorderEnd = range ? u32(range->end) : 0;
}

} // namespace dbpush
