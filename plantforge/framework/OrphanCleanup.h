// The two ordered lists of DELETE statements that remove what a removed card leaves behind.
#pragma once

#include "platform/db/Value.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace platform::db {
class Connection;
}

namespace plantforge {

// The position columns (OCCUPAZIONEPOSIZIONEPUNTI ids) of one detail table of local points.
struct PositionColumns
{
    const char *table;
    std::initializer_list<const char *> columns;
};

// One row per local detail table of the catalogue: the clean-up removes a detail row whose
// position went and a position no detail row takes.
std::span<const PositionColumns> LocalPositionColumns();

// What hangs on four-line serial cards, local points and their positions, fault-recorder rows
// and the IEC address list. Each statement sees the effect of the ones before it.
std::span<const char *const> OrphanCleanupSerialSql();
// What hangs on two-line Ethernet cards, IEC 61850 data and automation logics; run after the
// serial list.
std::span<const char *const> OrphanCleanupLanSql();

// Runs `statements` in order on `db`, inside the caller's transaction (the caller owns it).
void RunCleanupList(platform::db::Connection &db, std::span<const char *const> statements);
// The same for a list whose statements all take `params` (a removed device's address and line).
void RunCleanupList(platform::db::Connection &db, std::span<const std::string> statements,
                    const std::vector<platform::db::Value> &params);

// Both lists, serial first: what every card delete and the communications hub run.
void CleanupOrphanRows(platform::db::Connection &db);

} // namespace plantforge
