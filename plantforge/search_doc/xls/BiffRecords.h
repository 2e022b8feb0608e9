// The BIFF8 records of an Excel 97 workbook stream, one builder per record. Each writes its
// record to the stream and returns its full size (body + 4); a failed write shows in the
// stream's file (XlsContextOk), not in the size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plantforge::xls {

struct XlsStream;

// Longest texts the records take, in characters; longer texts are cut there.
constexpr std::size_t kMaxLabelChars = 255;
constexpr std::size_t kMaxSheetNameChars = 31;

// Full sizes of the fixed records.
constexpr int kBofRecordSize = 20;
constexpr int kEofRecordSize = 4;
constexpr int kRowRecordSize = 20;
constexpr int kColInfoRecordSize = 16;
constexpr int dbCellRecordSize(std::size_t rows) { return int(8 + 2 * rows); }

int XlsWriteRecord(XlsStream &stream, std::uint16_t id, const std::uint8_t *body,
                   std::uint16_t length);

// BOF of the workbook globals.
int XlsWriteBofGlobals(XlsStream &stream);
// BOF of a worksheet.
int XlsWriteBofSheet(XlsStream &stream);
// EOF.
int XlsWriteEof(XlsStream &stream);
// WINDOW1.
int XlsWriteWindow1(XlsStream &stream);
// BOUNDSHEET: a sheet's name and the stream offset of its BOF.
int XlsWriteBoundSheet(XlsStream &stream, std::uint32_t offset, std::string_view name);
// LABEL: a text cell; text is UTF-8.
int XlsWriteLabel(XlsStream &stream, std::uint16_t row, std::uint16_t column, std::uint16_t xf,
                  std::string_view text);
// Full size of the LABEL record of a text, for offsets worked out before writing.
int XlsLabelSize(std::string_view text);
// COLINFO of one column; width in characters.
int XlsWriteColInfo(XlsStream &stream, std::uint16_t column, std::uint16_t width,
                    std::uint16_t xf);
// FONT "Arial".
int XlsWriteFont(XlsStream &stream, int points, std::uint16_t colour, bool bold, bool underline,
                 bool italic);
// XF of a style.
int XlsWriteStyleXf(XlsStream &stream, std::uint16_t font, std::int16_t border);
// XF of cells, with XF 0 as parent.
int XlsWriteCellXf(XlsStream &stream, std::uint16_t font, std::int16_t border);
// FORMAT: a number format text under its index.
int XlsWriteFormat(XlsStream &stream, std::uint16_t index, std::string_view text);
// STYLE of a built-in style.
int XlsWriteStyle(XlsStream &stream, std::uint16_t xf, std::uint8_t builtIn, std::uint8_t level);
// ROW: a row of the sheet with default height.
int XlsWriteRow(XlsStream &stream, std::uint16_t row);
// DBCELL: offset back to the block's first ROW and to each row's first cell.
int XlsWriteDbCell(XlsStream &stream, std::int32_t firstRowOffset,
                   const std::vector<std::uint16_t> &cellOffsets);

// Strings inside records: 8-bit length (short) or 16-bit length (long), a flags byte (0: one
// byte per character, Latin-1; 1: UTF-16LE, used when a character lies past U+00FF), then
// the characters, cut at maxChars. Appended to `out`; returns the bytes appended.
std::size_t XlsShortString(std::vector<std::uint8_t> &out, std::string_view utf8,
                           std::size_t maxChars = kMaxSheetNameChars);
std::size_t XlsLongString(std::vector<std::uint8_t> &out, std::string_view utf8,
                          std::size_t maxChars = kMaxLabelChars);

} // namespace plantforge::xls
