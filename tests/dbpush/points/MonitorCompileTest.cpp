// Byte-exact records of the fixture plant, one point of each source.
#include "MonitorFixture.h"

#include "support/CommaLocale.h"
#include "support/HexCompare.h"
#include "support/Prerequisite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace points_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes text(const std::string &s)
{
    return Bytes(s.begin(), s.end());
}

Bytes filled(std::size_t n, std::uint8_t v)
{
    return Bytes(n, v);
}

struct FieldCase
{
    const char *source;
    int typeCode;
    std::size_t record;
    std::size_t offset;
    Bytes bytes;
};

const FieldCase kFields[] = {
    // SPI 100, local card: number 1, group 3, cell 1, origin 1, position 3, input 5,
    // rest 1, filter 25 / 10, stable 3 x 20, changes 4.
    {"local", 1, 0, 0, {0, 0, 0, 1, 3, 1}},
    {"local", 1, 0, 6, text("Interruttore linea 1")},
    {"local", 1, 0, 26, filled(16, 0)},
    {"local", 1, 0, 42, {1, 0, 3, 0, 5, 1, 2, 0, 0x3C, 4}},
    // Print 0x80; centre A TREAT 4: 0x28 in w0 and w1; centre B TREAT 7: 0x14 and G 0x40.
    {"local", 1, 0, 52, {0, 0, 0, 0xBC, 0, 0, 0, 0x3C, 0, 0, 0, 0x40}},
    // Dataset 1 of centre B: priority 2 + 1, id 1, time 30.
    {"local", 1, 0, 64, {0, 0, 3, 0, 0, 0, 0, 0, 0}},
    {"local", 1, 0, 73, {0, 0, 0, 1, 0, 0}},
    {"local", 1, 0, 89, {0, 0, 0, 0x1E, 0, 0}},
    {"local", 1, 0, 105, filled(20, 0xFF)},
    {"local", 1, 0, 125, filled(80, 0)},
    // SPI 102, calculated: number 3, origin 26, first automation key big-endian at 44.
    {"calculated", 1, 1, 0, {0, 0, 0, 3, 2, 1}},
    {"calculated", 1, 1, 42, {26, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {"calculated", 1, 1, 52, {0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 0}},
    // SPI 105, event recording: position 9, input 7, rest 0, filter 3, suppression 5;
    // TREAT 2 gives 0x28 in w0, the open masks of centre A 0x28 in w1; open trigger, no prio.
    {"rce", 1, 2, 42, {35, 0, 9, 0, 7, 0, 3, 0, 5, 0}},
    {"rce", 1, 2, 52, {0, 0, 0, 0x28, 0, 0, 0, 0x28, 0, 0, 0, 0, 0x2A}},
    // SPI 106, spontaneous unblock 12: pseudo-position 221, fault code 11.
    {"spont unblock", 1, 3, 0, {0, 0, 0, 6}},
    {"spont unblock", 1, 3, 42, {25, 0, 221, 11, 0, 0, 0, 0, 0, 0}},
    // SPI 107, diagnostic fault type 11: code 5 at position 219; TREAT 1 of centre B.
    {"diagnostic", 1, 4, 0, {0, 0, 0, 7}},
    {"diagnostic", 1, 4, 42, {25, 0, 219, 5, 0, 0, 0, 0, 0, 0}},
    {"diagnostic", 1, 4, 52, {0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 0}},
    // SPI 900, BRIX line: number 20, group 4, origin 23, serial card at 5, line kind 0,
    // line 7 at 46, device 3 at 50.
    {"brix single", 1, 5, 0, {0, 0, 0, 20, 4, 1}},
    {"brix single", 1, 5, 42, {23, 0, 5, 0, 0, 7, 0, 0, 0, 3}},
    // SPI 901, Marlux line: the card position only.
    {"marlux single", 1, 6, 0, {0, 0, 0, 21}},
    {"marlux single", 1, 6, 42, {23, 0, 5, 0, 0, 0, 0, 0, 0, 0}},
    // SPI 101, LAN: number 2, group 17 -> 0, 36 characters, 10.0.0.7, point 0x01020304.
    {"lan", 7, 0, 0, {0, 0, 0, 2, 0, 1}},
    {"lan", 7, 0, 6, text("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")},
    {"lan", 7, 0, 42, {24, 10, 0, 0, 7, 1, 2, 3, 4, 0}},
    {"lan", 7, 0, 52, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}},
    // SPI 103, automation: group always 0; GOOSE reference of the first arming.
    {"automation", 7, 1, 0, {0, 0, 0, 4, 0, 1}},
    {"automation", 7, 1, 42, {30, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"automation", 7, 1, 52, {0, 0, 0, 0x28, 0, 0, 0, 0x28, 0, 0, 0, 0}},
    {"automation", 7, 1, 125, text("GGIO1$ST$Ind1$stVal")},
    {"automation", 7, 1, 144, filled(61, 0)},
    // DPI 902, BRIX line of the four-line card.
    {"double brix", 2, 2, 0, {0, 0, 0, 22}},
    {"double brix", 2, 2, 42, {23, 0, 5, 0, 0, 7, 0, 0, 0, 3}},
    {"double brix", 2, 2, 52, {0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 0}},
    // DPI 200, local card: number 8, group 16, origin 32, position 3, contact 8, rests 1 and
    // 0, filter 25 / 10, 0.26 x 20 truncated; log 0x40, TREAT 3 of A, 5 of B.
    {"double local", 8, 0, 0, {0, 0, 0, 8, 16, 1}},
    {"double local", 8, 0, 42, {32, 0, 3, 0, 8, 1, 0, 2, 0, 5}},
    {"double local", 8, 0, 52, {0, 0, 0, 0x7C, 0, 0, 0, 0x3C, 0, 0, 0, 0x40}},
    {"double local", 8, 0, 64, filled(40, 0)},
    {"double local", 8, 0, 104, filled(20, 0xFF)},
    {"double local", 8, 0, 124, filled(81, 0)},
    // DPI 201, LAN: broadcast address written as 0, point 7; TREAT 2 of centre C.
    {"double lan", 2, 0, 0, {0, 0, 0, 9, 0, 1}},
    {"double lan", 2, 0, 42, {24, 0, 0, 0, 0, 0, 0, 0, 7, 0}},
    {"double lan", 2, 0, 52, {0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0}},
    // DPI 202, automation: dataset 1 towards centre A.
    {"double automation", 2, 1, 0, {0, 0, 0, 10}},
    {"double automation", 2, 1, 42, {30, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"double automation", 2, 1, 64, {3, 0}},
    {"double automation", 2, 1, 72, {0, 1, 0, 0}},
    {"double automation", 2, 1, 88, {0, 0x1E, 0, 0}},
    // STPI 300, analog tap changer: number 11, origin 5, position 3, input 1, current range
    // 3 -> 0x83, 50 % of 65535 truncated, count range 20; TREAT 1 of centre A at 54.
    {"analog step", 4, 0, 0, {0, 0, 0, 11, 0, 1}},
    {"analog step", 4, 0, 42, {5, 0, 3, 0, 1, 0, 0x83, 0x7F, 0xFF, 0, 20, 0}},
    {"analog step", 4, 0, 54, {0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 0}},
    {"analog step", 4, 0, 106, filled(20, 0xFF)},
    {"analog step", 4, 0, 126, filled(80, 0)},
    // STPI 301, digital tap changer: origin 14, position 9, input 2, type 1, 6 bits, filter
    // 300 -> low byte 44 / 10, moving-device criterion 0x80, flags 0xA0 | 0x40, 120 / 50,
    // inputs 5; TREAT 4 of centre B.
    {"digital step", 10, 0, 0, {0, 0, 0, 12}},
    {"digital step", 10, 0, 42, {14, 0, 9, 0, 2, 1, 6, 4, 0x80, 0xE0, 2, 5}},
    {"digital step", 10, 0, 54, {0, 0, 0, 0x14, 0, 0, 0, 0x14, 0, 0, 0, 0}},
    // IT 400, counter: origin 8, position 3, input 10, flags 0xF8, pulse 100 / 50, freeze 15,
    // multiplier 60 / 15, 3 / 2, filter 20 / 10; treatment at 57, equations at 69.
    // Line, LAN, automation and IEC 61850 sources of step positions (origin fields at 43,
    // treatment at 54), counters (treatment at 57) and bitstrings (treatment at 52).
    {"line step", 4, 1, 0, {0, 0, 0, 23}},
    {"line step", 4, 1, 42, {23, 0, 5, 0, 0, 7, 0, 0, 0, 3, 0, 0}},
    {"line step", 4, 1, 54, {0, 0, 0, 8, 0, 0, 0, 8}},
    {"lan step", 4, 2, 42, {24, 192, 168, 1, 2, 0, 0, 1, 2, 0, 0, 0}},
    {"automation step", 4, 3, 0, {0, 0, 0, 25}},
    {"automation step", 4, 3, 42, {30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"line counter", 6, 1, 42, {23, 0, 5, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0, 0, 0}},
    {"line counter", 6, 1, 57, {0, 0, 0, 8, 0, 0, 0, 8}},
    {"marlux counter", 6, 2, 42, {23, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"lan counter", 6, 3, 42, {24, 192, 168, 1, 3, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0}},
    {"iec61850 counter", 6, 4, 0, {0, 0, 0, 29}},
    {"iec61850 counter", 6, 4, 42, {30}},
    {"line bitstring", 5, 1, 42, {23, 0, 5, 0, 0, 7, 0, 0, 0, 3}},
    {"iec103 bitstring", 5, 2, 42, {23, 0, 5, 0, 0, 7, 0, 0, 0, 6}},
    {"lan bitstring", 5, 3, 42, {24, 0, 0, 0, 0, 0, 0, 0, 11, 0}},
    // Measured values of lines: BRIX with engineering thresholds (data reduction 2.5 and
    // high alarm 50.0 present, the others null), range 1 / -1, flags 0x300.
    {"brix measure", 3, 2, 0, {0, 0, 0, 33}},
    {"brix measure", 3, 2, 42, {23, 0, 5, 2, 0, 7, 0, 0, 0, 3}},
    {"brix measure", 3, 2, 67, {0, 0, 0, 0, 0, 0, 0x3F, 0x80, 0, 0, 0xBF, 0x80, 0, 0, 0, 0}},
    {"brix measure", 3, 2, 95, {0, 0, 3, 0}},
    {"brix measure", 3, 2, 167, {1, 0x40, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    1, 0,
                                 0, 0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0x42, 0x48, 0, 0}},
    // IEC 103 measurand: scaled normalized, range kept at 1 / -1.
    {"iec103 measure", 3, 3, 42, {23, 0, 5, 2, 0, 7, 0, 0, 0, 5}},
    {"iec103 measure", 3, 3, 73, {0x3F, 0x80, 0, 0, 0xBF, 0x80, 0, 0}},
    {"iec103 measure", 3, 3, 95, {0, 0, 5, 0}},
    {"marlux measure", 3, 4, 42, {23, 0, 5, 2, 0, 0, 0, 0, 0, 0}},
    // LAN measure logged: the conversion line is copied; normalized without scaling keeps
    // its lower end.
    {"lan measure", 3, 5, 42, {24, 10, 1, 1, 1, 0, 0, 0, 5, 0}},
    {"lan measure", 3, 5, 67, {'V', 0, 0, 0, 0, 0, 0x43, 0x66, 0, 0, 0, 0, 0, 0, 3, 0}},
    {"lan measure", 3, 5, 95, {0, 0, 4, 0}},
    {"counter", 6, 0, 0, {0, 0, 0, 13}},
    {"counter", 6, 0, 42, {8, 0, 3, 0, 10, 0xF8, 2, 15, 0, 4, 0, 3, 0, 2, 2}},
    {"counter", 6, 0, 57, {0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 0}},
    {"counter", 6, 0, 69, filled(20, 0xFF)},
    {"counter", 6, 0, 89, filled(80, 0)},
    // BITS 500: origin 7, position 3, 16 bits, input 12, filter 25 / 10, pulse trigger with
    // rest 0xE0 and 120 / 50, inputs 3; TREAT 6 of centre C with dataset 1.
    {"bitstring", 5, 0, 0, {0, 0, 0, 14}},
    {"bitstring", 5, 0, 42, {7, 0, 3, 16, 0, 12, 2, 0xE0, 2, 3}},
    {"bitstring", 5, 0, 52, {0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0x20}},
    {"bitstring", 5, 0, 64, {0, 0, 3, 0}},
    {"bitstring", 5, 0, 72, {0, 0, 0, 0, 0, 1, 0, 0}},
    {"bitstring", 5, 0, 88, {0, 0, 0, 0, 0, 0x1E, 0, 0}},
    {"bitstring", 5, 0, 104, filled(20, 0xFF)},
    {"bitstring", 5, 0, 124, filled(80, 0)},
    // MFV 600: number 15, cell 1 at 4, origin 23 at 41, position 5, kind 0, line 7, device 9;
    // TREAT 3 of centre A at 51, dataset 1.
    {"floating measure", 29, 0, 0, {0, 0, 0, 15, 1}},
    {"floating measure", 29, 0, 5, text("Misura 103")},
    {"floating measure", 29, 0, 41, {23, 0, 5, 0, 0, 7, 0, 0, 0, 9}},
    {"floating measure", 29, 0, 51, {0, 0, 0, 0x28, 0, 0, 0, 0x28, 0, 0, 0, 0, 3}},
    {"floating measure", 29, 0, 71, {0, 1}},
    {"floating measure", 29, 0, 87, {0, 0x1E}},
    {"floating measure", 29, 0, 103, filled(20, 0xFF)},
    {"floating measure", 29, 0, 123, filled(80, 0)},
    // EPE 700: number 16, position 5, no line or device; print and TREAT 1 of centre B.
    {"protection event", 27, 0, 0, {0, 0, 0, 16, 1}},
    {"protection event", 27, 0, 41, {23, 0, 5, 0, 0, 0, 0, 0, 0, 0}},
    {"protection event", 27, 0, 51, {0, 0, 0, 0x84, 0, 0, 0, 4, 0, 0, 0, 0}},
    // MNV 800, analog: origin 3, position 3, input 20, current range 8 -> 0x88; thresholds
    // 900 / 10 -> 101, 100 / 10 -> -102, 0 -> -128, -1 absent; hysteresis 5 / 10 -> -126;
    // filter 2.5 s -> 240; zero suppression and data reduction 50 / 10 -> 3276; groups.
    {"analog measure", 3, 0, 0, {0, 0, 0, 17, 0, 1}},
    {"analog measure", 3, 0, 42, {3,    0,    3, 0,    20, 0,    0x88, 0xE0, 0x65,
                                  0x9A, 0x80, 0, 0x82, 0,  0xF0, 0x0C, 0xCC, 0x0C,
                                  0xCC, 0,    0, 0,    1,  2,    3}},
    // Conversion line: kV, 100, and the mirrored lower end -100 of a scaled normalized value.
    {"analog measure", 3, 0, 67, {'k', 'V', 0, 0, 0, 0, 0x42, 0xC8, 0, 0, 0xC2, 0xC8, 0, 0, 3, 1}},
    // Print state 1 in w0, log state 2 in w1, TREAT 2 of centre A; flags 0x100 | 0x400.
    {"analog measure", 3, 0, 83, {0, 0, 0, 0xA8, 0, 0, 0, 0x48, 0, 0, 0, 0, 0, 0, 5, 0}},
    {"analog measure", 3, 0, 139, {1, 0, 0, 0, 0, 0, 0, 0}},
    {"analog measure", 3, 0, 147, filled(20, 0xFF)},
    {"analog measure", 3, 0, 167, filled(111, 0)},
    // MNV 802, automation: conversion line copied for a printed value, no flag.
    {"automation measure", 3, 1, 0, {0, 0, 0, 19}},
    {"automation measure", 3, 1, 42, {30}},
    {"automation measure",
     3,
     1,
     67,
     {'M', 'W', 0, 0, 0, 0, 0x41, 0x20, 0, 0, 0xC1, 0x20, 0, 0, 2, 2}},
    {"automation measure", 3, 1, 83, {0, 0, 0, 0x83, 0, 0, 0, 0x83, 0, 0, 0, 0, 0, 0, 0, 0}},
    // MNV 801, digital: origin 12, position 9, input 4, type 2, 12 bits, filter 25 / 10,
    // pulse criterion 0xA0 with 120 / 50, inputs 1, high alarm 90 -> 101 (no division),
    // hysteresis 0 -> -128 on 16 bits, no filter, data reduction 10 % -> 6553.
    {"digital measure", 9, 0, 0, {0, 0, 0, 18}},
    {"digital measure", 9, 0, 42, {12, 0, 9, 0,    4,    2, 12, 2,    0xA0, 2, 1, 0x80, 0x65,
                                   0,  0, 0, 0xFF, 0x80, 0, 0,  0x19, 0x99, 0, 0, 0}},
    {"digital measure", 9, 0, 83, {0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 4, 0}},
};

class MonitorCompileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillMonitorPlant(plant);
        tables = plant.compile();
    }

    PointsPlant plant;
    std::vector<dbpush::PointTable> tables;
};

TEST_F(MonitorCompileTest, TableEntriesInDriverOrder)
{
    struct Entry
    {
        int code, size, count;
    };
    // Directory order 1, 7, 2, 8, 3, 9, 5, 11, 4, 10, 6, 12, 27, 29 without the empty
    // tables 11 and 12.
    const Entry expected[] = {{1, 205, 7},  {7, 205, 2}, {2, 205, 3},  {8, 205, 1},
                              {3, 278, 6},  {9, 278, 1}, {5, 204, 4},  {4, 206, 4},
                              {10, 206, 1}, {6, 169, 5}, {27, 203, 1}, {29, 203, 1}};
    ASSERT_EQ(tables.size(), std::size(expected));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tables[i].typeCode, expected[i].code);
        EXPECT_EQ(tables[i].recordSize, expected[i].size);
        EXPECT_EQ(tables[i].count, expected[i].count);
        EXPECT_EQ(tables[i].records.size(), std::size_t(expected[i].size * expected[i].count));
    }
}

TEST_F(MonitorCompileTest, RecordsInAscendingPointNumber)
{
    for (const auto &t : tables) {
        SCOPED_TRACE(int(t.typeCode));
        std::uint32_t previous = 0;
        for (std::size_t i = 0; i < t.count; ++i) {
            const auto r = t.recordAt(i);
            const std::uint32_t n = std::uint32_t(r[0]) << 24 | r[1] << 16 | r[2] << 8 | r[3];
            EXPECT_GT(n, previous);
            previous = n;
        }
    }
}

TEST_F(MonitorCompileTest, GoldenFields)
{
    for (const FieldCase &c : kFields) {
        SCOPED_TRACE(std::string(c.source) + " at " + std::to_string(c.offset));
        const dbpush::PointTable *t = tableOf(tables, c.typeCode);
        ASSERT_NE(t, nullptr);
        ASSERT_LT(c.record, t->count);
        const auto r = t->recordAt(c.record);
        ASSERT_LE(c.offset + c.bytes.size(), r.size());
        EXPECT_EQ(Bytes(r.begin() + c.offset, r.begin() + c.offset + c.bytes.size()), c.bytes);
    }
}

TEST_F(MonitorCompileTest, PointWithoutAddressRowIsLeftOutWithMessage)
{
    ASSERT_EQ(plant.messages.lines().size(), 1u);
    EXPECT_EQ(plant.messages.lines()[0], "SINGLEPOINTINFORMATION, IndiceSPI = 104: the point has "
                                         "no IEC_ADDR_LIST row and is left out");
}

TEST_F(MonitorCompileTest, EndingSetsAndAutomationKeys)
{
    EXPECT_EQ(plant.ending.EndingSinglePoints, (std::set<std::uint32_t>{1, 3, 5, 7, 20}));
    EXPECT_EQ(plant.ending.EndingSinglePointsWtt, (std::set<std::uint32_t>{4}));
    EXPECT_EQ(plant.ending.EndingDoublePoints, (std::set<std::uint32_t>{10, 22}));
    EXPECT_EQ(plant.ending.EndingDoublePointsWtt, (std::set<std::uint32_t>{8}));
    // Only local values that are not of the scaled type.
    EXPECT_TRUE(plant.ending.EndingTelemeasures.empty());
    EXPECT_EQ(plant.ending.EndingTelemeasuresWtt, (std::set<std::uint32_t>{18}));
    EXPECT_EQ(plant.ending.EndingStepPositions, (std::set<std::uint32_t>{11}));
    EXPECT_EQ(plant.ending.EndingStepPositionsWtt, (std::set<std::uint32_t>{12}));
    // One key for the calculated point although both runs read its source.
    ASSERT_EQ(plant.automation.pairs().size(), 1u);
    EXPECT_EQ(plant.automation.KeyOf(102), 1u);
}

TEST_F(MonitorCompileTest, TablesAreRegistered)
{
    for (const int code : {1, 7, 2, 8, 3, 9, 4, 10, 5, 6, 27, 29}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(plant.registry.reserved(std::uint8_t(code)), tableOf(tables, code)->count);
    }
}

TEST(MonitorCompileMessages, UndefinedDatasetRefusesTheRun)
{
    PointsPlant plant;
    plant.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO) "
               "VALUES (300, 0, 'Automazione', 10)");
    plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID) VALUES "
               "(300, 0, 1, 9)");
    const auto tables = plant.compile();
    ASSERT_EQ(plant.messages.lines().size(), 1u);
    EXPECT_EQ(plant.messages.lines()[0], "There is a used  Dataset which is not defined.\r\n");
    EXPECT_FALSE(plant.messages.empty());
    // The point is compiled all the same, without dataset.
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].recordAt(0)[73 + 1], 0);
}

