#include "dbpush/compiler/GeneralBlock.h"

#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/ImageFields.h"
#include "image/OlderImageLayout.h"
#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CParametriGenerali.h"
#include "dbpush/tables/CParametriIdentificazione.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Value.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace dbpush {
namespace {

void checkRange(std::size_t offset, std::size_t n)
{
    if (offset > GeneralBlock::kSize || n > GeneralBlock::kSize - offset)
        throw platform::Error("general block field at " + std::to_string(offset) + " (+" +
                              std::to_string(n) + ") passes the end of the block");
}

} // namespace

void GeneralBlock::put(std::size_t offset, const platform::ByteWriter &field, std::size_t width)
{
    if (field.pos() != width)
        throw platform::Error("general block field at " + std::to_string(offset) + " is " +
                              std::to_string(field.pos()) + " bytes, expected " +
                              std::to_string(width));
    checkRange(offset, width);
    std::copy(field.data().begin(), field.data().end(), m_bytes.begin() + offset);
}

void GeneralBlock::zero(std::size_t offset, std::size_t n)
{
    checkRange(offset, n);
    std::fill_n(m_bytes.begin() + offset, n, 0);
}

void GeneralBlock::putU8(std::size_t offset, std::uint8_t v)
{
    platform::ByteWriter w;
    w.u8(v);
    put(offset, w, 1);
}

void GeneralBlock::putBe16(std::size_t offset, std::uint16_t v)
{
    platform::ByteWriter w;
    w.u16be(v);
    put(offset, w, 2);
}

void GeneralBlock::putBe32(std::size_t offset, std::uint32_t v)
{
    platform::ByteWriter w;
    w.u32be(v);
    put(offset, w, 4);
}

void GeneralBlock::putIpv4(std::size_t offset, const std::array<std::uint8_t, 4> &ip)
{
    platform::ByteWriter w;
    w.bytes(ip);
    put(offset, w, 4);
}

void GeneralBlock::putText(std::size_t offset, std::string_view utf8, std::size_t width)
{
    platform::ByteWriter w;
    w.fixedText(utf8, width);
    put(offset, w, width);
}

std::uint8_t GeneralBlock::u8(std::size_t offset) const
{
    checkRange(offset, 1);
    return m_bytes[offset];
}

std::uint16_t GeneralBlock::be16(std::size_t offset) const
{
    checkRange(offset, 2);
    platform::ByteReader r(std::span<const std::uint8_t>(m_bytes).subspan(offset, 2), offset);
    return r.u16be("general block word");
}

std::uint32_t GeneralBlock::flagWord() const
{
    platform::ByteReader r(std::span<const std::uint8_t>(m_bytes).subspan(kFlagWord, 4), kFlagWord);
    return r.u32le("flag word");
}

GeneralBlock GeneralBlock::FromImage(std::span<const std::uint8_t> image)
{
    platform::ByteReader in(image);
    const std::vector<std::uint8_t> bytes = in.bytes(kSize, "general block");
    GeneralBlock block;
    std::copy(bytes.begin(), bytes.end(), block.m_bytes.begin());
    return block;
}

std::uint32_t GeneralBlock::be32(std::size_t offset) const
{
    checkRange(offset, 4);
    platform::ByteReader r(std::span<const std::uint8_t>(m_bytes).subspan(offset, 4), offset);
    return r.u32be("general block word");
}

namespace {

using G = GeneralBlock;

// The writes of the walk below.
class FieldWriter
{
public:
    explicit FieldWriter(GeneralBlock &block) : m_block(block) {}

    void u8(std::size_t at, std::uint8_t v) { m_block.putU8(at, v); }
    void i8(std::size_t at, std::int8_t v)
    {
        platform::ByteWriter w;
        w.i8(v);
        m_block.put(at, w, 1);
    }
    void be16(std::size_t at, std::uint16_t v) { m_block.putBe16(at, v); }
    void be32(std::size_t at, std::uint32_t v) { m_block.putBe32(at, v); }
    void le32(std::size_t at, std::uint32_t v)
    {
        platform::ByteWriter w;
        w.u32le(v);
        m_block.put(at, w, 4);
    }
    void ipv4(std::size_t at, const Ipv4 &v) { m_block.putIpv4(at, v); }
    void text(std::size_t at, const std::string &v, std::size_t width)
    {
        m_block.putText(at, v, width);
    }
    template<std::size_t N>
    void bytes(std::size_t at, const std::array<std::uint8_t, N> &v)
    {
        platform::ByteWriter w;
        w.bytes(v);
        m_block.put(at, w, N);
    }

private:
    GeneralBlock &m_block;
};

// The reads of the walk below, over a block known to hold kSize bytes.
class FieldReader
{
public:
    explicit FieldReader(std::span<const std::uint8_t> block) : m_block(block) {}

