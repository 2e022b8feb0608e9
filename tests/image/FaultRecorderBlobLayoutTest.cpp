// The fault-recorder blob's layout: a blob worked out by hand reads into its fields and writes
// back to the same bytes; a blob that does not hold is refused wherever it breaks.
#include "image/FaultRecorderBlobLayout.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::FaultRecorderBlobFields;
using image::FaultRecorderBlobLayout;
using support::fromHex;
using support::hexRun;

namespace fault_recorder_blob_layout_test {
namespace {

// A card with two digital channels and one analog channel.
const std::string kBlob =
    // "FR01    ", length 27 + 2 * 88 + 94 = 297, INTF_TYPE 1, 110 V, 2 digital, 1 analog,
    // activation point 42, T_PRE 100, T_POST 500, T_MAX 3000, both remote triggers, spare
    "46 52 30 31 20 20 20 20 00 00 01 29 01 00 6E 02 01 00 2A 00 64 01 F4 0B B8 03 00 " +
    // "Breaker" and 47 blanks, POS 5, rest state 0, filter 10, trigger code 3 | CONTRIB
    std::string("42 72 65 61 6B 65 72 ") + hexRun("20", 47) + hexRun("00", 26) +
    "00 05 01 0A 00 00 00 0B " +
    // "Schütz" in Windows-1252, POS 6, rest state 1, no filter, trigger code 1
    "53 63 68 FC 74 7A " + hexRun("20", 47) + hexRun("00", 27) + "00 06 00 00 00 00 00 01 " +
    // "U0", POS 3, calculated off, range 128 + 5, thresholds 10 and 1000, trigger code 5 |
    // CONTRIB, 1 / 4 as a little-endian float
    "55 30 " + hexRun("20", 47) + hexRun("00", 31) + "00 03 02 00 85 00 0A 03 E8 0D 00 00 80 3E";

constexpr std::size_t kBase = 100;

FaultRecorderBlobFields handFields()
{
    const std::string blanks(47, ' ');
    FaultRecorderBlobFields f;
    f.comtradeName = "FR01    ";
    f.interfaceType = 1;
    f.auxVolts = 110;
    f.activationPoint = 42;
    f.tPre = 100;
    f.tPost = 500;
    f.tMax = 3000;
    f.remoteTriggers = 3;
    f.digital = {{"Breaker" + blanks, 5, 1, 10, 0x0B}, {"Schütz" + blanks, 6, 0, 0, 0x01}};
    f.analog = {{"U0" + blanks, 3, 0x02, 133, 10, 1000, 0x0D, 0.25f}};
    return f;
}

TEST(FaultRecorderBlobLayout, AHandWorkedBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> blob = fromHex(kBlob);
    ASSERT_EQ(blob.size(), 297u);
    const FaultRecorderBlobFields read = FaultRecorderBlobLayout::Read(blob, kBase);
    EXPECT_EQ(read, handFields());
    EXPECT_EQ(read.digital.at(1).description.substr(0, 7), "Schütz");
    EXPECT_TRUE(support::sameBytes(kBlob, FaultRecorderBlobLayout::Write(read)));
}

TEST(FaultRecorderBlobLayout, ACardWithoutParametersOrChannelsIsItsZeroedParameters)
{
    // The length word still counts the parameters.
    EXPECT_TRUE(support::sameBytes("00 00 00 00 00 00 00 00 00 00 00 1B" + hexRun("00", 15),
                                   FaultRecorderBlobLayout::Write({})));
    EXPECT_EQ(FaultRecorderBlobLayout::Read(fromHex(hexRun("00", 27))), FaultRecorderBlobFields{});
}

TEST(FaultRecorderBlobLayout, TextsAreCutToTheirFields)
{
    FaultRecorderBlobFields f;
    f.comtradeName = "LONGNAME9";
    f.digital = {{std::string(90, 'd'), 1, 0, 0, 0}};
    const std::vector<std::uint8_t> blob = FaultRecorderBlobLayout::Write(f);
    ASSERT_EQ(blob.size(), 27u + 88);
    const FaultRecorderBlobFields read = FaultRecorderBlobLayout::Read(blob);
    EXPECT_EQ(read.comtradeName, "LONGNAME");
    EXPECT_EQ(read.digital.at(0).description, std::string(80, 'd'));
    EXPECT_EQ(read.digital.at(0).position, 1);
}

TEST(FaultRecorderBlobLayout, EveryCutOfTheBlobIsRefused)
{
    const std::vector<std::uint8_t> blob = fromHex(kBlob);
    for (std::size_t n = 0; n < blob.size(); ++n)
        EXPECT_THROW(FaultRecorderBlobLayout::Read(std::span(blob).first(n), kBase),
                     platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(FaultRecorderBlobLayout, ChannelCountsThatDoNotFitAreRefusedWhereTheyStand)
{
    const support::PatchCase cases[] = {
        {"more digital channels than the blob holds", 15, "04", 27, "digital channels"},
        {"one digital channel too many eats the analog one", 15, "03", 291, "analog channels"},
        {"every digital channel", 15, "FF", 27, "digital channels"},
        {"one analog channel too many", 16, "02", 203, "analog channels"},
        {"analog channels where the digital ones are", 15, "00 03", 27, "analog channels"},
    };
    support::expectPatchesRefused(
        fromHex(kBlob), kBase, cases,
        [](std::span<const std::uint8_t> blob) { FaultRecorderBlobLayout::Read(blob, kBase); });
}

} // namespace
} // namespace fault_recorder_blob_layout_test
