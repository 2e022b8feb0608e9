// The source and restore that floating-point measured values and protection events share.
#pragma once

#include "dbpush/points/Iec103PointRecord.h"
#include "dbpush/points/MonitorPointCompiler.h"

#include <string>

namespace dbpush {

// A source whose rows become 203-byte records of origin 23; with lineIds the line id and
// device address are written too.
PointSource Iec103Source(MonitorCompileContext &ctx, const std::string &sql,
                         const std::string &idColumn, int typeCode, bool lineIds);

// The point row of a record of origin 23 (kind 3), then TREAT, print/log and datasets.
void RestoreIec103Record(platform::db::Connection &db, std::span<const std::uint8_t> record,
                         const std::string &table, const std::string &keyColumn,
                         const std::string &kindColumn);

} // namespace dbpush
