// The point sections of the IEC 103 blob: a record's fields as one plain struct
// (Iec103PointRecordFields) and the write and read of a section. dbpush's board compile and
// treebridge's IEC 103 card fill the struct and write the sections.
//
// Section: 1 byte code (30-36), BE16 count, BE32 bytes, records. Every record: BE16 line
// number, BE16 relay number, BE16 COMM_ADDR, BE16 FUN_TYPE, BE16 INFO_NUMBER, then
//   single (14): BE16 point number, GI, COMTRADE channel (sections 30, 31)
//   multi (12 + 2 n): GI, 0, n BE16 point numbers (32: 6, 33: 9, 35: 3)
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

struct Iec103PointRecordFields
{
    std::uint16_t line = 0, relay = 0, commAddr = 0, funType = 0, info = 0;
    std::uint16_t point = 0;           // single
    std::uint8_t gi = 0;
    std::uint8_t channel = 0;          // single
    std::vector<std::uint16_t> slots;  // multi: the section's n point numbers
    bool operator==(const Iec103PointRecordFields &) const = default;
};

class Iec103PointSectionLayout
{
public:
    // slots: 0 for a section of single records, else the n of its multi records.
    static std::size_t RecordSize(std::size_t slots);

    // A multi record's slots past its own are written 0.
    static void Write(platform::ByteWriter &out, std::uint8_t code, std::size_t slots,
                      const std::vector<Iec103PointRecordFields> &records);
    // A section after its code byte; its count is checked against what remains.
    static std::vector<Iec103PointRecordFields> Read(platform::ByteReader &in, std::size_t slots);
};

} // namespace image
