// One origin field put into and got from a record's origin bytes by its name, as the XML
// conversion does: only the field's own bytes change, signed fields come back signed, and a
// name or a place the set lacks is an error.
#include "image/OriginLayout.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace image_test {
namespace {

using image::FieldSet;

TEST(OriginLayout, OneFieldGoesToItsOwnBytesAndBack)
{
    struct Case
    {
        int kind;
        FieldSet set;
        const char *name;
        long long value;
        std::size_t at;
        std::vector<std::uint8_t> bytes; // as worked out by hand
        long long back;                  // what the get gives (the value cut to the field)
    };
    const Case cases[] = {
        {1, FieldSet::LocalSingle, "TSS_StatoRiposo", 1, 4, {0x01}, 1},
        {1, FieldSet::LocalSingle, "TSS_DurStStabile", 0x0102, 6, {0x01, 0x02}, 0x0102},
        {3, FieldSet::DigitalMeasure, "TMD_Isteresi", -5, 15, {0xFF, 0xFB}, -5},
        {3, FieldSet::AnalogMeasure, "TMA_Isteresi", -1, 11, {0xFF}, -1},
        {13, FieldSet::Zone, "ZonePoint", 0x0A0B0C0D, 1, {0x0A, 0x0B, 0x0C, 0x0D}, 0x0A0B0C0D},
        {0, FieldSet::Lan, "IP_ADDR", 0xC0A80001, 0, {0xC0, 0xA8, 0x00, 0x01}, 0xC0A80001},
        // Wider than the field: cut to its byte.
        {6, FieldSet::LocalCounter, "Period", 0x1234, 6, {0x34}, 0x34},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const image::OriginField &f = image::OriginFieldOf(c.kind, c.set, c.name);
        EXPECT_EQ(f.offset, c.at);
        std::vector<std::uint8_t> record(24, 0xEE);
        image::PutOriginField(record, f, c.value);
        for (std::size_t b = 0; b < record.size(); ++b) {
            const bool own = b >= c.at && b < c.at + c.bytes.size();
            EXPECT_EQ(record[b], own ? c.bytes[b - c.at] : 0xEE) << "byte " << b;
        }
        EXPECT_EQ(image::GetOriginField(record, f), c.back);
    }
}

TEST(OriginLayout, ANameOrAPlaceTheSetLacksIsAnError)
{
    EXPECT_THROW(image::OriginFieldOf(1, FieldSet::LocalSingle, "NoSuchField"), platform::Error);
    EXPECT_THROW(image::OriginFieldOf(2, FieldSet::LocalSingle, "Posizione"), platform::Error);
    const image::OriginField &f =
        image::OriginFieldOf(1, FieldSet::LocalSingle, "TSS_DurStStabile");
    std::vector<std::uint8_t> cut(7, 0);
    EXPECT_THROW(image::PutOriginField(cut, f, 1), platform::Error);
    EXPECT_THROW((void)image::GetOriginField(cut, f), platform::Error);
    EXPECT_EQ(cut, std::vector<std::uint8_t>(7, 0));
}

} // namespace
} // namespace image_test
