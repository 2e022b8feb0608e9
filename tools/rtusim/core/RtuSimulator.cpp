// A simulated CPU: identification, authentication, reception and storage of the package, and
// the scripted faults.
#include "tools/rtusim/core/RtuSimulator.h"

#include "dbpush/link/IdentificationRecord.h"
#include "dbpush/link/RtuProtocol.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace rtusim {

namespace proto = dbpush::protocol;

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
    if (!address.isLoopback()) {
        if (error)
            *error = QStringLiteral("%1 is not a loopback address").arg(address.toString());
        return false;
    }
    if (!m_server->listen(address, port)) {
        if (error)
            *error = m_server->errorString();
        return false;
    }
    return true;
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
        return QByteArray(static_cast<qsizetype>(dbpush::IdentificationRecord::kSize), '\0');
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
    if (w.pos() != dbpush::IdentificationRecord::kSize)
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
        m_codec.clear();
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
    const QByteArray chunk = s->readAll();
    m_codec.feed(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(chunk.constData()),
                                      static_cast<std::size_t>(chunk.size())));
    try {
        while (m_client == s) {
            std::optional<dbpush::RtuFrame> frame = m_codec.next();
            if (!frame)
                break;
            handle(*frame);
        }
    } catch (const platform::LinkError &) {
        dropClient();
        emit connectionClosed();
    }
}

void RtuSimulator::reply(std::uint16_t code, std::uint16_t sequence, const QByteArray &data)
{
    if (!m_client)
        return;
    dbpush::RtuFrame f;
    f.code = code;
    f.sequence = sequence;
    f.data.assign(data.begin(), data.end());
    m_conversation.push_back({false, code, sequence, f.data.size()});
    const std::vector<std::uint8_t> bytes = dbpush::FrameCodec::encode(f);
    m_client->write(reinterpret_cast<const char *>(bytes.data()),
                    static_cast<qint64>(bytes.size()));
    m_client->flush();
}

void RtuSimulator::handle(const dbpush::RtuFrame &frame)
{
    m_conversation.push_back({true, frame.code, frame.sequence, frame.data.size()});
    if (m_silent)
        return;
    const QByteArray data(reinterpret_cast<const char *>(frame.data.data()),
                          static_cast<qsizetype>(frame.data.size()));
    switch (frame.code) {
    case proto::kOpenIdentify:
    case proto::kCloseIdentify:
    case proto::kEndOfData:
        reply(proto::kAck, frame.sequence);
        return;
    case proto::kRequestIdentification:
        reply(proto::kIdentification, frame.sequence, identificationRecord());
        return;
    case proto::kAuthenticate: {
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
                // Written raw: the codec itself refuses to build such a frame.
                platform::ByteWriter w;
                w.u16be(proto::kAck);
                w.u16be(1100);
                w.u16be(frame.sequence);
                w.zeros(1100);
                m_conversation.push_back({false, proto::kAck, frame.sequence, 1100});
                m_client->write(reinterpret_cast<const char *>(w.data().data()),
                                static_cast<qint64>(w.pos()));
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
        ++m_completed;
        QString path;
        if (!m_config.storeDir.isEmpty()) {
            path = QDir(m_config.storeDir)
                       .filePath(QStringLiteral("received-%1.tgz").arg(m_completed));
            QFile f(path);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(m_archive);
        }
        emit downloadStored(path);
        return;
    }
    default:
        return;
    }
}

} // namespace rtusim
