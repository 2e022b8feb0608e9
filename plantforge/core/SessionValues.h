// Process-wide values of the plantforge session that many editors read.
#pragma once

#include <QString>

#include <cstdint>

namespace plantforge {

// Number of control centres (A-F): the bound of every per-centre loop.
int CentreSlotCount();

// IEC 101/104 amendment (1 or 2) of the open plant; 2 before any plant was opened.
int CurrentProtocolVersion();

class SessionValues
{
public:
    static void setProtocolVersion(int version);

    // Bit n set when a 101 slave line is bound to centre n (n = 0..2).
    static std::uint16_t centreMask();
    static void setCentreMask(std::uint16_t mask);

    // "user" or "superuser" once logged in (or started with -plant).
    static QString currentUserName();
    static void setCurrentUserName(const QString &name);
    static bool isSuperuser();

    // SCD archive that the communications hub imports unattended; empty for none.
    static QString scdRepositoryPath();
    static void setScdRepositoryPath(const QString &path);

    // Absolute path of the CID template; set by Open and New.
    static QString cidTemplatePath();
    static void setCidTemplatePath(const QString &path);

    // Back to the values of a fresh start (for tests and library use).
    static void reset();
};

} // namespace plantforge
