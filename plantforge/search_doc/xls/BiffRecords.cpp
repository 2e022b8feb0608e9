// BIFF8 record builders. Every record: 16-bit id, 16-bit body length, body; little-endian.
//
//   RECORD        ID      BODY  FIELDS
//   BOF           0x0809  16    version 0x0600; type 0x0005 globals / 0x0010 sheet;
//                               build 0x1850; year 0x07CD; history flags 0x000040C9 (32);
//                               lowest version 0x00000106 (32)
//   EOF           0x000A  0     -
//   WINDOW1       0x003D  18    x 0; y 135; width 9420; height 4500; flags 0x0038;
//                               active sheet 0; first tab 0; selected tabs 0; tab ratio 600
//   BOUNDSHEET    0x0085  8+s   BOF offset (32); visibility 0 (8); type 0 (8); short string
//   LABEL         0x0204  8+l   row; column; XF; long string
//   COLINFO       0x007D  12    first col; last col; width x 256; XF; flags 0; reserved 0
//   FONT          0x0031  14+s  height in twips; attributes (1 bold, 2 italic, 4 underline);
//                               colour; weight 700/400; escapement 0; underline (8);
//                               family 2 (8); charset 0 (8); reserved 0 (8); short "Arial"
//   XF            0x00E0  20    font; format 1; 0xFFF5 style / 0x0001 cell of XF 0;
//                               alignment 0x20 (8); rotation 0 (8); indent 0 (8);
//                               used attributes 0x2E (8); border word (32: the border value
//                               sign-widened, cells OR 0x20400000 for colour 64 on left and
//                               right); 0 (32); 0 (16)
//   FORMAT        0x041E  2+l   index; long string
//   STYLE         0x0293  4     XF | 0x8000; built-in style (8); level (8)
//   ROW           0x0208  16    row; first col 0; last col + 1 = 30; height 0x8000 (default);
//                               0; 0; flags 0x00000080 (32)
//   DBCELL        0x00D7  4+2m  offset of the block's first ROW's end minus this record's
//                               offset (32, negative); per row: offset of the end of its first
//                               cell minus this record's offset (16)
// Short string: length (8), flags (8), characters; long string: length (16), flags (8),
// characters. Flags 0: one byte per character; 1: two (UTF-16LE).
#include "plantforge/search_doc/xls/BiffRecords.h"

#include "plantforge/search_doc/xls/CompoundFile.h"

#include "platform/bytes/ByteWriter.h"

#include <QString>

#include <algorithm>

namespace plantforge::xls {

namespace {

constexpr std::uint16_t kIdBof = 0x0809;
constexpr std::uint16_t kIdEof = 0x000A;
constexpr std::uint16_t kIdWindow1 = 0x003D;
constexpr std::uint16_t kIdBoundSheet = 0x0085;
constexpr std::uint16_t kIdLabel = 0x0204;
constexpr std::uint16_t kIdColInfo = 0x007D;
constexpr std::uint16_t kIdFont = 0x0031;
constexpr std::uint16_t kIdXf = 0x00E0;
constexpr std::uint16_t kIdFormat = 0x041E;
constexpr std::uint16_t kIdStyle = 0x0293;
constexpr std::uint16_t kIdRow = 0x0208;
constexpr std::uint16_t kIdDbCell = 0x00D7;
constexpr std::size_t kMaxBody = 8224;

// The characters of a text as UTF-16 code units, cut at maxChars without splitting a pair.
std::u16string unitsOf(std::string_view utf8, std::size_t maxChars)
{
    std::u16string units = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdU16String();
    if (units.size() > maxChars) {
        std::size_t cut = maxChars;
        if (cut > 0 && QChar::isHighSurrogate(units[cut - 1]))
            --cut;
        units.resize(cut);
    }
    return units;
}

void putString(platform::ByteWriter &w, std::string_view utf8, std::size_t maxChars,
               bool longLength)
{
    const std::u16string units = unitsOf(utf8, maxChars);
    const bool wide = std::any_of(units.begin(), units.end(),
                                  [](char16_t c) { return c > 0xFF; });
    if (longLength)
        w.u16le(std::uint16_t(units.size()));
    else
        w.u8(std::uint8_t(units.size()));
    w.u8(wide ? 0x01 : 0x00);
    for (const char16_t c : units) {
        if (wide)
            w.u16le(std::uint16_t(c));
        else
            w.u8(std::uint8_t(c));
    }
}

int writeBody(XlsStream &stream, std::uint16_t id, const platform::ByteWriter &body)
{
    return XlsWriteRecord(stream, id, body.data().data(), std::uint16_t(body.pos()));
}

int writeBof(XlsStream &stream, std::uint16_t type)
{
    platform::ByteWriter w;
    w.u16le(0x0600).u16le(type).u16le(0x1850).u16le(0x07CD).u32le(0x000040C9).u32le(0x00000106);
    return writeBody(stream, kIdBof, w);
}

int writeXf(XlsStream &stream, std::uint16_t font, std::uint16_t typeAndParent,
            std::uint32_t borderWord)
{
    platform::ByteWriter w;
    w.u16le(font).u16le(1).u16le(typeAndParent);
    w.u8(0x20).u8(0).u8(0).u8(0x2E);
    w.u32le(borderWord).u32le(0).u16le(0);
    return writeBody(stream, kIdXf, w);
}

std::uint32_t widened(std::int16_t border)
{
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(border));
}

} // namespace

