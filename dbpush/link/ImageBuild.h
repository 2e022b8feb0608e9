// The one build of the image file that "Do&wnload db", "Create binary &Db file" and every test of
// a whole build run: load, compile, messages, image data, file and CRC, each step in the compile
// log.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace dbpush {

class PlantCompiler;

struct ImageBuildResult
{
    bool ok = false;
    // The CRC-16 of the image data (the trailer holds it low byte first).
    std::uint16_t crc = 0;
    QString imagePath;
    // Every problem the load and the compile found, each a whole line.
    QStringList messages;
};

// Builds the image file of the open plant. Each compile message, and the reason of a failed
// step, goes to showLine (the log view) and to the compile log; any message refuses the run.
// A refused run has shown its message box and closed the plant database; a good one leaves it
// open and loaded.
ImageBuildResult BuildImageFile(PlantCompiler &db, QWidget *parent, bool withHeader,
                                const std::function<void(const QString &)> &showLine);

} // namespace dbpush
