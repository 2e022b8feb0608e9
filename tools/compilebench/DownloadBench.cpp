// Download mode: a package of N MB goes to one simulated CPU on loopback (the simulator's thread
// and the client on one processor), once through dbpush's connection session wired to a real
// compile log as the Download command wires it, once by a bare copy (read the file, then per
// block one send of the frame and one receive of its answer), taken in turn R times. Both are timed from the connect of the download to the
// acknowledgement of its close; the simulator checks that every run delivered the same bytes.
#include "tools/compilebench/DownloadBench.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/frame/FrameCodec.h"
#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/CRASRtu.h"
#include "dbpush/link/LinkSettings.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "dbpush/link/RtuProtocol.h"
#include "dbpush/link/SessionPrompts.h"
#include "platform/core/Error.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/ui/MessageBoxHook.h"
#include "tools/rtusim/core/RtuSimulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <pthread.h>
#include <sched.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace compilebench {
namespace {

// Keeps the calling thread to one CPU.
void keepToCpu(int cpu)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
}

// The first CPU this process may run on, -1 when unknown. The client and the simulator both
// keep to it: where the scheduler put the two threads on one CPU in some runs and on two in
// others, the same way ran at half or twice the speed (on two, each block waits for the other
// CPU to wake up, far longer than the block's work).
int firstCpu()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return -1;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed))
            return c;
    return -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

class BenchPrompts : public dbpush::SessionPrompts
{
public:
    QString address;
    std::function<void()> onCredentials;

    std::optional<dbpush::LinkChoice> askLinkSettings(QWidget *) override
    {
        dbpush::LinkChoice c;
        c.slip = false;
        c.cpuA = true;
        c.addressA = address;
        return c;
    }
    std::optional<dbpush::Credentials> askCredentials(QWidget *) override
    {
        // The download's connect follows at once.
        if (onCredentials)
            onCredentials();
        return dbpush::Credentials{QStringLiteral("bench"), QStringLiteral("bench")};
    }
    bool confirmIdentification(QWidget *, const dbpush::IdentificationRecord &,
                               const dbpush::IdentificationRecord *) override
    {
        return true;
    }
};

// The simulated CPU answers from a thread of its own, as a real RTU would.
class SimulatedCpu
{
public:
    // simCpu: the CPU the simulator's thread keeps to (-1: any).
    explicit SimulatedCpu(int simCpu)
    {
        m_thread.start();
        m_sim = new rtusim::RtuSimulator;
        m_sim->moveToThread(&m_thread);
        if (simCpu >= 0)
            onSim([simCpu] { keepToCpu(simCpu); });
        bool listening = false;
        onSim([&] { listening = m_sim->listen(QHostAddress(address), port); });
        if (!listening) {
            // Where the sandbox refuses an address of its own: an ephemeral port.
            address = QStringLiteral("127.0.0.1");
            onSim([&] {
                listening = m_sim->listen(QHostAddress(address), 0);
                port = m_sim->port();
            });
        }
        if (!listening)
            throw platform::Error("cannot listen on loopback");
    }
    ~SimulatedCpu()
    {
        onSim([&] { delete m_sim; });
        m_thread.quit();
        m_thread.wait();
    }
    // Downloads completed so far and the last package received whole.
    std::pair<int, QByteArray> received()
    {
        std::pair<int, QByteArray> r;
        onSim([&] { r = {m_sim->completedDownloads(), m_sim->archive()}; });
        return r;
    }

    QString address = QStringLiteral("127.0.0.47");
    quint16 port = 6670;

private:
    void onSim(const std::function<void()> &f)
    {
        QMetaObject::invokeMethod(m_sim, f, Qt::BlockingQueuedConnection);
    }
    QThread m_thread;
    rtusim::RtuSimulator *m_sim = nullptr;
};

std::vector<std::uint8_t> frameBytes(std::uint16_t code, std::uint16_t seq, const std::uint8_t *data,
                                     std::size_t n)
{
    dbpush::RtuFrame f{code, seq, std::vector<std::uint8_t>(data, data + n)};
    return dbpush::FrameCodec::encode(f);
}

// One frame out in one send, its answer in (normally) one receive.
void roundTrip(int fd, const std::vector<std::uint8_t> &frame)
{
    if (::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size()))
        throw platform::Error("bare copy: send failed");
    std::uint8_t reply[dbpush::FrameCodec::kHeaderSize + dbpush::FrameCodec::kMaxData];
    std::size_t have = 0, want = dbpush::FrameCodec::kHeaderSize;
    while (have < want) {
        const ssize_t n = ::recv(fd, reply + have, sizeof reply - have, 0);
        if (n <= 0)
            throw platform::Error("bare copy: the simulator closed the connection");
        have += static_cast<std::size_t>(n);
        if (have >= 4)
            want = dbpush::FrameCodec::kHeaderSize + ((reply[2] << 8) | reply[3]);
    }
}