int XlsWriteRecord(XlsStream &stream, std::uint16_t id, const std::uint8_t *body,
                   std::uint16_t length)
{
    // Longer bodies would need CONTINUE records; the texts are cut so that none is.
    Q_ASSERT(length <= kMaxBody);
    platform::ByteWriter w;
    w.u16le(id).u16le(length);
    if (length > 0)
        w.bytes({body, length});
    XlsStreamWrite(stream, w.data().data(), w.pos());
    return 4 + length;
}

int XlsWriteBofGlobals(XlsStream &stream)
{
    return writeBof(stream, 0x0005);
}

int XlsWriteBofSheet(XlsStream &stream)
{
    return writeBof(stream, 0x0010);
}

int XlsWriteEof(XlsStream &stream)
{
    return XlsWriteRecord(stream, kIdEof, nullptr, 0);
}

int XlsWriteWindow1(XlsStream &stream)
{
    platform::ByteWriter w;
    for (const std::uint16_t v : {0, 135, 9420, 4500, 0x0038, 0, 0, 0, 600})
        w.u16le(v);
    return writeBody(stream, kIdWindow1, w);
}

int XlsWriteBoundSheet(XlsStream &stream, std::uint32_t offset, std::string_view name)
{
    platform::ByteWriter w;
    w.u32le(offset).u8(0).u8(0);
    putString(w, name, kMaxSheetNameChars, false);
    return writeBody(stream, kIdBoundSheet, w);
}

int XlsWriteLabel(XlsStream &stream, std::uint16_t row, std::uint16_t column, std::uint16_t xf,
                  std::string_view text)
{
    platform::ByteWriter w;
    w.u16le(row).u16le(column).u16le(xf);
    putString(w, text, kMaxLabelChars, true);
    return writeBody(stream, kIdLabel, w);
}

int XlsWriteColInfo(XlsStream &stream, std::uint16_t column, std::uint16_t width,
                    std::uint16_t xf)
{
    platform::ByteWriter w;
    w.u16le(column).u16le(column).u16le(std::uint16_t(width * 256)).u16le(xf).u16le(0).u16le(0);
    return writeBody(stream, kIdColInfo, w);
}

int XlsWriteFont(XlsStream &stream, int points, std::uint16_t colour, bool bold, bool underline,
                 bool italic)
{
    const std::uint16_t attributes = std::uint16_t((bold ? 0x0001 : 0) | (italic ? 0x0002 : 0) |
                                                   (underline ? 0x0004 : 0));
    platform::ByteWriter w;
    w.u16le(std::uint16_t(points * 20)).u16le(attributes).u16le(colour);
    w.u16le(bold ? 700 : 400).u16le(0);
    w.u8(underline ? 1 : 0).u8(2).u8(0).u8(0);
    putString(w, "Arial", kMaxSheetNameChars, false);
    return writeBody(stream, kIdFont, w);
}

int XlsWriteStyleXf(XlsStream &stream, std::uint16_t font, std::int16_t border)
{
    return writeXf(stream, font, 0xFFF5, widened(border));
}

int XlsWriteCellXf(XlsStream &stream, std::uint16_t font, std::int16_t border)
{
    return writeXf(stream, font, 0x0001, widened(border) | 0x20400000u);
}

int XlsWriteFormat(XlsStream &stream, std::uint16_t index, std::string_view text)
{
    platform::ByteWriter w;
    w.u16le(index);
    putString(w, text, kMaxLabelChars, true);
    return writeBody(stream, kIdFormat, w);
}

int XlsWriteStyle(XlsStream &stream, std::uint16_t xf, std::uint8_t builtIn, std::uint8_t level)
{
    platform::ByteWriter w;
    w.u16le(std::uint16_t(xf | 0x8000)).u8(builtIn).u8(level);
    return writeBody(stream, kIdStyle, w);
}

int XlsWriteRow(XlsStream &stream, std::uint16_t row)
{
    platform::ByteWriter w;
    w.u16le(row).u16le(0).u16le(30).u16le(0x8000).u16le(0).u16le(0).u32le(0x00000080);
    return writeBody(stream, kIdRow, w);
}

int XlsWriteDbCell(XlsStream &stream, std::int32_t firstRowOffset,
                   const std::vector<std::uint16_t> &cellOffsets)
{
    platform::ByteWriter w;
    w.u32le(static_cast<std::uint32_t>(firstRowOffset));
    for (const std::uint16_t offset : cellOffsets)
        w.u16le(offset);
    return writeBody(stream, kIdDbCell, w);
}

int XlsLabelSize(std::string_view text)
{
    platform::ByteWriter w;
    putString(w, text, kMaxLabelChars, true);
    return int(4 + 6 + w.pos());
}

std::size_t XlsShortString(std::vector<std::uint8_t> &out, std::string_view utf8,
                           std::size_t maxChars)
{
    platform::ByteWriter w;
    putString(w, utf8, std::min<std::size_t>(maxChars, 255), false);
    out.insert(out.end(), w.data().begin(), w.data().end());
    return w.pos();
}

std::size_t XlsLongString(std::vector<std::uint8_t> &out, std::string_view utf8,
                          std::size_t maxChars)
{
    platform::ByteWriter w;
    putString(w, utf8, maxChars, true);
    out.insert(out.end(), w.data().begin(), w.data().end());
    return w.pos();
}

} // namespace plantforge::xls
