// What the build of the image file needs of the plant's compile object: its names and log, the
// load and the compile with their messages, and the image bytes.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace dbpush {

class ImagePlant
{
public:
    virtual ~ImagePlant() = default;

    virtual void closeDatabase() = 0;
    // The plant database and its image <plant>.bin (<plant>.iod with the header).
    virtual QString databasePath() const = 0;
    virtual QString imagePath(bool withHeader) const = 0;
    // Appends text to the compile log <plant>.log, which is open while the database is.
    virtual void writeLog(const QString &text) = 0;

    virtual void releaseTables() = 0;
    // True when the plant was loaded; false for a plant of another product or unreadable data.
    // Starts a new list of compile messages: the load's own land in messages, as complete lines.
    virtual bool loadPlant(QStringList &messages) = 0;
    // False when the compile stopped; every problem the compile found is appended to messages
    // (as complete lines), also when the result is true.
    virtual bool compile(QStringList &messages) = 0;
    // The compiled image without its CRC trailer.
    virtual std::vector<std::uint8_t> imageData(bool withHeader) = 0;
};

} // namespace dbpush
