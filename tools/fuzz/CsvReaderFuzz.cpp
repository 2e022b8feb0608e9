// The CSV reader on arbitrary file contents: a row per non-empty line, or IoError for a file
// that cannot be decoded, and nothing appended then.
#include "FuzzSupport.h"

#include "plantforge/core/ReadCsvFile.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::application();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.csv"));
    {
        QFile f(path);
        fuzz::require(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    plantforge::CsvTable rows = {QStringList{QStringLiteral("kept")}};
    try {
        fuzz::require(plantforge::ReadCsvFile(path, rows), "the reader returns true");
        for (std::size_t i = 1; i < rows.size(); ++i)
            fuzz::require(!rows[i].isEmpty(), "every row has a field");
    } catch (const platform::IoError &) {
        fuzz::require(rows.size() == 1, "a refused file appends nothing");
    }
    return 0;
}
