// The part of a layout kind's record that every such kind fills alike from its row: number,
// group, description, origin and its bytes, centre treatment, datasets when the layout carries
// them, and the equations that read the point.
#pragma once

#include "dbpush/compiler/PointOrigin.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class ByteWriter;
}

namespace dbpush {

struct KeyedPointRecord;
struct MonitorCompileContext;
struct PointRecordLayout;
class PlantRow;

std::vector<std::uint8_t> EncodeLayoutRecord(MonitorCompileContext &ctx,
                                             const PointRecordLayout &layout, int typeCode,
                                             const PlantRow &row, const KeyedPointRecord &entry,
                                             image::PointOrigin origin,
                                             std::span<const std::uint8_t> specific);

} // namespace dbpush
