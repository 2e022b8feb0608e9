// The rebuild's restore of the equation program: the equations of a program section read back
// from an image become BOOLEAN_EXPRESSIONS rows again (INDX 1..count, in program order), each
// point named by its automation index, so that compiling the rebuilt plant gives the same items.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace platform::db {
class Connection;
}

namespace dbpush {

// Running point number -> automation index of the point; -1 for a number the image does not
// hold.
using AutomIndexOfPoint = std::function<std::int64_t(std::int32_t pointNumber)>;

// section: the program section's bytes (its length is the general block's program length);
// count: the general block's equation count. Writes nothing for count 0. Writes nothing and
// returns false with the reason in error when the section does not hold count equations the
// language can print, or an equation names a point the image does not hold; database errors
// propagate.
bool RestoreBooleanExpressions(platform::db::Connection &db, std::span<const std::uint8_t> section,
                               std::uint32_t count, const AutomIndexOfPoint &automIndexOf,
                               std::string &error);

// The rows of texts: INDX 1..n in their order.
void WriteBooleanExpressions(platform::db::Connection &db, std::span<const std::string> texts);

} // namespace dbpush
