// The installed test hook; one at a time, nested hooks restore the outer one.
#include "platform/ui/MessageBoxHook.h"

namespace platform::ui {

namespace {
MessageBoxHook *g_current = nullptr;
}

Answer defaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    }
    return Answer::Ok;
}

MessageBoxHook::MessageBoxHook() : MessageBoxHook(Responder{}) {}

MessageBoxHook::MessageBoxHook(Answer answer)
    : MessageBoxHook(Responder([answer](const ShownBox &) { return answer; }))
{}

MessageBoxHook::MessageBoxHook(Responder responder)
    : m_responder(std::move(responder)), m_previous(g_current)
{
    g_current = this;
}

MessageBoxHook::~MessageBoxHook()
{
    g_current = m_previous;
}

void MessageBoxHook::setAnswer(Answer answer)
{
    m_responder = [answer](const ShownBox &) { return answer; };
}

bool MessageBoxHook::intercept(const ShownBox &box, Answer &answer)
{
    MessageBoxHook *hook = g_current;
    if (!hook)
        return false;
    hook->m_boxes.push_back(box);
    answer = hook->m_responder ? hook->m_responder(box) : defaultAnswer(box.buttons);
    return true;
}

} // namespace platform::ui
