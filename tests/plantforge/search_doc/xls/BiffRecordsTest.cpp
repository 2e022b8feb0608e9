// The BIFF8 records: bytes worked out by hand from the record layouts, and their sizes.
#include "plantforge/search_doc/xls/BiffRecords.h"
#include "plantforge/search_doc/xls/CompoundFile.h"

#include "plantforge/search_doc/WorkbookReadBack.h"
#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace plantforge::xls;

namespace {

struct Case
{
    const char *name;
    std::function<int(XlsStream &)> write;
    const char *hex;
};

const Case kCases[] = {
    {"BofGlobals", [](XlsStream &s) { return XlsWriteBofGlobals(s); },
     "09 08 10 00  00 06 05 00 50 18 CD 07 C9 40 00 00 06 01 00 00"},
    {"BofSheet", [](XlsStream &s) { return XlsWriteBofSheet(s); },
     "09 08 10 00  00 06 10 00 50 18 CD 07 C9 40 00 00 06 01 00 00"},
    {"Eof", [](XlsStream &s) { return XlsWriteEof(s); }, "0A 00 00 00"},
    // 135 = 0x87, 9420 = 0x24CC, 4500 = 0x1194, 600 = 0x258
    {"Window1", [](XlsStream &s) { return XlsWriteWindow1(s); },
     "3D 00 12 00  00 00 87 00 CC 24 94 11 38 00 00 00 00 00 00 00 58 02"},
    // length 8 + 2 = 10
    {"BoundSheetOfTwoCharacters",
     [](XlsStream &s) { return XlsWriteBoundSheet(s, 0x1234, "AB"); },
     "85 00 0A 00  34 12 00 00 00 00 02 00 41 42"},
    {"LabelEmpty", [](XlsStream &s) { return XlsWriteLabel(s, 1, 2, 3, ""); },
     "04 02 09 00  01 00 02 00 03 00 00 00 00"},
    {"LabelAscii", [](XlsStream &s) { return XlsWriteLabel(s, 0, 5, 17, "Ab"); },
     "04 02 0B 00  00 00 05 00 11 00 02 00 00 41 62"},
    // U+00E9 fits one byte; with U+20AC the text goes as UTF-16LE (flags 1).
    {"LabelLatin1", [](XlsStream &s) { return XlsWriteLabel(s, 0, 0, 15, "\xC3\xA9"); },
     "04 02 0A 00  00 00 00 00 0F 00 01 00 00 E9"},
    {"LabelWide", [](XlsStream &s) { return XlsWriteLabel(s, 0, 0, 15, "\xC3\xA9\xE2\x82\xAC"); },
     "04 02 0D 00  00 00 00 00 0F 00 02 00 01 E9 00 AC 20"},
    // 10 pt = 200 twips = 0xC8; weight 400 = 0x190; length 16 + 5 = 21
    {"FontArial10", [](XlsStream &s) { return XlsWriteFont(s, 10, 8, false, false, false); },
     "31 00 15 00  C8 00 00 00 08 00 90 01 00 00 00 02 00 00 05 00 41 72 69 61 6C"},
    // 15 pt = 300 = 0x12C; bold: attribute 1, weight 700 = 0x2BC
    {"FontArial15Bold", [](XlsStream &s) { return XlsWriteFont(s, 15, 8, true, false, false); },
     "31 00 15 00  2C 01 01 00 08 00 BC 02 00 00 00 02 00 00 05 00 41 72 69 61 6C"},
    {"FontItalicUnderlined",
     [](XlsStream &s) { return XlsWriteFont(s, 11, 8, false, true, true); },
     "31 00 15 00  DC 00 06 00 08 00 90 01 00 00 01 02 00 00 05 00 41 72 69 61 6C"},
    {"StyleXf", [](XlsStream &s) { return XlsWriteStyleXf(s, 0, 0); },
     "E0 00 14 00  00 00 01 00 F5 FF 20 00 00 2E 00 00 00 00 00 00 00 00 00 00"},
    // border 0x0011: thin left and right; colour 64 on both: 0x20400000
    {"CellXf", [](XlsStream &s) { return XlsWriteCellXf(s, 6, 0x0011); },
     "E0 00 14 00  06 00 01 00 01 00 20 00 00 2E 11 00 40 20 00 00 00 00 00 00"},
    // length 5 + 6 = 11
    {"Format", [](XlsStream &s) { return XlsWriteFormat(s, 10, "0.000%"); },
     "1E 04 0B 00  0A 00 06 00 00 30 2E 30 30 30 25"},
    {"Style", [](XlsStream &s) { return XlsWriteStyle(s, 0, 4, 0xFF); },
     "93 02 04 00  00 80 04 FF"},
    {"ColInfo", [](XlsStream &s) { return XlsWriteColInfo(s, 3, 12, 0); },
     "7D 00 0C 00  03 00 03 00 00 0C 00 00 00 00 00 00"},
    {"Row", [](XlsStream &s) { return XlsWriteRow(s, 7); },
     "08 02 10 00  07 00 00 00 1E 00 00 80 00 00 00 00 80 00 00 00"},
    // -40 = 0xFFFFFFD8, -16 = 0xFFF0
    {"DbCell", [](XlsStream &s) { return XlsWriteDbCell(s, -40, {0xFFF0, 0x0002}); },
     "D7 00 08 00  D8 FF FF FF F0 FF 02 00"},
};

// Writes the record alone into a stream and returns the stream's bytes up to its size.
std::vector<std::uint8_t> recordBytes(const std::function<int(XlsStream &)> &write, int &size)
{
    QTemporaryDir dir;
    const std::string p = dir.filePath("r.xls").toStdString();
    XlsContextPtr context = XlsCreateFile(p);
    XlsStream *s = XlsOpenStream(*context, "Workbook");
    size = write(*s);
    const std::uint32_t used = XlsStreamSize(*s);
    const std::vector<std::uint8_t> zeros(4096, 0);
    XlsStreamWrite(*s, zeros.data(), zeros.size() - used % 512);
    XlsCloseStream(*s);
    XlsWriteDirectory(*context);
    EXPECT_EQ(XlsCloseFile(*context), 0);
    std::vector<std::uint8_t> bytes = readback::stream(p, "Workbook");
    bytes.resize(used);
    return bytes;
}

TEST(BiffRecords, WriteTheirFieldsInOrder)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        int size = 0;
        const std::vector<std::uint8_t> bytes = recordBytes(c.write, size);
        EXPECT_TRUE(support::sameBytes(c.hex, bytes));
        EXPECT_EQ(std::size_t(size), support::fromHex(c.hex).size()) << "returned size";
    }
}

