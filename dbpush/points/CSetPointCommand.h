// Set-point commands: image tables 16 (normalized, IEC_Type 0) and 24 (scaled, IEC_Type 1).
#pragma once

#include "dbpush/points/CommandPointCompiler.h"

#include <map>

namespace dbpush {

class CSetPointCommand : public CommandPointCompiler
{
public:
    explicit CSetPointCommand(platform::db::Connection &db);

protected:
    std::vector<CommandSource> Sources(CommandCompileContext &ctx) override;
    void SeeRow(CommandCompileContext &ctx, const CommandEntry &entry, bool firstSeen) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, int variant,
                       const CommandRestoreLinks &links, RestoreLog &log) override;
};

// The range code of a Range, 0 for a Range outside 0-14; and back (0 for an unknown code).
std::uint16_t RangeCode(std::int32_t range);
std::int32_t RangeOfCode(std::uint16_t code);

// The full scales of a scaled record as whole numbers (a pure decode: the record is not touched).
struct ScaledLimits
{
    std::int32_t iecType = 0;
    std::int32_t upper = 0, lower = 0;
};
ScaledLimits GetScaledLimits(const struct SetPointRecord &record, bool scaled);

} // namespace dbpush
