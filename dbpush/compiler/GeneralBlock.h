// The 7395-byte general block, the first block of the configuration image: its layout (below,
// and the named offsets of GeneralBlock), its fields as one plain struct (GeneralBlockFields),
// and one walk of the layout in GeneralBlock.cpp that writes the struct and reads it back.
//
// OFFSET SIZE  FIELD
//    0     8   RTU kind text ("VRNOVOLQ" / "VRNO-S  ")
//    8   145   identification texts, blank-padded: MatricolaApp 10, Impianto 30, Localita 30,
//              Data_Creaz 15, Autore 30, Azienda_Dip 30, Tensione 10
//  163    24   image file name, blank-padded
//  187    15   product code "913406285", zero-padded
//  202    15   "*****", "*****", format version "24.01"
//  217     4   BE32 7168 + 2194 x cell records           (framing)
//  221     6   BE16 point tables, automation tables, board blobs (framing)
//  227     2   local SCADA kind, SCADA trend kind (6 stored as 8)
//  229   256   32 zone entries: BE32 command point, BE32 single point
//  485    48   IPv4 of CPU c port slot p at 485 + 24c + 4p
//  533  3872   8 per-centre records of 484 bytes: line record 0-450, procedure flags 451,
//              scan time of centre k at bytes 452 + 4k of record k
// 4405     1   distributed RTU; 4406 cell count; 4407 IPv4 server
// 4411     1   printer flags; 4412 IPv4 print server; 4416 LAN flags; 4417 IPv4 local SCADA
// 4421     4   mains frequency, time sync flags, time zone hours (int8), minutes
// 4425     6   BE16 common address of centres 0-2
// 4431     4   BE16 LocalScada, BE16 Automazione
// 4435   140   10 serial line records of 14 bytes (0-7 protocol lines, 8 GPS, 9 printer)
// 4575     5   cyclic measurands flag, BE32 period
// 4580     4   flag word, least significant byte first
// 4584   816   port records of 68 bytes at 4584 + 408c + 68p: login 30, password 30, mask, gateway
// 5400    57   3 user records of 19 bytes: name 10, password 8, privilege
// 5457     2   BE16 synchronisation loss interval
// 5459    12   address-assigned flags at 5459 + 6c + p
// 5471     2   BE16 deselect time-out
// 5473     4   BE32 rows of the IEC address table          (framing)
// 5477    28   structured-address format codes
// 5505    12   zero
// 5517     1   ACK E5 flags
// 5518    32   BE32 buffered report delay per centre
// 5550     4   BE32 byte length of the dataset table       (framing)
// 5554    32   BE32 time-tagged command validity per centre
// 5586   360   8 file-transfer records of 45 bytes
// 5946    13   inter-frame, overwrite, section length, segment length
// 5959    32   BE16 file-ready and COMTRADE points per centre
// 5991     8   BE32 equation program length, equation count (framing)
// 5999     7   configuration stamp: hour, minute, second, day, month, BE16 year
// 6006     2   BE16 routing entries                         (framing)
// 6008    88   8 routing origin records of 11 bytes
// 6096     2   BE16 front-end entries                       (framing)
// 6098     8   cause-length flags per centre
// 6106     8   procedure sync/reset flags of Centro n at 6105 + n
// 6114     9   SNTP flags, IPv4 server, BE32 period
// 6123    10   BE16 zero, BE32 first and last fault-recorder index
// 6133     4   BE32 oscillography descriptions              (framing)
// 6137   224   7 IPv4 remote addresses per centre at 6137 + 28k
// 6361    96   8 diagnostic groups of 3 BE32 point numbers
// 6457   888   Ethernet records of 148 bytes at 6457 + 444c + 148e: IPv4, mask, 10 routes of 14
// 7345    18   PTPv2: ETH1, ETH2, BE16 VLANs, BE32 time-outs
// 7363    32   BE32 confirmation time-out per centre
#pragma once

#include "dbpush/compiler/FieldCodec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class ByteWriter;
}

namespace dbpush {

// Every field of the block as the image holds it (no plant meaning applied): the compile fills
// one and writes it, the rebuild reads one and turns it into rows. Texts are UTF-8, written as
// zero-padded Windows-1252 and read up to their first zero.
struct GeneralBlockFields
{
    std::string rtuKind;
    std::string matricolaApp, impianto, localita, dataCreaz, autore, aziendaDip, tensione;
    std::string imageFileName, productCode, stars1, stars2, version;

    std::uint32_t cellAreaSize = 0;
    std::uint16_t pointTableCount = 0, automationTableCount = 0, boardBlobCount = 0;
    std::uint8_t scadaLocale = 0, trendScada = 0;

    struct Zone
    {
        std::uint32_t commandPoint = 0, singlePoint = 0;
    };
    std::array<Zone, 32> zones{};

