#include "dbpush/driver/BuildDriver.h"

#include "dbpush/driver/ImageFileWriter.h"
#include "platform/bytes/ByteOrder.h"
#include "platform/core/Error.h"

#include <QDateTime>
#include <QLocale>

#include <vector>

namespace dbpush {

namespace {

constexpr std::size_t kImageHeaderLength = 256;

QString wholeLine(QString line)
{
    if (!line.endsWith(u'\n'))
        line += u'\n';
    return line;
}

struct Steps
{
    ImagePlant &db;
    const std::function<void(std::uint16_t)> &beforeCrcCommit;
    ImageBuildResult result;

    // A line for the engineer: for the log view and in the compile log.
    void tell(const QString &text)
    {
        const QString line = wholeLine(text);
        result.lines << line;
        db.writeLog(line);
    }

    ImageBuildResult refuse(int message, const QString &logLine)
    {
        db.writeLog(logLine);
        db.closeDatabase();
        result.ok = false;
        result.refusal = message;
        return result;
    }

    void takeMessages(const QStringList &messages)
    {
        for (const QString &m : messages) {
            result.messages << wholeLine(m);
            tell(m);
        }
    }

    ImageBuildResult run(bool withHeader)
    {
        db.releaseTables();
        bool loaded = false;
        QStringList messages;
        try {
            loaded = db.loadPlant(messages);
        } catch (const platform::Error &e) {
            messages << QString::fromStdString(e.what());
        }
        if (!loaded) {
            takeMessages(messages);
            return refuse(
                133,
                QStringLiteral("Invalid configuration database = %1\n").arg(db.databasePath()));
        }
        const QLocale c = QLocale::c();
        db.writeLog(c.toString(QDateTime::currentDateTime(),
                               QStringLiteral("HH:mm:ss dddd, MMMM dd, yyyy")) +
                    u'\n');
        db.writeLog(QStringLiteral("Loaded configuration database = %1\n").arg(db.databasePath()));

        bool compiled = false;
        try {
            compiled = db.compile(messages);
        } catch (const platform::Error &e) {
            // A database the compiler cannot read stops the build like a failed compile.
            messages << QString::fromStdString(e.what());
        }
        // The load's messages count as much as the compile's.
        takeMessages(messages);
        if (!compiled || !messages.isEmpty())
            return refuse(155, QStringLiteral("Compilation Error\n"));
        db.writeLog(QStringLiteral("Compilation Ok\n"));

        const QString image = db.imagePath(withHeader);
        result.imagePath = image;
        const QString writeError =
            QStringLiteral("Error writing data into binary configuration database file= %1\n")
                .arg(image);
        std::vector<std::uint8_t> data;
        try {
            data = db.imageData(withHeader);
        } catch (const platform::Error &e) {
            tell(QString::fromStdString(e.what()));
            return refuse(130, writeError);
        }
        std::uint16_t crc = 0;
        const ImageFileWriter::Failure written = ImageFileWriter::write(
            image, data, withHeader ? kImageHeaderLength : 0, beforeCrcCommit, &crc);
        switch (written) {
        case ImageFileWriter::Failure::None:
            break;
        case ImageFileWriter::Failure::Create:
            return refuse(129,
                          QStringLiteral("Error creating binary configuration database file= %1\n")
                              .arg(image));
        case ImageFileWriter::Failure::Write:
            return refuse(130, writeError);
        case ImageFileWriter::Failure::Crc:
            return refuse(136, QStringLiteral("Error calculating CRC\n"));
        }
        // The trailer's two bytes in file order, read as one number.
        const std::uint16_t swapped = platform::swapBytes(crc);
        db.writeLog(QStringLiteral("CRC = %1\n").arg(QString::number(swapped, 16)));
        result.ok = true;
        result.crc = crc;
        return result;
    }
};

} // namespace

ImageBuildResult BuildImage(ImagePlant &plant, bool withHeader,
                            const std::function<void(std::uint16_t)> &beforeCrcCommit)
{
    Steps steps{plant, beforeCrcCommit, {}};
    return steps.run(withHeader);
}

} // namespace dbpush
