// Regulating-step commands: image tables 15 (plain) and 23 (time-tagged).
#pragma once

#include "dbpush/points/TwoEndingCommand.h"

namespace dbpush {

class CStepCommand : public TwoEndingCommand
{
public:
    explicit CStepCommand(platform::db::Connection &db);

protected:
    std::vector<CommandSource> Sources(CommandCompileContext &ctx) override;
    void AddOffColumns(const DoubleCommandRecord &rec, ColumnValues &row) override;
    void StoreLocalRow(ColumnValues &row, int card, int position,
                       const CommandRestoreLinks &links) override;
};

} // namespace dbpush
