// The origin-fields table: its rows fit the records they go into, a record is read back with
// the layout it was written with, and values go to bytes and back as worked out by hand.
#include "dbpush/points/OriginFields.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace points_test {
namespace {

using image::FieldSet;
using image::OriginFieldSet;
using dbpush::OriginValues;

// Origin bytes of each kind's record: the layout kinds' widths and the command heads'.
const std::map<int, std::size_t> kSpecificWidth = {
    {1, 9}, {2, 9}, {3, 24}, {4, 11}, {5, 9}, {6, 14}, {13, 10}, {14, 9}, {15, 9}, {16, 15}, {17, 9}};

TEST(OriginFields, EverySetFitsTheRecordsOfItsKindsWithoutOverlaps)
{
    for (const OriginFieldSet &set : image::OriginFieldTable()) {
        SCOPED_TRACE("kind " + std::to_string(set.kind) + " set " +
                     std::to_string(static_cast<int>(set.set)));
        std::vector<bool> taken(set.width(), false);
        std::set<std::string> names;
        for (const image::OriginField &f : set.fields) {
            EXPECT_TRUE(names.insert(f.name).second) << f.name;
            for (std::size_t b = f.offset; b < f.offset + image::FieldWidth(f.type); ++b) {
                EXPECT_FALSE(taken[b]) << f.name << " overlaps at " << b;
                taken[b] = true;
            }
        }
        for (const auto &[kind, width] : kSpecificWidth)
            if (set.kind == 0 || set.kind == kind) {
                EXPECT_LE(set.width(), width) << "kind " << kind;
            }
        EXPECT_NE(set.readFor[0], 0) << "a set no record origin is read with";
    }
}

TEST(OriginFields, ARecordIsReadWithTheLayoutItWasWrittenWith)
{
    for (const OriginFieldSet &written : image::OriginFieldTable()) {
        for (const auto &[kind, width] : kSpecificWidth) {
            if (written.kind != 0 && written.kind != kind)
                continue;
            for (const bool wtt : {false, true}) {
                const OriginFieldSet &read = image::ReadSetOf(kind, written.origin(wtt));
                SCOPED_TRACE("kind " + std::to_string(kind) + " set " +
                             std::to_string(static_cast<int>(written.set)));
                EXPECT_TRUE(read.kind == 0 || read.kind == kind);
                // A field the reader names sits where the writer put it.
                for (const image::OriginField &f : written.fields)
                    if (const image::OriginField *r = read.field(f.name)) {
                        EXPECT_EQ(r->offset, f.offset) << f.name;
                        EXPECT_EQ(r->type, f.type) << f.name;
                    }
            }
        }
    }
    // The shared layouts are read alike by every kind.
    EXPECT_EQ(&image::ReadSetOf(5, image::PointOrigin::Line),
              &image::OriginFieldsOf(13, FieldSet::Line));
    EXPECT_EQ(image::ReadSetOf(1, image::PointOrigin::LocalSingleWtt).set, FieldSet::LocalSingle);
    EXPECT_EQ(image::OriginFieldsOf(1, FieldSet::LocalSingle).origin(true),
              image::PointOrigin::LocalSingleWtt);
    EXPECT_EQ(image::ReadSetOf(1, image::PointOrigin::Automation).fields.size(), 0u);
    EXPECT_THROW(image::OriginFieldsOf(2, FieldSet::LocalSingle), platform::Error);
}

TEST(OriginFields, ValuesGoToTheBytesWorkedOutByHandAndBack)
{
    struct Case
    {
        int kind;
        FieldSet set;
        std::vector<std::pair<const char *, long long>> values;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {5,
         FieldSet::LocalBitString,
         {{"CardPosition", 0x0102},
          {"TSM_NumBit", 32},
          {"Posizione", 0x0304},
          {"TSM_FiltroAntiR", 5},
          {"Trigger", 0xA0},
          {"TriggerTime", 4},
          {"TSM_StatoIngressi", 0xFF}},
         {0x01, 0x02, 0x20, 0x03, 0x04, 0x05, 0xA0, 0x04, 0xFF}},
        // ID_LINEA and SLAVE_ADDR around two zero bytes.
        {2,
         FieldSet::Line,
         {{"CardPosition", 220}, {"LineKind", 2}, {"ID_LINEA", 0x0A0B}, {"SLAVE_ADDR", 7}},
         {0x00, 0xDC, 0x02, 0x0A, 0x0B, 0x00, 0x00, 0x00, 0x07}},
        {1,
         FieldSet::Lan,
         {{"IP_ADDR", 0xC0A80114}, {"POINT_ADDR", 0x01020304}},
         {0xC0, 0xA8, 0x01, 0x14, 0x01, 0x02, 0x03, 0x04}},
        // Signed fields: an i8 threshold and the 16-bit hysteresis of a digital measure.
        {3,
         FieldSet::DigitalMeasure,
         {{"TMD_AllarmeAltoValore", -2}, {"TMD_Isteresi", -5}, {"TMD_DataReductionGrp", 3}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0, 0, 0, 0xFF, 0xFB, 0, 0, 0, 0, 0, 0, 3}},
        // The multi-output analog set point's one-byte position moves what follows.
        {16,
         FieldSet::MultiAnalogSetPoint,
         {{"Posizione", 3}, {"Range", 136}, {"SPA_CriterioConvalida", 1}, {"Flags", 0x80}},
         {0, 0, 3, 0, 136, 1, 0, 0, 0x80, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        const OriginFieldSet &set = image::OriginFieldsOf(c.kind, c.set);
        OriginValues v(set);
        for (const auto &[name, value] : c.values)
            v.set(name, value);
        EXPECT_EQ(v.bytes(), c.bytes);
        const OriginValues back = OriginValues::Read(set, c.bytes);
        for (const auto &[name, value] : c.values)
            EXPECT_EQ(back[name], value) << name;
    }
}

TEST(OriginFields, TheRestoreGetsColumnsScaledBackAndTheAddressAsText)
{
    const OriginFieldSet &set = image::OriginFieldsOf(1, FieldSet::LocalSingle);
    const std::vector<std::uint8_t> bytes = {0x00, 0x09, 0x00, 0x11, 0x01, 0x05, 0x00, 0x3C, 0x04};
    const OriginValues v = OriginValues::Read(set, bytes);
    platform::db::ColumnValues columns;
    v.AddColumns(columns);
    // Only the columns restored as they are; the filter in its tenths of a second back to ms.
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].first, "Posizione");
    EXPECT_EQ(columns[0].second.toInt(), 0x11);
    EXPECT_EQ(columns[1].first, "TSS_StatoRiposo");
    EXPECT_EQ(columns[1].second.toInt(), 1);
    EXPECT_EQ(columns[2].first, "TSS_FiltroAntiR");
    EXPECT_EQ(columns[2].second.toInt(), 50);
    // A scaled field the compiler restores on a condition: 60 twentieths are 3.
    EXPECT_EQ(v.column("TSS_DurStStabile").second.toInt(), 3);
    EXPECT_EQ(v["CardPosition"], 9);

    const OriginValues lan = OriginValues::Read(image::OriginFieldsOf(0, FieldSet::Lan),
                                                std::vector<std::uint8_t>{10, 0, 0, 254, 0, 0, 1, 0});
    EXPECT_EQ(lan.column("IP_ADDR").second.toText(), "10.0.0.254");
    EXPECT_EQ(lan.column("POINT_ADDR").second.toInt(), 256);

    // Cut origin bytes and unknown names are errors, not zeros.
    EXPECT_THROW(OriginValues::Read(set, std::vector<std::uint8_t>(6)), platform::Error);
    EXPECT_THROW((void)v["NoSuchField"], platform::Error);
}

} // namespace
} // namespace points_test
