// Dial-up on Linux: no phonebook entries exist, so nothing is ever connected.
#include "platform/ras/LinuxDialer.h"

namespace platform::ras {

int LinuxDialer::dial(const QString &entry)
{
    m_entry = entry;
    return kEntryNotFound;
}

int LinuxDialer::findConnection(const QString &entry)
{
    m_entry = entry;
    return kNoActiveConnection;
}

int LinuxDialer::hangUp()
{
    return kSuccess;
}

State LinuxDialer::state() const
{
    return State::Disconnected;
}

QString LinuxDialer::errorText(int code) const
{
    const QString entry = m_entry.isEmpty() ? QStringLiteral("(none)") : m_entry;
    switch (code) {
    case kSuccess:
        return QStringLiteral("The operation completed successfully.");
    case kEntryNotFound:
        return QStringLiteral("No dial-up entry \"%1\" is configured on this computer: dial-up "
                              "links are not available here. Use an Ethernet link to the RTU.")
            .arg(entry);
    case kNoActiveConnection:
        return QStringLiteral("There is no active dial-up connection of the entry \"%1\".")
            .arg(entry);
    default:
        return QString::fromLatin1(kUndefinedError);
    }
}

} // namespace platform::ras