    void u8(std::size_t at, std::uint8_t &v) { v = reader(at, 1).u8("general block byte"); }
    void i8(std::size_t at, std::int8_t &v) { v = reader(at, 1).i8("general block byte"); }
    void be16(std::size_t at, std::uint16_t &v) { v = reader(at, 2).u16be("general block word"); }
    void be32(std::size_t at, std::uint32_t &v) { v = reader(at, 4).u32be("general block word"); }
    void le32(std::size_t at, std::uint32_t &v) { v = reader(at, 4).u32le("flag word"); }
    void ipv4(std::size_t at, Ipv4 &v) { bytes(at, v); }
    void text(std::size_t at, std::string &v, std::size_t width)
    {
        v = reader(at, width).fixedText(width, "general block text");
    }
    template<std::size_t N>
    void bytes(std::size_t at, std::array<std::uint8_t, N> &v)
    {
        const std::vector<std::uint8_t> b = reader(at, N).bytes(N, "general block bytes");
        std::copy(b.begin(), b.end(), v.begin());
    }

private:
    platform::ByteReader reader(std::size_t at, std::size_t n) const
    {
        checkRange(at, n);
        return platform::ByteReader(m_block.subspan(at, n), at);
    }

    std::span<const std::uint8_t> m_block;
};

// The layout of the block, field by field in offset order: one walk for both directions
// (Io is FieldWriter with const fields, or FieldReader).
template<class Io, class Fields>
void walk(Io &io, Fields &f)
{
    io.text(G::kRtuKind, f.rtuKind, G::kRtuKindWidth);
    io.text(G::kMatricolaApp, f.matricolaApp, 10);
    io.text(G::kImpianto, f.impianto, 30);
    io.text(G::kLocalita, f.localita, 30);
    io.text(G::kDataCreaz, f.dataCreaz, 15);
    io.text(G::kAutore, f.autore, 30);
    io.text(G::kAziendaDip, f.aziendaDip, 30);
    io.text(G::kTensione, f.tensione, 10);
    io.text(G::kImageFileName, f.imageFileName, G::kImageFileNameWidth);
    io.text(G::kProductCode, f.productCode, G::kProductCodeWidth);
    io.text(G::kStars, f.stars1, G::kShortTextWidth);
    io.text(G::kStars + G::kShortTextWidth, f.stars2, G::kShortTextWidth);
    io.text(G::kVersionText, f.version, G::kShortTextWidth);
    io.be32(G::kCellAreaSize, f.cellAreaSize);
    io.be16(G::kPointTableCount, f.pointTableCount);
    io.be16(G::kAutomationTableCount, f.automationTableCount);
    io.be16(G::kBoardBlobCount, f.boardBlobCount);
    io.u8(G::kScadaLocale, f.scadaLocale);
    io.u8(G::kTrendScada, f.trendScada);
    for (std::size_t z = 0; z < f.zones.size(); ++z) {
        const std::size_t at = G::kZones + G::kZoneEntrySize * z;
        io.be32(at, f.zones[z].commandPoint);
        io.be32(at + 4, f.zones[z].singlePoint);
    }
    for (std::size_t cpu = 0; cpu < 2; ++cpu)
        for (std::size_t p = 0; p < G::kPortsPerCpu; ++p)
            io.ipv4(G::kIpAddresses + G::kIpAddressesPerCpu * cpu + 4 * p,
                    f.portAddresses[cpu][p]);
    for (std::size_t k = 0; k < f.centres.size(); ++k) {
        const std::size_t at = G::kCentreRecords + G::kCentreRecordSize * k;
        io.bytes(at, f.centres[k].line);
        io.u8(at + G::kProcedureFlags, f.centres[k].procedureFlags);
        io.be32(at + G::kScanTime + 4 * k, f.centres[k].scanTime);
    }
    io.u8(G::kDistributed, f.distributed);
    io.u8(G::kCellCount, f.cellCount);
    io.ipv4(G::kCellServer, f.cellServer);
    io.u8(G::kPrinterFlags, f.printerFlags);
    io.ipv4(G::kPrintServer, f.printServer);
    io.u8(G::kLanFlags, f.lanFlags);
    io.ipv4(G::kLocalScadaAddress, f.localScadaAddress);
    io.u8(G::kMainsFrequency, f.mainsFrequency);
    io.u8(G::kTimeSync, f.timeSync);
    io.i8(G::kTimeZone, f.timeZoneHours);
    io.u8(G::kTimeZone + 1, f.timeZoneMinutes);
    for (std::size_t c = 0; c < f.commonAddresses.size(); ++c)
        io.be16(G::kCommonAddress + 2 * c, f.commonAddresses[c]);
    io.be16(G::kComunicationsWords, f.localScadaPort);
    io.be16(G::kComunicationsWords + 2, f.automationPort);
    for (std::size_t n = 0; n < f.serialLines.size(); ++n) {
        const std::size_t at = G::kSerialLines + G::kSerialLineSize * n;
        auto &l = f.serialLines[n];
        io.be16(at + G::kBaud, l.baud);
        io.be16(at + G::kDataBits, l.dataBits);
        io.be16(at + G::kParity, l.parity);
        io.be16(at + G::kStopBits, l.stopBits);
        io.u8(at + G::kRetries, l.retries);
        io.be16(at + G::kTransmitTimeout, l.transmitTimeout);
        io.u8(at + G::kLineFlags, l.flags);
        io.u8(at + G::kRtsDelay, l.rtsDelay);
        io.u8(at + G::kTransmitDelay, l.transmitDelay);
    }
    io.u8(G::kCyclicMeasurands, f.cyclicMeasurands);
    io.be32(G::kCyclicPeriod, f.cyclicPeriod);
    io.le32(G::kFlagWord, f.flagWord);
    for (std::size_t cpu = 0; cpu < 2; ++cpu)
        for (std::size_t p = 0; p < G::kPortsPerCpu; ++p) {
            const std::size_t at = G::kPortRecords + G::kPortRecordSize * (G::kPortsPerCpu * cpu + p);
            auto &port = f.ports[cpu][p];
            io.text(at + G::kLogin, port.login, G::kCredentialWidth);
            io.text(at + G::kPassword, port.password, G::kCredentialWidth);
            io.ipv4(at + G::kPortMask, port.mask);
            io.ipv4(at + G::kPortGateway, port.gateway);
        }
    for (std::size_t u = 0; u < f.users.size(); ++u) {
        const std::size_t at = G::kUsers + G::kUserSize * u;
        io.text(at + G::kUserName, f.users[u].name, G::kUserNameWidth);
        io.text(at + G::kUserPassword, f.users[u].password, G::kUserPasswordWidth);
        io.u8(at + G::kUserPrivilege, f.users[u].privilege);
    }
    io.be16(G::kSyncLose, f.syncLose);
    for (std::size_t cpu = 0; cpu < 2; ++cpu)
        for (std::size_t p = 0; p < G::kPortsPerCpu; ++p)
            io.u8(G::kAssigned + G::kPortsPerCpu * cpu + p, f.assigned[cpu][p]);
    io.be16(G::kDeselect, f.deselect);
    io.be32(G::kIecAddrRows, f.iecAddrRows);
    io.bytes(G::kStructAddr, f.structAddr);
    io.u8(G::kAckE5, f.ackE5);
    for (std::size_t c = 0; c < 8; ++c)
        io.be32(G::kReportDelay + 4 * c, f.reportDelay[c]);
    io.be32(G::kDatasetBytes, f.datasetBytes);
    for (std::size_t c = 0; c < 8; ++c)
        io.be32(G::kCommandValidity + 4 * c, f.commandValidity[c]);
    for (std::size_t c = 0; c < f.fileTransfer.size(); ++c) {
        const std::size_t at = G::kFileTransfer + G::kFileTransferSize * c;
        auto &t = f.fileTransfer[c];
        io.be16(at, t.caTransparent);
        io.be32(at + 2, t.startTransparent);
        io.be32(at + 6, t.endTransparent);
        io.u8(at + 10, t.rarTransparent);
        io.be16(at + 11, t.caRce);
        io.be32(at + 13, t.startRce);
        io.be32(at + 17, t.endRce);
        io.be32(at + 21, t.maxEvents);
        io.be32(at + 25, t.postTrigger);
        io.be32(at + 29, t.maxRecording);
        io.u8(at + 33, t.rarRce);
        io.be16(at + 34, t.caRceElkan);
        io.be32(at + 36, t.startRceElkan);
        io.be32(at + 40, t.endRceElkan);
        io.u8(at + 44, t.rarRceElkan);
    }
    io.be32(G::kFileTransferGeneral, f.interframe);
    io.u8(G::kFileTransferGeneral + 4, f.overwrite);
    io.be32(G::kFileTransferGeneral + 5, f.sectionLength);
    io.be32(G::kFileTransferGeneral + 9, f.segmentLength);
    for (std::size_t c = 0; c < 8; ++c) {
        io.be16(G::kFileReady + 2 * c, f.fileReadyPoints[c]);
        io.be16(G::kComtrade + 2 * c, f.comtradePoints[c]);
    }
    io.be32(G::kEquationLength, f.equationLength);
    io.be32(G::kEquationCount, f.equationCount);
    io.u8(G::kStamp, f.stamp.hour);
    io.u8(G::kStamp + 1, f.stamp.minute);
    io.u8(G::kStamp + 2, f.stamp.second);
    io.u8(G::kStamp + 3, f.stamp.day);
    io.u8(G::kStamp + 4, f.stamp.month);
    io.be16(G::kStamp + 5, f.stamp.year);
    io.be16(G::kRoutingCount, f.routingCount);
    for (std::size_t c = 0; c < f.routingOrigins.size(); ++c) {
        const std::size_t at = G::kRoutingOrigin + G::kRoutingOriginSize * c;
        io.u8(at, f.routingOrigins[c].used);
        io.bytes(at + 1, f.routingOrigins[c].addresses);
    }
    io.be16(G::kFrontEndCount, f.frontEndCount);
    io.bytes(G::kCauseLength, f.causeLength);
    io.bytes(G::kProcedureSync + 1, f.procedureSync);
    io.u8(G::kSntp, f.sntpFlags);
    io.ipv4(G::kSntp + 1, f.sntpServer);
    io.be32(G::kSntp + 5, f.sntpPeriod);
    io.be32(G::kFaultRecorder + 2, f.faultRecorderStart);
    io.be32(G::kFaultRecorder + 6, f.faultRecorderEnd);
    io.be32(G::kOscDescriptionCount, f.oscDescriptionCount);
    for (std::size_t c = 0; c < f.remoteAddresses.size(); ++c)
        for (std::size_t i = 0; i < 7; ++i)
            io.ipv4(G::kRemoteAddresses + G::kRemoteAddressesSize * c + 4 * i,
                    f.remoteAddresses[c][i]);
    for (std::size_t g = 0; g < f.diagnosticGroups.size(); ++g)
        for (std::size_t i = 0; i < 3; ++i)
            io.be32(G::kDiagnostic + G::kDiagnosticSize * g + 4 * i, f.diagnosticGroups[g][i]);
    for (std::size_t cpu = 0; cpu < 2; ++cpu)
        for (std::size_t e = 0; e < 3; ++e) {
            const std::size_t at = G::kEthernet + G::kEthernetSize * cpu + G::kRouteGroupSize * e;
            auto &eth = f.ethernet[cpu][e];
            io.ipv4(at, eth.address);
            io.ipv4(at + G::kInterfaceMask, eth.mask);
            for (std::size_t r = 0; r < eth.routes.size(); ++r) {
                const std::size_t route = at + G::kRoutes + G::kRouteSize * r;
                io.be16(route, eth.routes[r].kind);
                io.ipv4(route + 2, eth.routes[r].destination);
                io.ipv4(route + 6, eth.routes[r].gateway);
                io.ipv4(route + 10, eth.routes[r].mask);
            }
        }
    io.u8(G::kPtp, f.ptpEth1);
    io.u8(G::kPtp + 1, f.ptpEth2);
    io.be16(G::kPtp + 2, f.ptpVlan1);
    io.be16(G::kPtp + 4, f.ptpVlan2);
    io.be32(G::kPtp + 6, f.ptpReceiveTimeout);
    io.be32(G::kPtp + 10, f.ptpMaxPps);
    io.be32(G::kPtp + 14, f.ptpPollTimeout);
    for (std::size_t c = 0; c < 8; ++c)
        io.be32(G::kConfirmTimeout + 4 * c, f.confirmTimeout[c]);
}

} // namespace

