// The card wiring workbook of a plant: one or two sheets per documented input or output card,
// listing the points wired to it channel by channel.
#pragma once

#include <functional>
#include <string>

namespace platform::db {
class Connection;
}

namespace plantforge {

class TXlsWorkbook;

// Called after each card with the cards done and their total; false stops the run.
using PlantDocProgress = std::function<bool(int done, int total)>;

// The workbook's path beside the plant: its last three characters replaced by "xls".
std::string PlantDocWorkbookPath(const std::string &plantPath);

// Fills `book` from the plant's equipment and its local points. Returns false when `progress`
// stopped it. Throws platform::Error for a database error or a channel position that is not a
// number.
bool BuildPlantDocWorkbook(platform::db::Connection &db, TXlsWorkbook &book,
                           const PlantDocProgress &progress);

} // namespace plantforge
