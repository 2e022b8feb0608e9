// The RTU's side of the monitor dialogue on one loopback address: simulated rack, card and CPU
// states, and scripted faults.
#pragma once

#include "tools/rtusim/core/SimFrame.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace rtusim {

enum class MonitorFault {
    None,
    Silence,       // stops answering from the faultAt-th status request on
    OversizeFrame, // answers the faultAt-th status request with 1100 data bytes
    SplitFrames,   // writes every reply in pieces, each at a later turn of the event loop
    WrongSequence, // answers the faultAt-th status request with a wrong sequence number
    BecomeSlave,   // answers the faultAt-th status request with 7
    Close,         // closes the connection at the faultAt-th status request
    EagerConfig,   // sends the configuration with the acknowledgement, in one write
};

struct MonitorSlot
{
    std::uint8_t configured = 0;
    std::uint8_t equipped = 0;
    std::uint16_t flags = 0;
};

struct MonitorConfig
{
    // Text fields of the 233-byte configuration record.
    QString regimeName = QStringLiteral("ILVREG");
    QString regimeVersion = QStringLiteral("4.0.3");
    QString bootName = QStringLiteral("ILVBOOT");
    QString bootVersion = QStringLiteral("1.2");
    QString equipment = QStringLiteral("VRNO");
    QString registration = QStringLiteral("0012345678");
    QString plant = QStringLiteral("Sim plant");
    QString city = QStringLiteral("Simtown");
    QString date = QStringLiteral("01/12/2026");
    std::uint16_t crc = 0xBEEF;
    QString configurator = QStringLiteral("1.12");
    QString author = QStringLiteral("sim");
    QString company = QStringLiteral("sim");

    std::array<MonitorSlot, 217> slotStatus{};
    std::uint8_t cpuA = 0x60; // configured, master
    std::uint8_t cpuB = 0x40; // configured, slave
    std::uint8_t power = 0x3C; // both supplies present and sound
    std::uint8_t timeGps = 0x00;
    std::uint8_t channel1 = 0x01;
    std::uint8_t fill1 = 0;
    std::uint8_t channel2 = 0x01;
    std::uint8_t fill2 = 0;
    std::uint8_t printer = 0x00;
    std::uint8_t printerFill = 0;

    // Data of reply 260 by card index; a card listed in notAnswering gets 265 with that reason.
    std::map<int, QByteArray> cardData;
    std::map<int, std::uint8_t> notAnswering;
    // Text of reply 270 by CPU letter; a letter not listed gets 275.
    std::map<char, QByteArray> cpuDetail;

    MonitorFault fault = MonitorFault::None;
    int faultAt = 1;
};

struct MonitorExchange
{
    bool fromClient;
    std::uint16_t code;
    std::uint16_t sequence;
    QByteArray data;
};

class MonitorSimulator : public QObject
{
    Q_OBJECT
public:
    explicit MonitorSimulator(MonitorConfig config = {}, QObject *parent = nullptr);
    ~MonitorSimulator() override;

    // Listens on a loopback address only; false with the reason otherwise.
    bool listen(const QHostAddress &address, quint16 port, QString *error = nullptr);
    void close();
    quint16 port() const;

    MonitorConfig &config() { return m_config; }
    const std::vector<MonitorExchange> &conversation() const { return m_conversation; }
    // Codes of the client's requests, in order.
    std::vector<std::uint16_t> requests() const;
    const QStringList &refusals() const { return m_refusals; }
    int statusRequests() const { return m_statusRequests; }

    QByteArray configurationRecord() const;
    QByteArray statusRecord() const;

signals:
    void requestReceived(std::uint16_t code);
    void connectionClosed();

private:
    void onNewConnection();
    void onReadyRead();
    void handle(const SimFrame &frame);
    void send(std::uint16_t code, std::uint16_t sequence, const QByteArray &data);
    void write(const QByteArray &bytes);
    void refuse(const QString &why);
    void dropClient();

    MonitorConfig m_config;
    QTcpServer *m_server;
    QTcpSocket *m_client = nullptr;
    SimFrameReader m_reader;
    std::vector<MonitorExchange> m_conversation;
    QStringList m_refusals;
    int m_expectedSequence = -1;
    int m_statusRequests = 0;
    bool m_silent = false;
};

} // namespace rtusim
