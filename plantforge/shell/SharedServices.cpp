// UVars: the 4796-byte named block whose log path and threshold the trace log once read.
//
// OFFSET  SIZE  FIELD
//      0  4320  thread table, 45 entries of 96 bytes (no thread registers here: zero)
//   4320    64  unused
//   4384     4  word, 0
//   4388     4  SYNC event handle (process-local, written as 0)
//   4392     4  Dgs event handle (process-local, written as 0)
//   4396   284  unused
//   4680    96  trace log path, 8-bit, NUL-terminated, at most 79 characters
//   4776     4  log threshold, signed, little-endian
//   4780     4  second start-up value, signed, little-endian
//   4784     8  port flags COM1..COM8: 1 present, 0 absent
//   4792     1  ready byte: 1 once both events exist
//   4793     3  unused
#include "plantforge/shell/SharedServices.h"

#include "plantforge/shell/TraceLog.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/shm/NamedEvent.h"
#include "platform/shm/SharedBlock.h"
#include "platform/ui/MessageBox.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace plantforge {

namespace {

constexpr std::size_t kThreadTable = 45 * 96;
constexpr std::size_t kPathField = 96;

void fatalBox(const char *caption, const char *text)
{
    platform::ui::errorBox(nullptr, QString::fromLatin1(caption), QString::fromLatin1(text));
}

} // namespace

SharedServices::SharedServices(QString name, std::function<QString(int)> portDevice)
    : m_name(std::move(name)), m_portDevice(std::move(portDevice))
{
    if (!m_portDevice)
        m_portDevice = [](int n) { return QStringLiteral("/dev/ttyS%1").arg(n - 1); };
}

SharedServices::~SharedServices() = default;

std::vector<std::uint8_t> SharedServices::layout() const
{
    platform::ByteWriter w;
    w.zeros(kThreadTable).zeros(64);
    w.u32le(0).u32le(0).u32le(0);
    w.zeros(284);
    w.fixedText(m_logPath.left(TraceLog::kMaxPathLength).toStdString(), kPathField);
    w.u32le(static_cast<std::uint32_t>(m_threshold));
    w.u32le(static_cast<std::uint32_t>(m_secondValue));
    w.bytes(m_portFlags);
    w.u8(m_ready ? 1 : 0);
    w.zeros(3);
    Q_ASSERT(w.pos() == kBlockSize);
    return w.take();
}

void SharedServices::flush()
{
    if (!m_block || !m_block->isAttached())
        return;
    const std::vector<std::uint8_t> image = layout();
    std::span<std::uint8_t> target = m_block->bytes();
    std::copy_n(image.begin(), std::min(image.size(), target.size()), target.begin());
}

std::vector<std::uint8_t> SharedServices::blockBytes() const
{
    if (!m_block || !m_block->isAttached())
        return {};
    const auto bytes = m_block->bytes();
    return {bytes.begin(), bytes.end()};
}

int SharedServices::Init_Swb(const QString &logPath, int threshold, int secondValue)
{
    auto block = std::make_unique<platform::shm::SharedBlock>(m_name);
    switch (block->create(kBlockSize)) {
    case platform::shm::SharedBlock::CreateResult::AlreadyExists:
        return -2;
    case platform::shm::SharedBlock::CreateResult::Failed:
        fatalBox("E_WIN32ERR", "CreateFileMapping UVars KO ");
        return -2;
    case platform::shm::SharedBlock::CreateResult::Created:
        break;
    }
    m_block = std::move(block);
    m_ready = false;
    m_threshold = threshold;
    m_secondValue = secondValue;
    m_logPath = logPath;
    m_portFlags.fill(0);
    flush();

    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        fatalBox("Init_Swb", "KO LOG_FILE");
        return -2;
    }
    log.close();

    m_syncEvent = std::make_unique<platform::shm::NamedEvent>(m_name + "SYNC_EVENT", false);
    if (!m_syncEvent->isValid()) {
        fatalBox("ERRORE FATALE", "Init_Swb: KO SYNC_EVENT");
        return -2;
    }
    m_dgsEvent = std::make_unique<platform::shm::NamedEvent>(m_name + "DgsSyncEvent", true);
    if (!m_dgsEvent->isValid()) {
        fatalBox("ERRORE FATALE", "Init_Swb: KO DgsSyncEvent");
        return -2;
    }
    m_ready = true;
    flush();
    return 1;
}

int SharedServices::StartSharedServices(const QString &logPath, int threshold, int secondValue)
{
    if (Init_Swb(logPath, threshold, secondValue) != 1)
        return -2;
    ProbeComPorts();
    return 1;
}

void SharedServices::ProbeComPorts()
{
    for (int n = 1; n <= kPorts; ++n) {
        const QByteArray device = QFile::encodeName(m_portDevice(n));
        const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // Busy or forbidden ports exist all the same; only a missing device is absent.
        m_portFlags[n - 1] = (fd < 0 && errno == ENOENT) ? 0 : 1;
        if (fd >= 0 && ::close(fd) != 0)
            TraceMessage(TraceLog::Err, "E_WIN32ERR", "CloseHandle KO - err %d", errno);
    }
    flush();
}

} // namespace plantforge
