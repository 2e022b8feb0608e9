// The download session fed as a peer would: a server on 127.0.0.1 answers each frame the
// session sends with the next reply of the input, and closes the connection when the replies
// run out. Whatever the replies, the session ends (completed or failed) and never crashes.
//
// Input: replies, each a big-endian 16-bit length and that many bytes (sent as they are, so
// they may hold any number of frames, or broken ones); a length of 0 closes the connection.
#include "FuzzSupport.h"

#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/CRASRtu.h"
#include "dbpush/link/LinkSettings.h"
#include "dbpush/link/SessionPrompts.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/ui/MessageBoxHook.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>

namespace {

constexpr int kWatchdogMs = 150;
constexpr int kSessionLimitMs = 5000;

class Prompts : public dbpush::SessionPrompts
{
public:
    std::optional<dbpush::LinkChoice> askLinkSettings(QWidget *) override
    {
        dbpush::LinkChoice c;
        c.slip = false;
        c.cpuA = true;
        c.addressA = QStringLiteral("127.0.0.1");
        return c;
    }
    std::optional<dbpush::Credentials> askCredentials(QWidget *) override
    {
        return dbpush::Credentials{QStringLiteral("admin"), QStringLiteral("secret")};
    }
    bool confirmIdentification(QWidget *, const dbpush::IdentificationRecord &,
                               const dbpush::IdentificationRecord *) override
    {
        return true;
    }
};

// The scripted peer: one reply per complete frame received.
class Peer : public QObject
{
public:
    explicit Peer(std::deque<QByteArray> replies) : m_replies(std::move(replies))
    {
        fuzz::require(m_server.listen(QHostAddress::LocalHost, 0), "the peer listens");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                if (m_client)
                    m_client->abort();
                m_client = s;
                m_received.clear();
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void onRead(QTcpSocket *s)
    {
        m_received += s->readAll();
        // Frames of the session: 6-byte header, length in bytes 2-3.
        while (m_received.size() >= 6) {
            const int length = (quint8(m_received[2]) << 8) | quint8(m_received[3]);
            if (m_received.size() < 6 + length)
                return;
            m_received.remove(0, 6 + length);
            if (m_replies.empty() || m_replies.front().isEmpty()) {
                if (!m_replies.empty())
                    m_replies.pop_front();
                s->disconnectFromHost();
                return;
            }
            s->write(m_replies.front());
            m_replies.pop_front();
        }
    }

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_received;
    std::deque<QByteArray> m_replies;
};


void runSession(const std::uint8_t *data, std::size_t size)
{
    fuzz::application();
    static QTemporaryDir dir;
    static const QString package = [] {
        const QString path = dir.filePath(QStringLiteral("compressed.tgz"));
        QFile f(path);
        fuzz::require(f.open(QIODevice::WriteOnly), "package file opens");
        f.write(QByteArray(2500, 'p'));
        return path;
    }();

    fuzz::Input in(data, size);
    std::deque<QByteArray> replies;
    while (!in.atEnd()) {
        const auto bytes = in.take(in.u16());
        replies.emplace_back(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    }

    Peer peer(std::move(replies));
    platform::ui::MessageBoxHook boxes;
    platform::ras::ScriptedDialer dialer;
    dbpush::CRASRtu ras(dialer);
    dbpush::LinkSettings link;
    Prompts prompts;
    dbpush::CDialogConn::Environment env;
    env.link = &link;
    env.prompts = &prompts;
    env.dialUp = &ras;
    env.packagePath = package;
    env.logLine = [](const QString &) {};
    env.port = peer.port();
    env.watchdogMs = kWatchdogMs;
    env.connectTimeoutMs = 1000;
    {
        dbpush::CDialogConn session(nullptr, dbpush::CDialogConn::IdentifyThenDownload, env);
        QEventLoop loop;
        bool ended = false;
        const auto end = [&] {
            ended = true;
            loop.quit();
        };
        QObject::connect(&session, &dbpush::CDialogConn::sessionFailed, &loop, end);
        QObject::connect(&session, &dbpush::CDialogConn::downloadCompleted, &loop, end);
        QObject::connect(&session, &QDialog::finished, &loop, end);
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(kSessionLimitMs);
        session.show();
        if (!ended)
            loop.exec();
        fuzz::require(ended, "the session ends within its time");
        session.reject();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// One session before the first input, so that what Qt sets up once for a shown dialog (fonts,
// styles) is not taken for a leak of the first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    runSession(nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    runSession(data, size);
    return 0;
}
