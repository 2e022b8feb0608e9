// The CSV reader of the importers: ';' separates fields, '"' toggles quoting.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace plantforge {

using CsvTable = std::vector<QStringList>;

// How a double quote inside a quoted field reads.
enum class CsvQuotes {
    Toggle,  // every '"' switches quoting and is dropped ("x""y" reads xy)
    Doubled, // a doubled '"' inside quotes is one quote ("x""y" reads x"y), as the writer
             // of WriteCsvFile.h escapes it
};

// Appends one row per non-empty line of `path` to `result`. A file that cannot be read or
// decoded throws platform::IoError and appends nothing. Always returns true otherwise.
bool ReadCsvFile(const QString &path, CsvTable &result, CsvQuotes quotes = CsvQuotes::Toggle);

// The splitting rule on text already decoded (one row per non-empty line).
CsvTable splitCsvText(const QString &text, CsvQuotes quotes = CsvQuotes::Toggle);

} // namespace plantforge
