#include "dbpush/imagefile/ImageBuild.h"

#include "dbpush/compiler/CRtuConfDb.h"
#include "dbpush/imagefile/ImageFile.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdio>
#include <ctime>

namespace dbpush {
namespace {

const QString kCaption = QStringLiteral("dbpush");

std::string hex(unsigned v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", v);
    return text;
}

std::string now()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[80];
    std::strftime(text, sizeof text, "%H:%M:%S %A, %B %d, %Y\n", &local);
    return text;
}

ImageBuildResult refuse(CRtuConfDb &db, const char *message, const std::string &logLine)
{
    platform::ui::errorBox(nullptr, kCaption, QString::fromUtf8(message));
    db.writeLog(logLine);
    db.CloseDatabase();
    db.SetCommandState(0);
    return {};
}

} // namespace

namespace {
ImageBuildResult BuildImageFileSteps(CRtuConfDb &db, bool withHeader);
}

ImageBuildResult BuildImageFile(CRtuConfDb &db, bool withHeader)
{
    try {
        return BuildImageFileSteps(db, withHeader);
    } catch (const platform::DbError &e) {
        // A plant the compiler cannot read (a missing table or column) is a failed compile.
        db.writeLog(e.message() + "\n");
        return refuse(db, "Error building binary database", "Compilation Error\n");
    }
}

namespace {

ImageBuildResult BuildImageFileSteps(CRtuConfDb &db, bool withHeader)
{
    db.CompileMessageList().clear();
    db.ReleaseTables();
    if (db.LoadPlant() != 1)
        return refuse(db, "Error loading Configuration Database ",
                      "Invalid configuration database = " + db.databasePath() + "\n");
    db.writeLog(now());
    db.writeLog("Loaded configuration database = " + db.databasePath() + "\n");

    const bool compiled = db.Compile();
    // Every problem goes to the log, also those of a compile that stopped early.
    for (const std::string &line : db.CompileMessageList().lines())
        db.writeLog(line.ends_with('\n') ? line : line + "\n");
    if (!compiled || !db.CompileMessageList().empty())
        return refuse(db, "Error building binary database", "Compilation Error\n");
    db.writeLog("Compilation Ok\n");

    const std::string path = withHeader ? db.headerImagePath() : db.imagePath();
    ImageBuildResult result;
    try {
        const std::vector<std::uint8_t> image = db.WriteImage(withHeader);
        ImageFile::Write(path, image, withHeader ? 256 : 0, db.crc(), [](std::uint16_t crc) {
            platform::ui::infoBox(
                nullptr, kCaption,
                QStringLiteral("Binary database CRC: %1").arg(QString::fromStdString(hex(crc))));
        });
    } catch (const platform::CheckFailed &e) {
        return refuse(db, e.what(),
                      "Error writing data into binary configuration database file= " + path + "\n");
    } catch (const platform::IoError &e) {
        db.writeLog(std::string(e.what()) + "\n");
        return refuse(db, "Error calculating crc", "Error calculating CRC\n");
    }
    const std::uint16_t crc = db.crc().GetValue();
    // The log shows the trailer bytes in file order read as one number.
    platform::ByteWriter trailer;
    trailer.u16le(crc);
    platform::ByteReader fileOrder(trailer.data());
    db.writeLog("CRC = " + hex(fileOrder.u16be("CRC trailer")) + "\n");
    result.ok = true;
    result.crc = crc;
    result.imagePath = path;
    return result;
}

} // namespace

} // namespace dbpush
