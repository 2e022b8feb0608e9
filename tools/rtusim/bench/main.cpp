// rtusim_bench: downloads a large package to a simulated CPU on loopback and compares the rate
// with what the stop-and-wait pattern itself allows there (a bare client, same simulator).
#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/CRASRtu.h"
#include "dbpush/frame/FrameCodec.h"
#include "dbpush/link/LinkSettings.h"
#include "dbpush/link/RtuProtocol.h"
#include "dbpush/link/SessionPrompts.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/ui/MessageBoxHook.h"
#include "tools/rtusim/core/RtuSimulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

class BenchPrompts : public dbpush::SessionPrompts
{
public:
    explicit BenchPrompts(QString address) : m_address(std::move(address)) {}
    std::optional<dbpush::LinkChoice> askLinkSettings(QWidget *) override
    {
        dbpush::LinkChoice c;
        c.slip = false;
        c.cpuA = true;
        c.addressA = m_address;
        return c;
    }
    std::optional<dbpush::Credentials> askCredentials(QWidget *) override
    {
        return dbpush::Credentials{QStringLiteral("bench"), QStringLiteral("bench")};
    }
    bool confirmIdentification(QWidget *, const dbpush::IdentificationRecord &,
                               const dbpush::IdentificationRecord *) override
    {
        return true;
    }

private:
    QString m_address;
};

bool sendFrame(QTcpSocket &s, std::uint16_t code, std::uint16_t seq, const char *data, int n)
{
    dbpush::RtuFrame f{code, seq, std::vector<std::uint8_t>(data, data + n)};
    const auto bytes = dbpush::FrameCodec::encode(f);
    s.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    return s.waitForBytesWritten(10000) || s.bytesToWrite() == 0;
}

bool awaitReply(QTcpSocket &s, dbpush::FrameCodec &codec, dbpush::RtuFrame *out)
{
    for (;;) {
        if (auto f = codec.next()) {
            *out = *f;
            return true;
        }
        if (!s.waitForReadyRead(10000))
            return false;
        const QByteArray chunk = s.readAll();
        codec.feed(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(chunk.constData()),
                                          static_cast<std::size_t>(chunk.size())));
    }
}

// The bare pattern: authentication, then one block per acknowledgement, end of data, close.
double bareRate(const QString &address, quint16 port, const QByteArray &package)
{
    QTcpSocket s;
    s.connectToHost(address, port);
    if (!s.waitForConnected(5000))
        return 0;
    s.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    dbpush::FrameCodec codec;
    dbpush::RtuFrame reply;
    QElapsedTimer t;
    t.start();
    const auto auth = dbpush::protocol::authenticationData("bench", "bench", false);
    sendFrame(s, dbpush::protocol::kAuthenticate, 1, reinterpret_cast<const char *>(auth.data()),
              static_cast<int>(auth.size()));
    if (!awaitReply(s, codec, &reply))
        return 0;
    std::uint16_t seq = 0;
    for (qsizetype at = 0; at < package.size(); at += 1024) {
        const int n = static_cast<int>(std::min<qsizetype>(1024, package.size() - at));
        sendFrame(s, dbpush::protocol::kDataBlock, ++seq, package.constData() + at, n);
        if (!awaitReply(s, codec, &reply))
            return 0;
    }
    sendFrame(s, dbpush::protocol::kEndOfData, ++seq, nullptr, 0);
    awaitReply(s, codec, &reply);
    sendFrame(s, dbpush::protocol::kCloseDownload, ++seq, nullptr, 0);
    awaitReply(s, codec, &reply);
    const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    s.abort();
    return static_cast<double>(package.size()) / seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype size = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 16) * 1024 * 1024;

    QTemporaryDir dir;
    const QString packagePath = dir.filePath(QStringLiteral("compressed.tgz"));
    QByteArray package(size, '\0');
    QRandomGenerator gen(6670);
    for (qsizetype i = 0; i < size; ++i)
        package[i] = static_cast<char>(gen.bounded(256));
    {
        QFile f(packagePath);
        if (!f.open(QIODevice::WriteOnly) || f.write(package) != size) {
            std::fprintf(stderr, "rtusim_bench: cannot write %s\n", qPrintable(packagePath));
            return 1;
        }
    }

    // The simulated CPU answers from a thread of its own, as a real RTU would.
    QThread worker;
    worker.start();
    auto *sim = new rtusim::RtuSimulator;
    sim->moveToThread(&worker);
    QString address = QStringLiteral("127.0.0.200");
    quint16 port = 6670;
    bool listening = false;
    QMetaObject::invokeMethod(
        sim, [&] { listening = sim->listen(QHostAddress(address), port); },
        Qt::BlockingQueuedConnection);
    if (!listening) {
        address = QStringLiteral("127.0.0.1");
        QMetaObject::invokeMethod(
            sim,
            [&] {
                listening = sim->listen(QHostAddress(address), 0);
                port = sim->port();
            },
            Qt::BlockingQueuedConnection);
    }
    if (!listening) {
        std::fprintf(stderr, "rtusim_bench: cannot listen on loopback\n");
        return 1;
    }

    const double bare = bareRate(address, port, package);

    dbpush::LinkSettings link;
    BenchPrompts prompts(address);
    platform::ras::ScriptedDialer dialer;
    dbpush::CRASRtu ras(dialer);
    platform::ui::MessageBoxHook boxes;
    dbpush::CDialogConn::Environment env;
    env.link = &link;
    env.prompts = &prompts;
    env.dialUp = &ras;
    env.packagePath = packagePath;
    env.port = port;
    dbpush::CDialogConn dlg(nullptr, dbpush::CDialogConn::IdentifyThenDownload, env);
    QElapsedTimer t;
    bool ok = false;
    QObject::connect(&dlg, &dbpush::CDialogConn::downloadCompleted, &dlg, [&] {
        ok = true;
        dlg.reject();
    });
    QObject::connect(&dlg, &dbpush::CDialogConn::sessionFailed, &dlg, [&] { dlg.reject(); });
    t.start();
    dlg.open();
    dlg.exec();
    const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    QByteArray received;
    QMetaObject::invokeMethod(
        sim, [&] { received = sim->archive(); }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(
        sim, [&] { delete sim; }, Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();

    if (!ok || received != package) {
        std::fprintf(stderr, "rtusim_bench: the download failed or arrived altered\n");
        return 1;
    }
    const double rate = static_cast<double>(size) / seconds;
    std::printf("package: %lld bytes, %lld blocks of at most 1024 bytes, on %s:%u\n",
                static_cast<long long>(size), static_cast<long long>((size + 1023) / 1024),
                qPrintable(address), port);
    std::printf("dbpush session: %.3f s, %.0f bytes/s (%.2f MB/s)\n", seconds, rate, rate / 1e6);
    std::printf("bare stop-and-wait client: %.0f bytes/s (%.2f MB/s)\n", bare, bare / 1e6);
    std::printf("ratio to the bare pattern: %.2f\n", bare > 0 ? rate / bare : 0.0);
    return 0;
}
