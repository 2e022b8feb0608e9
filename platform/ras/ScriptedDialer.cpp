// Scripted dial-up double.
#include "platform/ras/ScriptedDialer.h"

namespace platform::ras {

int ScriptedDialer::dial(const QString &entry)
{
    m_calls << QStringLiteral("dial ") + entry;
    if (m_dialResult == kSuccess)
        m_state = State::Connected;
    return m_dialResult;
}

int ScriptedDialer::findConnection(const QString &entry)
{
    m_calls << QStringLiteral("findConnection ") + entry;
    if (!m_activeConnection)
        return kNoActiveConnection;
    m_state = State::Connected;
    return kSuccess;
}

int ScriptedDialer::hangUp()
{
    m_calls << QStringLiteral("hangUp");
    // As with the real service, the connection is forgotten even when hanging up fails.
    m_state = State::Disconnected;
    m_activeConnection = false;
    return m_hangUpResult;
}

QString ScriptedDialer::errorText(int code) const
{
    const auto it = m_texts.find(code);
    return it != m_texts.end() ? it->second : QString::fromLatin1(kUndefinedError);
}

} // namespace platform::ras