TEST(MonitorCompileMessages, ResetPeriodWithoutFreezeValueGivesMultiplierZero)
{
    PointsPlant plant;
    plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
               "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 6)");
    plant.exec("INSERT INTO Query_Telelettura (IndiceIT, WTT, Descrizione, TipoPunto, "
               "ID_schedaC1, ID_schedaC2, PosizioneC1, PosizioneC2, StatoRiposo, TipoPeriodo, "
               "ValoreFreezeAutomatico, PeriodoAzzeramento) VALUES (401, 0, 'Contatore', 0, "
               "10, 10, 1, 2, 2, 0, 0, 60)");
    plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT) VALUES (401, 0, 1)");
    const auto tables = plant.compile();
    ASSERT_EQ(plant.messages.lines().size(), 1u);
    EXPECT_EQ(plant.messages.lines()[0], "INTEGRATEDTOTALS, IndiceIT = 401: PeriodoAzzeramento "
                                         "without ValoreFreezeAutomatico; multiplier 0 written");
    ASSERT_EQ(tables.size(), 1u);
    const auto r = tables[0].recordAt(0);
    // Rest state 2: no 0x80; automatic freeze with a reset period: 0x10 | 0x08.
    EXPECT_EQ(Bytes(r.begin() + 47, r.begin() + 52), (Bytes{0x18, 0, 0, 0, 0}));
}

