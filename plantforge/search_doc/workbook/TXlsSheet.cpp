// Worksheet cells and their records.
#include "plantforge/search_doc/workbook/TXlsSheet.h"

#include "plantforge/search_doc/workbook/TXlsWorkbook.h"
#include "plantforge/search_doc/xls/BiffRecords.h"

#include <vector>

namespace plantforge {

namespace {

// Rows per block: readers find a block's cells from its DBCELL.
constexpr int kRowsPerBlock = 32;

// Writes the records to a stream.
struct StreamEmitter
{
    xls::XlsStream &stream;
    int bof() { return xls::XlsWriteBofSheet(stream); }
    int colInfo(const TXlsCol &c) { return xls::XlsWriteColInfo(stream, c.column, c.width, 0); }
    int row(std::int16_t r) { return xls::XlsWriteRow(stream, std::uint16_t(r)); }
    int label(const TXlsCell &c)
    {
        return xls::XlsWriteLabel(stream, std::uint16_t(c.row), std::uint16_t(c.column),
                                  std::uint16_t(c.xf), c.text);
    }
    int dbCell(std::int32_t first, const std::vector<std::uint16_t> &cells)
    {
        return xls::XlsWriteDbCell(stream, first, cells);
    }
    int eof() { return xls::XlsWriteEof(stream); }
};

// Only counts the bytes the records would take.
struct SizeEmitter
{
    int bof() { return xls::kBofRecordSize; }
    int colInfo(const TXlsCol &) { return xls::kColInfoRecordSize; }
    int row(std::int16_t) { return xls::kRowRecordSize; }
    int label(const TXlsCell &c) { return xls::XlsLabelSize(c.text); }
    int dbCell(std::int32_t, const std::vector<std::uint16_t> &cells)
    {
        return xls::dbCellRecordSize(cells.size());
    }
    int eof() { return xls::kEofRecordSize; }
};

template <typename Cells, typename Columns, typename Emitter>
int writeSheet(const Cells &cells, const Columns &columns, Emitter &emit)
{
    int offset = emit.bof();
    for (const auto &[column, entry] : columns)
        offset += emit.colInfo(entry);

    auto it = cells.begin();
    while (it != cells.end()) {
        // The block: the cells of at most kRowsPerBlock distinct rows.
        std::vector<std::int16_t> rows;
        auto end = it;
        while (end != cells.end()) {
            const std::int16_t row = end->first.first;
            if (rows.empty() || rows.back() != row) {
                if (int(rows.size()) == kRowsPerBlock)
                    break;
                rows.push_back(row);
            }
            ++end;
        }
        int firstRowEnd = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            offset += emit.row(rows[i]);
            if (i == 0)
                firstRowEnd = offset;
        }
        std::vector<int> firstCellEnds;
        std::int16_t lastRow = -1;
        bool any = false;
        for (auto c = it; c != end; ++c) {
            offset += emit.label(c->second);
            if (!any || c->first.first != lastRow)
                firstCellEnds.push_back(offset);
            any = true;
            lastRow = c->first.first;
        }
        std::vector<std::uint16_t> relative;
        for (const int e : firstCellEnds)
            relative.push_back(std::uint16_t(e - offset));
        offset += emit.dbCell(std::int32_t(firstRowEnd - offset), relative);
        it = end;
    }
    offset += emit.eof();
    return offset;
}

} // namespace

TXlsSheet::TXlsSheet(TXlsWorkbook &workbook, std::string name)
    : m_workbook(workbook), m_name(std::move(name))
{
    m_defaultFont = std::int16_t(m_workbook.FontIndex(10, false, false, false));
    m_defaultXf = std::int16_t(m_workbook.XfIndex(TXlsXF::Cell, m_defaultFont, 0));
}

void TXlsSheet::SetCellText(int row, int column, const std::string &text)
{
    const Key key{std::int16_t(row), std::int16_t(column)};
    m_cells.try_emplace(key, TXlsCell{key.first, key.second, m_defaultXf, text});
}

void TXlsSheet::SetCellFont(int row, int column, int size, bool bold, bool underline,
                            bool italic)
{
    const int font = m_workbook.FontIndex(size, bold, underline, italic);
    const auto xf = std::int16_t(m_workbook.XfIndex(TXlsXF::Cell, font, 0));
    const Key key{std::int16_t(row), std::int16_t(column)};
    auto [it, inserted] = m_cells.try_emplace(key, TXlsCell{key.first, key.second, xf, {}});
    if (!inserted)
        it->second.xf = xf;
}

void TXlsSheet::SetCellBorder(int row, int column, int border)
{
    const Key key{std::int16_t(row), std::int16_t(column)};
    auto it = m_cells.find(key);
    if (it == m_cells.end()) {
        const auto xf = std::int16_t(m_workbook.XfIndex(TXlsXF::Cell, m_defaultFont, border));
        m_cells.emplace(key, TXlsCell{key.first, key.second, xf, {}});
        return;
    }
    int font = m_workbook.FontOfXf(it->second.xf);
    if (font < 0)
        font = m_defaultFont;
    it->second.xf = std::int16_t(m_workbook.XfIndex(TXlsXF::Cell, font, border));
}

int TXlsSheet::GetCellBorder(int row, int column) const
{
    const TXlsCell *c = cell(row, column);
    return m_workbook.BorderOfXf(c ? c->xf : m_defaultXf);
}

const TXlsCell *TXlsSheet::cell(int row, int column) const
{
    const auto it = m_cells.find(Key{std::int16_t(row), std::int16_t(column)});
    return it == m_cells.end() ? nullptr : &it->second;
}

int TXlsSheet::WriteRecords(xls::XlsStream &stream) const
{
    StreamEmitter emit{stream};
    return writeSheet(m_cells, m_columns, emit);
}

int TXlsSheet::RecordsSize() const
{
    SizeEmitter emit;
    return writeSheet(m_cells, m_columns, emit);
}

} // namespace plantforge