GeneralBlockFields GeneralBlock::Read(std::span<const std::uint8_t> block)
{
    fields::requireSize(block, kSize, "GeneralBlock");
    GeneralBlockFields fields;
    FieldReader in(block.first(kSize));
    walk(in, fields);
    return fields;
}

void GeneralBlock::assign(const GeneralBlockFields &fields)
{
    clear();
    FieldWriter out(*this);
    walk(out, fields);
}

void GeneralBlock::setCount(std::size_t offset, int width, std::uint32_t value)
{
    // Only the framing counts, each at its place and of its width in the layout's walk; put
    // straight into the bytes, as a decode and rewrite of the whole block per count costs more
    // than all the rest of a small plant's block.
    int expected = 0;
    switch (offset) {
    case kPointTableCount:
    case kAutomationTableCount:
    case kBoardBlobCount:
    case kRoutingCount:
    case kFrontEndCount: expected = 2; break;
    case kCellAreaSize:
    case kIecAddrRows:
    case kDatasetBytes:
    case kEquationLength:
    case kEquationCount:
    case kOscDescriptionCount: expected = 4; break;
    default: break;
    }
    if (expected == 0 || width != expected)
        throw platform::Error("no count field of " + std::to_string(width) + " bytes at " +
                              std::to_string(offset) + " of the general block");
    if (width == 2)
        putBe16(offset, static_cast<std::uint16_t>(value));
    else
        putBe32(offset, value);
}

