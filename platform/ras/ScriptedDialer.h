// Test double of the dial-up interface: scripted results and states, every call recorded.
#pragma once

#include "platform/ras/Dialer.h"

#include <QStringList>

#include <map>

namespace platform::ras {

class ScriptedDialer : public Dialer
{
public:
    int dial(const QString &entry) override;
    int findConnection(const QString &entry) override;
    int hangUp() override;
    State state() const override { return m_state; }
    QString errorText(int code) const override;

    // Calls as "dial <entry>", "findConnection <entry>", "hangUp".
    const QStringList &calls() const { return m_calls; }

    // kSuccess by default; a successful dial brings the link up, a failed one changes nothing.
    void setDialResult(int code) { m_dialResult = code; }
    void setHangUpResult(int code) { m_hangUpResult = code; }
    // Whether findConnection() finds an active connection (it then reports Connected).
    void setActiveConnection(bool active) { m_activeConnection = active; }
    void setState(State state) { m_state = state; }
    void setErrorText(int code, const QString &text) { m_texts[code] = text; }

private:
    QStringList m_calls;
    int m_dialResult = kSuccess;
    int m_hangUpResult = kSuccess;
    bool m_activeConnection = false;
    State m_state = State::Disconnected;
    std::map<int, QString> m_texts;
};

} // namespace platform::ras
