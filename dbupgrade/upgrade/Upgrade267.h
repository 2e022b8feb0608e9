// The step from 267: three control centres become six, per-centre treatments move into the IEC
// address list, and the 64 load-shedding points are created.
#pragma once

#include "dbupgrade/upgrade/SchemaEditing.h"

namespace dbupgrade {

class UpgradeLog;

// The checks that can refuse the step; each logs every case it finds.
bool CheckCentrePorts(platform::db::Connection &plant, UpgradeLog &log);
bool CheckReservedIndexes(platform::db::Connection &plant, UpgradeLog &log);

// Checks, then the schema phase and the three data phases. False when a check refused: then
// nothing has been changed. The caller writes the version and holds the transaction.
bool Upgrade267(Databases &db, UpgradeLog &log);

void TransferCentreTreatments(platform::db::Connection &plant, UpgradeLog &log);
void AddCentresDToF(platform::db::Connection &plant);
void AddLoadSheddingPoints(platform::db::Connection &plant);

} // namespace dbupgrade
