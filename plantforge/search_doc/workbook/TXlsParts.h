// The value types of the workbook model: fonts, cell formats, cells and column entries.
#pragma once

#include <cstdint>
#include <string>

namespace plantforge {

struct TXlsFont
{
    std::int16_t index = 0;
    bool italic = false;
    bool bold = false;
    bool underline = false;
    std::int8_t size = 10; // points
    std::string name = "Arial";
};

struct TXlsXF
{
    enum Kind : std::uint8_t { Style = 0, Cell = 1 };
    std::int16_t index = 0;
    std::uint8_t kind = Style;
    std::int16_t font = 0;
    // Four 4-bit line styles: left (bits 0-3), right (4-7), top (8-11), bottom (12-15).
    std::int16_t border = 0;
};

struct TXlsCell
{
    std::int16_t row = 0;
    std::int16_t column = 0;
    std::int16_t xf = 0;
    std::string text; // UTF-8
};

struct TXlsCol
{
    std::uint16_t column = 0;
    std::uint16_t width = 0; // characters
};

} // namespace plantforge
