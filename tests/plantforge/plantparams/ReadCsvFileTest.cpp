// ReadCsvFile: separators, quoting, empty lines, encodings and unreadable files.
#include "plantforge/core/ReadCsvFile.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using plantforge::CsvTable;
using plantforge::ReadCsvFile;

namespace {

struct Case
{
    const char *name;
    QByteArray bytes;
    CsvTable expected;
};

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString p = dir.filePath(QStringLiteral("in.csv"));
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return p;
}

TEST(ReadCsvFile, SplitsLinesIntoFields)
{
    const Case cases[] = {
        {"QuotedSemicolonStaysInField", "EXPR;12;\"A;B\"\r\n", {{"EXPR", "12", "A;B"}}},
        {"EmptyFieldsKept", "a;;b;\n", {{"a", "", "b", ""}}},
        {"EmptyLineSkipped", "x;1\n\ny;2\n", {{"x", "1"}, {"y", "2"}}},
        {"DoubleQuotesAddNothing", "\"x\"\"y\"\n", {{"xy"}}},
        {"BlanksKept", "   \n", {{"   "}}},
        {"CrOnlyLineBreaks", "a\rb\r", {{"a"}, {"b"}}},
        {"UnterminatedQuoteEndsAtLineEnd", "a;\"b;c\nd\n", {{"a", "b;c"}, {"d"}}},
        {"LastLineWithoutBreak", "a;b", {{"a", "b"}}},
        {"Windows1252WithoutMark",
         "caf\xe9;\x80\n",
         {{QString::fromUtf8("caf\xc3\xa9"), QString::fromUtf8("\xe2\x82\xac")}}},
        {"Utf8Mark", "\xef\xbb\xbf\xc3\xa9;1\n", {{QString::fromUtf8("\xc3\xa9"), "1"}}},
        {"Utf16LeMark",
         QByteArray("\xff\xfe"
                    "a\0;\0b\0",
                    8),
         {{"a", "b"}}},
        {"EmptyFile", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        CsvTable table;
        EXPECT_TRUE(ReadCsvFile(writeFile(dir, c.bytes), table));
        EXPECT_EQ(table, c.expected);
    }
}

TEST(ReadCsvFile, BrokenFileThrowsAndAppendsNothing)
{
    QTemporaryDir dir;
    struct Broken
    {
        const char *name;
        QString path;
    };
    const Broken cases[] = {
        {"Missing", dir.filePath(QStringLiteral("missing.csv"))},
        {"Folder", dir.path()},
        // A UTF-8 mark followed by bytes that are no UTF-8.
        {"UndecodableAfterMark", writeFile(dir, "\xef\xbb\xbf"
                                                "a;b\n\xff\xfe\xfd;c\n")},
    };
    for (const Broken &c : cases) {
        SCOPED_TRACE(c.name);
        CsvTable table;
        EXPECT_THROW(ReadCsvFile(c.path, table), platform::IoError);
        EXPECT_TRUE(table.empty());
    }
}

TEST(ReadCsvFile, AppendsAfterExistingRows)
{
    QTemporaryDir dir;
    CsvTable table{{"kept"}};
    ReadCsvFile(writeFile(dir, "a;b\n"), table);
    EXPECT_EQ(table, (CsvTable{{"kept"}, {"a", "b"}}));
}

} // namespace