    // [CPU][slot]: 0 port A, 1 port B, 3 port C ETH0, 4 port C A, 5 port C B.
    std::array<std::array<Ipv4, 6>, 2> portAddresses{};

    struct Centre
    {
        std::array<std::uint8_t, 451> line{}; // the line record (LineRecords.h)
        std::uint8_t procedureFlags = 0;
        std::uint32_t scanTime = 0; // centre k's at 452 + 4k of its own record
    };
    std::array<Centre, 8> centres{};

    std::uint8_t distributed = 0, cellCount = 0;
    Ipv4 cellServer{};
    std::uint8_t printerFlags = 0;
    Ipv4 printServer{};
    std::uint8_t lanFlags = 0;
    Ipv4 localScadaAddress{};
    std::uint8_t mainsFrequency = 0, timeSync = 0;
    std::int8_t timeZoneHours = 0;
    std::uint8_t timeZoneMinutes = 0;
    std::array<std::uint16_t, 3> commonAddresses{};
    std::uint16_t localScadaPort = 0, automationPort = 0;

    // 0-7 the centre lines, 8 GPS, 9 printer.
    struct SerialLine
    {
        std::uint16_t baud = 0, dataBits = 0, parity = 0, stopBits = 0;
        std::uint8_t retries = 0;
        std::uint16_t transmitTimeout = 0;
        std::uint8_t flags = 0, rtsDelay = 0, transmitDelay = 0;
    };
    std::array<SerialLine, 10> serialLines{};

    std::uint8_t cyclicMeasurands = 0;
    std::uint32_t cyclicPeriod = 0;
    std::uint32_t flagWord = 0;
    bool flag(unsigned bit) const { return bit < 32 && ((flagWord >> bit) & 1u) != 0; }

    struct Port
    {
        std::string login, password; // credentials of the RTU's format: image only
        Ipv4 mask{}, gateway{};
    };
    std::array<std::array<Port, 6>, 2> ports{}; // [CPU][slot] as portAddresses

    struct User
    {
        std::string name, password; // image only
        std::uint8_t privilege = 0;
    };
    std::array<User, 3> users{};

    std::uint16_t syncLose = 0;
    std::array<std::array<std::uint8_t, 6>, 2> assigned{}; // [CPU][slot]
    std::uint16_t deselect = 0;
    std::uint32_t iecAddrRows = 0;
    std::array<std::uint8_t, 28> structAddr{};
    std::uint8_t ackE5 = 0;
    std::array<std::uint32_t, 8> reportDelay{};
    std::uint32_t datasetBytes = 0;
    std::array<std::uint32_t, 8> commandValidity{};

    struct FileTransfer
    {
        std::uint16_t caTransparent = 0;
        std::uint32_t startTransparent = 0, endTransparent = 0;
        std::uint8_t rarTransparent = 0;
        std::uint16_t caRce = 0;
        std::uint32_t startRce = 0, endRce = 0, maxEvents = 0, postTrigger = 0, maxRecording = 0;
        std::uint8_t rarRce = 0;
        std::uint16_t caRceElkan = 0;
        std::uint32_t startRceElkan = 0, endRceElkan = 0;
        std::uint8_t rarRceElkan = 0;
    };
    std::array<FileTransfer, 8> fileTransfer{};
    std::uint32_t interframe = 0;
    std::uint8_t overwrite = 0;
    std::uint32_t sectionLength = 0, segmentLength = 0;
    std::array<std::uint16_t, 8> fileReadyPoints{}, comtradePoints{};

    std::uint32_t equationLength = 0, equationCount = 0;

    struct Stamp
    {
        std::uint8_t hour = 0, minute = 0, second = 0, day = 0, month = 0;
        std::uint16_t year = 0;
    };
    Stamp stamp;

    std::uint16_t routingCount = 0;
    struct RoutingOrigin
    {
        std::uint8_t used = 0;
        std::array<std::uint8_t, 10> addresses{};
    };
    std::array<RoutingOrigin, 8> routingOrigins{};
    std::uint16_t frontEndCount = 0;
    std::array<std::uint8_t, 8> causeLength{};
    std::array<std::uint8_t, 8> procedureSync{}; // Centro 1-8

    std::uint8_t sntpFlags = 0;
    Ipv4 sntpServer{};
    std::uint32_t sntpPeriod = 0;
    std::uint32_t faultRecorderStart = 0, faultRecorderEnd = 0;
    std::uint32_t oscDescriptionCount = 0;
    std::array<std::array<Ipv4, 7>, 8> remoteAddresses{}; // REM_IP_ADDR_4-10 per centre
    std::array<std::array<std::uint32_t, 3>, 8> diagnosticGroups{};