TEST(MonitorCompileMessages, EmptyAlarmFilterIsWrittenAsNoFilter)
{
    // The measured-value editor stores an empty filter for 0 s: it must compile as no filter
    // (0 at offset 55), not be refused or wrapped to 0xFFF6.
    for (const char *filter : {"NULL", "0.0"}) {
        SCOPED_TRACE(filter);
        PointsPlant plant;
        plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                   "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 3)");
        plant.exec(std::string("INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, "
                               "TipoPunto, ID_scheda, Posizione, DescrUnitTecno, "
                               "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
                               "TMA_TipoFondoscala, TMAFds_Corrente, TMA_AllarmeAltoValore, "
                               "TMA_PreAllarmeAltoValore, TMA_PreAllarmeBassoValore, "
                               "TMA_AllarmeBassoValore, TMA_Isteresi, TMA_FiltroAll, "
                               "TMA_Supervis0, TMA_DataReduction) VALUES (800, 0, 'Tensione', "
                               "0, 10, 20, 'kV', 100.0, 0.0, 1, 8, -1.0, -1.0, -1.0, -1.0, "
                               "0.0, ") +
                   filter + ", 50.0, 50.0)");
        plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT) VALUES (800, 0, 1)");
        const auto tables = plant.compile();
        EXPECT_TRUE(plant.messages.empty());
        ASSERT_EQ(tables.size(), 1u);
        const auto r = tables[0].recordAt(0);
        EXPECT_EQ(Bytes(r.begin() + 55, r.begin() + 57), (Bytes{0, 0}));
    }
}

