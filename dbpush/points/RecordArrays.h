// The arrays that the point records carry alike: the dataset priority, id and time of the
// eight centres, and the ten equation numbers, all big-endian.
#pragma once

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace dbpush {

template <class Record> void WriteDatasets(platform::ByteWriter &out, const Record &r)
{
    out.bytes(r.datasetPriority);
    for (const std::uint16_t v : r.datasetId)
        out.u16be(v);
    for (const std::uint16_t v : r.datasetTime)
        out.u16be(v);
}

template <class Record> void ReadDatasets(platform::ByteReader &in, Record &r)
{
    for (auto &v : r.datasetPriority)
        v = in.u8("DatasetPriority");
    for (auto &v : r.datasetId)
        v = in.u16be("DatasetId");
    for (auto &v : r.datasetTime)
        v = in.u16be("DatasetTime");
}

// Ten BE16 equation numbers.
inline constexpr std::size_t kEquationsSize = 10 * 2;

inline void WriteEquations(platform::ByteWriter &out, const std::array<std::uint16_t, 10> &eq)
{
    for (const std::uint16_t v : eq)
        out.u16be(v);
}

inline void ReadEquations(platform::ByteReader &in, std::array<std::uint16_t, 10> &eq)
{
    for (auto &v : eq)
        v = in.u16be("Equations");
}

} // namespace dbpush