namespace {

// Where the fields of the older first block (OlderImageLayout.h) live in this block.
struct MovedField
{
    std::size_t from, to, size;
};

constexpr MovedField kOlderFields[] = {
    {image::older::kIdentity, 0, image::older::kHeadFields}, // identification, names, product and
                                                             // version texts, framing, SCADA kind
    {image::older::kCpuPortIps, G::kIpAddresses, 32},        // CPU port addresses
    {image::older::kPrinterFlags, G::kPrinterFlags, 1},      // printer flags
    {image::older::kNetworkFreq, G::kMainsFrequency, 4}, // mains frequency, time sync, time zone
    {image::older::kIec104CommonAddr, G::kCommonAddress,
     6},                                                    // IEC 104 common address of centres A-C
    {image::older::kFixedPorts, G::kComunicationsWords, 4}, // LocalScada, Automazione ports
    {image::older::kSerialPorts, G::kSerialLines, 42}, // serial records of the lines of centres A-C
    {image::older::kGpsPort, G::kSerialLines + 8 * G::kSerialLineSize, 14},     // GPS port
    {image::older::kPrinterPort, G::kSerialLines + 9 * G::kSerialLineSize, 14}, // printer port
    {image::older::kCyclicMeasures, G::kCyclicMeasurands, 5},                   // cyclic measurands
    {image::older::kUsers, G::kUsers, 57},                                      // user records
    {image::older::kSyncLose, G::kSyncLose, 2},         // synchronisation loss interval
    {image::older::kDeselect, G::kDeselect, 2},         // deselect time-out
    {image::older::kPointCount, G::kIecAddrRows, 4},    // IEC address rows
    {image::older::kStructAddr, G::kStructAddr, 28},    // structured address lengths
    {image::older::kSingleCharUse, G::kAckE5, 1},       // ACK E5 flags
    {image::older::kBufferDelay, G::kReportDelay, 12},  // buffered report delay of centres A-C
    {image::older::kDataSetBytes, G::kDatasetBytes, 4}, // dataset table bytes
    {image::older::kTimeTagInterval, G::kCommandValidity,
     12}, // time-tagged command validity of centres A-C
    {image::older::kFileTransfer, G::kFileTransfer, 135}, // file-transfer records of centres A-C
    {image::older::kFileTransferGeneral, G::kFileTransferGeneral,
     13},                                                  // general file-transfer parameters
    {image::older::kTransparentIndex, G::kFileReady, 6},   // file-ready points of centres A-C
    {image::older::kComtradeIndex, G::kComtrade, 6},       // COMTRADE points of centres A-C
    {image::older::kProgramLength, G::kEquationLength, 8}, // equation program length and count
    {image::older::kCsvStamp, G::kStamp, 7},               // configuration stamp
};

} // namespace

