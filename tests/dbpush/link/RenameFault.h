// A folder that changes under a command: before the nth rename onto a path, an action runs, as
// another program could act between two moves of the command. Every rename of the process goes
// on to the C library's own.
#pragma once

#include <functional>
#include <string>

namespace linktest {

// Armed for its lifetime; several may be armed at once, each for its own path.
class BeforeRename
{
public:
    BeforeRename(std::string onto, int nth, std::function<void()> action);
    ~BeforeRename();
    BeforeRename(const BeforeRename &) = delete;
    BeforeRename &operator=(const BeforeRename &) = delete;

    // The renames onto the path since it was armed.
    int seen() const { return m_seen; }

private:
    friend void renameCalled(const char *to);
    std::string m_onto;
    int m_nth;
    std::function<void()> m_action;
    int m_seen = 0;
};

} // namespace linktest
