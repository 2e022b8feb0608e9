// 32-bit bitstring inputs (image tables 5 and 11): local input cards, LAN, line and
// automation points, and the bitstrings of IEC 103 identification messages.
#pragma once

#include "dbpush/points/MonitorPointCompiler.h"

namespace dbpush {

class CBitString32 : public MonitorPointCompiler
{
public:
    explicit CBitString32(platform::db::Connection &db);

protected:
    std::vector<PointSource> Sources(MonitorCompileContext &ctx) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, bool wtt, RestoreLog &log) override;
};

} // namespace dbpush
