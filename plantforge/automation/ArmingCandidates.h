// The points an arming row may name, read once when the arming editor or its summary opens.
#pragma once

#include "plantforge/automation/AutomationPoints.h"

#include <QMap>
#include <QSet>

namespace platform::db {
class Connection;
}

namespace plantforge {

struct ArmingCandidates
{
    AutomationPoints states;           // automation single points
    QSet<long long> timeTaggedStates;  // the time-tagged among them
    AutomationPoints bitstrings;       // automation bitstring outputs
    AutomationPoints loads;            // card commands, logical loads' open commands, the rest
    AutomationPoints releases;         // card commands and automation commands of no load
    AutomationPoints logicalReleases;  // descriptions of the logical loads' release commands
    QMap<QString, QString> logicalLoad; // open command as stored -> its release command

    static ArmingCandidates read(platform::db::Connection &db);
    // Only the bitstrings and the loads wired to cards or behind a logical load, as the
    // summary describes them.
    static ArmingCandidates readForSummary(platform::db::Connection &db);
};

} // namespace plantforge
