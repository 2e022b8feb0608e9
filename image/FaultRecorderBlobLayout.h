// The blob of a fault-recorder card (kinds 38 and 39): no header, no tag. Its fields as one
// plain struct (FaultRecorderBlobFields) and one walk of each record in
// FaultRecorderBlobLayout.cpp that writes the struct and reads it back. dbpush's board compile
// fills the struct from the plant and its restore turns it into rows.
//
// OFFSET          SIZE    FIELD
//    0             27     parameters: 0 COMTRADE_FILE_NAME (8), 8 BE32 data length
//                         27 + 88 D + 94 A, 12 INTF_TYPE (1/0), 13 BE16 auxiliary voltage in
//                         volts, 15 D, 16 A, 17 BE16 activation command's point number,
//                         19/21/23 BE16 T_PRE, T_POST, T_MAX, 25 bit 0 REM_TRIG_1, bit 1
//                         REM_TRIG_2, 26 0
//   27           88 D     digital channels: 0 DESCR (80), 80 BE16 POS, 82 1 when REST_STATE
//                         is 0, 83 BUMP_FILT, 84 0 (3), 87 trigger code (bits 0-1) | 0x08
//                         CONTRIB
//   27 + 88 D    94 A     analog channels: 0 DESCR (80), 80 BE16 POS, 82 bit 0 homopolar
//                         off, bit 1 calculated off, 83 BE16 range code, 85/87 BE16
//                         TRESH_LOW, TRESH_HI, 89 trigger code (bits 0-2) | 0x08 CONTRIB,
//                         90 1 / RATIO as a little-endian float
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace image {

// Every field of the blob as the image holds it; the channel counts and the data length are
// the vectors'. Texts are UTF-8, written as zero-padded Windows-1252 cut to their width.
struct FaultRecorderBlobFields
{
    struct Digital
    {
        std::string description; // 80 bytes
        std::uint16_t position = 0;
        std::uint8_t restInverted = 0; // 1 when REST_STATE is 0
        std::uint8_t bumpFilter = 0;
        std::uint8_t trigger = 0; // code | kContrib
        bool operator==(const Digital &) const = default;
    };
    struct Analog
    {
        std::string description; // 80 bytes
        std::uint16_t position = 0;
        std::uint8_t flags = 0; // kHomopolarOff | kCalculatedOff
        std::uint16_t range = 0;
        std::uint16_t thresholdLow = 0, thresholdHigh = 0;
        std::uint8_t trigger = 0; // code | kContrib
        float inverseRatio = 0;   // 1 / RATIO
        bool operator==(const Analog &) const = default;
    };

    std::string comtradeName; // 8 bytes; all zero when the card has no parameter row
    std::uint8_t interfaceType = 0;
    std::uint16_t auxVolts = 0;
    std::uint16_t activationPoint = 0;
    std::uint16_t tPre = 0, tPost = 0, tMax = 0;
    std::uint8_t remoteTriggers = 0; // kRemoteTrigger1 | kRemoteTrigger2
    std::vector<Digital> digital;
    std::vector<Analog> analog;
    bool operator==(const FaultRecorderBlobFields &) const = default;
};

class FaultRecorderBlobLayout
{
public:
    static constexpr std::size_t kParamsSize = 27;
    static constexpr std::size_t kDigitalSize = 88;
    static constexpr std::size_t kAnalogSize = 94;
    static constexpr std::size_t kNameWidth = 8;
    static constexpr std::size_t kDescriptionWidth = 80;

    static constexpr std::uint8_t kRemoteTrigger1 = 0x01;
    static constexpr std::uint8_t kRemoteTrigger2 = 0x02;
    static constexpr std::uint8_t kContrib = 0x08;
    static constexpr std::uint8_t kDigitalTriggerCode = 0x03;
    static constexpr std::uint8_t kAnalogTriggerCode = 0x07;
    static constexpr std::uint8_t kHomopolarOff = 0x01;
    static constexpr std::uint8_t kCalculatedOff = 0x02;

    // The whole blob. The count bytes take the vectors' sizes cut to 8 bits: the compile
    // reports more than 255 channels before it writes.
    static std::vector<std::uint8_t> Write(const FaultRecorderBlobFields &fields);
    // The whole blob as the board restore hands it (baseOffset: where it starts, for the
    // messages). Both channel counts are checked against what remains; the data length word
    // is not. FormatError on a blob that does not hold.
    static FaultRecorderBlobFields Read(std::span<const std::uint8_t> blob,
                                        std::size_t baseOffset = 0);
};

} // namespace image
