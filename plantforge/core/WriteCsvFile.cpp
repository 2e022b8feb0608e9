// Writes CSV files whole, through a temporary file beside the target.
#include "plantforge/core/WriteCsvFile.h"

#include "platform/core/Error.h"
#include "platform/text/Text.h"

#include <QSaveFile>

namespace plantforge {

QString CsvQuoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

void WriteCsvFile(const QString &path, const QStringList &lines)
{
    std::string bytes;
    for (const QString &line : lines)
        bytes += platform::text::utf8ToCp1252(line.toStdString()) + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit())
        throw platform::IoError("cannot write " + path.toStdString() + ": " +
                                file.errorString().toStdString());
}

} // namespace plantforge
