// The board blob area: blobs framed under one size word, and the frames read back as they
// stand, up to the first that does not hold together.
#include "image/BoardBlob.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::BoardBlob;
using image::BoardBlobFrames;
using support::fromHex;

namespace board_blob_area_test {
namespace {

// Two blobs of 3 and 0 bytes, then one of 2 bytes whose sum 0x01FE keeps to 16 bits.
const std::string kArea = "00 11"
                          "00 03 00 06 01 02 03"
                          "00 00 00 00"
                          "00 02 01 FE FF FF";

std::vector<std::span<const std::uint8_t>> spans(const std::vector<std::vector<std::uint8_t>> &v)
{
    return {v.begin(), v.end()};
}

const std::vector<std::vector<std::uint8_t>> kBlobs = {{1, 2, 3}, {}, {0xFF, 0xFF}};

constexpr std::size_t kBase = 500;

TEST(BoardBlobArea, BlobsAreFramedUnderTheirSizeWordAndReadBackAsTheyStand)
{
    platform::ByteWriter out;
    BoardBlob::WriteArea(out, spans(kBlobs));
    EXPECT_TRUE(support::sameBytes(kArea, out.data()));
    EXPECT_EQ(BoardBlob::FramedSize(spans(kBlobs)), 17u);

    const std::vector<std::uint8_t> area = fromHex(kArea);
    const BoardBlobFrames read = BoardBlob::ReadFrames(std::span(area).subspan(2), kBase);
    EXPECT_FALSE(read.damage);
    ASSERT_EQ(read.frames.size(), 3u);
    const std::size_t at[] = {kBase, kBase + 7, kBase + 11};
    const std::uint16_t sums[] = {6, 0, 0x1FE};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.frames[i].at, at[i]);
        EXPECT_EQ(read.frames[i].dataAt(), at[i] + 4);
        EXPECT_EQ(read.frames[i].sum, sums[i]);
        EXPECT_TRUE(read.frames[i].sumHolds());
        EXPECT_EQ(std::vector<std::uint8_t>(read.frames[i].data.begin(), read.frames[i].data.end()),
                  kBlobs[i]);
    }
}

TEST(BoardBlobArea, AnAreaOverItsSizeWordIsRefusedUnwritten)
{
    const std::vector<std::vector<std::uint8_t>> blobs(2, std::vector<std::uint8_t>(32764));
    platform::ByteWriter out;
    EXPECT_THROW(BoardBlob::WriteArea(out, spans(blobs)), platform::CheckFailed);
    EXPECT_EQ(out.pos(), 0u);
    // 65535 bytes of frames still fit.
    const std::vector<std::vector<std::uint8_t>> full = {std::vector<std::uint8_t>(32763),
                                                         std::vector<std::uint8_t>(32764)};
    BoardBlob::WriteArea(out, spans(full));
    EXPECT_EQ(out.pos(), 2u + 65535);
}

TEST(BoardBlobArea, AFrameThatDoesNotHoldEndsTheFramesWhereItStands)
{
    const std::vector<std::uint8_t> frames = fromHex(kArea.substr(5));
    const struct
    {
        std::size_t cut;
        std::size_t frames;
        std::size_t at;
        const char *field;
    } cases[] = {
        {1, 0, 0, "board blob 1 length"},   {3, 0, 2, "board blob 1 sum"},
        {6, 0, 4, "board blob 1 data"},     {9, 1, 9, "board blob 2 sum"},
        {12, 2, 11, "board blob 3 length"}, {16, 2, 15, "board blob 3 data"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cut);
        const BoardBlobFrames read = BoardBlob::ReadFrames(std::span(frames).first(c.cut), kBase);
        ASSERT_TRUE(read.damage);
        EXPECT_EQ(read.frames.size(), c.frames);
        EXPECT_EQ(read.damage->offset(), kBase + c.at);
        EXPECT_EQ(read.damage->field(), c.field);
    }
    // A sum that does not match is the reader's to refuse.
    std::vector<std::uint8_t> wrongSum = frames;
    wrongSum[3] = 7;
    const BoardBlobFrames read = BoardBlob::ReadFrames(wrongSum);
    EXPECT_FALSE(read.damage);
    EXPECT_FALSE(read.frames.at(0).sumHolds());
}

} // namespace
} // namespace board_blob_area_test
