// The point sections at the end of the Modbus serial and Modbus-over-Ethernet blobs.
//
// Section: 1 byte kind, BE16 record count, BE32 record bytes, then the records. Kinds in blob
// order: 0, 1 (single points), 15, 16 (bitstrings), 13, 14 (double points), 2, 3
// (measurements), 22, 23 (short floats, serial card only), 10 (single commands), 11 (set
// points), 12 (bitstring outputs); the odd/even twin of each pair is the time-tagged one.
// Every record starts with BE16 line number, BE16 slave number; then by record:
//   point   (12)  4 BE16 read word (kinds 0, 1: READ_FUNC x 256, + BYTE for READ_FUNC 3 and 4),
//                 6 BE16 POINT_ADDR, 8 BE16 point number
//   double  (18)  4, 8 BE16 read words (BYTE, BYTE_2), 6 POINT_ADDR, 10 POINT_ADDR_2, 12 point
//                 number, 14 0, 16 BE16 TMO_FILT x 1000
//   measure (24)  4 read word (0 for set points), 6 POINT_ADDR, 8 point number, 10 DATA_RED,
//                 12 scale marker (0xFFFF for LOW_FS 0, else 0x7FFF), 14 18 16 20 the low alarm,
//                 low pre-alarm, high pre-alarm and high alarm as per mille x 65535 / 1000 -
//                 32768, 22 bits 0-3 thresholds set, bits 4-5 the point's state
//   float   (40)  4 read word, 6 POINT_ADDR, 8 point number, 10 TMSF_DATA_RED, 14 TMA_Isteresi,
//                 18 TMSF_SupZeroVal, 22 26 30 34 low alarm, low pre, high pre, high alarm
//                 (big-endian floats), 38 bits as above (threshold set: not NULL)
#pragma once

#include <cstdint>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class ModbusPointSections
{
public:
    static constexpr std::uint16_t kSerialSections = 13;
    static constexpr std::uint16_t kEthernetSections = 11;

    static void Write(BoardBuild &b, platform::ByteWriter &out, bool ethernet);
    static void Restore(BoardRestoreContext &ctx, platform::ByteReader &in, std::uint16_t count,
                        bool ethernet);

    // A threshold in per mille of full scale and its 16-bit word; the decoding rounds, so
    // every value from 0 to 1000 comes back as it went.
    static std::uint16_t EncodeThreshold(int perMille);
    static int DecodeThreshold(std::uint16_t word);
};

} // namespace dbpush
