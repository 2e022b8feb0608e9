// ByteWriter: each field's bytes, worked out by hand.
#include "platform/bytes/ByteWriter.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

using platform::ByteWriter;

namespace {

struct WriteCase
{
    const char *name;
    std::function<void(ByteWriter &)> write;
    const char *expected;
};

const std::uint8_t kTwoBytes[] = {0x01, 0x02};

const WriteCase kWrites[] = {
    {"U8", [](ByteWriter &w) { w.u8(0xAB); }, "AB"},
    {"U16be", [](ByteWriter &w) { w.u16be(0x1234); }, "12 34"},
    {"U32be", [](ByteWriter &w) { w.u32be(0x01020304); }, "01 02 03 04"},
    {"I8Negative", [](ByteWriter &w) { w.i8(-1); }, "FF"},
    {"I16beNegative", [](ByteWriter &w) { w.i16be(-2); }, "FF FE"},
    {"I32beNegative", [](ByteWriter &w) { w.i32be(-2); }, "FF FF FF FE"},
    {"I32beMinimum",
     [](ByteWriter &w) { w.i32be(std::numeric_limits<std::int32_t>::min()); }, "80 00 00 00"},
    {"F32beOne", [](ByteWriter &w) { w.f32be(1.0f); }, "3F 80 00 00"},
    {"F32beNegative", [](ByteWriter &w) { w.f32be(-2.5f); }, "C0 20 00 00"},
    {"F32beTenth", [](ByteWriter &w) { w.f32be(0.1f); }, "3D CC CC CD"},
    {"U16le", [](ByteWriter &w) { w.u16le(0x1234); }, "34 12"},
    {"U32le", [](ByteWriter &w) { w.u32le(0x01020304); }, "04 03 02 01"},
    {"Zeros", [](ByteWriter &w) { w.zeros(3); }, "00 00 00"},
    {"Bytes", [](ByteWriter &w) { w.bytes(kTwoBytes); }, "01 02"},
    {"FixedTextPadded", [](ByteWriter &w) { w.fixedText("Località", 10); },
     "4C 6F 63 61 6C 69 74 E0 00 00"},
    {"FixedTextCut", [](ByteWriter &w) { w.fixedText("Località", 4); }, "4C 6F 63 61"},
    {"FixedTextEuro", [](ByteWriter &w) { w.fixedText("\u20AC", 2); }, "80 00"},
    {"FixedTextUnmappable", [](ByteWriter &w) { w.fixedText("\u4E2D", 1); }, "3F"},
    {"Sequence", [](ByteWriter &w) { w.u8(1).u16be(2).u32le(3); }, "01 00 02 03 00 00 00"},
    {"PatchU32be",
     [](ByteWriter &w) {
         w.u32be(0).u8(9);
         w.patchU32be(0, 0xDEADBEEF);
     },
     "DE AD BE EF 09"},
    {"PatchU16beInside",
     [](ByteWriter &w) {
         w.zeros(4);
         w.patchU16be(1, 0x0102);
     },
     "00 01 02 00"},
};

TEST(PlatformByteWriter, WritesEachFieldBigEndianUnlessNamedLittle)
{
    for (const WriteCase &c : kWrites) {
        SCOPED_TRACE(c.name);
        ByteWriter w;
        c.write(w);
        EXPECT_EQ(support::toHex(w.data()), c.expected);
        EXPECT_EQ(w.pos(), w.data().size());
    }
}

struct PatchCase
{
    const char *name;
    std::size_t written;
    std::size_t at;
    bool wide;
};

const PatchCase kBadPatches[] = {
    {"U32OverlapsEnd", 3, 0, true},
    {"U32AtEnd", 4, 4, true},
    {"U16OverlapsEnd", 3, 2, false},
    {"U16FarPastEnd", 3, std::numeric_limits<std::size_t>::max(), false},
    {"U32FarPastEnd", 3, std::numeric_limits<std::size_t>::max() - 1, true},
};

TEST(PlatformByteWriter, RefusesPatchPastWrittenBytes)
{
    for (const PatchCase &c : kBadPatches) {
        SCOPED_TRACE(c.name);
        ByteWriter w;
        w.zeros(c.written);
        if (c.wide)
            EXPECT_THROW(w.patchU32be(c.at, 1), platform::Error);
        else
            EXPECT_THROW(w.patchU16be(c.at, 1), platform::Error);
        EXPECT_EQ(w.data(), std::vector<std::uint8_t>(c.written, 0)); // left untouched
    }
}

TEST(PlatformByteWriter, TakeHandsOverTheBytes)
{
    ByteWriter w;
    w.u16be(0x0102);
    const auto bytes = w.take();
    EXPECT_EQ(support::toHex(bytes), "01 02");
}

} // namespace
