// Reads a CSV file into rows of fields.
#include "plantforge/core/ReadCsvFile.h"

#include "platform/core/Error.h"
#include "platform/text/Text.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

namespace plantforge {

namespace {

// A byte-order mark chooses the encoding; without one the file is Windows-1252 text.
QString decode(const QByteArray &bytes, const QString &path)
{
    const auto bom = QStringConverter::encodingForData(bytes);
    if (!bom) {
        return QString::fromStdString(
            platform::text::cp1252ToUtf8(std::string_view(bytes.constData(), bytes.size())));
    }
    QStringDecoder decoder(*bom, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw platform::IoError("cannot decode " + path.toStdString());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QStringList splitLine(const QString &line, CsvQuotes quotes)
{
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"' && quoted && quotes == CsvQuotes::Doubled && i + 1 < line.size() &&
            line[i + 1] == u'"') {
            field.append(c);
            ++i;
        } else if (c == u'"')
            quoted = !quoted;
        else if (c == u';' && !quoted) {
            row.append(field);
            field.clear();
        } else
            field.append(c);
    }
    row.append(field);
    return row;
}

} // namespace

CsvTable splitCsvText(const QString &text, CsvQuotes quotes)
{
    CsvTable rows;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start <= n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (end == n && start == n)
            break;
        const QString line = text.mid(start, end - start);
        if (!line.isEmpty())
            rows.push_back(splitLine(line, quotes));
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return rows;
}

bool ReadCsvFile(const QString &path, CsvTable &result, CsvQuotes quotes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::IoError("cannot open " + path.toStdString() + ": " +
                                file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw platform::IoError("cannot read " + path.toStdString() + ": " +
                                file.errorString().toStdString());
    CsvTable rows = splitCsvText(decode(bytes, path), quotes);
    result.insert(result.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    return true;
}

} // namespace plantforge
