// The CSV reader of the importers: ';' separates fields, '"' toggles quoting.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace plantforge {

using CsvTable = std::vector<QStringList>;

// Appends one row per non-empty line of `path` to `result`. A file that cannot be read or
// decoded throws platform::IoError and appends nothing. Always returns true otherwise.
bool ReadCsvFile(const QString &path, CsvTable &result);

// The splitting rule on text already decoded (one row per non-empty line).
CsvTable splitCsvText(const QString &text);

} // namespace plantforge
