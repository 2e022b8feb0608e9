// Double commands: image tables 14 (plain) and 22 (time-tagged).
#pragma once

#include "dbpush/points/CommandPointCompiler.h"
#include "dbpush/points/CommandRestore.h"

namespace dbpush {

class CDoubleCommand : public CommandPointCompiler
{
public:
    explicit CDoubleCommand(platform::db::Connection &db);

protected:
    std::vector<CommandSource> Sources(CommandCompileContext &ctx) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, int variant,
                       const CommandRestoreLinks &links, RestoreLog &log) override;

private:
    AutomIndexOfPoint m_automIndexOf{m_db};
};

} // namespace dbpush
