// The upgrade driver and the version record.
#include "dbupgrade/upgrade/UpgradeDriver.h"

#include "dbupgrade/upgrade/MigrationSteps.h"
#include "dbupgrade/upgrade/TemplateComparison.h"
#include "dbupgrade/upgrade/Upgrade267.h"
#include "dbupgrade/upgrade/UpgradeLog.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace dbupgrade {

using platform::db::Connection;

namespace {

bool inChain(int version)
{
    return version >= kFirstVersion && version <= kCurrentVersion;
}

// One step in one transaction: a step that fails leaves the plant at its starting version, and
// the next run enters the chain there again.
bool runStep(Databases &db, UpgradeLog &log, int from)
{
    platform::db::Transaction transaction(db.plant);
    if (from == 267) {
        if (!Upgrade267(db, log))
            return false;
    } else {
        RunStepRows(db, StepRows(from));
    }
    WriteDbVersion(db.plant, from + 1);
    transaction.commit();
    return true;
}

} // namespace

std::string BackupPath(const std::string &plant)
{
    return plant + ".bak";
}

std::string LogPath(const std::string &plant)
{
    return plant + ".log";
}

namespace {

UpgradeResult upgrade(const std::string &templatePath, const std::string &plantPath,
                      UpgradeLog &log)
{
    Connection plant = Connection::open(plantPath);
    // Nothing is changed before the copy is known to be complete.
    plant.backupTo(BackupPath(plantPath));

    const int version = ReadDbVersion(plant);
    if (!inChain(version)) {
        log.write("Schema version " + std::to_string(version) +
                  " is not supported, nothing done.\n");
        return UpgradeResult::NotUpdated;
    }
    Connection tmpl = Connection::open(templatePath);
    Databases db{tmpl, plant};
    for (int from = version; from < kCurrentVersion; ++from) {
        if (!runStep(db, log, from))
            return UpgradeResult::NotUpdated;
    }
    {
        platform::db::Transaction transaction(plant);
        CopyTemplateQueryDefs(db);
        AlignWithTemplate(db);
        transaction.commit();
    }
    return CompareWithTemplate(db, log) ? UpgradeResult::Updated : UpgradeResult::Differences;
}

} // namespace

UpgradeResult UpgradePlant(const std::string &templatePath, const std::string &plantPath)
{
    UpgradeLog log(LogPath(plantPath));
    try {
        return upgrade(templatePath, plantPath, log);
    } catch (const platform::Error &e) {
        // The silent run has no other report than the log.
        log.write(std::string("Upgrade failed: ") + e.what() + "\n");
        throw;
    }
}

int ReadDbVersion(Connection &plant)
{
    if (!plant.hasTable("CNFRTU_DB_VERS"))
        return kFirstVersion;
    const bool hasBuild = plant.hasColumn("CNFRTU_DB_VERS", "BUILD");
    platform::db::Statement row =
        plant.prepare(hasBuild ? "SELECT MAJ, MIN, BUILD FROM CNFRTU_DB_VERS ORDER BY rowid LIMIT 1"
                               : "SELECT MAJ, MIN FROM CNFRTU_DB_VERS ORDER BY rowid LIMIT 1");
    if (!row.step())
        throw platform::DbError("the version record CNFRTU_DB_VERS has no row");
    const long long major = row.column(0).toInt();
    const long long minor = row.column(1).toInt();
    const int plain = static_cast<int>((major * 256 + minor) & 0xFFFF);
    if (inChain(plain) || !hasBuild || row.column(2).isNull())
        return plain;
    const int withBuild =
        static_cast<int>((major * 256 + minor * 16 + row.column(2).toInt()) & 0xFFFF);
    return inChain(withBuild) ? withBuild : plain;
}

void WriteDbVersion(Connection &plant, int version)
{
    const long long major = (version >> 8) & 0xFF;
    const long long minor = version & 0xFF;
    const bool hasBuild = plant.hasColumn("CNFRTU_DB_VERS", "BUILD");
    const platform::db::Value first =
        plant.scalar("SELECT rowid FROM CNFRTU_DB_VERS ORDER BY rowid LIMIT 1");
    if (first.isNull()) {
        plant.execute(hasBuild ? "INSERT INTO CNFRTU_DB_VERS (MAJ, MIN, BUILD) VALUES (?, ?, 0)"
                               : "INSERT INTO CNFRTU_DB_VERS (MAJ, MIN) VALUES (?, ?)",
                      {major, minor});
    } else {
        plant.execute(hasBuild ? "UPDATE CNFRTU_DB_VERS SET MAJ = ?, MIN = ?, BUILD = 0 "
                                 "WHERE rowid = ?"
                               : "UPDATE CNFRTU_DB_VERS SET MAJ = ?, MIN = ? WHERE rowid = ?",
                      {major, minor, first});
    }
}

} // namespace dbupgrade
