// The point records of the older image variant, worked out by hand byte by byte, and the
// current records they are read into (what each kind's restore takes out of the table).
#include "HandImage.h"

#include "support/HexCompare.h"

#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/OlderRecordParts.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/OlderVariantPoints.h"
#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

using namespace rebuild_test;
using support::fromHex;
using support::toHex;

namespace {

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes text(const std::string &s, std::size_t width)
{
    Bytes b(s.begin(), s.end());
    b.resize(width, 0);
    return b;
}

const std::string kNoEquations = "FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF";

template <std::size_t N> std::string words(const std::array<std::uint16_t, N> &a)
{
    std::string s;
    for (std::uint16_t v : a)
        s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

template <std::size_t N> std::string bytesOf(const std::array<std::uint8_t, N> &a)
{
    return toHex(a);
}

std::string treatmentWords(const dbpush::PointRecordHead &h)
{
    return std::to_string(h.word(0)) + " " + std::to_string(h.word(1)) + " " +
           std::to_string(h.word(2));
}

} // namespace

TEST(OlderVariantPoints, SinglePointOnACardInput)
{
    const Bytes older = cat({fromHex("00 00 00 0C 00 01"), text("Interruttore", 36),
                             fromHex("01"),                         // card input
                             fromHex("00 0C 00 20 01 02 0B B8 04"), // card, channel, rest, filter,
                                                                    // stable state, variations
                             fromHex("2C 2C 80"),                   // centre flags, copy, spont
                             fromHex("2A"),                         // event-recording flags
                             fromHex("03 01 00  00 0E 00 07 00 00  00 64 01 F4 00 00"),
                             fromHex("0000 0003 FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF")});
    ASSERT_EQ(older.size(), 91u);
    const dbpush::SinglePointRecord r = dbpush::ReadOlderSinglePoint(older);
    EXPECT_EQ(r.head.pointNumber, 12u);
    EXPECT_EQ(r.head.group, 0);
    EXPECT_EQ(r.head.cell, 1);
    EXPECT_EQ(r.head.description, "Interruttore");
    EXPECT_EQ(r.head.origin, 1);
    EXPECT_EQ(toHex(r.head.specific), "00 0C 00 20 01 02 0B B8 04");
    EXPECT_EQ(bytesOf(r.head.treatment), "00 00 00 2C 00 00 00 2C 00 00 00 80");
    EXPECT_EQ(r.rceFlags, 0x2A);
    EXPECT_EQ(bytesOf(r.datasetPriority), "03 01 00 00 00 00 00 00");
    EXPECT_EQ(words(r.datasetId), "14 7 0 0 0 0 0 0");
    EXPECT_EQ(words(r.datasetTime), "100 500 0 0 0 0 0 0");
    EXPECT_EQ(words(r.equations), "0 3 65535 65535 65535 65535 65535 65535 65535 65535");
    EXPECT_TRUE(r.gooseReference.empty());
}

TEST(OlderVariantPoints, DoublePointOfALanPeer)
{
    const Bytes older = cat({fromHex("00 00 00 07 00 01"), text("Sezionatore", 36), fromHex("18"),
                             fromHex("0A 01 02 03 00 00 02 01 00"), fromHex("08 08 80"),
                             fromHex("02 00 00  00 0E 00 00 00 00  00 64 00 00 00 00"),
                             fromHex(kNoEquations)});
    ASSERT_EQ(older.size(), 90u);
    const dbpush::DoublePointRecord r = dbpush::ReadOlderDoublePoint(older);
    EXPECT_EQ(r.head.pointNumber, 7u);
    EXPECT_EQ(r.head.description, "Sezionatore");
    EXPECT_EQ(r.head.origin, 24);
    EXPECT_EQ(toHex(r.head.specific), "0A 01 02 03 00 00 02 01 00");
    EXPECT_EQ(treatmentWords(r.head), "8 8 128");
    EXPECT_EQ(words(r.datasetId), "14 0 0 0 0 0 0 0");
    EXPECT_EQ(words(r.datasetTime), "100 0 0 0 0 0 0 0");
    EXPECT_EQ(r.equations[0], 0xFFFF);
}

TEST(OlderVariantPoints, MeasuredValueOnAnAnalogInput)
{
    const Bytes older = cat(
        {fromHex("00 00 00 03 00 01"), text("Tensione", 36), fromHex("03"),
         // card 5, channel 7, 4-20mA, all four thresholds, HH LL H L, hysteresis, alarm filter,
         // zero suppression, data reduction, three zero bytes, then the three threshold groups
         fromHex("00 05 00 07 00 87 F0 65 40 C0 80 86 00 5A 02 8F 7F FF 00 00 00 01 02 03"),
         text("kV", 6), fromHex("42 C8 00 00  C2 C8 00 00"), fromHex("03 02"),
         fromHex("14 40 00"), // alarm bytes of a card point
         fromHex("A5"),       // unipolar, scaled, centres A and C unbuffered
         fromHex("03 00 01  00 0E 00 00 00 03  00 64 00 00 00 0A"), fromHex("00 00 00"),
         fromHex("0001 FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF")});
    ASSERT_EQ(older.size(), 125u);
    const dbpush::MeasuredValueRecord r = dbpush::ReadOlderMeasuredValue(older);
    EXPECT_EQ(r.pointNumber, 3u);
    EXPECT_EQ(r.cell, 1);
    EXPECT_EQ(r.description, "Tensione");
    EXPECT_EQ(r.origin, 3);
    EXPECT_EQ(toHex(r.specific),
              "00 05 00 07 00 87 F0 65 40 C0 80 86 00 5A 02 8F 7F FF 00 00 00 01 02 03");
    EXPECT_EQ(r.unit, "kV");
    EXPECT_FLOAT_EQ(r.upper, 100.0f);
    EXPECT_FLOAT_EQ(r.lower, -100.0f);
    EXPECT_EQ(r.digitsBefore, 3);
    EXPECT_EQ(r.digitsAfter, 2);
    EXPECT_EQ(bytesOf(r.treatment), "00 00 00 14 00 00 00 40 00 00 00 00");
    EXPECT_EQ(r.measureFlags, 0x05u | dbpush::MeasuredValueRecord::kScaled |
                                  dbpush::MeasuredValueRecord::kNormalized);
    EXPECT_EQ(bytesOf(r.datasetPriority), "03 00 01 00 00 00 00 00");
    EXPECT_EQ(words(r.datasetId), "14 0 3 0 0 0 0 0");
    EXPECT_EQ(words(r.datasetTime), "100 0 10 0 0 0 0 0");
    EXPECT_EQ(bytesOf(r.invert), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(r.equations[0], 1);
    EXPECT_EQ(r.equations[9], 0xFFFF);
    EXPECT_EQ(r.thresholds, Bytes(30, 0));
}

// Bitstrings, step positions and integrated totals differ only in widths.
TEST(OlderVariantPoints, LayoutKindsKeepTheirOriginBytesAndCentreFields)
{
    struct Case
    {
        const char *kind;
        dbpush::LayoutPointRecord (*read)(std::span<const std::uint8_t>);
        std::uint8_t origin;
        std::string specific;
        std::string flags;
        std::string datasets; // empty for none
        std::string treatment, ids;
    };
    const Case cases[] = {
        {"bitstring: card 12, 16 bits from channel 32, pulse criterion",
         dbpush::ReadOlderBitString, 7, "00 0C 10 00 20 01 A0 02 01", "08 08 00",
         "01 00 00  00 07 00 00 00 00  00 0A 00 00 00 00", "8 8 0", "7 0 0 0 0 0 0 0"},
        {"step position: analog, 20mA, zero suppression 2 %, 33 steps",
         dbpush::ReadOlderStepPosition, 5, "00 0C 00 04 00 86 05 1E 00 21 00", "04 04 40",
         "00 02 00  00 00 00 0E 00 00  00 00 00 64 00 00", "4 4 64", "0 14 0 0 0 0 0 0"},
        {"integrated total: automatic freeze every 15 with reset, external freeze",
         dbpush::ReadOlderIntegratedTotal, 8, "00 0C 00 06 B8 02 0F 00 04 00 01 00 01 02",
         "01 01 00", "", "1 1 0", "0 0 0 0 0 0 0 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const Bytes older =
            cat({fromHex("00 00 00 2A 00 01"), text("Punto", 36), Bytes{c.origin},
                 fromHex(c.specific), fromHex(c.flags), fromHex(c.datasets),
                 fromHex("0004 FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF")});
        const dbpush::LayoutPointRecord r = c.read(older);
        EXPECT_EQ(r.head.pointNumber, 42u);
        EXPECT_EQ(r.head.cell, 1);
        EXPECT_EQ(r.head.description, "Punto");
        EXPECT_EQ(r.head.origin, c.origin);
        EXPECT_EQ(toHex(r.head.specific), toHex(fromHex(c.specific)));
        EXPECT_EQ(treatmentWords(r.head), c.treatment);
        EXPECT_EQ(words(r.datasetId), c.ids);
        EXPECT_EQ(r.equations[0], 4);
        // One byte short or long is refused.
        Bytes cut(older.begin(), older.end() - 1);
        EXPECT_THROW(c.read(cut), platform::FormatError);
    }
}

TEST(OlderVariantPoints, Iec103PointsHaveNoGroupByteAndLoseTheLinkAddress)
{
    const Bytes head = cat({fromHex("00 00 00 09 01"), text("Protezione", 36), fromHex("17"),
                            fromHex("00 05 02 00 03 00 11 00 04")});
    const Bytes event =
        cat({head, fromHex("08 08 00"), fromHex("02 00 00  00 0E 00 00 00 00  00 64 00 00 00 00"),
             fromHex(kNoEquations)});
    ASSERT_EQ(event.size(), 89u);
    const dbpush::Iec103PointRecord e = dbpush::ReadOlderIec103Point(event);
    EXPECT_EQ(e.pointNumber, 9u);
    EXPECT_EQ(e.cell, 1);
    EXPECT_EQ(e.description, "Protezione");
    EXPECT_EQ(e.origin, 23);
    EXPECT_EQ(e.cardPosition, 5);
    EXPECT_EQ(e.lineKind, 2);
    EXPECT_EQ(e.lineId, 3);
    EXPECT_EQ(e.slaveAddress, 4);
    EXPECT_EQ(bytesOf(e.treatment), "00 00 00 08 00 00 00 08 00 00 00 00");
    EXPECT_EQ(words(e.datasetId), "14 0 0 0 0 0 0 0");
    EXPECT_EQ(e.datasetPriority[0], 2);

    // The time-tagged floating value: the head and its flags, nothing after.
    const Bytes floating = cat({head, fromHex("04 04 20")});
    ASSERT_EQ(floating.size(), 54u);
    const dbpush::Iec103PointRecord f = dbpush::ReadOlderIec103Point(floating);
    EXPECT_EQ(f.lineId, 3);
    EXPECT_EQ(bytesOf(f.treatment), "00 00 00 04 00 00 00 04 00 00 00 20");
    EXPECT_EQ(words(f.datasetId), "0 0 0 0 0 0 0 0");
    EXPECT_EQ(words(f.equations), "65535 65535 65535 65535 65535 65535 65535 65535 65535 65535");
}

TEST(OlderVariantPoints, SingleAndDoubleCommands)
{
    // Time-tagged single command on one contact: short 0.5 s, long 5.0 s, in hundredths; the
    // current record holds tenths.
    const Bytes single =
        cat({fromHex("00 00 00 15 01"), text("Apri", 36), fromHex("11"),
             fromHex("00 0C 00 03 00 00 32 01 F4 00"), fromHex("C8 C8 00"),
             fromHex("00 00 00 02"),          // zone
             fromHex("01 00 0C 00 01 00"),    // ended by single point 12 going on
             fromHex("02"),                   // select before operate
             fromHex("00 64 00 C8 00 00"),    // time-tag intervals of A-C
             fromHex(kNoEquations)});
    ASSERT_EQ(single.size(), 92u);
    const dbpush::SingleCommandRecord s = dbpush::ReadOlderSingleCommand(single, true);
    EXPECT_EQ(s.head.pointNumber, 21u);
    EXPECT_EQ(s.head.cell, 1);
    EXPECT_EQ(s.head.description, "Apri");
    EXPECT_EQ(s.head.origin, 17);
    EXPECT_EQ(toHex(s.head.specific), "00 0C 00 03 00 00 05 00 32 00");
    EXPECT_EQ(bytesOf(s.head.treatment), "00 00 00 C8 00 00 00 00 00 00 00 00");
    EXPECT_EQ(s.zone, 2u);
    EXPECT_EQ(s.ending, (dbpush::EndingBlock{1, 12, 0, 0x0100}));
    EXPECT_EQ(s.modalita, 2);
    EXPECT_EQ(words(s.validity), "100 200 0 0 0 0 0 0");
    EXPECT_EQ(s.equations[0], 0xFFFF);
    EXPECT_THROW(dbpush::ReadOlderSingleCommand(single, false), platform::FormatError);

    const Bytes twoEndings =
        cat({fromHex("00 00 00 16 01"), text("Sezionatore", 36), fromHex("12"),
             fromHex("00 0C 00 04 00 0A 00 14 00"), fromHex("08 08 00"), fromHex("00 00 00 00"),
             fromHex("02 00 07 00 02 00"), fromHex("02 00 07 00 01 00"), fromHex("01"),
             fromHex("0000 FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF")});
    ASSERT_EQ(twoEndings.size(), 91u);
    const dbpush::DoubleCommandRecord d = dbpush::ReadOlderDoubleCommand(twoEndings, false);
    EXPECT_EQ(d.head.pointNumber, 22u);
    EXPECT_EQ(d.head.origin, 18);
    EXPECT_EQ(toHex(d.head.specific), "00 0C 00 04 00 01 00 02 00"); // 0.1 s and 0.2 s
    EXPECT_EQ(d.head.word(0), 0x08u);
    EXPECT_EQ(d.on, (dbpush::EndingBlock{2, 7, 0, 0x0200}));
    EXPECT_EQ(d.off, (dbpush::EndingBlock{2, 7, 0, 0x0100}));
    EXPECT_EQ(d.modalita, 1);
    EXPECT_EQ(words(d.validity), "0 0 0 0 0 0 0 0");
    EXPECT_EQ(d.equations[0], 0);
}

TEST(OlderVariantPoints, SetPointsAndBitstringCommands)
{
    // Normalised digital set point: card 12, channel 8, binary 16 bits, outputs closed,
    // validation criterion, pulse criterion of 100.
    const Bytes digital =
        cat({fromHex("00 00 00 17 01"), text("Consegna", 36), fromHex("15"),
             fromHex("00 0C 00 08 02 10 01 02 05 64 A0 02 00 00 00"), fromHex("04 04 00"),
             fromHex("00 00 00 01"), fromHex("02"), fromHex(kNoEquations)});
    ASSERT_EQ(digital.size(), 85u);
    const dbpush::SetPointRecord n = dbpush::ReadOlderSetPoint(digital, 16);
    EXPECT_EQ(n.head.origin, 21);
    EXPECT_EQ(toHex(n.head.specific), "00 0C 00 08 02 10 01 02 05 64 A0 02 00 00 00");
    EXPECT_EQ(n.head.word(0), 0x04u);
    EXPECT_EQ(n.zone, 1u);
    EXPECT_EQ(n.modalita, 2);

    // Raise/lower: 12.37 s in hundredths (04 D5) becomes 247 steps of 50 ms (00 F7), cut
    // toward zero; the alarm and execution points and their time-tag bits stay.
    const Bytes upDown =
        cat({fromHex("00 00 00 1A 01"), text("Regolatore", 36), fromHex("14"),
             fromHex("00 0C 00 03 04 D5 00 00 00 05 00 00 00 06 03"), fromHex("04 04 00"),
             fromHex("00 00 00 00"), fromHex("00"), fromHex(kNoEquations)});
    ASSERT_EQ(upDown.size(), 85u);
    EXPECT_EQ(toHex(dbpush::ReadOlderSetPoint(upDown, 16).head.specific),
              "00 0C 00 03 00 F7 00 00 00 05 00 00 00 06 03");

    // Floating set point without a source element: its table code is no origin.
    const Bytes floating = cat({fromHex("00 00 00 18 01"), text("Potenza", 36), fromHex("19"),
                                Bytes(15, 0), fromHex("08 00 00"), fromHex("00 00 00 00"),
                                fromHex("01"), fromHex("42 C8 00 00  C1 20 00 00"),
                                fromHex(kNoEquations)});
    ASSERT_EQ(floating.size(), 93u);
    const dbpush::SetPointRecord f = dbpush::ReadOlderSetPoint(floating, 25);
    EXPECT_EQ(f.head.origin, 0);
    EXPECT_FLOAT_EQ(f.upperFullScale, 100.0f);
    EXPECT_FLOAT_EQ(f.lowerFullScale, -10.0f);
    EXPECT_EQ(f.modalita, 1);
    // The same record in the scaled table keeps its origin.
    Bytes scaled = floating;
    scaled[41] = 0x18;
    EXPECT_EQ(dbpush::ReadOlderSetPoint(scaled, 24).head.origin, 24);

    const Bytes bits = cat({fromHex("00 00 00 19 01"), text("Uscite", 36), fromHex("1D"),
                            fromHex("00 0C 00 10 20 00 00 00 00"), fromHex("01 01 00"),
                            fromHex("01"), fromHex("00 64 00 00 00 00"), fromHex(kNoEquations)});
    ASSERT_EQ(bits.size(), 81u);
    const dbpush::BitStringCommandRecord b = dbpush::ReadOlderBitStringCommand(bits, true);
    EXPECT_EQ(b.head.pointNumber, 25u);
    EXPECT_EQ(b.head.origin, 29);
    EXPECT_EQ(toHex(b.head.specific), "00 0C 00 10 20 00 00 00 00");
    EXPECT_EQ(b.head.word(0), 0x01u);
    EXPECT_EQ(b.modalita, 1);
    EXPECT_EQ(b.equations[0], 0xFFFF);
}

namespace {

Bytes entry(std::uint8_t code, std::uint16_t size, std::uint16_t count)
{
    return {code, std::uint8_t(size >> 8), std::uint8_t(size), std::uint8_t(count >> 8),
            std::uint8_t(count)};
}

Bytes floatingValue(std::uint32_t index, std::size_t size)
{
    Bytes r = cat({Bytes{0, 0, 0, std::uint8_t(index), 1}, text("Valore", 36), fromHex("17"),
                   fromHex("00 05 02 00 03 00 00 00 04 08 08 00")});
    r.resize(size, 0xFF);
    return r;
}

} // namespace

TEST(OlderVariantPoints, TablesComeInTheCurrentCodesAndSizes)
{
    Bytes setPoint = cat({fromHex("00 00 00 04 01"), text("Potenza", 36), fromHex("19"),
                          Bytes(15 + 3 + 4 + 1, 0), fromHex("42 C8 00 00 00 00 00 00"),
                          fromHex(kNoEquations)});
    const Bytes directory =
        cat({entry(28, 54, 1), floatingValue(1, 54), entry(29, 89, 2), floatingValue(2, 89),
             floatingValue(3, 89), entry(25, 93, 1), setPoint});
    platform::ByteReader in(directory);
    dbpush::PointIndexRegistry registry;
    const auto tables = dbpush::ReadOlderPointTables(in, 3, registry);
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(tables.size(), 2u);
    // The time-tagged floating values join table 29, the floating set points the scaled ones.
    EXPECT_EQ(tables[0].typeCode, 29);
    EXPECT_EQ(tables[0].recordSize, dbpush::PointKindOf(29).recordSize);
    EXPECT_EQ(tables[0].count, 3);
    EXPECT_EQ(tables[0].records.size(), 3u * tables[0].recordSize);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(dbpush::Iec103PointRecord::read(tables[0].recordAt(i)).pointNumber, i + 1);
    EXPECT_EQ(tables[1].typeCode, 24);
    EXPECT_EQ(tables[1].recordSize, dbpush::PointKindOf(16).recordSizeWtt);
    const auto sp = dbpush::SetPointRecord::read(tables[1].recordAt(0), true);
    EXPECT_EQ(sp.head.pointNumber, 4u);
    EXPECT_EQ(sp.head.description, "Potenza");
    EXPECT_FLOAT_EQ(sp.upperFullScale, 100.0f);
    EXPECT_EQ(registry.reserved(29), 3);
    EXPECT_EQ(registry.reserved(28), 0);
    EXPECT_EQ(registry.reserved(24), 1);
}

TEST(OlderVariantPoints, TheDirectoryHoldsTheOlderImagesOrder)
{
    std::vector<int> codes, sizes;
    for (const dbpush::TableKind &t : dbpush::OlderPointTableKinds()) {
        codes.push_back(t.typeCode);
        sizes.push_back(t.recordSize);
    }
    EXPECT_EQ(codes, (std::vector<int>{1,  7,  2,  8,  3,  9,  5,  11, 4,  10, 6,  12, 27,
                                       29, 28, 13, 14, 16, 17, 15, 21, 22, 23, 26, 24, 25}));
    EXPECT_EQ(sizes, (std::vector<int>{91, 91, 90, 90, 125, 125, 90, 90, 92, 92, 80, 80, 89,
                                       89, 54, 86, 91, 85, 75,  91,  92, 97, 97, 81, 93, 93}));
}

TEST(OlderVariantPoints, EveryOlderTableBecomesATableOfTheCurrentKindTable)
{
    // Each converted record has the size the current read of its code takes.
    for (const dbpush::TableKind &k : dbpush::OlderPointTableKinds()) {
        SCOPED_TRACE(int(k.typeCode));
        Bytes record(k.recordSize, 0);
        record[3] = 1;
        const Bytes directory = cat({entry(k.typeCode, k.recordSize, 1), record});
        platform::ByteReader in(directory);
        dbpush::PointIndexRegistry registry;
        const auto tables = dbpush::ReadOlderPointTables(in, 1, registry);
        ASSERT_EQ(tables.size(), 1u);
        const dbpush::PointKind &kind = dbpush::PointKindOf(tables[0].typeCode);
        EXPECT_EQ(tables[0].recordSize, kind.sizeOf(tables[0].typeCode != kind.typeCode));
        EXPECT_EQ(tables[0].records.size(), tables[0].recordSize);
    }
}

// The records assert that their reading lands on the places treebridge writes at; the check
// sees a reading one byte off, a part read where the table has none, or a wrong table.
TEST(OlderVariantPoints, ThePlacesCheckSeesAShiftedReading)
{
    using dbpush::OlderMonitorExtra;
    using dbpush::OlderMonitorPlacesFollow;
    EXPECT_TRUE(OlderMonitorPlacesFollow(1, 9, true, true, OlderMonitorExtra::RceFlags));
    EXPECT_FALSE(OlderMonitorPlacesFollow(1, 9, true, true));     // the RCE flags skipped
    EXPECT_FALSE(OlderMonitorPlacesFollow(2, 9, true, true, OlderMonitorExtra::RceFlags));
    EXPECT_FALSE(OlderMonitorPlacesFollow(1, 10, true, true, OlderMonitorExtra::RceFlags));
    EXPECT_TRUE(OlderMonitorPlacesFollow(3, 24, true, true, OlderMonitorExtra::Measure));
    EXPECT_FALSE(OlderMonitorPlacesFollow(3, 24, true, true));    // unit, scales, flags skipped
    EXPECT_FALSE(OlderMonitorPlacesFollow(3, 30, true, true, OlderMonitorExtra::Measure));
    EXPECT_TRUE(OlderMonitorPlacesFollow(6, 14, false, true));
    EXPECT_FALSE(OlderMonitorPlacesFollow(6, 14, true, true));    // no datasets in a counter
    EXPECT_TRUE(OlderMonitorPlacesFollow(28, 9, false, false));
    EXPECT_FALSE(OlderMonitorPlacesFollow(28, 9, true, true));
    EXPECT_FALSE(OlderMonitorPlacesFollow(13, 10, false, true));  // a command table
    EXPECT_FALSE(OlderMonitorPlacesFollow(99, 9, true, true));
}

TEST(OlderVariantPoints, ATableOfTheCurrentSizeIsRefused)
{
    const Bytes directory = cat({entry(1, 205, 1), Bytes(205, 0)});
    platform::ByteReader in(directory);
    dbpush::PointIndexRegistry registry;
    EXPECT_THROW(dbpush::ReadOlderPointTables(in, 1, registry), platform::FormatError);
}

TEST(OlderVariantPoints, NamesThePointsThePlantHasNoPlaceFor)
{
    Bytes event = floatingValue(1, 89);
    event[41] = 27; // a protection event of no source element
    const auto command = [](std::uint32_t index, std::uint8_t origin) {
        Bytes r(86, 0);
        be32(r, 0, index);
        r[41] = origin;
        return r;
    };
    const Bytes directory = cat({entry(27, 89, 2), event, floatingValue(2, 89), entry(13, 86, 2),
                                 command(3, 24), command(4, 30)});
    platform::ByteReader in(directory);
    dbpush::PointIndexRegistry registry;
    std::vector<dbpush::UnplacedPoint> notes;
    const auto tables = dbpush::ReadOlderPointTables(in, 2, registry, &notes);
    EXPECT_EQ(tables.size(), 2u);
    std::vector<std::string> texts;
    for (const dbpush::UnplacedPoint &p : notes)
        texts.push_back(p.text("point " + std::to_string(p.number)));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "point 1 \"Valore\" (EventofProtectionEquip): a protection event of "
                         "origin 27: the plant takes these from a relay on an IEC 103 line only; "
                         "it is not restored",
                         "point 3 \"\" (SINGLECOMMAND): a command of a LAN peer: the plant has "
                         "no table for a LAN peer's commands; it is not restored"}));
}

