// The monitor dialogue: requests, replies, sequence numbers and the polling schedule.
#include "linkwatch/core/MonitorSession.h"

#include "platform/core/Error.h"

#include <QDateTime>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcMonitor, "linkwatch.monitor", QtWarningMsg)

namespace linkwatch {

namespace {

// Poll periods in seconds by card type; a type not listed is polled in every cycle.
struct PollPeriod
{
    std::uint8_t type;
    int seconds;
};
constexpr PollPeriod kPollPeriods[] = {{10, 0}, {8, 1},  {21, 1}, {11, 3}, {12, 3}, {5, 1},
                                       {22, 1}, {9, 1},  {17, 1}, {23, 1}, {0, 0}};

constexpr int kConnectTimeoutMs = 10000;

} // namespace

MonitorSession::MonitorSession(CRtuStatusStore &store, QObject *parent)
    : QObject(parent), m_store(store), m_socket(new QTcpSocket(this))
{
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        qCDebug(lcMonitor) << "watchdog expired";
        emit linkBroken();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &MonitorSession::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_up)
            return;
        m_up = false;
        emit peerClosed();
    });
}

MonitorSession::~MonitorSession() = default;

qint64 MonitorSession::now() const
{
    return m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch();
}

bool MonitorSession::Connect(const QString &peer, quint16 port, QString *error)
{
    QHostAddress address;
    if (!address.setAddress(peer) || address.protocol() != QAbstractSocket::IPv4Protocol) {
        *error = QStringLiteral("%1 invalid address or data format for inet_addr").arg(peer);
        return false;
    }
    m_codec.clear();
    m_socket->connectToHost(address, port);
    if (!m_socket->waitForConnected(kConnectTimeoutMs)) {
        *error = QStringLiteral("Connect error: %1").arg(static_cast<int>(m_socket->error()));
        m_socket->abort();
        return false;
    }
    // Requests are small and strictly alternate with replies.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_up = true;
    return true;
}

bool MonitorSession::CloseSocket()
{
    m_up = false;
    m_codec.clear();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    return true;
}

bool MonitorSession::StartSession()
{
    if (!m_up)
        return false;
    m_state = kIdle;
    return SendRequest(MonitorCode::Open);
}

bool MonitorSession::StartWatchdog(int ms)
{
    // Starting again restarts the full period.
    m_watchdog.start(ms == kWatchdogMs ? m_watchdogMs : ms);
    return true;
}

bool MonitorSession::SendRequest(std::uint16_t type, std::uint16_t dataLength, std::uint8_t data)
{
    dbpush::RtuFrame frame;
    frame.code = type;
    switch (type) {
    case MonitorCode::Open:
        m_sequence = 0;
        m_state = kAwaitAck;
        break;
    case MonitorCode::Configuration:
        ++m_sequence;
        m_state = kAwaitConfiguration;
        break;
    case MonitorCode::Status:
        ++m_sequence;
        m_state = kAwaitStatus;
        StartWatchdog(kWatchdogMs);
        break;
    case MonitorCode::CardData:
        ++m_sequence;
        m_state = kAwaitCard;
        dataLength = 1;
        break;
    case MonitorCode::CpuDetail:
        ++m_sequence;
        m_state = kAwaitCpu;
        break;
    default:
        return false;
    }
    if (dataLength > 0) {
        frame.data.assign(dataLength, 0);
        frame.data[0] = data;
    }
    m_lastRequestByte = data;
    frame.sequence = m_sequence;
    if (!m_up)
        return false;
    const std::vector<std::uint8_t> bytes = dbpush::FrameCodec::encode(frame);
    qCDebug(lcMonitor) << "send" << type << "seq" << m_sequence << "length" << dataLength;
    const qint64 n = m_socket->write(reinterpret_cast<const char *>(bytes.data()),
                                     static_cast<qint64>(bytes.size()));
    m_socket->flush();
    return n == static_cast<qint64>(bytes.size());
}

bool MonitorSession::SequenceMismatch(const dbpush::RtuFrame &frame) const
{
    return frame.sequence != m_sequence;
}

void MonitorSession::onReadyRead()
{
    if (!m_up)
        return;
    const QByteArray chunk = m_socket->readAll();
    m_codec.feed(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(chunk.constData()),
                                      static_cast<std::size_t>(chunk.size())));
    QPointer<MonitorSession> self(this);
    // Bytes past a whole frame start the next one; an incomplete frame dispatches nothing.
    while (self && m_up) {
        std::optional<dbpush::RtuFrame> frame;
        try {
            frame = m_codec.next();
        } catch (const platform::LinkError &e) {
            qCDebug(lcMonitor) << "framing:" << e.what();
            m_codec.clear();
            emit linkBroken();
            return;
        }
        if (!frame)
            return;
        OnSocketReply(*frame);
    }
}

