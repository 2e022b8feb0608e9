// The blob of an IEC 1107 meter-reading card (kind 34, tag "1107"), in both image variants:
// its fields as one plain struct (Iec1107BlobFields), its named offsets, and one walk of each
// record in Iec1107BlobLayout.cpp that writes the struct and reads it back. dbpush's board
// compile fills the struct from the plant and its restore turns it into rows; treebridge
// fills it from the XML.
//
// OFFSET           SIZE    FIELD
//    0             14      BoardBlobHeader
//   14              4      "1107"
//   18             10      block: BE16 10, BE16 point number of the card's fault point
//                          (TIPOGUASTO 1004), BE16 L, BE16 S, BE16 point sections P
//   28           36 L      line records
//   then         48 S      meter records
//   then                   P point sections: code 19 is the counter section (7 + 28 C);
//                          a section of another code is its code byte alone
//
// Line record: 0 BE16 36, 2 BE16 line number, 4 BE16 9, 6 LINE_Elkan, 8 BE16 BAUD, 10 DATA,
// 11 STOP, 12 PARITY, 13 interface code, 14 END_CH, 15 TMO_CH, 16 PORTANTE, 18 BE16 RTS_TX,
// 20 BE16 TX_RTS, 22 TMO_RX, 23 RETRY, 24 TMO_RETRY, 26 BE16 POLL x 60, 28 BE32 REST_TIMER,
// 32 BE32 INTERFRAME_TIMER.
// Meter record: 0 BE16 48, 2 BE16 line number, 4 BE16 meter number within its line, 6 BE32
// point number of the address-alarm point, 10 its WTT, 12 SLV_ADDR_107 (12 bytes),
// 24 MASK_ALARM_REG, 25 COUNTER_ID (17 bytes, ending within them) and 42 BE16 point number,
// 44 WTT of the meter's alarm-register measurement, 45 counter count, 46 BE16 first counter
// position.
// Counter section: 0 code 19, 1 BE16 C, 3 BE32 28 C, then C records of 28 bytes: 0 BE16 line,
// 2 BE16 meter number, 4 0, 8 BE16 point number, 10 COUNTER_ID (16 bytes), 26 PERIOD.
#pragma once

#include "image/BoardBlob.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace image {

// Every field of the blob as the image holds it; counts and record lengths are the vectors'.
// Texts are UTF-8, written as zero-padded Windows-1252.
struct Iec1107BlobFields
{
    struct Line
    {
        std::uint16_t number = 0;
        std::int8_t port = 0; // LINE_Elkan
        std::uint16_t baud = 0;
        std::int8_t data = 0, stop = 0, parity = 0;
        std::uint8_t interfaceCode = 0;
        std::int8_t endCh = 0, tmoCh = 0, portante = 0;
        std::uint16_t rtsTx = 0, txRts = 0;
        std::int8_t tmoRx = 0, retry = 0, tmoRetry = 0;
        std::uint16_t poll = 0; // the card's count: POLL x 60
        std::int32_t restTimer = 0, interframeTimer = 0;
        bool operator==(const Line &) const = default;
    };
    struct Meter
    {
        std::uint16_t line = 0, number = 0;
        std::uint32_t alarmPoint = 0;
        std::uint8_t alarmWtt = 0;
        std::string address; // SLV_ADDR_107
        std::uint8_t maskAlarmReg = 0;
        std::string counterId;
        std::uint16_t registerPoint = 0;
        std::uint8_t registerWtt = 0;
        std::uint8_t counterCount = 0;
        std::uint16_t firstCounter = 0;
        bool operator==(const Meter &) const = default;
    };
    struct Counter
    {
        std::uint16_t line = 0, meter = 0, point = 0;
        std::string id;
        std::uint8_t period = 0;
        bool operator==(const Counter &) const = default;
    };
    struct PointSection
    {
        std::uint8_t code = 19;
        std::vector<Counter> counters; // only in a counter section
        bool operator==(const PointSection &) const = default;
    };

    std::uint16_t faultPoint = 0;
    std::vector<Line> lines;
    std::vector<Meter> meters;
    std::vector<PointSection> sections;
    bool operator==(const Iec1107BlobFields &) const = default;
};

class Iec1107BlobLayout
{
public:
    static constexpr std::string_view kTag = "1107";
    // The block, counted from the start of the blob's data.
    static constexpr std::size_t kBlockAt = BoardBlob::kHeaderSize + 4;
    static constexpr std::uint16_t kBlockSize = 10;
    // Fields of the block, counted from its start.
    static constexpr std::size_t kFaultPoint = 2;
    static constexpr std::size_t kLineCount = 4;
    static constexpr std::size_t kMeterCount = 6;
    static constexpr std::size_t kSectionCount = 8;

    static constexpr std::uint16_t kLineSize = 36;
    static constexpr std::uint16_t kLineKind = 9;
    static constexpr std::uint16_t kMeterSize = 48;
    static constexpr std::uint16_t kCounterSize = 28;
    static constexpr std::uint8_t kCounterSection = 19;

    // The whole data of the blob: header of the variant, tag, block, records, sections.
    static std::vector<std::uint8_t> Write(const Iec1107BlobFields &fields,
                                           const BoardBlobVariant &variant = BoardBlob::kCurrent);
    // The bytes after the tag, as the board restore hands them (baseOffset: where they start,
    // for the messages). Every count and length is checked against what remains; line records
    // of a kind other than 9 are passed over. FormatError on a blob that does not hold.
    static Iec1107BlobFields Read(std::span<const std::uint8_t> body, std::size_t baseOffset);
};

} // namespace image
