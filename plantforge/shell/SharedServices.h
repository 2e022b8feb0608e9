// The named shared block UVars with its two events, and the serial port probe.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::shm {
class NamedEvent;
class SharedBlock;
} // namespace platform::shm

namespace plantforge {

class SharedServices
{
public:
    static constexpr std::size_t kBlockSize = 4796;
    static constexpr int kPorts = 8;

    // `portDevice` gives the device of port n (1..8); by default /dev/ttyS<n-1>.
    explicit SharedServices(QString name, std::function<QString(int)> portDevice = {});
    ~SharedServices();
    SharedServices(const SharedServices &) = delete;
    SharedServices &operator=(const SharedServices &) = delete;

    // Creates the block, the log path field and the two events: 1 on success, -2 on failure
    // (a block of that name that already exists fails without a message).
    int Init_Swb(const QString &logPath, int threshold, int secondValue);
    // Init_Swb, then the port probe when it succeeded.
    int StartSharedServices(const QString &logPath, int threshold, int secondValue);
    // Fills the eight port flags: 0 only for a device that does not exist.
    void ProbeComPorts();

    const std::array<std::uint8_t, kPorts> &portFlags() const { return m_portFlags; }
    // The block's bytes as laid out now (empty while no block is attached).
    std::vector<std::uint8_t> blockBytes() const;

private:
    std::vector<std::uint8_t> layout() const;
    void flush();

    QString m_name;
    std::function<QString(int)> m_portDevice;
    std::unique_ptr<platform::shm::SharedBlock> m_block;
    std::unique_ptr<platform::shm::NamedEvent> m_syncEvent;
    std::unique_ptr<platform::shm::NamedEvent> m_dgsEvent;
    QString m_logPath;
    int m_threshold = 0;
    int m_secondValue = 0;
    bool m_ready = false;
    std::array<std::uint8_t, kPorts> m_portFlags{};
};

} // namespace plantforge
