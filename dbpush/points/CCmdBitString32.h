// Bitstring output commands: image tables 17 (plain) and 26 (time-tagged).
#pragma once

#include "dbpush/points/CommandPointCompiler.h"

namespace dbpush {

class CCmdBitString32 : public CommandPointCompiler
{
public:
    explicit CCmdBitString32(platform::db::Connection &db);

protected:
    std::vector<CommandSource> Sources(CommandCompileContext &ctx) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, int variant,
                       const CommandRestoreLinks &links, RestoreLog &log) override;
};

} // namespace dbpush
