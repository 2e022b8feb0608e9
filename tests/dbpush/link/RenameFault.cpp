// The process's rename, seen first by the armed BeforeRename hooks. Defined in the test program,
// it takes the place of the C library's for every library the program loads.
#include "RenameFault.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace linktest {

namespace {
std::vector<BeforeRename *> g_armed;
}

BeforeRename::BeforeRename(std::string onto, int nth, std::function<void()> action)
    : m_onto(std::move(onto)), m_nth(nth), m_action(std::move(action))
{
    g_armed.push_back(this);
}

BeforeRename::~BeforeRename()
{
    g_armed.erase(std::remove(g_armed.begin(), g_armed.end(), this), g_armed.end());
}

void renameCalled(const char *to)
{
    for (BeforeRename *hook : g_armed)
        if (to && hook->m_onto == to && ++hook->m_seen == hook->m_nth && hook->m_action)
            hook->m_action();
}

} // namespace linktest

extern "C" int rename(const char *from, const char *to) noexcept
{
    using Rename = int (*)(const char *, const char *);
    static const Rename library = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    linktest::renameCalled(to);
    return library(from, to);
}