// The conversion line as the editors save it: the local analog editor takes a unit of 24
// characters and the serial one digit counts of -32768 to 32767, the record 6 characters and a
// byte each. What it cannot hold is named, never cut or wrapped; what fits is written whole.
TEST(MonitorCompileMessages, AConversionLineTheRecordCannotHoldIsNamed)
{
    struct Case
    {
        const char *name;
        bool serial; // a BRIX line point that logs locally, else a local analog one
        const char *unit;
        int before, after;
        std::vector<std::string> messages;
        const char *bytes67to82; // unit, full scales, digits, when it compiles
    };
    const Case cases[] = {
        {"SixCharacters", false, "kvar/h", 3, 1, {},
         "6B 76 61 72 2F 68 42 C8 00 00 00 00 00 00 03 01"},
        {"SevenCharacters", false, "kvarh/h", 3, 1,
         {"MEASUREDNORMALIZEDVALUE, IndiceMNV = 810: DescrUnitTecno has 7 characters, the field "
          "holds 6"}},
        {"SevenOnALine", true, "kvarh/h", 3, 1,
         {"MEASUREDNORMALIZEDVALUE, IndiceMNV = 810: DescrUnitTecno has 7 characters, the field "
          "holds 6"}},
        {"ByteLimits", true, "A", 255, 0, {}, "41 00 00 00 00 00 42 C8 00 00 00 00 00 00 FF 00"},
        {"DigitsPastAByte", true, "A", 256, -5,
         {"MEASUREDNORMALIZEDVALUE, IndiceMNV = 810: CifreDaStamparePrima 256 does not fit its "
          "field",
          "MEASUREDNORMALIZEDVALUE, IndiceMNV = 810: CifreDaStampareDopo -5 does not fit its "
          "field"}},
        {"LocalDigits", false, "A", 300, 0,
         {"MEASUREDNORMALIZEDVALUE, IndiceMNV = 810: CifreDaStamparePrima 300 does not fit its "
          "field"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PointsPlant plant;
        const std::vector<platform::db::Value> line{c.unit, c.before, c.after};
        if (c.serial) {
            plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                       "PostoCarta, idTipoScheda) VALUES (12, 1, 0, 5, 7)");
            plant.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (7, 0)");
            plant.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (7, 12, "
                       "2)");
            plant.exec("INSERT INTO MEASUREDNORMALIZEDVALUE (INDICEMNV, WTT, Descrizione, "
                       "TIPOPUNTO, DescrUnitTecno, FondoScalaSupUnitTecno, "
                       "FondoScalaInfUnitTecno, CifreDaStamparePrima, CifreDaStampareDopo, "
                       "IEC_Measure_Type, IEC_Normalized_Type) VALUES (810, 0, 'Corrente', 3, ?, "
                       "100.0, 0.0, ?, ?, 0, 0)",
                       line);
            plant.exec("INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR, TrattLogLocale) "
                       "SELECT MAX(ID), 7, 3, -1 FROM MEASUREDNORMALIZEDVALUE");
        } else {
            plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                       "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 3)");
            plant.exec("INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, TipoPunto, "
                       "ID_scheda, Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, "
                       "FondoScalaInfUnitTecno, CifreDaStamparePrima, CifreDaStampareDopo, "
                       "TMA_TipoFondoscala, TMAFds_Corrente, TMA_AllarmeAltoValore, "
                       "TMA_PreAllarmeAltoValore, TMA_PreAllarmeBassoValore, "
                       "TMA_AllarmeBassoValore, TMA_Isteresi, TMA_FiltroAll, TMA_Supervis0, "
                       "TMA_DataReduction, IEC_Measure_Type, IEC_Normalized_Type) VALUES (810, 0, "
                       "'Energia', 0, 10, 20, ?, 100.0, 0.0, ?, ?, 1, 8, -1.0, -1.0, -1.0, -1.0, "
                       "0.0, 1.0, 50.0, 50.0, 0, 0)",
                       line);
        }
        plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT) VALUES (810, 0, 1)");
        const auto tables = plant.compile();
        EXPECT_EQ(plant.messages.lines(), c.messages);
        if (!c.bytes67to82)
            continue;
        ASSERT_EQ(tables.size(), 1u);
        const auto r = tables[0].recordAt(0);
        EXPECT_EQ(support::toHex(Bytes(r.begin() + 67, r.begin() + 83)), c.bytes67to82);
    }
}

