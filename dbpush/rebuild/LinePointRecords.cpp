#include "dbpush/rebuild/LinePointRecords.h"

#include "dbpush/compiler/TableDirectory.h"
#include "dbpush/points/CMeasuredValue.h"
#include "dbpush/points/CommandRecordHead.h"
#include "dbpush/points/MeasuredValueRecord.h"
#include "dbpush/points/PointRecordHead.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "image/OriginLayout.h"
#include "image/PointOrigin.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteReader.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace dbpush {

namespace {

// The line fields end at 9 bytes, the narrowest origin-specific width of every kind.
constexpr std::size_t kLineFieldsWidth = 9;

// Each record of a line point (origin 23): its kind, number, cell, description, origin fields
// and bytes, in table order.
template <class Visit>
void forEachLineRecord(std::span<const ImageTableEntry> pointTables, const Visit &visit)
{
    for (const ImageTableEntry &table : pointTables) {
        const plant::PointKind *kind = plant::FindPointKind(table.typeCode);
        if (!kind)
            continue;
        const bool command = kind->direction == plant::Direction::Command;
        for (std::size_t r = 0; r < table.count; ++r) {
            const std::span<const std::uint8_t> bytes = table.recordAt(r);
            platform::ByteReader in(bytes);
            std::uint32_t number = 0;
            std::uint8_t origin = 0;
            std::uint8_t cell = 1;
            std::string description;
            std::vector<std::uint8_t> specific;
            if (command) {
                CommandRecordHead h = CommandRecordHead::read(in, kLineFieldsWidth);
                number = h.pointNumber;
                origin = h.origin;
                cell = h.cell;
                description = std::move(h.description);
                specific = std::move(h.specific);
            } else {
                PointRecordHead h = PointRecordHead::read(in, kLineFieldsWidth);
                number = h.pointNumber;
                origin = h.origin;
                cell = h.cell;
                description = std::move(h.description);
                specific = std::move(h.specific);
            }
            const image::OriginFieldSet &set = image::ReadSetOf(kind->code, image::OriginOf(origin));
            if (set.set != image::FieldSet::Line)
                continue;
            visit(*kind, number, cell, description, specific, set, bytes);
        }
    }
}

} // namespace

std::map<std::uint32_t, BoardRestoreContext::LinePointRecord>
ReadLinePointRecords(std::span<const ImageTableEntry> pointTables)
{
    std::map<std::uint32_t, BoardRestoreContext::LinePointRecord> out;
    forEachLineRecord(pointTables, [&](const plant::PointKind &kind, std::uint32_t number,
                                       std::uint8_t, const std::string &,
                                       const std::vector<std::uint8_t> &specific,
                                       const image::OriginFieldSet &set,
                                       std::span<const std::uint8_t> bytes) {
        BoardRestoreContext::LinePointRecord line;
        line.slaveAddress = static_cast<int>(image::GetOriginField(specific, set, "SLAVE_ADDR"));
        line.lineId = static_cast<int>(image::GetOriginField(specific, set, "ID_LINEA"));
        if (kind.code == plant::code::MeasuredValue) {
            const MeasuredValueRecord m = MeasuredValueRecord::read(bytes);
            if (m.measureFlags & MeasuredValueRecord::kEngineeringThresholds) {
                const CMeasuredValue::HeldThresholds held =
                    CMeasuredValue::ThresholdsHeld(m.thresholds);
                line.engineeringThresholds = true;
                line.dataReduction = held.dataReduction;
                line.zeroSuppression = held.zeroSuppression;
                line.dataReductionValue = held.dataReductionValue;
                line.zeroValue = held.zeroValue;
                for (int t = 0; t < 4; ++t) {
                    line.thresholdSet[t] = held.thresholdSet[t];
                    line.thresholds[t] = held.thresholds[t];
                }
            }
        }
        out.emplace(number, line);
    });
    return out;
}

std::vector<ImageLinePoint> ReadLinePoints(std::span<const ImageTableEntry> pointTables)
{
    std::vector<ImageLinePoint> out;
    forEachLineRecord(pointTables, [&](const plant::PointKind &kind, std::uint32_t number,
                                       std::uint8_t cell, const std::string &description,
                                       const std::vector<std::uint8_t> &specific,
                                       const image::OriginFieldSet &set,
                                       std::span<const std::uint8_t>) {
        out.push_back({kind.code, number, description, cell,
                       static_cast<int>(image::GetOriginField(specific, set, "CardPosition"))});
    });
    return out;
}

} // namespace dbpush
