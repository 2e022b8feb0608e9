// The oscillography description records: records of both kinds worked out by hand read into
// their descriptions and write back to the same bytes; records that do not hold are refused
// wherever they break.
#include "image/OscDescriptionLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::OscDescription;
using image::OscDescriptionLayout;
using support::fromHex;

namespace osc_description_layout_test {
namespace {

std::string zeros(std::size_t n)
{
    return support::hexRun("00", n);
}

// A relay's record of two digital channels and one analog name, then a Pexolt slave's record
// of one digital channel and its factors.
const std::string kRecords =
    // "Relay 7", type 1, size 71 + 2 * 81 + 80 = 313, 2 digital, 1 analog
    "52 65 6C 61 79 20 37 " + zeros(57) + "01 00 00 01 39 02 01 " +
    // "CB open" at rest, "Trip" not
    "43 42 20 6F 70 65 6E " + zeros(73) + "01 " + "54 72 69 70 " + zeros(76) + "00 " +
    // "IL1"
    "49 4C 31 " + zeros(77) +
    // "Pexolt 1", type 2, size 263 + 81 = 344, 1 digital, 2 factor entries
    "50 65 78 6F 6C 74 20 31 " + zeros(56) + "02 00 00 01 58 01 02 " +
    // "Zähler" in Windows-1252, at rest
    "5A E4 68 6C 65 72 " + zeros(74) + "01 " +
    // "Current": 1.5, -0.5, 100, 5
    "43 75 72 72 65 6E 74 " + zeros(73) + "3F C0 00 00 BF 00 00 00 42 C8 00 00 40 A0 00 00 " +
    // "Voltage": 2, 0, 0, 0.25
    "56 6F 6C 74 61 67 65 " + zeros(73) + "40 00 00 00 00 00 00 00 00 00 00 00 3E 80 00 00";

constexpr std::size_t kBase = 40;
constexpr std::size_t kSecond = 313; // where the Pexolt record starts

std::vector<OscDescription> handDescriptions()
{
    OscDescription relay;
    relay.kind = 1;
    relay.name = "Relay 7";
    relay.digital = {{"CB open", true}, {"Trip", false}};
    relay.analog = {"IL1"};
    OscDescription pexolt;
    pexolt.kind = 2;
    pexolt.name = "Pexolt 1";
    pexolt.digital = {{"Zähler", true}};
    pexolt.currentFactors = {1.5, -0.5, 100, 5};
    pexolt.voltageFactors = {2, 0, 0, 0.25};
    return {relay, pexolt};
}

std::vector<OscDescription> readAll(std::span<const std::uint8_t> bytes, std::size_t records)
{
    platform::ByteReader in(bytes, kBase);
    std::vector<OscDescription> out;
    for (std::size_t i = 0; i < records; ++i)
        out.push_back(OscDescriptionLayout::Read(in));
    EXPECT_TRUE(in.atEnd());
    return out;
}

TEST(OscDescriptionLayout, HandWorkedRecordsReadIntoTheirDescriptionsAndWriteBackTheSameBytes)
{
    const std::vector<std::uint8_t> bytes = fromHex(kRecords);
    ASSERT_EQ(bytes.size(), kSecond + 344);
    const std::vector<OscDescription> read = readAll(bytes, 2);
    EXPECT_EQ(read, handDescriptions());
    platform::ByteWriter out;
    for (const OscDescription &d : read)
        OscDescriptionLayout::Write(out, d);
    EXPECT_TRUE(support::sameBytes(kRecords, out.data()));
}

TEST(OscDescriptionLayout, CountBytesStopAt255AndTheSizeCountsWhatIsWritten)
{
    OscDescription d;
    d.kind = 1;
    d.digital.assign(256, {"C", false});
    d.analog = {"IL1"};
    platform::ByteWriter out;
    OscDescriptionLayout::Write(out, d);
    const std::vector<std::uint8_t> bytes = out.data();
    ASSERT_EQ(bytes.size(), 71u + 255 * 81 + 80);
    EXPECT_TRUE(support::sameBytes("01 00 00 51 46 FF 01", std::span(bytes).subspan(64, 7)));
    platform::ByteReader in(bytes);
    EXPECT_EQ(OscDescriptionLayout::Read(in).digital.size(), 255u);
}

TEST(OscDescriptionLayout, FactorEntriesPastTheSecondArePassedOver)
{
    OscDescription pexolt = handDescriptions()[1];
    std::vector<std::uint8_t> bytes = fromHex(kRecords);
    bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(kSecond));
    bytes[70] = 3;
    const std::vector<std::uint8_t> third = fromHex("41 " + zeros(79) + "3F 80 00 00" + zeros(12));
    bytes.insert(bytes.end(), third.begin(), third.end());
    platform::ByteReader in(bytes);
    EXPECT_EQ(OscDescriptionLayout::Read(in), pexolt);
    EXPECT_TRUE(in.atEnd());
}

TEST(OscDescriptionLayout, EveryCutOfTheRecordsIsRefused)
{
    const std::vector<std::uint8_t> bytes = fromHex(kRecords);
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(
            {
                platform::ByteReader in(std::span<const std::uint8_t>(bytes).first(n), kBase);
                OscDescriptionLayout::Read(in);
                OscDescriptionLayout::Read(in);
            },
            platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(OscDescriptionLayout, CountsAndTypesThatDoNotHoldAreRefusedWhereTheyStand)
{
    const support::PatchCase cases[] = {
        {"unknown record type", 64, "07", 71, "oscillography record type"},
        {"every digital channel", 69, "FF", 71, "oscillography digital channels"},
        {"more analog names than remain", 70, "06", 233, "oscillography analog names"},
        {"more Pexolt channels than remain", kSecond + 69, "04", kSecond + 71,
         "oscillography digital channels"},
        {"a third factor entry", kSecond + 70, "03", kSecond + 152, "oscillography factor entries"},
    };
    support::expectPatchesRefused(fromHex(kRecords), kBase, cases,
                                  [](std::span<const std::uint8_t> bytes) {
                                      platform::ByteReader in(bytes, kBase);
                                      OscDescriptionLayout::Read(in);
                                      OscDescriptionLayout::Read(in);
                                  });
}

} // namespace
} // namespace osc_description_layout_test