// The compile's messages name a value as the C locale writes it, in any locale.
TEST(MonitorCompileMessages, AValueThatDoesNotFitIsNamedInTheCLocalesForm)
{
    const auto message = [] {
        PointsPlant plant;
        plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                   "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 3)");
        plant.exec("INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, TipoPunto, "
                   "ID_scheda, Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, "
                   "FondoScalaInfUnitTecno, TMA_TipoFondoscala, TMAFds_Corrente, "
                   "TMA_AllarmeAltoValore, TMA_PreAllarmeAltoValore, TMA_PreAllarmeBassoValore, "
                   "TMA_AllarmeBassoValore, TMA_Isteresi, TMA_FiltroAll, TMA_Supervis0, "
                   "TMA_DataReduction) VALUES (800, 0, 'Tensione', 0, 10, 20, 'kV', 100.0, 0.0, "
                   "1, 8, -1.0, -1.0, -1.0, -1.0, 0.0, 1.0, 50.0, 100000.5)");
        plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT) VALUES (800, 0, 1)");
        plant.compile();
        return plant.messages.lines();
    };
    const std::vector<std::string> expected{
        "MEASUREDNORMALIZEDVALUE, IndiceMNV = 800: TMA_DataReduction 100000.500000 does not fit "
        "its field"};
    EXPECT_EQ(message(), expected);
    const support::CommaLocale comma;
    if (!comma.active())
        SKIP_UNLESS_CI() << "it_IT.UTF-8 is not installed";
    EXPECT_EQ(message(), expected);
}

