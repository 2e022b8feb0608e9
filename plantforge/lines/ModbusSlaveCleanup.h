// What goes with a slave removed from a Modbus line: the points mapped on it, their rows per
// centre and their mapping rows. Run through the clean-up list runner with (slave, line).
#pragma once

#include <span>
#include <string>

namespace plantforge {

// A slave of a serial Modbus or Modbus TCP line: the points of every serial mapping table
// removed with its remote and its address-alarm point; parameters (integer slave, line).
std::span<const std::string> SlavePointCleanupSql();
// A meter of an IEC 1107 line: its address-alarm point, its counters and its alarm register;
// parameters (meter address text, line).
std::span<const std::string> MeterPointCleanupSql();

} // namespace plantforge
