// The data of the authentication and identification messages.
#include "dbpush/link/IdentificationRecord.h"
#include "dbpush/link/PlantIdentity.h"
#include "dbpush/link/RtuProtocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct AuthCase
{
    const char *name;
    const char *user;
    const char *password;
    bool erase;
    const char *expected; // 19 bytes, '.' for a zero byte
};

class Authentication : public ::testing::TestWithParam<AuthCase>
{
};

TEST_P(Authentication, PadsCutsAndAppendsTheEraseFlag)
{
    const auto &c = GetParam();
    const std::vector<std::uint8_t> got =
        dbpush::protocol::authenticationData(c.user, c.password, c.erase);
    ASSERT_EQ(got.size(), 19u);
    std::string shown;
    for (std::size_t i = 0; i < 18; ++i)
        shown += got[i] == 0 ? '.' : static_cast<char>(got[i]);
    EXPECT_EQ(shown, std::string(c.expected, 18));
    EXPECT_EQ(got[18], c.erase ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Authentication,
    ::testing::Values(AuthCase{"Short", "ab", "xy", false, "ab........xy......"},
                      AuthCase{"FullWidth", "0123456789", "ABCDEFGH", true, "0123456789ABCDEFGH"},
                      AuthCase{"CutToWidth", "0123456789XYZ", "ABCDEFGHIJ", true,
                               "0123456789ABCDEFGH"},
                      AuthCase{"Empty", "", "", false, ".................."},
                      AuthCase{"Windows1252", "caf\xc3\xa9", "", false, "caf\xe9..............."}),
    [](const auto &info) { return std::string(info.param.name); });

// A record built byte by byte from the layout, independent of any writer.
std::vector<std::uint8_t> record()
{
    std::vector<std::uint8_t> r(267, 0);
    auto put = [&](std::size_t at, const char *text) {
        std::memcpy(&r[at], text, std::strlen(text));
    };
    put(0, "REGIME-NAME-15C"); // exactly 15: no terminator
    put(15, "2.1");
    put(54, "SN12345678");
    put(64, "Plant one");
    put(94, "Site");
    r[233] = 0x06;
    r[234] = 0x3D; // configuration CRC 0xBB3D, low byte first
    r[235] = 0xBB;
    r[236] = 0x01;
    r[237] = 0x00;
    r[266] = 1;
    return r;
}

TEST(IdentificationRecordTest, ReadsFieldsFlagsAndLowByteFirstCrcs)
{
    const auto rec = dbpush::IdentificationRecord::fromData(record());
    EXPECT_EQ(rec.text("regime name"), "REGIME-NAME-15C");
    EXPECT_EQ(rec.text("regime version"), "2.1");
    EXPECT_EQ(rec.text("registration number"), "SN12345678");
    EXPECT_EQ(rec.text("plant"), "Plant one");
    EXPECT_FALSE(rec.hasMemoryExpansion());
    EXPECT_TRUE(rec.supportsBackupCpu());
    EXPECT_TRUE(rec.supportsAutomation());
    EXPECT_EQ(rec.configurationCrc(), 0xBB3D);
    EXPECT_EQ(rec.automationCrc(), 0x0001);
    EXPECT_EQ(rec.masterFlag(), 1);
}

TEST(IdentificationRecordTest, ShortDataLeavesTheRestZero)
{
    const std::vector<std::uint8_t> data = {'A', 'B'};
    const auto rec = dbpush::IdentificationRecord::fromData(data);
    EXPECT_EQ(rec.text("regime name"), "AB");
    EXPECT_EQ(rec.masterFlag(), 0);
    EXPECT_FALSE(rec.isAllZero());
    EXPECT_TRUE(dbpush::IdentificationRecord().isAllZero());
}

struct IdentityCase
{
    const char *name;
    const char *registration;
    const char *plant;
    const char *site;
    int differences;
};

class PlantIdentityCompare : public ::testing::TestWithParam<IdentityCase>
{
};

TEST_P(PlantIdentityCompare, ComparesAsTheRtuHoldsTheTexts)
{
    const auto &c = GetParam();
    dbpush::PlantIdentity id{QString::fromUtf8(c.registration), QString::fromUtf8(c.plant),
                             QString::fromUtf8(c.site), true};
    const auto rec = dbpush::IdentificationRecord::fromData(record());
    EXPECT_EQ(id.differences(rec).size(), c.differences);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PlantIdentityCompare,
    ::testing::Values(IdentityCase{"Same", "SN12345678", "Plant one", "Site", 0},
                      IdentityCase{"LongerRegistrationCutToTen", "SN12345678-extra", "Plant one",
                                   "Site", 0},
                      IdentityCase{"TrailingBlanks", "SN12345678", "Plant one  ", "Site", 0},
                      IdentityCase{"OtherPlant", "SN12345678", "Plant two", "Site", 1},
                      IdentityCase{"AllDiffer", "X", "Y", "Z", 3}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
