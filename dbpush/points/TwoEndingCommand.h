// What double and regulating-step commands share: their record (DoubleCommandRecord.h), the
// encoding of a row by the kind of its source, and the restore of a record. Each kind gives its
// own sources, local origin, ending-point rule and local card row.
#pragma once

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/CommandPointCompiler.h"
#include "dbpush/points/CommandRestore.h"
#include "dbpush/points/DoubleCommandRecord.h"

#include <functional>
#include <string>

namespace dbpush {

class PlantRow;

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
EndingColumns OnColumns(const PlantRow &row);
EndingColumns OffColumns(const PlantRow &row);

// The record of one row: the command type code for the treatment, the origin of local rows and
// the kind's ending-point check of a local row.
void EncodeTwoEndingRow(CommandCompileContext &ctx, const TwoEndingSource &source,
                        const PlantRow &row, CommandEntry &entry, int typeCode,
                        image::PointOrigin localOrigin,
                        const std::function<TwoEndingOutcome(const PlantRow &)> &endings);

std::vector<CommandSource> TwoEndingSources(
    CommandCompileContext &ctx, const std::vector<TwoEndingSource> &decls, int typeCode,
    image::PointOrigin localOrigin,
    std::function<TwoEndingOutcome(CommandCompileContext &, const PlantRow &)> endings);

// The restore both kinds share: the columns of every row, the local card's pulses and
// positions, and the line and automation rows. The kind adds the rest of its local card row
// and stores it.
class TwoEndingCommand : public CommandPointCompiler
{
protected:
    struct Names
    {
        int typeRow;             // row of the kinds table
        image::PointOrigin localOrigin; // origin of a local card
        std::string keyColumn, what, pointTable;
    };
    TwoEndingCommand(platform::db::Connection &db, Names names);

    bool RestoreRecord(std::span<const std::uint8_t> record, int variant,
                       const CommandRestoreLinks &links, RestoreLog &log) final;
    // The Off columns of a local row.
    virtual void AddOffColumns(const DoubleCommandRecord &rec, ColumnValues &row);
    // Adds the kind's own columns to a local row and stores it.
    virtual void StoreLocalRow(ColumnValues &row, int card, int position,
                               const CommandRestoreLinks &links) = 0;

    AutomIndexOfPoint m_automIndexOf{m_db};

private:
    Names m_names;
};

} // namespace dbpush