    struct EthRoute
    {
        std::uint16_t kind = 0; // as written: 2 host route, 1 network route, 0 empty
        Ipv4 destination{}, gateway{}, mask{};
    };
    struct EthInterface
    {
        Ipv4 address{}, mask{};
        std::array<EthRoute, 10> routes{};
    };
    std::array<std::array<EthInterface, 3>, 2> ethernet{}; // [CPU][ETH0, C A, C B]

    std::uint8_t ptpEth1 = 0, ptpEth2 = 0;
    std::uint16_t ptpVlan1 = 0, ptpVlan2 = 0;
    std::uint32_t ptpReceiveTimeout = 0, ptpMaxPps = 0, ptpPollTimeout = 0;
    std::array<std::uint32_t, 8> confirmTimeout{};
};

class GeneralBlock
{
public:
    static constexpr std::size_t kSize = 7395;

    // Head texts: offset, width.
    static constexpr std::size_t kRtuKind = 0, kRtuKindWidth = 8;
    static constexpr std::size_t kMatricolaApp = 8, kImpianto = 18, kLocalita = 48,
                                 kDataCreaz = 78, kAutore = 93, kAziendaDip = 123, kTensione = 153;
    static constexpr std::size_t kImageFileName = 163, kImageFileNameWidth = 24;
    static constexpr std::size_t kProductCode = 187, kProductCodeWidth = 15;
    static constexpr std::size_t kStars = 202, kVersionText = 212, kShortTextWidth = 5;
    static constexpr const char *kCurrentVersion = "24.01";
    static constexpr std::size_t kScadaLocale = 227, kTrendScada = 228;

    // Framing words that later sections are delimited by.
    static constexpr std::size_t kCellAreaSize = 217;
    static constexpr std::size_t kPointTableCount = 221;
    static constexpr std::size_t kAutomationTableCount = 223;
    static constexpr std::size_t kBoardBlobCount = 225;
    static constexpr std::size_t kDistributed = 4405;
    static constexpr std::size_t kCellCount = 4406;
    static constexpr std::size_t kIecAddrRows = 5473;
    static constexpr std::size_t kDatasetBytes = 5550;
    static constexpr std::size_t kEquationLength = 5991;
    static constexpr std::size_t kEquationCount = 5995;
    static constexpr std::size_t kRoutingCount = 6006;
    static constexpr std::size_t kFrontEndCount = 6096;
    static constexpr std::size_t kOscDescriptionCount = 6133;

    // Field areas, written by the compile and read by the rebuild.
    static constexpr std::size_t kZones = 229, kZoneEntrySize = 8;
    static constexpr std::size_t kIpAddresses = 485, kIpAddressesPerCpu = 24;
    static constexpr std::size_t kCentreRecords = 533, kCentreRecordSize = 484;
    static constexpr std::size_t kLineRecordSize = 451; // bytes 0-450 of a centre record
    static constexpr std::size_t kProcedureFlags = 451; // in a centre record
    static constexpr std::size_t kScanTime = 452;       // + 4 x centre, in that centre's record
    static constexpr std::size_t kCellServer = 4407;
    static constexpr std::size_t kPrinterFlags = 4411, kPrintServer = 4412;
    static constexpr std::size_t kLanFlags = 4416, kLocalScadaAddress = 4417;
    static constexpr std::size_t kMainsFrequency = 4421, kTimeSync = 4422, kTimeZone = 4423;
    static constexpr std::size_t kCommonAddress = 4425;
    static constexpr std::size_t kComunicationsWords = 4431;
    static constexpr std::size_t kSerialLines = 4435, kSerialLineSize = 14;
    // In a serial line record.
    static constexpr std::size_t kBaud = 0, kDataBits = 2, kParity = 4, kStopBits = 6,
                                 kRetries = 8, kTransmitTimeout = 9, kLineFlags = 11,
                                 kRtsDelay = 12, kTransmitDelay = 13;
    static constexpr std::size_t kCyclicMeasurands = 4575, kCyclicPeriod = 4576;
    static constexpr std::size_t kFlagWord = 4580;
    // Bits of the flag word (least significant byte first).
    static constexpr unsigned kIdentificationTwoBit = 9, kIdentificationOneBit = 10;
    static constexpr unsigned kNoCp56Bit = 16;       // + Centro 1-6: no CP56 time tags
    static constexpr unsigned kInitSpontBit = 24;
    static constexpr unsigned kCpuSlaveOpenBit = 25; // + CENTR_BIND 0-5
    static constexpr std::size_t kPortRecords = 4584, kPortRecordSize = 68, kPortsPerCpu = 6;
    // In a port record.
    static constexpr std::size_t kLogin = 0, kPassword = 30, kCredentialWidth = 30;
    static constexpr std::size_t kPortMask = 60, kPortGateway = 64;
    static constexpr std::size_t kUsers = 5400, kUserSize = 19;
    // In a user record.
    static constexpr std::size_t kUserName = 0, kUserNameWidth = 10;
    static constexpr std::size_t kUserPassword = 10, kUserPasswordWidth = 8, kUserPrivilege = 18;
    static constexpr std::size_t kSyncLose = 5457;
    static constexpr std::size_t kAssigned = 5459;
    static constexpr std::size_t kDeselect = 5471;
    static constexpr std::size_t kStructAddr = 5477;
    static constexpr std::size_t kAckE5 = 5517;
    static constexpr std::size_t kReportDelay = 5518;
    static constexpr std::size_t kCommandValidity = 5554;
    static constexpr std::size_t kFileTransfer = 5586, kFileTransferSize = 45;
    static constexpr std::size_t kFileTransferGeneral = 5946; // interframe, overwrite, lengths
    static constexpr std::size_t kFileReady = 5959, kComtrade = 5975;
    static constexpr std::size_t kStamp = 5999;
    static constexpr std::size_t kRoutingOrigin = 6008, kRoutingOriginSize = 11;
    static constexpr std::size_t kCauseLength = 6098;
    static constexpr std::size_t kProcedureSync = 6105; // + Centro (1-8)
    static constexpr std::size_t kSntp = 6114;
    static constexpr std::size_t kFaultRecorder = 6123; // BE16 zero, BE32 first, BE32 last
    static constexpr std::size_t kRemoteAddresses = 6137, kRemoteAddressesSize = 28;
    static constexpr std::size_t kDiagnostic = 6361, kDiagnosticSize = 12;
    static constexpr std::size_t kEthernet = 6457, kEthernetSize = 444, kRouteGroupSize = 148;
    // In an interface record: address, mask, then 10 routes of BE16 kind, destination,
    // gateway, mask.
    static constexpr std::size_t kInterfaceMask = 4, kRoutes = 8, kRouteSize = 14;
    static constexpr std::size_t kPtp = 7345;
    static constexpr std::size_t kConfirmTimeout = 7363;

