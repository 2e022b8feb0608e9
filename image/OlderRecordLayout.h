// Where the fields of each point record of the older image variant (version text "08.04")
// lie: the one home of these places for the XML conversion that writes the records and the
// rebuild that reads them (OlderRecordParts.h reads the parts in the same order, and each
// record's file asserts, with OlderMonitorPlacesFollow or OlderCommandPlacesFollow, that its
// reading lands on these places).
//
// Monitor records, head layout A (layout B, of protection events and floating measures, lacks
// the group byte, so every place from byte 4 on is one lower):
//   0 BE32 point index   4 group   5 always 1   6 description (36)   42 source code
//   43 source block (remote, serial or the kind's local fields)
// Command records: 0 BE32 point index   4 always 1   5 description (36)   41 source code
//   42 source block.
// Remote block: +0 IPv4 (network order) +4 BE32 point at the peer. Serial block: +0 BE16 card
// position, +2 address-alarm kind (monitor points; 0 in commands), +3 BE16 line, +5 BE16 link
// address, +7 BE16 remote device.
// Datasets: priorities of centres A-C at +0, BE16 keys at +3, BE16 scan times at +9.
#pragma once

#include <cstddef>
#include <cstdint>

namespace image::older {

struct RecordLayout
{
    std::uint8_t table;     // image type code
    std::uint16_t size;
    bool command;
    bool layoutB;           // monitor head without the group byte
    std::uint16_t flags;    // centre flags; their second copy follows, then (monitor) spont
    std::uint16_t datasets; // 0: none
    std::uint16_t slots;    // ten BE16 equation numbers; 0: none
    // Commands only (0: none).
    std::uint16_t zone = 0;
    std::uint16_t modality = 0;
    std::uint16_t timeTags = 0; // 3 x BE16; in a plain table the first slot bytes
    std::uint16_t trigger = 0;  // the 6-byte ending block(s)
    std::uint16_t secondTrigger = 0;

    static constexpr std::size_t index() { return 0; }
    static constexpr std::size_t group() { return 4; } // monitor layout A only
    constexpr std::size_t source() const { return command || layoutB ? 41 : 42; }
    constexpr std::size_t block() const { return source() + 1; }
    constexpr std::size_t description() const { return command || layoutB ? 5 : 6; }
    constexpr std::size_t always1() const { return command || layoutB ? 4 : 5; }
    // The second copy of the centre flags (a measured value's back-to-normal flags) and, in
    // monitor records, the spontaneous flags.
    constexpr std::size_t flagsCopy() const { return flags + 1u; }
    constexpr std::size_t spont() const { return flags + 2u; }
    constexpr std::size_t datasetPriority(std::size_t centre) const { return datasets + centre; }
    constexpr std::size_t datasetKey(std::size_t centre) const { return datasets + 3 + 2 * centre; }
    constexpr std::size_t datasetTime(std::size_t centre) const
    {
        return datasets + 9 + 2 * centre;
    }
    // Commands: the interval of centre c (0-2).
    constexpr std::size_t timeTag(std::size_t c) const { return timeTags + 2 * c; }
    // Scaled and floating set points (24, 25): upper, then lower end of scale (BE floats),
    // after the Modalita byte.
    constexpr std::size_t upperScale() const { return modality + 1u; }
    constexpr std::size_t lowerScale() const { return modality + 5u; }
};

inline constexpr std::size_t kDescriptionWidth = 36;

// The serial block's link address (+5): the current records' Line fields keep no place for it
// and the rebuild skips it.
inline constexpr std::size_t kSerialLinkAddress = 5;

// The 6-byte block of a command's ending point: kind (1-4 single, double, normalized, step;
// +6 time-tagged), BE16 point, parameter (direction), BE16 value (a level's byte first).
struct EndingPlaces
{
    static constexpr std::size_t kind = 0, point = 1, parameter = 3, value = 4, size = 6;
};

// Single points (tables 1, 7): the forced-change (RCE) flags after the spontaneous flags.
inline constexpr std::size_t kSingleRceFlags = 55;

// Measured values (tables 3, 9) after their 24 origin bytes: the unit text, the BE32 floats of
// the upper and lower full scale, the printed digits; after the spontaneous flags the measure
// flags (bits 0-2 centres A-C without a buffered dataset, 0x20 scaled, 0x80 unipolar).
struct MeasurePlaces
{
    std::uint16_t unit = 67, unitWidth = 6, upper = 73, lower = 77, digitsBefore = 81,
                  digitsAfter = 82, flags = 86;
};
inline constexpr MeasurePlaces kMeasure{};

// clang-format off
inline constexpr RecordLayout kOlderRecordLayouts[] = {
    // table size  cmd    B      flags sets slots  zone mod  tt   trig sec
    { 1,   91, false, false,  52,  56,  71},
    { 7,   91, false, false,  52,  56,  71},
    { 2,   90, false, false,  52,  55,  70},
    { 8,   90, false, false,  52,  55,  70},
    { 3,  125, false, false,  83,  87, 105},
    { 9,  125, false, false,  83,  87, 105},
    { 5,   90, false, false,  52,  55,  70},
    {11,   90, false, false,  52,  55,  70},
    { 4,   92, false, false,  54,  57,  72},
    {10,   92, false, false,  54,  57,  72},
    { 6,   80, false, false,  57,   0,  60},
    {12,   80, false, false,  57,   0,  60},
    {27,   89, false, true,   51,  54,  69},
    {29,   89, false, true,   51,  54,  69},
    {28,   54, false, true,   51,   0,   0},
    {13,   86, true,  false,  52,   0,  66,  55,  65,  66,  59,   0},
    {21,   92, true,  false,  52,   0,  72,  55,  65,  66,  59,   0},
    {14,   91, true,  false,  51,   0,  71,  54,  70,  71,  58,  64},
    {22,   97, true,  false,  51,   0,  77,  54,  70,  71,  58,  64},
    {15,   91, true,  false,  51,   0,  71,  54,  70,  71,  58,  64},
    {23,   97, true,  false,  51,   0,  77,  54,  70,  71,  58,  64},
    {16,   85, true,  false,  57,   0,  65,  60,  64,   0,   0,   0},
    {24,   93, true,  false,  57,   0,  73,  60,  64,   0,   0,   0},
    {25,   93, true,  false,  57,   0,  73,  60,  64,   0,   0,   0},
    {17,   75, true,  false,  51,   0,  55,   0,  54,  55,   0,   0},
    {26,   81, true,  false,  51,   0,  61,   0,  54,  55,   0,   0},
};
// clang-format on

// The layout of an image type code; null for a code without a point table.
constexpr const RecordLayout *OlderRecordLayoutOf(std::uint8_t table)
{
    for (const RecordLayout &l : kOlderRecordLayouts)
        if (l.table == table)
            return &l;
    return nullptr;
}

} // namespace image::older

namespace image::older {
// The record size of a table, for the readers' size checks.
constexpr std::size_t OlderRecordSizeOf(std::uint8_t table)
{
    const RecordLayout *l = OlderRecordLayoutOf(table);
    return l ? l->size : 0;
}
} // namespace image::older
