// Named shared memory over QSharedMemory.
#include "platform/shm/SharedBlock.h"

#include <QSharedMemory>

#include <cstring>
#include <limits>

namespace platform::shm {

SharedBlock::SharedBlock(const QString &name) : m_memory(std::make_unique<QSharedMemory>(name)) {}

SharedBlock::~SharedBlock() = default;

SharedBlock::CreateResult SharedBlock::create(std::size_t size)
{
    if (size == 0 || size > std::size_t(std::numeric_limits<qsizetype>::max()))
        return CreateResult::Failed;
    if (!m_memory->create(qsizetype(size))) {
        return m_memory->error() == QSharedMemory::AlreadyExists ? CreateResult::AlreadyExists
                                                                 : CreateResult::Failed;
    }
    std::memset(m_memory->data(), 0, size);
    return CreateResult::Created;
}

bool SharedBlock::attach()
{
    return m_memory->attach();
}

bool SharedBlock::isAttached() const
{
    return m_memory->isAttached();
}

std::span<std::uint8_t> SharedBlock::bytes()
{
    if (!m_memory->isAttached())
        return {};
    return {static_cast<std::uint8_t *>(m_memory->data()), std::size_t(m_memory->size())};
}

QString SharedBlock::errorString() const
{
    return m_memory->errorString();
}

} // namespace platform::shm
