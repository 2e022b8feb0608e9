// Single commands: image tables 13 (plain) and 21 (time-tagged).
#pragma once

#include "dbpush/points/CommandPointCompiler.h"
#include "dbpush/points/CommandRestore.h"

namespace dbpush {

class CSingleCommand : public CommandPointCompiler
{
public:
    explicit CSingleCommand(platform::db::Connection &db);

protected:
    std::vector<CommandSource> Sources(CommandCompileContext &ctx) override;
    void AddOwnRecords(CommandCompileContext &ctx,
                       std::map<std::uint32_t, CommandEntry> &set) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, int variant,
                       const CommandRestoreLinks &links, RestoreLog &log) override;

private:
    AutomIndexOfPoint m_automIndexOf{m_db};
};

} // namespace dbpush
