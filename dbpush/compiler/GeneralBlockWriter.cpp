#include "dbpush/compiler/GeneralBlockWriter.h"

#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteWriter.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace dbpush {
namespace {

constexpr std::size_t kZones = GeneralBlock::kZones;
constexpr std::size_t kIpAddresses = GeneralBlock::kIpAddresses;
constexpr std::size_t kCentreRecords = GeneralBlock::kCentreRecords;
constexpr std::size_t kCentreRecordSize = GeneralBlock::kCentreRecordSize;
constexpr std::size_t kPrinterFlags = GeneralBlock::kPrinterFlags;
constexpr std::size_t kMainsFrequency = GeneralBlock::kMainsFrequency;
constexpr std::size_t kTimeSync = GeneralBlock::kTimeSync;
constexpr std::size_t kTimeZone = GeneralBlock::kTimeZone;
constexpr std::size_t kCommonAddress = GeneralBlock::kCommonAddress;
constexpr std::size_t kComunicationsWords = GeneralBlock::kComunicationsWords;
constexpr std::size_t kSerialLines = GeneralBlock::kSerialLines;
constexpr std::size_t kSerialLineSize = GeneralBlock::kSerialLineSize;
constexpr std::size_t kCyclicMeasurands = GeneralBlock::kCyclicMeasurands;
constexpr std::size_t kFlagWord = GeneralBlock::kFlagWord;
constexpr std::size_t kPortRecords = GeneralBlock::kPortRecords;
constexpr std::size_t kUsers = GeneralBlock::kUsers;
constexpr std::size_t kSyncLose = GeneralBlock::kSyncLose;
constexpr std::size_t kAssigned = GeneralBlock::kAssigned;
constexpr std::size_t kDeselect = GeneralBlock::kDeselect;
constexpr std::size_t kStructAddr = GeneralBlock::kStructAddr;
constexpr std::size_t kAckE5 = GeneralBlock::kAckE5;
constexpr std::size_t kReportDelay = GeneralBlock::kReportDelay;
constexpr std::size_t kCommandValidity = GeneralBlock::kCommandValidity;
constexpr std::size_t kFileTransfer = GeneralBlock::kFileTransfer;
constexpr std::size_t kFileTransferSize = GeneralBlock::kFileTransferSize;
constexpr std::size_t kFileTransferGeneral = GeneralBlock::kFileTransferGeneral;
constexpr std::size_t kFileReady = GeneralBlock::kFileReady;
constexpr std::size_t kComtrade = GeneralBlock::kComtrade;
constexpr std::size_t kStamp = GeneralBlock::kStamp;
constexpr std::size_t kRoutingOrigin = GeneralBlock::kRoutingOrigin;
constexpr std::size_t kCauseLength = GeneralBlock::kCauseLength;
constexpr std::size_t kProcedureSync = GeneralBlock::kProcedureSync;
constexpr std::size_t kSntp = GeneralBlock::kSntp;
constexpr std::size_t kFaultRecorder = GeneralBlock::kFaultRecorder;
constexpr std::size_t kRemoteAddresses = GeneralBlock::kRemoteAddresses;
constexpr std::size_t kDiagnostic = GeneralBlock::kDiagnostic;
constexpr std::size_t kEthernet = GeneralBlock::kEthernet;
constexpr std::size_t kPtp = GeneralBlock::kPtp;
constexpr std::size_t kConfirmTimeout = GeneralBlock::kConfirmTimeout;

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
    platform::ByteWriter w;
    w.u8(low8(out.hour)).u8(low8(out.minute)).u8(low8(out.second));
    w.u8(low8(out.day)).u8(low8(out.month));
    w.u16be(low16(out.year >= 2000 ? out.year : out.year + 2000));
    m_block.put(kStamp, w, 7);
    return out;
}

