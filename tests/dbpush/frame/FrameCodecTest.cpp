// The framing of the RTU link: golden bytes, reassembly from a TCP stream, the size limit.
#include "dbpush/frame/FrameCodec.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using dbpush::FrameCodec;
using dbpush::RtuFrame;

namespace {

std::vector<std::uint8_t> hex(const std::string &text)
{
    std::vector<std::uint8_t> out;
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return out;
}

struct EncodeCase
{
    const char *name;
    RtuFrame frame;
    const char *bytes;
};

class FrameEncode : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(FrameEncode, WritesCodeLengthSequenceBigEndianThenData)
{
    EXPECT_EQ(FrameCodec::encode(GetParam().frame), hex(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameEncode,
    ::testing::Values(
        EncodeCase{"BareHeader", {200, 0, {}}, "00C8 0000 0000"},
        EncodeCase{"DataBlock", {129, 0x0102, {0xAA, 0xBB, 0xCC}}, "0081 0003 0102 AABBCC"},
        EncodeCase{"HighCodeAndSequence", {0xFFFE, 0xFFFF, {0x01}}, "FFFE 0001 FFFF 01"}),
    [](const auto &info) { return std::string(info.param.name); });

// The sender keeps one buffer for every frame: each frame's bytes replace the last one's,
// whatever its length was, and a refused frame leaves nothing half written in it.
TEST(FrameEncode, OneBufferCarriesEachFrameWhole)
{
    std::vector<std::uint8_t> out;
    const std::vector<std::uint8_t> block(1024, 0x5A);
    FrameCodec::encode(129, 7, block, out);
    ASSERT_EQ(out.size(), 1030u);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + 6), hex("0081 0400 0007"));
    const std::vector<std::uint8_t> three{0xAA, 0xBB, 0xCC};
    FrameCodec::encode(129, 0x0102, three, out);
    EXPECT_EQ(out, hex("0081 0003 0102 AABBCC"));
    FrameCodec::encode(4, 9, {}, out);
    EXPECT_EQ(out, hex("0004 0000 0009"));
    EXPECT_THROW(FrameCodec::encode(129, 10, std::vector<std::uint8_t>(1025, 0), out),
                 platform::LinkError);
    EXPECT_EQ(out, hex("0004 0000 0009"));
}

TEST(FrameEncode, RefusesMoreThan1024DataBytes)
{
    RtuFrame f{129, 1, std::vector<std::uint8_t>(1024, 0x55)};
    EXPECT_EQ(FrameCodec::encode(f).size(), 1030u);
    f.data.push_back(0);
    EXPECT_THROW(FrameCodec::encode(f), platform::LinkError);
}

struct StreamCase
{
    const char *name;
    std::vector<std::size_t> chunkSizes;  // the stream is cut into these pieces
    std::vector<std::size_t> framesAfter; // whole frames delivered after each piece
};

// The stream: a 1024-byte block (seq 1), a bare acknowledgement (seq 2), a 3-byte block (seq 3).
std::vector<std::uint8_t> stream()
{
    std::vector<std::uint8_t> s;
    for (const RtuFrame &f : {RtuFrame{129, 1, std::vector<std::uint8_t>(1024, 0x11)},
                              RtuFrame{6, 2, {}}, RtuFrame{129, 3, {7, 8, 9}}}) {
        const auto b = FrameCodec::encode(f);
        s.insert(s.end(), b.begin(), b.end());
    }
    return s; // 1030 + 6 + 9 = 1045 bytes
}

class FrameStream : public ::testing::TestWithParam<StreamCase>
{
};

TEST_P(FrameStream, DeliversEachFrameWholeWhenItsLastByteArrives)
{
    const auto all = stream();
    FrameCodec codec;
    std::vector<RtuFrame> got;
    std::size_t at = 0;
    for (std::size_t i = 0; i < GetParam().chunkSizes.size(); ++i) {
        const std::size_t n = GetParam().chunkSizes[i];
        codec.feed(std::span<const std::uint8_t>(all).subspan(at, n));
        at += n;
        while (auto f = codec.next())
            got.push_back(*f);
        EXPECT_EQ(got.size(), GetParam().framesAfter[i]) << "after piece " << i;
    }
    ASSERT_EQ(at, all.size());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].code, 129);
    EXPECT_EQ(got[0].sequence, 1);
    EXPECT_EQ(got[0].data, std::vector<std::uint8_t>(1024, 0x11));
    EXPECT_EQ(got[1].code, 6);
    EXPECT_EQ(got[1].sequence, 2);
    EXPECT_TRUE(got[1].data.empty());
    EXPECT_EQ(got[2].sequence, 3);
    EXPECT_EQ(got[2].data, (std::vector<std::uint8_t>{7, 8, 9}));
    EXPECT_EQ(codec.pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, FrameStream,
    ::testing::Values(StreamCase{"OneChunk", {1045}, {3}},
                      StreamCase{"HeaderInPieces", {3, 3, 1024, 6, 9}, {0, 0, 1, 2, 3}},
                      StreamCase{"LastThreeBytesLate", {1027, 3, 15}, {0, 1, 3}},
                      StreamCase{"SurplusKeptForNextFrame", {1033, 12}, {1, 3}},
                      StreamCase{
                          "ByteByByteAcrossBoundary", {1029, 1, 1, 1, 4, 9}, {0, 1, 1, 1, 2, 3}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FrameStream, RefusesOversizeHeaderBeforeItsDataArrives)
{
    FrameCodec codec;
    const auto header = hex("0006 0401 0001"); // announces 1025 data bytes
    codec.feed(header);
    EXPECT_THROW(codec.next(), platform::LinkError);
}

TEST(FrameStream, Accepts1024DataBytesAtTheLimit)
{
    FrameCodec codec;
    auto bytes = hex("0006 0400 0009");
    bytes.resize(1030, 0xEE);
    codec.feed(bytes);
    const auto f = codec.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->data.size(), 1024u);
    EXPECT_EQ(f->sequence, 9);
}

} // namespace
