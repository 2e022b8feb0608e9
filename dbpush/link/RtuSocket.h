// The one TCP connection to a CPU of the RTU, carrying framed messages.
#pragma once

#include "dbpush/frame/FrameCodec.h"
#include "dbpush/frame/RtuFrame.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class QTcpSocket;

namespace dbpush {

class RtuSocket : public QObject
{
    Q_OBJECT
public:
    explicit RtuSocket(QObject *parent = nullptr);
    ~RtuSocket() override;

    // Connects to a dotted IPv4 address (no name lookup) and waits up to timeoutMs. On failure
    // returns false with the text the user is shown in *error.
    bool connectTo(const QString &address, quint16 port, int timeoutMs, QString *error);
    // Queues the whole frame for sending; false when the connection cannot take it.
    bool send(std::uint16_t code, std::uint16_t sequence, std::span<const std::uint8_t> data);
    // Closes the connection at once; nothing more is delivered afterwards.
    bool close();
    bool isOpen() const;

signals:
    // Any bytes arrived, whether or not they completed a frame.
    void readActivity();
    void frameReceived(const dbpush::RtuFrame &frame);
    // The peer broke the framing (a frame longer than the protocol allows).
    void framingError(const QString &what);
    // The peer closed or the connection broke.
    void peerClosed();

private:
    void onReadyRead();

    QTcpSocket *m_socket;
    FrameCodec m_codec;
    // The bytes of the frame being sent, reused frame after frame.
    std::vector<std::uint8_t> m_out;
    bool m_open = false;
};

} // namespace dbpush
