// The automation logic block: one fixed 485188-byte section, all zero where no rule writes.
// Integers are big-endian; a point reference is 5 bytes (image type code, BE32 running point
// number); an IPv4 address is 4 bytes, first octet first.
//
// Offset   Size    Content                                                   Slots
//      0      76   parameter header (multicast, unicast, test-frame fields)
//     76       4   BE32 number of SRR logics
//     80       4   BE32 number of AND logics
//     84       4   BE32 number of multicast test commands
//     88    1560   SRR logic records, 156 bytes                                 10
//   1648    1180   AND logic records, 118 bytes                                 10
//   2828    1180   multicast test-command records, 59 bytes                     20
//   4008       4   BE32 number of loads
//   4012   38592   load records, 603 bytes                                      64
//  42604  422400   load trigger records, 22 bytes                            19200
// 465004     400   network anomaly records, 20 bytes                            20
// 465404     500   test-command pairs of the copy equations, 10 bytes           50
// 465904     200   test-command pairs of TC_TEST, 10 bytes                      20
// 466104   18692   IEC 61850 GOOSE output: IED name (65), access point (65),
//                  BE16 count, GOOSE records of 290 bytes                       64
// 484796       8   IEC 61850 test command: BE16, BE16, BE32
// 484804     384   IED test-signal records, 6 bytes                             64
#pragma once

#include "dbpush/compiler/CompileMaps.h"

#include "platform/bytes/ByteReader.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dbpush {

namespace LogicLayout {
constexpr std::size_t kSize = 485188;
constexpr std::size_t kHeader = 0, kSrrCount = 76, kAndCount = 80, kMulticastCount = 84;
constexpr std::size_t kSrr = 88, kSrrSize = 156, kSrrSlots = 10;
constexpr std::size_t kAnd = 1648, kAndSize = 118, kAndSlots = 10;
constexpr std::size_t kMulticast = 2828, kMulticastSize = 59, kMulticastSlots = 20;
constexpr std::size_t kLoadCount = 4008, kLoad = 4012, kLoadSize = 603, kLoadSlots = 64;
constexpr std::size_t kTrigger = 42604, kTriggerSize = 22, kTriggerSlots = 19200;
constexpr std::size_t kAnomaly = 465004, kAnomalySize = 20, kAnomalySlots = 20;
constexpr std::size_t kCopyPair = 465404, kPairSize = 10, kCopyPairSlots = 50;
constexpr std::size_t kTestPair = 465904, kTestPairSlots = 20;
constexpr std::size_t kGoose = 466104, kGooseCount = kGoose + 130, kGooseRecords = kGoose + 132;
constexpr std::size_t kGooseSize = 290, kGooseSlots = 64;
constexpr std::size_t kTest61850 = 484796;
constexpr std::size_t kIedSignal = 484804, kIedSignalSize = 6, kIedSignalSlots = 64;

static_assert(kSrr + kSrrSize * kSrrSlots == kAnd);
static_assert(kAnd + kAndSize * kAndSlots == kMulticast);
static_assert(kMulticast + kMulticastSize * kMulticastSlots == kLoadCount);
static_assert(kLoad + kLoadSize * kLoadSlots == kTrigger);
static_assert(kTrigger + kTriggerSize * kTriggerSlots == kAnomaly);
static_assert(kAnomaly + kAnomalySize * kAnomalySlots == kCopyPair);
static_assert(kCopyPair + kPairSize * kCopyPairSlots == kTestPair);
static_assert(kTestPair + kPairSize * kTestPairSlots == kGoose);
static_assert(kGooseRecords + kGooseSize * kGooseSlots == kTest61850);
static_assert(kIedSignal + kIedSignalSize * kIedSignalSlots == kSize);
} // namespace LogicLayout

// Four decimal octets "a.b.c.d", each 0-255, nothing else (no octal, hex or short forms).
// Answers 0xFFFFFFFF for any other text, as for 255.255.255.255 itself.
std::uint32_t ParseIpv4(std::string_view text);

// A point reference of the block: image type code, then the BE32 running point number.
struct LogicRef
{
    std::uint8_t type = 0;
    std::uint32_t number = 0;
};

// The reads of a block read back from an image, the mirror of LogicBytes: every read is
// checked against the block's end and names its field in the FormatError it throws.
class LogicView
{
public:
    explicit LogicView(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t u8(std::size_t at, std::string_view field) const;
    std::uint16_t be16(std::size_t at, std::string_view field) const;
    std::uint32_t be32(std::size_t at, std::string_view field) const;
    LogicRef ref(std::size_t at, std::string_view field) const;
    // Four bytes, first octet first, as dotted text.
    std::string ipv4(std::size_t at, std::string_view field) const;
    // A text that may fill its whole field.
    std::string fixedText(std::size_t at, std::size_t width, std::string_view field) const;
    // A zero-terminated text: one that fills its field refuses the block.
    std::string text(std::size_t at, std::size_t width, std::string_view field) const;

private:
    platform::ByteReader field(std::size_t at, std::size_t n, std::string_view name) const;
    std::span<const std::uint8_t> m_bytes;
};

// The block under construction; every write lies inside it.
class LogicBytes
{
public:
    LogicBytes() : m_bytes(LogicLayout::kSize, 0) {}

    void u8(std::size_t at, std::uint32_t v);
    void be16(std::size_t at, std::uint32_t v);
    void be32(std::size_t at, std::uint32_t v);
    void ref(std::size_t at, std::uint8_t type, std::int32_t pointNumber);
    // IPv4 of the text; with invalidAsZero an all-ones answer is stored as 0.0.0.0.
    void ipv4(std::size_t at, std::string_view text, bool invalidAsZero);
    // At most width bytes (Windows-1252), zero-filled after a shorter text.
    void text(std::size_t at, std::string_view text, std::size_t width);

    const std::vector<std::uint8_t> &bytes() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    void check(std::size_t at, std::size_t n) const;
    std::vector<std::uint8_t> m_bytes;
};

// What the pass hands to later steps of the same compile: the card, position mask and pulse
// length of each logical command (by its INDICESC) for the single-command compiler, the card
// point of each load card, and the running point number of the IEC 61850 test load.
struct LogicBlockResults : LogicalLoadMaps
{
    std::int32_t testLoadPoint = 0;

    void clear() { *this = LogicBlockResults{}; }
};

} // namespace dbpush
