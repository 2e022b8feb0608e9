// The monitor dialogue with one RTU over TCP port 6670: open, configuration, then status polls
// without end, with the card and CPU requests of the open windows in between. One request is
// in flight at a time; each reply sends the next request.
#pragma once

#include "linkwatch/core/CRtuStatusStore.h"

#include "dbpush/frame/FrameCodec.h"
#include "dbpush/frame/RtuFrame.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

class QTcpSocket;

namespace linkwatch {

// Request and reply codes of the monitor dialogue.
namespace MonitorCode {
inline constexpr std::uint16_t Open = 200;
inline constexpr std::uint16_t Configuration = 205;
inline constexpr std::uint16_t Status = 210;
inline constexpr std::uint16_t CardData = 215;
inline constexpr std::uint16_t CpuDetail = 220;
inline constexpr std::uint16_t Acknowledge = 6;
inline constexpr std::uint16_t BecameSlave = 7;
inline constexpr std::uint16_t ConfigReply = 250;
inline constexpr std::uint16_t StatusReply = 255;
inline constexpr std::uint16_t CardReply = 260;
inline constexpr std::uint16_t CardNotAnswering = 265;
inline constexpr std::uint16_t CpuReply = 270;
inline constexpr std::uint16_t CpuWithoutDetail = 275;
} // namespace MonitorCode

// What a card window is told after a card answer.
namespace CardNotifyCode {
inline constexpr int NotConfigured = 2;
inline constexpr int NewData = 3;
inline constexpr int NotResponding = 8;
} // namespace CardNotifyCode

struct MonitorRequestEntry
{
    std::uint16_t type = 0;
    std::uint8_t value = 0;
    const QObject *window = nullptr;
    std::int32_t nextDue = 0;
    bool periodic = false;
    std::uint8_t period = 0;
};

class MonitorSession : public QObject
{
    Q_OBJECT
public:
    // Expected reply states.
    static constexpr int kIdle = 4;
    static constexpr int kSendingConfiguration = 5;
    static constexpr int kAwaitAck = 6;
    static constexpr int kAwaitConfiguration = 9;
    static constexpr int kAwaitStatus = 12;
    static constexpr int kAwaitCard = 15;
    static constexpr int kAwaitCpu = 18;

    static constexpr int kWatchdogMs = 60000;

    explicit MonitorSession(CRtuStatusStore &store, QObject *parent = nullptr);
    ~MonitorSession() override;

    // Connects, blocking, to a dotted IPv4 address; false with the message the user is shown.
    bool Connect(const QString &peer, quint16 port, QString *error);
    bool IsUp() const { return m_up; }
    bool CloseSocket();

    bool StartSession();
    bool SendRequest(std::uint16_t type, std::uint16_t dataLength = 0, std::uint8_t data = 0);
    bool OnSocketReply(const dbpush::RtuFrame &frame);
    bool SequenceMismatch(const dbpush::RtuFrame &frame) const;
    bool SendNextRequest();

    void AddRequest(std::uint16_t type, std::uint8_t value, const QObject *window, int period);
    void RemoveRequest(const QObject *window);
    static int CardPollPeriod(std::uint8_t cardType);

    bool StartWatchdog(int ms);
    bool StopWatchdog() { return true; }

    int ExpectedState() const { return m_state; }
    std::uint16_t Sequence() const { return m_sequence; }
    int RequestCount() const { return static_cast<int>(m_requests.size()); }
    int RequestCursor() const { return m_cursor; }
    const std::vector<MonitorRequestEntry> &Requests() const { return m_requests; }

    // Test hooks: the clock in seconds since 1970, and the watchdog period.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    void setWatchdogPeriod(int ms) { m_watchdogMs = ms; }

signals:
    // After each status reply was stored and the states derived.
    void statusUpdated();
    void cardNotified(int card, int code);
    void cpuNotified(char letter);
    // The RTU said this CPU became slave.
    void unitBecameSlave();
    // The dialogue cannot go on (sequence mismatch, watchdog, a frame over the limit): the
    // program reports "Connection broken".
    void linkBroken();
    // The peer closed the connection.
    void peerClosed();

private:
    void onReadyRead();
    qint64 now() const;

    CRtuStatusStore &m_store;
    QTcpSocket *m_socket;
    dbpush::FrameCodec m_codec;
    QTimer m_watchdog;
    int m_watchdogMs = kWatchdogMs;
    std::function<qint64()> m_clock;
    bool m_up = false;
    int m_state = kIdle;
    std::uint16_t m_sequence = 0;
    std::uint8_t m_lastRequestByte = 0;
    std::vector<MonitorRequestEntry> m_requests;
    int m_cursor = 0;
};

} // namespace linkwatch
