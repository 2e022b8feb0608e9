#include "dbpush/points/Iec103PointEncoder.h"

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/PointRecordHead.h"
#include "dbpush/points/RecordDatasets.h"
#include "dbpush/points/SourceFields.h"
#include "dbpush/tables/PlantRow.h"

namespace dbpush {

PointSource Iec103Source(MonitorCompileContext &ctx, const std::string &sql,
                         const std::string &idColumn, int typeCode, bool lineIds)
{
    PointSource s;
    s.sql = sql;
    s.idColumn = idColumn;
    s.wttColumn.clear();
    s.encode = [&ctx, typeCode, lineIds](const PlantRow &row, KeyedPointRecord &entry) {
        Iec103PointRecord rec;
        rec.pointNumber = entry.pointNumber;
        rec.description = row.text("Descrizione");
        rec.cardPosition = CardPositionOf(row);
        if (lineIds) {
            rec.lineId = static_cast<std::uint16_t>(row.integer("ID_LINEA"));
            rec.slaveAddress = static_cast<std::uint16_t>(row.integer("SLAVE_ADDR"));
        }
        rec.treatment = ctx.treatment().centre(entry.pointId, typeCode);
        FillDatasets(ctx, entry.pointId, rec);
        rec.equations = ctx.equations ? ctx.equations(entry.pointNumber) : NoEquations();
        entry.origin = image::OriginCode(image::PointOrigin::Line);
        entry.record = rec.bytes();
    };
    return s;
}

void RestoreIec103Record(platform::db::Connection &db, std::span<const std::uint8_t> record,
                         const std::string &table, const std::string &keyColumn,
                         const std::string &kindColumn)
{
    const Iec103PointRecord rec = Iec103PointRecord::read(record);
    const PointRecordHead h = rec.head();
    if (image::OriginOf(rec.origin) == image::PointOrigin::Line) {
        ColumnValues c = {{keyColumn, static_cast<long long>(rec.pointNumber)},
                          {"Descrizione", rec.description},
                          {kindColumn, 3}};
        AddTreatmentFlags(c, h);
        c.insert(c.end(), {{"DataSet_Id_A", rec.datasetId[0]},
                           {"DataSet_Id_B", rec.datasetId[1]},
                           {"DataSet_Id_C", rec.datasetId[2]}});
        platform::db::insertRow(db, table, c);
    }
    RestoreCentreTreatment(db, h, table, keyColumn, false, &rec.datasetId);
}

} // namespace dbpush
