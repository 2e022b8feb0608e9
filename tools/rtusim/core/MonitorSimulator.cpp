// A simulated RTU answering the monitor dialogue: configuration, status, card and CPU data.
#include "tools/rtusim/core/MonitorSimulator.h"

#include "tools/rtusim/core/LoopbackServer.h"

#include "tools/rtusim/core/SimProtocol.h"

#include "platform/bytes/ByteOrder.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <set>

namespace rtusim {

namespace {

void appendText(QByteArray &out, const QString &text, int width)
{
    QByteArray bytes = text.toLatin1().left(width);
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    out += bytes;
}

void appendWordBe(QByteArray &out, std::uint16_t value)
{
    char be[2];
    qToBigEndian<quint16>(value, be);
    out.append(be, 2);
}

} // namespace

MonitorSimulator::MonitorSimulator(MonitorConfig config, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &MonitorSimulator::onNewConnection);
}

MonitorSimulator::~MonitorSimulator()
{
    close();
}

bool MonitorSimulator::listen(const QHostAddress &address, quint16 port, QString *error)
{
    return listenOnLoopback(*m_server, address, port, error);
}

void MonitorSimulator::close()
{
    dropClient();
    m_server->close();
}

quint16 MonitorSimulator::port() const
{
    return m_server->serverPort();
}

std::vector<std::uint16_t> MonitorSimulator::requests() const
{
    std::vector<std::uint16_t> out;
    for (const MonitorExchange &e : m_conversation)
        if (e.fromClient)
            out.push_back(e.code);
    return out;
}

QByteArray MonitorSimulator::configurationRecord() const
{
    const MonitorConfig &c = m_config;
    QByteArray r;
    appendText(r, c.regimeName, 15);
    appendText(r, c.regimeVersion, 8);
    appendText(r, c.bootName, 15);
    appendText(r, c.bootVersion, 8);
    appendText(r, c.equipment, 8);
    appendText(r, c.registration, 10);
    appendText(r, c.plant, 30);
    appendText(r, c.city, 30);
    appendText(r, c.date, 15);
    // The CRC goes low byte first.
    r.append(static_cast<char>(platform::lowByte(c.crc)));
    r.append(static_cast<char>(platform::highByte(c.crc)));
    appendText(r, c.configurator, 8);
    appendText(r, c.author, 30);
    appendText(r, c.company, 30);
    r.append(QByteArray(24, '\0'));
    Q_ASSERT(r.size() == 233);
    return r;
}

QByteArray MonitorSimulator::statusRecord() const
{
    const MonitorConfig &c = m_config;
    QByteArray r;
    for (const MonitorSlot &s : c.slotStatus) {
        r.append(static_cast<char>(s.configured));
        r.append(static_cast<char>(s.equipped));
        appendWordBe(r, s.flags);
    }
    const std::uint8_t tail[] = {c.cpuA,  c.cpuB,     c.power, c.timeGps,   c.channel1, c.fill1,
                                 c.channel2, c.fill2, 0,       0,           c.printer, c.printerFill};
    r.append(reinterpret_cast<const char *>(tail), sizeof tail);
    Q_ASSERT(r.size() == 880);
    return r;
}

void MonitorSimulator::onNewConnection()
{
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
        dropClient();
        m_client = s;
        m_reader.clear();
        m_expectedSequence = -1;
        m_silent = false;
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(s, &QTcpSocket::readyRead, this, &MonitorSimulator::onReadyRead);
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            if (m_client == s) {
                m_client = nullptr;
                s->deleteLater();
                emit connectionClosed();
            }
        });
    }
}