GeneralBlock GeneralBlock::FromOlderBlock(std::span<const std::uint8_t> older)
{
    fields::requireSize(older, image::older::kBlock1Size, "first block");
    std::vector<std::uint8_t> block(kSize, 0);
    for (const MovedField &f : kOlderFields)
        std::memcpy(block.data() + f.to, older.data() + f.from, f.size);
    for (std::size_t c = 0; c < 3; ++c) {
        std::uint8_t *to = block.data() + kCentreRecords + kCentreRecordSize * c;
        std::memcpy(to, older.data() + image::older::kCentres + image::older::kCentreSize * c,
                    image::older::kCentreSize);
        // Older protocol byte: 0 IEC 101, 1 IEC 104 (GPRS when byte 26 is set), 2 no line.
        if (to[0] == 1)
            to[0] = to[26] ? 1 : 2;
        else if (to[0] != 0)
            to[0] = 0xFF;
    }
    // The older image has centres A-C only: the others have no line (kind 3, as the compile
    // marks a centre without one), not the IEC 101 line a zero kind byte would name.
    for (std::size_t c = 3; c < 8; ++c)
        block[kCentreRecords + kCentreRecordSize * c] = 3;
    for (std::size_t cpu = 0; cpu < 2; ++cpu)
        for (std::size_t p = 0; p < image::older::kPortsPerUnit; ++p) {
            std::memcpy(block.data() + kPortRecords + (kPortsPerCpu * cpu + p) * kPortRecordSize,
                        older.data() + image::older::kPortRecords +
                            (image::older::kPortsPerUnit * cpu + p) * kPortRecordSize,
                        kPortRecordSize);
            block[kAssigned + kPortsPerCpu * cpu + p] =
                older[image::older::kIpcpFlags + image::older::kPortsPerUnit * cpu + p];
        }
    for (std::size_t c = 0; c < 3; ++c)
        std::memcpy(block.data() + kRemoteAddresses + kRemoteAddressesSize * c,
                    older.data() + image::older::kRemoteIps + 12 * c, 12);
    // Now in the current layout: one cell, the current version text.
    std::memcpy(block.data() + kVersionText, kCurrentVersion, kShortTextWidth);
    block[kDistributed] = 0;
    block[kCellCount] = 0;
    GeneralBlock general;
    platform::ByteWriter w;
    w.bytes(block);
    general.put(0, w, kSize);
    general.putBe32(kCellAreaSize, 7168 + CellRecord::kSize);
    return general;
}

