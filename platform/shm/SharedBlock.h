// A named block of memory shared between processes.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class QSharedMemory;

namespace platform::shm {

// The block lives while any process has it attached; the destructor detaches.
class SharedBlock
{
public:
    enum class CreateResult { Created, AlreadyExists, Failed };

    explicit SharedBlock(const QString &name);
    ~SharedBlock();
    SharedBlock(const SharedBlock &) = delete;
    SharedBlock &operator=(const SharedBlock &) = delete;

    // A new block of size bytes, all zero, attached read/write. An existing block of that name
    // is left alone and not attached.
    CreateResult create(std::size_t size);
    // Attaches to a block another object or process created.
    bool attach();

    bool isAttached() const;
    // Empty while not attached.
    std::span<std::uint8_t> bytes();
    QString errorString() const;

private:
    std::unique_ptr<QSharedMemory> m_memory;
};

} // namespace platform::shm
