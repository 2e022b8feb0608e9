// The dataset priority, id and time of each centre that every kind with datasets puts in its
// record alike.
#pragma once

#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/MonitorCompileContext.h"

namespace dbpush {

template <class Record> void FillDatasets(MonitorCompileContext &ctx, int pointId, Record &rec)
{
    const DatasetAddresses ds = ctx.treatment().datasets(pointId, ctx.problems);
    rec.datasetPriority = ds.priority;
    rec.datasetId = ds.id;
    rec.datasetTime = ds.time;
}

} // namespace dbpush
