// The switches of plantforge's command line.
#pragma once

#include <QString>
#include <QStringList>

namespace plantforge {

struct CommandLine
{
    QString plantPath;         // -plant <path>: open that plant without login
    QString scdRepositoryPath; // -scdrep <path>: SCD archive for the unattended IED import

    // A switch takes the argument after it (later occurrences win); a switch in last place
    // and every other argument are ignored. Switches are case-sensitive.
    static CommandLine parse(const QStringList &arguments);
};

} // namespace plantforge
