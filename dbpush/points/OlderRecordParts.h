// The parts every record of the older image variant (version text "08.04") shares, read into
// the current record's fields. Each record file reads its older layout (`readOlder`) beside its
// current one with these, so both layouts of a record live in one place.
//
// Older monitor head, layout A (layout B, of the IEC 103 records, lacks the group byte):
//   0 BE32 point index   4 group   5 cell (1)   6 description (36)   42 origin
//   43 the kind's origin-specific bytes, as wide as the current ones (9, 24, 11 or 14)
//   then centre flags, their second copy and the spontaneous flags, one byte each: the low
//   byte of the current treatment words w0, w1 and w2.
// Older command head: 0 BE32 point index   4 cell (1)   5 description (36)   41 origin
//   42 the origin-specific bytes (10, 9, 15 or 9), centre flags, second copy, a spare byte.
// Datasets: priority (3 x 1), id (3 x BE16), time (3 x BE16) of centres A-C; centres D-H
// have none. Time-tag intervals: 3 x BE16 of centres A-C.
#pragma once

#include "dbpush/points/CommandRecordHead.h"
#include "image/OlderRecordLayout.h"
#include "image/OriginLayout.h"
#include "dbpush/points/PointRecordHead.h"
#include "dbpush/points/RecordArrays.h"
#include "platform/bytes/ByteReader.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

// Throws platform::FormatError for a record of another size.
void ExpectOlderSize(std::span<const std::uint8_t> record, std::size_t size, const char *kind);

// A measured value's unit text.
inline constexpr std::size_t kOlderUnitWidth = 6;

// The description field is 36 bytes; the current read keeps 35 characters of it.
std::string ReadOlderDescription(platform::ByteReader &in);

// The older one-byte flags as the low bytes of the current treatment words.
std::array<std::uint8_t, 12> OlderTreatmentWords(std::uint8_t w0, std::uint8_t w1,
                                                 std::uint8_t w2);
std::array<std::uint8_t, 12> ReadOlderMonitorTreatment(platform::ByteReader &in);

PointRecordHead ReadOlderMonitorHead(platform::ByteReader &in, std::size_t specificWidth);
CommandRecordHead ReadOlderCommandHead(platform::ByteReader &in, std::size_t specificWidth);

// The older image counts pulse and set-point durations in hundredths of a second; the
// current records count pulses in tenths and the raise/lower duration in 50 ms steps.
void RescaleOlderDuration(std::vector<std::uint8_t> &specific, const image::OriginField &duration,
                          unsigned divisor);

// Priorities, dataset keys and scan times of centres A-C.
inline constexpr std::size_t kOlderDatasetsSize = 3 * (1 + 2 + 2);
template <class R> void ReadOlderCentreDatasets(platform::ByteReader &in, R &r)
{
    for (std::size_t c = 0; c < 3; ++c)
        r.datasetPriority[c] = in.u8("DatasetPriority");
    for (std::size_t c = 0; c < 3; ++c)
        r.datasetId[c] = in.u16be("DatasetId");
    for (std::size_t c = 0; c < 3; ++c)
        r.datasetTime[c] = in.u16be("DatasetTime");
}

// Time-tag intervals of centres A-C.
void ReadOlderValidity(platform::ByteReader &in, std::array<std::uint16_t, 8> &validity);

// What a monitor record's readOlder reads besides the head, datasets and equations: the single
// point's forced-change flags after the spontaneous flags; the measured value's unit, full
// scales and digits after its origin bytes, its measure flags after the spontaneous flags and
// three spare bytes after the datasets.
enum class OlderMonitorExtra : std::uint8_t { None, RceFlags, Measure };

// Whether a monitor table's places in OlderRecordLayout.h (which treebridge writes at) are
// where readOlder's reading lands: head and origin bytes, what extra says, the centre flags,
// their copy and the spontaneous flags, the datasets and the equation slots where the reader
// reads them.
constexpr bool OlderMonitorPlacesFollow(std::uint8_t table, std::size_t specificWidth,
                                        bool datasets, bool equations,
                                        OlderMonitorExtra extra = OlderMonitorExtra::None)
{
    const image::older::RecordLayout *l = image::older::OlderRecordLayoutOf(table);
    if (!l || l->command)
        return false;
    // Point number, group (layout A), cell, description, origin.
    std::size_t at = 4 + (l->layoutB ? 0 : 1) + 1 + PointRecordHead::kDescriptionWidth + 1;
    bool ok = l->block() == at;
    at += specificWidth;
    const image::older::MeasurePlaces &m = image::older::kMeasure;
    const bool measure = extra == OlderMonitorExtra::Measure;
    if (measure) {
        ok = ok && m.unit == at && m.unitWidth == kOlderUnitWidth;
        at += kOlderUnitWidth;
        ok = ok && m.upper == at && m.lower == at + 4;
        at += 8;
        ok = ok && m.digitsBefore == at && m.digitsAfter == at + 1;
        at += 2;
    }
    ok = ok && l->flags == at && l->flagsCopy() == at + 1 && l->spont() == at + 2;
    at += 3;
    if (extra == OlderMonitorExtra::RceFlags)
        ok = ok && image::older::kSingleRceFlags == at++;
    if (measure)
        ok = ok && m.flags == at++;
    ok = ok && (datasets ? l->datasets == at : l->datasets == 0);
    if (datasets)
        at += kOlderDatasetsSize + (measure ? 3 : 0);
    ok = ok && (equations ? l->slots == at : l->slots == 0);
    if (equations)
        at += kEquationsSize;
    return ok && l->size == at;
}

// Whether a command table's places in OlderRecordLayout.h (which treebridge writes at) are
// where readOlder's reading lands: head and origin bytes, flags and their copy and a spare
// byte, the zone, the ending blocks, Modalita, the intervals or full scales, the slots.
// afterModalita: 6 for the intervals, 8 for the full scales, 0 for neither.
constexpr bool OlderCommandPlacesFollow(std::uint8_t table, std::size_t specificWidth,
                                        std::size_t endings, std::size_t afterModalita)
{
    const image::older::RecordLayout *l = image::older::OlderRecordLayoutOf(table);
    if (!l || !l->command || l->block() != 42)
        return false;
    std::size_t at = l->block() + specificWidth;
    bool ok = l->flags == at;
    at += 3;
    if (l->zone != 0) {
        ok = ok && l->zone == at;
        at += 4;
    }
    if (endings > 0) {
        ok = ok && l->trigger == at;
        at += EndingBlock::kSize;
    }
    if (endings > 1) {
        ok = ok && l->secondTrigger == at;
        at += EndingBlock::kSize;
    }
    ok = ok && l->modality == at;
    at += 1;
    if (afterModalita == 6)
        ok = ok && l->timeTag(0) == at;
    else if (afterModalita == 8)
        ok = ok && l->upperScale() == at && l->lowerScale() == at + 4;
    at += afterModalita;
    return ok && l->slots == at && l->size == at + kEquationsSize;
}

} // namespace dbpush