TEST(MonitorCompileMessages, EveryKindLeavesOutPointsWithoutAddressRow)
{
    struct Case
    {
        const char *insert;
        const char *message;
    };
    const Case cases[] = {
        {"INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, WTT, TIPOPUNTO) VALUES (1, -1, 10)",
         "DOUBLEPOINTINFORMATION, IndiceDPI = 1: the point has no IEC_ADDR_LIST row and is left "
         "out"},
        {"INSERT INTO STEPPOSITIONINFORMATION (INDICESTPI, WTT, TipoPunto) VALUES (2, 0, 10)",
         "STEPPOSITIONINFORMATION, IndiceSTPI = 2: the point has no IEC_ADDR_LIST row and is "
         "left out"},
        {"INSERT INTO BITSTRING32BIT (INDICEBITS, WTT, TipoPunto) VALUES (3, 0, 10)",
         "BITSTRING32BIT, IndiceBITS = 3: the point has no IEC_ADDR_LIST row and is left out"},
        {"INSERT INTO INTEGRATEDTOTALS (INDICEIT, WTT, TIPOPUNTO) VALUES (4, -1, 20)",
         "INTEGRATEDTOTALS, IndiceIT = 4: the point has no IEC_ADDR_LIST row and is left out"},
        {"INSERT INTO MEASUREDNORMALIZEDVALUE (INDICEMNV, WTT, TIPOPUNTO) VALUES (5, 0, 10); "
         "INSERT INTO AUTOM_M_ME (ID_PT) SELECT MAX(ID) FROM MEASUREDNORMALIZEDVALUE",
         "MEASUREDNORMALIZEDVALUE, IndiceMNV = 5: the point has no IEC_ADDR_LIST row and is "
         "left out"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        PointsPlant plant;
        plant.db->executeScript(c.insert);
        EXPECT_TRUE(plant.compile().empty());
        ASSERT_EQ(plant.messages.lines().size(), 1u);
        EXPECT_EQ(plant.messages.lines()[0], c.message);
    }
}

TEST(MonitorCompileMessages, EmptyPlantWritesNoTable)
{
    PointsPlant plant;
    EXPECT_TRUE(plant.compile().empty());
    EXPECT_TRUE(plant.messages.empty());
}

TEST(MonitorCompileMessages, FirstSourceWinsADuplicatePoint)
{
    PointsPlant plant;
    plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
               "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 6)");
    // The same point both on a card and in the automation source.
    plant.exec("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, "
               "ID_scheda, Posizione, TSS_StatoRiposo, TSS_FiltroAntiR) VALUES (100, 0, 'X', "
               "10, 10, 2, 0, 0)");
    plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT) VALUES (100, 0, 1)");
    const auto tables = plant.compile();
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].count, 1);
    EXPECT_EQ(tables[0].recordAt(0)[42], 1);
}

