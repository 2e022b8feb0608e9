// The command record files: each record's bytes read back to the same fields, of the size its
// table declares, and a cut record refused with the field it ends in.
#include "dbpush/points/BitStringCommandRecord.h"
#include "dbpush/points/DoubleCommandRecord.h"
#include "dbpush/points/FollowUpRecord.h"
#include "dbpush/points/SetPointRecord.h"
#include "dbpush/points/SingleCommandRecord.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

dbpush::CommandRecordHead head(std::size_t specific)
{
    dbpush::CommandRecordHead h;
    h.pointNumber = 0x01020304;
    h.description = std::string(40, 'D'); // cut to 36 in the image, 35 back
    h.origin = 23;
    h.specific.assign(specific, 0x5A);
    h.treatment = {0, 0, 0, 0x88, 0, 0, 0, 1, 0, 0, 0, 2};
    return h;
}

void expectHead(const dbpush::CommandRecordHead &h, std::size_t specific)
{
    EXPECT_EQ(h.pointNumber, 0x01020304u);
    EXPECT_EQ(h.description, std::string(35, 'D'));
    EXPECT_EQ(h.origin, 23);
    EXPECT_EQ(h.specific, std::vector<std::uint8_t>(specific, 0x5A));
    EXPECT_EQ(h.word(0), 0x88u);
    EXPECT_EQ(h.word(2), 2u);
}

struct RecordCase
{
    const char *what;
    std::size_t size;
    // The record's bytes and a read of bytes that checks the fields.
    std::function<std::vector<std::uint8_t>()> bytes;
    std::function<void(std::span<const std::uint8_t>)> read;
};

std::vector<RecordCase> recordCases()
{
    std::vector<RecordCase> cases;
    for (bool wtt : {false, true}) {
        cases.push_back(
            {wtt ? "single command, time-tagged" : "single command",
             wtt ? dbpush::SingleCommandRecord::kSizeWtt : dbpush::SingleCommandRecord::kSize,
             [wtt] {
                 dbpush::SingleCommandRecord r;
                 r.head = head(10);
                 r.zone = 7;
                 r.ending = {3, 0x0102, 1, 0x0304};
                 r.modalita = 2;
                 r.validity.fill(10);
                 r.equations.fill(0xFFFF);
                 return r.bytes(wtt);
             },
             [wtt](std::span<const std::uint8_t> b) {
                 const auto r = dbpush::SingleCommandRecord::read(b, wtt);
                 expectHead(r.head, 10);
                 EXPECT_EQ(r.zone, 7u);
                 EXPECT_EQ(r.ending, (dbpush::EndingBlock{3, 0x0102, 1, 0x0304}));
                 EXPECT_EQ(r.modalita, 2);
                 EXPECT_EQ(r.validity[7], wtt ? 10 : 0);
                 EXPECT_EQ(r.equations[9], 0xFFFF);
             }});
        cases.push_back(
            {wtt ? "double or step command, time-tagged" : "double or step command",
             wtt ? dbpush::DoubleCommandRecord::kSizeWtt : dbpush::DoubleCommandRecord::kSize,
             [wtt] {
                 dbpush::DoubleCommandRecord r;
                 r.head = head(9);
                 r.on = {2, 5, 0, 0x0200};
                 r.off = {8, 6, 0, 0x0100};
                 r.modalita = 1;
                 r.validity.fill(25);
                 return r.bytes(wtt);
             },
             [wtt](std::span<const std::uint8_t> b) {
                 const auto r = dbpush::DoubleCommandRecord::read(b, wtt);
                 expectHead(r.head, 9);
                 EXPECT_EQ(r.on, (dbpush::EndingBlock{2, 5, 0, 0x0200}));
                 EXPECT_EQ(r.off, (dbpush::EndingBlock{8, 6, 0, 0x0100}));
                 EXPECT_EQ(r.validity[0], wtt ? 25 : 0);
             }});
        cases.push_back({wtt ? "scaled set point" : "normalized set point",
                         wtt ? dbpush::SetPointRecord::kSizeScaled : dbpush::SetPointRecord::kSize,
                         [wtt] {
                             dbpush::SetPointRecord r;
                             r.head = head(15);
                             r.zone = 3;
                             r.upperFullScale = 100.0f;
                             r.lowerFullScale = -50.0f;
                             return r.bytes(wtt);
                         },
                         [wtt](std::span<const std::uint8_t> b) {
                             const auto r = dbpush::SetPointRecord::read(b, wtt);
                             expectHead(r.head, 15);
                             EXPECT_EQ(r.zone, 3u);
                             EXPECT_EQ(r.upperFullScale, wtt ? 100.0f : 0.0f);
                             EXPECT_EQ(r.lowerFullScale, wtt ? -50.0f : 0.0f);
                         }});
        cases.push_back(
            {wtt ? "bitstring output, time-tagged" : "bitstring output",
             wtt ? dbpush::BitStringCommandRecord::kSizeWtt : dbpush::BitStringCommandRecord::kSize,
             [wtt] {
                 dbpush::BitStringCommandRecord r;
                 r.head = head(9);
                 r.modalita = 1;
                 r.equations.fill(0x1234);
                 return r.bytes(wtt);
             },
             [wtt](std::span<const std::uint8_t> b) {
                 const auto r = dbpush::BitStringCommandRecord::read(b, wtt);
                 expectHead(r.head, 9);
                 EXPECT_EQ(r.modalita, 1);
                 EXPECT_EQ(r.equations[0], 0x1234);
             }});
    }
    cases.push_back({"follow-up", dbpush::FollowUpRecord::kSize,
                     [] {
                         dbpush::FollowUpRecord r;
                         r.key = 9;
                         r.cell = 1;
                         r.indiceSc = 0x12345;
                         r.followUpTime = 250;
                         r.feedbackKind = 8;
                         r.feedbackPoint = 201;
                         return r.bytes();
                     },
                     [](std::span<const std::uint8_t> b) {
                         const auto r = dbpush::FollowUpRecord::read(b);
                         EXPECT_EQ(r.key, 9u);
                         EXPECT_EQ(r.indiceSc, 0x2345u); // low 16 bits
                         EXPECT_EQ(r.followUpTime, 250);
                         EXPECT_EQ(r.feedbackKind, 8);
                         EXPECT_EQ(r.feedbackPoint, 201);
                     }});
    return cases;
}

TEST(CommandRecords, BytesReadBackToTheirFieldsAtTheirTableSize)
{
    for (const RecordCase &c : recordCases()) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = c.bytes();
        ASSERT_EQ(bytes.size(), c.size);
        c.read(bytes);
    }
}

TEST(CommandRecords, CutOrLongRecordsAreRefused)
{
    for (const RecordCase &c : recordCases()) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = c.bytes();
        bytes.pop_back();
        EXPECT_THROW(c.read(bytes), platform::FormatError);
        bytes.resize(c.size + 1);
        EXPECT_THROW(c.read(bytes), platform::FormatError);
    }
}

} // namespace
