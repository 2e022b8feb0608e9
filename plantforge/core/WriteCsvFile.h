// The CSV writer beside the reader: ';' between fields, CR LF line ends, Windows-1252 text.
#pragma once

#include <QString>
#include <QStringList>

namespace plantforge {

// `text` between double quotes, each '"' in it doubled, so that the reader in its
// CsvQuotes::Doubled mode gives the text back unchanged, ';' included.
QString CsvQuoted(const QString &text);

// Writes the lines (fields already joined) to `path`, replacing the file only once every line
// is written. A file that cannot be written throws platform::IoError and leaves the old one.
void WriteCsvFile(const QString &path, const QStringList &lines);

} // namespace plantforge