TEST(BiffRecords, TextsAreCutAtTheRecordLimits)
{
    int size = 0;
    const std::string longText(300, 'x');
    std::vector<std::uint8_t> bytes = recordBytes(
        [&](XlsStream &s) { return XlsWriteLabel(s, 0, 0, 15, longText); }, size);
    EXPECT_EQ(size, 4 + 9 + 255);
    EXPECT_EQ(readback::u16(bytes, 2), 9 + 255);
    EXPECT_EQ(readback::u16(bytes, 10), 255);
    EXPECT_EQ(XlsLabelSize(longText), size);

    bytes = recordBytes(
        [&](XlsStream &s) { return XlsWriteBoundSheet(s, 0, std::string(40, 'S')); }, size);
    EXPECT_EQ(size, 4 + 8 + 31);
    EXPECT_EQ(bytes[10], 31);

    // A cut never splits a character in two code units (U+1F600 is a surrogate pair).
    std::string emoji = std::string(254, 'a') + "\xF0\x9F\x98\x80";
    bytes = recordBytes([&](XlsStream &s) { return XlsWriteLabel(s, 0, 0, 15, emoji); }, size);
    EXPECT_EQ(readback::u16(bytes, 10), 254);
    EXPECT_EQ(bytes[12], 0x00) << "what remains is one byte per character";
}

TEST(BiffRecords, LabelSizeMatchesTheWrittenRecord)
{
    for (const char *text : {"", "abc", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC 5"}) {
        int size = 0;
        recordBytes([&](XlsStream &s) { return XlsWriteLabel(s, 1, 1, 1, text); }, size);
        EXPECT_EQ(XlsLabelSize(text), size) << text;
    }
}

} // namespace