void GeneralBlockWriter::FillIdentification(const IdentificationData &id,
                                            const std::string &imageFileName)
{
    static constexpr const char *kTable = "ParametriGenerali_Identificazione";
    if (id.rtuType == 1)
        m_block.putText(0, "VRNOVOLQ", 8);
    else if (id.rtuType == 2)
        m_block.putText(0, "VRNO-S  ", 8);

    struct Text
    {
        const char *column;
        const std::string &value;
        std::size_t offset, width;
    };
    const Text texts[] = {
        {"MatricolaApp", id.matricolaApp, 8, 10},
        {"Impianto", id.impianto, 18, 30},
        {"Localita", id.localita, 48, 30},
        {"Data_Creaz", id.dataCreaz, 78, 15},
        {"Autore", id.autore, 93, 30},
        {"Azienda_Dip", id.aziendaDip, 123, 30},
        {"Tensione", id.tensione, 153, 10},
    };
    for (const Text &t : texts) {
        // The table class pads these texts with blanks; only what is left counts.
        const std::string_view value = trimRight(t.value);
        if (!m_problems.textFits(kTable, "first row", t.column, value, t.width))
            continue;
        std::string padded(value);
        padded.append(t.width - cp1252Length(value), ' ');
        m_block.putText(t.offset, padded, t.width);
    }

    if (m_problems.textFits(kTable, "image file", "image file name", imageFileName, 24)) {
        std::string padded = imageFileName;
        padded.append(24 - cp1252Length(imageFileName), ' ');
        m_block.putText(163, padded, 24);
    }
    m_block.putText(187, "913406285", 15);
    m_block.putText(202, "*****", 5);
    m_block.putText(207, "*****", 5);
    m_block.putText(212, "24.01", 5);
}