    // The block of an image: its first kSize bytes; a shorter image throws FormatError.
    static GeneralBlock FromImage(std::span<const std::uint8_t> image);

    // The older variant's first block (OlderImageLayout.h) moved to this block's places: one
    // cell, this variant's version text.
    static GeneralBlock FromOlderBlock(std::span<const std::uint8_t> older);

    // The fields of a block's bytes; a block shorter than kSize throws FormatError.
    static GeneralBlockFields Read(std::span<const std::uint8_t> block);
    GeneralBlockFields fields() const { return Read(m_bytes); }
    // Writes every field; the bytes no field covers are zero.
    void assign(const GeneralBlockFields &fields);
    // Sets the framing count at one of the offsets above (kPointTableCount, kEquationCount, ...)
    // of width 2 or 4 bytes; any other offset or width throws.
    void setCount(std::size_t offset, int width, std::uint32_t value);
    // Changes fields of a written block (a count known only once its section compiled).
    template<class Change>
    void update(Change change)
    {
        GeneralBlockFields f = fields();
        change(f);
        assign(f);
    }

    // Byte-level access: the block's own write, and blocks put together by hand.
    void clear() { m_bytes.fill(0); }
    // Copies a field built by a ByteWriter to its offset; refuses a field that would pass the
    // end of the block or whose length is not the expected width.
    void put(std::size_t offset, const platform::ByteWriter &field, std::size_t width);
    void zero(std::size_t offset, std::size_t n);

    void putU8(std::size_t offset, std::uint8_t v);
    void putBe16(std::size_t offset, std::uint16_t v);
    void putBe32(std::size_t offset, std::uint32_t v);
    void putIpv4(std::size_t offset, const std::array<std::uint8_t, 4> &ip);
    // Windows-1252, zero-padded to width; the caller has checked that it fits.
    void putText(std::size_t offset, std::string_view utf8, std::size_t width);

    std::uint8_t u8(std::size_t offset) const;
    std::uint16_t be16(std::size_t offset) const;
    std::uint32_t be32(std::size_t offset) const;
    std::uint32_t flagWord() const;
    bool flag(unsigned bit) const { return bit < 32 && ((flagWord() >> bit) & 1u) != 0; }

    std::span<const std::uint8_t> bytes() const { return m_bytes; }

private:
    std::array<std::uint8_t, kSize> m_bytes{};
};

// The rebuild's reads of a general block (image byte order) into the plant's one-row tables.
// Each throws FormatError for a short block and is false when the table refused the row (its
// message shown).
class CParametriGenerali;
class CParametriIdentificazione;
class CComunications;
bool StoreFromImage(CParametriGenerali &table, std::span<const std::uint8_t> block);
bool StoreFromImage(CParametriIdentificazione &table, std::span<const std::uint8_t> block);
bool StoreFromImage(CComunications &table, std::span<const std::uint8_t> block);

} // namespace dbpush
