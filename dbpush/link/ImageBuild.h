// The window's side of the one build of the image file (dbpush/driver): "Do&wnload db" and
// "Create binary &Db file" run the build through it, and it shows what the build gives: the CRC
// box before the file is written, the lines in the log view, the refusal's error box.
#pragma once

#include "dbpush/driver/BuildDriver.h"

#include <QString>

#include <functional>

class QWidget;

namespace dbpush {

class PlantCompiler;

// Builds the image file of the open plant (BuildImage). Each line of the run goes to showLine
// (the log view); a refused run shows its message box and has closed the plant database; a good
// one leaves it open and loaded.
ImageBuildResult BuildImageFile(PlantCompiler &db, QWidget *parent, bool withHeader,
                                const std::function<void(const QString &)> &showLine);

} // namespace dbpush