bool MonitorSession::OnSocketReply(const dbpush::RtuFrame &frame)
{
    qCDebug(lcMonitor) << "received" << frame.code << "seq" << frame.sequence << "length"
                       << frame.data.size() << "in state" << m_state;
    const std::span<const std::uint8_t> data(frame.data);
    const std::uint8_t first = data.empty() ? 0 : data[0];
    switch (frame.code) {
    case MonitorCode::Acknowledge:
        if (m_state != kAwaitAck)
            return true;
        if (SequenceMismatch(frame)) {
            emit linkBroken();
            return false;
        }
        m_state = kSendingConfiguration;
        return SendRequest(MonitorCode::Configuration);
    case MonitorCode::BecameSlave:
        emit unitBecameSlave();
        return true;
    case MonitorCode::ConfigReply:
        if (m_state != kAwaitConfiguration)
            return false;
        if (SequenceMismatch(frame)) {
            emit linkBroken();
            return false;
        }
        m_store.StoreConfig(data);
        return SendRequest(MonitorCode::Status);
    case MonitorCode::StatusReply:
        StartWatchdog(kWatchdogMs);
        if (m_state != kAwaitStatus)
            return false;
        if (SequenceMismatch(frame)) {
            emit linkBroken();
            return false;
        }
        m_store.StoreStatus(data);
        m_store.UpdateStates();
        emit statusUpdated();
        break;
    case MonitorCode::CardReply:
        if (m_state != kAwaitCard)
            return false;
        if (SequenceMismatch(frame)) {
            emit linkBroken();
            return false;
        }
        m_store.StoreCardData(m_lastRequestByte, data);
        emit cardNotified(m_lastRequestByte, CardNotifyCode::NewData);
        break;
    case MonitorCode::CardNotAnswering:
        if (m_state != kAwaitCard)
            return false;
        emit cardNotified(m_lastRequestByte, first == 10 ? CardNotifyCode::NotConfigured
                                                         : CardNotifyCode::NotResponding);
        break;
    case MonitorCode::CpuReply:
        if (m_state != kAwaitCpu)
            return false;
        m_store.StoreCpuDetail(static_cast<char>(m_lastRequestByte), data);
        emit cpuNotified(static_cast<char>(m_lastRequestByte));
        break;
    case MonitorCode::CpuWithoutDetail:
        if (m_state != kAwaitCpu)
            return false;
        emit cpuNotified(static_cast<char>(m_lastRequestByte));
        break;
    default:
        return false;
    }
    return SendNextRequest();
}

bool MonitorSession::SendNextRequest()
{
    if (m_cursor >= static_cast<int>(m_requests.size())) {
        if (!SendRequest(MonitorCode::Status))
            return false;
        m_cursor = 0;
        return true;
    }
    MonitorRequestEntry &entry = m_requests[static_cast<std::size_t>(m_cursor)];
    const qint64 t = now();
    const bool due = !entry.periodic || t > entry.nextDue;
    if (due) {
        if ((entry.type == MonitorCode::CardData || entry.type == MonitorCode::CpuDetail) &&
            !SendRequest(entry.type, 1, entry.value))
            return false;
        ++m_cursor;
        if (entry.periodic)
            entry.nextDue = static_cast<std::int32_t>(t + entry.period);
        return true;
    }
    if (!SendRequest(MonitorCode::Status))
        return false;
    ++m_cursor;
    return true;
}

void MonitorSession::AddRequest(std::uint16_t type, std::uint8_t value, const QObject *window,
                                int period)
{
    MonitorRequestEntry entry;
    entry.type = type;
    entry.value = value;
    entry.window = window;
    if (period != 0) {
        entry.periodic = true;
        entry.period = static_cast<std::uint8_t>(period);
        entry.nextDue = static_cast<std::int32_t>(now() + period);
    }
    m_requests.push_back(entry);
}

void MonitorSession::RemoveRequest(const QObject *window)
{
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
        if (it->window != window)
            continue;
        m_requests.erase(it);
        if (m_cursor != 0)
            --m_cursor;
        return;
    }
}

int MonitorSession::CardPollPeriod(std::uint8_t cardType)
{
    for (const PollPeriod &p : kPollPeriods)
        if (p.type == cardType || p.type == 0)
            return p.seconds;
    return 0;
}

} // namespace linkwatch
