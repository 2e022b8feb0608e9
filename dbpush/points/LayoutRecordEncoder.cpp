#include "dbpush/points/LayoutRecordEncoder.h"

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/PointRecordLayout.h"
#include "dbpush/points/PointRecordSet.h"
#include "dbpush/points/RecordDatasets.h"
#include "dbpush/tables/PlantRow.h"

namespace dbpush {

std::vector<std::uint8_t> EncodeLayoutRecord(MonitorCompileContext &ctx,
                                             const PointRecordLayout &layout, int typeCode,
                                             const PlantRow &row, const KeyedPointRecord &entry,
                                             image::PointOrigin origin,
                                             std::span<const std::uint8_t> specific)
{
    LayoutPointRecord rec;
    PointRecordHead &h = rec.head;
    h.pointNumber = entry.pointNumber;
    h.group = GroupByte(row.integer("Gruppo"));
    h.description = row.text("Descrizione");
    h.origin = image::OriginCode(origin);
    h.specific = SpecificBytes(specific, layout.specificWidth);
    h.treatment = ctx.treatment().centre(entry.pointId, typeCode);
    if (layout.datasets) {
        FillDatasets(ctx, entry.pointId, rec);
    }
    rec.equations = ctx.equations ? ctx.equations(entry.pointNumber) : NoEquations();
    return rec.bytes(layout);
}

} // namespace dbpush
