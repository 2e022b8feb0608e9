// ByteReader: read-back of hand-made records, truncation at every field and count checks.
#include "platform/bytes/ByteReader.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

using platform::ByteReader;
using platform::FormatError;

namespace {

enum class Type { U8, I8, U16be, I16be, U32be, I32be, F32be, U16le, U32le, Text };

struct Field
{
    const char *name;
    Type type;
    std::size_t width;
    std::variant<long long, double, std::string> expected;
};

// OFFSET SIZE FIELD
//   0     1  Kind        u8
//   1     1  Delta       i8
//   2     2  Index       u16be
//   4     2  Offset      i16be
//   6     4  Length      u32be
//  10     4  Base        i32be
//  14     4  Limit       f32be
//  18     2  Port        u16le
//  20     4  Serial      u32le
//  24    10  Name        text
const char *kRecord = "07 FE 12 34 FF FE 00 01 00 00 FF FF FF FE C0 20 00 00 34 12 04 03 02 01"
                      " 4C 6F 63 61 6C 69 74 E0 00 00";
const Field kFields[] = {
    {"Kind", Type::U8, 1, 7LL},
    {"Delta", Type::I8, 1, -2LL},
    {"Index", Type::U16be, 2, 0x1234LL},
    {"Offset", Type::I16be, 2, -2LL},
    {"Length", Type::U32be, 4, 0x10000LL},
    {"Base", Type::I32be, 4, -2LL},
    {"Limit", Type::F32be, 4, -2.5},
    {"Port", Type::U16le, 2, 0x1234LL},
    {"Serial", Type::U32le, 4, 0x01020304LL},
    {"Name", Type::Text, 10, std::string("Località")},
};

std::variant<long long, double, std::string> readField(ByteReader &r, const Field &f)
{
    switch (f.type) {
    case Type::U8:
        return (long long)r.u8(f.name);
    case Type::I8:
        return (long long)r.i8(f.name);
    case Type::U16be:
        return (long long)r.u16be(f.name);
    case Type::I16be:
        return (long long)r.i16be(f.name);
    case Type::U32be:
        return (long long)r.u32be(f.name);
    case Type::I32be:
        return (long long)r.i32be(f.name);
    case Type::F32be:
        return (double)r.f32be(f.name);
    case Type::U16le:
        return (long long)r.u16le(f.name);
    case Type::U32le:
        return (long long)r.u32le(f.name);
    case Type::Text:
        return r.fixedText(f.width, f.name);
    }
    return 0LL;
}

TEST(PlatformByteReader, ReadsBackEveryFieldOfARecord)
{
    const auto bytes = support::fromHex(kRecord);
    ByteReader r(bytes);
    std::size_t offset = 0;
    for (const Field &f : kFields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(r.pos(), offset);
        EXPECT_EQ(readField(r, f), f.expected);
        offset += f.width;
    }
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_NO_THROW(r.expectEnd("Record"));
}

TEST(PlatformByteReader, RefusesTruncationAtEveryFieldBoundaryAndInside)
{
    const auto bytes = support::fromHex(kRecord);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        ByteReader r{std::span<const std::uint8_t>(bytes).first(cut)};
        // The field that the cut falls into must be the one named.
        std::size_t start = 0;
        const Field *broken = nullptr;
        for (const Field &f : kFields) {
            if (cut < start + f.width) {
                broken = &f;
                break;
            }
            start += f.width;
        }
        ASSERT_NE(broken, nullptr);
        try {
            for (const Field &f : kFields)
                readField(r, f);
            ADD_FAILURE() << "no error";
        } catch (const FormatError &e) {
            EXPECT_EQ(e.field(), broken->name);
            EXPECT_EQ(e.offset(), start);
            EXPECT_EQ(r.pos(), start); // a refused read consumes nothing
        }
    }
}

struct TextCase
{
    const char *name;
    const char *bytes;
    std::size_t width;
    const char *expected;
};

const TextCase kTexts[] = {
    {"StopsAtFirstNul", "41 00 42 00", 4, "A"},
    {"FullWidthWithoutNul", "41 42 43", 3, "ABC"},
    {"AllNul", "00 00", 2, ""},
    {"ConvertsFrom1252", "80 E0 9F", 3, "\u20AC\u00E0\u0178"},
};

