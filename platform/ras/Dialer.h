// The dial-up link to the RTU: dial a phonebook entry, find and hang up its connection.
#pragma once

#include <QString>

namespace platform::ras {

enum class State { Disconnected, Connected };

// Result codes in the numbering the dial-up service uses; 0 is success.
inline constexpr int kSuccess = 0;
inline constexpr int kPortAlreadyOpen = 602;    // callers accept it and go on
inline constexpr int kEntryNotFound = 623;      // no such phonebook entry
inline constexpr int kNoActiveConnection = 627; // findConnection found none of the entry

class Dialer
{
public:
    virtual ~Dialer() = default;
    // Dials synchronously; kSuccess when the link is up.
    virtual int dial(const QString &entry) = 0;
    // Adopts an active connection of the entry, so that hangUp() ends it too.
    virtual int findConnection(const QString &entry) = 0;
    // kSuccess also when there was nothing to hang up.
    virtual int hangUp() = 0;
    virtual State state() const = 0;
    // A text for the user for any code dial(), findConnection() or hangUp() returned.
    virtual QString errorText(int code) const = 0;
};

// What errorText() says for a code it has no text for.
inline const char *const kUndefinedError = "Undefined Ras Error.";

} // namespace platform::ras
