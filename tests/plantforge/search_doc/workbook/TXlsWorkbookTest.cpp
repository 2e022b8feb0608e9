// The workbook model: font and XF indexes, cells, the record sequence of a save, block and
// DBCELL offsets worked out by hand, and the file read back by python3-xlrd.
#include "plantforge/search_doc/workbook/TXlsWorkbook.h"

#include "plantforge/search_doc/WorkbookReadBack.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using plantforge::TXlsSheet;
using plantforge::TXlsWorkbook;
using plantforge::TXlsXF;
using readback::Record;
using readback::u16;
using readback::u32;

namespace {

std::vector<std::uint16_t> ids(const std::vector<Record> &records)
{
    std::vector<std::uint16_t> out;
    for (const Record &r : records)
        out.push_back(r.id);
    return out;
}

class TXlsWorkbookTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    std::string path(const char *name = "book.xls") const
    {
        return dir.filePath(name).toStdString();
    }
    std::vector<std::uint8_t> saved(TXlsWorkbook &book)
    {
        EXPECT_EQ(book.SaveAs(path()), 0);
        return readback::stream(path(), "Workbook");
    }
};

TEST_F(TXlsWorkbookTest, AnEmptyWorkbookHoldsOnlyTheGlobals)
{
    TXlsWorkbook book;
    const std::vector<std::uint8_t> s = saved(book);
    EXPECT_EQ(s.size(), 4096u);
    const std::vector<Record> r = readback::records(s);
    const std::vector<std::uint16_t> expected{0x0809, 0x003D, 0x0031, 0x0031, 0x0031, 0x0031,
                                              0x0031, 0x041E, 0x00E0, 0x0293, 0x0293, 0x0293,
                                              0x000A};
    EXPECT_EQ(ids(r), expected);
    // Fonts 0, 1, 2, 3, 5: 10 pt regular, then 11 to 14 pt italic.
    const std::uint16_t twips[] = {200, 220, 240, 260, 280};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(u16(r[2 + i].body, 0), twips[i]);
        EXPECT_EQ(u16(r[2 + i].body, 2), i == 0 ? 0 : 2) << "italic";
    }
    EXPECT_EQ(u16(r[8].body, 4), 0xFFF5) << "XF 0 is a style XF";
    const std::size_t end = r.back().offset + 4;
    EXPECT_TRUE(std::all_of(s.begin() + long(end), s.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(TXlsWorkbookTest, FontAndXfIndexesFollowTheirRules)
{
    TXlsWorkbook book;
    EXPECT_EQ(book.FontIndex(10, false, false, false), 0);
    EXPECT_EQ(book.FindFont(14, false, false, true), 5) << "index 4 is never used";
    EXPECT_EQ(book.FontIndex(10, true, false, false), 6);
    EXPECT_EQ(book.FontIndex(15, false, false, false), 7);
    EXPECT_EQ(book.FontIndex(10, true, false, false), 6);

    TXlsSheet &sheet = book.AddSheet("S");
    EXPECT_EQ(sheet.defaultXf(), 1) << "the first sheet makes the cell XF of 10 pt";
    EXPECT_EQ(book.FontOfXf(1), 0);
    EXPECT_EQ(book.FontOfXf(9), -1);
    EXPECT_EQ(book.BorderOfXf(9), -1);
    EXPECT_EQ(book.XfIndex(TXlsXF::Cell, 6, 0x11), 2);
    EXPECT_EQ(book.XfIndex(TXlsXF::Cell, 6, 0x11), 2);
    EXPECT_EQ(book.XfIndex(TXlsXF::Style, 6, 0x11), 3);
}

TEST_F(TXlsWorkbookTest, CellsKeepTheirFirstTextAndTakeFontsAndBorders)
{
    TXlsWorkbook book;
    TXlsSheet &sheet = book.AddSheet("S");
    sheet.SetCellText(1, 1, "first");
    sheet.SetCellText(1, 1, "second");
    EXPECT_EQ(sheet.cell(1, 1)->text, "first");

    sheet.SetCellBorder(2, 1, 0x0001);
    EXPECT_EQ(sheet.GetCellBorder(2, 1), 0x0001);
    EXPECT_EQ(sheet.cell(2, 1)->text, "");
    sheet.SetCellFont(2, 1, 15, false, false, false);
    EXPECT_EQ(sheet.GetCellBorder(2, 1), 0) << "a font removes the border";
    sheet.SetCellBorder(2, 1, 0x0010);
    EXPECT_EQ(book.FontOfXf(sheet.cell(2, 1)->xf), book.FindFont(15, false, false, false))
        << "a border keeps the font";
    EXPECT_EQ(sheet.GetCellBorder(9, 9), 0) << "no cell: the default XF";

    EXPECT_EQ(&book.AddSheet("B"), &book.AddSheet("B"));
    book.AddSheet("A");
    std::vector<std::string> names;
    for (const TXlsSheet *s : book.sheets())
        names.push_back(s->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "S"}));
}

