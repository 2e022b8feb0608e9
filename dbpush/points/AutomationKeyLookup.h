// The automation keys that the compile hands out to points, looked up by point id (0 for a
// point that has none).
#pragma once

#include <cstdint>
#include <functional>

namespace dbpush {

using AutomationKeyLookup = std::function<std::uint32_t(std::uint32_t pointId)>;

} // namespace dbpush
