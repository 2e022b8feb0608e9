// Rebuilds a plant database, a fresh copy of the template, from a configuration image file: the
// read-back, then the plant-wide tables, the hardware, the point tables, the board
// configurations and the automation, in that order, as one transaction.
#pragma once

#include <functional>
#include <string>

namespace platform::db {
class Connection;
}

namespace dbpush {

// Reads the image at imagePath and rebuilds db's tables from it: 0 when done, else the number
// of the message that names the failure (129 the file cannot be opened, 153 it is not a
// readable image, 169 the rebuild failed), with nothing written. Every reason is also handed to
// log, one line each. csvName goes into CSV_Name when it is not empty. An image whose RTU kind
// is not "VRNOVOLQ" moves its CPU card to slot 3, as the smaller rack has it.
int RebuildPlantFromImage(platform::db::Connection &db, const std::string &imagePath,
                          const std::string &csvName,
                          const std::function<void(const std::string &)> &log);

} // namespace dbpush
