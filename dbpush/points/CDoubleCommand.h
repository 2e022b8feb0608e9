// Double commands: image tables 14 (plain) and 22 (time-tagged).
#pragma once

#include "dbpush/points/TwoEndingCommand.h"

namespace dbpush {

class CDoubleCommand : public TwoEndingCommand
{
public:
    explicit CDoubleCommand(platform::db::Connection &db);

protected:
    std::vector<CommandSource> Sources(CommandCompileContext &ctx) override;
    void StoreLocalRow(ColumnValues &row, int card, int position,
                       const CommandRestoreLinks &links) override;
};

} // namespace dbpush
