// What a library below the window has to tell the user. The library says what; the program's
// edge says how: a GUI program shows a message box (platform/ui installs that edge), and without
// an edge the notice is one line on stderr and a question is answered No.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class NoticeKind { Plain, Warning, Question };

struct Notice
{
    NoticeKind kind = NoticeKind::Plain;
    // Empty: the program's own name.
    std::string caption;
    std::string text;
};

// Shows the notice at the installed edge; true when a question was answered Yes.
bool notify(const Notice &notice);

// RAII: installs an edge for its lifetime and restores the one before it.
class NoticeEdge
{
public:
    using Show = std::function<bool(const Notice &)>;
    explicit NoticeEdge(Show show);
    ~NoticeEdge();
    NoticeEdge(const NoticeEdge &) = delete;
    NoticeEdge &operator=(const NoticeEdge &) = delete;

    // Shows the notice where it would go without this edge: an edge that only listens passes
    // every notice on.
    bool passOn(const Notice &notice) const;

private:
    friend bool notify(const Notice &notice);
    Show m_show;
    NoticeEdge *m_previous;
};

} // namespace platform
