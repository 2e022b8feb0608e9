// The slave record of the Modbus P/B (DCS) blob ("MODP", "MODB"): its fields as one plain
// struct and one walk that writes it and reads it back. dbpush's board compile and restore and
// treebridge's Modbus DCS card go through it.
//
// Slave record (268): 0 BE16 line number, 2 BE16 slave number, 4 BE32 point number of the
// slave's address-alarm point, 8 its time tag, 10 BE16 body length (50 or 0), 12 body, the
// rest 0.
// Body (50): 0 SLAVE_ADDR, 1 range count n, 2 up to eight ranges of BE16 kind, low, high
// (kinds 1 MSP, 2 MDP, 3 MBO, 4 MME, 5 MIT, 100 CSC, 102 CBO, 101 CSE).
// Point record (14): 0 BE16 line, 2 BE16 slave, 4 BE16 POINT_ADDR, 6 BE16 BYTE (single and
// double points), 8 BE16 point number, 10 NEGATO (single and double points), 11-13 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct ModbusDcsSlaveFields
{
    struct Range
    {
        std::uint16_t kind = 0, low = 0, high = 0;
        bool operator==(const Range &) const = default;
    };
    std::uint16_t line = 0, number = 0;
    std::uint32_t alarmPoint = 0;
    std::uint8_t alarmWtt = 0;
    bool body = false;         // a slave of a Modbus line carries the 50-byte body
    std::uint8_t address = 0;  // SLAVE_ADDR, also read when there is no body
    std::vector<Range> ranges; // at most 8
    bool operator==(const ModbusDcsSlaveFields &) const = default;
};

struct ModbusDcsPointFields
{
    std::uint16_t line = 0, slave = 0, address = 0;
    std::uint16_t byte = 0; // single and double points
    std::uint16_t number = 0;
    std::uint8_t negated = 0; // single and double points
    bool operator==(const ModbusDcsPointFields &) const = default;
};

class ModbusDcsBlobLayout
{
public:
    static constexpr std::uint16_t kSlaveRecord = 268;
    static constexpr std::uint16_t kSlaveBody = 50;
    static constexpr std::size_t kRanges = 8;
    // Range count in the slave record.
    static constexpr std::size_t kRangeCount = 13;
    static constexpr std::uint16_t kPointRecord = 14;

    // The body alone (address, count, ranges, zeros to 50), as the slave section's writer asks
    // for it. std::invalid_argument for more than 8 ranges.
    static void WriteSlaveBody(platform::ByteWriter &out, const ModbusDcsSlaveFields &slave);
    // The whole 268-byte record.
    static void WriteSlave(platform::ByteWriter &out, const ModbusDcsSlaveFields &slave);
    // One 268-byte record; FormatError when cut short or holding more than 8 ranges.
    static ModbusDcsSlaveFields ReadSlave(platform::ByteReader &record);

    static void WritePoint(platform::ByteWriter &out, const ModbusDcsPointFields &point);
    // One 14-byte record; FormatError when cut short.
    static ModbusDcsPointFields ReadPoint(platform::ByteReader &record);
};

} // namespace dbpush
