// One upgrade run: backup, log, version, the chain of migration steps, then the template's
// queries, defaults, indexes and triggers and the comparison.
#pragma once

#include <string>

namespace platform::db {
class Connection;
}

namespace dbupgrade {

// The result of a run; also the silent run's exit code.
enum class UpgradeResult {
    Updated = 0,     // at the current version and equal to the template
    Differences = 1, // at the current version; what still differs is in the log
    NotUpdated = 2,  // refused (version outside the chain, or step 267's checks); see the log
};

constexpr int kFirstVersion = 260;
constexpr int kCurrentVersion = 268;

// The file names of a run: plant path + ".bak" and + ".log".
std::string BackupPath(const std::string &plant);
std::string LogPath(const std::string &plant);

// Upgrades the plant against the template. A database or file failure (the plant cannot be
// opened, the backup or the log cannot be written, a step fails) throws platform::Error; a
// failing step leaves the plant at the version of the last completed step.
UpgradeResult UpgradePlant(const std::string &templatePath, const std::string &plantPath);

// The schema version of CNFRTU_DB_VERS: MAJ x 256 + MIN; a record that reads outside the chain
// so but has BUILD reads MAJ x 256 + MIN x 16 + BUILD when that is inside it. 260 without the
// table; DbError when the table has no row.
int ReadDbVersion(platform::db::Connection &plant);
// Writes MAJ = version >> 8 and MIN = version & 0xFF, and BUILD = 0 where the field exists, so
// the record reads back as version whichever form it had; adds the row to an empty table.
void WriteDbVersion(platform::db::Connection &plant, int version);

} // namespace dbupgrade
