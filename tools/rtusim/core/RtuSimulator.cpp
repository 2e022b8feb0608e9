// A simulated CPU: identification, authentication, reception and storage of the package, and
// the scripted faults.
#include "tools/rtusim/core/RtuSimulator.h"

#include "tools/rtusim/core/LoopbackServer.h"

#include "tools/rtusim/core/SimProtocol.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace rtusim {

namespace proto = codes;

namespace {

// The package carries the plant database and the link's credentials: the stored copy is
// created readable by the owner only, also where an older file of the name was left.
void storePrivately(const QString &path, const QByteArray &bytes)
{
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    f.write(bytes);
}

} // namespace

RtuSimulator::RtuSimulator(CpuConfig config, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &RtuSimulator::onNewConnection);
}

RtuSimulator::~RtuSimulator()
{
    close();
}

bool RtuSimulator::listen(const QHostAddress &address, quint16 port, QString *error)
{
    return listenOnLoopback(*m_server, address, port, error);
}

void RtuSimulator::close()
{
    dropClient();
    m_server->close();
}

quint16 RtuSimulator::port() const
{
    return m_server->serverPort();
}

QByteArray RtuSimulator::identificationRecord() const
{
    if (m_config.blankIdentification)
        return QByteArray(proto::kIdentificationSize, '\0');
    platform::ByteWriter w;
    w.fixedText(m_config.regimeName.toStdString(), 15);
    w.fixedText(m_config.regimeVersion.toStdString(), 8);
    w.fixedText("BOOT", 15);
    w.fixedText("1.0", 8);
    w.fixedText("VRNO", 8);
    w.fixedText(m_config.registrationNumber.toStdString(), 10);
    w.fixedText(m_config.plant.toStdString(), 30);
    w.fixedText(m_config.site.toStdString(), 30);
    w.fixedText("01/01/2026", 15);
    w.zeros(2);
    w.fixedText("1.12", 8);
    w.fixedText("sim", 30);
    w.fixedText("sim", 30);
    w.fixedText("conf_0100", 24);
    w.u8(m_config.capabilities);
    w.u16le(0x1234);
    w.u16le(0x5678);
    w.fixedText("RC", 14);
    w.fixedText("BC", 14);
    w.u8(m_config.masterFlag);
    if (w.pos() != static_cast<std::size_t>(proto::kIdentificationSize))
        throw platform::Error("identification record has the wrong size");
    return QByteArray(reinterpret_cast<const char *>(w.data().data()),
                      static_cast<qsizetype>(w.pos()));
}

void RtuSimulator::onNewConnection()
{
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
        // One client at a time, as the RTU serves its engineering tool.
        dropClient();
        m_client = s;
        m_reader.clear();
        m_expectedSequence = -1;
        m_authenticated = false;
        m_silent = false;
        m_blocks = 0;
        m_receiving.clear();
        ++m_connections;
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(s, &QTcpSocket::readyRead, this, &RtuSimulator::onReadyRead);
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            if (m_client == s) {
                m_client = nullptr;
                s->deleteLater();
                emit connectionClosed();
            }
        });
    }
}

void RtuSimulator::dropClient()
{
    if (!m_client)
        return;
    QTcpSocket *s = m_client;
    m_client = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

void RtuSimulator::onReadyRead()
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
        if (admit(frame))
            handle(frame);
    }
}

void RtuSimulator::refuse(const QString &why)
{
    m_refusals << why;
    dropClient();
    emit connectionClosed();
}