double bareSeconds(const SimulatedCpu &cpu, const QString &packagePath)
{
    QElapsedTimer t;
    t.start();
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(cpu.port);
    inet_pton(AF_INET, cpu.address.toLatin1().constData(), &peer.sin_addr);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&peer), sizeof peer) != 0)
        throw platform::Error("bare copy: cannot connect");
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    // The file is read as it is sent, 64 blocks a read into one reused buffer: reading it
    // whole first cost the bare copy its size in fresh pages, which flattered the session.
    const int file = ::open(packagePath.toLocal8Bit().constData(), O_RDONLY);
    if (file < 0)
        throw platform::Error("bare copy: cannot read the package");
    const auto auth = dbpush::protocol::authenticationData("bench", "bench", false);
    roundTrip(fd, frameBytes(dbpush::protocol::kAuthenticate, 1, auth.data(), auth.size()));
    std::uint16_t seq = 0;
    std::vector<std::uint8_t> chunk(64 * dbpush::FrameCodec::kMaxData);
    for (;;) {
        std::size_t have = 0;
        for (ssize_t n; have < chunk.size() &&
                        (n = ::read(file, chunk.data() + have, chunk.size() - have)) > 0;)
            have += static_cast<std::size_t>(n);
        for (std::size_t at = 0; at < have; at += dbpush::FrameCodec::kMaxData) {
            const std::size_t n = std::min(dbpush::FrameCodec::kMaxData, have - at);
            roundTrip(fd, frameBytes(dbpush::protocol::kDataBlock, ++seq, chunk.data() + at, n));
        }
        if (have < chunk.size())
            break;
    }
    ::close(file);
    roundTrip(fd, frameBytes(dbpush::protocol::kEndOfData, ++seq, nullptr, 0));
    roundTrip(fd, frameBytes(dbpush::protocol::kCloseDownload, ++seq, nullptr, 0));
    const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    ::close(fd);
    return seconds;
}

double dbpushSeconds(const SimulatedCpu &cpu, const QString &packagePath,
                     dbpush::PlantCompiler &db)
{
    dbpush::LinkSettings link;
    BenchPrompts prompts;
    prompts.address = cpu.address;
    platform::ras::ScriptedDialer dialer;
    dbpush::CRASRtu ras(dialer);
    platform::ui::MessageBoxHook boxes;
    dbpush::CDialogConn::Environment env;
    env.link = &link;
    env.prompts = &prompts;
    env.dialUp = &ras;
    env.packagePath = packagePath;
    env.port = cpu.port;
    // As the Download command wires the session to the compile log.
    dbpush::CDialogConn::logTo(env, db);
    dbpush::CDialogConn dlg(nullptr, dbpush::CDialogConn::IdentifyThenDownload, env);
    QElapsedTimer t;
    double seconds = -1;
    prompts.onCredentials = [&t] { t.start(); };
    QObject::connect(&dlg, &dbpush::CDialogConn::downloadCompleted, &dlg, [&] {
        seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
        dlg.reject();
    });
    QObject::connect(&dlg, &dbpush::CDialogConn::sessionFailed, &dlg, [&] { dlg.reject(); });
    dlg.open();
    dlg.exec();
    if (seconds < 0)
        throw platform::Error("the dbpush session failed");
    return seconds;
}

} // namespace

int runDownloadBench(const std::vector<int> &megabytes, int runs)
{
    try {
        QTemporaryDir tmp;
        // The session logs into the compile log of an open plant, as under the Download command.
        const QString templ = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../Template/rtu.mdb"));
        const QString plant = QDir(tmp.path()).filePath(QStringLiteral("bench.mdb"));
        if (!QFile::copy(templ, plant))
            throw platform::Error("cannot copy the template " + templ.toStdString());
        dbpush::CRtuConfDb conf(QCoreApplication::applicationDirPath().toStdString());
        dbpush::RtuConfDbCompiler db(conf);
        if (!db.openDatabase(plant))
            throw platform::Error("cannot open " + plant.toStdString());
        const int oneCpu = firstCpu();
        SimulatedCpu cpu(oneCpu);
        if (oneCpu >= 0)
            keepToCpu(oneCpu);

        std::printf("%6s | %5s | %9s %8s | %9s %8s | %6s  (medians of %d runs, on %s:%u, client "
                    "and simulator on CPU %d)\n",
                    "MB", "load", "bare s", "MB/s", "dbpush s", "MB/s", "ratio", runs,
                    qPrintable(cpu.address), cpu.port, oneCpu);
        for (const int mb : megabytes) {
            const qsizetype size = qsizetype(mb) * 1024 * 1024;
            // Random bytes: a compressed archive does not compress further either.
            QByteArray package(size, '\0');
            QRandomGenerator gen(6670);
            gen.fillRange(reinterpret_cast<quint32 *>(package.data()), size / 4);
            const QString path = QDir(tmp.path()).filePath(QStringLiteral("compressed.tgz"));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(package) != size)
                throw platform::Error("cannot write " + path.toStdString());
            f.close();

            const double load = loadAverage();
            std::vector<double> bare, road;
            for (int r = 0; r < runs; ++r) {
                for (int way = 0; way < 2; ++way) {
                    const int before = cpu.received().first;
                    (way == 0 ? bare : road)
                        .push_back(way == 0 ? bareSeconds(cpu, path)
                                            : dbpushSeconds(cpu, path, db));
                    const auto [done, bytes] = cpu.received();
                    if (done != before + 1 || bytes != package)
                        throw platform::Error("a download did not deliver the package whole");
                }
            }
            const double b = median(bare), d = median(road);
            const double mbytes = static_cast<double>(size) / 1e6;
            std::printf("%6d | %5.2f | %9.4f %8.1f | %9.4f %8.1f | %6.2f\n", mb, load, b,
                        mbytes / b, d, mbytes / d, b / d);
            std::fflush(stdout);
        }
        db.closeDatabase();
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "compilebench: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace compilebench