TEST(PlatformByteReader, FixedTextReadsUpToNulAsUtf8AndConsumesTheWidth)
{
    for (const TextCase &c : kTexts) {
        SCOPED_TRACE(c.name);
        const auto bytes = support::fromHex(c.bytes);
        ByteReader r(bytes);
        EXPECT_EQ(r.fixedText(c.width, "Name"), c.expected);
        EXPECT_EQ(r.pos(), c.width);
    }
}

TEST(PlatformByteReader, EndedTextReadsAnEndedTextAndRefusesOneThatFillsItsField)
{
    const auto bytes = support::fromHex("FF 41 42 00 5A 41 42 43");
    ByteReader r(bytes);
    r.u8("Kind");
    EXPECT_EQ(r.endedText(4, "Name"), "AB");
    EXPECT_EQ(r.pos(), 5u);
    try {
        r.endedText(3, "Modem");
        ADD_FAILURE() << "no error";
    } catch (const FormatError &e) {
        EXPECT_EQ(e.field(), "Modem");
        EXPECT_EQ(e.offset(), 5u);
    }
}

struct CountCase
{
    const char *name;
    std::uint64_t count;
    std::size_t elemSize;
    bool fits;
};

// Ten bytes remain after the two-byte header.
const CountCase kCounts[] = {
    {"Fits", 5, 2, true},
    {"FillsExactly", 10, 1, true},
    {"Zero", 0, 100, true},
    {"OneTooMany", 6, 2, false},
    {"WouldOverflowTheProduct", std::uint64_t(1) << 62, 8, false},
    {"Largest", std::numeric_limits<std::uint64_t>::max(), 1, false},
    {"ZeroSizeCountsAsOneByte", 11, 0, false},
};

TEST(PlatformByteReader, CheckCountRefusesWhatCannotFitTheRemainingBytes)
{
    const std::vector<std::uint8_t> bytes(12, 0);
    for (const CountCase &c : kCounts) {
        SCOPED_TRACE(c.name);
        ByteReader r(bytes);
        r.skip(2, "Header");
        if (c.fits) {
            EXPECT_EQ(r.checkCount(c.count, c.elemSize, "Count"), c.count);
        } else {
            try {
                r.checkCount(c.count, c.elemSize, "Count");
                ADD_FAILURE() << "no error";
            } catch (const FormatError &e) {
                EXPECT_EQ(e.field(), "Count");
                EXPECT_EQ(e.offset(), 2u);
            }
        }
    }
}

TEST(PlatformByteReader, ExpectEndRefusesTrailingBytes)
{
    const auto bytes = support::fromHex("01 02 03");
    ByteReader r(bytes);
    r.u8("Kind");
    try {
        r.expectEnd("Record");
        ADD_FAILURE() << "no error";
    } catch (const FormatError &e) {
        EXPECT_EQ(e.field(), "Record");
        EXPECT_EQ(e.offset(), 1u);
    }
}

TEST(PlatformByteReader, SubReaderIsBoundedAndReportsAbsoluteOffsets)
{
    const auto bytes = support::fromHex("00 01 02 03 04 05");
    ByteReader r(bytes);
    r.skip(2, "Header");
    ByteReader block = r.sub(3, "Block");
    EXPECT_EQ(r.pos(), 5u);
    EXPECT_EQ(block.u16be("Pair"), 0x0203);
    EXPECT_EQ(block.offset(), 4u);
    try {
        block.u16be("Tail"); // the parent still has byte 5, the block does not
        ADD_FAILURE() << "no error";
    } catch (const FormatError &e) {
        EXPECT_EQ(e.field(), "Tail");
        EXPECT_EQ(e.offset(), 4u);
    }
    EXPECT_EQ(r.u8("Last"), 0x05);
    EXPECT_THROW(r.sub(1, "Block"), FormatError);
}

TEST(PlatformByteReader, BytesAndSkipRefuseRunningPastTheEnd)
{
    const auto bytes = support::fromHex("AA BB CC");
    ByteReader r(bytes);
    EXPECT_THROW(r.skip(4, "Gap"), FormatError);
    EXPECT_THROW(r.bytes(std::numeric_limits<std::size_t>::max(), "Blob"), FormatError);
    EXPECT_EQ(support::toHex(r.bytes(2, "Blob")), "AA BB");
    EXPECT_THROW(r.bytes(2, "Blob"), FormatError);
    EXPECT_EQ(r.remaining(), 1u);
}

} // namespace