// An address-alarm point of a remote comes from the alarm table's saved queries, which hold
// only the line, slave, point and time tag; the point's own columns come from its row.
TEST(MonitorCompileMessages, AnAddressAlarmPointCompilesAsALinePoint)
{
    PointsPlant plant;
    plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
               "PostoCarta, idTipoScheda) VALUES (12, 1, 0, 5, 7)");
    plant.exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (7, 0)");
    plant.exec("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (7, 12, 2)");
    plant.exec("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Gruppo, Descrizione, "
               "TIPOPUNTO) VALUES (300, 0, 3, 'Remote 9 alarm', 0)");
    plant.exec("INSERT INTO TABELLA_ALLIND_BRIX (ID_PT, ID_LINEA, SLAVE_ADDR) SELECT MAX(ID), 7, 9 "
               "FROM SINGLEPOINTINFORMATION");
    plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT) VALUES (300, 0, 1)");
    const auto tables = plant.compile();
    ASSERT_TRUE(plant.messages.empty()) << plant.messages.lines().front();
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].count, 1);
    const auto record = tables[0].recordAt(0);
    EXPECT_EQ(record[42], 23);                     // a line point
    EXPECT_EQ(record[45], 2);                      // of an alarm table
    EXPECT_EQ(record[46] << 8 | record[47], 7);    // its line
    EXPECT_EQ(record[50] << 8 | record[51], 9);    // and slave
}

} // namespace
} // namespace points_test
