// The 7395-byte general block, the first block of the configuration image.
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

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {
class ByteWriter;
}

namespace dbpush {

class GeneralBlock
{
public:
    static constexpr std::size_t kSize = 7395;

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
    static constexpr std::size_t kIpAddresses = 485;
    static constexpr std::size_t kCentreRecords = 533, kCentreRecordSize = 484;
    static constexpr std::size_t kProcedureFlags = 451; // in a centre record
    static constexpr std::size_t kScanTime = 452;       // + 4 x centre, in that centre's record
    static constexpr std::size_t kPrinterFlags = 4411;
    static constexpr std::size_t kMainsFrequency = 4421, kTimeSync = 4422, kTimeZone = 4423;
    static constexpr std::size_t kCommonAddress = 4425;
    static constexpr std::size_t kComunicationsWords = 4431;
    static constexpr std::size_t kSerialLines = 4435, kSerialLineSize = 14;
    static constexpr std::size_t kCyclicMeasurands = 4575;
    static constexpr std::size_t kFlagWord = 4580;
    // Bits of the flag word (least significant byte first).
    static constexpr unsigned kIdentificationTwoBit = 9, kIdentificationOneBit = 10;
    static constexpr unsigned kNoCp56Bit = 16;       // + Centro 1-6: no CP56 time tags
    static constexpr unsigned kInitSpontBit = 24;
    static constexpr unsigned kCpuSlaveOpenBit = 25; // + CENTR_BIND 0-5
    static constexpr std::size_t kPortRecords = 4584, kPortRecordSize = 68;
    static constexpr std::size_t kUsers = 5400, kUserSize = 19;
    static constexpr std::size_t kSyncLose = 5457;
    static constexpr std::size_t kAssigned = 5459;
    static constexpr std::size_t kDeselect = 5471;
    static constexpr std::size_t kStructAddr = 5477;
    static constexpr std::size_t kAckE5 = 5517;
    static constexpr std::size_t kReportDelay = 5518;
    static constexpr std::size_t kCommandValidity = 5554;
    static constexpr std::size_t kFileTransfer = 5586, kFileTransferSize = 45;
    static constexpr std::size_t kFileTransferGeneral = 5946;
    static constexpr std::size_t kFileReady = 5959, kComtrade = 5975;
    static constexpr std::size_t kStamp = 5999;
    static constexpr std::size_t kRoutingOrigin = 6008, kRoutingOriginSize = 11;
    static constexpr std::size_t kCauseLength = 6098;
    static constexpr std::size_t kProcedureSync = 6105; // + Centro (1-8)
    static constexpr std::size_t kSntp = 6114;
    static constexpr std::size_t kFaultRecorder = 6123;
    static constexpr std::size_t kRemoteAddresses = 6137, kRemoteAddressesSize = 28;
    static constexpr std::size_t kDiagnostic = 6361, kDiagnosticSize = 12;
    static constexpr std::size_t kEthernet = 6457, kEthernetSize = 444, kRouteGroupSize = 148;
    static constexpr std::size_t kPtp = 7345;
    static constexpr std::size_t kConfirmTimeout = 7363;

    // The block of an image: its first kSize bytes; a shorter image throws FormatError.
    static GeneralBlock FromImage(std::span<const std::uint8_t> image);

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