void MonitorSimulator::dropClient()
{
    if (!m_client)
        return;
    QTcpSocket *s = m_client;
    m_client = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

void MonitorSimulator::refuse(const QString &why)
{
    m_refusals << why;
    dropClient();
    emit connectionClosed();
}

void MonitorSimulator::onReadyRead()
{
    auto *s = qobject_cast<QTcpSocket *>(sender());
    if (!s || s != m_client)
        return;
    m_reader.append(s->readAll());
    SimFrame frame;
    while (m_client == s) {
        const SimFrameReader::Result r = m_reader.take(&frame);
        if (r == SimFrameReader::Result::NeedMore)
            break;
        if (r == SimFrameReader::Result::Oversize) {
            refuse(QStringLiteral("frame of more than %1 data bytes").arg(kFrameMaxData));
            break;
        }
        // The client numbers the dialogue from 0 at the open and by one per request after it.
        if (frame.code == codes::kOpen) {
            if (frame.sequence != 0) {
                refuse(QStringLiteral("open with sequence %1").arg(frame.sequence));
                break;
            }
            m_expectedSequence = 0;
        } else if (m_expectedSequence < 0 ||
                   frame.sequence != ((m_expectedSequence + 1) & 0xFFFF)) {
            refuse(QStringLiteral("code %1 with sequence %2 after %3")
                       .arg(frame.code)
                       .arg(frame.sequence)
                       .arg(m_expectedSequence));
            break;
        } else {
            m_expectedSequence = frame.sequence;
        }
        handle(frame);
    }
}

void MonitorSimulator::write(const QByteArray &bytes)
{
    if (!m_client)
        return;
    if (m_config.fault != MonitorFault::SplitFrames) {
        m_client->write(bytes);
        m_client->flush();
        return;
    }
    // Cut inside the header, inside its last bytes and inside the last six bytes.
    std::set<int> cuts;
    for (int at : {1, 5, static_cast<int>(bytes.size()) - 3})
        if (at > 0 && at < bytes.size())
            cuts.insert(at);
    QPointer<QTcpSocket> client(m_client);
    int from = 0;
    int turn = 0;
    cuts.insert(static_cast<int>(bytes.size()));
    for (int to : cuts) {
        const QByteArray piece = bytes.mid(from, to - from);
        QTimer::singleShot(turn++ * 2, this, [client, piece] {
            if (client) {
                client->write(piece);
                client->flush();
            }
        });
        from = to;
    }
}

void MonitorSimulator::send(std::uint16_t code, std::uint16_t sequence, const QByteArray &data)
{
    m_conversation.push_back({false, code, sequence, data});
    write(encodeFrame(code, sequence, data));
}

void MonitorSimulator::handle(const SimFrame &frame)
{
    m_conversation.push_back({true, frame.code, frame.sequence, frame.data});
    emit requestReceived(frame.code);
    if (m_silent)
        return;
    const std::uint8_t first = frame.data.isEmpty() ? 0 : static_cast<std::uint8_t>(frame.data[0]);
    switch (frame.code) {
    case codes::kOpen:
        if (m_config.fault == MonitorFault::EagerConfig) {
            // Both replies in one write: the second is waiting in the client's buffer when it
            // handles the first.
            m_conversation.push_back({false, codes::kAck, 0, {}});
            m_conversation.push_back({false, codes::kConfig, 1, configurationRecord()});
            write(encodeFrame(codes::kAck, 0, {}) + encodeFrame(codes::kConfig, 1, configurationRecord()));
            return;
        }
        send(codes::kAck, frame.sequence, {});
        return;
    case codes::kConfigRequest:
        // Already answered together with the acknowledgement.
        if (m_config.fault == MonitorFault::EagerConfig)
            return;
        send(codes::kConfig, frame.sequence, configurationRecord());
        return;
    case codes::kStatusRequest: {
        ++m_statusRequests;
        if (m_statusRequests >= m_config.faultAt) {
            switch (m_config.fault) {
            case MonitorFault::Silence:
                m_silent = true;
                return;
            case MonitorFault::OversizeFrame:
                m_conversation.push_back({false, codes::kStatus, frame.sequence, QByteArray(1100, 0)});
                write(encodeFrame(codes::kStatus, frame.sequence, QByteArray(1100, 0)));
                return;
            case MonitorFault::WrongSequence:
                send(codes::kStatus, static_cast<std::uint16_t>(frame.sequence + 1), statusRecord());
                return;
            case MonitorFault::BecomeSlave:
                send(codes::kBecameSlave, frame.sequence, {});
                return;
            case MonitorFault::Close:
                dropClient();
                emit connectionClosed();
                return;
            default:
                break;
            }
        }
        send(codes::kStatus, frame.sequence, statusRecord());
        return;
    }
    case codes::kCardRequest: {
        const auto reason = m_config.notAnswering.find(first);
        if (reason != m_config.notAnswering.end()) {
            send(codes::kCardNotAnswering, frame.sequence, QByteArray(1, static_cast<char>(reason->second)));
            return;
        }
        const auto data = m_config.cardData.find(first);
        send(codes::kCardData, frame.sequence,
             data != m_config.cardData.end() ? data->second : QByteArray());
        return;
    }
    case codes::kCpuRequest: {
        const auto detail = m_config.cpuDetail.find(static_cast<char>(first));
        if (detail != m_config.cpuDetail.end())
            send(codes::kCpuDetail, frame.sequence, detail->second);
        else
            send(codes::kCpuWithoutDetail, frame.sequence, {});
        return;
    }
    default:
        return;
    }
}

} // namespace rtusim
