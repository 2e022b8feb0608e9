// The RTU's side of the download protocol on one loopback address: one simulated CPU.
#pragma once

#include "tools/rtusim/core/SimFrame.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace rtusim {

// Scripted misbehaviour, applied at the given data block (1-based).
enum class Fault {
    None,
    WrongAckSequence, // acknowledges the block with a wrong sequence number
    Silence,          // stops answering
    OversizeFrame,    // answers with a frame of more than 1024 data bytes
    CloseMidTransfer, // closes the connection
    RefuseAuth,       // answers the authentication with 297
    RecordForBlock,   // answers the block with a 250 record instead of its acknowledgement
};

struct CpuConfig
{
    std::uint8_t masterFlag = 1;
    std::uint8_t capabilities = 0x07;
    QString regimeName = QStringLiteral("REGIME");
    QString regimeVersion = QStringLiteral("1.0");
    QString registrationNumber;
    QString plant;
    QString site;
    // Answers the identification request with a record of zeros only.
    bool blankIdentification = false;
    // Expected credentials; an empty user accepts anyone.
    QString user;
    QString password;
    Fault fault = Fault::None;
    int faultAtBlock = 1;
    // Every answer goes this long after its message came in, as over a slow link.
    int answerDelayMs = 0;
    // Where a completely received package is stored, readable by the owner only; empty keeps
    // it in memory only.
    QString storeDir;
};

// One message on the link as the simulator saw it.
struct Exchange
{
    bool fromClient;
    std::uint16_t code;
    std::uint16_t sequence;
    std::size_t length;
};

class RtuSimulator : public QObject
{
    Q_OBJECT
public:
    explicit RtuSimulator(CpuConfig config = {}, QObject *parent = nullptr);
    ~RtuSimulator() override;

    // Listens on a loopback address only; false with the reason otherwise.
    bool listen(const QHostAddress &address, quint16 port, QString *error = nullptr);
    void close();
    quint16 port() const;

    CpuConfig &config() { return m_config; }
    const std::vector<Exchange> &conversation() const { return m_conversation; }
    // The data of the last authentication message (credentials: for assertions only).
    const QByteArray &lastAuthentication() const { return m_auth; }
    // The last package received whole (closed with 137), and how many were.
    const QByteArray &archive() const { return m_archive; }
    int completedDownloads() const { return m_completed; }
    int connections() const { return m_connections; }
    // Bytes of package data received on the current or last connection.
    qint64 bytesReceived() const { return m_receiving.size(); }

    // Why the simulator dropped a client that broke the protocol (data before a successful
    // authentication, a wrong sequence number, an oversize frame), oldest first.
    const QStringList &refusals() const { return m_refusals; }

    // The 267-byte identification record this CPU sends.
    QByteArray identificationRecord() const;

signals:
    void downloadStored(const QString &path);
    void connectionClosed();

private:
    void onNewConnection();
    void onReadyRead();
    void handle(const SimFrame &frame);
    // True when the frame may be served; otherwise the client has been dropped.
    bool admit(const SimFrame &frame);
    void refuse(const QString &why);
    void reply(std::uint16_t code, std::uint16_t sequence, const QByteArray &data = {});
    void dropClient();

    CpuConfig m_config;
    QTcpServer *m_server;
    QTcpSocket *m_client = nullptr;
    SimFrameReader m_reader;
    QStringList m_refusals;
    // The sequence number the next client message must carry; none before an open or an
    // authentication started a numbered exchange.
    int m_expectedSequence = -1;
    bool m_authenticated = false;
    std::vector<Exchange> m_conversation;
    QByteArray m_auth;
    QByteArray m_receiving;
    QByteArray m_archive;
    int m_blocks = 0;
    int m_completed = 0;
    int m_connections = 0;
    bool m_silent = false;
};

} // namespace rtusim
