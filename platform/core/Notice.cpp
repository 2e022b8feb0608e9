// The installed notice edge: one at a time, nested edges restore the outer one.
#include "platform/core/Notice.h"

#include <cstdio>
#include <string>

namespace platform {

namespace {

NoticeEdge *g_edge = nullptr;

bool showWithoutEdge(const Notice &notice)
{
    std::string text = notice.text;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    std::fprintf(stderr, "%s%s%s\n", notice.caption.c_str(), notice.caption.empty() ? "" : ": ",
                 text.c_str());
    return false;
}

} // namespace

NoticeEdge::NoticeEdge(Show show) : m_show(std::move(show)), m_previous(g_edge)
{
    g_edge = this;
}

NoticeEdge::~NoticeEdge()
{
    g_edge = m_previous;
}

bool NoticeEdge::passOn(const Notice &notice) const
{
    if (m_previous && m_previous->m_show)
        return m_previous->m_show(notice);
    return showWithoutEdge(notice);
}

bool notify(const Notice &notice)
{
    if (g_edge && g_edge->m_show)
        return g_edge->m_show(notice);
    return showWithoutEdge(notice);
}

} // namespace platform
