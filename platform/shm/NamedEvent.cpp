// Named events over QSystemSemaphore.
#include "platform/shm/NamedEvent.h"

#include <QSystemSemaphore>

namespace platform::shm {

NamedEvent::NamedEvent(const QString &name, bool initiallySet)
    : m_semaphore(
        std::make_unique<QSystemSemaphore>(name, initiallySet ? 1 : 0, QSystemSemaphore::Create))
{}

NamedEvent::~NamedEvent() = default;

bool NamedEvent::isValid() const
{
    return m_semaphore->error() == QSystemSemaphore::NoError;
}

QString NamedEvent::errorString() const
{
    return m_semaphore->errorString();
}

bool NamedEvent::set()
{
    return m_semaphore->release();
}

bool NamedEvent::wait()
{
    return m_semaphore->acquire();
}

} // namespace platform::shm
