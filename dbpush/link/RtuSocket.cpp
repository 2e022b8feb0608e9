// Framed messages over QTcpSocket.
#include "dbpush/link/RtuSocket.h"

#include "platform/core/Error.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcLink, "dbpush.link", QtWarningMsg)

namespace dbpush {

RtuSocket::RtuSocket(QObject *parent) : QObject(parent), m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::readyRead, this, &RtuSocket::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_open)
            return;
        m_open = false;
        emit peerClosed();
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (!m_open || m_socket->state() == QAbstractSocket::ConnectedState)
            return;
        m_open = false;
        emit peerClosed();
    });
}

RtuSocket::~RtuSocket() = default;

bool RtuSocket::connectTo(const QString &address, quint16 port, int timeoutMs, QString *error)
{
    QHostAddress peer;
    if (!peer.setAddress(address) || peer.protocol() != QAbstractSocket::IPv4Protocol) {
        *error = QStringLiteral("%1 invalid address or data format for inet_addr").arg(address);
        return false;
    }
    m_codec.clear();
    // Unbuffered: a frame goes to the system in the one write call and a read takes what has
    // arrived in one call, without Qt's own buffer in between (about three calls per block
    // fewer; the stop-and-wait transfer waits on every one).
    m_socket->connectToHost(peer, port, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!m_socket->waitForConnected(timeoutMs)) {
        *error = QStringLiteral("Connect error: %1").arg(static_cast<int>(m_socket->error()));
        m_socket->abort();
        return false;
    }
    // Frames are small and strictly alternate; do not let Nagle hold them back.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_open = true;
    return true;
}

bool RtuSocket::send(std::uint16_t code, std::uint16_t sequence, std::span<const std::uint8_t> data)
{
    if (!m_open)
        return false;
    FrameCodec::encode(code, sequence, data, m_out);
    qCDebug(lcLink) << "send code" << code << "seq" << sequence << "length" << data.size();
    // What the system does not take at once stays queued in the socket and goes when it can.
    const qint64 n = m_socket->write(reinterpret_cast<const char *>(m_out.data()),
                                     static_cast<qint64>(m_out.size()));
    return n == static_cast<qint64>(m_out.size());
}

bool RtuSocket::close()
{
    const bool wasOpen = m_open;
    m_open = false;
    m_codec.clear();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    return wasOpen || m_socket->state() == QAbstractSocket::UnconnectedState;
}

bool RtuSocket::isOpen() const
{
    return m_open;
}

void RtuSocket::onReadyRead()
{
    if (!m_open)
        return;
    // One read of what is there; more arrived meanwhile is announced again.
    std::uint8_t chunk[16 * 1024];
    const qint64 n = m_socket->read(reinterpret_cast<char *>(chunk), sizeof chunk);
    if (n < 0) {
        // Without Qt's buffer, the end of the connection shows here first.
        m_open = false;
        m_codec.clear();
        emit peerClosed();
        return;
    }
    m_codec.feed(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(n)));
    QPointer<RtuSocket> self(this);
    emit readActivity();
    while (self && m_open) {
        std::optional<RtuFrame> frame;
        try {
            frame = m_codec.next();
        } catch (const platform::LinkError &e) {
            m_open = false;
            m_codec.clear();
            m_socket->abort();
            emit framingError(QString::fromStdString(e.what()));
            return;
        }
        if (!frame)
            return;
        qCDebug(lcLink) << "received code" << frame->code << "seq" << frame->sequence << "length"
                        << frame->data.size();
        emit frameReceived(*frame);
    }
}

} // namespace dbpush