TEST_F(TXlsWorkbookTest, CellsOf33RowsAreWrittenInTwoBlocks)
{
    TXlsWorkbook book;
    TXlsSheet &sheet = book.AddSheet("S");
    for (int row = 0; row < 33; ++row)
        sheet.SetCellText(row, 2, "x");
    const std::vector<std::uint8_t> s = saved(book);
    const std::vector<Record> globals = readback::records(s);
    const std::uint32_t bof = u32(globals[globals.size() - 2].body, 0);
    const std::vector<Record> r = readback::records(s, bof);

    std::vector<std::uint16_t> expected{0x0809};
    expected.insert(expected.end(), 32, 0x0208);
    expected.insert(expected.end(), 32, 0x0204);
    expected.push_back(0x00D7);
    expected.insert(expected.end(), {0x0208, 0x0204, 0x00D7, 0x000A});
    ASSERT_EQ(ids(r), expected);

    // Offsets from the sheet's BOF: BOF 20 bytes, ROWs 20 each (the first ends at 40, all at
    // 660), LABELs "x" 14 each (row k's ends at 674 + 14k), DBCELL at 660 + 448 = 1108.
    const Record &db1 = r[65];
    EXPECT_EQ(db1.offset - bof, 1108u);
    ASSERT_EQ(db1.body.size(), 4u + 64);
    EXPECT_EQ(std::int32_t(u32(db1.body, 0)), 40 - 1108);
    for (int k = 0; k < 32; ++k)
        ASSERT_EQ(u16(db1.body, 4 + 2 * std::size_t(k)), std::uint16_t(674 + 14 * k - 1108)) << k;
    // Second block: DBCELL 1108 + 72 = 1180; ROW to 1200; LABEL to 1214; DBCELL at 1214.
    const Record &db2 = r[68];
    EXPECT_EQ(db2.offset - bof, 1214u);
    ASSERT_EQ(db2.body.size(), 6u);
    EXPECT_EQ(std::int32_t(u32(db2.body, 0)), -14);
    EXPECT_EQ(u16(db2.body, 4), 0);
    EXPECT_EQ(sheet.RecordsSize(), 1214 + 10 + 4);
}

