// An in-memory Excel 97 workbook of text cells, saved through the workbook writer.
#pragma once

#include "plantforge/search_doc/workbook/TXlsParts.h"
#include "plantforge/search_doc/workbook/TXlsSheet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plantforge {

class TXlsWorkbook
{
public:
    TXlsWorkbook();
    TXlsWorkbook(const TXlsWorkbook &) = delete;
    TXlsWorkbook &operator=(const TXlsWorkbook &) = delete;

    // The sheet of that name, added when missing; valid as long as the workbook.
    TXlsSheet &AddSheet(const std::string &name);
    // Index of the Arial font of these attributes, added when missing (index 4 is skipped).
    int FontIndex(int size, bool bold, bool underline, bool italic);
    int FindFont(int size, bool bold, bool underline, bool italic) const;
    // Index of the XF of this kind, font and border, added when missing.
    int XfIndex(int kind, int font, int border);
    int FindXf(int kind, int font, int border) const;
    int FontOfXf(int xf) const;
    int BorderOfXf(int xf) const;

    // Writes the workbook to path (in place only once complete). 0 on success, -1 when the
    // file could not be written; an earlier file at path is then left as it was.
    int SaveAs(const std::string &path);

    // Sheets in name order (ordinal byte comparison).
    std::vector<const TXlsSheet *> sheets() const;
    // The stream offset of the sheet's BOF as the latest save wrote it, 0 when never saved.
    std::uint32_t sheetOffset(const std::string &name) const;

private:
    std::map<std::string, std::unique_ptr<TXlsSheet>> m_sheets;
    std::map<std::int16_t, TXlsFont> m_fonts;
    std::map<std::int16_t, TXlsXF> m_xfs;
    std::map<std::string, std::uint32_t> m_offsets;
};

} // namespace plantforge
