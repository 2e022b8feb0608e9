// What double and regulating-step commands share: their record (DoubleCommandRecord.h), the
// encoding of a row by the kind of its source, and the restore of their line and automation
// rows. Each kind gives its own sources, local origin and ending-point rule.
#pragma once

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/CommandPointCompiler.h"
#include "dbpush/points/DoubleCommandRecord.h"

#include <functional>
#include <string>

namespace dbpush {

class SourceRow;

enum class TwoEndingFields { Local, SerialBoard, CardOnly, Automation, BoardLine };

struct TwoEndingSource
{
    std::string sql;
    TwoEndingFields fields;
    std::string idColumn;
};

struct TwoEndingOutcome
{
    EndingOutcome on, off;
};

// The On and Off ending columns of a local row.
EndingColumns OnColumns(const SourceRow &row);
EndingColumns OffColumns(const SourceRow &row);

// The record of one row: the command type code for the treatment, the origin of local rows and
// the kind's ending-point check of a local row.
void EncodeTwoEndingRow(CommandCompileContext &ctx, const TwoEndingSource &source,
                        const SourceRow &row, CommandEntry &entry, int typeCode,
                        PointOrigin localOrigin,
                        const std::function<TwoEndingOutcome(const SourceRow &)> &endings);

std::vector<CommandSource> TwoEndingSources(
    CommandCompileContext &ctx, const std::vector<TwoEndingSource> &decls, int typeCode,
    PointOrigin localOrigin,
    std::function<TwoEndingOutcome(CommandCompileContext &, const SourceRow &)> endings);

} // namespace dbpush
