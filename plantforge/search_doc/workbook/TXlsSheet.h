// One worksheet of text cells, kept in (row, column) order.
#pragma once

#include "plantforge/search_doc/workbook/TXlsParts.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace plantforge {

namespace xls {
struct XlsStream;
}

class TXlsWorkbook;

class TXlsSheet
{
public:
    TXlsSheet(TXlsWorkbook &workbook, std::string name);

    const std::string &name() const { return m_name; }

    // A new cell with the sheet's default XF; a cell already there keeps its text and XF.
    void SetCellText(int row, int column, const std::string &text);
    // The cell takes the XF of that font without border (created empty when missing).
    void SetCellFont(int row, int column, int size, bool bold, bool underline, bool italic);
    // The cell takes the XF of its font (the default when it has none) with this border.
    void SetCellBorder(int row, int column, int border);
    // The border of the cell's XF, or of the default XF where there is no cell.
    int GetCellBorder(int row, int column) const;

    // Writes BOF, COLINFOs, the cells in blocks of 32 rows with their DBCELLs, EOF; returns
    // the bytes written.
    int WriteRecords(xls::XlsStream &stream) const;
    // The bytes WriteRecords writes, worked out without writing.
    int RecordsSize() const;

    const TXlsCell *cell(int row, int column) const;
    std::size_t cellCount() const { return m_cells.size(); }
    std::int16_t defaultXf() const { return m_defaultXf; }

private:
    using Key = std::pair<std::int16_t, std::int16_t>;
    TXlsWorkbook &m_workbook;
    std::string m_name;
    std::map<Key, TXlsCell> m_cells;
    std::map<std::uint16_t, TXlsCol> m_columns;
    std::int16_t m_defaultFont = 0;
    std::int16_t m_defaultXf = 0;
};

} // namespace plantforge
