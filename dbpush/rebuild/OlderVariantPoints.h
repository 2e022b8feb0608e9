// The point tables of the older image variant (version text "08.04", written by the XML
// conversion), read into the records of the current image so that each kind's own restore
// writes the plant rows.
//
// The older records are the current ones with narrower fields: three control centres (A-C)
// instead of eight, one byte per treatment word, no group byte in the IEC 103 records, and none
// of the current tails. Every read below takes the older record field by field and leaves each
// current field it has no source for at the value the current compile writes for "none".
//
// Older directory (one 5-byte entry per non-empty table, in this order; all integers BE):
//   code  size  kind                         current table
//     1    91   single point                  1
//     7    91   single point, time tag        7
//     2    90   double point                  2
//     8    90   double point, time tag        8
//     3   125   measured value                3
//     9   125   measured value, time tag      9
//     5    90   bitstring                     5
//    11    90   bitstring, time tag           11
//     4    92   step position                 4
//    10    92   step position, time tag       10
//     6    80   integrated total              6
//    12    80   integrated total, time tag    12
//    27    89   protection-equipment event    27
//    29    89   floating measured value       29
//    28    54   floating value, time tag      29 (the time tag is lost: table 29 has none)
//    13    86   single command                13
//    14    91   double command                14
//    16    85   set point, normalised         16
//    17    75   bitstring command             17
//    15    91   step command                  15
//    21    92   single command, time tag      21
//    22    97   double command, time tag      22
//    23    97   step command, time tag        23
//    26    81   bitstring command, time tag   26
//    24    93   set point, scaled             24
//    25    93   set point, floating           24 (taken as scaled: the plant knows no float)
//
// Each record's older layout is read beside its current one, in its record file (`readOlder`);
// the parts they share (heads, treatment flags, datasets of A-C) are in
// points/OlderRecordParts.h. This file keeps the older directory and its conversion.
//
// What the current records get that the older ones lack, or lose:
//   - centres D-H: no treatment, dataset or time-tag interval (zero);
//   - the description keeps 35 characters, as the current read does;
//   - single points: no goose reference; measured values: no invert bits and no engineering
//     thresholds, the measure flags keep the unbuffered bits of A-C, "scaled" and "unipolar";
//   - IEC 103 points: the link address is dropped (the current record keeps none); the
//     time-tagged floating value gets no datasets and no equations (0xFFFF);
//   - commands: the second copy of the centre flags is dropped (commands use the first word
//     only); time-tagged bitstring commands drop their intervals (the current record has none);
//   - the floating set point (table 25) becomes a scaled one (and one with no source element,
//     origin 25, its table code, gets origin 0); the plant keeps no floating set point, so the
//     rebuild names every one and fails.
// Pulse durations (hundredths of a second there) become tenths, the raise/lower duration
// 50 ms steps, truncated; thresholds and the other origin-specific fields are copied as they
// stand.
#pragma once

#include "dbpush/compiler/TableDirectory.h"
#include "dbpush/points/BitStringCommandRecord.h"
#include "dbpush/points/DoublePointRecord.h"
#include "dbpush/points/DoubleCommandRecord.h"
#include "dbpush/points/Iec103PointRecord.h"
#include "dbpush/points/MeasuredValueRecord.h"
#include "dbpush/points/PointRecordLayout.h"
#include "dbpush/points/SetPointRecord.h"
#include "dbpush/points/SingleCommandRecord.h"
#include "dbpush/points/SinglePointRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {
class ByteReader;
}

namespace dbpush {

class PointIndexRegistry;
struct ImageLinePoint; // ImageReadBack.h
struct UnplacedPoint;  // ImageReadBack.h

// The older tables: code and record size, in the order the older image writes them.
std::span<const TableKind> OlderPointTableKinds();

// One record of each older kind in the current record. Each throws platform::FormatError for
// a record of another size.
SinglePointRecord ReadOlderSinglePoint(std::span<const std::uint8_t> record);
DoublePointRecord ReadOlderDoublePoint(std::span<const std::uint8_t> record);
MeasuredValueRecord ReadOlderMeasuredValue(std::span<const std::uint8_t> record);
LayoutPointRecord ReadOlderBitString(std::span<const std::uint8_t> record);
LayoutPointRecord ReadOlderStepPosition(std::span<const std::uint8_t> record);
LayoutPointRecord ReadOlderIntegratedTotal(std::span<const std::uint8_t> record);
// Protection-equipment events (89 bytes), floating values (89) and time-tagged ones (54).
Iec103PointRecord ReadOlderIec103Point(std::span<const std::uint8_t> record);
SingleCommandRecord ReadOlderSingleCommand(std::span<const std::uint8_t> record, bool wtt);
// Double and step commands share one layout.
DoubleCommandRecord ReadOlderDoubleCommand(std::span<const std::uint8_t> record, bool wtt);
// kind: the older table code, 16, 24 or 25.
SetPointRecord ReadOlderSetPoint(std::span<const std::uint8_t> record, std::uint8_t kind);
BitStringCommandRecord ReadOlderBitStringCommand(std::span<const std::uint8_t> record, bool wtt);

// Reads count entries of an older point-table directory and gives them as current tables
// (current codes and record sizes, two older tables merged where they share one), reserving
// their slots in the registry as the current read does. An unknown code, a code met twice, a
// record size other than the code's or records past the end throw platform::FormatError.
// notes: each point the plant has no place for (a point without a source element, a floating
// set point, a command of a LAN peer, a protection event or floating measure not on a line, a
// floating measure with time tag), which the restores pass over; onLines (with notes): every
// other point whose source is a line; onNoCard (with notes): each point without a source
// element that its kind's restore books on the card at position 0, there only when a card is.
std::vector<ImageTableEntry> ReadOlderPointTables(platform::ByteReader &in, std::size_t count,
                                                  PointIndexRegistry &registry,
                                                  std::vector<UnplacedPoint> *notes = nullptr,
                                                  std::vector<ImageLinePoint> *onLines = nullptr,
                                                  std::vector<UnplacedPoint> *onNoCard = nullptr);

} // namespace dbpush
