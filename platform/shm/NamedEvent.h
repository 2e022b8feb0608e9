// A named event between processes: set by one side, waited for by the other.
#pragma once

#include <QString>

#include <memory>

class QSystemSemaphore;

namespace platform::shm {

// Auto-reset: a wait takes the event and clears it. Setting an event that is already set
// counts twice, unlike a Windows event; nothing here sets one twice.
class NamedEvent
{
public:
    // Creates the event, or resets an existing one of that name to the given state.
    NamedEvent(const QString &name, bool initiallySet);
    ~NamedEvent();
    NamedEvent(const NamedEvent &) = delete;
    NamedEvent &operator=(const NamedEvent &) = delete;

    bool isValid() const;
    QString errorString() const;
    bool set();
    // Blocks until the event is set.
    bool wait();

private:
    std::unique_ptr<QSystemSemaphore> m_semaphore;
};

} // namespace platform::shm
