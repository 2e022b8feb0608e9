// The point sections at the end of the Modbus serial and Modbus-over-Ethernet blobs: Build
// fills ModbusBlobFields::PointSection from the plant, Restore turns them into rows. Layout:
// image/ModbusBlobLayout.h. Kinds in blob order: 0, 1 (single points), 15, 16
// (bitstrings), 13, 14 (double points), 2, 3 (measurements), 22, 23 (short floats, serial card
// only), 10 (single commands), 11 (set points), 12 (bitstring outputs); the odd/even twin of
// each pair is the time-tagged one.
// The fields as the plant gives them:
//   point   read word (kinds 0, 1: READ_FUNC x 256, + BYTE for READ_FUNC 3 and 4; else 0)
//   double  read words (BYTE, BYTE_2), NEGATO 0 (not sent), filter TMO_FILT x 1000
//   measure read word (0 for set points), scale marker 0xFFFF for LOW_FS 0, else 0x7FFF;
//           thresholds low alarm, low pre-alarm, high pre-alarm, high alarm as per mille x
//           65535 / 1000 - 32768; bits 0-3 thresholds set, bits 4-5 the point's state
//   float   thresholds as floats, bits as above (threshold set: not NULL)
#pragma once

#include "image/ModbusBlobLayout.h"

#include <cstdint>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class ModbusPointSections
{
public:
    static constexpr std::uint16_t kSerialSections = 13;
    static constexpr std::uint16_t kEthernetSections = 11;

    // Appends the card's sections (13 on the serial card, 11 on the Ethernet card).
    static void Build(BoardBuild &b, bool ethernet,
                      std::vector<image::ModbusBlobFields::PointSection> &sections);
    static void Restore(BoardRestoreContext &ctx,
                        const std::vector<image::ModbusBlobFields::PointSection> &sections,
                        bool ethernet);

    // A threshold in per mille of full scale and its 16-bit word; the decoding rounds, so
    // every value from 0 to 1000 comes back as it went.
    static std::uint16_t EncodeThreshold(int perMille);
    static int DecodeThreshold(std::uint16_t word);
};

} // namespace dbpush