bool RtuSimulator::admit(const SimFrame &frame)
{
    switch (frame.code) {
    case proto::kOpen:
        // The client numbers an identification exchange from 0.
        if (frame.sequence != 0) {
            refuse(QStringLiteral("open with sequence %1").arg(frame.sequence));
            return false;
        }
        m_expectedSequence = 1;
        return true;
    case proto::kAuthentication:
        // Sent with whatever the client's counter held; the blocks after it count from 1.
        return true;
    case proto::kDataBlock:
    case proto::kEndOfData:
    case proto::kCloseDownload:
        if (!m_authenticated) {
            refuse(QStringLiteral("code %1 before a successful authentication").arg(frame.code));
            return false;
        }
        break;
    case proto::kNextIdentification:
    case proto::kCloseIdentification:
        break;
    default:
        return true;
    }
    if (frame.sequence != m_expectedSequence) {
        refuse(QStringLiteral("code %1 with sequence %2, expected %3")
                   .arg(frame.code)
                   .arg(frame.sequence)
                   .arg(m_expectedSequence));
        return false;
    }
    m_expectedSequence = (m_expectedSequence + 1) & 0xFFFF;
    return true;
}

void RtuSimulator::reply(std::uint16_t code, std::uint16_t sequence, const QByteArray &data)
{
    if (!m_client)
        return;
    m_conversation.push_back({false, code, sequence, static_cast<std::size_t>(data.size())});
    if (m_config.answerDelayMs > 0) {
        QTimer::singleShot(m_config.answerDelayMs, m_client,
                           [client = m_client, bytes = encodeFrame(code, sequence, data)] {
                               client->write(bytes);
                               client->flush();
                           });
        return;
    }
    m_client->write(encodeFrame(code, sequence, data));
    m_client->flush();
}

void RtuSimulator::handle(const SimFrame &frame)
{
    m_conversation.push_back(
        {true, frame.code, frame.sequence, static_cast<std::size_t>(frame.data.size())});
    if (m_silent)
        return;
    const QByteArray &data = frame.data;
    switch (frame.code) {
    case proto::kOpen:
    case proto::kCloseIdentification:
    case proto::kEndOfData:
        reply(proto::kAck, frame.sequence);
        return;
    case proto::kNextIdentification:
        reply(proto::kIdentification, frame.sequence, identificationRecord());
        return;
    case proto::kAuthentication: {
        m_auth = data;
        m_blocks = 0;
        m_receiving.clear();
        bool ok = m_config.fault != Fault::RefuseAuth;
        if (ok && !m_config.user.isEmpty()) {
            platform::ByteWriter expected;
            expected.fixedText(m_config.user.toStdString(), proto::kUserWidth);
            expected.fixedText(m_config.password.toStdString(), proto::kPasswordWidth);
            const QByteArray want(reinterpret_cast<const char *>(expected.data().data()),
                                  static_cast<qsizetype>(expected.pos()));
            ok = data.left(static_cast<qsizetype>(expected.pos())) == want;
        }
        m_authenticated = ok;
        m_expectedSequence = 1;
        reply(ok ? proto::kAuthAccepted : proto::kAuthRefused, frame.sequence);
        return;
    }
    case proto::kDataBlock: {
        ++m_blocks;
        m_receiving += data;
        if (m_blocks == m_config.faultAtBlock) {
            switch (m_config.fault) {
            case Fault::WrongAckSequence:
                reply(proto::kAck, static_cast<std::uint16_t>(frame.sequence + 1));
                return;
            case Fault::Silence:
                m_silent = true;
                return;
            case Fault::OversizeFrame: {
                m_conversation.push_back({false, proto::kAck, frame.sequence, 1100});
                m_client->write(encodeFrame(proto::kAck, frame.sequence, QByteArray(1100, 0)));
                return;
            }
            case Fault::CloseMidTransfer:
                dropClient();
                emit connectionClosed();
                return;
            case Fault::RecordForBlock:
                reply(proto::kRecord250, frame.sequence, QByteArray(266, '\0'));
                return;
            default:
                break;
            }
        }
        reply(proto::kAck, frame.sequence);
        return;
    }
    case proto::kCloseDownload: {
        reply(proto::kAck, frame.sequence);
        m_archive = m_receiving;
        m_authenticated = false;
        ++m_completed;
        QString path;
        if (!m_config.storeDir.isEmpty()) {
            path = QDir(m_config.storeDir)
                       .filePath(QStringLiteral("received-%1.tgz").arg(m_completed));
            storePrivately(path, m_archive);
        }
        emit downloadStored(path);
        return;
    }
    default:
        return;
    }
}

} // namespace rtusim
