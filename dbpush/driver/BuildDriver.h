// The one build of the image file, without a window: load, compile, messages, image data, file
// and CRC, each step in the compile log. "Do&wnload db", "Create binary &Db file" and every whole
// build of a test run it; the window shows what it gives.
#pragma once

#include "dbpush/driver/ImagePlant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace dbpush {

struct ImageBuildResult
{
    bool ok = false;
    // The CRC-16 of the image data (the trailer holds it low byte first).
    std::uint16_t crc = 0;
    QString imagePath;
    // Every problem the load and the compile found, each a whole line.
    QStringList messages;
    // The lines for the log view, in order: the messages, then the reason of a failed image
    // write. Each is in the compile log already.
    QStringList lines;
    // A refused run: the number of the message that says why (133 the plant was not loaded,
    // 155 the compile found problems, 129 the image file cannot be created, 130 not written,
    // 136 no CRC); 0 for a good run.
    int refusal = 0;
};

// Builds the image file of the open plant; any message refuses the run. beforeCrcCommit gets the
// CRC once it is known, before the file is written (the window's CRC box). A refused run has
// closed the plant database and written no file; a good one leaves the plant open and loaded.
ImageBuildResult BuildImage(ImagePlant &plant, bool withHeader,
                            const std::function<void(std::uint16_t)> &beforeCrcCommit = {});

} // namespace dbpush
