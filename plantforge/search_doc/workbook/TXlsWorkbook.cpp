// The workbook: fonts, XFs and sheets, and its save as globals followed by the sheets.
#include "plantforge/search_doc/workbook/TXlsWorkbook.h"

#include "plantforge/search_doc/xls/BiffRecords.h"
#include "plantforge/search_doc/xls/CompoundFile.h"

#include <vector>

namespace plantforge {

namespace {

// The stream is padded to whole blocks of this size, so it never belongs in a mini stream.
constexpr std::uint32_t kStreamGranule = 4096;

} // namespace

TXlsWorkbook::TXlsWorkbook()
{
    m_fonts.emplace(0, TXlsFont{0, false, false, false, 10, "Arial"});
    m_xfs.emplace(0, TXlsXF{0, TXlsXF::Style, 0, 0});
    for (const int size : {11, 12, 13, 14})
        FontIndex(size, false, false, true);
}

TXlsSheet &TXlsWorkbook::AddSheet(const std::string &name)
{
    auto it = m_sheets.find(name);
    if (it == m_sheets.end())
        it = m_sheets.emplace(name, std::make_unique<TXlsSheet>(*this, name)).first;
    return *it->second;
}

int TXlsWorkbook::FindFont(int size, bool bold, bool underline, bool italic) const
{
    for (const auto &[index, font] : m_fonts) {
        if (font.size == size && font.bold == bold && font.underline == underline &&
            font.italic == italic)
            return index;
    }
    return -1;
}

int TXlsWorkbook::FontIndex(int size, bool bold, bool underline, bool italic)
{
    const int found = FindFont(size, bold, underline, italic);
    if (found >= 0)
        return found;
    // Readers take font index 4 as absent.
    const int count = int(m_fonts.size());
    const auto index = std::int16_t(count < 4 ? count : count + 1);
    m_fonts.emplace(index, TXlsFont{index, italic, bold, underline, std::int8_t(size), "Arial"});
    return index;
}

int TXlsWorkbook::FindXf(int kind, int font, int border) const
{
    for (const auto &[index, xf] : m_xfs) {
        if (xf.kind == kind && xf.font == font && xf.border == std::int16_t(border))
            return index;
    }
    return -1;
}

int TXlsWorkbook::XfIndex(int kind, int font, int border)
{
    const int found = FindXf(kind, font, border);
    if (found >= 0)
        return found;
    const auto index = std::int16_t(m_xfs.size());
    m_xfs.emplace(index, TXlsXF{index, std::uint8_t(kind), std::int16_t(font),
                                std::int16_t(border)});
    return index;
}

int TXlsWorkbook::FontOfXf(int xf) const
{
    const auto it = m_xfs.find(std::int16_t(xf));
    return it == m_xfs.end() ? -1 : it->second.font;
}

int TXlsWorkbook::BorderOfXf(int xf) const
{
    const auto it = m_xfs.find(std::int16_t(xf));
    return it == m_xfs.end() ? -1 : it->second.border;
}

std::vector<const TXlsSheet *> TXlsWorkbook::sheets() const
{
    std::vector<const TXlsSheet *> out;
    for (const auto &[name, sheet] : m_sheets)
        out.push_back(sheet.get());
    return out;
}

std::uint32_t TXlsWorkbook::sheetOffset(const std::string &name) const
{
    const auto it = m_offsets.find(name);
    return it == m_offsets.end() ? 0 : it->second;
}

int TXlsWorkbook::SaveAs(const std::string &path)
{
    xls::XlsContextPtr context = xls::XlsCreateFile(path);
    if (!context)
        return -1;
    xls::XlsStream *stream = xls::XlsOpenStream(*context, "Workbook");

    // The globals' size does not depend on the offsets they hold: counted first, they give
    // every sheet's offset before the first byte is written, so one save is complete.
    auto writeGlobals = [&](xls::XlsStream *s) {
        std::uint32_t offset = 0;
        auto add = [&](int bytes) { offset += std::uint32_t(bytes); };
        add(xls::XlsWriteBofGlobals(*s));
        add(xls::XlsWriteWindow1(*s));
        for (const auto &[index, font] : m_fonts)
            add(xls::XlsWriteFont(*s, font.size, 8, font.bold, font.underline, font.italic));
        add(xls::XlsWriteFormat(*s, 10, "0.000%"));
        for (const auto &[index, xf] : m_xfs) {
            if (xf.kind == TXlsXF::Cell)
                add(xls::XlsWriteCellXf(*s, std::uint16_t(xf.font), xf.border));
            else
                add(xls::XlsWriteStyleXf(*s, std::uint16_t(xf.font), xf.border));
        }
        for (const std::uint8_t builtIn : {0, 4, 5})
            add(xls::XlsWriteStyle(*s, 0, builtIn, 0xFF));
        for (const auto &[name, sheet] : m_sheets)
            add(xls::XlsWriteBoundSheet(*s, m_offsets[name], name));
        add(xls::XlsWriteEof(*s));
        return offset;
    };

    xls::XlsContextPtr counter = xls::XlsCreateCounter();
    std::uint32_t offset = writeGlobals(xls::XlsOpenStream(*counter, "Workbook"));
    for (const auto &[name, sheet] : m_sheets) {
        m_offsets[name] = offset;
        offset += std::uint32_t(sheet->RecordsSize());
    }

    std::uint32_t written = writeGlobals(stream);
    // Each sheet must start where its BOUNDSHEET says; checked against the stream itself.
    bool offsetsHold = true;
    for (const auto &[name, sheet] : m_sheets) {
        offsetsHold = offsetsHold && xls::XlsStreamSize(*stream) == m_offsets[name];
        written += std::uint32_t(sheet->WriteRecords(*stream));
    }

    const std::uint32_t padding = kStreamGranule - written % kStreamGranule;
    const std::vector<std::uint8_t> zeros(padding, 0);
    xls::XlsStreamWrite(*stream, zeros.data(), zeros.size());

    // Decided before the file is put in place: a file whose sheets cannot be found is never
    // left behind, and one that is left behind is reported as written. Returning here drops
    // the context, which removes the unfinished file.
    if (!offsetsHold || written != offset)
        return -1;
    xls::XlsCloseStream(*stream);
    xls::XlsWriteDirectory(*context);
    return xls::XlsCloseFile(*context) == 0 ? 0 : -1;
}

} // namespace plantforge