// The rebuild's rows from the block's fields, field by field the inverse of the compile.
namespace {

// The image gives "no centre" as 8, the table as 6.
int centreOf(std::uint8_t code)
{
    return code == 8 ? 6 : code;
}

// The row a store writes (see AssignColumn).
class RowFill
{
public:
    template<class Member, class V>
    void set(Member &member, const char *column, const V &value)
    {
        AssignColumn(m_row, column, member, value);
    }

    const RestoreRow &row() const { return m_row; }

private:
    RestoreRow m_row;
};

void readGeneralParameters(CParametriGenerali &t, RowFill &f, const GeneralBlockFields &g)
{
    f.set(t.m_TipoConfigurazione, "TipoConfigurazione", g.distributed);
    if (g.distributed == 1) {
        f.set(t.m_NumCelle, "NumCelle", g.cellCount);
        f.set(t.m_IndirizzoIP_Server, "IndirizzoIP_Server", dottedIpv4(g.cellServer));
    } else {
        f.set(t.m_NumCelle, "NumCelle", 1);
    }
    f.set(t.m_Scada_locale, "Scada_locale", centreOf(g.scadaLocale));
    f.set(t.m_TREND_SCADA, "TREND_SCADA", centreOf(g.trendScada));
    f.set(t.m_Freq_rete, "Freq_rete", g.mainsFrequency);

    const std::uint8_t printer = g.printerFlags;
    if (printer & 0x80) {
        f.set(t.m_stampante_presente, "stampante_presente", true);
        if (printer & 0x40) {
            f.set(t.m_Tipo_stampante, "Tipo_stampante", 1);
            f.set(t.m_IndirizzoIP_ServerStampa, "IndirizzoIP_ServerStampa",
                  dottedIpv4(g.printServer));
        }
        f.set(t.m_Colonne_Stampa, "Colonne_Stampa", (printer & 0x20) ? 132 : 80);
    } else {
        f.set(t.m_stampante_presente, "stampante_presente", false);
    }
    f.set(t.m_Rid_LAN, "Rid_LAN", (g.lanFlags & 0x80) != 0);

    const std::uint8_t sync = g.timeSync;
    if (sync & 0x80) {
        f.set(t.m_Sincr_orario, "Sincr_orario", 1);
        if (sync & 0x04)
            f.set(t.m_GPS_TYPE, "GPS_TYPE", 1);
    } else {
        f.set(t.m_Sincr_orario, "Sincr_orario", 0);
    }
    // Inverse of the compiler's one-bit-per-source coding; the last bit set wins.
    if (sync & 0x40)
        f.set(t.m_Sincr_orario, "Sincr_orario", 2);
    if (sync & 0x20)
        f.set(t.m_Sincr_orario, "Sincr_orario", 3);
    if (sync & 0x10)
        f.set(t.m_Sincr_orario, "Sincr_orario", 4);
    if (sync & 0x08)
        f.set(t.m_Sincr_orario, "Sincr_orario", 5);

    if (g.cyclicMeasurands & 0x80) {
        f.set(t.m_InvioCiclicoMisure, "InvioCiclicoMisure", true);
        f.set(t.m_TmCiclicoMisure, "TmCiclicoMisure", static_cast<std::int32_t>(g.cyclicPeriod));
    } else {
        f.set(t.m_InvioCiclicoMisure, "InvioCiclicoMisure", false);
        f.set(t.m_TmCiclicoMisure, "TmCiclicoMisure", 0);
    }

    const int hours = g.timeZoneHours;
    const int minutes = g.timeZoneMinutes;
    const float fraction = static_cast<float>(minutes) / 100.0f;
    f.set(t.m_Fuso_Orario, "Fuso_Orario",
          static_cast<float>(hours) + (hours < 0 ? -fraction : fraction));

    t.m_smallRtuImage = g.rtuKind != "VRNOVOLQ";
    f.set(t.m_Rtu_type, "Rtu_type", t.m_smallRtuImage ? 2 : 1);
    f.set(t.m_Rtu_line_type, "Rtu_line_type", 2);
    f.set(t.m_TmoDeselect, "TmoDeselect", g.deselect);

    int year = g.stamp.year;
    if (year >= 2000)
        year %= 100;
    f.set(t.m_CSV_Anno, "CSV_Anno", year);
    f.set(t.m_CSV_Mese, "CSV_Mese", g.stamp.month);
    f.set(t.m_CSV_Giorno, "CSV_Giorno", g.stamp.day);
    f.set(t.m_CSV_Ora, "CSV_Ora", g.stamp.hour);
    f.set(t.m_CSV_Minuti, "CSV_Minuti", g.stamp.minute);
    f.set(t.m_CSV_Secondi, "CSV_Secondi", g.stamp.second);
}

// The identification texts and their fields.
struct TextField
{
    std::string CParametriIdentificazione::*member;
    const char *column;
    std::string GeneralBlockFields::*field;
};

constexpr TextField kTexts[] = {
    {&CParametriIdentificazione::m_MatricolaApp, "MatricolaApp", &GeneralBlockFields::matricolaApp},
    {&CParametriIdentificazione::m_Impianto, "Impianto", &GeneralBlockFields::impianto},
    {&CParametriIdentificazione::m_Localita, "Localita", &GeneralBlockFields::localita},
    {&CParametriIdentificazione::m_Data_Creaz, "Data_Creaz", &GeneralBlockFields::dataCreaz},
    {&CParametriIdentificazione::m_Autore, "Autore", &GeneralBlockFields::autore},
    {&CParametriIdentificazione::m_Azienda_Dip, "Azienda_Dip", &GeneralBlockFields::aziendaDip},
    {&CParametriIdentificazione::m_Tensione, "Tensione", &GeneralBlockFields::tensione},
};

// Addresses, masks and gateways of the CPU ports: [CPU][slot] of the block's fields.
enum class PortField { Address, Mask, Gateway };

struct AddressField
{
    std::string CComunications::*member;
    const char *column;
    PortField kind;
    std::size_t cpu, slot;
};

constexpr AddressField kAddresses[] = {
    {&CComunications::m_IP_ADDR_PORT_A1, "IP_ADDR_PORT_A1", PortField::Address, 0, 0},
    {&CComunications::m_IP_ADDR_PORT_A2, "IP_ADDR_PORT_A2", PortField::Address, 1, 0},
    {&CComunications::m_GTW_PORT_A1, "GTW_PORT_A1", PortField::Gateway, 0, 0},
    {&CComunications::m_GTW_PORT_A2, "GTW_PORT_A2", PortField::Gateway, 1, 0},
    {&CComunications::m_MASK_PORT_A1, "MASK_PORT_A1", PortField::Mask, 0, 0},
    {&CComunications::m_MASK_PORT_A2, "MASK_PORT_A2", PortField::Mask, 1, 0},
    {&CComunications::m_IP_ADDR_PORT_B1, "IP_ADDR_PORT_B1", PortField::Address, 0, 1},
    {&CComunications::m_IP_ADDR_PORT_B2, "IP_ADDR_PORT_B2", PortField::Address, 1, 1},
    {&CComunications::m_GTW_PORT_B1, "GTW_PORT_B1", PortField::Gateway, 0, 1},
    {&CComunications::m_GTW_PORT_B2, "GTW_PORT_B2", PortField::Gateway, 1, 1},
    {&CComunications::m_MASK_PORT_B1, "MASK_PORT_B1", PortField::Mask, 0, 1},
    {&CComunications::m_MASK_PORT_B2, "MASK_PORT_B2", PortField::Mask, 1, 1},
    {&CComunications::m_IP_ADDR_PORT_C1_ETH0, "IP_ADDR_PORT_C1_ETH0", PortField::Address, 0, 3},
    {&CComunications::m_IP_ADDR_PORT_C2_ETH0, "IP_ADDR_PORT_C2_ETH0", PortField::Address, 1, 3},
    {&CComunications::m_MASK_PORT_C1_ETH0, "MASK_PORT_C1_ETH0", PortField::Mask, 0, 3},
    {&CComunications::m_MASK_PORT_C2_ETH0, "MASK_PORT_C2_ETH0", PortField::Mask, 1, 3},
    {&CComunications::m_IP_ADDR_PORT_C1A, "IP_ADDR_PORT_C1A", PortField::Address, 0, 4},
    {&CComunications::m_IP_ADDR_PORT_C2A, "IP_ADDR_PORT_C2A", PortField::Address, 1, 4},
    {&CComunications::m_MASK_PORT_C1A, "MASK_PORT_C1A", PortField::Mask, 0, 4},
    {&CComunications::m_MASK_PORT_C2A, "MASK_PORT_C2A", PortField::Mask, 1, 4},
    {&CComunications::m_IP_ADDR_PORT_C1B, "IP_ADDR_PORT_C1B", PortField::Address, 0, 5},
    {&CComunications::m_IP_ADDR_PORT_C2B, "IP_ADDR_PORT_C2B", PortField::Address, 1, 5},
    {&CComunications::m_MASK_PORT_C1B, "MASK_PORT_C1B", PortField::Mask, 0, 5},
    {&CComunications::m_MASK_PORT_C2B, "MASK_PORT_C2B", PortField::Mask, 1, 5},
};

const Ipv4 &addressOf(const GeneralBlockFields &g, const AddressField &f)
{
    switch (f.kind) {
    case PortField::Address: return g.portAddresses[f.cpu][f.slot];
    case PortField::Mask: return g.ports[f.cpu][f.slot].mask;
    case PortField::Gateway: break;
    }
    return g.ports[f.cpu][f.slot].gateway;
}

// 16-bit serial port settings of the GPS (line 8) and printer (line 9), signed in the table.
struct SettingField
{
    std::int32_t CComunications::*member;
    const char *column;
    std::size_t line;
    std::uint16_t GeneralBlockFields::SerialLine::*field;
};

using Serial = GeneralBlockFields::SerialLine;
constexpr SettingField kSerialSettings[] = {
    {&CComunications::m_VelocitaGPS, "Velocit\u00e0GPS", 8, &Serial::baud},
    {&CComunications::m_BitDatiGPS, "BitDatiGPS", 8, &Serial::dataBits},
    {&CComunications::m_ParitaGPS, "Parit\u00e0GPS", 8, &Serial::parity},
    {&CComunications::m_BitStopGPS, "BitStopGPS", 8, &Serial::stopBits},
    {&CComunications::m_VelocitaStp, "Velocit\u00e0Stp", 9, &Serial::baud},
    {&CComunications::m_BitDatiStp, "BitDatiStp", 9, &Serial::dataBits},
    {&CComunications::m_ParitaStp, "Parit\u00e0Stp", 9, &Serial::parity},
    {&CComunications::m_BitStopStp, "BitStopStp", 9, &Serial::stopBits},
};

// IPCP flag bytes: any non-zero value means the address is assigned by the peer.
struct FlagField
{
    bool CComunications::*member;
    const char *column;
    std::size_t cpu, slot;
};

constexpr FlagField kAssignedFlags[] = {
    {&CComunications::m_IP_PORT_A1_ASSIGNED, "IP_PORT_A1_ASSIGNED", 0, 0},
    {&CComunications::m_IP_PORT_B1_ASSIGNED, "IP_PORT_B1_ASSIGNED", 0, 1},
    {&CComunications::m_IP_PORT_A2_ASSIGNED, "IP_PORT_A2_ASSIGNED", 1, 0},
    {&CComunications::m_IP_PORT_B2_ASSIGNED, "IP_PORT_B2_ASSIGNED", 1, 1},
};

void readComunications(CComunications &t, RowFill &row, const GeneralBlockFields &g)
{
    // The three fixed service ports are not carried by the image.
    row.set(t.m_Telecontrollo, "Telecontrollo", 6001);
    row.set(t.m_Stampante, "Stampante", 6002);
    row.set(t.m_ConfVisualEth, "ConfVisualEth", 6003);
    row.set(t.m_LocalScada, "LocalScada", g.localScadaPort);
    row.set(t.m_Automazione, "Automazione", g.automationPort);
    for (const SettingField &f : kSerialSettings)
        row.set(t.*f.member, f.column, static_cast<std::int16_t>(g.serialLines[f.line].*f.field));
    row.set(t.m_ControlloFlussoStp, "ControlloFlussoStp", g.serialLines[9].flags);
    for (const AddressField &f : kAddresses)
        row.set(t.*f.member, f.column, std::string());
    for (const FlagField &f : kAssignedFlags) {
        if (g.assigned[f.cpu][f.slot] != 0)
            row.set(t.*f.member, f.column, true);
    }
    for (const AddressField &f : kAddresses) {
        const Ipv4 &address = addressOf(g, f);
        if (address != Ipv4{})
            row.set(t.*f.member, f.column, dottedIpv4(address));
    }
}

} // namespace

bool StoreFromImage(CParametriGenerali &table, std::span<const std::uint8_t> block)
{
    const GeneralBlockFields g = GeneralBlock::Read(block);
    RowFill row;
    readGeneralParameters(table, row, g);
    return table.StoreRow(row.row());
}

bool StoreFromImage(CParametriIdentificazione &table, std::span<const std::uint8_t> block)
{
    const GeneralBlockFields g = GeneralBlock::Read(block);
    const bool versionMatches = g.version == GeneralBlock::kCurrentVersion;
    RowFill row;
    for (const TextField &f : kTexts)
        row.set(table.*f.member, f.column, g.*f.field);
    return table.StoreRow(versionMatches, row.row());
}

bool StoreFromImage(CComunications &table, std::span<const std::uint8_t> block)
{
    const GeneralBlockFields g = GeneralBlock::Read(block);
    RowFill row;
    readComunications(table, row, g);
    return table.StoreRow(row.row());
}

} // namespace dbpush