TEST_F(TXlsWorkbookTest, OneSaveGivesEveryBoundSheetItsSheetsOffset)
{
    TXlsWorkbook book;
    book.AddSheet("Zeta").SetCellText(0, 0, "z");
    book.AddSheet("Alpha").SetCellText(3, 4, "a");
    book.AddSheet("Mid");
    const std::vector<std::uint8_t> s = saved(book);
    const std::vector<Record> globals = readback::records(s);
    std::vector<std::string> names;
    for (const Record &r : globals) {
        if (r.id != 0x0085)
            continue;
        const std::uint32_t at = u32(r.body, 0);
        names.emplace_back(r.body.begin() + 8, r.body.end());
        ASSERT_EQ(u16(s, at), 0x0809) << names.back();
        EXPECT_EQ(u16(s, at + 6), 0x0010) << names.back() << " offset lands on a sheet BOF";
        EXPECT_EQ(book.sheetOffset(names.back()), at);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Mid", "Zeta"}));
    EXPECT_EQ(s.size() % 4096, 0u);

    // A second save of the unchanged workbook writes the same bytes.
    const std::vector<std::uint8_t> first = readback::fileBytes(path());
    EXPECT_EQ(saved(book), s);
    EXPECT_EQ(readback::fileBytes(path()), first);
}

TEST_F(TXlsWorkbookTest, SaveReportsAFileThatCannotBeWritten)
{
    TXlsWorkbook book;
    book.AddSheet("S").SetCellText(0, 0, "x");
    EXPECT_EQ(book.SaveAs(dir.filePath("no/such/folder.xls").toStdString()), -1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no")));
    // A folder where the file should go: nothing is written beside it or into it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.xls"));
    EXPECT_EQ(book.SaveAs(dir.filePath("taken.xls").toStdString()), -1);
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.xls")).isDir());
    EXPECT_EQ(QDir(dir.filePath("taken.xls")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"taken.xls"});

    // A save reported as written leaves a whole file: the strict reader opens it.
    ASSERT_EQ(book.SaveAs(path()), 0);
    const readback::Run strict = readback::python(readback::kStrictOle,
                                                  {QString::fromStdString(path())});
    EXPECT_EQ(strict.exitCode, 0) << strict.err;
}

// xlrd reads sheets through the BOUNDSHEET offsets and the cell formats through the XFs.
const char *kXlrdDump = R"PY(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for sheet in book.sheets():
    print('sheet', sheet.name, sheet.nrows, sheet.ncols)
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            b = xf.border
            print(r, c, repr(cell.value), font.name, font.height // 20,
                  'bold' if font.bold else '-', b.left_line_style, b.right_line_style)
)PY";

TEST_F(TXlsWorkbookTest, XlrdReadsSheetsTextsFontsAndBorders)
{
    TXlsWorkbook book;
    TXlsSheet &b = book.AddSheet("HaspelS0,P3,B");
    TXlsSheet &a = book.AddSheet("HaspelS0,P3,A");
    a.SetCellText(2, 0, "Titolo");
    a.SetCellText(6, 5, "Temperatura \xC2\xB0" "C \xE2\x82\xAC");
    a.SetCellFont(6, 5, 10, true, false, false);
    a.SetCellText(6, 8, "31");
    a.SetCellFont(6, 8, 15, false, false, false);
    a.SetCellBorder(6, 1, a.GetCellBorder(6, 1) | 0x0001);
    a.SetCellBorder(6, 10, a.GetCellBorder(6, 10) | 0x0010);
    b.SetCellText(0, 0, "b");
    ASSERT_EQ(book.SaveAs(path()), 0);

    const readback::Run run = readback::python(kXlrdDump, {QString::fromStdString(path())});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "sheet HaspelS0,P3,A 7 11\n"
              "2 0 'Titolo' Arial 10 - 0 0\n"
              "6 1 '' Arial 10 - 1 0\n"
              "6 5 'Temperatura \xC2\xB0" "C \xE2\x82\xAC' Arial 10 bold 0 0\n"
              "6 8 '31' Arial 15 - 0 0\n"
              "6 10 '' Arial 10 - 0 1\n"
              "sheet HaspelS0,P3,B 1 1\n"
              "0 0 'b' Arial 10 - 0 0\n");
    const readback::Run strict = readback::python(readback::kStrictOle,
                                                  {QString::fromStdString(path())});
    EXPECT_EQ(strict.exitCode, 0) << strict.err;
}

} // namespace