void GeneralBlockWriter::PresetLineKinds()
{
    for (std::size_t k = 0; k < 8; ++k)
        m_block.putU8(kCentreRecords + kCentreRecordSize * k, 3);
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
            m_block.putIpv4(kRemoteAddresses + 28 * k + 4 * i, ipv4OrZero(r.remIpAddr4to10[i]));
        m_block.putBe32(kConfirmTimeout + 4 * k, u32(r.tmoTcf));
        if (k <= 2)
            m_block.putBe16(kCommonAddress + 2 * k, low16(r.commAddr));
    }

    FillAddresses(in.comunications, in.portLogins, flagWord);
    FillCentreProcedures(in.confProc, flagWord, validity);
    FillCentreRouting(in.bindCent);
    FillCauseLengthFlags(in.causeLength101, in.origAddrUsed104);
    FillZones(in.zones);
    FillCellsAndPrinter(g);

    auto scadaKind = [](int v) { return low8(v) == 6 ? std::uint8_t{8} : low8(v); };
    m_block.putU8(227, scadaKind(g.scadaLocale));
    m_block.putU8(228, scadaKind(g.trendScada));
    m_block.putU8(kMainsFrequency, low8(g.freqRete));
    m_block.putU8(kCyclicMeasurands, 1);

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
    m_block.putU8(kTimeSync, sync);
    MarkTimeSyncBlock();
    if (g.invioCiclicoMisure) {
        m_block.putU8(kCyclicMeasurands, 0x80);
        m_block.putBe32(kCyclicMeasurands + 1, u32(g.tmCiclicoMisure));
    }

    FillTimeZone(g.fusoOrario);
    FillComunicationsWords(in.comunications);
    FillAuxSerialLine(in.comunications.gps, 2);
    FillAuxSerialLine(in.comunications.printer, 3);

    FillUsers(g.users);
    FillStructAddrFormats(g.structAddr);
    FillAckE5Flags(in.ackE5);
    m_block.putBe32(GeneralBlock::kIecAddrRows, in.iecAddrRows);
    m_block.putBe32(GeneralBlock::kDatasetBytes, static_cast<std::uint32_t>(17 * in.datasetCount));
    FillFileTransfer(in);
    m_block.putBe16(kSyncLose, low16(g.syncLoseInt));
    if (g.initSpont)
        flagWord |= 1u << GeneralBlock::kInitSpontBit;
    if (g.tipoIdentificazione == 2)
        flagWord |= 1u << GeneralBlock::kIdentificationTwoBit;
    if (g.tipoIdentificazione == 1)
        flagWord |= 1u << GeneralBlock::kIdentificationOneBit;
    m_block.putBe16(kDeselect, low16(g.tmoDeselect));

    platform::ByteWriter flags;
    flags.u32le(flagWord);
    m_block.put(kFlagWord, flags, 4);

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
                for (std::size_t cpu = 0; cpu < 2; ++cpu) {
                    const std::size_t at = kPortRecords + 408 * cpu + 68 * r.port;
                    m_block.putText(at, r.login, 30);
                    m_block.putText(at + 30, r.pwd, 30);
                }
            }
        }
        if (r.cpuSlaveOpen && r.centrBind >= 0 && r.centrBind <= 5)
            flagWord |= 1u << (GeneralBlock::kCpuSlaveOpenBit + r.centrBind);
    }

    static constexpr std::size_t kSlots[] = {0, 1, 3, 4, 5};
    for (std::size_t cpu = 0; cpu < 2; ++cpu) {
        for (std::size_t p : kSlots) {
            m_block.putIpv4(kIpAddresses + 24 * cpu + 4 * p, ipv4OrZero(c.address[cpu][p]));
            const std::size_t port = kPortRecords + 408 * cpu + 68 * p;
            m_block.putIpv4(port + 60, ipv4OrZero(c.mask[cpu][p]));
            if (p <= 1)
                m_block.putIpv4(port + 64, ipv4OrZero(c.gateway[cpu][p]));
        }
        for (std::size_t p = 0; p < 2; ++p)
            m_block.putU8(kAssigned + 6 * cpu + p, c.assigned[cpu][p] ? 1 : 0);
        for (std::size_t e = 0; e < 3; ++e) {
            const std::size_t at = kEthernet + 444 * cpu + 148 * e;
            m_block.putIpv4(at, ipv4OrZero(c.address[cpu][3 + e]));
            m_block.putIpv4(at + 4, ipv4OrZero(c.mask[cpu][3 + e]));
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
        platform::ByteWriter w;
        w.u16be(r.type == 1 ? 2 : 1);
        w.bytes(ipv4OrAllOnes(r.dst)).bytes(ipv4OrAllOnes(r.gtw)).bytes(ipv4OrAllOnes(r.msk));
        const std::size_t at = kEthernet + 444 * kCpu[r.ethPort] + 148 * kInterface[r.ethPort] + 8 +
                               14 * static_cast<std::size_t>(slot);
        m_block.put(at, w, 14);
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
        m_block.putBe32(kCommandValidity + 4 * (n - 1), low16(r.timeTaggedCommValidity));
        m_block.putBe32(kReportDelay + 4 * (n - 1), u32(r.bufferReportDelay));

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
        const std::size_t record = kCentreRecords + kCentreRecordSize * (n - 1);
        m_block.putU8(record + 451, f);
        // The RTU reads the scan time with a stride of 488, four bytes further per centre.
        m_block.putBe32(record + 452 + 4 * (n - 1), r.bckgrndScan ? u32(r.scanTime) : 0);
        if (n <= 6 && !r.timeStampCp56)
            flagWord |= 1u << (GeneralBlock::kNoCp56Bit + n);
        std::uint8_t sync = 0;
        if (r.allowSync)
            sync |= 0x01;
        if (r.allowReset)
            sync |= 0x02;
        m_block.putU8(kProcedureSync + n, sync);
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
        platform::ByteWriter w;
        w.u8(1);
        for (int a : r.origAddr)
            w.u8(low8(a));
        m_block.put(kRoutingOrigin + 11 * static_cast<std::size_t>(r.centrBind), w, 11);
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
                m_block.putU8(kCauseLength + static_cast<std::size_t>(r.centrBind), r.set ? 1 : 0);
        }
    }
}