namespace dbpush {
void PrintTo(const UnplacedPoint &p, std::ostream *os)
{
    *os << p.text("point " + std::to_string(p.number));
}
} // namespace dbpush

// A point without a source element gets its table's own origin code, which for several tables
// is also a real source's code (23 a line's, 24 a LAN peer's): its empty source block tells it
// apart, and the box says it has no source (a point whose own origin is a card's waits for the
// rebuild to find no card there). A floating set point is named whatever its source.
TEST(OlderVariantPoints, NamesAPointWithoutSourceAndAFloatingSetPointForWhatTheyAre)
{
    // Layout A (monitor): origin at 42, source block 43-51; commands: origin 41, block 42-50.
    const auto record = [](std::size_t size, std::uint32_t index, std::size_t originAt,
                           std::uint8_t origin, Bytes block) {
        Bytes r(size, 0);
        be32(r, 0, index);
        r[originAt] = origin;
        std::copy(block.begin(), block.end(), r.begin() + std::ptrdiff_t(originAt + 1));
        return r;
    };
    const Bytes none;
    const Bytes onCard = fromHex("01 02");             // card position of a Local element
    const Bytes onLine = fromHex("00 04 00 00 01");    // card position, 0, line 1
    const Bytes peer = fromHex("0A 00 00 05 00 00 00 07"); // 10.0.0.5, its point 7
    const Bytes directory =
        cat({entry(1, 91, 3), record(91, 1, 42, 1, none), record(91, 2, 42, 1, onCard),
             record(91, 9, 42, 0, none), // without Wtt: origin 0
             entry(3, 125, 1), record(125, 3, 42, 0, none),
             entry(23, 97, 2), record(97, 4, 41, 23, none), record(97, 5, 41, 23, onLine),
             entry(24, 93, 2), record(93, 6, 41, 24, none), record(93, 7, 41, 24, peer),
             entry(25, 93, 1), record(93, 8, 41, 30, none)});
    platform::ByteReader in(directory);
    dbpush::PointIndexRegistry registry;
    std::vector<dbpush::UnplacedPoint> notes;
    std::vector<dbpush::ImageLinePoint> onLines;
    std::vector<dbpush::UnplacedPoint> onNoCard;
    dbpush::ReadOlderPointTables(in, 5, registry, &notes, &onLines, &onNoCard);
    const std::string noSource = "it has no source element: the image names no card, line, peer "
                                 "or automation for it, and the plant keeps no point without one";
    EXPECT_EQ(notes,
              (std::vector<dbpush::UnplacedPoint>{
                  {9, "", "SINGLEPOINTINFORMATION", noSource},
                  {3, "", "MEASUREDNORMALIZEDVALUE", noSource},
                  {4, "", "REGULATINGSTEPCOMMAND", noSource},
                  {6, "", "SETPOINTCOMMAND", noSource},
                  {7, "", "SETPOINTCOMMAND",
                   "a command of a LAN peer: the plant has no table for a LAN peer's commands"},
                  {8, "", "SETPOINTCOMMAND",
                   "a floating set point: the plant keeps normalised and scaled set points only"},
              }));
    ASSERT_EQ(onLines.size(), 1u);
    EXPECT_EQ(onLines[0].number, 5u);
    // A single point's own origin is a card input: it waits for the rebuild to look at the card.
    EXPECT_EQ(onNoCard, (std::vector<dbpush::UnplacedPoint>{
                            {1, "", "SINGLEPOINTINFORMATION", noSource}}));
}
