// The generic board block in its 34- and 30-byte forms: blocks worked out by hand read into
// their fields and write back to the same bytes; a length of the other form and every cut are
// refused.
#include "image/GenericBoardBlockLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

using image::GenericBoardBlockFields;
using image::GenericBoardBlockLayout;
using support::fromHex;

namespace {

// Scan command 7, switch-over 8, 2 lines, 5 slaves, 13 sections; the partner's first fault
// point 0x0105 time-tagged; (34-byte form) time-out 120 and a poll table of 36 bytes.
const std::string kHead = "00 07 00 08 00 02 00 05 00 0D"
                          "00 00 00 00  01 01 01 05  00 00 00 00  00 00 00 00";

GenericBoardBlockFields handFields(bool shortForm)
{
    GenericBoardBlockFields f;
    f.scanCommand = 7;
    f.switchCommand = 8;
    f.lineCount = 2;
    f.slaveCount = 5;
    f.sectionCount = 13;
    f.diagnostics[1] = {1, 1, 0x0105};
    if (!shortForm) {
        f.switchTimeout = 120;
        f.pollBytes = 36;
    }
    return f;
}

struct Form
{
    bool shortForm;
    std::string hex;
};

const Form kForms[] = {
    {false, "00 22 00 00 " + kHead + " 00 78 00 24"},
    {true, "00 1E 00 00 " + kHead},
};

TEST(GenericBoardBlockLayout, HandWorkedBlocksReadIntoTheirFieldsAndWriteBackTheSameBytes)
{
    for (const Form &form : kForms) {
        SCOPED_TRACE(form.shortForm ? "30-byte form" : "34-byte form");
        const std::vector<std::uint8_t> bytes = fromHex(form.hex);
        ASSERT_EQ(bytes.size(), form.shortForm ? GenericBoardBlockLayout::kShortSize
                                               : GenericBoardBlockLayout::kSize);
        platform::ByteReader in(bytes);
        const GenericBoardBlockFields f = GenericBoardBlockLayout::Read(in, form.shortForm);
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(f, handFields(form.shortForm));
        platform::ByteWriter out;
        GenericBoardBlockLayout::Write(out, f, form.shortForm);
        EXPECT_TRUE(support::sameBytes(form.hex, out.data()));
    }
}

TEST(GenericBoardBlockLayout, TheOtherFormsLengthAndEveryCutAreRefused)
{
    for (const Form &form : kForms) {
        SCOPED_TRACE(form.shortForm ? "30-byte form" : "34-byte form");
        const std::vector<std::uint8_t> bytes = fromHex(form.hex);
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            platform::ByteReader cut(std::span<const std::uint8_t>(bytes).first(n));
            EXPECT_THROW(GenericBoardBlockLayout::Read(cut, form.shortForm), platform::FormatError)
                << n << " bytes";
        }
        platform::ByteReader other(bytes, 50);
        try {
            GenericBoardBlockLayout::Read(other, !form.shortForm);
            ADD_FAILURE() << "read as the other form";
        } catch (const platform::FormatError &e) {
            EXPECT_EQ(e.offset(), 50u);
            EXPECT_EQ(e.field(), "board block length");
        }
    }
}

} // namespace