void GeneralBlockWriter::FillZones(const std::vector<ZoneRow> &zones)
{
    m_block.zero(kZones, 256);
    for (const ZoneRow &z : zones) {
        if (!m_problems.indexInRange("ZONE", rowOf("ZONA", z.zona), "ZONA", z.zona, 0, 31))
            continue;
        platform::ByteWriter w;
        w.u32be(z.commandPoint).u32be(z.singlePoint);
        m_block.put(kZones + 8 * static_cast<std::size_t>(z.zona), w, 8);
    }
}

void GeneralBlockWriter::FillCellsAndPrinter(const GeneralParametersData &g)
{
    const auto cells = static_cast<std::int16_t>(g.numCelle & 0xFFFF);
    if (cells > 255) {
        // The cell count is one byte: a larger plant cannot be described.
        m_problems.indexInRange("Parametri_Generali", "first row", "NumCelle", cells, 1, 255);
    } else if (cells < 2) {
        m_block.putU8(GeneralBlock::kDistributed, 0);
    } else {
        m_block.putU8(GeneralBlock::kDistributed, 1);
        m_block.putU8(GeneralBlock::kCellCount, low8(g.numCelle));
        m_block.putIpv4(4407, ipv4OrZero(g.ipServer));
    }
    std::uint8_t printer = 0;
    if (g.stampantePresente) {
        printer |= 0x80;
        if (g.tipoStampante != 0)
            printer |= 0x40;
        if (g.colonneStampa == 132)
            printer |= 0x20;
    }
    m_block.putU8(kPrinterFlags, printer);
    m_block.putIpv4(4412, ipv4OrZero(g.ipServerStampa));
    std::uint8_t lan = 0;
    if (g.ridLan)
        lan |= 0x80;
    if (g.scadaLocale != 0)
        lan |= 0x40;
    m_block.putU8(4416, lan);
    m_block.putIpv4(4417, ipv4OrZero(g.ipScadaLoc));
}

void GeneralBlockWriter::FillSntp(const GeneralParametersData &g)
{
    m_block.putU8(kSntp, g.noLocalSntp != 0 ? 0x03 : 0x01);
    m_block.putIpv4(kSntp + 1, ipv4OrZero(g.snptAddr));
    m_block.putBe32(kSntp + 5, u32(g.snptPer));
}

void GeneralBlockWriter::MarkTimeSyncBlock()
{
    m_block.putU8(kSntp, m_block.u8(kSntp) | 0x04);
}

void GeneralBlockWriter::FillPtpV2(const GeneralParametersData &g)
{
    m_block.putBe32(kPtp + 6, u32(g.ptpv2TmoRx));
    m_block.putBe32(kPtp + 10, u32(g.ptpv2MaxPps));
    m_block.putBe32(kPtp + 14, u32(g.ptpv2PollTmo));
    if (g.ptpv2Eth1) {
        m_block.putU8(kPtp, 1);
        m_block.putBe16(kPtp + 2, low16(g.ptpv2Vlan1));
    }
    if (g.ptpv2Eth2) {
        m_block.putU8(kPtp + 1, 1);
        m_block.putBe16(kPtp + 4, low16(g.ptpv2Vlan2));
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
                          "Fuso_Orario " + std::to_string(fusoOrario) +
                              " does not fit the time zone field (hours -128 to 127)");
        return;
    }
    platform::ByteWriter w;
    w.i8(static_cast<std::int8_t>(hours)).u8(static_cast<std::uint8_t>(minutes));
    m_block.put(kTimeZone, w, 2);
}

void GeneralBlockWriter::FillComunicationsWords(const ComunicationsData &c)
{
    m_block.putBe16(kComunicationsWords, low16(c.localScada));
    m_block.putBe16(kComunicationsWords + 2, low16(c.automazione));
}

