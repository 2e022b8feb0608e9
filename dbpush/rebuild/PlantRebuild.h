// Rebuilds a plant database, a fresh copy of the template, from a configuration image file: the
// read-back, then the address and dataset lookups, the plant-wide tables of the general block,
// the hardware of the cell records, then the image's sections step by step, as one transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

struct RebuildRun;

// When a section's restore runs. The lookups come before the general block and the cells; the
// later steps after them, in this order. Within a step, sections go in image order.
enum class RestoreStep {
    Lookups,     // address list and datasets: the point restores read them
    Points,      // point and automation tables: the boards take the points' treatments
    Boards,      // board blobs
    Expressions, // the equation program (the logics count its expressions) and SOE parameters
    Logics,      // the logic block and the IEC 61850 section
};

// The restore of one section of the section list; a section without a step comes back with
// another part of the image (its row says which).
struct SectionRestore
{
    const char *section = "";
    std::optional<RestoreStep> step;
    void (*restore)(RebuildRun &) = nullptr;
};

// One row per section of the section list.
std::span<const SectionRestore> SectionRestores();
const SectionRestore *FindSectionRestore(std::string_view section);

// Reads the image at imagePath and rebuilds db's tables from it: 0 when done, else the number
// of the message that names the failure (129 the file cannot be opened, 153 it is not a
// readable image, 169 the rebuild failed), with nothing written. Every reason is also handed to
// log, one line each. csvName goes into CSV_Name when it is not empty. An image whose RTU kind
// is not "VRNOVOLQ" moves its CPU card to slot 3, as the smaller rack has it. A board blob that
// cannot be restored whole (its card missing, a second card missing, an alarm point not found,
// the blob damaged) fails the rebuild with 169. After every 169, notRestored (when given) says
// why, one line each and at least one: what the plant would have lacked, or why the rebuild
// stopped and where (the text of a store's notice included; the notice is still shown).
// How the box names a point of the image by its number (empty: "point <number>"); Convert XML
// names a point by its document's ID, which the image does not hold.
using PointName = std::function<std::string(std::uint32_t number)>;

int RebuildPlantFromImage(platform::db::Connection &db, const std::string &imagePath,
                          const std::string &csvName,
                          const std::function<void(const std::string &)> &log,
                          std::vector<std::string> *notRestored = nullptr,
                          const PointName &pointName = {});

} // namespace dbpush