void GeneralBlockWriter::FillAuxSerialLine(const SerialPortData &port, int line)
{
    const std::size_t at = kSerialLines + kSerialLineSize * (line == 2 ? 8 : 9);
    m_block.putBe16(at, low16(port.baud));
    m_block.putBe16(at + 2, low16(port.dataBits));
    if (port.parity >= 0 && port.parity <= 2)
        m_block.putBe16(at + 4, low16(port.parity));
    m_block.putBe16(at + 6, low16(port.stopBits));
    std::uint8_t flow = 0;
    if (line == 3)
        flow = port.flowControl == 2 ? 0x02 : port.flowControl == 1 ? 0x01 : 0;
    m_block.putU8(at + 11, flow);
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
        platform::ByteWriter w;
        w.fixedText(a.name, 10).fixedText(a.password, 8).u8(a.privNorm == 0 ? 1 : 0);
        m_block.put(kUsers + 19 * u, w, 19);
    }
}

void GeneralBlockWriter::FillStructAddrFormats(const std::array<int, 28> &codes)
{
    platform::ByteWriter w;
    for (int c : codes)
        w.u8(low8(c));
    m_block.put(kStructAddr, w, 28);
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
    m_block.putU8(kAckE5, flags);
}

void GeneralBlockWriter::FillFileTransfer(const GeneralBlockInput &in)
{
    m_block.zero(kFileTransfer, 405);
    if (in.fileTransferGeneral) {
        const FileTransferGeneralData &f = *in.fileTransferGeneral;
        platform::ByteWriter w;
        w.u32be(u32(f.interframe)).u8(f.overWriteEnable ? 1 : 0);
        w.u32be(u32(f.lenOfSection)).u32be(u32(f.lenOfSegment));
        m_block.put(kFileTransferGeneral, w, 13);
    }
    for (const FileTransferCentreRow &r : in.fileTransferCentres) {
        if (!m_problems.indexInRange("FILETRANSFER_PARMS", rowOf("Center", r.center), "Center",
                                     r.center, 0, 7))
            continue;
        platform::ByteWriter w;
        w.u16be(low16(r.caTrasparent)).u32be(u32(r.iecStartTrasparent));
        w.u32be(u32(r.iecEndTrasparent)).u8(r.rarTrasparent ? 1 : 0);
        w.u16be(low16(r.caRce)).u32be(u32(r.iecStartRce)).u32be(u32(r.iecEndRce));
        w.u32be(u32(r.maxEvents)).u32be(u32(r.tmoPostTrigger)).u32be(u32(r.tmoMaxReg));
        w.u8(r.rarRce ? 1 : 0);
        w.u16be(low16(r.caRceElkan)).u32be(u32(r.iecStartRceElkan));
        w.u32be(u32(r.iecEndRceElkan)).u8(r.rarRceElkan ? 1 : 0);
        m_block.put(kFileTransfer + kFileTransferSize * static_cast<std::size_t>(r.center), w,
                    kFileTransferSize);
    }
    auto points = [&](const std::vector<CentrePointRow> &rows, std::size_t base,
                      const char *column) {
        for (const CentrePointRow &p : rows) {
            if (m_problems.indexInRange("FILETRANSFER_PARMS",
                                        rowOf("Center", p.center) + " (" + column + ")", "Center",
                                        p.center, 0, 7))
                m_block.putBe16(base + 2 * static_cast<std::size_t>(p.center),
                                static_cast<std::uint16_t>(p.pointNumber & 0xFFFF));
        }
    };
    points(in.comtradePoints, kComtrade, "ID_PT_ComTrade");
    points(in.fileReadyPoints, kFileReady, "ID_PT_FileReady");
    platform::ByteWriter groups;
    for (const auto &group : in.diagnosticGroups)
        for (std::uint32_t p : group)
            groups.u32be(p);
    m_block.put(kDiagnostic, groups, 96);
}

void GeneralBlockWriter::FillFaultRecorderRange(const std::optional<FaultRecorderRangeData> &range)
{
    m_block.zero(kFaultRecorder, 10);
    if (!range)
        return;
    platform::ByteWriter w;
    w.u16be(0).u32be(u32(range->start)).u32be(u32(range->end));
    m_block.put(kFaultRecorder, w, 10);
}

} // namespace dbpush
